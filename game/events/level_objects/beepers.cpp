// Beepers mark devices: pinned to the view or left where their owner puts
// them, they blink, pulse in width, tick with a short sound (one per set
// per tick, faster while their state is above 0) and turn green or white
// by their state; their rotors spin over the first beeper.
#include <cmath>

#include "game/events/level/call_thunks.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace beepers_cpp {

constexpr int kBeeperFrame = 37;
constexpr int kRotorFrame = 38;
// The blink: hidden from 20, shown again from 24 with the clock back at 1.
constexpr double kHiddenFrom = 20;
constexpr double kShownFrom = 24;
constexpr double kPulseRate = 800;  // degrees per second
constexpr double kPulseWidth = 8;
constexpr double kTickDue = 7;
constexpr double kTickStep = 5;
constexpr double kTickSound = 5;
constexpr double kTickSoundRatio = 3;
constexpr double kTickSoundDb = -4;
constexpr double kRotorTurn = 200;  // degrees per second
constexpr double kRotorOffset = 1;
// Rounded states repeat every 8: the first half white, the second green.
constexpr double kStateCycle = 8;
constexpr double kFirstGreen = 4;
constexpr int kWhite = 0xFFFFFF;
constexpr int kGreen = 0x00FF00;

template <typename Keep, typename Fn>
void where(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_each(frames, kEffectsList, std::forward<Keep>(keep), std::forward<Fn>(fn));
}

// The beepers of one set whose tick is due step back and make one sound,
// panned at the first of them.
template <typename InSet>
void tick_set(Frames& frames, InSet&& in_set) {
    narrow(
        frames, kEffectsList,
        [&](const Sprite& b) { return in_set(b) && value(b, kEffectsVariable2) >= kTickDue; },
        [&] {
            ObjectList& due = frames.list(kEffectsList);
            each_selected(due, [](Sprite& b) { add_value(b, kEffectsVariable2, -kTickStep); });
            const double x = due.first_selected()->exact_x;
            call_play_sound_all_effects(frames, kTickSound, kTickSoundRatio, x, kTickSoundDb);
        });
}

void beep_beepers(Frames& frames) {
    where(frames, [](const Sprite& b) { return value(b, kEffectsVariable) >= 360; },
          [](Sprite& b) { add_value(b, kEffectsVariable, -360); });
    tick_set(frames, [](const Sprite& b) { return value(b, kEffectsVariable3) == 0; });
    tick_set(frames, [](const Sprite& b) { return value(b, kEffectsVariable3) != 0; });
}

}  // namespace beepers_cpp

void update_beepers(Frames& frames) {
    using namespace beepers_cpp;
    ObjectList& beepers = frames.list(kEffectsList);
    const double dt = frame_delta;
    each_selected(beepers, [](Sprite& b) { b.force_frame(kBeeperFrame); });
    const Sprite& ref = reference_object(frames);
    where(frames, [](const Sprite& b) { return value(b, kEffectsVariable6) == 0; }, [&](Sprite& b) {
        b.set_position(ref.exact_x + value(b, kEffectsVariable4), ref.exact_y + value(b, kEffectsVariable5));
    });
    if (const FrameObject* first = beepers.first_selected()) {
        set_global(frames, kGlobalCounter, first->exact_x);
        set_global(frames, kGlobalScratch3, first->exact_y);
    }
    where(frames, [](const Sprite& b) { return value(b, kEffectsLife) >= kHiddenFrom; },
          [](Sprite& b) { b.set_visible(false); });
    where(frames, [](const Sprite& b) { return value(b, kEffectsLife) >= kShownFrom; }, [](Sprite& b) {
        b.set_visible(true);
        set_value(b, kEffectsLife, 1);
    });
    where(frames, [](const Sprite& b) { return value(b, kEffectsMoveDir) > 0; },
          [](Sprite& b) { add_value(b, kEffectsVariable2, sixtieths()); });
    each_selected(beepers, [](Sprite& b) {
        b.set_width(static_cast<float>(b.get_image_width() * 2 + kPulseWidth * sin_degrees(value(b, kEffectsVariable))));
    });
    each_selected(beepers, [](Sprite& b) {
        set_height(b, b.get_image_height() * event_div_single(b.get_scaled_width(), b.get_image_width()));
    });
    each_selected(beepers, [&](Sprite& b) { add_value(b, kEffectsVariable, kPulseRate * dt); });
    each_selected(beepers, [](Sprite& b) { add_value(b, kEffectsVariable2, sixtieths()); });
    beep_beepers(frames);
    each_selected(beepers, [](Sprite& b) {
        const double m = std::fmod(std::floor(value(b, kEffectsMoveDir) + 0.5), kStateCycle);
        if (m < kFirstGreen) b.blend_color.set_rgb(kWhite);
        if (m >= kFirstGreen) b.blend_color.set_rgb(kGreen);
    });
}

void update_beeper_rotors(Frames& frames) {
    using namespace beepers_cpp;
    const double x = global(frames, kGlobalCounter) + kRotorOffset;
    const double y = global(frames, kGlobalScratch3) + kRotorOffset;
    each_selected(frames.list(kEffectsList), [&](Sprite& rotor) {
        rotor.force_frame(kRotorFrame);
        rotor.set_position(x, y);
        rotor.set_angle(static_cast<float>(rotor.get_angle() + kRotorTurn * frame_delta));
    });
}
