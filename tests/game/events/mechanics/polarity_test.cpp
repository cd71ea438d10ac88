/*
 * These tests tick the level mechanics and check a polarity switch, the bars it flips and the nuts
 * at the bars' ends. The two sides meet in one working key, "polarityswitch": a pressed switch
 * inserts it, bars and nuts act on it in the next tick, and the mechanics then remove it. The
 * first fixture watches the switch produce that key. The second mostly inserts the key itself, and
 * one test joins a real switch to a bar to cover the one-tick delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/events/vocabulary/store_keys.h"
#include "mechanics_test_support.h"

namespace polarity_test {

using mechanics_test::MechanicsTest;

class PolaritySwitchTest : public MechanicsTest {
protected:
    // The player is parked far off before the first tick, so the switch is set up while nobody
    // stands on it.
    PolaritySwitchTest() : sw(mechanic(kKindPolaritySwitch, 500, 400)) {
        player().set_position(3000, 3000);
        tick();  // numbered and set up
    }
    // Puts the object's box on the tread, its bottom `dy` below the top.
    void stand(FrameObject& o, int dy = 0) {
        // Moves the object by the difference between wanted and present box edges, so its origin
        // does not matter. With the switch at y 400 and dy 0, the box bottom lands on 400 - 34 =
        // 366, and its left edge 10 pixels inside the switch's.
        o.set_position(o.x + sw.get_box_edge(0) + 10 - o.get_box_edge(0), o.y + sw.y - 34 + dy - o.get_box_edge(3));
    }
    // Only looks at the key and does not use it up. The bar fixture below has a pulse() that
    // inserts the same key instead.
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
        // Placing comes after the air and enabled values are set, so the single tick below judges
        // the complete case.
        stand(who, c.dy);
        tick();
        EXPECT_EQ(pulse(), c.presses);
        EXPECT_EQ(value(sw, kObject162SwitchDown), c.presses ? 1 : 0);
        if (c.presses) {
            EXPECT_EQ(sw.get_frame(), 1) << "held down";
        }
        who.set_position(3000, 3000);
        if (c.enemy) who.destroy();
        // The switch has to come up between cases, because a switch still held down would give the
        // next case no pulse.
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
    // Leaving the tread raises the switch without a pulse, and this one tick is enough to make the
    // next press count.
    tick();
    EXPECT_FALSE(pulse());
    stand(player());
    tick();
    EXPECT_TRUE(pulse());
}

}  // namespace polarity_test

namespace polarity_bars_test {

using mechanics_test::MechanicsTest;

// Bars 64 wide (the placeholder's 32 scaled by 2) at angle 0 unless given,
// set up over the two ticks their nuts take.
class PolarityBarTest : public MechanicsTest {
protected:
    PolarityBarTest() {
        put_player(3000, 3000);
        for (LevelFlag f : {LevelFlag::kGameplay, LevelFlag::kLevelMechanics, LevelFlag::kWrenchMoves}) {
            set_flag(frames, f, true);
        }
    }
    // The width of 64 puts the far end 64 pixels from the pivot along the angle: a bar at (320,
    // 320) ends at (384, 320) for angle 0 and at (320, 384) for 90. It starts hidden so that a
    // test can see set-up show it.
    Sprite& bar(int x, int y, bool blue, float angle = 0) {
        Sprite& b = mechanic(kKindPolarityBar, x, y);
        b.set_animation(blue ? "Blue Bar" : "Red Bar");
        set_value(b, kObject162BarPolarity, blue ? 1 : -1);
        b.set_width(64);
        b.set_angle(angle);
        b.set_visible(false);
        return b;
    }
    // Holds parts that a test placed itself as well as those a bar made, so counts have to allow
    // for both.
    std::vector<Sprite*> nuts() { return with_value(kObject162List, kObject162Kind, kKindPart); }
    Sprite* nut_at(int x, int y) {
        // Needs an exact position match and passes over destroyed nuts. If two nuts share a place,
        // the first in the list is returned.
        for (Sprite* n : nuts()) {
            if (n->x == x && n->y == y && !is_destroyed(*n)) return n;
        }
        return nullptr;
    }
    // Stands in for a press. The value 0 carries nothing, since the presence of the key is the
    // signal.
    void pulse() { frames.working().insert_double("polarityswitch", 0); }
    int sparks() {
        int n = 0;
        for (Sprite* e : instances(kEffectsList)) n += value(*e, kEffectsType) == kPolaritySparkEffect ? 1 : 0;
        return n;
    }
};

TEST_F(PolarityBarTest, ItsNutsComeOneTickApartWithItsLabelsAndTheFarOneOnlyWhereNoPartStands) {
    struct Case {
        const char* name;
        bool blue;
        int existing_x;  // a part already there; 0 none
        bool far_made;
    } cases[] = {
        {"blue, free far end", true, 0, true},
        {"red, free far end", false, 0, true},
        {"a part on the far end", true, 384, false},
        {"a part a pixel off the far end", true, 385, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is destroyed between cases, so each gets its own row (320, 480, 640, 800) to
        // keep one case's nuts off the next case's far end.
        const int y = 320 + 160 * row++;
        if (c.existing_x != 0) set_value(mechanic(kKindPart, c.existing_x, y), kObject162Setup, 3);
        Sprite& b = bar(320, y, c.blue);
        const char* label = c.blue ? "Plus Nut" : "Minus Nut";
        tick();
        EXPECT_TRUE(b.is_visible());
        EXPECT_EQ(value(b, kObject162Setup), 3);
        Sprite* pivot = nut_at(320, y);
        ASSERT_NE(pivot, nullptr) << "the pivot nut, on its set-up tick";
        EXPECT_TRUE(pivot->is_animation(label));
        EXPECT_EQ(value(*pivot, kObject162Setup), kSetupDone) << "kept from the numbering";
        // Passes when the far end is empty, or when the case itself put a part there.
        EXPECT_EQ(nut_at(384, y) == nullptr || c.existing_x == 384, true) << "no far nut yet";
        tick();
        EXPECT_EQ(value(b, kObject162Setup), 4);
        // The label tells a nut made by the bar from the part placed beforehand, which would also
        // be found at 384 but does not carry the label.
        const bool far_made = nut_at(384, y) != nullptr && nut_at(384, y)->is_animation(label);
        EXPECT_EQ(far_made, c.far_made);
        EXPECT_EQ(value(*pivot, kObject162NutMode), 0) << "its own set-up read the mode";
    }
}

TEST_F(PolarityBarTest, ThePivotNutIsMadeEvenOnAnExistingNutAndSnapsToTheGrid) {
    set_value(mechanic(kKindPart, 320, 320), kObject162Setup, 3);
    bar(320, 320, true);
    Sprite& off_grid = bar(500, 505, false, 90);
    ticks(2);
    int at_pivot = 0;
    for (Sprite* n : nuts()) at_pivot += n->x == 320 && n->y == 320 ? 1 : 0;
    // The part placed above plus the bar's own pivot nut. Unlike the far end, the pivot is not
    // skipped when a part is already there.
    EXPECT_EQ(at_pivot, 2);
    // Both coordinates go to the nearest multiple of 16: 500 / 16 is 31.25, giving 31 * 16 = 496,
    // and 505 / 16 is about 31.6, giving 32 * 16 = 512.
    EXPECT_NE(nut_at(496, 512), nullptr) << "(500, 505) on the 16-pixel grid";
    EXPECT_NE(nut_at(496, 576), nullptr) << "the far end (500, 569) on the grid";
    EXPECT_EQ(value(off_grid, kObject162Setup), 4);
}

TEST_F(PolarityBarTest, EveryPulseTurnsEachBarEndOverEndAndChangesItsColourOnce) {
    Sprite& blue = bar(320, 320, true);
    Sprite& red = bar(320, 480, false, 90);
    ticks(2);
    pulse();
    tick();
    EXPECT_FALSE(has_working("polarityswitch")) << "removed by the mechanics after its readers";
    // A flip moves the pivot to the old far end and adds 180 degrees, so the bar covers the same
    // stretch: from 320 with angle 0 to 384 with angle 180. The second pulse further down brings
    // it back to 320.
    EXPECT_EQ(blue.x, 384);
    EXPECT_EQ(blue.y, 320);
    EXPECT_EQ(blue.get_angle(), 180);
    EXPECT_TRUE(blue.is_animation("Red Bar"));
    EXPECT_EQ(red.x, 320);
    EXPECT_EQ(red.y, 544);
    EXPECT_EQ(red.get_angle(), 270);
    EXPECT_TRUE(red.is_animation("Blue Bar"));
    EXPECT_EQ(value(blue, kObject162BarPolarity), 1) << "the polarity stays";
    tick();
    EXPECT_TRUE(blue.is_animation("Red Bar")) << "one pulse, one flip";
    pulse();
    tick();
    EXPECT_EQ(blue.x, 320);
    EXPECT_TRUE(blue.is_animation("Blue Bar"));
    EXPECT_TRUE(red.is_animation("Red Bar"));
    EXPECT_EQ(red.y, 480);
}

TEST_F(PolarityBarTest, OnePressFlipsTheBarsAndTheNutsOnceAndTheMinusNutMoves) {
    Sprite& b = bar(320, 320, true);
    Sprite& sw = mechanic(kKindPolaritySwitch, 1000, 400);
    // Covers the two set-up ticks of the bar and leaves one for the nut made last.
    ticks(3);
    Sprite* pivot = nut_at(320, 320);
    ASSERT_NE(pivot, nullptr);
    // The player steps onto the switch and stays there.
    player().set_position(player().x + sw.get_box_edge(0) + 10 - player().get_box_edge(0),
                          player().y + sw.y - 34 - player().get_box_edge(3));
    // The switch inserts the key too late for this tick's readers, so the bar is still blue here
    // and flips one tick later.
    tick();
    EXPECT_TRUE(has_working("polarityswitch"));
    EXPECT_TRUE(b.is_animation("Blue Bar")) << "read from the next tick on";
    tick();
    EXPECT_TRUE(b.is_animation("Red Bar"));
    EXPECT_TRUE(pivot->is_animation("Minus Nut"));
    EXPECT_EQ(value(*pivot, kObject162NutSpeed), 1) << "the new minus nut is switched on";
    // The player is still on the tread. A second pulse from the held switch would turn the bar
    // blue again.
    ticks(3);
    EXPECT_TRUE(b.is_animation("Red Bar"));
    EXPECT_TRUE(pivot->is_animation("Minus Nut"));
}

TEST_F(PolarityBarTest, UnlinkedBarsTakeTwiceTheirImageHeightAndSparkEveryHalfSecond) {
    Sprite& unlinked = bar(320, 320, true);
    Sprite& linked = bar(320, 480, true);
    // The link is set by hand, and the hanging state keeps it alive through the first tick. The
    // height of 5 shows that a linked bar's height is left alone.
    set_value(player(), kMotherMove1, kPlayerHangingFromWrench);
    set_value(linked, kObject162BarActive, 1);
    linked.set_height(5);
    tick();
    EXPECT_EQ(unlinked.get_height(), 64);
    EXPECT_EQ(linked.get_height(), 5);
    set_value(player(), kMotherMove1, 0);
    tick();
    EXPECT_EQ(value(linked, kObject162BarActive), 0) << "unlinked when the player lets go";
    EXPECT_EQ(sparks(), 0);
    // With the two ticks above this makes ten, when each bar throws its first spark. The next pair
    // is due 30 ticks later, hence 29 quiet ticks and then one more.
    ticks(8);
    EXPECT_EQ(sparks(), 2) << "the first spark of each bar, ten ticks after set-up";
    Sprite* spark = instances(kEffectsList).back();
    EXPECT_EQ(value(*spark, kEffectsMoveSpeed), 1000);
    EXPECT_EQ(value(*spark, kEffectsVariable), 64);
    EXPECT_EQ(value(*spark, kEffectsVariable3), 1);
    ticks(29);
    EXPECT_EQ(sparks(), 2);
    tick();
    EXPECT_EQ(sparks(), 4);
}

TEST_F(PolarityBarTest, APulseLinksTheBarsByTheHeldNutOnlyWithTheUpgradedWrench) {
    for (double wrench : {1.0, 2.0}) {
        SCOPED_TRACE(wrench);
        frames.progress().set_double("wrenchplus", wrench);
        frames.progress().insert_double("wrenchplus", wrench);
        // Remembers what existed before this round, so the clean-up can destroy the bars, the held
        // part and the nuts the bars made without listing them.
        const std::vector<Sprite*> before = instances(kObject162List);
        // The flip carries this bar's pivot from 400 to 464, six pixels from the held nut at 470.
        // The other bar goes from 600 to 664 and stays out of reach.
        Sprite& near = bar(400, 320, true);
        Sprite& far = bar(600, 320, true);
        ticks(2);
        // The pulse flips the bars first: the near bar then lies at its far
        // end, by the held nut.
        Sprite& held = mechanic(kKindPart, 470, 320);
        set_value(held, kObject162Setup, 3);
        set_value(held, kObject162HangPointInUse, 2);
        set_value(player(), kMotherMove1, kPlayerHangingFromWrench);
        // This value is used up by a successful link: it falls to 0 with wrench 2 and is still 1
        // with wrench 1.
        set_value(player(), kMotherMove7, 1);
        pulse();
        tick();
        const bool linked = wrench >= 2;
        EXPECT_EQ(value(near, kObject162BarActive), linked ? 1 : 0);
        EXPECT_EQ(value(far, kObject162BarActive), 0);
        EXPECT_EQ(value(player(), kMotherMove7), linked ? 0 : 1);
        if (linked) {
            EXPECT_EQ(value(player_sprite_(), kRobinSwingX), 470);
            EXPECT_EQ(value(held, kObject162HangPointInUse), 1);
        }
        EXPECT_TRUE(near.is_animation("Red Bar")) << "the pulse flips the bars either way";
        for (Sprite* o : instances(kObject162List)) {
            if (std::find(before.begin(), before.end(), o) == before.end()) o->destroy();
        }
        // The player lets go before the next wrench value is tried, so no hanging state carries
        // over.
        set_value(player(), kMotherMove1, 0);
        tick();
    }
}

}  // namespace polarity_bars_test
