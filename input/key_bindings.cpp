#include "input/key_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "input/joysticks.h"
#include "input/key_records.h"
#include "runtime/value.h"

std::array<int, kKeyBindingCount> key_bindings{};
std::array<int, kKeyBindingCount> default_key_bindings{};

// {is_axis, number, negative}: the left stick and the pad for the directions,
// then the action buttons, the start button, the shoulders and the triggers.
ControllerBindings default_controller_bindings = {{
    {1, 2, 1},   // up (left stick)
    {1, 2, 0},   // down (left stick)
    {1, 1, 1},   // left (left stick)
    {1, 1, 0},   // right (left stick)
    {0, 12, 0},  // up (pad)
    {0, 13, 0},  // down (pad)
    {0, 14, 0},  // left (pad)
    {0, 15, 0},  // right (pad)
    {0, 1, 0},   // A: bit 5
    {0, 2, 0},   // B: bit 4
    {0, 3, 0},   // X: bit 6
    {0, 4, 0},   // Y: bit 8
    {0, 7, 0},   // start: bit 7
    {0, 10, 0},  // left shoulder: bit 9
    {0, 11, 0},  // right shoulder: bit 6
    {1, 6, 0},   // right trigger: bit 4
    {1, 5, 0},   // left trigger: bit 9
}};

boost::unordered_map<std::string, ControllerProfile> controller_profiles;
ControllerBindings* active_controller_bindings = &default_controller_bindings;
std::string last_controller_guid;
int key_rebind_index = kNoKeyRebind;
int button_rebind_index = kNoButtonRebind;
std::uint32_t input_bits = 0;
std::uint32_t previous_input_bits = 0;
std::uint32_t pressed_input_bits = 0;
std::uint32_t suppressed_pad_bits = 0;
bool japanese_build = false;
BindingValues* binding_values = nullptr;

namespace key_bindings_detail {

// Global values: 57 the last device used (0 keyboard, 1 controller), 71 the
// current controller's layout kind, 73 -1 when the keyboard's confirm keys
// are exchanged.
constexpr int kLastDeviceGlobal = 57;
constexpr int kLayoutGlobal = 71;
constexpr int kConfirmSignGlobal = 73;

double global_value(int index) { return binding_values != nullptr ? binding_values->global(index) : 0.0; }

void set_global_value(int index, double value) {
    if (binding_values != nullptr) {
        binding_values->set_global(index, value);
    }
}

bool has_settings() { return binding_values != nullptr && binding_values->has_settings(); }

// Changes the setting only when the store has it.
void set_present_setting(const std::string& key, int value) {
    if (binding_values != nullptr) {
        binding_values->set_present_setting(key, value);
    }
}

// The SDL scancodes of the default keys: Up, Down, Left, Right, Z, X, C,
// Return, V, none.
constexpr int kDefaultKeyScancodes[kKeyBindingCount] = {82, 81, 80, 79, 29, 27, 6, 40, 25, 0};

constexpr char kKeyboardTag = 'C';
constexpr char kControllersTag = 'Q';
constexpr std::size_t kKeyboardStringSize = 1 + 4 * kKeyBindingCount;
constexpr std::size_t kBindingBytes = 12;
constexpr std::size_t kProfileBytes = 4 + kBindingBytes * kControllerBindingCount;
// Room the writer gives each profile; the rest of it is filler.
constexpr std::size_t kProfileSlotBytes = 336;

void append_u32(std::string& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((n >> (8 * i)) & 0xff);
    }
}

std::uint32_t read_u32(const std::string& text, std::size_t pos) {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) {
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[pos + i])) << (8 * i);
    }
    return n;
}

void append_profile(std::string& out, const ControllerProfile& profile) {
    append_u32(out, static_cast<std::uint32_t>(profile.kind));
    for (const ControllerBinding& b : profile.bindings) {
        out += static_cast<char>(b.is_axis);
        out.append(3, '\0');
        append_u32(out, static_cast<std::uint32_t>(b.number));
        out += static_cast<char>(b.negative);
        out.append(3, '\0');
    }
}

ControllerProfile read_profile(const std::string& text, std::size_t pos) {
    ControllerProfile profile;
    profile.kind = static_cast<std::int32_t>(read_u32(text, pos));
    pos += 4;
    for (ControllerBinding& b : profile.bindings) {
        b.is_axis = static_cast<std::uint8_t>(text[pos]);
        b.number = static_cast<std::int32_t>(read_u32(text, pos + 4));
        b.negative = static_cast<std::uint8_t>(text[pos + 8]);
        pos += kBindingBytes;
    }
    return profile;
}

// Every profile of a "Q" string, or false when any of them runs past the end
// of the string. Lengths come from stored data: they are checked against
// what is left, never added to a position first, so no sum can wrap.
bool parse_profiles(const std::string& text, std::vector<std::pair<std::string, ControllerProfile>>& out) {
    std::size_t pos = 1;
    if (text.size() - pos < 4) {
        return false;
    }
    const std::uint32_t count = read_u32(text, pos);
    pos += 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (text.size() - pos < 4) {
            return false;
        }
        const std::uint64_t guid_length = read_u32(text, pos);
        pos += 4;
        if (static_cast<std::uint64_t>(text.size() - pos) < guid_length + kProfileBytes) {
            return false;
        }
        std::string guid = text.substr(pos, static_cast<std::size_t>(guid_length));
        pos += static_cast<std::size_t>(guid_length);
        out.emplace_back(std::move(guid), read_profile(text, pos));
        pos += kProfileBytes;
    }
    return true;
}

float binding_value(const ControllerBinding& binding) {
    if (binding.number == 0) {
        return 0.0f;
    }
    if (binding.is_axis != 0) {
        float v = get_joystick_axis(1, binding.number);
        if (binding.negative != 0) {
            v = -v;
        }
        return std::max(0.0f, v);
    }
    return is_joystick_button_down(1, binding.number) ? 1.0f : 0.0f;
}

// The controller entries past the directions and the bits they set.
struct EntryBit {
    int entry;
    std::uint32_t mask;
};
constexpr EntryBit kEntryBits[] = {
    {8, 0x20}, {9, 0x10}, {10, 0x40}, {11, 0x100}, {12, 0x80}, {13, 0x200}, {14, 0x40}, {15, 0x10}, {16, 0x200},
};

// Direction sectors: centre and width in degrees. The left sector straddles
// +-180, so each sector is also tried one turn lower.
struct Sector {
    std::uint32_t mask;
    double centre;
    double width;
};
constexpr Sector kSectors[] = {
    {kInputUp, 90.0, up_sector_width},
    {kInputDown, -90.0, down_sector_width},
    {kInputLeft, 180.0, side_sector_width},
    {kInputRight, 0.0, side_sector_width},
};

bool in_sector(double angle, const Sector& sector) {
    const double low = sector.centre - sector.width / 2.0;
    const double high = sector.centre + sector.width / 2.0;
    return (angle >= low && angle <= high) || (angle >= low - 360.0 && angle <= high - 360.0);
}

std::uint32_t keyboard_bits() {
    std::uint32_t bits = 0;
    for (int slot = 0; slot < kKeyBindingCount - 1; ++slot) {
        if (is_key_down(key_bindings[static_cast<std::size_t>(slot)])) {
            bits |= 1u << slot;
        }
    }
    if (bits != 0) {
        set_global_value(kLastDeviceGlobal, 0.0);
    }
    const bool exchanged = global_value(kConfirmSignGlobal) == -1.0;
    if ((bits & 0x20) != 0) {
        bits |= exchanged ? kInputConfirmB : kInputConfirmA;
    }
    if ((bits & 0x10) != 0) {
        bits |= exchanged ? kInputConfirmA : kInputConfirmB;
    }
    return bits;
}

std::uint32_t controller_bits() {
    const ControllerBindings& table = *active_controller_bindings;
    float values[kControllerBindingCount];
    for (int i = 0; i < kControllerBindingCount; ++i) {
        values[i] = binding_value(table[static_cast<std::size_t>(i)]);
    }
    std::uint32_t bits = 0;
    for (const EntryBit& e : kEntryBits) {
        if (values[e.entry] >= axis_press_threshold) {
            bits |= e.mask;
        }
    }
    const float up = std::max(values[0], values[4]);
    const float down = std::max(values[1], values[5]);
    const float left = std::max(values[2], values[6]);
    const float right = std::max(values[3], values[7]);
    const float x = right - left;
    const float y = up - down;
    if (std::sqrt(x * x + y * y) >= direction_threshold) {
        const double angle = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180.0 / std::numbers::pi;
        for (const Sector& sector : kSectors) {
            if (in_sector(angle, sector)) {
                bits |= sector.mask;
            }
        }
    }
    if (bits != 0) {
        set_global_value(kLastDeviceGlobal, 1.0);
    }
    if ((bits & 0x20) != 0) {
        bits |= kInputConfirmA;
    }
    if ((bits & 0x10) != 0) {
        bits |= kInputConfirmB;
    }
    return bits;
}

// Waits for a key: the first key pressed while waiting takes the slot.
void update_key_rebind() {
    if (key_rebind_index != kNoKeyRebind && any_key_pressed() && input_records.last_key != -1) {
        key_bindings[static_cast<std::size_t>(key_rebind_index)] = input_records.last_key;
        key_rebind_index = kNoKeyRebind;
    }
}

constexpr int kRebindButtonLimit = 24;
constexpr int kRebindAxisLimit = 6;

// Waits for a controller button or axis; true when the rebind ends in this update.
bool update_button_rebind() {
    if (button_rebind_index == kNoButtonRebind) {
        return false;
    }
    const int entry = button_rebind_index;
    const std::string guid = get_joystick_guid(1);
    if (!guid.empty()) {
        ControllerProfile& profile = controller_profiles[guid];
        profile.kind = ControllerProfile::kCustomLayout;
        set_global_value(kLayoutGlobal, ControllerProfile::kCustomLayout);
        active_controller_bindings = &profile.bindings;
    }
    ControllerBinding& target = (*active_controller_bindings)[static_cast<std::size_t>(entry)];
    if (any_joystick_button(1)) {
        for (int b = 1; b <= kRebindButtonLimit; ++b) {
            if (is_joystick_button_down(1, b)) {
                target.is_axis = 0;
                target.number = b;
                button_rebind_index = kNoButtonRebind;
                break;
            }
        }
    }
    // An axis wins over a button seen in the same update.
    for (int a = 1; a <= kRebindAxisLimit; ++a) {
        const float v = get_joystick_axis(1, a);
        if (std::fabs(v) >= axis_press_threshold) {
            target.is_axis = 1;
            target.number = a;
            target.negative = v < 0.0f ? 1 : 0;
            button_rebind_index = kNoButtonRebind;
            break;
        }
    }
    return button_rebind_index == kNoButtonRebind;
}

}  // namespace key_bindings_detail

namespace kbd = key_bindings_detail;

void set_default_key_bindings() {
    for (int i = 0; i < kKeyBindingCount; ++i) {
        default_key_bindings[static_cast<std::size_t>(i)] =
            SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(kbd::kDefaultKeyScancodes[i]));
    }
    key_bindings = default_key_bindings;
}

const std::string& get_keyboard_profile_string() {
    static std::string text;
    text.assign(1, kbd::kKeyboardTag);
    for (int code : key_bindings) {
        kbd::append_u32(text, static_cast<std::uint32_t>(code));
    }
    return text;
}

void load_keyboard_profile_string(const std::string& text) {
    if (text.empty() || text[0] != kbd::kKeyboardTag || text.size() < kbd::kKeyboardStringSize) {
        return;
    }
    for (std::size_t i = 0; i < key_bindings.size(); ++i) {
        key_bindings[i] = static_cast<int>(kbd::read_u32(text, 1 + 4 * i));
    }
}

const std::string& get_controller_profiles_string() {
    static std::string text;
    text.assign(1, kbd::kControllersTag);
    kbd::append_u32(text, static_cast<std::uint32_t>(controller_profiles.size()));
    for (const auto& [guid, profile] : controller_profiles) {
        kbd::append_u32(text, static_cast<std::uint32_t>(guid.size()));
        text += guid;
        kbd::append_profile(text, profile);
    }
    // Readers expect the full room of every profile; a profile with a long
    // GUID takes more than its room and the string simply grows with it.
    const std::size_t room = 5 + kbd::kProfileSlotBytes * controller_profiles.size();
    if (text.size() < room) {
        text.resize(room, '\0');
    }
    return text;
}

void load_controller_profiles_string(const std::string& text) {
    std::vector<std::pair<std::string, ControllerProfile>> loaded;
    const bool tagged = !text.empty() && text[0] == kbd::kControllersTag;
    // A string that does not hold all the profiles it announces is damaged:
    // the profiles stay as they were.
    if (tagged && !kbd::parse_profiles(text, loaded)) {
        return;
    }
    active_controller_bindings = &default_controller_bindings;
    controller_profiles.clear();
    for (auto& [guid, profile] : loaded) {
        controller_profiles[guid] = profile;
    }
}

void begin_key_rebind(int slot) { key_rebind_index = slot; }

bool is_key_rebind_active() { return key_rebind_index != kNoKeyRebind; }

void reset_key_binding(int slot) {
    key_bindings[static_cast<std::size_t>(slot)] = default_key_bindings[static_cast<std::size_t>(slot)];
}

void begin_button_rebind(int entry) {
    kbd::set_global_value(kbd::kLayoutGlobal, ControllerProfile::kCustomLayout);
    button_rebind_index = entry;
    // The entry shows as empty while the rebind waits. The table it will
    // write is the controller's own; without a controller, the active one,
    // but never the shared default table.
    ControllerBindings* table = nullptr;
    const std::string guid = get_joystick_guid(1);
    if (!guid.empty()) {
        table = &controller_profiles[guid].bindings;
    } else if (active_controller_bindings != &default_controller_bindings) {
        table = active_controller_bindings;
    }
    if (table != nullptr) {
        ControllerBinding& b = (*table)[static_cast<std::size_t>(entry)];
        b.is_axis = 0;
        b.number = 0;
    }
}

void cancel_button_rebind() { button_rebind_index = kNoButtonRebind; }

bool is_button_rebind_active() { return button_rebind_index != kNoButtonRebind; }

std::string get_key_binding_text(int slot) {
    const int code = key_bindings[static_cast<std::size_t>(slot)];
    std::string name = get_key_name(code);
    if (name.empty()) {
        return "Key " + int_to_string(code);
    }
    return name;
}

std::string get_button_binding_text(int entry) {
    const ControllerBinding& b = (*active_controller_bindings)[static_cast<std::size_t>(entry)];
    if (b.is_axis != 0) {
        return std::string(b.negative != 0 ? "-" : "+") + "Axis " + int_to_string(b.number);
    }
    if (b.number != 0) {
        return "Button " + int_to_string(b.number);
    }
    return "(empty)";
}

bool is_playstation_controller(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* mark : {"ps4", "ps3", "ps2", "dualshock"}) {
        if (lower.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void select_controller_profile(const std::string& guid) {
    auto it = controller_profiles.find(guid);
    if (it == controller_profiles.end()) {
        ControllerProfile profile;
        profile.kind = is_playstation_controller(get_joystick_name(1)) ? ControllerProfile::kPlayStationLayout
                                                                       : ControllerProfile::kDefaultLayout;
        profile.bindings = default_controller_bindings;
        it = controller_profiles.emplace(guid, profile).first;
    }
    kbd::set_global_value(kbd::kLayoutGlobal, it->second.kind);
    kbd::set_present_setting("setting10", it->second.kind);
}

void set_controller_layout(int kind) {
    const std::string guid = get_joystick_guid(1);
    if (guid.empty()) {
        return;
    }
    ControllerProfile& profile = controller_profiles[guid];
    profile.kind = kind;
    kbd::set_global_value(kbd::kLayoutGlobal, kind);
    active_controller_bindings =
        kind == ControllerProfile::kCustomLayout ? &profile.bindings : &default_controller_bindings;
}

void check_active_controller() {
    if (!kbd::has_settings()) {
        return;
    }
    const std::string guid = get_joystick_guid(1);
    if (guid.empty()) {
        return;
    }
    if (guid != last_controller_guid) {
        select_controller_profile(guid);
        last_controller_guid = guid;
    }
    set_controller_layout(double_to_int(kbd::global_value(kbd::kLayoutGlobal)));
}

std::uint32_t update_input_bindings() {
    check_active_controller();
    if (japanese_build) {
        kbd::set_global_value(kbd::kConfirmSignGlobal, -1.0);
        kbd::set_present_setting("setting11", 1);
    }
    kbd::update_key_rebind();
    const bool rebind_completed = kbd::update_button_rebind();
    const std::uint32_t keyboard = kbd::keyboard_bits();
    const std::uint32_t pad = kbd::controller_bits();
    // The button that finished a rebind must not act until the controller
    // has been let go once.
    if (pad == 0) {
        suppressed_pad_bits = 0;
    } else if (rebind_completed) {
        suppressed_pad_bits = pad;
    }
    previous_input_bits = input_bits;
    input_bits = (pad & ~suppressed_pad_bits) | keyboard;
    pressed_input_bits = input_bits & ~previous_input_bits;
    return pressed_input_bits;
}

bool test_input_bits(std::uint32_t mask) { return (mask & input_bits) != 0; }
