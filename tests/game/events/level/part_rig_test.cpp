// The part rig of the last bosses: marked parts ease toward their goals,
// and a part's goal follows its parent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "level_frame_support.h"
#include "runtime/tick.h"

namespace part_rig_test {

using level_test::LevelFixture;

// Part values by letter.
constexpr int B = 1, D = 3, E = 4, F = 5, G = 6, H = 7, I = 8, J = 9, K = 10, L = 11, M = 12, O = 14, P = 15,
              Q = 16, R = 17, U = 20, V = 21, W = 22, X = 23;

// Tests run with a frame time of a tenth of a second, so a rate per second shows up as a tenth of
// itself in one call: the extra angle's 50 a second becomes 5.
class PartRigTest : public ::testing::Test, public LevelFixture {
protected:
    // frame_delta outlives the fixture. The initializer saves it before the body overwrites it,
    // and the destructor puts it back, or later tests in the same process would also run at 0.1.
    PartRigTest() : saved_delta_(frame_delta) { frame_delta = 0.1; }
    ~PartRigTest() override { frame_delta = saved_delta_; }

    // Values not listed keep what creation gave them, and the tests lean on unset ones reading 0.
    Sprite& part(std::initializer_list<std::pair<int, double>> values) {
        Sprite& p = put(create_object_69);
        for (const auto& [k, v] : values) set_value(p, k, v);
        return p;
    }

private:
    double saved_delta_;
};

TEST_F(PartRigTest, MarkedPartsEaseOrSnapToTheirGoalsAndLandOnWholePixels) {
    // No rate U is given here, so the position takes the goal in one call instead of easing.
    Sprite& snapping = part({{B, 1}, {H, 10.5}, {I, 2.4}, {W, 30}, {Q, 10}});
    // With U at 2 each axis covers 2 * 0.1 = 0.2 of the gap: D goes 0 + 0.2 * 100 = 20 and E goes
    // 100 - 0.2 * 100 = 80. The angle has no such rate and lands on its goal at once.
    Sprite& easing = part({{B, 1}, {D, 0}, {E, 100}, {H, 100}, {I, 0}, {U, 2}, {W, 200}, {Q, -10}});
    Sprite& settling = part({{B, 1}, {Q, -2}});
    Sprite& resting = part({{B, 0}, {H, 50}, {I, 50}, {D, 1}, {E, 1}});

    call_routine<kPartList>(frames, Routine{finale_routine_a, 0});

    // The mark lasts for one call: the move clears B, so a part has to be marked again to move
    // again.
    EXPECT_EQ(value(snapping, B), 0.0) << "unmarked";
    EXPECT_EQ(value(snapping, D), 10.5);
    EXPECT_EQ(value(snapping, E), 2.4);
    EXPECT_EQ(snapping.x, 11) << "halves go up";
    EXPECT_EQ(snapping.y, 2);
    // Rounding touches the sprite's position only. D and E keep the fractions 10.5 and 2.4, while
    // exact_x holds the rounded 11.
    EXPECT_EQ(snapping.exact_x, 11.0);
    // The angle is taken before the extra angle wears off: 30 + 10 = 40, and only then does Q drop
    // from 10 to 5.
    EXPECT_FLOAT_EQ(snapping.get_angle(), 40.0f) << "goal angle plus the extra angle";
    EXPECT_DOUBLE_EQ(value(snapping, Q), 5.0) << "the extra angle wears off at 50 a second";

    EXPECT_DOUBLE_EQ(value(easing, D), 20.0) << "a fifth of the way at rate 2 in a tenth of a second";
    EXPECT_DOUBLE_EQ(value(easing, E), 80.0);
    EXPECT_EQ(easing.x, 20);
    EXPECT_EQ(easing.y, 80);
    EXPECT_FLOAT_EQ(easing.get_angle(), 190.0f);
    EXPECT_DOUBLE_EQ(value(easing, Q), -5.0);
    // One step is 5, so -2 would become 3. It is held at 0 so that the extra angle cannot swing
    // back and forth around zero.
    EXPECT_EQ(value(settling, Q), 0.0) << "rising past 0 stops at 0";

    EXPECT_EQ(value(resting, D), 1.0) << "an unmarked part stays";
    EXPECT_EQ(resting.x, 0);
}

TEST_F(PartRigTest, AChildsGoalFollowsItsParentAtItsDistanceAndAngle) {
    Sprite& parent = part({{O, 2}, {D, 100}, {E, 50}});
    parent.set_angle(90);
    // The distance is M + P = 15. F and G shift the goal after the turn, and K and L add 3 + 4 to
    // the parent's angle, giving 97 for W.
    Sprite& child = part({{O, 1}, {M, 10}, {P, 5}, {R, 0}, {J, 0}, {F, 1}, {G, 2}, {K, 3}, {L, 4}});
    Sprite& other = part({{O, 3}, {M, 10}});
    Store w = working(frames);
    // The link writes the parent's place and angle only into keys already present, so they are
    // inserted first.
    for (StoreKey key : {kFromX, kFromY, kFromA}) w.insert(key, 0);

    // The two arguments are matched against O: the part numbered 1 is linked to the part numbered
    // 2, and part 3 is left alone.
    call_routine(frames, Routine{link_part, 2}, 1, 2);
    EXPECT_EQ(w.number(kFromX), 100.0);
    EXPECT_EQ(w.number(kFromY), 50.0);
    EXPECT_EQ(w.number(kFromA), 90.0);
    EXPECT_EQ(value(child, H), 101.0) << "straight below: the cosine of 90 is exactly 0";
    // The parent's 50, plus the full distance 15 at 90 degrees, plus G's 2. Y grows downward, so a
    // positive sine lies below.
    EXPECT_EQ(value(child, I), 67.0);
    EXPECT_EQ(value(child, W), 97.0);
    EXPECT_EQ(value(other, H), 0.0);
    EXPECT_EQ(child.x, 0) << "goals only; nothing moves";

    // No parent of that number: the keys keep the last parent.
    set_value(child, J, 90);
    // No part is numbered 9, so the goal is worked out from the 100, 50 and 90 still in the keys.
    // With J at 90 the direction becomes 180.
    call_routine(frames, Routine{link_part, 2}, 1, 9);
    EXPECT_EQ(w.number(kFromX), 100.0);
    EXPECT_DOUBLE_EQ(value(child, H), 100 - 15 + 1) << "180 degrees from the last parent";
    EXPECT_DOUBLE_EQ(value(child, I), 50 + 2);
}

TEST_F(PartRigTest, TheParentIsKeptOnlyInKeysThatExist) {
    part({{O, 2}, {D, 100}, {E, 50}});
    Sprite& child = part({{O, 1}, {M, 10}});
    // The parent is found, but the goal is read back through the keys. Without them the parent's
    // 100 and 50 are lost and the goal is 0 + 10 at angle 0.
    call_routine(frames, Routine{link_part, 2}, 1, 2);
    EXPECT_FALSE(working(frames).has(kFromX));
    EXPECT_EQ(value(child, H), 10.0) << "an absent key reads 0";
}

// Gate 0 leaves every condition open, and gates 1 to 4 each break a single one, so a failure names
// the condition an entry ignores.
TEST_F(PartRigTest, TheEntriesRunInTheirFightsOnly) {
    struct Case {
        const char* name;
        Routine entry;
        StoreKey area;
        LevelFlag fight;
        bool moves;  // false: links
    };
    const std::vector<Case> cases = {
        {"second stronghold parts", Routine{run_concernb_routine, 0}, kSecondStronghold, LevelFlag::kStrongholdFight5,
         true},
        {"second stronghold links", Routine{run_place_part_on_parent, 2}, kSecondStronghold,
         LevelFlag::kStrongholdFight5, false},
        {"battle parts", Routine{run_move_battle_parts, 0}, kFinale, LevelFlag::kFinalBattle, true},
        {"starworm links", Routine{run_link_starworm_part, 2}, kFinale, LevelFlag::kLastBossFirstForm, false},
        {"linked parts", Routine{run_place_linked_parts, 2}, kFinale, LevelFlag::kFinalBattle, false},
    };
    // One part serves both kinds of entry: O and M give the linkers something to place, and X puts
    // the part in play for the second stronghold.
    Sprite& p = part({{O, 1}, {X, 1}, {M, 10}});
    for (const Case& c : cases) {
        for (int gate = 0; gate < 5; ++gate) {
            SCOPED_TRACE(testing::Message() << c.name << " gate " << gate);
            frames.level_group_flags.fill(1);
            // Both areas are removed before one is inserted, so neither the previous case's area
            // nor the 2 left by gate 4 carries over.
            working(frames).remove(kSecondStronghold);
            working(frames).remove(kFinale);
            working(frames).insert(c.area, 1);
            if (gate == 1) close(LevelFlag::kLevelGroups);
            if (gate == 2) close(LevelFlag::kGameplay);
            if (gate == 3) close(c.fight);
            // The area key is still present here but holds 2, so presence alone must not be enough
            // to run.
            if (gate == 4) working(frames).set(c.area, 2);
            set_value(p, B, 1);
            set_value(p, H, 0);
            // The goal H is 0, so starting D at -1 makes a move visible as a change to 0.
            set_value(p, D, -1);
            // Part 9 does not exist and the parent keys are absent, so a link that runs gives H =
            // 0 + 10.
            call_routine(frames, c.entry, 1, 9);
            const bool runs = gate == 0;
            if (c.moves) {
                EXPECT_EQ(value(p, D), runs ? 0.0 : -1.0);
            } else {
                EXPECT_EQ(value(p, H), runs ? 10.0 : 0.0);
            }
        }
    }

    // The second stronghold's entries act on the parts in play only.
    frames.level_group_flags.fill(1);
    working(frames).insert(kSecondStronghold, 1);
    // Flags and area are open again, so X at 0 is the one thing left to stop the move, and the
    // mark B stays set.
    set_value(p, X, 0);
    set_value(p, B, 1);
    call_routine(frames, Routine{run_concernb_routine, 0});
    EXPECT_EQ(value(p, B), 1.0);
}

// The final battle's rest pose: its animation keys cleared (present ones
// only), every part's rates back, the hands hung from the head, and the
// battle's leftovers gone; nothing outside the final battle.
TEST_F(PartRigTest, TheRestPoseClearsTheBattlesAnimation) {
    constexpr int C = 2, S = 18, Y = 24, Z = 25;
    const Store w = working(frames);
    w.insert(kFinale, 1);
    w.insert(kBattleAnimAdd, 5);
    // kBattleAnimLerp is deliberately left out of these inserts, so the check below can tell
    // clearing a key from creating it.
    w.insert(kBattleAnimSine, 0);
    w.insert(kBattleBodyY, 100);
    Sprite& part18 = part({{O, 18}, {X, 1}, {Y, 1}, {U, 3}, {V, 3}, {L, 4}});
    Sprite& hand = part({{C, 1}, {Y, 1}, {Q, 5}, {Z, 3}, {S, 4}});
    Sprite& other_hand = part({{C, 1}, {Y, 0}});
    Sprite& leftover = put(create_object_162);
    // Value N tells the two props apart: the one holding 1 goes with the battle, the other stays.
    set_value(leftover, kObject162ValueN, 1);
    Sprite& kept = put(create_object_162);
    Sprite& enemy = put(create_NPC);
    set_value(enemy, kNpcType, kFinaleEnemySecond);

    // The first call runs with the fight closed, and the starting 5 and 3 must survive it.
    close(LevelFlag::kFinalBattle);
    call_finale_wanim_all_object69(frames);
    EXPECT_EQ(w.number(kBattleAnimAdd), 5);
    EXPECT_EQ(value(part18, U), 3.0);

    frames.level_group_flags.fill(1);
    call_finale_wanim_all_object69(frames);
    EXPECT_EQ(w.number(kBattleAnimAdd), 0);
    EXPECT_FALSE(w.has(kBattleAnimLerp)) << "present keys only";
    EXPECT_EQ(value(part18, X), 0.0);
    EXPECT_EQ(value(part18, Y), 0.0);
    for (const Sprite* p : {&part18, &hand}) {
        EXPECT_EQ(value(*p, U), 25.0);
        EXPECT_EQ(value(*p, V), 8.0);
        EXPECT_EQ(value(*p, L), 0.0);
    }
    EXPECT_EQ(value(hand, S), 10.0);
    EXPECT_EQ(value(hand, I), 100 + 160 + 0.0) << "sin 180 is exactly 0";
    // Both hands hang 160 below the body's 100. Y picks the side of the swing: the hand with Y at
    // 1 gets a sine of 0, the one with Y at 0 the full 48.
    EXPECT_DOUBLE_EQ(value(other_hand, I), 100 + 160 + 48.0);
    EXPECT_EQ(value(hand, Q), 0.0);
    EXPECT_EQ(value(hand, Z), 0.0);
    EXPECT_EQ(layer_of(hand), kLayerBack);
    EXPECT_EQ(layer_of(part18), kLayerSprites);
    EXPECT_TRUE(is_destroyed(leftover));
    EXPECT_FALSE(is_destroyed(kept));
    EXPECT_TRUE(is_destroyed(enemy));
}

}  // namespace part_rig_test
