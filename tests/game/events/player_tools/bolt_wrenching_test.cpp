/*
 * Checks how a wrench strike takes hold of a bolt, turns it and lets it go, by calling
 * update_bolt_wrenching directly and reading back the player's fields. The fixture puts the player
 * in mid-strike; the tests add a bolt, force the animation frame or input they need and run one
 * update at a time. kMotherMove1 carries the state, and kMotherMove3 the phase of a turn: 1
 * waiting, 2 turning, 3 another turn asked for, 4 between two turns. A turn shows as text in
 * kRobinStrInteract, which is cleared by hand before the next one is looked for.
 */
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object89.h"
#include "game/events/mechanics/mechanics.h"
#include "tools_test_support.h"

namespace bolt_wrenching_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// The player standing at (500, 400), 40 by 96, facing right, on tick 12 of
// a ground strike; the bolt at waist height ahead.
class BoltTest : public CharacterFixture {
public:
    BoltTest() {
        player().set_width(40);
        player().set_height(96);
        strike();
        for (int sound : {5, 7, 14}) bank.add_sound(sound);
    }
    // Writes the state and its tick straight into the player, so no attack has to be played first.
    // Tick 12 lies inside the span that can grab: the table below finds 10 too early and 20 too
    // late.
    void strike() {
        set_value(player(), kMotherMove1, kStateWrenchAttack);
        set_value(player(), kMotherMove2, 12);
    }
    Sprite& box(int list, int x, int y, float width, float height) {
        Sprite& s = *make<Sprite>(list, x, y);
        s.set_width(width);
        s.set_height(height);
        return s;
    }
    // The number given here comes back as the first part of the report, so bolt 7 yields
    // "7,roadblock".
    Sprite& bolt(int x, int y, double number = 7) {
        Sprite& b = box(kObject162List, x, y, 16, 16);
        set_value(b, kObject162Kind, kKindPart);
        set_value(b, kObject162LinkId, number);
        return b;
    }
    static bool marked(const Sprite& b) { return value(b, kObject162HangPointInUse) == 1; }
    std::string interact() { return string(robin(), kRobinStrInteract); }
    // Wrenching the bolt, waiting at frame 3 for a press.
    void wrenching() {
        // The first update turns the strike into kStateBolt; the second sees the forced frame 3
        // and enters phase 1. A failed ASSERT leaves only this helper, not the test that called
        // it.
        update_bolt_wrenching(frames);
        ASSERT_EQ(value(player(), kMotherMove1), kStateBolt);
        robin().force_frame(3);
        update_bolt_wrenching(frames);
        ASSERT_EQ(value(player(), kMotherMove3), 1);
    }
};

TEST_F(BoltTest, AStrikeOnTheGroundPutsTheWrenchOnAFreeBoltAtWaistHeight) {
    struct Case {
        const char* name;
        int bolt_x, bolt_y;
        double direction;
        double move2;  // the strike's tick
        int enemy;     // 0 none, 1 an enemy on the bolt, 2 a harmless one
        int wall_x;    // 0 none
        bool wrenches;
        bool stays_marked;
    };
    // The bolt's offset from the player at (500, 400) decides the height and reach rows. At y 368
    // it is 32 above the player's position and is taken, while 5 more or less in either direction
    // is refused. Ahead, 60 to the right and 120 to the left are within reach, 129 to the right is
    // not, and neither is 17 behind.
    const Case cases[] = {
        {"ahead", 560, 368, 1, 12, 0, 0, true, true},
        {"too high", 560, 363, 1, 12, 0, 0, false, false},
        {"too low", 560, 373, 1, 12, 0, 0, false, false},
        {"too far ahead", 629, 368, 1, 12, 0, 0, false, false},
        {"behind the reach", 483, 368, 1, 12, 0, 0, false, false},
        {"ahead facing left", 380, 368, -1, 12, 0, 0, true, true},
        {"before the strike reaches", 560, 368, 1, 10, 0, 0, false, false},
        {"after it", 560, 368, 1, 20, 0, 0, false, false},
        {"an enemy on the bolt", 560, 368, 1, 12, 1, 0, false, false},
        {"a harmless one", 560, 368, 1, 12, 2, 0, true, true},
        {"a wall at the bolt", 560, 368, 1, 12, 0, 580, false, true},
        {"a wall beside it", 560, 368, 1, 12, 0, 545, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_player(500, 400);
        set_value(player(), kMotherDirection, c.direction);
        strike();
        set_value(player(), kMotherMove2, c.move2);
        Sprite& b = bolt(c.bolt_x, c.bolt_y);
        if (c.enemy != 0) {
            Sprite& npc = box(kNpcList, c.bolt_x, c.bolt_y, 20, 20);
            set_value(npc, kNpcNotEnemy, c.enemy == 2 ? 1 : 0);
        }
        if (c.wall_x != 0) box(kObstacleList, c.wall_x, 420, 8, 8);
        update_bolt_wrenching(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.wrenches ? kStateBolt : kStateWrenchAttack);
        // The mark is checked apart from the state because the two can differ: with the wall at
        // 580 the player stays in the strike, yet the bolt remains marked.
        EXPECT_EQ(marked(b), c.stays_marked);
        if (c.wrenches) {
            // The player is set 40 short of the bolt on the side he came from: 560 - 40 = 520
            // facing right, 380 + 40 = 420 facing left. Both the stored x and the exact position
            // must agree.
            EXPECT_EQ(value(player(), kMotherX), c.bolt_x - c.direction * 40);
            EXPECT_EQ(player().exact_x, c.bolt_x - c.direction * 40);
            // Move7 takes the height the player was put at, and goes back to 0 when the wrenching
            // ends.
            EXPECT_EQ(value(player(), kMotherMove7), 400);
            EXPECT_TRUE(robin().is_animation("Wrenching"));
            EXPECT_EQ(robin().speed, 15);
            EXPECT_EQ(made(kEffectsList).size(), 1u) << "the ring at the bolt";
        }
        if (c.wall_x == 545) {
            EXPECT_EQ(player().exact_x, 500) << "the grab let go: back at its kept position";
        }
        // Rows share one level, so the state is reset and the row's sprites are destroyed here; a
        // bolt, enemy or wall left behind could decide the result of the next row.
        call_routine(frames, kResetPlayerState);
        frames.commit_new_instances();
        for (int list : {kObject162List, kNpcList, kObstacleList, kEffectsList}) {
            each_instance(frames, list, [](Sprite& s) { s.destroy(); });
        }
        frames.process_destroy_queue();
    }
}

// One update is enough, since the speed is set with the grab itself: 10 here against 15 in the dry
// rows above.
TEST_F(BoltTest, InWaterTheWrenchTurnsSlowerWithoutTheAbility) {
    set_value(player(), kMotherWater, 1);
    bolt(560, 368);
    update_bolt_wrenching(frames);
    EXPECT_EQ(robin().speed, 10);
}

// Walks kMotherMove3 through 1, 2, 3, 4, 2 and back to 1, checking at each stop that a report
// appears only when a turn starts, not when it is asked for.
TEST_F(BoltTest, EachPressTurnsTheBoltOnceWithOneReport) {
    bolt(560, 368, 7);
    wrenching();
    EXPECT_EQ(interact(), "") << "no turn before a press";

    // A press turns; a second during the turn asks for another.
    press_attack();
    update_bolt_wrenching(frames);
    EXPECT_EQ(interact(), "7,roadblock");
    EXPECT_EQ(value(player(), kMotherMove3), 2);
    EXPECT_EQ(plays(7).size(), 1u);
    // Both turns write the same text, so without clearing it the first report would pass for the
    // second.
    set_string(robin(), kRobinStrInteract, "");
    set_value(input(), kInputHelperAttackHeld, 0);
    // The second press comes from a different button, with the attack's hold set to 0 beforehand,
    // so the attack cannot be what asks for the turn.
    press_button(kInputHelperVerticalRamp);
    robin().force_frame(5);
    update_bolt_wrenching(frames);
    EXPECT_EQ(value(player(), kMotherMove3), 3);
    EXPECT_EQ(interact(), "") << "the second turn waits for the first";

    // The first turn ends at frame 8; the second starts on the next tick.
    set_value(input(), kInputHelperVerticalRamp, 0);
    robin().force_frame(8);
    update_bolt_wrenching(frames);
    EXPECT_EQ(robin().get_frame(), 3);
    EXPECT_EQ(value(player(), kMotherMove3), 4);
    update_bolt_wrenching(frames);
    EXPECT_EQ(interact(), "7,roadblock");
    EXPECT_EQ(value(player(), kMotherMove3), 2);

    // It ends without another press and waits again.
    set_string(robin(), kRobinStrInteract, "");
    // No button was pressed during this turn, so it closes over two updates: after them the phase
    // is 1 again and the report is still empty.
    robin().force_frame(8);
    update_bolt_wrenching(frames);
    update_bolt_wrenching(frames);
    EXPECT_EQ(value(player(), kMotherMove3), 1);
    EXPECT_EQ(interact(), "");
    EXPECT_EQ(value(player(), kMotherMove1), kStateBolt);
}

TEST_F(BoltTest, ABatteryBoltReportsTheBatteryInsteadOfTheRoadblock) {
    Sprite& b = bolt(560, 368, 12);
    set_value(b, kObject162ValueU, 1);
    wrenching();
    // The report also answers to this button, not just to the attack and the vertical ramp pressed
    // in the test before.
    press_button(kInputHelperExtraHeld);
    update_bolt_wrenching(frames);
    EXPECT_EQ(interact(), "12,battery");
}

TEST_F(BoltTest, MovingJumpingOrLeavingTheGroundEndsTheWrenching) {
    struct Case {
        const char* name;
        int counter;    // a button pressed this tick, or -1
        double ramp;    // the horizontal ramp
        double air;
        double dy;      // the controller moved
        double changer; // "movechanger"
        bool ends;
    };
    // A ramp of 60 * kTick stands for a direction pressed on this very tick, and its sign for the
    // side. The row at 5 stands for one held since earlier, which must not end the wrenching, or a
    // player who walked up to the bolt would drop it at once.
    const double first = 60 * kTick;
    const Case cases[] = {
        {"nothing", -1, 0, 0, 0, 0, false},
        {"right", -1, first, 0, 0, 0, true},
        {"left", -1, -first, 0, 0, 0, true},
        {"right held on", -1, 5, 0, 0, 0, false},
        {"jump", kInputHelperJumpHeld, 0, 0, 0, 0, true},
        {"off the ground", -1, 0, 2, 0, 0, true},
        {"moved", -1, 0, 0, 1, 0, true},
        {"right with the changer", -1, first, 0, 0, 1, false},
        {"jump with the changer", kInputHelperJumpHeld, 0, 0, 0, 1, false},
        {"off the ground with the changer", -1, 0, 2, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_player(500, 400);
        strike();
        Sprite& b = bolt(560, 368);
        wrenching();
        // Set only after the grab, so that it bears on the ending alone. It holds back the
        // direction and the jump, but leaving the ground still ends the wrenching.
        set_value(robin(), kRobinMoveChanger, c.changer);
        if (c.counter >= 0) press_button(c.counter);
        set_value(input(), kInputHelperHorizontalRamp, c.ramp);
        set_value(player(), kMotherAir, c.air);
        // The grab happened at 400, so the row with dy 1 leaves the player one unit away from the
        // height kept in Move7.
        player().set_y(400 + c.dy);
        update_bolt_wrenching(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.ends ? kStateFree : kStateBolt);
        if (c.ends) {
            EXPECT_EQ(value(player(), kMotherMove7), 0);
            EXPECT_EQ(plays(14).size(), 1u);
        }
        if (c.ends && c.counter == kInputHelperJumpHeld) {
            EXPECT_EQ(value(input(), kInputHelperJumpHeld), 0) << "the jump is seen on the next tick";
        }
        // Input, air and the changer are put back by hand, and the sound channels are cleared so
        // that plays(14) counts a single row's ending.
        call_routine(frames, kResetPlayerState);
        for (int k : {kInputHelperJumpHeld, kInputHelperHorizontalRamp}) set_value(input(), k, 0);
        set_value(player(), kMotherAir, 0);
        set_value(robin(), kRobinMoveChanger, 0);
        b.destroy();
        frames.commit_new_instances();
        frames.process_destroy_queue();
        level_frame::TestSoundBank::reset_channels();
    }
}

// The mark is set by hand on a bolt far from the player, so a single update shows whether it is
// cleared. kObject162ValueT matters only in kStateHangTravel, where 1 keeps the mark and 0 loses
// it; in kStateFree the mark goes even with 1.
TEST_F(BoltTest, MarksGoWhenThePlayerLeavesTheGrabStatesExceptARailPointDuringARun) {
    struct Case {
        double move1;
        double rail_point;  // T
        bool kept;
    };
    const Case cases[] = {
        {kStateFree, 0, false},      {kStateFree, 1, false},        {kStateSwing, 0, true},
        {kStateHang, 0, true},       {kStateHangTravel, 0, false},  {kStateHangTravel, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move1 << " " << c.rail_point);
        set_value(player(), kMotherMove1, c.move1);
        set_value(player(), kMotherAir, 2);
        Sprite& p = bolt(0, 0);
        set_value(p, kObject162HangPointInUse, 1);
        set_value(p, kObject162ValueT, c.rail_point);
        update_bolt_wrenching(frames);
        EXPECT_EQ(marked(p), c.kept);
        p.destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace bolt_wrenching_test
