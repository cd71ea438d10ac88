// WAV and Ogg Vorbis decoding: hand-made WAV files, good and broken, and Ogg
// files made by sox and compared with sox's own decoding.
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "audio/decoder.h"
#include "support/build_paths.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::AudioTest;
using test_assets::make_chunk;
using test_assets::make_wav;
using test_assets::ramp;
using test_assets::WavFormat;

class DecoderTest : public AudioTest {};

TEST_F(DecoderTest, WavSamplesArriveExactlyPastOtherChunks) {
    WavFormat shape;
    shape.channels = 2;
    shape.rate = 32000;
    shape.chunks_before_format = make_chunk("LIST", std::vector<std::uint8_t>(10, 'x'));
    // An odd-sized chunk is skipped by its size alone, without a pad byte.
    shape.chunks_before_data = make_chunk("junk", {1, 2, 3});
    const auto samples = ramp(400, 3, 577);
    const MemorySound* sound = put_wav(1, shape, samples);
    ASSERT_NE(sound->sample.samples, nullptr);
    EXPECT_EQ(sound->sample.count, 400u);
    EXPECT_EQ(sound->sample.channels, 2u);
    EXPECT_EQ(sound->sample.sample_rate, 32000u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(sound->sample.samples[i], samples[i] / 32768.0f) << i;
    }
}

TEST_F(DecoderTest, WavReadsWholeBlocksAndSeeksBySeconds) {
    WavFormat shape;
    shape.channels = 2;
    shape.rate = 1000;
    const auto samples = ramp(2000);  // one second
    const auto bytes = make_wav(shape, samples);
    WavMemoryDecoder decoder(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(decoder.is_open());
    EXPECT_EQ(decoder.total, 2000u);
    std::int16_t out[8] = {};
    EXPECT_EQ(decoder.read(out, 3), 2u);  // a request of one and a half frames gets one
    EXPECT_EQ(out[0], samples[0]);
    EXPECT_EQ(out[1], samples[1]);
    decoder.seek(0.25);
    EXPECT_EQ(decoder.remaining, 3000u);
    EXPECT_EQ(decoder.read(out, 2), 2u);
    EXPECT_EQ(out[0], samples[500]);
    decoder.seek(5.0);  // past the end: nothing left
    EXPECT_EQ(decoder.read(out, 8), 0u);
    decoder.seek(-1.0);
    EXPECT_EQ(decoder.read(out, 2), 2u);
    EXPECT_EQ(out[1], samples[1]);
}

struct BrokenWav {
    const char* what;
    std::function<void(WavFormat&)> change;
    const char* message;
};

TEST_F(DecoderTest, BrokenWavsAreRejectedAndPlayNothing) {
    const BrokenWav cases[] = {
        {"bad RIFF tag", [](WavFormat& s) { s.bad_riff = true; }, "WAV: Invalid header\n"},
        {"ADPCM", [](WavFormat& s) { s.format = 2; }, "WAV: Invalid type\n"},
        {"block align 0", [](WavFormat& s) { s.block_align = 0; }, "WAV: Invalid blockalign\n"},
        {"8-bit", [](WavFormat& s) { s.bits = 8; }, "WAV: Invalid sample size\n"},
        {"24-bit", [](WavFormat& s) { s.bits = 24; }, "WAV: Invalid sample size\n"},
        {"no channels", [](WavFormat& s) { s.channels = 0; s.block_align = 2; }, "WAV: Invalid channels\n"},
        {"256 channels", [](WavFormat& s) { s.channels = 256; s.block_align = 2; }, "WAV: Invalid channels\n"},
        {"rate 0", [](WavFormat& s) { s.rate = 0; }, "WAV: Invalid samplerate\n"},
        {"rate above 192 kHz", [](WavFormat& s) { s.rate = 192001; }, "WAV: Invalid samplerate\n"},
        {"rate near 2^32", [](WavFormat& s) { s.rate = 0xFFFFFFF0u; }, "WAV: Invalid samplerate\n"},
        {"no format before data", [](WavFormat& s) { s.with_format = false; }, "WAV: Missing format\n"},
    };
    for (const BrokenWav& c : cases) {
        SCOPED_TRACE(c.what);
        WavFormat shape;
        c.change(shape);
        ::testing::internal::CaptureStdout();
        const MemorySound* sound = put_wav(1, shape, ramp(64));
        AudioManager::play_sample_resume_pending(1, 0, 1);
        AudioManager::update();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  std::string(c.message) + "Could not load sound\nIgnored play\n");
        EXPECT_EQ(sound->sample.samples, nullptr);
        EXPECT_FALSE(AudioManager::is_channel_playing(0));
    }

    // Too short for its RIFF header, and a header without any data chunk.
    const std::vector<std::uint8_t> stub = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
    ::testing::internal::CaptureStdout();
    WavMemoryDecoder shorter(stub.data(), static_cast<std::uint32_t>(stub.size()));
    auto no_data = make_wav(WavFormat{}, {});
    no_data.resize(no_data.size() - 8);
    WavMemoryDecoder headless(no_data.data(), static_cast<std::uint32_t>(no_data.size()));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "WAV: Invalid header\n");
    EXPECT_FALSE(shorter.is_open());
    EXPECT_FALSE(headless.is_open());
}

TEST_F(DecoderTest, DataChunkLongerThanItsRecordIsCutToTheRecord) {
    WavFormat shape;
    shape.declared_data_size = 1000000;
    const auto samples = ramp(100);
    const MemorySound* sound = put_wav(1, shape, samples);
    ASSERT_NE(sound->sample.samples, nullptr);
    EXPECT_EQ(sound->sample.count, 100u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(sound->sample.samples[i], samples[i] / 32768.0f);
    }
}

TEST_F(DecoderTest, WavFromAFileStaysInsideItsRecord) {
    WavFormat shape;
    shape.declared_data_size = 400;  // runs into the bytes after the record
    const auto samples = ramp(50);
    auto wav = make_wav(shape, samples);
    // 13 bytes before the record, 300 after it.
    std::vector<std::uint8_t> file_bytes(13 + wav.size() + 300, 0x7F);
    std::fill_n(file_bytes.begin(), 13, 0xEE);
    std::copy(wav.begin(), wav.end(), file_bytes.begin() + 13);
    ASSERT_TRUE(test_assets::write_file("record.bin", file_bytes));

    AssetFile file;
    ASSERT_TRUE(file.open("record.bin"));
    ASSERT_TRUE(file.seek(13, 0));
    WavFileDecoder decoder(file, static_cast<std::uint32_t>(wav.size()));
    ASSERT_TRUE(decoder.is_open());
    EXPECT_EQ(decoder.total, 50u);
    std::vector<std::int16_t> out(400);
    EXPECT_EQ(decoder.read(out.data(), 400), 50u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(out[i], samples[i]);
    }
    EXPECT_EQ(decoder.read(out.data(), 400), 0u);
    decoder.seek(10.0 / 44100.0);
    EXPECT_EQ(decoder.read(out.data(), 1), 1u);
    EXPECT_EQ(out[0], samples[10]);
}

struct OggCase {
    int rate;
    int channels;
    const char* remix;  // how sox mixes the reference down to the delivered channels
};

TEST_F(DecoderTest, OggMatchesAnIndependentDecoder) {
    if (!audio_test::have_sox()) {
        GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
    }
    const OggCase cases[] = {
        {22050, 1, ""},
        {44100, 2, ""},
        {32000, 3, "remix -m 1,2 2,3"},  // three channels arrive as two
    };
    for (const OggCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels at " << c.rate);
        const std::string path = "tone" + std::to_string(c.channels) + ".ogg";
        ASSERT_TRUE(audio_test::make_ogg(path, c.rate, c.channels, 0.7));
        const auto reference = audio_test::sox_decode(path, c.remix);
        ASSERT_FALSE(reference.empty());
        const MemorySound* sound = put_memory_sound(1, 2, test_assets::read_file_bytes(path));
        ASSERT_NE(sound->sample.samples, nullptr);
        EXPECT_EQ(sound->sample.channels, c.channels == 1 ? 1u : 2u);
        EXPECT_EQ(sound->sample.sample_rate, static_cast<std::uint32_t>(c.rate));
        ASSERT_EQ(sound->sample.count, reference.size());
        int worst = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            worst = std::max(worst, std::abs(audio_test::to_int16(sound->sample.samples[i]) - reference[i]));
        }
        EXPECT_LE(worst, 1);  // float rounding differences between decoders
    }
}

TEST_F(DecoderTest, OggSeeksToTheFrameAndReportsAFailedSeek) {
    if (!audio_test::have_sox()) {
        GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
    }
    ASSERT_TRUE(audio_test::make_ogg("seek.ogg", 44100, 2, 1.0));
    const auto bytes = test_assets::read_file_bytes("seek.ogg");
    std::unique_ptr<Decoder> full(create_memory_decoder(bytes.data(), 2, static_cast<std::uint32_t>(bytes.size())));
    std::unique_ptr<Decoder> sought(create_memory_decoder(bytes.data(), 2, static_cast<std::uint32_t>(bytes.size())));
    ASSERT_TRUE(full->is_open());
    EXPECT_EQ(full->total, 88200u);
    std::vector<std::int16_t> all(full->total);
    ASSERT_EQ(full->read(all.data(), full->total), full->total);

    sought->seek(0.5);
    std::vector<std::int16_t> part(200);
    ASSERT_EQ(sought->read(part.data(), 200), 200u);
    for (std::size_t i = 0; i < part.size(); ++i) {
        ASSERT_EQ(part[i], all[22050 * 2 + i]) << i;
    }

    ::testing::internal::CaptureStdout();
    sought->seek(100.0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Seek failed: 0 " + std::to_string(VORBIS_seek_invalid) + " with time 100\n");
    // The error was cleared: the stream goes on.
    sought->seek(0.0);
    EXPECT_EQ(sought->read(part.data(), 2), 2u);
    EXPECT_EQ(part[0], all[0]);
}

// The CRC of an Ogg page, computed with its own CRC field zeroed.
std::uint32_t ogg_page_crc(const std::vector<std::uint8_t>& page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        crc ^= static_cast<std::uint32_t>(i >= 22 && i < 26 ? 0 : page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// A stream whose identification header claims a rate outside 1 .. 192,000 Hz
// does not open; 192,000 itself does.
TEST_F(DecoderTest, OggRatesOutsideTheRangeAreRefused) {
    if (!audio_test::have_sox()) {
        GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
    }
    ASSERT_TRUE(audio_test::make_ogg("rate.ogg", 44100, 1, 0.2));
    const auto bytes = test_assets::read_file_bytes("rate.ogg");
    // The first page holds only the identification packet: 27 header bytes,
    // one lacing byte, then "\x01vorbis", version, channels and the rate.
    ASSERT_EQ(bytes[26], 1);
    const std::size_t first_page = 28 + bytes[27];
    ASSERT_EQ(bytes[40] | bytes[41] << 8 | bytes[42] << 16, 44100);
    const struct {
        std::uint32_t rate;
        bool opens;
    } cases[] = {{192000, true}, {192001, false}, {0xFFFFFFF0u, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        auto patched = bytes;
        for (int k = 0; k < 4; ++k) patched[40 + k] = static_cast<std::uint8_t>(c.rate >> (8 * k));
        const std::uint32_t crc =
            ogg_page_crc(std::vector<std::uint8_t>(patched.begin(), patched.begin() + first_page));
        for (int k = 0; k < 4; ++k) patched[22 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
        ::testing::internal::CaptureStdout();
        std::unique_ptr<Decoder> decoder(
            create_memory_decoder(patched.data(), 2, static_cast<std::uint32_t>(patched.size())));
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(decoder->is_open(), c.opens);
        EXPECT_EQ(log, c.opens ? "" : "Ogg: Invalid samplerate\n");
        if (c.opens) {
            EXPECT_EQ(decoder->sample_rate, c.rate);
        }
    }
}

// A comment header whose count and lengths run past it: the Ogg library
// would give up half-way through its comment list and free entries it never
// set. Refused before the library sees it, from memory and from a file; a
// sound file whose comments fit opens both ways.
TEST_F(DecoderTest, OggCommentsThatRunPastTheirHeaderAreRefused) {
    const struct {
        const char* file;
        bool opens;
    } cases[] = {{"comment_past_header.ogg", false}, {"tone.ogg", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = fixtures_dir() + "/sounds/" + c.file;
        const auto bytes = test_assets::read_file_bytes(path);
        ASSERT_FALSE(bytes.empty());
        const auto size = static_cast<std::uint32_t>(bytes.size());
        ::testing::internal::CaptureStdout();
        std::unique_ptr<Decoder> memory(create_memory_decoder(bytes.data(), 2, size));
        AssetFile file;
        ASSERT_TRUE(file.open(path));
        std::unique_ptr<Decoder> streamed(create_streamed_decoder(file, 2, size));
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(memory->is_open(), c.opens);
        EXPECT_EQ(streamed->is_open(), c.opens);
        EXPECT_EQ(log, c.opens ? "" : "Ogg: Invalid comment header\nOgg: Invalid comment header\n");
        if (c.opens) {
            std::int16_t a[64];
            std::int16_t b[64];
            ASSERT_EQ(memory->read(a, 64), 64u);
            ASSERT_EQ(streamed->read(b, 64), 64u);
            EXPECT_TRUE(std::equal(a, a + 64, b)) << "the file decoder starts where the stream starts";
        }
    }
}

// A setup header the library finds broken after it has built tables for it
// (one byte of tone.ogg's codebooks set to 0xff): the stream does not open,
// from memory or from a file, and nothing of what the library allocated
// stays behind, however often it is tried. A sound that opens still decodes
// as before, from the same memory it was opened in.
TEST_F(DecoderTest, OggWhoseSetupHeaderIsBrokenFailsAndKeepsNothing) {
    const std::string fixtures = fixtures_dir() + "/sounds/";
    const std::string broken = fixtures + "broken_setup.ogg";
    const auto bytes = test_assets::read_file_bytes(broken);
    ASSERT_FALSE(bytes.empty());
    const auto size = static_cast<std::uint32_t>(bytes.size());
    auto open_both = [&] {
        std::unique_ptr<Decoder> memory(create_memory_decoder(bytes.data(), 2, size));
        AssetFile file;
        EXPECT_TRUE(file.open(broken));
        std::unique_ptr<Decoder> streamed(create_streamed_decoder(file, 2, size));
        EXPECT_FALSE(memory->is_open());
        EXPECT_FALSE(streamed->is_open());
    };
    ::testing::internal::CaptureStdout();
    open_both();  // the first use of the file and the log may allocate for good
    const std::size_t before = mallinfo2().uordblks;
    constexpr int kTries = 10;
    for (int k = 0; k < kTries; ++k) {
        open_both();
    }
    const std::size_t after = mallinfo2().uordblks;
    const std::string log = ::testing::internal::GetCapturedStdout();
    // Each lost open used to keep about 130 KB.
    EXPECT_LT(after, before + 16 * 1024) << "bytes kept by " << 2 * kTries << " failed opens: " << after - before;
    std::string once = "stb_vorbis_open_memory failed: " + std::to_string(VORBIS_invalid_setup) +
                       "\nstb_vorbis_open_file_section failed: " + std::to_string(VORBIS_invalid_setup) + "\n";
    std::string expected;
    for (int k = 0; k <= kTries; ++k) {
        expected += once;
    }
    EXPECT_EQ(log, expected);

    const auto good = test_assets::read_file_bytes(fixtures + "tone.ogg");
    std::unique_ptr<Decoder> decoder(create_memory_decoder(good.data(), 2, static_cast<std::uint32_t>(good.size())));
    ASSERT_TRUE(decoder->is_open());
    std::vector<std::int16_t> samples(decoder->total);
    EXPECT_EQ(decoder->read(samples.data(), decoder->total), decoder->total);
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; }));
}

TEST_F(DecoderTest, DataThatIsNoOggIsReported) {
    std::vector<std::uint8_t> junk(4000, 0x42);
    ::testing::internal::CaptureStdout();
    const MemorySound* sound = put_memory_sound(1, 2, junk);
    const MemorySound* unknown = put_memory_sound(2, 7, junk);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("stb_vorbis_open_memory failed: ", 0), 0u) << log;
    EXPECT_NE(log.find("\nCould not load sound\nCould not load sound\n"), std::string::npos) << log;
    EXPECT_EQ(sound->sample.samples, nullptr);
    EXPECT_EQ(unknown->sample.samples, nullptr);
    EXPECT_EQ(create_memory_decoder(junk.data(), 0, 4000), nullptr);
}

}  // namespace
