/*
 * Drives the joystick table and its queries through SDL virtual devices instead of real hardware.
 * Each run resets the input state, brings up SDL's joystick subsystem, attaches devices and starts
 * it, which opens them. Joystick 1 is whichever device was opened or had a button event last;
 * other joystick numbers read as empty. A button or axis set on a device shows in the queries at
 * once, but a change of joystick 1 waits until the queued events are pumped. The last tests put
 * mapping files in a scratch folder before the start, because they are read then.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "input/joysticks.h"
#include "input_test_support.h"
#include "support/scratch_files.h"

namespace joysticks_test {

using input_test::JoystickSubsystem;
using input_test::pump_joystick_events;
using input_test::VirtualDevice;

// Presses and releases a button of the device, with the events the pump sees.
void tap(const VirtualDevice& device, int button) {
    // The press is pumped before the release is made, so each reaches the input code as an event
    // of its own. That handling makes the device joystick 1; setting the button alone would not.
    device.set_button(button, true);
    pump_joystick_events();
    device.set_button(button, false);
    pump_joystick_events();
}

// Removal through the pump, with the log line it writes.
std::string detach_logged(const VirtualDevice& device) {
    // The record is dropped when the pump handles SDL's removal event, so the capture needs to
    // enclose only the pump.
    device.detach();
    testing::internal::CaptureStdout();
    pump_joystick_events();
    return testing::internal::GetCapturedStdout();
}

// With no current device the queries must still answer, with neutral values: button up, axis 0,
// empty strings. Callers need not check for a joystick first.
void expect_no_joystick_1() {
    EXPECT_EQ(current_joystick_record(), nullptr);
    EXPECT_FALSE(is_joystick_button_down(1, 1));
    EXPECT_FALSE(any_joystick_button(1));
    EXPECT_EQ(get_joystick_axis(1, 1), 0.0f);
    EXPECT_EQ(get_joystick_guid(1), "");
    EXPECT_EQ(get_joystick_name(1), "");
}

// Both devices are attached before the start, so each comes up twice: once when the start opens
// what is there, and again in the events SDL queued for the attachments.
TEST(Joysticks, StartOpensEachAttachedDeviceOnceAndTheLastOpenedIsJoystick1) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    const VirtualDevice one = VirtualDevice::controller("Pad One");
    const VirtualDevice two = VirtualDevice::controller("Pad Two");
    sdl.start();
    // SDL announces both devices again after start; they are not opened twice.
    ASSERT_EQ(joysticks.size(), 2u);
    EXPECT_EQ(get_joystick_name(1), "Pad Two");
    EXPECT_EQ(joysticks[0].device_index, 0);
    EXPECT_EQ(joysticks[1].device_index, 1);
    EXPECT_NE(joysticks[0].controller, nullptr);

    // A button event alone switches joystick 1 back to a device that was opened earlier; the order
    // of the table does not matter.
    tap(one, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(get_joystick_name(1), "Pad One");
    tap(two, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(get_joystick_name(1), "Pad Two");

    // The second handle from the announcement was given back: removing the
    // record closes the device for good.
    testing::internal::CaptureStdout();
    // Called directly, with the device still attached to SDL. SDL counts the opens of a joystick,
    // so a handle opened twice and closed once would still be found by its instance id, and the
    // null check below would fail.
    remove_controller(one.instance_id);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Removing joystick (device index): 0\n");
    EXPECT_EQ(one.handle(), nullptr);
    EXPECT_EQ(joysticks.size(), 1u);
}

TEST(Joysticks, HotPlugAddsAndRemovesDevices) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    sdl.start();
    EXPECT_TRUE(joysticks.empty());
    expect_no_joystick_1();

    // Attached after the start, so the pump's device event is the only thing that can open it.
    const VirtualDevice pad = VirtualDevice::controller("Late Pad");
    pump_joystick_events();
    ASSERT_EQ(joysticks.size(), 1u);
    EXPECT_EQ(get_joystick_name(1), "Late Pad");
    const VirtualDevice stick = VirtualDevice::plain("Late Stick", 2, 4, 0);
    pump_joystick_events();
    ASSERT_EQ(joysticks.size(), 2u);
    EXPECT_EQ(get_joystick_name(1), "Late Stick");
    // SDL has no controller mapping for the plain stick, so it is opened as a bare joystick and
    // its record holds the raw button count.
    EXPECT_EQ(joysticks[1].controller, nullptr);
    EXPECT_EQ(joysticks[1].button_count, 4);

    // Removing the current device leaves no joystick 1 until a button is used.
    EXPECT_EQ(detach_logged(stick), "Removing joystick (device index): 1\n");
    ASSERT_EQ(joysticks.size(), 1u);
    expect_no_joystick_1();
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(get_joystick_name(1), "Late Pad");

    testing::internal::CaptureStdout();
    // An id that belongs to no record must neither log a line nor shorten the table.
    remove_controller(12345);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "an unknown id does nothing";
    EXPECT_EQ(joysticks.size(), 1u);
}

TEST(Joysticks, JoystickOneStaysTheSameDeviceWhileTheTableShifts) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    const VirtualDevice a = VirtualDevice::controller("Pad A");
    const VirtualDevice b = VirtualDevice::controller("Pad B");
    const VirtualDevice c = VirtualDevice::controller("Pad C");
    sdl.start();
    // Makes the middle device current. B is at index 1 and moves to index 0 once A is gone; a
    // current device remembered by index would then be Pad C.
    tap(b, SDL_CONTROLLER_BUTTON_X);
    ASSERT_EQ(get_joystick_name(1), "Pad B");

    // B moves down a place in the table; it is still joystick 1.
    detach_logged(a);
    ASSERT_EQ(joysticks.size(), 2u);
    EXPECT_EQ(get_joystick_name(1), "Pad B");
    // Both buttons are held but not pumped, so C's press does not make it current yet. Y is SDL
    // button 3, which is number 4, and C's A would be number 1; reading 4 down and 1 up shows that
    // B is the one being read.
    b.set_button(SDL_CONTROLLER_BUTTON_Y, true);
    c.set_button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(is_joystick_button_down(1, 4));
    EXPECT_FALSE(is_joystick_button_down(1, 1));
    // Let go first: SDL reports a removed device's held buttons as released,
    // which would make it current just before it goes.
    c.set_button(SDL_CONTROLLER_BUTTON_A, false);

    // The table grows: the new device is current; B comes back by its button.
    VirtualDevice::controller("Pad D");
    // The queue still holds the button events of B and C from above. They are handled first and
    // D's arrival last, so D ends up current.
    pump_joystick_events();
    EXPECT_EQ(get_joystick_name(1), "Pad D");
    tap(b, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(get_joystick_name(1), "Pad B");
    detach_logged(c);
    EXPECT_EQ(get_joystick_name(1), "Pad B");
}

TEST(Joysticks, GameControllerButtonSpace) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    const VirtualDevice pad = VirtualDevice::controller("Buttons Pad");
    sdl.start();
    // SDL's game-controller buttons 0 to 14 are numbers 1 to 15; the pad
    // directions (11 to 14) do not count as "any button".
    for (int sdl_button = 0; sdl_button < 15; ++sdl_button) {
        pad.set_button(sdl_button, true);
        // The range goes one below and two above the valid numbers 1 to 15, so a mapping that is
        // off by one shows up as a wrong number reading down.
        for (int number = 0; number <= 17; ++number) {
            EXPECT_EQ(is_joystick_button_down(1, number), number == sdl_button + 1)
                << "SDL button " << sdl_button << ", number " << number;
        }
        EXPECT_EQ(any_joystick_button(1), sdl_button <= 10) << sdl_button;
        EXPECT_FALSE(is_joystick_button_down(2, sdl_button + 1));
        EXPECT_FALSE(any_joystick_button(0));
        pad.set_button(sdl_button, false);
    }
    // Past the 15 that are tested: the device has the button, it is never read.
    pad.set_button(SDL_CONTROLLER_BUTTON_MISC1, true);
    // This is SDL button 15, so number 16. On a plain joystick the same number is a real button,
    // as the next test shows.
    EXPECT_FALSE(is_joystick_button_down(1, SDL_CONTROLLER_BUTTON_MISC1 + 1));
    EXPECT_FALSE(any_joystick_button(1));
}

// Raw buttons 0 to 10 are numbers 1 to 11, the first hat takes 12 to 15, and raw buttons from 11
// on continue at 16. Raw 11 is therefore 11 + 5 = 16, and raw 15 is 20.
TEST(Joysticks, PlainJoystickButtonsAndFirstHatShareTheControllerNumbering) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    const VirtualDevice stick = VirtualDevice::plain("Hat Stick", 2, 16, 2);
    sdl.start();
    ASSERT_EQ(joysticks.size(), 1u);
    EXPECT_EQ(joysticks[0].hat_count, 2);

    struct Case {
        int raw_button;  // -1: none
        Uint8 hat;
        std::vector<int> down;  // 1-based numbers that read down
        bool any;
    };
    // A diagonal hat position is two direction bits at once, so it reads as two numbers. Hat
    // directions alone do not count as "any button"; in the last case it is raw button 3 that
    // makes it true.
    const Case cases[] = {
        {0, SDL_HAT_CENTERED, {1}, true},
        {10, SDL_HAT_CENTERED, {11}, true},
        {11, SDL_HAT_CENTERED, {16}, true},
        {15, SDL_HAT_CENTERED, {20}, true},
        {-1, SDL_HAT_UP, {12}, false},
        {-1, SDL_HAT_DOWN, {13}, false},
        {-1, SDL_HAT_LEFT, {14}, false},
        {-1, SDL_HAT_RIGHT, {15}, false},
        {-1, SDL_HAT_LEFTUP, {12, 14}, false},
        {3, SDL_HAT_RIGHTDOWN, {4, 13, 15}, true},
    };
    for (const Case& c : cases) {
        if (c.raw_button >= 0) {
            stick.set_button(c.raw_button, true);
        }
        stick.set_hat(c.hat);
        // The stick's 16 buttons end at number 20, so 21 to 24 check that numbers past the last
        // button read up.
        for (int number = 0; number <= 24; ++number) {
            const bool expected = std::find(c.down.begin(), c.down.end(), number) != c.down.end();
            EXPECT_EQ(is_joystick_button_down(1, number), expected)
                << "raw " << c.raw_button << ", hat " << int(c.hat) << ", number " << number;
        }
        EXPECT_EQ(any_joystick_button(1), c.any) << "raw " << c.raw_button << ", hat " << int(c.hat);
        if (c.raw_button >= 0) {
            stick.set_button(c.raw_button, false);
        }
        stick.set_hat(SDL_HAT_CENTERED);
    }
}

TEST(Joysticks, PlainJoystickWithoutHatHasNoPadButtons) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    const VirtualDevice stick = VirtualDevice::plain("Flat Stick", 2, 12, 0);
    sdl.start();
    // With all 12 held, a pad number that wrongly fell through to a raw button would read down.
    // Number 12, for instance, must not turn into raw button 11.
    for (int raw = 0; raw < 12; ++raw) {
        stick.set_button(raw, true);
    }
    for (int number = 12; number <= 15; ++number) {
        EXPECT_FALSE(is_joystick_button_down(1, number)) << number;
    }
    EXPECT_TRUE(is_joystick_button_down(1, 16)) << "joystick button 11";
    EXPECT_FALSE(is_joystick_button_down(1, 17)) << "button 12 is past its 12 buttons";
    // A stored binding may hold any int; those out of range read up, with
    // every button held (the sanitizer build checks the arithmetic).
    for (int number : {0, -1, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(is_joystick_button_down(1, number)) << number;
    }
}

TEST(Joysticks, AxesAreTheRawValueOver32767) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    const VirtualDevice pad = VirtualDevice::controller("Axis Pad");
    const VirtualDevice stick = VirtualDevice::plain("Axis Stick", 8, 2, 0);
    sdl.start();
    const int raws[] = {32767, -32768, 16384, -16384, 1, 0};
    struct Device {
        const VirtualDevice* device;
        int axes;       // 1-based numbers that exist
        int max_axis;   // the first number past them reads 0
    };
    // The pad's loop stops at its four stick axes because its triggers, 5 and 6, follow another
    // rule and are checked at the end. The stick's eight axes are all plain.
    const Device devices[] = {{&pad, 4, 7}, {&stick, 8, 9}};
    for (const Device& d : devices) {
        // The queries reach only joystick 1, so each device has to be made current before its axes
        // are read.
        tap(*d.device, 0);
        for (int axis = 1; axis <= d.axes; ++axis) {
            for (int raw : raws) {
                d.device->set_axis(axis - 1, raw);
                EXPECT_FLOAT_EQ(get_joystick_axis(1, axis), static_cast<float>(raw) / 32767.0f)
                    << get_joystick_name(1) << " axis " << axis << " raw " << raw;
            }
            d.device->set_axis(axis - 1, 0);
        }
        EXPECT_EQ(get_joystick_axis(1, 0), 0.0f);
        EXPECT_EQ(get_joystick_axis(1, d.max_axis), 0.0f);
        EXPECT_EQ(get_joystick_axis(2, 1), 0.0f);
    }
    // The result is not clamped: the lowest raw value gives about -1.00003, so callers cannot
    // count on a range of exactly -1 to 1.
    EXPECT_LT(-32768 / 32767.0f, -1.0f);
    // The triggers are game-controller axes 5 and 6: 0 at rest, 1 pressed.
    tap(pad, 0);
    // SDL maps a trigger's whole raw range onto 0 to 32767, so the raw minimum reads 0 here and
    // not -1.
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_FLOAT_EQ(get_joystick_axis(1, 6), 1.0f);
    pad.set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_FLOAT_EQ(get_joystick_axis(1, 6), 0.0f);
}

TEST(Joysticks, GuidAndNameOfJoystick1) {
    input_test::reset_input_state();
    JoystickSubsystem sdl;
    const VirtualDevice pad = VirtualDevice::controller("Named Pad");
    const VirtualDevice stick = VirtualDevice::plain("Named Stick", 1, 1, 0);
    // Taken from SDL by device index before the start, so the expected strings do not depend on
    // the code under test.
    const std::string pad_guid = pad.guid();
    const std::string stick_guid = stick.guid();
    sdl.start();
    EXPECT_EQ(get_joystick_guid(1), stick_guid);
    EXPECT_EQ(get_joystick_guid(1).size(), 32u);
    EXPECT_EQ(get_joystick_name(1), "Named Stick");
    tap(pad, 0);
    // Held as a reference on purpose: asking for joystick 2 below empties the same string. Code
    // that needs a GUID beyond the next call must copy it.
    const std::string& guid = get_joystick_guid(1);
    EXPECT_EQ(guid, pad_guid);
    EXPECT_NE(pad_guid, stick_guid);
    EXPECT_EQ(get_joystick_name(1), "Named Pad");
    EXPECT_EQ(get_joystick_guid(2), "");
    EXPECT_EQ(guid, "") << "one string, overwritten by the next call";
    EXPECT_EQ(get_joystick_name(0), "");
}

// Runs a test body in a folder of its own, the working directory then.
class InFolder {
public:
    explicit InFolder(const std::string& name) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(scratch::fresh_folder(name));
    }
    // Also runs when a failed ASSERT leaves the test early, so later tests do not start in the
    // scratch folder.
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST(Joysticks, MappingFilesMakeAJoystickAControllerAndTheOverrideWins) {
    InFolder folder("mapping_files");
    struct Case {
        const char* name;
        bool database;
        bool override_file;
        const char* expected_name;  // null: a plain joystick
        int button_for_a;           // the raw button that reads as A
    };
    const Case cases[] = {
        {"no files", false, false, nullptr, 0},
        {"database", true, false, "Db Pad", 0},
        {"override", false, true, "Override Pad", 1},
        {"both", true, true, "Override Pad", 1},
    };
    for (const Case& c : cases) {
        // Clears what the previous case wrote; removing a file that does not exist is not an
        // error.
        std::filesystem::remove("gamecontrollerdb.txt");
        std::filesystem::remove("gamecontrollerdb-override.txt");
        input_test::reset_input_state();
        JoystickSubsystem sdl;
        // The order matters: the device must exist before its GUID can go into a mapping line, and
        // the files must be written before the start reads them.
        const VirtualDevice stick = VirtualDevice::plain("Mapped Stick", 4, 8, 0, 0x1234, 0x5678);
        const std::string guid = stick.guid();
        if (c.database) {
            // SDL ignores mapping lines meant for another platform, so this one applies on Linux.
            scratch::write_bytes("gamecontrollerdb.txt",
                                 "# comment\n" + guid + ",Db Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n");
        }
        if (c.override_file) {
            // Swaps A and B compared with the database line. In the "both" case, raw button 1
            // reading as number 1 and not 2 shows that the override's mapping is in force, not
            // just its name.
            scratch::write_bytes("gamecontrollerdb-override.txt",
                                 guid + ",Override Pad,a:b1,b:b0,leftx:a0,lefty:a1,platform:Linux,\n");
        }
        sdl.start();
        ASSERT_EQ(joysticks.size(), 1u) << c.name;
        if (c.expected_name == nullptr) {
            EXPECT_EQ(joysticks[0].controller, nullptr) << c.name;
            EXPECT_EQ(get_joystick_name(1), "Mapped Stick") << c.name;
            continue;
        }
        EXPECT_NE(joysticks[0].controller, nullptr) << c.name;
        EXPECT_EQ(get_joystick_name(1), c.expected_name) << c.name;
        // The stick has 8 raw buttons, but the record of a device opened as a controller keeps a
        // count of 0.
        EXPECT_EQ(joysticks[0].button_count, 0) << c.name;
        stick.set_button(c.button_for_a, true);
        EXPECT_TRUE(is_joystick_button_down(1, 1)) << c.name;
        EXPECT_FALSE(is_joystick_button_down(1, 2)) << c.name;
    }
}

// A mapping file above its bound is refused by its size, with the File
// layer's line, and maps nothing (a sparse file of 4 GiB costs nothing to
// refuse); a file at the bound is read (its mapping first, zeros after).
TEST(Joysticks, AMappingFileAboveItsBoundIsRefusedByItsSize) {
    InFolder folder("mapping_bound");
    struct Case {
        const char* file;
        std::uint64_t size;
        bool mapped;
    };
    // The first two sizes sit on either side of the bound. The last is 2 to the power 32, which
    // would become 0 if the size were cut to 32 bits and so slip under the bound.
    const Case cases[] = {
        {"gamecontrollerdb.txt", kMaxControllerMappingBytes, true},
        {"gamecontrollerdb.txt", kMaxControllerMappingBytes + 1, false},
        {"gamecontrollerdb-override.txt", kMaxControllerMappingBytes + 1, false},
        {"gamecontrollerdb-override.txt", std::uint64_t{4} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " of " << c.size << " bytes");
        std::filesystem::remove("gamecontrollerdb.txt");
        std::filesystem::remove("gamecontrollerdb-override.txt");
        input_test::reset_input_state();
        JoystickSubsystem sdl;
        const VirtualDevice stick = VirtualDevice::plain("Mapped Stick", 4, 8, 0, 0x1234, 0x5678);
        scratch::write_sparse(c.file, c.size, stick.guid() + ",Big Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n");
        testing::internal::CaptureStdout();
        sdl.start();
        const std::string log = testing::internal::GetCapturedStdout();
        // A refused file does not keep the device from opening; it stays a plain joystick under
        // its own name.
        ASSERT_EQ(joysticks.size(), 1u);
        EXPECT_EQ(joysticks[0].controller != nullptr, c.mapped);
        EXPECT_EQ(get_joystick_name(1), c.mapped ? "Big Pad" : "Mapped Stick");
        const std::string refusal = std::string("File too large, not read: ") + c.file + "\n";
        // Searches the log instead of comparing all of it, so other lines written during the start
        // do not matter.
        EXPECT_EQ(log.find(refusal) != std::string::npos, !c.mapped) << log;
    }
}

}  // namespace joysticks_test
