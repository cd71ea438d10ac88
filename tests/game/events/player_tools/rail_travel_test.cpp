/*
 * Runs update_rail_travel one tick at a time and checks how a hang turns into a travel, how the
 * pendulum swings the handle and the player, and how a jump, a wall or a change of state ends it.
 * The fixture leaves the player hanging at frame 7, so the first run() starts the travel and later
 * ones advance it. All state passes through value slots on the player, the robin, the input helper
 * and the props. Tests that loop over cases must therefore set up the hang again and clean up
 * after each pass.
 */
#include <cmath>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/events/mechanics/mechanics.h"
#include "tools_test_support.h"

namespace rail_travel_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// A hang from the point at (600, 300), facing right, at frame 7 of "Wrench
// Hang": the travel starts on the next run of the group.
class TravelTest : public CharacterFixture {
public:
    TravelTest() : point(prop(kKindPart, 600, 300)) {
        player().set_width(40);
        player().set_height(96);
        set_value(point, kObject162HangPointInUse, 1);
        set_value(player(), kMotherMove1, kStateHang);
        robin().set_animation("Wrench Hang");
        robin().force_frame(7);
        // 112 below the point. The start of the travel moves the player up to 396, which is 300
        // plus the height 96, so a test can tell the two positions apart.
        put_player(600, 412);
        for (int sound : {5, 6, 11, 12, 38}) bank.add_sound(sound);
    }
    Sprite& box(int list, int x, int y, float width, float height) {
        Sprite& s = *make<Sprite>(list, x, y);
        s.set_width(width);
        s.set_height(height);
        return s;
    }
    Sprite& prop(double kind, int x, int y) {
        Sprite& p = box(kObject162List, x, y, 16, 16);
        set_value(p, kObject162Kind, kind);
        return p;
    }
    void run() {
        tick([&] { update_rail_travel(frames); });
    }
    // The travel creates the handle itself, so it is looked up after a run. The predicate checks
    // only the kind and not whether the item is already destroyed.
    Sprite* handle() {
        return first_instance_where(frames, kHudItemList,
                                    [](const Sprite& h) { return value(h, kHudItemKind) == kTravelHandleKind; });
    }
    bool travelling() { return value(player(), kMotherMove1) == kStateHangTravel; }
    Sprite& point;
};

TEST_F(TravelTest, AHangBecomesAHangTravelUnderItsPointAtFrame7) {
    for (double level : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(level);
        progress(frames).set(kWrenchPlus, level);
        set_value(player(), kMotherMove1, kStateHang);
        robin().set_animation("Wrench Hang");
        // Frame 6 is the last one that must not start the travel. The same hang then starts it at
        // frame 7, which pins the boundary.
        robin().force_frame(6);
        run();
        EXPECT_FALSE(travelling()) << "not before frame 7";
        robin().force_frame(7);
        run();
        ASSERT_TRUE(travelling());
        EXPECT_EQ(value(robin(), kRobinSwingX), 600);
        EXPECT_EQ(value(robin(), kRobinSwingY), 300);
        EXPECT_EQ(value(player(), kMotherMove7), 1);
        EXPECT_EQ(value(player(), kMotherMove5), 1);
        EXPECT_EQ(value(player(), kMotherFreePos), 1);
        EXPECT_EQ(player().exact_x, 600);
        EXPECT_EQ(player().exact_y, 396) << "96 below the grip once the pose runs";
        EXPECT_TRUE(robin().is_animation("Hang Travel"));
        Sprite* h = handle();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->get_frame(), level == 1 ? 31 : (level == 2 ? 32 : 35));
        // The state is changed from outside, without a jump or a wall, so the next run has to
        // notice by itself that the travel is over.
        set_value(player(), kMotherMove1, kStateFree);
        run();
        EXPECT_TRUE(is_destroyed(*h)) << "the handle goes when the travel ends";
        // One more tick with no travel before the next level, as handle() takes the first match
        // and must not meet this pass's handle again.
        run();
    }
}

TEST_F(TravelTest, ThePendulumDecaysToItsRestAndTheHandleEasesAfterIt) {
    run();
    ASSERT_TRUE(travelling());
    // The first tick: the amplitude 60 loses 36 per second, the phase 600
    // degrees per second the way the player faced.
    EXPECT_NEAR(value(player(), kMotherMove4), 60 - 36 * kTick, 1e-9);
    EXPECT_NEAR(value(player(), kMotherMove3), -10, 1e-9);
    for (int t = 0; t < 5; ++t) run();
    Sprite& h = *handle();
    const double angle = value(h, kTravelHandleAngle);
    // The next tick's amplitude and phase.
    const double target =
        (value(player(), kMotherMove4) - 36 * kTick) * sin_degrees(value(player(), kMotherMove3) - 10);
    run();
    EXPECT_NEAR(value(h, kTravelHandleTarget), target, 1e-9);
    EXPECT_NEAR(value(h, kTravelHandleAngle), angle + (target - angle) * 15 * kTick, 1e-3)
        << "a quarter of the gap in a tick";
    // The handle's angle may be negative while the sprite's is compared within 0 to 360: -20
    // becomes 340, and 20 goes through 380 back to 20.
    EXPECT_NEAR(h.get_angle(), std::fmod(value(h, kTravelHandleAngle) + 360, 360), 1e-3) << "the handle turned";
    // The sprite hangs on its arm from the handle's angle.
    const double a = value(h, kTravelHandleAngle) + 90;
    // The 90 degrees make angle 0 an arm that points straight down: x is 600 - 6 = 594 and y is
    // 396 + 48 = 444. Adding 0.5 before the floor rounds to whole pixels.
    EXPECT_EQ(robin().exact_x, std::floor(600 + 48 * cos_degrees(a) - 6 + 0.5));
    EXPECT_EQ(robin().exact_y, std::floor(396 + 48 * sin_degrees(a) + 0.5));
    // At 0.6 per tick the amplitude needs about 87 ticks to fall from 60 to 8, so 120 more show
    // that it stops there. The phase would be near -1270 by now if it did not wrap.
    for (int t = 0; t < 120; ++t) run();
    EXPECT_EQ(value(player(), kMotherMove4), 8);
    EXPECT_GT(value(player(), kMotherMove3), -360);
}

TEST_F(TravelTest, ThePendulumTurnsTheOtherWayForAPlayerFacingLeft) {
    set_value(player(), kMotherDirection, -1);
    run();
    EXPECT_NEAR(value(player(), kMotherMove3), 10, 1e-9);
}

TEST_F(TravelTest, JumpLetsGoOrSwingsOffTowardTheHeldDirection) {
    struct Case {
        const char* name;
        double ramp_x;
        double ramp_y;
        double move1;
        double speed2;
        double direction;
    };
    // All cases start facing right. Only a sideways direction turns the jump into a swing, and it
    // also turns the player round; down removes the upward speed of -600.
    const Case cases[] = {
        {"straight", 0, 0, kStateFree, -600, 1},
        {"down held drops", 0, 5, kStateFree, 0, 1},
        {"toward the left", -5, 0, kStateSwing, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(player(), kMotherMove1, kStateHang);
        set_value(player(), kMotherDirection, 1);
        set_value(point, kObject162HangPointInUse, 1);
        robin().set_animation("Wrench Hang");
        robin().force_frame(7);
        run();
        ASSERT_TRUE(travelling());
        set_value(input(), kInputHelperHorizontalRamp, c.ramp_x);
        set_value(input(), kInputHelperVerticalRamp, c.ramp_y);
        press_button(kInputHelperJumpHeld);
        run();
        EXPECT_EQ(value(player(), kMotherMove1), c.move1);
        EXPECT_EQ(value(player(), kMotherSpeed2), c.speed2);
        EXPECT_EQ(value(player(), kMotherDirection), c.direction);
        EXPECT_EQ(value(input(), kInputHelperJumpHeld), 10) << "the press is taken";
        if (c.move1 == kStateSwing) {
            EXPECT_EQ(value(robin(), kRobinHanger), 2) << "a swing that only flings";
            EXPECT_TRUE(robin().is_animation("Swing Wrench"));
            EXPECT_EQ(value(player(), kMotherX), 600);
            // The height put_player gave at the start, not the 396 of the travel.
            EXPECT_EQ(value(player(), kMotherY), 412);
            EXPECT_EQ(robin().exact_x, 600 + 82) << "kept beside its point while it swings";
        }
        // Held directions and the jump counter would otherwise carry over and end the next case's
        // travel in the wrong way.
        for (int k : {kInputHelperHorizontalRamp, kInputHelperVerticalRamp, kInputHelperJumpHeld}) {
            set_value(input(), k, 0);
        }
        call_routine(frames, kResetPlayerState);
        run();
    }
}

TEST_F(TravelTest, AWallKnocksThePlayerOffBackToThePreviousPosition) {
    run();
    ASSERT_TRUE(travelling());
    // A previous position that differs from the travel's (600, 396), so that going back to it can
    // be told from merely stopping.
    set_value(player(), kMotherX, 580);
    set_value(player(), kMotherY, 390);
    box(kObstacleList, 630, 420, 10, 10);
    run();
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_EQ(player().exact_x, 580);
    EXPECT_EQ(player().exact_y, 390);
    EXPECT_EQ(plays(6).size(), 1u);
}

TEST_F(TravelTest, AFullChargeBreaksTheBlocksTheTravelTouches) {
    for (double charge : {999.0, 1000.0}) {
        SCOPED_TRACE(charge);
        set_value(launcher(), kOverlayCharge, charge);
        set_value(player(), kMotherMove1, kStateHang);
        set_value(point, kObject162HangPointInUse, 1);
        robin().set_animation("Wrench Hang");
        robin().force_frame(7);
        run();
        Sprite& block = prop(kKindRedBlock, 600, 420);
        set_value(block, kObject162Id, 4);
        // Far from the player, so it can only break through the number 4 that it shares with the
        // block.
        Sprite& floor = box(kSolidBlockList, 900, 900, 10, 10);
        set_value(floor, kSolidBlockOwner, 4);
        run();
        const bool breaks = charge >= 1000;
        EXPECT_EQ(value(block, kObject162PoundHit), breaks ? 1 : 0);
        EXPECT_EQ(value(block, kObject162ValueT), breaks ? 1 : 0);
        EXPECT_EQ(is_destroyed(floor), breaks);
        block.destroy();
        // When the charge is full the floor is already gone, so it is destroyed here only if it
        // survived.
        if (!breaks) floor.destroy();
        call_routine(frames, kResetPlayerState);
        run();
    }
}

TEST_F(TravelTest, ARailNearTheGripIsPoweredForAWrenchOfLevel2) {
    struct Case {
        double level;
        int bar_x;
        bool powered;
    };
    // The grip is at x 600: a bar 16 pixels away is powered and one 17 away is not. At level 1
    // even a bar right at the grip stays off.
    const Case cases[] = {{2, 616, true}, {2, 617, false}, {1, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.bar_x);
        progress(frames).set(kWrenchPlus, c.level);
        set_value(player(), kMotherMove1, kStateHang);
        set_value(point, kObject162HangPointInUse, 1);
        robin().set_animation("Wrench Hang");
        robin().force_frame(7);
        Sprite& bar = prop(kKindPolarityBar, c.bar_x, 300);
        Sprite& far_bar = prop(kKindPolarityBar, 900, 300);
        run();
        EXPECT_EQ(value(bar, kObject162BarActive), c.powered ? 1 : 0);
        EXPECT_EQ(value(far_bar, kObject162BarActive), 0);
        EXPECT_EQ(value(player(), kMotherMove7), c.powered ? 0 : 1) << "the run starts";
        int glows = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) { glows += e.get_frame() == 121 ? 1 : 0; });
        EXPECT_EQ(glows, c.powered ? 1 : 0);
        for (Sprite* s : {&bar, &far_bar}) s->destroy();
        call_routine(frames, kResetPlayerState);
        run();
        glows = 0;
        each_instance(frames, kEffectsList,
                      [&](Sprite& e) { glows += e.get_frame() == 121 && !is_destroyed(e) ? 1 : 0; });
        EXPECT_EQ(glows, 0) << "the glow goes with the travel";
    }
}

}  // namespace rail_travel_test
