#pragma once
// Shared set-up of the input tests: fresh input state, a game with a frame,
// globals and a settings store connected as the main loop connects it, and
// SDL's virtual joysticks driven through the same event handling as the
// platform's event pump.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "input/joysticks.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "runtime/frames.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"

namespace input_test {

// Everything the input code keeps, back to its state at process start.
inline void reset_input_state() {
    input_records = InputRecords{};
    clear_joysticks();
    key_bindings = {};
    default_key_bindings = {};
    controller_profiles.clear();
    active_controller_bindings = &default_controller_bindings;
    last_controller_guid.clear();
    key_rebind_index = kNoKeyRebind;
    button_rebind_index = kNoButtonRebind;
    input_bits = previous_input_bits = pressed_input_bits = suppressed_pad_bits = 0;
    japanese_build = false;
}

// The game around the input code, connected as the main loop connects it: a
// frame, the initial global values and a settings store (settings keys are
// added by each test as it needs them) behind the bindings' game values; key
// downs reach the frame and Alt+Return counts as a fullscreen toggle.
class GameState final : public BindingValues {
public:
    GameState() : settings(0, 0, 173) {
        reset_input_state();
        set_initial_globals(&globals);
        frames.globals = &globals;
        frames.settings_store = &settings;
        connected() = this;
        binding_values = this;
        key_event_hooks = KeyEventHooks{[] { ++connected()->fullscreen_toggles; },
                                        [](int keycode) { connected()->frames.key_pressed_this_loop = keycode; }};
    }
    ~GameState() {
        key_event_hooks = KeyEventHooks{};
        binding_values = nullptr;
        connected() = nullptr;
        frames.settings_store = nullptr;
        reset_input_state();
    }
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    double global(int index) override { return globals.numbers[index]; }
    void set_global(int index, double value) override { globals.numbers[index] = value; }
    bool has_settings() override { return frames.settings_store != nullptr; }
    void set_present_setting(const std::string& key, int value) override {
        if (frames.settings_store != nullptr) {
            frames.settings_store->set_int(key, value);
        }
    }

    Frames frames;
    GlobalStore globals;
    Hashtable settings;
    int fullscreen_toggles = 0;

private:
    static GameState*& connected() {
        static GameState* state = nullptr;
        return state;
    }
};

// What the platform's event pump does with device and button events.
inline void pump_joystick_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_JOYDEVICEADDED:
            add_controller(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            remove_controller(event.jdevice.which);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            find_joystick(event.jbutton.which, event.jbutton.button, event.jbutton.state == SDL_PRESSED);
            break;
        default:
            break;
        }
    }
}

// A virtual device: a game controller (SDL's button and axis order) or a
// plain joystick.
struct VirtualDevice {
    static VirtualDevice controller(const char* name) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        return attach(SDL_JoystickAttachVirtualEx(&desc));
    }

    // A vendor and product id let a mapping name the device by its GUID.
    static VirtualDevice plain(const char* name, int axes, int buttons, int hats, Uint16 vendor = 0,
                               Uint16 product = 0) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = name;
        return attach(SDL_JoystickAttachVirtualEx(&desc));
    }

    static VirtualDevice attach(int device_index) {
        EXPECT_GE(device_index, 0) << SDL_GetError();
        VirtualDevice device;
        device.instance_id = SDL_JoystickGetDeviceInstanceID(device_index);
        return device;
    }

    // SDL's handle, once the input code has opened the device.
    SDL_Joystick* handle() const { return SDL_JoystickFromInstanceID(instance_id); }

    void set_button(int button, bool down) const {
        SDL_JoystickSetVirtualButton(handle(), button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }
    void set_axis(int axis, int value) const {
        SDL_JoystickSetVirtualAxis(handle(), axis, static_cast<Sint16>(value));
        SDL_JoystickUpdate();
    }
    void set_hat(Uint8 value) const {
        SDL_JoystickSetVirtualHat(handle(), 0, value);
        SDL_JoystickUpdate();
    }
    void detach() const {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_id) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
    }
    std::string guid() const {
        char text[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_index()), text, sizeof text);
        return text;
    }
    int device_index() const {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_id) {
                return i;
            }
        }
        return -1;
    }

    SDL_JoystickID instance_id = -1;
};

// SDL's joystick subsystem for one test; every device is closed and the
// virtual devices are gone at the end.
class JoystickSubsystem {
public:
    JoystickSubsystem() { EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
    ~JoystickSubsystem() {
        while (!joysticks.empty()) {
            testing::internal::CaptureStdout();
            remove_controller(joysticks.front().instance_id);
            testing::internal::GetCapturedStdout();
        }
        clear_joysticks();
        SDL_Quit();
    }
    JoystickSubsystem(const JoystickSubsystem&) = delete;
    JoystickSubsystem& operator=(const JoystickSubsystem&) = delete;

    // Start-up as the platform does it, then the device events SDL queued.
    void start() {
        open_controllers();
        pump_joystick_events();
    }
};

}  // namespace input_test
