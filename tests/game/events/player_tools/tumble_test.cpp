/*
 * Runs update_tumble through its stages, which "move3" tells apart: 1 is the hop, 2 the sit and 3
 * the balance. The hop ends on landing, the sit ends once its hold is over and there is room to
 * stand, and a button or a hurt during the balance goes back to the hop. "move5" holds the
 * direction of the push and "move4" the ticks of the hold. The tests enter a stage by setting
 * these values and the animation, then run a tick in which the speed is set before the update can
 * change it.
 */
#include "game/definitions/values/object89.h"
#include "tools_test_support.h"

namespace tumble_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// The tumble entered facing left at (500, 400), 40 by 96.
class TumbleTest : public CharacterFixture {
public:
    TumbleTest() {
        player().set_width(40);
        player().set_height(96);
        set_value(player(), kMotherDirection, -1);
        set_value(player(), kMotherMove1, kStateTumble);
        for (int sound : {13, 79}) bank.add_sound(sound);
    }
    // One run of the group as the wrench root runs it: the push's speed set
    // first.
    void run() {
        // With "move5" at -1 the speed is -150 before the update, so the -500 of the hop and the
        // -65 of the resisted push are the update's own work.
        tick([&] {
            set_value(player(), kMotherSpeed, value(player(), kMotherMove5) * 150);
            set_global(frames, kGlobalCounter, 0);
            update_tumble(frames);
        });
    }
    double move3() { return value(player(), kMotherMove3); }
    // Sitting at frame n of "Thump Sit".
    void sitting(int frame) {
        set_value(player(), kMotherMove3, 2);
        robin().set_animation("Thump Sit");
        robin().force_frame(frame);
    }
    void balancing() {
        set_value(player(), kMotherMove1, kStateTumble);
        set_value(player(), kMotherMove5, -1);
        set_value(player(), kMotherMove3, 3);
        robin().set_animation("Balance");
    }
};

TEST_F(TumbleTest, TheTumbleHopsForwardAndLandsSitting) {
    const int randoms = count(kRandomsList);
    run();
    EXPECT_EQ(move3(), 1);
    EXPECT_EQ(value(player(), kMotherMove5), -1);
    EXPECT_EQ(value(player(), kMotherSpeed2), 200);
    EXPECT_EQ(value(player(), kMotherY), 400 - 32);
    EXPECT_EQ(player().exact_y, 368);
    EXPECT_EQ(value(player(), kMotherStop), 1) << "frozen";
    EXPECT_TRUE(robin().is_animation("Stills"));
    EXPECT_EQ(robin().get_frame(), 8);
    EXPECT_EQ(count(kRandomsList), randoms + 1) << "the burst at the hop";

    // Nothing in this test moves the player through the air, so it sets the air value itself: 2
    // keeps the hop going and 0 is the landing.
    set_value(player(), kMotherAir, 2);
    run();
    EXPECT_EQ(value(player(), kMotherSpeed), -500);
    EXPECT_EQ(player().get_scaled_height(), 32);
    EXPECT_EQ(move3(), 1);
    set_value(player(), kMotherAir, 0);
    run();
    EXPECT_EQ(move3(), 2);
    EXPECT_TRUE(robin().is_animation("Thump Sit"));
    EXPECT_EQ(plays(13).size(), 1u);
}

TEST_F(TumbleTest, TheSitHoldsAtFrame9ForItsTicksAndUntilThereIsHeadroom) {
    struct Case {
        const char* name;
        double held;  // ticks already held at frame 9
        int wall_y;   // 0: none; else the top of a wall over the player
        bool gets_up;
    };
    // 28 and 29 are the two sides of the hold's limit. The walls are 12 high, so their lower edges
    // lie at 372, which blocks the standing box, and at 352, which leaves it room.
    const Case cases[] = {
        {"too soon", 28, 0, false},
        {"long enough", 29, 0, true},
        {"a ceiling in the way", 60, 360, false},
        {"a ceiling just clear", 60, 340, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_player(500, 400);
        sitting(9);
        set_value(player(), kMotherMove4, c.held);
        Sprite* wall = nullptr;
        if (c.wall_y != 0) {
            wall = make<Sprite>(kObstacleList, 480, c.wall_y);
            wall->set_width(80);
            wall->set_height(12);
        }
        run();
        EXPECT_EQ(robin().get_frame(), c.gets_up ? 10 : 9);
        EXPECT_EQ(player().get_scaled_height(), c.gets_up ? 96 : 32);
        EXPECT_EQ(player().exact_y, 400) << "the headroom probe puts it back";
        if (wall != nullptr) wall->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(TumbleTest, TheEndOfGettingUpStartsTheBalance) {
    sitting(14);
    // Any value but 0 would do, so that the reset to 0 can be seen. Frame 14, forced above, is the
    // last of "Thump Sit".
    set_value(player(), kMotherMove4, 40);
    run();
    EXPECT_EQ(move3(), 3);
    EXPECT_EQ(value(player(), kMotherMove4), 0);
    EXPECT_TRUE(robin().is_animation("Balance"));
}

// Holding right against a push to the left takes 85 off its speed, from -150 to -65. balancing()
// does not set the direction, so the cutscene row, which follows the one that turned the player
// right, also shows the update turning it back left.
TEST_F(TumbleTest, HoldingAgainstThePushSlowsItAndRuns) {
    struct Case {
        const char* name;
        double ramp;
        double cutscene;
        double speed;
        double direction;
        const char* animation;
    };
    // The push goes left ("move5" -1).
    const Case cases[] = {
        {"nothing held", 0, 0, -150, -1, "Balance"},
        {"with the push", -5, 0, -150, -1, "Balance"},
        {"against it", 5, 0, -65, 1, "Running"},
        {"against it in a cutscene", 5, 1, -150, -1, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        balancing();
        // This replaces "Balance" so that the rows show what the update itself sets; in the
        // cutscene it leaves "Idle" alone.
        robin().set_animation("Idle");
        set_value(player(), kMotherCutscene, c.cutscene);
        set_value(input(), kInputHelperHorizontalRamp, c.ramp);
        run();
        EXPECT_EQ(move3(), 3);
        EXPECT_EQ(value(player(), kMotherSpeed), c.speed);
        EXPECT_EQ(value(player(), kMotherDirection), c.direction);
        EXPECT_TRUE(robin().is_animation(c.animation)) << robin().get_animation_name();
    }
}

TEST_F(TumbleTest, AButtonOrAHurtStartsTheTumbleOverOnlyWhileBalancing) {
    struct Case {
        const char* name;
        double state;  // "move3"
        int counter;   // pressed this tick, or -1
        bool hurt;
        double cutscene;
        bool restarts;
    };
    const Case cases[] = {
        {"jump", 3, kInputHelperJumpHeld, false, 0, true},
        {"down", 3, kInputHelperVerticalRamp, false, 0, true},
        {"special", 3, kInputHelperSpecialHeld, false, 0, true},
        {"attack", 3, kInputHelperAttackHeld, false, 0, true},
        {"the extra button", 3, kInputHelperExtraHeld, false, 0, true},
        {"hurt", 3, -1, true, 0, true},
        {"nothing", 3, -1, false, 0, false},
        {"jump while hopping", 1, kInputHelperJumpHeld, false, 0, false},
        {"jump while sitting", 2, kInputHelperJumpHeld, false, 0, false},
        {"jump in a cutscene", 3, kInputHelperJumpHeld, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_player(500, 400);
        balancing();
        set_value(player(), kMotherMove3, c.state);
        // In the air the hopping row cannot land and change its stage on its own.
        set_value(player(), kMotherAir, 2);
        robin().set_animation("Thump Sit");
        // Frame 3 comes before the hold at frame 9, so the sitting row does not get up in this
        // run.
        robin().force_frame(3);
        set_value(player(), kMotherCutscene, c.cutscene);
        if (c.counter >= 0) press_button(c.counter);
        // The key counts by being present, even with the value 0, so it has to be removed after
        // the case.
        if (c.hurt) store().insert(kHurted, 0);
        run();
        // "move3" alone would not do, because the hopping row already starts at 1; the rise from
        // 400 to 368 is what shows a new hop.
        EXPECT_EQ(move3() == 1 && value(player(), kMotherY) == 368, c.restarts);
        if (c.restarts) {
            EXPECT_EQ(value(player(), kMotherDirection), -1) << "the way it began";
        }
        if (c.counter >= 0) set_value(input(), c.counter, 0);
        if (c.hurt) store().remove(kHurted);
    }
}

}  // namespace tumble_test
