#include <gtest/gtest.h>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/vocabulary/store_keys.h"
#include "mechanics_test_support.h"

namespace polarity_test {

using mechanics_test::MechanicsTest;

class PolaritySwitchTest : public MechanicsTest {
protected:
    PolaritySwitchTest() : sw(mechanic(kKindPolaritySwitch, 500, 400)) {
        player().set_position(3000, 3000);
        tick();  // numbered and set up
    }
    // Puts the object's box on the tread, its bottom `dy` below the top.
    void stand(FrameObject& o, int dy = 0) {
        o.set_position(o.x + sw.get_box_edge(0) + 10 - o.get_box_edge(0), o.y + sw.y - 34 + dy - o.get_box_edge(3));
    }
    bool pulse() { return has_working("polarityswitch"); }
    Sprite& sw;
};

TEST_F(PolaritySwitchTest, WhoStandsOnTheTreadPressesTheSwitch) {
    struct Case {
        const char* name;
        bool enemy;
        double air;
        double enabled;
        int dy;
        bool presses;
    } cases[] = {
        {"player on the tread", false, 0, 1, 0, true},
        {"player in the air", false, 1, 1, 0, false},
        {"player a pixel above", false, 0, 1, -1, false},
        {"player a pixel below", false, 0, 1, 1, false},
        {"enabled enemy", true, 0, 1, 0, true},
        {"disabled enemy", true, 0, 0, 0, false},
        {"enemy in the air", true, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& who = c.enemy ? place(create_NPC, 0, 0) : player();
        set_value(who, c.enemy ? kNpcAir : kMotherAir, c.air);
        if (c.enemy) set_value(who, kNpcEnabled, c.enabled);
        stand(who, c.dy);
        tick();
        EXPECT_EQ(pulse(), c.presses);
        EXPECT_EQ(value(sw, kObject162SwitchDown), c.presses ? 1 : 0);
        if (c.presses) {
            EXPECT_EQ(sw.get_frame(), 1) << "held down";
        }
        who.set_position(3000, 3000);
        if (c.enemy) who.destroy();
        ticks(2);
        EXPECT_EQ(value(sw, kObject162SwitchDown), 0) << "up again once left";
    }
}

TEST_F(PolaritySwitchTest, APressGivesOnePulseUntilTheSwitchComesUpAgain) {
    stand(player());
    tick();
    EXPECT_TRUE(pulse());
    ticks(3);
    EXPECT_FALSE(pulse()) << "held down: no new pulse";
    player().set_position(3000, 3000);
    tick();
    EXPECT_FALSE(pulse());
    stand(player());
    tick();
    EXPECT_TRUE(pulse());
}

}  // namespace polarity_test
