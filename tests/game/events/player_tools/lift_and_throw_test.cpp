/*
 * Drives update_lift_and_throw through picking up, carrying and throwing an enemy, and checks the
 * state it leaves. That state lives in values on two sprites: the player's kMotherMove1 goes from
 * free to lift, carry, throw and back to free, while the enemy's kNpcLiftable goes from free to
 * lifting, carried and thrown. A test either seeds a stage directly or reaches it through repeated
 * updates, and sets the input before the update that should read it. Tests that loop over cases
 * destroy their sprites and drain the destroy queue before the next case.
 */
#include "game/definitions/values/object89.h"
#include "game/events/level/call_thunks.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "tools_test_support.h"

namespace lift_and_throw_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// The player standing at (500, 400), 40 by 96.
class LiftTest : public CharacterFixture {
public:
    LiftTest() {
        player().set_width(40);
        player().set_height(96);
    }
    // An enemy that overlaps the player, below its y.
    Sprite& enemy(int x, int y, double height = 40, double liftable = kLiftableFree) {
        Sprite& n = *make<Sprite>(kNpcList, x, y);
        n.set_width(40);
        n.set_height(40);
        set_value(n, kNpcHeight, height);
        set_value(n, kNpcWidth, 40);
        set_value(n, kNpcLiftable, liftable);
        return n;
    }
    Sprite& wall(int x, int y, float width, float height) {
        Sprite& w = *make<Sprite>(kObstacleList, x, y);
        w.set_width(width);
        w.set_height(height);
        return w;
    }
    void press_up() { hold_y(-60 * kTick); }
    // Edges are numbered 0 left, 1 top, 2 right and 3 bottom. They depend on the player's present
    // size, so a resize has to come before the read.
    int edge(int e) { return player().get_box_edge(e); }
    bool lift_offered() { return store().has(store_key("checklift")); }
};

// Walls and expected positions are given in pixels, so the scaled sizes must equal the sizes set.
TEST_F(LiftTest, TheFixtureSizesTheBoxes) {
    ASSERT_EQ(player().get_scaled_width(), 40);
    ASSERT_EQ(enemy(500, 450).get_scaled_height(), 40);
}

// The offer and the lift are checked apart: the offer stands without up and with a wall at the
// feet, yet neither case lifts. A refused enemy must keep the kNpcLiftable it came with, so a
// carried one stays carried.
TEST_F(LiftTest, ALiftNeedsASmallLiftableEnemyAtTheFeetAndUpPressed) {
    struct Case {
        const char* name;
        double height;
        double liftable;
        int enemy_y;
        bool crouched_under_ceiling;
        bool wall_at_feet;
        bool up;
        bool offered;
        bool lifts;
    };
    const Case cases[] = {
        {"offered without up", 40, kLiftableFree, 440, false, false, false, true, false},
        {"lifted with up", 40, kLiftableFree, 440, false, false, true, true, true},
        {"too tall", 80, kLiftableFree, 440, false, false, true, false, false},
        {"already carried", 40, kLiftableCarried, 440, false, false, true, false, false},
        {"not below the player", 40, kLiftableFree, 400, false, false, true, false, false},
        {"crouched under a ceiling", 40, kLiftableFree, 440, true, false, true, false, false},
        {"feet against a wall", 40, kLiftableFree, 440, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sprite*> made_here;
        // Resetting these keeps a case from starting in the lift state, frozen, as the lifted case
        // ends.
        set_value(player(), kMotherMove1, kStateFree);
        set_value(player(), kMotherStop, 0);
        set_value(player(), kMotherMoveState, c.crouched_under_ceiling ? 1 : 0);
        Sprite& n = enemy(500, c.enemy_y, c.height, c.liftable);
        made_here.push_back(&n);
        if (c.crouched_under_ceiling) made_here.push_back(&wall(480, edge(1) - 60, 40, 10));
        if (c.wall_at_feet) made_here.push_back(&wall(480, edge(3), 40, 2));
        // Writing 0 matters too: it clears an up press left held by the case before.
        hold_y(c.up ? -60 * kTick : 0);
        update_lift_and_throw(frames);
        EXPECT_EQ(lift_offered(), c.offered);
        EXPECT_EQ(value(player(), kMotherMove1), c.lifts ? kStateLift : kStateFree);
        EXPECT_EQ(value(n, kNpcLiftable), c.lifts ? kLiftableLifting : c.liftable);
        EXPECT_EQ(player().exact_y, 400) << "the probes put the player back";
        if (c.lifts) {
            EXPECT_TRUE(robin().is_animation("Lift"));
            // For the enemy at 440 this is 444, the far end of the path that kMotherY follows in
            // the last test.
            EXPECT_EQ(value(player(), kMotherMove4), c.enemy_y + 4);
            EXPECT_EQ(value(player(), kMotherStop), 1) << "frozen for the lift";
        }
        call_routine(frames, kReleasePlayer);
        for (Sprite* s : made_here) s->destroy();
        // Drained here so that the next case's search cannot pick this case's enemy or run into
        // its walls.
        frames.process_destroy_queue();
    }
}

// All three share one y, so x decides: the distances from 500 are 20, 5 and 5. The farthest is
// made first, which shows that order counts for nothing until distances are equal.
TEST_F(LiftTest, OfTwoCandidatesTheNearerAndOnATieTheFirstIsLifted) {
    Sprite& farther = enemy(520, 440);
    Sprite& nearer = enemy(495, 440);
    Sprite& tied = enemy(505, 440);
    press_up();
    update_lift_and_throw(frames);
    EXPECT_EQ(value(nearer, kNpcLiftable), kLiftableLifting);
    EXPECT_EQ(value(tied, kNpcLiftable), kLiftableFree);
    EXPECT_EQ(value(farther, kNpcLiftable), kLiftableFree);
}

// The gap between the walls decides the outcome for an 80 wide load. The cases leave 80 + 60 - 50
// = 90, then 80 - 20 + 60 = 120, then 80 - 20 - 20 = 40, so the last has no room on either side.
TEST_F(LiftTest, TheCarryBoxSqueezesLeftThenRightAndElseStaysNarrow) {
    struct Case {
        const char* name;
        int left_wall_end, right_wall_start;  // from the grown box's edges
        double liftbox;
        int moved;  // the sign of the controller's move; 2: not checked
    };
    const Case cases[] = {
        {"room on the left", -60, -50, 2, -1},
        {"room on the right only", 20, 60, 2, 1},
        {"no room", 20, -20, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_player(500, 400);
        // The player briefly takes the grown size, the load's 80 across and 96 + 40 tall, just to
        // read its edges. The normal size must be back before the update, which has to do the
        // growing itself.
        player().set_width(80);
        player().set_height(136);
        const int left = edge(0);
        const int right = edge(2);
        const int top = edge(1);
        player().set_width(40);
        player().set_height(96);
        Sprite& load = enemy(500, 300);
        load.set_width(80);
        set_value(load, kNpcLiftable, kLiftableCarried);
        set_value(player(), kMotherMove1, kStateCarryEnemy);
        set_value(player(), kMotherAir, 1);
        set_value(player(), kMotherLiftBox, 1);
        Sprite& lw = wall(0, top - 100, 10, 400);
        // The width can stand for the wall's right edge because the next line moves its left edge
        // to 0. That shift comes second, as it reads the edge of the resized box.
        lw.set_width(static_cast<float>(left + c.left_wall_end));
        lw.set_position(lw.exact_x - (lw.get_box_edge(0)), lw.exact_y);
        Sprite& rw = wall(0, top - 100, 200, 400);
        rw.set_position(right + c.right_wall_start - rw.get_box_edge(0), rw.exact_y);
        update_lift_and_throw(frames);
        EXPECT_EQ(value(player(), kMotherLiftBox), c.liftbox);
        if (c.moved != 2) {
            EXPECT_EQ(sign_of(player().exact_x - 500), c.moved);
        }
        EXPECT_EQ(player().get_scaled_width(), c.liftbox == 2 ? 80 : 32) << "the load's width once it fits";
        for (Sprite* s : {&load, &lw, &rw}) s->destroy();
        frames.process_destroy_queue();
    }
}

// Up trades distance for height: against no input, kNpcSpeed drops from -450 to -300 while
// kNpcSpeed2 doubles from -400 to -800. Down weakens both to -200.
TEST_F(LiftTest, TheThrowTakesItsSpeedsFromTheVerticalInput) {
    struct Case {
        double vertical;
        double speed, speed2;
    };
    // Facing left at a run of -50.
    const Case cases[] = {{0, -450, -400}, {-1, -300, -800}, {1, -200, -200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical);
        set_value(player(), kMotherDirection, -1);
        set_value(player(), kMotherSpeed, -50);
        set_value(player(), kMotherMove1, kStateCarryEnemy);
        // An arbitrary value to follow through the throw, which must hand it to the enemy as
        // kNpcGravity.
        set_value(player(), kMotherMove3, 900);
        set_value(player(), kMotherLiftBox, 2);
        set_value(player(), kMotherAir, 1);  // no new lift looked for
        Sprite& n = enemy(500, 300);
        set_value(n, kNpcLiftable, kLiftableCarried);
        set_value(n, kNpcDecelerate, 60);
        Sprite& part = *make<Sprite>(kObject162List, 500, 300);
        // The shared id 7 ties the part to the enemy. The part starts in front of the player, so
        // finding it behind afterwards proves that the throw moved it.
        set_value(n, kNpcId, 7);
        set_value(part, kObject162Id, 7);
        part.move_front(robin());
        hold_y(c.vertical);
        press_attack();
        update_lift_and_throw(frames);
        EXPECT_EQ(value(n, kNpcLiftable), kLiftableThrown);
        EXPECT_EQ(value(n, kNpcSpeed), c.speed);
        EXPECT_EQ(value(n, kNpcSpeed2), c.speed2);
        EXPECT_EQ(value(n, kNpcGravity), 900);
        EXPECT_EQ(value(n, kNpcDecelerate), 10);
        EXPECT_EQ(value(n, kNpcDirection), -1);
        EXPECT_EQ(value(player(), kMotherMove1), kStateThrow);
        EXPECT_EQ(value(player(), kMotherLiftBox), 0);
        EXPECT_EQ(value(input(), kInputHelperAttackHeld), 20) << "the press is consumed";
        EXPECT_LT(part.get_index_in_layer(), robin().get_index_in_layer()) << "the part goes behind the player";
        for (Sprite* s : {&n, &part}) s->destroy();
        frames.process_destroy_queue();
    }
}

// Each update continues from the state the one before left, so the steps cannot be reordered.
// Forcing a frame stands in for waiting on the animation: frame 4 is mid-lift, 6 completes the
// lift and 5 ends the throw.
TEST_F(LiftTest, TheLiftRaisesTheEnemyThenCarriesItAndTheThrowEndsOnItsFifthFrame) {
    Sprite& n = enemy(500, 440);
    press_up();
    update_lift_and_throw(frames);
    ASSERT_EQ(value(player(), kMotherMove1), kStateLift);
    hold_y(0);
    robin().force_frame(4);
    set_value(player(), kMotherMove2, 6);
    update_lift_and_throw(frames);
    EXPECT_EQ(n.exact_y, 400 - 94);
    // This comes to 423, midway between 402 and the 444 stored when the lift began.
    EXPECT_DOUBLE_EQ(value(player(), kMotherY), (444.0 - 402) * 0.5 + 402) << "halfway up to the enemy";

    robin().force_frame(6);
    update_lift_and_throw(frames);
    EXPECT_EQ(value(player(), kMotherMove1), kStateCarryEnemy);
    EXPECT_EQ(value(n, kNpcLiftable), kLiftableCarried);
    EXPECT_EQ(n.exact_y, 400 - 100) << "carried overhead";
    EXPECT_EQ(player().exact_y, 400 - 8) << "the carry box's rise";

    press_attack();
    update_lift_and_throw(frames);
    ASSERT_EQ(value(player(), kMotherMove1), kStateThrow);
    EXPECT_TRUE(robin().is_animation("Throw"));
    robin().force_frame(5);
    update_lift_and_throw(frames);
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_EQ(value(player(), kMotherStop), 0);
}

}  // namespace lift_and_throw_test
