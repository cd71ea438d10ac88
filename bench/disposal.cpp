// Many instances leaving in one destroy pass, all in one list and one grid
// cell: the removals from a list, the removals and moves out of a cell, and
// the whole pass, at n and 8n (linear: the time of 8n some 8 times that of
// n, not 64).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/collision.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"

namespace {

constexpr int kListType = 10;
constexpr int kQualifier = 272;

// Instances with a box, all in the first grid cell.
class Body : public FrameObject {
public:
    Body(int x, int y) : FrameObject(x, y, kListType), own(this, CollisionShape::Form::kBox) {
        shape = &own;
        width = height = 20;
        own.update_box_from_owner();
    }
    void dispose() override { dispose_to_pool<Body>(this); }
    CollisionShape own;
};

// The instances in the order they go: shuffled, as enemies die.
template <typename T>
void shuffle(std::vector<T>& items) {
    std::mt19937 random(17);
    std::shuffle(items.begin(), items.end(), random);
}

void BM_ListRemovals(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<FrameObject*> instances;
    for (int i = 0; i < n; ++i) instances.push_back(create_in_pool<FrameObject>(0, 0, kListType));
    std::vector<FrameObject*> leaving = instances;
    shuffle(leaving);
    for (auto _ : state) {
        state.PauseTiming();
        ObjectList list;
        for (FrameObject* o : instances) list.add_linked(o);
        state.ResumeTiming();
        list.remove_each(leaving);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetComplexityN(n);
    for (FrameObject* o : instances) o->dispose();
}
BENCHMARK(BM_ListRemovals)->Arg(25000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

// Removed (or moved to the next cell) one after another.
template <bool kMoveOut>
void grid_leaving(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FrameObject* owner = create_in_pool<FrameObject>(0, 0, kListType);
    CollisionGrid grid;
    grid.init(1024, 256);
    std::vector<int> ids;
    for (auto _ : state) {
        state.PauseTiming();
        ids.clear();
        for (int i = 0; i < n; ++i) ids.push_back(grid.add_proxy(owner, Box{i % 200, i % 200, i % 200 + 20, i % 200 + 20}));
        shuffle(ids);
        state.ResumeTiming();
        for (int id : ids) {
            if (kMoveOut) {
                grid.move_proxy(id, Box{600, 10, 620, 30});
            } else {
                grid.remove_proxy(id);
            }
        }
        state.PauseTiming();
        if (kMoveOut) {
            for (int id : ids) grid.remove_proxy(id);
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    owner->dispose();
}

void BM_GridRemovals(benchmark::State& state) { grid_leaving<false>(state); }
BENCHMARK(BM_GridRemovals)->Arg(25000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_GridMovesOut(benchmark::State& state) { grid_leaving<true>(state); }
BENCHMARK(BM_GridMovesOut)->Arg(25000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole pass: a type list, a qualifier list, the grid cell, and a
// quarter of the instances still waiting for the commit.
void BM_DestroyPass(benchmark::State& state) {
    static const int qualifiers[] = {kQualifier, 0};
    const int n = static_cast<int>(state.range(0));
    Frames frames;
    frames.frame_width = 256;
    frames.frame_height = 256;
    frames.resize_layers(1);
    frames.setup_layer(0, 1.0, 1.0, true, 0, 0, "Game");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<FrameObject*> crowd;
        for (int i = 0; i < n; ++i) {
            FrameObject* o = create_in_pool<Body>(i % 200, i % 200);
            o->qualifiers = qualifiers;
            crowd.push_back(frames.add_instance(o, 0));
            if (i == n - n / 4) frames.commit_new_instances();
        }
        shuffle(crowd);
        for (FrameObject* o : crowd) o->destroy();
        state.ResumeTiming();
        frames.process_destroy_queue();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyPass)->Arg(25000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
