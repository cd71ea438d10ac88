// The sound bank read from "./Assets.dat": which records are decoded into
// memory and which are streamed, damaged and missing files, music names.
#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::AudioTest;
using test_assets::AssetPack;
using test_assets::make_chunk;
using test_assets::make_wav;
using test_assets::ramp;
using test_assets::sound_record;
using test_assets::WavFormat;

class SoundBankTest : public AudioTest {};

// A WAV file of exactly `bytes` bytes (44 bytes of header, an optional
// filler chunk, the rest samples).
std::vector<std::uint8_t> wav_of_size(std::size_t bytes) {
    WavFormat shape;
    std::size_t data = bytes - 44;
    if (data % 2) {
        shape.chunks_before_data = make_chunk("fill", {0});
        data -= 9;
    }
    auto wav = make_wav(shape, ramp(data / 2));
    EXPECT_EQ(wav.size(), bytes);
    return wav;
}

// Real Ogg data padded with zeros to exactly `bytes`: the padding stays short
// enough for the decoder to find the last page and the stream's length.
std::vector<std::uint8_t> ogg_of_size(std::size_t bytes) {
    double seconds = 10.0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!audio_test::run("sox -R -n -r 44100 -c 2 -C 10 noise.ogg synth " + std::to_string(seconds) +
                             " whitenoise vol 0.3")) {
            return {};
        }
        auto ogg = test_assets::read_file_bytes("noise.ogg");
        if (ogg.size() > bytes) {
            seconds *= 0.9;
        } else if (ogg.size() < bytes - 60000) {
            seconds *= 1.05;
        } else {
            ogg.resize(bytes, 0);
            return ogg;
        }
    }
    return {};
}

template <typename T>
T* sound_as(int index) {
    return dynamic_cast<T*>(AudioManager::sounds[index]);
}

TEST_F(SoundBankTest, SizesDecideBetweenMemoryAndStreaming) {
    AssetPack pack;
    pack.records[1][0] = sound_record(1, wav_of_size(314572));
    pack.records[1][1] = sound_record(1, wav_of_size(314573));
    pack.records[1][4] = sound_record(0, {1, 2, 3});
    pack.records[1][5] = sound_record(7, {1, 2, 3});
    pack.records[1][6] = sound_record(7, std::vector<std::uint8_t>(524289, 0));
    pack.records[1][7] = sound_record(1, make_wav(WavFormat{}, ramp(10)));  // 7 is the last record
    auto bytes = pack.build();
    // The last record claims nearly 4 GiB; only what the file holds counts.
    test_assets::set_u32(bytes, pack.offsets[1][7] + 4, 0xFFFFFFF0u);
    if (audio_test::have_sox()) {
        const auto ogg = ogg_of_size(524288);
        ASSERT_EQ(ogg.size(), 524288u);
        auto more = ogg;
        more.push_back(0);
        pack.records[1][2] = sound_record(2, ogg);
        pack.records[1][3] = sound_record(2, more);
        bytes = pack.build();
        test_assets::set_u32(bytes, pack.offsets[1][7] + 4, 0xFFFFFFF0u);
    }
    ASSERT_TRUE(test_assets::write_file("Assets.dat", bytes));

    ::testing::internal::CaptureStdout();
    read_sound_bank();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("Could not load sound\n"), 0u) << log;  // the record of type 7
    EXPECT_NE(log.find("Sound bank took "), std::string::npos) << log;

    const auto* wav = sound_as<MemorySound>(0);
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->sample.count, (314572u - 44) / 2);
    const auto* long_wav = sound_as<StreamedSound>(1);
    ASSERT_NE(long_wav, nullptr);
    EXPECT_EQ(long_wav->size, 314573u);
    EXPECT_EQ(long_wav->offset, pack.offsets[1][1] + 8);
    EXPECT_EQ(long_wav->type, 1);
    EXPECT_EQ(AudioManager::sounds[4], nullptr);
    ASSERT_NE(sound_as<MemorySound>(5), nullptr);
    EXPECT_EQ(sound_as<MemorySound>(5)->sample.samples, nullptr);
    EXPECT_NE(sound_as<StreamedSound>(6), nullptr);  // any other type streams above 512 KiB
    const auto* last = sound_as<MemorySound>(7);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->sample.count, 10u);
    EXPECT_EQ(AudioManager::sounds[8], nullptr);
    if (audio_test::have_sox()) {
        const auto* ogg = sound_as<MemorySound>(2);
        ASSERT_NE(ogg, nullptr);
        EXPECT_GT(ogg->sample.count, 0u);
        EXPECT_EQ(ogg->sample.channels, 2u);
        EXPECT_NE(sound_as<StreamedSound>(3), nullptr);
    }

    // Bank indexes are sound numbers minus one.
    AudioManager::play_sample_resume_pending(1, 0, 0);
    AudioManager::update();
    const auto out = audio_test::mix_frames(4);
    EXPECT_EQ(out[2], wav->sample.samples[1]);
}

TEST_F(SoundBankTest, MissingAssetFileLeavesTheBankEmpty) {
    ::testing::internal::CaptureStdout();
    read_sound_bank();
    AudioManager::play_sample(1, 0, 0);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("Could not open asset file ./Assets.dat\nSound bank took ", 0), 0u) << log;
    EXPECT_EQ(log.find("Ignored play"), std::string::npos) << "an empty slot plays nothing, silently\n" << log;
    for (Sound* sound : AudioManager::sounds) {
        ASSERT_EQ(sound, nullptr);
    }
}

TEST_F(SoundBankTest, AssetFileShorterThanItsIndexLeavesTheBankEmpty) {
    AssetPack pack;
    pack.records[1][0] = sound_record(1, make_wav(WavFormat{}, ramp(10)));
    auto bytes = pack.build();
    bytes.resize(30000);
    ASSERT_TRUE(test_assets::write_file("Assets.dat", bytes));
    ::testing::internal::CaptureStdout();
    read_sound_bank();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("Asset file is shorter than its index: ./Assets.dat\nSound bank took ", 0), 0u) << log;
    for (Sound* sound : AudioManager::sounds) {
        ASSERT_EQ(sound, nullptr);
    }
}

struct MusicCase {
    const char* name;
    int index;
};

TEST_F(SoundBankTest, MusicNamesHashToTracksIgnoringCase) {
    const MusicCase cases[] = {
        {"", -1},
        {"abc", -1},           // shorter than four characters
        {"boss", 199},         // 4 + s(0)
        {"abcd", 199},         // the hash does not care which name it is
        {"BOSS", 199},
        {"aaaa", 181},         // 4 + a(45)
        {"title", 137},        // 5 + e(5)
        {"tk42", 199},         // digit 2 weighs 0
        {"tk43", -1},          // 4 + 91
        {"zzzz", -1},          // 4 + z(91)
        {"abc!", -1},
        {"field_theme", 150},  // 11 + e(5) + ninth e(20)
        {"FIELD_THEME", 150},
        {"abcdefgh0a", 145},   // 10 + a(45) + ninth 0(0)
        {"abcdefgh_x", -1},    // 10 + x(55) + ninth _(45)
        {"abcdefghij", 169},   // 10 + j(30) + ninth i(0)
        {"a_very_long_track_name_far_beyond_every_hash", -1},
    };
    for (const MusicCase& c : cases) {
        EXPECT_EQ(get_music_index(c.name), c.index) << c.name;
    }
}

TEST_F(SoundBankTest, PlayMusicStartsTheTrackOfTheName) {
    const auto wav = make_wav(WavFormat{}, ramp(20));
    AudioManager::sounds[137] = new MemorySound(137, wav.data(), 1, static_cast<std::uint32_t>(wav.size()));
    ::testing::internal::CaptureStdout();
    AudioManager::play_music("Title", 3, 1);
    AudioManager::play_music("zzzz", 4, 1);
    AudioManager::play_music("", 5, 1);
    AudioManager::play_music("boss", 6, 1);  // a track whose bank slot is empty
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Load music: Title\nLoad music: zzzz\nInvalid name: zzzz\nLoad music: \nInvalid name: \n"
              "Load music: boss\n");
    ASSERT_NE(AudioManager::channels[3].voice, nullptr);
    EXPECT_EQ(AudioManager::channels[3].sound, 137);
    EXPECT_TRUE(AudioManager::channels[3].voice->get_loop());
    EXPECT_FALSE(AudioManager::is_channel_playing(3));  // silent until resumed
    EXPECT_EQ(AudioManager::channels[4].voice, nullptr);
}

}  // namespace
