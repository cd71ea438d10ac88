#pragma once
// The process's memory mappings as the kernel lists them. Reading them takes
// only open, read and close into fixed buffers, so a crash handler may use it.
#include <cstddef>
#include <cstdint>

struct MemoryMapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;     // one past the last byte
    std::uint64_t offset = 0;   // file offset of `start`
    bool readable = false;
    bool writable = false;
    bool executable = false;
    bool shared = false;
    // File name, "[stack]", ... or empty; not terminated, and valid only during
    // the visit.
    const char* name = "";
    std::size_t name_length = 0;
};

// Called once per mapping in address order; returning false stops the walk.
using MemoryMappingVisitor = bool (*)(const MemoryMapping& mapping, void* context);

// False when the list cannot be read.
bool for_each_memory_mapping(MemoryMappingVisitor visit, void* context);

// Parses one line of the list (without its newline). False when it is malformed.
bool parse_memory_mapping(const char* line, std::size_t length, MemoryMapping& mapping);
