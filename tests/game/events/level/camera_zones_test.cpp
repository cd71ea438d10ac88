#include <string>

#include "game/definitions/values/object233.h"
#include "game/events/player_movement/player_test_support.h"
#include "runtime/text.h"
#include "support/work_deadline.h"

namespace camera_zones_test {

using player_test::PlayerFixture;

// The player stands in map cell 6: column 5, row 0 of rows of 15 cells of
// 1280 by 720 (the camera's y being the player's y - 48).
class CameraZoneTest : public PlayerFixture {
public:
    CameraZoneTest() { reset(); }
    void reset() {
        set_flag(frames, LevelFlag::kCameraAndMinimap, true);
        set_global(frames, kGlobalScratch7, 0);
        for (int k : {kScrollNoNewX, kScrollNoNewY}) set_value(view(), k, 0);
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        set_global(frames, kGlobalScalingMode, 1);
        set_global(frames, kGlobalScratch37, 1);
        put_player(5 * 1280 + 100, 48 + 100);
        value_cell(level_controller(frames), kLevelControllerMapCell).set_string("6");
        for (int k : {kScrollLeft, kScrollRight, kScrollTop, kScrollBottom}) set_value(view(), k, 111);
    }
    Sprite& view() { return camera(frames); }

    // The zone loop of the camera code: tokens 1 to count - 1, until a
    // handler ends it; returns the last token run.
    int run_tokens(const std::string& tokens, void (*handler)(Frames&, const std::string&)) {
        set_string(level_controller(frames), kLevelControllerStrCells, tokens);
        frames.foreach_stop = 0;
        int n = 1;
        for (; n < count_tokens(tokens, ","); ++n) {
            frames.foreach_index = n;
            handler(frames, get_token(tokens, n, ","));
            if (frames.foreach_stop != 0) break;
        }
        return n;
    }
    std::vector<double> limits() {
        return {value(view(), kScrollLeft), value(view(), kScrollRight), value(view(), kScrollTop),
                value(view(), kScrollBottom)};
    }
};

TEST_F(CameraZoneTest, TheZoneOfTheCurrentCellSnapsTheLimitsToIt) {
    struct Case {
        const char* name;
        void (*prepare)(CameraZoneTest&);
        int last_token;
        double zone;
        std::vector<double> limits;
    };
    const double centre_x = 5 * 1280 + 640;
    const Case cases[] = {
        {"match ends the loop", [](CameraZoneTest&) {}, 2, 2, {centre_x, centre_x, 360, 360}},
        {"scaled by height widens", [](CameraZoneTest& t) { set_global(t.frames, kGlobalScalingMode, 0); }, 2, 2,
         {centre_x - 160, centre_x + 160, 360, 360}},
        {"nonewx keeps the sides", [](CameraZoneTest& t) { set_value(t.view(), kScrollNoNewX, 1); }, 2, 2,
         {111, 111, 360, 360}},
        {"nonewy keeps top and bottom", [](CameraZoneTest& t) { set_value(t.view(), kScrollNoNewY, 1); }, 2, 2,
         {centre_x, centre_x, 111, 111}},
        {"another cell", [](CameraZoneTest& t) {
             value_cell(level_controller(t.frames), kLevelControllerMapCell).set_number(9);
         }, 4, 0, {111, 111, 111, 111}},
        {"zones not ready", [](CameraZoneTest& t) { set_global(t.frames, kGlobalScratch37, 0); }, 4, 0,
         {111, 111, 111, 111}},
        {"camera group off", [](CameraZoneTest& t) { set_flag(t.frames, LevelFlag::kCameraAndMinimap, false); }, 4,
         0, {111, 111, 111, 111}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraZoneTest& t = *this;
        reset();
        c.prepare(t);
        EXPECT_EQ(t.run_tokens("5+2,6+2,7+3,", apply_camera_zone), c.last_token);
        EXPECT_EQ(global(t.frames, kGlobalScratch7), c.zone);
        EXPECT_EQ(t.limits(), c.limits);
    }
}

TEST_F(CameraZoneTest, TheOtherCellsOfTheZoneWidenTheLimitsCellByCell) {
    const std::string tokens = "5+2,6+2,7+3,21+2,22+2,36+4,";
    run_tokens(tokens, apply_camera_zone);
    run_tokens(tokens, extend_camera_zone);
    const double centre_x = 5 * 1280 + 640;
    // 5 to the left; 7 is another zone; 21 below; 22 then adjoins the
    // widened limits on the right; 36 is another zone.
    EXPECT_EQ(limits(), (std::vector<double>{centre_x - 1280, centre_x + 1280, 360, 360 + 720}));
}

TEST_F(CameraZoneTest, ZoneZeroCellsJoinZoneOneAndTheLocksHold) {
    const std::string tokens = "6+1,7+0,21+0,3+5,";
    run_tokens(tokens, apply_camera_zone);
    set_value(view(), kScrollNoNewY, 1);
    run_tokens(tokens, extend_camera_zone);
    const double centre_x = 5 * 1280 + 640;
    EXPECT_EQ(limits(), (std::vector<double>{centre_x, centre_x + 1280, 360, 360}))
        << "7 widens to the right; 21 would widen downward but nonewy forbids it; 3 is not adjacent";
}

// The zone list is read once, in order, however long: 400,000 cells of
// another zone (read from the start for each cell, the first tick took
// hours) then one of the player's zone that widens the limits, through the
// camera's own loop.
TEST_F(CameraZoneTest, AZoneListOfAnyLengthIsReadOnceInOrder) {
    constexpr int kCells = 400000;
    run_tokens("6+2,", apply_camera_zone);
    frames.frame_width = 100 * 1280;
    frames.frame_height = 100 * 720;
    std::string tokens;
    for (int i = 0; i < kCells; ++i) tokens += "7+3,";
    tokens += "5+2,";
    set_string(level_controller(frames), kLevelControllerStrCells, tokens);
    set_value(view(), kScrollSkipRoom, 0);
    work_deadline::ends_in_time([&] { limit_camera(frames); });
    EXPECT_EQ(frames.foreach_index, kCells + 1);
    const double centre_x = 5 * 1280 + 640;
    EXPECT_EQ(limits(), (std::vector<double>{centre_x - 1280, centre_x, 360, 360}));
}

}  // namespace camera_zones_test
