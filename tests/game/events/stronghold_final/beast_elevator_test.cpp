// The beast's rising elevator: the speed's climb to its cap, the backdrop
// offsets' wrap, which shaft objects ride down and where they go, and the
// player's fall out of the view and return.
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object194.h"
#include "game/definitions/values/object195.h"
#include "game/definitions/values/object196.h"
#include "game/definitions/values/object197.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace beast_elevator_test {

// Runs the elevator one tick at a time at a chosen speed and compares positions, scroll offsets
// and the fall counter with values worked out by hand. The tests place objects around a view whose
// top left corner is (1000, 200), call run_at_speed, then read the same sprites back. At 150 the
// speed is at its cap and stays there, so a tick moves things by 150 / 60 = 2.5 pixels, the figure
// most of the expected values rest on.
constexpr int kViewX = 1000;
constexpr int kViewY = 200;

class BeastElevatorTest : public beast_fixture::BeastFixture {
protected:
    BeastElevatorTest() {
        set_up_fight();
        reference_object(frames).set_position(kViewX, kViewY);
    }
    // Writes the speed again before the tick, so the climb from an earlier call does not carry
    // over. Other state, such as positions and the fall counter, does carry over between calls.
    void run_at_speed(double speed) {
        w.insert(kElevatin, speed);
        w.set(kElevatin, speed);
        run_beast_elevator(frames);
    }
};

TEST_F(BeastElevatorTest, SpeedClimbsToItsCapAndOnlyAPositiveSpeedScrolls) {
    const struct {
        const char* name;
        double before, after;
        bool scrolls;
    } cases[] = {
        {"below the cap: +1 a tick", 100, 101, true},
        {"one step may pass the cap", 149.5, 150.5, true},
        {"at the cap: kept", 150, 150, true},
        {"above the cap: kept", 170, 170, true},
        {"negative: climbs but does not scroll", -10, -9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh strip per row starts from -10, so one row's scroll does not add to the next.
        FrameObject& strip = place<FrameObject>(kObject195List);
        set_value(strip, kObject195Scroll, -10);
        run_at_speed(c.before);
        EXPECT_DOUBLE_EQ(w.number(kElevatin), c.after);
        // The scroll uses the speed after its climb: from 100 the offset becomes -10 - 101 / 60,
        // about -11.68. A start of -10 climbs to -9, which is still negative, so the offset stays
        // put.
        EXPECT_NEAR(value(strip, kObject195Scroll), c.scrolls ? -10 - c.after / 60 : -10, 1e-9);
        strip.destroy();
    }
}

TEST_F(BeastElevatorTest, BackdropOffsetsWrapOnlyPastOnePatternPeriod) {
    const struct {
        int list;
        int scroll;
        double before, after;
    } cases[] = {
        {kObject195List, kObject195Scroll, -253, -255.5},
        {kObject196List, kObject196Scroll, -254, -0.5},
        {kObject197List, kObject197Scroll, -100, -102.5},
        {kObject197List, kObject197Scroll, -300, -46.5},
    };
    std::vector<FrameObject*> strips;
    for (const auto& c : cases) {
        strips.push_back(&place<FrameObject>(c.list));
        set_value(*strips.back(), c.scroll, c.before);
    }
    run_at_speed(150);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        EXPECT_NEAR(value(*strips[i], cases[i].scroll), cases[i].after, 1e-9) << i;
    }
}

TEST_F(BeastElevatorTest, ShaftObjectsRideDownAndGoBelowTheirDepth) {
    const double d = 2.5;  // 150 pixels a second
    // Tile, strand and strip limits are measured from the view, but the obstacle limits 360 and
    // 802 are plain room heights, both exclusive. A tile's left margin is inclusive (872 rides,
    // 871 does not) and its right one exclusive. Depth is tested after the move: a tile at 878
    // below the view's top reaches 880.5 and goes. The car's strip at x 1472 is exempt, though it
    // lies deeper than the limit for strips.
    const struct {
        const char* name;
        int list;
        int x, y;
        double effect_type;  // Effects only
        double dy;
        bool gone;
    } cases[] = {
        {"tile in the view", kTileList, kViewX, kViewY + 100, 0, d, false},
        {"tile at the left margin", kTileList, kViewX - 128, kViewY + 100, 0, d, false},
        {"tile past the left margin", kTileList, kViewX - 129, kViewY + 100, 0, 0, false},
        {"tile at the right margin", kTileList, kViewX + 1280 + 128, kViewY + 100, 0, 0, false},
        {"tile above the view", kTileList, kViewX, kViewY - 1, 0, 0, false},
        {"tile reaching 880 below", kTileList, kViewX, kViewY + 878, 0, d, true},
        {"obstacle just below 360", kObstacleList, 0, 361, 0, d, false},
        {"obstacle at 360", kObstacleList, 0, 360, 0, 0, false},
        {"obstacle at 802", kObstacleList, 0, 802, 0, 0, false},
        {"strand", kEffectsList, 0, kViewY, kBeastTreeEffect, d, false},
        {"strand reaching 1100 below", kEffectsList, 0, kViewY + 1098, kBeastTreeEffect, d, true},
        {"another effect", kEffectsList, 0, kViewY, kBeastSpikeEffect, 0, false},
        {"strip", kObject194List, 1000, kViewY, 0, d, false},
        {"strip reaching 800 below", kObject194List, 1000, kViewY + 798, 0, d, true},
        {"the car's strip", kObject194List, 1472, kViewY + 900, 0, 0, false},
        {"far backdrop", kObject180List, 0, kViewY, 0, d / 10, false},
        {"far backdrop reaching 800 below", kObject180List, 0, kViewY + 800, 0, d / 10, true},
    };
    std::vector<FrameObject*> placed;
    for (const auto& c : cases) {
        placed.push_back(&place<FrameObject>(c.list, c.x, c.y));
        // The type slot belongs to effects, so objects from the other lists are left alone.
        if (c.list == kEffectsList) set_value(*placed.back(), kEffectsType, c.effect_type);
    }
    run_at_speed(150);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // exact_y keeps the fraction, which matters for the far backdrop's 0.25 pixel step. Rows
        // that end up destroyed are checked too, since they move before they go.
        EXPECT_NEAR(placed[i]->exact_y, cases[i].y + cases[i].dy, 1e-9);
        EXPECT_EQ(is_destroyed(*placed[i]), cases[i].gone);
    }
}

// An obstacle rides down until it passes 802, then stays where it stopped.
TEST_F(BeastElevatorTest, AnObstacleStopsOncePast802) {
    // Two ticks take it from 797 through 799.5 to exactly 802, which is already outside the moving
    // range, so the third tick leaves it there.
    FrameObject& obstacle = place<FrameObject>(kObstacleList, 0, 797);
    run_at_speed(150);
    run_at_speed(150);
    EXPECT_NEAR(obstacle.exact_y, 802, 1e-9);
    run_at_speed(150);
    EXPECT_NEAR(obstacle.exact_y, 802, 1e-9);
}

// Falling 24 pixels below the view makes one hit box; 20 ticks from the
// fall the player is back on the car.
TEST_F(BeastElevatorTest, AFallHurtsOnceAndPutsThePlayerBackTwentyTicksLater) {
    // Clears the fixture's own new instances out of the way, so that made() reports just what the
    // elevator creates.
    frames.commit_new_instances();
    Sprite& mother = player();
    // The view's bottom is 200 + 720 = 920, so 943 is not yet a fall and 944 is.
    mother.set_position(1500, kViewY + 720 + 23);
    // A nonzero start lets the later check for 0 show that the fall itself ends the invincibility,
    // so the hit can land.
    set_value(mother, kMotherInvincible, 5);
    run_at_speed(150);
    EXPECT_TRUE(made(kRandomsList).empty()) << "23 pixels below is not yet a fall";
    EXPECT_FALSE(w.has(kOuchiez));

    mother.set_position(1500, kViewY + 720 + 24);
    run_at_speed(150);
    std::vector<Sprite*> boxes = made(kRandomsList);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), kHitPlayer);
    EXPECT_EQ(boxes[0]->get_x(), 1500);
    // The box sits half the player's height above the player's position.
    EXPECT_EQ(boxes[0]->get_y(), static_cast<int>(mother.exact_y - mother.get_scaled_height() * 0.5));
    EXPECT_EQ(value(mother, kMotherInvincible), 0);
    frames.commit_new_instances();

    // The fall's own tick counted as 1, so these runs take the counter from 2 to 19. The player is
    // still below the view throughout, yet the running counter keeps a second hit box from being
    // made.
    for (int tick = 2; tick < 20; ++tick) {
        run_at_speed(150);
        EXPECT_TRUE(made(kRandomsList).empty()) << tick;
    }
    EXPECT_EQ(mother.get_x(), 1500);
    EXPECT_EQ(w.number(kOuchiez), 19);

    run_at_speed(150);
    // The twentieth tick removes the counter rather than setting it to zero, which leaves the next
    // fall free to start a new count.
    EXPECT_FALSE(w.has(kOuchiez));
    EXPECT_EQ(mother.get_x(), 1728);
    EXPECT_EQ(mother.get_y(), kViewY + 360);
    // The player's stored coordinates must move along with the sprite, or the two would disagree
    // about where the player stands.
    EXPECT_EQ(value(mother, kMotherX), 1728);
    EXPECT_EQ(value(mother, kMotherY), kViewY + 360);
    EXPECT_EQ(value(mother, kMotherDirection), 1);
    EXPECT_EQ(value(mother, kMotherSpeed2), 1);
}

}  // namespace beast_elevator_test
