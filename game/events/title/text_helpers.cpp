/*
 * Turns integers, doubles and Values into text through the runtime's converters, and appends a
 * Value to a string.
 */
#include "game/events/title/title.h"
#include "runtime/value.h"

std::string format_int(int n) { return int_to_string(n); }

std::string format_number(double x) { return number_to_string(x); }

std::string format_value(const Value& v) { return v.to_string(); }

std::string concat_value(const std::string& text, const Value& v) { return text + format_value(v); }
