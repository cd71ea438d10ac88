// Room "15+" of area "mountain", the silver cave: the first meeting with
// Silver, its scene started once while "subtractive" is low, and Silver's
// four dashes between fixed points, each on its scene's cue. Silver is
// hidden while a dash runs; once a dash has reported its end, the actors
// are held there and the player faces them.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object89.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace mountain_silver_cave_cpp {

// The scene starts only while "subtractive" is below this.
constexpr double kSceneBelowSubtractive = 100;
// The stumbling actors: frames 6 to 8 of "Stumble", from 6.
constexpr double kStumbleFrom = 6;
constexpr double kStumbleTo = 8;
// The scene clears the blocked way: tile 95 of tileset "4" and the block
// at (768, 192).
constexpr const char* kWayTileset = "4";
constexpr int kWayTileFrame = 95;
constexpr double kWayBlockX = 768;
constexpr double kWayBlockY = 192;

struct SilverDash {
    StoreKey cue;
    double x1, y1, x2, y2;
};
constexpr double kFast = 1;
constexpr SilverDash kDashes[] = {
    {kSilfver1, 880, 576, 236, 350},
    {kSilfver2, 236, 350, 766, 356},
    {kSilfver3, 766, 356, 628, 492},
    {kSilfver4, 628, 492, 630, -350},
};

void clear_mountain_silver_cave_blocks(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.get_frame() == kWayTileFrame && tile.is_animation(kWayTileset)) tile.destroy();
    });
    each_instance<FrameObject>(frames, kObstacleList, [](FrameObject& block) {
        if (block.get_x() == kWayBlockX && block.get_y() == kWayBlockY) block.destroy();
    });
}

void start_mountain_silver_cave_scene(Frames& frames) {
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "mountain_silver");
        each_instance(frames, kDemoList, [](Sprite& actor) {
            pose_actor(actor, "Stumble", 0, kStumbleFrom, kStumbleTo);
            set_value(actor, kDemoForceFrame, kStumbleFrom);
        });
    }
    if (progress(frames).number(kSubtractive) >= kSceneBelowSubtractive) return;
    progress(frames).insert(kSilverCaveFlag, 1);
    call_start_cutscene(frames, 1);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
    set_value(player_controller(frames), kMotherDirection, 1);
    restart_animation(player_sprite(frames), "Idle");
    clear_mountain_silver_cave_blocks(frames);
}

// The alien controllers stop on the frame they show.
void freeze_mountain_alien_controllers(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (e.is_animation("Alien Controller")) e.force_frame(e.get_frame());
    });
}

void show_silver(Frames& frames, bool shown) {
    each_instance(frames, kSilverList, [&](Sprite& silver) { silver.set_visible(shown); });
}

void start_cued_dashes(Frames& frames) {
    Store w = working(frames);
    for (const SilverDash& dash : kDashes) {
        if (!w.has(dash.cue)) continue;
        w.remove(dash.cue);
        show_silver(frames, false);
        call_start_silver_dash(frames, dash.x1, dash.y1, dash.x2, dash.y2, kFast);
    }
}

// The actors held at the dash's end, the player turned toward the first.
void hold_actors_at_dash_end(Frames& frames) {
    Store w = working(frames);
    show_silver(frames, true);
    const double x = w.number(kSilverDashDoneX);
    const double y = w.number(kSilverDashDoneY);
    each_instance(frames, kDemoList, [&](Sprite& actor) { actor.set_position(x, y); });
    Sprite& player = player_controller(frames);
    const int dx = first_sprite(frames, kDemoList).get_x() - player.get_x();
    set_value(player, kMotherDirection, (dx > 0) - (dx < 0));
}

}  // namespace mountain_silver_cave_cpp

void run_mountain_silver_cave(Frames& frames) {
    using namespace mountain_silver_cave_cpp;
    Store w = working(frames);
    if (!progress(frames).has(kSilverCaveFlag)) start_mountain_silver_cave_scene(frames);
    if (w.has(kSilverButt)) {
        w.remove(kSilverButt);
        freeze_mountain_alien_controllers(frames);
    }
    start_cued_dashes(frames);
    if (w.has(kSilverDashDoneX)) hold_actors_at_dash_end(frames);
}
