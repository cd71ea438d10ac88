/*
 * Checks what the log functions write to standard output and how raw bytes are spelled out for a
 * log line. The first test runs a table of small writes through logged(), which returns the
 * captured text; the second compares escaped strings directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "runtime/log.h"
#include "runtime/log_escape.h"

namespace log_test {

// Only one stdout capture can be open at a time, so write must not start its own.
std::string logged(const std::function<void()>& write) {
    testing::internal::CaptureStdout();
    write();
    return testing::internal::GetCapturedStdout();
}

struct LogCase {
    std::function<void()> write;
    const char* text;
};

TEST(Log, WritesTheStandardStreamNotation) {
    // Doubles show six significant digits: 123456 fits as it is, while 1234567 is rounded to
    // 1.23457e+06. Of these functions, only log_line ends its text with a newline.
    const LogCase cases[] = {
        {[] { log_double(1234567.0); }, "1.23457e+06"},
        {[] { log_double(123456.0); }, "123456"},
        {[] { log_double(0.1); }, "0.1"},
        {[] { log_double(-0.0001234567); }, "-0.000123457"},
        {[] { log_float(1.5f); }, "1.5"},
        {[] { log_int(-2147483647 - 1); }, "-2147483648"},
        {[] { log_uint(4294967295u); }, "4294967295"},
        {[] { log_ushort(65535); }, "65535"},
        {[] { log_bool(true); }, "1"},
        {[] { log_char('x'); }, "x"},
        {[] { log_cstring(nullptr); }, ""},
        {[] { log_line("Setting frame: ", 0); }, "Setting frame: 0\n"},
        {[] { log_line("Could not load file ", std::string_view("data\\x")); }, "Could not load file data\\x\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logged(c.write), c.text);
    }
}

// Bytes from a file, made safe for one line of the log: what can be read
// stays, everything else is spelled out, and the spelling cannot be mistaken
// for the bytes themselves.
TEST(Log, EscapesFileBytesForALine) {
    // The control characters need the explicit length 4 because they start with a NUL, where a
    // plain C string would end.
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},
        {"ARR1.0", "ARR1.0"},
        {"a b~", "a b~"},
        {std::string("\0\n\r\t", 4), "\\x00\\x0a\\x0d\\x09"},
        {"\x1b[31m\x7f", "\\x1b[31m\\x7f"},
        {"\x80\xc3\xa9\xff", "\\x80\\xc3\\xa9\\xff"},
        {"\\x41", "\\\\x41"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(escaped_for_log(bytes), text);
    }
}

}  // namespace log_test
