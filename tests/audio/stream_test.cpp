// Streamed voices: the ring of three blocks refilled by the stream thread's
// pass, driven here by hand between callbacks, compared sample for sample
// with the same data decoded whole.
#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::AudioTest;
using test_assets::AssetPack;
using test_assets::make_chunk;
using test_assets::make_wav;
using test_assets::ramp;
using test_assets::sound_record;
using test_assets::WavFormat;

// Compares what streamed voices put out with the same samples held whole in memory, so an error in
// refilling the ring, wrapping at a loop or stopping at the end shows up as a wrong frame. Most
// tests put raw records into the asset pack and the bank with write_streamed, start a channel
// through AudioManager, and let play alternate mixer callbacks with stream passes on one thread,
// which makes the order of the two repeatable. The bank, the channels and
// AudioDevice::stream_voices are static state shared with the code under test. A voice needs a
// stream pass before the first callback, and a released one needs a callback before the pass that
// deletes it.
class StreamTest : public AudioTest {
protected:
    // Writes the records as sounds 0, 1, ... of "./Assets.dat" and makes each
    // a streamed sound of the bank, whatever its size.
    void write_streamed(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& sounds) {
        AssetPack pack;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const auto type = static_cast<std::uint32_t>(sounds[i].first);
            pack.records[1][static_cast<int>(i)] = sound_record(type, sounds[i].second);
        }
        ASSERT_TRUE(pack.write());
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const int index = static_cast<int>(i);
            // The data starts 8 bytes into the record, after the type and, at byte 4, the size.
            AudioManager::sounds[i] = new StreamedSound(index, sounds[i].first, pack.offsets[1][index] + 8,
                                                        static_cast<std::uint32_t>(sounds[i].second.size()));
        }
    }

    // The samples of the same data decoded whole into memory.
    static SampleData decode_whole(int type, const std::vector<std::uint8_t>& data) {
        MemorySound sound(0, data.data(), type, static_cast<std::uint32_t>(data.size()));
        // The sound dies when this function returns, so its samples are moved out to the caller
        // first.
        return std::move(sound.sample);
    }

    // Resumes the channel and mixes `frames` frames in callbacks of 512, with a
    // pass of the stream thread after each, as the two threads would.
    static std::vector<float> play(int channel, std::size_t frames) {
        AudioManager::resume_channel(channel);
        AudioManager::update();
        // This pass comes before the first callback, so that the ring can hold data when mixing
        // begins.
        run_stream_pass();
        std::vector<float> out;
        while (out.size() < frames * 2) {
            const auto part = audio_test::mix_frames(512);
            out.insert(out.end(), part.begin(), part.end());
            run_stream_pass();
        }
        // Whole callbacks are mixed and the surplus is cut off: asking for 600 frames mixes 1,024
        // and returns 600. The voice has then moved on by 1,024, which matters to a test that goes
        // on using it.
        out.resize(frames * 2);
        return out;
    }

    static void expect_frames(const std::vector<float>& out, const SampleData& ref, std::size_t first_out,
                              std::size_t first_ref, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            // The count covers the samples of all channels, so it is divided to get frames. The
            // remainder wraps a looping sound: with 52,920 frames, frame 52,920 is compared with
            // frame 0 again.
            const std::size_t i = (first_ref + k) % (ref.count / ref.channels);
            const float left = ref.samples[i * ref.channels];
            // The last channel of the frame is the right one. For mono that is the same sample as
            // the left; for stereo it is the one after it.
            const float right = ref.samples[i * ref.channels + ref.channels - 1];
            ASSERT_EQ(out[2 * (first_out + k)], left) << "frame " << first_out + k;
            ASSERT_EQ(out[2 * (first_out + k) + 1], right) << "frame " << first_out + k;
        }
    }
};

TEST_F(StreamTest, LongOggStreamsSampleForSampleAndStopsAtItsLastSample) {
    if (!audio_test::have_sox()) {
        GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
    }
    ASSERT_TRUE(audio_test::make_ogg("long.ogg", 44100, 2, 3.3, true));
    const auto ogg = test_assets::read_file_bytes("long.ogg");
    write_streamed({{2, ogg}});
    const SampleData ref = decode_whole(2, ogg);
    const std::size_t frames = ref.count / 2;
    // 3.3 s at 44,100 Hz; a wrong length here would make the end-of-stream checks below
    // meaningless.
    ASSERT_EQ(frames, 145530u);

    AudioManager::play_sample(1, 0, 0);
    auto* voice = dynamic_cast<StreamVoice*>(AudioManager::channels[0].voice);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->in_slot);
    // Three blocks of a third of a second, 14,700 frames each, times two channels: 88,200 samples
    // in the ring.
    EXPECT_EQ(voice->length, 3 * (44100 / 3) * 2u);
    EXPECT_FALSE(voice->resampling.load());
    // The 2,000 extra frames run past the end, where stale ring data would be heard if the voice
    // did not stop exactly.
    const auto out = play(0, frames + 2000);
    expect_frames(out, ref, 0, 0, frames);
    for (std::size_t i = frames * 2; i < out.size(); ++i) {
        ASSERT_EQ(out[i], 0.0f) << i;
    }
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
    EXPECT_FALSE(voice->active.load());
}

TEST_F(StreamTest, LoopingStreamGoesOnFromTheStartWithoutAGap) {
    if (!audio_test::have_sox()) {
        GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
    }
    // 1.2 s: the end falls inside a block of the one-second ring.
    ASSERT_TRUE(audio_test::make_ogg("loop.ogg", 44100, 2, 1.2, true));
    const auto ogg = test_assets::read_file_bytes("loop.ogg");
    write_streamed({{2, ogg}});
    const SampleData ref = decode_whole(2, ogg);
    const std::size_t frames = ref.count / 2;

    AudioManager::play_sample(1, 0, 1);
    // The laps do not line up with the blocks: 52,920 frames are three blocks of 14,700 and 8,820
    // frames of a fourth, so each lap ends at a different place in a block.
    const auto out = play(0, frames * 3 + 100);
    expect_frames(out, ref, 0, 0, frames * 3 + 100);
    EXPECT_TRUE(AudioManager::is_channel_playing(0));
}

TEST_F(StreamTest, ResampledMonoStreamInterpolatesAcrossTheRing) {
    if (!audio_test::have_sox()) {
        GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
    }
    ASSERT_TRUE(audio_test::make_ogg("mono.ogg", 22050, 1, 2.0, true));
    const auto ogg = test_assets::read_file_bytes("mono.ogg");
    write_streamed({{2, ogg}});
    const SampleData ref = decode_whole(2, ogg);
    ASSERT_EQ(ref.channels, 1u);

    AudioManager::play_sample(1, 0, 0);
    // Half a source frame per output frame, as 22,050 Hz is half of 44,100; a whole frame is
    // 4,096.
    EXPECT_EQ(AudioManager::channels[0].voice->step.load(), 2048u);
    const std::size_t produced = ref.count * 2;
    const auto out = play(0, produced + 600);
    // Past the end the source counts as silence, so the last output frame fades halfway to zero.
    auto src = [&](std::size_t i) { return i < ref.count ? ref.samples[i] : 0.0f; };
    for (std::size_t k = 0; k < produced + 600; ++k) {
        const std::size_t i = k / 2;
        // Even output frames are source samples, odd ones the mean of two neighbours: frame 5 lies
        // between samples 2 and 3.
        const float expected = k < produced ? src(i) + (src(i + 1) - src(i)) * (k % 2 ? 0.5f : 0.0f) : 0.0f;
        ASSERT_NEAR(out[2 * k], expected, 1e-6f) << k;
        ASSERT_EQ(out[2 * k], out[2 * k + 1]);
    }
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
}

TEST_F(StreamTest, ThreeChannelOggStreamsAsTwo) {
    if (!audio_test::have_sox()) {
        GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
    }
    ASSERT_TRUE(audio_test::make_ogg("three.ogg", 44100, 3, 0.8));
    const auto ogg = test_assets::read_file_bytes("three.ogg");
    write_streamed({{2, ogg}});
    const SampleData ref = decode_whole(2, ogg);
    ASSERT_EQ(ref.channels, 2u);
    AudioManager::play_sample(1, 0, 0);
    EXPECT_EQ(AudioManager::channels[0].voice->channels, 2u);
    // The total is counted after the reduction to two channels, not in the three of the file.
    EXPECT_EQ(AudioManager::channels[0].voice->total_samples, ref.count);
    const auto out = play(0, ref.count / 2);
    expect_frames(out, ref, 0, 0, ref.count / 2);
}

TEST_F(StreamTest, LongWavRecordsStreamFromTheFileAndStopAtTheirLastSample) {
    const auto samples = ramp(160000, 1, 7919);  // 320,044 bytes: above the memory limit
    const auto wav = make_wav(WavFormat{}, samples);
    AssetPack pack;
    pack.records[1][0] = sound_record(1, wav);
    pack.records[1][1] = sound_record(1, make_wav(WavFormat{}, ramp(8)));  // a neighbour the stream must not read
    ASSERT_TRUE(pack.write());
    // The bank itself chooses streaming here, by size, where write_streamed would force it.
    read_sound_bank();
    ASSERT_NE(dynamic_cast<StreamedSound*>(AudioManager::sounds[0]), nullptr);

    AudioManager::play_sample(1, 0, 0);
    const auto out = play(0, samples.size() + 1000);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        // 16-bit samples become floats by dividing by 32,768.
        ASSERT_EQ(out[2 * k], samples[k] / 32768.0f) << k;
    }
    for (std::size_t i = samples.size() * 2; i < out.size(); ++i) {
        ASSERT_EQ(out[i], 0.0f) << i;
    }
    EXPECT_FALSE(AudioManager::is_channel_playing(0));

    // Played again, looping this time: the second lap follows the first at once.
    AudioManager::play_sample(1, 0, 1);
    const auto looped = play(0, samples.size() + 5000);
    for (std::size_t k = 0; k < samples.size() + 5000; ++k) {
        ASSERT_EQ(looped[2 * k], samples[k % samples.size()] / 32768.0f) << k;
    }
}

TEST_F(StreamTest, SeekRestartsTheRingAtTheTime) {
    const auto samples = ramp(100000, 1, 7919);
    write_streamed({{1, make_wav(WavFormat{}, samples)}});
    AudioManager::play_sample(1, 0, 0);
    // Moves the voice off the start first, so the seek has to replace ring contents already in
    // use.
    play(0, 4096);
    Voice* voice = AudioManager::channels[0].voice;
    voice->seek(1.0);
    // Without a pass between the seek and the mix, the ring would not yet be refilled from the new
    // position.
    run_stream_pass();
    const auto out = audio_test::mix_frames(1024);
    for (std::size_t k = 0; k < 1024; ++k) {
        // One second at 44,100 Hz is source frame 44,100.
        ASSERT_EQ(out[2 * k], samples[44100 + k] / 32768.0f) << k;
    }
}

TEST_F(StreamTest, StreamsThatCannotDecodeRefuseToStart) {
    // The first record claims to be Ogg but holds no Ogg pages; the second has a type that no
    // decoder takes.
    write_streamed({{2, std::vector<std::uint8_t>(5000, 0x42)}, {9, std::vector<std::uint8_t>(600000, 0)}});
    ::testing::internal::CaptureStdout();
    AudioManager::play_sample_resume_pending(1, 0, 1);
    AudioManager::play_sample_resume_pending(2, 1, 1);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("stb_vorbis_open_file_section failed: ", 0), 0u) << log;
    EXPECT_NE(log.find("\nCould not load sound\nIgnored play\nCould not load sound\nIgnored play\n"),
              std::string::npos)
        << log;
    AudioManager::update();
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
    EXPECT_FALSE(AudioManager::is_channel_playing(1));
    // A refused voice must not leave a slot of the stream thread occupied.
    for (auto& slot : AudioDevice::stream_voices) {
        EXPECT_EQ(slot.load(), nullptr);
    }
}

// The rate in a WAV header sizes the ring: one outside 1 .. 192,000 Hz makes
// no voice (it once asked for 13 GB), and at most the block is capped.
TEST_F(StreamTest, HeaderRatesThatWouldSizeAHugeRingMakeNoVoice) {
    // The first rate is one above the limit, the second close to the top of 32 bits, where size
    // arithmetic could overflow.
    for (std::uint32_t rate : {192001u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(rate);
        WavFormat shape;
        shape.rate = rate;
        write_streamed({{1, make_wav(shape, ramp(300))}});
        ::testing::internal::CaptureStdout();
        AudioManager::play_sample_resume_pending(1, 0, 1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "WAV: Invalid samplerate\nCould not load sound\nIgnored play\n");
        for (auto& slot : AudioDevice::stream_voices) {
            EXPECT_EQ(slot.load(), nullptr);
        }
        // The next round stores a new raw pointer in the same bank slot, so the bank is emptied
        // first.
        clear_sound_bank();
    }
    // The most a header can ask for: the highest rate with 255 channels.
    WavFormat widest;
    widest.rate = 192000;
    widest.channels = 255;
    write_streamed({{1, make_wav(widest, ramp(255 * 4))}});
    AudioManager::play_sample(1, 0, 0);
    const auto* voice = static_cast<const StreamVoice*>(AudioManager::channels[0].voice);
    ASSERT_NE(voice, nullptr);
    // Dividing and multiplying back rounds the cap down to whole frames of 255 channels, so a
    // block never splits a frame. Uncapped, a third of a second would be 64,000 frames, or
    // 16,320,000 samples.
    EXPECT_EQ(voice->block_samples(), kMaxBlockSamples / 255 * 255);
}

TEST_F(StreamTest, LoopingStreamWithNothingToPlayEnds) {
    // A WAV streamed for its size, whose data chunk is empty.
    WavFormat shape;
    shape.chunks_before_data = make_chunk("pad ", std::vector<std::uint8_t>(320000, 0));
    write_streamed({{1, make_wav(shape, {})}});
    AudioManager::play_sample(1, 0, 1);
    // Going back to the start yields no samples either, so the loop must end instead of retrying
    // forever.
    play(0, 1024);
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
}

TEST_F(StreamTest, ReleasedStreamIsAcknowledgedByTheCallbackThenDeletedByTheStreamPass) {
    write_streamed({{1, make_wav(WavFormat{}, ramp(50000))}});
    // Looping keeps the voice alive until it is stopped, so the release below is the only thing
    // that can end it.
    AudioManager::play_sample(1, 0, 1);
    play(0, 1024);
    Voice* voice = AudioManager::channels[0].voice;
    ASSERT_EQ(AudioDevice::stream_voices[0].load(), voice);
    AudioManager::stop_all();
    run_stream_pass();  // not yet acknowledged: kept
    EXPECT_EQ(AudioDevice::stream_voices[0].load(), voice);
    // The callback is the other user of the voice; once it has run after the stop, it has let go
    // of the pointer.
    audio_test::mix_frames(16);
    EXPECT_TRUE(voice->release_acknowledged.load());
    EXPECT_EQ(AudioDevice::stream_voices[0].load(), voice);
    run_stream_pass();
    // The voice is deleted by now, so only the slot may be looked at, not the old pointer.
    EXPECT_EQ(AudioDevice::stream_voices[0].load(), nullptr);
}

}  // namespace
