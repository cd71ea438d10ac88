// The vanisher's gas: five green clouds, a green overlay that fades in and
// then pulses, and a steady loss of the player's health (faster on the
// harder settings) with the top-left panel shaking, a sound at each loss
// and a warning while health is low.
#include <algorithm>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object35.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace vanisher_gas_cpp {

// "me-gas": not started, the overlay fading in, the overlay pulsing.
constexpr double kGasNone = 0;
constexpr double kGasFadingIn = 1;
constexpr double kGasPulsing = 2;

// The damage: after kFirstDamage seconds of exposure, one point, then the
// exposure is lowered by the interval of the difficulty (0, 1, 2; none
// above).
constexpr double kFirstDamage = 2;
constexpr double kDamageIntervals[] = {2.5, 1.5, 1};
constexpr double kHudShake = 12;
// Every gas tick the number displays of id -1 get 10 in their value Q,
// which their own code reads.
constexpr double kGasDisplayId = -1;
constexpr double kGasDisplayMark = 10;
// The warning: every kWarningEvery seconds at health kLowHealth or less.
constexpr double kWarningEvery = 0.22;
constexpr double kLowHealth = 10;
constexpr int kWarningChannel = 46;

// The clouds, in spawn order; their angle kCloudAngleBase to
// kCloudAngleBase + kCloudAngleSpread - 1; they stop fading in at
// kCloudTop percent.
constexpr struct {
    double x, y;
} kGasClouds[] = {{1456, 1104}, {832, 992}, {912, 384}, {1536, 368}, {1808, 736}};
constexpr double kCloudAngleBase = 5;
constexpr int kCloudAngleSpread = 6;
constexpr double kCloudTop = 25;

// The overlay: on the HUD layer, its pattern drifting kDrift px/s; it
// fades in at kFadeInRate percent a second to kFadeInTop, then pulses
// kPulseDepth round kPulseMiddle percent, its phase at kPulseRate degrees
// a second.
constexpr float kPatternScale = 2;
constexpr double kDrift = 15;
constexpr double kOffsetWrap = 256;
constexpr double kFadeInRate = 20;
constexpr double kFadeInTop = 15;
constexpr double kPulseRate = 25;
constexpr double kPulseDepth = 5;
constexpr double kPulseMiddle = 15;
constexpr double kFullTurn = 360;

// An alpha from a percentage in single precision, truncated and held to
// 0 to 255.
int alpha_of(float percent) { return std::clamp(double_to_int(percent / 100.0f * 255.0f), 0, 255); }

template <typename Fn>
void each_overlay(Frames& frames, Fn&& fn) {
    each_instance<PatternBackdrop>(frames, kObject193List, fn);
}

}  // namespace vanisher_gas_cpp

void run_vanisher_gas(Frames& frames) {
    using namespace vanisher_gas_cpp;
    const Store w = working(frames);
    if (!player_in_cutscene(frames) && value(reference_object(frames), kReferenceHealth) > 0 && !w.has(kMeDeath)) {
        w.add(kMeGassed, frame_delta);
        if (w.has(kTopLeftHudShake)) w.set(kTopLeftHudShake, kHudShake);
        apply_vanisher_gas_damage(frames);
    }
    if (w.number(kMeGas) == kGasNone) spawn_vanisher_gas_clouds(frames);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kVanisherGasCloudEffect),
           [&] { cap_vanisher_gas_clouds(frames); });
    if (w.number(kMeGas) == kGasNone) {
        w.set(kMeGas, kGasFadingIn);
        auto& overlay = spawn_at(frames, create_object_193, 0, 0, kLayerHud);
        overlay.move_to_back();
        overlay.set_width(frames.frame_width);
        overlay.set_height(frames.frame_height);
        overlay.set_pattern_scale(kPatternScale, kPatternScale);
        overlay.blend_color.set(0, 255, 0, 0);
    }
    if (in_range(w.number(kMeGas), kGasFadingIn, kGasPulsing)) {
        each_overlay(frames, [](PatternBackdrop& o) {
            add_value(o, kObject193Offset, frame_delta * kDrift);
            const auto offset = static_cast<float>(value(o, kObject193Offset));
            o.set_pattern_offset(-offset, offset);
        });
        update_vanisher_gas_overlay(frames);
    }
}

void apply_vanisher_gas_damage(Frames& frames) {
    using namespace vanisher_gas_cpp;
    const Store w = working(frames);
    const double difficulty = global(frames, kGlobalDifficulty);
    for (int level = 0; level < 3; ++level) {
        if (difficulty != level || w.number(kMeGassed) < kFirstDamage) continue;
        w.subtract(kMeGassed, kDamageIntervals[level]);
        add_value(reference_object(frames), kReferenceHealth, -1);
        call_play_sound(frames, 34, 5, 0, -6);
    }
    each_instance(frames, kCounterList, [](Sprite& display) {
        if (value(display, kCounterId) == kGasDisplayId) set_value(display, kCounterText, kGasDisplayMark);
    });
    if (every(frames, LevelTimer::kVanisherGasWarning, kWarningEvery) && value(reference_object(frames), kReferenceHealth) <= kLowHealth) {
        call_play_sound_on_channel(frames, 34, 4, 0, -7, kWarningChannel);
    }
}

void spawn_vanisher_gas_clouds(Frames& frames) {
    using namespace vanisher_gas_cpp;
    for (const auto& cloud : kGasClouds) {
        call_spawn_effects(frames, kBackLayerName, cloud.x, cloud.y,
                           concat_number("#Type,-341,Animation,Default2,AnimFrame,107,#Angle,",
                                         kCloudAngleBase + random(kCloudAngleSpread)) +
                               ",#Opacity,0,Opacity,0,#SubOpacity,-10,Filter,65280");
    }
}

void cap_vanisher_gas_clouds(Frames& frames) {
    using namespace vanisher_gas_cpp;
    each_selected(frames.list(kEffectsList), [](Sprite& cloud) {
        if (value(cloud, kEffectsOpacity) <= kCloudTop) return;
        set_value(cloud, kEffectsOpacity, kCloudTop);
        cloud.blend_color.a = alpha_of(static_cast<float>(kCloudTop));
        set_value(cloud, kEffectsSubOpacity, 0);
    });
}

void update_vanisher_gas_overlay(Frames& frames) {
    using namespace vanisher_gas_cpp;
    const Store w = working(frames);
    each_overlay(frames, [](PatternBackdrop& o) {
        if (value(o, kObject193Offset) >= kOffsetWrap) add_value(o, kObject193Offset, -kOffsetWrap);
    });
    if (w.number(kMeGas) == kGasFadingIn) {
        w.add(kMeGas2, frame_delta * kFadeInRate);
        const int alpha = alpha_of(static_cast<float>(w.number(kMeGas2)));
        each_overlay(frames, [alpha](PatternBackdrop& o) { o.blend_color.a = alpha; });
        if (w.number(kMeGas2) >= kFadeInTop) w.set(kMeGas, kGasPulsing);
    }
    if (w.number(kMeGas) == kGasPulsing) {
        each_overlay(frames, [](PatternBackdrop& o) {
            add_value(o, kObject193Phase, frame_delta * kPulseRate);
            const auto percent =
                static_cast<float>(sin_degrees(value(o, kObject193Phase))) * static_cast<float>(kPulseDepth) +
                static_cast<float>(kPulseMiddle);
            o.blend_color.a = alpha_of(percent);
        });
        wrap_vanisher_gas_phase(frames);
    }
}

void wrap_vanisher_gas_phase(Frames& frames) {
    using namespace vanisher_gas_cpp;
    each_overlay(frames, [](PatternBackdrop& o) {
        if (value(o, kObject193Phase) >= kFullTurn) add_value(o, kObject193Phase, -kFullTurn);
    });
}
