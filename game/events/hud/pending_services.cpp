// Least bodies of the services in pending_services.h. Those that stand for
// behaviour do nothing but report their call; the text helpers are whole.
#include "game/events/hud/pending_services.h"

#include <cstddef>
#include <string>

PendingServiceListener pending_service_listener;

namespace pending_services_cpp {

void report(std::string_view service, Frames& frames, FrameObject* instance = nullptr) {
    if (pending_service_listener) {
        pending_service_listener(service, frames, instance);
    }
}

}  // namespace pending_services_cpp

void write_save_game(Frames& frames) { pending_services_cpp::report("write_save_game", frames); }
void count_stack_slot(Frames& frames) { pending_services_cpp::report("count_stack_slot", frames); }

std::string get_left_chars(const std::string& text, std::int64_t n) {
    if (n <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(n));
}

std::string to_upper(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}
