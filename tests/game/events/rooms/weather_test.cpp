/*
 * Checks the weather update run once per tick: it splits the level controller's weather string
 * into two globals and moves the cloud and rain strips of the backdrop. The fixture puts the frame
 * in a neutral state; a test then changes globals, the room, the "rain" entry or a strip's offset,
 * calls update_weather and reads the results back from the same objects. Offsets carry over from
 * one call to the next, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object188.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object194.h"
#include "game/definitions/values/object90.h"
#include "game/events/rooms/weather.h"
#include "rooms_test_support.h"
#include "runtime/backdrop.h"

namespace weather_test {

class WeatherTest : public rooms_test::RoomsFixture {
protected:
    // Not paused, weather switched on, and the reference object and the view at one point, so a
    // test has to set only what it varies.
    WeatherTest() {
        set_global(frames, kGlobalPause, 0);
        set_global(frames, kGlobalWeather, 1);
        reference_object(frames).set_position(1000, 2000);
        view_at(1000, 2000);
        set_string(level_controller(frames), kLevelControllerStrWeather, "0,0");
        set_value(level_controller(frames), kLevelControllerLook, 0);
    }
    void view_at(double vx, double vy) {
        set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerX, vx);
        set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerY, vy);
    }
    // A strip of one of the types whose value A is its scroll offset.
    PatternBackdrop& strip(int list, double offset) {
        auto& b = place<PatternBackdrop>(list, 0, 0, kLayerFar);
        b.image = nullptr;  // no period: the offsets read as set
        set_value(b, 0, offset);
        return b;
    }
    void in_room(const std::string& area, const std::string& room) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, room);
    }
    // An update only marks a strip, which stays readable until process_destroy_queue runs, so
    // check it before draining the queue.
    static bool destroyed(const FrameObject& o) { return is_destroyed(o); }
};

TEST_F(WeatherTest, WeatherStringGivesTheTwoTokensAndTheBaseHeight) {
    struct Case {
        const char* text;
        double first, base;
    };
    // Missing tokens count as 0, a leading space, leading zeros and trailing letters are dropped
    // (" 3,0012x" gives 3 and 12), and a third token is ignored.
    const Case cases[] = {{"", 0, 0}, {"5", 5, 0}, {"7,-300", 7, -300}, {" 3,0012x", 3, 12}, {"2,4,9", 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set_string(level_controller(frames), kLevelControllerStrWeather, c.text);
        update_weather(frames);
        EXPECT_EQ(global(frames, kGlobalCounter), c.first);
        EXPECT_EQ(global(frames, kGlobalScratch3), c.base);
        EXPECT_EQ(weather_view(frames).base, c.base);
    }
}

TEST_F(WeatherTest, RowTopIsTheSinglePrecisionRowOfTheBase) {
    struct Case {
        double base, room_h, row_top;
    };
    // The quotient is cut toward zero, then multiplied back: 1500 / 720 gives 2, so 1440, and -800
    // / 720 gives -1, so -720 and not -1440. A zero room height gives 0.
    const Case cases[] = {{1500, 720, 1440}, {719, 720, 0}, {-800, 720, -720}, {500, 0, 0}};
    for (const Case& c : cases) {
        set_global(frames, kGlobalScratch3, c.base);
        set_global(frames, kGlobalViewHeight, c.room_h);
        EXPECT_EQ(weather_view(frames).row_top, c.row_top) << c.base << " / " << c.room_h;
    }
}

TEST_F(WeatherTest, CloudStripDriftsWrapsStandsStillWhilePausedAndGoesWithTheSwitchOff) {
    PatternBackdrop& cloud = strip(kCloudStripList, 63.75);
    update_weather(frames);
    EXPECT_DOUBLE_EQ(value(cloud, kObject90Offset), 63.75 + 0.5 - 64) << "past one period it jumps back";
    // The position uses the offset 64.25 and gives 1000.25; the wrapped 0.25 would give 936.25.
    EXPECT_DOUBLE_EQ(cloud.exact_x, 1000 - 64 + 64.25) << "placed before the wrap";
    EXPECT_DOUBLE_EQ(cloud.exact_y, 2000);

    set_global(frames, kGlobalPause, 1);
    // A strip placed again would now move, so the unchanged x shows that the pause stops the
    // placement too.
    reference_object(frames).set_position(0, 0);
    update_weather(frames);
    EXPECT_DOUBLE_EQ(value(cloud, kObject90Offset), 0.25);
    EXPECT_DOUBLE_EQ(cloud.exact_x, 1000.25);
    EXPECT_FALSE(destroyed(cloud));

    // The pause is still on here: switching the weather off removes the strip even then.
    set_global(frames, kGlobalWeather, 0);
    update_weather(frames);
    EXPECT_TRUE(destroyed(cloud));
}

TEST_F(WeatherTest, RainStripsScrollWrapAndFollowTheView) {
    progress(frames).table().insert_int("rain", 1);
    view_at(301, -77);
    PatternBackdrop& fast = strip(kFastRainList, -250);
    PatternBackdrop& slow = strip(kSlowRainList, -10);
    in_room("city", "3+");
    update_weather(frames);
    // -260 has passed -256, so one period is added and -4 remains.
    EXPECT_DOUBLE_EQ(value(fast, kObject189Offset), -250 - 10 + 256);
    EXPECT_DOUBLE_EQ(value(slow, kObject188Offset), -10 - 250.0 / 60);
    // The pattern takes the rounded offset, while the stored one keeps its fraction and slow
    // scrolling loses nothing.
    EXPECT_EQ(fast.pattern_offset_y, -4.0f);
    EXPECT_EQ(slow.pattern_offset_y, -14.0f) << "rounded: -14.17";
    // Half the view's position, 301 / 2 and -77 / 2.
    EXPECT_EQ(slow.exact_x, 150.5);
    EXPECT_EQ(slow.exact_y, -38.5);
    EXPECT_EQ(fast.exact_x, 0) << "the fast strip stays where it is";
    EXPECT_FALSE(destroyed(fast));

    set_global(frames, kGlobalPause, 1);
    update_weather(frames);
    EXPECT_DOUBLE_EQ(value(slow, kObject188Offset), -10 - 250.0 / 60) << "paused";
    // The pause is lifted first, so only the missing rain can hold the strip still.
    set_global(frames, kGlobalPause, 0);
    progress(frames).table().set_double("rain", 0);
    update_weather(frames);
    EXPECT_DOUBLE_EQ(value(slow, kObject188Offset), -10 - 250.0 / 60) << "no rain";
}

TEST_F(WeatherTest, FastRainSurvivesInHouseOnlyInTwoRooms) {
    progress(frames).table().insert_int("rain", 1);
    struct Case {
        const char* area;
        const char* room;
        bool kept;
    };
    // The whole room name has to match: "19+1" is not "19+".
    const Case cases[] = {{"house", "19+", true}, {"house", "25+", true}, {"house", "3+", false},
                          {"house", "19+1", false}, {"city", "3+", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.room);
        in_room(c.area, c.room);
        PatternBackdrop& fast = strip(kFastRainList, 0);
        update_weather(frames);
        EXPECT_EQ(!destroyed(fast), c.kept);
        fast.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(WeatherTest, Object194PatternStepsEveryNinthOfASecond) {
    progress(frames).table().insert_int("rain", 1);
    struct Case {
        double step, after;
        float offset;
    };
    // Each update adds 9 / 60 = 0.15, and the whole part n of the result gives the offset 16n - 8,
    // so 2.05 gives 24. Past 4 the step drops by 4 before the offset is taken: 4.05 becomes 0.05
    // and shows -8, not 56.
    const Case cases[] = {{0, 0.15, -8}, {1, 1.15, 8}, {1.9, 2.05, 24}, {2.9, 3.05, 40}, {3.9, 4.05 - 4, -8}};
    for (const Case& c : cases) {
        PatternBackdrop& s = strip(kObject194List, c.step);
        update_weather(frames);
        EXPECT_NEAR(value(s, kObject194Step), c.after, 1e-12) << c.step;
        EXPECT_EQ(s.pattern_offset_y, c.offset) << c.step;
        // Drained here so that the next case updates its own strip alone.
        s.destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace weather_test
