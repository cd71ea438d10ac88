// The forest's room 37, the carver machine's arena: the machine built on
// entry until its fight has begun, the parts shown and the chase camera
// set when the scenes ask, the arena closed on the walk-in, and cleared
// after the fight.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace wood_carver_room_cpp {

using namespace story_steps;

// Values of kForestCarver3: 1 asks for the closing scene, and close_wood_carver_fight writes 2 so
// that it is not played again.
constexpr double kFightWon = 1;
constexpr double kClosingPlayed = 2;
constexpr double kWalkInX = 1870;
constexpr double kIdleLine = 1234;
constexpr double kFullHealth = 100;

// The boss's body.
constexpr double kBossSize = 96;
constexpr double kBossHealth = 1000;
constexpr const char* kBossWeakMulti = "1,1,0,1,1,1,0,1,1,1";
// Parts are numbered 1 to 26. Parts 9 to 26 are the 18 wheel parts, each of which also spawns
// kWheelSubParts pieces, 72 in all before the unwanted rims are destroyed.
constexpr int kCarverParts = 26;
constexpr int kWheelSubParts = 4;

// The gate of the arena: tileset "4", frame 66, raised 192 pixels.
constexpr const char* kArenaGateTileset = "4";
constexpr int kArenaGateFrame = 66;
constexpr double kArenaGateRise = 192;

bool is_carver_part(const Sprite& part) { return part.is_animation("Carver"); }
bool is_gate_tile(const Sprite& tile) { return tile.is_animation(kArenaGateTileset) && tile.get_frame() == kArenaGateFrame; }

// The owner value is what marks this block as the arena's wall; clear_wood_carver_arena finds it
// by that value, not by position.
void place_arena_wall(Frames& frames) {
    Sprite& wall = spawn_at(frames, create_object_246, 2912, 976, kLayerCollisions);
    wall.set_width(64);
    wall.set_height(192);
    set_value(wall, kSolidBlockOwner, kSolidBlockCarverArenaWall);
}

// Wheel sub-parts 1 and 2 stay only on every fourth wheel part (counted
// from part 9) and on the last.
bool keeps_rim(double wheel) { return wheel == 1 || wheel == 5 || wheel == 9 || wheel == 13 || wheel == 18; }

// Takes its input from globals: 3 holds the sub-part, 1 to 4, and 7 the wheel, 1 to 18. Wheel
// number is part number minus 8, so the rims kept belong to parts 9, 13, 17, 21 and 26. Sub-parts
// 3 and 4 look the same and go to the back.
void shape_wood_carver_wheel_part(Frames& frames, Sprite& part) {
    const double sub = global(frames, kGlobalScratch3);
    const double wheel = global(frames, kGlobalScratch7);
    if (sub == 1) {
        part.force_frame(8);
        part.set_width(part.get_scaled_width() + 64);
        if (!keeps_rim(wheel)) part.destroy();
    } else if (sub == 2) {
        part.force_frame(9);
        if (!keeps_rim(wheel)) part.destroy();
    } else {
        part.force_frame(4);
        part.move_to_back();
    }
}

// The piece carries the number of the part it belongs to, so show_carver_parts reveals it along
// with that part.
Sprite& spawn_hidden_part(Frames& frames, double x, double y, double n) {
    Sprite& part = spawn_at(frames, create_object_69, x, y, kLayerSprites);
    part.set_visible(false);
    set_value(part, kCarverPartKind, n);
    part.set_animation("Carver");
    part.set_collision_mode(0);
    return part;
}

void spawn_wood_carver_wheel_parts(Frames& frames, double n) {
    const auto x = static_cast<double>(frames.frame_width);
    // Only the last part, 26, gets a cap, placed just behind the player's sprite.
    if (n == kCarverParts) {
        Sprite& cap = spawn_hidden_part(frames, x, 2880, n);
        set_value(cap, kCarverPartRole, kCarverWheelCap);
        cap.force_frame(10);
        cap.move_behind(player_sprite(frames));
    }
    for (int i = 0; i < kWheelSubParts; ++i) {
        // Counts 1, 2, 3, 4 over the loop. This relies on shape_wood_carver_part having set global
        // 3 to 0 just before the call.
        add_global(frames, kGlobalScratch3, 1);
        Sprite& part = spawn_hidden_part(frames, x, 2880, n);
        set_value(part, kCarverPartRole, global(frames, kGlobalScratch3));
        shape_wood_carver_wheel_part(frames, part);
    }
}

void shape_wood_carver_part(Frames& frames, Sprite& part, double n) {
    if (n == 1) {
        part.force_frame(7);
    } else if (n == 2) {
        part.force_frame(6);
        apply_values(part, std::initializer_list<ValueSetting>{
                               {kCarverHandSwing, 22}, {kCarverHandReach, 140}, {kCarverPartEasing, 15}});
    } else if (n <= 5) {
        part.force_frame(5);
        // Global 19 starts at 1 for each build and falls by a quarter per part, so parts 3, 4 and
        // 5 get reaches of 0.75, 0.5 and 0.25.
        add_global(frames, kGlobalScratch19, -0.25);
        set_value(part, kCarverHandReach, global(frames, kGlobalScratch19));
    } else if (n == 6) {
        part.force_frame(1);
        // The place and the current position start out equal, so the part begins where it belongs.
        apply_values(part, std::initializer_list<ValueSetting>{{kCarverPartPlaceX, 2760}, {kCarverPartPlaceY, 1080},
                                                               {kCarverPartAtX, 2760}, {kCarverPartAtY, 1080},
                                                               {kCarverPartV, 1}});
    } else if (n == 7) {
        part.force_frame(3);
    } else if (n == 8) {
        part.force_frame(4);
    } else {
        part.force_frame(2);
        // The wheel count goes up and the sub-part count back to 0 before the sub-parts are
        // spawned, since both are read while shaping them.
        add_global(frames, kGlobalScratch7, 1);
        set_global(frames, kGlobalScratch3, 0);
        set_value(part, kCarverPartV, 1);
        spawn_wood_carver_wheel_parts(frames, n);
    }
}

// The part's number comes from the shared counter, raised first, so a counter reset to 0 gives 1
// for the first part. Everything spawns invisible and without collisions until a scene shows it.
void spawn_wood_carver_part(Frames& frames) {
    add_global(frames, kGlobalCounter, 1);
    const double n = global(frames, kGlobalCounter);
    Sprite& part = spawn_at(frames, create_object_69, 0, 10, kLayerSprites);
    set_value(part, kCarverPartKind, n);
    part.set_animation("Carver");
    // Each new part goes behind those already there, so lower numbers are drawn in front within
    // the layer.
    part.move_to_back();
    part.set_collision_mode(0);
    set_value(part, kCarverPartI, random(360));
    part.set_visible(false);
    shape_wood_carver_part(frames, part, n);
}

void spawn_wood_carver_machine(Frames& frames) {
    for (int i = 0; i < kCarverParts; ++i) spawn_wood_carver_part(frames);
    const ActorPair elro = place_actor_pair(frames, create_N_Elro2, 1824, 0, 1);
    set_value(elro.actor, kDemoDirection, -1);
    set_string(elro.actor, kDemoStrAnimation, "Scared");
    const ActorPair soldier = place_actor_pair(frames, create_N_Soldier, 1520, 0, 2);
    soldier.sprite.move_to_back();
    elro.sprite.move_behind(player_sprite(frames));
    Sprite& pointer = spawn_at(frames, create_Effects, -100, 0, kLayerText);
    pointer.set_animation("FlashPointer");
    set_value(pointer, kEffectsType, kCarverMarkerEffect);
}

// The counter and globals 19 and 7 must be reset before the machine is spawned: numbering, reaches
// and wheel count all continue from them. The fight flag raised here is lowered in
// close_wood_carver_fight.
void build_wood_carver_boss(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch19, 1);
    set_global(frames, kGlobalScratch7, 0);
    set_flag(frames, LevelFlag::kCarverFight, true);
    Sprite& boss = spawn_at(frames, create_NPC, 0, 0, kLayerCollisions);
    apply_values(boss, std::initializer_list<ValueSetting>{{kNpcType, kCarverNpc}, {kNpcVulnerable, 0},
                                                           {kNpcWidth, kBossSize}, {kNpcHeight, kBossSize}});
    boss.set_width(static_cast<float>(kBossSize));
    boss.set_height(static_cast<float>(value(boss, kNpcHeight)));
    apply_values(boss, std::initializer_list<ValueSetting>{{kNpcMaxHealth, kBossHealth}, {kNpcHealth, kBossHealth},
                                                           {kNpcDrop, 0}, {kNpcSeeMe, 1}, {kNpcDeathStyle, 2},
                                                           {kNpcDeathPause, 0}});
    set_string(boss, kNpcStrWeakMulti, kBossWeakMulti);
    spawn_wood_carver_machine(frames);
}

// Removes overlay tiles above y 2158 and the one obstacle at exactly 1920, 64. The match is exact,
// so a block moved in the room's layout would no longer be found.
void clear_wood_carver_overlay(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (layer_index_of(tile) == kLayerOverlay && tile.exact_y < 2158) tile.destroy();
    });
    each_instance(frames, kObstacleList, [](Sprite& block) {
        if (block.exact_x == 1920 && block.exact_y == 64) block.destroy();
    });
}

// The scenes show the parts on one side of part 22 or the other.
bool show_carver_parts(Frames& frames, bool (*side)(double)) {
    return select_each_where(
        frames, kPartList, [&](const Sprite& p) { return is_carver_part(p) && side(value(p, kCarverPartKind)); },
        [](Sprite& p) { p.set_visible(true); });
}
bool carver_parts_exist(Frames& frames, bool (*side)(double)) {
    return first_instance_where(frames, kPartList,
                                [&](const Sprite& p) { return is_carver_part(p) && side(value(p, kCarverPartKind)); }) !=
           nullptr;
}
// Part 22 is on the front side. The back holds 23 to 26, that is wheels 15 to 18 with the cap.
bool front_side(double n) { return n <= 22; }
bool back_side(double n) { return n > 22; }

// Sets the camera limits and keeps the player in the room. kFanny2 is removed only when kBehave
// reads 0; until then the whole routine runs again next tick, shake and objects included.
void start_wood_carver_chase_camera(Frames& frames) {
    Sprite& view = camera(frames);
    apply_values(view, std::initializer_list<ValueSetting>{{kScrollRight, 2336}, {kScrollLeft, 1504},
                                                           {kScrollBottom, 1800}, {kScrollTop, 360},
                                                           {kScrollSkipRoom, 1}});
    set_value(player_controller(frames), kMotherStayRoom, 1);
    shake_camera(frames, 10);
    run_shockwood_place_objects(frames);
    Store w = working(frames);
    if (w.number(kBehave) == 0) {
        w.remove(kFanny2);
        set_value(view, kScrollSlideX, 1760);
        w.set(kCutscene, 1000);
    }
}

// The rise is relative, so a second call would lift the gate another 192 pixels; the kForestCarver
// test in run_wood_carver_arena keeps it to one.
void raise_wood_arena_gate(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (is_gate_tile(tile)) tile.set_y(tile.exact_y - kArenaGateRise);
    });
}

void clear_wood_carver_arena(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (is_gate_tile(tile)) tile.destroy();
    });
    // Health is refilled to 100 on difficulty 0 only.
    if (global(frames, kGlobalDifficulty) == 0) set_value(reference_object(frames), kReferenceHealth, kFullHealth);
    each_instance(frames, kSolidBlockList, [](Sprite& wall) {
        if (value(wall, kSolidBlockOwner) == kSolidBlockCarverArenaWall) wall.destroy();
    });
}

void run_wood_carver_arena(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    // The machine is built on each entry until kForestCarver records that the fight has begun.
    if (room_entry(frames) && !p.has(kForestCarver)) build_wood_carver_boss(frames);
    // The request stays in the store until front parts exist, so one written too early is not
    // lost. The same holds for kFanny3 and the back parts.
    if (w.has(kFanny) && carver_parts_exist(frames, front_side)) {
        w.remove(kFanny);
        show_carver_parts(frames, front_side);
        set_string(reference_object(frames), kReferenceStrSongRequest, "");
        set_global(frames, kGlobalSlowMotion, 75);
        clear_wood_carver_overlay(frames);
    }
    if (w.has(kFanny3) && carver_parts_exist(frames, back_side)) {
        w.remove(kFanny3);
        show_carver_parts(frames, back_side);
    }
    if (w.has(kFanny2)) start_wood_carver_chase_camera(frames);
    const bool walked_in = player_x(frames) < kWalkInX;
    if (!p.has(kForestCarverClosed) && walked_in) {
        p.insert(kForestCarverClosed, 1);
        place_arena_wall(frames);
    }
    // The save is called before kForestCarver is inserted, so progress at that moment still says
    // the boss is to be built. Inserting the key afterwards stops this block from repeating.
    if (p.has(kForestCarverClosed) && !p.has(kForestCarver) && walked_in) {
        call_save_game_level(frames, -1);
        set_global(frames, kGlobalSaveSlot, -1);
        call_load_scene_scripts_2(frames, "carverboss", "carverboss2");
        call_start_cutscene(frames, 1);
        p.insert(kForestCarver, 1);
        p.insert(kForestCarver9, 1);
        // On a visit where kForestCarverClosed is already set, the block above is skipped, and
        // this call is the one that puts the wall up.
        place_arena_wall(frames);
        raise_wood_arena_gate(frames);
    }
}

// The fight is won: the closing scene, with a store emptied of the fight's
// keys and the arena cleared.
void close_wood_carver_fight(Frames& frames) {
    AudioManager::pause_all();
    // Empties the store before the closing scene is loaded and started; clearing later would also
    // wipe whatever those steps had written to it.
    frames.working().clear();
    set_flag(frames, LevelFlag::kCarverFight, false);
    Store p = progress(frames);
    p.set_text(kParty, "4,2");
    p.set(kForestCarver3, kClosingPlayed);
    call_load_scene_scripts_1(frames, "carverboss3");
    call_start_cutscene(frames, 1);
    clear_wood_carver_arena(frames);
}

}  // namespace wood_carver_room_cpp

// The arena runs only until kForestCarver3 exists, and the closing only while it is 1, so at 2
// neither does. The dialogue reactions at the end run in every phase.
void run_wood_carver_boss_room(Frames& frames) {
    using namespace wood_carver_room_cpp;
    Store w = working(frames);
    if (w.has(kDemQuads)) {
        w.remove(kDemQuads);
        update_stack_slots_at_player(frames, 20);
    }
    const Store p = progress(frames);
    if (!p.has(kForestCarver3)) run_wood_carver_arena(frames);
    if (p.has(kForestCarver3) && p.number(kForestCarver3) == kFightWon) close_wood_carver_fight(frames);
    const double line = global(frames, kGlobalDialogueEvent);
    Sprite& player = player_controller(frames);
    // A dialogue value other than 0 and 1234 turns the player round by negating the direction, 1
    // to -1 and back, on each tick that it is present.
    if (line != 0 && line != kIdleLine) set_value(player, kMotherDirection, -value(player, kMotherDirection));
    if (line == kIdleLine) restart_animation(player_sprite(frames), "Idle");
}
