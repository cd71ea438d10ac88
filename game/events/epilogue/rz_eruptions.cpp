// The eruptions of the paired fight: bursts of goo that shoot up from the
// floor, widen, hurt a player standing in them and sink again. A chain head
// adds the next segment to its right once it has grown, until the chain
// passes the right of the view.
#include <cmath>
#include <string>

#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/value.h"

namespace rz_eruptions_cpp {

// A segment's stages.
constexpr double kGrowing = 0;
constexpr double kFullWidth = 1;
constexpr double kShrinking = 2;

constexpr double kWidthSpeed = 1000;  // pixels a second, growing and shrinking
constexpr double kChainDue = 30;      // clock
constexpr double kTrembleUntil = 35;  // clock
constexpr double kShrinkFrom = 60;    // clock
constexpr double kChainStep = 212;    // pixels to the next segment
constexpr double kHurtReach = 0.45;   // of the scaled width, either side
constexpr double kHurtBelowTop = 32;
constexpr double kDamage = 15;

double clock(const FrameObject& s) { return value(s, kEruptionClock); }

void start_eruption_segment(Frames& frames, Sprite& s) {
    shake_camera(frames, 10, 12);
    call_play_sound_on_channel_all_effects(frames, 53, 0.5, s.exact_x, -2, 44);
    call_play_sound_on_channel_all_effects(frames, 87, 0.85, s.exact_x, 0, 42);
    call_spawn_effects_all_effects(frames, kFrontLayerName, s.exact_x, s.exact_y + 32, rz::kGoopBlast);
    s.set_visible(true);
    s.set_animation("Default3");
    s.force_frame(43);
    set_width(s, s.get_image_width() * 0.1);
}

void add_to_width(Sprite& s, double pixels) { set_width(s, s.get_scaled_width() + pixels); }

// The growing segments selected.
void finish_eruption_growth(Frames& frames) {
    narrow_each(
        frames, kEffectsList, [](const Sprite& s) { return s.get_scaled_width() >= 2 * s.get_image_width(); },
        [](Sprite& s) {
            set_width(s, 2 * s.get_image_width());
            set_value(s, kEruptionStage, kFullWidth);
        });
    each_selected(frames.list(kEffectsList), keep_height_in_proportion);
}

// The segments that start shrinking selected; F is the first of them.
void spawn_eruption_debris(Frames& frames) {
    const FrameObject& first = *frames.list(kEffectsList).first_selected();
    for (int i = 0; i < 3; ++i) {
        const int direction = random(200) - 100;
        const int gravity = -400 - random(300);
        const int angle = random(800) - 400;
        call_spawn_effects_all_effects(frames, kFrontLayerName, first.exact_x, first.exact_y,
                                       "AnimFrame,44,Width*,4,Height*,4,#Angle," + int_to_string(angle) +
                                           ",#Resize,-500,#MoveSpeed,-1200,#Gravity," + int_to_string(gravity) +
                                           ",#MoveDir," + int_to_string(direction));
    }
}

// The shrinking segments selected. A segment goes in the first tick its
// width is below 0, not at 0 itself.
void shrink_eruption_segment(Frames& frames) {
    ObjectList& segments = frames.list(kEffectsList);
    narrow(frames, kEffectsList, value_equals(kEruptionStage, kFullWidth), [&] {
        call_play_sound_on_channel_all_effects(frames, 12, 0.5, segments.first_selected()->exact_x, -8, 45);
        each_selected(segments, [](Sprite& s) { set_value(s, kEruptionStage, kShrinking); });
        spawn_eruption_debris(frames);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return s.get_scaled_width() < 0; },
                [](Sprite& s) { s.destroy(); });
    each_selected(segments, keep_height_in_proportion);
}

void hurt_player_under_eruption(Frames& frames, const Sprite& s) {
    const bool under = std::abs(s.exact_x - player_x(frames)) <= s.get_scaled_width() * kHurtReach;
    if (under && player_y(frames) > s.get_box_edge(1) + kHurtBelowTop) hit_player(frames, kDamage);
}

}  // namespace rz_eruptions_cpp

void run_eruption_chain(Frames& frames) {
    using namespace rz_eruptions_cpp;
    ObjectList& segments = frames.list(kEffectsList);
    narrow_each(frames, kEffectsList, value_equals(kEruptionClock, 0), [&](Sprite& s) { start_eruption_segment(frames, s); });
    each_selected(segments, [](Sprite& s) { add_value(s, kEruptionClock, sixtieths()); });
    each_selected(segments, [](Sprite& s) { s.set_angle(0); });
    narrow(frames, kEffectsList, value_equals(kEruptionStage, kGrowing), [&] {
        each_selected(segments, [](Sprite& s) { add_to_width(s, kWidthSpeed * frame_delta); });
        finish_eruption_growth(frames);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return clock(s) < kTrembleUntil; },
                [](Sprite& s) { s.set_angle(static_cast<float>(random(5) - 2)); });
    // Heads due together all stop being heads, but only the first adds a
    // successor.
    const double chain_end = reference_object(frames).exact_x + view_width(frames);
    narrow(
        frames, kEffectsList,
        [&](const Sprite& s) { return clock(s) >= kChainDue && value(s, kEruptionChainHead) == 1 && s.exact_x < chain_end; },
        [&] {
            each_selected(segments, [](Sprite& s) { set_value(s, kEruptionChainHead, 0); });
            const FrameObject& first = *segments.first_selected();
            call_spawn_effects_n_all_effects(frames, layer_index_of(first), first.exact_x + kChainStep, first.exact_y,
                                             "#Type," + number_to_string(kEruptionSegmentEffect) + ",Invisible,#Variable5,1");
        });
    narrow(frames, kEffectsList, [](const Sprite& s) { return clock(s) >= kShrinkFrom; }, [&] {
        each_selected(segments, [](Sprite& s) { add_to_width(s, -kWidthSpeed * frame_delta); });
        shrink_eruption_segment(frames);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEruptionStage) < kShrinking; },
                [&](const Sprite& s) { hurt_player_under_eruption(frames, s); });
}
