// Shader programs of "./Assets.dat": the input bytes are Direct3D 9 bytecode,
// translated to GLSL as the device does, and read for the "CTAB" constant
// table as the effects do. Built and run by scripts/fuzz.
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/d3d9/shader_translator.h"
#include "render/effects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized copy, so that the sanitizer sees any read past the end.
    std::vector<std::uint32_t> tokens(size / 4);
    if (!tokens.empty()) {
        std::memcpy(tokens.data(), data, tokens.size() * 4);
    }
    d3d9::TranslatedShader out;
    d3d9::translate_shader(tokens.data(), tokens.size(), out);
    ConstantTable table;
    table.parse(tokens.data(), tokens.size());
    return 0;
}
