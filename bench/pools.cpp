// Creating and destroying 10,000 instances through the pools: creation,
// placement, the commit, destroy and the destroy-queue pass.
#include <benchmark/benchmark.h>

#include "runtime/frames.h"
#include "runtime/object_pool.h"

namespace {

// Types 10 to 13 and layers 0 and 1 both follow from i, so even types land on layer 0 and odd ones
// on layer 1.
void BM_CreateAndDestroyInstances(benchmark::State& state) {
    Frames frames;
    frames.resize_layers(2);
    frames.setup_layer(0, 1.0, 1.0, true, 0, 0, "Back");
    frames.setup_layer(1, 1.0, 1.0, true, 0, 0, "Front");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            frames.add_instance(create_in_pool<FrameObject>(i, i, 10 + i % 4), i % 2);
        }
        frames.commit_new_instances();
        for (int t = 10; t < 14; ++t) {
            ObjectList& list = frames.list(t);
            // Instances sit at 1 and up in a list; index 0 is skipped because it is none of those
            // created here.
            for (int i = 1; i < list.count(); ++i) {
                list.instance(i)->destroy();
            }
        }
        frames.process_destroy_queue();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateAndDestroyInstances);

void BM_PoolAllocateRelease(benchmark::State& state) {
    std::vector<FrameObject*> live(10000);
    for (auto _ : state) {
        for (auto& o : live) {
            o = create_in_pool<FrameObject>(0, 0, 1);
        }
        // All 10,000 are live before the first is released, so a pass cannot get by with handing
        // one slot back and forth.
        for (FrameObject* o : live) {
            o->dispose();
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PoolAllocateRelease);

}  // namespace
