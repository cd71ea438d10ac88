#include <gtest/gtest.h>

#include <vector>

#include "game/events/level_objects/dispatch_table.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace silver_dash_test {

using level_objects_test::LevelObjectsFixture;

class SilverDashTest : public LevelObjectsFixture {
public:
    SilverDashTest() {
        sounds.add_sound(89);
        sounds.add_sound(90);
        working(frames).insert(kBaseFxVolume, 9);
    }
    void start(double x1, double y1, double x2, double y2, double fast = 0) {
        call_routine(frames, kStartSilverDash, x1, y1, x2, y2, fast);
    }
    // The dispatcher's rows of the trail markers and the dash, then the commit.
    void tick() {
        frames.list(kEffectsList).select_all();
        run_dispatch_rows(frames, dispatch_rows().subspan(44, 2));
        made_last_tick.clear();
        for (Sprite* s : made(kEffectsList)) made_last_tick.push_back({s->exact_x, s->exact_y, value(*s, kEffectsType)});
        next_tick();
    }
    struct Made {
        double x, y, type;
    };
    std::vector<Made> markers_made() const {
        std::vector<Made> out;
        for (const Made& m : made_last_tick) {
            if (m.type == 44) out.push_back(m);
        }
        return out;
    }
    bool has(StoreKey k) { return working(frames).has(k); }
    // Ticks until the end point is published; -1 when it never is.
    int ticks_to_end(int limit = 60) {
        for (int t = 1; t <= limit; ++t) {
            tick();
            if (has(kSilverDashDoneX)) return t;
        }
        return -1;
    }
    std::vector<Made> made_last_tick;
    level_frame::TestSoundBank sounds;
};

// 160 pixels: 2.5 steps of 64, three markers; the trail on the fifth tick,
// the end fifteen ticks later.
TEST_F(SilverDashTest, ADashBurstsLaysItsTrailOnceAndPublishesItsEndForOneTick) {
    start(100, 200, 260, 200);
    tick();
    EXPECT_EQ(made_last_tick.size(), 3u) << "the start burst";
    for (const Made& m : made_last_tick) {
        EXPECT_EQ(m.x, 100);
        EXPECT_EQ(m.y, 200);
    }
    EXPECT_NE(level_frame::TestSoundBank::channel_of(89), -1);
    for (int t = 2; t <= 4; ++t) tick();
    EXPECT_FALSE(has(kSilverDashDashing));
    tick();
    const std::vector<Made> markers = markers_made();
    ASSERT_EQ(markers.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(markers[k].x, 100 + 64 * (k + 1));
        EXPECT_EQ(markers[k].y, 200);
    }
    EXPECT_TRUE(has(kSilverDashDashing));
    EXPECT_EQ(working(frames).number(kSilverDashStartEnd), 25);
    tick();
    EXPECT_FALSE(has(kSilverDashDashing)) << "for one tick";
    EXPECT_TRUE(markers_made().empty()) << "laid once";
    int t = 6;
    while (!has(kSilverDashDoneX) && t < 60) {
        tick();
        ++t;
    }
    EXPECT_EQ(t, 20);
    EXPECT_EQ(working(frames).number(kSilverDashDoneX), 260);
    EXPECT_EQ(working(frames).number(kSilverDashDoneY), 200);
    EXPECT_EQ(made_last_tick.size(), 3u) << "the end burst";
    EXPECT_NE(level_frame::TestSoundBank::channel_of(90), -1);
    for (const StoreKey k : {kSilverDashStartEnd, kSilverDashTravel, kSilverDashFast, kSilverDashX1, kSilverDashY1,
                             kSilverDashX2, kSilverDashY2}) {
        EXPECT_FALSE(has(k));
    }
    tick();
    EXPECT_FALSE(has(kSilverDashDoneX));
    EXPECT_FALSE(has(kSilverDashDoneY));
    EXPECT_TRUE(made_last_tick.empty());
}

TEST_F(SilverDashTest, TheMarkerCountRoundsHalvesUpAndALeftwardTrailIsMirrored) {
    struct Case {
        const char* name;
        double x2, y2;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {"shorter than half a step", 131, 200, {}},
        {"exactly half a step", 132, 200, {164}},
        {"leftward", -60, 200, {36, -28, -92}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(100, 200, c.x2, c.y2);
        for (int t = 1; t <= 5; ++t) tick();
        const std::vector<Made> markers = markers_made();
        ASSERT_EQ(markers.size(), c.xs.size());
        for (size_t k = 0; k < markers.size(); ++k) EXPECT_EQ(markers[k].x, c.xs[k]);
        EXPECT_NE(ticks_to_end(), -1);
        tick();
    }
}

TEST_F(SilverDashTest, AFastDashEndsFiveTicksAfterItsTrail) {
    start(100, 200, 400, 200, 1);
    EXPECT_EQ(ticks_to_end(), 10);
}

TEST_F(SilverDashTest, ASecondStartWhileADashRunsChangesNothing) {
    start(100, 200, 400, 200);
    for (int t = 1; t <= 3; ++t) tick();
    start(0, 0, 900, 900, 1);
    EXPECT_EQ(ticks_to_end(), 20 - 3);
    EXPECT_EQ(working(frames).number(kSilverDashDoneX), 400);
    EXPECT_EQ(working(frames).number(kSilverDashDoneY), 200);
}

// A marker of period 1 blinks every tick and steps its frame each time it
// shows; the end of the dash makes every marker fade fast.
TEST_F(SilverDashTest, TrailMarkersBlinkThroughTheirFramesAndFadeFastOnceTheDashEnds) {
    Sprite& marker = effect(44);
    set_value(marker, kEffectsVariable, 1);
    set_value(marker, kEffectsSubOpacity, 260);
    const struct {
        bool visible;
        int frame;
    } expected[] = {{false, 35}, {true, 36}, {false, 36}, {true, 37}, {false, 37}, {true, 35}};
    for (const auto& e : expected) {
        tick();
        EXPECT_EQ(marker.is_visible(), e.visible);
        EXPECT_EQ(marker.get_frame(), e.frame);
    }
    EXPECT_EQ(value(marker, kEffectsSubOpacity), 260);
    working(frames).insert(kSilverDashDoneX, 5);
    working(frames).insert(kSilverDashDoneY, 5);
    frames.list(kEffectsList).select_all();
    run_dispatch_rows(frames, dispatch_rows().subspan(44, 1));
    EXPECT_EQ(value(marker, kEffectsSubOpacity), 760);
}

}  // namespace silver_dash_test
