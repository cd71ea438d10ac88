// The puppet fight: its first tick, the rig, the moves' timelines and the
// phase group.
#include <cmath>

#include "audio/audio_manager.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "tests/game/events/wasteland/wasteland_fixture.h"

namespace {

using wasteland_test::WastelandFixture;
using kibuka::move;
using kibuka::move_timer;
using kibuka::phase;

// Adds the test base to the shared fixture. Tests that loop over cases build a plain
// WastelandFixture for each case instead, so setup can run afresh.
class KibukaFightTest : public WastelandFixture, public ::testing::Test {
public:
    // The numbers of the parts on the sprites' layer, from the back.
    std::vector<double> parts_back_to_front() {
        // Reads the drawing order from the layer's own linked list, because the order in which
        // parts were made need not be the order in which they are drawn. Other objects on the
        // layer are skipped.
        std::vector<double> numbers;
        Layer& layer = frames.layer(kLayerSprites);
        // The walk ends at the layer's sentinel as well as at null, since the sentinel is a list
        // node and not a real object.
        for (FrameObject* o = layer.back(); o != nullptr && !layer.is_sentinel(o); o = o->next) {
            if (o->type_id == kPartList) numbers.push_back(value(*o, kKibukaPartNumber));
        }
        return numbers;
    }
    // Gives null while there is no hit body, so callers check it before reading through it.
    Sprite* hit_body() { return first_instance_where(frames, kNpcList, value_equals(kNpcType, kKibukaHitBody)); }
    // The fight under way: set up, in that phase and move.
    Sprite* running_puppet(double phase, double move) {
        // Setup is marked as done and the ground height is given the 508 that the first tick would
        // store. The setup step then makes no parts of its own, and a test works with just those
        // it adds.
        Sprite* c = puppet();
        set_value(*c, kBossControllerSetUp, 1);
        set_value(*c, kBossControllerGroundY, 508);
        set_value(*c, kBossControllerPhase, phase);
        set_value(*c, kBossControllerMove, move);
        return c;
    }
};

TEST_F(KibukaFightTest, FirstTickMakesTheInvisiblePuppetBackToFrontAndInsertsTheKeys) {
    Sprite* c = puppet();
    level_frame::logged([&] { tick_fight(); });
    // Numbers below 1 are the head and its hole; they sit in the middle, with four limbs behind
    // them and four in front.
    EXPECT_EQ(parts_back_to_front(), (std::vector<double>{8, 6, 4, 1, -1, 0, 3, 2, 7, 5}));
    // Limbs 1 to 8 start on these frames of "Kibuka", gathered at (1024,
    // 384) to ease out to their places; the head and its hole at (1350, 508).
    const int limb_frames[] = {0, 6, 5, 1, 2, 3, 4, 1, 2};
    each_instance(frames, kPartList, [&](const Sprite& p) {
        const double n = value(p, kKibukaPartNumber);
        EXPECT_FALSE(p.is_visible()) << n;
        EXPECT_TRUE(p.is_animation(n == kKibukaHead ? "Kibuka Head" : n == kKibukaHole ? "Kibuka Hole" : "Kibuka")) << n;
        const bool limb = n >= 1;
        EXPECT_EQ(p.exact_x, limb ? 1024 : 1350) << n;
        EXPECT_EQ(p.exact_y, limb ? 384 : 508) << n;
        // The table is indexed by the part's number, so entry 0 only pads it: limb 2 starts on
        // frame 5 and limb 8 on frame 2.
        if (limb) { EXPECT_EQ(p.get_frame(), limb_frames[static_cast<int>(n)]) << n; }
    });
    EXPECT_EQ(value(*c, kBossControllerSetUp), 1.0);
    EXPECT_EQ(value(*c, kBossControllerStepFoot), 1.0);
    EXPECT_EQ(value(*c, kBossControllerGroundY), 508.0);
    Store p = progress(frames);
    // The progress keys do not exist before this tick. The hits left start at 3, and the two
    // shooting timers start below zero, 74 apart.
    EXPECT_EQ(p.number(kKibukaHp), 3.0);
    EXPECT_EQ(p.number(kShooting1), -1.0);
    EXPECT_EQ(p.number(kShooting2), -75.0);
    EXPECT_EQ(p.number(kAgentMode), 1.0);
    EXPECT_TRUE(p.has(kAgentEffect));
    ASSERT_NE(hit_body(), nullptr);
    // The body starts out invincible, although it already has its health and can be touched.
    EXPECT_EQ(value(*hit_body(), kNpcInvincible), 1.0);
    EXPECT_EQ(string(*hit_body(), kNpcStrWeakMulti), "0.1,0,0,0.1,0,0,0");
    // The box the player's shots and touch meet, on the front layer; made
    // at the origin, the next tick hangs it under the head.
    EXPECT_EQ(layer_index_of(*hit_body()), kLayerFront);
    EXPECT_EQ(hit_body()->exact_x, 0);
    EXPECT_EQ(hit_body()->exact_y, 0);
    // The drawn size and the size stored in the object's values are compared together, because
    // both have to agree on 110 by 312.
    EXPECT_EQ((std::vector<double>{hit_body()->get_scaled_width(), hit_body()->get_scaled_height(),
                                   value(*hit_body(), kNpcWidth), value(*hit_body(), kNpcHeight)}),
              (std::vector<double>{110, 312, 110, 312}));
}

TEST_F(KibukaFightTest, TheHitBodyHurtsAPlayerItTouchesFor10UnlessItIsHarmless) {
    // Only the sign of this value differs between the rounds, so a missing hit in the second one
    // can be put down to it.
    for (double hurtful : {1.0, -1.0}) {
        SCOPED_TRACE(hurtful);
        WastelandFixture f;
        f.puppet();
        level_frame::logged([&] { f.tick_fight(); });
        Sprite* body = first_instance_where(f.frames, kNpcList, value_equals(kNpcType, kKibukaHitBody));
        ASSERT_NE(body, nullptr);
        set_value(*body, kNpcHurtful, hurtful);
        // The body exists only after the first tick, so the player is put on top of it between the
        // two ticks.
        f.player->set_position(body->exact_x, body->exact_y);
        level_frame::logged([&] { f.tick_fight(); });
        const Sprite* hit = first_instance_where(f.frames, kRandomsList, value_equals(kRandomsValue3, kHitPlayer));
        // The assertion works both ways: a hit must exist for 1 and must not exist for -1. After
        // it, null can only mean the harmless round, which has nothing more to check.
        ASSERT_EQ(hit != nullptr, hurtful == 1);
        if (hit == nullptr) continue;
        EXPECT_EQ(value(*hit, kRandomsValue2), 10.0);
        EXPECT_EQ(hit->exact_x, f.player->exact_x);
        EXPECT_EQ(hit->exact_y, f.player->exact_y - 48) << "at the player's middle";
        EXPECT_EQ(hit->layer, &f.frames.layer(kLayerCollisions));
        EXPECT_EQ(hit->get_scaled_width(), kPlayerHitBoxSize);
        EXPECT_EQ(hit->get_scaled_height(), kPlayerHitBoxSize);
    }
}

// The hit body hangs 178 under the head, 32 ahead of it the way the puppet
// faces; in the last stand 72 ahead, and only from z 325 to 580, parked off
// the arena out of it.
TEST_F(KibukaFightTest, TheHitBodyHangsUnderTheHeadAndIsParkedOutsideTheLastStandsOpening) {
    struct Case {
        const char* name;
        double phase, z;
        bool parked;
        double ahead;
    };
    // The opening runs from 325 to 580, so 400 lies inside it while 100 and 600 lie on either
    // side. The ahead value of the parked rows is not read.
    for (const Case& k : {Case{"no phase", 0, 0, false, 32}, Case{"last stand, open", kKibukaPhaseLastStand, 400, false, 72},
                          Case{"last stand, not yet open", kKibukaPhaseLastStand, 100, true, 0},
                          Case{"last stand, closed again", kKibukaPhaseLastStand, 600, true, 0}}) {
        SCOPED_TRACE(k.name);
        WastelandFixture f;
        Sprite* c = f.puppet();
        Sprite* head = f.part(kKibukaHead, 1300, 508);
        level_frame::logged([&] { f.tick_fight(); });
        Sprite* body = first_instance_where(f.frames, kNpcList, value_equals(kNpcType, kKibukaHitBody));
        ASSERT_NE(body, nullptr);
        // Phase and timer are set after the first tick, which makes the body; the second tick then
        // places it by these values.
        set_value(*c, kBossControllerPhase, k.phase);
        set_value(*c, kBossControllerPhaseTimer, k.z);
        level_frame::logged([&] { f.tick_fight(); });
        if (k.parked) {
            EXPECT_EQ(body->exact_x, -200);
            EXPECT_EQ(body->exact_y, -200);
        } else {
            // Compared with the head's current position, so the check holds even if the tick moves
            // the head. A head at (1300, 508) puts the body at (1268, 686), or at x 1228 in the
            // last stand.
            EXPECT_EQ(body->exact_x, head->exact_x - k.ahead) << "facing left";
            EXPECT_EQ(body->exact_y, head->exact_y + 178);
        }
    }
}

TEST_F(KibukaFightTest, HitBodyHealthFollowsTheRulesAndLeftOverHitsAreKept) {
    struct Case {
        double weakened, difficulty, health;
    };
    // Without difficulty the health is 850, or 600 with the build switch on. Both rows with a
    // difficulty above 0 give 1200, one with the switch and one without, so there the switch makes
    // no difference.
    for (const Case& k : {Case{0, 0, 850}, Case{1, 0, 600}, Case{1, 1, 1200}, Case{0, 2, 1200}}) {
        SCOPED_TRACE(k.health);
        WastelandFixture f;
        f.puppet();
        // A hit count from before the fight is inserted ahead of setup. It has to stay 1 at the
        // end: setup fills in the 3 only when the key is absent.
        progress(f.frames).insert(kKibukaHp, 1);
        set_global(f.frames, kGlobalBuildSwitch, k.weakened);
        set_global(f.frames, kGlobalDifficulty, k.difficulty);
        level_frame::logged([&] { f.tick_fight(); });
        Sprite* body = first_instance_where(f.frames, kNpcList, value_equals(kNpcType, kKibukaHitBody));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(value(*body, kNpcHealth), k.health);
        EXPECT_EQ(value(*body, kNpcMaxHealth), k.health);
        EXPECT_EQ(progress(f.frames).number(kKibukaHp), 1.0);
    }
}

TEST_F(KibukaFightTest, TheBarCountsTheHitsLeftOnTopOfTheHitBodysHealth) {
    puppet();
    Sprite* bar = make(kHudItemList, 0, 0, kLayerHud);
    // Kind 8 marks the bar this fight fills. The second item, of kind 11, is there to show that
    // other bars keep their 0.
    set_value(*bar, kHudItemKind, 8);
    Sprite* other = make(kHudItemList, 0, 0, kLayerHud);
    set_value(*other, kHudItemKind, 11);
    level_frame::logged([&] {
        tick_fight();
        // Two ticks are needed: the first makes the hit body, and the second carries the changed
        // health and hit count over to the bar.
        set_value(*hit_body(), kNpcHealth, 400);
        progress(frames).set(kKibukaHp, 2);
        tick_fight();
    });
    // Each hit left is worth 110 on the bar: 400 + 220 gives 620. The maximum counts three of them
    // on top of the full health, 850 + 330, or 1180.
    EXPECT_EQ(value(*bar, kBossBarHealth), 400.0 + 2 * 110);
    EXPECT_EQ(value(*bar, kBossBarMaxHealth), 850.0 + 330);
    EXPECT_EQ(value(*other, kBossBarHealth), 0.0);
}

TEST_F(KibukaFightTest, CameraBoundsFollowTheScalingMode) {
    struct Case {
        double mode, left, right, skip;
    };
    // In mode 0 both bounds come to 1024, which pins the camera there. Mode 1 leaves it 160 to
    // either side of the same point, and mode 2 keeps the bounds it finds.
    for (const Case& k : {Case{0, 640 + 384, 1664 - 640, 1}, Case{1, 864, 1184, 1}, Case{2, 5, 6, 0}}) {
        SCOPED_TRACE(k.mode);
        // The rounds share one fixture, so the bounds are put back to 5 and 6 each time; otherwise
        // mode 2 would find the values of mode 1.
        set_value(*view_camera, kScrollLeft, 5);
        set_value(*view_camera, kScrollRight, 6);
        set_value(*view_camera, kScrollSkipRoom, 0);
        set_global(frames, kGlobalScalingMode, k.mode);
        level_frame::logged([&] { run_kibuka_boss_fight(frames); });
        EXPECT_EQ(value(*view_camera, kScrollLeft), k.left);
        EXPECT_EQ(value(*view_camera, kScrollRight), k.right);
        EXPECT_EQ(value(*view_camera, kScrollSkipRoom), k.skip);
    }
}

// ---------------------------------------------------------------------------
// The rig.

TEST_F(KibukaFightTest, APlantedFootKeepsItsXTargetAndStandsOnTheGroundTakenOnce) {
    Sprite* c = running_puppet(0, 0);
    Sprite* head = part(kKibukaHead, 1350, 508);
    Sprite* planted = part(kKibukaLeg1, 1024, 384);
    Sprite* free_leg = part(kKibukaLeg2, 1024, 384);
    Sprite* hole = part(kKibukaHole, 0, 0);
    // Only this leg is planted. Its x target of 777 is an arbitrary mark that a fresh pose would
    // overwrite.
    set_value(*planted, kKibukaPlanted, 1);
    set_value(*planted, kKibukaTargetX, 777);
    kibuka::update_kibuka_rig(frames);
    EXPECT_EQ(value(*planted, kKibukaTargetX), 777.0);
    EXPECT_NE(value(*free_leg, kKibukaTargetX), 0.0);
    // Planting protects the x target only; the y target started at 0 and is still worked out with
    // the pose.
    EXPECT_NE(value(*planted, kKibukaTargetY), 0.0);
    // A part eases a quarter of the way to its rounded target each tick.
    EXPECT_NEAR(free_leg->exact_x, 1024 + (round_half_up(value(*free_leg, kKibukaTargetX)) - 1024) / 4, 1e-9);
    EXPECT_NEAR(free_leg->exact_y, 384 + (round_half_up(value(*free_leg, kKibukaTargetY)) - 384) / 4, 1e-9);
    // The hole opens under the head's mouth, its image point 2.
    EXPECT_EQ(hole->exact_x, head->get_image_point_x(2));
    EXPECT_EQ(hole->exact_y, head->get_image_point_y(2) + 24);

    // Remembered before the feet are held, so that a free leg can be shown to stay exactly where
    // the easing left it.
    const double free_y = free_leg->exact_y;
    kibuka::hold_kibuka_feet_on_ground(frames);
    EXPECT_EQ(value(*c, kBossControllerFeetY), 508.0 + 78);
    // If the height were taken again it would follow the head up to 300 + 78, or 378. The planted
    // foot would then leave the ground whenever the head hops.
    head->set_y(300);
    kibuka::hold_kibuka_feet_on_ground(frames);
    EXPECT_EQ(value(*c, kBossControllerFeetY), 508.0 + 78) << "taken once per head";
    EXPECT_EQ(planted->exact_y, 586.0);
    EXPECT_EQ(free_leg->exact_y, free_y) << "only planted feet are held";
}

TEST_F(KibukaFightTest, ALinkedLimbPointsAtItsPartnersJointAndJustReachesIt) {
    running_puppet(0, 0);
    Sprite* partner = part(2, 1000, 500);
    Sprite* limb = part(3, 900, 400);
    // The joint is the partner's image point 0, read before the call so that the expectation does
    // not depend on what the call does.
    const double jx = partner->get_image_point_x(0);
    const double jy = partner->get_image_point_y(0);
    call_link_kibuka_limb_all_object69(frames, 2, 3);
    // The routine leaves the joint in these two globals, so code that runs after it finds them
    // overwritten.
    EXPECT_EQ(global(frames, kGlobalCounter), jx);
    EXPECT_EQ(global(frames, kGlobalScratch3), jy);
    // Angle and distance are rounded to whole numbers, and the 24 is added after rounding. A joint
    // 100 right of and 100 below the limb gives 45 degrees and a length of 141 + 24, or 165.
    EXPECT_FLOAT_EQ(limb->get_angle(), static_cast<float>(round_half_up(degrees_atan2(jy - 400, jx - 900))));
    EXPECT_FLOAT_EQ(limb->get_scaled_width(), static_cast<float>(round_half_up(std::hypot(jx - 900, jy - 400)) + 24));
}

TEST_F(KibukaFightTest, FacingLeftMirrorsAPosedPartAndAMissingNumberLeavesAllAlone) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        WastelandFixture f;
        Sprite* c = f.puppet();
        set_value(*c, kBossControllerFacing, facing);
        set_value(*c, kBossControllerAttachX, 1000);
        set_value(*c, kBossControllerAttachY, 500);
        set_value(*c, kBossControllerAttachAngle, kNoAttachAngle);
        Sprite* arm = f.part(kKibukaArm5, 0, 0);
        // The rest angle counts from straight down: 90 + 30 is 120 degrees, and a reach of 100
        // gives an offset of -50 across and about 86.6 down. Facing left flips the sign of the
        // offset across, so the target x is 1050 instead of 950, and it turns the part to 350
        // degrees instead of 10.
        set_value(*arm, kKibukaRestAngle, 30);
        set_value(*arm, kKibukaReach, 100);
        set_value(*arm, kKibukaTurn, 10);
        // The counter is an input as well as an output: it names the part to pose and is stepped
        // on afterwards, ready for the next call.
        set_global(f.frames, kGlobalCounter, kKibukaArm5);
        call_pose_kibuka_part_all_object69(f.frames);
        EXPECT_NEAR(value(*arm, kKibukaTargetX), 1000 - facing * 50, 1e-9);
        EXPECT_NEAR(value(*arm, kKibukaTargetY), 500 + 100 * std::sin(120 / kDegreesPerRadian), 1e-9);
        EXPECT_FLOAT_EQ(std::fmod(arm->get_angle() + 360.0f, 360.0f), facing > 0 ? 10.0f : 350.0f);
        EXPECT_EQ(global(f.frames, kGlobalCounter), kKibukaArm5 + 1);
        // The attach point moves on to the posed part's joint, so parts posed one after another
        // hang from each other like a chain.
        EXPECT_EQ(value(*c, kBossControllerAttachX), arm->get_image_point_x(0));

        // No part has number 9. Neither the counter nor the attach point may move then, or the
        // rest of the chain would hang from the wrong place.
        set_global(f.frames, kGlobalCounter, 9);
        set_value(*c, kBossControllerAttachX, 1);
        call_pose_kibuka_part_all_object69(f.frames);
        EXPECT_EQ(global(f.frames, kGlobalCounter), 9.0);
        EXPECT_EQ(value(*c, kBossControllerAttachX), 1.0);
    }
}

// ---------------------------------------------------------------------------
// The moves.

TEST_F(KibukaFightTest, AStepEndsStompsAndTogglesTheFootWhenItsTimerFirstReaches15) {
    Sprite* c = running_puppet(0, kKibukaStep);
    set_value(*c, kBossControllerStepDirection, 1);
    Sprite* head = part(kKibukaHead, 1350, 508);
    part(kKibukaLeg1, 1300, 586);
    part(kKibukaLeg2, 1400, 586);
    enemy_test::Ears ears(frames);
    // Facing left, the head walks 250 a second and hops 24 high on sin(12t),
    // leaning forward by 8 of it: at its top by the eighth tick (t 7).
    level_frame::logged([&] {
        // The hop uses the timer before it advances, so the eighth tick works with 7 and sin(84).
        // The head is then about 33.3 further left, 23.9 up and at about 352 degrees.
        for (int t = 0; t < 8; ++t) tick_fight();
    });
    EXPECT_NEAR(head->exact_x, 1350 - 8 * 250.0 / 60, 1e-6);
    EXPECT_NEAR(head->exact_y, 508 - 24 * sin_degrees(84), 1e-6);
    EXPECT_NEAR(head->angle, 360 - 8 * sin_degrees(84), 1e-3);
    level_frame::logged([&] {
        // Seven more ticks bring the timer to 15, but the step ends only on the tick that starts
        // with that value.
        for (int t = 8; t < 15; ++t) tick_fight();
    });
    EXPECT_EQ(move(*c), kKibukaStep);
    EXPECT_EQ(frames.list(kRandomsList).instance_count(), 0) << "no stomp before the end";
    EXPECT_TRUE(enemy_test::Ears::heard().empty());
    level_frame::logged([&] {
        // The sixteenth tick is run by hand, loop count first. The new dust is read through made()
        // before the new instances are committed further down.
        ++frames.loop_count;
        run_kibuka_boss_fight(frames);
    });
    EXPECT_EQ(move(*c), 0.0);
    // The foot value was left at 0 by the test's setup, so 1 shows that it was switched. The next
    // step therefore stomps with the other leg.
    EXPECT_EQ(value(*c, kBossControllerStepFoot), 1.0);
    // The stomp lands the head on the ground, upright, one more step on.
    EXPECT_NEAR(head->exact_x, 1350 - 16 * 250.0 / 60, 1e-6);
    EXPECT_EQ(head->exact_y, 508);
    EXPECT_EQ(head->angle, 0);
    const std::vector<Sprite*> dust = made(kRandomsList);
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(value(*dust[0], kRandomsValue5), 1.7);
    EXPECT_EQ(value(camera(frames), kScrollShake), 6.0);
    // The first leg's stomp; the second leg's sounds a little higher.
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{23, 1.6, -4}, {31, 1.4, -9}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(frames, dust[0]->exact_x)))
        << "both from the stomping foot, where its dust rises";
    // The dust is committed and the heard sounds dropped so that the second stomp is judged on its
    // own. Starting the move at 15 makes it end on the very next tick, without walking through the
    // step again.
    frames.commit_new_instances();
    enemy_test::Ears::clear();
    set_value(*c, kBossControllerMove, kKibukaStep);
    set_value(*c, kBossControllerMoveTimer, 15);
    level_frame::logged([&] { tick_fight(); });
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{23, 1.7, -4}, {31, 1.5, -9}}));

    // A step back leans the head back, by 12 of the hop.
    set_value(*c, kBossControllerStepDirection, -1);
    set_value(*c, kBossControllerMove, kKibukaStep);
    // Timer 7 gives the same sin(84) as before, now times 12, so about 11.9 degrees. Facing left,
    // a backward lean is positive and needs no wrapping.
    set_value(*c, kBossControllerMoveTimer, 7);
    level_frame::logged([&] { tick_fight(); });
    EXPECT_NEAR(head->angle, 12 * sin_degrees(84), 1e-3);
}

TEST_F(KibukaFightTest, SlamAndKnockDownWaitInTheirHoldsUntilThePhaseLogicMovesThem) {
    struct Case {
        double move, start, held;
    };
    // Each move has two holds, and the start value decides which one is reached. A knock-down from
    // 3 runs up to 15 and stops there, while one from 27 is brought back to 25; a slam from 5 goes
    // back to 1.
    for (const Case& k : {Case{kKibukaSlam, 5, 1}, Case{kKibukaSlam, 40, 40}, Case{kKibukaKnockDown, 3, 15},
                          Case{kKibukaKnockDown, 27, 25}}) {
        SCOPED_TRACE(k.start);
        WastelandFixture f;
        Sprite* c = f.puppet();
        set_value(*c, kBossControllerSetUp, 1);
        set_value(*c, kBossControllerMove, k.move);
        set_value(*c, kBossControllerMoveTimer, k.start);
        f.part(kKibukaHead, 1350, 508);
        level_frame::logged([&] {
            // Long enough for a timer without a hold to run far past these values: from 40 it
            // would reach 130.
            for (int t = 0; t < 90; ++t) f.tick_fight();
        });
        EXPECT_EQ(move(*c), k.move);
        // Held at its value, then the timer step of the tick adds one.
        EXPECT_EQ(move_timer(*c), k.held + 1);
    }
}

TEST_F(KibukaFightTest, TheRumbleIsSilentWithoutSoundEffectsAndCentredWithoutAPanDivisor) {
    level_frame::TestSoundBank bank;
    // The sound has to exist in the bank, so that the silence in the first part comes from the
    // missing effects volume and not from a missing sound.
    bank.add_sound(27);
    Sprite* c = running_puppet(0, kKibukaBurrow);
    part(kKibukaHead, 1350, 508);
    level_frame::logged([&] {
        for (int t = 0; t < 30; ++t) tick_fight();
    });
    // No channel has played sound 27.
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), -1);

    working(frames).set(kBaseFxVolume, 1);
    // A divisor of 0 must not be divided by; the rumble then plays in the middle.
    set_global(frames, kGlobalPanDivisor, 0);
    set_value(*c, kBossControllerMove, kKibukaBurrow);
    set_value(*c, kBossControllerMoveTimer, 10);
    // Both audible ticks start with the rumble timer at 8, the point at which the sound is due.
    // Move and move timer are set again because thirty ticks have gone by since the burrow began.
    set_value(*c, kBossControllerRumbleTimer, 8);
    level_frame::logged([&] { tick_fight(); });
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), 15);
    EXPECT_EQ(AudioManager::channels[15].pan, 0.0);
    EXPECT_EQ(AudioManager::channels[15].frequency, 1.0);
    EXPECT_EQ(AudioManager::channels[15].volume_db, effect_volume_db(frames, -10));

    // With a divisor it sits toward the head: the head's offset from the
    // view's middle, over 22 and the divisor.
    set_global(frames, kGlobalPanDivisor, 2);
    set_global(frames, kGlobalViewWidth, 1280);
    view->set_x(100);
    set_value(*c, kBossControllerRumbleTimer, 8);
    // Clears the channels so that the rumble played a moment ago cannot satisfy the check for the
    // new one.
    level_frame::TestSoundBank::reset_channels();
    level_frame::logged([&] { tick_fight(); });
    ASSERT_EQ(level_frame::TestSoundBank::channel_of(27), 15);
    // The view starts at 100 and its middle is 640 further on, which leaves the head 610 to the
    // right: 610 / 22 / 2 is about 13.9.
    EXPECT_DOUBLE_EQ(AudioManager::channels[15].pan, (1350 - 100 - 640) / 22.0 / 2);
}

// ---------------------------------------------------------------------------
// The phases.

TEST_F(KibukaFightTest, APhaseEnteredByAnEarlierStepRunsInTheSameTickThenTheTimerAdvances) {
    Sprite* c = running_puppet(kKibukaPhaseRise, 0);
    set_value(*c, kBossControllerHandOver, 1);
    // At 140 with the hand-over set, the rise is due to give way to the shooting phase within this
    // tick.
    set_value(*c, kBossControllerPhaseTimer, 140);
    progress(frames).insert(kShooting2, -75);
    level_frame::logged([&] { tick_fight(); });
    EXPECT_EQ(phase(*c), kKibukaPhaseShooting);
    EXPECT_EQ(value(*c, kBossControllerHandOver), 0.0);
    // The timer restarts at 0 on the change of phase and is then advanced by the same tick, so 1
    // and not 141.
    EXPECT_EQ(value(*c, kBossControllerPhaseTimer), 1.0);
    // Phase 2 ran in the tick: its arm-shot timer moved on twice.
    EXPECT_EQ(progress(frames).number(kShooting2), -73.0);
}

TEST_F(KibukaFightTest, TheTipKeyGoesOnceAControllerIsOutsideTheHolePhase) {
    Sprite* c = running_puppet(kKibukaPhaseHole, 0);
    // The value 0 does not matter; only whether the key exists is checked. It has to outlast a
    // tick in the hole phase and be gone after a tick in the rise.
    working(frames).insert(kRoyalBombTip, 0);
    level_frame::logged([&] { tick_fight(); });
    EXPECT_TRUE(working(frames).has(kRoyalBombTip));
    set_value(*c, kBossControllerPhase, kKibukaPhaseRise);
    level_frame::logged([&] { tick_fight(); });
    EXPECT_FALSE(working(frames).has(kRoyalBombTip));
}

TEST_F(KibukaFightTest, TipsShareThePlaceholdersInTurnAndStayInTheView) {
    running_puppet(kKibukaPhaseHole, 0);
    // A view away from the origin shows that the tips are placed in view coordinates: 100 comes
    // off each x and 50 off each y.
    view->set_position(100, 50);
    const double xs[] = {600, 900};
    // Two placeholders for three tips, so the third has to start again with the first.
    for (double x : xs) set_value(*make(kNpcList, x, 700), kNpcType, kAgentPlaceholder);
    std::vector<Sprite*> tips;
    for (int k = 0; k < 3; ++k) {
        Sprite* tip = make(kTextList, 0, 0, kLayerText);
        set_value(*tip, kTextLineId, 3606);
        set_value(*tip, kTextWidest, 100);
        set_value(*tip, kTextOffsetY, 40);
        tips.push_back(tip);
    }
    set_value(*tips[2], kTextWidest, 1300);
    level_frame::logged([&] {
        // The phase group is run directly on the selected controllers, without the other steps of
        // a fight tick.
        select_where(frames, kBossControllerList, [](const FrameObject&) { return true; },
                     [&] { kibuka::run_kibuka_phases(frames); });
    });
    // A tip is centred on its placeholder by half its width, then shifted by the view: 600 - 50 -
    // 100 is 450. Its y is 180 above the placeholder, less the tip's own offset of 40 and the
    // view's 50, which gives 430.
    EXPECT_EQ(value(*tips[0], kTextViewX), 600 - 50 - 100.0);
    EXPECT_EQ(value(*tips[1], kTextViewX), 900 - 50 - 100.0);
    EXPECT_EQ(value(*tips[0], kTextViewY), 700 - 180 - 40 - 50.0);
    // The third tip goes with the first placeholder; too wide for the view,
    // the right-hand clamp wins.
    EXPECT_EQ(value(*tips[2], kTextViewY), 700 - 180 - 40 - 50.0);
    // Centring would give 600 - 650 - 100, or -150. The right-hand limit leaves a margin of 48 and
    // gives -68, a negative x that a limit on the left edge applied last would not allow.
    EXPECT_EQ(value(*tips[2], kTextViewX), 1280 - 1300 - 48.0);
}

}  // namespace
