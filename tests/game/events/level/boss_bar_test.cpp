// The boss bar made once per fight, and the camera held in its limits.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/definitions/values/object220.h"
#include "level_frame_support.h"

namespace boss_bar_test {

using level_test::LevelFixture;

// items() looks at sprites made since the last commit, so after commit_new_instances() it shows
// what the next call adds. It is keyed by value 3, the item's kind.
class BossBarTest : public ::testing::Test, public LevelFixture {
protected:
    // The new HUD items by kind.
    std::map<double, Sprite*> items() {
        std::map<double, Sprite*> out;
        for (Sprite* item : made(kHudItemList)) out[value(*item, 3)] = item;
        return out;
    }
};

TEST_F(BossBarTest, TheBarIsBuiltOnceWithItsPartsKeysAndHearts) {
    // Planted so that the later check of kBossMax shows the call removing a maximum that was
    // already there.
    working(frames).table().insert_double("BossMax", 400);
    // The 2 asks for two extra segments, so kind 8 below holds 2 + 1 = 3.
    call_routine(frames, kShowBossBar, 2, 1);

    std::map<double, Sprite*> bar = items();
    ASSERT_EQ(bar.size(), 8u);
    for (double kind : {7.0, 8.0, 9.0, 10.0, 11.0, 3016.0, 3017.0, 3018.0}) {
        ASSERT_TRUE(bar.count(kind)) << kind;
        EXPECT_EQ(bar[kind]->x, -200);
        EXPECT_EQ(bar[kind]->y, 0);
        EXPECT_EQ(layer_of(*bar[kind]), kLayerTop);
    }
    EXPECT_EQ(value(*bar[8], 21), 3.0) << "segments: the extra ones and the first";
    EXPECT_EQ(value(*bar[8], 16), 1.0);
    EXPECT_EQ(value(*bar[11], 16), 1.0);
    EXPECT_EQ(value(*bar[7], 16), 0.0);
    // All three hearts are made whatever the segment count, and only their visibility differs:
    // with two extra segments 3016 and 3017 show and 3018 stays hidden.
    for (int k = 0; k < 3; ++k) {
        const Sprite& heart = *bar[3016.0 + k];
        EXPECT_EQ(value(heart, 21), k);
        EXPECT_EQ(heart.is_visible(), k < 2) << "one heart per extra segment";
    }
    const Store w = working(frames);
    EXPECT_FALSE(w.has(kBossMax));
    EXPECT_EQ(w.number(kBarX), -90.0);
    EXPECT_EQ(w.number(kBarY1), 54.0);
    EXPECT_EQ(w.number(kBarY2), -128.0);
    EXPECT_EQ(global(frames, 3), 2.0);
    EXPECT_EQ(global(frames, 0), 3.0);
    EXPECT_EQ(global(frames, 19), 0.0);

    // Once the parts exist, a second call only says so.
    frames.commit_new_instances();
    // The first call wrote -90 here. The 12 is a marker: finding it afterwards proves that the
    // second call did not lay the bar out again. Global 3 likewise keeps 2 although 5 is passed.
    working(frames).set(kBarX, 12);
    call_routine(frames, kShowBossBar, 5, 0);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(global(frames, 19), 1.0);
    EXPECT_EQ(global(frames, 3), 2.0);
    EXPECT_EQ(working(frames).number(kBarX), 12.0);
}

TEST_F(BossBarTest, AnyBarPartCountsAsAShownBar) {
    // Items made by a call join the list at the next commit, after this test.
    Sprite& item = put(create_object_220);
    // 7 and 11 are the ends of the range that counts as a bar, 6 and 12 their neighbours outside.
    // The call for kind 6 builds a whole bar, but its parts are not committed, so they cannot make
    // the later kinds look shown.
    for (double kind : {6.0, 7.0, 11.0, 12.0}) {
        SCOPED_TRACE(kind);
        set_value(item, 3, kind);
        call_routine(frames, kShowBossBar, 0, 0);
        EXPECT_EQ(global(frames, 19), (kind >= 7 && kind <= 11) ? 1.0 : 0.0);
    }
}

TEST_F(BossBarTest, NoHeartsWithoutExtraSegmentsAndNothingWhileTheGroupIsClosed) {
    call_routine(frames, kShowBossBar, 0, 0);
    std::map<double, Sprite*> bar = items();
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(bar[3016.0 + k]->is_visible());
    EXPECT_EQ(value(*bar[8], 21), 1.0);

    // With the bar committed, an open call would add no items either. The 5 placed in global 19 is
    // therefore the telling check: an open call would overwrite it with 0 or 1.
    frames.commit_new_instances();
    close(LevelFlag::kSharedRoutines);
    set_global(frames, 19, 5);
    call_routine(frames, kShowBossBar, 1, 0);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(global(frames, 19), 5.0);
}

// ---------------------------------------------------------------------------

class CameraLimitTest : public BossBarTest {};

TEST_F(CameraLimitTest, AValueBeyondALimitBecomesTheLimitAndTheGoal) {
    struct Case {
        double x, y;
        double x_after, y_after;
        double gox, goy;  // 5: untouched
    };
    // Each axis is handled on its own: x = 50 is raised to the left limit 100 and the x goal
    // follows, while the y goal keeps its 5. A value exactly on a limit, as in (100, 600), is not
    // beyond it and leaves both goals alone.
    const std::vector<Case> cases = {
        {500, 300, 500, 300, 5, 5},  {50, 300, 100, 300, 100, 5}, {900, 300, 800, 300, 800, 5},
        {500, -20, 500, 0, 5, 0},    {500, 700, 500, 600, 5, 600}, {100, 600, 100, 600, 5, 5},
    };
    Sprite& view = camera(frames);
    set_value(view, kScrollLeft, 100);
    set_value(view, kScrollRight, 800);
    set_value(view, kScrollTop, 0);
    set_value(view, kScrollBottom, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        set_value(view, kScrollX, c.x);
        set_value(view, kScrollY, c.y);
        set_value(view, kScrollGoX, 5);
        // 5 equals none of the four limits, so a goal that was written cannot be mistaken for one
        // left alone.
        set_value(view, kScrollGoY, 5);
        call_routine(frames, Routine{run_snap_camera_into_limits, 0});
        EXPECT_EQ(value(view, kScrollX), c.x_after);
        EXPECT_EQ(value(view, kScrollY), c.y_after);
        EXPECT_EQ(value(view, kScrollGoX), c.gox);
        EXPECT_EQ(value(view, kScrollGoY), c.goy);
        // The sprite's own position follows the scroll values in every case, also when nothing had
        // to be held back.
        EXPECT_EQ(view.exact_x, c.x_after);
        EXPECT_EQ(view.exact_y, c.y_after);
    }
}

}  // namespace boss_bar_test
