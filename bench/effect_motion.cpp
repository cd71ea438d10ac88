// The effect motion group over a busy screen: 2,000 Effects that move,
// spin and fade in forever (none of them ends), so every tick walks the
// same list through all of the group's passes.
#include <benchmark/benchmark.h>

#include "bench/level_frame.h"
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"

namespace {

constexpr int kEffectCount = 2000;

class EffectMotionBench : public LevelFrame {
public:
    EffectMotionBench() {
        for (int i = 0; i < kEffectCount; ++i) {
            Sprite* e = create_Effects(i % 1280, (i * 7) % 720);
            frames.add_instance(e, 3);
            set_value(*e, kEffectsMoveSpeed, 30 + i % 50);
            set_value(*e, kEffectsMoveDir, i % 360);
            set_value(*e, kEffectsAngle, i % 3 == 0 ? 90 : 0);
            set_value(*e, kEffectsOpacity, 50);
            set_value(*e, kEffectsSubOpacity, i % 4 == 0 ? -10 : 0);
        }
        frames.commit_new_instances();
    }
};

void BM_EffectMotion(benchmark::State& state) {
    EffectMotionBench bench;
    for (auto _ : state) {
        update_effect_motion(bench.frames);
    }
    state.SetItemsProcessed(state.iterations() * kEffectCount);
}
BENCHMARK(BM_EffectMotion)->Unit(benchmark::kMicrosecond);

}  // namespace
