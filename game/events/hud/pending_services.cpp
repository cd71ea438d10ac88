// Least bodies of the services in pending_services.h: each does nothing
// but report its call.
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
