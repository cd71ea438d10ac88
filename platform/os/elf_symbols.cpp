/*
 * Turns a code address into a module file, a function name and a displacement. locate asks the
 * dynamic loader which module holds the address, open_module maps that module's file, and
 * find_symbol searches its symbol tables. The mapping lives in the object and serves again while
 * consecutive addresses fall in the same file; close_module drops it. What the file claims about
 * offsets and sizes is checked against the mapped size before the bytes behind it are read.
 */
#include "platform/os/elf_symbols.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace elf_symbols_detail {

// Cuts text that does not fit and terminates the result: 600 bytes into a 512-byte array leave 511
// and the NUL. text and out must not overlap.
void copy_text(char* out, std::size_t capacity, const char* text, std::size_t length) {
    if (capacity == 0) {
        return;
    }
    if (length >= capacity) {
        length = capacity - 1;
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
}

std::size_t bounded_length(const char* text, std::size_t limit) {
    const void* nul = std::memchr(text, '\0', limit);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : limit;
}

// Compares by subtraction because offset + length could wrap around for a corrupt header and then
// look small.
bool within(std::uint64_t offset, std::uint64_t length, std::size_t size) {
    return offset <= size && length <= size - offset;
}

}  // namespace elf_symbols_detail

CodeSymbolizer::~CodeSymbolizer() { close_module(); }

void CodeSymbolizer::close_module() {
    if (data_ != nullptr) {
        munmap(const_cast<unsigned char*>(data_), size_);
    }
    if (fd_ >= 0) {
        close(fd_);
    }
    data_ = nullptr;
    size_ = 0;
    fd_ = -1;
    open_file_[0] = '\0';
}

bool CodeSymbolizer::open_module(const char* file) {
    if (data_ != nullptr && std::strcmp(open_file_, file) == 0) {
        return true;
    }
    close_module();
    do {
        fd_ = open(file, O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        return false;
    }
    struct stat info{};
    // The minimum size lets find_symbol copy the ELF header without a check of its own.
    if (fstat(fd_, &info) != 0 || info.st_size < static_cast<off_t>(sizeof(Elf64_Ehdr))) {
        close_module();
        return false;
    }
    void* mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (mapped == MAP_FAILED) {
        close_module();
        return false;
    }
    data_ = static_cast<const unsigned char*>(mapped);
    size_ = static_cast<std::size_t>(info.st_size);
    elf_symbols_detail::copy_text(open_file_, sizeof open_file_, file, std::strlen(file));
    return true;
}

bool CodeSymbolizer::find_symbol(std::uint64_t file_address, CodeLocation& location) const {
    using elf_symbols_detail::within;
    Elf64_Ehdr header;
    std::memcpy(&header, data_, sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr) ||
        !within(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr), size_)) {
        return false;
    }
    // Copies the entry out, since its offset in the file need not be aligned. The index must be
    // below e_shnum; that range was checked above.
    auto section = [&](unsigned index) {
        Elf64_Shdr s;
        std::memcpy(&s, data_ + header.e_shoff + std::uint64_t{index} * sizeof(Elf64_Shdr), sizeof s);
        return s;
    };
    // The full table when the file has one; the dynamic one otherwise.
    for (Elf64_Word wanted : {Elf64_Word{SHT_SYMTAB}, Elf64_Word{SHT_DYNSYM}}) {
        for (unsigned i = 0; i < header.e_shnum; ++i) {
            Elf64_Shdr table = section(i);
            if (table.sh_type != wanted || table.sh_entsize != sizeof(Elf64_Sym) || table.sh_link >= header.e_shnum ||
                !within(table.sh_offset, table.sh_size, size_)) {
                continue;
            }
            Elf64_Shdr strings = section(table.sh_link);
            if (!within(strings.sh_offset, strings.sh_size, size_)) {
                continue;
            }
            bool found = false;
            Elf64_Sym candidate;
            std::uint64_t count = table.sh_size / sizeof(Elf64_Sym);
            for (std::uint64_t k = 0; k < count; ++k) {
                std::memcpy(&candidate, data_ + table.sh_offset + k * sizeof(Elf64_Sym), sizeof candidate);
                unsigned type = ELF64_ST_TYPE(candidate.st_info);
                // Testing st_value first keeps the subtraction from wrapping. The range is half
                // open: a function at 0x2120 of size 0x40 holds 0x2120 to 0x215f, and a symbol of
                // size 0 holds nothing.
                if ((type != STT_FUNC && type != STT_GNU_IFUNC) || candidate.st_shndx == SHN_UNDEF ||
                    candidate.st_value > file_address || file_address - candidate.st_value >= candidate.st_size) {
                    continue;
                }
                // Aliases share an address; any of them names the function.
                found = true;
                break;
            }
            // Without a match here the search goes on to further tables, so .dynsym is still tried
            // after a .symtab that lacks the address.
            if (!found || candidate.st_name >= strings.sh_size) {
                continue;
            }
            const char* name = reinterpret_cast<const char*>(data_ + strings.sh_offset + candidate.st_name);
            std::size_t length = elf_symbols_detail::bounded_length(name, strings.sh_size - candidate.st_name);
            elf_symbols_detail::copy_text(location.symbol, sizeof location.symbol, name, length);
            location.displacement = file_address - candidate.st_value;
            return true;
        }
    }
    return false;
}

bool CodeSymbolizer::locate(std::uintptr_t address, CodeLocation& location) {
    location.symbol[0] = '\0';
    location.displacement = 0;
    Dl_info info{};
    link_map* module = nullptr;
    // dladdr1 only walks the loader's module list: no allocation, no file access.
    if (dladdr1(reinterpret_cast<void*>(address), &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 ||
        module == nullptr) {
        return false;
    }
    // The program's own entry has no name; its file is reachable through /proc.
    bool program = module->l_name == nullptr || module->l_name[0] == '\0';
    const char* file = program ? "/proc/self/exe" : module->l_name;
    // readlink does not terminate its result, hence the byte kept free for the NUL. The -1 for
    // other modules leads to the plain copy below.
    ssize_t length = program ? readlink(file, location.module, sizeof location.module - 1) : -1;
    if (length > 0) {
        location.module[length] = '\0';
    } else {
        elf_symbols_detail::copy_text(location.module, sizeof location.module, file, std::strlen(file));
    }
    // For a module loaded at 0x7f0000001000, address 0x7f0000003139 becomes 0x2139, which lies
    // 0x19 into a function at 0x2120. A failed open or search leaves the symbol empty.
    if (open_module(file)) {
        // Addresses in the file are the loaded ones less the module's load bias.
        find_symbol(address - module->l_addr, location);
    }
    return true;
}
