/*
 * Checks the warp stations, where role 0 is a display and role 1 a selector. The room's area
 * marker decides the display's frame, and the selector takes that number as its first destination.
 * Each exact step signal on the player's sprite then moves the selector to another destination,
 * guided by the "warps" list in the progress data. A step also starts a short spin that ends with
 * a click. The selector's frame follows its destination one tick later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace warps_test {

using level_frame::TestSoundBank;
using mechanics_test::MechanicsTest;

constexpr int kClick = 14;

class WarpTest : public MechanicsTest {
protected:
    // The volume entry and the registered sound let the tests see the click as a channel in the
    // sound bank.
    WarpTest() {
        put_player(3000, 3000);
        frames.working().insert_double("basefx_vol", 1);
        sounds.add_sound(kClick);
    }
    // The room's area marker (a walk-in door) names the area.
    void in_area(const std::string& area) { mechanic(kKindWalkInDoor, 0, 0, area + ",1"); }
    Sprite& warp(double role) {
        Sprite& w = mechanic(kKindWarpStation, 800, 400);
        set_value(w, kObject162WarpRole, role);
        return w;
    }
    void signal(const std::string& text) { set_string(player_sprite_(), kRobinStrInteract, text); }
    const std::string& signal_left() { return string(player_sprite_(), kRobinStrInteract); }
    void warps(const std::string& flags) { frames.progress().insert_string("warps", flags); }
    TestSoundBank sounds;
};

TEST_F(WarpTest, TheDisplayShowsItsAreaAndTheSelectorStartsThere) {
    struct Case {
        const char* area;
        int frame;
    };
    for (const Case& c : {Case{"blocky", 1}, Case{"wood", 4}, Case{"descent", 8}}) {
        SCOPED_TRACE(c.area);
        in_area(c.area);
        Sprite& display = warp(0);
        Sprite& selector = warp(1);
        tick();
        EXPECT_EQ(display.get_frame(), c.frame);
        // Display and selector agree within one tick, so the selector reads the number after the
        // display has found it.
        EXPECT_EQ(value(selector, kObject162WarpDestination), c.frame);
        EXPECT_EQ(value(selector, kObject162WarpStarted), 1);
        tick();
        EXPECT_EQ(selector.get_frame(), c.frame);
        for (Sprite* o : instances(kObject162List)) {
            // The old area marker has to go, or the next case would hold two markers naming
            // different areas. Parts are left alone.
            if (value(*o, kObject162Kind) != kKindPart) frames.dispose_instance(o);
        }
    }
}

TEST_F(WarpTest, AnUnknownAreaKeepsTheDisplayAndStartsTheSelectorOnTheLastFrameHeld) {
    in_area("nowhere");
    Sprite& display = warp(0);
    display.force_frame(6);
    Sprite& selector = warp(1);
    // The selector starts from this global, not from the display's own frame: with 3 here and the
    // display on 6, it starts on 3.
    set_global(frames, kGlobalCounter, 3);
    tick();
    EXPECT_EQ(display.get_frame(), 6);
    EXPECT_EQ(value(selector, kObject162WarpDestination), 3);
}

// From 4 in "wood" the step passes the locked entries and wraps to 1. In "blocky" only 1 is open:
// the step passes 2 to 7, which is the limit of six, and lands on 8 although that is locked. In
// "desert" the step from 4 skips the locked 5 and lands on 6.
TEST_F(WarpTest, EachSignalStepsPastAtMostSixLockedDestinationsAndWraps) {
    struct Case {
        const char* area;
        const char* warps;
        std::vector<double> destinations;  // after each signal
    };
    const std::vector<Case> cases = {
        {"wood", "1,1,1,1,0,0,0,0,0,0", {1, 2, 3, 4, 1}},
        {"blocky", "1,0,0,0,0,0,0,0,0,0", {8, 1, 8}},
        {"desert", "1,1,1,1,0,1,0,0,0,0", {3, 4, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warps);
        frames.progress().remove("warps");
        warps(c.warps);
        in_area(c.area);
        warp(0);
        Sprite& selector = warp(1);
        tick();
        std::vector<double> seen;
        for (std::size_t i = 0; i < c.destinations.size(); ++i) {
            signal("55198,roadblock");
            tick();
            EXPECT_EQ(signal_left(), "");
            seen.push_back(value(selector, kObject162WarpDestination));
        }
        EXPECT_EQ(seen, c.destinations);
        tick();
        // The last step changed the destination only, so one more tick is needed before the frame
        // can be compared.
        EXPECT_EQ(selector.get_frame(), c.destinations.back()) << "shown from the next tick";
        for (Sprite* o : instances(kObject162List)) {
            if (value(*o, kObject162Kind) != kKindPart) frames.dispose_instance(o);
        }
    }
}

// With just a display in the room the signal stays untouched. With a selector present, the extra
// ",1" spoils the match, so the text stays and the destination remains 4.
TEST_F(WarpTest, OnlyTheExactSignalStepsAndOnlySelectorsUseItUp) {
    warps("1,1,1,1,0,0,0,0,0,0");
    in_area("wood");
    warp(0);
    tick();
    signal("55198,roadblock");
    tick();
    EXPECT_EQ(signal_left(), "55198,roadblock") << "no selector in the room";
    signal("");

    Sprite& selector = warp(1);
    tick();
    signal("55198,roadblock,1");
    tick();
    EXPECT_EQ(signal_left(), "55198,roadblock,1");
    EXPECT_EQ(value(selector, kObject162WarpDestination), 4);
}

TEST_F(WarpTest, AStepSpinsTheSelectorForAQuarterSecondAndClicksOnce) {
    warps("1,1,1,1,0,0,0,0,0,0");
    in_area("wood");
    Sprite& selector = warp(1);
    tick();
    signal("55198,roadblock");
    tick();
    // The spin starts at 360 and falls by 1440 a second, or 24 a tick, and the first step is taken
    // in the tick of the signal: 336 is left.
    EXPECT_DOUBLE_EQ(value(selector, kObject162WarpSpin), 360 - 1440.0 / 60);
    int spinning = 1;
    while (value(selector, kObject162WarpSpin) > 0 && spinning < 100) {
        EXPECT_EQ(TestSoundBank::channel_of(kClick), -1);
        tick();
        ++spinning;
    }
    // 360 / 24 gives 15 ticks, a quarter of a second, counting the tick of the signal. The loop
    // has checked that no click plays while any spin is left.
    EXPECT_EQ(spinning, 15);
    ASSERT_NE(TestSoundBank::channel_of(kClick), -1);
    EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(kClick), 1.5);
    // Forgets the click just heard, so a second one in the next three ticks would show.
    TestSoundBank::reset_channels();
    ticks(3);
    EXPECT_EQ(TestSoundBank::channel_of(kClick), -1);
    EXPECT_EQ(selector.get_angle(), 0);
}

}  // namespace warps_test
