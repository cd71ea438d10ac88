/*
 * Checks that a frame index selects its frame class and that start-up seeds the object lists with
 * default instances. Both tests attach game_frames_slots to a fresh Frames before making any other
 * call on it.
 */
#include <gtest/gtest.h>

#include "game/definitions/frame_classes.h"
#include "runtime/backdrop.h"
#include "runtime/default_instances.h"
#include "runtime/sprite.h"

namespace frame_classes_test {

TEST(FrameClasses, IndexesZeroAndOneSelectStartAndLevel) {
    Frames frames;
    frames.slots = &game_frames_slots;
    frames.set_frame(0);
    ASSERT_NE(frames.frame_class, nullptr);
    EXPECT_EQ(frames.frame_class->name, "START");
    frames.set_frame(1);
    ASSERT_NE(frames.frame_class, nullptr);
    EXPECT_EQ(frames.frame_class->name, "Level");
    // An index without a class must clear frame_class to null; Level, left there by the call
    // before, must not linger.
    frames.set_frame(2);
    EXPECT_EQ(frames.frame_class, nullptr);
}

TEST(FrameClasses, StartUpGivesSpriteAndBackdropListsTheirDefaultsAndOthersNone) {
    Frames frames;
    frames.slots = &game_frames_slots;
    frames.init_object_lists();
    EXPECT_EQ(frames.list(86).first_instance(), &default_sprite_instance());      // NPC, a sprite type
    EXPECT_EQ(frames.list(53).first_instance(), &default_sprite_instance());      // no class, read as sprites
    EXPECT_EQ(frames.list(276).first_instance(), &default_sprite_instance());     // a qualifier group
    // The one list here that starts with the backdrop default instead of the sprite default.
    EXPECT_EQ(frames.list(275).first_instance(), &default_backdrop_instance());
    EXPECT_EQ(frames.list(36).first_instance(), nullptr);                          // an array type
    EXPECT_EQ(frames.list(143).first_instance(), nullptr);                         // the working store's type
}

}  // namespace frame_classes_test
