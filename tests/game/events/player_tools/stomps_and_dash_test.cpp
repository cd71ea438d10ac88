/*
 * Tests three linked moves of the player: the stomp on an enemy, the bounce that squashes it, and
 * the dash away from a wall. stomp_npcs reads from global value 19 how the player came down, then
 * either starts the bounce or flips the player off. update_stomp_bounce and update_dash carry
 * their moves on tick by tick through the player's move slots. The bounce and dash fixtures build
 * on the stomp fixture and begin with their move already started, so a test that loops over cases
 * has to reset the player and remove its enemies or walls.
 */
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object89.h"
#include "tools_test_support.h"

namespace stomps_and_dash_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// The player at (500, 400), 40 by 96, its box from its position down and
// right.
class StompTest : public CharacterFixture {
public:
    StompTest() {
        player().set_width(40);
        player().set_height(96);
        init_parameter_keys(frames);
        for (int sound : {8, 9, 13, 16, 20, 21, 62, 63}) bank.add_sound(sound);
    }
    Sprite& box(int list, int x, int y, float width, float height) {
        Sprite& s = *make<Sprite>(list, x, y);
        s.set_width(width);
        s.set_height(height);
        return s;
    }
    // The height sets only the sprite's box; the base size stays 40 by 40. The speed of 100 and
    // the enabled flag start nonzero so that a stomp can be seen to clear them.
    Sprite& enemy(int x, int y, double stompable, double hard = 0, float height = 40) {
        Sprite& npc = box(kNpcList, x, y, 40, height);
        set_value(npc, kNpcStompable, stompable);
        set_value(npc, kNpcHardStomp, hard);
        set_value(npc, kNpcWidth, 40);
        set_value(npc, kNpcHeight, 40);
        set_value(npc, kNpcEnabled, 1);
        set_value(npc, kNpcSpeed, 100);
        return npc;
    }
    void clear_npcs() {
        each_instance(frames, kNpcList, [](Sprite& npc) { npc.destroy(); });
        // Destroying only marks the enemies. The queue is processed at once so that none is left
        // for the next case to land on.
        frames.process_destroy_queue();
    }
};

TEST_F(StompTest, TheStompTestStompsOrFlipsByTheEnemyAndHowThePlayerCame) {
    struct Case {
        const char* name;
        double from;  // global value 19: 1 a fall, 2 a dive
        double stompable;
        double hard;
        int enemy_y;
        float height;
        double stomped_to;  // the enemy's "stompable" after
        bool flipped;
    };
    // The last three cases pin the reach. Tops at 361 and 360 both belong to boxes 60 high that
    // overlap the player at 400, so only the distance of the top decides. The test box covers 400
    // to 424, so an enemy at 425 is just below it.
    const Case cases[] = {
        {"a fall stomps", 1, kStompableYes, 0, 410, 40, kStompedByFall, false},
        {"a dive stomps", 2, kStompableYes, 0, 410, 40, kStompedByPound, false},
        {"a fall onto a hard enemy flips", 1, kStompableYes, 1, 410, 40, kStompableYes, true},
        {"a dive stomps a hard enemy", 2, kStompableYes, 1, 410, 40, kStompedByPound, false},
        {"an unstompable enemy flips a fall", 1, kStompableNever, 0, 410, 40, kStompableNever, true},
        {"and a dive", 2, kStompableNever, 0, 410, 40, kStompableNever, true},
        {"a top 39 pixels above is in reach", 1, kStompableYes, 0, 361, 60, kStompedByFall, false},
        {"a top 40 pixels above is not", 1, kStompableYes, 0, 360, 60, kStompableYes, false},
        {"below the 24-pixel test box", 1, kStompableYes, 0, 425, 40, kStompableYes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_player(500, 400);
        // The state has to agree with global value 19: a dive arrives in the ground pound, a fall
        // in the free state.
        set_value(player(), kMotherMove1, c.from == 2 ? kStateGroundPound : kStateFree);
        set_value(player(), kMotherSpeed2, 300);
        robin().set_animation("Falling");
        Sprite& npc = enemy(530, c.enemy_y, c.stompable, c.hard, c.height);
        // Must be set before the call, since stomp_npcs takes the way the player came from here.
        set_global(frames, kGlobalScratch19, c.from);
        stomp_npcs(frames);
        EXPECT_EQ(value(npc, kNpcStompable), c.stomped_to);
        EXPECT_EQ(player().get_scaled_height(), 96) << "the test box gives the size back";
        EXPECT_EQ(player().get_scaled_width(), 40);
        // Relies on the codes for a stomped enemy being greater than kStompableYes and on
        // kStompableNever not being so.
        const bool stomped = c.stomped_to > kStompableYes;
        EXPECT_EQ(value(player(), kMotherMove1) == kStateStompBounce, stomped);
        if (stomped) {
            EXPECT_TRUE(robin().is_animation("Stomp"));
            EXPECT_EQ(value(launcher(), kOverlayStomp), 1);
            EXPECT_EQ(value(player(), kMotherStop), 1) << "frozen";
            EXPECT_EQ(value(npc, kNpcSpeed), 0);
            EXPECT_EQ(value(npc, kNpcEnabled), 0);
        }
        EXPECT_EQ(robin().is_animation("Flip"), c.flipped);
        if (c.flipped) {
            EXPECT_EQ(value(player(), kMotherSpeed2), -450);
            // A flip first places the player 16 below the enemy's top, here 410 + 16 = 426, the
            // same offset that the bounce keeps.
            EXPECT_EQ(value(player(), kMotherY), c.enemy_y + 16);
            EXPECT_EQ(value(player(), kMotherLockJump), 1);
            EXPECT_EQ(value(player(), kMotherMove1), kStateFree) << "a flip ends a dive";
        }
        call_routine(frames, kResetPlayerState);
        clear_npcs();
    }
}

TEST_F(StompTest, AFlipIsHigherWithJumpHeld) {
    enemy(530, 410, kStompableNever);
    // The jump counter is the only difference from the flips above, which leave at -450.
    set_value(input(), kInputHelperJumpHeld, 5);
    set_global(frames, kGlobalScratch19, 1);
    stomp_npcs(frames);
    EXPECT_EQ(value(player(), kMotherSpeed2), -650);
}

TEST_F(StompTest, AStompUnderWaterOrAsAnotherCharacterDoesNothing) {
    for (int k : {kMotherWater, kMotherCharacter}) {
        SCOPED_TRACE(k);
        Sprite& npc = enemy(530, 410, kStompableYes);
        set_value(player(), k, 1);
        set_global(frames, kGlobalScratch19, 1);
        stomp_npcs(frames);
        EXPECT_EQ(value(npc, kNpcStompable), kStompableYes);
        EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
        // Cleared so that the second condition is tested alone; water left at 1 would hide a
        // missing check of the character.
        set_value(player(), k, 0);
        clear_npcs();
    }
}

// Stomps the enemy from a fall and runs the bounce until the player leaves it.
class BounceTest : public StompTest {
public:
    // Starts from the state a real stomp leaves behind: the enemy marked as stomped by a fall and
    // disabled, the player frozen in the bounce.
    BounceTest() : npc(enemy(530, 410, kStompableYes)) {
        set_global(frames, kGlobalScratch19, 1);
        stomp_npcs(frames);
    }
    void bounce_tick() {
        tick([&] {
            // The scratch value is cleared before each update, so nothing carries over from the
            // tick before.
            set_global(frames, kGlobalScratch7, 0);
            update_stomp_bounce(frames);
        });
    }
    Sprite& npc;
};

TEST_F(BounceTest, TheEnemyIsSquashedOverItsTicksAndSpringsBack) {
    // Ticks 1 to 5: 5 heights per second off the height; 6 to 12: 2.5;
    // 13 to 16: 7.5 back on. The enemy springs back and the player bounces
    // on tick 17.
    const double h = 40;
    double height = h;
    // With a height of 40 the steps are -3.33, -1.67 and +5 per tick. The height goes from 40 to
    // 23.33 after tick 5, to 11.67 after tick 12 and back to 31.67 after tick 16.
    for (int t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        bounce_tick();
        const double rate = t < 6 ? -5 : (t < 13 ? -2.5 : 7.5);
        height += h * rate * kTick;
        EXPECT_NEAR(npc.get_scaled_height(), height, 1e-3);
        // Width and height always add up to 80, so the enemy gets wider as it is pressed down, to
        // 68.33 at its flattest.
        EXPECT_NEAR(npc.get_scaled_width(), 2 * h - height, 1e-3);
        EXPECT_EQ(value(npc, kNpcStompedWait), 30);
        EXPECT_EQ(value(player(), kMotherMove1), kStateStompBounce);
        // The player is moved along with the sinking and rising top, so it has to be placed after
        // the enemy's new size is known.
        EXPECT_EQ(value(player(), kMotherY), npc.get_box_edge(1) + 16) << "standing on it";
    }
    EXPECT_EQ(plays(13).size(), 1u) << "the squash sounds once";
    bounce_tick();
    // Set back to the exact base size: another step of 5 from 31.67 would only reach 36.67.
    EXPECT_EQ(npc.get_scaled_height(), 40);
    EXPECT_EQ(npc.get_scaled_width(), 40);
    EXPECT_EQ(value(npc, kNpcStompable), kStompableYes);
    EXPECT_EQ(value(npc, kNpcEnabled), 1);
    EXPECT_EQ(value(launcher(), kOverlayStomp), 0);
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_TRUE(robin().is_animation("Flip"));
    EXPECT_EQ(value(player(), kMotherSpeed2), -500);
    EXPECT_EQ(value(player(), kMotherLockJump), 1);
}

TEST_F(BounceTest, JumpHeldBouncesHigherAndLeavesTheJumpUnlocked) {
    // Cleared first, so that the 0 expected below shows that this bounce did not lock the jump.
    set_value(player(), kMotherLockJump, 0);
    // Moves the count straight to the step where the enemy springs back, so a single tick is
    // enough.
    set_value(player(), kMotherMove4, 17);
    set_value(input(), kInputHelperJumpHeld, 30);
    bounce_tick();
    EXPECT_EQ(value(player(), kMotherSpeed2), -800);
    EXPECT_EQ(value(player(), kMotherLockJump), 0);
}

TEST_F(BounceTest, PartsFollowTheSquashUnlessTheirEnemyHasNoBaseSize) {
    // The part belongs to the enemy because both carry the number 7.
    set_value(npc, kNpcId, 7);
    Sprite& part = box(kObject162List, 0, 0, 30, 30);
    set_value(part, kObject162Id, 7);
    const float image_width = static_cast<float>(part.get_image_width());
    // A count within the first squash, so the enemy's size differs from its base and the part has
    // something to follow.
    set_value(player(), kMotherMove4, 3);
    bounce_tick();
    // A part is sized from its image and not from its current box: twice the image, times the
    // enemy's present size over its base of 40.
    EXPECT_NEAR(part.get_scaled_width(), image_width * 2 * npc.get_scaled_width() / 40, 1e-3);
    EXPECT_NEAR(part.get_scaled_height(), part.get_image_height() * 2 * npc.get_scaled_height() / 40, 1e-3);

    // No base width: the part keeps its width, which a division by 0 would
    // make infinite.
    set_value(npc, kNpcWidth, 0);
    // The tick above has resized the part, so the width is set to a known value again. The base
    // height is still 40, so the height must go on following: each axis is guarded by itself.
    part.set_width(30);
    bounce_tick();
    EXPECT_EQ(part.get_scaled_width(), 30);
    EXPECT_NEAR(part.get_scaled_height(), part.get_image_height() * 2 * npc.get_scaled_height() / 40, 1e-3);
}

// The dash on its first tick, facing right, standing.
class DashTest : public StompTest {
public:
    DashTest() {
        set_value(player(), kMotherMove1, kStateDash);
        set_value(player(), kMotherDirection, 1);
        // A count of 1 marks the first tick, the one on which the dash looks for a wall behind the
        // player.
        set_value(player(), kMotherMove2, 60 * kTick);
    }
    // Spans 380 to 460 vertically, which overlaps the player's box from 400 to 496.
    Sprite& wall(int x) { return box(kObstacleList, x, 380, 20, 80); }
    void dash_tick() {
        tick([&] {
            update_dash(frames);
            // The count goes up after the update, so the first call still sees the 1 set by the
            // constructor.
            add_value(player(), kMotherMove2, 60 * kTick);
        });
    }
};

TEST_F(DashTest, ADashNeedsAWallJustBehind) {
    struct Case {
        double direction;
        int wall_x;  // 0: none
        bool runs;
    };
    // A gap of 3 pixels is accepted and one of 5 is not. Facing left, the player's back is its
    // right edge at 540, so walls at 543 and 545 leave the same two gaps.
    const Case cases[] = {
        {1, 0, false},  {1, 477, true},  {1, 475, false},  // right: the wall ends at 497 or 495
        {-1, 0, false}, {-1, 543, true}, {-1, 545, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.wall_x);
        put_player(500, 400);
        set_value(player(), kMotherMove1, kStateDash);
        set_value(player(), kMotherMove2, 60 * kTick);
        set_value(player(), kMotherDirection, c.direction);
        Sprite* w = c.wall_x != 0 ? &wall(c.wall_x) : nullptr;
        update_dash(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.runs ? kStateDash : kStateFree);
        EXPECT_EQ(player().exact_x, 500) << "the probes put it back";
        if (c.runs) {
            EXPECT_EQ(value(player(), kMotherSpeed), c.direction * 700);
            EXPECT_EQ(value(robin(), kRobinOffY), 20);
            EXPECT_TRUE(robin().is_animation("Balance"));
        }
        call_routine(frames, kResetPlayerState);
        if (w != nullptr) w->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(DashTest, ADashCrashesIntoTheNextWallAndEndsOnTheCrashsFrame6) {
    // The first wall lets the dash start; the second, 60 pixels right of the player's right edge,
    // is the one it hits.
    wall(477);
    wall(600);
    dash_tick();
    ASSERT_EQ(value(player(), kMotherMove1), kStateDash);
    // 559 + 40 = 599, while the wall begins at 600.
    player().set_x(559);  // the movement carried it to 1 pixel short of the wall
    dash_tick();
    EXPECT_EQ(value(player(), kMotherMove3), 1);
    EXPECT_TRUE(robin().is_animation("Smackland"));
    EXPECT_EQ(value(robin(), kRobinOffY), 0);
    EXPECT_EQ(plays(9).size(), 1u);
    EXPECT_EQ(player().exact_x, 559);
    // The crash holds the player in the dash state until this frame, so the state is only free
    // after the next update.
    robin().force_frame(6);
    dash_tick();
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
}

TEST_F(DashTest, JumpKeepsTheDashSpeedWhileRunningOrOnTheCrashsFirstFrame) {
    struct Case {
        double move3;
        int frame;
        bool jumps;
    };
    // Running, the crash's first frame, and its second frame, where the jump comes too late.
    const Case cases[] = {{0, 1, true}, {1, 1, true}, {1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move3 << " " << c.frame);
        set_value(player(), kMotherMove1, kStateDash);
        // Past the first tick, so the missing wall behind the player does not end the dash before
        // the jump is looked at.
        set_value(player(), kMotherMove2, 10);
        set_value(player(), kMotherMove3, c.move3);
        set_value(player(), kMotherDirection, -1);
        set_value(robin(), kRobinOffY, c.move3 == 0 ? 20 : 0);
        robin().set_animation("Smackland");
        robin().force_frame(c.frame);
        press_button(kInputHelperJumpHeld);
        update_dash(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.jumps ? kStateFree : kStateDash);
        if (c.jumps) {
            EXPECT_EQ(value(player(), kMotherSpeed), -700);
        }
        call_routine(frames, kResetPlayerState);
    }
}

TEST_F(DashTest, ADashOffALedgeBecomesAStraightDive) {
    wall(477);
    dash_tick();
    // Set after a proper start, so the dash is already running when the ground goes away.
    set_value(player(), kMotherAir, 2);
    update_dash(frames);
    EXPECT_EQ(value(player(), kMotherMove1), kStateGroundPound);
    EXPECT_EQ(value(player(), kMotherMove2), 100);
    EXPECT_EQ(value(player(), kMotherMove4), 90);
    EXPECT_TRUE(robin().is_animation("Smackdown"));
    // The dive enters its animation at frame 9 instead of playing it from the beginning.
    EXPECT_EQ(robin().get_frame(), 9);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    EXPECT_EQ(plays(62).size(), 1u);
}

TEST_F(DashTest, TheDashSmokesOnlyWhileItRuns) {
    wall(477);
    // Called outside a tick so that the smoke is still among the new instances when made() reads
    // them.
    update_dash(frames);
    const auto smoke = made(kEffectsList);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_TRUE(smoke[0]->is_animation("Smoke 1"));
    EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90);
    // Moves the first smoke out of the new instances; otherwise the last check would find it
    // again.
    frames.commit_new_instances();

    set_value(player(), kMotherMove3, 1);
    // Moves the clock on by 1 so that the smoke timer is due, which leaves the crash as the only
    // reason for no smoke.
    frames.frame_time += 1;
    update_dash(frames);
    EXPECT_TRUE(made(kEffectsList).empty()) << "the timer is due, but the dash has crashed";
}

}  // namespace stomps_and_dash_test
