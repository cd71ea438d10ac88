#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object266.h"
#include "game/definitions/values/object75.h"
#include "game/definitions/values/object88.h"
#include "input/key_records.h"
#include "runtime/tick.h"
#include "tests/game/events/epilogue/epilogue_fixture.h"

namespace ending_sequence_test {

using epilogue_test::EpilogueFixture;

class EndingSequenceTest : public EpilogueFixture {
protected:
    EndingSequenceTest() { set_flag(frames, LevelFlag::kEndingSequence, true); }

    int cutscene_effects(double cutscene) {
        return static_cast<int>(live_instances(kEffectsList, [&](Sprite& e) { return value(e, kEffectsCutscene) == cutscene; })
                                    .size());
    }
};

// The first tick builds the credits table with the scene order, the
// ending's pieces, the stage and the state, and plays scene 1's first tick.
TEST_F(EndingSequenceTest, TheFirstTickBuildsTableStageAndStateAndRunsSceneOne) {
    tick();
    EXPECT_EQ(credits->x_size, 7);
    EXPECT_EQ(credits->y_size, 300);
    constexpr double kOrder[] = {5, 6, 13, 12, 14, 3, 11, 7, 8, 9, 10, 15, 16, 4};
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(credits->get_2d(7, row).get_number(), kOrder[row - 1]) << row;
    EXPECT_EQ(key(kCreditCreate), 226) << "the rows were stored";
    EXPECT_EQ(key(kCreditSpeed), 80);
    EXPECT_EQ(key(kEndPart), 1);
    EXPECT_EQ(key(kEndTime2), 0);
    EXPECT_DOUBLE_EQ(key(kEndTime1), level_frame::kTick) << "scene 1 ran and moved its clock";
    EXPECT_EQ(key(kCreditRoll), -20);
    EXPECT_TRUE(working(frames).has(kCreditRollX));

    const auto titles = live_instances(kScreenPictureList, [](Sprite& s) { return value(s, kScreenPictureKind) == kEndingTitlePicture; });
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_FALSE(titles[0]->is_visible());
    EXPECT_EQ(titles[0]->get_frame(), 27);
    const auto cards = live_instances(kHudItemList, [](Sprite& s) { return value(s, kHudItemKind) == kHudKindEndingCard; });
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->get_frame(), 10);
    const auto banners = live_instances(kViewPieceList, value_equals(kViewPieceKind, kViewPieceEndingBanner));
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->get_frame(), 1);
    EXPECT_EQ(live_instances(kViewPieceList, [](Sprite&) { return true; }).size(), 2u);
    EXPECT_EQ(frames.list(kCreditsBackdropList).instance_count(), 1);
    EXPECT_EQ(frames.list(kObject75List).instance_count(), 2) << "the stage's door and wreath";

    tick();
    EXPECT_EQ(key(kCreditCreate), 226) << "built once";
    EXPECT_EQ(frames.list(kCreditsBackdropList).instance_count(), 1);
}

// A cross-fade takes 0.6 s, then the next scene comes from the order in
// column 7; a scene's end while a fade runs does not restart it.
TEST_F(EndingSequenceTest, CrossFadesFollowTheOrderAndARunningFadeIsNotRestarted) {
    tick();
    frame_delta = 1.0 / 64;  // exact sums
    Store w = working(frames);
    w.set(kEndPart, 2);
    w.set(kEndTime1, 1);
    w.insert(kSceneTransition, 0);
    tick();
    EXPECT_EQ(cutscene_effects(kCutsceneSceneFade), 1) << "the cover";
    const Sprite& ref = reference_object(frames);
    expect_black_sheet(cutscene_effect(kCutsceneSceneFade), kLayerHud, ref.exact_x + 640, ref.exact_y, 640, 720);
    // Scene 2 ends while the fade runs.
    w.set(kEndTime1, 14);
    tick();
    EXPECT_EQ(key(kSceneTransition), 2.0 / 64);
    EXPECT_EQ(cutscene_effects(kCutsceneSceneFade), 1);
    int n = 2;
    while (w.has(kSceneTransition)) {
        tick();
        ++n;
        ASSERT_LT(n, 60);
    }
    EXPECT_EQ(n, 39) << "the first tick past 0.6 s";
    EXPECT_EQ(key(kSceneNumber), 1);
    EXPECT_EQ(key(kEndPart), 5) << "row 1 of the order";
    EXPECT_EQ(key(kEndTime2), 0);
    EXPECT_EQ(key(kEndTime1), 0);
    EXPECT_EQ(key(kCreditSeedScatter), 1);

    w.insert(kSceneTransition, 0.59);
    tick();
    tick();
    EXPECT_EQ(key(kEndPart), 6) << "row 2";
}

// Holding a button plays the ending at four times the speed, until scene
// 50 locks the fast-forward out.
TEST_F(EndingSequenceTest, AHeldButtonFastForwardsUntilTheFinaleLocksItOut) {
    Sprite& input = input_helper(frames);
    for (int held : {kInputHelperJumpHeld, kInputHelperAttackHeld, kInputHelperMenuHeld}) {
        set_value(input, held, 3);
        tick();
        EXPECT_EQ(time_scale, 4.0f) << held;
        set_value(input, held, 0);
        tick();
        EXPECT_EQ(time_scale, 1.0f);
    }
    set_value(input, kInputHelperConfirmRamp, 3);
    tick();
    EXPECT_EQ(time_scale, 1.0f) << "the confirm ramp does not count";

    set_value(input, kInputHelperAttackHeld, 3);
    Store w = working(frames);
    w.set(kEndPart, 50);
    w.set(kEndTime1, 1.99);
    tick();
    EXPECT_EQ(time_scale, 4.0f);
    tick();
    EXPECT_TRUE(w.has(kFastForwardOff));
    EXPECT_EQ(time_scale, 1.0f);
    tick();
    EXPECT_EQ(time_scale, 1.0f) << "off for good";
}

// The credits music comes 2.929 s of tick time after the first tick.
TEST_F(EndingSequenceTest, TheMusicSwitchIsMeasuredInTickTime) {
    struct Case {
        double tick;
        int ticks;
    };
    for (const Case& c : {Case{1.0 / 60, 176}, Case{4.0 / 60, 44}}) {
        SCOPED_TRACE(c.ticks);
        working(frames).table().clear();
        frame_delta = c.tick;
        int n = 0;
        do {
            tick();
            ++n;
            ASSERT_LE(n, c.ticks);
        } while (working(frames).has(kMusicCredits));
        EXPECT_EQ(n, c.ticks);
    }
}

// Without a credits table (an array list has no default instance) the
// ending stores nothing and reads 0: the rows are counted, the scene order
// names no scene, and nothing is dereferenced.
TEST_F(EndingSequenceTest, WithoutItsTableTheEndingReadsZeroAndWritesNothing) {
    each_instance<FrameObject>(frames, kCreditsList, [](FrameObject& o) { o.destroy(); });
    frames.process_destroy_queue();
    ASSERT_EQ(first_array(frames, kCreditsList), nullptr);
    tick();
    EXPECT_EQ(key(kCreditCreate), 226);
    Store w = working(frames);
    w.set(kEndPart, 2);
    w.set(kEndTime1, 1);
    w.set(kCreditRoll, 0);
    tick();
    EXPECT_EQ(key(kCreditPlace), 1);
    EXPECT_EQ(frames.list(kTextList).instance_count(), 0) << "an empty row: nothing made";
    w.insert(kSceneTransition, 0.6);
    tick();
    EXPECT_EQ(key(kEndPart), 0) << "no scene";
    tick();
    EXPECT_EQ(key(kEndPart), 0);
}

// The developer's keys: a scene by its key restarts its clock, and "r"
// jumps to the results with a play record.
TEST_F(EndingSequenceTest, DeveloperKeysJumpToAScene) {
    tick();
    set_global(frames, kGlobalDeveloperMode, 1);
    working(frames).set(kEndTime1, 3);
    record_key_event('l', true);
    tick();
    EXPECT_EQ(key(kEndPart), 13);
    EXPECT_EQ(key(kEndTime1), 0);
    input_records.key_count = 0;
}

}  // namespace ending_sequence_test
