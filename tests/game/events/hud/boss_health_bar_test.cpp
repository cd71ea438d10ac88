/*
 * Runs the boss-bar routines one tick at a time and checks what the parts show. start_fight makes
 * the parts and gives them a maximum, set_health stages a hit, and tick runs the group in a fixed
 * order: the frame first, then health, trail, marker, box and hearts, each placed from the x and y
 * the frame's step leaves behind. Results pass through the globals and the working store as well
 * as the sprites, so the tests read all three.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/call_thunks.h"
#include "hud_test_support.h"

namespace boss_health_bar_test {

using hud_test::HudFixture;

class BossHealthBarTest : public HudFixture {
protected:
    BossHealthBarTest() {
        level_frame::install_test_content({{kHudItemList, {level_frame::placeholder_animation("NewHUD", 8, 0, 1)}}});
    }
    // A fight of `segments` segments (the bar's count; 0 for a fight that
    // gives none), made by the boss-bar routine.
    void start_fight(double segments, double max_health) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        // The routine takes the count less one: three segments go in as 2, and a fight that gives
        // none as -1.
        call_routine(frames, kShowBossBar, segments - 1, 0);
        frames.commit_new_instances();
        working(frames).insert(kBossMax, max_health);
        for (Sprite* s : all()) {
            set_value(*s, kBossBarMaxHealth, max_health);
            set_value(*s, kBossBarHealth, max_health);
        }
    }
    void set_health(double h) {
        for (Sprite* s : all()) set_value(*s, kBossBarHealth, h);
    }
    // Matches two ranges of kinds, trail to box and heart 1 to heart 3, and skips parts already
    // destroyed, which can still be in the list before the destroy queue is processed.
    std::vector<Sprite*> all() {
        std::vector<Sprite*> out;
        for (Sprite* s : instances(kHudItemList)) {
            const double k = value(*s, kHudItemKind);
            if (!is_destroyed(*s) && (in_range(k, kHudKindBossTrail, kHudKindBossBox) ||
                                      in_range(k, kHudKindBossHeart1, kHudKindBossHeart3))) {
                out.push_back(s);
            }
        }
        return out;
    }
    // Gives the first live part of the kind, or null when there is none. tick() uses the null to
    // skip a step; width() dereferences the result, so it needs a fight that is still running.
    Sprite* part(double kind) {
        for (Sprite* s : all()) {
            if (value(*s, kHudItemKind) == kind) return s;
        }
        return nullptr;
    }
    // One tick of the boss-bar group: each kind placed on the frame, then
    // its routine, when any of it exists.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames.process_destroy_queue();
            frames.commit_new_instances();
            if (part(kHudKindBossFrame) != nullptr) {
                // Cleared before the frame's routine, so that the x read below, and the 1 the exit
                // test expects in the sound scratch, come from this tick and not an earlier one.
                set_global(frames, kGlobalScratch7, 0);
                set_global(frames, kGlobalSoundScratch, 0);
                update_boss_bar_frame(frames);
            }
            const double x = global(frames, kGlobalScratch7);
            const double y = global(frames, kGlobalCounter);
            struct Step {
                double kind;
                void (*routine)(Frames&);
            };
            for (Step s : {Step{kHudKindBossHealth, update_boss_health_display},
                           Step{kHudKindBossTrail, update_boss_damage_trail},
                           Step{kHudKindBossMarker, update_boss_bar_marker}}) {
                if (part(s.kind) == nullptr) continue;
                for (Sprite* p : all()) {
                    if (value(*p, kHudItemKind) == s.kind) p->set_position(x, y);
                }
                s.routine(frames);
            }
            if (Sprite* box = part(kHudKindBossBox)) {
                box->set_position(x + 2, y - 2);
                box->move_to_back();
                update_boss_bar_box(frames);
            }
            bool hearts = false;
            for (Sprite* p : all()) {
                if (!in_range(value(*p, kHudItemKind), kHudKindBossHeart1, kHudKindBossHeart3)) continue;
                // Hearts stand 42 pixels apart going left: a count of 0 gives x - 32, 1 gives x -
                // 74 and 2 gives x - 116.
                p->set_position(x - 32 - 42 * value(*p, kHudItemCount), y + 18);
                hearts = true;
            }
            if (hearts) update_boss_hearts(frames);
        }
    }
    double width(double kind) { return part(kind)->get_scaled_width(); }
    std::vector<int> heart_frames() {
        std::vector<int> out;
        for (Sprite* s : all()) {
            if (in_range(value(*s, kHudItemKind), kHudKindBossHeart1, kHudKindBossHeart3)) out.push_back(s->get_frame());
        }
        return out;
    }
};

// The maximum is split into equal segments. With 3 segments of 300 each holds 100, so 250 gives 2
// hearts, 50 left in the current segment and a bar of -200 * 50 / 100 = -100. What is left is in
// health units, not percent: 45 of 90 in one segment leaves 45, yet the bar is again -100.
TEST_F(BossHealthBarTest, SegmentsHeartsAndColoursFollowHealthAndMaximum) {
    struct Case {
        double segments, max, health;
        double hearts, left, bar;
        // Frame 7 shows a heart still held and 8 a spent one, so 2 hearts read 7, 7, 8. Three
        // hearts are drawn even for a fight of one segment.
        std::vector<int> heart_frames;
        Color colour;
    };
    const Color blue{90, 180, 255, 0}, gold{255, 209, 26, 0};
    const Case cases[] = {
        {3, 300, 250, 2, 50, -100, {7, 7, 8}, blue},
        {3, 300, 200, 1, 100, -200, {7, 8, 8}, blue},  // a whole segment left shows it full
        {3, 300, 300, 2, 100, -200, {7, 7, 8}, blue},
        {3, 300, 101, 1, 1, -2, {7, 8, 8}, blue},
        {3, 300, 100, 0, 100, -200, {8, 8, 8}, gold},
        {3, 300, 0, -1, 100, 0, {8, 8, 8}, gold},  // beaten: the bar empties
        {1, 90, 45, 0, 45, -100, {8, 8, 8}, gold},
        // No segments or no maximum: an empty bar and no hearts, never NaN.
        {3, 0, 50, 0, 0, 0, {8, 8, 8}, gold},
        {0, 300, 250, 0, 0, 0, {8, 8, 8}, gold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, " << c.health << " of " << c.max);
        start_fight(c.segments, c.max);
        set_health(c.health);
        tick();
        const Store work = working(frames);
        EXPECT_EQ(work.number(kBossHearts), c.hearts);
        EXPECT_EQ(value(*part(kHudKindBossHealth), kBossBarSegmentLeft), c.left);
        EXPECT_EQ(global(frames, kGlobalScratch37), c.left);
        EXPECT_EQ(work.number(kBossBarWidth), c.bar);
        EXPECT_EQ(width(kHudKindBossHealth), c.bar);
        const Color& drawn = part(kHudKindBossHealth)->blend_color;
        // Alpha is forced to 0 on both sides, so the comparison covers red, green and blue.
        EXPECT_EQ((Color{drawn.r, drawn.g, drawn.b, 0}), c.colour);
        EXPECT_EQ(heart_frames(), c.heart_frames);
        const Color& box = part(kHudKindBossBox)->blend_color;
        EXPECT_EQ((Color{box.r, box.g, box.b, 0}), (Color{123, 0, 59, 0}));
        for (Sprite* s : all()) s->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BossHealthBarTest, FullHealthIsAlwaysAFullSegment) {
    for (double segments : {1.0, 2.0, 3.0}) {
        // Several of these do not divide evenly by the segments, such as 301 by 3. The width is
        // compared exactly, so a rounding slip into the neighbouring segment would show.
        for (double max : {1.0, 7.0, 99.0, 301.0, 1000.0, 12345.0}) {
            SCOPED_TRACE(testing::Message() << segments << " of " << max);
            start_fight(segments, max);
            tick();
            EXPECT_EQ(width(kHudKindBossHealth), -200);
            for (Sprite* s : all()) s->destroy();
            frames.process_destroy_queue();
        }
    }
}

TEST_F(BossHealthBarTest, TheFrameSlidesInWithoutPassingItsTargetAndTheKeysHoldWhilePaused) {
    start_fight(3, 300);
    // This Store is a view of the live values and not a snapshot: the loop below ends because
    // ticks change what it reads.
    const Store work = working(frames);
    EXPECT_EQ(work.number(kBarY2), -128);
    double last = -128;
    int ticks = 0;
    while (work.number(kBarY2) != 54 && ticks < 100) {
        tick();
        ++ticks;
        EXPECT_LE(work.number(kBarY2), 54);
        EXPECT_GT(work.number(kBarY2), last);
        last = work.number(kBarY2);
    }
    // At 60 ticks a second the frame moves about 4.17 pixels a tick: 43 ticks bring it to about
    // 51.2, and the 44th would pass 54, so it is held there.
    EXPECT_EQ(ticks, 44);  // 182 pixels at 250 a second: 0.728 s
    const Sprite& anchor = reference_object(frames);
    const Sprite& frame = *part(kHudKindBossFrame);
    EXPECT_EQ(frame.exact_x, global(frames, kGlobalPlayWidth) + anchor.exact_x - 90);
    EXPECT_EQ(frame.exact_y, anchor.exact_y + 54);
    EXPECT_EQ(part(kHudKindBossHealth)->exact_x, frame.exact_x);
    // Paused, a hit changes nothing shown.
    set_global(frames, kGlobalPause, 1);
    // With 100 to a segment, 150 means 1 heart and a half bar; the old 2 hearts and full bar must
    // stay until the first tick after the pause.
    set_health(150);
    tick();
    EXPECT_EQ(work.number(kBossHearts), 2);
    EXPECT_EQ(width(kHudKindBossHealth), -200);
    set_global(frames, kGlobalPause, 0);
    tick();
    EXPECT_EQ(work.number(kBossHearts), 1);
}

TEST_F(BossHealthBarTest, TheTrailWaitsASecondThenShrinksToTheBar) {
    start_fight(1, 200);
    tick(2);
    EXPECT_EQ(width(kHudKindBossTrail), -200);
    set_health(100);  // the bar drops to -100
    tick(2);          // the trail takes its new target a tick after the hit
    EXPECT_EQ(value(*part(kHudKindBossTrail), kBossTrailWidth), -100);
    tick(30);
    set_health(80);  // a hit during the wait does not restart it
    // The 2, 30 and 28 ticks make 60 since the first hit, one second, so a wait restarted by the
    // second hit would still be running after the next three.
    tick(28);
    EXPECT_EQ(width(kHudKindBossTrail), -200);
    tick(3);
    const double started = width(kHudKindBossTrail);
    EXPECT_GT(started, -200);
    tick();
    EXPECT_NEAR(width(kHudKindBossTrail) - started, 1.5, 1e-3);
    // At 1.5 pixels a tick, 90 ticks could cover 135, more than the 120 from -200 to -80, so the
    // trail has to stop at the bar.
    tick(90);
    EXPECT_EQ(width(kHudKindBossTrail), -80);
}

TEST_F(BossHealthBarTest, TheExitRemovesEveryPartAndTheSlideKeysInOneTick) {
    start_fight(3, 300);
    tick(50);
    set_health(0);
    const Store work = working(frames);
    // kBarY1 holds the slide's target and kBarY2 the present place. The target turns to -72 on the
    // 70th tick without health, and the parts go on the 120th, 70 + 49 + 1.
    tick(69);
    EXPECT_EQ(work.number(kBarY1), 54);
    tick();
    EXPECT_EQ(work.number(kBarY1), -72);
    tick(49);
    EXPECT_EQ(work.number(kBarY2), -72);  // slid up and stopped on its target
    // Frame, health, trail, marker and box, and the three hearts.
    EXPECT_EQ(all().size(), 8U);
    EXPECT_TRUE(work.has(kBossMax));
    tick();
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(global(frames, kGlobalSoundScratch), 1);
    for (StoreKey key : {kBarX, kBarY1, kBarY2, kBossMax}) EXPECT_FALSE(work.has(key)) << key.text;
}

}  // namespace boss_health_bar_test
