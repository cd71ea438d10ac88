#pragma once
// Per-type content: what ships with the images rather than with the game.
// Sprite types get their animation tables (and their sizes where the game
// does not fix them), pattern-backdrop types their image and size. It is
// read once at start-up from the content definitions file beside
// "./Assets.dat" (docs/content-format.md); every type the file leaves out,
// or whose images the asset file lacks, gets a placeholder, so the game
// runs with any pack.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/definitions/object_types.h"
#include "runtime/sprite.h"

inline constexpr const char* kContentFilePath = "./content.json";

struct ObjectContent {
    // Sprite types: the animation table, shared by every instance.
    std::vector<Animation> animations;
    // Pattern-backdrop types: the repeated image.
    int image_id = 0;
    // Sprite types whose size the game does not fix, and pattern backdrops.
    int width = 0;
    int height = 0;
    // True when the content file did not supply this type.
    bool placeholder = false;
};

using ObjectContentTable = std::array<ObjectContent, kObjectTypeCount>;

// Only sprite and pattern-backdrop types take content.
constexpr bool takes_content(ObjectKind kind) {
    return kind == ObjectKind::Sprite || kind == ObjectKind::PatternBackdrop;
}

// The placeholder of a type: for a sprite type one animation, named as the
// type's table is expected to begin ("Default" where that is unknown), with
// one frame of the placeholder image; for a pattern backdrop the placeholder
// image at its own size. Sizes are never 0.
ObjectContent placeholder_content(const ObjectType& type);

// The content creators read for a type id (0 to 268). Until a table is
// installed, every type has its placeholder.
const ObjectContent& object_content(int type_id);

// Makes `table` the content that creators read from now on. Tables installed
// earlier stay alive: instances made from them keep pointing into them.
void install_object_content(std::unique_ptr<ObjectContentTable> table);

// Reads the content definitions file and installs what it gives; entries
// that do not match the type table, missing types and types whose images
// the asset file lacks each log one line and get placeholders. A missing or
// unreadable file logs one line and leaves every type a placeholder.
void load_object_content(const std::string& path = kContentFilePath);
