/*
 * Checks how music requests, channel switches and fades pass through one two-dimensional table. A
 * request writes the track, a number passed on with it and the ramp settings under first index 3;
 * the switch reads them, records the chosen channel under first index 2 and starts an entry of
 * AudioManager::channels. The last tests run update_music_state, which makes the keys these steps
 * use and then drives switch and fade together. Channel numbers in the table are one higher than
 * the index into AudioManager::channels.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/level.h"
#include "level_test_support.h"
#include "runtime/array.h"
#include "runtime/random.h"

namespace music_test {

using level_test::EventFixture;

class MusicTest : public ::testing::Test, public EventFixture {
protected:
    // The level is entered before the table is made, since make places the instance in the current
    // frame. The music switch is turned on here because requests are ignored without it.
    MusicTest() {
        enter_level();
        music = make<Array>(kMusicTableList, 0, 0, 0);
        set_global(frames, kGlobalMusicOn, 1);
        reset_channels();
    }
    ~MusicTest() override { reset_channels(); }

    static void reset_channels() {
        // The channels are static and outlive a fixture, so they are reset before and after each
        // test to keep one test's playback state out of the next.
        for (Channel& c : AudioManager::channels) c = Channel{};
    }

    double cell(int x, int y) { return music->get_2d(x, y).number_field(); }
    void set(int x, int y, double v) { music->set_double_2d(x, y, v); }

    Array* music;
};

// ---------------------------------------------------------------------------
// The request.

struct RequestCase {
    const char* name;
    // Table cells set before the call, each as a pair of indices and a value; the after list uses
    // the same form for the cells to check.
    std::vector<std::pair<std::pair<int, int>, double>> before;
    // These are the routine's four arguments in call order. The second ends up in cell (3, 2), and
    // the rate in (3, 4), as well as in (3, 6) when the second ramp is asked for.
    double track, passed_on, rate, second_ramp;
    bool written;
    std::vector<std::pair<std::pair<int, int>, double>> after;
};

TEST_F(MusicTest, ARequestIsWrittenIntoRowThreeUnlessItsTrackIsCurrent) {
    // Track 3 belongs to table channel 62, so with 62 in cell (2, 2) the request is dropped, and
    // with 61 it is written. Track 1 has two channels, and counts as current on 59 while cell (2,
    // 1) is 1. A first ramp puts its level in (3, 3) to 1 only from 0: a level of 0.4 already
    // under way stays 0.4.
    const std::vector<RequestCase> cases = {
        {"track 0 is silence", {}, 0, 0.8, 0, 0, true, {{{3, 1}, -1}, {{3, 2}, 0.8}}},
        {"track 3, current", {{{2, 2}, 62}}, 3, 1, 0, 0, false, {{{3, 1}, 9}}},
        {"track 3, another", {{{2, 2}, 61}}, 3, 1, 0, 0, true, {{{3, 1}, 3}}},
        {"track 1 on channel 59, current", {{{2, 1}, 1}, {{2, 2}, 59}}, 1, 1, 0, 0, false, {{{3, 1}, 9}}},
        {"track 1 on channel 59, not current", {{{2, 1}, 1}, {{2, 2}, 60}}, 1, 1, 0, 0, true, {{{3, 1}, 1}}},
        {"both ramps", {{{3, 3}, 0}}, 2, 1, 2, 1, true,
         {{{3, 4}, 2}, {{3, 6}, 2}, {{3, 3}, 1}, {{3, 5}, 1}}},
        {"first ramp keeps a running level", {{{3, 3}, 0.4}, {{3, 6}, 5}}, 2, 1, 2, 0, true,
         {{{3, 4}, 2}, {{3, 3}, 0.4}, {{3, 5}, 0}, {{3, 6}, 5}}},
        {"no ramp clears the rate and the second switch", {{{3, 4}, 7}, {{3, 5}, 1}}, 2, 1, 0, 0, true,
         {{{3, 4}, 0}, {{3, 5}, 0}}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is cleared so that no cell leaks from the case before, and the 9 in cell (3,
        // 1) then shows whether a request overwrote it.
        music->fill_number(0);
        set(3, 1, 9);
        for (const auto& [xy, v] : c.before) set(xy.first, xy.second, v);
        working(frames).table().insert_double("music_var", 0);
        call_routine<kNpcList>(frames, kUpdateMusic, c.track, c.passed_on, c.rate, c.second_ramp);
        // The key reads the opposite way round from written: 0 after a written request, 1 when the
        // track was already current.
        EXPECT_EQ(working(frames).number(kMusicVar), c.written ? 0.0 : 1.0);
        for (const auto& [xy, v] : c.after) EXPECT_EQ(cell(xy.first, xy.second), v) << xy.first << "," << xy.second;
    }
}

TEST_F(MusicTest, ARequestNeedsTheMusicSwitchAndTheMusicGroup) {
    set(3, 1, 9);
    // Each gate is closed alone while the other is open, and the 9 in cell (3, 1) must survive
    // both times. The same request goes through once both are open.
    set_global(frames, kGlobalMusicOn, 0);
    call_routine<kNpcList>(frames, kUpdateMusic, 2, 1, 0, 0);
    EXPECT_EQ(cell(3, 1), 9);
    set_global(frames, kGlobalMusicOn, 1);
    set_flag(frames, LevelFlag::kMusic, false);
    call_routine<kNpcList>(frames, kUpdateMusic, 2, 1, 0, 0);
    EXPECT_EQ(cell(3, 1), 9);
    set_flag(frames, LevelFlag::kMusic, true);
    call_routine<kNpcList>(frames, kUpdateMusic, 2, 1, 0, 0);
    EXPECT_EQ(cell(3, 1), 2) << "without \"music_var\" the request is always written";
    EXPECT_FALSE(working(frames).has(kMusicVar));
}

// ---------------------------------------------------------------------------
// The channel switch.

struct SwitchCase {
    const char* name;
    // The request goes into cell (3, 1) and the alternating value into (2, 1). Request 1 with 0
    // there gives table channel 60, index 59; with 1 there it gives channel 59, index 58.
    double request;
    double alternating;
    int audio_channel;  // -1: none started
    double current_after;
};

TEST_F(MusicTest, TheSwitchStartsTheRequestedChannelWithTheMusicVolumeAndRate) {
    const SwitchCase cases[] = {
        {"the other alternating channel", 1, 0, 59, 60},
        {"back to the first", 1, 1, 58, 59},
        {"a fixed channel", 3, 0, 61, 62},
        {"silence", -1, 0, -1, 0},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset_channels();
        // Every channel starts with its resume pending, so the loop below can tell the ones the
        // switch cleared from the one it started, and index 57 can show that channels outside 58
        // to 62 are not touched.
        for (Channel& ch : AudioManager::channels) ch.resume_pending = true;
        music->fill_number(0);
        set(2, 2, 61);
        set(3, 1, c.request);
        set(2, 1, c.alternating);
        set(3, 2, 1.5);
        working(frames).table().insert_double("base_volume", 0);
        working(frames).set(kBaseVolume, -12);
        // The two progress keys are made here because the switch records its choice only in keys
        // that exist.
        progress(frames).table().insert_double("bgm_channel", 0);
        progress(frames).table().insert_double("bgm_freq", 0);

        update_music_channel_volumes(frames);

        EXPECT_EQ(cell(2, 2), c.current_after);
        EXPECT_EQ(cell(2, 7), c.current_after);
        EXPECT_EQ(progress(frames).number(kBgmChannel), c.current_after);
        // Silence records a rate of 1, although 1.5 is still in cell (3, 2).
        EXPECT_EQ(progress(frames).number(kBgmFreq), c.request == -1 ? 1.0 : 1.5);
        for (int ch = 58; ch <= 62; ++ch) {
            EXPECT_EQ(AudioManager::channels[ch].resume_pending, ch == c.audio_channel) << ch;
        }
        EXPECT_TRUE(AudioManager::channels[57].resume_pending) << "other channels are left alone";
        EXPECT_EQ(cell(3, 1), c.request == -1 ? -1.0 : 0.0) << "silence stays requested";
        if (c.audio_channel >= 0) {
            // The volume comes from the base_volume key and the frequency from cell (3, 2) of the
            // request.
            EXPECT_EQ(AudioManager::channels[c.audio_channel].volume_db, -12);
            EXPECT_EQ(AudioManager::channels[c.audio_channel].frequency, 1.5);
        }
    }
}

TEST_F(MusicTest, TheSwitchWaitsForARunningFade) {
    set(2, 2, 61);
    set(3, 1, 2);
    set(3, 3, 0.5);
    set(3, 4, 6);
    // With speed 6 one call takes 0.1 off the level, from 0.5 to 0.4. While the level is above 0
    // the choice goes only into cell (2, 7), and the request stays for a later call.
    update_music_channel_volumes(frames);
    EXPECT_DOUBLE_EQ(cell(3, 3), 0.4);
    EXPECT_EQ(cell(2, 7), 61) << "the next channel is chosen";
    EXPECT_EQ(cell(2, 2), 61) << "but not switched to";
    EXPECT_EQ(cell(3, 1), 2);

    set(3, 4, 0);  // no speed: the fade ends at once
    // The level reaches 0 and the switch happens in this same call: track 2 starts index 60 and
    // the request is cleared to 0.
    update_music_channel_volumes(frames);
    EXPECT_EQ(cell(3, 3), 0);
    EXPECT_EQ(cell(3, 1), 0);
    EXPECT_TRUE(AudioManager::channels[60].resume_pending);
}

TEST_F(MusicTest, WithoutTheProgressKeysTheSwitchRecordsNothing) {
    set(3, 1, 3);
    // Track 3 is switched to as usual, giving table channel 62 and index 61; the missing progress
    // keys are neither needed nor made.
    update_music_channel_volumes(frames);
    EXPECT_EQ(cell(2, 2), 62);
    EXPECT_TRUE(AudioManager::channels[61].resume_pending);
    EXPECT_FALSE(progress(frames).has(kBgmChannel));
}

TEST_F(MusicTest, AChannelNumberOutOfAnyRangeIsNotUndefined) {
    set(3, 1, 1e300);
    // Converting a double as large as 1e300 to an integer is undefined in C++, so the number has
    // to be bounded first. The request is still consumed, and no channel is expected for it.
    update_music_channel_volumes(frames);
    EXPECT_EQ(cell(3, 1), 0);
    set(3, 1, 2);
    set(3, 2, std::numeric_limits<double>::quiet_NaN());
    // A rate that is not a number must reach the channel as 0, since NaN would compare unequal to
    // everything.
    update_music_channel_volumes(frames);
    EXPECT_EQ(AudioManager::channels[60].frequency, 0.0);
}

// ---------------------------------------------------------------------------
// The music group.

TEST_F(MusicTest, TheMusicGroupMakesItsKeysAndRunsTheFadeOrTheSwitch) {
    // The first call finds none of these keys and makes them with their starting values.
    update_music_state(frames);
    EXPECT_TRUE(progress(frames).has(store_key("last_song")));
    EXPECT_EQ(progress(frames).number(store_key("lock_song")), 0.0);
    EXPECT_EQ(settings(frames).number(store_key("setting4")), 9.0);
    EXPECT_EQ(working(frames).number(kBaseVolume), -1.0);
    EXPECT_EQ(working(frames).number(store_key("base_volume2")), -1.0);
    EXPECT_TRUE(working(frames).has(store_key("set_lower_volume")));
    EXPECT_TRUE(working(frames).has(kMusicVar));

    set(3, 5, 1);
    set(3, 6, 6);
    // No track is requested, so only the second fade moves: speed 6 takes its level from 1 to 0.9.
    update_music_state(frames);
    EXPECT_DOUBLE_EQ(cell(3, 5), 0.9);

    set(3, 1, 3);
    // With a request waiting, a single call does both: the switch goes to channel 62 and the fade
    // takes its next step, from 0.9 to 0.8.
    update_music_state(frames);
    EXPECT_EQ(cell(2, 2), 62);
    EXPECT_DOUBLE_EQ(cell(3, 5), 0.8) << "the fade steps on once the switch has taken the request";
}

TEST_F(MusicTest, TheSettingsLastSongKeepsTheProgressKeysAway) {
    // The key exists in the settings before the first call, and that alone stops the progress
    // store from getting its own last_song.
    settings(frames).table().insert_string("last_song", "x");
    update_music_state(frames);
    EXPECT_FALSE(progress(frames).has(store_key("last_song")));
}

TEST_F(MusicTest, TheMusicTestKeysActOnlyInTheirOwnModeWithLeftCtrlUp) {
    set_global(frames, kGlobalDeveloperMode, 1);
    press('y');
    update_music_state(frames);
    EXPECT_EQ(cell(3, 1), 0) << "developer mode 1 is not the music test";

    set_global(frames, kGlobalDeveloperMode, 4203);
    // The 'y' pressed above is still down, so the mode now fits and the left Ctrl key is the only
    // thing holding the request back.
    press(SDLK_LCTRL);
    update_music_state(frames);
    EXPECT_EQ(cell(3, 1), 0);

    // Emptying the key records releases every key, including left Ctrl, which would otherwise
    // block the rest of the test.
    input_records.key_count = 0;
    press('y');
    update_music_state(frames);
    // The 'y' key asks for silence, track -1, with a fade speed of 1.
    EXPECT_EQ(cell(3, 1), -1);
    EXPECT_EQ(cell(3, 4), 1);

    input_records.key_count = 0;
    music->fill_number(0);
    set(4, 4, 1);
    // The expected track is drawn from the same seed the routine will use: the seed is saved, one
    // number is drawn, and the seed is put back. The result lies between 1 and 4, and the check
    // fails if the routine draws any other random number first.
    const std::uint32_t seed = random_seed;
    const int expected_track = random(4) + 1;
    random_seed = seed;
    press('i');
    update_music_state(frames);
    EXPECT_EQ(cell(3, 1), expected_track);
    EXPECT_EQ(cell(3, 4), 0.5);
    EXPECT_EQ(cell(3, 5), 1) << "second ramp on";

    input_records.key_count = 0;
    // The key starts at 5 so that its return to 0 is visible. The key check is called directly,
    // and the parameters it leaves in the block are then read at positions 1 and 4.
    working(frames).set(kMusicVar, 5);
    press('u');
    check_music_test_keys(frames);
    EXPECT_EQ(working(frames).number(kMusicVar), 0.0);
    EXPECT_EQ(frames.params.number(1), 18);
    EXPECT_EQ(frames.params.number(4), 22);
}

}  // namespace music_test
