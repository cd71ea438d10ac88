// Fireflies: ambient points the room ambience scatters over the view. Each
// drifts sideways, bobs once a second about the height it was born at,
// spins, fades in, drops a trail of small yellow glows and fades out after
// two and a half seconds.
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace fireflies_cpp {

using namespace level_objects;

constexpr double kLeft = -1;           // "movedir"; 1 is right
constexpr double kDrift = 100;         // pixels per second
constexpr double kBob = 32;            // pixels
constexpr double kBobDegreesPerTick = 6;  // of "life": one bob a second
constexpr double kSpin = 150;          // degrees per second, times "movedir"
constexpr double kTrailReset = -10;    // "death"
constexpr double kTrailDue = -17;
constexpr double kFadeIn = 150;        // percent per second
constexpr double kFadeOutFrom = 150;   // "life"
constexpr double kFadeOut = 150;
constexpr double kTrailFade = 300;
constexpr int kTrailSpread = 21;  // random(21) - 10 pixels each way
constexpr const char* kFireflyAnimation = "Firefly";
constexpr Color kTrailYellow{255, 255, 0, 255};

// "movedir" drawn as 0 means left.
void pick_firefly_direction(Frames& frames) {
    narrow_each(frames, kEffectsList, value_equals(kEffectsMoveDir, 0),
                [](Sprite& firefly) { set_value(firefly, kEffectsMoveDir, kLeft); });
}

// One glow from what the firefly left in the scratch values: its packed
// position, its angle and its opacity.
void spawn_firefly_trail(Frames& frames) {
    Sprite& glow = spawn_at(frames, create_Effects, -100, 0, kLayerCollisions);
    glow.unpack_position(global_value(frames, kGlobalValueScratch24).get_string());
    const int down = random(kTrailSpread);
    const int across = random(kTrailSpread);
    glow.set_position(glow.exact_x - 10 + across, glow.exact_y - 10 + down);
    glow.set_angle(static_cast<float>(global(frames, kGlobalCounter)));
    set_value(glow, kEffectsOpacity, global(frames, kGlobalScratch3));
    set_value(glow, kEffectsSubOpacity, kTrailFade);
    glow.set_animation(kFireflyAnimation);
    tint_with(glow, kTrailYellow);
    glow.move_to_back();
}

}  // namespace fireflies_cpp

void update_fireflies(Frames& frames) {
    using namespace fireflies_cpp;
    ObjectList& fireflies = frames.list(kEffectsList);
    narrow(frames, kEffectsList, value_equals(kEffectsLife, 0), [&] {
        each_selected(fireflies, [](Sprite& firefly) { set_value(firefly, kEffectsMoveDir, random(2)); });
        each_selected(fireflies, [](Sprite& firefly) {
            set_value(firefly, kEffectsVariable, firefly.exact_y);
            set_value(firefly, kEffectsOpacity, 0);
            set_value(firefly, kEffectsDeath, kTrailReset);
        });
        pick_firefly_direction(frames);
    });
    each_selected(fireflies, [](Sprite& firefly) {
        firefly.set_position(firefly.exact_x + frame_delta * kDrift * value(firefly, kEffectsMoveDir),
                             value(firefly, kEffectsVariable) +
                                 kBob * sin_degrees(value(firefly, kEffectsLife) * kBobDegreesPerTick));
        set_value(firefly, kEffectsAngle, value(firefly, kEffectsMoveDir) * kSpin);
        add_value(firefly, kEffectsDeath, -sixtieths());
    });
    narrow_each_counted(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsDeath) <= kTrailDue; },
                        [&](Sprite& firefly) {
                            set_value(firefly, kEffectsDeath, kTrailReset);
                            global_value(frames, kGlobalValueScratch24).set_string(firefly.pack_position());
                            set_global(frames, kGlobalCounter, firefly.get_angle());
                            set_global(frames, kGlobalScratch3, value(firefly, kEffectsOpacity));
                            spawn_firefly_trail(frames);
                        });
    narrow_each(frames, kEffectsList,
                [](const Sprite& s) { return value(s, kEffectsLife) < kFadeOutFrom && value(s, kEffectsOpacity) < 100; },
                [](Sprite& firefly) {
                    add_value(firefly, kEffectsOpacity, kFadeIn * frame_delta);
                    firefly.blend_color.set_opacity_percent(static_cast<float>(value(firefly, kEffectsOpacity)));
                });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsLife) >= kFadeOutFrom; },
                [](Sprite& firefly) { set_value(firefly, kEffectsSubOpacity, kFadeOut); });
}
