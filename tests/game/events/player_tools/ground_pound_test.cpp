/*
 * Checks the pound from its start through the aimed dive to the landing, by setting the player up
 * in one phase and running update_ground_pound once or twice. kMotherMove1 holds the state,
 * kMotherMove2 reaches 100 when the dive is under way, kMotherMove4 is its angle in degrees with
 * 90 straight down, and kMotherMove3 becomes 1 on landing. The table tests reuse one level, so
 * their rows must put back the player, the input and the store and destroy their sprites before
 * the next row begins.
 */
#include <cmath>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/events/mechanics/mechanics.h"
#include "tools_test_support.h"

namespace ground_pound_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// The player falling at (500, 400), 40 by 96, down held.
class PoundTest : public CharacterFixture {
public:
    // Falling with down held is half of what a start needs; a test has only to press jump and
    // leave the way below clear.
    PoundTest() {
        player().set_width(40);
        player().set_height(96);
        set_value(player(), kMotherAir, 2);
        hold_y(1);
    }
    Sprite& box(int list, int x, int y, float width, float height) {
        Sprite& s = *make<Sprite>(list, x, y);
        s.set_width(width);
        s.set_height(height);
        return s;
    }
    Sprite& prop(double kind, int x, int y) {
        Sprite& p = box(kObject162List, x, y, 40, 40);
        set_value(p, kObject162Kind, kind);
        return p;
    }
    void press_jump() { press_button(kInputHelperJumpHeld); }
    // The dive under way, straight down.
    void diving() {
        // Skips the start and the aiming: with Move2 already at 100 the next update moves the
        // player along the angle in Move4.
        set_value(player(), kMotherMove1, kStateGroundPound);
        set_value(player(), kMotherMove2, 100);
        set_value(player(), kMotherMove4, 90);
        robin().set_animation("Smackdown");
        robin().force_frame(10);
    }
};

// Each row changes one condition from the clear case. Of the two props, only the platform kind
// blocks the start; the red block does not.
TEST_F(PoundTest, APoundStartsOnlyWithClearanceBelowAndNothingHoldingItBack) {
    struct Case {
        const char* name;
        int below;  // 0 nothing, else the list of what lies in the probe
        double kind;
        const StoreKey* key;
        bool down;
        bool stomp_under_way;
        bool starts;
    };
    const int obstacle = kObstacleList;
    const Case cases[] = {
        {"clear", 0, 0, nullptr, true, false, true},
        {"down not held", 0, 0, nullptr, false, false, false},
        {"a wall below", obstacle, 0, nullptr, true, false, false},
        {"ground below", kPlatformList, 0, nullptr, true, false, false},
        {"a platform below", kObject162List, kKindPlatform, nullptr, true, false, false},
        {"another prop below", kObject162List, kKindRedBlock, nullptr, true, false, true},
        {"kickbacking", 0, 0, &kKickbacking, true, false, false},
        {"nogroundpound", 0, 0, &kNoGroundPound, true, false, false},
        {"a stomp under way", 0, 0, nullptr, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_player(500, 400);
        set_value(player(), kMotherAir, 2);
        set_value(player(), kMotherMove1, kStateFree);
        set_value(player(), kMotherStop, 0);
        hold_y(c.down ? 1 : 0);
        set_value(launcher(), kOverlayStomp, c.stomp_under_way ? 1 : 0);
        Sprite* thing = nullptr;
        if (c.below != 0) {
            // The thing lies 10 below the player's position, where the clearance probe looks. The
            // kind is written only for props, as the other lists are told apart by the list alone.
            thing = &box(c.below, 500, 400 + 10, 40, 4);
            if (c.below == kObject162List) set_value(*thing, kObject162Kind, c.kind);
        }
        // Either key holds the pound back just by being in the store, so it has to be removed
        // again after the row.
        if (c.key != nullptr) store().insert(*c.key, 30);
        press_jump();
        update_ground_pound(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.starts ? kStateGroundPound : kStateFree);
        EXPECT_EQ(player().get_scaled_height(), 96) << "the probes give the height back";
        EXPECT_EQ(player().exact_y, 400);
        if (c.starts) {
            EXPECT_TRUE(robin().is_animation("Smackdown"));
            EXPECT_EQ(value(player(), kMotherStop), 1);
        }
        // A pound that did start is taken back here, or the next row would begin in the pound
        // state.
        call_routine(frames, kResetPlayerState);
        if (thing != nullptr) thing->destroy();
        if (c.key != nullptr) store().remove(*c.key);
        frames.process_destroy_queue();
    }
}

TEST_F(PoundTest, APoundFloorStandsAtHomeOnlyInsideTheGroup) {
    // The floor rests at (0, -200), far from the player, and its work position (500, 410) is the
    // spot where the wall blocks in the table above. The start is refused, so the floor must have
    // stood there during the update, and the checks at the end show it back at rest.
    Sprite& floor = box(kSolidBlockList, 0, -200, 40, 4);
    set_value(floor, kSolidBlockTag, kSolidBlockPoundFloor);
    set_value(floor, kSolidBlockWorkX, 500);
    set_value(floor, kSolidBlockWorkY, 410);
    press_jump();
    update_ground_pound(frames);
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree) << "the floor at home blocks the start";
    EXPECT_EQ(floor.exact_x, 0);
    EXPECT_EQ(floor.exact_y, -200);
}

TEST_F(PoundTest, TheDiveAimsAtAStompableEnemyInItsWindowElseStraightDown) {
    struct Case {
        int dx, dy;
        double stompable;
        double angle;
    };
    // The enemies are 40 tall: the aim is at their y - 40 + 40.
    const Case cases[] = {
        {0, 200, kStompableYes, 90},
        {50, 200, kStompableYes, std::atan2(200.0, 50.0) * 57.29577951308232},
        {-50, 200, kStompableYes, std::atan2(200.0, -50.0) * 57.29577951308232},
        {90, 40, kStompableYes, 90},   // steeper than 45 degrees off: straight down
        {100, 200, kStompableYes, 90},  // outside the window
        {0, 460, kStompableYes, 90},    // too deep
        {0, 200, kStompedByFall, 90},   // not stompable now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        put_player(500, 400);
        set_value(player(), kMotherMove1, kStateGroundPound);
        set_value(player(), kMotherMove2, 30);
        set_value(player(), kMotherMove3, 0);
        robin().set_animation("Smackdown");
        robin().force_frame(9);
        // Down is released on purpose: once the pound has started, the dive goes on without it.
        hold_y(0);
        Sprite& npc = box(kNpcList, 500 + c.dx, 400 + c.dy, 40, 40);
        set_value(npc, kNpcStompable, c.stompable);
        update_ground_pound(frames);
        EXPECT_EQ(value(player(), kMotherMove2), 100);
        EXPECT_NEAR(value(player(), kMotherMove4), c.angle, 1e-9);
        // The update that picks the angle also makes the first step, at 1600 units a second;
        // straight down the cosine is 0 and x stays at 500.
        EXPECT_NEAR(player().exact_x, 500 + 1600 * kTick * cos_degrees(c.angle), 1e-9);
        npc.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(PoundTest, AWallUndoesTheSidewaysStepOfTheDive) {
    diving();
    // At 60 degrees the step leans to the right, into the wall. The sideways part is undone alone
    // and the downward part, the sine of the angle, is kept in full, so a wall cannot stop the
    // fall.
    set_value(player(), kMotherMove4, 60);
    box(kObstacleList, 541, 380, 20, 200);
    update_ground_pound(frames);
    EXPECT_NEAR(player().exact_x, 500, 1e-9);
    EXPECT_NEAR(player().exact_y, 400 + 1600 * kTick * sin_degrees(60), 1e-9) << "it keeps falling";
}

TEST_F(PoundTest, TheLandingShakesTheCameraMakesItsBlastAndNotesAFreshAttack) {
    struct Case {
        double attack;
        bool noted;
    };
    // Only the attack held at 3 counts as fresh: 0 is no attack and 10 is already too old. Noting
    // it raises the hold to 10, so the same press is not taken as fresh again.
    const Case cases[] = {{0, false}, {3, true}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        put_player(500, 400);
        diving();
        set_value(player(), kMotherMove3, 0);
        set_value(camera(frames), kScrollShake, 0);
        Sprite& ground = box(kPlatformList, 480, 440, 200, 40);
        set_value(input(), kInputHelperAttackHeld, c.attack);
        update_ground_pound(frames);
        EXPECT_EQ(value(player(), kMotherMove3), 1);
        EXPECT_TRUE(store().has(kBirdstomp));
        EXPECT_TRUE(robin().is_animation("Smackland"));
        EXPECT_EQ(value(camera(frames), kScrollShake), 10);
        EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
        const auto blasts = made(kRandomsList);
        // An ASSERT, because the next line reads the first element and must not run on an empty
        // list.
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(value(*blasts[0], kRandomsType), 5);
        EXPECT_EQ(store().has(kPoundWithAttack), c.noted);
        if (c.noted) {
            EXPECT_EQ(value(input(), kInputHelperAttackHeld), 10);
        }
        frames.commit_new_instances();

        // The note about the attack lasts for one run, so whatever wants it has to read it before
        // the next update.
        update_ground_pound(frames);
        EXPECT_FALSE(store().has(kPoundWithAttack)) << "gone on the next run";
        ground.destroy();
        // Removed by hand, or the next row would find the key without having landed.
        store().remove(kBirdstomp);
        call_routine(frames, kResetPlayerState);
        frames.process_destroy_queue();
    }
}

TEST_F(PoundTest, BlocksBreakAndSwitchesPressOnlyOutsideCollisionRectangles) {
    for (bool in_rectangle : {false, true}) {
        SCOPED_TRACE(in_rectangle);
        put_player(500, 400);
        diving();
        set_value(player(), kMotherMove3, 0);
        Sprite& block = prop(kKindRedBlock, 500, 430);
        // The floor belongs to the block only through the shared number 9. It stands at (900,
        // 900), out of the dive's reach, so it can only go by way of its owner.
        set_value(block, kObject162Id, 9);
        Sprite& floor = box(kSolidBlockList, 900, 900, 10, 10);
        set_value(floor, kSolidBlockOwner, 9);
        Sprite& pad = prop(kKindBouncePad, 500, 430);
        // A small rectangle of 4 by 4 near the props is enough to keep the pound from acting on
        // either of them.
        Sprite* rect = in_rectangle ? &box(kObstacleList, 510, 450, 4, 4) : nullptr;
        update_ground_pound(frames);
        EXPECT_EQ(value(block, kObject162PoundHit), in_rectangle ? 0 : 1);
        EXPECT_EQ(value(pad, kObject162PoundHit), in_rectangle ? 0 : 1);
        EXPECT_EQ(value(pad, kObject162SwitchPressed), in_rectangle ? 0 : 1);
        // The flag is read before process_destroy_queue runs, while the floor's reference can
        // still be used.
        EXPECT_EQ((floor.flags & FrameObject::kDestroyed) != 0, !in_rectangle) << "the block's floor goes with it";
        for (Sprite* s : {&block, &pad, rect}) {
            if (s != nullptr) s->destroy();
        }
        // In the other case the update has already destroyed the floor, so it is cleared up by
        // hand only here.
        if (in_rectangle) floor.destroy();
        call_routine(frames, kResetPlayerState);
        frames.process_destroy_queue();
    }
}

}  // namespace ground_pound_test
