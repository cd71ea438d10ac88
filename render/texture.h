#pragma once
// The texture table: textures are named by an int slot; slot 0 is white.
// Only what object kinds call is declared so far; the device side is not
// written yet.

// Texture address modes of a slot.
constexpr int kTextureAddressWrap = 1;
constexpr int kTextureAddressClamp = 3;

// Texture and sampler states of the slot for the next quad.
void bind_texture(int slot);
// The slot's address mode, sent with its next bind.
void set_texture_address(int slot, int mode);
