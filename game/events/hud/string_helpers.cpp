// The helpers that move Values in and out of Value arrays and read
// alterable strings by an index taken from data. None of them fails: an
// index outside its array logs a line.
#include <cstddef>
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

bool index_in(std::span<Value> values, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < values.size();
}

}  // namespace string_helpers_cpp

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
