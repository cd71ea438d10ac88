/*
 * Sends text and numbers to standard output, with each overload ending in write_piece. Numbers are
 * first formatted into a stack buffer by write_formatted, while strings go out straight from the
 * caller's memory. The log_line overloads chain these pieces and close them with a newline.
 */
#include "runtime/log.h"

#include <cstdio>

namespace {

// The size is passed along, so the data needs no terminating zero.
void write_piece(const char* data, size_t size) {
    std::fwrite(data, 1, size, stdout);
    std::fflush(stdout);
}

template <typename... Args>
void write_formatted(const char* format, Args... args) {
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the whole text would need, so a result of 64 or more is cut to
    // the 63 characters the buffer holds before its terminator; a negative result, an error,
    // writes nothing.
    if (n > 0) {
        write_piece(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
    }
}

}  // namespace

void log_string(const std::string& text) { write_piece(text.data(), text.size()); }
// A null pointer writes nothing.
void log_cstring(const char* text) {
    if (text) {
        write_piece(text, std::char_traits<char>::length(text));
    }
}
void log_char(char c) { write_piece(&c, 1); }
void log_ushort(unsigned short value) { write_formatted("%u", static_cast<unsigned>(value)); }
void log_int(int value) { write_formatted("%d", value); }
void log_uint(unsigned value) { write_formatted("%u", value); }
// The standard stream's default notation: six significant digits.
void log_float(float value) { write_formatted("%g", static_cast<double>(value)); }
void log_double(double value) { write_formatted("%g", value); }
void log_bool(bool value) { log_char(value ? '1' : '0'); }

void log_line(std::string_view text) {
    write_piece(text.data(), text.size());
    log_char('\n');
}

void log_line(std::string_view text, std::string_view value) {
    write_piece(text.data(), text.size());
    write_piece(value.data(), value.size());
    log_char('\n');
}

void log_line(std::string_view text, int value) {
    write_piece(text.data(), text.size());
    log_int(value);
    log_char('\n');
}

void log_line(std::string_view text, double value) {
    write_piece(text.data(), text.size());
    log_double(value);
    log_char('\n');
}
