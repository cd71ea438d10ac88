#include "assets/image.h"

#include <memory>

namespace {

std::unique_ptr<Image>& image_slot_of(int id) {
    static std::array<std::unique_ptr<Image>, Image::kImageCount> table;
    return table[static_cast<std::size_t>(id)];
}

Image make_placeholder_image() {
    Image image(kPlaceholderImageId);
    image.flags = 0x1 | 0x4;
    image.width = kPlaceholderImageSize;
    image.height = kPlaceholderImageSize;
    const auto pixels = static_cast<std::size_t>(kPlaceholderImageSize * kPlaceholderImageSize);
    image.pixels.assign(pixels * 4, 0xff);
    image.alpha_mask.assign((pixels + 31) / 32, 0xffffffffu);
    return image;
}

Image& placeholder_image() {
    static Image image = make_placeholder_image();
    return image;
}

}  // namespace

// Reading and decoding the asset file is not written yet.
void Image::load() { flags |= 0x1; }

// Textures are not written yet.
void Image::upload() {}

Image* get_image_record(int id) {
    if (id == kPlaceholderImageId) {
        return &placeholder_image();
    }
    if (id < 0 || id >= Image::kImageCount) {
        return nullptr;
    }
    std::unique_ptr<Image>& slot = image_slot_of(id);
    if (!slot) {
        slot = std::make_unique<Image>(id);
        slot->flags |= 0x4;
    }
    return slot.get();
}

Image* get_image(int id) {
    Image* image = get_image_record(id);
    if (image && id != kPlaceholderImageId) {
        image->load();
    }
    return image;
}
