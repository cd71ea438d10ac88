// The beast fight's effects that live by rules of their own, and its
// lightning. Other groups of the fight make them; here they are moved,
// sized, coloured and destroyed:
// - strings (kBeastSpikeEffect): "x", "y" their anchor; "variable" their
//   extension (0 to 1); "variable2" the countdown in ticks to firing (fired
//   at 0 or less); "variable3" 1 once the firing tick's actions have run;
//   "variable4" 1 while the countdown runs; "variable5" 1 for a red warning;
//   "variable6" the trail clock; "variable7" 0 for a hit box every tick;
// - hanging strands (kBeastTreeEffect): "variable" their growth (0 to 1),
//   "variable2" their sway phase in degrees, "variable3" their width factor;
// - "Whiteleaf" leaves, and the falling leaves (kBeastLeafEffect):
//   "variable3" their sway phase, "variable" 1 once the fall has started,
//   "variable2" the fall's speed limit. The level-wide effect groups move
//   them by their "movespeed" and "movedir".
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/randoms.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace beast_effects_cpp {

// ---------------------------------------------------------------------------
// Strings.

constexpr double kWarningCountdown = 40;
// A warning string is red for its first six ticks under the warning line.
constexpr double kRedUntil = 34;
constexpr Color kStringWhite{255, 255, 255, 255};
constexpr Color kStringRed{255, 0, 0, 255};
constexpr double kStringReach = 180;       // pixels from the anchor at full extension
constexpr double kExtensionRate = 10;      // extension a second
constexpr double kFiredSpeed = 2000;       // pixels a second
constexpr double kTrailEvery = 3;          // ticks
constexpr double kFiringShake = 6;
constexpr double kStringHitDamage = 10;
constexpr double kHitBoxHeightShare = 0.7;
constexpr double kHitBoxWidthShare = 0.8;

// The selected strings flicker in size round twice their image, by up to
// half the spread either way: the width of each first, then the height of
// each.
void flicker(ObjectList& strings, int width_spread, int height_spread) {
    each_selected(strings, [&](Sprite& s) {
        set_width(s, 2.0 * s.get_image_width() - random(width_spread) + width_spread / 2);
    });
    each_selected(strings, [&](Sprite& s) {
        set_height(s, 2.0 * s.get_image_height() - random(height_spread) + height_spread / 2);
    });
}

bool counting_down(const FrameObject& s) { return value(s, kEffectsVariable4) == 1; }
bool fired(const FrameObject& s) { return value(s, kEffectsVariable2) <= 0; }
bool warning(const FrameObject& s) { return value(s, kEffectsVariable2) <= kWarningCountdown; }

// The extension caps at 1.
void cap_beast_string_extension(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& s) {
        if (value(s, kEffectsVariable) > 1) set_value(s, kEffectsVariable, 1);
    });
}

// Counting down, growing, and an unfired string held opposite its angle
// from its anchor, as far as its extension takes it.
void extend_beast_strings(Frames& frames) {
    ObjectList& strings = frames.list(kEffectsList);
    each_selected(strings, [](Sprite& s) {
        if (counting_down(s)) add_value(s, kEffectsVariable2, -sixtieths());
    });
    narrow(frames, kEffectsList, [](const FrameObject& s) { return value(s, kEffectsVariable) < 1; }, [&] {
        each_selected(strings, [](Sprite& s) { add_value(s, kEffectsVariable, kExtensionRate * frame_delta); });
        cap_beast_string_extension(frames);
    });
    each_selected(strings, [](Sprite& s) {
        if (fired(s)) return;
        const double back = s.get_angle() - 180.0;
        const double reach = kStringReach * value(s, kEffectsVariable);
        s.set_position(value(s, kEffectsX) + cos_degrees(back) * reach, value(s, kEffectsY) + sin_degrees(back) * reach);
    });
}

// The warning strings: red only with a warning asked for and early in the
// warning.
void flash_beast_strings_red(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& s) {
        if (value(s, kEffectsVariable2) > kRedUntil && value(s, kEffectsVariable5) == 1) tint_with(s, kStringRed);
    });
}

// The fired strings: their trail, the firing moment once, and their end
// past the view's left or top edge.
void fire_beast_strings(Frames& frames) {
    ObjectList& strings = frames.list(kEffectsList);
    narrow(frames, kEffectsList, [](const FrameObject& s) { return value(s, kEffectsVariable6) >= 0; }, [&] {
        each_selected(strings, [](Sprite& s) { add_value(s, kEffectsVariable6, -kTrailEvery); });
        const Sprite& first = first_selected_of(frames, kEffectsList);
        call_spawn_effects_all_effects(frames, kBackLayerName, first.get_x(), first.get_y(),
                                       "Animation,Default3,AnimFrame,7,Filter,255,#SubOpacity,800,Angle," +
                                           number_to_string(first.get_angle()));
    });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable3, 0), [&] {
        each_selected(strings, [](Sprite& s) {
            set_value(s, kEffectsVariable3, 1);
            set_value(s, kEffectsVariable7, 0);
        });
        shake_camera(frames, kFiringShake);
        call_play_sound_all_effects(frames, 109, 2, first_selected_of(frames, kEffectsList).get_x(), -4);
    });
    const Sprite& view = reference_object(frames);
    each_selected(strings, [&](Sprite& s) {
        if (s.get_x() < view.get_x() - s.get_image_width()) s.destroy();
    });
    each_selected(strings, [&](Sprite& s) {
        if (s.get_y() < view.get_y() - s.get_image_width()) s.destroy();
    });
}

// A hit box on the player under the string, turned and sized with it.
void hit_under_string(Frames& frames, const Sprite& s) {
    Sprite& box = hit_player_at(frames, s.get_x(), s.get_y(), kStringHitDamage);
    box.set_angle(s.get_angle());
    set_height(box, kHitBoxHeightShare * s.get_scaled_height());
    set_width(box, kHitBoxWidthShare * s.get_scaled_width());
}

void update_beast_strings(Frames& frames) {
    ObjectList& strings = frames.list(kEffectsList);
    flicker(strings, 7, 5);
    extend_beast_strings(frames);
    narrow(frames, kEffectsList, warning, [&] {
        flicker(strings, 21, 21);
        each_selected(strings, [](Sprite& s) { tint_with(s, kStringWhite); });
        flash_beast_strings_red(frames);
    });
    narrow(frames, kEffectsList, fired, [&] {
        each_selected(strings, [](Sprite& s) {
            const double back = s.get_angle() - 180.0;
            const double step = kFiredSpeed * frame_delta;
            s.set_x(s.get_x() + cos_degrees(back) * step);
            s.set_y(s.get_y() + sin_degrees(back) * step);
            add_value(s, kEffectsVariable6, sixtieths());
        });
        fire_beast_strings(frames);
    });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable7, 0), [&] {
        each_selected(strings, [&](Sprite& s) { hit_under_string(frames, s); });
    });
}

// ---------------------------------------------------------------------------
// Hanging strands: they grow in, sway, and are sized by their growth.

constexpr double kStrandGrowthRate = 3;   // a second
constexpr double kStrandSwayRate = 90;    // degrees a second
constexpr double kStrandSwayAngle = 3;    // degrees

void size_beast_strands(Frames& frames) {
    ObjectList& strands = frames.list(kEffectsList);
    each_selected(strands, [](Sprite& s) {
        if (value(s, kEffectsVariable2) >= 360) add_value(s, kEffectsVariable2, -360);
    });
    each_selected(strands, [](Sprite& s) {
        if (value(s, kEffectsVariable) > 1) set_value(s, kEffectsVariable, 1);
    });
    each_selected(strands, [](Sprite& s) {
        const double growth = value(s, kEffectsVariable);
        set_width(s, 2.0 * s.get_image_width() * growth * value(s, kEffectsVariable3));
        set_height(s, 2.0 * s.get_image_height() * growth);
    });
}

void sway_beast_strands(Frames& frames) {
    each_selected(frames.list(kEffectsList), [](Sprite& s) {
        add_value(s, kEffectsVariable, kStrandGrowthRate * frame_delta);
        add_value(s, kEffectsVariable2, kStrandSwayRate * frame_delta);
        s.set_angle(static_cast<float>(kStrandSwayAngle * sin_degrees(value(s, kEffectsVariable2))));
    });
    size_beast_strands(frames);
}

// ---------------------------------------------------------------------------
// Leaves.

constexpr double kLeafMargin = 16;
constexpr double kLeafSwayRate = 360;   // degrees a second
constexpr double kLeafSwayAngle = 10;   // degrees
constexpr double kLeafLeastLimit = 100;
constexpr int kLeafLimitSpread = 250;
constexpr double kLeafFallDirection = 135;
constexpr double kLeafFallAcceleration = 80;  // pixels a second, each second

// Whether the leaf lies below the view, by more than a margin.
bool below_view(Frames& frames, const FrameObject& leaf) {
    return leaf.get_y() >= reference_object(frames).get_y() + kLeafMargin + view_height(frames);
}

void cull_white_leaves(Frames& frames) {
    ObjectList& leaves = frames.list(kEffectsList);
    const double left = reference_object(frames).get_x() - kLeafMargin;
    each_selected(leaves, [left](Sprite& leaf) {
        if (leaf.get_x() < left) leaf.destroy();
    });
    each_selected(leaves, [&](Sprite& leaf) {
        if (below_view(frames, leaf)) leaf.destroy();
    });
}

void update_falling_leaves(Frames& frames) {
    ObjectList& leaves = frames.list(kEffectsList);
    each_selected(leaves, [&](Sprite& leaf) {
        if (below_view(frames, leaf)) leaf.destroy();
    });
    each_selected(leaves, [](Sprite& leaf) {
        if (value(leaf, kEffectsMoveSpeed) > 0 || value(leaf, kEffectsVariable) != 0) return;
        set_value(leaf, kEffectsSlowDown, 0);
        set_value(leaf, kEffectsVariable, 1);
        set_value(leaf, kEffectsVariable2, kLeafLeastLimit + random(kLeafLimitSpread));
        set_value(leaf, kEffectsMoveDir, kLeafFallDirection);
    });
    each_selected(leaves, [](Sprite& leaf) {
        if (value(leaf, kEffectsVariable2) > value(leaf, kEffectsMoveSpeed) && value(leaf, kEffectsVariable) == 1) {
            add_value(leaf, kEffectsMoveSpeed, kLeafFallAcceleration * frame_delta);
        }
    });
}

bool is_white_leaf(const Sprite& leaf) { return leaf.get_animation_name() == "Whiteleaf"; }

}  // namespace beast_effects_cpp

void update_beast_fight_effects(Frames& frames) {
    using namespace beast_effects_cpp;
    narrow(frames, kEffectsList, value_equals(kEffectsType, kBeastSpikeEffect), [&] { update_beast_strings(frames); });
    narrow(frames, kEffectsList, value_equals(kEffectsType, kBeastTreeEffect), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& s) { set_value(s, kEffectsCutsceneMade, 0); });
        sway_beast_strands(frames);
    });
    narrow(frames, kEffectsList, is_white_leaf, [&] { cull_white_leaves(frames); });
    narrow(frames, kEffectsList, value_equals(kEffectsType, kBeastLeafEffect), [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& leaf) {
            add_value(leaf, kEffectsVariable3, kLeafSwayRate * frame_delta);
            leaf.set_angle(static_cast<float>(kLeafSwayAngle * sin_degrees(value(leaf, kEffectsVariable3))));
        });
        update_falling_leaves(frames);
    });
}

// ---------------------------------------------------------------------------
// Lightning, while "thundar" runs out: a bolt somewhere across the view and
// a flash over it, both just in front of the furthest-back storm sky piece.

namespace beast_effects_cpp {

constexpr double kThunderLeast = 100;
constexpr int kThunderSpread = 500;
constexpr double kBoltMargin = 128;
constexpr double kBoltBelowView = 64;
constexpr int kBoltFrame = 11;
constexpr double kBoltOpacity = 120;
constexpr double kBoltSubOpacity = 240;
constexpr float kFlashWidth = 1280;
constexpr float kFlashHeight = 720;
constexpr double kFlashDeath = 2.5;
constexpr std::uint8_t kFlashAlpha = 127;

// The storm sky piece with the smallest z-key, the first on a tie; null
// when there is none.
Sprite* furthest_back_storm_sky(Frames& frames) {
    Sprite* back = nullptr;
    each_instance_where(frames, kObject182List, value_equals(kObject182Role, kObject182StormSky), [&](Sprite& s) {
        if (back == nullptr || s.z_key < back->z_key) back = &s;
    });
    return back;
}

}  // namespace beast_effects_cpp

void strike_thunder(Frames& frames) {
    using namespace beast_effects_cpp;
    const Store w = working(frames);
    if (w.number(kThundar) > 0) return;
    Sprite* sky = furthest_back_storm_sky(frames);
    if (sky == nullptr) return;
    w.set(kThundar, kThunderLeast + random(kThunderSpread));
    const Sprite& view = reference_object(frames);
    const double x = kBoltMargin + random(double_to_int(view_width(frames) - 2 * kBoltMargin));
    Sprite& bolt = spawn_at(frames, create_Effects, x, double_to_int(view.get_y() + kBoltBelowView), kLayerFar);
    bolt.set_animation("Default3");
    bolt.force_frame(kBoltFrame);
    const int side = 2 * random(2) - 1;
    set_width(bolt, 2.0 * bolt.get_image_width() * side);
    set_value(bolt, kEffectsOpacity, kBoltOpacity);
    set_value(bolt, kEffectsSubOpacity, kBoltSubOpacity);
    bolt.move_front(*sky);
    Sprite& flash = spawn_at(frames, create_Effects, view.get_x(), view.get_y(), kLayerFar);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    flash.force_frame(kEffectsWhiteFrame);
    flash.set_width(kFlashWidth);
    flash.set_height(kFlashHeight);
    set_value(flash, kEffectsDeath, kFlashDeath);
    flash.blend_color.a = kFlashAlpha;
    flash.move_front(*sky);
}
