/*
 * Runs four forest routines directly (the behaviour reset, the placing of carver parts, the
 * placing of arm tips and the stealth catch) and checks what they write to the working store and
 * the sprites. The constructor turns the set-piece flags on first, because the routines do nothing
 * while one of their gates is shut. The part placement takes its input from four routine
 * parameters and the arm-tip placement from globals, while the reset and the catch work on what
 * the store, the NPCs and the player hold.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object69.h"
#include "game/events/vocabulary/routine_call.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace area_routines_test {

using forest_test::ForestFixture;

class AreaRoutinesTest : public ::testing::Test, public ForestFixture {
protected:
    AreaRoutinesTest() {
        set_flag(frames, LevelFlag::kCarverFight, true);
        set_flag(frames, LevelFlag::kStealth, true);
    }
    Sprite* part(double kind, double x = 0, double y = 0) {
        Sprite* p = make(kPartList, x, y);
        set_value(*p, kCarverPartKind, kind);
        return p;
    }
    void place(double kind, double x, double y, double angle) {
        RoutineParameters& p = frames.params;
        p.set_number(1, kind);
        p.set_number(2, x);
        p.set_number(3, y);
        p.set_number(4, angle);
        // The parameters are numbered from 1, and the count has to match the four that were set.
        p.count = 4;
        run_place_carver_part(frames);
    }
};

// Each routine with one of its gates shut does nothing.
TEST_F(AreaRoutinesTest, EveryRoutineStaysShutUnlessItsGroupsAndTheAreaKeyAreOn) {
    struct Gate {
        const char* name;
        void (*shut)(Frames&);
    };
    const Gate gates[] = {
        {"level groups", [](Frames& f) { set_flag(f, LevelFlag::kLevelGroups, false); }},
        {"gameplay", [](Frames& f) { set_flag(f, LevelFlag::kGameplay, false); }},
        {"set piece", [](Frames& f) {
             // Both set pieces are shut together because the four routines run as one batch: with
             // one flag left on, a routine that hangs on it could still run.
             set_flag(f, LevelFlag::kCarverFight, false);
             set_flag(f, LevelFlag::kStealth, false);
         }},
        {"area key", [](Frames& f) { working(f).set(kShockwood, 0); }},
    };
    // Without a seeker the catch would do nothing anyway and its gates would go unproved.
    Sprite* seeker = npc(kStealthSeeker);
    Sprite* hand = part(kCarverHand);
    Sprite* tip = part(kCarverHand, 5, 5);
    tip->force_frame(kCarverArmTipFrame);
    Store w = working(frames);
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        gate.shut(frames);
        // The probes start at values their routines would change: a reset would turn this 3 into
        // 0, a placement would move the hand's x from 0 to 40, and a catch would put the grab
        // state in the player's move.
        w.insert(kBehave, 3);
        w.insert(kWhoNoised, 0);
        set_value(*player, kMotherMove1, 0);
        set_global(frames, kGlobalCounter, kCarverHand);
        run_reset_shockwood_behaviour(frames);
        place(kCarverHand, 40, 50, 0);
        run_place_carver_arm_tip(frames);
        run_stealth_catch(frames);
        EXPECT_EQ(w.number(kBehave), 3);
        EXPECT_EQ(value(*hand, kCarverPartPlaceX), 0);
        EXPECT_EQ(tip->exact_x, 5);
        EXPECT_EQ(value(*player, kMotherMove1), 0);
        // Open again for the next gate.
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kGameplay, true);
        set_flag(frames, LevelFlag::kCarverFight, true);
        set_flag(frames, LevelFlag::kStealth, true);
        // The gate zeroed this key and did not remove it, so a plain set, which never adds a key,
        // can turn it on again.
        w.set(kShockwood, 1);
    }
    (void)seeker;
}

TEST_F(AreaRoutinesTest, TheBehaviourResetZeroesOnlyTheGenericKeysThatExist) {
    Store w = working(frames);
    w.insert(kBehave, 3);
    w.insert(kSpeedKey, -40);
    w.insert(kMoveTo, 120);
    w.insert(kAct, 7);
    run_reset_shockwood_behaviour(frames);
    EXPECT_EQ(w.number(kBehave), 0);
    EXPECT_EQ(w.number(kSpeedKey), 0);
    EXPECT_EQ(w.number(kMoveTo), 0);
    EXPECT_EQ(w.number(kAct), 7) << "not one of the generic keys";
    EXPECT_FALSE(w.has(kAdd)) << "a set never adds a key";
}

TEST_F(AreaRoutinesTest, PartsOfTheKindArePlacedAndHandsFollowTheirSwingByTheBehaviour) {
    Sprite* blade = part(kCarverBlade);
    Sprite* hand = part(kCarverHand);
    Sprite* other = part(kCarverMainBody);
    set_value(*hand, kCarverHandReach, 10);
    set_value(*hand, kCarverHandSwing, 60);
    Store w = working(frames);
    w.insert(kBehave, 0);
    w.insert(kSpeedKey, 0);
    place(kCarverBlade, 100, 200, 45);
    EXPECT_EQ(value(*blade, kCarverPartPlaceX), 100);
    EXPECT_EQ(value(*blade, kCarverPartPlaceY), 200);
    EXPECT_EQ(value(*blade, kCarverPartHeading), 45);
    EXPECT_EQ(value(*other, kCarverPartPlaceX), 0);
    EXPECT_EQ(value(*hand, kCarverPartPlaceX), 0);

    // (behave, speed, steps along the swing of 30 + 60 degrees: straight down)
    const struct {
        // At behave 0, or at 2 with no speed, the hand sits on the given point. At 2 with speed,
        // or at -1 whatever the speed, it is moved out by its reach of 10, so its y goes from 200
        // to 210.
        double behave;
        double speed;
        double steps;
    } cases[] = {{0, 5, 0}, {2, 0, 0}, {2, 5, 1}, {-1, 0, 1}, {-1, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "behave " << c.behave << " speed " << c.speed);
        w.set(kBehave, c.behave);
        w.set(kSpeedKey, c.speed);
        place(kCarverHand, 100, 200, 30);
        EXPECT_NEAR(value(*hand, kCarverPartPlaceX), 100, 1e-9);
        EXPECT_NEAR(value(*hand, kCarverPartPlaceY), 200 + 10 * c.steps, 1e-9);
    }
    // Three is the number of parts made in this test, so the narrowing to one kind was undone
    // after the last call.
    EXPECT_EQ(frames.list(kPartList).selected_count(), 3) << "the selection comes back";
}

TEST_F(AreaRoutinesTest, ArmTipsOfTheKindInGlobalZeroGoToTheGivenPlace) {
    Sprite* tip = part(9, 1, 1);
    Sprite* other_kind = part(10, 1, 1);
    // Of the same kind as the tip but without the arm-tip frame: it must stay at 1, which shows
    // that the kind alone is not enough.
    Sprite* not_a_tip = part(9, 1, 1);
    tip->force_frame(kCarverArmTipFrame);
    other_kind->force_frame(kCarverArmTipFrame);
    set_global(frames, kGlobalCounter, 9);
    set_global(frames, kGlobalScratch3, 300);
    set_global(frames, kGlobalScratch7, 400);
    set_global(frames, kGlobalScratch11, 30);
    run_place_carver_arm_tip(frames);
    EXPECT_EQ(tip->exact_x, 300);
    EXPECT_EQ(tip->exact_y, 400);
    // The 30 in the global plus a quarter turn.
    EXPECT_FLOAT_EQ(tip->get_angle(), 120);
    EXPECT_EQ(other_kind->exact_x, 1);
    EXPECT_EQ(not_a_tip->exact_x, 1);
}

TEST_F(AreaRoutinesTest, TheCatchHoldsThePlayerAndStartsTheHuntOver) {
    Sprite* seeker = npc(kStealthSeeker);
    set_value(*seeker, kNpcMoving, 1);
    Store w = working(frames);
    w.insert(kBehave, 2);
    w.insert(kNoHide, 0);
    w.insert(kWhoNoised, 0);
    w.insert(kSpawnCount, 0);
    // The sprite's place and the player's own x and y differ on purpose: ending at 613, 381 shows
    // that 612.8 and 380.9 were used and rounded up, not cut off.
    player->set_position(500.7, 400.2);
    set_value(*player, kMotherX, 612.8);
    set_value(*player, kMotherY, 380.9);
    run_stealth_catch(frames);
    EXPECT_EQ(w.number(kBehave), 0) << "the behave step ran";
    EXPECT_EQ(value(*seeker, kNpcMoving), 0);
    EXPECT_GE(w.number(kSpawnCount), 150);
    EXPECT_EQ(w.number(kNoHide), 600);
    EXPECT_EQ(value(*player, kMotherMove1), kStateGrab);
    EXPECT_EQ(value(*player, kMotherStop), 1) << "frozen";
    EXPECT_EQ(player->exact_x, 613) << "on its own x and y, rounded";
    EXPECT_EQ(player->exact_y, 381);
}

TEST_F(AreaRoutinesTest, TheCatchNeedsASeekerAndAHunt) {
    Store w = working(frames);
    w.insert(kBehave, -1);
    w.insert(kNoHide, 0);
    npc(kStealthSeeker);
    run_stealth_catch(frames);
    EXPECT_EQ(w.number(kNoHide), 0) << "not while the seeker walks in";
    // With the behaviour out of -1, the missing seeker is what has to stop the next catch.
    w.set(kBehave, 1);
    // The NPC stays in the list and loses just its type, so the catch must look at the type and
    // not at whether the list is empty.
    each_instance(frames, kNpcList, [](Sprite& n) { set_value(n, kNpcType, 0); });
    run_stealth_catch(frames);
    EXPECT_EQ(w.number(kNoHide), 0) << "not without a seeker";
}

}  // namespace area_routines_test
