/*
 * Tests the top left HUD panel: the health bar's width, the making of the panel items, the slide,
 * the shake after a hit, the hop and the trail behind the bar. The fixture builds the panel as on
 * a room's first tick; the tests then change health, difficulty or the cutscene value and run
 * update_topleft_hud through tick(). Results are read back from the working store, the globals and
 * the HUD sprites found by kind. State carries over between ticks and between the cases of one
 * test, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "hud_test_support.h"
#include "runtime/random.h"

namespace topleft_panel_test {

using hud_test::HudFixture;

TEST(HealthBarWidth, EvenWidthsFromTheSinglePrecisionProductWithHealthClampedFirst) {
    // Health is held to 0..100 before the product, so 150 gives the full 200 and -20 gives 0. For
    // 15 the product lands just above 15, counts as 16 and gives 2 * 16 = 32, while 37 stays 37
    // and gives 74.
    struct Case {
        double health;
        int width;
    };
    // 15, 27, 30, 54 and 60 land just above a whole number in single
    // precision and take the next even width.
    const Case cases[] = {{100, 200}, {37, 74}, {15, 32}, {27, 56}, {30, 62}, {54, 110}, {60, 122},
                          {0, 0},     {150, 200}, {-20, 0}, {50, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        EXPECT_EQ(health_bar_width(c.health), c.width);
    }
    // Sweeps all whole healths, so that a sixth value rounding up would be noticed.
    for (int h = 0; h <= 100; ++h) {
        if (h == 15 || h == 27 || h == 30 || h == 54 || h == 60) continue;
        EXPECT_EQ(health_bar_width(h), 2 * h) << h;
    }
}

class TopLeftPanelTest : public HudFixture {
protected:
    // The room-started flag must be 0 here, because create_hud_menu_items makes nothing once it is
    // 1. The commit puts the new sprites into the lists that instances() reads. kTopLeftHudY2
    // starts at the hidden height, -82, so without a cutscene the first ticks slide the panel in
    // to 54.
    TopLeftPanelTest() {
        set_global(frames, kGlobalRoomStarted, 0);
        set_global(frames, kGlobalDifficulty, 0);
        set_health(100);
        create_topleft_hud(frames);
        create_hud_menu_items(frames);
        frames.commit_new_instances();
        working(frames).insert(kTopLeftHudY, 54);
        working(frames).insert(kTopLeftHudY2, -82);
        init_topleft_hud_keys(frames);
    }
    void set_health(double h) { set_value(reference_object(frames), kReferenceHealth, h); }
    // The flag is set after the update, so the first tick still runs as the room's first one and
    // the later ticks as ordinary ones.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            update_topleft_hud(frames);
            set_global(frames, kGlobalRoomStarted, 1);
        }
    }
    // Returns the first match. A reference has to come back even when nothing matches, so a miss
    // is recorded as a failure and the first item stands in.
    Sprite& item(double kind) {
        for (Sprite* s : instances(kHudItemList)) {
            if (value(*s, kHudItemKind) == kind) return *s;
        }
        ADD_FAILURE() << "no item of kind " << kind;
        return *instances(kHudItemList).front();
    }
    double y2() { return working(frames).number(kTopLeftHudY2); }
};

TEST_F(TopLeftPanelTest, TheFirstTickMakesThePanelItemsKeyIconsAndMenuItems) {
    std::vector<double> kinds;
    for (Sprite* s : instances(kHudItemList)) kinds.push_back(value(*s, kHudItemKind));
    // Steps by one, so the kinds between these two constants have to stay consecutive numbers.
    for (double k = kHudKindHealthBack; k <= kHudKindStackSlot3; ++k) {
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), k), 1) << k;
    }
    // The three key icons share one kind, which is why they are counted apart from the run above.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kHudKindKeyIcon), 3);
    for (double k : {5.0, 6.0, 17.0, 23.0, 24.0, 54.0, 55.0}) EXPECT_EQ(std::count(kinds.begin(), kinds.end(), k), 1) << k;
    EXPECT_EQ(value(item(kHudKindStackSlot3), kStackSlotNumber), 3);
    EXPECT_EQ(value(item(kHudKindStackSlot3), kHudPanelX), 98);
    EXPECT_FALSE(item(kHudKindStackCursor).is_visible());
    EXPECT_EQ(working(frames).number(kTopLeftHudX), 90);
    // The menu items are made only on a room's first tick.
    set_global(frames, kGlobalRoomStarted, 1);
    const std::size_t before = instances(kHudItemList).size();
    create_hud_menu_items(frames);
    EXPECT_EQ(instances(kHudItemList).size(), before);
}

TEST_F(TopLeftPanelTest, TheSlideStopsExactlyOnItsTargetBothWays) {
    struct Leg {
        double cutscene;
        double target;
    };
    // In, out and in again: each leg starts where the one before ended, first from -82 to 54, then
    // back.
    for (const Leg leg : {Leg{0, 54}, Leg{1, -82}, Leg{0, 54}}) {
        SCOPED_TRACE(leg.target);
        set_value(player_controller(frames), kMotherCutscene, leg.cutscene);
        const double from = y2();
        for (int i = 0; i < 60; ++i) {
            tick();
            // Checked on every tick, because a slide that overshot and came back would still pass
            // the check at the end of the leg.
            EXPECT_TRUE(std::min(from, leg.target) <= y2() && y2() <= std::max(from, leg.target));
        }
        EXPECT_EQ(y2(), leg.target);
        EXPECT_EQ(working(frames).number(kTopLeftHudY), leg.target);
    }
    // The panel items follow the slide.
    const Sprite& frame_item = item(kHudKindPanelFrame);
    // The sprite's y is the slide height plus the reference object's own y, put through
    // double_to_int.
    EXPECT_EQ(frame_item.exact_y, double_to_int(54 + reference_object(frames).exact_y));
}

TEST_F(TopLeftPanelTest, AHitShakesByTheHealthLost) {
    struct Case {
        double health;
        int ticks;
        int low;
        int high;
    };
    // A loss of 90 shakes for 9 ticks and a loss of 100 for 10, but losses of 10 and 0 both last
    // 4, the shortest shake here. Full health still runs its 4 ticks, with offsets of 0.
    const Case cases[] = {{90, 4, -1, 1}, {10, 9, -4, 5}, {0, 10, -5, 5}, {100, 4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // The offsets are random; a fixed seed makes each case repeat exactly.
        random_seed = 12345;
        set_health(c.health);
        working(frames).set(kTopLeftHudShake, 0);
        // The hit is marked for a single tick. If the key stayed in the store, later ticks would
        // see the hit again and the count below would not measure one shake.
        working(frames).insert(kHurted, 1);
        tick();
        working(frames).remove(kHurted);
        int ticks = 1;
        int low = 0;
        int high = 0;
        auto note = [&] {
            for (double v : {global(frames, kGlobalCounter), global(frames, kGlobalScratch3)}) {
                low = std::min(low, static_cast<int>(v));
                high = std::max(high, static_cast<int>(v));
            }
        };
        note();
        // The limit of 100 turns a shake that never ends into a failed count instead of a hang.
        while (working(frames).number(kTopLeftHudShake) > 0 && ticks < 100) {
            tick();
            note();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_GE(low, c.low);
        EXPECT_LE(high, c.high);
        // The offsets go back to 0 on the tick after the shake counter has run out, hence one more
        // tick before the check.
        tick();
        EXPECT_EQ(global(frames, kGlobalCounter), 0);
        EXPECT_EQ(global(frames, kGlobalScratch3), 0);
    }
}

TEST_F(TopLeftPanelTest, ThePanelHopsOnlyAtLowHealthOrAtTheHardestDifficulty) {
    struct Case {
        double health;
        double difficulty;
        bool hops;
    };
    // At difficulty 0 the hop starts at 25 health and is absent at 26. At difficulty 2 a single
    // lost point is enough: 99 hops, 100 does not.
    const Case cases[] = {{25, 0, true}, {26, 0, false}, {99, 2, true}, {100, 2, false}, {5, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        set_health(c.health);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        // The hop offset is 0 or negative, so the minimum shows whether it ever moved. A case
        // without hops needs 0 on all 30 ticks, even straight after a case that hopped.
        double lowest = 0;
        for (int i = 0; i < 30; ++i) {
            tick();
            lowest = std::min(lowest, working(frames).number(kTopLeftHudHop));
            EXPECT_LE(working(frames).number(kTopLeftHudHop), 0);
        }
        EXPECT_EQ(global(frames, kGlobalScratch43), c.hops ? 1 : 0);
        EXPECT_EQ(lowest < 0, c.hops);
    }
}

TEST_F(TopLeftPanelTest, TheTrailWaitsASecondThenShrinksAndAHealSnapsIt) {
    tick();
    Sprite& trail = item(kHudKindHealthTrail);
    trail.set_width(200);
    tick();
    set_health(50);
    tick();
    EXPECT_NEAR(trail.get_scaled_width(), 200, 0.01);
    // A second loss during the wait does not restart it.
    tick(20);
    set_health(40);
    // That makes 1 + 20 + 38 = 59 ticks since the first loss, with the trail still at full width.
    // Three more pass the wait of about 60 ticks; had the loss to 40 restarted it, the trail would
    // hold about 20 ticks longer.
    tick(38);
    EXPECT_NEAR(trail.get_scaled_width(), 200, 0.01);
    tick(3);
    EXPECT_LT(trail.get_scaled_width(), 200);
    EXPECT_GT(trail.get_scaled_width(), 194);
    // Long enough for the trail to reach the bar at 40 health, 2 * 40 = 80 wide.
    tick(120);
    EXPECT_NEAR(trail.get_scaled_width(), 80, 0.01);
    // A heal above the trail snaps it to the bar.
    set_health(90);
    tick();
    EXPECT_NEAR(trail.get_scaled_width(), 180, 0.01);
    // At zero health the trail drops from 180 to 0 in one tick, with neither the wait nor the
    // gradual shrinking.
    set_health(0);
    tick();
    EXPECT_EQ(trail.get_scaled_width(), 0);
}

}  // namespace topleft_panel_test
