#pragma once
// Image: one picture of the asset file by id, with its size, hotspot,
// action points, pixels (until uploaded) and the 1-bit alpha mask that
// pixel-exact collisions read.
//
// Image record in "./Assets.dat" (little-endian): u16 width, u16 height,
// i16 hotspot x, i16 hotspot y, u8 point count n, n x (i16 x, i16 y), u32
// compressed size, then a zlib stream of width x height x 4 bytes (R, G, B,
// A, rows from the top). A compressed size of 0 means no pixels.
//
// Life of a record: created on first use, loaded (pixels decoded from the
// asset file), uploaded (a texture and the mask; the pixels are freed). At
// start-up `preload_images` does this for every id from one read of the
// whole image section; later loads read the record from the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/color.h"
#include "runtime/image_data.h"

class AssetFile;

// A read position inside a block of image records; fields that cannot be
// read completely read as 0.
struct ImageCursor {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};

// The size, hotspot, action points, pixels and mask are the image data the
// runtime reads (runtime/image_data.h).
class Image : public ImageData {
public:
    static constexpr int kImageCount = 10370;

    // Bits of `flags`.
    static constexpr std::uint16_t kLoadAttempted = 0x1;
    static constexpr std::uint16_t kFileImage = 0x2;
    static constexpr std::uint16_t kInImageTable = 0x4;
    static constexpr std::uint16_t kUploadedEarly = 0x8;  // by preload_images or copy_from

    explicit Image(int id = 0) : ImageData(id) {}
    ~Image() { destroy(); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // The texture slot moves with the record: the source is left without one.
    Image(Image&& other) noexcept { *this = std::move(other); }
    Image& operator=(Image&& other) noexcept;

    // Pixels from the preloaded block, the asset file or the image file; once.
    void load();
    // Alpha mask and texture from the pixels, which are then freed.
    void upload();
    // Frees pixels and mask and gives back the texture slot.
    void destroy();
    // This record becomes a copy of the uploaded source, sharing its texture
    // slot (only static records are ever destroyed, at process end).
    void copy_from(Image* source);
    // The record header; the compressed size of the stream after it.
    std::uint32_t read_header_from_memory(ImageCursor& cursor);
    std::uint32_t read_header_from_file(AssetFile& file);
    // Draws the image with its hotspot at (x, y), turned by angle degrees
    // (counter-clockwise on screen) and scaled.
    void draw(int x, int y, Color color, float angle, float scale_x, float scale_y);

    bool has_pixels() const { return !pixels.empty(); }

    std::uint16_t flags = 0;
    // Given to file images; asset images keep theirs in action_points.
    std::int16_t action_x = 0;
    std::int16_t action_y = 0;
    int texture_slot = 0;

private:
    // Inflates the stream into a zero-filled buffer of width x height x 4
    // bytes; on failure logs the id and leaves the image without pixels.
    void decode(const std::uint8_t* stream, std::uint32_t size);
    void log_load_failure(const char* reason);
};

// An image decoded from an ordinary image file (PNG, JPEG, BMP, GIF), with
// an optional colour key.
class FileImage : public Image {
public:
    // colour_key is packed like a Color (red in the lowest byte); it applies
    // when its top byte is 0xff.
    FileImage(const std::string& path, int hotspot_x, int hotspot_y, int action_x, int action_y, int colour_key);

    // Decodes the file (run by Image::load for a file image).
    void load();
    // Alpha 0 on every pixel that matches the key at 5-6-5 bit precision.
    void apply_colour_key(int key);

    std::string path;
    int colour_key = 0;
};

// The image shown in place of one the asset file lacks: 32 by 32 opaque
// white pixels, solid for collisions, never read from the file. Its id
// follows the file's ids, so no content can name it by accident.
inline constexpr int kPlaceholderImageId = Image::kImageCount;
inline constexpr int kPlaceholderImageSize = 32;

// Where images keep their textures: the renderer's texture table, handed in
// by the renderer when it starts (`init_renderer`). Until then an upload
// makes the mask and frees the pixels, and no texture.
struct ImageTextures {
    // A texture of the RGBA pixels (rows packed, top first); 0 when none can be made.
    int (*create)(const std::uint8_t* pixels, int width, int height);
    // Point sampling for the texture of the slot.
    void (*set_point_filter)(int slot);
    void (*release)(int slot);
};
extern ImageTextures image_textures;

// The record of the id, created on first use, then loaded; the placeholder
// for kPlaceholderImageId; null for any other id outside 0 .. 10369.
Image* get_image(int id);
// The same without loading.
Image* get_image_record(int id);

// At start-up: every image read, decoded and uploaded once.
void preload_images();

// Destroys every record of the image table and closes the asset file the
// images read from, so that the next use starts over (tests that start a new
// renderer or write a new asset file).
void reset_images();
