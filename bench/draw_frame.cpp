// One drawn frame of a level-sized scene, on the offscreen video driver (Mesa):
// eleven layers, each with a full-screen pattern backdrop, 2,000 sprites spread
// over them, two layers at partial alpha composed through layer targets, and
// the letterboxed present.
//
// BM_DrawFrame times begin_frame, draw_frame and present_frame. BM_RawSameQuads
// draws the very same quads (positions, textures, targets, blending) through
// the device directly, the way the device-layer quad benchmark submits them:
// texture, one 168-byte lock of the ring, one DrawPrimitive. The ratio of the
// two times, reported by BM_DrawFrame as `overhead_ratio`, is the renderer's
// own cost: visibility queries, z sorting, state caching and quad staging.
// Both end with a one-pixel read, so that each frame is finished when timed.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/image.h"
#include "platform/window.h"
#include "render/frame_draw.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "runtime/backdrop.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"
#include "runtime/sprite.h"

namespace draw_frame_bench {

using namespace d3d9;

constexpr int kLayers = 11;
constexpr int kSprites = 2000;
constexpr int kSpriteImages = 8;
constexpr int kSpriteWidth = 48;
constexpr int kSpriteHeight = 64;
constexpr int kPattern = 64;
// Image ids 1 to 8 belong to the sprites, so the pattern's id must stay outside that range.
// kSpriteType has the same value as kPatternImage, but one is an object type and the other an
// image id.
constexpr int kFirstSpriteImage = 1;
constexpr int kPatternImage = 20;
constexpr int kSpriteType = 20;
constexpr int kBackdropType = 30;
constexpr std::uint8_t kLayerAlpha = 200;

// Scene::open gives these layers their partial alpha and RawFrame sends them through layer
// targets. Both ask here, so the two paths agree on which layers are composed.
bool composed(int layer) { return layer == 3 || layer == 7; }

// Gives the sprite's hotspot, its bottom centre, not its corner. The remainder keeps the image on
// screen: x runs from 24 to 1255 and y from 64 to 719. For i = 34, 1258 % 1232 = 26, so x is 50.
int sprite_x(int i) { return kSpriteWidth / 2 + (i * 37) % (1280 - kSpriteWidth); }
int sprite_y(int i) { return kSpriteHeight + (i * 53) % (720 - kSpriteHeight); }

std::vector<std::uint8_t> pattern_pixels(int w, int h, int seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed) * 29);
    }
    // Overwrites the fourth byte of each pixel, its alpha. Byte 3 gives 255, byte 7 gives 160,
    // byte 11 gives 255 again, so opaque and partly transparent pixels alternate and blending has
    // an effect.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(i % 8 < 4 ? 255 : 160);
    }
    return pixels;
}

// The sprites' images come from the image table, as the game's sprites' do.
ImageData* table_image(int id) { return get_image(id); }

// Built on the first call and kept for the whole program, so later scenes share it. Each animation
// has a single frame, so a sprite's image stays the same from frame to frame, as RawFrame assumes.
// The names must match those passed to set_animation in Scene::open.
const std::vector<Animation>& animations() {
    static const std::vector<Animation> table = [] {
        std::vector<Animation> result;
        for (int k = 0; k < kSpriteImages; ++k) {
            AnimationDirection still{0.0f, 0.0f, 1, 0, {AnimationFrame{kFirstSpriteImage + k, 1.0f}}};
            result.push_back(Animation{"Still" + std::to_string(k), {still}});
        }
        return result;
    }();
    return table;
}

// The platform, the images and a frame holding the scene.
struct Scene {
    Frames frames;
    bool ready = false;

    bool open() {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        init_platform();
        create_window(false);
        init_renderer();
        // With vsync on, present would wait for the display and that wait would be timed.
        set_vsync(false);
        for (int k = 0; k < kSpriteImages; ++k) {
            Image* image = get_image_record(kFirstSpriteImage + k);
            image->width = kSpriteWidth;
            image->height = kSpriteHeight;
            // The hotspot is at the bottom centre, (24, 64). sprite_x and sprite_y place this
            // point, and draw_layer subtracts the same offsets to find the top left corner.
            image->hotspot_x = kSpriteWidth / 2;
            image->hotspot_y = kSpriteHeight;
            const auto pixels = pattern_pixels(kSpriteWidth, kSpriteHeight, k);
            image->texture_slot = create_texture(pixels.data(), kSpriteWidth, kSpriteHeight);
            set_texture_filter(image->texture_slot, kTextureFilterPoint);
        }
        Image* pattern = get_image_record(kPatternImage);
        pattern->width = kPattern;
        pattern->height = kPattern;
        const auto pixels = pattern_pixels(kPattern, kPattern, 99);
        pattern->texture_slot = create_texture(pixels.data(), kPattern, kPattern);
        set_texture_filter(pattern->texture_slot, kTextureFilterPoint);

        frames.frame_width = 1280;
        frames.frame_height = 720;
        frames.resize_layers(kLayers);
        for (int l = 0; l < kLayers; ++l) {
            Layer& layer = frames.setup_layer(l, 1.0, 1.0, true, 0, 0, "Layer");
            if (composed(l)) {
                layer.color.a = kLayerAlpha;
            }
            auto* backdrop = create_in_pool<PatternBackdrop>(0, 0, kBackdropType);
            backdrop->image = pattern;
            backdrop->set_width(1280);
            backdrop->set_height(720);
            frames.place_instance(backdrop, layer);
        }
        for (int i = 0; i < kSprites; ++i) {
            auto* s = create_in_pool<Sprite>(sprite_x(i), sprite_y(i), kSpriteType);
            s->animations = animations();
            s->image_lookup = table_image;
            s->set_animation("Still" + std::to_string(i % kSpriteImages));
            // Dealt out in turn: 2000 = 11 * 181 + 9, so layers 0 to 8 hold 182 sprites and layers
            // 9 and 10 hold 181. draw_layer repeats this split by stepping i by kLayers.
            frames.place_instance(s, frames.layer(i % kLayers));
        }
        ready = renderer.device != nullptr;
        return ready;
    }

    void close() {
        // The instances leave the frame while the platform is still up.
        frames.clear_frame();
        shutdown_platform();
    }

    void finish() {
        std::vector<D3DCOLOR> pixel;
        const RECT one = {0, 0, 1, 1};
        read_surface_pixels(renderer.back_buffer, &one, pixel);
    }

    void draw() {
        begin_frame();
        draw_frame(&frames);
        present_frame();
        finish();
    }
};

// The scene's quads submitted straight to the device.
class RawFrame {
public:
    // Keeps only a reference, so the scene must outlive this object. The scene must also have been
    // drawn once, since draw() reads the renderer's layer targets. It sets no vertex stream or
    // declaration and uses what is already bound.
    explicit RawFrame(Scene& scene) : scene_(scene) {}

    // Counted afresh in each draw(): 11 backdrops, 2000 sprites, 2 composed layers and the final
    // copy make 2014.
    int quads = 0;

    void draw() {
        IDirect3DDevice9* device = renderer.device;
        quads = 0;
        device->BeginScene();
        position_ = 0;
        void* data = nullptr;
        // Discards the old vertices in step with position_ going back to 0. From there quad() only
        // moves forward and never wraps, so the ring must hold 2014 * 6 = 12,084 vertices.
        renderer.vertex_ring->Lock(0, 1, &data, D3DLOCK_DISCARD);
        renderer.vertex_ring->Unlock();
        set_target(platform.game_target);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000u, 0.0f, 0);
        // Counts composed layers, not layers: layer 3 uses layer target 0 and layer 7 uses target
        // 1.
        int target = 0;
        for (int l = 0; l < kLayers; ++l) {
            if (!composed(l)) {
                continue;
            }
            set_target(renderer.layer_targets[static_cast<std::size_t>(target++)]);
            // Cleared to alpha 0, so that where the layer draws nothing, nothing covers the layers
            // below it when it is composed.
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00ffffffu, 0.0f, 0);
            draw_layer(l);
        }
        set_target(platform.game_target);
        // The second pass starts counting again, so each composed layer finds the target that was
        // filled for it above. Layers go down from 0 to 10, which keeps their stacking order.
        target = 0;
        for (int l = 0; l < kLayers; ++l) {
            if (!composed(l)) {
                draw_layer(l);
                continue;
            }
            const RenderTarget& layer_target = renderer.layer_targets[static_cast<std::size_t>(target++)];
            // The layer's alpha is applied once, to the finished picture: 200 in the top byte
            // gives the colour 0xC8FFFFFF.
            quad(0, 0, 1280, 720, 1.0f, 1.0f, layer_target.texture_slot, 0x00ffffffu | (D3DCOLOR{kLayerAlpha} << 24));
        }
        device->SetRenderTarget(0, renderer.back_buffer);
        // The final copy replaces the back buffer's pixels instead of blending with them. Blending
        // must be switched on again afterwards, because the next draw() does not do so itself.
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        quad(0, 0, 1280, 720, 1.0f, 1.0f, platform.game_target.texture_slot, 0xffffffffu);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        scene_.finish();
    }

private:
    void set_target(const RenderTarget& target) { renderer.device->SetRenderTarget(0, target.surface); }

    void draw_layer(int l) {
        // The texture coordinates run past 1 to repeat the 64-pixel pattern, 20 times across and
        // 11.25 times down. The backdrop comes first, so the sprites lie over it.
        quad(0, 0, 1280, 720, 1280.0f / kPattern, 720.0f / kPattern, get_image_record(kPatternImage)->texture_slot,
             0xffffffffu);
        // Layer 3 takes sprites 3, 14, 25 and so on, the ones with i % kLayers == 3.
        for (int i = l; i < kSprites; i += kLayers) {
            const int x = sprite_x(i) - kSpriteWidth / 2;
            const int y = sprite_y(i) - kSpriteHeight;
            quad(x, y, x + kSpriteWidth, y + kSpriteHeight, 1.0f, 1.0f,
                 get_image_record(kFirstSpriteImage + i % kSpriteImages)->texture_slot, 0xffffffffu);
        }
    }

    void quad(int x1, int y1, int x2, int y2, float u, float v, int slot, D3DCOLOR color) {
        const TextureSlot& entry = renderer.texture_table[static_cast<std::size_t>(slot)];
        IDirect3DDevice9* device = renderer.device;
        device->SetTexture(0, entry.texture);
        // Coordinates above 1 need wrapping to repeat the texture; the other quads are clamped, so
        // that filtering at an edge does not pick up the opposite side.
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, u > 1.0f ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, v > 1.0f ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
        auto cx = [](int px) { return (static_cast<float>(px) - 0.55f) * (2.0f / 1280.0f) - 1.0f; };
        auto cy = [](int py) { return -((static_cast<float>(py) - 0.55f) * (2.0f / 720.0f) - 1.0f); };
        // Two triangles that repeat two of the corners. The first coordinate pair is scaled by u
        // and v; the second spans 0 to 1 whatever they are.
        const QuadVertex corners[6] = {
            {cx(x1), cy(y1), color, 0, 0, 0, 0}, {cx(x2), cy(y1), color, u, 0, 1, 0},
            {cx(x2), cy(y2), color, u, v, 1, 1}, {cx(x2), cy(y2), color, u, v, 1, 1},
            {cx(x1), cy(y2), color, 0, v, 0, 1}, {cx(x1), cy(y1), color, 0, 0, 0, 0},
        };
        void* data = nullptr;
        // position_ counts vertices, so it is multiplied for the byte offset here and passed as it
        // is to DrawPrimitive. It moves on by 6 after the draw, which keeps the NOOVERWRITE
        // promise within a frame.
        renderer.vertex_ring->Lock(position_ * sizeof(QuadVertex), sizeof(corners), &data, D3DLOCK_NOOVERWRITE);
        std::memcpy(data, corners, sizeof(corners));
        renderer.vertex_ring->Unlock();
        device->DrawPrimitive(D3DPT_TRIANGLELIST, position_, 2);
        position_ += 6;
        ++quads;
    }

    Scene& scene_;
    UINT position_ = 0;
};

// Median seconds of a few frames.
template <typename Draw>
double median_seconds(Draw&& draw, int frames) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With 9 frames this is the fifth smallest time, so a single slow frame does not shift it.
    // frames must be at least 1, as an empty list has no element 0.
    return times[times.size() / 2];
}

void BM_DrawFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.open()) {
        scene.close();
        state.SkipWithError("no GL 3.3 core device");
        return;
    }
    scene.draw();  // layer targets are made on the first frame
    RawFrame raw(scene);
    // The ratio comes from two medians taken in the same scene before the timed loop, so it does
    // not depend on the iteration count. A ratio of 1.5 would mean the renderer takes half as long
    // again as the bare quads.
    const double raw_seconds = median_seconds([&] { raw.draw(); }, 9);
    const double renderer_seconds = median_seconds([&] { scene.draw(); }, 9);
    for (auto _ : state) {
        scene.draw();
    }
    state.counters["quads_per_frame"] = raw.quads;
    state.counters["overhead_ratio"] = renderer_seconds / raw_seconds;
    scene.close();
}

void BM_RawSameQuads(benchmark::State& state) {
    Scene scene;
    if (!scene.open()) {
        scene.close();
        state.SkipWithError("no GL 3.3 core device");
        return;
    }
    // Makes the layer targets that raw.draw() binds; without this frame there would be none to
    // index.
    scene.draw();
    RawFrame raw(scene);
    for (auto _ : state) {
        raw.draw();
    }
    state.counters["quads_per_frame"] = raw.quads;
    scene.close();
}

BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSameQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace draw_frame_bench
