// The content definitions file ("./content.json") through the loader that
// checks it against the type table, then every type made with its content.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "runtime/sprite.h"
#include "support/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::write_bytes("content.json", std::string_view(reinterpret_cast<const char*>(data), size));
    load_object_content("content.json");
    for (const ObjectType& type : kObjectTypes) {
        if (type.kind != ObjectKind::Sprite) continue;
        auto* sprite = static_cast<Sprite*>(create_object_by_id(type.id, 0, 0));
        // What drawing and collisions divide by.
        if (sprite->width <= 0 || sprite->height <= 0) std::abort();
        sprite->dispose();
    }
    return 0;
}
