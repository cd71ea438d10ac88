/*
 * Formats text and writes it to a file descriptor using only caller or stack buffers, so that
 * reporting a crash does not depend on a working heap. crash_vformat does the formatting, sending
 * its characters through an Output that cuts off whatever does not fit. crash_printf formats into
 * a local buffer and passes the result to crash_write, which the dump writer also uses for raw
 * bytes. Nothing is kept between calls.
 */
#include "platform/crash_format.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace crash_format_detail {

// A bounded cursor over the caller's buffer. length counts stored characters and leaves room for
// the terminator, which crash_vformat adds.
struct Output {
    char* buffer;
    std::size_t size;
    std::size_t length = 0;

    void put(char c) {
        // Written as an addition so that size 0 cannot wrap round: sizes 0 and 1 store nothing,
        // and size 4 stores three characters.
        if (length + 1 < size) {
            buffer[length++] = c;
        }
    }
    void put_padded(const char* text, std::size_t text_length, int width, bool left, char pad) {
        // The comparison comes first because the unsigned subtraction would wrap for text longer
        // than the width.
        std::size_t padding = width > 0 && static_cast<std::size_t>(width) > text_length
                                  ? static_cast<std::size_t>(width) - text_length
                                  : 0;
        if (!left) {
            for (std::size_t i = 0; i < padding; ++i) {
                put(pad);
            }
        }
        for (std::size_t i = 0; i < text_length; ++i) {
            put(text[i]);
        }
        if (left) {
            for (std::size_t i = 0; i < padding; ++i) {
                // Padding on the right is spaces whatever pad says, since zeros after a number
                // would change its value.
                put(' ');
            }
        }
    }
};

// Digits of value in the base, written backwards from the end of digits[24].
std::size_t to_digits(std::uint64_t value, unsigned base, bool upper, char* digits_end) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::size_t count = 0;
    // The body runs once even for 0, giving "0" rather than no digits. No terminator is written;
    // the caller finds the text at digits_end minus the count.
    do {
        *--digits_end = symbols[value % base];
        value /= base;
        ++count;
    } while (value != 0);
    return count;
}

}  // namespace crash_format_detail

// Handles a subset of printf: the flags '-' and '0', a width, the lengths l, ll and z, and the
// conversions in the switch. There is no precision or floating point. Unlike vsnprintf it returns
// the number of characters stored, so cut-off text gives size - 1, and an unsupported conversion
// gives -1.
int crash_vformat(char* buffer, std::size_t size, const char* format, va_list args) {
    using namespace crash_format_detail;
    Output out{buffer, size};
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        ++p;
        bool left = false;
        char pad = ' ';
        // Takes flags in any order. In "%08x" the 0 is consumed here as a flag, leaving 8 as the
        // width.
        for (;; ++p) {
            if (*p == '-') {
                left = true;
            } else if (*p == '0') {
                pad = '0';
            } else {
                break;
            }
        }
        int width = 0;
        while (*p >= '0' && *p <= '9') {
            width = width * 10 + (*p - '0');
            ++p;
        }
        int longs = 0;
        bool size_t_length = false;
        while (*p == 'l') {
            ++longs;
            ++p;
        }
        if (*p == 'z') {
            size_t_length = true;
            ++p;
        }
        // The longest results are 20 characters: the largest unsigned 64-bit value in decimal, or
        // 19 digits and a sign.
        char digits[24];
        char* digits_end = digits + sizeof digits;
        switch (*p) {
            case '%':
                out.put('%');
                break;
            case 'c':
                {
                    // A char passed through variable arguments arrives promoted to int, so it must
                    // be fetched as one.
                    char c = static_cast<char>(va_arg(args, int));
                    out.put_padded(&c, 1, width, left, ' ');
                }
                break;
            case 's':
                {
                    const char* text = va_arg(args, const char*);
                    if (text == nullptr) {
                        text = "(null)";
                    }
                    out.put_padded(text, std::strlen(text), width, left, ' ');
                }
                break;
            case 'd':
            case 'i':
                {
                    long long value;
                    if (size_t_length) {
                        value = static_cast<long long>(va_arg(args, std::ptrdiff_t));
                    } else if (longs >= 2) {
                        value = va_arg(args, long long);
                    } else if (longs == 1) {
                        value = va_arg(args, long);
                    } else {
                        value = va_arg(args, int);
                    }
                    // Negating in unsigned arithmetic also works for the most negative value,
                    // whose positive counterpart does not fit in long long.
                    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                                        : static_cast<std::uint64_t>(value);
                    std::size_t count = to_digits(magnitude, 10, false, digits_end);
                    if (value < 0) {
                        if (pad == '0' && !left) {
                            // The sign goes before the zeros.
                            out.put('-');
                            // The sign has used one column: "%05d" with -42 writes '-' and then
                            // pads "42" to 4, giving "-0042".
                            out.put_padded(digits_end - count, count, width - 1, left, pad);
                            break;
                        }
                        *(digits_end - count - 1) = '-';
                        // Here the sign counts as part of the text, so "%5d" with -42 gives two
                        // spaces and "-42".
                        ++count;
                    }
                    out.put_padded(digits_end - count, count, width, left, left ? ' ' : pad);
                }
                break;
            case 'u':
            case 'x':
            case 'X':
            case 'p':
                {
                    std::uint64_t value;
                    // Pointers ignore any given width and come out as 16 upper-case digits without
                    // a "0x" prefix, unless '-' replaces the leading zeros with spaces behind.
                    if (*p == 'p') {
                        value = reinterpret_cast<std::uintptr_t>(va_arg(args, void*));
                        width = 16;
                        pad = '0';
                    } else if (size_t_length) {
                        value = va_arg(args, std::size_t);
                    } else if (longs >= 2) {
                        value = va_arg(args, unsigned long long);
                    } else if (longs == 1) {
                        value = va_arg(args, unsigned long);
                    } else {
                        value = va_arg(args, unsigned);
                    }
                    unsigned base = *p == 'u' ? 10 : 16;
                    // Upper case for everything but 'x'; for 'u' it makes no difference, as
                    // decimal has no letters.
                    std::size_t count = to_digits(value, base, *p != 'x', digits_end);
                    out.put_padded(digits_end - count, count, width, left, left ? ' ' : pad);
                }
                break;
            default:
                // A '%' at the very end of the format also lands here, and returning keeps the
                // loop from stepping past the terminator. The text formatted so far stays in the
                // buffer, terminated.
                if (size > 0) {
                    buffer[out.length] = '\0';
                }
                return -1;
        }
    }
    // With size 0 the buffer is not touched at all.
    if (size > 0) {
        buffer[out.length] = '\0';
    }
    return static_cast<int>(out.length);
}

int crash_format(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int count = crash_vformat(buffer, size, format, args);
    va_end(args);
    return count;
}

// Repeats because write may accept only part of the data. False can therefore mean that some bytes
// were already written; a size of 0 succeeds without a call.
bool crash_write(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // No progress and no error: trying again could loop forever.
        if (n == 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void crash_printf(int fd, const char* format, ...) {
    // Longer text is cut to 1023 characters.
    char text[1024];
    va_list args;
    va_start(args, format);
    int count = crash_vformat(text, sizeof text, format, args);
    va_end(args);
    // Also filters out the -1 of a bad format, which would turn into a huge size in the cast.
    if (count > 0) {
        crash_write(fd, text, static_cast<std::size_t>(count));
    }
}

// Copies what follows the last slash: "/usr/bin/game" gives "game", a path ending in a slash gives
// an empty name, and a path without one is copied whole.
void file_name_of_path(const char* path, char* buffer, std::size_t size) {
    if (size == 0) {
        return;
    }
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    std::size_t length = std::strlen(name);
    // Shortens the name to leave room for the terminator: with size 4, "game" becomes "gam".
    if (length >= size) {
        length = size - 1;
    }
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
}
