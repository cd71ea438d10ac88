// Forest trees: background trees that sprout from nothing to full size on
// an easing curve, the first of each planting bursting out of the ground
// with a shake, goop and clods, and that sway round their base, wildly at
// first and calmer with time; far trees stand still. A tree can also be
// placed grown and calm.
#include "game/definitions/creators.h"
#include "game/definitions/values/object223.h"
#include "game/events/mechanics/children.h"

namespace forest_trees_cpp {

constexpr const char* kFarTree = "5";
constexpr double kGrowthRate = 2.5;  // of the growth still to come, a second

// Sway amplitude in degrees and sway speed in degrees a second: each calms
// down to its floor and never leaves its range.
constexpr double kCalmSway = 1.5;
constexpr double kSwayCalmsAbove = 2;
constexpr double kWildestSway = 45;
constexpr double kSwayCalming = 12;
constexpr double kCalmSpeed = 100;
constexpr double kFastestSpeed = 1000;
constexpr double kSpeedCalming = 80;

constexpr const char* kGoop = "Default2";
constexpr int kGoopFrame = 107;
constexpr double kSideOffset = 32;
constexpr int kClods = 7;

// A mirror of 0 is taken as 1, so that a tree placed grown with no mirror
// given is still seen.
double mirror_of(const FrameObject& t) {
    const double m = value(t, kTreeMirror);
    return m == 0 ? 1 : m;
}

// Twice the image at full growth.
void size_to_growth(Sprite& t) {
    const double growth = value(t, kTreeGrowth);
    set_width(t, t.get_image_width() * 2 * growth * mirror_of(t));
    set_height(t, t.get_image_height() * 2 * growth);
}

Sprite& goop(Frames& frames, double x, double y, int layer, const char* animation, int frame) {
    Sprite& e = spawn_at(frames, create_Effects, x, y, layer);
    e.set_animation(animation);
    e.force_frame(frame);
    return e;
}

void scale_by(Sprite& e, double factor) {
    set_width(e, e.get_scaled_width() * factor);
    set_height(e, e.get_scaled_height() * factor);
}

// Global value 0 is the side of the next splash; the second splash leaves
// it at -1, so the cloud and the blast sit on the left.
void splash(Frames& frames, const Sprite& f, int layer) {
    const double side = global(frames, kGlobalCounter);
    Sprite& s = goop(frames, f.x + kSideOffset * side, f.y, layer, kGoop, kGoopFrame);
    scale_by(s, 0.25);
    set_value(s, kEffectsAngle, side * -200);
    set_value(s, kEffectsResize, 300);
    set_value(s, kEffectsMoveDir, (random(45) + 22.5) * side - 90);
    set_value(s, kEffectsMoveSpeed, 800);
    set_value(s, kEffectsSlowDown, 1200);
    set_value(s, kEffectsOpacity, 300);
    set_value(s, kEffectsSubOpacity, 300);
    set_global(frames, kGlobalCounter, -1);
}

void cloud(Frames& frames, const Sprite& f, int layer) {
    Sprite& c = goop(frames, f.x + kSideOffset * global(frames, kGlobalCounter), f.y, layer, kGoop, kGoopFrame);
    scale_by(c, 0.5);
    set_value(c, kEffectsAngle, random(200) - 100);
    set_value(c, kEffectsResize, 100);
    set_value(c, kEffectsMoveDir, -90);
    set_value(c, kEffectsMoveSpeed, 40);
    set_value(c, kEffectsOpacity, 150);
    set_value(c, kEffectsSubOpacity, 100);
}

// Global value 3 is the side of the next clod; the clods take turns.
void clod(Frames& frames, const Sprite& f, int layer) {
    Sprite& c = goop(frames, f.x, f.y, layer, "Default3", random(7) + 30);
    const double width = c.get_image_width() * 2;
    set_width(c, random(2) == 0 ? -width : width);
    set_value(c, kEffectsMoveDir, (random(500) + 100) * global(frames, kGlobalScratch3));
    set_value(c, kEffectsMoveSpeed, -1000);
    set_value(c, kEffectsGravity, -random(500) - 500);
    set_value(c, kEffectsOpacity, random(200) + 600);
    set_value(c, kEffectsSubOpacity, 400);
    set_value(c, kEffectsAngle, random(1400) - 700);
    set_global(frames, kGlobalScratch3, -global(frames, kGlobalScratch3));
}

void blast(Frames& frames, const Sprite& f, int layer) {
    Sprite& b = spawn_at(frames, create_Effects, f.x + kSideOffset * global(frames, kGlobalCounter), f.y - kSideOffset,
                         layer);
    b.set_animation("Goop Blast");
    b.set_animation_speed(8);
    scale_by(b, 2);
    set_value(b, kEffectsAnimDestroy, 1);
    set_value(b, kEffectsMoveDir, -90);
    set_value(b, kEffectsMoveSpeed, 40);
}

// Only the first tree of a planting shows frame 1, so a planting bursts
// once; far trees burst without a sound.
void burst(Frames& frames) {
    ObjectList& trees = frames.list(kObject223List);
    narrow(frames, kObject223List, [](const Sprite& t) { return t.get_frame() == 1; }, [&] {
        const Sprite& f = *static_cast<Sprite*>(trees.first_selected());
        const int layer = layer_index_of(f);
        set_value(camera(frames), kScrollShake, random(6) + 5);
        set_global(frames, kGlobalCounter, 1);
        set_global(frames, kGlobalScratch3, 1);
        const Sprite* near_tree = nullptr;
        each_selected(trees, [&](const Sprite& t) {
            if (near_tree == nullptr && !t.is_animation(kFarTree)) near_tree = &t;
        });
        if (near_tree != nullptr) {
            call_play_sound_on_channel_all_object223(frames, 100, (random(300) + 750) / 1000.0, near_tree->x, -13, 39);
            call_play_sound_on_channel_all_object223(frames, 109, (random(200) + 800) / 1000.0, near_tree->x, -14, 38);
        }
        splash(frames, f, layer);
        splash(frames, f, layer);
        cloud(frames, f, layer);
        for (int i = 0; i < kClods; ++i) {
            clod(frames, f, layer);
        }
        blast(frames, f, layer);
    });
}

}  // namespace forest_trees_cpp

void update_forest_trees(Frames& frames) {
    using namespace forest_trees_cpp;
    select_each_where(frames, kObject223List, value_equals(kTreePlaceGrown, 1), [](Sprite& t) {
        set_value(t, kTreePlaceGrown, 0);
        set_value(t, kTreeHandled, 1);
        set_value(t, kTreeGrowth, 1);
        size_to_growth(t);
        set_value(t, kTreeSwayAmplitude, kCalmSway);
        set_value(t, kTreeSwaySpeed, kCalmSpeed);
    });
    select_where(frames, kObject223List, value_equals(kTreeHandled, 0), [&] {
        each_selected(frames.list(kObject223List), [](FrameObject& t) { set_value(t, kTreeHandled, 1); });
        burst(frames);
    });
    select_each_where(frames, kObject223List, value_equals(kTreeMirror, 0),
                      [](FrameObject& t) { set_value(t, kTreeMirror, 1); });
    select_each_where(frames, kObject223List, [](const FrameObject& t) { return value(t, kTreeGrowth) < 1; },
                      [](Sprite& t) {
                          const double growth = value(t, kTreeGrowth);
                          set_value(t, kTreeGrowth,
                                    std::clamp(growth + (1 - growth) * kGrowthRate * frame_delta, 0.0, 1.0));
                          size_to_growth(t);
                      });
    select_each_where(frames, kObject223List, [](const Sprite& t) { return !t.is_animation(kFarTree); },
                      [](Sprite& t) {
                          t.set_angle(static_cast<float>(value(t, kTreeSwayAmplitude) *
                                                         sin_degrees(value(t, kTreeSwayPhase) - value(t, kTreePhaseOffset))));
                          add_value(t, kTreeSwayPhase, value(t, kTreeSwaySpeed) * frame_delta);
                          if (value(t, kTreeSwayPhase) >= 360) add_value(t, kTreeSwayPhase, -360);
                      });
    select_each_where(frames, kObject223List, [](const FrameObject& t) { return value(t, kTreeSwayAmplitude) > kSwayCalmsAbove; },
                      [](FrameObject& t) {
                          set_value(t, kTreeSwayAmplitude, std::clamp(value(t, kTreeSwayAmplitude) - kSwayCalming * frame_delta,
                                                                 kCalmSway, kWildestSway));
                      });
    select_each_where(frames, kObject223List, [](const FrameObject& t) { return value(t, kTreeSwaySpeed) > kCalmSpeed; },
                      [](FrameObject& t) {
                          set_value(t, kTreeSwaySpeed, std::clamp(value(t, kTreeSwaySpeed) - kSpeedCalming * frame_delta,
                                                               kCalmSpeed, kFastestSpeed));
                      });
}
