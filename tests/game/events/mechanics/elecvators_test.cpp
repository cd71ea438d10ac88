#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/mother.h"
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

}  // namespace elecvators_test
