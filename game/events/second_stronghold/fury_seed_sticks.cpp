// The seed sticks in the fury's body (its second encounter), with the
// sticks selected: each follows its paired fury sprite, mirrored, wobbles
// with a swing that decays to a small floor, grows in to full size, drips
// goop, and comes in front of the sprite in the punch frames.
#include "game/definitions/values/effects.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/effect_growth.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace fury_seed_sticks_cpp {

// The stick's values: its offset from the sprite, its base and swing
// angles, its size (growing to 1), its swing's phase, strength and decay,
// and its drip counter.
constexpr int kStickDx = kEffectsVariable;
constexpr int kStickDy = kEffectsVariable2;
constexpr int kStickAngle = kEffectsVariable4;
constexpr int kStickSwing = kEffectsVariable5;
constexpr int kStickSize = kEffectsVariable6;
constexpr int kStickPhase = kEffectsVariable7;
constexpr int kStickStrength = kEffectsVariable8;
constexpr int kStickDecay = kEffectsVariable9;
constexpr int kStickDrip = kEffectsMoveDir;

constexpr double kStickCircleRadius = 4;
constexpr double kSwingDegrees = 23;
constexpr double kPhaseRate = 1500;
constexpr double kStrengthFloor = 0.2;
constexpr double kGrowRate = 8;
constexpr double kStickFullTurn = 360;
constexpr int kDripEvery = 4;
constexpr int kDripSpread = 6;
constexpr int kFrontFrom = 6;
constexpr int kFrontTo = 8;

double facing(const Sprite& s) { return sign_of(s.get_scaled_width()); }

// Each selected stick with its paired fury sprite (the n-th of the list,
// cycling; the list's default instance while there is none).
void each_stick_on_sprite(Frames& frames, const auto& fn) {
    const ObjectList& sprites = frames.list(kBlack2List);
    int k = 0;
    each_selected(frames.list(kEffectsList),
                  [&](Sprite& stick) { fn(stick, static_cast<Sprite&>(*nth_instance_round(sprites, k++))); });
}

void drip_fury_stick_goop(Frames& frames, Sprite& stick) {
    if (value(stick, kStickDrip) < 0) return;
    add_value(stick, kStickDrip, -(kDripEvery + random(kDripSpread)));
    const auto x = static_cast<float>(box_centre_x(stick));
    const auto y = static_cast<float>(box_centre_y(stick));
    const int gravity = -100 - random(500);
    const int dir = random(800) - 400;
    const int angle = random(1600) - 800;
    call_spawn_effects_all_effects(frames, kBackLayerName, x, y,
                                   "Animation,Goop 2,#Angle," + std::to_string(angle) + ",#Resize,-80,#MoveDir," +
                                       std::to_string(dir) + ",#MoveSpeed,-3000,#Gravity," + std::to_string(gravity));
}

// The sticks come in front of the sprites showing that punch's frames 6 to 8.
void bring_sticks_forward(Frames& frames, const char* animation) {
    std::vector<Sprite*> punching;
    each_instance(frames, kBlack2List, [&](Sprite& s) {
        if (s.is_animation(animation) && s.get_frame() >= kFrontFrom && s.get_frame() <= kFrontTo) punching.push_back(&s);
    });
    if (punching.empty()) return;
    std::size_t k = 0;
    each_selected(frames.list(kEffectsList), [&](Sprite& stick) { stick.move_front(*punching[k++ % punching.size()]); });
}

}  // namespace fury_seed_sticks_cpp

void run_fury_punch_glass(Frames& frames) {
    using namespace fury_seed_sticks_cpp;
    ObjectList& sticks = frames.list(kEffectsList);
    each_stick_on_sprite(frames, [](Sprite& stick, Sprite& sprite) {
        const double a = value(stick, kStickPhase);
        const double f = facing(sprite);
        const double half_height = static_cast<float>(sprite.get_scaled_height() * 0.5f);
        stick.set_position(sprite.exact_x + f * value(stick, kStickDx) + kStickCircleRadius * cos_degrees(a),
                           sprite.exact_y - half_height + value(stick, kStickDy) + kStickCircleRadius * sin_degrees(a));
        stick.set_angle(static_cast<float>((value(stick, kStickSwing) + value(stick, kStickAngle)) * f));
        const double size = value(stick, kStickSize);
        stick.set_width(static_cast<float>(stick.get_image_width() * f * 2 * size));
        stick.set_height(static_cast<float>(stick.get_image_height() * 2 * size));
    });
    each_selected(sticks, [](Sprite& stick) {
        set_value(stick, kStickSwing, sin_degrees(value(stick, kStickPhase)) * kSwingDegrees * value(stick, kStickStrength));
        add_value(stick, kStickPhase, frame_delta * kPhaseRate * value(stick, kStickStrength) * value(stick, kStickDecay));
        add_value(stick, kStickDrip, sixtieths());
        if (value(stick, kStickPhase) >= kStickFullTurn) add_value(stick, kStickPhase, -kStickFullTurn);
        if (value(stick, kStickStrength) > kStrengthFloor) {
            add_value(stick, kStickStrength, -value(stick, kStickDecay) * frame_delta);
            if (value(stick, kStickStrength) < kStrengthFloor) set_value(stick, kStickStrength, kStrengthFloor);
        }
        if (value(stick, kStickSize) < 1) add_value(stick, kStickSize, frame_delta * kGrowRate);
    });
    clamp_variable6_to_1(frames);
    each_selected(sticks, [&](Sprite& stick) { drip_fury_stick_goop(frames, stick); });
    bring_sticks_forward(frames, "Fury Punch");
    bring_sticks_forward(frames, "Fury Punch Glass");
}
