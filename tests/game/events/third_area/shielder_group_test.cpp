// The shielders' group: the order of each shielder's steps, the shield's
// side by its facing, and the shotgun blasts that newly touch a shield.
#include "game/events/enemies/enemies.h"
#include "tests/game/events/third_area/soldier_fixture.h"

namespace {

using soldier_test::kFloorTop;
using soldier_test::SoldierFixture;

// Plays the shielders' group step by step and reads the outcome from the NPC, its body and the
// blasts. The first shielders_step sets a new NPC up and makes its body, so most tests take that
// step before they change values, and the step after it is the one under test. The class adds
// nothing to its base, and tests build it as a local to start each case afresh.
class ShielderGroup : public SoldierFixture {
public:
};

TEST(ShielderGroupTest, ANewShielderIsSetUpAndShieldedAtOnceAndItsBodyJoinsOnTheNextTick) {
    ShielderGroup f;
    Sprite* npc = f.shielder_npc(400, kFloorTop);
    // Set apart from the 400 the NPC was made at, so that the body's 411 can come only from
    // rounding 410.6.
    set_value(*npc, kNpcX, 410.6);
    f.shielders_step();
    EXPECT_EQ(value(*npc, kNpcSet), 2.0);
    EXPECT_EQ(value(*npc, kNpcWeakAngle), 6.0) << "the side is set after the set-up's 0";
    Sprite* body = f.shielder_of(*npc);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(value(*body, kShielderInView), 0.0) << "a body made this tick is not in its list yet";
    f.shielders_step();
    EXPECT_EQ(value(*body, kShielderInView), 1.0);
    EXPECT_EQ(body->exact_x, 411.0) << "the body is placed on its NPC";
}

TEST(ShielderGroupTest, TheModeMachineRunsOnlyAbove1000WhileStompable) {
    struct Case {
        double health;
        double stompable;
        bool runs;
    };
    for (const Case c : {Case{1001, 1, true}, Case{1000, 1, false}, Case{1080, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.health << " " << c.stompable);
        ShielderGroup f;
        Sprite* npc = f.shielder_npc(400, kFloorTop);
        f.shielders_step();
        Sprite* body = f.shielder_of(*npc);
        set_value(*body, kShielderMode, kShielderGuarding);
        // Starting from 0, a guard time above 0 after the next step is the sign that the mode
        // machine ran.
        set_value(*body, kShielderGuardTime, 0);
        set_value(*npc, kNpcHealth, c.health);
        set_value(*npc, kNpcStompable, c.stompable);
        f.shielders_step();
        EXPECT_EQ(value(*body, kShielderGuardTime) > 0, c.runs);
    }
}

TEST(ShielderGroupTest, TheShieldSideFollowsTheFacingWithNoFacingCountingAsLeft) {
    struct Case {
        double direction;
        double weak_angle;
    };
    for (const Case c : {Case{1, 6}, Case{-1, 5}, Case{0, 5}}) {
        SCOPED_TRACE(c.direction);
        ShielderGroup f;
        Sprite* npc = f.shielder_npc(400, kFloorTop);
        f.shielders_step();
        // The first step already left a 6 here; clearing it makes sure the value checked was
        // written by the second step.
        set_value(*npc, kNpcWeakAngle, 0);
        set_value(*npc, kNpcDirection, c.direction);
        f.shielders_step();
        EXPECT_EQ(value(*npc, kNpcWeakAngle), c.weak_angle);
        // The side is taken from the facing before the placing changes it: 0 gives 5, although the
        // direction ends at 1. With the two steps swapped the angle would be 6.
        if (c.direction == 0) {
            EXPECT_EQ(value(*npc, kNpcDirection), 1.0) << "the placing turns it right afterwards";
        }
    }
}

TEST(SetNpcWeakangleWhereDirection1Test, OnlySelectedNpcsFacingRightChangeAndTheSelectionComesBack) {
    ShielderGroup f;
    Sprite* right = f.enemy(kShielderNpc, 100, kFloorTop);
    Sprite* left = f.enemy(kShielderNpc, 200, kFloorTop);
    // Faces right like the first one, so only its absence from the selection can keep its angle at
    // 0.
    Sprite* unselected = f.enemy(kShielderNpc, 300, kFloorTop);
    set_value(*left, kNpcDirection, -1);
    ObjectList& npcs = f.frames.list(kNpcList);
    npcs.select_all();
    keep_if<Sprite>(npcs, [&](const Sprite& n) { return &n != unselected; });
    set_npc_weakangle_where_direction_1(f.frames);
    EXPECT_EQ(value(*right, kNpcWeakAngle), 6.0);
    EXPECT_EQ(value(*left, kNpcWeakAngle), 0.0);
    EXPECT_EQ(value(*unselected, kNpcWeakAngle), 0.0);
    // Both handed NPCs are selected again, not just the right-facing one that was changed.
    EXPECT_EQ(npcs.selected_count(), 2);
}

TEST(ShielderGroupTest, ALastingBlastStrikesTheShieldOnEverySecondTick) {
    ShielderGroup f;
    Sprite* npc = f.shielder_npc(400, kFloorTop);
    f.shielders_step();
    Sprite* blast = f.effect(kShotgunShotEffect, npc->exact_x, npc->exact_y - 20);
    Sprite* other = f.effect(kShotgunShotEffect + 1, npc->exact_x, npc->exact_y - 20);
    std::vector<double> struck;
    for (int tick = 0; tick < 4; ++tick) {
        // The mark is cleared before each step, so a 1 read afterwards belongs to that step's
        // strike.
        set_value(*blast, kEffectsVariable6, 0);
        f.shielders_step();
        struck.push_back(value(*blast, kEffectsVariable6));
    }
    // The blast stays on the shield through all four steps. The step after a strike does not count
    // the touch as new, and the one after that does again.
    EXPECT_EQ(struck, (std::vector<double>{1, 0, 1, 0}));
    EXPECT_EQ(value(*other, kEffectsVariable6), 0.0) << "only shotgun blasts strike";
}

TEST(ShielderGroupTest, TwoFreshBlastsOnOneShieldBothStrike) {
    ShielderGroup f;
    Sprite* npc = f.shielder_npc(400, kFloorTop);
    f.shielders_step();
    Sprite* first = f.effect(kShotgunShotEffect, npc->exact_x, npc->exact_y - 20);
    // Slightly off the first blast but still over the shield: both touch it for the first time in
    // the same step, and one strike must not use up the other's.
    Sprite* second = f.effect(kShotgunShotEffect, npc->exact_x + 4, npc->exact_y - 30);
    Sprite* away = f.effect(kShotgunShotEffect, npc->exact_x + 900, npc->exact_y);
    f.shielders_step();
    EXPECT_EQ(value(*first, kEffectsVariable6), 1.0);
    EXPECT_EQ(value(*second, kEffectsVariable6), 1.0);
    EXPECT_EQ(value(*away, kEffectsVariable6), 0.0);
}

}  // namespace
