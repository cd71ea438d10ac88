// Least bodies of the services in pending_services.h. Those that stand for
// behaviour do nothing but report their call; the text helpers are whole.
#include "game/events/hud/pending_services.h"

#include <cstddef>
#include <string>

#include "runtime/frame_object.h"
#include "runtime/value.h"

PendingServiceListener pending_service_listener;

namespace pending_services_cpp {

void report(std::string_view service, Frames& frames, FrameObject* instance = nullptr) {
    if (pending_service_listener) {
        pending_service_listener(service, frames, instance);
    }
}

}  // namespace pending_services_cpp

void type_text_object_step(Frames& frames, Sprite& text_object) {
    pending_services_cpp::report("type_text_object_step", frames, &text_object);
}
void read_text_tag_item(Frames& frames, Sprite& text_object) {
    pending_services_cpp::report("read_text_tag_item", frames, &text_object);
}
void draw_counter_digit_sprite(Frames& frames) { pending_services_cpp::report("draw_counter_digit_sprite", frames); }
void open_sign_text(Frames& frames) { pending_services_cpp::report("open_sign_text", frames); }
void run_build_text_bubble_level(Frames& frames) { pending_services_cpp::report("run_build_text_bubble_level", frames); }
void run_draw_counter_digit_level(Frames& frames) { pending_services_cpp::report("run_draw_counter_digit_level", frames); }

void run_type_whole_text_level(Frames& frames) { pending_services_cpp::report("run_type_whole_text_level", frames); }
void play_sound(Frames& frames) { pending_services_cpp::report("play_sound", frames); }

void write_save_game(Frames& frames) { pending_services_cpp::report("write_save_game", frames); }
void play_sound_on_channel(Frames& frames) { pending_services_cpp::report("play_sound_on_channel", frames); }
void count_stack_slot(Frames& frames) { pending_services_cpp::report("count_stack_slot", frames); }

std::string get_left_chars(const std::string& text, std::int64_t n) {
    if (n <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(n));
}

std::string concat_value(const std::string& text, const Value& v) { return text + format_value(v); }

std::string format_int(int n) { return int_to_string(n); }

std::string format_value(const Value& v) { return v.to_string(); }

std::string to_upper(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}
