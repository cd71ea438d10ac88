/*
 * Turns a variable name found in data into a write to one alterable of an instance. Constant lists
 * pair lower-case names with indexes, and a NamedVariableTable joins one type's value names and
 * string names under its id and name. A setter hands its name to resolve_named_variable, whose
 * answer says whether the target is a value or a string and at which index. The setter then
 * converts its argument to that kind before writing, so a caller need not know which kind a name
 * has. When the type lacks the name, nothing is written.
 */
#pragma once
// Alterables by name. Seven types let routines set an instance's alterable
// values and strings by a name taken from data ("#MoveDir,-90" in a parameter
// string). Each type binds its names to alterable value k or alterable
// string k; the indexes by meaning (kMotherCharacter rather than 41) are in
// the types' own headers in game/definitions/values/.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "runtime/frame_object.h"
#include "runtime/value.h"

// Values and strings are numbered apart, each from 0, so an index means nothing without its slot:
// value 0 and string 0 are two different alterables.
enum class AlterableSlot : std::uint8_t { Value, String };

// The slot is not stored in the row. It follows from whether the row sits in a values list or a
// strings list, so moving a row to the other list would send its writes to another alterable.
struct NamedAlterable {
    // The setters lower-case the wanted name but not this one, so a row spelt with a capital
    // letter could not be found through them.
    std::string_view name;  // lower case
    // The index is stated in the row, so the row's position in its list plays no part and rows can
    // be reordered freely.
    int index;
};

// The names one type knows. Names are unique within a type.
struct NamedVariableTable {
    // The same number as the type's row in the object type table. It is written by hand in each
    // table below, so a renumbered type has to be changed here too.
    int type_id;
    // Spelt as in the object type table, capitals included; the miss line prints it after "for
    // obj".
    std::string_view type_name;
    // A view and not a copy. The arrays behind it are constants that last for the whole run, so
    // the view cannot outlive them.
    std::span<const NamedAlterable> values;
    // Can be empty, as it is for Scroll.
    std::span<const NamedAlterable> strings;
};

// The result of a lookup. It holds no reference to the table or to the name that was looked up, so
// it stays good after the caller's text is gone.
struct NamedVariable {
    // Decides which accessor a setter calls and whether the argument has to be converted first.
    AlterableSlot slot;
    int index;
};

namespace named_variable_data {

// Near-alike names are separate variables, such as "movex" and "movex2" or "forceframe" and
// "forceframe2". A name given as "MoveX" becomes "movex" and reaches kDemoMoveX.
inline constexpr NamedAlterable kDemoValues[] = {
    {"uid", kDemoUid},
    {"id", kDemoId},
    {"direction", kDemoDirection},
    {"movex", kDemoMoveX},
    {"speedx", kDemoSpeedX},
    {"movey", kDemoMoveY},
    {"speedy", kDemoSpeedY},
    {"animstart", kDemoAnimStart},
    {"animend", kDemoAnimEnd},
    {"nextanim", kDemoNextAnim},
    {"shake", kDemoShake},
    {"width", kDemoWidth},
    {"height", kDemoHeight},
    {"destroy", kDemoDestroy},
    {"forceframe", kDemoForceFrame},
    {"forceframe2", kDemoForceFrame2},
    {"stopped", kDemoStopped},
    {"variable", kDemoVariable},
    {"staygrounded", kDemoStayGrounded},
    {"patrolrange", kDemoPatrolRange},
    {"patrolspeed", kDemoPatrolSpeed},
    {"movetime", kDemoMoveTime},
    {"skip", kDemoSkip},
    {"animspeed", kDemoAnimSpeed},
    {"eyesfollow", kDemoEyesFollow},
    {"gravity", kDemoGravity},
    {"fallspeed", kDemoFallSpeed},
    {"frametrigger", kDemoFrameTrigger},
    {"frametriggerid", kDemoFrameTriggerId},
    {"frametriggerdone", kDemoFrameTriggerDone},
    {"movex2", kDemoMoveX2},
    {"shaketime", kDemoShakeTime},
};
// "patrol" holds text, while "patrolrange" and "patrolspeed" in the list above are values, so a
// shared beginning says nothing about the slot.
inline constexpr NamedAlterable kDemoStrings[] = {
    {"animation", kDemoStrAnimation},
    {"animwas", kDemoStrAnimWas},
    {"patrol", kDemoStrPatrol},
};
// The numbered run begins with a bare "variable" and goes on at "variable2", up to "variable9";
// "variable1" is no name and would be logged as a miss.
inline constexpr NamedAlterable kEffectsValues[] = {
    {"set", kEffectsSet},
    {"type", kEffectsType},
    {"life", kEffectsLife},
    {"x", kEffectsX},
    {"y", kEffectsY},
    {"movespeed", kEffectsMoveSpeed},
    {"movedir", kEffectsMoveDir},
    {"opacity", kEffectsOpacity},
    {"subopacity", kEffectsSubOpacity},
    {"resize", kEffectsResize},
    {"animdestroy", kEffectsAnimDestroy},
    {"death", kEffectsDeath},
    {"angle", kEffectsAngle},
    {"variable", kEffectsVariable},
    {"variable2", kEffectsVariable2},
    {"variable3", kEffectsVariable3},
    {"variable4", kEffectsVariable4},
    {"gravity", kEffectsGravity},
    {"variable5", kEffectsVariable5},
    {"variable6", kEffectsVariable6},
    {"damager", kEffectsDamager},
    {"cutscene", kEffectsCutscene},
    {"slowdown", kEffectsSlowDown},
    {"variable7", kEffectsVariable7},
    {"variable8", kEffectsVariable8},
    {"cutscenemade", kEffectsCutsceneMade},
    {"dontdestroy", kEffectsDontDestroy},
    {"fixheight", kEffectsFixHeight},
    {"fixwidth", kEffectsFixWidth},
    {"variable9", kEffectsVariable9},
};
// Randoms has a "string" too. The two never clash, because a lookup sees the table of one type.
inline constexpr NamedAlterable kEffectsStrings[] = {
    {"string", kEffectsStrString},
};
// "move1" to "move8" are numbered from 1, unlike "speed" and "swimangle", whose first member has
// no digit. A bare "move" finds nothing.
inline constexpr NamedAlterable kMotherValues[] = {
    {"id", kMotherId},
    {"type", kMotherType},
    {"set", kMotherSet},
    {"hooks", kMotherHooks},
    {"stop", kMotherStop},
    {"speed", kMotherSpeed},
    {"speed2", kMotherSpeed2},
    {"maxspeed", kMotherMaxSpeed},
    {"maxfall", kMotherMaxFall},
    {"x", kMotherX},
    {"y", kMotherY},
    {"air", kMotherAir},
    {"lockjump", kMotherLockJump},
    {"movestate", kMotherMoveState},
    {"autocrouch", kMotherAutoCrouch},
    {"direction", kMotherDirection},
    {"dirlock", kMotherDirLock},
    {"anilock", kMotherAniLock},
    {"multix", kMotherMultiX},
    {"multiy", kMotherMultiY},
    {"move1", kMotherMove1},
    {"move2", kMotherMove2},
    {"move3", kMotherMove3},
    {"move4", kMotherMove4},
    {"autoy", kMotherAutoY},
    {"freepos", kMotherFreePos},
    {"hurt", kMotherHurt},
    {"invincible", kMotherInvincible},
    {"terrain", kMotherTerrain},
    {"slope", kMotherSlope},
    {"cutscene", kMotherCutscene},
    {"correctx", kMotherCorrectX},
    {"move5", kMotherMove5},
    {"water", kMotherWater},
    {"swim", kMotherSwim},
    {"maxswim", kMotherMaxSwim},
    {"swimangle", kMotherSwimAngle},
    {"multiswim", kMotherMultiSwim},
    {"swimangle2", kMotherSwimAngle2},
    {"swimstart", kMotherSwimStart},
    {"swimangle3", kMotherSwimAngle3},
    {"character", kMotherCharacter},
    {"character2", kMotherCharacter2},
    {"move6", kMotherMove6},
    {"move7", kMotherMove7},
    {"keepmusic", kMotherKeepMusic},
    {"liftbox", kMotherLiftBox},
    {"jumped", kMotherJumped},
    {"mousemoving", kMotherMouseMoving},
    {"animframe", kMotherAnimFrame},
    {"light", kMotherLight},
    {"stayroom", kMotherStayRoom},
    {"willslope", kMotherWillSlope},
    {"move8", kMotherMove8},
};
// The one Mother name that takes text; the names "move1" to "move8" are values.
inline constexpr NamedAlterable kMotherStrings[] = {
    {"movetext", kMotherStrMoveText},
};
// Many names here, such as "x", "speed" and "maxfall", are also Mother names but carry the kNpc
// indexes. Using the table of the wrong type would therefore find a name and write to an unrelated
// alterable, with no miss logged.
inline constexpr NamedAlterable kNpcValues[] = {
    {"set", kNpcSet},
    {"id", kNpcId},
    {"type", kNpcType},
    {"vulnerable", kNpcVulnerable},
    {"health", kNpcHealth},
    {"maxhealth", kNpcMaxHealth},
    {"speed", kNpcSpeed},
    {"speed2", kNpcSpeed2},
    {"maxspeed", kNpcMaxSpeed},
    {"maxfall", kNpcMaxFall},
    {"width", kNpcWidth},
    {"height", kNpcHeight},
    {"x", kNpcX},
    {"y", kNpcY},
    {"decelerate", kNpcDecelerate},
    {"gravity", kNpcGravity},
    {"moving", kNpcMoving},
    {"direction", kNpcDirection},
    {"colliding", kNpcColliding},
    {"enabled", kNpcEnabled},
    {"liftable", kNpcLiftable},
    {"stompable", kNpcStompable},
    {"air", kNpcAir},
    {"variable", kNpcVariable},
    {"invincible", kNpcInvincible},
    {"angle", kNpcAngle},
    {"hurtful", kNpcHurtful},
    {"deathstyle", kNpcDeathStyle},
    {"seeme", kNpcSeeMe},
    {"drop", kNpcDrop},
    {"fall", kNpcFall},
    {"checkagainst", kNpcCheckAgainst},
    {"weakangle", kNpcWeakAngle},
    {"hitplatform", kNpcHitPlatform},
    {"notenemy", kNpcNotEnemy},
    {"invincisound", kNpcInvinciSound},
    {"hardstomp", kNpcHardStomp},
    {"hitby", kNpcHitBy},
    {"findplayer", kNpcFindPlayer},
    {"findinterval", kNpcFindInterval},
    {"roller", kNpcRoller},
    {"goodsight", kNpcGoodSight},
    {"deathpause", kNpcDeathPause},
    {"onscreen", kNpcOnScreen},
    {"lastdamage", kNpcLastDamage},
    {"cutscene", kNpcCutscene},
    {"stompedwait", kNpcStompedWait},
    {"quads", kNpcQuads},
    {"light", kNpcLight},
    {"usurper", kNpcUsurper},
    {"usurpy", kNpcUsurpY},
    {"usurperlive", kNpcUsurperLive},
};
// "weaknesses" and "weakmulti" are strings, while "weakangle" is a value.
inline constexpr NamedAlterable kNpcStrings[] = {
    {"data", kNpcStrData},
    {"weaknesses", kNpcStrWeaknesses},
    {"memory", kNpcStrMemory},
    {"weakmulti", kNpcStrWeakMulti},
    {"startpos", kNpcStrStartPos},
};
// "value1" to "value12" are variable names and not indexes: the alterable behind "value4" is
// whatever kRandomsValue4 says, and a bare "value" finds nothing.
inline constexpr NamedAlterable kRandomsValues[] = {
    {"xgo", kRandomsXGo},
    {"ygo", kRandomsYGo},
    {"id", kRandomsId},
    {"type", kRandomsType},
    {"value1", kRandomsValue1},
    {"value2", kRandomsValue2},
    {"value3", kRandomsValue3},
    {"xy", kRandomsXY},
    {"set", kRandomsSet},
    {"value4", kRandomsValue4},
    {"value5", kRandomsValue5},
    {"grey", kRandomsGrey},
    {"value6", kRandomsValue6},
    {"directional", kRandomsDirectional},
    {"value7", kRandomsValue7},
    {"damagetype", kRandomsDamageType},
    {"water", kRandomsWater},
    {"value8", kRandomsValue8},
    {"value9", kRandomsValue9},
    {"value10", kRandomsValue10},
    {"value11", kRandomsValue11},
    {"value12", kRandomsValue12},
    {"cutscenemade", kRandomsCutsceneMade},
};
// As with the Effects variables, the first name has no digit: "string" and "string2" exist,
// "string1" does not.
inline constexpr NamedAlterable kRandomsStrings[] = {
    {"string", kRandomsStrString},
    {"string2", kRandomsStrString2},
};
// Data must use the names exactly as spelt here: "stepp" has two p's, so "step" misses. "quad" and
// the longer names that begin with it are separate variables.
inline constexpr NamedAlterable kRobinValues[] = {
    {"land", kRobinLand},
    {"nowall", kRobinNoWall},
    {"noledge", kRobinNoLedge},
    {"autoaim", kRobinAutoAim},
    {"shooting", kRobinShooting},
    {"dive", kRobinDive},
    {"kickback", kRobinKickBack},
    {"red", kRobinRed},
    {"green", kRobinGreen},
    {"blue", kRobinBlue},
    {"idle", kRobinIdle},
    {"offy", kRobinOffY},
    {"hanger", kRobinHanger},
    {"save", kRobinSave},
    {"stilltalking", kRobinStillTalking},
    {"movechanger", kRobinMoveChanger},
    {"hopdown", kRobinHopDown},
    {"swimboost", kRobinSwimBoost},
    {"swimanim", kRobinSwimAnim},
    {"air", kRobinAir},
    {"drown", kRobinDrown},
    {"ability", kRobinAbility},
    {"bounce", kRobinBounce},
    {"alt", kRobinAlt},
    {"swingx", kRobinSwingX},
    {"swingy", kRobinSwingY},
    {"tinttype", kRobinTintType},
    {"tintspeed", kRobinTintSpeed},
    {"tintsine", kRobinTintSine},
    {"tintdivide", kRobinTintDivide},
    {"offx", kRobinOffX},
    {"airfire", kRobinAirFire},
    {"quad", kRobinQuad},
    {"quadno", kRobinQuadNo},
    {"quadreserve", kRobinQuadReserve},
    {"quadmax", kRobinQuadMax},
    {"quadactive", kRobinQuadActive},
    {"quadactivated", kRobinQuadActivated},
    {"gas", kRobinGas},
    {"dropledge", kRobinDropLedge},
    {"inground", kRobinInGround},
    {"stepp", kRobinStepp},
};
// A text sent to a Robin name other than this one is reduced to its leading number.
inline constexpr NamedAlterable kRobinStrings[] = {
    {"interact", kRobinStrInteract},
};
// "4by3off" may begin with a digit because it is text and not an identifier; its constant is legal
// C++ thanks to the kScroll prefix. "xoff" and "xoffrobin" are separate variables, as are the
// three "skiproom" names.
inline constexpr NamedAlterable kScrollValues[] = {
    {"x", kScrollX},
    {"y", kScrollY},
    {"gox", kScrollGoX},
    {"goy", kScrollGoY},
    {"shake", kScrollShake},
    {"shakevel", kScrollShakeVel},
    {"left", kScrollLeft},
    {"right", kScrollRight},
    {"top", kScrollTop},
    {"bottom", kScrollBottom},
    {"speed", kScrollSpeed},
    {"shakevel2", kScrollShakeVel2},
    {"xoff", kScrollXOff},
    {"yoff", kScrollYOff},
    {"mode", kScrollMode},
    {"modevar", kScrollModeVar},
    {"shaker", kScrollShaker},
    {"forcex", kScrollForceX},
    {"forcey", kScrollForceY},
    {"shakerandx", kScrollShakeRandX},
    {"shakerandy", kScrollShakeRandY},
    {"skiproom", kScrollSkipRoom},
    {"4by3off", kScroll4By3Off},
    {"xoffrobin", kScrollXOffRobin},
    {"yoffrobin", kScrollYOffRobin},
    {"slidex", kScrollSlideX},
    {"slidey", kScrollSlideY},
    {"shakedir", kScrollShakeDir},
    {"xparallax", kScrollXParallax},
    {"yparallax", kScrollYParallax},
    {"skiproom2", kScrollSkipRoom2},
    {"nosidecheck", kScrollNoSideCheck},
    {"notfollowplayer", kScrollNotFollowPlayer},
    {"skiproom3", kScrollSkipRoom3},
    {"nonewy", kScrollNoNewY},
    {"nonewx", kScrollNoNewX},
};

}  // namespace named_variable_data

// The spans take their lengths from the arrays, so a name added to a list is picked up here with
// no count to change.
inline constexpr NamedVariableTable kDemoVariables{3, "Demo", named_variable_data::kDemoValues, named_variable_data::kDemoStrings};
// "movedir" is a name of this table alone, so a parameter "MoveDir" with -90 belongs to an Effects
// instance: the name is lower-cased, found among the values, and kEffectsMoveDir receives -90.
inline constexpr NamedVariableTable kEffectsVariables{87, "Effects", named_variable_data::kEffectsValues, named_variable_data::kEffectsStrings};
// Type 67 is "Mother". Type 137, "N_Mother", is a different type and has no table here.
inline constexpr NamedVariableTable kMotherVariables{67, "Mother", named_variable_data::kMotherValues, named_variable_data::kMotherStrings};
inline constexpr NamedVariableTable kNpcVariables{86, "NPC", named_variable_data::kNpcValues, named_variable_data::kNpcStrings};
inline constexpr NamedVariableTable kRandomsVariables{33, "Randoms", named_variable_data::kRandomsValues, named_variable_data::kRandomsStrings};
inline constexpr NamedVariableTable kRobinVariables{116, "Robin", named_variable_data::kRobinValues, named_variable_data::kRobinStrings};
// The empty braces make an empty span of strings, so each name Scroll knows leads to a value.
inline constexpr NamedVariableTable kScrollVariables{161, "Scroll", named_variable_data::kScrollValues, {}};

// The order is that of the type names, not of the ids (3, 87, 67, 86 and so on), so a type id
// cannot serve as an index here; compare type_id or type_name instead.
inline constexpr const NamedVariableTable* kNamedVariableTables[] = {
    &kDemoVariables, &kEffectsVariables, &kMotherVariables, &kNpcVariables,
    &kRandomsVariables, &kRobinVariables, &kScrollVariables,
};

// The variable a lower-case name binds to in `table`: the whole name must
// match (so "speed" never finds "speed2").
std::optional<NamedVariable> find_named_variable(const NamedVariableTable& table, std::string_view lower_name);

// Which setter asks; the miss line names it.
enum class SetterSource : std::uint8_t { String, Value };

// Lower-cases `name` and looks it up; when the type lacks it, logs
// "Could not find variable name <name> for obj <type> and type String"
// (or "and type Value") and yields nothing.
std::optional<NamedVariable> resolve_named_variable(const NamedVariableTable& table, std::string_view name,
                                                    SetterSource source);

// The two setters. `instance` is anything with set_value(instance, k, x) and
// set_string(instance, k, text), found by argument-dependent lookup: the
// instance accessors of the runtime. A text reaches an alterable value as its
// leading number (0 when empty); a number reaches an alterable string as
// number_to_string of it.
template <typename Instance>
void set_string_by_name(Instance& instance, const NamedVariableTable& table, std::string_view name,
                        const std::string& text) {
    std::optional<NamedVariable> target = resolve_named_variable(table, name, SetterSource::String);
    // The miss has been logged by the lookup, so the setter just leaves the instance as it was.
    if (!target) return;
    if (target->slot == AlterableSlot::Value) {
        // The text "-90" arrives as the number -90. The call to parse_number does not depend on
        // Instance, so its declaration must be visible before this template.
        set_value(instance, target->index, parse_number(text));
    } else {
        // The text goes through unchanged, even when it is empty or looks like a number.
        set_string(instance, target->index, text);
    }
}

// The mirror of set_string_by_name: here a value slot takes the argument directly and a string
// slot needs the conversion.
template <typename Instance>
void set_value_by_name(Instance& instance, const NamedVariableTable& table, std::string_view name, double x) {
    // SetterSource::Value affects the log line alone. It does not limit the search to values, so
    // names of strings are found as well.
    std::optional<NamedVariable> target = resolve_named_variable(table, name, SetterSource::Value);
    if (!target) return;
    if (target->slot == AlterableSlot::Value) {
        // The number is handed on without rounding.
        set_value(instance, target->index, x);
    } else {
        // Keeps a string alterable a string, so code that reads it as text still can.
        set_string(instance, target->index, number_to_string(x));
    }
}

// The setters of the seven types, as event code calls them
// (Demo::set_value_by_name(instance, "MoveX", 2)). The instance must be of
// the named type.
namespace Demo {
// "Animation" takes the text as it is, while "Gravity" takes its leading number.
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
// Names of strings are accepted too: "Patrol" receives the number as text.
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Demo

namespace Effects {
// "String" keeps the text; every other Effects name is a value and gets a number.
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Effects

namespace Mother {
// "MoveText" is the one name here that keeps the text.
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Mother

namespace NPC {
// "Data" keeps the text, whereas "Health" with the text "10" gets the number 10.
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace NPC

namespace Randoms {
// "String" and "String2" keep the text; "Value1" to "Value12" get its leading number.
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Randoms

namespace Robin {
// "Interact" keeps the text; the other Robin names get a number.
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Robin

namespace Scroll {
// Scroll has no named strings, so a text given here ends up as a number or, for an unknown name,
// nowhere.
void set_string_by_name(FrameObject& instance, std::string_view name, const std::string& text);
// No conversion arises here, since each Scroll name is a value.
void set_value_by_name(FrameObject& instance, std::string_view name, double x);
}  // namespace Scroll
