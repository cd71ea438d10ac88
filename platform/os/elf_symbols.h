#pragma once
// Names for code addresses, read from the symbol tables of the loaded ELF
// files. Uses only dladdr1, open, fstat, mmap, munmap and close and no heap,
// so that a crash handler can name the frames of a backtrace: the full symbol
// table (.symtab) names file-local functions too, which the dynamic one lacks.
#include <cstddef>
#include <cstdint>

struct CodeLocation {
    char module[512] = {};       // the module's file
    char symbol[512] = {};       // empty when no function contains the address
    std::uintptr_t displacement = 0;  // from the start of that function
};

class CodeSymbolizer {
public:
    CodeSymbolizer() = default;
    CodeSymbolizer(const CodeSymbolizer&) = delete;
    CodeSymbolizer& operator=(const CodeSymbolizer&) = delete;
    ~CodeSymbolizer();

    // False when no loaded module holds the address. A symbol that cannot be
    // found leaves `symbol` empty and still answers true.
    bool locate(std::uintptr_t address, CodeLocation& location);

private:
    bool open_module(const char* file);
    void close_module();
    bool find_symbol(std::uint64_t file_address, CodeLocation& location) const;

    // The last module opened stays mapped: backtrace frames run in a few modules.
    char open_file_[512] = {};
    int fd_ = -1;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
