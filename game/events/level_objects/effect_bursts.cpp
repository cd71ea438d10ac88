// Plain effects that break apart, and effects whose animation plays once.
// A plain effect ("type" 0) showing frame 12 of "Default" breaks into four
// fast shards, one showing frame 4 or 5 into four sparks; each source
// bursts at most once. The source's position, colour and layer travel to
// the spawning routine in scratch globals, as every caller of a routine
// hands them over.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"

namespace effect_bursts_cpp {

using namespace level_objects;

// The hand-over passes the angle, x, y, colour and layer in kGlobalCounter,
// kGlobalScratch3, kGlobalScratch7, kGlobalScratch11 and
// kGlobalValueScratch24.

constexpr double kFirstAngle = 45;
constexpr double kAngleStep = 90;
constexpr int kPieces = 4;

// What sets one kind of burst apart from the other.
struct BurstPiece {
    double radius;
    const char* animation;
    int frame;     // forced, so the piece shows it stopped
    double death;  // life in sixtieths of a second
    bool tinted;   // takes the source's colour
};
constexpr BurstPiece kShard{128, "Default2", 128, 8, true};
constexpr BurstPiece kSpark{64, "Default3", 1, 3, false};
constexpr double kPieceSpeed = 1200;

// Red in the lowest byte, alpha in the highest, read as a signed 32-bit number.
double pack_color(const Color& c) {
    const std::uint32_t packed = std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) |
                                 (std::uint32_t{c.a} << 24);
    return static_cast<std::int32_t>(packed);
}

void spawn_pieces(Frames& frames, const BurstPiece& piece) {
    for (int i = 0; i < kPieces; ++i) {
        const double a = global(frames, kGlobalCounter);
        const double x = global(frames, kGlobalScratch3) + piece.radius * cos_degrees(a);
        const double y = global(frames, kGlobalScratch7) + piece.radius * sin_degrees(a);
        Sprite* effect = create_Effects(double_to_int(x), double_to_int(y));
        frames.add_instance_on_layer_value(effect, global_value(frames, kGlobalValueScratch24));
        effect->set_animation(piece.animation);
        effect->force_frame(piece.frame);
        effect->set_angle(static_cast<float>(a));
        set_value(*effect, kEffectsMoveDir, a);
        set_value(*effect, kEffectsMoveSpeed, kPieceSpeed);
        set_value(*effect, kEffectsDeath, piece.death);
        if (piece.tinted) {
            const auto packed = static_cast<std::uint32_t>(double_to_int(global(frames, kGlobalScratch11)));
            effect->blend_color.set(static_cast<int>(packed & 255u), static_cast<int>((packed >> 8) & 255u),
                                    static_cast<int>((packed >> 16) & 255u), effect->blend_color.a);
        }
        add_global(frames, kGlobalCounter, kAngleStep);
    }
}

// The sources the dispatcher selected that have not burst yet, each handed
// to the spawning routine.
void burst(Frames& frames, bool hand_over_color, void (*spawn)(Frames&)) {
    narrow_each_counted(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsVariable) == 0.0; },
                  [&](Sprite& source) {
                      set_value(source, kEffectsVariable, 1);
                      set_global(frames, kGlobalCounter, kFirstAngle);
                      set_global(frames, kGlobalScratch3, source.exact_x);
                      set_global(frames, kGlobalScratch7, source.exact_y);
                      if (hand_over_color) {
                          set_global(frames, kGlobalScratch11, pack_color(source.blend_color));
                      }
                      global_value(frames, kGlobalValueScratch24).set_number(layer_index_of(source));
                      spawn(frames);
                  });
}

// Animations that play once; an effect showing one is destroyed when it ends.
constexpr std::array<std::string_view, 10> kOneShotAnimations = {
    "Explosion 1", "Explosion 2", "Explosion 3", "Blue Puff", "Red Puff",
    "Green Puff",  "Smoke 1",     "Smoke 2",     "Splat",     "His Bolt",
};

}  // namespace effect_bursts_cpp

void update_default_burst_shards(Frames& frames) { effect_bursts_cpp::burst(frames, true, spawn_default2_shards); }

void spawn_default2_shards(Frames& frames) { effect_bursts_cpp::spawn_pieces(frames, effect_bursts_cpp::kShard); }

void update_default_burst_sparks(Frames& frames) { effect_bursts_cpp::burst(frames, false, spawn_default3_sparks); }

void spawn_default3_sparks(Frames& frames) { effect_bursts_cpp::spawn_pieces(frames, effect_bursts_cpp::kSpark); }

void mark_self_destroying_animations(Frames& frames) {
    using namespace level_objects;
    // One walk of the selection for all the names, not one for each: a mark
    // is all that each name's walk gave, and a second mark changes nothing.
    static const auto animations = [] {
        std::array<std::string, effect_bursts_cpp::kOneShotAnimations.size()> names;
        std::copy(effect_bursts_cpp::kOneShotAnimations.begin(), effect_bursts_cpp::kOneShotAnimations.end(),
                  names.begin());
        return names;
    }();
    each_selected(frames.list(kEffectsList), [](Sprite& s) {
        if (std::any_of(animations.begin(), animations.end(), [&](const std::string& a) { return s.is_animation(a); })) {
            set_value(s, kEffectsAnimDestroy, 1);
        }
    });
}
