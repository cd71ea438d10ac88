// Blocky room 2: the camera sinks down the landscape while gulls fly by,
// the picture fades to black and the game moves to house room 1.
#include <cmath>
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace blocky_2_descent_cpp {

// The last step, at 900, moves the clock to 905, so from the next tick on the scene returns early
// and the room request is not made again.
constexpr double kDescentOver = 905;
constexpr double kStartY = 384;
constexpr double kFirstDepth = 1012;
constexpr double kSecondDepth = 1152;
constexpr double kFadeFrom = 845;
constexpr double kOverlayWidth = 1024;
constexpr double kOverlayHeight = 768;
constexpr double kCutsceneEffect = 45;
constexpr double kFollowerType = -456;
constexpr double kGullsEvery = 260;
constexpr double kGullGap = 10;
constexpr double kGulls = 5;

// The camera sinks at `speed` pixels a second; at `depth` it stops there
// and the clock jumps to `then`, so a slow phase lasts as long as the
// camera needs.
void sink(Frames& frames, double speed, double depth, double then) {
    Sprite& view = camera(frames);
    if (view.exact_y < depth) {
        view.set_y(view.exact_y + speed * frame_delta);
    }
    // The position is tested again after the move, so an overshoot is pulled back to `depth` and
    // the clock jumps on that same tick.
    if (view.exact_y >= depth) {
        view.set_y(depth);
        set_value(reference_object(frames), kReferenceSceneClock, then);
    }
}

// Directions run 180 for left and 270 for up, so a gull starting 704 pixels right of the view's
// middle heads left and slightly upward. The negative width mirrors its image.
void send_gull(Frames& frames) {
    Sprite& gull = spawn_at(frames, create_Effects, scene_view_x(frames, 704), scene_view_y(frames, 610), kLayerFar);
    gull.set_width(-gull.get_scaled_width());
    gull.set_animation("Gull");
    set_value(gull, kEffectsMoveDir, 190 + random(13));
    set_value(gull, kEffectsMoveSpeed, 250 + random(126));
}

// Both timers live on the reference object and are shared by room scenes (blocky room 5 counts its
// smoke in the first), so they are cleared before leaving.
void request_house_1(Frames& frames) {
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceSceneTimer1, 0);
    set_value(reference, kReferenceSceneTimer2, 0);
    request_room_transition(frames, "house", "1+", "0");
}

// An effect is destroyed when `keep` returns false, so callers state what survives: the test "not
// 45" removes exactly the effects marked 45.
template <typename Keep>
void destroy_effects_unless(Frames& frames, Keep keep) {
    each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
        if (!keep(e)) e.destroy();
    });
}

}  // namespace blocky_2_descent_cpp

void run_scene_blocky_2(Frames& frames) {
    using namespace blocky_2_descent_cpp;
    Sprite& reference = reference_object(frames);
    // A skip puts the clock at its end value first, so the check below returns on this same tick
    // and no later step runs after the room request.
    if (skip_confirmed(frames)) {
        set_value(reference, kReferenceSceneClock, kDescentOver);
        request_house_1(frames);
    }
    if (room_scene_clock(frames) >= kDescentOver) {
        return;
    }
    // This depends on the scene number, not on the clock, so it repeats on each tick that finds
    // the number at 0.
    if (value(reference, kReferenceRoomScene) == 0) {
        player_sprite(frames).set_visible(false);
        set_value(first_sprite(frames, kOverlay141List), kOverlayGunUsed, 1);
        set_value(reference, kReferenceCameraHeld, 1);
        call_update_music(frames, 0, 1, 0, 0);
        call_routine(frames, kLockMusic);
    }
    destroy_effects_unless(frames, [](const Sprite& e) { return value(e, kEffectsCutscene) != kCutsceneEffect; });
    // start_room_scene moves the clock from 0 to 1, which keeps this block to a single tick.
    // Emptying the working store also drops the key "cutscene", without which no scene script
    // plays.
    if (room_scene_clock(frames) == 0) {
        call_routine(frames, kShowSkipPrompt);
        start_room_scene(frames, SceneStart::kAtOnce);
        set_value(reference, kReferenceCameraHeld, 1);
        set_string(reference, kReferenceStrSongRequest, "birds,-3,1,1");
        each_instance<FrameObject>(frames, kObject162List, [](FrameObject& o) { o.set_visible(false); });
        frames.working().clear();
    }
    Sprite& view = camera(frames);
    // The camera is put back on each tick of the first 90 sixtieths (1.5 s), so the descent starts
    // from a known height.
    if (room_scene_clock(frames) < 90) {
        view.set_y(kStartY);
    }
    each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) != kFollowerType) return;
        e.set_position(reference.exact_x, reference.exact_y);
        e.move_to_front();
    });
    if (scene_clock_in(frames, 15, 20)) {
        each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
            if (value(e, kEffectsType) == kBlackOverlayType) set_value(e, kEffectsSubOpacity, 125);
        });
    }
    destroy_effects_unless(frames, [](const Sprite& e) { return !e.is_animation("Leaf") && !e.is_animation("Firefly"); });
    if (value(reference, kReferenceSceneTimer1) >= kGullsEvery && value(reference, kReferenceSceneTimer2) < kGulls) {
        // Going back to 250 instead of 0 shortens the wait: counted from 0, the first gull comes
        // after 260 sixtieths and the other four 10 apart. The second timer counts the gulls and
        // stops them at five.
        set_value(reference, kReferenceSceneTimer1, kGullsEvery - kGullGap);
        add_value(reference, kReferenceSceneTimer2, 1);
        send_gull(frames);
    }
    if (scene_clock_in(frames, 90, 100)) {
        view.set_y(view.exact_y + 50 * frame_delta);
    }
    if (scene_clock_in(frames, 100, 700)) {
        sink(frames, 100, kFirstDepth, 700);
    }
    if (scene_step_at(frames, 140)) {
        Sprite& leaf = spawn_at(frames, create_Effects, scene_view_x(frames, -352), scene_view_y(frames, 345), kLayerHud);
        set_value(leaf, kEffectsResize, -300);
        set_value(leaf, kEffectsAngle, 600);
        leaf.force_frame(8);
        leaf.set_width(leaf.get_scaled_width() / 2.5f);
        leaf.set_height(leaf.get_scaled_height() / 2.5f);
    }
    if (scene_clock_in(frames, 700, 800)) {
        sink(frames, 30, kSecondDepth, 800);
    }
    if (scene_step_at(frames, 840)) {
        create_black_overlay(frames);
    }
    // Read after the step at 840, which moves the clock to 845, so a new overlay gets alpha 0 at
    // once. At 870 the alpha is 25 * 2 / 100 * 255 = 127.5, cut to 127, and it reaches 255 at 895.
    // Before 845 no alpha is passed and overlays keep their own.
    const double clock = room_scene_clock(frames);
    keep_black_overlays(
        frames, clock >= kFadeFrom ? std::optional<int>(scene_alpha(std::trunc((clock - kFadeFrom) * 2 / 100 * 255)))
                                   : std::nullopt,
        kOverlayWidth, kOverlayHeight);
    if (scene_clock_in(frames, 880, 885)) {
        set_string(reference, kReferenceStrSongRequest, "");
    }
    if (scene_step_at(frames, 900)) {
        request_house_1(frames);
    }
    // Time is added last, after the steps have run. The gull timer grows by elapsed time alone and
    // does not follow the clock's jumps, so the gulls keep their spacing when sink() moves the
    // clock ahead.
    if (room_scene_clock(frames) > 0) {
        add_value(reference, kReferenceSceneClock, sixtieths());
        add_value(reference, kReferenceSceneTimer1, sixtieths());
    }
}
