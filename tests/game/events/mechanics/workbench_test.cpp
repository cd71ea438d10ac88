/*
 * Checks how a press at a workbench becomes a page request. The player must be at a bench and the
 * press must be fresh; the tick then writes the page to "newpause" and the bench's number to
 * "contramerchant" in the working data, and freezes the player. The progress key "firstworkbench"
 * separates the first use, which asks for page 27, from later ones, which ask for 11.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "mechanics_test_support.h"

namespace workbench_test {

using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class WorkbenchTest : public MechanicsTest {
protected:
    WorkbenchTest() { put_player(3000, 3000); }
    Sprite& bench(double number) {
        Sprite& b = mechanic(kKindFirstWorkbench, 1000, 400);
        set_value(b, kObject162WorkbenchNumber, number);
        return b;
    }
    // The player is at the bench (the interaction prompt marks it) and
    // presses down this many sixtieths of a second ago.
    void press_at(Sprite& b, double ramp) {
        // Each tick clears the prompt at its end, so this has to be called again before every tick
        // that should open a bench.
        set_value(b, kObject162WorkbenchPrompt, 1);
        set_value(input_helper(frames), kInputHelperVerticalRamp, ramp);
    }
    bool has(const std::string& key) { return frames.working().has_key(key); }
    double working_number(const std::string& key) { return frames.working().get_number(key); }
};

TEST_F(WorkbenchTest, TheFirstUseAsksForTheFirstUsePageAndLaterUsesForTheWorkbench) {
    Sprite& b = bench(3);
    press_at(b, 4);
    tick();
    EXPECT_EQ(working_number("newpause"), 27);
    EXPECT_EQ(working_number("contramerchant"), 3);
    EXPECT_TRUE(has_progress("firstworkbench"));
    // A ramp of 10 counts as held down, so the same press cannot open the bench a second time.
    EXPECT_EQ(value(input_helper(frames), kInputHelperVerticalRamp), 10) << "the press is used up";
    EXPECT_EQ(value(player(), kMotherStop), 1) << "frozen";
    EXPECT_EQ(value(player(), kMotherMove1), 54);
    EXPECT_EQ(player_sprite_().get_animation_name(), "Stills");
    EXPECT_EQ(value(b, kObject162WorkbenchPrompt), 0) << "cleared at the end of every tick";

    // A request already present would stay on a later use, so it has to be removed before the new
    // page can be seen. The zeroed number likewise proves that 3 is written again.
    frames.working().remove("newpause");
    frames.working().set_double("contramerchant", 0);
    Sprite& other = bench(8);
    set_value(other, kObject162WorkbenchPrompt, 1);
    press_at(b, 1);
    tick();
    EXPECT_EQ(working_number("newpause"), 11);
    EXPECT_EQ(working_number("contramerchant"), 3) << "the first usable bench";
}

// A ramp above 0 and below 10 is a fresh press, so 9.5 opens the bench and 10 does not. The other
// input counts ticks held: 60 * kTick is 1, its first tick, while 2 is too late. Lacking the
// prompt or having the build switch on blocks even a fresh press.
TEST_F(WorkbenchTest, OnlyAFreshPressAtAUsableBenchOpensIt) {
    struct Case {
        const char* name;
        double ramp;
        double extra;
        double prompt;
        double build_switch;
        bool opens;
    };
    for (const Case& c : {Case{"down pressed", 9.5, 0, 1, 0, true}, Case{"bit 512 this tick", 0, 60 * kTick, 1, 0, true},
                          Case{"held down", 10, 0, 1, 0, false}, Case{"bit 512 held", 0, 2, 1, 0, false},
                          Case{"not at the bench", 5, 0, 0, 0, false}, Case{"build switch", 5, 0, 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        Sprite& b = bench(3);
        set_value(b, kObject162WorkbenchPrompt, c.prompt);
        set_value(input_helper(frames), kInputHelperVerticalRamp, c.ramp);
        set_value(input_helper(frames), kInputHelperExtraHeld, c.extra);
        set_global(frames, kGlobalBuildSwitch, c.build_switch);
        tick();
        EXPECT_EQ(has("newpause"), c.opens);
        frames.working().remove("newpause");
        frames.dispose_instance(&b);
    }
}

TEST_F(WorkbenchTest, AnEarlierRequestStaysButTheFirstUseTakesItsPage) {
    // The key counts by being present, not by its value: 0 already marks the first use as done, so
    // the earlier request of 5 stays.
    frames.progress().insert_double("firstworkbench", 0);
    frames.working().insert_double("newpause", 5);
    Sprite& b = bench(3);
    press_at(b, 2);
    tick();
    EXPECT_EQ(working_number("newpause"), 5);
    // Without the key the next press is a first use again, and that one replaces the waiting
    // request with 27.
    frames.progress().remove("firstworkbench");
    press_at(b, 2);
    tick();
    EXPECT_EQ(working_number("newpause"), 27);
}

}  // namespace workbench_test
