/*
 * Moves a darkening level kept in the progress store toward a goal and shows it through one
 * layer's effect and alpha. Each update_fade call fills in missing values, takes one step if a
 * goal is set, then applies the level to the layer. Because level, goal and speed all live in the
 * store, other code can start a fade by writing a goal and a speed there. step_fade picks the
 * direction, and the matching finish function then checks whether that step ended the fade.
 */
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/events/level/level_tick.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace subtractive_fade_cpp {
constexpr StoreKey kFadeKeys[] = {kSubtractive, kLevelKept, kGoal, kSpeed};

// Lies outside the 0 to 100 range of levels, so a goal of 0 still counts as a real fade.
constexpr double kNoGoal = -1;

// The layer's effect while it darkens the view.
constexpr int kSubtractiveEffect = 44;

double level(Frames& frames) { return progress(frames).number(kSubtractive); }
double goal(Frames& frames) { return progress(frames).number(kGoal); }
double speed(Frames& frames) { return progress(frames).number(kSpeed); }
bool end_not_marked(Frames& frames) { return global(frames, kGlobalScratch43) == 0.0; }

void create_overlay(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    Sprite* overlay = create_Effects(double_to_int(reference.exact_x), double_to_int(reference.exact_y));
    frames.add_instance(overlay, kLayerSubtractive);
    set_value(*overlay, kEffectsType, kEffectSubtractiveOverlay);
    overlay->force_frame(kEffectsWhiteFrame);
    overlay->set_width(static_cast<float>(global(frames, kGlobalPlayWidth)));
    overlay->set_height(static_cast<float>(global(frames, kGlobalPlayHeight)));
}

// The level is a percentage: 40 gives alpha 102 and 100 gives 255. A level of 120 would give 306,
// so the clamp keeps it from wrapping in the 8-bit alpha.
void apply_level_to_layer(Frames& frames) {
    if (kLayerSubtractive >= frames.layer_count()) return;
    Layer& layer = frames.layer(kLayerSubtractive);
    const double current = level(frames);
    if (current <= 0) {
        layer.effect_id = 0;
        layer.color.a = 0;
    }
    if (current > 0) {
        layer.effect_id = kSubtractiveEffect;
        const int alpha = double_to_int(static_cast<float>(current) / 100.0f * 255.0f);
        layer.color.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    }
}

// The level lands on the goal and the fade is over.
void land_on_goal(Frames& frames) { progress(frames).set(kSubtractive, goal(frames)); }

}  // namespace subtractive_fade_cpp

void update_fade(Frames& frames) {
    using namespace subtractive_fade_cpp;
    if (room_entry(frames)) create_overlay(frames);
    Store p = progress(frames);
    if (!p.has(kSubtractive)) {
        p.insert(kSubtractive, 0);
        p.insert(kLevelKept, 0);
        p.insert(kGoal, kNoGoal);
        p.insert(kSpeed, 0);
    }
    // A level loaded as text counts as its number from here on.
    for (StoreKey key : kFadeKeys) p.set(key, p.number(key));
    if (double_to_int(goal(frames)) != kNoGoal) {
        // A mark left by an earlier fade would keep the finish functions from ending this one.
        set_global(frames, kGlobalScratch43, 0);
        step_fade(frames);
    }
    // Runs without a goal too, so a level that was loaded or set directly still shows.
    apply_level_to_layer(frames);
}

// One of three exclusive cases, so that a fade that ends on its goal
// stays there in the tick it ends.
void step_fade(Frames& frames) {
    using namespace subtractive_fade_cpp;
    Store p = progress(frames);
    if (level(frames) == goal(frames)) {
        p.set(kGoal, kNoGoal);
        set_global(frames, kGlobalScratch43, 1);
    } else if (level(frames) > goal(frames)) {
        p.set(kSubtractive, level(frames) - speed(frames) * frame_delta);
        finish_fade_down(frames);
    } else if (level(frames) < goal(frames)) {
        p.set(kSubtractive, level(frames) + speed(frames) * frame_delta);
        finish_fade_up(frames);
    }
}

// A speed of 0 means a jump straight to the goal. Otherwise an overshoot is pulled back: from 21
// toward 20, a step of 3 gives 18, which lands on 20. land_on_goal reads the goal, so it must run
// before the goal is cleared.
void finish_fade_down(Frames& frames) {
    using namespace subtractive_fade_cpp;
    Store p = progress(frames);
    if (speed(frames) == 0.0 && end_not_marked(frames)) {
        land_on_goal(frames);
        p.set(kGoal, kNoGoal);
        set_global(frames, kGlobalScratch43, 1);
    }
    if (goal(frames) >= level(frames) && end_not_marked(frames)) {
        land_on_goal(frames);
        p.set(kSpeed, 0);
        p.set(kGoal, kNoGoal);
        set_global(frames, kGlobalScratch43, 1);
    }
}

void finish_fade_up(Frames& frames) {
    using namespace subtractive_fade_cpp;
    Store p = progress(frames);
    if (speed(frames) == 0.0 && end_not_marked(frames)) {
        land_on_goal(frames);
        p.set(kGoal, kNoGoal);
        set_global(frames, kGlobalScratch43, 1);
    }
    // After a jump the goal is already -1, which any level from 0 up passes; without the mark the
    // level would land on -1.
    if (level(frames) >= goal(frames) && end_not_marked(frames)) {
        land_on_goal(frames);
        p.set(kSpeed, 0);
        p.set(kGoal, kNoGoal);
    }
}
