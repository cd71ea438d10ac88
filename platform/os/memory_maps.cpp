/*
 * Walks /proc/self/maps and hands the visitor one parsed mapping at a time.
 * for_each_memory_mapping fills a fixed buffer, cuts the first line off it, passes that to
 * parse_memory_mapping and moves the remainder to the front before reading on. The name in a
 * mapping points into this buffer, which is why it does not outlast the visit. The small parsing
 * helpers share a cursor that they advance past what they accept.
 */
#include "platform/os/memory_maps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace memory_maps_detail {

// Stops at the first character that is not a hex digit and leaves p there; "7f-" gives 7 * 16 + 15
// = 127 with p on the dash. False when there was no digit.
bool read_hex(const char*& p, const char* end, std::uint64_t& value) {
    const char* begin = p;
    value = 0;
    while (p < end) {
        char c = *p;
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        value = value * 16 + digit;
        ++p;
    }
    return p != begin;
}

bool skip_char(const char*& p, const char* end, char c) {
    if (p < end && *p == c) {
        ++p;
        return true;
    }
    return false;
}

void skip_spaces(const char*& p, const char* end) {
    while (p < end && *p == ' ') {
        ++p;
    }
}

void skip_field(const char*& p, const char* end) {
    while (p < end && *p != ' ') {
        ++p;
    }
}

// Room for one line with the longest file name the kernel prints.
constexpr std::size_t line_buffer_size = 8192;

}  // namespace memory_maps_detail

bool parse_memory_mapping(const char* line, std::size_t length, MemoryMapping& mapping) {
    using namespace memory_maps_detail;
    const char* p = line;
    const char* end = line + length;
    std::uint64_t start;
    std::uint64_t stop;
    std::uint64_t offset;
    // The four characters left are the permission letters, read below without further checks.
    if (!read_hex(p, end, start) || !skip_char(p, end, '-') || !read_hex(p, end, stop) ||
        !skip_char(p, end, ' ') || end - p < 4) {
        return false;
    }
    mapping.start = start;
    mapping.end = stop;
    mapping.readable = p[0] == 'r';
    mapping.writable = p[1] == 'w';
    mapping.executable = p[2] == 'x';
    mapping.shared = p[3] == 's';
    p += 4;
    skip_spaces(p, end);
    if (!read_hex(p, end, offset)) {
        return false;
    }
    mapping.offset = offset;
    skip_spaces(p, end);
    skip_field(p, end);  // device
    skip_spaces(p, end);
    skip_field(p, end);  // inode
    skip_spaces(p, end);
    // The rest of the line, so a name with spaces stays whole; an anonymous mapping gets length 0.
    mapping.name = p;
    mapping.name_length = static_cast<std::size_t>(end - p);
    return true;
}

bool for_each_memory_mapping(MemoryMappingVisitor visit, void* context) {
    using namespace memory_maps_detail;
    int fd;
    do {
        fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    char buffer[line_buffer_size];
    std::size_t filled = 0;
    bool at_end = false;
    bool skipping_rest_of_line = false;
    bool go_on = true;
    while (go_on && !(at_end && filled == 0)) {
        if (!at_end && filled < sizeof buffer) {
            ssize_t n = read(fd, buffer + filled, sizeof buffer - filled);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // A read error ends the list like the end of the file; lines already in the buffer are
            // still visited.
            if (n <= 0) {
                at_end = true;
            } else {
                filled += static_cast<std::size_t>(n);
            }
        }
        char* newline = static_cast<char*>(std::memchr(buffer, '\n', filled));
        std::size_t line_length;
        std::size_t consumed;
        if (newline != nullptr) {
            line_length = static_cast<std::size_t>(newline - buffer);
            consumed = line_length + 1;
        } else if (filled == sizeof buffer || at_end) {
            // A line longer than the buffer is cut; so is a last line without newline.
            line_length = filled;
            consumed = filled;
        } else {
            // Only part of a line so far: keep it and read more behind it.
            continue;
        }
        if (!skipping_rest_of_line) {
            MemoryMapping mapping;
            if (parse_memory_mapping(buffer, line_length, mapping)) {
                go_on = visit(mapping, context);
            }
        }
        // Set when a full buffer held no newline. Of a 9000-byte line the first 8192 bytes are
        // parsed, and the other 808 are dropped when its newline turns up.
        skipping_rest_of_line = newline == nullptr && !at_end;
        std::memmove(buffer, buffer + consumed, filled - consumed);
        filled -= consumed;
    }
    close(fd);
    return true;
}
