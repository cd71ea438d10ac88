#include "render/texture.h"

// No device yet: there is nothing to bind or configure.
void bind_texture(int) {}
void set_texture_address(int, int) {}
