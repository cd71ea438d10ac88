/*
 * Makes objects from rows of the type table. A named creator, or create_object_by_id through an
 * array of function pointers, fetches the row for an id and hands it to the generic creator of its
 * kind, which takes an object from the pool and copies the row's data into it. Sprites and pattern
 * backdrops also read the type's content for what the row leaves open. The creator list is
 * expanded several times, into functions, a checked list and the pointer array, and a compile-time
 * check ties it to the type table, so the lookups at run time need little more than a range test.
 */
#include "game/definitions/creators.h"

#include <array>
#include <string>
#include <string_view>

#include "assets/image.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "runtime/collision.h"
#include "runtime/effect_params.h"
#include "runtime/object_pool.h"

namespace creators_cpp {

// A fresh alterables block is all 0 and empty: only the listed ones differ.
void store_alterables(FrameObject& object, const ObjectType& type) {
    for (const InitialValue& v : type.values) {
        set_value(object, v.index, v.value);
    }
    for (const InitialString& s : type.strings) {
        set_string(object, s.index, std::string(s.text));
    }
    // These texts go into value cells, so their index counts among the values, not the strings.
    // They come after the numbers, so a text given for the same cell as a number is written last.
    for (const InitialString& s : type.value_strings) {
        value_cell(object, s.index).set_string(std::string(s.text));
    }
}

// In the type's order; the parameter table is made on first use.
void store_effect(FrameObject& object, const ObjectType& type) {
    if (type.effect_id != 0) {
        object.effect_id = type.effect_id;
    }
    for (const EffectSetting& e : type.effect) {
        // A colour is written through the object as three channels, 0 red, 1 green and 2 blue, and
        // skips the number path, so a type with colour settings alone doesn't allocate a parameter
        // table here.
        if (e.is_color) {
            object.set_effect_color_channel(e.key, 0, e.red);
            object.set_effect_color_channel(e.key, 1, e.green);
            object.set_effect_color_channel(e.key, 2, e.blue);
            continue;
        }
        if (object.effect_params == nullptr) {
            object.effect_params = alloc_effect_params();
        }
        object.effect_params->set(e.key, e.number);
    }
}

// Sets the flag or leaves it as the pool gave it; it doesn't clear it.
void keep_across_frames(FrameObject& object, const ObjectType& type) {
    if (type.kept_across_frames) {
        object.flags |= FrameObject::kKeptAcrossFrames;
    }
}

// The game fixes the size of some types; the content gives the others'.
int width_of(const ObjectType& type, const ObjectContent& content) {
    // Zero in the row means the size is not fixed. Width and height are decided apart: a row with
    // width 24 and height 0 gives 24 and the content's height.
    return type.width != 0 ? type.width : content.width;
}

int height_of(const ObjectType& type, const ObjectContent& content) {
    return type.height != 0 ? type.height : content.height;
}

// The image ids of the content's animations name the asset file's images.
ImageData* asset_image(int id) { return get_image(id); }

}  // namespace creators_cpp

Sprite* create_sprite(const ObjectType& type, int x, int y) {
    Sprite* sprite = create_in_pool<Sprite>(x, y, type.id);
    sprite->qualifiers = type.qualifiers;
    creators_cpp::store_alterables(*sprite, type);
    creators_cpp::store_effect(*sprite, type);
    // Box and Point share one shape type and differ by the extra point flag. Off marks the object
    // itself and leaves its shape alone, and Mask changes nothing, so such a sprite keeps the
    // collision set-up it came from the pool with.
    switch (type.collision) {
    case CollisionTest::Off:
        sprite->flags |= FrameObject::kCollisionsOff;
        break;
    case CollisionTest::Box:
        sprite->sprite_shape.flags |= CollisionShape::kBoxTest;
        sprite->sprite_shape.type = CollisionShape::kPlainSpriteBoxTest;
        break;
    case CollisionTest::Point:
        sprite->sprite_shape.flags |= CollisionShape::kBoxTest | CollisionShape::kPointTest;
        sprite->sprite_shape.type = CollisionShape::kPlainSpriteBoxTest;
        break;
    case CollisionTest::Mask:
        break;
    }
    // Added to the flags already there, so those set at creation stay.
    sprite->sprite_flags |= type.sprite_flags;
    const ObjectContent& content = object_content(type.id);
    sprite->animations = content.animations;
    // The animation table and the lookup go in before the animation and frame are chosen, because
    // the sizes set further down depend on the image that choice shows.
    sprite->image_lookup = creators_cpp::asset_image;
    // A new sprite has no animation yet, so a name its table lacks selects
    // the table's first.
    sprite->set_animation(std::string(type.initial_animation));
    sprite->force_frame(type.initial_frame);
    // The scale is taken against the image the initial frame shows.
    sprite->set_width(static_cast<float>(creators_cpp::width_of(type, content)));
    sprite->set_height(static_cast<float>(creators_cpp::height_of(type, content)));
    sprite->blend_color = Color::white();
    sprite->resume_animation();
    if (type.hidden_at_start) {
        sprite->set_visible(false);
    }
    return sprite;
}

PatternBackdrop* create_pattern_backdrop(const ObjectType& type, int x, int y) {
    PatternBackdrop* backdrop = create_in_pool<PatternBackdrop>(x, y, type.id);
    backdrop->qualifiers = type.qualifiers;
    creators_cpp::store_alterables(*backdrop, type);
    creators_cpp::store_effect(*backdrop, type);
    const ObjectContent& content = object_content(type.id);
    // The row's own image wins; the content's image is used when the row holds the marker
    // kImageFromContent.
    backdrop->image = get_image(type.image_id != kImageFromContent ? type.image_id : content.image_id);
    backdrop->blend_color = Color{type.blend.red, type.blend.green, type.blend.blue, type.blend.alpha};
    backdrop->set_width(creators_cpp::width_of(type, content));
    backdrop->set_height(creators_cpp::height_of(type, content));
    return backdrop;
}

// Takes image and size from the row alone. Unlike for sprites and pattern backdrops, a width or
// height of 0 is not replaced from the content, and neither qualifiers nor effect settings are
// copied.
NineSlice* create_nine_slice(const ObjectType& type, int x, int y) {
    NineSlice* slice = create_in_pool<NineSlice>(x, y, type.id);
    creators_cpp::store_alterables(*slice, type);
    slice->image = get_image(type.image_id);
    slice->set_width(type.width);
    slice->set_height(type.height);
    slice->margin_left = type.margins.left;
    slice->margin_right = type.margins.right;
    slice->margin_top = type.margins.top;
    slice->margin_bottom = type.margins.bottom;
    return slice;
}

Array* create_array(const ObjectType& type, int x, int y) {
    Array* array = create_in_pool<Array>(x, y, type.id);
    creators_cpp::keep_across_frames(*array, type);
    // The three sizes must be stored before allocate_cells, which takes no arguments and so has to
    // find them in the array.
    array->x_size = type.array.x;
    array->y_size = type.array.y;
    array->z_size = type.array.z;
    array->allocate_cells();
    // Set after the cells are made, so a shared type starts with its cells.
    if (type.array.shared) {
        array->Array::flags |= Array::kShared;
    }
    return array;
}

// The row supplies no entries, just the id and whether the table is kept across frames.
Hashtable* create_hashtable(const ObjectType& type, int x, int y) {
    Hashtable* table = create_in_pool<Hashtable>(x, y, type.id);
    creators_cpp::keep_across_frames(*table, type);
    return table;
}

TextHolder* create_text_holder(const ObjectType& type, int x, int y) {
    TextHolder* holder = create_in_pool<TextHolder>(x, y, type.id);
    creators_cpp::keep_across_frames(*holder, type);
    // Copied into a string of the holder's own, so later changes to it leave the type's text
    // untouched.
    holder->text = std::string(type.text);
    return holder;
}

PlainObject* create_plain_object(const ObjectType& type, int x, int y) {
    PlainObject* object = create_in_pool<PlainObject>(x, y, type.id);
    creators_cpp::keep_across_frames(*object, type);
    return object;
}

namespace creators_cpp {

// Picks the generic creator from Kind at compile time. With if constexpr the branches not taken
// are discarded; as plain ifs they would not compile, since a Sprite* cannot be returned as, say,
// an Array*.
template <typename Kind>
Kind* create_kind(const ObjectType& type, int x, int y) {
    if constexpr (std::is_same_v<Kind, Sprite>) {
        return create_sprite(type, x, y);
    } else if constexpr (std::is_same_v<Kind, PatternBackdrop>) {
        return create_pattern_backdrop(type, x, y);
    } else if constexpr (std::is_same_v<Kind, NineSlice>) {
        return create_nine_slice(type, x, y);
    } else if constexpr (std::is_same_v<Kind, Array>) {
        return create_array(type, x, y);
    } else if constexpr (std::is_same_v<Kind, Hashtable>) {
        return create_hashtable(type, x, y);
    } else if constexpr (std::is_same_v<Kind, TextHolder>) {
        return create_text_holder(type, x, y);
    } else {
        // A kind added to the creator list without a branch above stops the build here instead of
        // being made as a PlainObject.
        static_assert(std::is_same_v<Kind, PlainObject>);
        return create_plain_object(type, x, y);
    }
}

// The creator list, checked against the type table: every type with a
// creator has exactly one, of its kind, named after it.
struct ListedCreator {
    std::string_view creator;
    int id;
    ObjectKind kind;
};

// #creator turns the function's name into text, so the check below can compare it with the type's
// name.
#define BRASSWRIGHT_LIST_CREATOR(creator, id, Kind) ListedCreator{#creator, id, ObjectKind::Kind},
constexpr ListedCreator kListedCreators[] = {BRASSWRIGHT_OBJECT_CREATORS(BRASSWRIGHT_LIST_CREATOR)};
#undef BRASSWRIGHT_LIST_CREATOR

// Reads decimal digits: "46" gives 4, then 4 * 10 + 6 = 46. Empty text or any other character
// gives -1, which matches no id in the table's range.
constexpr int parse_id(std::string_view digits) {
    if (digits.empty()) return -1;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// create_ and the type's own name, or create_object_ and the id for a type
// called Object and its id.
constexpr bool creator_is_named_for(std::string_view creator, const ObjectType& type) {
    if (!creator.starts_with("create_")) return false;
    const std::string_view rest = creator.substr(7);
    // A type Object46 with id 46 needs create_object_46, while NPC needs create_NPC. If the number
    // in the name differs from the id, the name counts as an ordinary one and must follow create_
    // unchanged. The prefix test comes first, so substr(6) is never asked to start past the end.
    const bool named_by_id = type.name.starts_with("Object") && parse_id(type.name.substr(6)) == type.id;
    if (named_by_id) return rest.starts_with("object_") && parse_id(rest.substr(7)) == type.id;
    return rest == type.name;
}

constexpr bool creator_list_matches_table() {
    std::array<int, kObjectTypeCount> seen{};
    for (const ListedCreator& c : kListedCreators) {
        // Tested before the id is used as an index into the type table and the counts.
        if (c.id < 0 || c.id >= kObjectTypeCount) return false;
        const ObjectType& type = object_type(c.id);
        if (type.kind != c.kind || !creator_is_named_for(c.creator, type)) return false;
        ++seen[static_cast<std::size_t>(c.id)];
    }
    for (const ObjectType& type : kObjectTypes) {
        // Catches both gaps and repeats: a type with a creator must be counted exactly once, so 0
        // or 2 fails, and a ListOnly type must not be counted at all.
        if (seen[static_cast<std::size_t>(type.id)] != (type.kind == ObjectKind::ListOnly ? 0 : 1)) return false;
    }
    return true;
}

static_assert(creator_list_matches_table(), "the creator list does not match the type table");

}  // namespace creators_cpp

#define BRASSWRIGHT_DEFINE_CREATOR(creator, id, Kind) \
    Kind* creator(int x, int y) { return creators_cpp::create_kind<Kind>(object_type(id), x, y); }
BRASSWRIGHT_OBJECT_CREATORS(BRASSWRIGHT_DEFINE_CREATOR)
#undef BRASSWRIGHT_DEFINE_CREATOR

Sprite* create_object_2_variant2(int x, int y) { return create_sprite(object_type_variant2(2), x, y); }

// Written by hand, as the list allows one creator per type. create_object_by_id therefore makes
// type 233 from its ordinary row, and this row is reached by calling the function by name.
Sprite* create_object_233_variant2(int x, int y) { return create_sprite(object_type_variant2(233), x, y); }

namespace creators_cpp {

struct CreatorEntry {
    int id;
    ObjectCreator creator;
};

// The named creators return different pointer types, so their addresses do not fit one function
// pointer type. The lambda captures nothing, so it converts to ObjectCreator, and it turns the
// result into a FrameObject*.
#define BRASSWRIGHT_CREATOR_ENTRY(creator, id, Kind) \
    CreatorEntry{id, [](int x, int y) -> FrameObject* { return creator(x, y); }},
constexpr CreatorEntry kCreatorEntries[] = {BRASSWRIGHT_OBJECT_CREATORS(BRASSWRIGHT_CREATOR_ENTRY)};
#undef BRASSWRIGHT_CREATOR_ENTRY

// Built at compile time. The braces start every pointer as null, which is what ids without a
// creator keep.
constexpr std::array<ObjectCreator, kObjectTypeCount> kCreatorsById = [] {
    std::array<ObjectCreator, kObjectTypeCount> by_id{};
    for (const CreatorEntry& e : kCreatorEntries) {
        by_id[static_cast<std::size_t>(e.id)] = e.creator;
    }
    return by_id;
}();

}  // namespace creators_cpp

ObjectCreator get_object_creator(int type_id) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (type_id < 0 || type_id >= kObjectTypeCount) {
        return nullptr;
    }
    return creators_cpp::kCreatorsById[static_cast<std::size_t>(type_id)];
}

FrameObject* create_object_by_id(int type_id, int x, int y) {
    ObjectCreator creator = get_object_creator(type_id);
    return creator ? creator(x, y) : nullptr;
}
