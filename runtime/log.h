#pragma once
// The diagnostic log: the process's standard output. Every call writes its
// piece and flushes at once, so that the lines written before a crash survive it.
#include <string>
#include <string_view>

void log_string(const std::string& text);
void log_cstring(const char* text);
void log_char(char c);
void log_ushort(unsigned short value);
void log_int(int value);
void log_uint(unsigned value);
void log_float(float value);
void log_double(double value);
void log_bool(bool value);

// A diagnostic line: the text, then the value with nothing between, then a newline.
void log_line(std::string_view text);
void log_line(std::string_view text, std::string_view value);
void log_line(std::string_view text, int value);
void log_line(std::string_view text, double value);
