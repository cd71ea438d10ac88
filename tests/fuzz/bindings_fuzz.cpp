// The binding strings of the settings store: the keyboard's ("C" and ten
// keycodes) and the controller profiles ("Q", GUIDs and their bindings),
// loaded, named for the options screen, applied and written back.
#include <cstdint>
#include <string>

#include "input/joysticks.h"
#include "input/key_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    set_default_key_bindings();
    load_keyboard_profile_string(text);
    load_controller_profiles_string(text);
    std::size_t length = get_keyboard_profile_string().size() + get_controller_profiles_string().size();
    for (int slot = 0; slot < kKeyBindingCount; ++slot) length += get_key_binding_text(slot).size();
    for (const auto& entry : controller_profiles) {
        select_controller_profile(entry.first);
        for (int button = 0; button < kControllerBindingCount; ++button) {
            length += get_button_binding_text(button).size();
        }
        update_input_bindings();
    }
    return length == SIZE_MAX ? 1 : 0;
}
