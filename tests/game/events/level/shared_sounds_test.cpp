// Sounds at a position of the level, the music table's set-up, tracks of
// the table and the music lock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "level_frame_support.h"
#include "support/scratch_files.h"

namespace shared_sounds_test {

using level_test::LevelFixture;
using level_frame::TestSoundBank;

// Sets up a frame in which the shared sound routine can be heard: sound 12 is in the bank, the
// effects gate and level both stand at 9, and global value 4, the pan divisor, is 1. Global value
// 20 begins at 5 so that the routine's clearing of it can be seen.
class SharedSoundTest : public ::testing::Test, public LevelFixture {
protected:
    SharedSoundTest() {
        bank.add_sound(12);
        working(frames).insert(kBaseFxVolume, 9);
        settings(frames).insert(kSetting3, 9);
        set_global(frames, 4, 1);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, 20, 5);
    }

    // x where a sound sits in the middle of the view.
    double middle() { return screen_border(frames, ScreenBorder::kLeft).get_box_edge(2) + 640.0; }

    // Goes through the routine call, so closing the group of the shared routines silences it as
    // well. An x of 0 means no position, not the left edge of the level.
    void play(double sound, double ratio, double x, double db) {
        call_routine(frames, kPlaySound, sound, ratio, x, db);
    }

    TestSoundBank bank;
};

TEST_F(SharedSoundTest, VolumeFollowsTheEffectsLevelOfTheSettings) {
    struct Case {
        double level;  // "setting3", 0 to 9
        double db;
        double expected;
    };
    // Each step of the level below 9 takes 3 dB off the requested volume: level 4 is five steps
    // down, so -3 becomes -3 - 15 = -18 and 2 becomes -13; level 0 takes off 27.
    const std::vector<Case> cases = {{9, -3, -3}, {4, -3, -18}, {4, 2, -13}, {0, 0, -27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestSoundBank::reset_channels();
        settings(frames).set(kSetting3, c.level);
        play(12, 1.5, 0, c.db);
        const int channel = TestSoundBank::channel_of(12);
        ASSERT_EQ(channel, 0) << "the first free channel";
        EXPECT_NEAR(AudioManager::channels[channel].volume_db, c.expected, 1e-5);
        EXPECT_EQ(AudioManager::channels[channel].frequency, 1.5);
        EXPECT_TRUE(AudioManager::channels[channel].resume_pending) << "heard from the next iteration";
        EXPECT_EQ(AudioManager::channels[channel].pan, 0.0) << "x 0 leaves the pan alone";
        EXPECT_EQ(global(frames, 20), 0.0);
    }
}

TEST_F(SharedSoundTest, PanFollowsThePositionAgainstTheLeftBorder) {
    struct Case {
        double x;        // from the middle of the view
        double divisor;  // global value 4
        double pan;
    };
    // One unit of pan is 22 pixels times the divisor: 44 pixels give 44 / 22 = 2, or 44 / 44 = 1
    // with divisor 2. A divisor of 0 gives pan 0 instead of an infinite value.
    const std::vector<Case> cases = {{0, 1, 0}, {44, 1, 2}, {-22, 1, -1}, {44, 2, 1}, {44, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TestSoundBank::reset_channels();
        set_global(frames, 4, c.divisor);
        play(12, 1, middle() + c.x, 0);
        EXPECT_FLOAT_EQ(static_cast<float>(AudioManager::channels[0].pan), static_cast<float>(c.pan));
    }

    // The border moving right by 44 pixels moves the middle with it.
    TestSoundBank::reset_channels();
    set_global(frames, 4, 1);
    Sprite& border = screen_border(frames, ScreenBorder::kLeft);
    border.set_x(200);
    // Taken before the border moves on, so the sound stays put while the middle goes 44 pixels to
    // its right; it is then heard at -44 / 22 = -2.
    const double x = middle();
    border.set_x(244);
    play(12, 1, x, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(AudioManager::channels[0].pan), -2.0f);
}

// Three conditions stop a sound, and each is undone before the next is tried, so a silent result
// has a single cause.
TEST_F(SharedSoundTest, NothingPlaysWithoutEffectsVolumeOrAFreeChannel) {
    working(frames).set(kBaseFxVolume, 0);
    play(12, 1, middle(), 0);
    EXPECT_EQ(TestSoundBank::channel_of(12), -1);
    EXPECT_EQ(global(frames, 20), 0.0) << "cleared whether or not a sound played";

    working(frames).set(kBaseFxVolume, 9);
    for (int c = 0; c < kChannelCount; ++c) AudioManager::set_channel_locked(c, true);
    play(12, 1, middle() + 22, 0);
    EXPECT_EQ(TestSoundBank::channel_of(12), -1);

    for (int c = 0; c < kChannelCount; ++c) AudioManager::set_channel_locked(c, false);
    close(LevelFlag::kSharedRoutines);
    play(12, 1, 0, 0);
    EXPECT_EQ(TestSoundBank::channel_of(12), -1) << "the shared routines' group is closed";
}

TEST_F(SharedSoundTest, AMissingSoundStartsNothing) {
    testing::internal::CaptureStdout();
    // Only sound 12 was added. Ratio 2 and 22 pixels off the middle would show as frequency 2 and
    // pan 1 if the routine changed a channel before finding that the sound is missing.
    play(13, 2, middle() + 22, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a sound the pack lacks is not heard, silently";
    for (const Channel& channel : AudioManager::channels) {
        EXPECT_EQ(channel.frequency, 1.0);
        EXPECT_EQ(channel.pan, 0.0);
    }
}

// ---------------------------------------------------------------------------
// Music.

class MusicTableTest : public SharedSoundTest {
protected:
    MusicTableTest() : table(put(create_object_242)) {}
    Array& table;
};

TEST_F(MusicTableTest, SetUpMarksTheTableLocksTheMusicChannelsAndListsTheTracks) {
    std::filesystem::remove_all("data/music");
    call_routine(frames, Routine{run_play_music, 0});
    EXPECT_EQ(table.get_2d(4, 4).get_number(), 1.0);
    // A locked channel is not given to effects looking for a free one, so these five stay with the
    // music; 57 and 63 check both ends of the range.
    for (int c = 58; c <= 62; ++c) EXPECT_TRUE(AudioManager::channels[c].locked) << c;
    EXPECT_FALSE(AudioManager::channels[57].locked);
    EXPECT_FALSE(AudioManager::channels[63].locked);
    EXPECT_EQ(table.get_2d(1, 1).to_string(), "0") << "no folder, no names";
    EXPECT_TRUE(progress(frames).has(kBgmChannel));
    EXPECT_TRUE(progress(frames).has(kBgm4));
    EXPECT_EQ(progress(frames).number(kBgmLock), 0.0);

    // Saved keys stay as a loaded game left them.
    progress(frames).set(kBgmLock, 1);
    scratch::fresh_folder("data/music");
    for (const char* name : {"wind.ogg", "Battle.ogg", "abyss.wav", "town"}) scratch::write_bytes(std::string("data/music/") + name, "x");
    std::filesystem::create_directories("data/music/extra");
    call_routine(frames, Routine{run_play_music, 0});
    EXPECT_EQ(progress(frames).number(kBgmLock), 1.0);
    // Names lose their extension and are ordered by character code, in which capitals precede
    // small letters: Battle comes before abyss. A file without an extension is listed too.
    const std::vector<std::string> expected = {"Battle", "abyss", "town", "wind"};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(table.get_2d(1, row).to_string(), expected[row - 1]) << row;
    EXPECT_EQ(table.get_2d(1, 5).to_string(), "0") << "folders are no tracks";
}

TEST_F(MusicTableTest, TracksPlayOnTheirChannelsAtTheMusicVolume) {
    bank.add_at(137);  // "title"
    bank.add_at(181);  // "aaaa"
    working(frames).insert(kBaseVolume, -7);
    set_global(frames, kGlobalMusicOn, 1);
    table.set_string_2d(1, 4, "title");
    table.set_string_2d(1, 5, "aaaa");
    // Names stand in column 1, and cell (2, track + 2) gives the row of a track's name, so playing
    // track 1 reads 4 from cell (2, 3) and then "title" from cell (1, 4).
    table.set_double_2d(2, 3, 4);  // track 1 is row 4
    table.set_double_2d(2, 5, 5);  // track 3 is row 5
    struct Case {
        double track;
        double alternate;  // cell (2, 1)
        int channel;
        int bank_index;
    };
    // Track 1 has two channels, 59 and, when cell (2, 1) is 1, 58; track 3 has 61.
    const std::vector<Case> cases = {{1, 0, 59, 137}, {1, 1, 58, 137}, {3, 0, 61, 181}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        TestSoundBank::reset_channels();
        table.set_double_2d(2, 1, c.alternate);
        testing::internal::CaptureStdout();
        call_routine(frames, kPlayTrack, c.track);
        testing::internal::GetCapturedStdout();
        const Channel& channel = AudioManager::channels[c.channel];
        ASSERT_NE(channel.voice, nullptr);
        EXPECT_EQ(channel.sound, c.bank_index);
        EXPECT_TRUE(channel.voice->get_loop());
        EXPECT_EQ(channel.volume_db, -7.0);
        EXPECT_TRUE(channel.resume_pending);
    }

    // The music switched off, or its group closed: nothing plays.
    for (auto off : {std::function<void()>([&] { set_global(frames, kGlobalMusicOn, 0); }),
                     std::function<void()>([&] {
                         // Switched on again first, so that only the closed group can keep the
                         // track silent.
                         set_global(frames, kGlobalMusicOn, 1);
                         close(LevelFlag::kMusic);
                     })}) {
        TestSoundBank::reset_channels();
        off();
        call_routine(frames, kPlayTrack, 3);
        EXPECT_EQ(AudioManager::channels[61].voice, nullptr);
    }
}

// Locking before the key exists must not create it, and a closed group must leave the value at 1;
// the flag is then opened again to show that the same unlock call works.
TEST_F(MusicTableTest, TheLockChangesOnlyAKeyThatIsThere) {
    call_routine(frames, kLockMusic);
    EXPECT_FALSE(progress(frames).has(kBgmLock));
    progress(frames).insert(kBgmLock, 0);
    call_routine(frames, kLockMusic);
    EXPECT_EQ(progress(frames).number(kBgmLock), 1.0);
    close(LevelFlag::kSharedRoutines);
    call_routine(frames, kUnlockMusic);
    EXPECT_EQ(progress(frames).number(kBgmLock), 1.0);
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    call_routine(frames, kUnlockMusic);
    EXPECT_EQ(progress(frames).number(kBgmLock), 0.0);
}

}  // namespace shared_sounds_test
