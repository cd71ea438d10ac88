/*
 * Checks how enemies walk, roll, fall, meet walls, carry platforms and cling to surfaces, and the
 * helpers that walkers share. The fixture tests build an enemy with walker(), which leaves it
 * without speeds or rates, then switch on the values a case needs and run either tick() or a
 * single helper. An enemy's place is kept twice, as exact numbers in kNpcX and kNpcY and as whole
 * pixels on the sprite, and several checks make sure the two agree. One tick is a sixtieth of a
 * second, so a speed of 600 moves 10 pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/object147.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object246.h"

namespace enemy_movement_test {

using namespace enemy_test;

class EnemyMovementTest : public ::testing::Test, public EnemyFixture {
public:
    // A set-up enemy 32 x 96 standing on (x, y), enabled, with no speeds.
    Sprite* walker(double x, double y) {
        Sprite* e = add(create_NPC(0, 0), 2);
        e->animations = character_animations();
        e->set_animation("Default");
        e->set_position(x, y);
        set_value(*e, kNpcWidth, 32);
        set_value(*e, kNpcHeight, 96);
        set_value(*e, kNpcEnabled, 1);
        set_value(*e, kNpcDirection, 1);
        // No movement of the type's own unless a test gives it.
        set_value(*e, kNpcDecelerate, 0);
        set_value(*e, kNpcGravity, 0);
        set_value(*e, kNpcSpeed, 0);
        set_value(*e, kNpcSpeed2, 0);
        // Set-up comes after set_position because it copies the sprite's place into kNpcX and
        // kNpcY, which movement then works from. It also gives the id that a riding platform
        // refers to.
        update_each_enemy(frames, *e);
        return e;
    }
    // Walking right at `speed`, already at its top speed.
    void walk(Sprite& e, double speed) {
        // A rate other than 0 is needed for the enemy to move sideways at all. Starting at the top
        // speed keeps this rate from changing the speed during the tick.
        set_value(e, kNpcDecelerate, 1000);
        set_value(e, kNpcMaxSpeed, std::abs(speed));
        set_value(e, kNpcSpeed, speed);
        set_value(e, kNpcDirection, speed < 0 ? -1 : 1);
        set_value(e, kNpcMoving, 1);
    }
    void fall(Sprite& e, double speed2) {
        // Gravity must not be 0 here, or the enemy hangs still even with a falling speed. Positive
        // speeds go down.
        set_value(e, kNpcGravity, 2000);
        set_value(e, kNpcMaxFall, 1500);
        set_value(e, kNpcSpeed2, speed2);
    }
    void tick() {
        ++frames.loop_count;
        // This call covers more than sizes: walls, slopes, falls, landings, carriers and riding
        // platforms are worked out in it too.
        update_enemy_sizes(frames);
        frames.commit_new_instances();
    }
};

// ---------------------------------------------------------------------------
// Rollers on slopes: each side probes the ground one and two pixels out and
// one down. Both probes free on a side pushes the roller that way by 2.5 x
// "decelerate" a second, one probe by 1.5 x; a platform under the probes
// cancels them; with no slope a roller brakes at twice its rate.

TEST_F(EnemyMovementTest, ARollerGainsSpeedDownASlopeAndBrakesOnTheFlat) {
    struct Case {
        const char* name;
        int ground_end;    // the ground under it ends this far right of its x
        bool platform;     // a jump-through platform just right of it
        double speed, speed_after;
    };
    // 600 a second is 10 a tick, so the steep slope gives 25, the gentle one 15, and braking takes
    // 100 down to 80.
    const double rate = 600 * frame_delta;
    // The box spans 584 to 616. Ground that ends at 584 is clear of both right-hand probes, whose
    // left edges are at 585 and 586, but still lies under the left-hand ones. Ground that ends at
    // 586 blocks the probe at 585 and leaves just the one at 586 free.
    const Case cases[] = {
        {"a steep slope to the right", -16, false, 0, 2.5 * rate},
        {"a gentle slope to the right", -14, false, 0, 1.5 * rate},
        {"flat ground", 200, false, 100, 100 - 2 * rate},
        {"a platform under the slope", -16, true, 100, 100 - 2 * rate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = walker(600, 500);
        set_value(*e, kNpcRoller, 1);
        set_value(*e, kNpcMoving, 1);
        set_value(*e, kNpcAir, 0);
        set_value(*e, kNpcDecelerate, 600);
        set_value(*e, kNpcSpeed, c.speed);
        Sprite* ground = make_solid(0, 500, static_cast<float>(600 + c.ground_end), 50);
        // The platform starts where the ground ends, so the right-hand probes meet it and the
        // slope no longer counts.
        Sprite* platform = c.platform ? make_solid(600 + c.ground_end, 500, 100, 10, 175) : nullptr;
        tick();
        EXPECT_NEAR(value(*e, kNpcSpeed), c.speed_after, 1e-9);
        EXPECT_EQ(value(*e, kNpcRoller), 1);
        EXPECT_EQ(value(*e, kNpcMoving), 1);
        EXPECT_EQ(e->get_scaled_height(), 96) << "back at its height";
        frames.dispose_instance(ground);
        if (platform != nullptr) frames.dispose_instance(platform);
        frames.dispose_instance(e);
    }
}

// ---------------------------------------------------------------------------
// Walls.

struct WallCase {
    const char* name;
    int wall_left;
    int wall_top;
    float wall_width;
    double colliding;
    double speed_after;
    bool inside_after;
};

TEST_F(EnemyMovementTest, AWallIsBackedOffUnlessTooDeepAndALowStepIsNoWall) {
    // The step to 610 puts the box 6 pixels into a wall at 620, little enough to back out of. The
    // deep wall starts at 520, so backing out to the left would take 106 pixels; the enemy then
    // keeps its step and its speed.
    const std::vector<WallCase> cases = {
        // The enemy's box spans 594..626 after its 10-pixel step to 610.
        {"a wall just ahead", 620, 300, 64, 1, 0, false},
        // Not a wall: climbing it is the fall's business.
        {"a step of 16 pixels", 620, 484, 64, 0, 600, true},
        {"a wall more than 61 pixels deep", 520, 300, 200, 0, 600, true},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = walker(600, 500);
        walk(*e, 600);
        // Whatever its top, the wall reaches down to 500, the line the enemy stands on.
        Sprite* wall = make_solid(c.wall_left, c.wall_top, c.wall_width, static_cast<float>(500 - c.wall_top));
        tick();
        EXPECT_EQ(value(*e, kNpcColliding), c.colliding);
        EXPECT_EQ(value(*e, kNpcSpeed), c.speed_after);
        EXPECT_EQ(e->overlaps(*wall), c.inside_after);
        // Backing off has to correct the exact value as well as the sprite, or the next tick would
        // start from inside the wall.
        EXPECT_EQ(e->exact_x, nearest_int(value(*e, kNpcX)));
        frames.dispose_instance(e);
        frames.dispose_instance(wall);
    }
}

struct RollerCase {
    const char* name;
    double speed;
    double speed_after;
    double colliding;
};

TEST_F(EnemyMovementTest, ARollerComesBackAtHalfSpeedOrStopsBelowTheThreshold) {
    // The threshold is 400 and itself counts as fast: 400 comes back as -200, while 398 stops dead
    // and reports no collision. The sign of the collision value tells the side that was hit.
    const std::vector<RollerCase> cases = {
        {"fast to the right", 600, -300, 1},
        {"fast to the left", -600, 300, -1},
        {"exactly at the threshold", 400, -200, 1},
        {"slow", 398, 0, 0},
    };
    for (const RollerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = walker(600, 500);
        set_value(*e, kNpcRoller, 1);
        set_value(*e, kNpcMoving, 1);
        // walker() left "decelerate" at 0, so neither a slope nor the brake changes the speed, and
        // the bounce shows alone.
        set_value(*e, kNpcSpeed, c.speed);
        // Touching the side it rolls toward: the box spans 584..616.
        Sprite* wall = make_solid(c.speed > 0 ? 616 : 520, 300, 64, 200);
        tick();
        EXPECT_EQ(value(*e, kNpcSpeed), c.speed_after);
        EXPECT_EQ(value(*e, kNpcColliding), c.colliding);
        EXPECT_EQ(e->exact_x, 600);  // the probe step is undone
        EXPECT_EQ(e->exact_y, 500);
        EXPECT_EQ(e->get_scaled_height(), 96);
        frames.dispose_instance(e);
        frames.dispose_instance(wall);
    }
}

// ---------------------------------------------------------------------------
// Falls and landings.

struct LandingCase {
    const char* name;
    int floor_type;
    bool no_platforms;
    bool lands;
    double fall;  // the ground check marks only a solid as standing ground
};

TEST_F(EnemyMovementTest, FallsLandOnPlatformsUnlessNoPlatformsAndAlwaysOnSolids) {
    // The floor spans 500 to 516. At 600 a second plus gravity the enemy covers about 10 pixels or
    // more a tick, so ten ticks are enough to land from 480 or to fall past 516.
    const std::vector<LandingCase> cases = {
        {"a platform", 175, false, true, 0},
        {"a platform with noplatforms", 175, true, false, 0},
        {"a solid with noplatforms", 89, true, true, 1},
        {"a solid", 89, false, true, 1},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.no_platforms) working(frames).table().insert_double("noplatforms", 1);
        Sprite* e = walker(600, 480);
        fall(*e, 600);
        Sprite* floor = make_solid(560, 500, 96, 16, c.floor_type);
        for (int i = 0; i < 10; ++i) tick();
        if (c.lands) {
            EXPECT_EQ(e->exact_y, 500);
            EXPECT_EQ(value(*e, kNpcAir), 0);
            EXPECT_EQ(value(*e, kNpcFall), c.fall);
        } else {
            EXPECT_GT(e->exact_y, 516);
            // The value is 2 while the enemy is still falling and 0 once it has landed.
            EXPECT_EQ(value(*e, kNpcAir), 2);
        }
        frames.dispose_instance(e);
        frames.dispose_instance(floor);
        // The flag sits in a table that outlives the case, so it has to go before the next one,
        // which may need a platform to hold.
        working(frames).table().remove("noplatforms");
    }
}

// A thrown enemy ("liftable" 4) lands free and brakes six times harder,
// on a solid as on a platform.
TEST_F(EnemyMovementTest, AThrownEnemyLandsFreeAndBrakesSixTimesHarder) {
    struct Case {
        const char* name;
        int floor_type;
        double liftable, liftable_after, decelerate_after;
    };
    // Landing takes "decelerate" from 100 to 600 once. The ticks after it must not multiply the
    // rate again, and by then the enemy is free and no longer thrown.
    const Case cases[] = {
        {"thrown onto a solid", 89, kLiftableThrown, kLiftableFree, 600},
        {"thrown onto a platform", 175, kLiftableThrown, kLiftableFree, 600},
        {"not thrown", 89, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = walker(600, 480);
        fall(*e, 600);
        set_value(*e, kNpcLiftable, c.liftable);
        set_value(*e, kNpcDecelerate, 100);
        Sprite* floor = make_solid(560, 500, 96, 16, c.floor_type);
        for (int i = 0; i < 10; ++i) tick();
        EXPECT_EQ(e->exact_y, 500);
        EXPECT_EQ(value(*e, kNpcLiftable), c.liftable_after);
        EXPECT_EQ(value(*e, kNpcDecelerate), c.decelerate_after);
        frames.dispose_instance(e);
        frames.dispose_instance(floor);
    }
}

// An enemy sunk into a roadblock's block stands on its top, unless it is
// carried.
TEST_F(EnemyMovementTest, AnEnemyInsideARoadblocksBlockStandsOnItsTop) {
    struct Case {
        const char* name;
        double mark, liftable, y_after;
    };
    // The feet start 20 pixels below the block's top. Gravity stays 0, so a change to 500 comes
    // from the lift onto the block and not from a landing.
    const Case cases[] = {
        {"a roadblock's block", 1, 0, 500},
        {"another block", 0, 0, 520},
        {"carried", 1, kLiftableCarried, 520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = walker(600, 520);
        set_value(*e, kNpcY, 520);
        set_value(*e, kNpcLiftable, c.liftable);
        Sprite* block = make_solid(500, 500, 200, 100, 246);
        set_value(*block, kSolidBlockMark, c.mark);
        tick();
        EXPECT_EQ(e->exact_y, c.y_after);
        EXPECT_EQ(value(*e, kNpcY), c.y_after);
        frames.dispose_instance(e);
        frames.dispose_instance(block);
    }
}

TEST_F(EnemyMovementTest, NoDecelerationNoHorizontalMoveAndNoGravityNoFall) {
    // Both speeds are set, yet with both rates at 0 neither of them moves the enemy.
    Sprite* still = walker(600, 300);
    set_value(*still, kNpcSpeed, 600);
    set_value(*still, kNpcSpeed2, 600);
    tick();
    EXPECT_EQ(still->exact_x, 600);
    EXPECT_EQ(still->exact_y, 300);

    Sprite* walking = walker(800, 300);
    set_value(*walking, kNpcDecelerate, 600);
    set_value(*walking, kNpcMaxSpeed, 300);
    set_value(*walking, kNpcMoving, 1);
    set_value(*walking, kNpcDirection, -1);
    tick();
    EXPECT_EQ(value(*walking, kNpcSpeed), -10);  // accelerating at 600 per second
    // Braking uses the same rate: 10 a tick against a speed of -10 gives 0, and the enemy does not
    // start moving the other way.
    set_value(*walking, kNpcMoving, 0);
    tick();
    EXPECT_EQ(value(*walking, kNpcSpeed), 0);  // braking stops at 0
}

// A walker gains "decelerate" a second the way it faces, never past
// "maxspeed" that way; a speed the other way is not capped.
TEST_F(EnemyMovementTest, AWalkerAcceleratesTheWayItFacesUpToItsTopSpeed) {
    struct Case {
        double direction, speed, speed_after;
    };
    const double step = 600 * frame_delta;  // 10 a tick
    // 295 plus 10 would be 305 and is cut to 300. An enemy facing left while moving right at 400
    // gains 10 to the left, which gives 390; the limit of 300 is not applied to that.
    const Case cases[] = {
        {1, 285, 295}, {1, 295, 300}, {1, 300, 300}, {-1, -285, -295}, {-1, -295, -300}, {-1, 400, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " from " << c.speed);
        // The numbers in the table hold only for a step of exactly 10.
        ASSERT_EQ(step, 10);
        Sprite* e = walker(800, 300);
        set_value(*e, kNpcDecelerate, 600);
        set_value(*e, kNpcMaxSpeed, 300);
        set_value(*e, kNpcMoving, 1);
        set_value(*e, kNpcDirection, c.direction);
        set_value(*e, kNpcSpeed, c.speed);
        tick();
        EXPECT_EQ(value(*e, kNpcSpeed), c.speed_after);
        EXPECT_EQ(value(*e, kNpcX), 800 + c.speed_after * frame_delta) << "moved at the new speed";
        frames.dispose_instance(e);
    }
}

TEST_F(EnemyMovementTest, SizesComeFromTheValuesUnlessStompableAboveOne) {
    Sprite* sized = walker(600, 300);
    set_value(*sized, kNpcWidth, 64);
    set_value(*sized, kNpcHeight, 48);
    Sprite* kept = walker(800, 300);
    set_value(*kept, kNpcWidth, 64);
    // With "stompable" at 2 the width value of 64 is ignored and the sprite keeps the width it had
    // before the tick.
    set_value(*kept, kNpcStompable, 2);
    const float kept_width = kept->get_scaled_width();
    tick();
    EXPECT_EQ(sized->get_scaled_width(), 64);
    EXPECT_EQ(sized->get_scaled_height(), 48);
    EXPECT_EQ(kept->get_scaled_width(), kept_width);
}

TEST_F(EnemyMovementTest, CarriersStandAsSolidsDuringTheGroupAndAreParkedAtTheEnd) {
    // The carrier is made at (0, 0), but its work position, (560, 500), is where it stands while
    // the enemies move. It is 96 wide, so the enemy at 600 comes down on it. At the end of the
    // group it goes to (-400, 0), which means that each tick has to put it back in place first.
    Sprite* carrier = make_solid(0, 0, 96, 16, 246);
    set_value(*carrier, kSolidBlockTag, 66066);
    set_value(*carrier, kSolidBlockWorkX, 560);
    set_value(*carrier, kSolidBlockWorkY, 500);
    Sprite* e = walker(600, 480);
    fall(*e, 600);
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(e->exact_y, 500);  // it stood on the carrier
    EXPECT_EQ(carrier->exact_x, -400);
    EXPECT_EQ(carrier->exact_y, 0);
}

TEST_F(EnemyMovementTest, APlatformRidingOnAnEnemyFollowsItAndIsParkedWhileItIsInTheAir) {
    Sprite* e = walker(600, 500);
    Sprite* ground = make_solid(500, 500, 300, 32);
    fall(*e, 0);
    Sprite* lid = make_solid(0, 0, 32, 8, 175);
    // The platform is tied to its enemy by id, so the enemy must have been set up before this
    // line.
    set_value(*lid, kLidOwner, value(*e, kNpcId));
    tick();
    tick();
    // The platform's corner goes to the top left of the body: half of 32 to the left of the feet
    // and 96 above them.
    EXPECT_EQ(lid->exact_x, 600 - 16);
    EXPECT_EQ(lid->exact_y, 500 - 96);
    // An upward speed takes the enemy off the ground, and the platform then waits at x -200
    // instead of following.
    set_value(*e, kNpcSpeed2, -600);
    tick();
    EXPECT_EQ(lid->exact_x, -200);
    frames.dispose_instance(ground);
}

TEST_F(EnemyMovementTest, DefaultDirectionTurnsOnlySelectedNpcsFacingNowhereRight) {
    Sprite* still = walker(100, 500);
    Sprite* left = walker(200, 500);
    Sprite* unselected = walker(300, 500);
    set_value(*still, kNpcDirection, 0);
    set_value(*left, kNpcDirection, -1);
    set_value(*unselected, kNpcDirection, 0);
    // The direction is changed for the current selection alone, so the enemy left out of it keeps
    // its 0.
    select_where(frames, kNpcList, [&](const Sprite& n) { return &n != unselected; },
                 [&] { default_npc_direction(frames); });
    EXPECT_EQ(value(*still, kNpcDirection), 1.0);
    EXPECT_EQ(value(*left, kNpcDirection), -1.0);
    EXPECT_EQ(value(*unselected, kNpcDirection), 0.0);
}

// ---------------------------------------------------------------------------
// The surface a clinging body holds to.

// The NPC is tried a pixel up, right and left of where it stands; the last
// probe that meets scenery decides, and none leaves the body as it was.
TEST(ClingingSurfaceTest, TheLastProbeThatMeetsSceneryDecides) {
    struct Case {
        const char* name;
        bool ceiling, right, left;
        double surface;
        float angle;
        double offset_x, offset_y;
    };
    // The body comes with surface 7, angle 45 and offsets (5, 6): what a
    // case without scenery keeps.
    const Case cases[] = {
        {"nothing: as it was", false, false, false, 7, 45, 5, 6},
        {"a ceiling", true, false, false, kSurfaceCeiling, 180, 0, -32},
        {"a wall on the right", false, true, false, kSurfaceRightWall, 270, 16, -16},
        {"a wall on the left", false, false, true, kSurfaceLeftWall, 90, -16, -16},
        {"a ceiling and a right wall: the wall", true, true, false, kSurfaceRightWall, 270, 16, -16},
        {"both walls: the left", false, true, true, kSurfaceLeftWall, 90, -16, -16},
        {"all three: the left wall", true, true, true, kSurfaceLeftWall, 90, -16, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so nothing has to be disposed of at its end.
        EnemyFixture f;
        Sprite* npc = f.add(static_cast<Sprite*>(create_NPC(500, 500)), 2);
        npc->set_width(32);
        npc->set_height(32);
        // The box is measured so that the scenery can lie flush against it: where the NPC stands
        // it overlaps nothing, and a shift of one pixel is enough to meet a solid.
        const int left = npc->get_box_edge(0);
        const int top = npc->get_box_edge(1);
        const int right = npc->get_box_edge(2);
        const int bottom = npc->get_box_edge(3);
        if (c.ceiling) f.make_solid(left - 50, top - 100, static_cast<float>(right - left + 100), 100);
        if (c.right) f.make_solid(right, top - 50, 100, static_cast<float>(bottom - top + 100));
        if (c.left) f.make_solid(left - 100, top - 50, 100, static_cast<float>(bottom - top + 100));
        Sprite* body = f.add(static_cast<Sprite*>(create_object_147(500, 500)), 2);
        set_value(*body, kSpitterSurface, 7);
        body->set_angle(45);
        set_value(*body, kSpitterOffsetX, 5);
        set_value(*body, kSpitterOffsetY, 6);
        // The NPC does the probing, but the result goes to the body; the list names the body's
        // values that receive the surface and the two offsets.
        find_clinging_surface(f.frames, *body, *npc, {kSpitterSurface, kSpitterOffsetX, kSpitterOffsetY});
        EXPECT_EQ(value(*body, kSpitterSurface), c.surface);
        EXPECT_EQ(body->get_angle(), c.angle);
        EXPECT_EQ(value(*body, kSpitterOffsetX), c.offset_x);
        EXPECT_EQ(value(*body, kSpitterOffsetY), c.offset_y);
        EXPECT_EQ(npc->exact_x, 500.0) << "the probes leave it where it stood";
        EXPECT_EQ(npc->exact_y, 500.0);
    }
}

// A step of 10 pixels (600 a second) along the surface: undone into
// scenery, and a turn where nothing lies 32 ahead and 4 into the surface.
TEST(ClingingSurfaceTest, AStepIsUndoneAtAWallAndTurnsBackWhereItsSurfaceEnds) {
    struct Case {
        const char* name;
        double heading, into;
        int floor_reach;  // how far the floor runs right of the body's right edge; 0: no floor
        bool wall_ahead;  // a wall 5 pixels right of it
        bool wall_beside;  // a wall along its right edge, top to far below
        double x, y;      // after the step
        bool turns;
        double counter;
    };
    // Angles turn with y pointing down, so 0 is right and 90 is down. With a wall 5 pixels ahead,
    // the step of 10 would end inside it. Where the floor runs only 5 pixels past the body, the
    // step itself holds, but the look 32 ahead finds no floor and asks for a turn.
    const Case cases[] = {
        {"along its floor", 0, 90, 200, false, false, 510, 500, false, 0},
        {"into a wall", 0, 90, 200, true, false, 500, 500, true, 1},
        {"past the floor's end", 0, 90, 5, false, false, 510, 500, true, 0},
        {"down a wall", 90, 0, 0, false, true, 500, 510, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyFixture f;
        Sprite* npc = f.add(static_cast<Sprite*>(create_NPC(500, 500)), 2);
        npc->set_width(32);
        npc->set_height(32);
        // No set-up runs here, so the exact values are filled in by hand to match the sprite.
        set_value(*npc, kNpcX, 500);
        set_value(*npc, kNpcY, 500);
        const int left = npc->get_box_edge(0);
        const int top = npc->get_box_edge(1);
        const int right = npc->get_box_edge(2);
        const int bottom = npc->get_box_edge(3);
        if (c.floor_reach > 0) f.make_solid(left - 200, bottom, static_cast<float>(right - left + 200 + c.floor_reach), 50);
        if (c.wall_ahead) f.make_solid(right + 5, top - 50, 50, static_cast<float>(bottom - top + 50));
        if (c.wall_beside) f.make_solid(right, top - 50, 50, 400);
        // Starting from -1 shows that the step writes the counter in either case: 0 for a free
        // step, 1 for one that met scenery.
        set_global(f.frames, kGlobalCounter, -1);
        // The caller supplies the way the sprite is placed from its exact values. The sprite must
        // also match them after an undone step, or it would stay inside the wall.
        const bool turns = step_clinging_npc(f.frames, *npc, c.heading, 600, c.into, [](Sprite& n) {
            n.set_position(round_half_up(value(n, kNpcX)), round_half_up(value(n, kNpcY)));
        });
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(global(f.frames, kGlobalCounter), c.counter);
        EXPECT_EQ(value(*npc, kNpcX), c.x);
        EXPECT_EQ(value(*npc, kNpcY), c.y);
        EXPECT_EQ(npc->exact_x, c.x) << "placed where its values say";
        EXPECT_EQ(npc->exact_y, c.y);
    }
}

}  // namespace enemy_movement_test

// ---------------------------------------------------------------------------
// The helpers the areas' walkers share: the ledge probe, the sight alert's
// test and the beaten enemy's slide.

namespace enemy_movement_test {

TEST_F(EnemyMovementTest, TheLedgeProbeTurnsAWalkerOnlyWithNoFloorOrPlatformOneWidthAhead) {
    struct Case {
        const char* name;
        int type;  // 0: nothing below
        int left;
        bool turns;
    };
    // The walker faces right and its box spans 584 to 616, so one width ahead is 616 to 648. A
    // floor from 560 to 760 covers that; one that starts at 700 leaves it empty.
    for (const Case& c : {Case{"solid floor", 89, 560, false}, Case{"platform", 175, 560, false},
                          Case{"a gap one width ahead", 89, 700, true}, Case{"nothing", 0, 0, true}}) {
        SCOPED_TRACE(c.name);
        Sprite* e = walker(600, 500);
        Sprite* floor = c.type != 0 ? make_solid(c.left, 500, 200, 10, c.type) : nullptr;  // a thin floor: the probe reaches 24 down
        probe_ledge_ahead(frames, *e);
        EXPECT_EQ(value(*e, kNpcDirection), c.turns ? -1 : 1);
        // Looking ahead must leave the enemy's place and height as they were; only the direction
        // may change.
        EXPECT_EQ(e->exact_x, 600);
        EXPECT_EQ(e->exact_y, 500);
        EXPECT_EQ(e->get_scaled_height(), 96);
        if (floor != nullptr) frames.dispose_instance(floor);
        frames.dispose_instance(e);
    }
}

TEST_F(EnemyMovementTest, AnEnemyNoticesAPlayerItSeesFromTheGroundWithin128UpAnd960Across) {
    player->animations = character_animations();
    player->set_animation("Default");
    const double player_middle = player->exact_y - player->get_scaled_height() * 0.5;
    // The limits themselves count as inside: 960 across is noticed and 961 is not, and the same
    // goes for 128 and 129 down. Distance is not enough, though: "findplayer" has to be -2, not
    // -1, and the enemy must not be in the air.
    struct Case {
        double dx, dy, findplayer, air;
        bool noticed;
    };
    // dx and dy: from the player's middle to the enemy's.
    for (const Case& c : {Case{960, 0, -2, 0, true}, Case{961, 0, -2, 0, false}, Case{100, 128, -2, 0, true},
                          Case{100, 129, -2, 0, false}, Case{100, -128, -2, 0, true}, Case{100, 0, -1, 0, false},
                          Case{100, 0, -2, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.findplayer << " " << c.air);
        Sprite* e = walker(0, 0);
        const double half = e->get_scaled_height() * 0.5;
        // A position is at the feet, so half the height is added to bring the enemy's middle to
        // the wanted distance.
        e->set_position(player->exact_x + c.dx, player_middle + c.dy + half);
        set_value(*e, kNpcFindPlayer, c.findplayer);
        set_value(*e, kNpcAir, c.air);
        EXPECT_EQ(player_noticed(frames, *e), c.noticed);
        frames.dispose_instance(e);
    }
}

TEST_F(EnemyMovementTest, ABeatenEnemySlidesBackInViewAndNotIntoASolid) {
    // One tick at 350 a second is 5.83 pixels, to the left for an enemy facing right. From 600 the
    // exact value becomes 594.17 and the sprite goes to 594; from 1 they become -4.83 and -5. Only
    // the place before the slide has to be in view, so the enemy may end up outside it.
    struct Case {
        const char* name;
        double x;
        bool wall;
        double x_after;
    };
    // Inside the view strictly: its edges at x 0 and 1280 hold the body.
    for (const Case& c : {Case{"in view", 600, false, 594}, Case{"beyond the view", 1300, false, 1300},
                          Case{"against a solid", 600, true, 600}, Case{"on the view's left edge", 0, false, 0},
                          Case{"just inside the left edge", 1, false, -5}, Case{"on the right edge", 1280, false, 1280},
                          Case{"just inside the right edge", 1279, false, 1273}}) {
        SCOPED_TRACE(c.name);
        Sprite* e = walker(c.x, 500);
        // The solid spans 550 to 650 across and 420 to 480 down, so the body would still overlap
        // it after sliding, and the enemy stays where it is.
        Sprite* wall = c.wall ? make_solid(550, 420, 100, 60) : nullptr;
        slide_beaten_npc(frames, *e);
        EXPECT_EQ(e->exact_x, c.x_after);
        const bool slid = c.x_after != c.x;
        EXPECT_DOUBLE_EQ(value(*e, kNpcX), slid ? c.x - 350 * frame_delta : c.x) << "350 a second";
        if (wall != nullptr) frames.dispose_instance(wall);
        frames.dispose_instance(e);
    }
}

}  // namespace enemy_movement_test
