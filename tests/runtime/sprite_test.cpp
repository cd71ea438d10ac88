/*
 * Drives sprites through a small table of animations and checks the frame, image, size and
 * collision shape that result. The table registers its images in the shared image table when it is
 * first used, and the sprites find them again by id through their image_lookup. Time enters only
 * through the shared frame_delta, which the fixture's tick sets before it calls update_animation.
 * A sprite needs its animations and its lookup before set_animation, since choosing an animation
 * also fetches the image of its frame. Note that get_frame and force_frame count from 1, while the
 * frame field counts from 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "assets/image.h"
#include "runtime/object_pool.h"
#include "runtime/sprite.h"
#include "runtime/tick.h"

namespace sprite_test {

// Fills the shared record of the id, so a later call with the same id changes the image for its
// other users too. The mask is solid, one bit a pixel in 32-bit words rounded up: 16 x 16 pixels
// take 8 words, an image of no size takes none.
Image* register_image(int id, int w, int h, int hx = 0, int hy = 0) {
    Image* image = get_image_record(id);
    image->width = static_cast<std::int16_t>(w);
    image->height = static_cast<std::int16_t>(h);
    image->hotspot_x = static_cast<std::int16_t>(hx);
    image->hotspot_y = static_cast<std::int16_t>(hy);
    image->alpha_mask.assign(static_cast<std::size_t>((w * h + 31) / 32), 0xffffffffu);
    return image;
}

// A frame lasts its duration divided by the speed, so the defaults at speed 12 give 1/12 of a
// second. A loops value of -1 repeats without end, and loop_back is the frame, counted from 0, at
// which a repeat starts.
AnimationDirection direction(float speed, float angle, std::int16_t loops, std::vector<int> image_ids,
                             float duration = 1.0f, std::uint16_t loop_back = 0) {
    AnimationDirection d;
    d.speed = speed;
    d.angle = angle;
    d.loops = loops;
    d.loop_back_frame = loop_back;
    for (int id : image_ids) {
        d.frames.push_back(AnimationFrame{id, duration});
    }
    return d;
}

// The sprites' images come from the image table, as the game's sprites' do.
ImageData* table_image(int id) { return get_image(id); }

// Built once, on the first call, and shared by the tests. The images are registered before the
// animations are returned, so a sprite that takes its animations from here finds its images in
// place.
const std::vector<Animation>& table() {
    static const std::vector<Animation> animations = [] {
        for (int id = 101; id <= 104; ++id) {
            register_image(id, 40, 20, 20, 10);
        }
        for (int id : {111, 112, 113, 121, 122, 131, 132, 151}) {
            register_image(id, 16, 16);
        }
        // Only image 101, the first of "Walk", gets an action point; the action point test relies
        // on the sprite standing on that frame.
        get_image_record(101)->action_points[0] = ImagePoint{30, 5};
        register_image(140, 0, 0);
        return std::vector<Animation>{
            {"Walk", {direction(12.0f, 0.0f, -1, {101, 102, 103, 104})}},
            {"Jump", {direction(12.0f, 0.0f, 1, {111, 112, 113})}},
            {"Turn", {direction(10.0f, 0.0f, -1, {121}), direction(10.0f, 270.0f, -1, {122})}},
            {"Short", {direction(12.0f, 0.0f, -1, {131, 132})}},
            {"Empty", {direction(12.0f, 0.0f, -1, {})}},
            {"Zero", {direction(12.0f, 0.0f, -1, {140})}},
            {"Fast", {direction(12.0f, 0.0f, -1, {151, 151, 151, 151, 151}, 0.0f)}},
            {"Twice", {direction(1.0f, 0.0f, 2, {111, 112, 113}, 1.0f, 1)}},
        };
    }();
    return animations;
}

// Gives each test a sprite at (100, 200) that shows the first frame of "Walk", a 40 x 20 image
// with its hotspot at (20, 10). The expected boxes and points below are worked out from these
// numbers.
class SpriteFixture : public ::testing::Test {
protected:
    SpriteFixture() {
        sprite = create_in_pool<Sprite>(100, 200, 20);
        sprite->animations = table();
        sprite->image_lookup = table_image;
        sprite->set_animation("Walk");
    }
    ~SpriteFixture() override { sprite->dispose(); }

    // The length is in seconds. frame_delta is shared and keeps its value after the call, so it
    // has to be set for each update.
    void tick(double length) {
        frame_delta = length;
        sprite->update_animation();
    }

    Sprite* sprite = nullptr;
};

TEST_F(SpriteFixture, FramesLastOneOverTheSpeedAndSeveralCanPassInATick) {
    EXPECT_EQ(sprite->get_frame(), 1);
    EXPECT_EQ(sprite->speed, 12.0f);
    // Two and a half frames of time pass two whole frames, from 1 to 3, and leave half a frame on
    // the timer.
    tick(2.5 / 12.0);
    EXPECT_EQ(sprite->get_frame(), 3);
    EXPECT_NEAR(sprite->timer, 0.5f / 12.0f, 1e-6);
    EXPECT_EQ(sprite->image->id, 103);
    EXPECT_EQ(sprite->get_frame_count(), 4);
}

TEST_F(SpriteFixture, AOnceAnimationStopsOnItsLastFrameAndIsFinishedForOneTick) {
    sprite->set_animation("Jump");
    std::vector<bool> finished;
    for (int i = 0; i < 5; ++i) {
        // A frame lasts 1/12, about 0.083 seconds, so each tick of 0.1 passes one frame and
        // carries the rest over. The third tick runs past the last frame, and only that tick
        // reports the end.
        tick(0.1);
        finished.push_back(sprite->is_animation_finished());
        if (i == 2) {
            EXPECT_TRUE(sprite->animation_finished("Jump"));
            // This query minds the case of the name, unlike set_animation and is_animation.
            EXPECT_FALSE(sprite->animation_finished("jump"));
        }
    }
    EXPECT_EQ(finished, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(sprite->get_frame(), 3);
    EXPECT_NE(sprite->sprite_flags & Sprite::kStopped, 0u);
}

TEST_F(SpriteFixture, RepeatsStartAgainAtTheLoopBackFrame) {
    sprite->set_animation("Twice");
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        tick(1.0);
        shown.push_back(sprite->get_frame());
    }
    // Two rounds in all: the first runs to frame 3, the second starts at index 1, which is frame
    // 2, and then the sprite stays on frame 3.
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 2, 3, 3, 3}));
    EXPECT_TRUE(sprite->sprite_flags & Sprite::kStopped);

    sprite->set_animation("Walk");
    // Each tick is one full round of four frames. With loops at -1 no count may run out, however
    // many rounds pass.
    for (int round = 0; round < 1000; ++round) {
        tick(4.0 / 12.0);
        ASSERT_FALSE(sprite->is_animation_finished()) << round;
    }
}

TEST_F(SpriteFixture, EveryFrameCostsAtLeastAMillisecond) {
    sprite->set_animation("Fast");
    // The frames of "Fast" have a duration of 0 and would otherwise take no time, so a tick could
    // pass them without end. At a millisecond each, 0.0105 seconds pass ten frames, two full
    // rounds, and leave about half a millisecond.
    tick(0.0105);
    EXPECT_EQ(sprite->frame, 0);  // ten frames of five
    EXPECT_LT(sprite->timer, 0.001f);
    // A huge speed likewise.
    sprite->set_animation("Walk");
    sprite->set_animation_speed(1e30f);
    tick(0.0035);
    EXPECT_EQ(sprite->frame, 3);
}

TEST_F(SpriteFixture, ChangingAnimationFollowsTheNameRules) {
    sprite->set_animation("Jump");
    // Three frames of 1/12 take 0.25 seconds, so one tick of 0.3 finishes the animation.
    tick(0.3);
    ASSERT_TRUE(sprite->is_animation_finished());
    // Unknown names and the current name change nothing.
    sprite->set_animation("Nope");
    // Matches the current name once case is ignored, so the finished animation is not started
    // again.
    sprite->set_animation("jump");
    EXPECT_TRUE(sprite->is_animation("JUMP"));
    EXPECT_TRUE(sprite->is_animation_finished());
    EXPECT_NE(sprite->sprite_flags & Sprite::kStopped, 0u);

    sprite->set_animation("walk");
    // The name comes back in the table's spelling, not in the one asked for.
    EXPECT_EQ(sprite->get_animation_name(), "Walk");
    EXPECT_EQ(sprite->sprite_flags & Sprite::kStopped, 0u);
    Value by_value;
    by_value.set_string("SHORT");
    sprite->set_animation_value(by_value);
    EXPECT_EQ(sprite->get_animation_name(), "Short");
}

// An animation a sprite's table lacks is a fault of the game data: the log
// names it the first time each type is asked for it (whatever the case),
// and the sprite keeps its animation. A new sprite's start on its first
// animation is no fault. The type ids are this test's own, since the log
// remembers what it said for the whole run.
TEST(SpriteMissingAnimation, IsLoggedOncePerTypeAndName) {
    const std::vector<Animation>& animations = table();
    Sprite* first = create_in_pool<Sprite>(0, 0, 230);
    Sprite* second = create_in_pool<Sprite>(0, 0, 231);
    Sprite* fresh = create_in_pool<Sprite>(0, 0, 232);
    for (Sprite* s : {first, second, fresh}) {
        s->animations = animations;
        s->image_lookup = table_image;
    }
    // Starting animations may open the asset file, which logs on its own.
    fresh->set_animation("Default");
    // Started before the capture begins, so that only the missing names can appear in the compared
    // output.
    first->set_animation("Walk");
    second->set_animation("Jump");
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) {
        first->set_animation("Wrench Spin");
        first->set_animation("WRENCH SPIN");
        second->set_animation("Wrench Spin");
        first->set_animation("Roll");
    }
    // Twelve requests give three lines: a repeat or another casing of a name stays silent for the
    // same type, and the line shows the spelling asked for first.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Sprite: type 230 has no animation Wrench Spin\n"
              "Sprite: type 231 has no animation Wrench Spin\n"
              "Sprite: type 230 has no animation Roll\n");
    // "Default" is not in the table, so the sprite, which had no animation yet, took the first
    // one.
    EXPECT_EQ(fresh->get_animation_name(), "Walk");
    EXPECT_EQ(first->get_animation_name(), "Walk");
    EXPECT_EQ(second->get_animation_name(), "Jump");
    for (Sprite* s : {first, second, fresh}) s->dispose();
}

TEST_F(SpriteFixture, FewerFramesKeepTheIndexUntilTheNextTick) {
    // Frame 4 is index 3, which "Short" with its two frames does not have. The index stays for now
    // while the first image is shown, and the next tick brings it back to 0.
    sprite->force_frame(4);
    sprite->set_animation("Short");
    EXPECT_EQ(sprite->frame, 3);
    EXPECT_EQ(sprite->image->id, 131);
    tick(0.001);
    EXPECT_EQ(sprite->frame, 0);
}

TEST_F(SpriteFixture, AnglesWrapAndDirectionsAreChosenWithoutWrapping) {
    struct Case {
        float asked;
        float stored;
    };
    // Angles are brought into the range from 0 up to but not including 360: -90 + 360 is 270, and
    // both 360 and 720 become 0.
    for (const Case c : {Case{-90.0f, 270.0f}, Case{720.0f, 0.0f}, Case{360.0f, 0.0f}, Case{45.5f, 45.5f}}) {
        sprite->set_angle(c.asked);
        EXPECT_EQ(sprite->get_angle(), c.stored) << c.asked;
    }
    sprite->set_angle(1e30f);  // too large to step down by 360
    EXPECT_GE(sprite->get_angle(), 0.0f);
    EXPECT_LT(sprite->get_angle(), 360.0f);
    // Only the return is checked: stepping infinity down by 360 would never end.
    sprite->set_angle(INFINITY);  // must return

    sprite->set_animation("Turn");
    struct Pick {
        float direction;
        float chosen;
    };
    // The nearest direction wins by plain difference. 350 lies 80 from 270 but 350 from 0,
    // although it is only 10 away around the circle. 135 is equally far from both, and the first
    // in the table is taken.
    for (const Pick p : {Pick{350.0f, 270.0f}, Pick{100.0f, 0.0f}, Pick{135.0f, 0.0f}, Pick{200.0f, 270.0f}}) {
        sprite->set_direction(p.direction);
        EXPECT_EQ(sprite->direction->angle, p.chosen) << p.direction;
    }
    EXPECT_EQ(sprite->image->id, 122);
}

TEST_F(SpriteFixture, TheShapeTurnsByTheRotationRule) {
    sprite->set_animation("Turn");
    sprite->set_angle(90.0f);
    // The shape's angle is that of the chosen direction minus the sprite's: 0 - 90 here, and 270 -
    // 300 = -30 further down.
    EXPECT_EQ(sprite->sprite_shape.angle, -90.0f);
    EXPECT_EQ(sprite->sprite_shape.type, CollisionShape::kTransformedSprite);

    sprite->sprite_flags |= Sprite::kDirectionFollowsAngle;
    sprite->set_angle(300.0f);
    EXPECT_EQ(sprite->direction->angle, 270.0f);
    EXPECT_EQ(sprite->sprite_shape.angle, -30.0f);

    // Overrides the direction rule: the shape stays at 0 and goes back to the plain type, whatever
    // the sprite's own angle is.
    sprite->sprite_flags |= Sprite::kNeverRotated;
    sprite->set_angle(10.0f);
    EXPECT_EQ(sprite->sprite_shape.angle, 0.0f);
    EXPECT_EQ(sprite->sprite_shape.type, CollisionShape::kPlainSprite);
}

TEST_F(SpriteFixture, ForcedFramesAreClampedAndStopTheAnimation) {
    struct Case {
        int asked;
        int shown;
    };
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{3, 3}, Case{99, 4}, Case{INT_MIN, 1}, Case{INT_MAX, 4}}) {
        // Clears the stop left by the previous case, so that the check of kStopped proves
        // something about this force_frame.
        sprite->resume_animation();
        sprite->force_frame(c.asked);
        EXPECT_EQ(sprite->get_frame(), c.shown) << c.asked;
        EXPECT_NE(sprite->sprite_flags & Sprite::kStopped, 0u);
    }
    EXPECT_EQ(sprite->image->id, 104);
    sprite->restart_animation();
    EXPECT_EQ(sprite->get_frame(), 1);
    EXPECT_EQ(sprite->sprite_flags & Sprite::kStopped, 0u);
    // A restart also reloads the number of loops from the direction, which is -1 for "Walk".
    EXPECT_EQ(sprite->loops_left, -1);
}

TEST_F(SpriteFixture, SizesFollowTheCurrentImage) {
    EXPECT_EQ(sprite->get_image_width(), 40);
    EXPECT_EQ(sprite->width, 40);
    sprite->set_width(80.0f);
    sprite->set_height(10.0f);
    EXPECT_EQ(sprite->scale_x, 2.0f);
    EXPECT_EQ(sprite->scale_y, 0.5f);
    EXPECT_EQ(sprite->width, 80);
    EXPECT_EQ(sprite->height, 10);
    EXPECT_EQ(sprite->get_scaled_width(), 80.0f);
    EXPECT_EQ(sprite->get_width(), 80);  // the collision box
    EXPECT_EQ(sprite->get_height(), 10);
    // The hotspot stays at (100, 200) and scales with the image: left is 100 - 20 * 2 = 60 and top
    // is 200 - 10 * 0.5 = 195, to which the size of 80 x 10 is added.
    EXPECT_EQ(sprite->sprite_shape.box, (Box{60, 195, 140, 205}));
}

TEST_F(SpriteFixture, ActionPointsAreTurnedAndScaledWithTheShape) {
    // The point (30, 5) lies (10, -5) from the hotspot, which gives (110, 195). At twice the size
    // the offset is (20, -10), hence (120, 190).
    EXPECT_EQ(sprite->get_image_point_x(0), 110);
    EXPECT_EQ(sprite->get_image_point_y(0), 195);
    sprite->set_width(80.0f);
    sprite->set_height(40.0f);
    EXPECT_EQ(sprite->get_image_point_x(0), 120);
    EXPECT_EQ(sprite->get_image_point_y(0), 190);
    // An index beyond the points reads (0, 0), the image's top-left.
    EXPECT_EQ(sprite->get_image_point_x(9), 60);
}

TEST_F(SpriteFixture, CollisionModes) {
    struct Case {
        int mode;
        bool collisions_off;
        std::uint32_t shape_flags;
        int type;
    };
    const Case cases[] = {
        {0, true, 0, CollisionShape::kPlainSprite},
        {1, false, CollisionShape::kBoxTest | CollisionShape::kPointTest, CollisionShape::kPlainSpriteBoxTest},
        {2, false, CollisionShape::kBoxTest, CollisionShape::kPlainSpriteBoxTest},
        {3, false, 0, CollisionShape::kPlainSprite},
    };
    for (const Case& c : cases) {
        // Mode 3 comes first so that each case starts from the same state; after mode 0 it also
        // has to switch collisions on again.
        sprite->set_collision_mode(3);
        sprite->set_collision_mode(c.mode);
        EXPECT_EQ((sprite->flags & FrameObject::kCollisionsOff) != 0, c.collisions_off) << c.mode;
        EXPECT_EQ(sprite->sprite_shape.flags, c.shape_flags) << c.mode;
        EXPECT_EQ(sprite->sprite_shape.type, c.type) << c.mode;
    }
}

TEST_F(SpriteFixture, UnimplementedOperationsOnlyLog) {
    testing::internal::CaptureStdout();
    sprite->flash(0.5f, 2.0f);
    sprite->set_collision_mode_by_name("Box");
    sprite->set_animation_index(3);
    // The output is compared whole, so an extra line or a changed space fails the test as well.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Sprite: Flash not implemented0.5 2\n"
              "Sprite: set collision mode not implemented: Box\n"
              "Sprite: Set animation index not implemented: 3\n");
    EXPECT_EQ(sprite->get_animation_name(), "Walk");
}

TEST_F(SpriteFixture, DrawingNeedsAnImageOfSomeSizeAndSomeOpacity) {
    // An effect makes a draw visible: it creates the effect parameters.
    struct Case {
        const char* animation;
        std::uint8_t alpha;
        bool draws;
    };
    for (const Case c : {Case{"Walk", 255, true}, Case{"Walk", 0, false}, Case{"Zero", 255, false},
                         Case{"Empty", 255, false}}) {
        Sprite* s = create_in_pool<Sprite>(0, 0, 20);
        s->animations = table();
        s->image_lookup = table_image;
        s->set_animation(c.animation);
        // Any id other than 0 will do: effect_params stays null until a draw with an effect gets
        // through, which makes it the sign of a draw.
        s->effect_id = 4;
        s->blend_color.a = c.alpha;
        s->draw();
        // The alpha is converted to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(s->effect_params != nullptr, c.draws) << c.animation << " " << int{c.alpha};
        s->dispose();
    }
}

// The images come only through the lookup handed in with the animations.
TEST(SpriteImages, WithoutALookupEveryFrameShowsNoImage) {
    Sprite* s = create_in_pool<Sprite>(0, 0, 20);
    s->animations = table();
    // The animation is taken on even though no image can be found; image stays null and the width
    // reads 0.
    s->set_animation("Walk");
    EXPECT_EQ(s->image, nullptr);
    EXPECT_EQ(s->get_image_width(), 0);
    s->image_lookup = table_image;
    // Restarting fetches the image of the first frame again, which lets a lookup handed in late
    // take effect.
    s->restart_animation();
    ASSERT_NE(s->image, nullptr);
    EXPECT_EQ(s->image->id, 101);
    EXPECT_EQ(s->get_image_width(), 40);
    s->dispose();
}

TEST_F(SpriteFixture, EmptyDirectionsAndZeroSizedImagesAreHarmless) {
    sprite->set_animation("Empty");
    tick(1.0);
    EXPECT_EQ(sprite->image, nullptr);
    EXPECT_EQ(sprite->get_frame_count(), 0);
    // There is no frame to clamp to, so the request ends at the lowest position, which get_frame
    // reports as 1.
    sprite->force_frame(3);
    EXPECT_EQ(sprite->get_frame(), 1);
    sprite->restart_animation();
    // A scale is the wanted size divided by the image's, so without an image, or with one of width
    // 0, the scale has to stay at 1 to avoid a division by zero.
    sprite->set_width(50.0f);
    EXPECT_EQ(sprite->scale_x, 1.0f);
    EXPECT_EQ(sprite->width, 0);

    sprite->set_animation("Zero");
    sprite->set_width(50.0f);
    sprite->set_height(50.0f);
    EXPECT_EQ(sprite->scale_x, 1.0f);
    EXPECT_EQ(sprite->scale_y, 1.0f);
    EXPECT_EQ(sprite->width, 0);
    EXPECT_FALSE(std::isnan(sprite->get_scaled_width()));
    EXPECT_EQ(sprite->sprite_shape.t0, 0);
}

}  // namespace sprite_test
