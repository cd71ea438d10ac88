#include "assets/image.h"

#include <memory>

namespace {

std::unique_ptr<Image>& image_slot_of(int id) {
    static std::array<std::unique_ptr<Image>, Image::kImageCount> table;
    return table[static_cast<std::size_t>(id)];
}

}  // namespace

// Reading and decoding the asset file is not written yet.
void Image::load() { flags |= 0x1; }

// Textures are not written yet.
void Image::upload() {}

Image* get_image_record(int id) {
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
    if (image) {
        image->load();
    }
    return image;
}
