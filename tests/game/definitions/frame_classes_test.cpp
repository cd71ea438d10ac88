#include <gtest/gtest.h>

#include "game/definitions/frame_classes.h"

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
    frames.set_frame(2);
    EXPECT_EQ(frames.frame_class, nullptr);
}

}  // namespace frame_classes_test
