#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "mechanics_test_support.h"

namespace elecvators_test {

using mechanics_test::MechanicsTest;

// Tokens: channel 4, number "12", 60 pixels per second (one a tick), the
// direction, a path of 20, return speed up to 120 at 240 per second.
std::string tokens(int direction, int stays = 0, int recorded = 0) {
    return "4,12,60," + std::to_string(direction) + ",20,120,240," + std::to_string(stays) + "," +
           std::to_string(recorded);
}

// A figure 32 wide and 64 high standing on its feet: its hot spot at the
// bottom centre, as the player's and the enemies' pictures have it. The
// pushes and rides rely on it: the player's centre is half its height above
// its hot spot, and a rider lifted onto an elecvator is put with its hot
// spot on the top edge.
constexpr int kStandingImage = 9001;
constexpr int kStandingWidth = 32;
constexpr int kStandingHeight = 64;
// An elecvator made here keeps its type's size: from (1000, 500) its box
// reaches 1036 and 536.
constexpr int kElecvatorSize = 36;
constexpr int kRight = 1000 + kElecvatorSize;
constexpr int kBottom = 500 + kElecvatorSize;

const std::vector<Animation>& standing_animations() {
    static const std::vector<Animation> table = [] {
        AnimationDirection d;
        d.frames.push_back(AnimationFrame{kStandingImage, 1.0f});
        return std::vector<Animation>{Animation{"Default", {d}}};
    }();
    return table;
}

class ElecvatorTest : public MechanicsTest {
protected:
    ElecvatorTest() {
        Image* image = get_image_record(kStandingImage);
        image->width = kStandingWidth;
        image->height = kStandingHeight;
        image->hotspot_x = kStandingWidth / 2;
        image->hotspot_y = kStandingHeight;
        image->alpha_mask.assign((kStandingWidth * kStandingHeight + 31) / 32, 0xffffffffu);
        stand_on_feet(player());
        put_player(3000, 3000);
    }
    // At the image's own size: the type's size would scale it.
    static void stand_on_feet(Sprite& s) {
        s.animations = standing_animations();
        s.set_animation("Default");
        s.set_width(kStandingWidth);
        s.set_height(kStandingHeight);
    }
    // An enemy that takes part in the pushes and rides, its feet at (x, y).
    Sprite& enemy(int x, int y, double enabled = 1) {
        Sprite& n = place(create_NPC, x, y, kLayerSprites);
        stand_on_feet(n);
        set_value(n, kNpcEnabled, enabled);
        set_value(n, kNpcX, x);
        set_value(n, kNpcY, y);
        return n;
    }
    Sprite& elecvator(int x, int y, const std::string& t) {
        Sprite& e = mechanic(kKindElecvator, x, y, t);
        tick();
        return e;
    }
    void power(bool on) {
        if (on) {
            frames.working().insert_double("tesla_4", 0);
        } else {
            frames.working().remove("tesla_4");
        }
    }
    Sprite& wall(int left, int top, int w, int h) {
        Sprite& b = place(create_object_246, left, top);
        b.set_width(static_cast<float>(w));
        b.set_height(static_cast<float>(h));
        return b;
    }
    void put_player_box(int left, int bottom) {
        Sprite& p = player();
        put_player(p.x + left - p.get_box_edge(0), p.y + bottom - p.get_box_edge(3));
    }
};

TEST_F(ElecvatorTest, ForwardWhilePoweredAndBackAtAGrowingCappedSpeedWhenNot) {
    Sprite& e = elecvator(1000, 500, tokens(0));
    EXPECT_EQ(value(e, kObject162Setup), 3);
    power(true);
    ticks(10);
    EXPECT_EQ(e.x, 1010);
    ticks(15);
    EXPECT_EQ(value(e, kObject162ElecvatorTravelled), 20) << "held at its end";
    EXPECT_EQ(e.x, 1020);
    power(false);
    double last_speed = 0;
    for (int t = 0; t < 40 && value(e, kObject162ElecvatorTravelled) > 0; ++t) {
        tick();
        const double speed = value(e, kObject162ElecvatorReturnSpeed);
        EXPECT_LE(speed, 120);
        if (value(e, kObject162ElecvatorTravelled) > 0) {
            EXPECT_GT(speed, last_speed);
        }
        last_speed = speed;
        EXPECT_GE(value(e, kObject162ElecvatorTravelled), 0);
    }
    EXPECT_EQ(value(e, kObject162ElecvatorTravelled), 0);
    EXPECT_EQ(e.x, 1000);
    Sprite* box = nullptr;
    for (Sprite* b : instances(kSolidBlockList)) {
        if (value(*b, kSolidBlockOwner) == value(e, kObject162Id)) box = b;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, e.get_box_edge(0)) << "its solid box on it";
}

TEST_F(ElecvatorTest, ItCarriesARiderAndBacksOffRatherThanCrushThePlayer) {
    // The player's feet that many pixels above its top: riders are felt for
    // up to 4 pixels below their feet.
    struct Ride {
        int gap;
        int carried;  // pixels, in five ticks
    };
    for (const Ride r : {Ride{0, 5}, Ride{3, 5}, Ride{4, 0}}) {
        SCOPED_TRACE(r.gap);
        power(false);
        Sprite& e = elecvator(1000, 500, tokens(0));
        put_player_box(e.get_box_edge(0) + 4, e.get_box_edge(1) - r.gap);
        const int x = player().x;
        power(true);
        ticks(5);
        EXPECT_EQ(player().x, x + r.carried) << "carried along";
        e.destroy();
        for (Sprite* b : instances(kSolidBlockList)) b->destroy();
    }

    // Descending onto a player standing on a floor.
    Sprite& d = elecvator(1500, 500, "4,12,60,90,100,120,240,0,0");
    wall(1400, 660, 300, 50);
    put_player_box(d.get_box_edge(0), 660);
    set_value(player(), kMotherX, player().x);
    const int top = player().get_box_edge(1);
    ASSERT_GT(top, d.get_box_edge(3));
    const int py = player().y;
    ticks(60);
    EXPECT_FALSE(d.overlaps(player())) << "never in the player";
    EXPECT_EQ(player().y, py) << "the player is not pushed into the floor";
    EXPECT_LE(d.get_box_edge(3), top);
}

TEST_F(ElecvatorTest, OneThatStaysAtItsEndRecordsItOnceAndIsBuiltThereNextTime) {
    set_room("city", "13+");
    Sprite& e = elecvator(1000, 500, tokens(0, 1, 1));
    power(true);
    ticks(25);
    EXPECT_EQ(value(e, kObject162ElecvatorFixed), 1);
    EXPECT_TRUE(has_progress("12+elecvator"));
    frames.progress().set_double("12+elecvator", 5);
    power(false);
    ticks(10);
    EXPECT_EQ(e.x, 1020) << "it no longer moves";
    EXPECT_EQ(frames.progress().get_number("12+elecvator"), 5) << "written once";

    Sprite& again = mechanic(kKindElecvator, 1000, 700, tokens(0, 1, 1));
    set_value(again, kObject162ElecvatorFixed, 1);  // as the room set-up makes it
    ticks(2);  // set up, then placed once its solid box has joined
    EXPECT_EQ(again.x, 1020);
}

TEST_F(ElecvatorTest, OneShowingFrameSixIsDecoratedAtItsImagePoint) {
    Sprite& e = mechanic(kKindElecvator, 1000, 500, tokens(0));
    e.force_frame(6);
    Sprite& plain = mechanic(kKindElecvator, 1200, 500, tokens(0));
    tick();
    const std::vector<Sprite*> made = with_value(kEffectsList, kEffectsType, 37);
    ASSERT_EQ(made.size(), 1u) << "only the one on frame 6";
    const Sprite& d = *made[0];
    EXPECT_EQ(value(d, kEffectsVariable), value(e, kObject162Id));
    EXPECT_NE(value(d, kEffectsVariable), value(plain, kObject162Id));
    EXPECT_EQ(d.x, e.get_image_point_x(0));
    EXPECT_EQ(d.y, e.get_image_point_y(0));
    EXPECT_EQ(d.layer->index, kLayerCollisions);
    EXPECT_TRUE(d.is_animation("Default2"));
    EXPECT_EQ(d.get_frame(), 25);
}

// An elecvator moving one pixel a tick sideways into an enabled enemy that
// stands level with it, beside it: the enemy is pushed along, or, with a
// wall behind it, stays, and the elecvator backs off a quarter step (the
// back-off looks for solids and the player only, not for enemies).
TEST_F(ElecvatorTest, ItPushesEnemiesInItsWayOrBacksOffWhenTheyAreSqueezed) {
    struct Case {
        int direction;
        bool wall;
    };
    const Case cases[] = {{0, false}, {180, false}, {0, true}, {180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.wall));
        frames.process_destroy_queue();
        for (Sprite* o : instances(kObject162List)) {
            if (value(*o, kObject162Kind) == kKindElecvator) o->destroy();
        }
        for (Sprite* o : instances(kSolidBlockList)) o->destroy();
        for (Sprite* o : instances(kNpcList)) o->destroy();
        put_player(3000, 3000);
        power(false);
        Sprite& e = elecvator(1000, 500, tokens(c.direction));
        const int right = c.direction == 0;
        Sprite& pushed = place(create_NPC, 0, 0, kLayerSprites);
        set_value(pushed, kNpcEnabled, 1);
        // Level with it and touching the edge it moves towards.
        const int edge = right ? e.get_box_edge(2) : e.get_box_edge(0);
        const int width = pushed.get_box_edge(2) - pushed.get_box_edge(0);
        const int left = right ? edge : edge - width;
        pushed.set_position(pushed.x + left - pushed.get_box_edge(0),
                            pushed.y + e.get_box_edge(3) - pushed.get_box_edge(3));
        const int x = pushed.x;
        set_value(pushed, kNpcX, x);
        set_value(pushed, kNpcY, pushed.y);
        if (c.wall) wall(right ? left + width : left - 50, 400, 50, 200);
        power(true);
        tick();
        const int step = right ? 1 : -1;
        if (c.wall) {
            EXPECT_EQ(pushed.x, x) << "held at its last clear place";
            EXPECT_EQ(value(pushed, kNpcX), x);
            EXPECT_EQ(value(e, kObject162ElecvatorTravelled), 0.75) << "backed off a quarter step";
            EXPECT_EQ(e.x, 1000 + step);
            EXPECT_EQ(value(e, kObject162ElecvatorBlocked), 0);
            EXPECT_EQ(value(e, kObject162ElecvatorSqueezeHold), 1) << "squeezed: 2, then counted down";
        } else {
            EXPECT_EQ(pushed.x, x + step);
            EXPECT_EQ(value(pushed, kNpcX), x + step);
            EXPECT_EQ(e.x, 1000 + step);
            EXPECT_EQ(value(e, kObject162ElecvatorSqueezeHold), 0);
        }
    }
}

// The elecvator (36 pixels square from (1000, 500)) moves one pixel a tick
// sideways into the player standing level with it, beside it. The player is
// pushed along; with a wall behind him he stays at his last clear x and the
// elecvator backs off in quarter steps until it leaves him (path positions
// round half up: forward 0.25 is 1000, back 0.5 is 1000 too). A squeeze on
// the right side holds the riders for a further tick, one on the left not.
TEST_F(ElecvatorTest, ItPushesThePlayerAsideOrBacksOffWhenHeIsSqueezed) {
    struct Case {
        const char* name;
        int direction;
        bool wall;
        int player_x;  // after the tick, and his "x"
        double travelled;
        int x;
        double hold;
    };
    const Case cases[] = {
        {"right", 0, false, kRight + 17, 1, 1001, 0},
        {"left", 180, false, 983, 1, 999, 0},
        {"right, against a wall", 0, true, kRight + 16, 0.25, 1000, 1},
        {"left, against a wall", 180, true, 984, 0.5, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        power(false);
        put_player(3000, 3000);
        Sprite& e = elecvator(1000, 500, tokens(c.direction));
        const bool right = c.direction == 0;
        // Touching the edge it moves towards, his feet level with its bottom.
        const int start = right ? kRight + kStandingWidth / 2 : 1000 - kStandingWidth / 2;
        put_player(start, kBottom);
        if (c.wall) wall(right ? kRight + kStandingWidth : 1000 - kStandingWidth - 50, 400, 50, 200);
        power(true);
        tick();
        EXPECT_EQ(player().x, c.player_x);
        EXPECT_EQ(value(player(), kMotherX), c.player_x);
        EXPECT_EQ(value(e, kObject162ElecvatorTravelled), c.travelled);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(value(e, kObject162ElecvatorBlocked), 0);
        EXPECT_EQ(value(e, kObject162ElecvatorSqueezeHold), c.hold);
        e.destroy();
        for (Sprite* b : instances(kSolidBlockList)) b->destroy();  // the walls too
    }
}

// Enabled enemies standing on an elecvator that moves sideways ride along,
// each keeping its last x clear of solids; one that would ride into a wall
// stays, and a disabled one is left behind.
TEST_F(ElecvatorTest, EnabledEnemiesRideAlongUnlessTheyWouldEnterASolid) {
    struct Case {
        const char* name;
        double enabled;
        bool wall;
        int feet;  // its y: the elecvator's top is at 500
        int x;     // after the tick, and its "x"
    };
    const Case cases[] = {
        {"rides", 1, false, 500, 1017},
        {"a wall beside it", 1, true, 500, 1016},
        {"disabled", 0, false, 500, 1016},
        {"3 pixels above, within the feel below its feet", 1, false, 497, 1017},
        {"4 pixels above, beyond it", 1, false, 496, 1016},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        power(false);
        Sprite& e = elecvator(1000, 500, tokens(0));
        Sprite& rider = enemy(1016, c.feet, c.enabled);
        if (c.wall) wall(1032, 436, 50, 64);
        power(true);
        tick();
        EXPECT_EQ(e.x, 1001);
        EXPECT_EQ(rider.x, c.x);
        EXPECT_EQ(value(rider, kNpcX), c.x);
        EXPECT_EQ(rider.y, c.feet) << "back on its feet after the feel below";
        e.destroy();
        rider.destroy();
        for (Sprite* b : instances(kSolidBlockList)) b->destroy();  // the walls too
    }
}

// A rising elecvator lifts the player 2 pixels above its top and enemies
// onto its top edge, each keeping the new y as its last clear one. A
// ceiling over the rider puts him back, and the elecvator backs off until it
// leaves the player and solids (never for an enemy alone): half a step for
// the player, a quarter for an enemy. A descending one that meets an enemy
// below also backs off a quarter step.
TEST_F(ElecvatorTest, ItLiftsRidersOrBacksOffFromThoseItWouldCrush) {
    struct Case {
        const char* name;
        bool player_rides;
        int direction;
        int feet;  // the rider's feet before
        bool ceiling;
        int y;     // after the tick, and its "y"
        double travelled;
        int elecvator_y;
    };
    const Case cases[] = {
        {"the player on a rising one", true, 270, 500, false, 497, 1, 499},
        {"the player under a ceiling", true, 270, 500, true, 500, 0.5, 500},
        {"an enemy on a rising one", false, 270, 500, false, 499, 1, 499},
        {"an enemy under a ceiling", false, 270, 500, true, 500, 0.75, 499},
        {"an enemy below a descending one", false, 90, kBottom + kStandingHeight, false, kBottom + kStandingHeight, 0.75,
         501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        power(false);
        put_player(3000, 3000);
        Sprite& e = elecvator(1000, 500, tokens(c.direction));
        Sprite* rider = nullptr;
        if (c.player_rides) {
            put_player(1016, c.feet);
            rider = &player();
        } else {
            rider = &enemy(1016, c.feet);
        }
        // Its bottom edge on the rider's head.
        if (c.ceiling) wall(986, c.feet - kStandingHeight - 50, 60, 50);
        power(true);
        tick();
        EXPECT_EQ(rider->y, c.y);
        EXPECT_EQ(value(*rider, c.player_rides ? kMotherY : kNpcY), c.y);
        EXPECT_EQ(value(e, kObject162ElecvatorTravelled), c.travelled);
        EXPECT_EQ(e.y, c.elecvator_y);
        e.destroy();
        if (!c.player_rides) rider->destroy();
        for (Sprite* b : instances(kSolidBlockList)) b->destroy();  // the walls too
    }
}

// An elecvator that runs into a solid on its own, forward or on its way
// back, backs off along its path in quarter steps of the speed it moved
// at until clear; backing off from its return ends the return speed.
TEST_F(ElecvatorTest, ItBacksOffFromASolidInItsPathEitherWay) {
    struct Case {
        const char* name;
        bool powered;
        double travelled, return_speed;  // before
        int wall_left;
        double travelled_after;
        int x;
        double return_speed_after;
    };
    const Case cases[] = {
        // One step forward to 1 enters the wall at its right edge; back by
        // 0.25 each.
        {"forward", true, 0, 0, kRight, 0.25, 1000, 0},
        // Back at 120 a second: from 10 to 8 enters the wall ending at 1010;
        // forward again by 0.5 each.
        {"on its way back", false, 10, 116, 960, 9.5, 1010, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        power(false);
        Sprite& e = elecvator(1000, 500, tokens(0));
        set_value(e, kObject162ElecvatorTravelled, c.travelled);
        set_value(e, kObject162ElecvatorReturnSpeed, c.return_speed);
        e.set_x(1000 + static_cast<int>(c.travelled));
        Sprite& w = wall(c.wall_left, 480, 50, 80);
        power(c.powered);
        tick();
        EXPECT_EQ(value(e, kObject162ElecvatorTravelled), c.travelled_after);
        EXPECT_EQ(e.x, c.x);
        EXPECT_FALSE(e.overlaps(w));
        EXPECT_EQ(value(e, kObject162ElecvatorReturnSpeed), c.return_speed_after);
        EXPECT_EQ(value(e, kObject162ElecvatorSqueezeHold), 1) << "touched a solid";
        EXPECT_EQ(value(e, kObject162ElecvatorBlocked), 0);
        e.destroy();
        for (Sprite* b : instances(kSolidBlockList)) b->destroy();  // the wall too
    }
}

}  // namespace elecvators_test
