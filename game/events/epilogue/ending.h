#pragma once
// Inside the epilogue: the parts of the ending sequence that its controller
// (ending_sequence.cpp) runs, and the little steps they share. The running
// scene is "end_part", its clock "end_time1" (seconds) and its step
// "end_time2"; ref is the reference object, the view's top-left.
#include "game/definitions/values/effects.h"
#include "game/events/vocabulary/vocabulary.h"

class Frames;

// The credits (credits_roll.cpp): the rows stored on the first tick, the
// roll, the seeds and the end of the credits.
void build_credit_rows(Frames& frames);
void roll_credits(Frames& frames);
void spawn_credit_seeds(Frames& frames);
void finish_credits(Frames& frames);

// The stage (ending_stage.cpp): built on the first tick, reset at the start
// of every scene from the second on.
void build_ending_stage(Frames& frames);
void update_ending_stage(Frames& frames);

// The scenes (ending_scenes.cpp) and the finale (ending_finale.cpp), each run
// on the ticks on which "end_part" holds its number.
void run_ending_part(Frames& frames, int part);
void run_ending_finale(Frames& frames);

// The scene overlays hidden, as at every change of scene.
void hide_scene_overlays(Frames& frames);

namespace ending {

inline constexpr int kFirstScene = 1;
inline constexpr int kLastScene = 16;
inline constexpr double kFinalePart = 50;
// Where the credits' rows stand in the credits table, and the scene order.
inline constexpr int kSceneOrderColumn = 7;

// Every instance of the list shown or hidden.
inline void show_all(Frames& frames, int list, bool shown) {
    each_instance<FrameObject>(frames, list, [shown](FrameObject& o) { o.set_visible(shown); });
}
// fn(effect) for every Effects of that "cutscene" value.
template <typename Fn>
void each_cutscene_effect(Frames& frames, double cutscene, Fn&& fn) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsCutscene) == cutscene) fn(e);
    });
}
inline void destroy_cutscene_effects(Frames& frames, double cutscene) {
    each_cutscene_effect(frames, cutscene, [](Sprite& e) { e.destroy(); });
}
// A button is held: the input helper's jump, attack or menu counter, and
// with `with_confirm` its confirm ramp too.
inline bool any_button_held(Frames& frames, bool with_confirm) {
    const Sprite& input = input_helper(frames);
    return value(input, kInputHelperMenuHeld) != 0 || value(input, kInputHelperJumpHeld) != 0 ||
           value(input, kInputHelperAttackHeld) != 0 || (with_confirm && value(input, kInputHelperConfirmRamp) != 0);
}
// The scene clock, step and accumulator back at 0.
inline void restart_scene_clock(Frames& frames) {
    const Store w = working(frames);
    w.set(kEndTime2, 0);
    w.set(kEndTime1, 0);
    w.set(kEndingVar, 0);
}

}  // namespace ending
