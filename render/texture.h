#pragma once
// The texture table: every texture is named by an int slot (0 to 24,999) of
// `Renderer::texture_table`. Slot 0 always holds the white 1x1 texture, so a
// quad drawn with slot 0 is untextured. A slot's filter and address mode are
// sent to the sampler with its next bind.
#include <cstdint>

// Texture address modes of a slot.
constexpr int kTextureAddressWrap = 1;
constexpr int kTextureAddressClamp = 3;
// Texture filters of a slot.
constexpr int kTextureFilterPoint = 1;
constexpr int kTextureFilterLinear = 2;

// A managed texture of the RGBA pixels (rows packed, top first) in the lowest
// free slot, with clamped addressing; the filter is left to the caller. 0 when
// no slot is free or no texture of that size can be made. The pixels go to
// the device in one upload and no copy of them is kept. The search for the
// lowest free slot starts at first_slot: a caller that makes many textures in
// a row and frees none passes one past the slot it got last.
int create_texture(const std::uint8_t* pixels, int width, int height, int first_slot = 0);
// Releases the slot's texture; the slot becomes free for the next texture.
void release_texture(int slot);
// The largest width and height create_texture can make: the device's limit,
// or kTextureSizeWithoutDevice (assets/image.h) while there is no device.
int max_texture_size();
// Texture and sampler states of the slot for the next quad.
void bind_texture(int slot);
void set_texture_address(int slot, int mode);
void set_texture_filter(int slot, int filter);

// Re-creates the background copy when its size changes.
void resize_background_texture(int width, int height);
// Copies the rectangle (x2, y2 exclusive) of the current render target into
// the background copy, at its top-left corner; parts outside the target come
// out transparent black. The background slot, or 0 for an empty rectangle.
int copy_backbuffer_region(int x1, int y1, int x2, int y2);
// The same with a one-pixel margin kept where the target allows it; records
// where the rectangle itself lies in the copy in `Renderer::background_texcoords`.
int capture_background(int x1, int y1, int x2, int y2);
