#include "game/events/hud/hud.h"

std::string join_strings(const std::string& left, std::string right) {
    std::string joined;
    joined.reserve(left.size() + right.size());
    joined += left;
    joined += right;
    return joined;
}
