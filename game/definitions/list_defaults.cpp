/*
 * Registers one shared sprite and one shared backdrop as the default instances of object lists,
 * first by the kinds in the type table, then for the ids named here, then for the qualifier
 * groups. The lists share the same two objects, so a change made to a default through one empty
 * list is seen through the others.
 */
#include "game/definitions/list_defaults.h"

#include "game/definitions/object_type_table.h"
#include "runtime/backdrop.h"
#include "runtime/default_instances.h"
#include "runtime/frames.h"
#include "runtime/sprite.h"

namespace list_defaults_cpp {

// Ids with a list but no class, whose lists events read as sprite or
// backdrop lists.
constexpr int kClasslessSpriteLists[] = {4, 53};
constexpr int kClasslessBackdropLists[] = {85, 201};

}  // namespace list_defaults_cpp

void fill_list_defaults(Frames& frames) {
    FrameObject* sprite = &default_sprite_instance();
    FrameObject* backdrop = &default_backdrop_instance();
    for (const ObjectType& type : kObjectTypes) {
        if (type.kind == ObjectKind::Sprite) {
            frames.set_list_default(type.id, sprite);
        } else if (type.kind == ObjectKind::PatternBackdrop) {
            frames.set_list_default(type.id, backdrop);
        }
    }
    // The loop above picks by kind and passes these ids over, so they are named by hand.
    for (int id : list_defaults_cpp::kClasslessSpriteLists) {
        frames.set_list_default(id, sprite);
    }
    for (int id : list_defaults_cpp::kClasslessBackdropLists) {
        frames.set_list_default(id, backdrop);
    }
    for (int group = kFirstQualifierGroup; group <= kLastQualifierGroup; ++group) {
        frames.set_list_default(group, group == kGroupRoomBackdrops ? backdrop : sprite);
    }
}
