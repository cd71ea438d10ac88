/*
 * Checks how valves answer wrench hits and how they get locked. A test places a valve and hit
 * boxes at the same spot, runs ticks, then reads the valve's cool-down and spin, the new effects
 * and the signal text held by the player's sprite. That text is the link between mechanics: a
 * valve writes it, and a roadblock with the same id uses it up a tick later. The last two tests
 * cover the two ways a valve gets locked, by a marker in the room and by a routine that picks
 * valves by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace valves_test {

using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class ValveTest : public MechanicsTest {
protected:
    // Parks the player far from the valves, which stand near 1000,400, so that only the hit boxes
    // a test places can touch them. The direction matters because the sign of a spin depends on
    // it.
    ValveTest() {
        player().set_position(3000, 3000);
        player_sprite_().set_position(3000, 3000);
        set_value(player(), kMotherDirection, 1);
    }
    // The id given here becomes the first field of the signal, so a valve with 113 sends
    // "113,roadblock,1".
    Sprite& valve(int x, int y, double id) {
        Sprite& v = mechanic(kKindValve, x, y);
        set_value(v, kObject162LinkId, id);
        return v;
    }
    const std::string& signal() { return string(player_sprite_(), kRobinStrInteract); }
    void clear_signal() { set_string(player_sprite_(), kRobinStrInteract, ""); }
    std::vector<Sprite*> effects_of_type(double type) { return with_value(kEffectsList, kEffectsType, type); }
};

TEST_F(ValveTest, ASpinHitSendsTheSignalForItsIdAndSetsItSpinning) {
    struct Case {
        double id;
        double direction;
        const char* signal;
        double spin;
    };
    // The spin runs against the player's direction: 1 gives -500 and -1 gives 500. The second case
    // also shows that a negative id keeps its sign in the text.
    for (const Case& c : {Case{113, 1, "113,roadblock,1", -500}, Case{-430, -1, "-430,roadblock,1", 500}}) {
        SCOPED_TRACE(c.signal);
        Sprite& v = valve(1000, 400, c.id);
        set_value(player(), kMotherDirection, c.direction);
        Sprite& hit = hit_box(1000, 400, kWrenchSpin);
        const std::size_t sparks = effects_of_type(1).size();
        mark_calls();
        tick();
        EXPECT_EQ(signal(), c.signal);
        EXPECT_EQ(value(v, kObject162ValveCooldown), 6) << "7, less one tick";
        // The spin already loses one step in the tick of the hit. With 500 * kTick at about 8.33,
        // -500 ends the tick at about -491.67, and 500 ends it at 491.67.
        EXPECT_DOUBLE_EQ(value(v, kObject162ValveSpin), c.spin - (c.spin > 0 ? 1 : -1) * 500 * kTick);
        EXPECT_EQ(frames.params.number(1), 20);
        EXPECT_GE(frames.params.number(2), 1.8);
        EXPECT_LE(frames.params.number(2), 2.0);
        EXPECT_EQ(last_call(4).at(2), 1000);
        EXPECT_EQ(frames.params.number(4), -2);

        std::vector<Sprite*> made = effects_of_type(1);
        ASSERT_EQ(made.size(), sparks + 1);
        const Sprite& spark = *made.back();
        const double dir = value(spark, kEffectsMoveDir);
        EXPECT_GE(dir, 0);
        EXPECT_LT(dir, 360);
        // The direction differs from run to run, so the expected place is worked out from it: 8
        // away from the valve. A direction of 0 would give 1008,400.
        EXPECT_DOUBLE_EQ(value(spark, kEffectsX), 1000 + 8 * cos_degrees(dir));
        EXPECT_DOUBLE_EQ(value(spark, kEffectsY), 400 + 8 * sin_degrees(dir));
        // The position near the valve is so far only in the effect's values; the sprite itself
        // still stands at -200 when the tick ends.
        EXPECT_EQ(spark.x, -200);
        // Both cases use the same spot, so the old hit box must go or it would strike the next
        // valve too. No roadblock is there to use up the signal, so it is emptied by hand.
        hit.destroy();
        v.destroy();
        clear_signal();
    }
}

TEST_F(ValveTest, ASpinningValveTurnsAndStopsAfterOneSecond) {
    Sprite& v = valve(1000, 400, 5);
    Sprite& hit = hit_box(1000, 400, kWrenchSpin);
    tick();
    // Left in place, the box would hit again as soon as the cool-down ran out, and the spin would
    // start over.
    hit.destroy();
    // The turn uses the full -500 before the spin is reduced: 360 - 8.33 is about 351.67.
    EXPECT_NEAR(v.get_angle(), 360 - 500 * kTick, 1e-3) << "turning at -500 degrees per second";
    // Starts at 1 because the tick of the hit already turned the valve. The bound of 100 ends the
    // loop if the spin never reaches 0.
    int ticks_spinning = 1;
    while (value(v, kObject162ValveSpin) != 0 && ticks_spinning < 100) {
        tick();
        ++ticks_spinning;
    }
    // A spin of 500 that loses 500 * kTick each tick needs 60 ticks to reach 0.
    EXPECT_EQ(ticks_spinning, 60);
    const float angle = v.get_angle();
    tick();
    EXPECT_EQ(v.get_angle(), angle);
}

// The hit box stays on the valve for all 20 ticks, so the gaps between hits come from the
// cool-down alone. A spin leaves 6 at the end of tick 0 and 0 at the end of tick 6, so tick 7 can
// hit again. A swing leaves 5.5, which also takes six more ticks to run out.
TEST_F(ValveTest, WhileCoolingDownAValveIgnoresHits) {
    struct Case {
        double attack;
        std::vector<int> hit_ticks;
    };
    for (const Case& c : {Case{kWrenchSpin, {0, 7, 14}}, Case{kWrenchSwing, {0, 7, 14}}}) {
        SCOPED_TRACE(c.attack);
        Sprite& v = valve(1000, 400, 5);
        Sprite& hit = hit_box(1000, 400, c.attack);
        std::vector<int> hits;
        for (int t = 0; t < 20; ++t) {
            const double before = value(v, kObject162ValveCooldown);
            tick();
            // Between hits the cool-down only falls, so a rise marks a new hit.
            if (value(v, kObject162ValveCooldown) > before) hits.push_back(t);
        }
        EXPECT_EQ(hits, c.hit_ticks);
        hit.destroy();
        v.destroy();
        ticks(20);
    }
}

TEST_F(ValveTest, ASwingHitJigglesTheValveWithoutSignal) {
    Sprite& v = valve(1000, 400, 5);
    v.set_angle(100);
    hit_box(1000, 400, kWrenchSwing);
    // Counts every effect, not one type, so the check below also rules out a spark beside the
    // smoke.
    const std::size_t smoke = instances(kEffectsList).size();
    mark_calls();
    tick();
    EXPECT_EQ(signal(), "");
    EXPECT_EQ(value(v, kObject162ValveCooldown), 5.5);
    EXPECT_EQ(value(v, kObject162ValveSpin), 0);
    // The jiggle may turn the valve up to 5 degrees either way from the 100 set above.
    EXPECT_GE(v.get_angle(), 95);
    EXPECT_LE(v.get_angle(), 105);
    EXPECT_EQ(last_call(4), (std::vector<double>{58, 2, 1000, -3}));
    ASSERT_EQ(instances(kEffectsList).size(), smoke + 1);
    const Sprite& puff = *instances(kEffectsList).back();
    EXPECT_EQ(puff.get_animation_name(), "Smoke 1");
    EXPECT_EQ(value(puff, kEffectsMoveSpeed), 50);
}

// The cool-down set by the spin does not bar the swing in the same tick. The swing's 5.5 is what
// remains, so it is written after the spin's value; the signal and the spin survive it.
TEST_F(ValveTest, SpinAndSwingInOneTickBothAct) {
    Sprite& v = valve(1000, 400, 9);
    hit_box(1000, 400, kWrenchSpin);
    hit_box(1000, 400, kWrenchSwing);
    tick();
    EXPECT_EQ(signal(), "9,roadblock,1");
    EXPECT_EQ(value(v, kObject162ValveCooldown), 5.5) << "the jiggle's cool-down";
    EXPECT_NE(value(v, kObject162ValveSpin), 0);
}

TEST_F(ValveTest, TheSwingStampIsSharedByEveryValve) {
    Sprite& a = valve(1000, 400, 1);
    Sprite& b = valve(1200, 400, 2);
    Sprite& hit_a = hit_box(1000, 400, kWrenchSwing);
    Sprite& hit_b = hit_box(1200, 400, kWrenchSwing);
    tick();
    EXPECT_EQ(value(a, kObject162ValveCooldown), 5.5) << "two valves touched in one tick both jiggle";
    EXPECT_EQ(value(b, kObject162ValveCooldown), 5.5);
    hit_a.destroy();
    hit_b.destroy();
    // Lets the 5.5 of both valves run out, which takes six ticks, so that the first one can be hit
    // again below.
    ticks(10);

    Sprite& c = valve(1400, 400, 3);
    Sprite& hit_on_a = hit_box(1000, 400, kWrenchSwing);
    tick();
    EXPECT_EQ(value(a, kObject162ValveCooldown), 5.5);
    // From here only the third valve is touched, one tick after the first one jiggled. It has no
    // cool-down of its own, so only the shared stamp can hold it back.
    hit_on_a.destroy();
    hit_box(1400, 400, kWrenchSwing);
    tick();
    EXPECT_EQ(value(c, kObject162ValveCooldown), 0) << "a swing contact was stored in the tick before";
    tick();
    EXPECT_EQ(value(c, kObject162ValveCooldown), 0) << "nor while the contact lasts";
}

TEST_F(ValveTest, ALockedValveIgnoresHits) {
    Sprite& v = valve(1000, 400, 5);
    set_value(v, kObject162Locked, 1);
    hit_box(1000, 400, kWrenchSpin);
    hit_box(1000, 400, kWrenchSwing);
    tick();
    EXPECT_EQ(signal(), "");
    EXPECT_EQ(value(v, kObject162ValveCooldown), 0);
    EXPECT_EQ(value(v, kObject162ValveSpin), 0);
}

// The roadblock's first token, 113, equals the valve's id. In the tick of the hit the signal is
// written too late for the roadblock, which moves only in the next tick and empties the text then.
// Running valves first would break the middle checks.
TEST_F(ValveTest, AValveOpensItsRoadblocksOnTheNextTick) {
    valve(800, 400, 113);
    Sprite& r = mechanic(kKindRoadblock, 1000, 400, "113,600,0,0,64");
    ticks(2);
    hit_box(800, 400, kWrenchSpin);
    tick();
    EXPECT_EQ(signal(), "113,roadblock,1");
    EXPECT_EQ(value(r, 7), 0) << "the roadblocks ran before the valves";
    tick();
    EXPECT_GT(value(r, 7), 0);
    EXPECT_EQ(signal(), "");
}

// A marker matches by x times y. The marker at 200,30 gives 6000, as do the part at 100,60 and the
// valve at 60,100. The part at 100,61 gives 6100 and stays free. The roadblock at 120,50 also
// gives 6000 but is of a kind that markers leave alone.
TEST_F(ValveTest, LockMarkersLockPartsAndValvesWithTheSameProductWhileTheRoomIsEntered) {
    Sprite& part = mechanic(kKindPart, 100, 60);
    Sprite& valve_elsewhere = valve(60, 100, 5);  // another spot, the same product
    Sprite& part_beside = mechanic(kKindPart, 100, 61);
    Sprite& roadblock = mechanic(kKindRoadblock, 120, 50);
    mechanic(kKindLockMarker, 200, 30);

    set_global(frames, kGlobalRoomStarted, 1);
    tick();
    EXPECT_EQ(value(part, kObject162Locked), 0) << "only while the room is being entered";

    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(value(part, kObject162Locked), 1);
    EXPECT_EQ(value(valve_elsewhere, kObject162Locked), 1);
    EXPECT_EQ(value(part_beside, kObject162Locked), 0);
    EXPECT_EQ(value(roadblock, kObject162Locked), 0);
    EXPECT_EQ(part.blend_color, Color::white()) << "a marker locks without a tint";
    EXPECT_EQ(frames.params.count, 0);
}

TEST_F(ValveTest, WheelLocksTintAndLockTheValvesOfTheirIdWhileTheGroupsRun) {
    struct Case {
        const char* name;
        LevelFlag closed;
        bool acts;
    };
    for (const Case& c : {Case{"open", LevelFlag::kLoadRoom, true},
                          Case{"level groups off", LevelFlag::kLevelGroups, false},
                          Case{"gameplay off", LevelFlag::kGameplay, false},
                          Case{"mechanics off", LevelFlag::kLevelMechanics, false}}) {
        SCOPED_TRACE(c.name);
        Sprite& linked = valve(1000, 400, 5);
        // An alpha other than 255 shows that the tint changes only red, green and blue and leaves
        // the transparency as it was.
        linked.blend_color.a = 90;
        Sprite& other = valve(1100, 400, 6);
        Sprite& part = mechanic(kKindPart, 1200, 400);
        set_value(part, kObject162LinkId, 5);
        // The first case closes a flag the routine does not depend on, so it still acts. Each of
        // the other three flags is enough to stop it.
        set_flag(frames, c.closed, false);
        // The routine takes the id to lock from this global: 5 matches the first valve but not the
        // one with 6. The part also has 5 and stays unlocked, so the kind counts as well.
        set_global(frames, kGlobalCounter, 5);
        call_routine<kObject162List>(frames, kMechanicsRoutineA);
        set_flag(frames, c.closed, true);
        EXPECT_EQ(value(linked, kObject162Locked), c.acts ? 1 : 0);
        EXPECT_EQ(linked.blend_color, c.acts ? (Color{255, 87, 87, 90}) : (Color{255, 255, 255, 90}));
        EXPECT_EQ(value(other, kObject162Locked), 0);
        EXPECT_EQ(value(part, kObject162Locked), 0);
        for (Sprite* o : {&linked, &other, &part}) frames.dispose_instance(o);
    }
}

}  // namespace valves_test
