/*
 * Checks that update_speech_pointers holds a pointer effect inside its box and turns it toward its
 * speaker. The three objects find each other by number alone: the pointer carries the box's 7 and
 * the speaker's 3. The tests vary which of them exist and where they stand, then call run() and
 * read the pointer's position and angle.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object174.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"
#include "runtime/nine_slice.h"

namespace speech_pointers_test {

using level_objects_test::LevelObjectsFixture;

// Box 7 spans (200, 100) to (400, 200); speaker 3's point is the middle
// of its height above its feet.
class SpeechPointerTest : public LevelObjectsFixture {
public:
    NineSlice& box() {
        FrameObject* o = create_object_by_id(kPanelList, 200, 100);
        frames.place_instance(o, frames.layer(8));
        auto& b = static_cast<NineSlice&>(*o);
        b.set_width(200);
        b.set_height(100);
        set_value(b, kPanelBox, 7);
        return b;
    }
    // A speaker whose point is (x, y).
    Sprite& speaker(double x, double y) {
        Sprite& s = place(kDemoList, x, 0);
        // The sprite's y is at its feet, so half its height is added: at a height of 64, a point
        // at y 300 needs feet at 332.
        s.set_y(y + 0.5f * s.get_scaled_height());
        set_value(s, kDemoId, 3);
        return s;
    }
    Sprite& pointer(double x = 0, double y = 0) {
        Sprite& p = effect(5, x, y, 8);
        set_value(p, kEffectsMoveDir, 7);
        set_value(p, kEffectsVariable, 3);
        return p;
    }
    void run() {
        frames.list(kEffectsList).select_all();
        update_speech_pointers(frames);
    }
};

TEST_F(SpeechPointerTest, APointerSitsOnTheBoxEdgeTowardItsSpeaker) {
    box();
    speaker(100, 300);
    Sprite& p = pointer();
    run();
    EXPECT_EQ(value(p, kEffectsSet), 1);
    EXPECT_EQ(p.exact_x, 200);
    // The lower limit is 198, two pixels above the box's bottom at 200. The angle below is
    // measured from this clamped spot: 300 - 198 = 102 and 100 - 200 = -100.
    EXPECT_EQ(p.exact_y, 198);
    EXPECT_NEAR(p.get_angle(), std::atan2(102.0, -100.0) * kDegreesPerRadian, 1e-3) << "down and to the left";
}

TEST_F(SpeechPointerTest, ASpeakerInsideTheBoxKeepsThePointerOnItsPoint) {
    box();
    speaker(250, 140);
    Sprite& p = pointer();
    run();
    EXPECT_NEAR(p.exact_x, 250, 1);
    EXPECT_NEAR(p.exact_y, 140, 1);
}

TEST_F(SpeechPointerTest, WithoutASpeakerThePointerIsOnlyHeldInsideItsBox) {
    box();
    Sprite& p = pointer(50, 450);
    p.set_angle(33);
    run();
    EXPECT_EQ(p.exact_x, 200);
    EXPECT_EQ(p.exact_y, 198);
    // With no speaker to aim at, the earlier angle must survive the clamping.
    EXPECT_EQ(p.get_angle(), 33);
}

TEST_F(SpeechPointerTest, WithoutABoxThePointerSitsOnItsSpeaker) {
    speaker(100, 300);
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 0);
    Sprite& p = pointer(900, 900);
    run();
    EXPECT_NEAR(p.exact_x, 100, 0.01);
    EXPECT_NEAR(p.exact_y, 300, 0.01);
}

}  // namespace speech_pointers_test
