// One tick of the "Level" event tree on the frame as its set-up leaves it,
// plus 2,000 "Effects" and 200 "NPC" instances, with a room loaded (the
// level groups on) and most groups still empty: the base line against
// which the cost of every later group is measured.
#include <benchmark/benchmark.h>

#include <iterator>

#include "bench/level_crowd.h"
#include "bench/level_frame.h"
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/rooms/rooms.h"

namespace {

using namespace level_crowd;

class LevelBench : public LevelFrame {
public:
    LevelBench() {
        // As the room switch leaves it once a room is loaded.
        set_flag(frames, LevelFlag::kLevelGroups, true);
        for (int i = 0; i < kEffectCount; ++i) {
            Sprite* e = create_Effects(i % 1280, (i * 7) % 720);
            frames.add_instance(e, 3);
            set_value(*e, kEffectsType, kEffectTypes[i % std::size(kEffectTypes)]);
        }
        for (int i = 0; i < kNpcCount; ++i) {
            Sprite* npc = create_NPC((i * 13) % 1280, 400);
            frames.add_instance(npc, 2);
            set_value(*npc, kNpcType, i % 50);
        }
        frames.commit_new_instances();
        // The first tick is the room start; measure the ticks after it. No
        // room file is here, so the room counts as loaded from then on, as
        // a load that ends leaves it: one that cannot load would leave play.
        tick();
        set_value(level_controller(frames), kLevelControllerLoadRequest, kLoadIdle);
    }

    void tick() {
        run_level_events(frames);
        frames.process_destroy_queue();
        frames.frame_time += frame_delta;
        ++frames.loop_count;
    }
};

void BM_LevelTick(benchmark::State& state) {
    LevelBench bench;
    for (auto _ : state) {
        bench.tick();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelTick)->Unit(benchmark::kMicrosecond);

}  // namespace
