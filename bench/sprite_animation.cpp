// The per-tick sprite animation update of 2,000 sprites, and one full tick
// of a frame holding 2,000 instances and no event code.
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/image.h"
#include "runtime/default_instances.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"
#include "runtime/sprite.h"
#include "runtime/tick.h"

namespace {

constexpr int kFirstSpriteType = 20;
constexpr int kSpriteTypes = 10;

// The sprites' images come from the image table, as the game's sprites' do.
ImageData* table_image(int id) { return get_image(id); }

const std::vector<Animation>& animations() {
    static const std::vector<Animation> table = [] {
        for (int id = 1; id <= 8; ++id) {
            Image* image = get_image_record(id);
            image->width = 48;
            image->height = 64;
            image->hotspot_x = 24;
            image->hotspot_y = 64;
        }
        AnimationDirection right{12.0f, 0.0f, -1, 0, {}};
        AnimationDirection left{12.0f, 180.0f, -1, 2, {}};
        for (int id = 1; id <= 8; ++id) {
            right.frames.push_back(AnimationFrame{id, 1.0f});
            left.frames.push_back(AnimationFrame{9 - id, 1.0f});
        }
        return std::vector<Animation>{Animation{"Default", {right, left}}, Animation{"Walk", {left, right}}};
    }();
    return table;
}

// A frame set up as a level would be: sprite lists with the default sprite,
// three layers, 2,000 sprites spread over the lists, some scaled or turned.
void fill(Frames& frames, int count) {
    for (int t = kFirstSpriteType; t < kFirstSpriteType + kSpriteTypes; ++t) {
        frames.set_list_default(t, &default_sprite_instance());
    }
    frames.frame_width = 4096;
    frames.frame_height = 2048;
    frames.resize_layers(3);
    for (int i = 0; i < 3; ++i) {
        frames.setup_layer(i, 1.0, 1.0, true, 0, 0, "Layer");
    }
    for (int i = 0; i < count; ++i) {
        auto* s = create_in_pool<Sprite>((i * 37) % 4096, (i * 91) % 2048, kFirstSpriteType + i % kSpriteTypes);
        s->animations = animations();
        s->image_lookup = table_image;
        s->set_animation(i % 2 ? "Walk" : "Default");
        if (i % 5 == 0) {
            s->set_width(96.0f);
        }
        if (i % 7 == 0) {
            s->set_angle(30.0f);
        }
        frames.add_instance(s, i % 3);
    }
    frames.commit_new_instances();
}

void BM_SpriteAnimationUpdate(benchmark::State& state) {
    Frames frames;
    fill(frames, 2000);
    frame_delta = 1.0 / 60.0;
    for (auto _ : state) {
        frames.update_sprite_animations();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SpriteAnimationUpdate);

void BM_TickWithoutEventCode(benchmark::State& state) {
    Frames frames;
    Frame no_handlers;
    frames.frame_class = &no_handlers;
    fill(frames, 2000);
    frame_delta = 1.0 / 60.0;
    int step = 0;
    for (auto _ : state) {
        frames.set_scroll_x(640.0 + (step++ % 500));
        benchmark::DoNotOptimize(frames.tick());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TickWithoutEventCode);

}  // namespace
