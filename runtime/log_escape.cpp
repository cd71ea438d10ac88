/*
 * Builds a printable copy of raw bytes, one byte at a time.
 */
#include "runtime/log_escape.h"

std::string escaped_for_log(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, so that 0xe9 picks digits 14 and 9 instead of a negative index.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            text += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        }
    }
    return text;
}
