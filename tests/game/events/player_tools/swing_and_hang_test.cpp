/*
 * Takes update_swing_and_hang through a move with the wrench: an air strike near a hang point
 * becomes a swing, the swing becomes a hang or ends at a wall, and a button ends the hang. The
 * player's "move1" value carries the stage from one call to the next. The tests set up a stage by
 * hand and call the update directly, outside a tick, so each call is one step and a destroyed
 * sprite stays listed until the queue is cleared.
 */
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object89.h"
#include "game/events/mechanics/mechanics.h"
#include "tools_test_support.h"

namespace swing_and_hang_test {

using tools_test::CharacterFixture;
using tools_test::kTick;

// The player in the air at (500, 400) facing right; the wrench's reach
// centre lies at (570, 344).
class SwingTest : public CharacterFixture {
public:
    // The swing's step in one tick: 360 pixels per second.
    static constexpr double kStep = 6;

    SwingTest() {
        set_value(player(), kMotherAir, 2);
        player().set_width(40);
        player().set_height(96);
    }
    Sprite& hang_point(int x, int y) {
        Sprite& p = *make<Sprite>(kObject162List, x, y);
        set_value(p, kObject162Kind, kKindPart);
        p.set_width(16);
        p.set_height(16);
        return p;
    }
    Sprite& wall(int x, int y, float width, float height) {
        Sprite& w = *make<Sprite>(kObstacleList, x, y);
        w.set_width(width);
        w.set_height(height);
        return w;
    }
    // The air strike on frame n.
    void strike_at(int frame) {
        set_value(player(), kMotherMove1, kStateWrenchAttack);
        robin().set_animation("Wrench Attack Air");
        robin().force_frame(frame);
    }
    static bool marked(const Sprite& p) { return value(p, kObject162HangPointInUse) == 1; }
};

// The wall offsets and edges in the other tests rely on these sizes, so a change in the
// placeholder animations shows up here first.
TEST_F(SwingTest, TheFixtureSizesTheBoxes) {
    Sprite& p = hang_point(570, 344);
    ASSERT_EQ(p.get_scaled_width(), 16) << "the boxes the cases rely on";
    ASSERT_EQ(player().get_scaled_height(), 96);
}

// "stays_marked" is separate from "swings" because a solid below the point refuses the grab but
// still leaves the point marked.
struct GrabCase {
    const char* name;
    double air;
    int frame;
    int point_x, point_y;
    bool wall_below_point;
    bool wall_at_controller;
    bool swings;
    bool stays_marked;
};

class GrabTest : public SwingTest, public ::testing::WithParamInterface<GrabCase> {};

// The first row grabs; every other row changes one condition of it, so a failure names the
// condition at fault. Frames 1 and 8 lie outside the grab window and frame 3 inside it; the point
// at (570, 260) is 84 pixels above the reach centre.
const GrabCase kGrabCases[] = {
    {"InReach", 2, 3, 570, 344, false, false, true, true},
    {"OnTheGround", 0, 3, 570, 344, false, false, false, false},
    {"BeforeTheGrabFrames", 2, 1, 570, 344, false, false, false, false},
    {"AfterTheGrabFrames", 2, 8, 570, 344, false, false, false, false},
    {"OutOfReach", 2, 3, 570, 260, false, false, false, false},
    {"SolidBelowThePoint", 2, 3, 570, 344, true, false, false, true},
    {"NoRoomForTheController", 2, 3, 570, 344, false, true, false, false},
};

TEST_P(GrabTest, AGrabNeedsTheStrikeFramesInTheAirAClearPointAndRoomBelowIt) {
    const GrabCase& c = GetParam();
    set_value(player(), kMotherAir, c.air);
    // 1 means the double jump is used up. A grab must set it to 0 and a refused grab must leave it
    // as it is.
    store().insert(kDubJump, 1);
    Sprite& p = hang_point(c.point_x, c.point_y);
    // For the point at (570, 344) this block lies at (566, 376), 32 below the point. The next one
    // lies at (488, 456), the spot where the swing puts the controller.
    if (c.wall_below_point) wall(c.point_x - 4, c.point_y + 32, 8, 8);
    if (c.wall_at_controller) wall(c.point_x - 82, c.point_y + 112, 8, 8);
    strike_at(c.frame);
    update_swing_and_hang(frames);
    EXPECT_EQ(value(player(), kMotherMove1), c.swings ? kStateSwing : kStateWrenchAttack);
    EXPECT_EQ(marked(p), c.stays_marked);
    EXPECT_EQ(p.exact_y, c.point_y) << "the probe puts the point back";
    if (c.swings) {
        // 570 - 82 is 488, and one step of 6 in the same update makes it 494.
        EXPECT_EQ(value(player(), kMotherX), c.point_x - 82 + kStep) << "and the swing's first step";
        EXPECT_EQ(value(player(), kMotherY), c.point_y + 112);
        EXPECT_EQ(robin().exact_y, c.point_y + 80);
        EXPECT_EQ(value(player(), kMotherFreePos), 1);
        EXPECT_TRUE(robin().is_animation("Swing Wrench"));
        EXPECT_EQ(store().number(kDubJump), 0) << "the double jump comes back";
        EXPECT_EQ(made(kEffectsList).size(), 1u) << "the ring at the point";
    } else {
        EXPECT_EQ(store().number(kDubJump), 1);
    }
    if (c.wall_at_controller) {
        EXPECT_EQ(player().exact_x, 500) << "back at the kept position";
        EXPECT_EQ(player().exact_y, 400);
    }
}

// GoogleTest builds the test names from these, so the row names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, GrabTest, ::testing::ValuesIn(kGrabCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The points lie 10 and 50 pixels from the reach centre. The far one is made first, so that simply
// taking the first in the list would fail.
TEST_F(SwingTest, TheNearestPointInReachIsTheOneGrabbed) {
    Sprite& far = hang_point(620, 344);
    Sprite& near = hang_point(560, 344);
    strike_at(4);
    update_swing_and_hang(frames);
    EXPECT_TRUE(marked(near));
    EXPECT_FALSE(marked(far));
    EXPECT_EQ(value(player(), kMotherX), 560 - 82 + kStep);
}

TEST_F(SwingTest, TheSwingCarriesThePlayerForwardUntilAWall) {
    Sprite& p = hang_point(570, 344);
    strike_at(3);
    hold_x(1);  // forward held: no hang
    update_swing_and_hang(frames);
    ASSERT_EQ(value(player(), kMotherMove1), kStateSwing);
    update_swing_and_hang(frames);
    EXPECT_DOUBLE_EQ(value(player(), kMotherX), 488 + 2 * kStep);
    EXPECT_EQ(player().exact_x, 500);
    EXPECT_EQ(value(player(), kMotherMove1), kStateSwing);

    // A wall just beyond the next step's reach.
    wall(player().get_box_edge(2) + 3, player().get_box_edge(1), 8, 96);
    // The wall begins 3 pixels past the box and a step is 6, so the move to 506 runs into it and x
    // returns to 500.
    update_swing_and_hang(frames);
    EXPECT_DOUBLE_EQ(value(player(), kMotherX), 500) << "the step into the wall is undone";
    EXPECT_EQ(player().exact_x, 500);
    EXPECT_EQ(value(player(), kMotherMove1), kStateFree);
    EXPECT_EQ(value(player(), kMotherFreePos), 0);
    EXPECT_EQ(value(player(), kMotherMultiY), 1);
    EXPECT_TRUE(marked(p)) << "the swing's end leaves the mark to its owner";
}

// The window runs from frame 6 to frame 9; 5 and 10 fall outside it. Holding backward (-1) counts
// as letting go of forward, while 1 keeps the swing going.
TEST_F(SwingTest, ForwardLetGoInTheWindowMakesAHang) {
    struct Case {
        int frame;
        double ramp;
        bool hangs;
    };
    const Case cases[] = {{6, 0, true}, {9, -1, true}, {6, 1, false}, {5, 0, false}, {10, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.ramp);
        // The point is far from the player, so x can become 700 only by a move to the marked
        // point. The mark is set by hand because no grab runs here.
        Sprite& p = hang_point(700, 200);
        set_value(p, kObject162HangPointInUse, 1);
        set_value(player(), kMotherAir, 0);
        set_value(player(), kMotherMove1, kStateSwing);
        set_value(robin(), kRobinHanger, 0);
        robin().set_animation("Swing Wrench");
        robin().force_frame(c.frame);
        hold_x(c.ramp);
        update_swing_and_hang(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.hangs ? kStateHang : kStateSwing);
        EXPECT_EQ(robin().is_animation("Wrench Hang"), c.hangs);
        if (c.hangs) {
            EXPECT_EQ(value(player(), kMotherX), 700);
            EXPECT_EQ(value(robin(), kRobinHanger), 0);
        }
        // No tick runs here, so the queue is cleared by hand; otherwise this case's marked point
        // would still be listed in the next.
        p.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(SwingTest, AHangEndsOnAButtonFromItsTwentyFirstFrame) {
    struct Case {
        const char* name;
        int frame;
        int attack, jump, special;
        double down;
        double move1_after;
        double rise;
    };
    // With a tick of 1/60 s this is 1, the value of a counter on its first tick held. 2 * t is the
    // second tick, which is no longer a press.
    const double t = 60 * kTick;
    const Case cases[] = {
        {"attack drops", 21, 1, 0, 0, 0, kStateFree, 0},
        {"jump jumps off", 21, 0, 1, 0, 0, kStateFree, -600},
        {"jump and down drop", 22, 0, 1, 0, t, kStateFree, 0},
        {"button B drops", 21, 0, 0, 1, 0, kStateFree, 0},
        {"too early", 20, 1, 1, 1, t, kStateHang, 0},
        {"held, not pressed", 21, 0, 0, 0, 2 * t, kStateHang, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(player(), kMotherAir, 0);
        set_value(player(), kMotherMove1, kStateHang);
        set_value(player(), kMotherFreePos, 1);
        // The jump's -600 would otherwise carry over into the rows that expect 0.
        set_value(player(), kMotherSpeed2, 0);
        robin().set_animation("Wrench Hang");
        robin().force_frame(c.frame);
        set_value(input(), kInputHelperAttackHeld, c.attack * t);
        set_value(input(), kInputHelperJumpHeld, c.jump * t);
        set_value(input(), kInputHelperSpecialHeld, c.special * t);
        hold_y(c.down);
        update_swing_and_hang(frames);
        EXPECT_EQ(value(player(), kMotherMove1), c.move1_after);
        EXPECT_EQ(value(player(), kMotherSpeed2), c.rise);
        EXPECT_EQ(value(player(), kMotherFreePos), c.move1_after == kStateFree ? 0 : 1);
    }
}

}  // namespace swing_and_hang_test
