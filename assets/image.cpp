#include "assets/image.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

#include "assets/asset_file.h"
#include "platform/os/timing.h"
#include "runtime/file.h"
#include "runtime/log.h"

ImageTextures image_textures = {
    [](const std::uint8_t*, int, int) { return 0; },
    [](int) {},
    [](int) {},
};

namespace image_detail {

// Records by id; made on first use and never freed while the game runs.
std::array<Image*, Image::kImageCount> image_table{};
Image* placeholder = nullptr;

// The whole image section, held only while preload_images runs: loads then
// read from memory instead of seeking the file for every record.
struct ImageBlock {
    std::unique_ptr<std::uint8_t[]> data;  // not zero-filled: every byte is read into
    std::size_t size = 0;
};
ImageBlock image_block;
bool image_block_present = false;

void free_block() {
    image_block.data.reset();
    image_block.size = 0;
}

// Kept open for the images loaded after the preload.
AssetFile image_file;

Image* make_placeholder() {
    auto* image = new Image(kPlaceholderImageId);
    image->flags = Image::kLoadAttempted | Image::kInImageTable;
    image->width = kPlaceholderImageSize;
    image->height = kPlaceholderImageSize;
    constexpr auto kPixels = static_cast<std::size_t>(kPlaceholderImageSize * kPlaceholderImageSize);
    image->pixels.assign(kPixels * 4, 0xff);
    image->alpha_mask.assign((kPixels + 31) / 32, 0xffffffffu);
    return image;
}

// Little-endian value of n bytes.
std::uint32_t little_endian(const std::uint8_t* p, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    }
    return v;
}

std::uint32_t cursor_read(ImageCursor& cursor, std::size_t n) {
    if (cursor.size - cursor.position < n) {
        cursor.position = cursor.size;
        return 0;
    }
    const std::uint32_t v = little_endian(cursor.data + cursor.position, n);
    cursor.position += n;
    return v;
}

std::uint32_t file_read(AssetFile& file, std::size_t n) {
    std::uint8_t bytes[4];
    return file.read(bytes, n) == n ? little_endian(bytes, n) : 0;
}

// The header fields common to both sources; `read(n)` gives the next n-byte
// field or 0.
template <typename Read>
std::uint32_t read_header(Image& image, Read read) {
    image.width = static_cast<std::uint16_t>(read(2));
    image.height = static_cast<std::uint16_t>(read(2));
    image.hotspot_x = static_cast<std::int16_t>(read(2));
    image.hotspot_y = static_cast<std::int16_t>(read(2));
    // Every point the record declares is read, so the compressed size is
    // found after them; only the first seven have a place to go.
    const std::uint32_t count = read(1);
    for (std::uint32_t k = 0; k < count; ++k) {
        const auto x = static_cast<std::int16_t>(read(2));
        const auto y = static_cast<std::int16_t>(read(2));
        if (k < Image::kActionPoints) {
            image.action_points[k] = ImagePoint{x, y};
        }
    }
    for (std::uint32_t k = std::min<std::uint32_t>(count, Image::kActionPoints); k < Image::kActionPoints; ++k) {
        image.action_points[k] = ImagePoint{};
    }
    return read(4);
}

void free_bytes(std::vector<std::uint8_t>& bytes) { std::vector<std::uint8_t>().swap(bytes); }

}  // namespace image_detail

std::uint32_t Image::read_header_from_memory(ImageCursor& cursor) {
    return image_detail::read_header(*this, [&](std::size_t n) { return image_detail::cursor_read(cursor, n); });
}

std::uint32_t Image::read_header_from_file(AssetFile& file) {
    return image_detail::read_header(*this, [&](std::size_t n) { return image_detail::file_read(file, n); });
}

void Image::log_load_failure(const char* reason) {
    log_string("Could not load image ");
    log_int(id);
    log_char('\n');
    if (reason != nullptr) {
        log_cstring(reason);
        log_char('\n');
    }
}

void Image::decode(const std::uint8_t* stream, std::uint32_t size) {
    const std::uint64_t length = std::uint64_t{width} * height * 4;
    if (length == 0) {
        return;
    }
    // The decoder counts in ints.
    if (length > INT_MAX || size > INT_MAX) {
        log_load_failure(nullptr);
        return;
    }
    try {
        // Zero-filled: a stream that ends early leaves transparent pixels,
        // never stale memory.
        pixels.assign(static_cast<std::size_t>(length), 0);
    } catch (const std::bad_alloc&) {
        log_load_failure(nullptr);
        return;
    }
    const int decoded = stbi_zlib_decode_buffer(reinterpret_cast<char*>(pixels.data()), static_cast<int>(length),
                                                reinterpret_cast<const char*>(stream), static_cast<int>(size));
    if (decoded < 0) {
        const char* reason = stbi_failure_reason();
        log_load_failure(reason != nullptr ? reason : "");
        image_detail::free_bytes(pixels);
    }
}

void Image::load() {
    using namespace image_detail;
    flags |= kLoadAttempted;
    if (texture_slot != 0 || has_pixels()) {
        return;
    }
    if ((flags & kFileImage) != 0) {
        static_cast<FileImage*>(this)->load();
        return;
    }
    if (image_block_present) {
        const std::int64_t start = get_asset_offset(0, kAssetKindImage);
        const std::int64_t offset = get_asset_offset(id, kAssetKindImage);
        // An offset before the section names no record in it (a read from
        // the file finds no record there either).
        if (offset < start) {
            return;
        }
        const auto position =
            static_cast<std::size_t>(std::min<std::int64_t>(offset - start, static_cast<std::int64_t>(image_block.size)));
        ImageCursor cursor{image_block.data.get(), image_block.size, position};
        const std::uint32_t size = read_header_from_memory(cursor);
        if (size == 0) {
            return;
        }
        if (size > cursor.size - cursor.position) {
            log_load_failure(nullptr);
            return;
        }
        decode(cursor.data + cursor.position, size);
        return;
    }

    if (!image_file.is_open()) {
        image_file.open_assets();
    }
    // A missing file or record: the image has no pixels (the index has
    // already said why, once).
    if (!image_file.seek_to_asset(id, kAssetKindImage)) {
        return;
    }
    const std::uint32_t size = read_header_from_file(image_file);
    if (size == 0) {
        return;
    }
    // The stream must end inside the image section and inside the file: the
    // section is measured from image 0, which a damaged index may place past
    // the end of the file.
    const std::int64_t section_end =
        std::int64_t{get_asset_offset(0, kAssetKindImage)} + get_asset_section_size(kAssetKindImage);
    if (std::int64_t{size} > section_end - image_file.tell() || std::int64_t{size} > image_file.remaining()) {
        log_load_failure(nullptr);
        return;
    }
    std::vector<std::uint8_t> stream(size);
    if (image_file.read(stream.data(), stream.size()) != stream.size()) {
        log_load_failure(nullptr);
        return;
    }
    decode(stream.data(), size);
}

void Image::upload() {
    if (texture_slot != 0 || pixels.empty()) {
        return;
    }
    const std::size_t count = std::size_t{width} * height;
    alpha_mask.assign((count + 31) / 32, 0);
    const std::uint8_t* alpha = pixels.data() + 3;
    for (std::size_t i = 0; i < count; ++i) {
        if (alpha[i * 4] != 0) {
            alpha_mask[i >> 5] |= 1u << (i & 31);
        }
    }
    texture_slot = image_textures.create(pixels.data(), width, height);
    if (texture_slot != 0) {
        image_textures.set_point_filter(texture_slot);
    }
    image_detail::free_bytes(pixels);
}

void Image::destroy() {
    image_detail::free_bytes(pixels);
    if (texture_slot != 0) {
        image_textures.release(texture_slot);
        texture_slot = 0;
    }
    std::vector<std::uint32_t>().swap(alpha_mask);
}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        destroy();
        id = other.id;
        flags = other.flags;
        hotspot_x = other.hotspot_x;
        hotspot_y = other.hotspot_y;
        action_x = other.action_x;
        action_y = other.action_y;
        width = other.width;
        height = other.height;
        texture_slot = std::exchange(other.texture_slot, 0);
        pixels = std::move(other.pixels);
        alpha_mask = std::move(other.alpha_mask);
        action_points = other.action_points;
    }
    return *this;
}

void Image::copy_from(Image* source) {
    source->upload();
    if (source != this) {
        id = source->id;
        flags = source->flags;
        hotspot_x = source->hotspot_x;
        hotspot_y = source->hotspot_y;
        action_x = source->action_x;
        action_y = source->action_y;
        width = source->width;
        height = source->height;
        texture_slot = source->texture_slot;
        pixels = source->pixels;
        alpha_mask = source->alpha_mask;
        action_points = source->action_points;
    }
    flags |= kUploadedEarly;
}

FileImage::FileImage(const std::string& path, int hotspot_x, int hotspot_y, int action_x, int action_y,
                     int colour_key)
    : path(path), colour_key(colour_key) {
    flags = kFileImage;
    this->hotspot_x = static_cast<std::int16_t>(hotspot_x);
    this->hotspot_y = static_cast<std::int16_t>(hotspot_y);
    this->action_x = static_cast<std::int16_t>(action_x);
    this->action_y = static_cast<std::int16_t>(action_y);
}

void FileImage::load() {
    File file(path, "r");
    if (file.is_closed()) {
        log_string("Could not open image \"" + path + "\"\n");
        return;
    }
    const std::string bytes = file.read_all();
    file.close();
    auto fail = [&](const char* reason) {
        log_string("Could not load image \"" + path + "\": " + (reason != nullptr ? reason : "") + "\n");
    };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        fail("too large");
        return;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (decoded == nullptr) {
        fail(stbi_failure_reason());
        return;
    }
    // The record keeps its size in 16 bits.
    if (w > 0xffff || h > 0xffff) {
        stbi_image_free(decoded);
        fail("too large");
        return;
    }
    width = static_cast<std::uint16_t>(w);
    height = static_cast<std::uint16_t>(h);
    pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(decoded);
    if ((static_cast<std::uint32_t>(colour_key) >> 24) == 0xff) {
        apply_colour_key(colour_key);
    }
}

void FileImage::apply_colour_key(int key) {
    const auto k = static_cast<std::uint32_t>(key);
    const std::uint32_t red = k & 0xf8;
    const std::uint32_t green = (k >> 8) & 0xfc;
    const std::uint32_t blue = (k >> 16) & 0xf8;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        if ((pixels[i] & 0xf8u) == red && (pixels[i + 1] & 0xfcu) == green && (pixels[i + 2] & 0xf8u) == blue) {
            pixels[i + 3] = 0;
        }
    }
}

Image* get_image_record(int id) {
    using namespace image_detail;
    if (id == kPlaceholderImageId) {
        if (placeholder == nullptr) {
            placeholder = make_placeholder();
        }
        return placeholder;
    }
    if (id < 0 || id >= Image::kImageCount) {
        return nullptr;
    }
    Image*& entry = image_table[static_cast<std::size_t>(id)];
    if (entry == nullptr) {
        entry = new Image(id);
        entry->flags |= Image::kInImageTable;
    }
    return entry;
}

Image* get_image(int id) {
    Image* image = get_image_record(id);
    if (image != nullptr && id != kPlaceholderImageId) {
        image->load();
    }
    return image;
}

void preload_images() {
    using namespace image_detail;
    const double t0 = get_time();
    {
        AssetFile file;
        file.open_assets();
        free_block();
        // The section size is clamped to the file, so a short or damaged
        // file cannot make this allocate more than the file holds.
        if (file.seek_to_asset(0, kAssetKindImage)) {
            const std::uint32_t size = clamp_to_remaining(file, get_asset_section_size(kAssetKindImage));
            image_block.data.reset(new std::uint8_t[size]);
            image_block.size = file.read(image_block.data.get(), size);
        }
        image_block_present = true;
    }
    log_line("Image read took ", get_time() - t0);

    for (int id = 0; id < Image::kImageCount; ++id) {
        Image* image = get_image_record(id);
        image->load();
        image->upload();
        image->flags |= Image::kUploadedEarly;
    }

    image_block_present = false;
    free_block();
    log_line("Image preload took ", get_time() - t0);
}

void reset_images() {
    using namespace image_detail;
    for (Image*& entry : image_table) {
        delete entry;
        entry = nullptr;
    }
    delete placeholder;
    placeholder = nullptr;
    image_file.close();
    image_block_present = false;
    free_block();
}
