// Mixing cost: 64 playing channels (half of them resampled, eight streamed
// from the asset file) mixed for one second of audio per iteration. Only the
// callback is timed; the stream thread's refills run between callbacks, as
// they do on their own thread. The figure that matters is
// fraction_of_realtime: time per 512-frame buffer over the buffer's length
// (11.6 ms); the callback must stay far below 1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "assets/asset_file.h"
#include "audio/audio_device.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "audio/voice.h"
#include "tests/fixtures/asset_pack_writer.h"
#include "tests/fixtures/wav_writer.h"

namespace {

constexpr int kFramesPerBuffer = 512;
constexpr int kBuffersPerSecond = (44100 + kFramesPerBuffer - 1) / kFramesPerBuffer;

std::vector<std::int16_t> tone(std::size_t n, int period) {
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<std::int16_t>(((static_cast<int>(i) % period) * 2000 / period - 1000) * 3);
    }
    return out;
}

// Sounds 1-4 in memory (44.1 kHz mono and stereo, 22.05 and 32 kHz), sounds
// 5 and 6 streamed (44.1 kHz stereo, 22.05 kHz mono).
void write_bench_pack() {
    using namespace test_assets;
    AssetPack pack;
    WavFormat shape;
    pack.records[1][0] = sound_record(1, make_wav(shape, tone(30000, 101)));
    shape.channels = 2;
    pack.records[1][1] = sound_record(1, make_wav(shape, tone(60000, 89)));
    shape.channels = 1;
    shape.rate = 22050;
    pack.records[1][2] = sound_record(1, make_wav(shape, tone(20000, 73)));
    shape.channels = 2;
    shape.rate = 32000;
    pack.records[1][3] = sound_record(1, make_wav(shape, tone(40000, 61)));
    shape.rate = 44100;
    pack.records[1][4] = sound_record(1, make_wav(shape, tone(200000, 97)));  // 400 KB: streamed
    shape.channels = 1;
    shape.rate = 22050;
    pack.records[1][5] = sound_record(1, make_wav(shape, tone(180000, 53)));  // 360 KB: streamed
    pack.write();
}

void BM_MixSixtyFourChannels(benchmark::State& state) {
    const auto previous = std::filesystem::current_path();
    char dir_template[] = "/tmp/brasswright_bench_XXXXXX";
    if (!mkdtemp(dir_template)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::current_path(dir_template);
    write_bench_pack();
    reset_asset_index();
    read_sound_bank();
    master_gain.store(0.70795f);

    // 32 channels at the output rate, 32 resampled (by rate or by ratio),
    // eight of all of them streamed.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        int sound;
        if (channel < 4) {
            sound = 5;  // streamed, 44.1 kHz
        } else if (channel < 8) {
            sound = 6;  // streamed, resampled
        } else if (channel < 36) {
            sound = 1 + channel % 2;
        } else {
            sound = 3 + channel % 2;
        }
        AudioManager::play_sample_resume_pending(sound, channel, 1);
        AudioManager::set_channel_volume(channel, -12.0 - channel % 5);
        AudioManager::set_channel_pan(channel, channel % 9 - 4.0);
        if (channel >= 48) {
            AudioManager::set_channel_frequency(channel, 0.75 + 0.01 * channel);
        }
    }
    AudioManager::update();
    run_stream_pass();

    std::vector<float> buffer(kFramesPerBuffer * 2);
    double mixing = 0.0;
    std::int64_t buffers = 0;
    for (auto _ : state) {
        double second = 0.0;
        for (int b = 0; b < kBuffersPerSecond; ++b) {
            const auto t0 = std::chrono::steady_clock::now();
            mix_audio(nullptr, reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(buffer.size() * 4));
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(buffer.data());
            second += std::chrono::duration<double>(t1 - t0).count();
            run_stream_pass();
        }
        state.SetIterationTime(second);
        mixing += second;
        buffers += kBuffersPerSecond;
    }
    const double buffer_seconds = static_cast<double>(kFramesPerBuffer) / 44100.0;
    state.counters["us_per_buffer"] = mixing / static_cast<double>(buffers) * 1e6;
    state.counters["fraction_of_realtime"] = mixing / static_cast<double>(buffers) / buffer_seconds;

    AudioManager::stop_all();
    mix_audio(nullptr, reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(buffer.size() * 4));
    run_stream_pass();
    clear_sound_bank();
    reset_asset_index();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir_template);
}
BENCHMARK(BM_MixSixtyFourChannels)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
