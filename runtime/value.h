#pragma once
// Value: the runtime's one dynamically typed cell (a number or an owned
// string), and the number/text conversions the whole program shares.
#include <cstdint>
#include <string>

class Value {
public:
    static constexpr std::uint8_t kNumber = 0;
    static constexpr std::uint8_t kString = 1;

    // User-provided, so that a default-initialised const Value (a shared
    // null value) is well-formed for every compiler.
    constexpr Value() {}
    Value(const Value& other) { copy_construct(other); }
    Value& operator=(const Value& other) {
        assign(other);
        return *this;
    }
    ~Value() { reset(); }

    std::uint8_t tag() const { return tag_; }
    bool is_string() const { return tag_ == kString; }

    void copy_construct(const Value& other);
    void reset();
    void assign(const Value& other);
    void set_string(const std::string& text);
    // Raw store: the caller has reset the value first.
    void store_string(const std::string& text);
    // Replaces the content, a held text included.
    void set_number(double x);

    std::string get_string() const;
    std::string to_string() const;
    double get_number() const;
    double to_number() const { return get_number(); }
    double get_raw_number() const { return tag_ == kNumber ? number_ : 0.0; }
    // The text of a string value without copying; "" for a number.
    const std::string& text() const;

    bool equals(const Value& other) const;
    bool equals_string(const std::string& text) const;
    bool not_equals_string(const std::string& text) const { return !equals_string(text); }
    bool equals_int(int n) const { return number_field() == static_cast<double>(n); }
    bool equals_double(double x) const { return number_field() == x; }
    bool not_equals_int(int n) const { return number_field() != static_cast<double>(n); }
    bool not_equals_double(double x) const { return number_field() != x; }
    bool less_than_int(int n) const { return number_field() < n; }
    bool less_equal_int(int n) const { return number_field() <= n; }
    bool less_equal_value(const Value& other) const { return number_field() <= other.number_field(); }
    bool greater_than_int(int n) const { return number_field() > n; }
    bool greater_equal_int(int n) const { return number_field() >= n; }
    bool greater_than_value(const Value& other) const { return number_field() > other.number_field(); }

    double plus_int(int n) const { return number_field() + n; }
    double plus_double(double x) const { return number_field() + x; }
    double minus_int(int n) const { return number_field() - n; }
    double minus_double(double x) const { return number_field() - x; }
    double minus_value(const Value& other) const { return number_field() - other.number_field(); }
    double times_int(int n) const { return number_field() * n; }
    double times_double(double x) const { return number_field() * x; }
    double times_value(const Value& other) const { return number_field() * other.number_field(); }

    // The number field as the numeric operations read it; a string value
    // holds no number and reads as 0 here.
    double number_field() const { return tag_ == kNumber ? number_ : 0.0; }

private:
    std::uint8_t tag_ = kNumber;
    union {
        double number_ = 0.0;
        std::string* string_;
    };
};

bool int_not_equals_value(int n, const Value& v);
double int_plus_value(int n, const Value& v);
double int_minus_value(int n, const Value& v);
double double_minus_value(double x, const Value& v);
double double_times_value(double x, const Value& v);

// Text to number: blanks, sign, digits, fraction and a clamped exponent;
// stops at the first byte that fits none of them.
double parse_number(const char* begin, const char* end);
double parse_number(const std::string& text);
// Leading blanks and zeros, sign, decimal digits in wrapping 32-bit arithmetic.
int string_to_int(const std::string& text);
// The number formatter: up to five decimals, "%e" above 2147483647;
// NaN gives "nan", infinities "inf" and "-inf".
std::string number_to_text(double x);
std::string number_to_string(double x);
std::string int_to_string(int n);
std::string pad_with_zeros(const std::string& text, int width);

// Truncating conversion of a double to int; NaN and values outside the int
// range give 0 (the plain cast is undefined there).
int double_to_int(double x);
