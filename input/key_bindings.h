#pragma once
// Key bindings and controller profiles: the keyboard and the current
// controller become one set of input bits once per main-loop iteration. The
// game logic reads only the bits.
//
// The keyboard feeds bits 0 to 8 through ten rebindable keycodes (slot 9
// feeds none). The controller feeds them through 17 bindings, each a button
// or a signed axis; every controller, known by its GUID, keeps a profile with
// a layout kind and its own bindings. Both are stored in the settings store as
// byte strings:
//   keyboard:    "C", then the 10 keycodes as little-endian int32 (41 bytes);
//   controllers: "Q", u32 profile count, then per profile u32 GUID length L,
//                the L GUID bytes and the 208-byte profile (int32 kind, then
//                17 bindings of 12 bytes), zero filler up to 5 + 336 * count.
#include <array>
#include <cstdint>
#include <string>

#include <boost/unordered_map.hpp>

constexpr int kKeyBindingCount = 10;
constexpr int kControllerBindingCount = 17;
// The rebind indices at rest.
constexpr int kNoKeyRebind = kKeyBindingCount;
constexpr int kNoButtonRebind = kControllerBindingCount;

constexpr float axis_press_threshold = 0.5f;
constexpr float direction_threshold = 0.5f;
constexpr float up_sector_width = 110.0f;
constexpr float down_sector_width = 110.0f;
constexpr float side_sector_width = 110.0f;

// Input bits.
constexpr std::uint32_t kInputUp = 0x1;
constexpr std::uint32_t kInputDown = 0x2;
constexpr std::uint32_t kInputLeft = 0x4;
constexpr std::uint32_t kInputRight = 0x8;
// The buttons.
constexpr std::uint32_t kInputAttack = 0x10;
constexpr std::uint32_t kInputJump = 0x20;
constexpr std::uint32_t kInputSpecial = 0x40;
constexpr std::uint32_t kInputMenu = 0x80;
constexpr std::uint32_t kInputAmmo = 0x100;
constexpr std::uint32_t kInputExtra = 0x200;
// Bits 10 and 11 follow bits 5 and 4 (the keyboard swaps them while global
// value 73 is -1).
constexpr std::uint32_t kInputConfirmA = 0x400;
constexpr std::uint32_t kInputConfirmB = 0x800;

struct ControllerBinding {
    std::uint8_t is_axis = 0;
    // 1-based button (is_joystick_button_down) or axis (get_joystick_axis); 0 none.
    std::int32_t number = 0;
    // An axis that counts in its negative direction.
    std::uint8_t negative = 0;

    friend bool operator==(const ControllerBinding&, const ControllerBinding&) = default;
};

using ControllerBindings = std::array<ControllerBinding, kControllerBindingCount>;

struct ControllerProfile {
    static constexpr std::int32_t kDefaultLayout = 0;
    static constexpr std::int32_t kPlayStationLayout = 1;
    static constexpr std::int32_t kCustomLayout = 2;

    std::int32_t kind = kDefaultLayout;
    ControllerBindings bindings{};

    friend bool operator==(const ControllerProfile&, const ControllerProfile&) = default;
};

extern std::array<int, kKeyBindingCount> key_bindings;
extern std::array<int, kKeyBindingCount> default_key_bindings;
// Fixed at start; the layouts 0 and 1 of every controller read it.
extern ControllerBindings default_controller_bindings;
extern boost::unordered_map<std::string, ControllerProfile> controller_profiles;
// What the mapping reads: the default table for layouts 0 and 1, the current
// profile's own bindings for layout 2.
extern ControllerBindings* active_controller_bindings;
extern std::string last_controller_guid;
extern int key_rebind_index;
extern int button_rebind_index;
extern std::uint32_t input_bits;
extern std::uint32_t previous_input_bits;
extern std::uint32_t pressed_input_bits;
extern std::uint32_t suppressed_pad_bits;

// The game values the bindings keep up to date: global values 57 (the last
// device used: 0 keyboard, 1 controller), 71 (the current controller's layout
// kind) and 73 (-1 while the keyboard's confirm keys are exchanged), and the
// settings "setting10" (the layout kind) and "setting11". The bindings never
// reach into the game's stores themselves: the main loop hands in these
// operations on the running game's globals and settings store.
class BindingValues {
public:
    virtual double global(int index) = 0;  // 0 while there are no globals
    virtual void set_global(int index, double value) = 0;
    // The running frame has a settings store.
    virtual bool has_settings() = 0;
    // Changes the setting only when the store has it.
    virtual void set_present_setting(const std::string& key, int value) = 0;

protected:
    ~BindingValues() = default;
};

// Null until the main loop hands them in: globals read 0, nothing is stored
// and no controller profile is chosen.
extern BindingValues* binding_values;

// Set at start-up when "./data/isjpn" exists; the game manager owns it (this
// definition stands in until it does).
extern bool japanese_build;

// Default keys (Up, Down, Left, Right, Z, X, C, Return, V and none, as the
// current keyboard layout names them) into both key tables.
void set_default_key_bindings();

const std::string& get_keyboard_profile_string();
void load_keyboard_profile_string(const std::string& text);
const std::string& get_controller_profiles_string();
void load_controller_profiles_string(const std::string& text);

void begin_key_rebind(int slot);
bool is_key_rebind_active();
void reset_key_binding(int slot);
void begin_button_rebind(int entry);
void cancel_button_rebind();
bool is_button_rebind_active();

std::string get_key_binding_text(int slot);
std::string get_button_binding_text(int entry);

bool is_playstation_controller(const std::string& name);
void select_controller_profile(const std::string& guid);
void set_controller_layout(int kind);
void check_active_controller();

// Once per main-loop iteration, after polling: the bits pressed in this iteration.
std::uint32_t update_input_bindings();
bool test_input_bits(std::uint32_t mask);
