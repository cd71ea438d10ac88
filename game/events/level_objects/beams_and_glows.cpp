// Stretch beams, columns of light that shoot up, keep growing slowly and
// then collapse and fade by their age; and glow emitters, invisible points
// that put out a soft expanding ring every 14 ticks.
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace beams_and_glows_cpp {

using namespace level_objects;

constexpr int kBeamFrame = 57;
// The two limits split a beam's age into three bands that do not overlap: 0 up to 4, 4 up to 11,
// and 11 onwards.
constexpr double kShootUntil = 4;   // "life", in ticks
constexpr double kGrowUntil = 11;
constexpr double kShootSpeed = 3900;  // pixels per second, times the scale
constexpr double kGrowSpeed = 400;
constexpr double kCollapseSpeed = 2050;
constexpr double kNarrowSpeed = 500;
constexpr double kBeamFade = 400;
constexpr double kGlowInterval = 14;  // sixtieths
constexpr const char* kGlowRing = "AnimFrame,122,#Opacity,75,Opacity,75,#SubOpacity,200,Width*,0.3,Height*,0.3,#Resize,400";

void set_up_stretch_beam(Sprite& beam) {
    // The scale has to be stored in the variable as well as returned, because grow_height and the
    // narrowing step multiply by it later.
    const double k = defaulted(beam, kEffectsVariable3, 1);
    beam.force_frame(kBeamFrame);
    scale_image(beam, 2 * k, k);
    set_value(beam, kEffectsSet, 1);
}

// The lower bound is included and the upper is not, so a beam aged exactly 4 grows slowly and does
// not shoot in the same update.
bool aged(const Sprite& s, double from, double below) {
    return value(s, kEffectsLife) >= from && value(s, kEffectsLife) < below;
}

// The speed is multiplied by the frame time, so growth does not depend on the frame rate. At 60
// updates per second and scale 1, 3900 adds 65 pixels per update; a negative speed shrinks the
// beam.
void grow_height(Sprite& beam, double speed) {
    set_height(beam, beam.get_scaled_height() + speed * frame_delta * value(beam, kEffectsVariable3));
}

}  // namespace beams_and_glows_cpp

// Set-up runs first because the later steps multiply by the scale it fills in.
void update_stretch_beams(Frames& frames) {
    using namespace beams_and_glows_cpp;
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsSet) == 0.0; }, set_up_stretch_beam);
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return aged(s, 0, kShootUntil); },
                [](Sprite& beam) { grow_height(beam, kShootSpeed); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return aged(s, kShootUntil, kGrowUntil); },
                [](Sprite& beam) { grow_height(beam, kGrowSpeed); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsLife) >= kGrowUntil; },
                [](Sprite& beam) {
                    grow_height(beam, -kCollapseSpeed);
                    set_width(beam, beam.get_scaled_width() - kNarrowSpeed * frame_delta * value(beam, kEffectsVariable3));
                    // Only the fade rate is set here; the opacity itself is not changed in this
                    // step.
                    set_value(beam, kEffectsSubOpacity, kBeamFade);
                });
}

void update_glow_emitter(Frames& frames, Sprite& emitter) {
    using namespace beams_and_glows_cpp;
    add_value(emitter, kEffectsVariable, sixtieths());
    if (value(emitter, kEffectsVariable) < 0.0) return;
    // Taking off the interval instead of resetting to 0 keeps the remainder, so the average
    // spacing holds on uneven frames. From 0 with steps of 1, the first run fires and leaves -13;
    // 13 runs later it fires at 0 and leaves -14, and from then on it fires every 14.
    add_value(emitter, kEffectsVariable, -kGlowInterval);
    call_spawn_effects_all_effects_object272(frames, kFrontLayerName, emitter.exact_x, emitter.exact_y, kGlowRing);
}
