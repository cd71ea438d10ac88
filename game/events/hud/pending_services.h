#pragma once
// Text helpers of the title and menu code that HUD and dialogue code calls:
// one-liners whose contract is complete, kept here until the code that
// owns them takes them over and this file goes.
#include <cstdint>
#include <string>

// Text helpers of the title and menu code.
std::string get_left_chars(const std::string& text, std::int64_t n);
// a to z become A to Z; every other byte stays.
std::string to_upper(const std::string& text);
