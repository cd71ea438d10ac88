#pragma once
// The text functions of event expressions: left, middle and right parts,
// joining, upper case, and a text followed by a Value's text. The runtime's
// own conversions and tokens are in runtime/text.h and runtime/value.h.
//
// Positions are 1-based and counts in bytes. None of them fails: positions
// and counts outside the text are clamped to it, and they are worked out in
// 64 bits, so that no position taken from data can wrap round to a
// valid-looking one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/text.h"
#include "runtime/value.h"

// The folder that the game's data paths ("data\\settings", "data\\dia")
// are relative to.
inline std::string make_base_path() { return "./"; }

namespace text_helpers_detail {

// A count clamped to 0 .. limit.
inline std::int64_t clamp_count(std::int64_t n, std::int64_t limit) {
    if (n > limit) return limit;
    return n < 0 ? 0 : n;
}

}  // namespace text_helpers_detail

// The first n characters.
inline std::string get_left_chars(const std::string& text, std::int64_t n) {
    if (n <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(n));
}

// n characters from position p.
inline std::string get_mid_chars(const std::string& text, std::int64_t p, std::int64_t n) {
    const auto length = static_cast<std::int64_t>(text.size());
    // The 0-based start, held to the text; tested before subtracting so
    // that no position can overflow.
    std::int64_t start = 0;
    if (p > length) {
        start = length;
    } else if (p >= 1) {
        start = p - 1;
    }
    const std::int64_t count = text_helpers_detail::clamp_count(n, length - start);
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

// The last n characters.
inline std::string get_right_chars(const std::string& text, std::int64_t n) {
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t count = text_helpers_detail::clamp_count(n, length);
    return text.substr(static_cast<std::size_t>(length - count));
}

inline std::string join_strings(const std::string& left, std::string right) {
    std::string result;
    result.reserve(left.size() + right.size());
    result += left;
    result += right;
    return result;
}

// a to z become A to Z; every other byte stays.
inline std::string to_upper_text(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// The text followed by the Value's text: a string Value's text, a number
// Value's number text.
inline std::string concat_value(const std::string& text, const Value& v) { return text + v.to_string(); }

// The text followed by the number's text (concat_number), the number
// narrowed to single precision first, as the parameter-string builders
// carry it.
inline std::string concat_string_number(const std::string& text, double x) {
    return concat_number(text, static_cast<double>(static_cast<float>(x)));
}
