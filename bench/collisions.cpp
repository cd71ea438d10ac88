// Overlap tests of one instance against a list of 2,000: every pair tested
// in turn, and the same through the layer's collision grid; and whether it
// overlaps any instance of a list of n and of 8n spread as thinly, walked
// and through the list's overlap index (a time that stays the same from n
// to 8n is what keeps a crowd's obstacle tests from growing with its square).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "assets/image.h"
#include "runtime/collision.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"

namespace {

// Instance whose collision shape is a member of the object itself, so creating one from the pool
// brings its shape along. The base class gets only a pointer to that member, set in the
// constructor body because own is constructed after the base. The image is borrowed and must
// outlive the instance.
class BenchShape : public FrameObject {
public:
    BenchShape(int x, int y, int type_id, const Image* image) : FrameObject(x, y, type_id), own(this, CollisionShape::Form::kSprite) {
        shape = &own;
        own.image = image;
        own.hotspot_x = image->hotspot_x;
        own.hotspot_y = image->hotspot_y;
    }
    // Goes back to the pool under the same type that create_in_pool was given.
    void dispose() override { dispose_to_pool<BenchShape>(this); }
    CollisionShape own;
};

// Builds a filled disc as a mask of one bit per pixel, row after row with no padding between rows.
// A 48-pixel disc takes 2,304 bits, which is 72 words; the + 31 rounds up for sizes that do not
// fill the last word.
Image make_disc(int size) {
    Image image;
    image.width = image.height = static_cast<std::int16_t>(size);
    image.hotspot_x = image.hotspot_y = static_cast<std::int16_t>(size / 2);
    image.alpha_mask.assign(static_cast<std::size_t>((size * size + 31) / 32), 0u);
    const int r = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((x - r) * (x - r) + (y - r) * (y - r) <= r * r) {
                // With size 48, pixel (24, 1) is bit 72: word 2, bit 8.
                const auto bit = static_cast<std::size_t>(y * size + x);
                image.alpha_mask[bit / 32] |= 1u << (bit % 32);
            }
        }
    }
    return image;
}

// disc is declared before frames, so it is built first and destroyed last: the instances point to
// it.
struct Scene {
    static constexpr int kListType = 10;

    explicit Scene(int count = 2000) : disc(make_disc(48)) {
        // The width grows with the count while the height stays, which keeps the density equal:
        // 2,000 instances get 4,096 pixels, 16,000 get 32,768.
        frames.frame_width = 4096 * count / 2000;
        frames.frame_height = 2048;
        frames.resize_layers(1);
        frames.setup_layer(0, 1.0, 1.0, true, 0, 0, "Game");
        // A fixed seed, so that repeated runs of one build meet the same layout.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> x_of(0, frames.frame_width - 1);
        std::uniform_int_distribution<int> y_of(0, 2047);
        for (int i = 0; i < count; ++i) {
            auto* o = create_in_pool<BenchShape>(x_of(random), y_of(random), kListType, &disc);
            if (i % 3 == 0) {
                o->own.scale_x = 1.5f;
                o->own.scale_y = 1.5f;
            }
            frames.add_instance(o, 0);
        }
        frames.commit_new_instances();
        probe = create_in_pool<BenchShape>(2048, 1024, 1, &disc);
        frames.add_instance(probe, 0);
    }

    Image disc;
    Frames frames;
    BenchShape* probe = nullptr;
};

void BM_OverlapAgainstWholeList(benchmark::State& state) {
    Scene scene;
    ObjectList& list = scene.frames.list(Scene::kListType);
    int step = 0;
    for (auto _ : state) {
        // Moves the probe on each pass so that no single spot decides the time. It stays within x
        // 64 to 4031 and y 64 to 1983; step 41 gives x = 64 + 3977 % 3968 = 73.
        scene.probe->set_position(64 + (step * 97) % 3968, 64 + (step * 53) % 1920);
        ++step;
        int hits = 0;
        for (int i = 1; i < list.count(); ++i) {
            hits += scene.probe->overlaps(*list.instance(i)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_OverlapAgainstWholeList);

void BM_OverlapThroughGrid(benchmark::State& state) {
    Scene scene;
    Layer& layer = scene.frames.layer(0);
    std::vector<FrameObject*> candidates;
    int step = 0;
    for (auto _ : state) {
        scene.probe->set_position(64 + (step * 97) % 3968, 64 + (step * 53) % 1920);
        ++step;
        candidates.clear();
        layer.grid.query_visible(scene.probe->shape->box, candidates);
        int hits = 0;
        for (FrameObject* o : candidates) {
            // The grid only narrows the choice by box; the overlap test still decides each
            // candidate.
            hits += scene.probe->overlaps(*o) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // Counts the whole list, not the candidates, so that the rate compares directly with the full
    // walk.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_OverlapThroughGrid);

// Shared body, so that the walk and the index meet the same sequence of probe positions.
void overlaps_any_instance_of(benchmark::State& state, bool indexed) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    ObjectList& list = scene.frames.list(Scene::kListType);
    OverlapIndex& index = scene.frames.overlap_index(Scene::kListType);
    const int width = scene.frames.frame_width;
    int step = 0;
    int hits = 0;
    for (auto _ : state) {
        scene.probe->set_position(64 + (step * 97) % (width - 128), 64 + (step * 53) % 1920);
        ++step;
        bool hit = false;
        if (indexed) {
            hit = index.overlaps_any(list, *scene.probe);
        } else {
            // Ends at the first hit; only a miss costs the whole list.
            for (int i = 1; i < list.count() && !hit; ++i) hit = scene.probe->overlaps(*list.instance(i));
        }
        hits += hit ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    // Shows how often the early exit applied. Runs may differ slightly, since each may do another
    // number of iterations.
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_OverlapsAnyByWalk(benchmark::State& state) { overlaps_any_instance_of(state, false); }
void BM_OverlapsAnyByIndex(benchmark::State& state) { overlaps_any_instance_of(state, true); }
BENCHMARK(BM_OverlapsAnyByWalk)->Arg(2000)->Arg(16000);
BENCHMARK(BM_OverlapsAnyByIndex)->Arg(2000)->Arg(16000);

}  // namespace
