/*
 * Checks two hazards made from effects, a floating mine and a sky strike, by handing one instance
 * at a time to its update. What an update creates is read through made() before next_tick commits
 * it, so each check sees the output of a single tick. A strike and its column are separate objects
 * joined by a link number from the global id counter, and the column has to be committed before
 * the strike can move it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/object179.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"
#include "runtime/backdrop.h"

namespace mines_and_strikes_test {

using level_objects_test::LevelObjectsFixture;

class MineTest : public LevelObjectsFixture {
public:
    // The fuse is kEffectsVariable, counted in ticks, and kEffectsVariable4 is the smoke timer.
    Sprite& mine(double fuse) {
        Sprite& m = effect(60, 500, 400);
        set_value(m, kEffectsVariable, fuse);
        set_value(m, kEffectsVariable4, -10);  // no smoke unless a test wants it
        return m;
    }
};

TEST_F(MineTest, AMineBobsAroundItsRestingHeightOnlyWhileAtRest) {
    struct Case {
        const char* what;
        double rest, speed, phase;
        double y_after, phase_after;
    };
    // The phase turns 700 degrees a second, about 11.67 degrees a tick.
    const double step = 700.0 / 60;
    // A rest height of 0 takes the height the mine has now, so the first mine bobs around 400 and
    // lands near 403.24. In the third case 355 + 11.67 passes 360 and is stored as 6.67, for a
    // height near 301.86.
    const Case cases[] = {
        {"rests where it was made", 0, 0, 0, 400 + 16 * std::sin(step / kDegreesPerRadian), step},
        {"rests at its given height", 300, 0, 0, 300 + 16 * std::sin(step / kDegreesPerRadian), step},
        {"the phase wraps", 300, 0, 355, 300 + 16 * std::sin((355 + step) / kDegreesPerRadian), 355 + step - 360},
        {"a moving mine does not bob", 0, 100, 0, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& m = mine(500);
        set_value(m, kEffectsY, c.rest);
        set_value(m, kEffectsMoveSpeed, c.speed);
        set_value(m, kEffectsVariable2, c.phase);
        update_floating_mines(frames, m);
        EXPECT_DOUBLE_EQ(m.exact_y, c.y_after);
        EXPECT_DOUBLE_EQ(value(m, kEffectsVariable2), c.phase_after);
        // The fuse loses a whole 1 per tick, whether the mine bobs or moves.
        EXPECT_EQ(value(m, kEffectsVariable), 499);
        m.destroy();
        next_tick();
    }
}

TEST_F(MineTest, AMineBlinksWhiteThenRedInItsLast80Ticks) {
    struct Case {
        double fuse, blink;
        Color colour;
        double blink_after;
    };
    // The alpha of 200 has to come through each recolouring unchanged.
    const Color grey{100, 100, 100, 200};
    // A fuse of 82 drops to 81 and leaves the colour alone; 81 drops to 80 and starts the blink.
    // The blink counter stepping from 7 to 8 shows red, and stepping on from 15 returns it to 0
    // and to white.
    const Case cases[] = {
        {82, 0, grey, 0},
        {81, 0, {255, 255, 255, 200}, 1},
        {50, 7, {255, 0, 0, 200}, 8},
        {50, 15, {255, 255, 255, 200}, 0},
    };
    for (const Case& c : cases) {
        // The sums 82, 81, 57 and 65 differ, so the trace names one case.
        SCOPED_TRACE(c.fuse + c.blink);
        Sprite& m = mine(c.fuse);
        m.blend_color = grey;
        set_value(m, kEffectsVariable3, c.blink);
        update_floating_mines(frames, m);
        EXPECT_EQ(m.blend_color, c.colour);
        EXPECT_EQ(value(m, kEffectsVariable3), c.blink_after);
        m.destroy();
        next_tick();
    }
}

TEST_F(MineTest, AMineExplodesIntoARingEmitterAndAFireBombThrownUp) {
    // The fuse goes from 1 to 0 in this single update, and the speed set next keeps the mine from
    // bobbing first.
    Sprite& m = mine(1);
    set_value(m, kEffectsMoveSpeed, 100);
    update_floating_mines(frames, m);
    EXPECT_TRUE(destroyed(m));
    EXPECT_EQ(value(camera(frames), kScrollShake), 8);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 10);
    const std::vector<Sprite*> rings = made(kRandomsList);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(value(*rings[0], kRandomsType), 5);
    EXPECT_EQ(value(*rings[0], kRandomsValue2), 2);
    EXPECT_EQ(rings[0]->layer, &frames.layer(2));
    // The mine is in the Effects list too, but it was placed by the test and is not among the
    // newly made, so the bomb is the sole entry.
    const std::vector<Sprite*> bombs = made(kEffectsList);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(value(*bombs[0], kEffectsType), 12);
    EXPECT_EQ(value(*bombs[0], kEffectsVariable), -1000);
    EXPECT_EQ(value(*bombs[0], kEffectsVariable4), 10);
    // The bomb goes to layer 6, while the ring above stays on the mine's own layer 2.
    EXPECT_EQ(bombs[0]->layer, &frames.layer(6));
    EXPECT_EQ(bombs[0]->exact_x, 500);
}

TEST_F(MineTest, AMineSmokesEveryThreeTicks) {
    Sprite& m = mine(500);
    // A timer at -1 comes due in this update and is set back to -3; the helper's -10 does not come
    // due.
    set_value(m, kEffectsVariable4, -1);
    update_floating_mines(frames, m);
    EXPECT_EQ(value(m, kEffectsVariable4), -3);
    const std::vector<Sprite*> smoke = made(kEffectsList);
    ASSERT_EQ(smoke.size(), 1u);
    // One layer number above the mine, and within 16 pixels to either side of it.
    EXPECT_EQ(smoke[0]->layer, &frames.layer(3));
    EXPECT_TRUE(in_range(smoke[0]->exact_x, 484, 516));
}

// ---------------------------------------------------------------------------
// Sky strikes; the view's top-left corner is (0, 0).

class SkyStrikeTest : public LevelObjectsFixture {
public:
    Sprite& strike(double x, double y = 400) {
        Sprite& s = effect(69, x, y);
        set_value(s, kEffectsVariable3, -100);  // no sparks unless a test wants them
        return s;
    }
    // Reads the columns from their own list, where instances count from 1. Callers run next_tick
    // first so that new columns are committed.
    std::vector<PatternBackdrop*> columns() {
        std::vector<PatternBackdrop*> out;
        ObjectList& list = frames.list(kStrikeColumnList);
        for (int i = 1; i <= list.instance_count(); ++i) out.push_back(static_cast<PatternBackdrop*>(list.instance(i)));
        return out;
    }
};

TEST_F(SkyStrikeTest, TwoStrikesGetConsecutiveLinksAndEachMovesOnlyItsColumn) {
    // With the counter at 20 the strikes must take links 21 and 22, in the order of their updates.
    set_global(frames, kGlobalIdCounter, 20);
    Sprite& a = strike(300);
    Sprite& b = strike(700, 500);
    update_sky_strikes(frames, a);
    update_sky_strikes(frames, b);
    EXPECT_EQ(value(a, kEffectsVariable), 21);
    EXPECT_EQ(value(b, kEffectsVariable), 22);
    EXPECT_EQ(value(a, kEffectsVariable4), 150);
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    next_tick();
    std::vector<PatternBackdrop*> cols = columns();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(value(*cols[0], kStrikeColumnLink), 21);
    // A column reaches from the top of the view, y 0, down to its strike's point, so its height
    // equals the strike's y. It starts with no width.
    EXPECT_EQ(cols[0]->height, 400);
    EXPECT_EQ(cols[1]->height, 500);
    EXPECT_EQ(cols[0]->width, 0);
    EXPECT_EQ(cols[0]->exact_y, 0);

    // The columns are committed now, so this second update can find the one that carries a's link.
    update_sky_strikes(frames, a);
    // The half width grows by 10 a second, about 0.167 after one tick. Times 64 that is 10.67, cut
    // to a width of 10, and the left edge lies half of it, 5.33, left of 300, give or take 2
    // pixels.
    const double half = 10.0 / 60;
    EXPECT_DOUBLE_EQ(value(*cols[0], kStrikeColumnHalfWidth), half);
    EXPECT_EQ(cols[0]->width, static_cast<int>(half * 64));
    EXPECT_TRUE(in_range(cols[0]->exact_x, 300 - half * 32 - 2, 300 - half * 32 + 2));
    EXPECT_DOUBLE_EQ(value(*cols[0], kStrikeColumnScroll), 10);
    EXPECT_EQ(value(*cols[1], kStrikeColumnHalfWidth), 0);  // b's column waits for b
    EXPECT_EQ(cols[1]->exact_x, 700);
    update_sky_strikes(frames, b);
    EXPECT_DOUBLE_EQ(value(*cols[1], kStrikeColumnHalfWidth), half);
    EXPECT_TRUE(in_range(cols[1]->exact_x, 700 - half * 32 - 2, 700 - half * 32 + 2));
    EXPECT_DOUBLE_EQ(value(*cols[0], kStrikeColumnHalfWidth), half);
}

TEST_F(SkyStrikeTest, AStrikeHurtsAPlayerAboveItsPointFromItsFifteenthTick) {
    // The player controller's box: [x, x + 32) by [y, y + 32).
    player_controller(frames).set_height(32);
    struct Case {
        double age, px, py;
        bool hurts;
    };
    // The strike stands at (500, 400). A player at x 540 or 460, 40 pixels to either side, is
    // still hit, and one at 541 is not. At y 368 the box ends at 400, level with the point; at 369
    // it reaches below the point and is spared. Age 13 is too young to hurt.
    const Case cases[] = {
        {20, 500, 100, true},  {20, 540, 368, true}, {20, 541, 368, false}, {20, 460, 368, true},
        {20, 500, 369, false}, {13, 500, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << " " << c.px << "," << c.py);
        player_controller(frames).set_position(c.px, c.py);
        Sprite& s = strike(500);
        set_value(s, kEffectsVariable2, c.age);
        update_sky_strikes(frames, s);
        std::size_t boxes = 0;
        // Counts just the hit boxes aimed at the player, whatever else the strike puts in this
        // list.
        for (const Sprite* r : made(kRandomsList)) boxes += value(*r, kRandomsValue3) == kHitPlayer ? 1 : 0;
        EXPECT_EQ(boxes, c.hurts ? 1u : 0u);
        s.destroy();
        next_tick();
    }
}

TEST_F(SkyStrikeTest, AStrikeEndsWithSmokeUpItsColumn) {
    for (const double y : {400.0, 40.0}) {
        SCOPED_TRACE(y);
        Sprite& s = strike(500, y);
        // The first update makes the column, and the commit lets the ending update find it and
        // destroy it.
        update_sky_strikes(frames, s);
        next_tick();
        // The age now equals the 150 that the strike's first update stored as its lifetime.
        set_value(s, kEffectsVariable2, 150);
        update_sky_strikes(frames, s);
        EXPECT_TRUE(destroyed(s));
        ASSERT_EQ(columns().size(), 1u);
        EXPECT_TRUE(destroyed(*columns()[0]));
        std::vector<Sprite*> puffs;
        for (Sprite* e : made(kEffectsList)) {
            if (e->is_animation("Smoke 2")) puffs.push_back(e);
        }
        // 400 / 48 gives 8 whole steps, while a column of 40 pixels is too short for one.
        const std::size_t expected = y == 400 ? 8 : 0;  // one per 48 pixels of column
        ASSERT_EQ(puffs.size(), expected);
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            // Puffs climb from the point in steps of 48: for y 400 the first is around 352 and the
            // eighth around 16.
            const double base = y - 48.0 * static_cast<double>(i + 1);
            EXPECT_TRUE(in_range(puffs[i]->exact_y, base - 8, base + 7));
        }
        // The update leaves its last offset in the shared counter, -384 after eight puffs and 0
        // after none.
        EXPECT_EQ(global(frames, kGlobalCounter), -48.0 * static_cast<double>(expected));
        next_tick();
    }
}

}  // namespace mines_and_strikes_test
