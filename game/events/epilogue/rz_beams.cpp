// The blinking effects of the paired fight: the light column's particles,
// white and grey by turns, and the beams of a heavy shot's cross, red and
// white by turns, which hurt what they touch in their first quarter second
// and then shrink away. The fight's root tints them white or red and moves
// their clocks on before these run.
#include "game/events/epilogue/rz_fight.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace rz_beams_cpp {

constexpr Color kGrey{192, 192, 192, 255};
// A particle's blink clock ("variable"): grey from kParticleGrey, round
// again at kParticleCycle.
constexpr double kParticleGrey = 2.5;
constexpr double kParticleCycle = 5;
// A beam's blink clock ("variable2"): white from kBeamWhite, back by
// kBeamCycle from kBeamWrap on, so that later cycles start at 0.5.
constexpr double kBeamWhite = 3;
constexpr double kBeamWrap = 4.5;
constexpr double kBeamCycle = 4;
// A beam's age ("variable") at which it stops hurting and shrinks.
constexpr double kBeamHurtsUntil = 15;

bool at_least(const FrameObject& e, int k, double x) { return value(e, k) >= x; }

}  // namespace rz_beams_cpp

void blink_light_column_particles(Frames& frames) {
    using namespace rz_beams_cpp;
    narrow_each(frames, kEffectsList, [](const Sprite& p) { return at_least(p, kEffectsVariable, kParticleGrey); },
                [](Sprite& p) { tint_with(p, kGrey); });
    narrow_each(frames, kEffectsList, [](const Sprite& p) { return at_least(p, kEffectsVariable, kParticleCycle); },
                [](Sprite& p) { add_value(p, kEffectsVariable, -kParticleCycle); });
}

void update_beams(Frames& frames) {
    using namespace rz_beams_cpp;
    narrow_each(frames, kEffectsList, [](const Sprite& b) { return at_least(b, kEffectsVariable2, kBeamWhite); },
                [](Sprite& b) { tint_with(b, Color::white()); });
    narrow_each(frames, kEffectsList, [](const Sprite& b) { return at_least(b, kEffectsVariable2, kBeamWrap); },
                [](Sprite& b) { add_value(b, kEffectsVariable2, -kBeamCycle); });
    // One hit box for each beam that touches the player.
    narrow_each(frames, kEffectsList, [](const Sprite& b) { return value(b, kEffectsVariable) < kBeamHurtsUntil; },
                [&](const Sprite& b) { hit_player_on_overlap(frames, b); });
    narrow_each(frames, kEffectsList, [](const Sprite& b) { return at_least(b, kEffectsVariable, kBeamHurtsUntil); },
                [](Sprite& b) {
                    set_value(b, kEffectsResize, -300);
                    set_value(b, kEffectsFixWidth, rz::kCrossBeamWidth);
                });
}
