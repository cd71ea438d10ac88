/*
 * Runs the root step of the carver fight and checks which of its parts it calls, by looking for a
 * trace that each part leaves. The root sets the keys up if they are absent, rewrites the number
 * keys, moves the start delay on, and then chooses its steps by kAct, kShoves, the scene clock and
 * the parts present. The tests therefore set those keys in the working store, call run() and read
 * the result from the store or from the sprites.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object242.h"
#include "runtime/array.h"
#include "game/definitions/values/object141.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace carver_fight_test {

using forest_test::ForestFixture;

class CarverFightTest : public ::testing::Test, public ForestFixture {
protected:
    CarverFightTest() {
        set_flag(frames, LevelFlag::kCarverFight, true);
        // A fight already set up, waiting for its start.
        Store w = working(frames);
        // The presence of kCircle, even at 0, keeps the root from setting the keys up. The tests
        // thus start with just these few keys, and one that needs the full set removes kCircle
        // first.
        w.insert(kCircle, 0);
        w.insert(kBehave, 0);
        w.insert(kAct, 0);
        w.insert(kShoves, 0);
    }
    void run() { run_carver_machine_fight(frames); }
};

TEST_F(CarverFightTest, TheRootSetsItsFlagAndSetsTheKeysUpOnlyWithoutCircle) {
    set_flag(frames, LevelFlag::kCarverFight, false);
    run();
    EXPECT_TRUE(flag(frames, LevelFlag::kCarverFight));
    EXPECT_FALSE(working(frames).has(kRadiusKey)) << "\"circle\" is there";
    working(frames).remove(kCircle);
    run();
    EXPECT_EQ(working(frames).number(kRadiusKey), 848);
    EXPECT_EQ(working(frames).number(kCircle), 1);
}

TEST_F(CarverFightTest, TheContactAndThePartPlacementRunOnEveryTick) {
    Sprite* carver = npc(kCarverNpc);
    set_value(*carver, kNpcHealth, 77);
    Sprite* bar = make(kHudItemList, 0, 0);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    Sprite* part = make(kPartList, 0, 0);
    set_value(*part, kCarverPartKind, kCarverExhaust);
    set_value(*part, kCarverPartPlaceX, 300);
    set_value(*part, kCarverPartPlaceY, 200);
    run();
    EXPECT_EQ(value(*bar, kBossBarHealth), 77);
    EXPECT_EQ(part->exact_x, 300);
    EXPECT_EQ(part->exact_y, 200);
}

TEST_F(CarverFightTest, BehaveIsTruncatedTowardZeroAndTheNumberKeysAreRewrittenAsNumbers) {
    Store w = working(frames);
    // The signs matter: truncation takes -1.5 to -1 and -0.5 to 0, where rounding down would give
    // -2 and -1.
    const struct {
        double behave;
        double truncated;
    } cases[] = {{2.9, 2}, {-1.5, -1}, {-0.5, 0}, {-3, -3}};
    for (const auto& c : cases) {
        w.set(kBehave, c.behave);
        run();
        EXPECT_EQ(w.number(kBehave), c.truncated) << c.behave;
    }
    w.set(kBehave, 0);
    // Numbers stored as text must come out as numbers of the same value; the text then reads as
    // empty. kExternalSpeed is left out on purpose to show that the rewriting creates nothing.
    w.insert_text(kAngleKey, "271.5");
    w.insert_text(kBladeSpeed, "3");
    w.insert(kSpeedKey, -40.25);
    run();
    EXPECT_EQ(w.text(kAngleKey), "") << "a number now";
    EXPECT_EQ(w.number(kAngleKey), 271.5);
    EXPECT_EQ(w.number(kBladeSpeed), 3);
    EXPECT_EQ(w.number(kSpeedKey), -40.25);
    EXPECT_FALSE(w.has(kExternalSpeed)) << "an absent key stays absent";
}

TEST_F(CarverFightTest, TheStartDelayGrowsAndStartsTheFightAtTwenty) {
    Store w = working(frames);
    w.insert(kStartDelay, 0);
    run();
    EXPECT_DOUBLE_EQ(w.number(kStartDelay), 1.0);
    EXPECT_EQ(w.number(kAct), 0);
    // One tick adds 1, so 19 comes to 20 and the fight starts within this run. The cycle follows
    // in the same run, which is why kAct ends at 3 and not at 1.
    w.set(kStartDelay, 19);
    run();
    EXPECT_FALSE(w.has(kStartDelay));
    EXPECT_EQ(w.number(kAct), 3) << "the fight's first tick runs the cycle at once";
}

TEST_F(CarverFightTest, TheCarversDefeatSetsActFiveHundredOnceWithOneMusicRequest) {
    Sprite* carver = npc(kCarverNpc);
    set_value(*carver, kNpcHealth, 10);
    // The music request (0, 1, 2, 0) shows in the music table: the ratio 1,
    // the fade 2.
    const MusicTable music = music_on();
    auto requested = [&] { return music.number(kMusicRequestRatio) == 1 && music.number(kMusicFadeInSpeed) == 2; };
    Store w = working(frames);
    w.set(kAct, 3);
    // A running behaviour also keeps kAct from moving for any reason other than the defeat.
    w.set(kBehave, 1);  // a behaviour runs: the cycle's pause stands still
    run();
    EXPECT_EQ(w.number(kAct), 3) << "alive";
    EXPECT_FALSE(requested()) << "no music request";
    set_value(*carver, kNpcHealth, 0);
    run();
    EXPECT_EQ(w.number(kAct), 501) << "the defeat's set-up in the same tick";
    EXPECT_TRUE(requested());
    // Wipes the traces of the first request, so a second one would be seen.
    music.set(kMusicRequestRatio, 0);
    music.set(kMusicFadeInSpeed, 0);
    w.set(kAct, 501);
    run();
    EXPECT_EQ(w.number(kAct), 501) << "only while \"act\" is below 500";
    EXPECT_FALSE(requested()) << "asked once";
}

TEST_F(CarverFightTest, TheBladesNeedABladePartFewerThanTwentyTwoShovesAndTheProgressKey) {
    Sprite* blade = make(kPartList, 0, 0);
    // The blades' step keeps their spin within one turn.
    auto blades_ran = [&] { return value(*blade, kCarverPartSpin) == 40; };
    Store w = working(frames);
    // (blade part, shoves, "forest_carver", blades run)
    const struct {
        bool blade;
        double shoves;
        bool key;
        bool runs;
    } cases[] = {{true, 21, false, false}, {false, 21, true, false}, {true, 22, true, false}, {true, 21, true, true}};
    // Each of the first three rows lacks one condition, in turn the progress key, the blade part
    // and a count below 22. The last row has them all, and only there may the blades run.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.blade << " " << c.shoves << " " << c.key);
        set_value(*blade, kCarverPartKind, c.blade ? kCarverBlade : kCarverHand);
        w.set(kShoves, c.shoves);
        if (c.key) progress(frames).insert(kForestCarver, 1);
        else progress(frames).remove(kForestCarver);
        // 400 is more than a turn, so the blades' step leaves 400 - 360 = 40. It is filled in
        // again for each row, since a 40 left from an earlier run would look like a new one.
        set_value(*blade, kCarverPartSpin, 400);
        run();
        EXPECT_EQ(blades_ran(), c.runs);
    }
}

TEST_F(CarverFightTest, TheGroundAndEndStepsGoByShovesActAndTheSceneClock) {
    Store w = working(frames);
    w.set(kBehave, -1);
    w.set(kShoves, 21);
    w.set(kAct, 1000);
    w.insert(kCutscene, 299);
    w.insert(kButts, 1);
    w.insert(kButts2, 1);
    Sprite* body = make(kPartList, 2400, 2700);
    set_value(*body, kCarverPartKind, kCarverMainBody);
    Sprite* hand = make(kPartList, 0, 0);
    set_value(*hand, kCarverPartKind, kCarverHand);
    make(kOverlay141List, 0, 0);
    player->set_position(2300, 400);
    run();
    // The wreck sways in the very tick that takes kShoves from 21 to 22, so the ground step still
    // goes by the count from before the end step raised it.
    EXPECT_NEAR(value(*body, kCarverBodySwayPhase), 550.0 / 60, 1e-9) << "the wreck sways";
    EXPECT_EQ(player->exact_x, 2220) << "the ground stage holds the player";
    EXPECT_EQ(w.number(kShoves), 22) << "the end took the cue";
    EXPECT_TRUE(w.has(kButts2)) << "no sinking before 300";
    // At 835 the sinking no longer moves the body but still answers its cue, and the blast is
    // already under way, so one run shows both.
    w.set(kCutscene, 835);
    w.insert(kButts4, 1);
    run();
    EXPECT_NEAR(value(*body, kCarverBodySwayPhase), 550.0 / 60, 1e-9) << "no wreck step from 22 shoves";
    EXPECT_FALSE(w.has(kButts2)) << "the sinking";
    EXPECT_TRUE(is_destroyed(*body)) << "the blast";
}

TEST_F(CarverFightTest, TheMarkersAreParkedHiddenWithTheirClocksRunning) {
    Sprite* marker = make(kEffectsList, 400, 300);
    set_value(*marker, kEffectsType, kCarverMarkerEffect);
    set_value(*marker, kEffectsVariable, 10);
    Sprite* other = make(kEffectsList, 400, 300);
    run();
    EXPECT_EQ(marker->exact_x, -100);
    EXPECT_EQ(marker->exact_y, 0);
    EXPECT_FALSE(marker->is_visible());
    // The clock gains 200 / 60, about 3.33, in a tick. Starting from 62 it comes to 65.33, and
    // less 64 that leaves 1.33.
    EXPECT_NEAR(value(*marker, kEffectsVariable), 10 + 200.0 / 60, 1e-9);
    EXPECT_EQ(other->exact_x, 400);
    // The markers' step sees the clock moved on: past 64 it drops back.
    set_value(*marker, kEffectsVariable, 62);
    run();
    EXPECT_NEAR(value(*marker, kEffectsVariable), 62 + 200.0 / 60 - 64, 1e-9);
}

}  // namespace carver_fight_test
