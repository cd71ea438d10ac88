/*
 * Checks where update_weather puts the layers, sky sprites, clouds and lights of each look tested
 * here, and how it colours, fades or destroys them. The fixture fixes the screen border marker,
 * the reference point and the view size; a test picks a look, places objects with layer(), sky()
 * or cloud(), runs the update and compares positions and colours. Room start, night and pause are
 * globals or store keys that change what a look does. Many tests destroy their objects and process
 * the destroy queue between cases, since later objects of a type are matched by their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object181.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/object183.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object203.h"
#include "game/definitions/values/object206.h"
#include "game/definitions/values/object209.h"
#include "game/definitions/values/object52.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object90.h"
#include "game/events/rooms/weather.h"
#include "rooms_test_support.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"

namespace weather_looks_test {

using level_frame::placeholder_animation;

// A single-precision result widened back, as the look tables mark "(f)".
double f32(float x) { return static_cast<double>(x); }

class WeatherLooksTest : public rooms_test::RoomsFixture {
protected:
    // The tile sets need enough frames for the night test, which reaches frame 44 in set 3 and
    // frame 85 in set 1.
    WeatherLooksTest()
        : RoomsFixture({{219, {placeholder_animation("3", 45, 0, 1), placeholder_animation("1", 90, 0, 1)}},
                        {236, {placeholder_animation("Stopped", 12, 0, 1)}},
                        {182, {placeholder_animation("Stopped", 8, 0, 1)}}}) {
        set_global(frames, kGlobalPause, 0);
        // A value of 1 means the room is already running, which keeps layers from being recoloured
        // at night. Tests of night colours on layers set it to 0.
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalWeather, 1);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        set_global(frames, kGlobalViewHeight, 720);
        set_string(level_controller(frames), kLevelControllerStrWeather, "0,1500");
        // Row top 1440: the view lies 161 and the reference point 163 below it.
        set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerX, 1001);
        set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerY, 1601);
        // The reference point differs from the border marker in both coordinates, so an expected
        // position shows which of the two a look follows.
        reference_object(frames).set_position(2001, 1603);
    }
    void look(double n) { set_value(level_controller(frames), kLevelControllerLook, n); }
    // The height matters only for the bottom edge, from which strips hang, and for layers placed
    // by their bottom.
    FrameObject& layer(int type, int height = 256) {
        auto& b = place<PatternBackdrop>(type, 0, 0, kLayerFar);
        b.set_height(height);
        return b;
    }
    Sprite& sky(double role) {
        Sprite& s = place(kSkySpriteList, 0, 0, kLayerFar);
        set_value(s, kObject236Role, role);
        return s;
    }
    // The offsets are measured from the reference point: an x offset of 100 puts the cloud at 2001
    // + 100 = 2101. The speed is in fifths of a pixel a second.
    Sprite& cloud(double x_offset, double y_offset, double speed) {
        Sprite& c = place(kEffectsList, 0, 0, kLayerFar);
        set_value(c, kEffectsType, kDriftingCloudEffect);
        set_value(c, kEffectsVariable, x_offset);
        set_value(c, kEffectsVariable2, y_offset);
        set_value(c, kEffectsVariable3, speed);
        return c;
    }
    // The value must be exactly 1; a night of 2 is treated as day.
    void night() { progress(frames).table().insert_int("night", 1); }
    // Alpha is left out because a night tint keeps the alpha an object had.
    static bool coloured(const FrameObject& o, int r, int g, int b) {
        return o.blend_color.r == r && o.blend_color.g == g && o.blend_color.b == b;
    }
};

TEST_F(WeatherLooksTest, LayersAndSkySpritesFollowTheViewByTheirLook) {
    // value_a: the sky sprite's role, or a layer's rule.
    struct Case {
        // A look may carry a fraction: 8.5 places type 9 exactly as 8 does.
        double look;
        int type;
        double value_a;
        double x, y;
    };
    // A position built on 1001 follows the border marker, one built on 2001 the reference point,
    // and look 11 uses both. In the first case x is 1001 / 1.5, about 667.33, and y is 1175 + 161
    // / 1.5, about 1282.33. The 101 in later cases equals 1601 - 1500. Expected 0, 0 means the
    // look leaves that type where it was placed, and looks 13 and 14 round: 500.5 becomes 501 and
    // 400.4 becomes 400.
    const Case cases[] = {
        {1, 238, 0, f32(1001.0f / 1.5f), 1175 + f32(161.0f / 1.5f)},
        {1, 237, 0, 500.5, 1400 + 80.5},
        {1, 18, 0, f32(1001.0f / 2.4f), 1625 + f32(161.0f / 2.4f)},
        {1, 239, 0, f32(1001.0f / 1.25f), f32(1601.0f / 1.25f)},
        {1, 236, 1, 640 + 1001 - 16, 1601},
        {2, 251, 0, f32(1001.0f / 1.5f), f32(1601.0f / 1.5f)},
        {2, 252, 0, f32(1001.0f / 2.5f), f32(1601.0f / 2.5f)},
        {3, 84, 0, f32(2001.0f / 1.5f), 988 + f32(163.0f / 1.5f)},
        {4, 83, 0, 1000.5, 1116 + 81.5},
        {3, 18, 0, f32(2001.0f / 3.0f), 1376 + f32(163.0f / 3.0f)},
        {4, 236, 1, 640 + 2001 - 16, 1603},
        {3, 236, 3, 640 + 2001, 1603 + 128},
        {3, 236, 4, 2001, 1603 + 720 - 32},
        {5, 160, 0, 1001, 1841},
        {5, 159, 0, f32(1001.0f / 1.1f), 1670 + f32(101.0f / 1.1f)},
        {5, 158, 0, f32(1001.0f / 1.35f), 2200 + f32(101.0f / 1.35f)},
        {5, 144, 0, f32(1001.0f / 1.6f), 2900 + f32(101.0f / 1.6f)},
        {5, 236, 1, 640 + 1001 - 16, 1601 - 370},
        {6, 159, 0, f32(1001.0f / 1.1f), 2070 + f32(101.0f / 1.35f)},
        {6, 144, 0, f32(1001.0f / 1.6f), 3100 + f32(101.0f / 1.9f)},
        {6, 236, 1, 1001, 1601},
        {6, 236, 2, 1001, 536},
        {7, 205, 0, 1001 * 0.75, 161 * 0.85 + 875},
        {7, 206, 0, 1001 * 0.7, 1601 * 0.8},
        {7, 203, 0, 1001 * 0.65, f32(1601.0f / 1.25f)},
        {7, 203, 1, 1001 * 0.65, 1365 + f32(161.0f / 1.25f)},
        {8, 9, 0, f32(1001.0f / 1.5f), f32(1601.0f / 1.5f)},
        {8.5, 9, 0, f32(1001.0f / 1.5f), f32(1601.0f / 1.5f)},
        {10, 204, 0, f32(1001.0f / 2.5f), f32(1601.0f / 2.5f)},
        {9, 9, 0, 0, 0},
        {9, 236, 1, 1001, 1601},
        {11, 236, 1, 2001, 1603},
        {11, 236, 2, 640 + 2001, 1773},
        {11, 160, 0, 1001, 1741},
        {12.5, 51, 0, f32(1001.0f / 1.1f), 1600 + f32(101.0f / 1.05f)},
        {12, 52, 0, f32(1001.0f / 1.2f), 1800 + f32(101.0f / 1.1f)},
        {11, 52, 1, f32(1001.0f / 1.05f), 1600 + f32(101.0f / 1.025f)},
        {13, 160, 0, 1001, 1741},
        {13, 66, 0, 501, 801},
        {14, 65, 0, 400, 640},
        {14, 160, 0, 0, 0},
        {18, 180, 0, f32(1001.0f / 1.5f), 1320 + f32(161.0f / 1.5f)},
        {18, 183, 0, 1001, 1921},
        {18, 181, 0, f32(1001.0f / 1.2f), 1730 + f32(101.0f / 1.1f)},
        {18, 181, 1, f32(1001.0f / 1.05f), 1650 + f32(101.0f / 1.025f)},
        {19, 208, 0, 2001, 1603},
        {19, 184, 0, 2001, 1603},
        {20, 236, 1, 1001, 1601},
        {20, 181, 0, f32(1001.0f / 1.5f), 1801},
    };
    ASSERT_NE(f32(1001.0f / 1.5f), 1001 / 1.5) << "the case must tell single from double precision";
    for (const Case& c : cases) {
        SCOPED_TRACE("look " + std::to_string(c.look) + " type " + std::to_string(c.type));
        look(c.look);
        FrameObject& o = c.type == 236 ? sky(c.value_a) : layer(c.type);
        set_value(o, 0, c.value_a);  // value A: the role or the rule of every type here
        update_weather(frames);
        // Compared exactly, not nearly, so a division done in double instead of single precision
        // fails the case.
        EXPECT_EQ(o.exact_x, c.x);
        EXPECT_EQ(o.exact_y, c.y);
        // The object must be gone before the next case, which may place another of the same type.
        o.destroy();
        frames.process_destroy_queue();
    }
}

// Strips are paired with layers in order, and the count starts again when the layers run out: with
// two layers, strips one and three share the first. A strip overlaps its layer's bottom edge by 4
// pixels.
TEST_F(WeatherLooksTest, StripsHangFromTheNthLayerOrTheDefaultBackdrop) {
    look(1);
    Sprite& first = sky(2);
    Sprite& second = sky(2);
    Sprite& third = sky(2);
    update_weather(frames);
    const int default_bottom = frames.list(238).first_instance()->get_box_edge(3);
    EXPECT_EQ(first.exact_y, default_bottom - 4) << "no Object238: the shared default backdrop";
    EXPECT_EQ(first.get_scaled_width(), static_cast<float>(frames.frame_width));

    FrameObject& tall = layer(238, 256);
    FrameObject& short_one = layer(238, 100);
    update_weather(frames);
    EXPECT_EQ(first.exact_x, 0);
    EXPECT_EQ(first.exact_y, tall.get_box_edge(3) - 4);
    EXPECT_EQ(second.exact_y, short_one.get_box_edge(3) - 4);
    EXPECT_EQ(third.exact_y, tall.get_box_edge(3) - 4) << "the third starts again at the first";
    // Guards the checks above: with equal bottoms they would pass even if the pairing were wrong.
    EXPECT_NE(tall.get_box_edge(3), short_one.get_box_edge(3));

    // Look 3 pairs the strips with type 83 instead, so the two layers of type 238 that are still
    // there no longer count, and x now follows the reference point.
    look(3);
    FrameObject& desert = layer(83, 200);
    update_weather(frames);
    EXPECT_EQ(second.exact_x, 2001);
    EXPECT_EQ(second.exact_y, desert.get_box_edge(3) - 4);
}

// In house 5+ the layer hangs 988 - 880 = 108 pixels higher. Changing the room must bring it back,
// so the height is worked out anew in the update and not added to the old one.
TEST_F(WeatherLooksTest, House5HangsTheFarDesertLayerHigher) {
    look(3);
    FrameObject& far = layer(84);
    set_string(level_controller(frames), kLevelControllerStrArea, "house");
    set_string(level_controller(frames), kLevelControllerStrRoom, "5+");
    update_weather(frames);
    EXPECT_EQ(far.exact_y, 880 + f32(163.0f / 1.5f));
    set_string(level_controller(frames), kLevelControllerStrRoom, "6+");
    update_weather(frames);
    EXPECT_EQ(far.exact_y, 988 + f32(163.0f / 1.5f));
}

TEST_F(WeatherLooksTest, PausedDesertKeepsLayersAndCloudsButPlacesItsSky) {
    look(4);
    FrameObject& far = layer(84);
    Sprite& sun = sky(1);
    Sprite& c = cloud(100, 50, 300);
    // Pause stops only part of this look: the layer and the cloud stay at 0, while the sun still
    // goes to 640 + 2001 - 16 = 2625.
    set_global(frames, kGlobalPause, 1);
    update_weather(frames);
    EXPECT_EQ(far.exact_x, 0);
    EXPECT_EQ(c.exact_x, 0);
    EXPECT_EQ(value(c, kEffectsVariable), 100);
    EXPECT_EQ(sun.exact_x, 2625);

    set_global(frames, kGlobalPause, 0);
    update_weather(frames);
    EXPECT_EQ(c.exact_x, 2101) << "placed before it moves";
    EXPECT_EQ(c.exact_y, 1653);
    // 300 / 5 is 60 pixels a second, which is 1 pixel in a tick of 1/60 s. The cloud is drawn at
    // the old offset, and the new one shows a tick later.
    EXPECT_EQ(value(c, kEffectsVariable), 100 - 1) << "300 fifths of a pixel a second for 1/60 s";
}

// A tick moves both clouds 1 pixel left. -31.5 becomes -32.5, past the image width of 32, so that
// cloud re-enters at 32 + 1280; -30.5 becomes -31.5 and stays in play.
TEST_F(WeatherLooksTest, CloudsOutOnTheLeftReenterOnTheRightWithNewDraws) {
    for (double room_h : {720.0, 0.0}) {
        set_global(frames, kGlobalViewHeight, room_h);
        look(3);
        Sprite& c = cloud(-31.5, 7, 300);
        Sprite& stays = cloud(-30.5, 7, 300);
        random_seed = 4242;
        std::uint32_t seed = random_seed;
        update_weather(frames);
        // The seed is put back so that the same draws can be repeated here. Their order matters:
        // first the height, then the speed.
        random_seed = seed;
        const int y = random(static_cast<int>(room_h));
        const int speed = random(200) + 300;
        EXPECT_EQ(value(c, kEffectsVariable), 32 + 1280) << "image width and view width";
        EXPECT_EQ(value(c, kEffectsVariable2), y);
        EXPECT_EQ(value(c, kEffectsVariable3), speed);
        if (room_h == 0) {
            EXPECT_EQ(value(c, kEffectsVariable2), 0);
        }
        EXPECT_EQ(value(stays, kEffectsVariable), -31.5);
        c.destroy();
        stays.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(WeatherLooksTest, NightColoursOfLayersNeedARoomStartButCloudsOnlyNight) {
    struct Case {
        double room_started;
        int night;
        bool layers, clouds;
    };
    // Only night 1 with room_started 0 colours the layers, while clouds take their colour on night
    // 1 in both room states. Night 2 changes nothing.
    const Case cases[] = {{0, 1, true, true}, {1, 1, false, true}, {0, 0, false, false}, {0, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room_started) + " night " + std::to_string(c.night));
        // The key is removed first so that the insert puts in this case's own value.
        progress(frames).table().remove("night");
        progress(frames).table().insert_int("night", c.night);
        set_global(frames, kGlobalRoomStarted, c.room_started);
        look(3);
        FrameObject& far = layer(84);
        Sprite& cl = cloud(10, 10, 300);
        FrameObject& strip = layer(kCloudStripList);
        Sprite& sun = sky(3);
        Sprite& glow = sky(1);
        update_weather(frames);
        EXPECT_EQ(coloured(far, 14, 70, 254), c.layers);
        EXPECT_EQ(coloured(cl, 14, 134, 254), c.clouds);
        EXPECT_EQ(is_destroyed(strip), c.layers) << "the cloud strip cannot live at night";
        EXPECT_EQ(is_destroyed(sun), c.layers);
        // The sky sprite of role 1 survives the night and changes its frame, unlike the one of
        // role 3, which is destroyed.
        EXPECT_EQ(glow.get_frame(), c.layers ? 5 : 1);
        for (FrameObject* o : std::vector<FrameObject*>{&far, &cl, &strip, &sun, &glow}) o->destroy();
        frames.process_destroy_queue();
    }
}

// Three kinds of change at one night start: the layer is tinted but keeps its alpha, the sky
// sprite switches to frame 3, and the strip gets a darker tint of its own.
TEST_F(WeatherLooksTest, Look1NightTintsLayersAndSky) {
    look(1);
    night();
    set_global(frames, kGlobalRoomStarted, 0);
    FrameObject& near = layer(239);
    Sprite& sky_sprite = sky(1);
    Sprite& strip = sky(2);
    update_weather(frames);
    EXPECT_TRUE(coloured(near, 14, 134, 254));
    EXPECT_EQ(near.blend_color.a, 255) << "alpha kept";
    EXPECT_EQ(sky_sprite.get_frame(), 3);
    EXPECT_TRUE(coloured(strip, 0, 48, 143));
}

TEST_F(WeatherLooksTest, TilesOfSet3TakeNightColoursAndFramesByTheirFrame) {
    struct Case {
        int frame;
        int r, g, b;
        const char* animation;
        int after;
    };
    // The cases sit on the edges of the frame ranges: 13 stays white and 14 is tinted, 17 and 18
    // take different tints, 43 is tinted and 44 is not. Frames 29, 30 and 31 are not tinted but
    // swapped for frames 81, 85 and 84 of set 1.
    const Case cases[] = {
        {13, 255, 255, 255, "3", 13}, {14, 148, 169, 191, "3", 14}, {17, 148, 169, 191, "3", 17},
        {18, 14, 134, 254, "3", 18},  {29, 255, 255, 255, "1", 81}, {30, 255, 255, 255, "1", 85},
        {31, 255, 255, 255, "1", 84}, {43, 14, 134, 254, "3", 43},  {44, 255, 255, 255, "3", 44},
    };
    look(3);
    night();
    set_global(frames, kGlobalRoomStarted, 0);
    std::vector<Sprite*> tiles;
    for (const Case& c : cases) {
        Sprite& t = place(kTileList, 0, 0, kLayerBack);
        t.set_animation("3");
        t.force_frame(c.frame);
        // White is set beforehand so that a tile left alone can be told from a tinted one.
        t.blend_color.set(255, 255, 255, 255);
        tiles.push_back(&t);
    }
    Sprite& other_set = place(kTileList, 0, 0, kLayerBack);
    other_set.set_animation("1");
    // Frame 18 would be tinted in set 3, so a white result proves that the set is checked as well
    // as the frame.
    other_set.force_frame(18);
    other_set.blend_color.set(255, 255, 255, 255);
    update_weather(frames);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.frame);
        EXPECT_TRUE(coloured(*tiles[i], c.r, c.g, c.b));
        EXPECT_TRUE(tiles[i]->is_animation(c.animation));
        EXPECT_EQ(tiles[i]->get_frame(), c.after);
    }
    EXPECT_TRUE(coloured(other_set, 255, 255, 255)) << "only the tiles of set 3";
}

TEST_F(WeatherLooksTest, WaterLooksKeepLook6WaterLowAndHangTheirStrips) {
    struct Case {
        double look;
        const char* string_a;
        double water_y, strip2_y;
        int strip2_widths;
    };
    // With the border marker at 300, look 5 puts its water at 300 + 240 = 540, while look 6 holds
    // it at 640. Strip 2 of look 6 stands at 536 whatever the marker says; the table of positions
    // expects the same with the marker at 1601.
    const Case cases[] = {
        {5, "0,0", 540, 96, 2},
        {5, "0,3", 540, 0, 2},  // a second token lifts strip 2 to the top
        {6, "0,3", 640, 536, 1},
    };
    set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerY, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE("look " + std::to_string(c.look) + " " + c.string_a);
        look(c.look);
        set_string(level_controller(frames), kLevelControllerStrWeatherOffset, c.string_a);
        FrameObject& water = layer(160);
        FrameObject& deep = layer(158, 300);
        Sprite& strip2 = sky(2);
        Sprite& strip4 = sky(4);
        update_weather(frames);
        EXPECT_EQ(water.exact_y, c.water_y);
        EXPECT_EQ(strip2.exact_y, c.strip2_y);
        EXPECT_EQ(strip2.get_scaled_width(), static_cast<float>(frames.frame_width * c.strip2_widths));
        // Strips of role 4 start right at the layer's bottom edge, without the 4 pixels of overlap
        // that other strips have.
        EXPECT_EQ(strip4.exact_y, deep.get_box_edge(3)) << "hung with no gap";
        EXPECT_EQ(strip4.get_scaled_width(), static_cast<float>(frames.frame_width * 2));
        for (FrameObject* o : std::vector<FrameObject*>{&water, &deep, &strip2, &strip4}) o->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(WeatherLooksTest, Look7PulsesTheOpacityOfTwoLayersAndScrollsOne) {
    look(7);
    struct Case {
        double phase;
        int alpha;
    };
    // With no time passing, the phase stays as set and the alpha belongs to exactly that angle.
    frame_delta = 0;
    // The opacity swings as 20 + 10 * sin(phase) percent, the phase in degrees. At 90 that is 30
    // percent of 255, or 76.5, cut to 76; at 180 it is 20 percent, or 51; at 270 it is 10 percent,
    // cut to 25.
    const Case pulses[] = {{90, 76}, {360, 51}, {180, 51}, {270, 25}};
    for (const Case& c : pulses) {
        FrameObject& glow = layer(206);
        set_value(glow, kObject206Phase, c.phase);
        update_weather(frames);
        EXPECT_EQ(glow.blend_color.a, c.alpha) << c.phase;
        glow.destroy();
        frames.process_destroy_queue();
    }
    // This layer swings between 5 and 15 percent: 15 percent of 255 is 38.25, cut to 38, and 5
    // percent is 12.75, cut to 12.
    const Case mist_pulses[] = {{90, 38}, {270, 12}};
    for (const Case& c : mist_pulses) {
        FrameObject& mist = layer(193);
        set_value(mist, kObject193Phase, c.phase);
        update_weather(frames);
        EXPECT_EQ(mist.blend_color.a, c.alpha) << c.phase;
        mist.destroy();
        frames.process_destroy_queue();
    }
    frame_delta = 1.0 / 60;
    auto& mist = static_cast<PatternBackdrop&>(layer(193));
    // The offset grows by 0.25 in this tick: 255.875 + 0.25 = 256.125, which wraps at 256 to
    // 0.125. The phase moves on by 25 degrees a second.
    set_value(mist, kObject193Offset, 255.875);
    update_weather(frames);
    EXPECT_DOUBLE_EQ(value(mist, kObject193Offset), 0.125);
    EXPECT_DOUBLE_EQ(value(mist, kObject193Phase), 25.0 / 60);
}

TEST_F(WeatherLooksTest, Look7LowerStripsCycleThroughTheLowerLayersOnly) {
    look(7);
    Sprite& a = sky(20);
    Sprite& b = sky(20);
    Sprite& c = sky(20);
    update_weather(frames);
    EXPECT_EQ(a.exact_x, 0) << "no lower layer: the strips stay";
    // This layer keeps rule 0 and comes first in the list. If it were counted, strip a would hang
    // from it and the whole pairing would shift by one.
    FrameObject& upper = layer(203, 50);
    FrameObject& first = layer(203, 100);
    FrameObject& second = layer(203, 200);
    set_value(first, kObject203Rule, 1);
    set_value(second, kObject203Rule, 1);
    update_weather(frames);
    EXPECT_EQ(a.exact_x, 1001);
    EXPECT_EQ(a.exact_y, first.get_box_edge(3) - 4);
    EXPECT_EQ(b.exact_y, second.get_box_edge(3) - 4);
    EXPECT_EQ(c.exact_y, first.get_box_edge(3) - 4);
    EXPECT_NE(upper.get_box_edge(3), first.get_box_edge(3));
    EXPECT_EQ(c.get_scaled_width(), static_cast<float>(frames.frame_width));
}

TEST_F(WeatherLooksTest, GreyLayersOnlyInLooks12And13) {
    // Looks 11 and 14 are the neighbours on both sides, so the grey must neither start a look
    // early nor last a look too long.
    for (double n : {11.0, 12.0, 13.0, 14.0}) {
        look(n);
        FrameObject& hills = layer(51);
        FrameObject& near = layer(52);
        set_value(near, kObject52Rule, 1);
        update_weather(frames);
        const bool grey = n == 12 || n == 13;
        EXPECT_EQ(coloured(hills, 192, 192, 192), grey) << n;
        EXPECT_EQ(coloured(near, 192, 192, 192), grey) << n;
        hills.destroy();
        near.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(WeatherLooksTest, Look14SnapsItsFarLayerToTheFrameBottom) {
    look(14);
    FrameObject& far = layer(64, 500);
    update_weather(frames);
    // The sum is done in single precision and rounded only at the end, halves upward. If the frame
    // is 720 high, the rise is 1601 / 3, about 533.67, the top 220 + 533.67 = 753.67, and the
    // layer lands on 754.
    const float rise = static_cast<float>(1601 - (frames.frame_height - 720)) / 3.0f;
    const float top = static_cast<float>(frames.frame_height - 500) + rise;
    EXPECT_EQ(far.exact_x, 334) << "1001 / 3 rounded";
    EXPECT_EQ(far.exact_y, std::floor(static_cast<double>(top) + 0.5));
}

TEST_F(WeatherLooksTest, CitySkySlidesWithTheCameraAndCarriesItsLineLights) {
    struct Case {
        double look, rooms_wide, camera_x;
        double sky_x, sky_y;
    };
    // Two rooms of 1280 are 2560 pixels wide, so a camera at 1920 is half a view from the right
    // edge, and there the sky has slid 128 to the left. At 640, half a view from the left edge, it
    // has not moved. Look 17 also raises the sky by 212.
    const Case cases[] = {{15, 3, 640, 1001, 1601}, {16, 2, 1920, 1001 - 128, 1601}, {17, 2, 1920, 1001 - 128, 1601 - 212}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        look(c.look);
        set_value(level_controller(frames), kLevelControllerWidth, c.rooms_wide);
        camera(frames).set_position(c.camera_x, 0);
        Sprite& s = sky(1);
        Sprite& light = place(kEffectsList, 0, 0, kLayerFar);
        set_value(light, kEffectsType, kLineLightEffect);
        // The light lies 100 pixels along a diagonal that runs down and to the left, which is 100
        // / sqrt(2), about 70.71, on both axes. It starts from a point 880 right of and 90 below
        // the sky's position.
        set_value(light, kEffectsVariable, 100);
        update_weather(frames);
        EXPECT_EQ(s.exact_x, c.sky_x);
        EXPECT_EQ(s.exact_y, c.sky_y);
        const double shift_x = c.look == 17 ? -48 : 0;
        const double shift_y = c.look == 17 ? 64 : 0;
        EXPECT_DOUBLE_EQ(light.exact_x, c.sky_x + 880 - 70.71067811865476 + shift_x);
        EXPECT_DOUBLE_EQ(light.exact_y, c.sky_y + 90 + 70.71067811865476 + shift_y);
        EXPECT_EQ(light.blend_color.a, 63) << "first update: dim";
        update_weather(frames);
        // The second update gives a varying brightness, so only its bounds can be checked: 30
        // percent of 255 is cut to 76 and 44 percent to 112.
        EXPECT_GE(light.blend_color.a, 76) << "second update: 30 to 44 percent";
        EXPECT_LE(light.blend_color.a, 112);
        s.destroy();
        light.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(WeatherLooksTest, DarkCityLiftsTheGlowOutOfTheFarLayerExceptInLook16) {
    progress(frames).table().insert_int("dark_city", 1);
    for (double n : {15.0, 16.0, 17.0}) {
        look(n);
        Sprite& s = sky(1);
        Sprite& glow = place(135, 0, 0, kLayerFar);
        set_value(glow, kObject135Opacity, 40);
        update_weather(frames);
        // Looks 15 and 17 move the glow to the text layer, while look 16 leaves it in the far one.
        // Its place and opacity are the same in all three.
        EXPECT_EQ(layer_index_of(glow), n == 16 ? kLayerFar : kLayerText) << n;
        EXPECT_EQ(glow.exact_x, 2001 - 32);
        EXPECT_EQ(glow.blend_color.a, 102) << "40 percent";
        s.destroy();
        glow.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(WeatherLooksTest, OrangeSkyGlowBlinksSparklesFadeAndStopKeyFreezesIt) {
    look(18);
    // Three sprites of one type, told apart by their frame: 4 is the glow, 5 the sparkle and 2 the
    // ray.
    Sprite& glow = place(182, 0, 0, kLayerFar);
    glow.force_frame(4);
    Sprite& sparkle = place(182, 0, 0, kLayerFar);
    sparkle.force_frame(5);
    Sprite& ray = place(182, 0, 0, kLayerFar);
    ray.force_frame(2);
    set_value(ray, kObject182Phase, 60);
    set_value(glow, kObject182Phase, 1.5);
    set_value(sparkle, kObject182Phase, 0);
    set_value(sparkle, kObject182Fade, 0);
    update_weather(frames);
    EXPECT_EQ(glow.exact_x, 640 + 1001);
    EXPECT_EQ(glow.exact_y, 1601 + 280);
    EXPECT_TRUE(coloured(glow, 255, 209, 111)) << "phase 2.5";
    // The glow leaves its x in this scratch global, and the sparkle is placed at the same x, so
    // the glow has to be handled before it.
    EXPECT_EQ(global(frames, kGlobalScratch11), 1641);
    EXPECT_EQ(sparkle.exact_x, 1641);
    EXPECT_EQ(sparkle.exact_y, 1881);
    Color faded;
    // The sine of 50/60 of a degree times 50 gives about 0.73 percent; the divisor turns degrees
    // into radians. That is small but must still leave an alpha above 0.
    faded.set_opacity_percent(static_cast<float>(std::sin(50.0 / 60 / 57.29577951308232) * 50));
    EXPECT_EQ(sparkle.blend_color.a, faded.a);
    EXPECT_GT(faded.a, 0);
    EXPECT_EQ(ray.exact_x, 1641);
    EXPECT_EQ(ray.exact_y, 360 + 1601 + 180);
    EXPECT_FLOAT_EQ(ray.get_angle(), 1);
    update_weather(frames);
    update_weather(frames);
    // The phase gains 1 per tick: 1.5 becomes 4.5 after three updates and wraps by 4 to 0.5. The
    // colour is the same at 0.5 as at 2.5.
    EXPECT_DOUBLE_EQ(value(glow, kObject182Phase), 4.5 - 4);
    EXPECT_TRUE(coloured(glow, 255, 209, 111));

    // The key stops the motion but not the whole look: the sparkle is destroyed, the ray keeps the
    // 3 degrees it had reached, and the new strip does not scroll.
    working(frames).table().insert_int("stoporangeclouds", 1);
    auto& strip = static_cast<PatternBackdrop&>(layer(183));
    update_weather(frames);
    EXPECT_TRUE(is_destroyed(sparkle));
    EXPECT_FLOAT_EQ(ray.get_angle(), 3) << "frozen";
    EXPECT_EQ(value(strip, kObject183Offset), 0);

    set_global(frames, kGlobalPause, 1);
    glow.set_position(0, 0);
    update_weather(frames);
    EXPECT_EQ(glow.exact_x, 0) << "paused: look 18 is not run";
}

TEST_F(WeatherLooksTest, Look19PinsToTheReferencePointAndLook20StripsLastOneTick) {
    look(19);
    FrameObject& low = layer(209);
    set_value(low, kObject209Drop, 10);
    Sprite& corner = place(kEffectsList, 0, 0, kLayerFar);
    set_value(corner, kEffectsType, kLook19CornerEffect);
    update_weather(frames);
    EXPECT_EQ(low.exact_x, 2001 * 0.8);
    // The layer's bottom meets the bottom of the view, 1603 + 720, and the drop of 10 then lowers
    // it further; 256 is the layer's own height.
    EXPECT_EQ(low.exact_y, 1603 + 720 - 256 + 10);
    EXPECT_EQ(corner.exact_x, 2001 + 1280 - 200);
    EXPECT_EQ(corner.exact_y, 1603 + 48);

    look(20);
    FrameObject& marked = layer(193);
    set_value(marked, kObject193Mark, 1);
    FrameObject& plain = layer(193);
    update_weather(frames);
    EXPECT_TRUE(is_destroyed(marked));
    EXPECT_TRUE(is_destroyed(plain));
    // Both strips are moved before they are destroyed, and they can still be read because the
    // destroy queue has not been processed. In the same tick of 1/60 s the marked one scrolls at
    // 16 a second and the plain one at 48.
    EXPECT_DOUBLE_EQ(value(marked, kObject193Offset), 16.0 / 60);
    EXPECT_DOUBLE_EQ(value(plain, kObject193Offset), 48.0 / 60);
    EXPECT_EQ(plain.blend_color.a, 25);
}

}  // namespace weather_looks_test
