#include <gtest/gtest.h>

#include <string>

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

class ElecvatorTest : public MechanicsTest {
protected:
    ElecvatorTest() { put_player(3000, 3000); }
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
    Sprite& e = elecvator(1000, 500, tokens(0));
    put_player_box(e.get_box_edge(0) + 4, e.get_box_edge(1));
    const int x = player().x;
    power(true);
    ticks(5);
    EXPECT_EQ(player().x, x + 5) << "carried along";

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

}  // namespace elecvators_test
