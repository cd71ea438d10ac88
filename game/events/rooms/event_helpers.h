#pragma once
// Small conversions that event code calls out of line, most of them on
// values read from room files and parameter strings. A draw is `random(n)`
// and a single-precision quotient `event_div_single` (the vocabulary).
// Selecting a whole list is `ObjectList::select_all`, an alterable string is
// written with `set_string` (a text that is the string itself changes
// nothing), and an instance's blend colour changes with
// `Color::set_opacity_percent` and `Color::set_rgb`.
#include <string>

#include "runtime/frame_object.h"
#include "runtime/random.h"
#include "runtime/value.h"

// Empty text is 0; any other text is read whole by parse_number (blanks,
// sign, digits, fraction, exponent).
inline double string_to_number(const std::string& text) { return text.empty() ? 0.0 : parse_number(text); }

// The Value's number (a text is parsed) truncated toward zero; NaN and
// numbers outside the int range give 0.
inline int value_to_int(const Value& v) { return double_to_int(v.get_number()); }

// 1, -1 or 0 (also for NaN and for a text, whose number field reads 0): room
// data turns a stored facing of any size into a width factor with it.
inline int value_sign(Value v) {
    if (v.greater_than_int(0)) return 1;
    if (v.less_than_int(0)) return -1;
    return 0;
}

// Alterable string k becomes the empty text.
inline void assign_text(FrameObject& object, int k) { set_string(object, k, std::string()); }
