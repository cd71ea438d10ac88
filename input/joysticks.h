#pragma once
// The attached joysticks and game controllers. Devices that SDL knows as game
// controllers are opened as such and use its game-controller button and axis
// numbering; any other device is a plain joystick whose buttons and first hat
// are presented in the same numbering, so the rest of the game sees one button
// space. Queries answer for joystick number 1 only: the current device, which
// is the one opened last or whose button was used last.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

struct Joystick {
    SDL_Joystick* joystick = nullptr;  // for a game controller, its underlying joystick
    SDL_GameController* controller = nullptr;  // null for a plain joystick
    int instance_id = -1;  // SDL's id; device events name devices by it
    SDL_Haptic* haptic = nullptr;
    bool haptic_effect_ready = false;
    bool rumble_ready = false;
    // Plain joystick only; 0 for a game controller.
    int button_count = 0;
    int hat_count = 0;
    // SDL device index when opened; named in the removal message.
    int device_index = -1;
};

// In order of opening.
extern std::vector<Joystick> joysticks;
// Instance id of the current device (joystick number 1), -1 for none. An id
// rather than a place in the table: the table shifts as devices come and go.
extern int current_joystick;

// The record of the current device, or null.
Joystick* current_joystick_record();

// At platform start: mapping files, controller and haptic subsystems, and
// every device already attached.
void open_controllers();
// The largest controller mapping file read ("gamecontrollerdb.txt" and
// "gamecontrollerdb-override.txt"): far above a list of every known
// controller, which is well under 1 MiB. A larger file is refused by its size,
// before it is read, with the File layer's line, and adds no mapping.
inline constexpr std::uint64_t kMaxControllerMappingBytes = std::uint64_t{8} << 20;
// SDL_JOYDEVICEADDED: the event's device index.
void add_controller(int device_index);
// SDL_JOYDEVICEREMOVED: the event's instance id.
void remove_controller(int instance_id);
// SDL_JOYBUTTONDOWN / SDL_JOYBUTTONUP: the device whose button was used
// becomes joystick 1.
void find_joystick(int instance_id, int button, bool pressed);
// Platform shutdown: forgets every record without closing it (SDL_Quit closes
// the devices).
void clear_joysticks();

// Button of the unified numbering (0-based): 0 A, 1 B, 2 X, 3 Y, 4 back,
// 5 guide, 6 start, 7 left stick, 8 right stick, 9 left shoulder, 10 right
// shoulder, 11 to 14 pad up, down, left, right; a plain joystick's buttons
// from 11 on are numbered 4 higher, past its first hat.
bool get_joystick_button(const Joystick& device, int button);
// joystick: only 1 names a device; button: 1-based.
bool is_joystick_button_down(int joystick, int button);
bool any_joystick_button(int joystick);
// axis: 1-based. The raw value over 32767.
float get_joystick_axis(int joystick, int axis);
// Both return a string that the next call of the same function overwrites.
const std::string& get_joystick_guid(int joystick);
const std::string& get_joystick_name(int joystick);
