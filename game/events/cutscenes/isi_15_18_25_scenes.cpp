// Isi rooms 15, 18 and 25: the key notice, one short scene in three rooms
// (a line of actor 1, line 680, then the notice and "got_isi_key"), and
// room 25's closing arena: walls and doors at both sides, the lights blink
// out, something crashes down, and "isifight1" for the story.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/tick.h"

namespace isi_15_18_25_scenes_cpp {

constexpr double kActor1 = 1;

// ---------------------------------------------------------------------------
// The key notice.

struct Box {
    // The dialogue line to show, with dx and dy as the box's offset from the actor it belongs to.
    double line;
    double dx;
    double dy;
};

struct KeyNotice {
    double player_direction;
    Box first;       // from actor 1
    Box after_first; // line 680, from the first actor
};

// Room 15 turns the player to -1 and the other two rooms to 1. Otherwise the three scenes differ
// only in the first line and in the box offsets.
constexpr KeyNotice kRoom15{-1, {689, -240, -212}, {680, -200, -242}};
constexpr KeyNotice kRoom18{1, {682, -200, -212}, {680, -200, -242}};
constexpr KeyNotice kRoom25{1, {677, -240, -242}, {680, -240, -242}};

constexpr const char* kKeyNotice = "5,4,681,0";
constexpr double kNoticeEnd = 15;

void end_key_notice(Frames& frames) {
    end_room_scene(frames);
    request_item_notice(frames, kKeyNotice);
    // The entry's number is 0, so a reader has to look for the key itself rather than for a
    // non-zero value.
    working(frames).insert(kGotIsiKey, 0);
    hand_control_back(frames);
}

void reset_isi_actor_1_default(Frames& frames) { for_each_actor(frames, kActor1, reset_actor_pose); }

// Called each frame. The start opens the first box, clock 5 to 10 opens the second, and 15 ends
// the scene. A skip goes through the same ending, so the notice and the key are given either way.
void run_key_notice(Frames& frames, const KeyNotice& scene) {
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        call_routine(frames, kShowSkipPrompt);
        set_value(player_controller(frames), kMotherDirection, scene.player_direction);
        open_actor_dialogue_box(frames, kActor1, scene.first.line, scene.first.dx, scene.first.dy);
    }
    if (scene_clock_in(frames, 5, 10)) {
        // Moving the clock to the end of the range makes this block run once, even when no first
        // actor is found and no box is opened.
        set_scene_clock(frames, 10);
        if (const Sprite* first = first_scene_actor(frames)) {
            create_actor_dialogue_box(frames, *first, scene.after_first.line, scene.after_first.dx,
                                      scene.after_first.dy);
        }
    }
    if (room_scene_clock(frames) >= kNoticeEnd) end_key_notice(frames);
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        end_key_notice(frames);
        // Done on the skip path alone, where the actor may be cut off in the middle of a speaking
        // pose.
        reset_isi_actor_1_default(frames);
    }
}

// ---------------------------------------------------------------------------
// Room 25, scene 2.

constexpr double kWallMark = -2;
constexpr int kDoorFrame = 11;
constexpr double kWallXs[] = {64, 2432};
constexpr double kWallY = 304;
constexpr double kArenaEnd = 270;
constexpr double kCrashX = 960;

// Each side gets two objects at the same spot: a 64 by 192 solid on the collision layer that
// blocks, and a door on the front layer that is seen. Both carry -2, one as its tag and the other
// as its kind.
void build_isi_room_25_walls(Frames& frames) {
    for (const double x : kWallXs) {
        Sprite& wall = spawn_at(frames, create_object_246, x, kWallY, kLayerCollisions);
        wall.set_width(64);
        wall.set_height(192);
        set_value(wall, kSolidBlockTag, kWallMark);
    }
    for (const double x : kWallXs) {
        Sprite& door = spawn_at(frames, create_object_162, x, kWallY, kLayerFront);
        door.force_frame(kDoorFrame);
        set_value(door, kObject162Kind, kWallMark);
    }
}

// The tile list holds tiles of other layers too, so each one's layer is tested before fn sees it.
template <typename Fn>
void each_overlay_tile(Frames& frames, Fn&& fn) {
    each_instance<Sprite>(frames, kTileList, [&](Sprite& tile) {
        if (layer_index_of(tile) == kLayerOverlay) fn(tile);
    });
}

struct Blink {
    double at;
    bool shown;
};

// With the hiding at 110 and the removal at 141, the lights are dark for 4 units, lit for 9, dark
// for 9 and lit for 9.
constexpr Blink kBlinks[] = {{114, true}, {123, false}, {132, true}};

// The lights of the overlay layer go off, blink twice and are gone; without
// such lights nothing happens, and the clock is not held.
void blink_isi_room_25_lights(Frames& frames) {
    // Also the way out after the lights are destroyed: later frames find no overlay tile and stop
    // here.
    if (first_instance_where(frames, kTileList, [](const FrameObject& t) { return layer_index_of(t) == kLayerOverlay; }) ==
        nullptr) {
        return;
    }
    if (room_scene_clock(frames) < 110) {
        // The first call comes at 105 or a little later and moves the clock to 110. From then on
        // the test fails, so the tiles are hidden once and the blink times count from a fixed
        // point.
        set_scene_clock(frames, 110);
        each_overlay_tile(frames, [](Sprite& t) { t.set_visible(false); });
    }
    for (const Blink& b : kBlinks) {
        if (scene_step_at(frames, b.at)) each_overlay_tile(frames, [&b](Sprite& t) { t.set_visible(b.shown); });
    }
    if (room_scene_clock(frames) >= 141) each_overlay_tile(frames, [](Sprite& t) { t.destroy(); });
}

void crash_isi_room_25(Frames& frames) {
    // The crash follows the view's height, 128 below the reference object, cut to a whole number:
    // a reference y of 200.6 gives 328.
    const double y = std::trunc(reference_object(frames).exact_y + 128);
    for (int n = 0; n < 4; ++n) {
        Sprite& piece = spawn_at(frames, create_Randoms, kCrashX, y, kLayerSprites);
        set_value(piece, kRandomsType, kEmitterType);
        set_value(piece, kRandomsGrey, 1);
        set_value(piece, kRandomsValue2, 1);
        set_value(piece, kRandomsValue3, 90);
        set_value(piece, kRandomsValue4, 500);
        set_value(piece, kRandomsValue5, 180);
    }
    call_routine(frames, kSpawnImpact, kCrashX, 128, 232);
    Sprite& flash = spawn_at(frames, create_Effects, kCrashX, y, kLayerSprites);
    flash.force_frame(12);
    set_value(flash, kEffectsSubOpacity, 800);
}

void run_room_25_scene_2(Frames& frames) {
    Sprite& reference = reference_object(frames);
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        // Held for the whole scene because the code below moves the camera itself; the ending sets
        // it back to 0.
        set_value(reference, kReferenceCameraHeld, 1);
        set_value(player_controller(frames), kMotherDirection, -1);
        progress(frames).insert(kIsiLightUp, 0);
        build_isi_room_25_walls(frames);
    }
    if (room_scene_clock(frames) >= 1) {
        Sprite& view = camera(frames);
        // Covers a share of the remaining distance each frame, so the pan starts fast and eases
        // in. From x 1000 with a frame_delta of 0.016 it moves 44.8. It does not overshoot 1280
        // while frame_delta is at most 0.1.
        view.set_x(view.exact_x + (1280 - view.exact_x) * frame_delta * 10);
    }
    if (scene_step_at(frames, 25)) call_routine(frames, kPlaySoundAndSpawnRandoms);
    if (room_scene_clock(frames) >= 105) blink_isi_room_25_lights(frames);
    // By 160 the blinking has ended at 141, so the crash falls into a room whose lights are
    // already gone.
    if (scene_step_at(frames, 160)) {
        set_value(camera(frames), kScrollShake, 10);
        call_play_sound(frames, 29, 0.8, kCrashX, 0);
        crash_isi_room_25(frames);
    }
    if (room_scene_clock(frames) >= kArenaEnd) {
        end_room_scene(frames);
        set_value(reference, kReferenceCameraHeld, 0);
        // Written to the progress store, while the key of the notice scenes goes to the working
        // store; the two are not interchangeable.
        progress(frames).insert(kIsiFight1, 1);
        hand_control_back(frames);
    }
    advance_room_scene_clock(frames);
}

}  // namespace isi_15_18_25_scenes_cpp

void run_isi_room_15_scene(Frames& frames) {
    isi_15_18_25_scenes_cpp::run_key_notice(frames, isi_15_18_25_scenes_cpp::kRoom15);
}

void run_isi_room_18_scene(Frames& frames) {
    isi_15_18_25_scenes_cpp::run_key_notice(frames, isi_15_18_25_scenes_cpp::kRoom18);
}

void run_isi_room_25_scene_1(Frames& frames) {
    isi_15_18_25_scenes_cpp::run_key_notice(frames, isi_15_18_25_scenes_cpp::kRoom25);
}

void run_isi_room_25_scene_2(Frames& frames) { isi_15_18_25_scenes_cpp::run_room_25_scene_2(frames); }
