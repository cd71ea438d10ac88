/*
 * Holds the per-type content tables and hands out rows of the newest one. object_content reads the
 * last table in the list and install_object_content appends, so an install takes effect at the
 * next read while references into older tables stay good. If nothing has been installed, the first
 * read builds a table of placeholders.
 */
#include "game/definitions/object_content.h"

#include "assets/image.h"
#include "game/definitions/object_type_table.h"

namespace object_content_cpp {

std::unique_ptr<ObjectContentTable> placeholder_table() {
    auto table = std::make_unique<ObjectContentTable>();
    for (const ObjectType& type : kObjectTypes) {
        (*table)[static_cast<std::size_t>(type.id)] = placeholder_content(type);
    }
    return table;
}

// Every table ever installed, the current one last. Sprites point into
// their table's animations for as long as they live, so none is freed.
std::vector<std::unique_ptr<ObjectContentTable>>& tables() {
    static std::vector<std::unique_ptr<ObjectContentTable>> all;
    return all;
}

}  // namespace object_content_cpp

ObjectContent placeholder_content(const ObjectType& type) {
    ObjectContent content;
    content.placeholder = true;
    content.image_id = kPlaceholderImageId;
    content.width = kPlaceholderImageSize;
    content.height = kPlaceholderImageSize;
    if (type.kind == ObjectKind::Sprite) {
        AnimationDirection direction;
        direction.loops = -1;
        direction.frames.push_back(AnimationFrame{kPlaceholderImageId, 1.0f});
        Animation animation;
        animation.name = type.first_animation.empty() ? "Default" : std::string(type.first_animation);
        animation.directions.push_back(std::move(direction));
        content.animations.push_back(std::move(animation));
    }
    return content;
}

const ObjectContent& object_content(int type_id) {
    auto& all = object_content_cpp::tables();
    // An install that comes before the first read leaves the list filled, so the placeholder table
    // is then never built.
    if (all.empty()) {
        all.push_back(object_content_cpp::placeholder_table());
    }
    return (*all.back())[static_cast<std::size_t>(type_id)];
}

// The table must not be null: the next object_content call dereferences it.
void install_object_content(std::unique_ptr<ObjectContentTable> table) {
    object_content_cpp::tables().push_back(std::move(table));
}
