/*
 * Puts the player in the middle of a held wrench swing and runs update_wrench_spin on it, checking
 * when the swing turns into a spin, how long the spin loops, what its hit box carries and how it
 * fills the launcher's charge. State goes in as values on the player, input and launcher objects
 * and as keys in the stores, and results are read back the same way or from the objects made. The
 * tests with case tables end a row by resetting the player and committing the new instances, so
 * the next row starts from a fresh swing and counts its own objects.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/randoms.h"
#include "tools_test_support.h"

namespace wrench_spin_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// The player at (500, 400) facing right, on a swing whose button has been
// held since it began.
class SpinTest : public CharacterFixture {
public:
    SpinTest() {
        bank.add_sound(17);
        swing_held();
    }
    // A turn into the spin needs all of this at once: the attack state, 2 in Move3, a hold longer
    // than the tick of the press, and frame 5. The first test breaks these one at a time.
    void swing_held() {
        set_value(player(), kMotherMove1, kStateWrenchAttack);
        set_value(player(), kMotherMove3, 2);
        robin().set_animation("Wrench Attack");
        robin().force_frame(5);
        set_value(input(), kInputHelperAttackHeld, 8);
    }
    // Stack slots 1 to n holding the items given.
    void stack(std::vector<double> items) {
        // The old keys go first because the lists differ in length: after {5, 3, 5}, a list of one
        // item would otherwise leave slots 2 and 3 filled and lengthen the spin.
        Hashtable& p = progress(frames).table();
        for (const char* key : {"stackactive", "stackslot1", "stackslot2", "stackslot3"}) p.remove(key);
        p.insert_double("stackactive", static_cast<double>(items.size()));
        int slot = 1;
        for (double item : items) p.insert_double("stackslot" + std::to_string(slot++), item);
    }
    bool spinning() { return value(player(), kMotherMove1) == kStateWrenchSpin; }
    std::vector<Sprite*> spin_boxes() {
        std::vector<Sprite*> boxes;
        for (Sprite* s : made(kRandomsList)) {
            // Value6 tells the spin's box from other objects in the same list.
            if (value(*s, kRandomsValue6) == kWrenchSpin) boxes.push_back(s);
        }
        return boxes;
    }
};

TEST_F(SpinTest, AHeldSwingTurnsIntoASpinFromItsFrame5OnDryLand) {
    struct Case {
        const char* name;
        double attack;
        double move3;
        int frame;
        double water;
        bool spins;
    };
    const Case cases[] = {
        {"held", 8, 2, 5, 0, true},
        {"pressed this tick", 60 * kTick, 2, 5, 0, false},
        {"let go during the swing", 8, 0, 5, 0, false},
        {"frame 4", 8, 2, 4, 0, false},
        {"in water", 8, 2, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full swing is set up first and the row's values are written over it; the other way
        // round, swing_held would undo the row's hold, Move3 and frame.
        swing_held();
        set_value(input(), kInputHelperAttackHeld, c.attack);
        set_value(player(), kMotherMove3, c.move3);
        set_value(player(), kMotherWater, c.water);
        robin().force_frame(c.frame);
        update_wrench_spin(frames);
        EXPECT_EQ(spinning(), c.spins);
        if (c.spins) {
            EXPECT_TRUE(robin().is_animation("Wrench Spin"));
            EXPECT_EQ(robin().get_frame(), 5) << "held on the loop, not sent to its end";
            EXPECT_EQ(spin_boxes().size(), 1u);
        }
        // The player must leave the spin state and the box must leave the new instances, or the
        // next row's count of one box would include this one.
        call_routine(frames, kResetPlayerState);
        frames.commit_new_instances();
    }
}

// The length is 30 plus 20 for an item 5: {5, 3, 5} gives 30 + 2 * 20 = 70, the 3 adding nothing.
// With the build switch at 1 a single item 5 gives 70 instead of 50.
TEST_F(SpinTest, TheSpinLastsLongerWithEachItem5SlotUnlessTheDemoFixesIt) {
    struct Case {
        const char* name;
        std::vector<double> items;
        double demo;
        double length;
    };
    const Case cases[] = {
        {"no items", {}, 0, 30},
        {"one item 5", {5}, 0, 50},
        {"two of three", {5, 3, 5}, 0, 70},
        {"the demo", {5}, 1, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack(c.items);
        set_global(frames, kGlobalBuildSwitch, c.demo);
        swing_held();
        update_wrench_spin(frames);
        ASSERT_TRUE(spinning());
        // The loop goes on one tick short of the length and ends at it.
        set_value(player(), kMotherMove2, c.length - 1);
        // Frame 9 is where the loop turns back. With one item 5, a Move2 of 49 sends the sprite
        // back to frame 5, while 50 leaves it on 9 to finish.
        robin().force_frame(9);
        update_wrench_spin(frames);
        EXPECT_EQ(robin().get_frame(), 5);
        set_value(player(), kMotherMove2, c.length);
        robin().force_frame(9);
        update_wrench_spin(frames);
        EXPECT_EQ(robin().get_frame(), 9);
        call_routine(frames, kResetPlayerState);
        frames.commit_new_instances();
    }
}

TEST_F(SpinTest, LettingGoSendsTheSpinToItsEndOnTheSameTick) {
    update_wrench_spin(frames);
    robin().force_frame(7);
    // Move2 is far below the length of 30, so the end can come only from the release. The routine
    // moves the counter up to 30 as well as setting frame 9, so later ticks see the spin as over.
    set_value(player(), kMotherMove2, 3);
    release_attack();
    update_wrench_spin(frames);
    EXPECT_EQ(robin().get_frame(), 9);
    EXPECT_EQ(value(player(), kMotherMove2), 30);
}

TEST_F(SpinTest, APressDuringTheSpinAsksForAnotherAttack) {
    update_wrench_spin(frames);
    // The update that begins the spin must leave Move6 at 0, which shows that the held button does
    // not count as a new press.
    EXPECT_EQ(value(player(), kMotherMove6), 0);
    press_attack();
    update_wrench_spin(frames);
    EXPECT_EQ(value(player(), kMotherMove6), 1);
}

TEST_F(SpinTest, TheSpinHitBoxDamageCountsItem3SlotsEvenWithTheCheatKey) {
    struct Case {
        double direction;
        std::vector<double> items;
        bool cheat;
        double damage;
    };
    // Damage is 8 plus 3 for an item 3: two give 14, and one gives 11 with the cheat key present,
    // so the key changes nothing. The loop does not take that key out again, so its row stays
    // last.
    const Case cases[] = {{1, {}, false, 8}, {-1, {3, 3}, false, 14}, {1, {3}, true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        stack(c.items);
        if (c.cheat) working(frames).insert(kCheatWrench, 1);
        set_value(player(), kMotherDirection, c.direction);
        swing_held();
        update_wrench_spin(frames);
        const auto boxes = spin_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        const Sprite& box = *boxes[0];
        EXPECT_EQ(value(box, kRandomsValue2), c.damage);
        EXPECT_EQ(value(box, kRandomsValue4), 5);
        // The box sits 25 ahead of the player, at 525 facing right and 475 facing left.
        EXPECT_EQ(box.exact_x, 500 + c.direction * 25);
        EXPECT_EQ(box.exact_y, 400 - 54);
        EXPECT_EQ(box.get_angle(), c.direction == 1 ? 90 : 270) << "-90 facing left";
        EXPECT_EQ(box.get_scaled_width(), 120);
        EXPECT_TRUE(store().has(kWrenchAttacked));
        call_routine(frames, kResetPlayerState);
        frames.commit_new_instances();
    }
}

TEST_F(SpinTest, AWrenchOfLevel2ChargesUpToExactlyFullWithSparks) {
    struct Case {
        double level;
        double charge_before;
        double charge_after;
        bool sparks;
    };
    // One tick adds 1650 * kTick. From 990 that would pass the limit, so the charge stops at 1000;
    // a charge already at 1000 makes no sparks and leaves the decay value at 300.
    const Case cases[] = {
        {1, 0, 0, false},
        {2, 0, 1650 * kTick, true},
        {3, 990, 1000, true},
        {2, 1000, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.charge_before);
        progress(frames).set(kWrenchPlus, c.level);
        set_value(launcher(), kOverlayCharge, c.charge_before);
        set_value(launcher(), kOverlayChargeDecay, 300);
        // Unset timers let a row meet the level as if no timed effect had run in the rows before
        // it.
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        swing_held();
        update_wrench_spin(frames);
        EXPECT_NEAR(value(launcher(), kOverlayCharge), c.charge_after, 1e-9);
        EXPECT_EQ(value(launcher(), kOverlayChargeDecay), c.sparks ? 0 : 300);
        const auto effects = made(kEffectsList);
        // Four sparks converging on the wrench and the glow at it.
        ASSERT_EQ(effects.size(), c.sparks ? 5u : 0u);
        if (c.sparks) {
            const double wx = robin().exact_x + 60;
            const double wy = robin().exact_y - 50;
            // The sparks come first in the list and the glow is the fifth, so the loop stops at
            // four.
            for (int i = 0; i < 4; ++i) {
                const Sprite& spark = *effects[static_cast<std::size_t>(i)];
                EXPECT_NEAR(std::hypot(spark.exact_x - wx, spark.exact_y - wy), 256, 1.5);
                EXPECT_EQ(value(spark, kEffectsMoveSpeed), 1600);
            }
            EXPECT_EQ(robin().get_frame(), 9) << "the burst leaves the sprite on frame 9 for the tick";
        }
        call_routine(frames, kResetPlayerState);
        frames.commit_new_instances();
    }
}

}  // namespace wrench_spin_test
