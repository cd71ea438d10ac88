// The text helpers of pending_services.h, whole.
#include "game/events/hud/pending_services.h"

#include <cstddef>
#include <string>

std::string get_left_chars(const std::string& text, std::int64_t n) {
    // A negative count would become a huge size in the cast below. A count past the end is fine:
    // substr stops at the text's end.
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
