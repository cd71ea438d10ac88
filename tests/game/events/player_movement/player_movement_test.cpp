#include <string>
#include <vector>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/pending.h"
#include "player_test_support.h"

namespace player_movement_test {

using player_test::kTick;
using player_test::PlayerFixture;

// A floor at y 500 across the frame; the player (32 by 96, its position at
// its top-left corner) starts in the air above it.
class MovementTest : public PlayerFixture {
public:
    MovementTest() {
        Sprite& floor = add(create_object_89, 0, 500, 6);
        floor.set_width(1280);
        put_player(400, 300);
        set_value(player(), kMotherAir, 2);
    }
    void move(int n) {
        run_ticks(n, [&] { update_player_movement(frames); });
    }
    int ticks_until_landed(int limit) {
        int n = 0;
        do {
            move(1);
            ++n;
        } while (value(player(), kMotherAir) != 0 && n < limit);
        return n;
    }
    void land() { ticks_until_landed(200); }
    // Holds a direction: the ramp grows by one a tick, as the input group keeps it.
    void hold(int ramp, int sign, int n) {
        run_ticks(n, [&] {
            add_value(input(), ramp, sign);
            update_player_movement(frames);
        });
    }
    Sprite& wall(double x) {
        Sprite& w = add(create_object_89, x, 200, 6);
        w.set_height(300);
        return w;
    }
};

TEST_F(MovementTest, ThePlayerFallsAndLandsOnWholePixelsOnTheFloor) {
    set_value(robin(), kRobinLand, 0);
    const int ticks = ticks_until_landed(200);
    EXPECT_GT(ticks, 1);
    EXPECT_LT(ticks, 60);
    EXPECT_EQ(value(player(), kMotherY), 404);
    EXPECT_EQ(player().exact_y, 404);
    EXPECT_EQ(value(player(), kMotherSpeed2), 0);
    EXPECT_EQ(value(robin(), kRobinLand), 1) << "set while falling, for the animations to take";
    move(10);
    EXPECT_EQ(value(player(), kMotherY), 404) << "it stays";
    EXPECT_EQ(value(player(), kMotherAir), 0);
}

TEST_F(MovementTest, TheRampRunsThePlayerUpToMaxspeedAndAWallStopsIt) {
    land();
    wall(600);
    hold(kInputHelperHorizontalRamp, 1, 20);
    EXPECT_EQ(value(player(), kMotherDirection), 1);
    EXPECT_EQ(value(player(), kMotherSpeed), 500) << "maxspeed";
    hold(kInputHelperHorizontalRamp, 1, 60);
    EXPECT_EQ(value(player(), kMotherX), 568) << "against the wall";
    EXPECT_EQ(value(player(), kMotherSpeed), 0);

    set_value(input(), kInputHelperHorizontalRamp, 0);
    hold(kInputHelperHorizontalRamp, -1, 10);
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    EXPECT_LT(value(player(), kMotherX), 568);
    set_value(input(), kInputHelperHorizontalRamp, 0);
    move(30);
    EXPECT_EQ(value(player(), kMotherSpeed), 0) << "it slows to a stand";
}

TEST_F(MovementTest, AJumpRisesFallsAndLands) {
    land();
    set_value(input(), kInputHelperJumpHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherAir), 1);
    EXPECT_LT(value(player(), kMotherY), 404);
    EXPECT_EQ(value(input(), kInputHelperJumpHeld), 10) << "the press is taken";
    double top = 404;
    int ticks = 0;
    while (value(player(), kMotherAir) != 0 && ticks < 200) {
        move(1);
        top = std::min(top, value(player(), kMotherY));
        ++ticks;
    }
    EXPECT_LT(top, 404 - 96) << "higher than the player";
    EXPECT_EQ(value(player(), kMotherY), 404);

    set_value(player(), kMotherLockJump, 1);
    set_value(input(), kInputHelperJumpHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherAir), 0) << "\"lockjump\"";
}

// Every launch that locks the jump, as it leaves the controller standing on
// the floor (some lift a standing player without making it airborne; the
// scenes' freeze it): the jump pressed in the launch's own tick does not act
// on it, the player lands, the lock has gone, and after the scene's release
// the jump lifts the player again.
TEST_F(MovementTest, EachLaunchThatLocksTheJumpEndsWithALandingAfterWhichThePlayerJumps) {
    struct Launch {
        const char* by;
        double air, speed, speed2, multix;
        bool frozen;
    };
    const Launch launches[] = {
        {"the stomp's bounce (launch_stomp_bounce)", 1, 0, -500, 1, false},
        {"the flip off an enemy (run_player_flip)", 1, 0, -450, 1, false},
        {"a bounce pad", 1, 0, -600, 1, false},
        {"the end of a wrench swing (release_wrench_hang)", 1, -400, -800, 1, false},
        {"the smackdown's bounce off the silver boss", 1, 0, -500, 1, false},
        {"left ctrl of the developer keys", 0, 0, -800, 1, false},
        {"boarding the escape shuttle", 0, 0, -300, 1, true},
        {"the desert camp's throw", 1, 0, -700, 1, false},
        {"the desert camp's blast", 1, 0, -1200, 1, false},
        {"the escape from the grabber", 0, 0, -300, 1, false},
        {"the swordbirds' punch", 1, 0, -350, 1, false},
        {"the village raid", 1, 0, -650, 1, true},
        {"the carver's shove", 0, -1000, -300, 0.2, false},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.by);
        put_player(400, 300);
        land();
        ASSERT_EQ(value(player(), kMotherY), 404);
        set_value(player(), kMotherAir, l.air);
        set_value(player(), kMotherSpeed, l.speed);
        set_value(player(), kMotherSpeed2, l.speed2);
        set_value(player(), kMotherMultiX, l.multix);
        set_value(player(), kMotherLockJump, 1);
        if (l.frozen) call_routine(frames, kFreezePlayer);

        set_value(input(), kInputHelperJumpHeld, 60 * kTick);
        move(1);
        EXPECT_EQ(value(input(), kInputHelperJumpHeld), 60 * kTick) << "the press is not taken";
        EXPECT_GT(value(player(), kMotherSpeed2), l.speed2) << "the launch's own rise, slowed";
        EXPECT_NE(value(player(), kMotherAir), 0);
        set_value(input(), kInputHelperJumpHeld, 0);

        EXPECT_LT(ticks_until_landed(200), 200);
        EXPECT_EQ(value(player(), kMotherY), 404);
        EXPECT_EQ(value(player(), kMotherLockJump), 0) << "landing ends the lock";
        EXPECT_EQ(value(player(), kMotherStop), l.frozen ? 1 : 0) << "the scene holds the player until it lets go";
        if (l.frozen) call_routine(frames, kReleasePlayer);
        set_value(player(), kMotherMultiX, 1);

        set_value(input(), kInputHelperJumpHeld, 60 * kTick);
        move(1);
        EXPECT_EQ(value(player(), kMotherAir), 1) << "the jump is back";
        EXPECT_LT(value(player(), kMotherY), 404);
        set_value(input(), kInputHelperJumpHeld, 0);
    }
}

TEST_F(MovementTest, AHeldPlayerIgnoresTheInputButStillFalls) {
    set_value(player(), kMotherStop, 1);
    set_value(input(), kInputHelperJumpHeld, 60 * kTick);
    hold(kInputHelperHorizontalRamp, 1, 5);
    EXPECT_EQ(value(player(), kMotherX), 400);
    EXPECT_GT(value(player(), kMotherY), 300);
    EXPECT_EQ(value(player(), kMotherDirection), 1) << "unchanged from the start";
}

TEST_F(MovementTest, CrouchingAndTheDashEntry) {
    land();
    hold(kInputHelperVerticalRamp, 1, 1);
    EXPECT_EQ(value(player(), kMotherMoveState), 1);
    EXPECT_EQ(robin().get_animation_name(), "Crouch Down");
    set_value(input(), kInputHelperVerticalRamp, 0);
    move(1);
    EXPECT_EQ(value(player(), kMotherMoveState), 0);

    Sprite& dive_ground = add(create_object_175, 400, 404, 6);
    set_value(input(), kInputHelperExtraHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherMove1), 0) << "no dash while touching dive ground";
    dive_ground.destroy();
    frames.process_destroy_queue();
    set_value(player(), kMotherDirection, -1);
    set_value(robin(), kRobinAlt, 3);
    set_value(input(), kInputHelperExtraHeld, 60 * kTick);
    move(1);
    EXPECT_EQ(value(player(), kMotherMove1), 30);
    EXPECT_EQ(value(player(), kMotherDirection), -1);
    EXPECT_EQ(value(robin(), kRobinAlt), 0);
}

// The mechanics run after the movement and open no chest for a crouching
// player: the first tick of Down at a chest that would open leaves the
// player standing for it. Anywhere else, at a chest that would not open
// too, Down crouches at once; and held on, it crouches on the next tick.
TEST_F(MovementTest, AFreshDownAtAChestThatOpensDoesNotCrouchThatTick) {
    struct Case {
        const char* where;
        double kind, state, content, in_front;
        bool crouches_at_once;
    };
    const Case cases[] = {
        {"a closed chest with something in it, the player in front", kKindChest, kChestClosed, 1, 1, false},
        {"an open chest", kKindChest, kChestOpen, 1, 1, true},
        {"a locked chest", kKindChest, kChestLocked, 1, 1, true},
        {"an empty chest", kKindChest, kChestClosed, 0, 1, true},
        {"a chest the player is not in front of", kKindChest, kChestClosed, 1, 0, true},
        {"a save statue in front", kKindStatue, kChestClosed, 1, 1, true},
    };
    land();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Sprite& object = add(create_object_162, 400, 404, 2);
        set_value(object, kObject162Kind, c.kind);
        set_value(object, kObject162ChestState, c.state);
        set_value(object, kObject162ChestContent, c.content);
        set_value(object, kObject162PlayerInFront, c.in_front);
        hold(kInputHelperVerticalRamp, 1, 1);
        EXPECT_EQ(value(player(), kMotherMoveState), c.crouches_at_once ? kMoveStateCrouching : 0);
        EXPECT_EQ(robin().is_animation("Crouch Down"), c.crouches_at_once);
        hold(kInputHelperVerticalRamp, 1, 1);
        EXPECT_EQ(value(player(), kMotherMoveState), kMoveStateCrouching) << "held on, Down crouches";
        EXPECT_TRUE(robin().is_animation("Crouch Down"));

        set_value(input(), kInputHelperVerticalRamp, 0);
        move(1);
        ASSERT_EQ(value(player(), kMotherMoveState), 0);
        robin().set_animation("Idle");
        object.destroy();
        frames.process_destroy_queue();
    }
    hold(kInputHelperVerticalRamp, 1, 1);
    EXPECT_EQ(value(player(), kMotherMoveState), kMoveStateCrouching) << "with no chest about";
}

TEST_F(MovementTest, PoundFloorsStandOnlyWhileThePlayerMoves) {
    Sprite& pound_floor = add(create_object_246, 0, -200, 6);
    pound_floor.set_width(1280);
    set_value(pound_floor, kSolidBlockTag, 66);
    set_value(pound_floor, kSolidBlockWorkX, 0);
    set_value(pound_floor, kSolidBlockWorkY, 450);
    Sprite& other_box = add(create_object_246, 900, 900, 6);
    land();
    EXPECT_EQ(value(player(), kMotherY), 450 - 96);
    EXPECT_EQ(pound_floor.exact_x, 0);
    EXPECT_EQ(pound_floor.exact_y, -200);
    EXPECT_EQ(other_box.exact_y, 900);
}

TEST_F(MovementTest, StatesThatPlaceThePlayerThemselvesSkipThePhysics) {
    for (auto [free_pos, move1] : {std::pair{1.0, 0.0}, std::pair{0.0, 38.0}}) {
        set_value(player(), kMotherFreePos, free_pos);
        set_value(player(), kMotherMove1, move1);
        set_value(player(), kMotherX, 410.6);
        set_value(player(), kMotherY, 300.2);
        set_value(player(), kMotherSpeed2, 100);
        move(1);
        EXPECT_EQ(value(player(), kMotherSpeed2), 100);
        EXPECT_EQ(player().exact_x, 411) << "placed at \"x\", \"y\" rounded";
        EXPECT_EQ(player().exact_y, 300);
    }
}

TEST_F(MovementTest, GasFallGraceAndLandingFlag) {
    set_value(robin(), kRobinGas, 1);
    set_value(robin(), kRobinAir, 100);
    Sprite& overlay = first_sprite(frames, kOverlay141List);
    set_value(player(), kMotherSpeed, 500);
    move(1);
    EXPECT_NEAR(value(robin(), kRobinAir), 100 - 200 * kTick, 1e-9);
    EXPECT_EQ(value(overlay, kOverlayFallGrace), 0) << "falling from the start: nothing to spend";
    land();
    set_value(player(), kMotherSpeed, 500);
    set_value(input(), kInputHelperHorizontalRamp, 1);
    move(1);
    EXPECT_EQ(value(overlay, kOverlayFallGrace), 5) << "on the ground at full speed";
    set_value(input(), kInputHelperHorizontalRamp, 0);
    move(1);
    EXPECT_EQ(value(overlay, kOverlayFallGrace), 0) << "below maxspeed";
    set_value(robin(), kRobinAir, 0.5);
    move(1);
    EXPECT_EQ(value(robin(), kRobinAir), 0) << "not below 0";
}

TEST_F(MovementTest, FeaturesNotBuiltLogOnce) {
    set_value(player(), kMotherWater, 1);
    testing::internal::CaptureStdout();
    move(2);
    testing::internal::GetCapturedStdout();
    for (const char* name : {"update_player_ledges", "update_player_wall_moves", "update_player_ladders",
                             "update_player_double_jump", "update_player_terrain", "update_player_swimming"}) {
        EXPECT_TRUE(pending_logged(name)) << name;
    }
    testing::internal::CaptureStdout();
    move(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(MovementTest, TheSpritesFollowTheControllerAndThePlayedCompanion) {
    Sprite& mina = add(create_N_Mina, 0, 0);
    set_value(mina, 0, 1);
    Sprite& other_mina = add(create_N_Mina, 0, 0);
    Sprite& elro = add(create_N_Elro3, 0, 0);
    set_value(elro, 0, 1);
    put_player(420, 310);
    for (double character : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(character);
        for (Sprite* s : {&mina, &other_mina, &elro}) s->set_position(0, 0);
        set_value(player(), kMotherCharacter, character);
        place_player_sprites(frames);
        EXPECT_EQ(robin().exact_x, 420);
        EXPECT_EQ(robin().exact_y, 310);
        EXPECT_EQ(mina.exact_x, character == 1 ? 420 : 0);
        EXPECT_EQ(elro.exact_x, character == 2 ? 420 : 0);
        EXPECT_EQ(other_mina.exact_x, 0);
    }
}

TEST_F(MovementTest, LandingSmokeRisesOnEitherSide) {
    put_player(400, 300);
    spawn_player_landing_smoke_left(frames);
    spawn_player_landing_smoke_right(frames);
    frames.commit_new_instances();
    ObjectList& effects = frames.list(kEffectsList);
    Sprite& left = static_cast<Sprite&>(*effects.instance(effects.count() - 2));
    Sprite& right = static_cast<Sprite&>(*effects.instance(effects.count() - 1));
    for (Sprite* smoke : {&left, &right}) {
        EXPECT_EQ(smoke->get_animation_name(), "Smoke 1");
        EXPECT_EQ(smoke->layer, &frames.layer(2));
        EXPECT_EQ(smoke->exact_y, 300);
        EXPECT_EQ(smoke->get_scaled_width(), 80);
        EXPECT_TRUE(in_range(value(*smoke, kEffectsMoveSpeed), 250, 450));
    }
    EXPECT_EQ(left.exact_x, 384);
    EXPECT_EQ(right.exact_x, 416);
    EXPECT_TRUE(in_range(value(left, kEffectsMoveDir), 180, 225));
    EXPECT_TRUE(in_range(value(right, kEffectsMoveDir), -45, 0));
}

}  // namespace player_movement_test
