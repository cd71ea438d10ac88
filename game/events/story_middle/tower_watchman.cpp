// Rooms "2+" and "19+" of area "tower": the two arenas where the player
// fights Silver, the watchman. One sequence serves both: the start saves,
// closes the arena with gates and switches the Silver fight on; the camera
// is held while it runs; once the fight writes its win, the gates open with
// smoke and the game saves again. A table row holds what the rooms differ
// in. Room "19+" also holds the prison key.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object12.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace tower_watchman_cpp {

// A battle's key: started, won (written by the Silver fight), arena opened.
constexpr double kBattleStarted = 1;
constexpr double kBattleWon = 2;
constexpr double kArenaOpened = 3;

// The view is held at this x while a battle runs.
constexpr double kArenaViewX = 2688;
constexpr double kSilverY = 512;
// The music and the player's stack refilled at the end.
constexpr double kBattleTrack = 2;
constexpr double kBattleMusicRamp = 0.75;
constexpr double kEndQuads = 20;
constexpr double kFullHealth = 100;

// The gates: blocks and the tiles of tileset "4" at frame 66.
constexpr const char* kGateTileset = "4";
constexpr int kGateTileFrame = 66;
struct Gate {
    int x;
    int y;
    double height;
};
constexpr double kGateWidth = 64;
constexpr Gate kLeftGate{2112, 256, 64};
constexpr Gate kRightGate{3200, 384, 128};
constexpr int kRightGateLowerTileY = 448;

// The smoke and the rumble as the gates close and open.
constexpr const char* kGateSmoke = "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100";
constexpr double kRightSmokeX = 3232;
constexpr double kRightSmokeY = 448;
constexpr double kLeftSmokeX = 2144;
constexpr double kLeftSmokeY = 288;
constexpr double kGateRumble = 90;
constexpr double kRumbleRate = 0.8;
constexpr double kLeftRumbleRate = 0.85;
constexpr double kEndRumbleDb = -8;

// Room "2+": the tile beside the arena that a start clears.
constexpr int kRoom2TileX = 2176;
constexpr int kRoom2TileY = 368;
constexpr const char* kRoom2TileTileset = "6";
constexpr double kRoom2MaxX = 3000;
constexpr double kRoom2Flies = 4;
// Room "19+": the range of the start, and the key markers moved aside while
// the battle runs.
constexpr double kRoom19FromX = 2124;
constexpr double kRoom19ToX = 3170;
constexpr double kRoom19Flies = 9;
constexpr int kMarkerY = 512;
constexpr double kMarkerDrop = 640;
constexpr double kRoom19Battle = 2;
// Room "19+": the prison key's tiles (tileset "8", frame 94).
constexpr const char* kKeyTileset = "8";
constexpr int kKeyTileFrame = 94;

// What the two arenas differ in.
struct Arena {
    StoreKey key;
    double silver_x;
    bool (*in_range)(double x);
    // The checkpoint saved at the start (in range only).
    bool (*saves_at_start)(Frames&);
    // The arena's own steps at the start, in or out of range.
    void (*prepare)(Frames&);
    void (*mark_start)(Frames&);
    // The arena's own steps at the end, before the common ones.
    void (*reopen)(Frames&);
    bool left_gate;
    bool save_before_release;
};

Sprite& gate_tile(Frames& frames, int x, int y) {
    Sprite& tile = spawn_at(frames, create_object_219, x, y, kLayerFront);
    tile.set_animation(kGateTileset);
    tile.force_frame(kGateTileFrame);
    return tile;
}

void build_gate(Frames& frames, const Gate& gate) {
    Sprite& block = spawn_at(frames, create_object_89, gate.x, gate.y, kLayerSprites);
    set_width(block, kGateWidth);
    set_height(block, gate.height);
}

void build_gates(Frames& frames, bool left_gate) {
    if (left_gate) build_gate(frames, kLeftGate);
    build_gate(frames, kRightGate);
    if (left_gate) gate_tile(frames, kLeftGate.x, kLeftGate.y);
    gate_tile(frames, kRightGate.x, kRightGate.y);
    gate_tile(frames, kRightGate.x, kRightGateLowerTileY);
}

void destroy_blocks_at(Frames& frames, const Gate& gate) {
    each_instance(frames, kObstacleList, [&](Sprite& block) {
        if (block.get_x() == gate.x && block.get_y() == gate.y) block.destroy();
    });
}

void smoke_at(Frames& frames, double x, double y) { call_spawn_randoms(frames, "Front", x, y, kGateSmoke); }

void set_idle(Frames& frames, double idle) { set_value(player_sprite(frames), kRobinIdle, idle); }

// One watchman: its parts (Object12) and its HUD items go with it, and it
// stays unless it has both.
void remove_tower_watchman_npc(Frames& frames, Sprite& npc) {
    const double id = value(npc, kNpcId);
    select_where(frames, kObject12List, value_equals(kObject12NpcId, id), [&] {
        select_where(frames, kHudItemList, value_equals(kHudItemTag, id), [&] {
            npc.destroy();
            each_selected(frames.list(kObject12List), [](Sprite& part) { part.destroy(); });
            each_selected(frames.list(kHudItemList), [](Sprite& item) { item.destroy(); });
        });
    });
}

void clear_tower_watchman2_arena(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.is_animation(kRoom2TileTileset) && tile.get_x() == kRoom2TileX && tile.get_y() == kRoom2TileY) {
            tile.destroy();
        }
    });
    select_each_where(frames, kNpcList, value_equals(kNpcType, kTowerWatchmanNpc),
                [&](Sprite& npc) { remove_tower_watchman_npc(frames, npc); });
}

void set_key_effects_visible(Frames& frames, bool visible) {
    each_instance(frames, kEffectsList, [&](Sprite& effect) {
        if (value(effect, kEffectsType) == kPickUpEffect) effect.set_visible(visible);
    });
}

bool key_marker(const Sprite& marker) { return value(marker, kMarkerKind) == kMarkerKindKey; }

void prepare_room19(Frames& frames) {
    set_key_effects_visible(frames, false);
    each_instance(frames, kMarkerList, [](Sprite& marker) {
        if (key_marker(marker) && marker.get_y() == kMarkerY) marker.set_y(marker.exact_y + kMarkerDrop);
    });
}

void reopen_room19(Frames& frames) {
    set_key_effects_visible(frames, true);
    each_instance(frames, kMarkerList, [](Sprite& marker) {
        if (key_marker(marker)) marker.set_y(marker.exact_y - kMarkerDrop);
    });
}

bool easy_game(Frames& frames) { return global(frames, kGlobalDifficulty) == 0; }

constexpr Arena kRoom2{
    kWatchman2,
    2240,
    [](double x) { return x <= kRoom2MaxX; },
    [](Frames&) { return true; },
    clear_tower_watchman2_arena,
    [](Frames& frames) {
        Store p = progress(frames);
        p.insert(kWatchman2, kBattleStarted);
        p.insert(kWatchmanBattle, 1);
        p.insert(kWatchmanB1Flag, 1);
        p.set(kGuideFlies, kRoom2Flies);
    },
    [](Frames&) {},
    true,
    true,
};

constexpr Arena kRoom19{
    kWatchman3,
    2344,
    [](double x) { return x > kRoom19FromX && x < kRoom19ToX; },
    easy_game,
    prepare_room19,
    [](Frames& frames) {
        Store p = progress(frames);
        p.insert(kWatchman3, kBattleStarted);
        p.insert(kTowerPrisonKeyGet, 1);
        // The second battle's marker is changed, never inserted, so it
        // stays absent.
        p.set(kWatchmanB2Flag, 1);
        p.set(kWatchmanBattle, kRoom19Battle);
        p.set(kGuideFlies, kRoom19Flies);
        // Reached without the first battle: it counts as won.
        p.insert(kWatchman2, kBattleWon);
        p.insert(kWatchmanBattle, kRoom19Battle);
    },
    reopen_room19,
    false,
    false,
};

void start_battle(Frames& frames, const Arena& arena) {
    const bool in_range = arena.in_range(player_x(frames));
    if (in_range && arena.saves_at_start(frames)) save_story_checkpoint(frames);
    arena.prepare(frames);
    if (!in_range) return;
    arena.mark_start(frames);
    set_flag(frames, LevelFlag::kSilverFight, true);
    Sprite& silver = spawn_at(frames, create_N_Silver, arena.silver_x, kSilverY, kLayerSprites);
    silver.move_behind(player_sprite(frames));
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    call_update_music(frames, kBattleTrack, 1, kBattleMusicRamp, 0);
    build_gates(frames, arena.left_gate);
    smoke_at(frames, kRightSmokeX, kRightSmokeY);
    call_play_sound(frames, kGateRumble, kRumbleRate, kRightSmokeX, 0);
    set_idle(frames, 1);
}

void hold_arena_view(Frames& frames) {
    Sprite& view = camera(frames);
    set_value(view, kScrollSkipRoom, 1);
    set_value(view, kScrollSlideX, kArenaViewX);
    set_value(view, kScrollLeft, kArenaViewX);
    set_value(view, kScrollRight, kArenaViewX);
}

void end_battle(Frames& frames, const Arena& arena) {
    progress(frames).set(arena.key, kArenaOpened);
    update_stack_slots_at_player(frames, kEndQuads);
    set_idle(frames, 0);
    arena.reopen(frames);
    if (easy_game(frames)) set_value(reference_object(frames), kReferenceHealth, kFullHealth);
    destroy_blocks_at(frames, kRightGate);
    if (arena.left_gate) destroy_blocks_at(frames, kLeftGate);
    destroy_tower_tiles(frames, kGateTileset, kGateTileFrame);
    smoke_at(frames, kRightSmokeX, kRightSmokeY);
    if (arena.left_gate) smoke_at(frames, kLeftSmokeX, kLeftSmokeY);
    call_play_sound(frames, kGateRumble, kLeftRumbleRate, kLeftSmokeX, kEndRumbleDb);
    call_play_sound(frames, kGateRumble, kRumbleRate, kRightSmokeX, kEndRumbleDb);
    if (arena.save_before_release) save_story_checkpoint(frames);
    call_routine(frames, kReleasePlayer);
    if (!arena.save_before_release) save_story_checkpoint(frames);
}

void take_prison_key(Frames& frames) {
    if (value(player_controller(frames), kMotherMove1) != kStateKeyScene) return;
    if (take_tower_pick_ups(frames)) progress(frames).insert(kTowerPrisonKeyFlag, 1);
    destroy_tower_tiles(frames, kKeyTileset, kKeyTileFrame);
}

}  // namespace tower_watchman_cpp

void destroy_tower_tiles(Frames& frames, const char* tileset, int frame) {
    each_instance(frames, kTileList, [&](Sprite& tile) {
        if (tile.get_frame() == frame && tile.is_animation(tileset)) tile.destroy();
    });
}

bool take_tower_pick_ups(Frames& frames) {
    return select_each_where(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kPickUpEffect; },
        [](Sprite& effect) { effect.destroy(); });
}

void run_tower_watchman2_room(Frames& frames) {
    using namespace tower_watchman_cpp;
    Store p = progress(frames);
    if (!p.has(kWatchman2) && p.has(kSetoffWatchman)) start_battle(frames, kRoom2);
    if (p.number(kWatchman2) == kBattleStarted) {
        hold_arena_view(frames);
        clear_tower_watchman2_arena(frames);
    }
    if (p.number(kWatchman2) == kBattleWon) end_battle(frames, kRoom2);
}

void run_tower_watchman3_room(Frames& frames) {
    using namespace tower_watchman_cpp;
    Store p = progress(frames);
    take_prison_key(frames);
    if (!p.has(kTowerPrisonKeyGet) && !p.has(kWatchman3)) start_battle(frames, kRoom19);
    if (p.number(kWatchman3) == kBattleStarted) hold_arena_view(frames);
    if (p.number(kWatchman3) == kBattleWon) end_battle(frames, kRoom19);
}
