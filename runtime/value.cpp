/*
 * Keeps Value's tag and union in step, and converts between numbers and text. The tag tells which
 * union member is live: reset and set_number free an owned string before changing it, while
 * store_string overwrites the pointer and relies on its caller. get_number parses a string through
 * parse_number, but the arithmetic helpers read number_field and take a string as 0.
 */
#include "runtime/value.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

const std::string kEmptyText;

bool is_blank(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Expects a value that holds no string: the copy constructor starts from the default number, and
// assign resets first.
void Value::copy_construct(const Value& other) {
    if (other.tag_ == kString) {
        store_string(*other.string_);
    } else {
        set_number(other.number_);
    }
}

void Value::reset() {
    if (tag_ == kString) {
        delete string_;
    }
    // With the string tag left on, a later reset, such as the destructor's, would delete the
    // pointer again.
    tag_ = kNumber;
    number_ = 0.0;
}

void Value::assign(const Value& other) {
    // Without this check, reset would delete the very string that copy_construct then reads.
    if (this == &other) {
        return;
    }
    reset();
    copy_construct(other);
}

void Value::set_string(const std::string& text) {
    // Copy first: text may be this value's own string.
    auto* copy = new std::string(text);
    reset();
    string_ = copy;
    tag_ = kString;
}

void Value::store_string(const std::string& text) {
    string_ = new std::string(text);
    tag_ = kString;
}

void Value::set_number(double x) {
    // A held text goes first, so that no caller can leak it by setting a
    // number over it.
    if (tag_ == kString) {
        delete string_;
    }
    number_ = x;
    tag_ = kNumber;
}

std::string Value::get_string() const { return tag_ == kString ? *string_ : std::string(); }

// The reference to a held string is good only until that string is replaced or freed.
const std::string& Value::text() const { return tag_ == kString ? *string_ : kEmptyText; }

std::string Value::to_string() const { return tag_ == kString ? *string_ : number_to_string(number_); }

double Value::get_number() const {
    if (tag_ == kString) {
        return parse_number(string_->data(), string_->data() + string_->size());
    }
    return number_;
}

// Types are not converted: the number 5 and the string "5" are unequal, and NaN differs even from
// itself.
bool Value::equals(const Value& other) const {
    if (tag_ == kNumber) {
        return other.tag_ == kNumber && other.number_ == number_;
    }
    return other.tag_ == kString && *other.string_ == *string_;
}

bool Value::equals_string(const std::string& text) const { return tag_ == kString && *string_ == text; }

// These helpers do not parse: with v holding the string "7", int_plus_value(2, v) gives 2.
bool int_not_equals_value(int n, const Value& v) { return static_cast<double>(n) != v.number_field(); }
double int_plus_value(int n, const Value& v) { return n + v.number_field(); }
double int_minus_value(int n, const Value& v) { return n - v.number_field(); }
double double_minus_value(double x, const Value& v) { return x - v.number_field(); }
double double_times_value(double x, const Value& v) { return x * v.number_field(); }

// For "-1.5e2" the digits give 1, the fraction adds 5/10, the exponent scales by 100 and the sign
// comes last: -150.
double parse_number(const char* begin, const char* end) {
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    if (p >= e) {
        return 0.0;
    }
    while (p < e && is_blank(*p)) {
        ++p;
    }
    if (p == e) {
        return 0.0;
    }
    double sign = 1.0;
    if (*p == '-') {
        sign = -1.0;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    double sum = 0.0;
    while (p < e && is_digit(*p)) {
        sum = sum * 10.0 + (*p - '0');
        ++p;
    }
    if (p < e && *p == '.') {
        ++p;
        double divisor = 10.0;
        while (p < e && is_digit(*p)) {
            sum += (*p - '0') / divisor;
            divisor *= 10.0;
            ++p;
        }
    }
    if (p < e && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < e && *p == '-') {
            negative = true;
            ++p;
        } else if (p < e && *p == '+') {
            ++p;
        }
        std::uint32_t exponent = 0;
        while (p < e && is_digit(*p)) {
            exponent = exponent * 10u + static_cast<std::uint32_t>(*p - '0');
            ++p;
        }
        // Keeps scale finite; 308 takes six steps of 1e50 and one of 1e8.
        if (exponent > 308) {
            exponent = 308;
        }
        double scale = 1.0;
        for (; exponent >= 50; exponent -= 50) {
            scale *= 1e50;
        }
        for (; exponent >= 8; exponent -= 8) {
            scale *= 1e8;
        }
        for (; exponent > 0; --exponent) {
            scale *= 10.0;
        }
        sum = negative ? sum / scale : sum * scale;
    }
    return sum * sign;
}

double parse_number(const std::string& text) { return parse_number(text.data(), text.data() + text.size()); }

int string_to_int(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    // Zeros are skipped before the sign is looked for, so "00-5" gives -5.
    while (i < n && (is_blank(static_cast<unsigned char>(text[i])) || text[i] == '0')) {
        ++i;
    }
    if (i == n) {
        return 0;
    }
    std::uint32_t sign = 1;
    if (text[i] == '+') {
        ++i;
    } else if (text[i] == '-') {
        sign = static_cast<std::uint32_t>(-1);
        ++i;
    }
    std::uint32_t value = 0;
    while (i < n && is_digit(static_cast<unsigned char>(text[i]))) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
        ++i;
    }
    // Multiplying by the wrapped -1 negates modulo 2^32: "-5" gives 4294967291, which casts to -5.
    return static_cast<int>(value * sign);
}

std::string number_to_text(double x) {
    if (std::isnan(x)) {
        return "nan";
    }
    const bool negative = x < 0;
    double magnitude = std::fabs(x);
    if (magnitude > 2147483647.0) {
        if (std::isinf(x)) {
            return negative ? "-inf" : "inf";
        }
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%e", x);
        return buffer;
    }
    std::int64_t whole = static_cast<std::int64_t>(magnitude);
    const double t = (magnitude - static_cast<double>(whole)) * 100000.0;
    unsigned frac = static_cast<unsigned>(t);
    const double diff = t - frac;
    // Rounds to the nearest fifth decimal; an exact half goes up when frac is odd or 0, and down
    // otherwise.
    if (diff > 0.5 || (diff == 0.5 && (frac == 0 || frac % 2 == 1))) {
        ++frac;
        // The carry moves into the whole part: 0.999996 has frac 99999 and diff near 0.6, so it
        // prints as "1".
        if (frac == 100000) {
            frac = 0;
            ++whole;
        }
    }
    // Built backwards from the last digit.
    char buffer[32];
    char* p = buffer + sizeof buffer;
    if (frac != 0) {
        int digits = 5;
        // Trailing zeros go, while digits keeps the places left, so inner zeros survive: 0.05 has
        // frac 5000, cut to 5 with two digits, written ".05".
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i) {
            *--p = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        *--p = '.';
    }
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) {
        *--p = '-';
    }
    return std::string(p, buffer + sizeof buffer);
}

std::string number_to_string(double x) { return number_to_text(x); }

std::string int_to_string(int n) { return std::to_string(n); }

std::string pad_with_zeros(const std::string& text, int width) {
    // Signed, so that a text longer than width gives a negative count and is returned unchanged.
    const int missing = width - static_cast<int>(text.size());
    return missing > 0 ? std::string(static_cast<size_t>(missing), '0') + text : text;
}

int double_to_int(double x) {
    // The int range is exact in double; NaN fails both comparisons.
    if (!(x > -2147483649.0 && x < 2147483648.0)) {
        return 0;
    }
    // Drops the fraction towards zero, so -2147483648.5 still fits, as -2147483648.
    return static_cast<int>(x);
}
