/*
 * Steps the moon's story through its meeting scene in room "7+", by writing the keys and globals
 * the scene would write and then ticking. A request is a key in w, while p holds the story flags.
 * What a tick did is read back from the level flags, the made objects, the camera and the sound
 * bank. A test that checks a later tick for new objects commits the earlier ones first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "midway_fixture.h"

namespace midway_meeting_test {

class MeetingTest : public midway_fixture::MidwayTest {
protected:
    // With the flag already set, the meeting counts as started, so the other tests tick without
    // loading its scene.
    MeetingTest() {
        in_room("7+");
        p.insert(kMidway3Flag, 1);
    }
};

TEST_F(MeetingTest, TheMeetingStartsOnTheFirstEntryOnly) {
    p.remove(kMidway3Flag);
    entering("7+");
    tick();
    EXPECT_EQ(p.number(kMidway3Flag), 1);
    EXPECT_TRUE(scene_loaded("midway_meet"));
    EXPECT_TRUE(cutscene_started(1));
    // Removed by hand, so that finding no key after the second entry proves the cutscene was not
    // started again.
    w.remove(kCutsceneNo);
    entering("7+");
    tick();
    EXPECT_FALSE(scene_loaded("midway_meet"));
    EXPECT_FALSE(w.has(kCutsceneNo));
}

// Each request of the scene acts once: it is removed by the step that
// takes it.
TEST_F(MeetingTest, TheWormsRequestsActOnce) {
    // The presence of the key is the request; a value of 0 still acts.
    w.insert(kWormLanding, 0);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kLastBossFirstForm));
    EXPECT_FALSE(w.has(kWormLanding));

    w.insert(kWormLeaving, 0);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kStarwormMovement));
    EXPECT_FALSE(w.has(kWormLeaving));
    const std::vector<Sprite*> worms = made(kObject162List);
    ASSERT_EQ(worms.size(), 10u);
    for (const Sprite* worm : worms) {
        EXPECT_EQ(value(*worm, kObject162Kind), kObject162KindStarworm);
        EXPECT_EQ(worm->get_x(), 1630);
        EXPECT_EQ(worm->get_y(), 100);
        EXPECT_EQ(layer_index_of(*worm), kLayerFront);
        EXPECT_TRUE(worm->is_animation("Starworm"));
    }
    // Committing takes the ten worms out of the made list, so the next count holds only what the
    // second tick makes.
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kObject162List).empty());
}

// The whine counts seconds: the countdown starts at 0.5 s, the royal's
// emote shows at 1.5 s and the whine ends.
TEST_F(MeetingTest, TheWhineStartsTheCountdownThenShowsTheEmote) {
    // One tick from 0.45 stays short of 0.5 s, and the three ticks after it carry the whine past.
    w.insert(kRoyalWhine, 0.45);
    tick();
    EXPECT_FALSE(w.has(kMoonTime));
    for (int i = 0; i < 3; ++i) tick();
    ASSERT_TRUE(w.has(kMoonTime));
    EXPECT_EQ(w.number(kMoonTime), 0);
    // A restarted countdown would fall back to 0, so a 7 that survives shows it began once.
    w.set(kMoonTime, 7);
    w.set(kRoyalWhine, 1.49);
    tick();
    EXPECT_EQ(w.number(kMoonTime), 7) << "started once";
    EXPECT_FALSE(w.has(kRoyalWhine));
    ASSERT_EQ(made(kTextList).size(), 1u);
    EXPECT_EQ(value(*made(kTextList)[0], kTextLineId), 3377);
}

TEST_F(MeetingTest, SkippingHimCracksTheMoon) {
    // Set by hand in place of a landing request, to give the skip a group to clear.
    set_flag(frames, LevelFlag::kLastBossFirstForm, true);
    Sprite& part = place(kPartList);
    Sprite& whole = tile(100, 100, 86);
    // Only the tile at frame 86 turns to 88; its neighbour at 87 shows that the swap goes by
    // frame.
    Sprite& other = tile(200, 100, 87);
    w.insert(kSkipHim, 0);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kLastBossFirstForm));
    EXPECT_FALSE(w.has(kSkipHim));
    EXPECT_TRUE(w.has(kRoyalWhine));
    EXPECT_TRUE(is_destroyed(part));
    // Exactly 0 is also the value at which the debris streams.
    EXPECT_EQ(w.number(kDecompression), 0);
    EXPECT_EQ(p.number(kMoonCrack), 1);
    EXPECT_EQ(p.number(kMoonCrackFlag), 1);
    EXPECT_EQ(whole.get_frame(), 88);
    EXPECT_EQ(other.get_frame(), 87);
}

// A second request after the crack overwrites nothing but still clears the
// first form's group and removes the parts.
TEST_F(MeetingTest, ASecondSkipOnlyClearsTheGroupAndTheParts) {
    // 5 and 3 differ from the 0 and 1 a first skip writes, so an overwrite would show.
    w.insert(kDecompression, 5);
    w.insert(kRoyalWhine, 0.2);
    p.insert(kMoonCrack, 3);
    set_flag(frames, LevelFlag::kLastBossFirstForm, true);
    Sprite& part = place(kPartList);
    w.insert(kSkipHim, 0);
    tick();
    EXPECT_EQ(w.number(kDecompression), 5);
    EXPECT_EQ(p.number(kMoonCrack), 3);
    EXPECT_FALSE(flag(frames, LevelFlag::kLastBossFirstForm));
    EXPECT_TRUE(is_destroyed(part));
}

TEST_F(MeetingTest, TheQuakeLastsWhileTheDialogueEventStaysHigh) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {15});
    // One below the first event that shakes: 3367 is still and silent, 3368 to 3370 quake.
    set_global(frames, kGlobalDialogueEvent, 3367);
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
    for (int i = 0; i < 3; ++i) {
        set_global(frames, kGlobalDialogueEvent, 3368 + i);
        // Shake and channels are cleared each round, so the 5 and the sound must come from this
        // tick.
        set_value(camera(frames), kScrollShake, 0);
        level_frame::TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), 5) << i;
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, 0}})) << i;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    }
}

TEST_F(MeetingTest, TheTuningKeysActOnlyInDeveloperMode) {
    // 9 is none of the values 'j' writes (1, 0 and 25), so an ignored key press leaves it
    // standing.
    for (StoreKey key : {kWormAnim, kWormAnimAdd, kWormAnimFaster}) w.insert(key, 9);
    press('j');
    tick();
    release_keys();
    EXPECT_EQ(w.number(kWormAnim), 9);
    set_global(frames, kGlobalDeveloperMode, 1);
    press('j');
    tick();
    release_keys();
    EXPECT_EQ(w.number(kWormAnim), 1);
    EXPECT_EQ(w.number(kWormAnimAdd), 0);
    EXPECT_EQ(w.number(kWormAnimFaster), 25);
    press('m');
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kLastBossFirstForm));
}

}  // namespace midway_meeting_test
