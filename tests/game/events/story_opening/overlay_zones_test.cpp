#include <gtest/gtest.h>

#include "game/definitions/values/object162.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace overlay_zones_test {

class OverlayZonesTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    OverlayZonesTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        zone = &place(kObject162List, 500, 500, kLayerSprites);
        set_value(*zone, kObject162Kind, kObject162KindOverlayZone);
    }

    double opacity() { return global(frames, kGlobalOverlayOpacity); }
    int alpha() { return frames.layer(kLayerOverlay).color.a; }
    // The controller's point, 48 pixels below the point the zones test.
    void player_tests(int x, int y) { player_controller(frames).set_position(x, y + 48); }
    int left() { return zone->get_box_edge(0); }
    int top() { return zone->get_box_edge(1); }
    int right() { return zone->get_box_edge(2); }
    int bottom() { return zone->get_box_edge(3); }

    Sprite* zone = nullptr;
};

// Outside every zone the overlay comes back at 300 a second and may pass
// 100 by one step; inside one it goes at 900 a second, or at once on the
// tick a room is entered; the layer's alpha follows, clamped.
TEST_F(OverlayZonesTest, TheOverlayFadesInOutsideAndOutInsideAZone) {
    struct Case {
        const char* name;
        bool inside;
        bool room_entry;
        double before, after;
        int alpha;
    };
    const Case cases[] = {
        {"outside, rising", false, false, 0, 5, 12},
        {"outside, past full", false, false, 99, 104, 255},
        {"outside, full", false, false, 100, 100, 255},
        {"outside, room entry", false, true, 100, 100, 255},
        {"inside, full", true, false, 100, 85, 216},
        {"inside, half", true, false, 50, 40, 102},
        {"inside, below zero", true, false, 0, -10, 0},
        {"inside, already below zero", true, false, -10, -5, 0},
        {"inside, room entry", true, true, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inside) {
            player_tests(left(), top());
        } else {
            player_tests(left() - 1, top());
        }
        set_global(frames, kGlobalRoomStarted, c.room_entry ? 0 : 1);
        set_global(frames, kGlobalOverlayOpacity, c.before);
        update_overlay_zones(frames);
        EXPECT_DOUBLE_EQ(opacity(), c.after);
        EXPECT_EQ(alpha(), c.alpha);
    }
}

// The box holds its left and top edges but not its right and bottom ones,
// and only zones of the overlay kind count.
TEST_F(OverlayZonesTest, OnlyAnOverlayZonesBoxHoldsThePlayer) {
    struct Case {
        const char* name;
        int dx, dy;  // from the zone's top-left corner; 1000: its right or bottom edge
        double kind;
        bool inside;
    };
    const Case cases[] = {
        {"top-left corner", 0, 0, kObject162KindOverlayZone, true},
        {"last pixel inside", 999, 999, kObject162KindOverlayZone, true},
        {"right edge", 1000, 0, kObject162KindOverlayZone, false},
        {"bottom edge", 0, 1000, kObject162KindOverlayZone, false},
        {"above", 0, -1, kObject162KindOverlayZone, false},
        {"another kind", 0, 0, 7, false},
    };
    ASSERT_GT(right() - left(), 1);
    ASSERT_GT(bottom() - top(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto along = [](int d, int low, int high) {
            if (d == 1000) return high;
            if (d == 999) return high - 1;
            return low + d;
        };
        set_value(*zone, kObject162Kind, c.kind);
        player_tests(along(c.dx, left(), right()), along(c.dy, top(), bottom()));
        set_global(frames, kGlobalOverlayOpacity, 100);
        update_overlay_zones(frames);
        EXPECT_EQ(opacity() < 100, c.inside);
    }
}

// The group runs only while nothing pauses the game.
TEST_F(OverlayZonesTest, APauseScreenLeavesTheOverlayAlone) {
    player_tests(left(), top());
    set_global(frames, kGlobalOverlayOpacity, 50);
    frames.layer(kLayerOverlay).color.a = 77;
    set_global(frames, kGlobalPause, 26);
    run_level_groups(frames);
    EXPECT_EQ(opacity(), 50);
    EXPECT_EQ(alpha(), 77);
}

}  // namespace overlay_zones_test
