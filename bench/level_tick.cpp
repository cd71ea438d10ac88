// One tick of the "Level" event tree on the frame as its set-up leaves it,
// plus 2,000 "Effects" and 200 "NPC" instances, with a room loaded (the
// level groups on) and most groups still empty: the base line against
// which the cost of every later group is measured.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/definitions/creators.h"
#include "game/definitions/level_setup.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/named_variables.h"
#include "game/events/level/level.h"
#include "runtime/game_manager.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"

namespace {

constexpr int kEffectCount = 2000;
constexpr int kNpcCount = 200;
// A few of the kinds the tree places every tick, the rest inert.
constexpr double kEffectTypes[] = {0, 0, 0, 0, 0, 0, 0, 16, 47, 3};

class LevelBench {
public:
    LevelBench() {
        frames.globals = globals.get();
        for (Hashtable** store : {&frames.working_store, &frames.progress_store, &frames.settings_store,
                                  &frames.slot_summary_store, &frames.keyed_counter_store}) {
            *store = create_in_pool<Hashtable>(0, 0, 143);
        }
        fill_list_defaults(frames);
        set_initial_globals(globals.get());
        setup_level_frame(frames);
        // As the room switch leaves it once a room is loaded.
        set_flag(frames, LevelFlag::kLevelGroups, true);
        frame_delta = 1.0 / 60.0;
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
        // The first tick is the room start; measure the ticks after it.
        tick();
    }
    ~LevelBench() {
        frames.clear_frame();
        for (Hashtable* store : {frames.working_store, frames.progress_store, frames.settings_store,
                                 frames.slot_summary_store, frames.keyed_counter_store}) {
            store->dispose();
        }
    }

    void tick() {
        run_level_events(frames);
        frames.process_destroy_queue();
        frames.frame_time += frame_delta;
        ++frames.loop_count;
    }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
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
