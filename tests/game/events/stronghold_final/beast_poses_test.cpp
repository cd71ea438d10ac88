// The first form's poses: the shared frame over every pose (one entry per
// new pose, the clock going on for a pose asked for again, the end in the
// rest pose and idle), the twitches and the goop, the rise's landing, the
// slams' staggers, the hand slam's impact.
#include <algorithm>

#include "game/definitions/values/mother.h"
#include "game/events/vocabulary/event_state.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_poses_test {

class BeastPosesTest : public beast_fixture::BeastFixture {
protected:
    BeastPosesTest() {
        set_up_first_form_fight();
        frames.commit_new_instances();
    }
    // A tick of the poses alone, on the first form's parts.
    void pose_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        narrow(frames, kPartList, value_equals(kRigInPlay, kBeastFirstForm), [&] { run_ivory_beast_poses(frames); });
    }
    // Ticks until the pose is back at idle; how many it took (0 when it
    // never came back within the limit).
    int ticks_to_idle(int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            pose_tick();
            if (w.number(kWormAnim) == kBeastPoseIdle) return n;
        }
        return 0;
    }
    void ask_pose(double pose) {
        w.set(kWormAnim, pose);
        w.set(kWormAnimNew, 0);
    }
    Sprite& part(double id) {
        Sprite* p = part_with_id(id, kBeastFirstForm);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    Sprite& mother() { return player_controller(frames); }
    void grounded_player(double air = 0, double cutscene = 0) {
        set_value(mother(), kMotherAir, air);
        set_value(mother(), kMotherCutscene, cutscene);
        set_value(mother(), kMotherMove1, 0);
        set_value(mother(), kMotherMove3, 0);
    }
    bool staggered() { return value(mother(), kMotherMove1) == kStateStagger; }
};

// Every pose: the entry once, a pose asked for again goes on from its
// clock, and the end puts the parts at rest and the beast at idle.
TEST_F(BeastPosesTest, EveryPoseEntersOnceAndEndsAtRestAndIdle) {
    for (double pose : {2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}) {
        SCOPED_TRACE(pose);
        ask_pose(pose);
        pose_tick();
        EXPECT_EQ(w.number(kWormAnimNew), pose);
        EXPECT_NEAR(w.number(kWormAnimAdd), 1, 1e-9);
        w.set(kWormAnimAdd, 20);
        w.set(kWormAnim, pose);  // asked for again: no entry, no reset
        pose_tick();
        EXPECT_NEAR(w.number(kWormAnimAdd), 21, 1e-9);
        EXPECT_GT(ticks_to_idle(), 0);
        EXPECT_EQ(w.number(kWormAnim), kBeastPoseIdle);
        EXPECT_EQ(w.number(kWormAnimAdd), 0);
        EXPECT_EQ(w.number(kWormAnimLerp), 0);
        EXPECT_EQ(w.number(kWormAnimVal), 0);
        EXPECT_EQ(value(part(kBeastHandPart), kRigGoalX), w.number(kWormHandX));
        EXPECT_EQ(value(part(kBeastBodyPart), kRigGoalY), w.number(kWormBodyY));
    }
}

// An eased step whose factor reaches exactly 1 jumps the clock to the
// next step in that tick.
TEST_F(BeastPosesTest, AFullLerpJumpsTheClock) {
    const struct {
        double pose, clock, lerp, jumped_to, lerp_after;
    } cases[] = {
        {6, 50, 0.999, 200, 0},    // the shiver ends, its recovery starts
        {7, 50, 0.999, 100, 0.1},  // the wind-up ends, the strike starts in the same tick
        {7, 150, 0.95, 200, 0},    // the strike lands
        {5, 150, 0.95, 200, 0},    // the shove ends, the tremble goes on
        {3, 50, 0.95, 0, 0},       // the first body slam restarts the pose
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        w.set(kWormAnim, c.pose);
        w.set(kWormAnimNew, c.pose);
        w.set(kWormAnimVal, 0);
        w.set(kWormAnimAdd, c.clock);
        w.set(kWormAnimLerp, c.lerp);
        pose_tick();
        EXPECT_EQ(w.number(kWormAnimAdd), c.jumped_to);
        EXPECT_NEAR(w.number(kWormAnimLerp), c.lerp_after, 1e-9);
    }
    EXPECT_EQ(w.number(kWormAnimVal), 1);
    EXPECT_EQ(w.number(kWormAnimNew), -1) << "the second slam enters anew";
}

// Twitches only at poses 0 and 1, one part number per firing, the next
// 10 + r(10) ticks on; the long limb's second draw replaces its first.
TEST_F(BeastPosesTest, TwitchesHitOnePartNumberAtRestOnly) {
    const struct {
        double pose;
        level_frame::Draws draws;
        double id, q, twitch_after;
    } cases[] = {
        {0, {{10, 0}, {4, 1}, {9, 8}}, 15, 4, 0.5 - 1 + 10},
        {1, {{10, 0}, {4, 0}, {9, 0}, {9, 6}}, 13, 2, 0.5 - 1 + 10},
        {0, {{10, 9}, {4, 3}, {9, 8}, {9, 8}}, 10, 4, 0.5 - 1 + 19},
        {0, {{10, 0}, {4, 2}, {9, 0}}, 6, -4, 0.5 - 1 + 10},
        {4, {{10, 0}, {4, 1}, {9, 8}}, 0, 0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        for (Sprite* p : parts_of_form(kBeastFirstForm)) set_value(*p, kRigExtraAngle, 0);
        w.set(kWormAnim, c.pose);
        w.set(kWormAnimNew, c.pose);
        w.set(kAnimTwitch, 0.5);
        random_seed = level_frame::seed_for(c.draws);
        pose_tick();
        for (Sprite* p : parts_of_form(kBeastFirstForm)) {
            const double id = value(*p, kRigPartNumber);
            EXPECT_EQ(value(*p, kRigExtraAngle), id == c.id ? c.q : 0) << "part " << id;
        }
        EXPECT_EQ(w.number(kAnimTwitch), c.twitch_after) << "the countdown waits during a pose";
    }
}

// The rig's wiggles, each from a seed that draws the top of its range: the
// shove's tremble (the body's goal angle r(5) - 2, the upper arm's turn
// r(7) - 3), the shiver's (a limb's turn r(5) - 2), the rattle's (a limb's
// turn r(11) - 20), the hand slam's wind-up (the upper arm's 3 - r(7)) and
// jitter (the hand's goal angle -32 - r(7)).
TEST_F(BeastPosesTest, TheWigglesReachTheTopsOfTheirDraws) {
    // The limbs draw first, one each, in the parts' order.
    int limbs = 0;
    for (Sprite* p : parts_of_form(kBeastFirstForm)) limbs += value(*p, kRigPartClass) == kBeastClassLimb ? 1 : 0;
    const struct {
        const char* what;
        double pose, clock;
        level_frame::Draws draws;
        double id;  // 0: the first limb; 15 the upper arm
        int key;
        double top;
        bool at_entry = false;  // drawn on the pose's first tick, read after it
    } cases[] = {
        // A rate of 3 + r(3) for parts 8, 4 and 9 in turn as a pose starts.
        {"body slam, part 8", kBeastPoseBodySlam, 0, {{3, 2}}, 8, kRigTurningRate, 5, true},
        {"rattle, part 4", kBeastPoseRattle, 0, {{3, 0}, {3, 2}}, 4, kRigTurningRate, 5, true},
        {"shove, part 9", kBeastPoseShove, 0, {{3, 0}, {3, 0}, {3, 2}}, 9, kRigEasingRate, 5, true},
        {"tremble, body", kBeastPoseShove, 150, {{5, 4}}, kBeastBodyPart, kRigGoalAngle, 2},
        {"tremble, upper arm", kBeastPoseShove, 150, {{5, 0}, {7, 6}}, 15, kRigAngleOffsetK, 3},
        {"shiver, limbs", 6, 100, {{5, 4}}, 0, kRigAngleOffsetK, 2},
        {"shiver, upper arm", 6, 100, level_frame::draws_after(limbs, {{5, 4}}), 15, kRigAngleOffsetK, 2},
        // Past the limbs and five parts, the body's.
        {"shiver, body", 6, 100, level_frame::draws_after(limbs + 5, {{3, 2}}), kBeastBodyPart, kRigGoalAngle, 1},
        {"rattle, limbs", kBeastPoseRattle, 50, {{11, 10}}, 0, kRigAngleOffsetK, -10},
        {"rattle, part 10", kBeastPoseRattle, 50, level_frame::draws_after(limbs, {{11, 10}}), 10, kRigAngleOffsetK,
         10},
        {"wind-up, upper arm", kBeastPoseHandSlam, 50, {{7, 6}}, 15, kRigAngleOffsetK, -3},
        {"jitter, upper arm", kBeastPoseHandSlam, 220, {{7, 6}}, 15, kRigAngleOffsetK, -3},
        {"jitter, hand", kBeastPoseHandSlam, 220, {{7, 0}, {7, 6}}, kBeastHandPart, kRigGoalAngle, -38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ask_pose(c.pose);
        if (c.at_entry) random_seed = level_frame::seed_for(c.draws);
        pose_tick();
        if (!c.at_entry) {
            w.set(kWormAnimAdd, c.clock - 1);
            random_seed = level_frame::seed_for(c.draws);
            pose_tick();
        }
        if (c.id != 0) {
            EXPECT_EQ(value(part(c.id), c.key), c.top);
        } else {
            const std::vector<Sprite*> form = parts_of_form(kBeastFirstForm);
            const auto first_limb = std::find_if(form.begin(), form.end(), [](const Sprite* p) {
                return value(*p, kRigPartClass) == kBeastClassLimb;
            });
            ASSERT_NE(first_limb, form.end());
            EXPECT_EQ(value(**first_limb, c.key), c.top);
        }
        w.set(kWormAnim, kBeastPoseIdle);
        w.set(kWormAnimNew, kBeastPoseIdle);
    }
}

// While the first form dies its goop part 7 keeps its size.
TEST_F(BeastPosesTest, GoopPart7HeldWhileDying) {
    for (double phase : {kBeastFirstFight, kBeastFirstDeath}) {
        w.set(kMeBehave1, phase);
        pose_tick();
        const float seven = part(7).get_width();
        for (int n = 0; n < 10; ++n) pose_tick();
        EXPECT_EQ(part(7).get_width() == seven, phase == kBeastFirstDeath);
    }
}

// The rise: every part snaps while it turns up; the hand, the body and
// parts 3, 10, 12 keep snapping until the landing, which shakes the view
// and slows the game once.
TEST_F(BeastPosesTest, TheRiseSnapsUntilItLands) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {23, 54, 80, 113});
    ask_pose(kBeastPoseRise);
    for (int n = 0; n < 10; ++n) {
        pose_tick();
        for (double id : {2.0, 6.0, 3.0, 10.0, 12.0}) EXPECT_EQ(value(part(id), kRigEasingRate), 0) << id;
    }
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{80, 0.4, -4}})) << "on entering";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "unpanned";
    EXPECT_EQ(value(part(15), kRigEasingRate), 12);
    level_frame::TestSoundBank::reset_channels();
    while (w.number(kWormAnimAdd) < 25) pose_tick();
    EXPECT_EQ(w.number(kWormAnimAdd), 35);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 40);
    EXPECT_EQ(value(camera(frames), kScrollShake), 35);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 30);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 0.6, -4}, {54, 0.6, -6}, {113, 0.6, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "unpanned";
    EXPECT_EQ(value(part(kBeastHandPart), kRigGoalX), w.number(kWormHandX));
    EXPECT_EQ(value(part(kBeastBodyPart), kRigGoalAngle), 0);
    EXPECT_EQ(value(part(6), kRigEasingRate), 4);
    EXPECT_EQ(value(part(10), kRigEasingRate), 0);
    set_global(frames, kGlobalSlowMotion, 0);
    pose_tick();
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 0) << "the landing acts once";
    EXPECT_GT(ticks_to_idle(), 0);
}

// The body slam: the second impact staggers a grounded player outside a
// scene before the death phase; the first never does, unless the pose
// began with its counter still at 1. Each impact shakes the view (20, 20)
// with sounds 23 and 113 at 0.6, -4 dB and 54 at 0.7, -6 dB, and sets the
// angles the turning parts swing on from.
TEST_F(BeastPosesTest, OnlyTheSecondBodySlamStaggers) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {23, 54, 113});
    const struct {
        const char* name;
        double air, cutscene, phase, val_at_start;
        bool after_first, after_all;
    } cases[] = {
        {"grounded", 0, 0, kBeastFirstFight, 0, false, true},
        {"in the air", 1, 0, kBeastFirstFight, 0, false, false},
        {"in a scene", 0, 1, kBeastFirstFight, 0, false, false},
        {"the form dying", 0, 0, kBeastFirstDeath, 0, false, false},
        {"entered with the counter at 1", 0, 0, kBeastFirstFight, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grounded_player(c.air, c.cutscene);
        w.set(kMeBehave1, c.phase);
        ask_pose(kBeastPoseBodySlam);
        w.set(kWormAnimVal, c.val_at_start);
        level_frame::TestSoundBank::reset_channels();
        for (double id : {11.0, 15.0, kBeastHandPart, 8.0, 9.0}) part(id).set_angle(7);
        while (w.number(kWormAnimAdd) < 100 && w.number(kWormAnimNew) != -1) pose_tick();
        // The limb swung up as the slam began; the upper arm and the hand
        // level and parts 8 and 9 at 45 as it landed, each turning on from
        // there.
        EXPECT_EQ(part(11).get_angle(), 90);
        EXPECT_EQ(part(15).get_angle(), 0);
        EXPECT_EQ(part(kBeastHandPart).get_angle(), 0);
        EXPECT_EQ(part(8).get_angle(), 45);
        EXPECT_EQ(part(9).get_angle(), 45);
        EXPECT_EQ(value(camera(frames), kScrollShake), 20);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 20);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (level_frame::Sounds{{23, 0.6, -4}, {113, 0.6, -4}, {54, 0.7, -6}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0})) << "unpanned";
        EXPECT_EQ(staggered(), c.after_first);
        EXPECT_GT(ticks_to_idle(), 0);
        EXPECT_EQ(staggered(), c.after_all);
        if (c.after_all) {
            EXPECT_EQ(value(mother(), kMotherMove3), 260);
        }
    }
}

// The hand slam: its impact staggers a grounded player in any phase, shakes
// the view (40, 40) with sounds 23, 114, 54 and 117 and asks the root for
// the slam's effects.
TEST_F(BeastPosesTest, TheHandSlamStaggersInAnyPhase) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {23, 54, 114, 117});
    for (double phase : {kBeastFirstFight, kBeastFirstDeath}) {
        SCOPED_TRACE(phase);
        grounded_player();
        w.set(kMeBehave1, phase);
        w.remove(kMeBoom);
        ask_pose(kBeastPoseHandSlam);
        level_frame::TestSoundBank::reset_channels();
        while (w.number(kWormAnimAdd) < 200) pose_tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (level_frame::Sounds{{23, 0.6, -4}, {114, 0.6, -4}, {54, 0.5, -6}, {117, 0.8, -4}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0, 0, 0})) << "unpanned";
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 40);
        EXPECT_TRUE(staggered());
        EXPECT_EQ(value(mother(), kMotherMove3), 100);
        EXPECT_TRUE(w.has(kMeBoom));
        EXPECT_EQ(value(camera(frames), kScrollShake), 40);
        // The body back upright shakes the view again, at 20.
        set_value(camera(frames), kScrollShake, 0);
        EXPECT_GT(ticks_to_idle(), 0);
        EXPECT_EQ(value(camera(frames), kScrollShake), 20);
    }
}

// The once sounds play once per pose, however long their condition
// holds; the sway's sound comes every 0.6 s of the pose. The shove's two
// come with a shake (15, 20), the rattle's with its shake (20, 10).
TEST_F(BeastPosesTest, PoseSoundsPlayOnceOrByTheirTimer) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {80, 96, 110, 115});
    const struct {
        double pose;
        level_frame::TestSoundBank::Heard sound;
        bool off_the_reference;  // heard from 800 right of the reference point, else unpanned
        int plays;
        double shake = 0, shake_velocity = 0;  // read in the tick it plays when not 0
    } cases[] = {{kBeastPoseRattle, {115, 1, -2}, false, 1, 20, 10},
                 {kBeastPoseHandSlam, {80, 0.75, -4}, false, 1},
                 {8, {80, 0.3, -3}, true, 6},
                 {kBeastPoseShove, {110, 0.75, 0}, true, 1, 15, 20},
                 {kBeastPoseShove, {96, 0.95, 0}, true, 1, 15, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        ask_pose(c.pose);
        int plays = 0;
        while (true) {
            level_frame::TestSoundBank::reset_channels();
            pose_tick();
            const level_frame::TestSoundBank::Heard heard = level_frame::TestSoundBank::heard(c.sound.sound);
            if (heard.sound != 0) {
                EXPECT_EQ(heard, c.sound);
                EXPECT_EQ(level_frame::TestSoundBank::pan_of(c.sound.sound),
                          c.off_the_reference ? sound_pan(frames, reference_object(frames).get_x() + 800) : 0);
                if (c.shake != 0) {
                    EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
                    EXPECT_EQ(value(camera(frames), kScrollShakeVel), c.shake_velocity);
                }
                ++plays;
            }
            if (w.number(kWormAnim) == kBeastPoseIdle) break;
        }
        EXPECT_EQ(plays, c.plays);
        for (int n = 0; n < 60; ++n) pose_tick();  // a pause between poses
    }
}

}  // namespace beast_poses_test
