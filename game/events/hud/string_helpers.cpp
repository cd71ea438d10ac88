// The text functions of event expressions (middle and right parts, the text
// "+") and the helpers that move Values in and out of Value arrays. None of
// them fails: positions and counts outside the text are clamped to it, and
// they are worked out in 64 bits, so that no position taken from data can
// wrap round to a valid-looking one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/events/hud/hud.h"
#include "runtime/alterables.h"
#include "runtime/frame_object.h"
#include "runtime/log.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace string_helpers_cpp {

constexpr std::string_view kValueIndexLine = "Value index out of range: ";
constexpr std::string_view kAlterableStringIndexLine = "Alterable string index out of range: ";

// A count clamped to 0 .. limit.
std::int64_t clamp_count(std::int64_t n, std::int64_t limit) {
    if (n > limit) return limit;
    return n < 0 ? 0 : n;
}

bool index_in(std::span<Value> values, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < values.size();
}

}  // namespace string_helpers_cpp

std::string get_mid_chars(const std::string& text, std::int64_t p, std::int64_t n) {
    using namespace string_helpers_cpp;
    const auto length = static_cast<std::int64_t>(text.size());
    // The 0-based start, held to the text; tested before subtracting so
    // that no position can overflow.
    std::int64_t start = 0;
    if (p > length) {
        start = length;
    } else if (p >= 1) {
        start = p - 1;
    }
    const std::int64_t count = clamp_count(n, length - start);
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

std::string get_right_chars(const std::string& text, std::int64_t n) {
    using namespace string_helpers_cpp;
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t count = clamp_count(n, length);
    return text.substr(static_cast<std::size_t>(length - count));
}

std::string join_strings(const std::string& left, std::string right) {
    std::string result;
    result.reserve(left.size() + right.size());
    result += left;
    result += right;
    return result;
}

Value move_value(Value& v) {
    Value taken(v);
    v.reset();
    return taken;
}

void set_value_number_at(std::span<Value> values, int i, double x) {
    using namespace string_helpers_cpp;
    if (!index_in(values, i)) {
        log_line(kValueIndexLine, i);
        return;
    }
    values[static_cast<std::size_t>(i)].reset();
    values[static_cast<std::size_t>(i)].set_number(x);
}

void set_value_string_at(std::span<Value> values, int i, std::string text) {
    using namespace string_helpers_cpp;
    if (!index_in(values, i)) {
        log_line(kValueIndexLine, i);
        return;
    }
    values[static_cast<std::size_t>(i)].set_string(text);
}

void release_value(Value& v) { v.reset(); }

const std::string& alterable_string(const FrameObject& object, int k) {
    using namespace string_helpers_cpp;
    if (k < 0 || k >= Alterables::kCount) {
        log_line(kAlterableStringIndexLine, k);
        return empty_string;
    }
    return string(object, k);
}
