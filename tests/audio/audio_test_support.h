#pragma once
// Shared set-up of the audio tests: a scratch folder per test (each writes
// its own "./Assets.dat"), the mixer driven by hand without a device, and
// sound files made with sox where a test needs real Ogg Vorbis data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "audio/audio_device.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "audio/stream_voice.h"
#include "audio/voice.h"
#include "tests/fixtures/asset_pack_writer.h"
#include "tests/fixtures/wav_writer.h"

namespace audio_test {

// Hands every released voice to its deleting thread the way the callback
// and the stream thread would, with no device open.
inline void drain_released_voices() {
    std::vector<std::uint8_t> scratch(512 * 8);
    mix_audio(nullptr, scratch.data(), static_cast<int>(scratch.size()));
    run_stream_pass();
}

inline void reset_audio_state() {
    AudioManager::stop_all();
    drain_released_voices();
    for (Channel& channel : AudioManager::channels) {
        channel = Channel{};
    }
    steal_index = 0;
    master_gain.store(1.0f);
}

// Mixes `frames` output frames (interleaved L, R) through the callback.
inline std::vector<float> mix_frames(std::size_t frames) {
    std::vector<float> out(frames * 2);
    mix_audio(nullptr, reinterpret_cast<Uint8*>(out.data()), static_cast<int>(out.size() * sizeof(float)));
    return out;
}

inline bool have_sox() { return std::system("command -v sox >/dev/null 2>&1") == 0; }

inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The 16-bit samples sox decodes from a file (the independent reference);
// `remix` is an optional sox effect chain.
inline std::vector<std::int16_t> sox_decode(const std::string& path, const std::string& effects = "") {
    const std::string raw = path + ".raw";
    if (!run("sox " + path + " -D -t raw -e signed -b 16 -L " + raw + " " + effects)) {
        return {};
    }
    const auto bytes = test_assets::read_file_bytes(raw);
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return out;
}

// An Ogg Vorbis file made by sox: one tone (or sweep) per channel.
inline bool make_ogg(const std::string& path, int rate, int channels, double seconds, bool sweep = false) {
    std::string tones;
    for (int c = 0; c < channels; ++c) {
        const int base = 220 + 170 * c;
        tones += " sine " + std::to_string(base);
        if (sweep) {
            tones += "-" + std::to_string(base * 6);
        }
    }
    return run("sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -C 3 " + path +
               " synth " + std::to_string(seconds) + tones + " vol 0.4");
}

inline std::int16_t to_int16(float f) { return static_cast<std::int16_t>(std::lround(f * 32768.0f)); }

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        previous_ = std::filesystem::current_path();
        dir_ = previous_ / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        reset_asset_index();
        reset_audio_state();
        clear_sound_bank();
    }

    void TearDown() override {
        reset_audio_state();
        clear_sound_bank();
        reset_asset_index();
        std::filesystem::current_path(previous_);
    }

    // Puts a memory sound decoded from the bytes into bank slot number - 1.
    // Replacing a sound first lets every voice go, since voices use the
    // samples of their sound.
    MemorySound* put_memory_sound(int number, int type, const std::vector<std::uint8_t>& data) {
        auto* sound = new MemorySound(number - 1, data.data(), type, static_cast<std::uint32_t>(data.size()));
        if (AudioManager::sounds[number - 1]) {
            AudioManager::stop_all();
            drain_released_voices();
        }
        delete AudioManager::sounds[number - 1];
        AudioManager::sounds[number - 1] = sound;
        return sound;
    }

    MemorySound* put_wav(int number, const test_assets::WavFormat& shape, const std::vector<std::int16_t>& samples) {
        return put_memory_sound(number, 1, test_assets::make_wav(shape, samples));
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

}  // namespace audio_test
