// Narrowing the selection of a list of 2,000 instances, inside a saved
// and restored selection as event code does it; pairing the selected
// instances of one list with those of another, at n and 8n pairs; and a
// loop over the n instances of a list that narrows to each in turn and
// narrows again inside, at n and 8n (each linear: the time of 8n some 8
// times that of n, not 64).
#include <benchmark/benchmark.h>

#include "game/events/vocabulary/selection_steps.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"

namespace {

constexpr int kListType = 10;

void fill(Frames& frames, int n) {
    frames.resize_layers(1);
    frames.setup_layer(0, 1.0, 1.0, true, 0, 0, "Game");
    for (int i = 0; i < n; ++i) {
        FrameObject* o = frames.add_instance(create_in_pool<FrameObject>(i, i, kListType), 0);
        set_value(*o, 0, i % 7);
    }
    frames.commit_new_instances();
}

void BM_NarrowSelection(benchmark::State& state) {
    Frames frames;
    fill(frames, 2000);
    ObjectList& list = frames.list(kListType);
    list.select_all();
    for (auto _ : state) {
        SelectionScope scope(frames.selection_stack, list);
        int kept = keep_if(list, [](FrameObject& o) { return value(o, 0) == 3; });
        kept = keep_if(list, [](FrameObject& o) { return o.x > 1000; });
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_NarrowSelection);

void BM_ForEachSelected(benchmark::State& state) {
    Frames frames;
    fill(frames, 2000);
    ObjectList& list = frames.list(kListType);
    list.select_all();
    for (auto _ : state) {
        double sum = 0;
        each_selected_counted<FrameObject>(frames, list,
                                           [&](FrameObject& o) { sum += value(o, 0) * frames.foreach_index; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ForEachSelected);

// Each instance of a list of n alone in turn, by one index of the list,
// and a narrowing nested in it, as a loop over owners runs a body's steps:
// each nested save holds the one selected instance, not the list.
void BM_NarrowingNestedInOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Frames frames;
    fill(frames, n);
    ObjectList& list = frames.list(kListType);
    for (int i = 1; i <= n; ++i) set_value(*list.instance(i), 1, i);
    for (auto _ : state) {
        list.select_all();
        NarrowingByValue owners(frames, kListType, 1);
        int acted = 0;
        for (int i = 1; i <= n; ++i) {
            owners.narrow(i, [&] {
                narrow(frames, kListType, [](const FrameObject& o) { return value(o, 0) == 3; }, [&] { ++acted; });
            });
        }
        benchmark::DoNotOptimize(acted);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_NarrowingNestedInOne)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond)->Complexity();

// A list of n entries (one instance, n times) paired entry by entry with
// another, as a narrowing test and as a walk over the pairs.
void BM_PairedSelections(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FrameObject* a = create_in_pool<FrameObject>(0, 0, kListType);
    FrameObject* b = create_in_pool<FrameObject>(0, 0, kListType);
    ObjectList firsts;
    ObjectList seconds;
    for (int i = 0; i < n; ++i) {
        firsts.add_linked(a);
        seconds.add_linked(b);
    }
    seconds.select_all();
    for (auto _ : state) {
        firsts.select_all();
        int kept = keep_if(firsts, paired_with(seconds, [](const FrameObject& x, const FrameObject& y) {
                               return x.x == y.x;
                           }));
        each_selected_pair<FrameObject, FrameObject>(firsts, seconds,
                                                     [&](FrameObject& x, FrameObject& y) { kept += x.y == y.y; });
        benchmark::DoNotOptimize(kept);
    }
    state.SetComplexityN(n);
    a->dispose();
    b->dispose();
}
BENCHMARK(BM_PairedSelections)->Arg(50000)->Arg(400000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
