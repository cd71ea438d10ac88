// Stands in for the shader translator until it is part of the build: every shader
// then draws with the device's built-in stages.
#include "render/d3d9/shader_translator.h"

namespace d3d9 {

bool translate_shader(const std::uint32_t* tokens, std::size_t token_count, TranslatedShader& out) {
    return false;
}

}  // namespace d3d9
