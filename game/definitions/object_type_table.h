/*
 * Holds the constant data that tells object types apart, with lookups into it. Qualifier lists,
 * initial alterables, effect settings and texts come first as separate arrays, and the rows of
 * kRows refer to them by name, so an array must stand above the row that uses it. object_type
 * indexes by id, which works because a row's position equals its id. object_type_variant2 gives
 * the alternative row that two of the types have, and type_list goes from a name to an id while
 * the program is compiled.
 */
#pragma once
// The object type table: one row per type id, 0 to 268, walked by the
// creators. The rows say only what differs from the defaults of ObjectType.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/definitions/object_types.h"

namespace object_type_data {

using enum ObjectKind;
using enum CollisionTest;

// The false marks the setting as a number and not a colour, and the three zeros fill the unused
// colour parts. A whole number such as 1 becomes the double 1.0 on the way in.
constexpr EffectSetting number(int key, double value) { return {key, false, value, 0, 0, 0}; }
// The counterpart of number: true marks a colour and 0.0 fills the unused number. The parts are
// bytes in the order red, green, blue, so color(120, 255, 255, 255) puts white under key 120.
constexpr EffectSetting color(int key, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {key, true, 0.0, red, green, blue};
}

// Qualifier lists, one per combination of groups that some type has.
inline constexpr std::int32_t kQualifiers269[] = {269, 0};
// The closing 0 marks the end, so it must stay last when a group is added. Group ids begin at 269,
// one past the last type id, 268, so no group shares its number with a type.
inline constexpr std::int32_t kQualifiers269_270_274[] = {269, 270, 274, 0};
// Used by type 245 alone, which adds group 270 to the three groups that most N_ types have.
inline constexpr std::int32_t kQualifiers269_270_274_276[] = {269, 270, 274, 276, 0};
// For types such as 62 and 69, which are in neither 270 nor 276.
inline constexpr std::int32_t kQualifiers269_274[] = {269, 274, 0};
// The list of most N_ types. N_Mina, N_Elro3 and N_Controller are the exceptions and have other
// lists, so a change here does not reach them.
inline constexpr std::int32_t kQualifiers269_274_276[] = {269, 274, 276, 0};
// For types 71 and 111. They lack group 274, so something done to that group passes them by, while
// groups 269 and 276 still include them.
inline constexpr std::int32_t kQualifiers269_276[] = {269, 276, 0};
// Type 33, Randoms, is the one type with this list.
inline constexpr std::int32_t kQualifiers271[] = {271, 0};
// Type 220 shares group 271 with Randoms, so going through that group meets instances of both
// types.
inline constexpr std::int32_t kQualifiers271_274[] = {271, 274, 0};
// For type 190, which is in group 272 but not in 273.
inline constexpr std::int32_t kQualifiers272[] = {272, 0};
// For types 89 and 229 to 232. They can be reached through either group, so code that goes through
// both meets them twice.
inline constexpr std::int32_t kQualifiers272_273[] = {272, 273, 0};
// For type 246, the one type that joins 272 with 274.
inline constexpr std::int32_t kQualifiers272_274[] = {272, 274, 0};
// For type 175. With type 190 in 272 alone, this shows that neither of the groups 272 and 273
// contains the other.
inline constexpr std::int32_t kQualifiers273[] = {273, 0};
// Demo and NPC are among its users. They are in 274 but not in 269, whereas Effects and Robin are
// in 269 but not in 274.
inline constexpr std::int32_t kQualifiers274[] = {274, 0};
// The pattern backdrops' group. Type 213 is a pattern backdrop with no list at all, so it is the
// one that group 275 does not include.
inline constexpr std::int32_t kQualifiers275[] = {275, 0};

// Initial alterables and effects of the types that have any.
inline constexpr InitialValue kValues2[] = {{11, 1}, {13, 1}, {14, 1}};
// Pairs of index and starting text; strings 2 and 3 have no entry. Index 0 is a real entry, so a 0
// cannot close this list as it closes a qualifier list, and the length has to come from the array.
// Note that "0" is a text of one character, not an empty string.
inline constexpr InitialString kStrings2[] = {{0, "0"}, {1, "0"}, {4, "0"}};
// For Demo. The indexes are plain numbers here, while the named tables reach the same alterables
// through the kDemo constants, so a renumbering there has to be repeated here.
inline constexpr InitialValue kValues3[] = {{2, 1}, {11, 1}, {12, 1}};
// "Default" is also the animation name placeholder_content uses when a type gives no first
// animation.
inline constexpr InitialString kStrings3[] = {{0, "Default"}, {1, "Default"}, {2, "0"}};
// Equal to kValues100 but kept apart, so a change for type 6 leaves type 100 alone.
inline constexpr InitialValue kValues6[] = {{23, 1}};
// For N_Elite. Several types have this same one-entry list under their own number, so each can be
// changed by itself.
inline constexpr InitialString kStrings10[] = {{0, "0"}};
// For Randoms. Values 4 and 15 start at 1; setters by name can overwrite them later, so these are
// starting points and not fixed settings.
inline constexpr InitialValue kValues33[] = {{4, 1}, {15, 1}};
// Both entries are the text "0", not the number; a number belongs in kValues33.
inline constexpr InitialString kStrings33[] = {{0, "0"}, {1, "0"}};
// For type 35, which is also hidden at the start and has a string list beside this one.
inline constexpr InitialValue kValues35[] = {{11, 2}, {13, 100}};
inline constexpr InitialString kStrings35[] = {{0, "0"}};
// For N_Soldier, one of the few N_ types with a starting string.
inline constexpr InitialString kStrings59[] = {{0, "0"}};
inline constexpr InitialString kStrings61[] = {{0, "0"}};
// For Mother. The indexes must agree with the kMother constants, since setters by name write to
// the same alterables. Mother has no string list, although "movetext" is a string she knows by
// name.
inline constexpr InitialValue kValues67[] = {{7, 500}, {8, 1600}, {9, 336}, {10, 348}, {15, 1}, {18, 1}, {19, 1}, {28, 1}, {37, 1}};
// A word and not a number: code that compares this string has to expect "point" in lower case as
// its first content.
inline constexpr InitialString kStrings69[] = {{0, "point"}};
// For type 80. Just value 25 is listed, so the pair's first number is an index and 200 is the
// start value; swapping them would address alterable 200.
inline constexpr InitialValue kValues80[] = {{25, 200}};
// For NPC. Values 10 and 11 start at 64, equal to the width and height in the NPC row; nothing
// ties the two together in code, so a changed size does not change these. The indexes must agree
// with the kNpc constants.
inline constexpr InitialValue kValues86[] = {{4, 10}, {5, 10}, {8, 600}, {9, 1500}, {10, 64}, {11, 64}, {14, 2000}, {15, 2000}, {17, 1}, {26, 1}, {29, 1}, {42, 1}, {47, 3}};
// Starts at string 1, so string 0 has no starting text here. The four entries are not the first
// four strings.
inline constexpr InitialString kStrings86[] = {{1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}};
// For Effects: value 7 starts at 100. An entry sets the start alone, and a later write by name
// replaces it.
inline constexpr InitialValue kValues87[] = {{7, 100}};
// For Effects, whose one named string is "string".
inline constexpr InitialString kStrings87[] = {{0, "0"}};
// Start values may be negative, as values 36 and 37 show, so a reader must not treat them as
// unsigned.
inline constexpr InitialValue kValues88[] = {{5, 1}, {19, 1}, {23, 1}, {24, 100}, {36, -2}, {37, -888}, {48, 15}};
inline constexpr InitialString kStrings88[] = {{0, "0"}};
// Settings for effect 39 of type 90. Type 210 uses the same effect and key with 1 in place of
// 0.01, a hundred times as much.
inline constexpr EffectSetting kEffect90[] = {number(43, 0.01)};
// 180.0 / 255.0 scales a 0-to-255 amount to the range 0 to 1, here about 0.706. The decimal points
// matter: 180 / 255 in whole numbers would be 0. The four keys recur in the other lists for effect
// 40.
inline constexpr EffectSetting kEffect92[] = {number(14, 1), number(4, 180.0 / 255.0), number(44, 0), number(111, 0)};
// For N_Mendelejev, which has effect settings as well. The two lists are unrelated: this 1 is the
// index of an alterable value, not an effect key.
inline constexpr InitialValue kValues92[] = {{1, 90}};
// Key 43 again, but for effect 41. Keys are given along with an effect id, so the same key in
// kEffect90 belongs to effect 39.
inline constexpr EffectSetting kEffect96[] = {number(43, 1)};
// Used by type 100, whose row also asks for box collision; type 6 has equal values but not that
// setting.
inline constexpr InitialValue kValues100[] = {{23, 1}};
// Robin's settings for effect 38. The colours come in four pairs, black under the higher key and
// white under the key 5 below it: 125 and 120, 85 and 80, 175 and 170, 135 and 130. The numbers
// follow, with 160.0 / 255.0 coming to about 0.627. Order within the list is for reading; each
// entry carries its own key.
inline constexpr EffectSetting kEffect116[] = {color(125, 0, 0, 0), color(120, 255, 255, 255), color(85, 0, 0, 0), color(80, 255, 255, 255), color(175, 0, 0, 0), color(170, 255, 255, 255), color(135, 0, 0, 0), color(130, 255, 255, 255), number(21, 0), number(16, 160.0 / 255.0), number(36, 1), number(113, 0), number(94, 0), number(90, 0)};
// For Robin. The indexes must agree with the kRobin constants, because setters by name write to
// the same alterables.
inline constexpr InitialValue kValues116[] = {{3, 1}, {7, 100}, {8, 100}, {9, 100}, {19, 1000}, {27, 150}, {35, 150}};
// For type 117, with a negative start of -45 in value 17.
inline constexpr InitialValue kValues117[] = {{5, 8}, {10, 100}, {17, -45}, {19, 1}, {21, 50}};
// Strings 4 and 5 have no entry between 3 and 6. Filling the gap would give them the text "0",
// which is not the same as an empty string.
inline constexpr InitialString kStrings117[] = {{0, "0"}, {1, "0"}, {2, "0"}, {3, "0"}, {6, "0"}, {7, "0"}, {8, "0"}};
// The same four keys as kEffect92, with the 1 and the 0 of keys 14 and 44 exchanged and key 4 at
// about 0.627 instead of 0.706.
inline constexpr EffectSetting kEffect140[] = {number(14, 0), number(4, 160.0 / 255.0), number(44, 1), number(111, 0)};
// Equal to kEffect140; types 140 and 141 both use effect 40 but keep separate lists, so an edit to
// one does not alter the other.
inline constexpr EffectSetting kEffect141[] = {number(14, 0), number(4, 160.0 / 255.0), number(44, 1), number(111, 0)};
// For type 141. The listed indexes are 3, 6, 8 and 10; the ones between them are left unmentioned.
inline constexpr InitialValue kValues141[] = {{3, 3}, {6, 356}, {8, 1}, {10, 1}};
// For type 147, which also states an empty first animation in its row, so its placeholder
// animation is called "Default".
inline constexpr InitialValue kValues147[] = {{5, 1}};
// The text is a single double-quote character; the backslash is C++ escaping and not part of the
// string.
inline constexpr InitialString kStrings150[] = {{0, "\""}};
// For Scroll. The indexes must agree with the kScroll constants, the ones the setters by name use.
inline constexpr InitialValue kValues161[] = {{5, 6}, {11, 180}};
// For type 162, which also takes part in box collision with a size of 36 by 36.
inline constexpr InitialString kStrings162[] = {{0, "0"}};
// Index 0 is an ordinary entry here: values 0 and 1 both start at 100.
inline constexpr InitialValue kValues163[] = {{0, 100}, {1, 100}};
// For type 174, the one nine-slice type, so starting values are not limited to sprites.
inline constexpr InitialValue kValues174[] = {{2, 38}, {3, 40}};
// For N_Shielder; the list is equal to the one N_Soldier has.
inline constexpr InitialString kStrings191[] = {{0, "0"}};
// For type 210, a pattern backdrop, so effect settings are not limited to sprites either.
inline constexpr EffectSetting kEffect210[] = {number(43, 1)};
// For N_Cockrobin: effect 40 with the same numbers as kEffect140.
inline constexpr EffectSetting kEffect215[] = {number(14, 0), number(4, 160.0 / 255.0), number(44, 1), number(111, 0)};
// For N_Cockrobin, whose value 1 starts at 100; N_Mendelejev has the same index at 90.
inline constexpr InitialValue kValues215[] = {{1, 100}};
// The pair reads index 0, value 1. Swapped, it would put 0 into alterable value 1.
inline constexpr InitialValue kValues216[] = {{0, 1}};
// For type 220, which has the same two starting strings as Randoms and shares group 271 with it.
inline constexpr InitialString kStrings220[] = {{0, "0"}, {1, "0"}};
// For type 221, which starts value 26 at 1 and lists no strings.
inline constexpr InitialValue kValues221[] = {{26, 1}};
// Effect 40 with keys 14 and 44 set as in kEffect92, but with key 4 at 160.0 / 255.0 (about 0.627)
// as in kEffect140.
inline constexpr EffectSetting kEffect225[] = {number(14, 1), number(4, 160.0 / 255.0), number(44, 0), number(111, 0)};
// Shared by both rows of type 233, so a change here affects it in frame "START" as well as
// elsewhere.
inline constexpr InitialValue kValues233[] = {{7, -1}, {13, 1}};
// Strings 0 to 13 without a gap. It differs from kStrings233Start in strings 1 and 2 alone, so a
// change to one of the other strings has to be made in both lists if the two rows are to stay
// alike there.
inline constexpr InitialString kStrings233[] = {{0, "0"}, {1, "house"}, {2, "29+"}, {3, "0"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "0"}, {8, "0"}, {9, "0"}, {10, "0"}, {11, "0"}, {12, "0"}, {13, "0"}};
// Goes into the separate value_strings field and not into strings, so its index 0 does not collide
// with string 0 above. Both rows of type 233 use it.
inline constexpr InitialString kValueStrings233[] = {{0, "0"}};
// For type 235, which starts hidden and has a fixed size of 78 by 104.
inline constexpr InitialString kStrings235[] = {{0, "0"}};
// For type 249, one of the rows that set sprite_flags to 0 explicitly.
inline constexpr InitialValue kValues249[] = {{28, 1}};
// For type 255, whose value 0 starts at 100.
inline constexpr InitialValue kValues255[] = {{0, 100}};
// For type 260, whose row also names an initial animation, "FarmDoor", different from its first
// animation, "1".
inline constexpr InitialValue kValues260[] = {{5, 100}};
// A text of the four letters null, not a null pointer and not an empty string; a test for
// emptiness would fail on it.
inline constexpr InitialString kStrings260[] = {{0, "null"}};
// The strings type 233 starts with in frame "START": "isi" and "3+" stand where kStrings233 has
// "house" and "29+". It is used by the second row of kVariantRows.
inline constexpr InitialString kStrings233Start[] = {{0, "0"}, {1, "isi"}, {2, "3+"}, {3, "0"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "0"}, {8, "0"}, {9, "0"}, {10, "0"}, {11, "0"}, {12, "0"}, {13, "0"}};

// Initial texts of the text-holder types; line breaks are CR LF.
inline constexpr std::string_view kTextPlaceholder = "Text";
// Adjacent literals are joined into one text, so each line needs its own CR LF; dropping one would
// run two lines together. The last line has none, so the text does not end in an empty line.
inline constexpr std::string_view kTextTestHelp =
    "TEXT TEST\r\n"
    "\r\n"
    "[Right/Left] +/- 1\r\n"
    "[Down/Up] +/- 10\r\n"
    "[D/A] +/- 100\r\n"
    "[S/W] +/- 1000\r\n"
    "[Space] Make text\r\n"
    "[Q] Remove text";
// The lines with a lone CR LF are the blank lines of the text. Used by type 19.
inline constexpr std::string_view kTextControlsHelp =
    "Configurable controls are coming.\r\n"
    "\r\n"
    "Controls now are:\r\n"
    "\r\n"
    "Arrow keys to move\r\n"
    "\r\n"
    "A = Wrench\r\n"
    "S = Jump/Confirm\r\n"
    "D = Shoot\r\n"
    "\r\n"
    "Shift/Enter = Pause menu";
// The backslashes before the quotes belong to C++ and do not show. The text asks for two digits,
// so 7 is entered as 07. Used by type 224.
inline constexpr std::string_view kTextSkipHelp =
    "Press two numbers and then \"Home\"\r\n"
    "to skip to a set point. If below 10,\r\n"
    "press zero first. Press \"Delete\" to reset\r\n"
    "the input. Max number is 71.\r\n"
    "\r\n"
    "Save slot rendering is broken in this\r\n"
    "menu, but just pick one of the top\r\n"
    "five choices to load it.";
// One comma-separated line whose first field is a heading, followed by eight names. Fields are
// told apart by position alone, so inserting one shifts those behind it, and a name cannot contain
// a comma.
inline constexpr std::string_view kTextPowerupNames =
    "Powerup Information,Top-Up,Poise,Long Circuit,Iron Lung,Shot Cooler,Pro Potency,Ghost,Trigger Snappy";
// Eight fields, the last five of them equal. The repeats keep the count at eight, so they must not
// be merged.
inline constexpr std::string_view kTextNumbers55 = "3593,3594,3595,3596,3596,3596,3596,3596";
// Eighteen fields, neither sorted nor unique: 3568 stands in seventh and tenth place, and 3743
// comes before 3740. Position carries the meaning, so sorting or removing repeats would change the
// list.
inline constexpr std::string_view kTextNumbers56 =
    "3560,3561,3562,3563,3564,3565,3568,3566,3567,3568,3661,3743,3740,3741,3742,3933,3958,3959";
// 40 presets of two lines each, with no line break after the last.
inline constexpr std::string_view kTextPresets =
    "--- 1 = BLOCKROCK\r\n"
    "1,3525,23,1\r\n"
    "--- 2 = BLOCKROCK RAIN\r\n"
    "1,3525,31,1\r\n"
    "--- 3 = SETTLEMENT 17\r\n"
    "1,3526,35,1\r\n"
    "--- 4 = SETTLEMENT 17 RAIN\r\n"
    "1,3526,31,1\r\n"
    "--- 5 = ROBIN'S HOUSE\r\n"
    "1,3527,21,1\r\n"
    "--- 6 = MYRON'S BOAT\r\n"
    "1,3528,13,1\r\n"
    "--- 7 = TRAIN\r\n"
    "1,3529,43,1\r\n"
    "--- 8 = DESERT\r\n"
    "1,3529,25,1\r\n"
    "--- 9 = ISILUGAR\r\n"
    "1,3530,32,1\r\n"
    "--- 10 = ISILUGAR OUTSKIRTS\r\n"
    "1,3533,6,1\r\n"
    "--- 11 = ISILUGAR CORALS\r\n"
    "1,3532,30,1\r\n"
    "--- 12 = ISILUGAR LABS\r\n"
    "1,3531,30,1\r\n"
    "--- 13 = ISILUGAR MYSTERY\r\n"
    "1,3530,31,1\r\n"
    "--- 14 = ISILUGAR FIGHT\r\n"
    "1,3530,47,1\r\n"
    "--- 15 = SHOCKWOOD\r\n"
    "1,3534,36,1\r\n"
    "--- 16 = SHOCKWOOD CAVE\r\n"
    "1,3534,24,1\r\n"
    "--- 17 = THE TOWER\r\n"
    "1,3535,29,1\r\n"
    "--- 18 = GLASS STRAIT\r\n"
    "1,3536,38,1\r\n"
    "--- 19 = DARK CAVE\r\n"
    "1,3537,27,1\r\n"
    "--- 20 = MOUNTAIN\r\n"
    "1,3538,37,1\r\n"
    "--- 21 = DARK CAVE LATER\r\n"
    "1,3537,37,1\r\n"
    "--- 22 = ONE CONCERN WEST\r\n"
    "1,3539,26,1\r\n"
    "--- 23 = ONE CONCERN EAST\r\n"
    "1,3540,12,1\r\n"
    "--- 24 = ONE CONCERN WEST CORPSES\r\n"
    "1,3539,19,1\r\n"
    "--- 25 = PLANET CORE LIFT\r\n"
    "1,3541,13,1\r\n"
    "--- 26 = CITY ONE\r\n"
    "1,3542,33,1\r\n"
    "--- 27 = CITY ONE OUTSIDE\r\n"
    "1,3542,1,0.6\r\n"
    "--- 28 = BASTION\r\n"
    "1,3543,22,1\r\n"
    "--- 29 = CITY ONE WAR\r\n"
    "1,3542,-1,1\r\n"
    "--- 30 = ROCKET APPROACH\r\n"
    "1,3544,28,1\r\n"
    "--- 31 = MIDWAY\r\n"
    "1,3545,22,1\r\n"
    "--- 32 = BLOCKROCK\r\n"
    "1,3525,34,1\r\n"
    "--- 33 = ROBIN'S HOUSE\r\n"
    "1,3527,0,1\r\n"
    "--- 34 = INTO THE EARTH\r\n"
    "1,3546,28,1\r\n"
    "--- 35 = ONE CONCERN EAST MINA\r\n"
    "1,3540,9,1\r\n"
    "--- 36 = SETTLEMENT 17 SILENT RAIN\r\n"
    "1,3526,0,1\r\n"
    "--- 37 = THE TOWER TOP\r\n"
    "1,3535,6,1\r\n"
    "--- 38 = CITY ONE QUIET\r\n"
    "1,3542,0,1\r\n"
    "--- 39 = ONE CONCERN EAST RETURN\r\n"
    "1,3540,22,1\r\n"
    "--- 40 = GLASS STRAIT\r\n"
    "1,3536,6,1";

// Row n must have id n, since lookups index by id; object_type_table.cpp checks this and the
// uniqueness of names during compilation. Within a row the fields must follow their declaration
// order in ObjectType, as C++ requires of designated initializers. An absent field keeps its
// default, which is not always the same as writing an empty one: .first_animation = {} states that
// there is no name, and placeholder_content then uses "Default". For the nine-slice type 174,
// margins of 16 and 22 take 38 off each dimension, so 59 by 66 leaves a middle of 21 by 28.
inline constexpr std::array<ObjectType, kObjectTypeCount> kRows{{
    {.id = 0, .name = "Object0", .kind = Sprite, .collision = Off},
    {.id = 1, .name = "Object1", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 2, .name = "Object2", .kind = Sprite, .collision = Box, .hidden_at_start = true, .animation_count = 1, .width = 24, .height = 96, .values = kValues2, .strings = kStrings2},
    {.id = 3, .name = "Demo", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Box, .hidden_at_start = true, .animation_count = 1, .width = 64, .height = 64, .values = kValues3, .strings = kStrings3},
    {.id = 4, .name = "Object4", .kind = ListOnly},
    {.id = 5, .name = "Object5", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 6, .name = "Object6", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .values = kValues6},
    {.id = 7, .name = "Object7", .kind = Hashtable, .kept_across_frames = true},
    {.id = 8, .name = "Object8", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 9, .name = "Object9", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 10, .name = "N_Elite", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .strings = kStrings10},
    {.id = 11, .name = "Object11", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 12, .name = "Object12", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 13, .name = "Object13", .kind = ListOnly},
    {.id = 14, .name = "Object14", .kind = TextHolder, .text = kTextPlaceholder},
    {.id = 15, .name = "Object15", .kind = TextHolder, .text = kTextTestHelp},
    {.id = 16, .name = "Object16", .kind = PlainObject, .kept_across_frames = true},
    {.id = 17, .name = "N_Silver", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 18, .name = "Object18", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 19, .name = "Object19", .kind = TextHolder, .text = kTextControlsHelp},
    {.id = 20, .name = "Object20", .kind = TextHolder, .text = kTextPlaceholder},
    {.id = 21, .name = "N_Henetta", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 22, .name = "N_Pontus", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 23, .name = "N_Barten", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 24, .name = "N_Turkosa", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 25, .name = "Object25", .kind = ListOnly},
    {.id = 26, .name = "N_TGirl2", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 27, .name = "N_TGirl1", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 28, .name = "N_TBoy1", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 29, .name = "N_TBoy2", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 30, .name = "N_Darland", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 31, .name = "Object31", .kind = Array, .kept_across_frames = true, .array = {.x = 10, .y = 50, .z = 1}},
    {.id = 32, .name = "N_Wink", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 33, .name = "Randoms", .kind = Sprite, .qualifiers = kQualifiers271, .collision = Box, .hidden_at_start = true, .animation_count = 1, .width = 32, .height = 32, .values = kValues33, .strings = kStrings33},
    {.id = 34, .name = "Object34", .kind = Sprite, .hidden_at_start = true, .first_animation = {}},
    {.id = 35, .name = "Object35", .kind = Sprite, .hidden_at_start = true, .values = kValues35, .strings = kStrings35},
    {.id = 36, .name = "Object36", .kind = Array, .array = {.x = 3, .y = 12, .z = 1}},
    {.id = 37, .name = "Object37", .kind = Array, .kept_across_frames = true, .array = {.x = 9, .y = 10, .z = 1}},
    {.id = 38, .name = "Object38", .kind = TextHolder, .kept_across_frames = true, .text = kTextPowerupNames},
    {.id = 39, .name = "N_Benley", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 40, .name = "N_Petra", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 41, .name = "N_Ella", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 42, .name = "N_Contra", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 43, .name = "N_Andress", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 44, .name = "N_Elro", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 45, .name = "N_Chatter", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 46, .name = "Object46", .kind = Sprite, .qualifiers = kQualifiers274, .effect_id = 31},
    {.id = 47, .name = "N_Ferrier", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 48, .name = "Object48", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 49, .name = "Object49", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 50, .name = "Object50", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 51, .name = "Object51", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 52, .name = "Object52", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 53, .name = "Object53", .kind = ListOnly},
    {.id = 54, .name = "Object54", .kind = Hashtable, .kept_across_frames = true},
    {.id = 55, .name = "Object55", .kind = TextHolder, .kept_across_frames = true, .text = kTextNumbers55},
    {.id = 56, .name = "Object56", .kind = TextHolder, .kept_across_frames = true, .text = kTextNumbers56},
    {.id = 57, .name = "N_Yon", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 58, .name = "N_Progenarian", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 59, .name = "N_Soldier", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off, .strings = kStrings59},
    {.id = 60, .name = "Object60", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 61, .name = "Object61", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off, .sprite_flags = 0, .strings = kStrings61},
    {.id = 62, .name = "Object62", .kind = Sprite, .qualifiers = kQualifiers269_274},
    {.id = 63, .name = "Object63", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 64, .name = "Object64", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 65, .name = "Object65", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 66, .name = "Object66", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 67, .name = "Mother", .kind = Sprite, .collision = Box, .hidden_at_start = true, .animation_count = 1, .width = 32, .height = 96, .values = kValues67},
    {.id = 68, .name = "Object68", .kind = Sprite, .collision = Point, .hidden_at_start = true},
    {.id = 69, .name = "Object69", .kind = Sprite, .qualifiers = kQualifiers269_274, .animation_count = 27, .first_animation = "Kerthunk", .strings = kStrings69},
    {.id = 70, .name = "Object70", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 71, .name = "N_Mina", .kind = Sprite, .qualifiers = kQualifiers269_276, .collision = Off, .sprite_flags = 0},
    {.id = 72, .name = "N_Myron", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 73, .name = "N_Pola", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 74, .name = "N_Vonn", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 75, .name = "Object75", .kind = Sprite, .qualifiers = kQualifiers274},
    {.id = 76, .name = "N_Ash", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 77, .name = "Object77", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 78, .name = "Object78", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Off},
    {.id = 79, .name = "Object79", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 80, .name = "Object80", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off, .values = kValues80},
    {.id = 81, .name = "Object81", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 82, .name = "Object82", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 83, .name = "Object83", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 84, .name = "Object84", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 85, .name = "Object85", .kind = ListOnly},
    {.id = 86, .name = "NPC", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Box, .hidden_at_start = true, .animation_count = 1, .width = 64, .height = 64, .values = kValues86, .strings = kStrings86},
    {.id = 87, .name = "Effects", .kind = Sprite, .qualifiers = kQualifiers269, .collision = Box, .animation_count = 87, .width = 122, .height = 122, .values = kValues87, .strings = kStrings87},
    {.id = 88, .name = "Object88", .kind = Sprite, .hidden_at_start = true, .animation_count = 1, .width = 16, .height = 16, .values = kValues88, .strings = kStrings88},
    {.id = 89, .name = "Object89", .kind = Sprite, .qualifiers = kQualifiers272_273, .collision = Box, .hidden_at_start = true},
    {.id = 90, .name = "Object90", .kind = PatternBackdrop, .qualifiers = kQualifiers275, .effect_id = 39, .effect = kEffect90},
    {.id = 91, .name = "Object91", .kind = Sprite, .qualifiers = kQualifiers269_274, .collision = Off},
    {.id = 92, .name = "N_Mendelejev", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off, .effect_id = 40, .effect = kEffect92, .values = kValues92},
    {.id = 93, .name = "Object93", .kind = TextHolder, .kept_across_frames = true, .text = kTextPresets},
    {.id = 94, .name = "N_Black2", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 95, .name = "N_Blockrock", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 96, .name = "N_Nobel", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off, .effect_id = 41, .effect = kEffect96},
    {.id = 97, .name = "N_Lawrence", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 98, .name = "Object98", .kind = ListOnly},
    {.id = 99, .name = "Object99", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Box},
    {.id = 100, .name = "Object100", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Box, .values = kValues100},
    {.id = 101, .name = "Object101", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Box},
    {.id = 102, .name = "Object102", .kind = Sprite},
    {.id = 103, .name = "Object103", .kind = Array, .kept_across_frames = true, .array = {.x = 100, .y = 101, .z = 2}},
    {.id = 104, .name = "Object104", .kind = Hashtable, .kept_across_frames = true},
    {.id = 105, .name = "N_Mechanic", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 106, .name = "N_Royal", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 107, .name = "N_Samba", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 108, .name = "N_Sebastian", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 109, .name = "N_Dara", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 110, .name = "N_Grey", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 111, .name = "N_Elro3", .kind = Sprite, .qualifiers = kQualifiers269_276, .collision = Off},
    {.id = 112, .name = "N_Star", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 113, .name = "N_Tony", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 114, .name = "N_Tilda", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 115, .name = "N_Thor", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 116, .name = "Robin", .kind = Sprite, .qualifiers = kQualifiers269, .animation_count = 82, .first_animation = "Idle", .width = 126, .height = 148, .effect_id = 38, .effect = kEffect116, .values = kValues116},
    {.id = 117, .name = "Object117", .kind = Sprite, .hidden_at_start = true, .animation_count = 1, .width = 8, .height = 8, .values = kValues117, .strings = kStrings117},
    {.id = 118, .name = "Object118", .kind = Sprite, .animation_count = 1, .width = 16, .height = 16},
    {.id = 119, .name = "Object119", .kind = Sprite, .animation_count = 1, .width = 16, .height = 16},
    {.id = 120, .name = "Object120", .kind = Sprite, .animation_count = 1, .width = 16, .height = 16},
    {.id = 121, .name = "Object121", .kind = Sprite, .animation_count = 1, .width = 16, .height = 16},
    {.id = 122, .name = "N_Laurelai", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 123, .name = "N_Mani", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 124, .name = "N_Fatima", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 125, .name = "N_Baron", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 126, .name = "N_Bibi", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 127, .name = "N_Dolk", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 128, .name = "N_Carl", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 129, .name = "N_Minora", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 130, .name = "N_Pete", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 131, .name = "Object131", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 132, .name = "N_Dunner", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 133, .name = "N_Jiani", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 134, .name = "Object134", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Off, .effect_id = 42},
    {.id = 135, .name = "Object135", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Off, .effect_id = 44},
    {.id = 136, .name = "Object136", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 137, .name = "N_Mother", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 138, .name = "Object138", .kind = TextHolder, .text = kTextPlaceholder},
    {.id = 139, .name = "Object139", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 140, .name = "Object140", .kind = Sprite, .qualifiers = kQualifiers269, .hidden_at_start = true, .first_animation = {}, .effect_id = 40, .effect = kEffect140},
    {.id = 141, .name = "Object141", .kind = Sprite, .qualifiers = kQualifiers269, .sprite_flags = kSpriteFlagFollowsAngle | kSpriteFlagNeverRotated, .hidden_at_start = true, .effect_id = 40, .effect = kEffect141, .values = kValues141},
    {.id = 142, .name = "Object142", .kind = Sprite, .qualifiers = kQualifiers269_274, .collision = Box},
    {.id = 143, .name = "Object143", .kind = Hashtable, .kept_across_frames = true},
    {.id = 144, .name = "Object144", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 145, .name = "Object145", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 146, .name = "Object146", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 147, .name = "Object147", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .first_animation = {}, .values = kValues147},
    {.id = 148, .name = "N_Chrome", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 149, .name = "N_WiseIsi", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 150, .name = "N_Corner", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Box, .strings = kStrings150},
    {.id = 151, .name = "Object151", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 152, .name = "N_Cat", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 153, .name = "N_Glass", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 154, .name = "Object154", .kind = Array, .kept_across_frames = true, .array = {.x = 12, .y = 3, .z = 1, .shared = true}},
    {.id = 155, .name = "Object155", .kind = Array, .kept_across_frames = true, .array = {.x = 50, .y = 2, .z = 1}},
    {.id = 156, .name = "N_Gustavo", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 157, .name = "N_Scientist", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 158, .name = "Object158", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 159, .name = "Object159", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 160, .name = "Object160", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 161, .name = "Scroll", .kind = Sprite, .hidden_at_start = true, .animation_count = 1, .width = 32, .height = 32, .values = kValues161},
    {.id = 162, .name = "Object162", .kind = Sprite, .qualifiers = kQualifiers269_274, .collision = Box, .animation_count = 51, .width = 36, .height = 36, .strings = kStrings162},
    {.id = 163, .name = "Object163", .kind = Sprite, .collision = Box, .hidden_at_start = true, .first_animation = {}, .values = kValues163},
    {.id = 164, .name = "Object164", .kind = ListOnly},
    {.id = 165, .name = "Object165", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 166, .name = "Object166", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 167, .name = "Object167", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 168, .name = "N_Tolo", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 169, .name = "Object169", .kind = Array, .kept_across_frames = true, .array = {.x = 10, .y = 1, .z = 1}},
    {.id = 170, .name = "N_Father", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 171, .name = "Object171", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 172, .name = "Object172", .kind = Sprite},
    {.id = 173, .name = "Object173", .kind = Hashtable, .kept_across_frames = true},
    {.id = 174, .name = "Object174", .kind = NineSlice, .width = 59, .height = 66, .values = kValues174, .image_id = 7, .margins = {.left = 16, .right = 22, .top = 16, .bottom = 22}},
    {.id = 175, .name = "Object175", .kind = Sprite, .qualifiers = kQualifiers273, .collision = Box, .hidden_at_start = true},
    {.id = 176, .name = "N_Polro", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 177, .name = "Object177", .kind = Array, .kept_across_frames = true, .array = {.x = 15, .y = 1, .z = 1}},
    {.id = 178, .name = "Object178", .kind = Array, .kept_across_frames = true, .array = {.x = 15, .y = 1, .z = 1, .shared = true}},
    {.id = 179, .name = "Object179", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 180, .name = "Object180", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 181, .name = "Object181", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 182, .name = "Object182", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Off},
    {.id = 183, .name = "Object183", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 184, .name = "Object184", .kind = PatternBackdrop, .qualifiers = kQualifiers275, .effect_id = 42},
    {.id = 185, .name = "Object185", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 186, .name = "N_Elro2", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 187, .name = "N_HazardArmor", .kind = Sprite, .qualifiers = kQualifiers269_274_276},
    {.id = 188, .name = "Object188", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 189, .name = "Object189", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 190, .name = "Object190", .kind = Sprite, .qualifiers = kQualifiers272, .initial_frame = 2},
    {.id = 191, .name = "N_Shielder", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off, .strings = kStrings191},
    {.id = 192, .name = "Object192", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off},
    {.id = 193, .name = "Object193", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 194, .name = "Object194", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 195, .name = "Object195", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 196, .name = "Object196", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 197, .name = "Object197", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 198, .name = "Object198", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 199, .name = "Object199", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 200, .name = "Object200", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 201, .name = "Object201", .kind = ListOnly},
    {.id = 202, .name = "Object202", .kind = Sprite, .qualifiers = kQualifiers274, .hidden_at_start = true},
    {.id = 203, .name = "Object203", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 204, .name = "Object204", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 205, .name = "Object205", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 206, .name = "Object206", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 207, .name = "Object207", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 208, .name = "Object208", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 209, .name = "Object209", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 210, .name = "Object210", .kind = PatternBackdrop, .qualifiers = kQualifiers275, .effect_id = 39, .effect = kEffect210},
    {.id = 211, .name = "Object211", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 212, .name = "Object212", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Off},
    {.id = 213, .name = "Object213", .kind = PatternBackdrop, .blend = {40, 40, 40, 255}},
    {.id = 214, .name = "Object214", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 215, .name = "N_Cockrobin", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off, .effect_id = 40, .effect = kEffect215, .values = kValues215},
    {.id = 216, .name = "Object216", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Box, .values = kValues216},
    {.id = 217, .name = "Object217", .kind = Array, .kept_across_frames = true, .array = {.x = 13, .y = 3, .z = 1, .shared = true}},
    {.id = 218, .name = "Object218", .kind = Array, .kept_across_frames = true, .array = {.x = 100, .y = 101, .z = 4, .shared = true}},
    {.id = 219, .name = "Object219", .kind = Sprite, .collision = Box, .first_animation = {}},
    {.id = 220, .name = "Object220", .kind = Sprite, .qualifiers = kQualifiers271_274, .animation_count = 33, .width = 64, .height = 64, .strings = kStrings220},
    {.id = 221, .name = "Object221", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Off, .values = kValues221},
    {.id = 222, .name = "Object222", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 223, .name = "Object223", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Off, .first_animation = {}},
    {.id = 224, .name = "Object224", .kind = TextHolder, .text = kTextSkipHelp},
    {.id = 225, .name = "N_Fitzroy", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off, .effect_id = 40, .effect = kEffect225},
    {.id = 226, .name = "Object226", .kind = Sprite, .qualifiers = kQualifiers274, .first_animation = {}},
    {.id = 227, .name = "Object227", .kind = Array, .kept_across_frames = true, .array = {.x = 10, .y = 5, .z = 1}},
    {.id = 228, .name = "Object228", .kind = Array, .kept_across_frames = true, .array = {.x = 10, .y = 17, .z = 1}},
    {.id = 229, .name = "Object229", .kind = Sprite, .qualifiers = kQualifiers272_273, .hidden_at_start = true, .initial_frame = 2},
    {.id = 230, .name = "Object230", .kind = Sprite, .qualifiers = kQualifiers272_273, .hidden_at_start = true},
    {.id = 231, .name = "Object231", .kind = Sprite, .qualifiers = kQualifiers272_273, .hidden_at_start = true},
    {.id = 232, .name = "Object232", .kind = Sprite, .qualifiers = kQualifiers272_273, .hidden_at_start = true},
    {.id = 233, .name = "Object233", .kind = Sprite, .animation_count = 1, .width = 32, .height = 32, .values = kValues233, .strings = kStrings233, .value_strings = kValueStrings233},
    {.id = 234, .name = "Object234", .kind = Sprite},
    {.id = 235, .name = "Object235", .kind = Sprite, .qualifiers = kQualifiers274, .hidden_at_start = true, .animation_count = 1, .width = 78, .height = 104, .strings = kStrings235},
    {.id = 236, .name = "Object236", .kind = Sprite, .qualifiers = kQualifiers274},
    {.id = 237, .name = "Object237", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 238, .name = "Object238", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 239, .name = "Object239", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 240, .name = "Object240", .kind = Array, .kept_across_frames = true, .array = {.x = 10, .y = 30, .z = 1}},
    {.id = 241, .name = "Object241", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Box},
    {.id = 242, .name = "Object242", .kind = Array, .kept_across_frames = true, .array = {.x = 10, .y = 70, .z = 1}},
    {.id = 243, .name = "N_Mechina", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 244, .name = "N_Leticia", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 245, .name = "N_Controller", .kind = Sprite, .qualifiers = kQualifiers269_270_274_276, .animation_count = 3, .width = 56, .height = 56},
    {.id = 246, .name = "Object246", .kind = Sprite, .qualifiers = kQualifiers272_274, .collision = Box, .hidden_at_start = true},
    {.id = 247, .name = "Object247", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 248, .name = "Object248", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Box},
    {.id = 249, .name = "Object249", .kind = Sprite, .qualifiers = kQualifiers269_270_274, .collision = Box, .sprite_flags = 0, .values = kValues249},
    {.id = 250, .name = "Object250", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 251, .name = "Object251", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 252, .name = "Object252", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 253, .name = "Object253", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 254, .name = "N_Zinaida", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Off},
    {.id = 255, .name = "Object255", .kind = Sprite, .collision = Off, .values = kValues255},
    {.id = 256, .name = "Object256", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Off},
    {.id = 257, .name = "Object257", .kind = Sprite},
    {.id = 258, .name = "Object258", .kind = Sprite, .qualifiers = kQualifiers274, .collision = Box},
    {.id = 259, .name = "Object259", .kind = Sprite, .qualifiers = kQualifiers274, .sprite_flags = 0, .first_animation = {}},
    {.id = 260, .name = "Object260", .kind = Sprite, .qualifiers = kQualifiers269_274, .collision = Box, .initial_animation = "FarmDoor", .first_animation = "1", .values = kValues260, .strings = kStrings260},
    {.id = 261, .name = "Object261", .kind = Array, .kept_across_frames = true, .array = {.x = 1, .y = 1, .z = 1, .shared = true}},
    {.id = 262, .name = "N_White", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Box, .sprite_flags = kSpriteFlagFollowsAngle | kSpriteFlagNeverRotated},
    {.id = 263, .name = "N_Black", .kind = Sprite, .qualifiers = kQualifiers269_274_276, .collision = Box},
    {.id = 264, .name = "Object264", .kind = Sprite, .qualifiers = kQualifiers269_270_274},
    {.id = 265, .name = "Object265", .kind = Array, .kept_across_frames = true, .array = {.x = 10, .y = 1, .z = 1}},
    {.id = 266, .name = "Object266", .kind = PatternBackdrop, .qualifiers = kQualifiers275},
    {.id = 267, .name = "Object267", .kind = TextHolder, .text = kTextPlaceholder},
    {.id = 268, .name = "Object268", .kind = TextHolder, .text = kTextPlaceholder},
}};

// The second constructors of types 2 and 233: type 2 as frame "Level" makes
// it, type 233 as frame "START" makes it.
inline constexpr std::array<ObjectType, 2> kVariantRows{{
    {.id = 2, .name = "Object2", .kind = Sprite, .collision = Box, .hidden_at_start = true, .animation_count = 1, .width = 78, .height = 118, .values = kValues2, .strings = kStrings2},
    {.id = 233, .name = "Object233", .kind = Sprite, .animation_count = 1, .width = 32, .height = 32, .values = kValues233, .strings = kStrings233Start, .value_strings = kValueStrings233},
}};

}  // namespace object_type_data

// A second name for kRows and not a copy, so a row reached through either is the same object and
// its address can be kept for the whole run.
inline constexpr const std::array<ObjectType, kObjectTypeCount>& kObjectTypes = object_type_data::kRows;

// The row of a type id, 0 to 268.
constexpr const ObjectType& object_type(int id) { return kObjectTypes[static_cast<std::size_t>(id)]; }

// The row of the second constructor of type 2 or 233.
constexpr const ObjectType& object_type_variant2(int id) {
    // An id other than 2 yields the row of type 233, so a caller must pass 2 or 233 and use
    // object_type for the rest. object_type_table.cpp checks both cases during compilation.
    return object_type_data::kVariantRows[id == 2 ? 0 : 1];
}

// The list of a type by its name ("NPC", "Object162"); a name that is no
// type stops the build.
consteval int type_list(std::string_view name) {
    // Walking up to 269 rows costs nothing at run time, because a consteval call is replaced by
    // its result: type_list("NPC") is simply 86. The name must therefore be a constant, not text
    // read from data; get_object_type_by_name serves that case.
    for (const ObjectType& type : kObjectTypes) {
        // The comparison is exact, so "npc" does not match "NPC". Names are checked to be unique,
        // so the first match is also the only one.
        if (type.name == name) return type.id;
    }
    // Reached when no row matched. A throw cannot be part of a constant expression, so the
    // compiler rejects the call, and no exception can come from here at run time.
    throw "no object type of that name";
}
