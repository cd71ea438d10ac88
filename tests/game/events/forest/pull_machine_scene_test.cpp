/*
 * Drives the pull machine scene through single ticks and checks the state it leaves in the working
 * store, the sprites and the camera. A test puts keys such as kBehave in that store, places a
 * target by hand, runs the scene or asks for one attack decision, and reads the same keys back.
 * kBehave holds the scene's state and links the tests: a decision turns 0 into an attack, and a
 * target without health turns it into 7. New sprites are counted until they are committed, so a
 * test that counts over several ticks commits them in between.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "runtime/random.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace pull_machine_scene_test {

using forest_test::ForestFixture;

class PullMachineSceneTest : public ::testing::Test, public ForestFixture {
protected:
    PullMachineSceneTest() { set_flag(frames, LevelFlag::kPullMachine, true); }
    // The boss target, as the start makes it, at the player.
    Sprite* target(double health, double max = 1000) {
        // With the default maximum of 1000 the health reads as thousandths of the whole, so 330 is
        // a fraction of 0.33 and 329 lies just under it.
        Sprite* t = npc(kPullMachineTarget, 500, 400);
        set_value(*t, kNpcHealth, health);
        set_value(*t, kNpcMaxHealth, max);
        t->set_width(112);
        t->set_height(112);
        return t;
    }
    void run() { run_pull_machine_scene(frames); }
    // One decision of the resting state.
    double decide() {
        // Puts the scene back to resting with its timer at the 20 a decision needs, then calls the
        // pick directly so that no tick passes. The other keys stay as they are, because the
        // slam's turn and the burst's side must carry over from one call to the next.
        working(frames).set(kBehave, 0);
        working(frames).set(kBehave4, 20);
        pick_pull_machine_attack(frames);
        return working(frames).number(kBehave);
    }
    void start_resting() {
        // Makes the keys by hand instead of through kPrutt, whose start would also add a target of
        // its own with 1250 health and a boss bar.
        Store w = working(frames);
        for (StoreKey k : {kBehave, kBehave2, kBehave3, kBehave4, kAdd, kSide}) w.insert(k, 0);
    }
};

TEST_F(PullMachineSceneTest, PruttStartsTheSceneKeepingKeysAlreadyThere) {
    Store w = working(frames);
    w.insert(kPrutt, 0);
    w.insert(kBehave, 9);
    run();
    EXPECT_FALSE(w.has(kPrutt));
    EXPECT_EQ(w.number(kBehave), 9) << "present, kept";
    EXPECT_TRUE(w.has(kValue2Key));
    EXPECT_EQ(w.number(kSide), 0);
    const std::vector<Sprite*> npcs = made(kNpcList);
    ASSERT_EQ(npcs.size(), 1u);
    const Sprite& t = *npcs[0];
    EXPECT_EQ(value(t, kNpcType), kPullMachineTarget);
    EXPECT_EQ(layer_index_of(t), kLayerCollisions);
    EXPECT_EQ(value(t, kNpcHealth), 1250);
    EXPECT_EQ(value(t, kNpcMaxHealth), 1250);
    EXPECT_EQ(value(t, kNpcVulnerable), 0);
    EXPECT_EQ(string(t, kNpcStrData), "1,1,0,1,1,1,0,1,1,1");
    EXPECT_FLOAT_EQ(t.get_scaled_width(), 112);
    EXPECT_EQ(t.get_frame(), 2);
    int bar = 0;
    for (Sprite* item : made(kHudItemList)) bar += in_range(value(*item, kHudItemKind), 7, 11) ? 1 : 0;
    EXPECT_EQ(bar, 5) << "the boss bar";
    EXPECT_EQ(value(*view_camera, kScrollLeft), 1088);
    EXPECT_EQ(value(*view_camera, kScrollRight), 1472);
    // Without the commit the target from the first run would still count as new, and the check for
    // a second one would fail.
    frames.commit_new_instances();
    run();
    EXPECT_EQ(made(kNpcList).size(), 0u) << "once";
}

TEST_F(PullMachineSceneTest, AboveAThirdEveryThirdDecisionIsTheSlamWithTheRandomPickStillDrawn) {
    start_resting();
    target(330);  // exactly a third (0.33) counts as above
    // From a seed that draws each pick, the top first: 2, 0, any, 1.
    const std::uint32_t seed = level_frame::seed_for({{3, 2}, {3, 0}, {3, level_frame::kAnyDraw}, {3, 1}});
    // The seed is set twice: first to write down the six draws, then to replay them for the
    // decisions. One draw more or less inside a decision would shift all the later ones.
    random_seed = seed;
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(random(3));
    const double by_pick[] = {3, 4, 6};
    random_seed = seed;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const double state = decide();
        EXPECT_EQ(working(frames).number(kBehave3), draws[static_cast<std::size_t>(i)]);
        // The first four decisions draw 2, 0, anything and 1, which gives the states 6, 3, 2 and
        // 4. The third is the slam whatever its draw, yet kBehave3 still holds that draw.
        EXPECT_EQ(state, i % 3 == 2 ? 2 : by_pick[draws[static_cast<std::size_t>(i)]]);
        EXPECT_EQ(working(frames).number(kBehave4), 0);
    }
}

TEST_F(PullMachineSceneTest, BelowAThirdTheBurstAlternatesItsSide) {
    start_resting();
    target(329);
    // kSide starts at 0, so the first burst must choose -1 by itself, and each later one flips the
    // sign. The third decision is a burst as well, so the slam's turn does not apply down here.
    const double sides[] = {-1, 1, -1, 1};
    for (double side : sides) {
        EXPECT_EQ(decide(), 5);
        EXPECT_EQ(working(frames).number(kSide), side);
    }
}

TEST_F(PullMachineSceneTest, NoDecisionBeforeTwentyUnits) {
    start_resting();
    target(900);
    Store w = working(frames);
    w.set(kBehave4, 19);
    pick_pull_machine_attack(frames);
    EXPECT_EQ(w.number(kBehave), 0);
    // The direct call refused at 19, so the scene has to advance the timer before it asks for a
    // decision within the same tick.
    run();
    EXPECT_NE(w.number(kBehave), 0) << "the timer reached 20 in the tick, and its decision came";
    EXPECT_NEAR(w.number(kBehave4), 0, 1e-9) << "spent by the decision";
}

TEST_F(PullMachineSceneTest, OneContactHitBoxATickWhileTheOpenMachineIsInReach) {
    Sprite* t = target(900);
    // 9 is none of the states that the decisions give, so no attack adds boxes to the count.
    working(frames).insert(kBehave, 9);
    set_value(*t, kNpcVulnerable, 1);
    for (int tick = 0; tick < 2; ++tick) {
        run();
        const std::vector<Sprite*> boxes = made(kRandomsList);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
        frames.commit_new_instances();
    }
    set_value(*t, kNpcVulnerable, 0);
    run();
    EXPECT_TRUE(made(kRandomsList).empty()) << "shut";
    set_value(*t, kNpcVulnerable, 1);
    // 113 is one more than the target's width of 112. Raising the target by half the player's
    // height keeps it level with the player's middle, which leaves the sideways gap as the reason
    // for the miss.
    t->set_position(500 + 113, 400 - player->get_scaled_height() * 0.5);
    run();
    EXPECT_TRUE(made(kRandomsList).empty()) << "out of reach";
}

TEST_F(PullMachineSceneTest, TheDefeatIsEnteredOnce) {
    Sprite* t = target(0);
    set_value(*t, kNpcVulnerable, 1);
    Sprite* tile = make(kTileList, 0, 0);
    // A half transparent red shows both halves of the rule: the colour goes back to white while
    // the alpha of 128 stays.
    tile->blend_color = Color{255, 0, 0, 128};
    Store w = working(frames);
    // Starting from 3 lets a key that was reset to 0 be told from one that was never touched.
    for (StoreKey k : {kBehave, kAdd, kValueKey, kValue2Key}) w.insert(k, 3);
    run();
    EXPECT_EQ(w.number(kBehave), 7);
    EXPECT_EQ(w.number(kAdd), 0);
    EXPECT_EQ(w.number(kValue2Key), 0);
    EXPECT_EQ(value(*t, kNpcVulnerable), 0);
    EXPECT_EQ(tile->blend_color, (Color{255, 255, 255, 128}));
    EXPECT_EQ(value(*player, kMotherStop), 1) << "the defeat's start freezes the player";
    EXPECT_EQ(w.number(kAdd), 0) << "no machine actor, so no defeat clock";
    // The target still has no health, so a second entry would set this 5 back to 0.
    w.set(kAdd, 5);
    run();
    EXPECT_EQ(w.number(kAdd), 5) << "not entered again";
}

TEST_F(PullMachineSceneTest, TheTargetRidesTheMachineAndTheBarShowsItsHealth) {
    Sprite* t = target(600);
    // The machine stands far from the target at (500, 400), so equal positions afterwards mean
    // that the target was moved. Its y must match the machine's after the drop; a target placed
    // before the drop would stay at 700.
    Sprite* machine = make(kDemoList, 1200, 700);
    set_value(*machine, kDemoId, 2);
    Sprite* bar = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*bar, kHudItemKind, kHudKindBossHealth);
    working(frames).insert(kBehave, 1);
    working(frames).insert(kCaveFloorY, 528);
    run();
    EXPECT_EQ(t->exact_x, 1200);
    EXPECT_NEAR(machine->exact_y, 700 + 600 * frame_delta, 1e-9) << "the drop moved it first";
    EXPECT_EQ(t->exact_y, machine->exact_y);
    EXPECT_EQ(value(*bar, kBossBarHealth), 600);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 1000);
}

TEST_F(PullMachineSceneTest, TheFloorProbeFindsTheLastHillUnderAStandingPlayer) {
    Store w = working(frames);
    w.insert(kBehave, 9);
    w.insert(kMinaHill, 9);
    // All four boxes lie at the same spot, 4 below the player, so their order decides. 3 gives way
    // to 1 and 1 to 5, while the 7 made last is passed over as flat floor.
    for (double kind : {3.0, 1.0, 5.0, 7.0}) {
        Sprite* box = make(kSolidBlockList, player->get_x(), player->get_y() + 4, kLayerCollisions);
        set_value(*box, kSolidBlockTag, kind);
    }
    run();
    EXPECT_EQ(w.number(kMinaHill), 5) << "the last box that is not flat floor";
    EXPECT_EQ(player->exact_y, 400) << "the player is back where it stood";
    set_value(*player, kMotherAir, 1);
    run();
    EXPECT_EQ(w.number(kMinaHill), 0) << "in the air";
}

TEST_F(PullMachineSceneTest, ABlastMarksItselfWhenItBeginsToTouchAnNpc) {
    working(frames).insert(kBehave, 9);
    target(900);
    Sprite* blast = make(kEffectsList, 500, 400);
    set_value(*blast, kEffectsType, kShotgunShotEffect);
    // It shares the blast's position but is given no type, so the type alone keeps it unmarked.
    Sprite* other = make(kEffectsList, 500, 400);
    run();
    EXPECT_EQ(value(*blast, kEffectsVariable6), 1);
    EXPECT_EQ(value(*other, kEffectsVariable6), 0) << "not a blast";
    set_value(*blast, kEffectsVariable6, 0);
    run();
    EXPECT_EQ(value(*blast, kEffectsVariable6), 0) << "a lasting touch counts every second time";
    run();
    EXPECT_EQ(value(*blast, kEffectsVariable6), 1);
}

}  // namespace pull_machine_scene_test
