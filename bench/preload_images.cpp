// Start-up image preload: `preload_images` over a pack of 10,370 images of
// sprite-like sizes (most 16 to 96 pixels a side, a few up to 384), made by
// the asset-pack builder when the benchmark starts, against plain zlib
// inflation of the same streams on one thread in the same run.
//   preload_s       preload time, mean of the iterations
//   first_s         the first preload of the process, which starts with no
//                   memory to reuse, as the game's start does
//   inflate_s       single-threaded inflation of the same streams
//   overhead_ratio  preload_s over inflate_s
//   workers         the preload's worker threads (one per processor the
//                   process may run on: `taskset -c 0,1` gives 2)
// Runs on the offscreen video driver unless SDL_VIDEODRIVER names another.
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "assets/image.h"
#include "platform/window.h"
#include "render/renderer.h"
#include "tools/asset_pack.h"

namespace {

struct Stream {
    std::size_t offset;
    std::uint32_t size;
    std::size_t pixel_bytes;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PreloadFixture {
public:
    PreloadFixture() {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        folder_ = std::filesystem::temp_directory_path() / ("brasswright_preload_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        if (!write_pack()) {
            return;
        }
        init_platform();
        create_window_sized(false, 1280, 720);
        init_renderer();
        ok_ = true;
    }
    ~PreloadFixture() {
        reset_images();
        shutdown_platform();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool ok() const { return ok_; }

    // Seconds to inflate every stream of the pack, as the loader would.
    double inflate_all() {
        const auto start = std::chrono::steady_clock::now();
        for (const Stream& s : streams_) {
            scratch_.resize(s.pixel_bytes);
            stbi_zlib_decode_buffer(reinterpret_cast<char*>(scratch_.data()), static_cast<int>(s.pixel_bytes),
                                    reinterpret_cast<const char*>(bytes_.data() + s.offset),
                                    static_cast<int>(s.size));
        }
        return seconds_since(start);
    }

    std::size_t pixel_bytes() const {
        std::size_t total = 0;
        for (const Stream& s : streams_) {
            total += s.pixel_bytes;
        }
        return total;
    }

    std::size_t stream_bytes() const {
        std::size_t total = 0;
        for (const Stream& s : streams_) {
            total += s.size;
        }
        return total;
    }

private:
    // Sizes and pixels from a fixed generator: mostly small sprites, an
    // elliptic opaque body in a transparent frame, gradients with some noise.
    bool write_pack() {
        tools::PackContents contents;
        std::uint32_t seed = 12345;
        auto next = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int id = 0; id < tools::kPackImageCount; ++id) {
            const std::uint32_t size_class = next() % 100;
            const int base = size_class < 70 ? 16 : size_class < 95 ? 48 : size_class < 99 ? 96 : 192;
            const int w = base + static_cast<int>(next() % static_cast<std::uint32_t>(base));
            const int h = base + static_cast<int>(next() % static_cast<std::uint32_t>(base));
            tools::PackImage& image = contents.images[id];
            image.width = w;
            image.height = h;
            image.hotspot_x = w / 2;
            image.hotspot_y = h;
            image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            const std::uint32_t tint = next();
            std::uint8_t* p = image.rgba.data();
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x, p += 4) {
                    const double dx = (x - w / 2.0) / (w / 2.0);
                    const double dy = (y - h / 2.0) / (h / 2.0);
                    const bool inside = dx * dx + dy * dy <= 1.0;
                    const std::uint32_t noise = next() & 7;
                    p[0] = static_cast<std::uint8_t>((tint & 0xff) + x * 2 + noise);
                    p[1] = static_cast<std::uint8_t>(((tint >> 8) & 0xff) + y * 3);
                    p[2] = static_cast<std::uint8_t>(((tint >> 16) & 0xff) + ((x + y) & 0x1f));
                    p[3] = inside ? 255 : 0;
                    if (!inside) {
                        p[0] = p[1] = p[2] = 0;
                    }
                }
            }
        }
        std::string error;
        if (!tools::encode_pack(contents, bytes_, error) || !tools::write_binary_file("Assets.dat", bytes_)) {
            return false;
        }
        // Where each stream lies, from the index and the record headers.
        for (int id = 0; id < tools::kPackImageCount; ++id) {
            std::size_t at = u32(kAssetSkippedBlockSize + 4u * static_cast<std::size_t>(id));
            const std::size_t w = u16(at);
            const std::size_t h = u16(at + 2);
            at += 8;
            at += 1 + 4u * bytes_[at];
            const std::uint32_t size = u32(at);
            streams_.push_back({at + 4, size, w * h * 4});
        }
        return true;
    }

    std::uint32_t u16(std::size_t at) const { return bytes_[at] | static_cast<std::uint32_t>(bytes_[at + 1]) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }

    std::filesystem::path folder_;
    std::vector<std::uint8_t> bytes_;
    std::vector<Stream> streams_;
    std::vector<std::uint8_t> scratch_;
    bool ok_ = false;
};

PreloadFixture& fixture() {
    static PreloadFixture instance;
    return instance;
}

void BM_PreloadImages(benchmark::State& state) {
    PreloadFixture& f = fixture();
    if (!f.ok()) {
        state.SkipWithError("could not build the pack or start the renderer");
        return;
    }
    double preload = 0;
    double inflate = 0;
    double first = -1;
    int workers = 0;
    for (auto _ : state) {
        reset_images();  // gives every texture back; not timed
        inflate += f.inflate_all();
        const auto start = std::chrono::steady_clock::now();
        workers = preload_images().workers;
        const double seconds = seconds_since(start);
        preload += seconds;
        if (first < 0) {
            first = seconds;
        }
        state.SetIterationTime(seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["preload_s"] = preload / n;
    state.counters["first_s"] = first;
    state.counters["inflate_s"] = inflate / n;
    state.counters["overhead_ratio"] = preload / inflate;
    state.counters["workers"] = workers;
    state.counters["pixel_MB"] = static_cast<double>(f.pixel_bytes()) / 1e6;
    state.counters["stream_MB"] = static_cast<double>(f.stream_bytes()) / 1e6;
}
BENCHMARK(BM_PreloadImages)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

void BM_InflateStreams(benchmark::State& state) {
    PreloadFixture& f = fixture();
    if (!f.ok()) {
        state.SkipWithError("could not build the pack or start the renderer");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(f.inflate_all());
    }
}
BENCHMARK(BM_InflateStreams)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
