// shader_assembler <source> <output>: assembles one shader program into its
// bytecode (little-endian tokens).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/asset_pack.h"
#include "tools/shader_assembler.h"

// Returns 2 for a wrong argument count, 1 when reading, assembling or writing fails, and 0 on
// success. Writing comes last, so a source that does not assemble leaves an existing output file
// untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shader_assembler <source> <output>\n");
        return 2;
    }
    std::vector<std::uint8_t> source;
    if (!tools::read_binary_file(argv[1], source)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::vector<std::uint32_t> tokens;
    std::string error;
    // The length is passed explicitly because the file's bytes carry no terminating NUL.
    if (!tools::assemble_shader(std::string_view(reinterpret_cast<const char*>(source.data()), source.size()), tokens,
                                error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t t : tokens) {
        for (int i = 0; i < 4; ++i) {
            // Shifting emits the low byte first whatever the host's byte order, and the cast drops
            // the higher bits: 0x11223344 becomes 44 33 22 11.
            bytes.push_back(static_cast<std::uint8_t>(t >> (8 * i)));
        }
    }
    if (!tools::write_binary_file(argv[2], bytes)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
