// The grabber's landing animation and trail copies through the fight's
// root.
#include "tests/game/events/second_stronghold/grabber_fixture.h"

namespace grabber_trail_test {

class GrabberTrailTest : public grabber_fixture::GrabberFixture {};

TEST_F(GrabberTrailTest, ALandingPlaysADrawnLandingThenDefault) {
    w.set(kMeLanding, 1);
    w.set(kMeTrail, 1);
    random_seed = level_frame::seed_for({{3, 1}});
    tick();
    EXPECT_TRUE(sprite().is_animation("Land 2"));
    EXPECT_EQ(w.number(kMeLanding), 0);
    EXPECT_EQ(w.number(kMeTrail), 0);
    sprite().force_frame(2);
    tick();
    EXPECT_TRUE(sprite().is_animation("Land 2")) << "not on its last frame yet";
    sprite().force_frame(3);
    tick();
    EXPECT_TRUE(sprite().is_animation("Default"));
    // The last of the three, from a seed at the top of the draw.
    w.set(kMeLanding, 1);
    random_seed = level_frame::seed_for({{3, 2}});
    tick();
    EXPECT_TRUE(sprite().is_animation("Land 3"));
}

// A copy every 0.07 s at the sprite, r(9) - 4 each way (the first from a
// seed at the tops of both draws), red, mirrored as the sprite is; it
// fades from 90% in 90/190 s and goes.
TEST_F(GrabberTrailTest, TheTrailDropsFadingCopies) {
    set_value(body(), kNpcDirection, -1);
    step();
    sprite().set_animation("Backflip");
    sprite().force_frame(5);
    sprite().set_animation_speed(12);
    w.set(kMeTrail, 1);
    std::vector<int> made_on;
    Sprite* first = nullptr;
    Sprite* last = nullptr;
    for (int n = 0; n < 10; ++n) {
        if (n == 0) random_seed = level_frame::seed_for({{9, 8}, {9, 8}});
        const std::vector<Sprite*> copies = step_made(kMendelejevList);
        if (copies.empty()) continue;
        made_on.push_back(n);
        if (first == nullptr) first = copies[0];
        last = copies.back();
    }
    EXPECT_EQ(made_on, (std::vector<int>{0, 5, 9})) << "each 0.07 s on from the last";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(value(*first, kMendelejevRole), kMendelejevTrailCopy);
    EXPECT_EQ(first->get_x(), kBodyX + 4);
    EXPECT_EQ(first->get_y(), kBodyY + 4);
    EXPECT_EQ(first->blend_color.g, 0);
    // The sprite's pose frozen; each copy sent to the back of its layer.
    EXPECT_TRUE(first->is_animation("Backflip"));
    EXPECT_EQ(first->get_frame(), 5);
    EXPECT_EQ(first->speed, 0);
    EXPECT_EQ(last->get_index_in_layer(), 1);
    EXPECT_LT(first->get_scaled_width(), 0);
    EXPECT_NEAR(value(*first, kMendelejevOpacity), 90 - 9 * 190.0 / 60, 1e-9);
    level_frame::Followed copy(*first);
    w.set(kMeTrail, 0);
    int ticks = 9;
    while (copy.alive(frames) && ticks < 60) {
        step();
        ++ticks;
    }
    EXPECT_EQ(ticks, 29) << "90 / 190 s";
}

}  // namespace grabber_trail_test
