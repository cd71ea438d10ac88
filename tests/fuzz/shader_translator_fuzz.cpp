// libFuzzer target for the shader translator: the input bytes are the
// bytecode. Not part of the regular build; run it by hand:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//       tests/fuzz/shader_translator_fuzz.cpp render/d3d9/shader_translator.cpp runtime/log.cpp -o translator_fuzz
//   ./translator_fuzz -max_total_time=120 -close_fd_mask=1 <corpus folder>
// A good starting corpus is the assembled fixture shaders (tools/shader_assembler).
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/d3d9/shader_translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized copy, so that the sanitizer sees any read past the end.
    std::vector<std::uint32_t> tokens(size / 4);
    if (!tokens.empty()) {
        std::memcpy(tokens.data(), data, tokens.size() * 4);
    }
    d3d9::TranslatedShader out;
    d3d9::translate_shader(tokens.data(), tokens.size(), out);
    return 0;
}
