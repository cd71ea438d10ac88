// The player's animation state machine: the wrench character's animations
// from the controller's state, turning, landing, steps and the split body.
#include <string>
#include <vector>

#include "game/definitions/values/object141.h"
#include "tools_test_support.h"

namespace animation_state_test {

// Runs the animation state machine one pass at a time on the Robin sprite, the legs and the
// launcher overlay. Tests set the controller's state by hand, call animate() and look at the
// animations, visibility and sounds that result.
class AnimationTest : public tools_test::CharacterFixture {
public:
    // One pass without moving the clock. Tests that depend on how long a frame lasts wrap this in
    // tick().
    void animate() { update_player_animation_state(frames); }
    // Restarts the animation even if it is already showing, so that a case does not inherit the
    // frame the last one ended on.
    void show(const std::string& animation) { restart_animation(robin(), animation); }
    void hold(double input_x) { hold_x(input_x); }
};

TEST_F(AnimationTest, TheControllerStatePicksTheAnimations) {
    struct Case {
        const char* name;
        const char* from;
        double air, speed, movestate, input_x, fall_grace, gas;
        const char* robin;
        const char* legs;  // null: not looked at
    };
    // The first two rows mark the edge between standing and running: a speed of 30 still stands,
    // 31 in either direction should not. The last two differ in sign alone: from Walk, 400
    // switches to Running while -400 keeps walking.
    const Case cases[] = {
        {"30 counts as standing", "Idle", 0, 30, 0, 1, 0, 0, "Idle", "Idle"},
        {"-31 runs", "Idle", 0, -31, 0, -1, 0, 0, "Running", "Running"},
        {"input against the speed turns", "Running", 0, -200, 0, 1, 0, 0, "Turn", "Running"},
        {"stopping stands", "Running", 0, 0, 0, 0, 0, 0, "Idle", "Idle"},
        {"rising", "Idle", 1, 0, 0, 0, 0, 0, "Jumping", "Jumping"},
        {"rising fast", "Running", 1, 500, 0, 1, 0, 0, "Run Jump", "Jumping"},
        {"falling in the grace", "Jumping", 2, 0, 0, 0, 3, 0, "Jumping", "Idle"},
        {"falling", "Jumping", 2, 0, 0, 0, 0, 0, "Falling", "Falling"},
        {"crouched and moving", "Idle", 0, 100, 1, 1, 0, 0, "Crawl", nullptr},
        {"crouched and still", "Crawl", 0, 0, 1, 0, 0, 0, "Crouch Down", nullptr},
        {"gassed", "Running", 0, 200, 0, 1, 0, 1, "Gas", "Running"},
        {"walking left fast keeps walking", "Walk", 0, -400, 0, -1, 0, 0, "Walk", nullptr},
        {"walking right fast runs", "Walk", 0, 400, 0, 1, 0, 0, "Running", "Running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.from);
        // The legs start from Idle in each case, so an expected "Idle" can also mean that they
        // were left alone, as during the fall grace.
        restart_animation(legs(), "Idle");
        set_value(player(), kMotherAir, c.air);
        set_value(player(), kMotherSpeed, c.speed);
        set_value(player(), kMotherMoveState, c.movestate);
        set_value(launcher(), kOverlayFallGrace, c.fall_grace);
        set_value(robin(), kRobinGas, c.gas);
        hold(c.input_x);
        animate();
        EXPECT_EQ(robin().get_animation_name(), c.robin);
        if (c.legs != nullptr) {
            EXPECT_EQ(legs().get_animation_name(), c.legs);
        }
        // Of the rows above, this reaches the one that is crouched and still.
        if (robin().is_animation("Crouch Down")) {
            EXPECT_EQ(robin().get_frame(), 4) << "the crouch holds there";
        }
    }
}

TEST_F(AnimationTest, AnIdleRequestPicksItsPoseFromIdle) {
    struct Case {
        double request;
        const char* from;
        const char* pose;
        double request_after;
    };
    // The poses start from Idle, which is why request 1 leaves Relax as it is. Request 4 is used
    // up at once and goes back to 0, while the others stay set. Request 5 leads on from Balance to
    // Gas, and 0 brings Windy back to Idle.
    const Case cases[] = {
        {1, "Idle", "Battler", 1},  {2, "Idle", "Windy", 2},      {3, "Idle", "Gas", 3},
        {10, "Idle", "Relax", 10},  {11, "Idle", "Headshake", 11}, {4, "Idle", "Balance", 0},
        {5, "Balance", "Gas", 5},   {0, "Windy", "Idle", 0},       {1, "Relax", "Relax", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        show(c.from);
        set_value(robin(), kRobinIdle, c.request);
        animate();
        EXPECT_EQ(robin().get_animation_name(), c.pose);
        EXPECT_EQ(value(robin(), kRobinIdle), c.request_after);
    }
}

TEST_F(AnimationTest, AHeldFrameIsShownOnceTheAnimationReachesIt) {
    struct Case {
        double held;
        int frame;
        int frame_after;
        double held_after;
    };
    // The held frame applies once the current frame is at or past it, and is then cleared. At
    // frame 5 a held 3 goes back to 3, while a held 6 waits and stays set. Fractions are dropped:
    // 2.7 shows frame 2.
    const Case cases[] = {{3, 5, 3, 0}, {5, 5, 5, 0}, {6, 5, 5, 6}, {2.7, 4, 2, 0}};
    set_value(player(), kMotherAniLock, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        show("Running");
        robin().force_frame(c.frame);
        set_value(player(), kMotherAnimFrame, c.held);
        animate();
        EXPECT_EQ(robin().get_frame(), c.frame_after);
        EXPECT_EQ(value(player(), kMotherAnimFrame), c.held_after);
    }
}

TEST_F(AnimationTest, NothingIsChosenWhileTheAnimationIsLocked) {
    show("Running");
    // The lock alone keeps Running in place. Other tests here rely on it to try frames or legs
    // without the state machine choosing an animation over them.
    set_value(player(), kMotherAniLock, 1);
    animate();
    EXPECT_TRUE(robin().is_animation("Running"));
}

TEST_F(AnimationTest, TurningFollowsTheInputUnlessBlockedAndInWaterTheSwimDirection) {
    struct Case {
        const char* name;
        double water, direction, input_x, stop, dirlock;
        bool lock_press;
        double swim, angle;
        double direction_after, shooting_after;
    };
    // On land the facing follows the input, and an actual turn ends the shooting; a blocked turn
    // leaves both as they were. When swimming, the angle decides and the input is ignored: 0 faces
    // right, 180 left, while 90 and 270 have no sideways part and keep the old facing. A turn in
    // water does not end the shooting.
    const Case cases[] = {
        {"left to right", 0, -1, 1, 0, 0, false, 0, 0, 1, 0},
        {"right to left", 0, 1, -1, 0, 0, false, 0, 0, -1, 0},
        {"no input", 0, 1, 0, 0, 0, false, 0, 0, 1, 1},
        {"lock_press", 0, -1, 1, 0, 0, true, 0, 0, -1, 1},
        {"stopped", 0, -1, 1, 1, 0, false, 0, 0, -1, 1},
        {"direction locked", 0, -1, 1, 0, 1, false, 0, 0, -1, 1},
        {"swimming right", 1, -1, 1, 0, 0, false, 200, 0, 1, 1},
        {"swimming straight down", 1, -1, 1, 0, 0, false, 200, 90, -1, 1},
        {"swimming straight up", 1, 1, -1, 0, 0, false, 200, 270, 1, 1},
        {"swimming left", 1, 1, -1, 0, 0, false, 200, 180, -1, 1},
        {"swimming right, left held", 1, 1, -1, 0, 0, false, 200, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(player(), kMotherWater, c.water);
        set_value(player(), kMotherDirection, c.direction);
        set_value(player(), kMotherStop, c.stop);
        set_value(player(), kMotherDirLock, c.dirlock);
        set_value(player(), kMotherSwim, c.swim);
        set_value(player(), kMotherSwimAngle3, c.angle);
        // Set again for each case, since a turn on land clears it.
        set_value(robin(), kRobinShooting, 1);
        if (c.lock_press) store().insert(kLockPress, 1);
        hold(c.input_x);
        animate();
        EXPECT_EQ(value(player(), kMotherDirection), c.direction_after);
        EXPECT_EQ(value(robin(), kRobinShooting) > 0 ? 1 : 0, c.shooting_after);
        // Removed so that the lock does not reach into the next case.
        store().remove(kLockPress);
    }
}

TEST_F(AnimationTest, TheRobinSpriteIsMirroredByTheFacing) {
    for (double direction : {1.0, -1.0}) {
        set_value(player(), kMotherDirection, direction);
        animate();
        // Sprites are drawn at twice the image size, and facing left makes the width negative: an
        // image w wide is 2w to the right and -2w to the left.
        EXPECT_EQ(robin().get_scaled_width(), direction * 2 * robin().get_image_width());
        EXPECT_EQ(legs().get_scaled_width(), direction * 2 * legs().get_image_width());
    }
}

TEST_F(AnimationTest, ALandingPlaysUnlessSkippedOrTheRoomIsStarting) {
    struct Case {
        const char* name;
        double room_started;
        bool skip;
        bool lands;
    };
    const Case cases[] = {
        {"lands", 1, false, true},
        {"fucklanding", 1, true, false},
        {"room starting", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the sounds of the case before, so the count below belongs to this landing alone.
        level_frame::TestSoundBank::reset_channels();
        show("Falling");
        set_global(frames, kGlobalRoomStarted, c.room_started);
        set_value(robin(), kRobinLand, 1);
        // Inserted with the value 0: it is the key's presence that skips the landing, not its
        // number.
        if (c.skip) store().insert(kFuckLanding, 0);
        animate();
        EXPECT_EQ(robin().is_animation("Land"), c.lands);
        EXPECT_EQ(legs().is_animation("Land"), c.lands);
        EXPECT_EQ(plays(10).size(), c.lands ? 1u : 0u);
        if (c.lands) {
            EXPECT_EQ(plays(10)[0], 1.25);
        }
        // The landing request and the skip key are used up whether or not the landing played; left
        // in place, they would act on a later pass.
        EXPECT_EQ(value(robin(), kRobinLand), 0);
        EXPECT_FALSE(store().has(kFuckLanding));
    }
}

TEST_F(AnimationTest, RunningPlaysTwoStepsPerCycleWithTheLegsInStep) {
    show("Running");
    restart_animation(legs(), "Running");
    set_value(player(), kMotherSpeed, 300);
    hold(1);
    // Each of frames 1 and 6 lasts two ticks: the latch keeps it to one step.
    const int cycle[] = {1, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10};
    // Steps fall on frames 1 and 6, so two rounds give four sounds, alternating 1.2 and 1.0.
    // Without the latch the doubled frames would give eight. The second round also shows that the
    // latch opens again between steps.
    for (int round = 0; round < 2; ++round) {
        for (int frame : cycle) {
            tick([&] {
                robin().force_frame(frame);
                animate();
            });
            EXPECT_EQ(legs().get_frame(), frame);
        }
    }
    EXPECT_EQ(plays(9), (std::vector<double>{1.2, 1.0, 1.2, 1.0}));
}

TEST_F(AnimationTest, NoStepsOutsideTheView) {
    show("Running");
    set_value(player(), kMotherSpeed, 300);
    hold(1);
    put_player(1280, 400);  // the right edge lies outside
    robin().force_frame(1);
    animate();
    EXPECT_TRUE(plays(9).empty());
    put_player(0, 400);  // the left edge inside
    // The frame is still 1, so this step sounds only if the silent pass outside the view did not
    // use it up. The view takes in x 0 but not 1280.
    animate();
    EXPECT_EQ(plays(9).size(), 1u);
}

TEST_F(AnimationTest, ASlowSwimmerTreadsWaterOnlyPointingNearlyUp) {
    struct Case {
        double angle;
        double swim;
        bool treads;
    };
    // Straight up is -90 and the animation allows 15 degrees to each side, both ends included:
    // -105 and -75 tread water, -110 and -70 do not, even at a swim speed of 0.
    const Case cases[] = {{-100, 100, true}, {-105, 0, true}, {-75, 100, true}, {-110, 100, false}, {-70, 0, false}};
    set_value(player(), kMotherWater, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        show("Swim");
        set_value(player(), kMotherSwimAngle3, c.angle);
        set_value(player(), kMotherSwim, c.swim);
        animate();
        EXPECT_EQ(robin().is_animation("Tread Water"), c.treads);
    }
}

TEST_F(AnimationTest, ShootingSplitsTheBodyAndTheUpperBodyFollowsTheLegs) {
    struct Case {
        const char* legs;
        int frame;
        double lift;
    };
    // The lift moves the upper body with the legs' current frame, so the two halves stay joined
    // through a run or a landing. It is 0 for the standing legs, and in a run it goes both ways,
    // -4 at frame 3 and 4 at frame 5.
    const Case cases[] = {{"Running", 3, -4}, {"Running", 5, 4}, {"Running", 6, 0}, {"Land", 1, 12}, {"Land", 3, 2},
                          {"Idle", 1, 0}};
    set_value(player(), kMotherAniLock, 1);  // the legs keep what the case gives them
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.legs) + " " + std::to_string(c.frame));
        // While this is above 0 the launcher and the legs are drawn in place of the whole Robin
        // sprite. Setting it to 0 after the loop swaps them back.
        set_value(robin(), kRobinShooting, 1);
        restart_animation(legs(), c.legs);
        legs().force_frame(c.frame);
        animate();
        EXPECT_EQ(value(launcher(), kOverlayOffsetY), c.lift);
        EXPECT_TRUE(launcher().is_visible());
        EXPECT_TRUE(legs().is_visible());
        EXPECT_FALSE(robin().is_visible());
    }
    set_value(robin(), kRobinShooting, 0);
    animate();
    EXPECT_TRUE(robin().is_visible());
    EXPECT_FALSE(launcher().is_visible());
    EXPECT_FALSE(legs().is_visible());
}

TEST_F(AnimationTest, CarryingAnEnemyShowsTheLiftingArmsByTheFacing) {
    // Carrying uses the same split body: the pass itself sets the shooting value to 3, which hides
    // the whole sprite and lets the launcher show the arms, frame 1 facing right and 2 facing
    // left.
    set_value(player(), kMotherMove1, kStateCarryEnemy);
    for (double direction : {1.0, -1.0}) {
        set_value(player(), kMotherDirection, direction);
        animate();
        EXPECT_TRUE(launcher().is_animation("Lift"));
        EXPECT_EQ(launcher().get_frame(), direction == 1 ? 1 : 2);
        EXPECT_EQ(value(robin(), kRobinShooting), 3);
        EXPECT_FALSE(robin().is_visible());
    }
}

TEST_F(AnimationTest, TheOtherCharactersLeaveTheRobinSpriteAloneButTheClapSounds) {
    show("Running");
    set_value(player(), kMotherCharacter, 1);
    Sprite* mina = make<Sprite>(kMinaList, 300, 300);
    restart_animation(*mina, "Clap");
    mina->force_frame(3);
    // Two ticks on frame 3 must give one clap. The sound's value varies within a range, so the
    // checks below test its bounds and not an exact number.
    for (int i = 0; i < 2; ++i) tick([&] { animate(); });
    EXPECT_TRUE(robin().is_animation("Running"));
    ASSERT_EQ(plays(77).size(), 1u) << "once while the frame lasts";
    EXPECT_GE(plays(77)[0], 1.301);
    EXPECT_LE(plays(77)[0], 1.5);
    // Leaving frame 3 readies the clap again, so coming back to it in the next tick sounds a
    // second time.
    tick([&] {
        mina->force_frame(4);
        animate();
    });
    tick([&] {
        mina->force_frame(3);
        animate();
    });
    EXPECT_EQ(plays(77).size(), 2u);
}

}  // namespace animation_state_test
