/*
 * Pins the object type table to expectations written out by hand, one group of fields per test:
 * names, kinds, qualifier groups, sprite settings, initial alterables, effects, arrays, texts and
 * backdrops. Most tests gather the ids of the rows that meet a condition and compare the set with
 * a list, so an extra id fails as surely as a missing one. A few rows are then compared field by
 * field. The lists of sprites and pattern backdrops are shared constants, which tests copy before
 * changing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/definitions/object_type_table.h"

namespace object_type_table_test {

// Id lists are written as the type documentation writes them ("0 to 3, 5"),
// so that each list below can be compared with it by eye.
std::set<int> ids(const std::string& text) {
    std::set<int> out;
    size_t pos = 0;
    while (pos < text.size()) {
        // Each pass handles one item, up to the next comma or to the end of the text.
        size_t comma = text.find(',', pos);
        std::string part = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        size_t to = part.find(" to ");
        // stoi skips leading blanks and stops at the first character that is not a digit, so " 5"
        // gives 5 and "0 to 3" gives 0 without trimming.
        int first = std::stoi(part);
        // The 4 is the length of " to ". In "0 to 3" it is found at position 1, so the second
        // number is read from position 5 and the range runs from 0 to 3 with both ends included.
        int last = to == std::string::npos ? first : std::stoi(part.substr(to + 4));
        for (int id = first; id <= last; ++id) out.insert(id);
        // After the last item pos must become the size to end the loop; npos + 1 would wrap round
        // to 0 and parse the list again without end.
        pos = comma == std::string::npos ? text.size() : comma + 1;
    }
    return out;
}

// Collects the id stored in each matching row, not the row's position. RowsAreIndexedByIdAndNamed
// checks that object_type(id) returns the row with that id.
template <typename Predicate>
std::set<int> types_where(Predicate predicate) {
    std::set<int> out;
    for (const ObjectType& type : kObjectTypes) {
        if (predicate(type)) out.insert(type.id);
    }
    return out;
}

// Walks a list that ends with 0; a null pointer means no list and yields an empty set. The set
// hides order and duplicates, so those are checked on the raw list in
// QualifierListsHoldTheGroupsThatNameTheType.
std::set<int> qualifiers_of(const ObjectType& type) {
    std::set<int> out;
    for (const std::int32_t* q = type.qualifiers; q && *q; ++q) out.insert(*q);
    return out;
}

// Built by ids before the tests run. The size of 170 is checked in KindsFollowTheKindLists, so a
// slip in typing the list shows up apart from a mismatch with the table.
const std::set<int> kSprites = ids(
    "0 to 3, 5, 6, 8, 10 to 12, 17, 21 to 24, 26 to 30, 32 to 35, 39 to 48, 57 to 62, 67 to 81, 86 to 89, 91, 92, "
    "94 to 97, 99 to 102, 105 to 130, 132 to 137, 139 to 142, 145 to 153, 156, 157, 161 to 163, 167, 168, 170 to 172, "
    "175, 176, 182, 185 to 187, 190 to 192, 202, 212, 215, 216, 219 to 221, 223, 225, 226, 229 to 236, 241, "
    "243 to 250, 254 to 260, 262 to 264");
// Holds 55 ids. Type 213 is the odd one out: it is not in group 275 and has a blend colour of its
// own.
const std::set<int> kPatternBackdrops = ids(
    "9, 18, 49 to 52, 63 to 66, 82 to 84, 90, 131, 144, 158 to 160, 165, 166, 179 to 181, 183, 184, 188, 189, "
    "193 to 200, 203 to 211, 213, 214, 222, 237 to 239, 251 to 253, 266");

TEST(ObjectTypeTable, RowsAreIndexedByIdAndNamed) {
    // Lists only the types that have a name of their own; the rest are expected to be called
    // "Object" followed by the id.
    const std::string own_names =
        "3 Demo,10 N_Elite,17 N_Silver,21 N_Henetta,22 N_Pontus,23 N_Barten,24 N_Turkosa,26 N_TGirl2,27 N_TGirl1,"
        "28 N_TBoy1,29 N_TBoy2,30 N_Darland,32 N_Wink,33 Randoms,39 N_Benley,40 N_Petra,41 N_Ella,42 N_Contra,"
        "43 N_Andress,44 N_Elro,45 N_Chatter,47 N_Ferrier,57 N_Yon,58 N_Progenarian,59 N_Soldier,67 Mother,71 N_Mina,"
        "72 N_Myron,73 N_Pola,74 N_Vonn,76 N_Ash,86 NPC,87 Effects,92 N_Mendelejev,94 N_Black2,95 N_Blockrock,"
        "96 N_Nobel,97 N_Lawrence,105 N_Mechanic,106 N_Royal,107 N_Samba,108 N_Sebastian,109 N_Dara,110 N_Grey,"
        "111 N_Elro3,112 N_Star,113 N_Tony,114 N_Tilda,115 N_Thor,116 Robin,122 N_Laurelai,123 N_Mani,124 N_Fatima,"
        "125 N_Baron,126 N_Bibi,127 N_Dolk,128 N_Carl,129 N_Minora,130 N_Pete,132 N_Dunner,133 N_Jiani,137 N_Mother,"
        "148 N_Chrome,149 N_WiseIsi,150 N_Corner,152 N_Cat,153 N_Glass,156 N_Gustavo,157 N_Scientist,161 Scroll,"
        "168 N_Tolo,170 N_Father,176 N_Polro,186 N_Elro2,187 N_HazardArmor,191 N_Shielder,215 N_Cockrobin,"
        "225 N_Fitzroy,243 N_Mechina,244 N_Leticia,245 N_Controller,254 N_Zinaida,262 N_White,263 N_Black";
    std::vector<std::string> expected(kObjectTypeCount);
    // Every slot gets the default name first, and the loop below overwrites the listed ones, so id
    // 4 stays "Object4" while id 3 becomes "Demo".
    for (int id = 0; id < kObjectTypeCount; ++id) expected[static_cast<size_t>(id)] = "Object" + std::to_string(id);
    int own = 0;
    size_t pos = 0;
    while (pos < own_names.size()) {
        // For the last item find returns npos, and min turns that into the size. pos then becomes
        // size + 1, which ends the loop.
        size_t comma = std::min(own_names.find(',', pos), own_names.size());
        std::string item = own_names.substr(pos, comma - pos);
        size_t space = item.find(' ');
        // stoi reads the id up to the blank and the name starts just after it: "3 Demo" puts
        // "Demo" in slot 3.
        expected[static_cast<size_t>(std::stoi(item))] = item.substr(space + 1);
        ++own;
        pos = comma + 1;
    }
    // Checks the parsing of the list above: a lost comma would merge two items and lower the
    // count.
    EXPECT_EQ(own, 84);
    for (int id = 0; id < kObjectTypeCount; ++id) {
        SCOPED_TRACE(id);
        // The tests that look rows up by id rely on this: the row returned must carry the id that
        // was asked for.
        EXPECT_EQ(object_type(id).id, id);
        EXPECT_EQ(object_type(id).name, expected[static_cast<size_t>(id)]);
    }
}

TEST(ObjectTypeTable, KindsFollowTheKindLists) {
    struct Case {
        ObjectKind kind;
        std::set<int> members;
    };
    const Case cases[] = {
        {ObjectKind::Sprite, kSprites},
        {ObjectKind::PatternBackdrop, kPatternBackdrops},
        {ObjectKind::Array, ids("31, 36, 37, 103, 154, 155, 169, 177, 178, 217, 218, 227, 228, 240, 242, 261, 265")},
        {ObjectKind::TextHolder, ids("14, 15, 19, 20, 38, 55, 56, 93, 138, 224, 267, 268")},
        {ObjectKind::Hashtable, ids("7, 54, 104, 143, 173")},
        {ObjectKind::NineSlice, ids("174")},
        {ObjectKind::PlainObject, ids("16")},
        {ObjectKind::ListOnly, ids("4, 13, 25, 53, 85, 98, 164, 201")},
    };
    // In the order of the cases above. The sizes add up to 269, the number of ids from 0 to 268,
    // and a row has one kind, so no id is left without a list.
    const size_t sizes[] = {170, 55, 17, 12, 5, 1, 1, 8};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].kind));
        EXPECT_EQ(cases[i].members.size(), sizes[i]);
        // Set equality works both ways: a row of this kind missing from the list fails, and so
        // does a listed id of another kind.
        EXPECT_EQ(types_where([&](const ObjectType& t) { return t.kind == cases[i].kind; }), cases[i].members);
    }
}

TEST(ObjectTypeTable, QualifierListsHoldTheGroupsThatNameTheType) {
    // Group 276 is derived from the names instead of being listed. Of the 84 types with a name of
    // their own, seven lack the "N_" prefix (Demo, Randoms, Mother, NPC, Effects, Robin and
    // Scroll), which leaves the 77 expected below.
    std::set<int> n_names = types_where([](const ObjectType& t) { return t.name.starts_with("N_"); });
    std::set<int> backdrops_but_213 = kPatternBackdrops;
    // Works on a copy, since kPatternBackdrops serves other tests too. Removing 213 leaves the 54
    // members of group 275.
    backdrops_but_213.erase(213);
    struct Case {
        int group;
        std::set<int> members;
        size_t size;
    };
    const Case cases[] = {
        {269,
         ids("1, 5, 6, 8, 10 to 12, 17, 21 to 24, 26 to 30, 32, 39 to 45, 47, 48, 57 to 62, 69 to 74, 76, 77, "
             "79 to 81, 87, 91, 92, 94 to 97, 99 to 101, 105 to 116, 122 to 130, 132, 133, 136, 137, 139 to 142, "
             "145 to 153, 156, 157, 162, 167, 168, 170, 171, 176, 185 to 187, 191, 192, 215, 216, 221, 225, "
             "243 to 245, 247 to 250, 254, 260, 262 to 264"),
         121},
        {270,
         ids("1, 5, 6, 8, 11, 12, 48, 60, 61, 70, 77, 79 to 81, 99 to 101, 136, 139, 145 to 147, 151, 167, 171, 185, "
             "192, 216, 221, 245, 247 to 250, 264"),
         35},
        {271, ids("33, 220"), 2},
        {272, ids("89, 190, 229 to 232, 246"), 7},
        {273, ids("89, 175, 229 to 232"), 6},
        {274,
         ids("1, 3, 5, 6, 8, 10 to 12, 17, 21 to 24, 26 to 30, 32, 39 to 48, 57 to 62, 69, 70, 72 to 81, 86, 91, 92, "
             "94 to 97, 99 to 101, 105 to 110, 112 to 115, 122 to 130, 132 to 137, 139, 142, 145 to 153, 156, 157, "
             "162, 167, 168, 170, 171, 176, 182, 185 to 187, 191, 192, 202, 212, 215, 216, 220, 221, 223, 225, 226, "
             "235, 236, 241, 243 to 250, 254, 256, 258 to 260, 262 to 264"),
         135},
        {275, backdrops_but_213, 54},
        {276, n_names, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(c.members.size(), c.size);
        // The table stores groups per type, so membership is turned round here: for each group,
        // gather the types whose list contains it.
        EXPECT_EQ(types_where([&](const ObjectType& t) { return qualifiers_of(t).count(c.group) > 0; }), c.members);
    }
    // Lists are ascending, end with 0, and exist only on the two kinds that have them.
    for (const ObjectType& type : kObjectTypes) {
        SCOPED_TRACE(type.id);
        if (!type.qualifiers) continue;
        EXPECT_TRUE(type.kind == ObjectKind::Sprite || type.kind == ObjectKind::PatternBackdrop);
        // A type without groups must have a null pointer, not a list that holds only the closing
        // 0.
        EXPECT_NE(type.qualifiers[0], 0);
        for (const std::int32_t* q = type.qualifiers; *q; ++q) {
            EXPECT_GE(*q, kFirstQualifierGroup);
            EXPECT_LE(*q, kLastQualifierGroup);
            // On the last entry q[1] is the closing 0, which is below every group id, so it must
            // not take part in the comparison. Being strictly ascending also rules out duplicates,
            // as in 269, 270, 274, 276 for type 245.
            if (q[1]) {
                EXPECT_LT(q[0], q[1]);
            }
        }
    }
    EXPECT_EQ(types_where([](const ObjectType& t) { return t.kind == ObjectKind::Sprite && !t.qualifiers; }),
              ids("0, 2, 34, 35, 67, 68, 88, 102, 117 to 121, 161, 163, 172, 219, 233, 234, 255, 257"));
}

TEST(ObjectTypeTable, SpriteSettingsFollowThePropertyLists) {
    // Limits the predicate to sprites, so whatever rows of other kinds hold in these fields cannot
    // enter the sets.
    auto sprites_where = [](auto predicate) {
        return types_where([&](const ObjectType& t) { return t.kind == ObjectKind::Sprite && predicate(t); });
    };
    // Mask has no list of its own here; TellingSpriteTypes samples it with types such as 88 and
    // 116.
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.collision == CollisionTest::Off; }),
              ids("0, 8, 11, 12, 17, 21 to 24, 26, 27, 30, 32, 39 to 45, 47, 48, 57 to 59, 61, 71 to 74, 77 to 81, "
                  "91, 92, 95 to 97, 106, 107, 110 to 115, 130, 132 to 137, 151 to 153, 168, 170, 171, 176, 182, 185, "
                  "191, 192, 212, 215, 221, 223, 225, 243, 244, 254 to 256"));
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.collision == CollisionTest::Box; }),
              ids("2, 3, 33, 67, 86, 87, 89, 99 to 101, 142, 150, 162, 163, 175, 216, 219, 241, 246, 248, 249, 258, "
                  "260, 262, 263"));
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.collision == CollisionTest::Point; }), ids("68"));
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.hidden_at_start; }),
              ids("2, 3, 33 to 35, 67, 68, 86, 88, 89, 117, 140, 141, 161, 163, 175, 202, 229 to 232, 235, 246"));
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.sprite_flags == 0; }), ids("61, 71, 249, 259"));
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.sprite_flags == 0x82; }), ids("141, 262"));
    // Together with the two checks above this splits the sprites: four with 0, two with 0x82, and
    // the other 164 with some other value, which is not pinned here.
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.sprite_flags != 0 && t.sprite_flags != 0x82; }),
              [] {
                  // A copy again, because the shared set must stay whole for the other tests.
                  std::set<int> rest = kSprites;
                  for (int id : {61, 71, 249, 259, 141, 262}) rest.erase(id);
                  return rest;
              }());
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.initial_frame != 1; }), ids("190, 229"));
    EXPECT_EQ(object_type(190).initial_frame, 2);
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.initial_animation != "Default"; }), ids("260"));
    EXPECT_EQ(object_type(260).initial_animation, "FarmDoor");
    // Types whose table lacks "Default" start on their first animation;
    // where that name is known the table carries it.
    EXPECT_EQ(sprites_where([](const ObjectType& t) { return t.first_animation != "Default"; }),
              ids("34, 69, 116, 140, 147, 163, 219, 223, 226, 259, 260"));
    EXPECT_EQ(object_type(116).first_animation, "Idle");
    EXPECT_EQ(object_type(69).first_animation, "Kerthunk");
    // The first animation and the initial one are separate settings: type 260 has "1" as its first
    // but starts on "FarmDoor".
    EXPECT_EQ(object_type(260).first_animation, "1");
    EXPECT_EQ(object_type(34).first_animation, "");
}

TEST(ObjectTypeTable, KeptAcrossFramesOnlyForTheStoresAndData) {
    // Runs over all kinds. The 26 ids are the five hashtables, the plain object 16, four text
    // holders and every array but 36.
    EXPECT_EQ(types_where([](const ObjectType& t) { return t.kept_across_frames; }),
              ids("7, 16, 31, 37, 38, 54 to 56, 93, 103, 104, 143, 154, 155, 169, 173, 177, 178, 217, 218, 227, 228, "
                  "240, 242, 261, 265"));
}

TEST(ObjectTypeTable, TellingSpriteTypes) {
    struct Case {
        // Rows checked in full, chosen to cover varied settings. The lists in the other tests show
        // which types share one setting; this shows one type with all of these settings together.
        int id;
        int width, height;
        int animations;
        std::string_view first_animation;
        CollisionTest collision;
        bool hidden;
        std::set<int> groups;
    };
    const Case cases[] = {
        {2, 24, 96, 1, "Default", CollisionTest::Box, true, {}},
        {3, 64, 64, 1, "Default", CollisionTest::Box, true, {274}},
        {33, 32, 32, 1, "Default", CollisionTest::Box, true, {271}},
        {67, 32, 96, 1, "Default", CollisionTest::Box, true, {}},
        {86, 64, 64, 1, "Default", CollisionTest::Box, true, {274}},
        {87, 122, 122, 87, "Default", CollisionTest::Box, false, {269}},
        {88, 16, 16, 1, "Default", CollisionTest::Mask, true, {}},
        {116, 126, 148, 82, "Idle", CollisionTest::Mask, false, {269}},
        {117, 8, 8, 1, "Default", CollisionTest::Mask, true, {}},
        {118, 16, 16, 1, "Default", CollisionTest::Mask, false, {}},
        {121, 16, 16, 1, "Default", CollisionTest::Mask, false, {}},
        {161, 32, 32, 1, "Default", CollisionTest::Mask, true, {}},
        {162, 36, 36, 51, "Default", CollisionTest::Box, false, {269, 274}},
        {220, 64, 64, 33, "Default", CollisionTest::Mask, false, {271, 274}},
        {233, 32, 32, 1, "Default", CollisionTest::Mask, false, {}},
        {235, 78, 104, 1, "Default", CollisionTest::Mask, true, {274}},
        {245, 56, 56, 3, "Default", CollisionTest::Mask, false, {269, 270, 274, 276}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ObjectType& type = object_type(c.id);
        EXPECT_EQ(type.kind, ObjectKind::Sprite);
        EXPECT_EQ(type.width, c.width);
        EXPECT_EQ(type.height, c.height);
        EXPECT_EQ(type.animation_count, c.animations);
        EXPECT_EQ(type.first_animation, c.first_animation);
        EXPECT_EQ(type.collision, c.collision);
        EXPECT_EQ(type.hidden_at_start, c.hidden);
        // Looks at membership from the type's side and needs an exact match: 116 must be in 269
        // and in no other group, while 162 must be in both 269 and 274.
        EXPECT_EQ(qualifiers_of(type), c.groups);
    }
    // Sprite sizes not given above come with the content.
    EXPECT_EQ(object_type(0).width, 0);
    EXPECT_EQ(object_type(0).height, 0);
}

// Flattens the pairs into one text, so a single comparison covers count, order, indexes and
// values, and a failure prints both lists whole.
std::string describe_values(std::span<const InitialValue> values) {
    std::string out;
    for (const InitialValue& v : values) out += std::to_string(v.index) + "=" + std::to_string(v.value) + " ";
    return out;
}

// The quotes mark where each text begins and ends, so an empty string or a blank at the end stays
// visible in a failure.
std::string describe_strings(std::span<const InitialString> strings) {
    std::string out;
    for (const InitialString& s : strings) out += std::to_string(s.index) + "=\"" + std::string(s.text) + "\" ";
    return out;
}

TEST(ObjectTypeTable, InitialAlterables) {
    struct Case {
        int id;
        // Only entries that differ from the usual start are listed; an index left out of a row
        // starts at 0, or as an empty string on the other side.
        std::vector<InitialValue> values;
        std::vector<InitialString> strings;
    };
    const Case cases[] = {
        {2, {{11, 1}, {13, 1}, {14, 1}}, {{0, "0"}, {1, "0"}, {4, "0"}}},
        {3, {{2, 1}, {11, 1}, {12, 1}}, {{0, "Default"}, {1, "Default"}, {2, "0"}}},
        {6, {{23, 1}}, {}},
        {10, {}, {{0, "0"}}},
        {33, {{4, 1}, {15, 1}}, {{0, "0"}, {1, "0"}}},
        {35, {{11, 2}, {13, 100}}, {{0, "0"}}},
        {59, {}, {{0, "0"}}},
        {61, {}, {{0, "0"}}},
        {67, {{7, 500}, {8, 1600}, {9, 336}, {10, 348}, {15, 1}, {18, 1}, {19, 1}, {28, 1}, {37, 1}}, {}},
        {69, {}, {{0, "point"}}},
        {80, {{25, 200}}, {}},
        {86,
         {{4, 10}, {5, 10}, {8, 600}, {9, 1500}, {10, 64}, {11, 64}, {14, 2000}, {15, 2000}, {17, 1}, {26, 1},
          {29, 1}, {42, 1}, {47, 3}},
         {{1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}}},
        {87, {{7, 100}}, {{0, "0"}}},
        {88, {{5, 1}, {19, 1}, {23, 1}, {24, 100}, {36, -2}, {37, -888}, {48, 15}}, {{0, "0"}}},
        {92, {{1, 90}}, {}},
        {100, {{23, 1}}, {}},
        {116, {{3, 1}, {7, 100}, {8, 100}, {9, 100}, {19, 1000}, {27, 150}, {35, 150}}, {}},
        {117, {{5, 8}, {10, 100}, {17, -45}, {19, 1}, {21, 50}},
         {{0, "0"}, {1, "0"}, {2, "0"}, {3, "0"}, {6, "0"}, {7, "0"}, {8, "0"}}},
        {141, {{3, 3}, {6, 356}, {8, 1}, {10, 1}}, {}},
        {147, {{5, 1}}, {}},
        {150, {}, {{0, "\""}}},
        {161, {{5, 6}, {11, 180}}, {}},
        {162, {}, {{0, "0"}}},
        {163, {{0, 100}, {1, 100}}, {}},
        {174, {{2, 38}, {3, 40}}, {}},
        {191, {}, {{0, "0"}}},
        {215, {{1, 100}}, {}},
        {216, {{0, 1}}, {}},
        {220, {}, {{0, "0"}, {1, "0"}}},
        {221, {{26, 1}}, {}},
        {233, {{7, -1}, {13, 1}},
         {{0, "0"}, {1, "house"}, {2, "29+"}, {3, "0"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "0"}, {8, "0"}, {9, "0"},
          {10, "0"}, {11, "0"}, {12, "0"}, {13, "0"}}},
        {235, {}, {{0, "0"}}},
        {249, {{28, 1}}, {}},
        {255, {{0, 100}}, {}},
        {260, {{5, 100}}, {{0, "null"}}},
    };
    std::set<int> listed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Remembers which types have a case, so the check after the loop can show that no other
        // row has initial alterables.
        listed.insert(c.id);
        const ObjectType& type = object_type(c.id);
        EXPECT_EQ(describe_values(type.values), describe_values(c.values));
        EXPECT_EQ(describe_strings(type.strings), describe_strings(c.strings));
    }
    // Every other type starts with all values 0 and all strings empty.
    EXPECT_EQ(types_where([](const ObjectType& t) { return !t.values.empty() || !t.strings.empty(); }), listed);
    // Only the level controller holds a string in an alterable Value.
    EXPECT_EQ(types_where([](const ObjectType& t) { return !t.value_strings.empty(); }), ids("233"));
    // The blank at the end comes from describe_strings, which puts one after each entry.
    EXPECT_EQ(describe_strings(object_type(233).value_strings), "0=\"0\" ");
    for (const ObjectType& type : kObjectTypes) {
        // Goes through the whole table, not just the cases above: on both sides an index must lie
        // between 0 and 63.
        for (const InitialValue& v : type.values) EXPECT_TRUE(v.index >= 0 && v.index < 64) << type.id;
        for (const InitialString& s : type.strings) EXPECT_TRUE(s.index >= 0 && s.index < 64) << type.id;
    }
}

TEST(ObjectTypeTable, SecondConstructorsDifferOnlyWhereTheFramesDiffer) {
    const ObjectType& start2 = object_type(2);
    // The variant must keep the same id and differ from the plain row only in size: 78 by 118
    // instead of 24 by 96.
    const ObjectType& level2 = object_type_variant2(2);
    EXPECT_EQ(start2.width, 24);
    EXPECT_EQ(start2.height, 96);
    EXPECT_EQ(level2.width, 78);
    EXPECT_EQ(level2.height, 118);
    EXPECT_EQ(level2.id, 2);
    // This compares pointers, and the data() checks below do the same: both rows must refer to the
    // very same lists, since equal copies would fail.
    EXPECT_EQ(level2.qualifiers, start2.qualifiers);
    EXPECT_EQ(level2.collision, start2.collision);
    EXPECT_EQ(level2.hidden_at_start, start2.hidden_at_start);
    EXPECT_EQ(level2.values.data(), start2.values.data());
    EXPECT_EQ(level2.strings.data(), start2.strings.data());

    const ObjectType& level233 = object_type(233);
    // The roles are the other way round from type 2: here the plain row is the one called level
    // and the variant is the one called start.
    const ObjectType& start233 = object_type_variant2(233);
    EXPECT_EQ(start233.id, 233);
    EXPECT_EQ(start233.width, level233.width);
    EXPECT_EQ(start233.values.data(), level233.values.data());
    EXPECT_EQ(start233.value_strings.data(), level233.value_strings.data());
    // The loop indexes both lists with one counter, so the test has to stop here if their lengths
    // differ.
    ASSERT_EQ(start233.strings.size(), level233.strings.size());
    for (size_t i = 0; i < level233.strings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(start233.strings[i].index, level233.strings[i].index);
        // Starts from the plain row's text and replaces it at two indexes: "house" becomes "isi"
        // at 1 and "29+" becomes "3+" at 2. At all other indexes the two rows must agree.
        std::string_view want = level233.strings[i].text;
        if (level233.strings[i].index == 1) want = "isi";
        if (level233.strings[i].index == 2) want = "3+";
        EXPECT_EQ(start233.strings[i].text, want);
    }
}

// Numbers spelt in full, so that 180/255 and 0.01 compare exactly.
std::string spell(double x) {
    char text[40];
    // Seventeen significant digits tell any two different doubles apart. The g format drops
    // trailing zeros, so 1 is spelt "1", as the expected texts below write it. The longest result
    // is well under 40 characters.
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// Writes the effect id, a colon and the settings in table order, so order counts in the
// comparison. An effect without settings gives just the id and colon, as in "31:".
std::string describe_effect(const ObjectType& type) {
    std::string out = std::to_string(type.effect_id) + ":";
    for (const EffectSetting& e : type.effect) {
        // The flag decides which fields are read: the three colour parts or the single number.
        if (e.is_color) {
            out += " " + std::to_string(e.key) + "=rgb(" + std::to_string(e.red) + "," + std::to_string(e.green) + "," +
                   std::to_string(e.blue) + ")";
        } else {
            out += " " + std::to_string(e.key) + "=" + spell(e.number);
        }
    }
    return out;
}

TEST(ObjectTypeTable, EffectsAndTheirParametersInOrder) {
    // The expected fractions go through the same spell as the table's numbers, so both sides must
    // hold the identical double.
    const std::string a180 = spell(180.0 / 255.0);
    const std::string a160 = spell(160.0 / 255.0);
    const std::string tint_on = "40: 14=1 4=" + a160 + " 44=0 111=0";
    // Differs from tint_on only in keys 14 and 44, which trade their 1 and 0.
    const std::string tint_off = "40: 14=0 4=" + a160 + " 44=1 111=0";
    struct Case {
        int id;
        std::string effect;
    };
    const Case cases[] = {
        {46, "31:"},
        {90, "39: 43=" + spell(0.01)},
        {92, "40: 14=1 4=" + a180 + " 44=0 111=0"},
        {96, "41: 43=1"},
        {116, std::string("38: 125=rgb(0,0,0) 120=rgb(255,255,255) 85=rgb(0,0,0) 80=rgb(255,255,255) "
                          "175=rgb(0,0,0) 170=rgb(255,255,255) 135=rgb(0,0,0) 130=rgb(255,255,255) 21=0 16=") +
                  a160 + " 36=1 113=0 94=0 90=0"},
        {134, "42:"},
        {135, "44:"},
        {140, tint_off},
        {141, tint_off},
        {184, "42:"},
        {210, "39: 43=1"},
        {215, tint_off},
        {225, tint_on},
    };
    std::set<int> listed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        listed.insert(c.id);
        EXPECT_EQ(describe_effect(object_type(c.id)), c.effect);
    }
    // Either an id other than 0 or a setting puts a row in this set, so settings left on a row
    // without an effect would be found as well.
    EXPECT_EQ(types_where([](const ObjectType& t) { return t.effect_id != 0 || !t.effect.empty(); }), listed);
    // Robin carries six numbers and eight colours.
    const ObjectType& robin = object_type(116);
    EXPECT_EQ(std::count_if(robin.effect.begin(), robin.effect.end(), [](const EffectSetting& e) { return e.is_color; }),
              8);
    EXPECT_EQ(robin.effect.size(), 14u);
}

TEST(ObjectTypeTable, ArrayShapes) {
    struct Case {
        int id, x, y, z;
        bool shared;
    };
    // There are 17 rows, one for each id on the Array list in KindsFollowTheKindLists.
    const Case cases[] = {
        {31, 10, 50, 1, false},  {36, 3, 12, 1, false},   {37, 9, 10, 1, false},   {103, 100, 101, 2, false},
        {154, 12, 3, 1, true},   {155, 50, 2, 1, false},  {169, 10, 1, 1, false},  {177, 15, 1, 1, false},
        {178, 15, 1, 1, true},   {217, 13, 3, 1, true},   {218, 100, 101, 4, true}, {227, 10, 5, 1, false},
        {228, 10, 17, 1, false}, {240, 10, 30, 1, false}, {242, 10, 70, 1, false}, {261, 1, 1, 1, true},
        {265, 10, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ObjectType& type = object_type(c.id);
        // Stops at a row of another kind, for which the array shape would not be worth comparing.
        ASSERT_EQ(type.kind, ObjectKind::Array);
        EXPECT_EQ(type.array.x, c.x);
        EXPECT_EQ(type.array.y, c.y);
        EXPECT_EQ(type.array.z, c.z);
        EXPECT_EQ(type.array.shared, c.shared);
        // Restates the exception seen in KeptAcrossFramesOnlyForTheStoresAndData: 36 is the one
        // array that is not kept.
        EXPECT_EQ(type.kept_across_frames, c.id != 36);
    }
}

TEST(ObjectTypeTable, TextHolderTexts) {
    for (int id : {14, 20, 138, 267, 268}) EXPECT_EQ(object_type(id).text, "Text") << id;
    // Line breaks in these texts are the pair "\r\n" and are compared byte for byte; a lone "\n"
    // would fail.
    EXPECT_EQ(object_type(15).text,
              "TEXT TEST\r\n\r\n[Right/Left] +/- 1\r\n[Down/Up] +/- 10\r\n[D/A] +/- 100\r\n[S/W] +/- 1000\r\n"
              "[Space] Make text\r\n[Q] Remove text");
    EXPECT_EQ(object_type(19).text,
              "Configurable controls are coming.\r\n\r\nControls now are:\r\n\r\nArrow keys to move\r\n\r\n"
              "A = Wrench\r\nS = Jump/Confirm\r\nD = Shoot\r\n\r\nShift/Enter = Pause menu");
    EXPECT_EQ(object_type(224).text,
              "Press two numbers and then \"Home\"\r\nto skip to a set point. If below 10,\r\n"
              "press zero first. Press \"Delete\" to reset\r\nthe input. Max number is 71.\r\n\r\n"
              "Save slot rendering is broken in this\r\nmenu, but just pick one of the top\r\n"
              "five choices to load it.");
    EXPECT_EQ(object_type(38).text,
              "Powerup Information,Top-Up,Poise,Long Circuit,Iron Lung,Shot Cooler,Pro Potency,Ghost,Trigger Snappy");
    EXPECT_EQ(object_type(55).text, "3593,3594,3595,3596,3596,3596,3596,3596");
    EXPECT_EQ(object_type(56).text,
              "3560,3561,3562,3563,3564,3565,3568,3566,3567,3568,3661,3743,3740,3741,3742,3933,3958,3959");

    // This text is too long to write out, so it is pinned by its size, its beginning and end, two
    // blocks from the middle, and the number of line breaks and headers.
    std::string_view presets = object_type(93).text;
    EXPECT_EQ(presets.size(), 1473u);
    EXPECT_TRUE(presets.starts_with("--- 1 = BLOCKROCK\r\n1,3525,23,1\r\n--- 2 = BLOCKROCK RAIN\r\n"));
    // The breaks at both ends of the pattern make it match whole lines only, so neither the header
    // nor the numbers can be part of a longer line.
    EXPECT_NE(presets.find("\r\n--- 5 = ROBIN'S HOUSE\r\n1,3527,21,1\r\n"), std::string_view::npos);
    EXPECT_NE(presets.find("\r\n--- 29 = CITY ONE WAR\r\n1,3542,-1,1\r\n"), std::string_view::npos);
    // The text stops right after the last number without a closing break, which is why there is
    // one break fewer than there are lines.
    EXPECT_TRUE(presets.ends_with("\r\n--- 40 = GLASS STRAIT\r\n1,3536,6,1"));
    // 80 lines: 79 line breaks, one header per preset.
    size_t breaks = 0, headers = 0;
    // Each search resumes just past the last match, 2 characters on for a break and 4 for "--- ",
    // so no match is counted twice.
    for (size_t i = presets.find("\r\n"); i != std::string_view::npos; i = presets.find("\r\n", i + 2)) ++breaks;
    for (size_t i = presets.find("--- "); i != std::string_view::npos; i = presets.find("--- ", i + 4)) ++headers;
    EXPECT_EQ(breaks, 79u);
    EXPECT_EQ(headers, 40u);
    // The same ids as the TextHolder list in KindsFollowTheKindLists, so having a text and being
    // of that kind go together.
    EXPECT_EQ(types_where([](const ObjectType& t) { return !t.text.empty(); }),
              ids("14, 15, 19, 20, 38, 55, 56, 93, 138, 224, 267, 268"));
}

TEST(ObjectTypeTable, BackdropsAndTheNineSlice) {
    const ObjectType& nine = object_type(174);
    EXPECT_EQ(nine.image_id, 7);
    EXPECT_EQ(nine.width, 59);
    EXPECT_EQ(nine.height, 66);
    // The margins take 16 + 22 = 38 in each direction, which leaves a middle part of 59 - 38 = 21
    // by 66 - 38 = 28.
    EXPECT_EQ(nine.margins.left, 16);
    EXPECT_EQ(nine.margins.right, 22);
    EXPECT_EQ(nine.margins.top, 16);
    EXPECT_EQ(nine.margins.bottom, 22);
    EXPECT_EQ(nine.qualifiers, nullptr);
    for (int id : kPatternBackdrops) {
        SCOPED_TRACE(id);
        const ObjectType& type = object_type(id);
        // Images and sizes of pattern backdrops come with the content.
        EXPECT_EQ(type.image_id, kImageFromContent);
        EXPECT_EQ(type.width, 0);
        // 213 is the one backdrop with a dark opaque grey; the other 54 must have opaque white.
        const Rgba want = id == 213 ? Rgba{40, 40, 40, 255} : kOpaqueWhite;
        // The channels are compared one by one, so a failure names the channel that differs.
        EXPECT_EQ(type.blend.red, want.red);
        EXPECT_EQ(type.blend.green, want.green);
        EXPECT_EQ(type.blend.blue, want.blue);
        EXPECT_EQ(type.blend.alpha, want.alpha);
        EXPECT_TRUE(type.values.empty());
    }
}

}  // namespace object_type_table_test
