// The real thing: SDL's audio thread (dummy driver) runs the callback and the
// stream thread refills, while the main thread plays, changes and releases
// voices. Run under ThreadSanitizer, this is where the threads meet.
#include <chrono>
#include <functional>
#include <thread>

#include <unistd.h>

#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::AudioTest;
using test_assets::AssetPack;
using test_assets::make_wav;
using test_assets::ramp;
using test_assets::sound_record;
using test_assets::WavFormat;

class DeviceTest : public AudioTest {
protected:
    void TearDown() override {
        if (AudioDevice::device != 0) {
            AudioManager::close();
        }
        AudioTest::TearDown();
    }
};

// Waits for a condition that the audio threads bring about; false after a
// generous limit (this checks that it happens, not how fast).
bool eventually(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(DeviceTest, VoicesPlayAndFinishOnTheAudioThreads) {
    AssetPack pack;
    pack.records[1][0] = sound_record(1, make_wav(WavFormat{}, ramp(4410)));          // 0.1 s, in memory
    pack.records[1][1] = sound_record(1, make_wav(WavFormat{}, ramp(200000, 1, 97)));  // streamed
    WavFormat slow;
    slow.rate = 22050;
    pack.records[1][2] = sound_record(1, make_wav(slow, ramp(170000, 1, 13)));  // streamed, resampled
    ASSERT_TRUE(pack.write());

    ::testing::internal::CaptureStdout();
    load_sound_bank();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("Audio: dummy 44100 33056 2 512\n", 0), 0u) << log;
    EXPECT_NEAR(master_gain.load(), 0.70795f, 1e-5f);
    ASSERT_NE(AudioDevice::device, 0u);
    ASSERT_NE(dynamic_cast<StreamedSound*>(AudioManager::sounds[1]), nullptr);

    // A short sound ends by itself on the audio thread.
    AudioManager::play_sample_resume_pending(1, 0, 0);
    AudioManager::update();
    EXPECT_TRUE(eventually([] { return !AudioManager::is_channel_playing(0); }));
    EXPECT_FALSE(AudioManager::channels[0].voice->playing.load());

    // Streams start on the stream thread and keep playing while the main
    // thread changes them.
    AudioManager::play_sample_resume_pending(2, 1, 1);
    AudioManager::play_sample_resume_pending(3, 2, 0);
    AudioManager::update();
    Voice* stream = AudioManager::channels[1].voice;
    EXPECT_TRUE(eventually([stream] { return stream->playing.load(); }));
    const std::uint32_t start = stream->position.load();
    EXPECT_TRUE(eventually([stream, start] { return stream->position.load() != start; }));
    for (int i = 0; i < 50; ++i) {
        AudioManager::set_channel_volume(1, -0.1 * i);
        AudioManager::set_channel_pan(1, i % 7 - 3.0);
        AudioManager::set_channel_frequency(1, 0.5 + 0.05 * i);
        AudioManager::set_channel_frequency(2, 2.0 - 0.02 * i);
        AudioManager::play_sample_resume_pending(1, -1, 0);
        if (i % 10 == 0) {
            AudioManager::pause_channel(1);
            AudioManager::update();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            AudioManager::resume_channel(1);
        }
        AudioManager::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(AudioManager::is_channel_playing(1));

    // Releases of streams go through the callback and the stream thread;
    // restarting the same channel over and over releases a voice each time.
    for (int i = 0; i < 20; ++i) {
        AudioManager::play_sample_resume_pending(2 + i % 2, 1, 1);
        AudioManager::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    AudioManager::stop_all();
    EXPECT_TRUE(eventually([] {
        for (auto& slot : AudioDevice::stream_voices) {
            if (slot.load()) {
                return false;
            }
        }
        for (auto& slot : AudioDevice::sample_voices) {
            if (slot.load()) {
                return false;
            }
        }
        return true;
    }));

    AudioManager::close();
    EXPECT_EQ(AudioDevice::device, 0u);
    EXPECT_EQ(AudioDevice::thread, nullptr);
}

}  // namespace

namespace {

TEST(AudioDeviceDeathTest, NoUsableAudioDriverEndsTheProcessWithCodeOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
            dup2(2, 1);  // the log goes to standard output; the death test reads standard error
            open_audio();
        },
        ::testing::ExitedWithCode(1), "SDL_AudioInit\nDevice open failed: ");
}

}  // namespace
