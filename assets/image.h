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
// start-up `preload_images` does this for every id, reading the image
// section in a few large batches; later loads read the record from the file.
//
// A record is refused (one "Could not load image" line, no pixels) when its
// stream does not inflate to exactly width x height x 4 bytes, when a side is
// larger than the texture limit, or when the stream is too short to possibly
// fill the image; the last two before anything of the claimed size is
// allocated.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/color.h"
#include "runtime/image_data.h"

class AssetFile;
namespace image_detail {
struct Preload;
}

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
    // Why a record has no pixels: "Could not load image <id>", then the
    // reason when there is one (a static string).
    struct LoadFailure {
        bool failed = false;
        const char* reason = nullptr;
    };
    static LoadFailure failure(const char* reason) { return LoadFailure{true, reason}; }

    std::size_t pixel_bytes() const { return std::size_t{width} * height * 4; }
    // Whether a stream of that many bytes may be inflated into this image,
    // judged before anything is allocated.
    LoadFailure check_stream(std::uint32_t size, int max_side) const;
    // Inflates into `out` (width x height x 4 bytes), which the stream must
    // fill exactly. Touches nothing of this record, so records inflate side
    // by side.
    LoadFailure inflate_into(std::uint8_t* out, const std::uint8_t* stream, std::uint32_t size) const;
    void build_alpha_mask(const std::uint8_t* rgba);
    // The texture of the RGBA pixels, with point filtering; the slot search
    // starts at first_slot (create_texture).
    void make_texture(const std::uint8_t* rgba, int first_slot = 0);
    void log_load_failure(const LoadFailure& failure) const;

    friend struct image_detail::Preload;
};

// An image decoded from an ordinary image file (PNG, JPEG, BMP, GIF), with
// an optional colour key.
class FileImage : public Image {
public:
    // The largest image file decoded: far above any picture the game shows
    // from a file (a screen's background is a few MB at most). A larger file
    // is refused by its size, before it is read, with the "Could not load
    // image" line and the reason "too large".
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;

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
    // A texture of the RGBA pixels (rows packed, top first); 0 when none can
    // be made. The search for a free slot starts at first_slot (create_texture).
    int (*create)(const std::uint8_t* pixels, int width, int height, int first_slot);
    // Point sampling for the texture of the slot.
    void (*set_point_filter)(int slot);
    void (*release)(int slot);
    // The largest width and height a texture may have; a larger image is
    // refused before its pixels are allocated.
    int (*max_side)();
};
// The texture limit while no device has told its own.
inline constexpr int kTextureSizeWithoutDevice = 16384;
extern ImageTextures image_textures;

// The record of the id, created on first use, then loaded; the placeholder
// for kPlaceholderImageId; null for any other id outside 0 .. 10369.
Image* get_image(int id);
// The same without loading.
Image* get_image_record(int id);

// How preload_images runs.
struct PreloadOptions {
    // Worker threads, besides the calling one; 0: one per processor this
    // process may run on.
    int workers = 0;
    // Asked now and then on the calling thread while the preload runs; true
    // ends the preload early (the records not reached load on first use).
    std::function<bool()> quit_requested;
    // Bytes of pixel buffers held at once: the workers fill one slab of
    // consecutive records while the calling thread uploads the one before,
    // each at most half of this (an image larger than that has a slab of
    // its own).
    std::size_t pixel_budget = std::size_t{32} << 20;
    // The image section is read in batches of about this many bytes, whole
    // records each (a larger record is a batch of its own); two are held at
    // once, one being read while the other's records are inflated.
    std::size_t batch_bytes = std::size_t{16} << 20;
};

struct PreloadReport {
    int workers = 0;
    // The most bytes of pixel buffers that were held at once.
    std::size_t peak_pixel_bytes = 0;
    // Bytes held for the image section: the two largest batches at most.
    std::size_t section_bytes = 0;
    int batches = 0;
    // Ended early by a quit request.
    bool stopped = false;
};

// At start-up: every image read, decoded and uploaded once. The image
// section is read in batches and its records inflated on worker threads,
// while the calling thread, which must own the device, creates their
// textures in id order as they become ready; what it logs and the texture
// slots it hands out are those of a one-by-one preload.
PreloadReport preload_images(const PreloadOptions& options = {});

// Destroys every record of the image table and closes the asset file the
// images read from, so that the next use starts over (tests that start a new
// renderer or write a new asset file).
void reset_images();
