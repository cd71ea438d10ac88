/*
 * Checks ramp_directional_input, which counts held ticks per axis in the input helper, and
 * check_display_hotkeys, which passes a request to the app's slot table. The ramp tests set the
 * input bits and read the two ramps back; the hotkey test records the requests it receives.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "game/definitions/values/object2.h"
#include "game/events/level/level.h"
#include "level_test_support.h"

namespace input_ramps_test {

using level_test::EventFixture;

class InputRampsTest : public ::testing::Test, public EventFixture {
protected:
    InputRampsTest() { enter_level(); }

    // One call of the ramp routine stands for one tick, and the ramps carry over between calls of
    // hold.
    void hold(std::uint32_t bits, int ticks) {
        input_bits = bits;
        for (int i = 0; i < ticks; ++i) ramp_directional_input(frames);
    }

    double ramp_x() { return value(input_helper(frames), kInputHelperHorizontalRamp); }
    double ramp_y() { return value(input_helper(frames), kInputHelperVerticalRamp); }
};

TEST_F(InputRampsTest, EachAxisCountsTheTicksOneDirectionIsHeld) {
    hold(kInputRight, 60);
    EXPECT_NEAR(ramp_x(), 60, 1e-9);
    hold(kInputLeft, 1);
    EXPECT_NEAR(ramp_x(), -1, 1e-9) << "a turn starts again from 0";
    // Opposite directions held together cancel: the ramp goes to 0 instead of continuing either
    // count.
    hold(kInputLeft | kInputRight, 1);
    EXPECT_EQ(ramp_x(), 0.0);
    hold(kInputDown, 3);
    EXPECT_NEAR(ramp_y(), 3, 1e-9);
    EXPECT_EQ(ramp_x(), 0.0);
    hold(kInputUp, 2);
    EXPECT_NEAR(ramp_y(), -2, 1e-9);
    hold(0, 1);
    EXPECT_EQ(ramp_y(), 0.0);
}

TEST_F(InputRampsTest, F5LeavesFullscreenOnlyThroughTheDisplayKey) {
    // Both objects are static because the slot is filled by a lambda without captures, which can
    // reach only static storage. The clear keeps a repeated run from seeing old requests.
    static std::vector<bool> requests;
    requests.clear();
    static const AppSlotTable recording = {[](bool on) { requests.push_back(on); }};
    frames.app = &recording;
    check_display_hotkeys(frames);
    EXPECT_TRUE(requests.empty()) << "no key";
    press(SDLK_F5);
    check_display_hotkeys(frames);
    EXPECT_EQ(requests, std::vector<bool>{false});
}

}  // namespace input_ramps_test
