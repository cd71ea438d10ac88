/*
 * Exercises a boss battle from its set-up to its collapse, with the battle's state held in world
 * keys and its body in numbered part sprites. The set-up and skip tests run whole ticks; most
 * others call a single stage directly, such as the scheduler, slime spawner, part update, camera
 * or body animation. The scheduler picks an animation number, the body animation moves the body
 * keys, and the part update places sprites from those keys. Direct tests therefore fill the keys
 * first, then change the few they study. Random results are fixed by seeding right before the call
 * that draws.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "input/key_records.h"
#include "runtime/text.h"
#include "tests/game/events/final_area/starworm_fixture.h"

namespace final_battle_test {

class BattleTest : public starworm_fixture::StarwormFixture {
protected:
    BattleTest() { set_flag(frames, LevelFlag::kFinalBattle, true); }

    // The maximum stays 2400 whatever health is passed, so thresholds can be read as shares of it:
    // 720 is thirty percent and 240 a tenth.
    Sprite& hurt_box(double health = 2400) {
        Sprite& box = place(kNpcList);
        set_value(box, kNpcType, kFinaleBossBody);
        set_value(box, kNpcMaxHealth, 2400);
        set_value(box, kNpcHealth, health);
        return box;
    }
    // The battle's keys as its set-up leaves them, without its parts.
    void battle_keys() {
        for (StoreKey key : {kBattleStart, kBattleB, kBattleB2, kBattleB3, kBattlePhase, kBattleAnim, kBattleAnimAdd,
                             kBattleAnimVar1, kBattleAnimVar2, kBattleAnimSine, kBattleHand, kBattleShakes, kFromX,
                             kFromY, kFromA, kFromXRight, kFromYRight, kFromXLeft, kFromYLeft}) {
            w.insert(key, 0);
        }
        w.insert(kBattleCenter, 1280);
        w.insert(kBattleCenterY, 912);
        w.insert(kBattleBodyX, 1280);
        w.insert(kBattleBodyY, 976);
        w.insert(kBattleRed, 255);
        w.insert(kBattleFloor, 1328);
        // The order's length key must match its token count, here four. The pool already has a
        // fifth token, 3, which only enters play when the order is drawn again.
        w.insert_text(kBattleOrderPool, "0,1,2,3,5");
        w.insert_text(kBattleOrder, "0,1,2,5");
        w.insert(kBattleOrderPosition, 0);
        w.insert(kBattleOrderLength, 4);
    }
};

// ---------------------------------------------------------------------------
// Set-up.

TEST_F(BattleTest, TheSetUpBuildsTheStarwormFromNothingOnce) {
    // A part from before the set-up, followed so that the test can ask whether it still exists
    // after the destroy queue has run.
    Sprite& leftover = part(3, 10, 10);
    level_frame::Followed old(leftover);
    w.insert(kBattleCenter, 1000);  // kept: the body root starts there
    const std::vector<Sprite*> made_parts = step_made(kPartList);
    std::multiset<double> numbers;
    for (Sprite* p : made_parts) {
        // The list of sprites made in the tick can include ones destroyed in that same tick, so
        // only the survivors are counted.
        if (!is_destroyed(*p)) numbers.insert(value(*p, kRigPartNumber));
    }
    // Made this tick, the rig does not take them until the next one: each
    // shows where it was made, the hit point off to the right.
    for (const Sprite* p : made_parts) {
        if (is_destroyed(*p)) continue;
        const double n = value(*p, kRigPartNumber);
        EXPECT_EQ(p->get_x(), n == kBattlePartHitPoint ? 3000 : 1280) << n;
        EXPECT_EQ(p->get_y(), 360) << n;
    }
    frames.process_destroy_queue();
    EXPECT_FALSE(old.alive(frames)) << "earlier parts go";
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 1);
    // Fourteen numbers occur once, 7 and 8 five times each, and 11 and 12 six times each, which
    // makes 36 parts in all.
    for (double n : {1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 15, 16, 17, 18}) EXPECT_EQ(numbers.count(n), 1u) << n;
    for (double n : {7, 8}) EXPECT_EQ(numbers.count(n), 5u) << n;
    for (double n : {11, 12}) EXPECT_EQ(numbers.count(n), 6u) << n;

    const Sprite& left_outer_last = *parts_numbered(8).back();
    EXPECT_EQ(value(left_outer_last, kRigPartClass), kRigClassOuterLink);
    // Links are spread evenly along their side: the last outer link sits at 1, and the first of
    // six inner links at 1/6.
    EXPECT_FLOAT_EQ(static_cast<float>(value(left_outer_last, kRigAlong)), 1.0f);
    EXPECT_EQ(value(left_outer_last, kRigSide), -1);
    EXPECT_LT(left_outer_last.get_scaled_width(), 0) << "the left side is mirrored";
    EXPECT_FLOAT_EQ(static_cast<float>(value(*parts_numbered(11)[0], kRigAlong)), 1.0f / 6);
    EXPECT_EQ(parts_numbered(11)[1]->get_frame(), 11);
    const Sprite& twin = *parts_numbered(14)[0];
    EXPECT_EQ(value(twin, kRigPartClass), kRigClassHand);
    EXPECT_EQ(value(twin, kRigParentAngleR), 22.5);
    EXPECT_FALSE(twin.is_visible());
    EXPECT_EQ(layer_index_of(twin), kLayerFront);
    EXPECT_EQ(value(*parts_numbered(15)[0], kRigParentAngleR), 157.5);
    EXPECT_TRUE(parts_numbered(17)[0]->is_animation("Starworm Hitpoint"));
    EXPECT_EQ(value(*parts_numbered(10)[0], kRigParentPart), 18);
    EXPECT_EQ(layer_index_of(*parts_numbered(1)[0]), kLayerFar);
    for (double n : {10, 11, 17}) EXPECT_EQ(layer_index_of(*parts_numbered(n)[0]), kLayerBack) << n;

    const Sprite* box = first_instance_where(frames, kNpcList, is_battle_hurt_box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(value(*box, kNpcHealth), 2400);
    EXPECT_EQ(value(*box, kNpcEnabled), 0);
    EXPECT_EQ(string(*box, kNpcStrWeakMulti), "0,-0.4,0,0,0,0,0,0,0,0,-0.35");
    EXPECT_NE(first_instance_where(frames, kObject162List, value_equals(kObject162Kind, kKindStarwormEyes)), nullptr);

    // The body's x comes from the centre of 1000 inserted before the step, not from the usual
    // 1280, while its y already shows the entrance's starting offset.
    EXPECT_EQ(w.number(kBattleBodyX), 1000);
    EXPECT_EQ(w.number(kBattleOrderLength), 4);
    EXPECT_EQ(w.number(kBattleAnim), 9);
    EXPECT_EQ(w.number(kBattleBodyY), 912 + 480) << "the first entrance's first tick ran";

    EXPECT_TRUE(step_made(kPartList).empty()) << "once";
}

struct OpeningCase {
    // False leaves the progress key out altogether, which must open like a progress of 1.
    bool reached;
    double final_battle;
    double anim;
};

// "wanim" comes from "final_battle" even when it was there before.
TEST_F(BattleTest, TheOpeningAnimationFollowsHowFarTheBattleCame) {
    for (const OpeningCase& c : {OpeningCase{false, 0, 9}, OpeningCase{true, 1, 9}, OpeningCase{true, 2, 10},
                                 OpeningCase{true, 3, 4}}) {
        // Both tables are emptied so no row inherits the previous one's progress or battle keys.
        // The set-up is then called directly, without a tick, so no body animation can change the
        // number before it is read.
        w.table().clear();
        p.table().clear();
        w.insert(kFinale, 1);
        // The last row also expects 4, so it is the rows expecting 9 and 10 that show this earlier
        // value being replaced.
        w.insert(kBattleAnim, 4);
        if (c.reached) p.insert(kFinalBattle, c.final_battle);
        set_up_final_battle(frames);
        EXPECT_EQ(w.number(kBattleAnim), c.anim) << c.final_battle;
    }
}

TEST_F(BattleTest, TheSkipGoesToTheThirdPartOnce) {
    battle_keys();
    w.set(kBattleAnim, 3);
    p.insert(kSkipToPhase3, 1);
    Sprite& head = part(10, 500, 500);
    Sprite& hand = part(13, 500, 500);
    level_frame::Followed twin(part(14, 500, 500));
    Sprite& hit_point = part(17, 500, 500);
    const std::vector<Sprite*> opponents = step_made(kCockrobinList);
    frames.process_destroy_queue();
    EXPECT_EQ(opponents.size(), 1u);
    EXPECT_EQ(w.number(kBattleB), 5) << "the scheduler idles";
    EXPECT_EQ(w.number(kBattlePhase), 2);
    EXPECT_EQ(w.number(kBattleAnim), 8);
    // The skip puts the animation's counter at 795, and the body animation still runs later in
    // that tick, adding one tick at a rate of 40.
    EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 795 + 40 * level_frame::kTick) << "the collapse ran on from there";
    EXPECT_EQ(w.number(kBattleHand), 101);
    EXPECT_EQ(w.number(kBattleBodyY), 912 + 420);
    EXPECT_EQ(value(head, kRigAngleOffsetL), 22);
    EXPECT_FALSE(hand.is_visible());
    EXPECT_FALSE(twin.alive(frames));
    EXPECT_EQ(hit_point.get_frame(), 15);
    EXPECT_EQ(value(player_controller(frames), kMotherX), 1280);
    EXPECT_EQ(value(player_controller(frames), kMotherY), 1328);
    EXPECT_TRUE(step_made(kCockrobinList).empty()) << "animation 8 is not skipped into again";
}

// ---------------------------------------------------------------------------
// The scheduler.

class SchedulerTest : public BattleTest {
protected:
    SchedulerTest() {
        battle_keys();
        // Stage 1 is the attack cycle; at 0 the scheduler would still be in its opening wait and
        // no attack would come.
        w.set(kBattleB, 1);
    }
    // One attack: the timer reaches 100 with the body at rest.
    double attack() {
        // All three keys are put back on each call, because an attack leaves its animation number
        // set, the timer at 400 and kBattleB3 at 2. Without that, a second call would not start
        // another attack. The order's position is left alone, so successive calls walk through the
        // order.
        w.set(kBattleAnim, 0);
        w.set(kBattleB2, 100);
        w.set(kBattleB3, 0);
        run_battle_scheduler(frames);
        return w.number(kBattleAnim);
    }
    // Sorting lets two orders be compared as sets of tokens, whatever the shuffle did. Tokens are
    // numbered from 1.
    static std::vector<std::string> sorted_tokens(const std::string& text) {
        std::vector<std::string> tokens;
        for (int i = 1; i <= count_tokens_default(text); ++i) tokens.push_back(get_token_default(text, i));
        std::ranges::sort(tokens);
        return tokens;
    }
};

TEST_F(SchedulerTest, TheOpeningWaitEndsAtFiftyWithTheBodyAtRest) {
    w.set(kBattleB, 0);
    w.set(kBattleAnim, 9);
    // Sixty runs take the timer past fifty while animation 9 still blocks the change, so the first
    // run at rest can end the wait at once.
    for (int i = 0; i < 60; ++i) run_battle_scheduler(frames);
    EXPECT_EQ(w.number(kBattleB), 0) << "the entrance still runs";
    w.set(kBattleAnim, 0);
    run_battle_scheduler(frames);
    EXPECT_EQ(w.number(kBattleB), 1);
    EXPECT_DOUBLE_EQ(w.number(kBattleB2), 1) << "reset, and the cycle's timer runs in the same tick";
}

TEST_F(SchedulerTest, TheFirstOrderIsFixedThenThePoolIsReshuffled) {
    std::vector<double> first;
    // The first three attacks use up 0, 1 and 2 of the order "0,1,2,5". The fourth both uses the
    // last token and reshuffles, so the seed must be set just before it.
    for (int i = 0; i < 3; ++i) first.push_back(attack());
    // Each draw of the reshuffle at its top takes the pool's last token.
    random_seed = level_frame::seed_for({{5, 4}, {4, 3}, {3, 2}, {2, 1}});
    first.push_back(attack());
    // Tokens are not animation numbers: 0, 1, 2 and 5 start animations 1, 4, 3 and 2.
    EXPECT_EQ(first, (std::vector<double>{1, 4, 3, 2}));
    // Taking the last token of "0,1,2,3,5" each time gives 5, 3, 2, 1, 0.
    EXPECT_EQ(w.text(kBattleOrder), "5,3,2,1,0");
    EXPECT_EQ(w.number(kBattleB2), 400);
    EXPECT_EQ(w.number(kBattleB3), 2);
    EXPECT_EQ(sorted_tokens(w.text(kBattleOrder)), sorted_tokens("0,1,2,3,5")) << w.text(kBattleOrder);
    EXPECT_EQ(w.number(kBattleOrderPosition), 0);
    EXPECT_EQ(w.number(kBattleOrderLength), 5);
    // Token 4 joins the pool only after this reshuffle. The five attacks below use up the new
    // order, and the next one is then drawn from six tokens.
    EXPECT_EQ(w.text(kBattleOrderPool), "0,1,2,3,4,5");
    for (int i = 0; i < 5; ++i) attack();
    EXPECT_EQ(sorted_tokens(w.text(kBattleOrder)), sorted_tokens("0,1,2,3,4,5")) << w.text(kBattleOrder);
    EXPECT_EQ(w.number(kBattleOrderLength), 6);
}

TEST_F(SchedulerTest, AfterTheAttackTheTimerRunsOnlyAtRestAndSlowerBesideTheSaturnBoss) {
    attack();
    run_battle_scheduler(frames);
    EXPECT_EQ(w.number(kBattleB2), 400) << "the attack's animation holds the timer";
    w.set(kBattleAnim, 0);
    run_battle_scheduler(frames);
    EXPECT_DOUBLE_EQ(w.number(kBattleB2), 401);
    // The key's presence is enough to slow the timer, even with the value 0: it gains 20 a second,
    // a third per tick, instead of 1 per tick.
    w.insert(kCockRobin, 0);
    run_battle_scheduler(frames);
    EXPECT_DOUBLE_EQ(w.number(kBattleB2), 401 + 20.0 / 60);
    // At the slow rate one run adds a third, so 429.9 passes 430 and the cycle starts over, from
    // 20 in phase 3.
    w.set(kBattleB2, 429.9);
    w.set(kBattlePhase, 3);
    run_battle_scheduler(frames);
    EXPECT_EQ(w.number(kBattleB2), 20) << "the last phase waits longer";
    EXPECT_EQ(w.number(kBattleB3), 0);
}

TEST_F(SchedulerTest, ThirtyPercentStartsTheHangingPhaseWithItsFloor) {
    Sprite& box = hurt_box(720);
    Sprite& slime = place(kNpcList);
    set_value(slime, kNpcType, kFinaleEnemyThird);
    set_value(slime, kNpcHealth, 80);
    w.insert(kBattleSlime, -50);
    // With the timer at 50 the phase can change without an attack falling due, which keeps the two
    // effects apart.
    w.set(kBattleB2, 50);
    run_battle_scheduler(frames);
    EXPECT_EQ(w.number(kBattlePhase), 1);
    EXPECT_EQ(w.number(kBattleAnim), 0) << "no attack was due";
    set_value(box, kNpcHealth, 100);
    EXPECT_EQ(attack(), 6);
    // The hanging attack lifts a health of 100 to 2400 / 10 = 240. The same run removes the slime
    // timer and kills the slime already there.
    EXPECT_EQ(value(box, kNpcHealth), 240) << "held at a tenth";
    EXPECT_FALSE(w.has(kBattleSlime));
    EXPECT_EQ(value(slime, kNpcHealth), 0);
}

TEST_F(SchedulerTest, TheLastPhasesDrawTheirAttacks) {
    w.set(kBattlePhase, 3);
    // These draws are not seeded, so the loop only checks that phase 3 stays within animations 1
    // and 7; the seeded rows below pin single results.
    for (int i = 0; i < 20; ++i) {
        const double anim = attack();
        EXPECT_TRUE(anim == 1 || anim == 7) << anim;
    }
    // Phase 2 draws one of three attacks; phase 3 throws a draw of three
    // away and draws one of the first two. Each draw at its top:
    struct DrawnCase {
        double phase;
        level_frame::Draws draws;
        double anim;
    };
    // In phase 2 the top of three, 2, gives animation 5. In phase 3 the seed must allow for the
    // discarded draw first; the top of the two that follow, 1, then gives animation 7.
    for (const DrawnCase& c : {DrawnCase{2, {{3, 2}}, 5}, DrawnCase{3, {{3, level_frame::kAnyDraw}, {2, 1}}, 7}}) {
        w.set(kBattlePhase, c.phase);
        random_seed = level_frame::seed_for(c.draws);
        EXPECT_EQ(attack(), c.anim) << c.phase;
    }
}

struct SlimeCase {
    int slimes;
    double timer;
    bool spawns;
    bool x_at_top = false;  // else the wait's draw at its top
};

// A slime drops 64 above the view, r(the view's width) from 64 left of it,
// after a wait of 100 + r(500); a seed takes one or the other to its top.
TEST_F(SchedulerTest, AtMostFourSlimesComeAfterTheirWait) {
    const int wide = static_cast<int>(global(frames, kGlobalPlayWidth));
    // A run adds 1 to the timer and spawns once it is above zero: -10 becomes -9 and waits, -0.5
    // becomes 0.5 and spawns. With four slimes the timer does not move at all.
    for (const SlimeCase& c : {SlimeCase{4, 10, false}, SlimeCase{3, -10, false}, SlimeCase{3, -0.5, true},
                               SlimeCase{3, -0.5, true, true}}) {
        each_instance(frames, kNpcList, [](Sprite& npc) { npc.destroy(); });
        frames.process_destroy_queue();
        for (int i = 0; i < c.slimes; ++i) set_value(place(kNpcList), kNpcType, kFinaleEnemyThird);
        w.remove(kBattleSlime);
        w.insert(kBattleSlime, c.timer);
        // The wait is drawn first and the x position second, so a row that aims at x lets one draw
        // pass before the one it fixes.
        random_seed = level_frame::seed_for(c.x_at_top ? level_frame::draws_after(1, {{wide, wide - 1}})
                                                       : level_frame::Draws{{500, 499}});
        run_battle_slime_spawner(frames);
        const std::vector<Sprite*> made_now = made(kNpcList);
        frames.commit_new_instances();
        ASSERT_EQ(made_now.size(), c.spawns ? 1u : 0u) << c.slimes << " " << c.timer;
        if (!c.spawns) {
            EXPECT_EQ(w.number(kBattleSlime), c.slimes >= 4 ? c.timer : c.timer + 1) << "held or running";
            continue;
        }
        EXPECT_EQ(value(*made_now[0], kNpcType), kFinaleEnemyThird);
        EXPECT_EQ(layer_index_of(*made_now[0]), kLayerCollisions);
        EXPECT_EQ(made_now[0]->get_y(), reference_object(frames).get_y() - 64) << "64 above the view";
        // The new wait is taken off the 0.5 the timer had reached. A wait from 100 to 599 leaves
        // between -99.5 and -598.5, so the part beyond zero is not lost.
        EXPECT_LE(w.number(kBattleSlime), 0.5 - 100);
        EXPECT_GT(w.number(kBattleSlime), 0.5 - 600);
        if (c.x_at_top) {
            // The 64 and the -128 net to 64 left of the reference object, and wide - 1 is the
            // largest draw.
            EXPECT_EQ(made_now[0]->get_x(), reference_object(frames).get_x() + 64 + wide - 1 - 128);
        } else {
            EXPECT_EQ(w.number(kBattleSlime), 0.5 - 599) << "the wait's draw at its top";
        }
    }
}

TEST_F(SchedulerTest, TheLastDeveloperKeyPressedWins) {
    w.set(kBattleAnimAdd, 7);
    // Both presses are recorded before the single run, so the run has to choose between them; the
    // later one, 9, gives animation 11.
    record_key_event(SDLK_3, true);
    record_key_event(SDLK_9, true);
    run_battle_developer_keys(frames);
    EXPECT_EQ(w.number(kBattleAnim), 11);
    EXPECT_EQ(w.number(kBattleAnimAdd), 0) << "from the rest pose";
}

// ---------------------------------------------------------------------------
// The rig, the hurt box and the camera.

class RigTest : public BattleTest {
protected:
    RigTest() { battle_keys(); }
    void run_rig() {
        set_global(frames, kGlobalCounter, 3);
        update_battle_parts(frames);
    }
};

TEST_F(RigTest, TheRootFollowsTheBodyAndTheHeadLeansWithinItsLimits) {
    w.set(kBattleBodyX, 1000);
    w.set(kBattleBodyY, 500);
    Sprite& root = part(18, 0, 0);
    set_value(root, kRigRootOffsetX, 10);
    // The half is deliberate: 500 - 20.5 is 479.5, which must round up to 480.
    set_value(root, kRigRootOffsetY, -20.5);
    Sprite& head = part(10, 3000, 500);
    set_value(head, kRigParentPart, 18);
    set_value(head, kRigEasingRate, 25);
    Sprite& left = part(8, 3000, 500);
    set_value(left, kRigPartClass, kRigClassOuterLink);
    set_value(left, kRigGoalX, 2000);
    run_rig();
    EXPECT_EQ(root.get_x(), 1010);
    EXPECT_EQ(root.get_y(), 480) << "halves go up";
    EXPECT_EQ(value(head, kRigGoalX), 1010) << "linked from the root";
    // The head stands 1990 from its goal and the left link 1000 from its own, far enough for both
    // leans to hit their limits, 10 and -7.
    EXPECT_EQ(value(head, kRigAngleOffsetK), 10) << "clamped";
    EXPECT_EQ(value(left, kRigAngleOffsetK), -7) << "the left side leans the other way";
    // Easing covers a share of the remaining gap, rate times tick, so the head moves toward the
    // root instead of jumping there.
    EXPECT_NEAR(value(head, kRigPositionX), 3000 + (1010 - 3000) * 25 * level_frame::kTick, 1e-9);
}

// With shakes counted the head turns by shakes - r(2 * shakes + 1) on top
// of where the rig leaves it, here at the top of the draw: 3 - 6.
TEST_F(RigTest, TheHeadShakesByItsCountAtTheTopOfItsDraw) {
    Sprite& head = part(kBattlePartHead, 1000, 500);
    head.set_angle(20);
    run_rig();
    const float still = head.get_angle();
    // The angle goes back to 20 so that both runs start alike and differ only by the shake. With
    // three shakes the draw is out of seven, its top is 6, and the head turns by -3.
    head.set_angle(20);
    w.set(kBattleShakes, 3);
    random_seed = level_frame::seed_for({{7, 6}});
    run_rig();
    EXPECT_FLOAT_EQ(head.get_angle(), std::fmod(still + 3 - 6 + 360, 360)) << "a sprite's angle wraps at 360";
}

// The outer link is laid round the neck, then pulled half-way toward a point
// 320 beside the hand; the inner link lies along the line from there to the
// hand.
TEST_F(RigTest, TheSideLinksLieBetweenTheNeckAndTheHand) {
    part(9, 1000, 500);
    Sprite& hand = part(13, 1400, 800);
    set_value(hand, kRigPartClass, kRigClassHand);
    set_value(hand, kRigSide, 1);
    Sprite& outer = part(7, 0, 0);
    set_value(outer, kRigPartClass, kRigClassOuterLink);
    set_value(outer, kRigSide, 1);
    set_value(outer, kRigAlong, 1);
    Sprite& inner = part(11, 0, 0);
    set_value(inner, kRigPartClass, kRigClassInnerLink);
    set_value(inner, kRigSide, 1);
    set_value(inner, kRigAlong, 0.25);
    run_rig();
    // The neck at (1000, 500) with radius 300 and -15 degrees gives (1290, 422). The point beside
    // the hand is (1720, 800), so they meet at (1505, 611). The inner link, a quarter of the way
    // to the hand, lands on (1479, 658) after rounding.
    const double x = std::floor(1000 + 300 * std::cos(-15 / kDegreesPerRadian) + 0.5);
    const double y = std::floor(500 + 300 * std::sin(-15 / kDegreesPerRadian) + 0.5);
    const double meet_x = (x + 1720) / 2;
    const double meet_y = (y + 800) / 2;
    EXPECT_NEAR(w.number(kFromXRight), meet_x, 1e-9);
    EXPECT_NEAR(w.number(kFromYRight), meet_y, 1e-9);
    EXPECT_EQ(outer.get_x(), std::floor(meet_x + 0.5));
    EXPECT_EQ(outer.get_y(), std::floor(meet_y + 0.5));
    EXPECT_EQ(inner.get_x(), std::floor(meet_x + (1400 - meet_x) / 4 + 0.5));
    EXPECT_EQ(inner.get_y(), std::floor(meet_y + (800 - meet_y) / 4 + 0.5));
}

TEST_F(RigTest, TheHurtBoxRidesOnTheHitPointExceptWhileTheHandHangs) {
    Sprite& box = hurt_box();
    part(10, 700, 400);
    Sprite& hit_point = part(17, 0, 0);
    Sprite& eyes = place(kObject162List);
    set_value(eyes, kObject162Kind, kKindStarwormEyes);
    run_rig();
    EXPECT_EQ(hit_point.get_x(), 700);
    EXPECT_EQ(eyes.get_x(), 700);
    EXPECT_EQ(eyes.get_y(), 400);
    const float cx = (static_cast<float>(hit_point.get_box_edge(0)) + hit_point.get_box_edge(2)) / 2;
    // The hurt box takes the centre of the hit point's collision box, raised by 32 and rounded
    // with halves going up.
    const float cy = (static_cast<float>(hit_point.get_box_edge(1)) + hit_point.get_box_edge(3)) / 2 - 32;
    EXPECT_EQ(box.get_x(), static_cast<int>(std::floor(cx + 0.5)));
    EXPECT_EQ(box.get_y(), static_cast<int>(std::floor(cy + 0.5)));
    // Animation 6 parks the box at the origin while kBattleAnimVar2 is 0; setting that key to 1
    // brings it back to the hit point.
    w.set(kBattleAnim, 6);
    run_rig();
    EXPECT_EQ(box.get_x(), 0);
    EXPECT_EQ(box.get_y(), 0);
    w.set(kBattleAnimVar2, 1);
    run_rig();
    EXPECT_NE(box.get_x(), 0) << "the hand swings: the box is back";
}

TEST_F(RigTest, AHitReddensTheHeadAndADeadHurtBoxCollapsesOnce) {
    Sprite& box = hurt_box();
    Sprite& head = part(10, 700, 400);
    set_value(box, kNpcVulnerable, -12);
    run_rig();
    // A hit drops the key to -16 and the same tick already recovers 50, leaving 34. That value
    // goes to the green channel while red stays at 255, which is what tints the head.
    EXPECT_DOUBLE_EQ(w.number(kBattleRed), -16 + 3000 * level_frame::kTick);
    EXPECT_EQ(head.blend_color.g, 34);
    EXPECT_EQ(head.blend_color.r, 255);
    set_value(box, kNpcVulnerable, 1);
    // At 50 a tick five runs would pass 255 from 34, so ten also show that the value is capped
    // there.
    for (int i = 0; i < 10; ++i) run_rig();
    EXPECT_EQ(w.number(kBattleRed), 255);
    EXPECT_EQ(head.blend_color.g, 255);

    set_value(box, kNpcHealth, 0);
    w.set(kBattleAnimAdd, 5);
    run_rig();
    EXPECT_EQ(w.number(kBattleAnim), 8);
    EXPECT_EQ(w.number(kBattleAnimAdd), 0) << "from the rest pose";
    // A second value of 5 tells the runs apart: were the collapse started again, the counter would
    // be back at 0.
    w.set(kBattleAnimAdd, 5);
    run_rig();
    EXPECT_EQ(w.number(kBattleAnimAdd), 5) << "once";
}

TEST_F(RigTest, AWreckedHandHidesAndSmokes) {
    init_parameter_keys(frames);
    Sprite& hand = part(13, 600, 700);
    w.set(kBattleHand, 100);
    frames.frame_time = 10;
    random_seed = level_frame::seed_for({{200, 199}, {200, 199}});
    run_rig();
    EXPECT_FALSE(hand.is_visible());
    // A blast and a smoke puff at the hand, rising at 100 and up to 199
    // more (both at the top).
    const std::vector<Sprite*> puffs = made(kEffectsList);
    ASSERT_EQ(puffs.size(), 2u);
    EXPECT_TRUE(puffs[0]->is_animation("Explosion 1"));
    EXPECT_TRUE(puffs[1]->is_animation("Smoke 2"));
    for (const Sprite* puff : puffs) {
        EXPECT_EQ(puff->exact_x, 600);
        EXPECT_EQ(puff->exact_y, 700);
        EXPECT_EQ(puff->layer->index, kLayerBack);
        EXPECT_EQ(value(*puff, kEffectsMoveDir), -90);
        EXPECT_EQ(value(*puff, kEffectsMoveSpeed), 299);
    }
    w.set(kBattleAnim, 11);
    frames.frame_time = 20;
    run_rig();
    // The count still includes the two puffs from the first run, so 2 means that this run added
    // none.
    EXPECT_EQ(made(kEffectsList).size(), 2u) << "none while the Starworm closes";
}

struct CameraCase {
    double anim;
    int player;
    double slide;
};

// The view sits between body and player, within 128 of the centre, unless
// the player strays 544 from the camera.
TEST_F(RigTest, TheCameraKeepsBetweenBodyAndPlayer) {
    camera(frames).set_position(1280, 0);
    // With the body at 1280, a player at 1500 gives the midpoint 1390, while 1000 and 1700 are
    // held at 1152 and 1408. At 2000 the player is 720 from the camera, so the view moves to 2000
    // - 544 = 1456; at 600 it is 600 + 544 = 1144.
    for (const CameraCase& c : {CameraCase{0, 1000, 1152}, CameraCase{3, 1500, 1390}, CameraCase{3, 1700, 1408},
                                CameraCase{0, 2000, 1456}, CameraCase{0, 600, 1144}}) {
        w.set(kBattleAnim, c.anim);
        player_controller(frames).set_position(c.player, 0);
        run_battle_camera(frames);
        EXPECT_EQ(value(camera(frames), kScrollSlideX), c.slide) << c.anim << " " << c.player;
    }
}

// ---------------------------------------------------------------------------
// The body animations.

// The wait's and the rest point's draws reach the ends of their ranges:
// the longest wait (89 ticks) with the point furthest left, then the point
// highest up.
TEST_F(BattleTest, TheIdleDrawsANewRestPointRightAfterAReset) {
    battle_keys();
    Sprite& root = part(18, 0, 0);
    random_seed = level_frame::seed_for({{70, 69}, {129, 128}});
    run_starworm_body_animation(frames);
    // The wait counts up from minus (20 + 69), and x is 1280 + 64 - 128, so a top draw means
    // furthest left. The y draw is not fixed here, hence only a range check.
    EXPECT_EQ(w.number(kBattleAnimVar1), -89);
    EXPECT_EQ(w.number(kBattleBodyX), 1280 - 64);
    EXPECT_TRUE(in_range(w.number(kBattleBodyY), 912 - 48, 912 + 48));
    EXPECT_NEAR(value(root, kRigRootOffsetY), 40 * std::sin(4 / kDegreesPerRadian), 1e-9);
    const double x = w.number(kBattleBodyX);
    run_starworm_body_animation(frames);
    EXPECT_EQ(w.number(kBattleBodyX), x) << "the wait runs";
    w.set(kBattleAnimVar1, 0);
    // The wait and x are drawn before y, so two draws pass first. The top of 97 then gives 912 +
    // 48 - 96, the highest point.
    random_seed = level_frame::seed_for(level_frame::draws_after(2, {{97, 96}}));
    run_starworm_body_animation(frames);
    EXPECT_EQ(w.number(kBattleBodyY), 912 - 48);
}

struct DispatchCase {
    double anim;
    double body_y;
};

// Each animation's first tick puts the body where that animation starts it.
TEST_F(BattleTest, EachAnimationRunsByItsNumber) {
    battle_keys();
    // Animation 10 has already moved for one tick at 7 a second when it is read; the other three
    // still show their bare starting offsets.
    for (const DispatchCase& c : {DispatchCase{9, 912 + 480}, DispatchCase{8, 912 + 80},
                                  DispatchCase{10, 912 + 30 + 7 * level_frame::kTick}, DispatchCase{11, 912 + 240}}) {
        w.set(kBattleAnim, c.anim);
        // The counter must be zeroed for each row, since the animation before it may have advanced
        // it and the next would not begin at its first tick.
        w.set(kBattleAnimAdd, 0);
        run_starworm_body_animation(frames);
        EXPECT_DOUBLE_EQ(w.number(kBattleBodyY), c.body_y) << c.anim;
    }
}

TEST_F(BattleTest, AnAnimationOutsideTheTableOnlyWrapsThePhase) {
    battle_keys();
    w.set(kBattleAnim, -1);
    w.set(kBattleAnimSine, 725);
    run_starworm_body_animation(frames);
    // Only one turn of 360 is taken off per tick, so 725 becomes 365 and is still above a full
    // turn; a negative phase gains one turn.
    EXPECT_EQ(w.number(kBattleAnimSine), 365) << "once a tick";
    w.set(kBattleAnimSine, -10);
    run_starworm_body_animation(frames);
    EXPECT_EQ(w.number(kBattleAnimSine), 350);
}

TEST_F(BattleTest, TheButtonMasherResetsOnceAndStrugglesAtOnce) {
    battle_keys();
    w.set(kBattleAnim, 10);
    w.insert(kButtonMasher, 1);
    // A counter left over from animation 10 shows the reset: it goes to 0 and then gains one tick
    // at 60, instead of counting on from 9.
    w.set(kBattleAnimAdd, 9);
    run_starworm_body_animation(frames);
    EXPECT_EQ(w.number(kBattleAnim), 12);
    EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 60 * level_frame::kTick) << "the struggle's first tick, after the reset";
    EXPECT_EQ(w.number(kBattleShakes), 9);
    // The masher key has not been removed by the test, yet with animation 12 already running the
    // counter continues from 9.
    w.set(kBattleAnimAdd, 9);
    run_starworm_body_animation(frames);
    EXPECT_DOUBLE_EQ(w.number(kBattleAnimAdd), 9 + 60 * level_frame::kTick) << "the reset ran once";
}

}  // namespace final_battle_test
