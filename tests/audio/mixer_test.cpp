// The channels and the mixer, driven by calling the callback directly: no
// device, no threads.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::AudioTest;
using audio_test::mix_frames;
using test_assets::ramp;
using test_assets::WavFormat;

// Sets only the channel count and the rate; the other fields keep the WavFormat defaults. A mono
// sound should reach both output sides with the same value, which several tests below rely on.
WavFormat mono(std::uint32_t rate) {
    WavFormat shape;
    shape.channels = 1;
    shape.rate = rate;
    return shape;
}

WavFormat stereo(std::uint32_t rate) {
    WavFormat shape;
    shape.channels = 2;
    shape.rate = rate;
    return shape;
}

// The float value the mixer should give for a 16-bit sample at unity gain, for example 4096 to
// 0.125 and -32768 to -1.0. Dividing by a power of two is exact in float, so tests without gain or
// resampling can compare with ASSERT_EQ instead of a tolerance.
float f(int s) { return static_cast<float>(s) / 32768.0f; }

class MixerTest : public AudioTest {};

// Walks a voice through its stages: started but silent, resume pending and already reported as
// playing, then audible after update. The exact match from samples[0] also shows that the silent
// callbacks did not move the position.
TEST_F(MixerTest, ASoundIsSilentUntilTheUpdateAfterItsResume) {
    const auto samples = ramp(256);
    put_wav(1, mono(44100), samples);

    AudioManager::play_sample(1, 0, 0);
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
    AudioManager::update();  // nothing pending: still silent
    for (float v : mix_frames(64)) {
        ASSERT_EQ(v, 0.0f);
    }
    AudioManager::resume_channel(0);
    EXPECT_TRUE(AudioManager::is_channel_playing(0));  // as soon as the resume is pending
    for (float v : mix_frames(64)) {
        ASSERT_EQ(v, 0.0f);
    }
    AudioManager::update();
    // At 44,100 Hz the source rate equals the output rate, so each output frame is one source
    // sample copied to left (2 * k) and right (2 * k + 1).
    auto out = mix_frames(64);
    for (int k = 0; k < 64; ++k) {
        ASSERT_EQ(out[2 * k], f(samples[k])) << k;
        ASSERT_EQ(out[2 * k + 1], f(samples[k])) << k;
    }

    AudioManager::stop_all();
    AudioManager::play_sample_resume_pending(1, 9, 0);
    EXPECT_TRUE(AudioManager::is_channel_playing(9));
    for (float v : mix_frames(16)) {
        ASSERT_EQ(v, 0.0f);
    }
    AudioManager::update();
    out = mix_frames(16);
    EXPECT_EQ(out[0], f(samples[0]));
    // Index 30 is the left side of frame 15, the last of the 16 frames mixed.
    EXPECT_EQ(out[30], f(samples[15]));
}

// One row of settings and the linear gain expected on each side. A decibel value becomes 10^(dB /
// 20), so -6 gives 0.501187. Positive pan attenuates the left side by that many decibels and
// negative pan the right. Volume, pan and master multiply: the last row gives 0.5 * 0.501187 on
// the left and the same times another 0.501187 on the right.
struct GainCase {
    double db;
    double pan;
    float master;
    float left;
    float right;
};

TEST_F(MixerTest, VolumePanAndMasterGainScaleEachSide) {
    const GainCase cases[] = {
        {0, 0, 1.0f, 1.0f, 1.0f},
        {-6, 0, 1.0f, 0.501187f, 0.501187f},
        {-20, 0, 1.0f, 0.1f, 0.1f},
        {6, 0, 1.0f, 1.995262f, 1.995262f},
        {0, 6, 1.0f, 0.501187f, 1.0f},
        {0, -6, 1.0f, 1.0f, 0.501187f},
        {0, 200, 1.0f, 0.0f, 1.0f},
        {0, 0, 0.70795f, 0.70795f, 0.70795f},
        {-6, -6, 0.5f, 0.5f * 0.501187f, 0.5f * 0.501187f * 0.501187f},
    };
    const auto samples = ramp(64, 20, 211);
    put_wav(1, mono(44100), samples);
    for (const GainCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dB " << c.db << " pan " << c.pan << " master " << c.master);
        // Set in the same tick as the start: heard from the first sample.
        AudioManager::play_sample_resume_pending(1, 5, 0);
        AudioManager::set_channel_volume(5, c.db);
        AudioManager::set_channel_pan(5, c.pan);
        master_gain.store(c.master);
        EXPECT_EQ(AudioManager::channels[5].volume_db, c.db);
        EXPECT_EQ(AudioManager::channels[5].pan, c.pan);
        AudioManager::update();
        const auto out = mix_frames(64);
        for (int k = 0; k < 64; ++k) {
            // The expected value is clamped because the mixer clips its output, so a boosted
            // sample beyond full scale would still compare correctly. The tolerance covers the
            // six-digit gains in the table and float rounding.
            ASSERT_NEAR(out[2 * k], std::clamp(f(samples[k]) * c.left, -1.0f, 1.0f), 2e-6f) << k;
            ASSERT_NEAR(out[2 * k + 1], std::clamp(f(samples[k]) * c.right, -1.0f, 1.0f), 2e-6f) << k;
        }
    }
    // A new start on the channel resets its volume, pan and frequency.
    master_gain.store(1.0f);
    // Leaves the channel with a ratio other than 1.0, and the last row left volume and pan at -6,
    // so the checks after the restart cannot pass on values that were at their defaults anyway.
    AudioManager::set_channel_frequency(5, 2.0);
    AudioManager::play_sample_resume_pending(1, 5, 0);
    EXPECT_EQ(AudioManager::channels[5].volume_db, 0.0);
    EXPECT_EQ(AudioManager::channels[5].pan, 0.0);
    EXPECT_EQ(AudioManager::channels[5].frequency, 1.0);
    // The reset has to reach the new voice as well as the channel fields, since the callback mixes
    // from the voice: unity gain, both pan gains at 1.0, and no resampling for a 44,100 Hz sound
    // at ratio 1.0.
    Voice* voice = AudioManager::channels[5].voice;
    EXPECT_EQ(voice->gain.load(), 1.0f);
    EXPECT_EQ(voice->pan_gains.load(), Voice::pack_pan(1.0f, 1.0f));
    EXPECT_FALSE(voice->resampling.load());
}

// Reads the pan gains from the voice without mixing. Both sides are packed into one value, so a
// single load gives a matching left and right pair, even if the pan changes at the same moment.
TEST_F(MixerTest, PanHalvesOnlyTheFarSide) {
    put_wav(1, mono(44100), ramp(8));
    AudioManager::play_sample(1, 0, 0);
    Voice* voice = AudioManager::channels[0].voice;
    float left;
    float right;
    AudioManager::set_channel_pan(0, 6.0);
    Voice::unpack_pan(voice->pan_gains.load(), left, right);
    // The tolerance is wider than in the mixing test because the expected value is given to three
    // digits only; the side that is not attenuated must be exactly 1.0.
    EXPECT_NEAR(left, 0.501f, 5e-4f);
    EXPECT_EQ(right, 1.0f);
    AudioManager::set_channel_pan(0, -6.0);
    Voice::unpack_pan(voice->pan_gains.load(), left, right);
    EXPECT_EQ(left, 1.0f);
    EXPECT_NEAR(right, 0.501f, 5e-4f);
    AudioManager::set_channel_pan(0, 0.0);
    Voice::unpack_pan(voice->pan_gains.load(), left, right);
    EXPECT_EQ(left, 1.0f);
    EXPECT_EQ(right, 1.0f);
}

// The step is the source distance per output frame in 1/4096ths of a frame: rate * ratio / 44100 *
// 4096. For 11,025 Hz at ratio 1.5 that is 0.375 * 4096 = 1536. The stored ratio is what the
// channel keeps after limiting the request to 0 to 4.
struct StepCase {
    std::uint32_t rate;
    double ratio;
    bool resampling;
    std::uint32_t step;
    double stored_ratio;
};

// Covers the limits as well as the formula. Zero, negative and NaN ratios are stored as 0.0 and
// still give a step of 1, so the position keeps moving. A ratio of 10 is held at 4, giving 16384.
// The last row works out to 71331.7 and is cut to 71331, not rounded.
TEST_F(MixerTest, FrequencyRatioSetsTheFixedPointStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const StepCase cases[] = {
        {22050, 1.0, true, 2048, 1.0},
        {44100, 2.0, true, 8192, 2.0},
        {44100, 1.0, false, 0, 1.0},
        {22050, 2.0, false, 0, 2.0},  // exactly the output rate again
        {11025, 1.5, true, 1536, 1.5},
        {44100, 0.0, true, 1, 0.0},
        {44100, -1.0, true, 1, 0.0},
        {44100, nan, true, 1, 0.0},  // 0 / 0 from event arithmetic
        {44100, 10.0, true, 16384, 4.0},
        {192000, 4.0, true, 71331, 4.0},  // the highest rate a decoder opens with, at the highest ratio
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz at ratio " << c.ratio);
        put_wav(1, mono(c.rate), ramp(16));
        AudioManager::play_sample(1, 2, 0);
        AudioManager::set_channel_frequency(2, c.ratio);
        const Voice* voice = AudioManager::channels[2].voice;
        EXPECT_EQ(AudioManager::channels[2].frequency, c.stored_ratio);
        EXPECT_EQ(voice->resampling.load(), c.resampling);
        // Without resampling the step is not checked; the 0 in those rows is only a filler.
        if (c.resampling) {
            EXPECT_EQ(voice->step.load(), c.step);
        }
    }
}

TEST_F(MixerTest, ResamplerInterpolatesLinearlyAndFadesToZeroAtTheEnd) {
    // 22,050 Hz: two output frames per source frame. The last source frame
    // is followed by a frame of zeros, since the sound does not loop.
    put_wav(1, mono(22050), {0, 4096, 8192, -4096});
    AudioManager::play_sample_resume_pending(1, 0, 0);
    AudioManager::update();
    const auto out = mix_frames(12);
    // The step is 2048, half a source frame, so every second value is the midpoint of its
    // neighbours: 0.25 and -0.125 give 0.0625. The last frame, -0.125, fades through -0.0625
    // towards the zero frame. Four source frames make eight output frames, and the rest is
    // silence.
    const float expected[12] = {0.0f, 0.0625f, 0.125f, 0.1875f, 0.25f, 0.0625f, -0.125f, -0.0625f, 0, 0, 0, 0};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(out[2 * k], expected[k]) << k;
        EXPECT_EQ(out[2 * k + 1], expected[k]) << k;
    }
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
    EXPECT_NE(AudioManager::channels[0].voice, nullptr);  // the channel keeps its finished voice
}

TEST_F(MixerTest, ResampledStereoMatchesTheInterpolationAcrossChunksAndCallbacks) {
    // 3,000 frames at 11,025 Hz and ratio 1.5: step 1536, more than one
    // 2,048-frame chunk, mixed in callbacks of 512 frames.
    const std::size_t frames = 3000;
    const auto samples = ramp(frames * 2, 5, 1013);
    put_wav(1, stereo(11025), samples);
    AudioManager::play_sample_resume_pending(1, 0, 0);
    AudioManager::set_channel_frequency(0, 1.5);
    AudioManager::update();
    std::vector<float> out;
    // 17 callbacks of 512 frames give 8,704 output frames, which is past the 8,000 the sound
    // lasts, so the silence after the end is checked too.
    for (int call = 0; call < 17; ++call) {
        const auto part = mix_frames(512);
        out.insert(out.end(), part.begin(), part.end());
    }
    // Frames past the end read as zero, matching the frame of zeros that a sound without a loop
    // fades into.
    auto src = [&](std::size_t frame, int side) { return frame < frames ? f(samples[2 * frame + side]) : 0.0f; };
    // Rounds the division up, because an output frame is produced for every position that still
    // lies before the end. Here 3000 * 4096 / 1536 is exactly 8000.
    const std::size_t produced = (frames * 4096 + 1535) / 1536;  // output frames before the end
    ASSERT_EQ(produced, 8000u);
    for (std::size_t k = 0; k < out.size() / 2; ++k) {
        float left = 0.0f;
        float right = 0.0f;
        if (k < produced) {
            // The position in 1/4096ths of a frame: the upper bits give the source frame and the
            // low 12 bits the fraction. For k = 3, p is 4608, so i is 1 and t is 512 / 4096 =
            // 0.125. Computing it from k each time means that any position lost or repeated
            // between chunks or callbacks shows up as a mismatch.
            const std::uint64_t p = k * 1536;
            const std::size_t i = p >> 12;
            const float t = static_cast<float>(p & 4095) / 4096.0f;
            left = src(i, 0) + (src(i + 1, 0) - src(i, 0)) * t;
            right = src(i, 1) + (src(i + 1, 1) - src(i, 1)) * t;
        }
        ASSERT_NEAR(out[2 * k], left, 1e-6f) << k;
        ASSERT_NEAR(out[2 * k + 1], right, 1e-6f) << k;
    }
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
}

TEST_F(MixerTest, LoopingVoicesWrapWithAndWithoutResampling) {
    put_wav(1, mono(44100), {1000, 2000, 3000});
    put_wav(2, mono(22050), {4096, 8192, -4096});
    AudioManager::play_sample_resume_pending(1, 0, 1);
    AudioManager::update();
    auto out = mix_frames(8);
    // Eight frames from a three-frame sound make the voice wrap twice within one callback.
    const int plain[8] = {1000, 2000, 3000, 1000, 2000, 3000, 1000, 2000};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(out[2 * k], f(plain[k])) << k;
    }
    AudioManager::stop_all();

    // Resampled, the end of the loop interpolates towards its first frame.
    AudioManager::play_sample_resume_pending(2, 0, 1);
    AudioManager::update();
    out = mix_frames(12);
    // Each pass is six output frames. The sixth lies halfway between the last frame, -0.125, and
    // the first, 0.125, so it is 0.0; without the wrap it would be -0.0625, as in the fade of a
    // sound that does not loop.
    const float looped[12] = {0.125f,  0.1875f, 0.25f,    0.0625f, -0.125f,  0.0f,
                              0.125f, 0.1875f, 0.25f, 0.0625f, -0.125f, 0.0f};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(out[2 * k], looped[k]) << k;
    }
    EXPECT_TRUE(AudioManager::is_channel_playing(0));
}

// Each voice alone stays within range (30000 / 32768 is 0.92), but the two together reach 1.83, so
// the limit has to apply to the sum of the voices.
TEST_F(MixerTest, OutputIsClippedToExactlyOne) {
    put_wav(1, mono(44100), {30000, -30000, 20000});
    AudioManager::play_sample_resume_pending(1, 0, 0);
    AudioManager::play_sample_resume_pending(1, 1, 0);
    AudioManager::update();
    const auto out = mix_frames(3);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], 1.0f);
    EXPECT_EQ(out[2], -1.0f);
    EXPECT_EQ(out[3], -1.0f);
    EXPECT_EQ(out[4], 1.0f);  // 2 x 20000 / 32768 = 1.22
}

// No callback runs here, so released voices that hold a slot are not yet deleted and their
// addresses cannot be reused, which keeps the pointer comparisons meaningful. No update is needed
// either, since a pending resume already counts as busy.
TEST_F(MixerTest, AutomaticChannelChoiceSkipsLockedChannelsAndStealsWhenAllAreBusy) {
    put_wav(1, mono(44100), ramp(100));
    AudioManager::set_channel_locked(0, true);
    AudioManager::set_channel_locked(1, true);
    AudioManager::play_sample_resume_pending(1, -1, 1);
    EXPECT_NE(AudioManager::channels[2].voice, nullptr);
    EXPECT_EQ(AudioManager::channels[0].voice, nullptr);
    // The index has moved to the channel after the one just started.
    EXPECT_EQ(steal_index, 3);
    AudioManager::set_channel_locked(0, false);
    AudioManager::set_channel_locked(1, false);

    // Fill every channel with a busy voice.
    for (int c = 0; c < kChannelCount; ++c) {
        if (!AudioManager::is_channel_playing(c)) {
            AudioManager::play_sample_resume_pending(1, -1, 1);
        }
    }
    for (int c = 0; c < kChannelCount; ++c) {
        ASSERT_TRUE(AudioManager::is_channel_playing(c)) << c;
    }
    EXPECT_EQ(steal_index, 0);
    const Voice* before = AudioManager::channels[0].voice;
    AudioManager::play_sample_resume_pending(1, -1, 1);
    EXPECT_NE(AudioManager::channels[0].voice, before);  // stolen
    EXPECT_EQ(steal_index, 0);                           // and the index stays on it

    // The steal walks past locked channels.
    AudioManager::set_channel_locked(0, true);
    const Voice* one = AudioManager::channels[1].voice;
    AudioManager::play_sample_resume_pending(1, -1, 1);
    EXPECT_NE(AudioManager::channels[1].voice, one);
    EXPECT_EQ(steal_index, 1);

    // With every channel locked nothing starts and nothing is released.
    for (int c = 0; c < kChannelCount; ++c) {
        AudioManager::set_channel_locked(c, true);
    }
    // Remembers every voice so that a start which released or replaced one, even on a single
    // channel, is noticed.
    const Voice* kept[kChannelCount];
    for (int c = 0; c < kChannelCount; ++c) {
        kept[c] = AudioManager::channels[c].voice;
    }
    AudioManager::play_sample_resume_pending(1, -1, 1);
    for (int c = 0; c < kChannelCount; ++c) {
        ASSERT_EQ(AudioManager::channels[c].voice, kept[c]) << c;
    }
    // A fixed channel number still plays on a locked channel.
    AudioManager::play_sample(1, 7, 0);
    EXPECT_NE(AudioManager::channels[7].voice, kept[7]);
}

// Pausing takes effect without an update, while resuming waits for one. The 50 silent frames must
// not advance the position, so after 100 mixed frames the sound goes on at samples[100].
TEST_F(MixerTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    const auto samples = ramp(1000);
    put_wav(1, mono(44100), samples);
    AudioManager::play_sample_resume_pending(1, 4, 1);
    AudioManager::update();
    mix_frames(100);
    AudioManager::pause_channel(4);
    EXPECT_FALSE(AudioManager::is_channel_playing(4));
    EXPECT_EQ(AudioManager::channels[4].voice->get_state(), 1);
    for (float v : mix_frames(50)) {
        ASSERT_EQ(v, 0.0f);
    }
    AudioManager::resume_channel(4);
    EXPECT_TRUE(AudioManager::is_channel_playing(4));
    AudioManager::update();
    const auto out = mix_frames(10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(out[2 * k], f(samples[100 + static_cast<std::size_t>(k)])) << k;
    }
    AudioManager::pause_all();
    EXPECT_FALSE(AudioManager::is_channel_playing(4));
}

TEST_F(MixerTest, VoicesWithoutAWholeFrameFinishAtOnce) {
    // Empty data, looping, at the output rate and resampled; then a stereo
    // voice of three samples (a bad block align lets the odd one through).
    put_wav(1, mono(44100), {});
    put_wav(2, mono(22050), {});
    WavFormat odd = stereo(22050);
    // A 16-bit stereo frame takes four bytes. With an align of two, the six bytes of data pass as
    // three samples: one whole frame and half of another.
    odd.block_align = 2;
    put_wav(3, odd, {1000, 2000, 3000});
    odd.rate = 44100;
    put_wav(4, odd, {1000, 2000, 3000});
    // Makes sure that the odd sample survived loading, as the loop checks below would prove little
    // otherwise. Sound numbers start at 1 and the array at 0, so sound 3 is sounds[2].
    ASSERT_EQ(static_cast<MemorySound*>(AudioManager::sounds[2])->sample.count, 3u);

    AudioManager::play_sample_resume_pending(1, 0, 1);
    AudioManager::play_sample_resume_pending(2, 1, 1);
    AudioManager::update();
    for (float v : mix_frames(512)) {
        ASSERT_EQ(v, 0.0f);
    }
    // Both voices were started as looping, yet they must end: with no frames, wrapping would never
    // make progress.
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
    EXPECT_FALSE(AudioManager::is_channel_playing(1));

    // The whole frame loops; the half frame is never played.
    for (int number : {3, 4}) {
        SCOPED_TRACE(number);
        AudioManager::stop_all();
        AudioManager::play_sample_resume_pending(number, 2, 1);
        AudioManager::update();
        const auto out = mix_frames(512);
        for (std::size_t k = 0; k < 512; ++k) {
            // Sound 3 is resampled and sound 4 is not, but both give constant output, because
            // interpolating from the only whole frame to itself changes nothing. Reading the half
            // frame would bring 3000 into the left side.
            ASSERT_EQ(out[2 * k], f(1000)) << k;
            ASSERT_EQ(out[2 * k + 1], f(2000)) << k;
        }
        EXPECT_TRUE(AudioManager::is_channel_playing(2));
    }
}

// A sound the bank holds that cannot play is logged the first time it is
// asked for, however often the game asks; a sound put in its place (a bank
// read again) is a new sound.
TEST_F(MixerTest, ASoundThatCannotPlayIsLoggedOnce) {
    ::testing::internal::CaptureStdout();
    put_memory_sound(4, 1, std::vector<std::uint8_t>(40, 0));
    put_memory_sound(5, 1, std::vector<std::uint8_t>(40, 0));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "WAV: Invalid header\nCould not load sound\n"
                                                        "WAV: Invalid header\nCould not load sound\n");
    ::testing::internal::CaptureStdout();
    // Six requests for two sounds give two lines, so the logging is remembered per sound and does
    // not depend on the channel asked for.
    for (int i = 0; i < 3; ++i) {
        AudioManager::play_sample(4, -1, 0);
        AudioManager::play_sample(5, 2, 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Ignored play\nIgnored play\n");
    for (int c = 0; c < kChannelCount; ++c) EXPECT_FALSE(AudioManager::is_channel_playing(c)) << c;

    ::testing::internal::CaptureStdout();
    put_memory_sound(4, 1, std::vector<std::uint8_t>(40, 0));
    AudioManager::play_sample(4, -1, 0);
    AudioManager::play_sample(4, -1, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "WAV: Invalid header\nCould not load sound\nIgnored play\n");
}

TEST_F(MixerTest, StartsThatCannotPlayAreIgnored) {
    put_wav(1, mono(44100), ramp(10));
    // Gives channel 3 a voice, so that the request for an empty sound further down has something
    // to release.
    AudioManager::play_sample(1, 3, 1);
    ASSERT_NE(AudioManager::channels[3].voice, nullptr);

    ::testing::internal::CaptureStdout();
    AudioManager::play_sample(1, 64, 0);  // channels outside 0..63 are ignored silently
    // -1 asks for an automatic channel; other negative numbers are simply out of range.
    AudioManager::play_sample(1, -2, 0);
    // Sounds the bank does not hold are not heard, and not logged either;
    // an empty slot lets the old voice go all the same.
    AudioManager::play_sample(7, 3, 0);
    AudioManager::play_sample(0, 4, 0);
    AudioManager::play_sample(201, 5, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(AudioManager::channels[3].voice, nullptr);
    EXPECT_FALSE(AudioManager::is_channel_playing(3));
    EXPECT_FALSE(AudioManager::is_channel_playing(64));
    AudioManager::set_channel_volume(-1, 3.0);  // no effect, no crash
    AudioManager::pause_channel(99);
}

// A voice in a slot is deleted by the callback, not by stop_all, which only clears the channel and
// marks the voice. That is why the voice can still be read after stop_all, but must not be touched
// once mix_frames has run; from then on only the slot is checked.
TEST_F(MixerTest, ReleasedSampleVoicesAreDeletedByTheCallback) {
    put_wav(1, mono(44100), ramp(10));
    AudioManager::play_sample_resume_pending(1, 0, 1);
    Voice* voice = AudioManager::channels[0].voice;
    ASSERT_TRUE(voice->in_slot);
    EXPECT_EQ(AudioDevice::sample_voices[0].load(), voice);
    AudioManager::stop_all();
    EXPECT_EQ(AudioManager::channels[0].voice, nullptr);
    EXPECT_TRUE(voice->release_requested.load());
    EXPECT_TRUE(voice->stopped.load());
    mix_frames(4);
    EXPECT_EQ(AudioDevice::sample_voices[0].load(), nullptr);
}

TEST_F(MixerTest, VoicesBeyondTheSixtyFourSlotsAreNeverMixedAndDeletedOnRelease) {
    put_wav(1, mono(44100), {1000, 1000, 1000, 1000});
    // 64 released voices wait for the next callback; they still hold the slots.
    for (int i = 0; i < kChannelCount; ++i) {
        // Each start replaces the voice before it on channel 0. After 64 starts one voice belongs
        // to the channel and 63 wait for release, and together they fill the slots.
        AudioManager::play_sample(1, 0, 1);
    }
    AudioManager::play_sample_resume_pending(1, 1, 1);
    Voice* extra = AudioManager::channels[1].voice;
    EXPECT_FALSE(extra->in_slot);
    AudioManager::update();
    // Channel 0 was not resumed, so the extra voice is the only one that could be heard. Silence
    // shows that a voice without a slot stays out of the mix even after its resume was applied.
    for (float v : mix_frames(4)) {
        ASSERT_EQ(v, 0.0f);
    }
    AudioManager::stop_all();  // deletes the slotless voice directly (checked by the leak-free run)
    EXPECT_EQ(AudioManager::channels[1].voice, nullptr);
}

}  // namespace
