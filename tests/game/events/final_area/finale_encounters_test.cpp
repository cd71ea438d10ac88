/*
 * Runs the final area's events against a small staged level and checks what they leave behind. A
 * test raises the level flags an event waits for, inserts the keys it reads, places the sprites it
 * looks for, then calls tick, step or call_routine and reads back keys, sprite values and newly
 * made sprites. Whether a key exists matters as much as its value: some code sets keys that are
 * present, some inserts missing ones, so the staging before a call decides what can be checked
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace finale_encounters_test {

// The flags a room entry is expected to clear. The test below raises them all first, so that
// finding them down proves a clearing and not that they were never set.
constexpr LevelFlag kAreaFlags[] = {LevelFlag::kLastBossFirstForm, LevelFlag::kStarwormMovement,
                                    LevelFlag::kDescentSpawns,     LevelFlag::kFinalBattle,
                                    LevelFlag::kNightmareStalks,   LevelFlag::kSaturnBossFight,
                                    LevelFlag::kFinalCompanion};

using FinaleTest = final_area_fixture::FinaleFixture;

// ---------------------------------------------------------------------------
// The dispatch.

TEST_F(FinaleTest, ARoomEntryClearsEveryFightButTheKindsStillRun) {
    for (LevelFlag f : kAreaFlags) set_flag(frames, f, true);
    Sprite& walker = place(kNpcList);
    set_value(walker, kNpcType, kFinaleEnemyFirst);
    set_value(walker, kNpcSet, 1);
    entering("10+");
    tick();
    EXPECT_EQ(value(walker, kNpcSet), 2) << "its kind's set-up ran";
    for (LevelFlag f : kAreaFlags) EXPECT_FALSE(flag(frames, f));
    // A second tick without a new entry shows that the flags stay down and do not come back one
    // tick later.
    tick();
    for (LevelFlag f : kAreaFlags) EXPECT_FALSE(flag(frames, f)) << "until their starters set them again";
}

// The kinds in their order, an in-between type in none; then the groups,
// the final battle before the Saturn fight.
TEST_F(FinaleTest, KindsThenGroupsInTheirOrder) {
    w.insert(kBattleStart, 0);
    std::vector<Sprite*> npcs;
    // 40.5 lies between two kinds that do run, so a range check or a rounded type in place of an
    // exact match would move its set value from 1 to 2 and fail below.
    for (double type : {41.0, 40.5, 40.0}) {
        npcs.push_back(&place(kNpcList));
        set_value(*npcs.back(), kNpcType, type);
        set_value(*npcs.back(), kNpcSet, 1);
    }
    // Both flags are up for a single tick, so neither fight may keep the other from running.
    // kCockRobin is not inserted here, which is why finding it afterwards shows the Saturn fight's
    // work.
    set_flag(frames, LevelFlag::kSaturnBossFight, true);
    set_flag(frames, LevelFlag::kFinalBattle, true);
    // A falling bolt at the floor, which the final battle's effects burst.
    const Sprite& bolt = effect_of_type(kFallingBoltEffect, 10, 10);
    tick();
    EXPECT_EQ(value(*npcs[0], kNpcSet), 2);
    EXPECT_EQ(value(*npcs[1], kNpcSet), 1) << "no kind's";
    EXPECT_EQ(value(*npcs[2], kNpcSet), 2);
    EXPECT_TRUE(is_destroyed(bolt)) << "the final battle ran";
    EXPECT_TRUE(w.has(kCockRobin)) << "the Saturn fight ran in the same tick";
}

// The boss bar shows the hurt box's health while the Saturn fight's key is
// absent, and keeps what it showed while it exists.
TEST_F(FinaleTest, TheBossBarFollowsTheHurtBoxUnlessTheSaturnFightRuns) {
    w.insert(kBattleStart, 0);
    set_flag(frames, LevelFlag::kFinalBattle, true);
    Sprite& box = place(kNpcList);
    set_value(box, kNpcType, kFinaleBossBody);
    set_value(box, kNpcHealth, 1000);
    set_value(box, kNpcMaxHealth, 2400);
    Sprite& bar = place(kHudItemList);
    set_value(bar, kHudItemKind, kHudKindBossHealth);
    Sprite& other = place(kHudItemList);
    set_value(other, kHudItemKind, kHudKindBossBox);
    step();
    EXPECT_EQ(value(bar, kBossBarHealth), 1000);
    EXPECT_EQ(value(bar, kBossBarMaxHealth), 2400);
    EXPECT_EQ(value(other, kBossBarHealth), 0) << "not a bar item of this battle";
    // The key is put in by hand while the Saturn fight's flag stays down, so it is the key's
    // presence, whatever its value, that stops the bar from being updated.
    w.insert(kCockRobin, 0);
    // The health has to change here: a bar still following the box would show 500, while one left
    // alone keeps 1000.
    set_value(box, kNpcHealth, 500);
    step();
    EXPECT_EQ(value(bar, kBossBarHealth), 1000) << "kept";
}

// ---------------------------------------------------------------------------
// The nightmare of the stalks.

struct StartCase {
    // When this is false the key is missing before the step and mark is not used.
    bool present;
    double mark;
    bool starts;
};

// The start-up runs once: on a mark at 0 or a missing one, which is made.
TEST_F(FinaleTest, TheNightmareStartsOnce) {
    for (const StartCase& c : {StartCase{true, 0, true}, StartCase{false, 0, true}, StartCase{true, 1, false}}) {
        // The step leaves a 1 behind, so without this removal the missing-key case would find the
        // mark of the case before it.
        w.remove(kNightmareStarted);
        if (c.present) w.insert(kNightmareStarted, c.mark);
        set_flag(frames, LevelFlag::kNightmareStalks, true);
        step();
        EXPECT_EQ(w.number(kNightmareStarted), 1) << c.present << c.mark;
    }
    // Held off the view while a stage ends.
    PatternBackdrop& veil = place<PatternBackdrop>(kObject210List, 10, 20);
    w.set(kNightmareClock, 5000);
    step();
    EXPECT_EQ(veil.get_x(), 1300);
}

// ---------------------------------------------------------------------------
// The final battle's root.

struct LastPhaseCase {
    // The value kBattleAnim holds going into the step; shakes and smokes are the results expected
    // from it.
    double anim;
    double shakes;
    bool smokes;
    // The draws the tick's animations make before the smoke's, and a seed
    // that takes the smoke's three draws after them to their tops.
    int skipped;
    // Used when the case smokes; otherwise the replay is skipped and the seed has no effect.
    std::uint32_t seed;
};

TEST_F(FinaleTest, TheLastPhaseShakesAndSmokesUnlessTheStarwormCloses) {
    // The struggle (12) shakes the head by its own measure; the smoke falls
    // near the body where the animations of the tick left it.
    for (const LastPhaseCase& c : {LastPhaseCase{10, 2, true, 0, 26490697}, LastPhaseCase{11, 0, false, 0, 1},
                                   LastPhaseCase{12, 9, true, 6, 9381626}}) {
        // Each case starts from an empty table, since the step changes these keys and the shake
        // count of one case would otherwise carry over into the next.
        w.table().clear();
        w.insert(kFinale, 1);
        w.insert(kBattleStart, 0);
        w.insert(kBattlePhase, 3);
        w.insert(kBattleShakes, 0);
        w.insert(kBattleAnim, c.anim);
        w.insert(kBattleBodyX, 1000);
        w.insert(kBattleBodyY, 500);
        set_flag(frames, LevelFlag::kFinalBattle, true);
        frames.frame_time += 1;
        // The smoke's y, its x, then its speed.
        const level_frame::Draws draws = level_frame::draws_after(c.skipped, {{388, 387}, {320, 319}, {50, 49}});
        std::vector<int> ranges;
        for (const std::pair<int, int>& d : draws) ranges.push_back(d.first);
        if (c.smokes) level_frame::replayed_draws(c.seed, ranges, draws);
        std::vector<Sprite*> smoke = step_made(kEffectsList);
        // The step may make other effects too, so everything but the smoke is dropped before
        // counting.
        std::erase_if(smoke, [](const Sprite* e) { return !e->is_animation("Smoke 2"); });
        EXPECT_EQ(w.number(kBattleShakes), c.shakes) << c.anim;
        // This must stop the test on a mismatch, because smoke[0] is read below.
        ASSERT_EQ(smoke.size(), c.smokes ? 1u : 0u) << c.anim;
        if (!c.smokes) continue;
        EXPECT_EQ(smoke[0]->blend_color.a, 102);
        // Read after the step, not taken as the 1000 inserted above, because the tick's animations
        // may move the body before the smoke is placed.
        const double x = w.number(kBattleBodyX);
        EXPECT_GE(smoke[0]->get_x(), double_to_int(x - 160));
        EXPECT_LT(smoke[0]->get_x(), x + 160);
        EXPECT_LE(smoke[0]->get_y(), w.number(kBattleBodyY) + 128);
        // With the body still at 1000 this is 1000 - 160 + 319 = 1159, the last whole position
        // inside the upper bound of 1160.
        EXPECT_EQ(smoke[0]->get_x(), double_to_int(x - 160 + 319)) << "the tops of its draws";
        // The draw is subtracted, so its top gives the highest smoke: with the body at 500, 500 +
        // 128 - 387 = 241.
        EXPECT_EQ(smoke[0]->get_y(), double_to_int(w.number(kBattleBodyY) + 128 - 387));
        EXPECT_EQ(smoke[0]->layer->index, kLayerBack);
        EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90);
        EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 50 + 49);
    }
}

// From a checkpoint of the last phase the battle resumes there, once.
TEST_F(FinaleTest, ThePhaseSkipResumesTheBattleOnce) {
    p.insert(kSkipToPhase3, 1);
    w.insert(kBattleStart, 0);
    // Starts away from 8, so the 8 read after the tick must have been written by it.
    w.insert(kBattleAnim, 3);
    set_flag(frames, LevelFlag::kFinalBattle, true);
    tick();
    EXPECT_EQ(w.number(kBattleAnim), 8);
    EXPECT_EQ(w.number(kBattleB), 5) << "the battle started, then skipped on";
}

// ---------------------------------------------------------------------------
// The area's routines.

TEST_F(FinaleTest, TheLeapStartsOnlyWithABossSprite) {
    set_flag(frames, LevelFlag::kSaturnBossFight, true);
    // The leap sets keys that already exist and makes none, so the three checked here are inserted
    // first. kLeapFromX is left out to show that it stays absent.
    w.insert(kLeapRate, 0);
    w.insert(kLeapPeakX, 0);
    w.insert(kLeapPeakY, 0);
    call_routine(frames, kFinaleCockrobin, 1, 1.5, 100, 600, 301, 500, 0, 0);
    EXPECT_EQ(w.number(kLeapRate), 0) << "no boss sprite";

    Sprite& boss = place(kCockrobinList);
    // The trail shares the boss's list and differs by this value, so the routine has to tell them
    // apart by it and not by the list alone.
    Sprite& trail = place(kCockrobinList);
    set_value(trail, kNCockrobinValueA, kCockrobinTrail);
    call_routine(frames, kFinaleCockrobin, 1, 1.5, 100, 600, 301, 500, 0, 0);
    EXPECT_EQ(w.number(kLeapRate), 1.5);
    // Halfway between the two ends: (100 + 301) / 2 = 200.5. The peak's height is taken from the
    // end lower on screen, the larger y: 600 - 700 = -100.
    EXPECT_EQ(w.number(kLeapPeakX), 200.5);
    EXPECT_EQ(w.number(kLeapPeakY), -100) << "700 above the lower end";
    EXPECT_FALSE(w.has(kLeapFromX)) << "set only";
    EXPECT_TRUE(boss.is_animation("Jump"));
    EXPECT_FALSE(trail.is_animation("Jump"));

    // Moves the jump on to a later frame, so that starting the animation again would show.
    boss.force_frame(3);
    // With a first argument of 0 the peak comes straight from the last two arguments, not from the
    // ends.
    call_routine(frames, kFinaleCockrobin, 0, 1, 0, 0, 0, 0, 7, 8);
    EXPECT_EQ(boss.get_frame(), 3) << "a jump shown goes on";
    EXPECT_EQ(w.number(kLeapPeakX), 7);

    set_flag(frames, LevelFlag::kSaturnBossFight, false);
    call_routine(frames, kFinaleCockrobin, 0, 9, 0, 0, 0, 0, 7, 8);
    EXPECT_EQ(w.number(kLeapRate), 1) << "only while the fight's flag is set";
}

TEST_F(FinaleTest, AfterimagesAndTheClearOutNeedTheirObjects) {
    set_flag(frames, LevelFlag::kSaturnBossFight, true);
    call_routine(frames, kFinaleAfterimage, "Jump", 2, 64, 64, 30);
    EXPECT_TRUE(made(kCockrobinList).empty()) << "no afterimage without a boss";
    // The afterimage looks for an NPC of this type, unlike the leap, which needs a sprite in
    // kCockrobinList. The image appears at this NPC's x.
    set_value(place(kNpcList, 400, 500), kNpcType, kLastBossNpc);
    call_routine(frames, kFinaleAfterimage, "Jump", 2, 64, 64, 30);
    const std::vector<Sprite*> images = made(kCockrobinList);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->get_x(), 400);
    EXPECT_EQ(value(*images[0], kCockrobinOpacity), 120);
    EXPECT_EQ(images[0]->get_frame(), 2);

    Sprite& walker = place(kNpcList);
    set_value(walker, kNpcType, 20);
    set_value(walker, kNpcHealth, 5);
    Sprite& other = place(kNpcList);
    set_value(other, kNpcType, 41);
    set_value(other, kNpcHealth, 5);
    // Takes the health of type 20 to 0 and leaves type 41 as it was, so the clearing goes by type.
    call_routine(frames, kFinaleRoutineB);
    EXPECT_EQ(value(walker, kNpcHealth), 0);
    EXPECT_EQ(value(other, kNpcHealth), 5);

    w.insert(kCockB1, 4);
    call_routine(frames, kFinaleCockFlags);
    EXPECT_EQ(w.number(kCockB1), 0);
    EXPECT_FALSE(w.has(kCockB2)) << "set only";
}

TEST_F(FinaleTest, TheFinalBattleStartsWithItsBarrier) {
    set_flag(frames, LevelFlag::kFinalBattle, true);
    // Inserted before the start so that a start which overwrote existing keys would show as a
    // changed phase.
    w.insert(kBattlePhase, 2);
    call_routine(frames, kStartFinalBattle);
    EXPECT_EQ(w.number(kBattlePhase), 2) << "inserted only";
    EXPECT_TRUE(w.has(kBattleScroll));
    EXPECT_TRUE(w.has(kBattleB3));
    const std::vector<Sprite*> blocks = made(kSolidBlockList);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(value(*blocks[0], kSolidBlockWorkX), 464);
    EXPECT_EQ(blocks[0]->get_height(), 720);

    call_routine(frames, kResetFinaleWb);
    EXPECT_EQ(w.number(kBattleB), 1);
    EXPECT_FALSE(w.has(kBattleB2));
}

TEST_F(FinaleTest, LayerOrderSortsBackToFront) {
    Sprite& a = place(kPartList);
    Sprite& b = place(kPartList);
    Sprite& c = place(kPartList);
    b.move_to_back();
    a.move_to_front();
    // The list starts out of order and c is never moved, so it must end up between b at the back
    // and a at the front. Pointers are sorted, which leaves the sprites' own layer order
    // untouched.
    std::vector<const FrameObject*> parts = {&a, &b, &c};
    std::sort(parts.begin(), parts.end(), layer_order_less);
    EXPECT_EQ(parts, (std::vector<const FrameObject*>{&b, &c, &a}));
}

}  // namespace finale_encounters_test
