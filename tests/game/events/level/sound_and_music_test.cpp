/*
 * Checks sounds and music in the start frame by calling the routines and reading what they leave
 * in the audio channels, the stores and the music table. The fixture brings the frame up, adds
 * three sounds to a test bank and then empties the channels. Tests open the gates they need, such
 * as the effects gate or the music switch, because no sound starts while these are shut. Channel
 * state is shared by the whole program, so it is emptied between cases where a leftover voice
 * would mislead, while the music table and the stores keep their values from one call to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/start_frame.h"

namespace sound_and_music_test {

using level_frame::TestSoundBank;

// Bank indexes of two music names.
constexpr int kTitleTrack = 137;  // "title"
constexpr int kOtherTrack = 181;  // "aaaa"

class SoundAndMusicTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        set_global(frames, kGlobalLoadMode, 1);
        enter_start();
        tick();
        bank.add_sound(3);
        bank.add_at(kTitleTrack);
        bank.add_at(kOtherTrack);
        // Comes after the tick, so a channel the start-up touched does not count as a result of
        // the test.
        TestSoundBank::reset_channels();
    }

    // The sound routine as its entry is called: sound, ratio, x, dB, channel from 1.
    void play_on_channel(double sound, double ratio, double x, double db, double channel) {
        call_routine(frames, Routine{play_sound_on_channel, 5}, sound, ratio, x, db, channel);
    }

    // A view of the table in the frame, not a copy: values a test sets through it are seen by the
    // routines, and theirs by it.
    MusicTable table() { return MusicTable(frames); }

    TestSoundBank bank;
};

TEST_F(SoundAndMusicTest, ASoundOnAChannelPlaysAtTheEffectsLevel) {
    struct Case {
        double level;       // "setting3"
        double gate;        // "basefx_vol"
        bool plays;
        double volume_db;   // of a sound asked at -4 dB
    };
    // The gate lets a sound through at the values 9, 1 and 4 alike and does not alter its volume;
    // the level takes off 3 dB per step below 9. Level 4 gives -4 - 15 = -19, level 0 gives -4 -
    // 27 = -31.
    const Case cases[] = {{9, 9, true, -4}, {0, 1, true, -31}, {4, 4, true, -19}, {9, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestSoundBank::reset_channels();
        settings(frames).set(kSetting3, c.level);
        working(frames).set(kBaseFxVolume, c.gate);
        set_global(frames, kGlobalSoundScratch, 7);
        play_on_channel(3, 1.5, 0, -4, 51);
        const Channel& channel = AudioManager::channels[50];
        EXPECT_EQ(channel.voice != nullptr, c.plays);
        if (c.plays) {
            EXPECT_NEAR(channel.volume_db, c.volume_db, 1e-5);
            EXPECT_EQ(channel.frequency, 1.5);
        }
        EXPECT_TRUE(channel.resume_pending) << "resumed whether or not it played";
        EXPECT_EQ(global(frames, kGlobalSoundScratch), 0.0);
    }
}

TEST_F(SoundAndMusicTest, ASoundIsPannedFromTheLeftBorderOnlyWhenGivenAnX) {
    working(frames).set(kBaseFxVolume, 9);
    const double edge = screen_border(frames, ScreenBorder::kLeft).get_box_edge(2);
    // With 22 pixels to a unit of pan, 44 pixels right of the middle gives 2 and 22 pixels left
    // gives -1.
    const double middle = edge + global(frames, kGlobalPlayWidth) * 0.5;
    play_on_channel(3, 1, middle + 44, 0, 10);
    EXPECT_NEAR(AudioManager::channels[9].pan, 2.0, 1e-5);
    play_on_channel(3, 1, middle - 22, 0, 10);
    EXPECT_NEAR(AudioManager::channels[9].pan, -1.0, 1e-5);
    AudioManager::set_channel_pan(9, 0.25);
    working(frames).set(kBaseFxVolume, 0);
    play_on_channel(3, 1, 0, 0, 10);
    EXPECT_EQ(AudioManager::channels[9].pan, 0.25) << "x 0 leaves the pan";
}

TEST_F(SoundAndMusicTest, AChannelThatDoesNotExistPlaysNothing) {
    working(frames).set(kBaseFxVolume, 9);
    for (double channel : {0.0, 65.0}) {
        play_on_channel(3, 1, 0, 0, channel);
        EXPECT_EQ(TestSoundBank::channel_of(3), -1) << channel;
    }
}

// Slot 1 takes channels 58 and 59 by turns; a slot asked for the track it
// plays does nothing; the other slots have channels of their own.
TEST_F(SoundAndMusicTest, MusicSlotsTakeTheirChannels) {
    set_global(frames, kGlobalMusicOn, 1);
    Array* music = first_array(frames, kMusicTableList);
    ASSERT_NE(music, nullptr);
    music->set_string_2d(1, 5, "title");
    music->set_string_2d(1, 6, "aaaa");
    music->set_string_2d(1, 61, "aaaa");
    // The key of slot 2 is taken away while those of slots 1 and 4 are present, to tell updating a
    // key from creating one.
    progress(frames).table().remove("bgm_2");
    progress(frames).insert(kBgm4, 0);
    progress(frames).table().insert_double("bgm_1", 0);
    struct Case {
        double slots[4];
        int channel;  // -1: nothing starts
        int sound;
    };
    // The arguments are rows of the table here, and 0 leaves a slot as it is. The cases build on
    // each other: slot 1 goes 58, 59, 58, then the repeated 5 starts nothing, since the table
    // still records row 5 even though the channels were emptied.
    const Case cases[] = {
        {{5, 0, 0, 0}, 58, kTitleTrack}, {{6, 0, 0, 0}, 59, kOtherTrack}, {{5, 0, 0, 0}, 58, kTitleTrack},
        {{5, 0, 0, 0}, -1, 0},           {{0, 61, 0, 0}, 60, kOtherTrack}, {{0, 0, 0, 6}, 62, kOtherTrack},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        TestSoundBank::reset_channels();
        level_frame::logged([&] {
            call_routine(frames, Routine{run_set_music_channels_start, 4}, c.slots[0], c.slots[1], c.slots[2],
                         c.slots[3]);
        });
        for (int ch = 58; ch <= 62; ++ch) {
            const Channel& channel = AudioManager::channels[ch];
            EXPECT_EQ(channel.voice != nullptr, ch == c.channel) << ch;
            if (ch == c.channel) {
                EXPECT_EQ(channel.sound, c.sound);
                EXPECT_TRUE(channel.voice->get_loop());
            }
        }
    }
    EXPECT_EQ(table().number(music_slot_track(1)), 5.0);
    EXPECT_EQ(table().number(music_slot_track(2)), 61.0);
    EXPECT_EQ(progress(frames).number(store_key("bgm_1")), 5.0);
    EXPECT_EQ(progress(frames).number(kBgm4), 6.0);
    EXPECT_FALSE(progress(frames).has(store_key("bgm_2"))) << "only present keys change";

    // With the music off, or its group closed, nothing changes.
    TestSoundBank::reset_channels();
    set_global(frames, kGlobalMusicOn, 0);
    call_routine(frames, Routine{run_set_music_channels_start, 4}, 6, 0, 0, 0);
    set_global(frames, kGlobalMusicOn, 1);
    set_flag(frames, StartFlag::kMusic, false);
    call_routine(frames, Routine{run_set_music_channels_start, 4}, 6, 0, 0, 0);
    // Slot 1 last played on 58, so a request let through would have appeared on 59.
    EXPECT_EQ(AudioManager::channels[59].voice, nullptr);
}

// Frame "START"'s music request: a track already playing is dropped, another
// becomes the table's request; nothing while the music is off.
TEST_F(SoundAndMusicTest, TheMusicStateEntryRequestsATrackNotPlayingYet) {
    const MusicTable m = table();
    set_global(frames, kGlobalMusicOn, 0);
    call_routine(frames, Routine{run_music_state_start, 4}, 3, 1, 0, 0);
    EXPECT_EQ(m.number(kMusicRequest), 0.0) << "the music is off";
    set_global(frames, kGlobalMusicOn, 1);
    call_routine(frames, Routine{run_music_state_start, 4}, 3, 1, 0, 0);
    EXPECT_EQ(m.number(kMusicRequest), 3.0);
    m.set(kMusicRequest, 0);
    // The current channel is counted from 1: track 3 belongs to 3 + 59 = 62, index 61, so this
    // marks it as playing without starting a sound. The request was cleared first so that a new
    // one would show.
    m.set(kMusicCurrentChannel, 3 + 59);
    call_routine(frames, Routine{run_music_state_start, 4}, 3, 1, 0, 0);
    EXPECT_EQ(m.number(kMusicRequest), 0.0) << "already playing";
    EXPECT_EQ(working(frames).number(kMusicVar), 1.0);
}

// The title's music group makes its keys on its first tick and sets up the
// music through frame "START"'s entry.
TEST_F(SoundAndMusicTest, TheMusicGroupMakesItsKeysAndSetsUpTheMusic) {
    set_global(frames, kGlobalMusicOn, 1);
    // Taken out so that the 9 found below must come from this tick.
    settings(frames).table().remove("setting4");
    tick();
    EXPECT_EQ(table().number(kMusicInitialised), 1.0);
    EXPECT_EQ(settings(frames).number(kSetting4), 9.0);
    EXPECT_TRUE(progress(frames).has(kLastSong));
    EXPECT_TRUE(working(frames).has(kMusicVar));
    EXPECT_EQ(working(frames).number(kVolumeBeforeDucking), -1.0);
    EXPECT_EQ(working(frames).number(kBaseVolume), -1.0);
}

// The music volume by the music level, ducked by 10 dB over 1/8 s and back.
TEST_F(SoundAndMusicTest, TheMusicVolumeFollowsTheLevelAndTheDucking) {
    set_global(frames, kGlobalMusicOn, 1);
    tick();
    const Store work = working(frames);
    struct Case {
        double level;
        double volume;
    };
    // Each step below 9 takes 2.5 dB off -1, so level 4 gives -1 - 12.5 = -13.5. Level 0 does not
    // follow that line, which would end at -23.5: it and the negative level drop to -85.
    for (const Case& c : {Case{9, -1}, Case{4, -13.5}, Case{0, -85}, Case{-3, -85}}) {
        SCOPED_TRACE(c.level);
        settings(frames).set(kSetting4, c.level);
        work.set(kApplyVolume, 1);
        update_music_volume(frames);
        EXPECT_NEAR(work.number(kBaseVolume), c.volume, 1e-5);
        for (int ch = 58; ch <= 62; ++ch) EXPECT_NEAR(AudioManager::channels[ch].volume_db, c.volume, 1e-5) << ch;
    }
    settings(frames).set(kSetting4, 9);
    work.set(kApplyVolume, 0);
    work.set(kLowerVolume, 1);
    // At 60 updates a second 1/8 s is 7.5 updates, so the eighth reaches full ducking and the
    // amount stops at 1. On the way back a little is left after seven and nothing after eight.
    for (int i = 0; i < 8; ++i) update_music_volume(frames);
    EXPECT_NEAR(work.number(kDucking), 1.0, 1e-9);
    EXPECT_NEAR(AudioManager::channels[60].volume_db, -11, 1e-9);
    work.set(kLowerVolume, 0);
    for (int i = 0; i < 7; ++i) update_music_volume(frames);
    EXPECT_GT(work.number(kDucking), 0.0);
    update_music_volume(frames);
    EXPECT_NEAR(AudioManager::channels[60].volume_db, -1, 1e-9);
}

TEST_F(SoundAndMusicTest, TheFadesActOnTheFadingChannel) {
    working(frames).insert(kBaseVolume, -1);
    const MusicTable m = table();
    m.set(kMusicCurrentChannel, 60);  // audio channel 59
    struct Case {
        bool fade_in;
        double level, speed;
        double volume, level_after;
    };
    // A fade-in level rises from -45 dB at 0 towards the base volume: 44 * 0.5 - 45 = -23. A
    // fade-out level counts down from the base instead, so 0.5 gives -1 - 17 = -18. A negative
    // level is held at 0, and a fade-out with speed 0 is dropped, leaving the base volume. The
    // level of a running fade stays as it was: these functions apply a fade and do not advance it.
    const Case cases[] = {
        {true, 0.5, 1, (-1 + 45) * 0.5 - 45, 0.5},
        {true, -0.2, 1, -45, 0},
        {false, 0.5, 2, -1 - 34 * 0.5, 0.5},
        {false, 0.5, 0, -1, 0},
        {false, -0.1, 2, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fade_in) + " " + std::to_string(c.level));
        m.set(c.fade_in ? kMusicFadeIn : kMusicFadeOut, c.level);
        m.set(c.fade_in ? kMusicFadeInSpeed : kMusicFadeOutSpeed, c.speed);
        (c.fade_in ? apply_music_fade_in : apply_music_fade_out)(frames);
        EXPECT_NEAR(AudioManager::channels[59].volume_db, c.volume, 1e-9);
        EXPECT_EQ(m.number(c.fade_in ? kMusicFadeIn : kMusicFadeOut), c.level_after);
    }
}

TEST_F(SoundAndMusicTest, TheAmbienceStartsRampsAndFadesDown) {
    Sprite& reference = reference_object(frames);
    working(frames).set(kBaseFxVolume, 9);
    settings(frames).set(kSetting3, 9);
    // The first field names the sound; the second sets the target, 0 giving -4 dB here and -1
    // giving -5 below.
    set_string(reference, kReferenceStrAmbience, "title,0,,,1");
    level_frame::logged([&] { update_ambience_loop(frames); });
    const Channel& channel = AudioManager::channels[kAmbienceChannel];
    ASSERT_NE(channel.voice, nullptr);
    EXPECT_EQ(channel.sound, kTitleTrack);
    EXPECT_EQ(channel.frequency, 2.0);
    EXPECT_TRUE(channel.resume_pending);
    EXPECT_EQ(value(reference, kReferenceAmbienceTarget), -4.0);
    // The ramp starts at -25 and an update lasts 1/60 s, so one update adds 1.5 dB.
    EXPECT_NEAR(value(reference, kReferenceAmbienceVolume), -25 + 1.5, 1e-9) << "90 dB a second";
    EXPECT_NEAR(channel.volume_db, -23.5, 1e-9);
    for (int i = 0; i < 20; ++i) update_ambience_loop(frames);
    EXPECT_EQ(value(reference, kReferenceAmbienceVolume), -4.0) << "held at its target";

    // The effects level lowers it by up to 22.5 dB; a lower target fades it
    // down at 30 dB a second and pauses the channel there.
    settings(frames).set(kSetting3, 0);
    set_string(reference, kReferenceStrAmbience, "title,-1,,,1");
    // The request and the record of what was started change together, so the sound keeps running
    // and fades from -4 instead of starting again at -25.
    set_string(reference, kReferenceStrAmbienceStarted, "title,-1,,,1");
    update_ambience_loop(frames);
    // The kept volume moves 0.5 dB in an update and leaves out the effects level, which is taken
    // off only on the channel: -4.5 - 22.5 = -27.
    EXPECT_NEAR(value(reference, kReferenceAmbienceVolume), -4.5, 1e-9);
    EXPECT_NEAR(channel.volume_db, -4.5 - 22.5, 1e-5);
    EXPECT_TRUE(channel.resume_pending) << "still going down";
    for (int i = 0; i < 2; ++i) update_ambience_loop(frames);
    EXPECT_LE(value(reference, kReferenceAmbienceVolume), -5 + 1e-9);
    EXPECT_FALSE(channel.resume_pending) << "paused at its target";

    // Without the effects gate nothing starts.
    TestSoundBank::reset_channels();
    working(frames).set(kBaseFxVolume, 0);
    // A name the bank holds and that has not been started yet, so that only the shut gate can
    // explain the empty channel.
    set_string(reference, kReferenceStrAmbience, "aaaa,0,,,0");
    update_ambience_loop(frames);
    EXPECT_EQ(AudioManager::channels[kAmbienceChannel].voice, nullptr);
}

}  // namespace sound_and_music_test
