// The city boss's tail wag (its phase, its rates by state, its sway) and
// the fight's developer keys (developer mode only, the Shift table, the
// reset before a row's keys).
#include <SDL.h>

#include "input/key_records.h"
#include "tests/game/events/stronghold_city/mother_moves_fixture.h"

namespace mother_tail_and_keys_test {

using mother_moves_test::MotherMovesFixture;

class MotherTailAndKeysTest : public ::testing::Test, public MotherMovesFixture {
public:
    void wag() { narrow(frames, kPartList, is_mother_body_part, [&] { update_mother_tail_wag(frames); }); }
    Sprite* segment(double p) {
        return first_instance_where(frames, kPartList, [p](const Sprite& s) {
            return value(s, kCityRigKind) == kMotherTailSegment && value(s, kCityRigGroupIndex) == p;
        });
    }
    // A key pressed in this tick, alone (Shift held with it when asked).
    void key_press(int code, bool shift = false) {
        input_records.key_count = 0;
        if (shift) press(SDLK_LSHIFT);
        press(code);
    }
};

// The phase runs 400 degrees a second, 800 in the charge, 1200 in the
// leap, stands in the tail slam; it is wrapped once per tick.
TEST_F(MotherTailAndKeysTest, ThePhaseRunsByStateAndWrapsOncePerTick) {
    struct Case {
        double state, rate;
    };
    for (const Case& c : {Case{kMotherIdle, 400}, Case{kMotherCharge, 800}, Case{kMotherLeap, 1200},
                          Case{kMotherTailSlam, 0}}) {
        SCOPED_TRACE(c.state);
        set_key(kMotherAnimation, c.state);
        set_key(kMotherTailWag, 100);
        wag();
        EXPECT_NEAR(key(kMotherTailWag), 100 + c.rate / 60, 1e-9);
    }
    set_key(kMotherAnimation, kMotherIdle);
    set_key(kMotherTailWag, 592);
    wag();
    const double phase = 592 + 400.0 / 60 - 360;
    EXPECT_DOUBLE_EQ(key(kMotherTailWag), phase) << "still above 360 before the subtraction, once";
    EXPECT_DOUBLE_EQ(value(*segment(0), kCityRigAngleQ), sin_degrees(phase) * 20);
    EXPECT_DOUBLE_EQ(value(*segment(4), kCityRigAngleQ), sin_degrees(phase - 80) * 20);
    set_key(kMotherTailWag, 300);
    narrow(frames, kPartList, [](const FrameObject& p) { return value(p, kCityRigKind) != kMotherTailSegment; },
           [&] { update_mother_tail_wag(frames); });
    EXPECT_EQ(key(kMotherTailWag), 300) << "no tail, no wag";
}

// The knock-down does not wag the tail: the controller leaves it out.
TEST_F(MotherTailAndKeysTest, TheKnockdownStandsTheTailStill) {
    set_key(kMotherAnimation, kMotherKnockdown);
    set_key(kMotherTailWag, 100);
    animate();
    EXPECT_EQ(key(kMotherTailWag), 100);
}

TEST_F(MotherTailAndKeysTest, TheKeysWorkOnlyInDeveloperMode) {
    for (double mode : {0.0, 1.0}) {
        SCOPED_TRACE(mode);
        set_global(frames, kGlobalDeveloperMode, mode);
        set_key(kMotherAnimation, kMotherIdle);
        key_press('j');
        rig();
        EXPECT_EQ(key(kMotherAnimation), mode == 1 ? kMotherCharge : kMotherIdle);
    }
}

// Each row: the state its key gives without and with left Shift, after the
// reset (the timer cleared, the pose at rest) or, for "r", without it.
TEST_F(MotherTailAndKeysTest, EachKeyGivesItsStateAfterItsRowsReset) {
    set_global(frames, kGlobalDeveloperMode, 1);
    player->set_position(4400, 400);
    struct Case {
        int key;
        bool shift;
        double state;
        bool resets;
    };
    const Case cases[] = {
        {'o', false, kMotherIdle, true},        {'m', false, kMotherHop, true},
        {'k', false, kMotherWalk, true},        {'j', false, kMotherCharge, true},
        {'p', false, kMotherLeap, true},        {'h', false, kMotherTailSlam, true},
        {'r', false, kMotherHop, false},        {'h', true, kMotherKnockdown, true},
        {'j', true, kMotherSummonAttack, true}, {'p', true, kMotherHeadShots, true},
        {'m', true, kMotherHop, true},          {'k', true, kMotherWalk, true},
        {'b', true, kMotherHop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.key) << (c.shift ? " with Shift" : ""));
        working(frames).remove(kMotherGroundPound);
        set_key(kMotherAnimation, kMotherTailSlam);
        set_key(kMotherAnimVar1, 50);
        set_key(kMotherJumpHeight, 77);
        const double y = key(kMotherMainY);
        set_value(*first_part(kMotherHead), kRigOffsetX, 33);
        key_press(c.key, c.shift);
        rig();
        EXPECT_EQ(key(kMotherAnimation), c.state);
        EXPECT_EQ(key(kMotherAnimVar1), c.resets ? 0 : 50);
        EXPECT_EQ(value(*first_part(kMotherHead), kRigOffsetX), c.resets ? 0 : 33);
        EXPECT_EQ(key(kMotherMainY), y) << "present from the fight's start";
        if (c.state == kMotherWalk) {
            EXPECT_EQ(key(kMotherAnimVar3), c.shift ? -1 : 1);
        }
        if (c.key == 'm') {
            EXPECT_EQ(key(kMotherJumpHeight), c.shift ? 300 : 800);
            EXPECT_EQ(key(kMotherJumpGoX), c.shift ? key(kMotherMainX) : 4400);
            EXPECT_EQ(key(kMotherTurn), c.shift ? 1 : 0);
        }
        if (c.key == 'r') {
            EXPECT_EQ(key(kMotherBall), kMotherBallThrown);
            EXPECT_EQ(key(kMotherJumpHeight), 400);
            set_key(kMotherBall, 0);
        }
        if (c.key == 'b') {
            EXPECT_TRUE(has(kMotherGroundPound));
            EXPECT_EQ(key(kMotherJump1), 0.25);
            EXPECT_EQ(key(kMotherJumpHeight), 1000);
        }
    }
}

// Held, "b" and "n" move the creature 600 pixels a second each way; with
// Shift "b" is the ground-pound hop instead.
TEST_F(MotherTailAndKeysTest, HeldKeysMoveTheCreature) {
    set_global(frames, kGlobalDeveloperMode, 1);
    for (int code : {'b', 'n'}) {
        SCOPED_TRACE(static_cast<char>(code));
        const double x = key(kMotherMainX);
        key_press(code);
        age_input_records();
        rig();
        EXPECT_DOUBLE_EQ(key(kMotherMainX), x + (code == 'b' ? -10 : 10));
        EXPECT_EQ(key(kMotherAnimation), kMotherIdle);
    }
}

}  // namespace mother_tail_and_keys_test
