/*
 * Follows a pop-in item from its first update to rest, in a loud and a quiet form. The first
 * update gives the item an id from the global counter and makes four sparks that carry that id,
 * which is how later updates place them on the item's image points. Sparks must be committed by
 * next_tick before they can be found in their list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object220.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace pop_in_items_test {

using level_objects_test::LevelObjectsFixture;

class PopInItemTest : public LevelObjectsFixture {
public:
    // A swing phase of -30 set before the first update selects the quiet entrance; left at its
    // default, the item enters loudly.
    Sprite& item(bool quiet) {
        Sprite& i = place(kHudItemList, 600, 500);
        set_value(i, kHudItemKind, 51);
        if (quiet) set_value(i, kPopInSwingPhase, -30);
        return i;
    }
    // The effects made in this tick that show the frame.
    int made_with_frame(int frame) {
        int n = 0;
        for (Sprite* s : made(kEffectsList)) n += s->get_frame() == frame;
        return n;
    }
    // Finds the sparks by frame 119 and the item's id, so those of another item are left out.
    std::vector<Sprite*> sparks_of(const Sprite& item) {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& s) {
            if (s.get_frame() == 119 && value(s, kEffectsVariable2) == value(item, kPopInId)) out.push_back(&s);
        });
        return out;
    }
};

TEST_F(PopInItemTest, TheEntranceFlashesThrowsDebrisAndGetsFourSparks) {
    struct Case {
        bool quiet;
        int debris;
    };
    for (const Case c : {Case{false, 10}, Case{true, 0}}) {
        SCOPED_TRACE(c.quiet);
        const double id = global(frames, kGlobalIdCounter) + 1;
        Sprite& i = item(c.quiet);
        update_pop_in_item(frames, i);
        EXPECT_TRUE(i.is_visible());
        EXPECT_EQ(value(i, kPopInId), id);
        EXPECT_EQ(made_with_frame(44), c.debris);
        EXPECT_EQ(made_with_frame(7), 1) << "the pop";
        EXPECT_EQ(made_with_frame(23), 1) << "the screen flash";
        EXPECT_EQ(made_with_frame(119), 4);
        next_tick();
        const std::vector<Sprite*> sparks = sparks_of(i);
        ASSERT_EQ(sparks.size(), 4u);
        // The numbers 1 to 4 double as the image point each spark sits on.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(value(*sparks[k], kEffectsVariable), k + 1);
        i.destroy();
        for (Sprite* s : sparks) s->destroy();
        next_tick();
    }
}

TEST_F(PopInItemTest, TheQuietEntranceStandsStillAtTwiceItsSizeWithItsSparksOnItsPoints) {
    Sprite& i = item(true);
    for (int t = 0; t < 3; ++t) {
        update_pop_in_item(frames, i);
        next_tick();
    }
    EXPECT_EQ(i.get_scaled_width(), 64);
    EXPECT_EQ(i.get_scaled_height(), 64);
    EXPECT_EQ(i.get_angle(), 0);
    for (Sprite* s : sparks_of(i)) {
        const int k = static_cast<int>(value(*s, kEffectsVariable));
        EXPECT_EQ(s->x, i.get_image_point_x(k));
        EXPECT_EQ(s->y, i.get_image_point_y(k));
    }
}

TEST_F(PopInItemTest, TheLoudEntranceSwingsLikeABellAndSettlesAtTwiceItsSize) {
    Sprite& i = item(false);
    update_pop_in_item(frames, i);
    // Width grows from 32 towards 80 over 30 ticks, giving 33.6 here; height grows from 0 towards
    // 96 over 10, giving 9.6.
    EXPECT_NEAR(i.get_scaled_width(), 32 + (2.5 * 32 - 32) / 30, 1e-4) << "widening";
    EXPECT_NEAR(i.get_scaled_height(), 3 * 32 / 10.0, 1e-4) << "stretching";
    EXPECT_NEAR(i.get_angle(), (60 - 65.0 / 60), 1e-3) << "the swing starts at its widest";
    bool swung_back = false;
    // With the update above this makes 120 ticks; the swing, losing 65 degrees a second from 60,
    // dies out within 56.
    for (int t = 0; t < 119; ++t) {
        next_tick();
        update_pop_in_item(frames, i);
        // A swing to the other side reads as an angle above 180, not as a negative one.
        swung_back = swung_back || i.get_angle() > 180;
    }
    EXPECT_TRUE(swung_back);
    EXPECT_EQ(value(i, kPopInSwingAmplitude), 0);
    EXPECT_EQ(i.get_angle(), 0);
    EXPECT_EQ(value(i, kPopInGrowClock), 100);
    EXPECT_NEAR(i.get_scaled_width(), 64, 0.5);
    EXPECT_NEAR(i.get_scaled_height(), 64, 0.5);
}

}  // namespace pop_in_items_test
