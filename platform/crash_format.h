#pragma once
// printf-like formatting that a signal handler may use: no heap, no locale,
// output through write(2). Conversions: %d %i %u %x %X %c %s %p %%, with the
// '0' and '-' flags, a width and the length modifiers l, ll and z. %p prints
// the 16 upper-case hex digits of a 64-bit address with no prefix.
#include <cstdarg>
#include <cstddef>

// Writes at most size - 1 characters and a terminating NUL (nothing when size
// is 0). Returns the number of characters written, or -1 for an unsupported
// conversion.
int crash_format(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int crash_vformat(char* buffer, std::size_t size, const char* format, va_list args);

// Formats (at most 1023 characters) and writes to the file descriptor.
void crash_printf(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes the whole text, resuming after interruptions. False on error.
bool crash_write(int fd, const void* data, std::size_t size);

// The file name with its extension: the part of the path after the last slash.
void file_name_of_path(const char* path, char* buffer, std::size_t size);
