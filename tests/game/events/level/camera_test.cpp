/*
 * Tests the level camera and the minimap marks that depend on it. Most tests place the player, set
 * scroll values on the camera sprite and run update_camera_and_minimap for a tick; others call a
 * single step, such as follow_player, limit_camera or slide_camera, to see it alone. The view is
 * 1280 by 720, so the camera's centre stays 640 and 360 away from the frame's edges. Scroll values
 * are both input and result: several are requests that the code resets once it has handled them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "level_test_support.h"
#include "runtime/array.h"

namespace camera_test {

using level_test::EventFixture;

class CameraTest : public ::testing::Test, public EventFixture {
protected:
    // The room counts as already started, so room-start resets stay out of the way unless a test
    // sets the flag back to 0. The frame is two views wide and two high, and "3,4" is the room's
    // origin on the minimap.
    CameraTest() {
        enter_level();
        frames.set_frame_size(2560, 1440);
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrMapPosition, "3,4");
        set_value(level_controller(frames), kLevelControllerOnMap, 0);
    }

    Sprite& cam() { return camera(frames); }
    double cv(int k) { return value(cam(), k); }
    Sprite& player() { return player_controller(frames); }
    Value& map_cell() { return value_cell(level_controller(frames), kLevelControllerMapCell); }

    // Made on first use, so a test that never calls it runs without a minimap array.
    // marked_cells() and clear_minimap() use the pointer directly and need this call first.
    Array* minimap() {
        if (minimap_ == nullptr) {
            minimap_ = make<Array>(kMinimapList, 0, 0, 0);
            minimap_->resize(100, 101, 1);
        }
        return minimap_;
    }

    // Lists the cells holding exactly 1, counted from 1 and ordered by x and then y, so an
    // expected list has to be in that order.
    std::vector<std::pair<int, int>> marked_cells() {
        std::vector<std::pair<int, int>> out;
        for (int x = 1; x <= minimap_->x_size; ++x) {
            for (int y = 1; y <= minimap_->y_size; ++y) {
                if (minimap_->get_2d(x, y).number_field() == 1.0) out.emplace_back(x, y);
            }
        }
        return out;
    }

    void clear_minimap() { minimap_->fill_number(0); }

    Array* minimap_ = nullptr;
};

struct CellCase {
    double x;
    double y;
    int cell;
};

TEST_F(CameraTest, MapCellsAreScreensFifteenToARowFromOne) {
    // A cell is 1280 wide and 720 high, and the rows are counted from y = 48. (2560, 1488) is
    // column 2560 / 1280 = 2 and row (1488 - 48) / 720 = 2, both from 0, so cell 2 * 15 + 2 + 1 =
    // 33. Above 48 the first row still applies.
    const CellCase cases[] = {
        {1279, 767, 1}, {1280, 48, 2}, {0, 768, 16}, {0, 47, 1}, {19199, 48, 15}, {2560, 1488, 33},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(map_cell_at(frames, c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST_F(CameraTest, AViewOfNoSizeGivesCellsOfTheFirstColumnOrRow) {
    // Globals 25 and 26 give the cell's width and height. With a width of 0 the column counts as
    // 0, leaving row 1: cell 16. With the height 0 as well the row is also 0: cell 1.
    set_global(frames, 25, 0);
    EXPECT_EQ(map_cell_at(frames, 5000, 768), 16);
    set_global(frames, 26, 0);
    EXPECT_EQ(map_cell_at(frames, 5000, 5000), 1);
}

TEST_F(CameraTest, EnteringACellMarksItOnTheMinimapFromTheRoomsOrigin) {
    minimap();
    // Each entry pairs with the mark at the same index. For cell 16 the remainder is 1 and the
    // quotient 1, so the mark is (3 - 1 + 1, 4 + 1) = (3, 5).
    const CellCase cases[] = {{100, 100, 1}, {1400, 100, 2}, {100, 800, 16}, {18000, 100, 15}};
    // Origin (3, 4): cell c marks (3 - 1 + c mod 15, 4 + c / 15).
    const std::pair<int, int> marks[] = {{3, 4}, {4, 4}, {3, 5}, {2, 5}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].cell);
        clear_minimap();
        player().set_position(cases[i].x, cases[i].y);
        update_camera_and_minimap(frames);
        EXPECT_EQ(map_cell().number_field(), cases[i].cell);
        EXPECT_EQ(value(level_controller(frames), kLevelControllerLastCell), cases[i].cell);
        EXPECT_EQ(marked_cells(), (std::vector<std::pair<int, int>>{marks[i]}));
    }
    // The player has not moved, so the cell equals the last one stored and the emptied minimap
    // stays empty.
    clear_minimap();
    update_camera_and_minimap(frames);
    EXPECT_TRUE(marked_cells().empty()) << "marked only when the cell changes";
}

TEST_F(CameraTest, SkiproomSuppressesMarkingForExactlyOneTick) {
    minimap();
    player().set_position(100, 100);
    // The request lasts one tick and is reset to 0, but the cell is still stored as the last one.
    // That is why standing still marks nothing afterwards, and only the move to the next cell
    // does.
    set_value(cam(), kScrollSkipRoom, 1);
    update_camera_and_minimap(frames);
    EXPECT_TRUE(marked_cells().empty());
    EXPECT_EQ(cv(kScrollSkipRoom), 0.0);
    update_camera_and_minimap(frames);
    EXPECT_TRUE(marked_cells().empty()) << "the cell was taken as seen";
    player().set_position(1400, 100);
    update_camera_and_minimap(frames);
    EXPECT_EQ(marked_cells(), (std::vector<std::pair<int, int>>{{4, 4}}));
}

TEST_F(CameraTest, AScenePlayingKeepsTheMinimapUnmarkedUnlessSkiproom2) {
    minimap();
    set_value(player(), kMotherCutscene, 1);
    player().set_position(100, 100);
    update_camera_and_minimap(frames);
    EXPECT_TRUE(marked_cells().empty());
    set_value(cam(), kScrollSkipRoom2, 1);
    // Marking needs a change of cell, so the player has to move as well as skiproom2 being set.
    player().set_position(1400, 100);
    update_camera_and_minimap(frames);
    EXPECT_EQ(marked_cells().size(), 1u);
}

TEST_F(CameraTest, RoomStartClearsTheOffsetsAndMarksTheCell) {
    minimap();
    set_global(frames, kGlobalRoomStarted, 0);
    // The 7s stand for offsets left from the room before; the room's first tick has to clear all
    // six.
    for (int k : {kScrollXOff, kScrollYOff, kScrollXOffRobin, kScrollYOffRobin, kScrollNoNewX, kScrollNoNewY}) {
        set_value(cam(), k, 7);
    }
    player().set_position(1400, 800);
    update_camera_and_minimap(frames);
    for (int k : {kScrollXOff, kScrollYOff, kScrollXOffRobin, kScrollYOffRobin, kScrollNoNewX, kScrollNoNewY}) {
        EXPECT_EQ(cv(k), 0.0) << k;
    }
    // (1400, 800) is column 1 and row 1, so cell 1 * 15 + 1 + 1 = 17, and the mark is (3 - 1 + 2,
    // 4 + 1) = (4, 5).
    EXPECT_EQ(map_cell().number_field(), 17);
    EXPECT_EQ(marked_cells(), (std::vector<std::pair<int, int>>{{4, 5}}));
}

TEST_F(CameraTest, TheCameraEasesTowardThePlayerWithinItsLimits) {
    cam().set_position(640, 360);
    player().set_position(2000, 400);
    update_camera_and_minimap(frames);
    // Limits left 0 are filled from the frame: 640 .. 1920 and 360 .. 1080.
    EXPECT_EQ(cv(kScrollLeft), 640);
    EXPECT_EQ(cv(kScrollRight), 1920);
    EXPECT_EQ(cv(kScrollGoX), 1920);
    // The player is at 400, below the top limit of 360, so the target must lie some way above the
    // player before it is clamped.
    EXPECT_EQ(cv(kScrollGoY), 360) << "the target is clamped to the top";
    // A tick covers 10 / 60 of the remaining way: 1280 / 6 is about 213, which takes the camera
    // from 640 to about 853.
    EXPECT_DOUBLE_EQ(cam().exact_x, 640 + (1920 - 640) * 10 / 60.0);
    EXPECT_DOUBLE_EQ(cam().exact_y, 360);
    // The scroll request is the view's left edge, so half the view is taken off the centre; the
    // 0.5 is there for rounding.
    EXPECT_EQ(frames.requested_scroll_x, double_to_int(cam().exact_x + 0.5 - 640));

    // Running ("move1" 8) doubles the speed.
    set_value(player(), kMotherMove1, 8);
    const double x = cam().exact_x;
    update_camera_and_minimap(frames);
    EXPECT_DOUBLE_EQ(cam().exact_x, x + (1920 - x) * 20 / 60.0);
}

TEST_F(CameraTest, CrossedLimitsLeaveTheTargetAtRightAndBottom) {
    set_value(cam(), kScrollLeft, 1000);
    set_value(cam(), kScrollRight, 900);
    set_value(cam(), kScrollTop, 700);
    set_value(cam(), kScrollBottom, 600);
    player().set_position(100, 100);
    // Called directly, because the full update would first fit the limits to the frame. The target
    // is raised to 1000 by the left limit and then cut to 900 by the right one, so the limit
    // applied last wins; top and bottom work the same way.
    follow_player(frames);
    EXPECT_EQ(cv(kScrollGoX), 900);
    EXPECT_EQ(cv(kScrollGoY), 600);
}

TEST_F(CameraTest, TheZoneLimitsAreClampedToTheFrame) {
    struct Case {
        double scaling_mode;
        double left;
        double right;
    };
    // The scaling mode changes the width of the view: half of it is 640 in mode 1 and 480 in mode
    // 0, which gives 2560 - 480 = 2080 on the right. The height is the same in both, so top and
    // bottom do not change.
    for (const Case& c : {Case{1, 640, 1920}, Case{0, 480, 2080}}) {
        set_global(frames, kGlobalScalingMode, c.scaling_mode);
        // Set again for each case, because limit_camera writes the clamped limits back.
        for (int k : {kScrollLeft, kScrollTop}) set_value(cam(), k, -5000);
        for (int k : {kScrollRight, kScrollBottom}) set_value(cam(), k, 5000);
        limit_camera(frames);
        EXPECT_EQ(cv(kScrollLeft), c.left);
        EXPECT_EQ(cv(kScrollRight), c.right);
        EXPECT_EQ(cv(kScrollTop), 360);
        EXPECT_EQ(cv(kScrollBottom), 1080);
    }
}

TEST_F(CameraTest, WhilePausedTheCameraStaysButStillBobs) {
    cam().set_position(700, 500);
    player().set_position(1500, 900);
    set_value(cam(), kScrollMode, 1);
    set_value(cam(), kScrollShakeRandY, 9);
    set_global(frames, kGlobalPause, 1);
    update_camera_and_minimap(frames);
    EXPECT_EQ(cam().exact_x, 700);
    // The bob's phase moves on by 2 degrees even in a pause, and its offset still goes into the
    // requested scroll, unlike the shake offset of 9.
    EXPECT_DOUBLE_EQ(cv(kScrollModeVar), 2);
    EXPECT_EQ(frames.requested_scroll_y, double_to_int(500 + cv(kScrollYOff) + 0.5 - 360)) << "no shake offset";

    set_global(frames, kGlobalPause, 0);
    working(frames).insert(kNewPause, 1);
    // Set again so that the offset is not 0 going into this tick, whatever the paused tick left in
    // it. The camera itself moves again here, since the pause has only been asked for.
    set_value(cam(), kScrollShakeRandY, 9);
    const double y = cam().exact_y;
    update_camera_and_minimap(frames);
    EXPECT_EQ(frames.requested_scroll_y, double_to_int(cam().exact_y + cv(kScrollYOff) + 0.5 - 360))
        << "no shake offset while a pause is asked for";
    EXPECT_NE(cam().exact_y, y);
}

TEST_F(CameraTest, BobbingFollowsASineOfTwoDegreesATickAndWraps) {
    set_value(cam(), kScrollMode, 1);
    // The phase is advanced before the sine is taken, so 178 is tested as 180. A plain double sine
    // of 180 degrees is about 1.2e-16 and would not give exactly 0.
    set_value(cam(), kScrollModeVar, 178);
    update_camera_and_minimap(frames);
    EXPECT_EQ(cv(kScrollModeVar), 180);
    EXPECT_EQ(cv(kScrollYOff), 0.0) << "exactly 0 at half a turn";
    // 88 + 2 = 90 is the top of the sine and shows the full height of 6.
    set_value(cam(), kScrollModeVar, 88);
    update_camera_and_minimap(frames);
    EXPECT_DOUBLE_EQ(cv(kScrollYOff), 6.0);
    set_value(cam(), kScrollModeVar, 358);
    update_camera_and_minimap(frames);
    EXPECT_EQ(cv(kScrollModeVar), 0);
    // Turning the mode off must also clear the offset, or the view would stay shifted by the last
    // bob.
    set_value(cam(), kScrollMode, 0);
    update_camera_and_minimap(frames);
    EXPECT_EQ(cv(kScrollYOff), 0.0);
}

TEST_F(CameraTest, AShakeOfThirtyLastsThirtyTicksAndAlternatesItsSign) {
    set_value(cam(), kScrollShake, 30);
    set_value(cam(), kScrollShakeVel, 10);
    set_value(cam(), kScrollShakeVel2, 60);
    std::vector<double> offsets;
    int ticks = 0;
    for (; ticks < 40; ++ticks) {
        update_camera_shake(frames);
        // The 30th call brings the counter to 0 and leaves the loop before ticks is raised, so 30
        // calls read as 29.
        if (cv(kScrollShaker) <= 0) break;
        offsets.push_back(cv(kScrollShakeRandY));
        // The request is used up by the first call; if it stayed, it would restart the counter on
        // each tick.
        ASSERT_EQ(cv(kScrollShake), 0.0);
    }
    EXPECT_NEAR(ticks, 29, 1);
    ASSERT_GE(offsets.size(), 6u);
    // The factor is -1 for two ticks, then 2 for two ticks, and so on.
    EXPECT_LT(offsets[0], 0);
    EXPECT_LT(offsets[1], 0);
    EXPECT_GT(offsets[2], 0);
    EXPECT_GT(offsets[3], 0);
    EXPECT_LT(offsets[4], 0);
    // The amplitude starts at 10 and loses 60 / 60 = 1 a tick. The first offset is -(9 + 4) = -13,
    // and the third, with the factor 2, is 2 * (7 + 4) = 22.
    EXPECT_DOUBLE_EQ(offsets[0], -(10 - 1 + 4));
    EXPECT_DOUBLE_EQ(offsets[2], 2 * (10 - 3 + 4));
    // Over: the offset and amplitude are gone, the decay back to its default.
    EXPECT_EQ(cv(kScrollShakeRandY), 0.0);
    EXPECT_EQ(cv(kScrollShakeVel), 0.0);
    EXPECT_EQ(cv(kScrollShakeVel2), 180.0);
}

TEST_F(CameraTest, AShakeRequestOnlyExtendsAndMinusOneStops) {
    // The longer of the remaining time and the request is kept, and then the tick is taken off:
    // max(20, 10) - 1 = 19.
    set_value(cam(), kScrollShaker, 20);
    set_value(cam(), kScrollShake, 10);
    update_camera_shake(frames);
    EXPECT_EQ(cv(kScrollShaker), 19) << "a shorter request does not shorten it";
    set_value(cam(), kScrollShake, -1);
    update_camera_shake(frames);
    EXPECT_EQ(cv(kScrollShaker), 0.0);
    EXPECT_EQ(cv(kScrollShakeRandY), 0.0);
}

TEST_F(CameraTest, WithATimeScaleOfZeroTheShakePhaseIsLostButNothingBreaks) {
    time_scale = 0.0f;
    set_value(cam(), kScrollShake, 10);
    update_camera_shake(frames);
    EXPECT_TRUE(std::isnan(cv(kScrollShakeDir)));
    update_camera_shake(frames);
    // The phase was NaN going into this second update, yet the x offset comes out as a definite
    // number.
    EXPECT_EQ(cv(kScrollShakeRandX), -1.0);
}

TEST_F(CameraTest, ForcedAndSlidingPositionsMoveTheCamera) {
    // A forced position takes effect at once, without easing. It also becomes the scroll position
    // and the goal, so the camera does not drift back, and the request is reset to 0.
    set_value(cam(), kScrollForceX, 900);
    set_value(cam(), kScrollForceY, 450);
    apply_forced_camera_position(frames);
    EXPECT_EQ(cam().exact_x, 900);
    EXPECT_EQ(cam().exact_y, 450);
    EXPECT_EQ(cv(kScrollX), 900);
    EXPECT_EQ(cv(kScrollGoY), 450);
    EXPECT_EQ(cv(kScrollForceX), 0.0);

    set_value(cam(), kScrollSlideX, 960);
    slide_camera(frames);
    // Sliding eases like following does: 10 / 60 of the remaining 60 is 10, so the camera is at
    // 910 after one call.
    EXPECT_DOUBLE_EQ(cam().exact_x, 900 + 60 * 10 / 60.0);
    EXPECT_EQ(cv(kScrollSlideX), 960) << "not there yet";
    // At a sixth of the rest per call, the 60 shrink below half a pixel after about 27 calls. 200
    // is only a bound, so that a slide that never ends fails instead of hanging.
    for (int i = 0; i < 200 && cv(kScrollSlideX) != 0; ++i) slide_camera(frames);
    EXPECT_EQ(cv(kScrollSlideX), 0.0);
    EXPECT_EQ(std::floor(cam().exact_x + 0.5), 960);
}

TEST_F(CameraTest, TheZoneCheckComparesTheZoneTableAtBothCells) {
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerOnMap, 1);
    auto* zones = make<Array>(kMapLayoutList, 0, 0, 0);
    zones->resize(100, 101, 1);
    // With the origin (3, 4), cell 2 is (3 - 1 + 2, 4 + 0) = (4, 4).
    map_cell().set_number(2);  // the map position (4, 4)
    set_value(controller, kLevelControllerMapX, 10);
    set_value(controller, kLevelControllerMapY, 11);
    // The zone under the player's cell is compared with the zone at the controller's map position
    // (10, 11). 6 against 7 leaves global 37 at 0, and equal zones set it to 1.
    zones->set_double_2d(4, 4, 6);
    zones->set_double_2d(10, 11, 7);
    set_global(frames, 37, 0);
    check_camera_zone(frames);
    EXPECT_EQ(global(frames, 37), 0.0);
    zones->set_double_2d(10, 11, 6);
    check_camera_zone(frames);
    EXPECT_EQ(global(frames, 37), 1.0);

    set_global(frames, 37, 0);
    set_value(controller, kLevelControllerOnMap, 0);
    check_camera_zone(frames);
    EXPECT_EQ(global(frames, 37), 1.0) << "always without the minimap";
}

}  // namespace camera_test
