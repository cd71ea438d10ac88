// The one placeholder of the event code: a log line per name and run.
#include "game/events/vocabulary/pending.h"

#include <functional>
#include <set>
#include <string>

#include "runtime/log.h"

namespace pending_cpp {

std::set<std::string, std::less<>>& logged_names() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace pending_cpp

void pending(Frames&, const char* name) {
    if (pending_cpp::logged_names().insert(name).second) {
        log_line(std::string(name) + " is not built yet");
    }
}

bool pending_logged(std::string_view name) { return pending_cpp::logged_names().contains(name); }

void forget_pending_names() { pending_cpp::logged_names().clear(); }
