/*
 * Keeps a record of each opened SDL device and answers button, axis, GUID and name queries about
 * the one that is current. Startup loads the mappings, starts SDL's subsystems and passes each
 * device index to add_controller, which opens the device, stores its record and makes it current;
 * remove_controller closes the handles and drops the record. Queries go through a joystick number,
 * of which only 1 leads to a device, and give false, zero or empty text when there is none. A
 * record with a controller handle is read through SDL's mapped layout, any other through the raw
 * joystick.
 */
#include "input/joysticks.h"

#include <cstring>
#include <string>

#include "runtime/file.h"
#include "runtime/log.h"

std::vector<Joystick> joysticks;
// An SDL instance id, not an index into the list, so erasing another record does not disturb it;
// -1 means no device is current.
int current_joystick = -1;

namespace joysticks_detail {

// Prepared once before any device is opened; no effect is ever played.
SDL_HapticEffect shared_haptic_effect;

void prepare_shared_haptic_effect() {
    std::memset(&shared_haptic_effect, 0, sizeof shared_haptic_effect);
    shared_haptic_effect.type = SDL_HAPTIC_LEFTRIGHT;
    shared_haptic_effect.leftright.length = 0;
    shared_haptic_effect.leftright.large_magnitude = 0;
    shared_haptic_effect.leftright.small_magnitude = 0;
}

void add_mappings_from(const char* path) {
    // A missing file adds nothing and is not reported.
    File file(path, "r");
    if (file.is_closed()) {
        return;
    }
    std::string text;
    if (!file.read_all(text, kMaxControllerMappingBytes) || text.empty()) {
        return;
    }
    // The stream reads straight from text without copying, so text must outlive this call; the
    // final 1 makes SDL free the stream itself.
    SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1);
}

void open_haptic(Joystick& record) {
    if (SDL_JoystickIsHaptic(record.joystick) != SDL_TRUE) {
        return;
    }
    record.haptic = SDL_HapticOpenFromJoystick(record.joystick);
    if (record.haptic == nullptr) {
        return;
    }
    if (SDL_HapticEffectSupported(record.haptic, &shared_haptic_effect) == SDL_TRUE) {
        // SDL returns the new effect's id, or a negative number on failure, so id 0 counts as
        // ready.
        record.haptic_effect_ready = SDL_HapticNewEffect(record.haptic, &shared_haptic_effect) >= 0;
    } else if (SDL_HapticRumbleSupported(record.haptic) == SDL_TRUE) {
        record.rumble_ready = SDL_HapticRumbleInit(record.haptic) == 0;
    }
}

// The current device, for joystick number 1 only.
const Joystick* device_for(int joystick) { return joystick == 1 ? current_joystick_record() : nullptr; }

// First hat bits of the pad buttons 11 to 14: up, down, left, right.
constexpr Uint8 kPadHatBits[] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};
constexpr int kFirstPadButton = 11;
constexpr int kPadButtonCount = 4;
// Game-controller buttons 0 to 10; the pad directions are left out.
constexpr int kControllerActionButtons = 11;
// Counted from 1: 15 becomes SDL button 14, the pad's right direction, the last one accepted for a
// controller.
constexpr int kControllerButtonLimit = 15;
constexpr int kControllerAxisCount = 6;

}  // namespace joysticks_detail

namespace jd = joysticks_detail;

// The pointer leads into the vector, so adding or removing a device can invalidate it; fetch it
// again instead of keeping it.
Joystick* current_joystick_record() {
    if (current_joystick < 0) {
        return nullptr;
    }
    for (Joystick& record : joysticks) {
        if (record.instance_id == current_joystick) {
            return &record;
        }
    }
    return nullptr;
}

void open_controllers() {
    // Both hints are set before the subsystems start, so that they already hold when SDL first
    // looks for devices.
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    SDL_SetHint("SDL_ACCELEROMETER_AS_JOYSTICK", "0");
    jd::add_mappings_from("gamecontrollerdb.txt");
    // Separately, so that a machine without haptics still gets its controllers.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_HAPTIC);
    // Added last so that its entries replace those of the first file.
    jd::add_mappings_from("gamecontrollerdb-override.txt");
    // Must come before the loop, because add_controller hands this effect to each haptic device it
    // opens.
    jd::prepare_shared_haptic_effect();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        add_controller(i);
    }
}

// Takes SDL's position in its present device list, which can shift as devices come and go; the
// lasting key is the instance id read after opening.
void add_controller(int device_index) {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    if (SDL_IsGameController(device_index) == SDL_TRUE) {
        controller = SDL_GameControllerOpen(device_index);
        if (controller != nullptr) {
            joystick = SDL_GameControllerGetJoystick(controller);
        }
    }
    // Also reached when a recognised controller failed to open, so that device can still serve as
    // a raw joystick.
    if (controller == nullptr) {
        joystick = SDL_JoystickOpen(device_index);
    }
    if (joystick == nullptr) {
        // Neither opened: there is nothing to keep a record of.
        return;
    }
    // SDL also announces the devices already opened at start; opening one
    // again gave the same handle with one more reference, given back here.
    for (const Joystick& record : joysticks) {
        if (record.joystick == joystick) {
            if (controller != nullptr) {
                SDL_GameControllerClose(controller);
            } else {
                SDL_JoystickClose(joystick);
            }
            // A repeated announcement leaves the current device as it was.
            return;
        }
    }
    Joystick record;
    record.joystick = joystick;
    record.controller = controller;
    record.instance_id = SDL_JoystickInstanceID(joystick);
    if (controller == nullptr) {
        record.button_count = SDL_JoystickNumButtons(joystick);
        record.hat_count = SDL_JoystickNumHats(joystick);
    }
    jd::open_haptic(record);
    record.device_index = device_index;
    joysticks.push_back(record);
    current_joystick = record.instance_id;
}

// Removing the current device leaves none current, even if others remain, until find_joystick or
// add_controller picks one. An unknown id closes nothing.
void remove_controller(int instance_id) {
    if (current_joystick == instance_id) {
        current_joystick = -1;
    }
    for (auto it = joysticks.begin(); it != joysticks.end(); ++it) {
        if (it->instance_id != instance_id) {
            continue;
        }
        log_line("Removing joystick (device index): ", it->device_index);
        // The haptic device was opened from the joystick: close it first.
        if (it->haptic != nullptr) {
            SDL_HapticClose(it->haptic);
        }
        // The controller handle owns the joystick obtained from it, so just one of the two is
        // closed.
        if (it->controller != nullptr) {
            SDL_GameControllerClose(it->controller);
        } else {
            SDL_JoystickClose(it->joystick);
        }
        joysticks.erase(it);
        return;
    }
}

void find_joystick(int instance_id, int button, bool pressed) {
    // Cleared first, so an id without a record leaves no current device.
    current_joystick = -1;
    for (const Joystick& record : joysticks) {
        if (record.instance_id == instance_id) {
            current_joystick = instance_id;
            return;
        }
    }
}

void clear_joysticks() {
    joysticks.clear();
    current_joystick = -1;
}

// Buttons count from 0 here, while is_joystick_button_down counts from 1: its button 13 arrives as
// 12 and, on a raw joystick, tests the hat's down bit.
bool get_joystick_button(const Joystick& device, int button) {
    if (device.controller != nullptr) {
        if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) {
            return false;
        }
        return SDL_GameControllerGetButton(device.controller, static_cast<SDL_GameControllerButton>(button)) != 0;
    }
    if (button >= jd::kFirstPadButton && button < jd::kFirstPadButton + jd::kPadButtonCount) {
        if (device.hat_count <= 0) {
            return false;
        }
        const Uint8 hat = SDL_JoystickGetHat(device.joystick, 0);
        // A diagonal sets two hat bits at once, so the bit is masked out rather than compared.
        return (hat & jd::kPadHatBits[button - jd::kFirstPadButton]) != 0;
    }
    // Buttons past the pad are numbered 4 higher than the joystick's own.
    const int raw = button < jd::kFirstPadButton ? button : button - jd::kPadButtonCount;
    // For example, button 15 becomes raw button 11, which needs a device with at least 12 buttons.
    if (raw < 0 || raw >= device.button_count) {
        return false;
    }
    return SDL_JoystickGetButton(device.joystick, raw) != 0;
}

bool is_joystick_button_down(int joystick, int button) {
    const Joystick* device = jd::device_for(joystick);
    if (device == nullptr) {
        return false;
    }
    // Numbers count from 1 for every device; a stored binding may hold any int.
    if (button < 1 || (device->controller != nullptr && button > jd::kControllerButtonLimit)) {
        return false;
    }
    return get_joystick_button(*device, button - 1);
}

bool any_joystick_button(int joystick) {
    const Joystick* device = jd::device_for(joystick);
    if (device == nullptr) {
        return false;
    }
    if (device->controller != nullptr) {
        for (int b = 0; b < jd::kControllerActionButtons; ++b) {
            if (get_joystick_button(*device, b)) {
                return true;
            }
        }
        return false;
    }
    // These are the joystick's own numbers, without the shift past the pad. Hats are not read, so
    // directions do not count here, as with controllers.
    for (int b = 0; b < device->button_count; ++b) {
        if (SDL_JoystickGetButton(device->joystick, b) != 0) {
            return true;
        }
    }
    return false;
}

float get_joystick_axis(int joystick, int axis) {
    const Joystick* device = jd::device_for(joystick);
    if (device == nullptr) {
        return 0.0f;
    }
    Sint16 raw = 0;
    if (device->controller != nullptr) {
        if (axis < 1 || axis > jd::kControllerAxisCount) {
            return 0.0f;
        }
        raw = SDL_GameControllerGetAxis(device->controller, static_cast<SDL_GameControllerAxis>(axis - 1));
    } else {
        // SDL reads before its axis array for a negative index.
        if (axis < 1) {
            return 0.0f;
        }
        raw = SDL_JoystickGetAxis(device->joystick, axis - 1);
    }
    // Full positive travel gives exactly 1, but raw -32768 gives slightly less than -1, so callers
    // needing a strict range must clamp.
    return static_cast<float>(raw) / 32767.0f;
}

// The returned reference is to one static string that the next call overwrites; copy it to keep
// it.
const std::string& get_joystick_guid(int joystick) {
    static std::string text;
    text.clear();
    if (const Joystick* device = jd::device_for(joystick)) {
        char buffer[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(device->joystick), buffer, sizeof buffer);
        text = buffer;
    }
    return text;
}

const std::string& get_joystick_name(int joystick) {
    static std::string text;
    text.clear();
    if (const Joystick* device = jd::device_for(joystick)) {
        const char* name = device->controller != nullptr ? SDL_GameControllerName(device->controller)
                                                         : SDL_JoystickName(device->joystick);
        // SDL may have no name for a device, and assigning a null pointer to a string is
        // undefined, so the text then stays empty.
        if (name != nullptr) {
            text = name;
        }
    }
    return text;
}
