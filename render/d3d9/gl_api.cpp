/*
 * Defines the global function table and fills it through SDL, asking for every name even after one
 * is missing.
 */
#include "render/d3d9/gl_api.h"

#include <SDL.h>

namespace d3d9 {

GlApi gl;

bool GlApi::load() {
    bool complete = true;
#define D3D9_GL_LOAD(type, name)                                         \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));         \
    complete = complete && name != nullptr;
    D3D9_GL_FUNCTIONS(D3D9_GL_LOAD)
#undef D3D9_GL_LOAD
    return complete;
}

}  // namespace d3d9
