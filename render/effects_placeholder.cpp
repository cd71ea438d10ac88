// Stand-ins until the shader effects exist: no shader is ever current, so
// quads sample register 0 through the device's built-in textured program.
#include "render/effects.h"

Shader* current_shader = nullptr;

int current_texture_register() { return 0; }

void reset_effect() {}
