// What the ambience's particles do each tick on top of the effect motion:
// dust motes blink, bubbles fade in to their target and out after their
// age, wobbling bubbles sway about their home x, fish stay below a ceiling
// and go once they have swum out of view. Bubbles and fish are kept just in
// front of the near water layer. Bubbles age here as well as in the effect
// motion, so twice per tick.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object160.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"

namespace ambient_particles_cpp {

// A mote is shown for two sixtieths and hidden for two.
constexpr double kBlinkHidden = 2;
constexpr double kBlinkPeriod = 4;
// Bubbles fade in at this many percent a second, and out at the other.
constexpr double kFadeInSpeed = 200;
constexpr double kFadeOutSpeed = 60;
constexpr double kRisingBubbleAge = 75;
constexpr double kWobblingBubbleAge = 100;
// The water's surface: bubbles burst above it, fish stay below the other.
constexpr double kBubbleCeiling = 128;
constexpr double kFishCeiling = 140;
constexpr double kWobble = 8;
constexpr double kFishMargin = 48;

ObjectList& effects(Frames& frames) { return frames.list(kEffectsList); }

// On the selected particles: the i-th just in front of the i-th near water
// layer.
void place_in_front_of_water(Frames& frames) {
    int i = 0;
    each_selected(effects(frames), [&](Sprite& e) { e.move_front(nth_layer_instance(frames, kObject160List, i++)); });
}

void blink_dust_motes(Frames& frames) {
    narrow_each(frames, kEffectsList, [](const Sprite& m) { return value(m, kEffectsVariable) >= kBlinkHidden; },
                [](Sprite& m) { m.set_visible(false); });
    narrow_each(frames, kEffectsList, [](const Sprite& m) { return value(m, kEffectsVariable) >= kBlinkPeriod; },
                [](Sprite& m) {
                    add_value(m, kEffectsVariable, -kBlinkPeriod);
                    m.set_visible(true);
                });
}

void fade_in_bubbles(Frames& frames) {
    narrow(
        frames, kEffectsList,
        [](const Sprite& b) { return value(b, kEffectsVariable3) == 0 && value(b, kEffectsVariable2) > value(b, kEffectsOpacity); },
        [&] {
            each_selected(effects(frames), [](Sprite& b) { add_value(b, kEffectsOpacity, kFadeInSpeed * frame_delta); });
            each_selected(effects(frames), [](Sprite& b) { set_opacity_percent(b, value(b, kEffectsOpacity)); });
        });
}

void fade_out_bubbles_from(Frames& frames, double age) {
    narrow_each(
        frames, kEffectsList,
        [&](const Sprite& b) { return value(b, kEffectsLife) >= age && value(b, kEffectsOpacity) >= value(b, kEffectsVariable2); },
        [](Sprite& b) {
            set_value(b, kEffectsSubOpacity, kFadeOutSpeed);
            set_value(b, kEffectsVariable3, 1);
        });
}

void burst_bubbles_at_surface(Frames& frames) {
    narrow_each(frames, kEffectsList, [](const Sprite& b) { return b.exact_y < kBubbleCeiling; },
                [](Sprite& b) { b.destroy(); });
}

void update_rising_bubbles(Frames& frames) {
    fade_in_bubbles(frames);
    fade_out_bubbles_from(frames, kRisingBubbleAge);
    burst_bubbles_at_surface(frames);
}

void update_wobbling_bubbles(Frames& frames) {
    each_selected(effects(frames), [](Sprite& b) {
        b.set_x(value(b, kEffectsVariable) + kWobble * cos_degrees(value(b, kEffectsLife) * 3));
    });
    fade_in_bubbles(frames);
    fade_out_bubbles_from(frames, kWobblingBubbleAge);
    burst_bubbles_at_surface(frames);
}

void update_fish(Frames& frames) {
    const double left = reference_object(frames).exact_x;
    const double right = left + global(frames, kGlobalPlayWidth);
    narrow_each(frames, kEffectsList, [](const Sprite& f) { return f.exact_y < kFishCeiling; },
                [](Sprite& f) { f.set_y(kFishCeiling); });
    narrow_each(
        frames, kEffectsList,
        [&](const Sprite& f) { return f.exact_x > right + kFishMargin && value(f, kEffectsMoveDir) == 0; },
        [](Sprite& f) { f.destroy(); });
    narrow_each(
        frames, kEffectsList,
        [&](const Sprite& f) { return f.exact_x < left - kFishMargin && value(f, kEffectsMoveDir) == 180; },
        [](Sprite& f) { f.destroy(); });
}

struct ParticleStep {
    double type;
    int counter;  // the value that grows by a sixtieth a tick, -1 for none
    bool in_front_of_water;
    void (*update)(Frames&);
};
constexpr ParticleStep kSteps[] = {
    {kDustMoteEffect, kEffectsVariable, false, blink_dust_motes},
    {kRisingBubbleEffect, kEffectsLife, true, update_rising_bubbles},
    {kWobblingBubbleEffect, kEffectsLife, true, update_wobbling_bubbles},
    {kFishEffect, -1, true, update_fish},
};

}  // namespace ambient_particles_cpp

void update_ambient_particles(Frames& frames) {
    using namespace ambient_particles_cpp;
    for (const ParticleStep& step : kSteps) {
        select_where(frames, kEffectsList, value_equals(kEffectsType, step.type), [&] {
            if (step.counter >= 0) {
                each_selected(effects(frames), [&](Sprite& e) { add_value(e, step.counter, sixtieths()); });
            }
            if (step.in_front_of_water) place_in_front_of_water(frames);
            step.update(frames);
        });
    }
}
