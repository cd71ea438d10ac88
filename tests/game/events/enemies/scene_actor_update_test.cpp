/*
 * Drives scene actors tick by tick and checks how the values stored on an actor turn into motion,
 * facing, animation and falls. A test writes requests such as a target and speed into the actor's
 * slots, runs ticks, then reads back both the actor and the separate sprite that shows it. Many
 * requests are used up: the actor clears the slot once it has acted, so the tests check the zeroed
 * slot as well as the effect. Scene-wide results, such as the scene clock and fired frame
 * triggers, appear in the shared working table instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/object235.h"
#include "game/events/player_movement/player_helpers.h"

namespace scene_actor_update_test {

using namespace enemy_test;

// Gives the tests one shared way to advance time. The loop counter moves before the actors update,
// and instances made during the update are committed afterwards, so a test can look for them as
// soon as tick() returns.
class SceneActorTest : public ::testing::Test, public EnemyFixture {
public:
    // One gameplay tick of the actors, then the commit and the destroy queue.
    void tick() {
        ++frames.loop_count;
        update_npcs(frames);
        frames.commit_new_instances();
    }
    // The ticks (from 1) after which value k of the actor was v, over n ticks.
    std::vector<int> ticks_where(Sprite& actor, int k, double v, int n) {
        // Runs the full n ticks and doesn't stop at the first match. An expected {5} over 8 ticks
        // therefore also proves that the value had changed again by tick 6, so the arrival signal
        // lasts a single tick.
        std::vector<int> out;
        for (int t = 1; t <= n; ++t) {
            tick();
            if (value(actor, k) == v) out.push_back(t);
        }
        return out;
    }
};

// ---------------------------------------------------------------------------
// Moves toward targets.

struct MoveCase {
    // Names the slots to write as well as their values, so one loop can cover both axes. An empty
    // arrival list means the actor must not report a stop within the 8 ticks watched.
    const char* name;
    int target;
    int speed;
    double to;
    double speed_value;
    double stopped;
    std::vector<int> arrival;  // ticks with "stopped" set
    double end;
};

TEST_F(SceneActorTest, MovesStepByTheirSpeedAndArriveOnTheTarget) {
    // A speed of 60 a second is 1 pixel a tick, so 5 pixels take 5 ticks. At 600 the step is 10
    // pixels, which would carry the actor from 100 to 110, past its target of 103; it must be set
    // on 103 instead.
    const std::vector<MoveCase> cases = {
        {"right", kDemoMoveX, kDemoSpeedX, 105, 60, 1, {5}, 105},
        {"left", kDemoMoveX, kDemoSpeedX, 95, 60, 1, {5}, 95},
        {"down", kDemoMoveY, kDemoSpeedY, 105, 60, 2, {5}, 105},
        {"overshooting within one step snaps", kDemoMoveX, kDemoSpeedX, 103, 600, 1, {1}, 103},
        {"a speed of 0 never arrives", kDemoMoveX, kDemoSpeedX, 150, 0, 1, {}, 100},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* a = make_actor(1, 100, 100);
        set_value(*a, c.target, c.to);
        set_value(*a, c.speed, c.speed_value);
        EXPECT_EQ(ticks_where(*a, kDemoStopped, c.stopped, 8), c.arrival);
        // Just the axis that was asked to move is compared, and exactly: whole-pixel steps and the
        // final snap leave no rounding error.
        const double at = c.target == kDemoMoveX ? a->exact_x : a->exact_y;
        EXPECT_EQ(at, c.end);
        // Arrival is what clears the target and the speed. The case with speed 0 doesn't arrive,
        // so it is left out of this check.
        if (!c.arrival.empty()) {
            EXPECT_EQ(value(*a, c.target), 0.0);
            EXPECT_EQ(value(*a, c.speed), 0.0);
        }
        // The next case makes its actor under the same number 1, so this one is removed through
        // its own destroy request and the queue is emptied first.
        set_value(*a, kDemoDestroy, 1);
        tick();
        frames.process_destroy_queue();
    }
}

TEST_F(SceneActorTest, ARelativeMoveAndAnArrivalThatSetsTheSceneClock) {
    Hashtable& work = working(frames).table();
    work.insert_double("cutscene", 40);
    Sprite* a = make_actor(1, 100, 100);
    set_value(*a, kDemoMoveX2, -3);
    set_value(*a, kDemoSpeedX, 60);
    set_value(*a, kDemoMoveTime, 250);
    tick();
    // The offset -3 is turned into the absolute target 100 - 3 = 97 and then cleared; were it
    // kept, the next tick would move the target again.
    EXPECT_EQ(value(*a, kDemoMoveX), 97.0);
    EXPECT_EQ(value(*a, kDemoMoveX2), 0.0);
    // Three ticks cover three pixels because the tick that works out the target already takes the
    // first step.
    tick();
    tick();
    EXPECT_EQ(a->exact_x, 97.0);
    EXPECT_EQ(work.get_number("cutscene"), 250.0);
    EXPECT_EQ(value(*a, kDemoMoveTime), 0.0);
    EXPECT_EQ(value(*a, kDemoStopped), 0.0) << "the clock jump takes the arrival";
}

TEST_F(SceneActorTest, SkipCancelsTheWalk) {
    Sprite* a = make_actor(1, 100, 100);
    set_value(*a, kDemoMoveX, 300);
    set_value(*a, kDemoSpeedX, 60);
    set_value(*a, kDemoSkip, 1);
    tick();
    // Without the skip this tick would have moved it to 101, so the request is handled before the
    // step is taken.
    EXPECT_EQ(a->exact_x, 100.0);
    EXPECT_EQ(value(*a, kDemoSkip), 0.0);
    EXPECT_EQ(value(*a, kDemoMoveX), 0.0);
}

// ---------------------------------------------------------------------------
// The sprite: binding, facing, animation, placement, size, shaking.

TEST_F(SceneActorTest, AnUnboundActorTakesTheNearestFullyOpaqueCharacter) {
    Sprite* far = add(create_N_Mina(400, 100), 2);
    Sprite* near_but_faded = add(create_N_Mina(110, 100), 2);
    // At 10 pixels it is by far the nearest, but an alpha of 254 is one short of opaque and rules
    // it out. The next candidates are the two at distance 200, then the one at 300.
    near_but_faded->blend_color.a = 254;
    Sprite* tie_first = add(create_N_Mina(300, 100), 2);
    Sprite* tie_second = add(create_N_Mina(100, 300), 2);
    Sprite* a = add(create_Demo(100, 100), 2);
    // -1 marks the actor as unbound, which makes the update search for a character and store that
    // character's fixed value here.
    set_value(*a, kDemoUid, -1);
    tick();
    EXPECT_EQ(value(*a, kDemoUid), tie_first->get_fixed_value()) << "the first in list order on a tie";
    (void)far;
    (void)tie_second;

    // Its sprite gone, the actor keeps its binding and stops updating.
    tie_first->destroy();
    frames.process_destroy_queue();
    set_value(*a, kDemoMoveX, 200);
    set_value(*a, kDemoSpeedX, 600);
    tick();
    EXPECT_EQ(a->exact_x, 100.0);
    // Resetting the binding by hand starts a new search. With the first of the tied pair gone, the
    // other at 200 beats the one at 300.
    set_value(*a, kDemoUid, -1);
    tick();
    EXPECT_EQ(value(*a, kDemoUid), tie_second->get_fixed_value());
}

TEST_F(SceneActorTest, ActorsFollowThePlayerWithTheirEyesOnlyWhileNoSceneHoldsHim) {
    Sprite* a = make_actor(1, 600, 100);
    set_value(*a, kDemoEyesFollow, 1);
    set_value(*player, kMotherCutscene, 1);
    tick();
    EXPECT_EQ(value(*a, kDemoDirection), 1.0);
    // The actor kept its facing of 1 while the scene flag was set; with the flag clear it turns to
    // -1, toward the player on its left.
    set_value(*player, kMotherCutscene, 0);
    tick();
    EXPECT_EQ(value(*a, kDemoDirection), -1.0);
    set_value(*a, kDemoEyesFollow, 0);
    set_value(*a, kDemoDirection, 0);
    tick();
    EXPECT_EQ(value(*a, kDemoDirection), 1.0) << "0 turns into 1";
}

TEST_F(SceneActorTest, TheSpriteIsPlacedSizedAndMirroredFromTheActor) {
    Sprite* s = nullptr;
    Sprite* a = make_actor(1, 100.4, 200.5, &s);
    set_value(*a, kDemoDirection, -1);
    set_value(*a, kDemoWidth, 1.5);
    tick();
    EXPECT_EQ(s->exact_x, 100.0);
    EXPECT_EQ(s->exact_y, 201.0) << "nearest integer, halves up";
    // The sign carries the mirroring from direction -1, and the size is 1.5 times 64. The height
    // keeps its normal 192, as just the width factor was changed.
    EXPECT_FLOAT_EQ(s->get_scaled_width(), -96.0f);
    EXPECT_FLOAT_EQ(s->get_scaled_height(), 192.0f);
    // The actor's own box follows the size given to its sprite, so one more tick passes before it
    // is read. Its feet are at 200.5 and the sprite's top at 201 - 192 = 9, which makes the height
    // 191.5.
    tick();
    EXPECT_FLOAT_EQ(a->get_scaled_width(), -96.0f * 0.4f) << "the actor is as wide as 0.4 of its sprite";
    EXPECT_FLOAT_EQ(a->get_scaled_height(), 192.0f - 0.5f) << "and reaches up to the sprite's top";
}

TEST_F(SceneActorTest, AShakeMovesTheSpriteAroundTheActorUntilItsTimeRunsOut) {
    Sprite* s = nullptr;
    Sprite* a = make_actor(1, 300, 300, &s);
    set_value(*a, kDemoShake, 4);
    set_value(*a, kDemoShakeTime, 3);
    // The first tick's offsets r(8) down and across from 4 up and left, at
    // their tops.
    random_seed = level_frame::seed_for({{8, 7}, {8, 7}});
    for (int t = 0; t < 3; ++t) {
        tick();
        if (t == 0) {
            EXPECT_EQ(s->exact_x, 303.0);
            EXPECT_EQ(s->exact_y, 303.0);
        }
        // An offset runs from -4 to -4 + 7 = 3, so 304 itself is out of reach and the upper bound
        // is strict.
        EXPECT_GE(s->exact_x, 296.0);
        EXPECT_LT(s->exact_x, 304.0);
        EXPECT_GE(s->exact_y, 296.0);
        EXPECT_LT(s->exact_y, 304.0);
    }
    EXPECT_EQ(value(*a, kDemoShake), 0.0);
    // The shake slot is cleared after three ticks, but the sprite still stands at its last offset
    // until this tick places it on the actor again.
    tick();
    EXPECT_EQ(s->exact_x, 300.0);
}

TEST_F(SceneActorTest, ANewAnimationStartsWithItsForcedFrameAndLoopsItsRange) {
    Sprite* s = nullptr;
    Sprite* a = make_actor(1, 100, 100, &s);
    set_string(*a, kDemoStrAnimation, "Walk");
    set_value(*a, kDemoForceFrame, 2);
    set_value(*a, kDemoAnimStart, 2);
    set_value(*a, kDemoAnimEnd, 3);
    tick();
    EXPECT_EQ(s->get_animation_name(), "Walk");
    EXPECT_EQ(s->get_frame(), 2);
    EXPECT_EQ(value(*a, kDemoNextAnim), 1.0);
    // The name is remembered so that later ticks see no change of animation and don't apply the
    // start frame again.
    EXPECT_EQ(string(*a, kDemoStrAnimWas), "Walk");
    EXPECT_EQ(value(*a, kDemoForceFrame), 0.0);
    s->force_frame(4);
    tick();
    EXPECT_EQ(s->get_frame(), 2) << "beyond the range: back to its start";
    s->force_frame(3);
    tick();
    EXPECT_EQ(s->get_frame(), 3);

    // Frame 4 lies outside the range 2 to 3 that sent the sprite back a moment ago. With this slot
    // at 0 the forced frame is left standing.
    set_value(*a, kDemoNextAnim, 0);
    set_value(*a, kDemoForceFrame2, 4);
    tick();
    EXPECT_EQ(s->get_frame(), 4) << "a frame forced while the animation stays";
    EXPECT_EQ(value(*a, kDemoForceFrame2), 0.0);

    set_value(*a, kDemoAnimSpeed, 30);
    tick();
    EXPECT_EQ(s->speed, 30) << "the sprite plays at the speed the actor asks for";
    EXPECT_EQ(value(*a, kDemoAnimSpeed), 0.0) << "once";
}

TEST_F(SceneActorTest, AFrameTriggerFiresOncePerPassThroughItsFrame) {
    Sprite* s = nullptr;
    Sprite* a = make_actor(7, 100, 100, &s);
    set_value(*a, kDemoFrameTrigger, 3);
    set_value(*a, kDemoFrameTriggerId, 2);
    Hashtable& work = working(frames).table();
    std::vector<bool> fired;
    // Frame 3 fires on arrival, stays quiet while it is held, and is armed again by leaving for
    // frame 4, so the last 3 fires once more.
    for (int frame : {1, 3, 3, 4, 3}) {
        s->force_frame(frame);
        tick();
        // The key joins the actor's number 7 and the trigger's id 2. It is removed after each
        // reading, or one firing would show up in later ticks too.
        fired.push_back(work.has_key("demo_7_2"));
        work.remove("demo_7_2");
    }
    EXPECT_EQ(fired, (std::vector<bool>{false, true, false, false, true}));

    // Armed with a new animation, a trigger carries a negative "done".
    set_string(*a, kDemoStrAnimation, "Walk");
    set_value(*a, kDemoFrameTriggerDone, -1);
    s->force_frame(1);
    tick();
    EXPECT_EQ(value(*a, kDemoFrameTrigger), 3.0);
    // The negative mark carried the trigger through the change to "Walk". This change comes
    // without one, so the trigger is cleared.
    set_string(*a, kDemoStrAnimation, "Default");
    tick();
    EXPECT_EQ(value(*a, kDemoFrameTrigger), 0.0) << "a new animation without it disarms the trigger";
}

TEST_F(SceneActorTest, TalkControllersFollowTheirActorAndGoWithIt) {
    Sprite* s = nullptr;
    Sprite* a = make_actor(3, 100, 100, &s);
    FrameObject* mine = add(create_object_235(0, 0));
    set_value(*mine, kTalkControllerActor, 3);
    FrameObject* other = add(create_object_235(0, 0));
    // Bound to actor 4, which doesn't exist here: it must neither move with actor 3 nor be
    // destroyed along with it.
    set_value(*other, kTalkControllerActor, 4);
    a->set_position(150, 120);
    tick();
    EXPECT_EQ(mine->exact_x, 150.0);
    EXPECT_EQ(mine->exact_y, 120.0);
    EXPECT_EQ(other->exact_x, 0.0);
    set_value(*a, kDemoDestroy, 1);
    tick();
    EXPECT_TRUE(is_destroyed(*a));
    EXPECT_TRUE(is_destroyed(*s));
    EXPECT_TRUE(is_destroyed(*mine));
    EXPECT_FALSE(is_destroyed(*other));
}

// ---------------------------------------------------------------------------
// Patrols, ground and falls.

TEST_F(SceneActorTest, APatrolWalksToItsBoundPausesThenTurns) {
    make_solid(0, 500, 2000, 32);
    Sprite* a = make_actor(1, 100, 500);
    set_value(*a, kDemoPatrolRange, 1);
    set_value(*a, kDemoPatrolSpeed, 60);
    // The right bound comes first, then the left. From 100 at 1 pixel a tick the actor reaches 110
    // on tick 10, and tick 11 is spent in the pause.
    set_string(*a, kDemoStrPatrol, "110,90");
    for (int t = 0; t < 11; ++t) tick();
    EXPECT_EQ(a->exact_x, 110.0);
    EXPECT_EQ(value(*a, kDemoVariable), 2.0) << "the pause started and counted its first tick";
    EXPECT_EQ(string(*a, kDemoStrAnimation), "Default");
    EXPECT_EQ(a->exact_y, 500.0) << "kept on the ground";
    for (int t = 0; t < 48; ++t) tick();
    EXPECT_EQ(value(*a, kDemoDirection), -1.0);
    EXPECT_EQ(value(*a, kDemoVariable), 0.0);
    // The way back from 110 to 90 takes 20 ticks; the 5 to spare show that it waits at the left
    // bound and doesn't walk past it.
    for (int t = 0; t < 25; ++t) tick();
    EXPECT_EQ(a->exact_x, 90.0) << "the left bound";
    EXPECT_EQ(string(*a, kDemoStrAnimation), "Default");
}

TEST_F(SceneActorTest, APatrollingActorTalkingToThePlayerFacesHim) {
    Sprite* a = make_actor(1, 700, 500);
    set_value(*a, kDemoPatrolRange, 1);
    set_value(*a, kDemoPatrolSpeed, 60);
    set_string(*a, kDemoStrPatrol, "900,600");
    set_string(*a, kDemoStrAnimation, "Walk");
    // -1 in the pause counter marks a talk instead of a pause. While the player is busy it holds
    // the actor still, and once he is free it returns to 0 so the patrol can go on.
    set_value(*a, kDemoVariable, -1);
    set_value(*player, kMotherMove1, kStateBusy);
    tick();
    EXPECT_EQ(value(*a, kDemoDirection), -1.0);
    EXPECT_EQ(string(*a, kDemoStrAnimation), "Default");
    EXPECT_EQ(value(*a, kDemoVariable), -1.0) << "stays while the talk goes on";
    EXPECT_EQ(a->exact_x, 700.0);
    set_value(*player, kMotherMove1, 0);
    tick();
    EXPECT_EQ(value(*a, kDemoVariable), 0.0);
}

TEST_F(SceneActorTest, AGroundedActorSettlesOnTheGroundWithinItsReach) {
    make_solid(0, 500, 2000, 32);
    // Starts 6 pixels above the ground and is later put 6 below it, so the correction is checked
    // in both directions without any gravity set.
    Sprite* a = make_actor(1, 100, 494);
    set_value(*a, kDemoStayGrounded, 1);
    tick();
    EXPECT_EQ(a->exact_y, 500.0);
    a->set_y(506);
    tick();
    EXPECT_EQ(a->exact_y, 500.0) << "lifted out of the ground";
}

TEST_F(SceneActorTest, AFallingActorLandsOnTheGround) {
    make_solid(0, 500, 2000, 32);
    Sprite* a = make_actor(1, 100, 440);
    set_value(*a, kDemoGravity, 3600);
    int landed_at = 0;
    // The limit of 30 turns a missed landing into a failure, not an endless loop. The fall grows
    // by a pixel a tick, and 1 + 2 + ... + 11 = 66 covers the 60-pixel gap by about the eleventh.
    for (int t = 1; t <= 30 && landed_at == 0; ++t) {
        tick();
        if (value(*a, kDemoStopped) == 1) landed_at = t;
    }
    EXPECT_NE(landed_at, 0);
    EXPECT_EQ(a->exact_y, 500.0);
    EXPECT_EQ(value(*a, kDemoGravity), 0.0);
}

// Each tick lifts it by at most 65 pixels; it keeps falling until a lift
// brings it clear.
TEST_F(SceneActorTest, AnActorDeepInTheGroundClimbsOutOverSeveralTicks) {
    make_solid(0, 500, 2000, 400);
    Sprite* a = make_actor(1, 100, 700);
    set_value(*a, kDemoGravity, 3600);
    // The first tick falls 3600 / 60 / 60 = 1 pixel to 701 and is then lifted by 65 to 636. That
    // is still below the surface at 500, so gravity stays on and no stop is reported.
    tick();
    EXPECT_EQ(a->exact_y, 701.0 - 65.0);
    EXPECT_EQ(value(*a, kDemoGravity), 3600.0);
    EXPECT_EQ(value(*a, kDemoStopped), 0.0);
    for (int t = 0; t < 10 && value(*a, kDemoGravity) != 0; ++t) tick();
    EXPECT_EQ(value(*a, kDemoGravity), 0.0);
    EXPECT_EQ(a->exact_y, 500.0);
}

TEST_F(SceneActorTest, APlatformAlsoStopsAFallOnceClimbedClear) {
    make_solid(0, 500, 2000, 16, 175);
    Sprite* a = make_actor(1, 100, 470);
    set_value(*a, kDemoGravity, 3600);
    // Starting 30 pixels above the platform, it falls 28 pixels in seven ticks and 36 in eight, so
    // it dips into the platform before being set on its top.
    for (int t = 0; t < 10 && value(*a, kDemoGravity) != 0; ++t) tick();
    EXPECT_EQ(value(*a, kDemoGravity), 0.0);
    EXPECT_EQ(a->exact_y, 500.0);
}

}  // namespace scene_actor_update_test
