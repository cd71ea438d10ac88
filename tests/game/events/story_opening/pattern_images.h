#pragma once
// Pattern backdrops of the story rooms drawing an image of their own in
// place of the 32-pixel test image. A backdrop reduces its pattern offset by
// its image's sides, so the test image shows every offset that is a multiple
// of 32 as 0; an image whose sides divide none of a scene's offsets keeps
// them readable.
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "tests/game/events/enemies/enemy_test_support.h"

namespace pattern_images {

struct OwnImage {
    int list;
    int image_id;
    int width;
    int height;
};

// An image of 100 by 100 for that type: none of the offsets the house
// rooms give (64, 128, 132, 176, 192, 256, 258) is a multiple of 100.
inline constexpr OwnImage hundred_pixel_image(int list) { return {list, 9502, 100, 100}; }

// The content installed now, with each of these types drawing its image
// (registered here, hotspot at its top left). Call after enter_level.
inline void give_own_images(std::initializer_list<OwnImage> images) {
    auto table = std::make_unique<ObjectContentTable>();
    for (const ObjectType& type : kObjectTypes) {
        (*table)[static_cast<std::size_t>(type.id)] = object_content(type.id);
    }
    for (const OwnImage& own : images) {
        enemy_test::register_image(own.image_id, own.width, own.height, 0, 0);
        (*table)[static_cast<std::size_t>(own.list)].image_id = own.image_id;
    }
    install_object_content(std::move(table));
}

}  // namespace pattern_images
