/*
 * Tests the creature's behaviour tick by tick, from the opening through the walk and the frenzy to
 * the death sequence. The phase in kCreatureActive selects what runs: it climbs from 1 and rests
 * at 100, the walk is tested at 200, the frenzy at 300 and the death at 400, where kCreatureAdd
 * serves as the clock. Tests jump straight to a phase or clock value through the shared working
 * store and run one tick, so each must set up all the state that tick reads. Movement shows in the
 * body's placed coordinates, while its sprite stays put, since the behaviour pass alone does not
 * place it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/random.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace creature_behaviour_test {

using tower_mountain_test::TowerMountainFixture;
using level_frame::kFree;

// The fight's keys as the creation leaves them, and a body on the floor in
// the middle of the arena.
class CreatureBehaviourTest : public ::testing::Test, public TowerMountainFixture {
protected:
    // The placed coordinates are set to match the sprite because the two are used separately: the
    // crawl and the wall pull change the placed ones, while the walk's limits and the corners are
    // judged by where the sprite stands.
    CreatureBehaviourTest() {
        set_flag(frames, LevelFlag::kDarkCaveFight, true);
        init_parameter_keys(frames);
        init_creature_keys(frames);
        body = part(kCreatureBody, 1900, 540);
        set_value(*body, kCreatureRole, kCreatureRoleCore);
        set_value(*body, kCreaturePlacedX, 1900);
        set_value(*body, kCreaturePlacedY, 540);
    }
    Store w = working(frames);
    Sprite* body = nullptr;
};

// The opening and the climb share a tick: at phase 1 the keys, the scroll, the player's idle mark
// and the bar are set, and the phase leaves the same tick as 2. That step is what keeps the
// opening from running again.
TEST_F(CreatureBehaviourTest, TheOpeningActsOnlyOnTheTickThePhaseIsExactlyOne) {
    w.set(kCreatureActive, 1);
    run_creature_behaviour(frames);
    EXPECT_TRUE(progress(frames).has(kDarkCaveBoss));
    EXPECT_TRUE(progress(frames).has(kDarkCaveBossFlag));
    EXPECT_EQ(w.number(kCreatureScroll), 1);
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 1);
    EXPECT_FALSE(made(kHudItemList).empty()) << "the boss bar is shown";
    EXPECT_DOUBLE_EQ(w.number(kCreatureActive), 2) << "and the phase rises in the same tick";

    // Later ticks open nothing again: a removed key stays removed.
    progress(frames).remove(kDarkCaveBoss);
    w.set(kCreatureScroll, 0);
    // A step of 1 would give 100.5, so this start shows that the climb is cut at 100 and not
    // merely stopped by an equality.
    w.set(kCreatureActive, 99.5);
    next_tick();
    run_creature_behaviour(frames);
    EXPECT_FALSE(progress(frames).has(kDarkCaveBoss));
    EXPECT_EQ(w.number(kCreatureScroll), 0);
    EXPECT_EQ(w.number(kCreatureActive), 100) << "held at 100";
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureActive), 100);
}

TEST_F(CreatureBehaviourTest, APhaseThatJumpsPastOneOpensNothingAndKeptKeysStay) {
    // A value the insert would not choose itself, so that keeping 7 shows the existing entry was
    // left alone.
    progress(frames).insert(kDarkCaveBossFlag, 7);
    w.set(kCreatureActive, 2);
    run_creature_behaviour(frames);
    EXPECT_FALSE(progress(frames).has(kDarkCaveBoss));
    EXPECT_EQ(w.number(kCreatureScroll), 0);
    EXPECT_TRUE(made(kHudItemList).empty());
    w.set(kCreatureActive, 1);
    run_creature_behaviour(frames);
    EXPECT_EQ(progress(frames).number(kDarkCaveBossFlag), 7) << "inserted only when absent";
}

TEST_F(CreatureBehaviourTest, TheWallPullActsOnlyOnTheFourWalls) {
    // Each tick covers the share 4 * kTick of the way to a point 16 inside the wall's line: 542 on
    // the floor, 606 on the left wall, 100 on the ceiling and 3234 on the right wall. Only the
    // coordinate across the wall changes.
    const double pull = 4 * level_frame::kTick;
    struct Case {
        double angle;
        double angle_after;
        double x_after;
        double y_after;
    } cases[] = {
        {0, 0, 1900, 540 + (558 - 16 - 540) * pull},
        {90, 90, 1900 + (590 + 16 - 1900) * pull, 540},
        {180, 180, 1900, 540 + (84 + 16 - 540) * pull},
        {270, 270, 1900 + (3250 - 16 - 1900) * pull, 540},
        {450, 90, 1900 + (590 + 16 - 1900) * pull, 540},
        {810, 450, 1900, 540},
        {-90, 270, 1900 + (3250 - 16 - 1900) * pull, 540},
        {45, 45, 1900, 540},
    };
    for (const Case& c : cases) {
        set_value(*body, kCreatureAngle, c.angle);
        set_value(*body, kCreaturePlacedX, 1900);
        set_value(*body, kCreaturePlacedY, 540);
        run_creature_behaviour(frames);
        EXPECT_EQ(value(*body, kCreatureAngle), c.angle_after) << c.angle;
        EXPECT_NEAR(value(*body, kCreaturePlacedX), c.x_after, 1e-9) << c.angle;
        EXPECT_NEAR(value(*body, kCreaturePlacedY), c.y_after, 1e-9) << c.angle;
    }
}

TEST_F(CreatureBehaviourTest, TheWalkReArmsFromItsCountdownButNotFromTheAttackersHold) {
    // In phase 100 kCreatureRandom2 counts down by 1 a tick. Exactly -100 is reserved for the
    // attacker's hold and must not restart the walk, while -99.9 does restart it and draws a new
    // countdown. Whoever changes the step or the start value has to keep the walk's countdown from
    // landing on -100.
    w.set(kCreatureActive, 100);
    w.set(kCreatureRandom2, -99);  // the countdown takes it to -100: the attacker's hold
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureBehave), 0);
    EXPECT_DOUBLE_EQ(w.number(kCreatureRandom2), -100);
    w.set(kCreatureRandom2, -98.9);  // -99.9 after the countdown
    random_seed = level_frame::seed_for({{100, 99}});
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureBehave), 1);
    EXPECT_EQ(w.number(kCreatureRandom2), 99) << "the top of 0 to 99";
}

// The walk in the second attacker's phase, where the hold does not turn the
// creature and the re-arm does not run; the player stands left of the body,
// so "e_dir" 1 is the player's side.
class CreatureWalkTest : public CreatureBehaviourTest {
protected:
    CreatureWalkTest() {
        w.set(kCreatureActive, 200);
        w.set(kCreatureBehave, 1);
        player->set_position(500, 400);
    }
};

TEST_F(CreatureWalkTest, TurnsBrakingAndTheSpeedCapTickByTick) {
    // Braking takes 500 * 2 a second, and 500 * 4 more beyond the limits, against a ramp of 250.
    const double brake = 500 * 2 * level_frame::kTick;
    const double outside = 500 * 4 * level_frame::kTick;
    // kCreatureAdd is the turn's counter: 0 means no turn, and a running one rises by 1 a tick. A
    // turn inside the limits starts at 1 and shows 2 after its tick; at 6 the speed is still held,
    // at 26 it brakes. Beyond a limit the counter starts at 20 and shows 21, which skips the wait.
    // When braking reaches 0, the direction flips, the counter returns to 0 and the ramp already
    // adds its first step in that tick.
    struct Case {
        const char* what;
        double x, dir, add, speed;
        double add_after, speed_after, dir_after;
    } cases[] = {
        {"a turn begins inside the limits and holds the speed", 1900, -1, 0, 300, 2, 300, -1},
        {"no turn while it heads for the player's side", 1900, 1, 0, 300, 0, 300 + 250 * level_frame::kTick, 1},
        {"beyond the left limit heading out it brakes at once", 1000, 1, 0, 300, 21, 300 - brake - outside, 1},
        {"beyond the left limit heading in nothing starts", 1000, -1, 0, 300, 0, 300 + 250 * level_frame::kTick, -1},
        {"beyond the right limit heading out it brakes at once", 2900, -1, 0, 300, 21, 300 - brake - outside, -1},
        {"a pending turn holds the speed", 1900, 1, 5, 300, 6, 300, 1},
        {"braking that ends above 0 keeps the direction", 1900, 1, 25, 100, 26, 100 - brake, 1},
        {"braking that ends at 0 flips the direction, then ramps", 1900, 1, 25, 10, 0, 250 * level_frame::kTick, -1},
        {"the ramp is capped by the top speed", 1900, 1, 0, 499, 0, 500, 1},
    };
    for (const Case& c : cases) {
        // Only the sprite is moved, since the limits are measured from it. The direction, counter
        // and speed are written for every row because the tick before has changed them.
        body->set_position(c.x, 540);
        w.set(kCreatureDir, c.dir);
        w.set(kCreatureAdd, c.add);
        w.set(kCreatureSpeed, c.speed);
        run_creature_behaviour(frames);
        EXPECT_NEAR(w.number(kCreatureAdd), c.add_after, 1e-9) << c.what;
        EXPECT_NEAR(w.number(kCreatureSpeed), c.speed_after, 1e-9) << c.what;
        EXPECT_EQ(w.number(kCreatureDir), c.dir_after) << c.what;
    }
}

TEST_F(CreatureWalkTest, TheCrawlFollowsTheWallAndTheDirection) {
    // The step uses the speed the tick began with, 300, although the creature also brakes in this
    // tick; the crawl therefore has to come before the speed is updated.
    const double step = 300 * level_frame::kTick;
    // Direction 1 runs one way round the arena: right along the floor, up the right wall at 270,
    // left along the ceiling and down the left wall at 90. Direction -1 is the same circuit
    // backwards, so the sign on screen depends on the wall.
    struct Case {
        double angle, dir, dx, dy;
    } cases[] = {
        {0, 1, step, 0},  {0, -1, -step, 0}, {270, 1, 0, -step}, {270, -1, 0, step},
        {180, 1, -step, 0}, {180, -1, step, 0}, {90, 1, 0, step},   {90, -1, 0, -step},
    };
    w.set(kCreatureBehave, 0);
    // A rate of 0 turns the wall pull off. Otherwise a body at height 300 on the floor would also
    // be drawn towards 542, and the crawl could not be read by itself.
    w.set(kCreatureForceGround, 0);
    for (const Case& c : cases) {
        w.set(kCreatureSpeed, 300);
        w.set(kCreatureDir, c.dir);
        set_value(*body, kCreatureAngle, c.angle);
        set_value(*body, kCreaturePlacedX, 1900);
        set_value(*body, kCreaturePlacedY, 300);
        set_value(*body, kCreatureGaitPhase, 170);  // 180 after the step: no bob
        set_global(frames, kGlobalCounter, 5);
        run_creature_behaviour(frames);
        EXPECT_NEAR(value(*body, kCreaturePlacedX) - 1900, c.dx, 1e-9) << c.angle << " " << c.dir;
        EXPECT_NEAR(value(*body, kCreaturePlacedY) - 300, c.dy, 1e-9) << c.angle << " " << c.dir;
    }
    EXPECT_NEAR(w.number(kCreatureSpeed), 300 - 500 * 2 * level_frame::kTick, 1e-9) << "brakes while not walking";
}

TEST_F(CreatureWalkTest, ACornerSwitchesTheWallOnceAndTheArmsSwingOnlyWhileMoving) {
    Sprite* arm = part(kCreatureArmPart0);
    set_value(*arm, kCreatureRole, kCreatureRoleArm);
    // The sprite is put where ceiling and right wall meet. With direction -1 the creature is
    // moving right along the ceiling, so the next wall is 270.
    body->set_position(3200, 100);
    set_value(*body, kCreatureAngle, 180);
    set_value(*body, kCreaturePreviousAngle, 180);
    w.set(kCreatureDir, -1);
    w.set(kCreatureSpeed, 300);
    run_creature_behaviour(frames);
    EXPECT_EQ(value(*body, kCreatureAngle), 270) << "the right wall";
    EXPECT_EQ(value(*body, kCreaturePreviousAngle), 180);
    EXPECT_EQ(value(*arm, kCreatureArmSwinging), 1);
    EXPECT_EQ(value(*arm, kCreatureFollowMode), kCreatureEase);
    // The body still stands in the corner, where both walls are in reach. The remembered angle 180
    // is what rules the ceiling out; without it the creature would switch back and forth between
    // the two.
    run_creature_behaviour(frames);
    EXPECT_EQ(value(*body, kCreatureAngle), 270) << "the ceiling it left is not taken back";

    w.set(kCreatureActive, 100);
    set_value(*body, kCreatureAngle, 0);
    set_value(*body, kCreaturePreviousAngle, 0);
    run_creature_behaviour(frames);
    EXPECT_EQ(value(*body, kCreatureAngle), 0) << "no wall changes in the first phase";

    w.set(kCreatureBehave, 0);
    w.set(kCreatureSpeed, 0);
    w.set(kCreatureRandom2, -200);
    run_creature_behaviour(frames);
    EXPECT_EQ(value(*arm, kCreatureArmSwinging), 0);
    EXPECT_EQ(value(*arm, kCreatureFollowMode), kCreatureSnap);
    EXPECT_EQ(w.number(kCreatureDir), 1) << "standing in the first phase it faces away from the player";
}

// The same value that place_core sets to 20 while the core is lit and then counts down. As long as
// it is above 0, it overrides the walk, so speed 300 goes to 0 in one tick without braking, and
// the creature stays still for a while after the light has gone.
TEST_F(CreatureWalkTest, ACoolingCoreHoldsTheCreatureStill) {
    Sprite* core = npc(kCreatureCore);
    set_value(*core, kNpcVariable, 5);
    w.set(kCreatureSpeed, 300);
    w.set(kCreatureDir, -1);
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureSpeed), 0);
}

TEST_F(CreatureBehaviourTest, OnlyPartsOtherThanPart10DripAndBothDripsTakeOnePick) {
    // Giving the body the number of part 10 takes it out of the drip's choice without removing it,
    // and later leaves the chain as the only candidate.
    set_value(*body, kCreaturePartNumber, kCreaturePart10);
    run_creature_behaviour(frames);
    EXPECT_TRUE(made(kEffectsList).empty()) << "part 10 never drips";
    set_value(*body, kCreaturePartNumber, kCreatureBody);
    Sprite& chain = *part(kCreatureChain5, 900, 300);
    next_tick();
    frames.frame_time += 1;  // both drip timers due
    run_creature_behaviour(frames);
    const std::vector<Sprite*> drips = made(kEffectsList);
    ASSERT_EQ(drips.size(), 2u);
    // Body and chain stand 1000 apart, so two drips closer than 200 must have come from one pick
    // and not from two separate ones.
    EXPECT_LT(std::abs(drips[0]->get_x() - drips[1]->get_x()), 200) << "from the same part";

    // The chain alone. The goo, due first, draws the bottom right corner of
    // the part's picture (down and across at their tops); the gore, due
    // 0.05 s later, the strongest pull.
    set_value(*body, kCreaturePartNumber, kCreaturePart10);
    const int width = chain.get_image_width();
    const int height = chain.get_image_height();
    next_tick();
    frames.frame_time += 0.2;
    // The pairs follow the order of the draws: the part, here the only one of 1, then the gravity,
    // the way down and the way across. A draw of 2 * width - 1 taken from a start of one width to
    // the left gives x 900 + width - 1. The gravity 87 is an inner value, so it cannot be mistaken
    // for the end of the range.
    random_seed = level_frame::seed_for({{1, 0}, {150, 87}, {2 * height, 2 * height - 1}, {2 * width, 2 * width - 1}});
    run_creature_behaviour(frames);
    const std::vector<Sprite*> goo = made(kEffectsList);
    ASSERT_EQ(goo.size(), 1u);
    EXPECT_EQ(goo[0]->exact_x, 900 + width - 1);
    EXPECT_EQ(goo[0]->exact_y, 300 + height - 1);
    EXPECT_EQ(goo[0]->layer->index, kLayerSprites);
    EXPECT_TRUE(goo[0]->is_animation("Blue Goo"));
    EXPECT_EQ(value(*goo[0], kEffectsGravity), 87);
    EXPECT_EQ(value(*goo[0], kEffectsMoveSpeed), -1800);
    EXPECT_EQ(value(*goo[0], kEffectsResize), -20);
    next_tick();
    frames.frame_time += 0.05;
    random_seed = level_frame::seed_for({{1, 0}, {150, 149}});
    run_creature_behaviour(frames);
    const std::vector<Sprite*> gore = made(kEffectsList);
    ASSERT_EQ(gore.size(), 1u);
    EXPECT_EQ(value(*gore[0], kEffectsGravity), 149);
    EXPECT_EQ(value(*gore[0], kEffectsAngle), 200);
}

// The frenzy, phase 300, with the core alive.
class CreatureFrenzyTest : public CreatureBehaviourTest {
protected:
    // A living core is a condition of the frenzy: in phase 300 a missing core, or one with no
    // health left, ends the fight on the next tick. Every test here would turn into a defeat
    // without it.
    CreatureFrenzyTest() {
        w.set(kCreatureActive, 300);
        core = npc(kCreatureCore);
        set_value(*core, kNpcHealth, 100);
    }
    Sprite* core = nullptr;
};

TEST_F(CreatureFrenzyTest, TheFirstTickDropsTheTendonAndSpeedsTheCreatureUp) {
    Sprite* tendon = part(kCreatureTendonPart);
    // One tick drops the tendon, raises the top speed and starts the walk. The tendon is marked
    // destroyed at once, but the count of parts is read only after the next tick, when just the
    // body remains.
    run_creature_behaviour(frames);
    EXPECT_TRUE(is_destroyed(*tendon));
    EXPECT_EQ(w.number(kCreatureSpeedMax), 800);
    EXPECT_EQ(w.number(kCreatureBehave), 1);
    next_tick();
    EXPECT_EQ(count(kPartList), 1) << "the tendon is gone for good";
    w.set(kCreatureSpeed, 900);
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureSpeed), 800) << "capped by the walk";
}

TEST_F(CreatureFrenzyTest, TheContactHitNeedsBothTheDistanceAndTheHeight) {
    // The first two rows lie about 117 from the player and hit from either side. The third lies
    // about 144 away and misses, although neither of its offsets is large; the last two are out of
    // reach along a single axis.
    struct Case {
        double dx, dy;
        bool hit;
    } cases[] = {{100, 60, true}, {-100, -60, true}, {120, 80, false}, {0, 150, false}, {170, 0, false}};
    for (const Case& c : cases) {
        Sprite* box = npc(kCreatureContactBox);
        const double centre_y = player_centre_y(frames);
        // The offset between the box's position and its centre is taken off, so that dx is
        // measured from the centre to the player. The vertical offset dy is applied to the
        // position itself.
        const double off = box_centre_x(*box) - box->exact_x;
        box->set_position(player->exact_x + c.dx - off, centre_y + c.dy);
        run_creature_behaviour(frames);
        const std::vector<Sprite*> boxes = made(kRandomsList);
        EXPECT_EQ(boxes.size(), c.hit ? 1u : 0u) << c.dx << " " << c.dy;
        if (c.hit && !boxes.empty()) {
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 7);
            EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitPlayer);
        }
        // The box goes and a tick passes before the next row; otherwise an old box could hit
        // again, or an old hit be counted twice.
        box->destroy();
        next_tick();
    }
}

// kCreatureAdd2 clocks the stay on the ceiling and rises by 1 a tick: at 50 the creature stops, at
// 80 it acts on the draw. A draw of 1 reverses it, while 0 and 2 let it go on, so one result of
// r(3) out of three turns it round.
TEST_F(CreatureFrenzyTest, ACeilingVisitReversesOnceWithTheRightDraw) {
    set_value(*body, kCreatureAngle, 180);
    w.set(kCreatureDir, 1);
    w.set(kCreatureRandom2, 1);
    w.set(kCreatureAdd2, 49);
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureBehave), 0) << "it stops from the 50th sixtieth on";
    w.set(kCreatureAdd2, 79);
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureDir), -1);
    EXPECT_EQ(value(*body, kCreaturePreviousAngle), 180);
    EXPECT_EQ(w.number(kCreatureRandom2), 0) << "the visit's draw is spent";
    // The clock is set back to 79 to reach the deciding tick once more. Only the spent draw, now
    // 0, prevents a second reversal.
    w.set(kCreatureAdd2, 79);
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureDir), -1) << "no second reversal on this visit";

    w.set(kCreatureRandom2, 2);
    w.set(kCreatureAdd2, 79);
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureDir), -1) << "another draw crosses the ceiling";

    // Off the ceiling the clock is held at 0 and a new draw is made, so the next visit starts
    // afresh with its decision already taken.
    set_value(*body, kCreatureAngle, 0);
    w.set(kCreatureAdd2, 30);
    random_seed = level_frame::seed_for({{3, 2}});
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureAdd2), 0) << "off the ceiling the visit's clock waits";
    EXPECT_EQ(w.number(kCreatureRandom2), 2) << "the next visit's draw, here the top of r(3): no reversal";
}

TEST_F(CreatureFrenzyTest, TheCoresHealthDecidesTheDefeat) {
    // The fixture's core has to go first, since the rows make their own or test that having none
    // counts as a defeat.
    core->destroy();
    next_tick();
    struct Case {
        bool core;
        double health;
        bool defeated;
    } cases[] = {{true, 0.5, false}, {true, 0, true}, {true, -5, true}, {false, 0, true}};
    reference_object(frames).set_position(320, 140);
    for (const Case& c : cases) {
        // A defeat rewrites the phase, the clock and other keys, so each row starts from newly
        // laid keys and not from the row before.
        init_creature_keys(frames);
        w.set(kCreatureActive, 300);
        w.set(kCreatureDrip, 1);
        w.insert(kRedEye1X, 5);
        Sprite* hit_part = npc(kCreatureContactBox);
        // An NPC that is not part of the creature: the defeat must pick out the creature's hit
        // parts and not clear the whole list.
        Sprite* friendly = npc(3);
        Sprite* generator = make(kObject162List, 0, 0);
        set_value(*generator, kObject162Kind, kKindGenerator);
        if (c.core) {
            core = npc(kCreatureCore);
            set_value(*core, kNpcHealth, c.health);
        }
        run_creature_behaviour(frames);
        // Health above 0, even 0.5, keeps the fight going, and 0 or less ends it. The defeat sets
        // the phase to 400 and the death's first tick already runs within the same call, which is
        // why the clock reads 1 and not 0.
        EXPECT_EQ(w.number(kCreatureActive) == 400, c.defeated) << c.health;
        EXPECT_EQ(w.has(kRedEye1X), !c.defeated);
        EXPECT_EQ(is_destroyed(*hit_part), c.defeated);
        EXPECT_FALSE(is_destroyed(*friendly));
        EXPECT_EQ(value(*generator, kObject162GeneratorRunning) == kGeneratorOn, c.defeated);
        if (c.defeated) {
            EXPECT_EQ(w.number(kCreatureDrip), 0);
            EXPECT_EQ(w.number(kCreatureBehave), 0);
            EXPECT_DOUBLE_EQ(w.number(kCreatureAdd), 1) << "the death clock's first increment";
            expect_one_view_flash(127, 50, 100);
        }
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        next_tick();
    }
}

// The death sequence on its clock, with the chain's part 5, the body and
// an arm.
class CreatureDeathTest : public CreatureBehaviourTest {
protected:
    CreatureDeathTest() {
        w.set(kCreatureActive, 400);
        // With the drip off, as the defeat leaves it, no drip adds effects or takes random draws.
        // The tests below count effects and replay draws, and both would be upset by one.
        w.set(kCreatureDrip, 0);
        w.set(kCreatureScroll, 1);
        chain = part(kCreatureChain5, 1900, 600);
        set_value(*chain, kCreatureRole, kCreatureRoleChain);
        arm = part(kCreatureArmPart0, 1800, 500);
        set_value(*arm, kCreatureRole, kCreatureRoleArm);
    }
    // The clock at `at` after this tick's increment.
    void tick_at(double at) {
        // The tick raises the clock before it compares it, hence the 1 taken off. Setting the
        // clock also allows a step to be repeated, since the code goes by the number alone.
        w.set(kCreatureAdd, at - 1);
        run_creature_behaviour(frames);
    }
    Sprite* chain = nullptr;
    Sprite* arm = nullptr;
};

// The parts go with sounds 29 and 27 at 0.5, -6 dB, centred (asked for at
// x 0, heard so where a pan divisor is set), and a flash over the view
// fading from 400 by 600.
TEST_F(CreatureDeathTest, EachTimedStepRunsOnce) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {27, 29});
    set_global(frames, kGlobalPanDivisor, 1);
    reference_object(frames).set_position(320, 140);
    tick_at(430);
    expect_one_view_flash(127, 400, 600);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5) << "the throes ran first";
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 8) << "the throes ran first";
    EXPECT_EQ(level_frame::TestSoundBank::heard(29), (level_frame::TestSoundBank::Heard{29, 0.5, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 0.5, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(level_frame::TestSoundBank::heard().size(), 0.0))
        << "none panned";
    // The step at 430 pushes the clock on to 440, so its value cannot be met a second time, and
    // the throes, which stop in between, do not return. The step at 470 does the same by going to
    // 500.
    EXPECT_EQ(w.number(kCreatureAdd), 440);
    EXPECT_TRUE(is_destroyed(*chain));
    EXPECT_TRUE(is_destroyed(*arm));
    // The body is only hidden, because the burst at 470 still takes its place and centre from it.
    // It is destroyed at the end of the sequence.
    EXPECT_FALSE(is_destroyed(*body));
    EXPECT_FALSE(body->is_visible());
    next_tick();
    // Cleared by hand, so that a shake of 0 after the next run shows that nothing set it again.
    set_value(camera(frames), kScrollShake, 0);
    run_creature_behaviour(frames);
    EXPECT_EQ(w.number(kCreatureAdd), 441);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "the throes are over";

    tick_at(470);
    EXPECT_EQ(w.number(kCreatureAdd), 500);
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_EQ(made(kRandomsList).size(), 3u);
    EXPECT_GE(made(kEffectsList).size(), 70u) << "the burst's gore";
    next_tick();
    run_creature_behaviour(frames);
    EXPECT_TRUE(made(kRandomsList).empty()) << "one burst";
}

// In the throes each due timer sprays three gores off the chain's part 5,
// the last heard on channel 45, and a blast off the body heard on channel
// 47; the draws replayed from the tick's seed.
TEST_F(CreatureDeathTest, TheThroesSprayGoreOffTheChainAndABlastOffTheBodyHeardOnTheirChannels) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {27, 28});
    const double chain_x = chain->exact_x;
    const double chain_y = chain->exact_y;
    const double body_x = body->exact_x;
    const double body_y = body->exact_y;
    random_seed = 77;
    // A gore's way, gravity, angle and spin, then its place and its sound.
    struct Gore {
        int down, across;
        double rate;
    };
    std::vector<Gore> gores;
    for (int i = 0; i < 3; ++i) {
        // The way, gravity, angle and spin come before the place and the sound. Their results are
        // not needed here, but they must be drawn, or each later number would be off. A gore takes
        // seven draws, so the blast starts with the 22nd.
        for (int n : {800, 900, 360, 400}) random(n);
        Gore g{};
        g.down = random(140);
        g.across = random(240);
        g.rate = static_cast<float>(400 + random(401)) / 1000.0f;
        gores.push_back(g);
    }
    const int blast_down = random(120);
    const int blast_across = random(160);
    const double blast_rate = static_cast<float>(900 + random(401)) / 1000.0f;
    frames.frame_time += 1;  // every timer due
    set_global(frames, kGlobalPanDivisor, 1);
    // Set again after the replay, directly before the tick, so the code draws the same sequence
    // from its beginning.
    random_seed = 77;
    tick_at(200);
    // The three gores, then the blast (the test's pictures have neither
    // animation, so only where each is placed is read).
    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_EQ(effects.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(effects[i]->exact_x, chain_x + 120 - gores[i].across);
        EXPECT_EQ(effects[i]->exact_y, chain_y + 70 - gores[i].down);
        EXPECT_EQ(layer_index_of(*effects[i]), kLayerSprites);
    }
    EXPECT_EQ(effects[3]->exact_x, body_x + 80 - blast_across);
    EXPECT_EQ(effects[3]->exact_y, body_y + 60 - blast_down);
    EXPECT_EQ(layer_index_of(*effects[3]), kLayerSprites);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(28), 44) << "channel 45";
    // All three gores play on one channel, so the last one's rate is what remains to be read.
    EXPECT_EQ(level_frame::TestSoundBank::heard(28), (level_frame::TestSoundBank::Heard{28, gores[2].rate, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), 46) << "channel 47";
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, blast_rate, -11}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(level_frame::TestSoundBank::heard().size(), 0.0))
        << "both centred, asked for at x 0";
}

// The looks the death's effects take, and their parameters applied, so
// that what they show is read.
class CreatureDeathLooksTest : public CreatureDeathTest {
protected:
    CreatureDeathLooksTest() {
        // The looks are installed before the parameter keys are laid again, as the base
        // constructor had already laid them once without this content.
        level_frame::install_test_content(
            {{kEffectsList, level_frame::still_animations({"Default", "Default2", "Explosion 2"}, 64)}});
        init_parameter_keys(frames);
    }
};

// Each throes' gore (r(800) - 400 along, 100 - r(900) of gravity, turned
// r(360), spinning 400 + r(400), r(140) up and r(240) across from 70 below
// and 120 right of part 5, heard at (400 + r(401)) / 1000) and the blast
// (r(120) up and r(160) across from 60 below and 80 right of the body,
// heard at (900 + r(401)) / 1000): each row's seed takes some draws to
// their tops.
TEST_F(CreatureDeathLooksTest, TheThroesGoreAndBlastReachTheTopsOfTheirRanges) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {27, 28});
    // The way, gravity, angle, spin, down, across and the sound's rate. The offsets below are
    // built from it: draw 20, counted from 0, is the last gore's rate, and draws 21 to 23 are the
    // blast's down, across and rate.
    constexpr int kGoreDraws = 7;
    const double f = kFree;
    const double cx = chain->exact_x, cy = chain->exact_y, bx = body->exact_x, by = body->exact_y;
    const struct {
        // Each row pins only the draws it names and marks the rest as free. In the first, 799 -
        // 400 gives the way 399 and 100 - 899 the gravity -799; in the last, (900 + 400) / 1000
        // gives the rate 1.3.
        level_frame::Draws draws;
        // The first gore's way, gravity, angle, spin, y and x; the last
        // gore's rate; the blast's y, x and rate.
        std::vector<double> want;
    } cases[] = {
        {{{800, 799}, {900, 899}}, {399, -799, f, f, f, f, f, f, f, f}},
        {level_frame::draws_after(2, {{360, 359}, {400, 399}}), {f, f, 359, 799, f, f, f, f, f, f}},
        {level_frame::draws_after(4, {{140, 139}, {240, 239}}), {f, f, f, f, cy + 70 - 139, cx + 120 - 239, f, f, f, f}},
        {level_frame::draws_after(3 * kGoreDraws - 1, {{401, 400}}), {f, f, f, f, f, f, 800.0f / 1000.0f, f, f, f}},
        {level_frame::draws_after(3 * kGoreDraws, {{120, 119}, {160, 159}}),
         {f, f, f, f, f, f, f, by + 60 - 119, bx + 80 - 159, f}},
        {level_frame::draws_after(3 * kGoreDraws + 2, {{401, 400}}), {f, f, f, f, f, f, f, f, f, 1300.0f / 1000.0f}},
    };
    for (const auto& c : cases) {
        // The wanted places are computed once before the loop. The throes move the body's placed
        // coordinates every tick, so the rows can share these numbers only as long as the sprites
        // themselves have not moved.
        ASSERT_EQ(chain->exact_x, cx);
        ASSERT_EQ(body->exact_y, by);
        // The previous row's tick has restarted the timers; without another second no gore would
        // be sprayed in this one.
        frames.frame_time += 1;  // every timer due
        random_seed = level_frame::seed_for(c.draws);
        tick_at(200);
        const std::vector<Sprite*> effects = made(kEffectsList);
        ASSERT_EQ(effects.size(), 4u) << "three gores, then the blast";
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(effects[i]->is_animation("Default2"));
            EXPECT_EQ(effects[i]->get_frame(), 63);
            EXPECT_EQ(value(*effects[i], kEffectsMoveSpeed), -800);
            EXPECT_EQ(value(*effects[i], kEffectsResize), -20);
            EXPECT_EQ(value(*effects[i], kEffectsDeath), 40);
        }
        EXPECT_TRUE(effects[3]->is_animation("Explosion 2"));
        EXPECT_EQ(value(*effects[3], kEffectsMoveSpeed), 200);
        EXPECT_EQ(value(*effects[3], kEffectsMoveDir), -90);
        const Sprite& gore = *effects[0];
        const std::vector<double> got{value(gore, kEffectsMoveDir),
                                      value(gore, kEffectsGravity),
                                      gore.get_angle(),
                                      value(gore, kEffectsAngle),
                                      gore.exact_y,
                                      gore.exact_x,
                                      level_frame::TestSoundBank::heard(28).rate,
                                      effects[3]->exact_y,
                                      effects[3]->exact_x,
                                      level_frame::TestSoundBank::heard(27).rate};
        // Both sides pass through the same mask, the row's own list, so entries marked free are
        // left out of the comparison.
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        next_tick();
    }
}

// The burst's seventy gores off the body (r(1200) - 600 along, -r(1300) of
// gravity, turned r(360), spinning 400 + r(400), r(140) up and r(240)
// across from 70 below and 120 right of it, leant 120 its way), each row's
// seed taking some of the first's draws to their tops; and its three
// flames up from the body's centre, in front.
TEST_F(CreatureDeathLooksTest, TheBurstsGoreReachesTheTopsOfItsRangesAndItsFlamesRiseFromTheBody) {
    const double f = kFree;
    // The lean follows the direction, so fixing it at 1 makes it +120. In the last row the first
    // gore then lies at 120 - 239 + 120 = 1 right of the body and 70 - 139 = 69 above it.
    w.set(kCreatureDir, 1);
    const double bx = body->exact_x, by = body->exact_y;
    const struct {
        level_frame::Draws draws;
        // The first gore's way, gravity, angle, spin, y and x.
        std::vector<double> want;
    } cases[] = {
        {{{1200, 1199}}, {599, f, f, f, f, f}},
        {level_frame::draws_after(1, {{1300, 1299}}), {f, -1299, f, f, f, f}},
        {level_frame::draws_after(2, {{360, 359}, {400, 399}}), {f, f, 359, 799, f, f}},
        {level_frame::draws_after(4, {{140, 139}, {240, 239}}), {f, f, f, f, by + 70 - 139, bx + 120 - 239 + 120}},
    };
    for (const auto& c : cases) {
        random_seed = level_frame::seed_for(c.draws);
        // The burst leaves the clock at 500; setting it back to just before 470 gives every row a
        // burst of its own. These gores take six draws each up to their place, in the throes'
        // order.
        tick_at(470);
        const std::vector<Sprite*> effects = made(kEffectsList);
        ASSERT_GE(effects.size(), 70u);
        const Sprite& gore = *effects[0];
        EXPECT_TRUE(gore.is_animation("Default2"));
        EXPECT_EQ(gore.get_frame(), 63);
        EXPECT_EQ(value(gore, kEffectsResize), -10);
        EXPECT_EQ(value(gore, kEffectsMoveSpeed), -800);
        EXPECT_EQ(layer_index_of(gore), kLayerSprites);
        const std::vector<double> got{value(gore, kEffectsMoveDir), value(gore, kEffectsGravity), gore.get_angle(),
                                      value(gore, kEffectsAngle),   gore.exact_y,                  gore.exact_x};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        // The flames: 0, 70 left and 70 right of the centre, up, 200, 240
        // and 220 long, 320, 280 and 300 wide.
        std::vector<double> flames;  // from the centre x, y; layer, kind, way, length, width, values 9 and 11
        // The flames are flattened into one list of nine numbers each, so the comparison covers
        // their count and their order as well as their values.
        for (const Sprite* r : made(kRandomsList)) {
            flames.insert(flames.end(), {r->exact_x - box_centre_x(*body), r->exact_y - box_centre_y(*body),
                                         static_cast<double>(layer_index_of(*r)), value(*r, kRandomsValue2),
                                         value(*r, kRandomsValue3), value(*r, kRandomsValue4),
                                         value(*r, kRandomsValue5), value(*r, kRandomsValue9),
                                         value(*r, kRandomsValue11)});
        }
        EXPECT_EQ(flames, (std::vector<double>{0,   0, kLayerFront, kTrailEmitter, -90, 200, 320, -90, 0.35,
                                               -70, 0, kLayerFront, kTrailEmitter, -90, 240, 280, -90, 0.35,
                                               70,  0, kLayerFront, kTrailEmitter, -90, 220, 300, -90, 0.35}));
        next_tick();
    }
}

TEST_F(CreatureDeathTest, ThroesSinkTheBodyAndWithoutPart5NoGoreIsSprayed) {
    chain->destroy();
    next_tick();
    // The wall pull is off, so the sinking is the only vertical movement: 20 * kTick down, while
    // direction 1 tilts the body by -10 * kTick. Gore needs part 5 and the blast needs only the
    // body, so one effect is left.
    w.set(kCreatureForceGround, 0);
    set_value(*body, kCreatureAngle, 0);
    w.set(kCreatureDir, 1);
    frames.frame_time += 1;  // every timer due
    tick_at(200);
    EXPECT_NEAR(value(*body, kCreatureAngle), -10 * level_frame::kTick, 1e-9);
    EXPECT_NEAR(value(*body, kCreaturePlacedY), 540 + 20 * level_frame::kTick, 1e-9);
    EXPECT_EQ(made(kEffectsList).size(), 1u) << "only the explosion, off the body";
}

TEST_F(CreatureDeathTest, TheEndSavesClearsAndSwitchesTheFightOff) {
    Sprite* wall = make(kSolidBlockList, 864, 0, kLayerCollisions);
    set_value(*wall, kSolidBlockTag, kSolidBlockCreatureWall);
    // A target away from where the chain stands. Had the rig still placed it after the end, it
    // would have moved from 1900.
    set_value(*chain, kCreatureTargetX, 1700);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_global(frames, kGlobalSaveSlot, 3);
    Sprite* actor = make(kDemoList, 1700, 480);
    set_value(*actor, kDemoDirection, 1);
    // One tick short of the end at 600. The whole fight is run here, not the behaviour alone,
    // because the point is which passes still follow once the store has been emptied in the middle
    // of a tick.
    w.set(kCreatureAdd, 599);
    run_mountain_creature_boss_fight(frames);
    EXPECT_FALSE(w.has(kCreatureActive)) << "the store is cleared";
    // The arena pass would make its walls and record them again in the emptied store, so the
    // missing key shows that it was skipped.
    EXPECT_FALSE(w.has(kCreatureWalls)) << "the arena group did not run after the end";
    EXPECT_EQ(value(*actor, kDemoDirection), 1) << "nor the second attacker";
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(global(frames, kGlobalCounter), kCreatureDeathOver);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 0);
    EXPECT_TRUE(is_destroyed(*body));
    EXPECT_TRUE(is_destroyed(*wall));
    EXPECT_FALSE(flag(frames, LevelFlag::kDarkCaveFight));
    EXPECT_EQ(chain->get_x(), 1900) << "only the arms are placed after the end";
}

}  // namespace creature_behaviour_test
