/*
 * Tests the reader of the kernel's list of memory mappings, first line by line and then on the
 * running process. parsed() feeds single lines to parse_memory_mapping(), good and malformed. The
 * walk test maps 64 pages of a file and calls for_each_memory_mapping() with visit_mapping(),
 * which gathers its findings in a Search reached through the untyped pointer. A visitor's return
 * value decides whether the walk goes on.
 */
#include "platform/os/memory_maps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace memory_maps_test {

MemoryMapping parsed(const char* line, bool& ok) {
    MemoryMapping mapping;
    ok = parse_memory_mapping(line, std::strlen(line), mapping);
    return mapping;
}

TEST(MemoryMaps, ParsesTheKernelsLines) {
    bool ok = false;
    // The name holds a space: it runs to the end of the line, unlike the fields before it.
    MemoryMapping m = parsed("55d4c2a00000-55d4c2a1b000 r-xp 0001a000 08:01 1234567    /usr/bin/my game", ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(m.start, 0x55d4c2a00000u);
    EXPECT_EQ(m.end, 0x55d4c2a1b000u);
    EXPECT_EQ(m.offset, 0x1a000u);
    EXPECT_TRUE(m.readable);
    EXPECT_FALSE(m.writable);
    EXPECT_TRUE(m.executable);
    EXPECT_FALSE(m.shared);
    EXPECT_EQ(std::string(m.name, m.name_length), "/usr/bin/my game");

    // A mapping without a file has an empty name, with a trailing blank as here or without one as
    // in the next line.
    m = parsed("7ffc10000000-7ffc10021000 rw-s 00000000 00:00 0 ", ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(m.writable);
    EXPECT_TRUE(m.shared);
    EXPECT_EQ(m.name_length, 0u);

    m = parsed("7f0000000000-7f0000001000 ---p 00000000 00:00 0", ok);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(m.readable || m.writable || m.executable);

    // In turn: nothing at all, a start that is not hexadecimal, no end address, cut-off protection
    // letters, and nothing after them.
    const char* malformed[] = {"", "zzzz-1000 r-xp 0 0:0 0", "1000 r-xp 0 00:00 0", "1000-2000 r-", "1000-2000 rwxp"};
    for (const char* line : malformed) {
        parsed(line, ok);
        EXPECT_FALSE(ok) << '"' << line << '"';
    }
}

struct Search {
    explicit Search(const void* wanted) : address(reinterpret_cast<std::uintptr_t>(wanted)) {}
    std::uintptr_t address;
    MemoryMapping found;
    std::string found_name;
    int count = 0;
    std::uintptr_t previous_start = 0;
    bool ordered = true;
};

bool visit_mapping(const MemoryMapping& mapping, void* raw) {
    auto& search = *static_cast<Search*>(raw);
    ++search.count;
    // Once false it stays false, so one mapping out of order or empty anywhere in the walk is
    // still seen at the end.
    search.ordered = search.ordered && mapping.start >= search.previous_start && mapping.end > mapping.start;
    search.previous_start = mapping.start;
    // The end is exclusive: an address equal to it belongs to the following mapping, if there is
    // one.
    if (mapping.start <= search.address && search.address < mapping.end) {
        search.found = mapping;
        // Taken by its length into a string that Search owns, so it can be read after the walk.
        search.found_name.assign(mapping.name, mapping.name_length);
    }
    return true;
}

bool stop_at_once(const MemoryMapping&, void* raw) {
    ++*static_cast<int*>(raw);
    return false;
}

TEST(MemoryMaps, WalksTheProcessesOwnMappings) {
    // Many mappings of a file with a long name: the list is several times
    // longer than the read buffer, so lines straddle reads.
    std::string file_name = "mapped_" + std::string(200, 'x');
    int fd = open(file_name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 4096 * 64), 0);
    void* pages[64];
    for (int i = 0; i < 64; ++i) {
        // Alternate protections keep the kernel from merging neighbours.
        pages[i] = mmap(nullptr, 4096, i % 2 ? PROT_NONE : PROT_READ, MAP_PRIVATE, fd, 4096 * i);
        ASSERT_NE(pages[i], MAP_FAILED);
    }
    // A mapping keeps its file alive by itself; the descriptor is no longer needed.
    close(fd);

    Search code(reinterpret_cast<const void*>(&visit_mapping));
    ASSERT_TRUE(for_each_memory_mapping(visit_mapping, &code));
    EXPECT_TRUE(code.ordered);
    EXPECT_GT(code.count, 64);
    EXPECT_TRUE(code.found.executable);
    EXPECT_NE(code.found_name.find("test_platform_os"), std::string::npos) << code.found_name;

    // The frame, not a local: under AddressSanitizer locals may live on a
    // stack of its own making.
    Search stack(__builtin_frame_address(0));
    // The kernel gives this name to the main thread's stack, so the test has to run on that
    // thread.
    for_each_memory_mapping(visit_mapping, &stack);
    EXPECT_EQ(stack.found_name, "[stack]");
    EXPECT_TRUE(stack.found.writable);

    for (int i = 0; i < 64; ++i) {
        Search page(pages[i]);
        for_each_memory_mapping(visit_mapping, &page);
        // The kernel lists the absolute path, hence a comparison of the ending.
        EXPECT_TRUE(page.found_name.ends_with("/" + file_name)) << i << ": " << page.found_name;
        EXPECT_EQ(page.found.offset, 4096u * i);
        EXPECT_EQ(page.found.readable, i % 2 == 0);
    }

    int visits = 0;
    for_each_memory_mapping(stop_at_once, &visits);
    EXPECT_EQ(visits, 1);
    for (void* page : pages) {
        munmap(page, 4096);
    }
    // Removed last: for a deleted file the kernel appends a note to the name, and the check of its
    // ending would fail.
    unlink(file_name.c_str());
}

}  // namespace memory_maps_test
