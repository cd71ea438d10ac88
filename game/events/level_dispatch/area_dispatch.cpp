/*
 * Decides each tick which areas' encounter code runs and drives the gameplay update around it. A
 * constant table ties each area to a key in the working store; the keys are cleared, set again
 * from the NPCs present and the controller's area and room names, then read to run the matching
 * groups. Selection is not exclusive, so one tick can run several areas. The shared enemy and NPC
 * updates come before the area groups, level objects and effects after them.
 */
#include <array>
#include <limits>
#include <string_view>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object233.h"
#include "game/events/enemies/enemies.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/final_area/final_area.h"
#include "game/events/first_area/first_area.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_movement.h"
#include "game/events/rooms/rooms.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/third_area/third_area.h"
#include "game/events/tower_mountain/tower_mountain.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "game/events/wasteland/wasteland.h"
#include "runtime/tick.h"

namespace area_dispatch_cpp {

using Step = void (*)(Frames&);


// Both ends count, so {31, 31} stands for the single kind 31.
struct KindRange {
    double low;
    double high;
};
// No kinds: an empty range.
constexpr KindRange kNoKinds{1, 0};
// NaN equals nothing, so the exclusion test in kind_of_area fails for every kind.
constexpr double kNoExclusion = std::numeric_limits<double>::quiet_NaN();

// One area: its key, the operation that may set the key, the area group
// its key runs, and what selects it: enemy kinds present, area names, and
// rooms of area "house". Unused slots are empty.
struct Area {
    StoreKey key;
    // Leads back to this table: each select function passes its row's index to select_area, so
    // moving a row means changing the index in its function too.
    Step select;
    Step encounters;
    std::array<KindRange, 2> kinds;
    // Cuts one kind out of the ranges: {7, 10} without 9 leaves 7, 8 and 10.
    double excluded_kind;
    std::array<std::string_view, 2> names;
    std::array<std::string_view, 2> house_rooms;
};

// In the order the keys are selected and their groups run.
constexpr Area kAreas[] = {
    {kBlockrock, select_area_blockrock, run_blockrock_encounters, {{{1, 6}, kNoKinds}}, kNoExclusion, {"blocky"}, {"6+"}},
    {kWasteland, select_area_wasteland, run_wasteland_encounters, {{{7, 10}, kNoKinds}}, 9, {"desert"}, {"5+"}},
    {kIsilugar, select_area_isilugar, run_isilugar_encounters, {{{12, 19}, kNoKinds}}, 15, {"isi"}, {}},
    {kShockwood, select_area_shockwood, run_shockwood_encounters, {{{20, 24}, {31, 31}}}, kNoExclusion, {"wood"}, {}},
    {kTower, select_area_tower, run_tower_encounters, {{{25, 27}, kNoKinds}}, kNoExclusion, {"tower"}, {}},
    {kMountain, select_area_mountain, run_mountain_encounters, {{{28, 30}, kNoKinds}}, kNoExclusion, {"mountain"}, {}},
    {store_key("sh_concern"), select_area_concern, run_concern_encounters, {{{32, 35}, kNoKinds}}, kNoExclusion, {"concern"}, {}},
    {kCityArea, select_area_cityone, run_cityone_encounters, {{{36, 37}, kNoKinds}}, kNoExclusion, {"city"}, {}},
    {kSecondStronghold, select_area_concernb, run_concernb_encounters, {{{38, 39}, kNoKinds}}, kNoExclusion, {"concernb"}, {"18+", "19+"}},
    {kFinale, select_area_finale, run_finale_encounters, {{{40, 43}, kNoKinds}}, kNoExclusion, {"midway", "descent"}, {"22+"}},
};

// The rooms that select the extra group: (area, room).
constexpr std::array<std::string_view, 2> kExtraRooms[] = {{"strait", "6+"}, {"house", "27+"}};

bool in_list(const std::string& text, const std::array<std::string_view, 2>& list) {
    for (std::string_view entry : list) {
        // Unused slots are empty strings; without the skip, a level with an empty area or room
        // name would match them.
        if (!entry.empty() && text == entry) return true;
    }
    return false;
}

bool kind_of_area(const Area& area, double kind) {
    // Tested before the ranges, so the exclusion wins: kind 15 lies in {12, 19} but does not
    // select that area.
    if (kind == area.excluded_kind) return false;
    for (const KindRange& range : area.kinds) {
        if (in_range(kind, range.low, range.high)) return true;
    }
    return false;
}

bool area_selected(Frames& frames, const Area& area) {
    const auto of_area = [&](const Sprite& npc) { return kind_of_area(area, value(npc, kNpcType)); };
    // One matching NPC is enough, whatever the level is called: an NPC of kind 22 in area "desert"
    // selects both kShockwood and kWasteland.
    if (first_instance_where(frames, kNpcList, of_area) != nullptr) return true;
    const Sprite& controller = level_controller(frames);
    const std::string& name = string(controller, kLevelControllerStrArea);
    // Names are compared whole, so "concernb" does not select the "concern" row. Room names count
    // only in area "house".
    return in_list(name, area.names) ||
           (name == "house" && in_list(string(controller, kLevelControllerStrRoom), area.house_rooms));
}

// Sets the area's key to 1 when anything selects it; never to 0.
void select_area(Frames& frames, int index) {
    // The index is not checked; it must be a row of kAreas, 0 to 9.
    const Area& area = kAreas[index];
    if (area_selected(frames, area)) working(frames).set(area.key, 1);
}

bool npc_kind_is(const Sprite& npc, double kind) { return value(npc, kNpcType) == kind; }

void run_extra_group(Frames& frames) {
    // Reads the key that select_area_group has just rebuilt, so it has to run after that.
    if (working(frames).number(kSelectedExtra) == 1.0) run_special_sequences_extra(frames);
}

// Each group is paired with the level flag that gates it. The table is run before the area groups.
constexpr GatedGroup kCommonGroups[] = {
    {LevelFlag::kEnemySizes, update_enemy_sizes},
    {LevelFlag::kEnemyTimers, update_enemy_timers},
    {LevelFlag::kEnemyDamage, update_enemy_damage},
    {LevelFlag::kEnemySubtractive, update_enemy_subtractive},
    {LevelFlag::kNpcs, update_npcs},
    {LevelFlag::kLevelMechanics, update_level_mechanics},
};

}  // namespace area_dispatch_cpp

// These wrappers give each row a plain Step function; the number is the row's position in kAreas.
void select_area_blockrock(Frames& frames) { area_dispatch_cpp::select_area(frames, 0); }
void select_area_wasteland(Frames& frames) { area_dispatch_cpp::select_area(frames, 1); }
void select_area_isilugar(Frames& frames) { area_dispatch_cpp::select_area(frames, 2); }
void select_area_shockwood(Frames& frames) { area_dispatch_cpp::select_area(frames, 3); }
void select_area_tower(Frames& frames) { area_dispatch_cpp::select_area(frames, 4); }
void select_area_mountain(Frames& frames) { area_dispatch_cpp::select_area(frames, 5); }
void select_area_concern(Frames& frames) { area_dispatch_cpp::select_area(frames, 6); }
void select_area_cityone(Frames& frames) { area_dispatch_cpp::select_area(frames, 7); }
void select_area_concernb(Frames& frames) { area_dispatch_cpp::select_area(frames, 8); }
void select_area_finale(Frames& frames) { area_dispatch_cpp::select_area(frames, 9); }

void select_area_group(Frames& frames) {
    using namespace area_dispatch_cpp;
    Store w = working(frames);
    for (const Area& area : kAreas) {
        // Selection can only raise a key to 1, so without this reset an area would stay selected
        // after its last NPC or room was gone.
        w.set(area.key, 0);
        area.select(frames);
    }
    w.set(kSelectedExtra, 0);
    const Sprite& controller = level_controller(frames);
    for (const auto& [area, room] : kExtraRooms) {
        // Area and room must both match: "house" with "27+" selects the extra group, while "house"
        // with "6+" selects kBlockrock through its row instead.
        if (string(controller, kLevelControllerStrArea) == area && string(controller, kLevelControllerStrRoom) == room) {
            w.set(kSelectedExtra, 1);
        }
    }
}

void run_area_groups(Frames& frames) {
    using namespace area_dispatch_cpp;
    // The update takes no NPC argument; it works on the selection narrowed here to the one kind.
    narrow(
        frames, kNpcList, [](const Sprite& npc) { return npc_kind_is(npc, kThrownExplosive); },
        [&] { update_thrown_explosives(frames); });
    narrow(
        frames, kNpcList, [](const Sprite& npc) { return npc_kind_is(npc, kSkullBomb); },
        [&] { update_skull_bombs(frames); });
    // Unlike the two groups above, agents are handed over one at a time.
    narrow_each_counted(
        frames, kNpcList,
        [](const Sprite& npc) { return in_range(value(npc, kNpcType), kMinaAgent, kElroAgent); },
        [&](Sprite& npc) { update_armed_agent(frames, npc); });
    // All keys are settled before the first encounter group runs, and after the updates above have
    // acted on the NPCs.
    select_area_group(frames);
    for (const Area& area : kAreas) {
        if (working(frames).number(area.key) == 1.0) area.encounters(frames);
    }
    run_extra_group(frames);
}

void run_gameplay_groups(Frames& frames) {
    using namespace area_dispatch_cpp;
    // Cleared on every NPC before activation, so no mark from the previous tick carries over.
    each_instance(frames, kNpcList, [](Sprite& npc) { set_value(npc, kNpcOnScreen, 0); });
    activate_onscreen_enemies(frames);
    narrow_each_counted(
        frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcSet) == 0.0; },
        [&](Sprite& npc) { update_each_enemy(frames, npc); });
    run_gated_groups(frames, kCommonGroups);
    run_area_groups(frames);
    // Reset only once the common and area groups are done, so a value set earlier lasts through
    // both.
    each_instance(frames, kNpcList, [](Sprite& npc) { set_value(npc, kNpcCheckAgainst, 0); });
    update_level_objects(frames);
    if (flag(frames, LevelFlag::kTremors)) update_tremors(frames);
    narrow_each_counted(
        frames, kRandomsList, [](const Sprite& r) { return value(r, kRandomsType) == kEmitterType; },
        [&](Sprite& effect) {
            if (flag(frames, LevelFlag::kEffectsUpdate)) update_effects(frames, effect);
        });
    // Takes off a whole unit before adding this tick's time. With 0.5 per tick from 0, the value
    // reads 0.5, 1, 0.5, 1, so it reaches 1 on every second tick.
    if (global(frames, kGlobalScratch37) >= 1) add_global(frames, kGlobalScratch37, -1);
    add_global(frames, kGlobalScratch37, sixtieths());
    // Comes after the enemy, area and object updates, so the sprites are placed with what those
    // left behind.
    if (value(player_controller(frames), kMotherFreePos) == 0.0) place_player_sprites(frames);
    narrow(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kLightEffect; },
        [&] {
            call_routine<kEffectsList>(frames, kEffects50Routine);
        });
}
