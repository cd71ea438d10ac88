/*
 * Follows a stack quad through its life under update_stack_quads: it brakes to a stop, waits,
 * homes on the player and is collected. One value, kEffectsVariable, carries the phase: 0 while
 * braking, then a counter that starts the homing once it passes 13. Collection adds charge to the
 * progress store, updates the player's quad values and may flag the cursor sprite that the fixture
 * keeps. The tests enter at a chosen phase through quad() and step with run().
 */
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/robin.h"
#include "game/events/hud/hud.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace stack_quads_test {

using level_objects_test::LevelObjectsFixture;

class StackQuadTest : public LevelObjectsFixture {
public:
    StackQuadTest() {
        sounds.add_sound(37);
        working(frames).insert(kBaseFxVolume, 9);
        // Marks the room as already started. With 0 here each quad would be collected at once, as
        // the first-tick test shows.
        set_global(frames, kGlobalRoomStarted, 1);
        progress(frames).insert(kStackCharge, 0);
        progress(frames).insert(kStackActive, 1);
        progress(frames).insert(kStackSlots, 3);
        player_sprite(frames).set_position(400, 500);
        // A height of 64 with the feet at y 500 puts the player's middle at 468, the height the
        // homing test expects.
        player_controller(frames).set_height(64);
        cursor = &place(kHudItemList, 0, 0, kLayerHud);
        set_value(*cursor, kHudItemKind, kHudKindStackCursor);
    }
    Sprite& quad(double phase, double x = 100, double y = 200) {
        Sprite& q = effect(48, x, y, kLayerHud);
        set_value(q, kEffectsVariable, phase);
        // These two values hold the point that homing starts from, so a quad created in a late
        // phase needs them set by hand. A braking quad writes them itself when it stops.
        set_value(q, kEffectsVariable2, x);
        set_value(q, kEffectsVariable3, y);
        return q;
    }
    void run() {
        select_where(frames, kEffectsList, value_equals(kEffectsType, 48), [&] { update_stack_quads(frames); });
    }
    double charge() { return progress(frames).number(kStackCharge); }
    int sparkles() const { return static_cast<int>(made(kEffectsList).size()); }
    level_frame::TestSoundBank sounds;
    Sprite* cursor = nullptr;
};

TEST_F(StackQuadTest, AQuadBrakesToAStopAndWaitsSixToThirteen) {
    Sprite& q = quad(0, 250, 300);
    set_value(q, kEffectsMoveSpeed, 899);
    set_value(q, kEffectsVariable2, 0);
    set_value(q, kEffectsVariable3, 0);
    int ticks = 0;
    while (value(q, kEffectsVariable) == 0 && ticks < 100) {
        q.set_position(250 + ticks, 300);  // the shared updater moves it meanwhile
        run();
        ++ticks;
    }
    // Braking takes 2400 / 60 = 40 off the speed per tick, and 899 / 40 = 22.5, so the 23rd tick
    // reaches 0.
    EXPECT_EQ(ticks, 23) << "899 / 2400 s";
    EXPECT_EQ(value(q, kEffectsMoveSpeed), 0);
    // The 23rd pass placed the quad at 250 + 22 before running, and that spot becomes the homing
    // start, replacing the 0 set above.
    EXPECT_EQ(value(q, kEffectsVariable2), 250 + 22);
    EXPECT_EQ(value(q, kEffectsVariable3), 300);
    const double wait = value(q, kEffectsVariable);
    // 6 to 13 drawn, then a tick of waiting unless it drew 13.
    EXPECT_GE(wait, 7);
    EXPECT_LE(wait, 13);
    EXPECT_NEAR(value(q, kEffectsAngle), -1000.0 * 23 / 60, 1e-6);
}

// A wait is counted in sixtieths; homing blends from the stopping point to
// the player's middle, following the player, and shrinks from twice the
// image width to once.
TEST_F(StackQuadTest, AQuadWaitsThenHomesOnThePlayersMiddleAndArrivesAfterAThirdOfASecond) {
    Sprite& q = quad(12.5);
    run();
    EXPECT_DOUBLE_EQ(value(q, kEffectsVariable), 13.5);
    // One tick takes the counter from 12.5 past 13, so homing begins in the same tick. Progress
    // grows by 3 / 60 = 0.05 per tick, which makes 20 ticks to arrive.
    EXPECT_NEAR(value(q, kEffectsVariable4), 0.05, 1e-12);
    EXPECT_NEAR(q.exact_x, 100 + (400 - 100) * 0.05, 1e-9);
    EXPECT_NEAR(q.exact_y, 200 + (468 - 200) * 0.05, 1e-9);
    EXPECT_NEAR(q.get_scaled_width(), 32 * 2 * (1 - 0.025), 1e-3);
    EXPECT_FLOAT_EQ(q.get_scaled_height(), q.get_scaled_width());

    player_sprite(frames).set_position(800, 564);
    int ticks = 1;
    while (!destroyed(q) && ticks < 100) {
        // The check comes before run(), so on the first pass the quad still stands where the old
        // target put it, 300 away from its start. Later passes use the new distance, 800 - 100 =
        // 700.
        EXPECT_NEAR(q.exact_x, 100 + (ticks == 1 ? 300 : 700) * value(q, kEffectsVariable4), 1e-9);
        run();
        ++ticks;
    }
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(charge(), 60);
}

TEST_F(StackQuadTest, ArrivalChargesByDifficultyAndFlagsTheCursorOnlyWhileASlotIsFree) {
    struct Case {
        double difficulty, active;
        double gained, request;
    };
    // Difficulty 0 gives 60, while 1 and 2 give 40. With three slots, the request is raised at 1
    // or 2 active and not at 3 or 4.
    const Case cases[] = {{0, 1, 60, 1}, {1, 1, 40, 1}, {2, 2, 40, 1}, {0, 3, 60, 0}, {0, 4, 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.active);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        progress(frames).set(kStackActive, c.active);
        progress(frames).set(kStackCharge, 100);
        set_value(*cursor, kStackCursorRequest, 0);
        Sprite& robin = player_sprite(frames);
        set_value(robin, kRobinQuad, 0);
        set_value(robin, kRobinQuadReserve, 5);
        working(frames).remove(kQuadBop);
        level_frame::TestSoundBank::reset_channels();
        Sprite& q = quad(13);
        // Just short of 1, so a single step of 0.05 completes the arrival.
        set_value(q, kEffectsVariable4, 1 - 1.0 / 60);
        run();
        EXPECT_TRUE(destroyed(q));
        EXPECT_EQ(charge(), 100 + c.gained);
        EXPECT_EQ(value(*cursor, kStackCursorRequest), c.request);
        EXPECT_EQ(value(robin, kRobinQuad), 2);
        EXPECT_EQ(value(robin, kRobinQuadReserve), 4);
        EXPECT_TRUE(working(frames).has(kQuadBop));
        EXPECT_EQ(working(frames).number(kQuadBop), 0);
        EXPECT_EQ(sparkles(), 1);
        EXPECT_NE(level_frame::TestSoundBank::channel_of(37), -1);
        next_tick();
    }
}

TEST_F(StackQuadTest, OnARoomsFirstTickEveryQuadIsCollectedSilently) {
    set_global(frames, kGlobalRoomStarted, 0);
    set_value(player_sprite(frames), kRobinQuadReserve, 3);
    Sprite& flying = quad(0);
    set_value(flying, kEffectsMoveSpeed, 800);
    Sprite& waiting = quad(7);
    run();
    EXPECT_TRUE(destroyed(flying));
    EXPECT_TRUE(destroyed(waiting));
    // Two quads at 60 each, and the reserve falls by one for each of them, from 3 to 1.
    EXPECT_EQ(charge(), 120);
    EXPECT_EQ(value(player_sprite(frames), kRobinQuadReserve), 1);
    EXPECT_EQ(sparkles(), 0);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(37), -1);
}

TEST_F(StackQuadTest, WithoutTheChargeKeyNothingIsAdded) {
    progress(frames).remove(kStackCharge);
    Sprite& q = quad(13);
    set_value(q, kEffectsVariable4, 1);
    run();
    EXPECT_TRUE(destroyed(q));
    // The quad still goes, but collecting it must not create the missing key.
    EXPECT_FALSE(progress(frames).has(kStackCharge));
}

}  // namespace stack_quads_test
