/*
 * Checks the ambience that update_room_weather gives a room: spawned leaves, fireflies, bubbles,
 * fish, birds, dust and specks, layers of snow and mist, and the rules these follow afterwards.
 * The level controller's area, room and look, the weather global and the progress store decide
 * what may come; random draws on pulse ticks decide when. Spawn tests find a seed with the wanted
 * draws, run the update, then rewind the seed and repeat the draws to work out the expected
 * values. The order and the range of the draws are therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object160.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object49.h"
#include "game/definitions/values/object50.h"
#include "game/definitions/values/object63.h"
#include "game/definitions/values/object66.h"
#include "game/definitions/values/robin.h"
#include "game/events/mechanics/mechanics.h"
#include "rooms_test_support.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "runtime/image_data.h"

namespace room_ambience_test {

using level_frame::placeholder_animation;

class RoomAmbienceTest : public rooms_test::RoomsFixture {
protected:
    RoomAmbienceTest()
        : RoomsFixture({{kEffectsList,
                         {placeholder_animation("Stopped", 90, 0, 1), placeholder_animation("Leaf", 1, 0, 1),
                          placeholder_animation("Firefly", 1, 0, 1), placeholder_animation("Fish", 1, 0, 1),
                          placeholder_animation("Default2", 4, 0, 1)}},
                        {kObject162List, {placeholder_animation("Stopped", 1, 0, 1), placeholder_animation("Bird Fly", 1, 0, 1)}}}) {
        set_global(frames, kGlobalWeather, 1);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        // The view's corner is kept away from the origin, so a spawn that forgot to add it would
        // miss the expected 3000 + x and 2000 + y.
        reference_object(frames).set_position(3000, 2000);
        in_room("city", "3+", 2);
    }
    void in_room(const std::string& area, const std::string& room, double look) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, room);
        set_value(level_controller(frames), kLevelControllerLook, look);
    }
    // The next tick is a pulse tick.
    void pulse_next() {
        // Writing the keys by hand lets a test pulse in any look, since the pulse goes on in looks
        // that would not start it.
        working(frames).table().remove("bg_junk");
        working(frames).table().insert_double("bg_junk", 0.5);
        working(frames).table().insert_double("bg_junk2", 0);
    }
    // The first seed from which the draws `check` makes come out as it
    // wants; the seed is left there.
    template <typename Check>
    std::uint32_t seed_where(Check check) {
        // Seeds are tried from 1 upward. The check must make the same draws, in the same order and
        // with the same ranges, as the update will; one draw too few and the seed found says
        // nothing about the spawn under test.
        for (std::uint32_t s = 1; s < 10000000; ++s) {
            random_seed = s;
            if (check()) {
                // The check has moved the seed on by its own draws, so it is put back for the
                // update to start from.
                random_seed = s;
                return s;
            }
        }
        ADD_FAILURE() << "no seed gives these draws";
        return 0;
    }
    static bool is_2_or_3(int n) { return n == 2 || n == 3; }
    std::vector<Sprite*> effects_of(double type) const {
        std::vector<Sprite*> out;
        // made() covers objects not yet committed, so this must be read after the update and
        // before next_tick() or clear_made().
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
    void next_tick() {
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    void clear_made() {
        // Destroying and then finishing the tick keeps this case's spawns from being counted as
        // new, or from acting as live particles, in the next one.
        for (FrameObject* o : frames.new_instances) o->destroy();
        next_tick();
    }
};

TEST_F(RoomAmbienceTest, PulseFiresOnTwoTicksOfThreeOnceItsKeysExist) {
    in_room("city", "3+", 2);
    update_room_weather(frames);
    EXPECT_FALSE(working(frames).has(kAmbienceTicks)) << "look 2 does not start the pulse";
    in_room("city", "3+", 16);
    update_room_weather(frames);
    EXPECT_FALSE(working(frames).has(kAmbienceTicks)) << "nor does look 16";
    in_room("city", "3+", 6);
    std::string pulses;
    // Look 6 creates the pulse keys. From then on the first tick of each three is silent and the
    // other two fire; the change to look 2 after the third tick must not break the pattern.
    for (int tick = 0; tick < 6; ++tick) {
        update_room_weather(frames);
        pulses += working(frames).number(kAmbiencePulse) == 1 ? '1' : '0';
        clear_made();
        if (tick == 2) in_room("city", "3+", 2);  // once made, the keys count in every look
    }
    EXPECT_EQ(pulses, "011011");
}

TEST_F(RoomAmbienceTest, LeavesFallOnlyInTheRoomsThatAllowThem) {
    struct Case {
        const char* area;
        const char* room;
        double look;
        int rain;
        bool leaf;
    };
    // In the city, looks 1 and 17 allow leaves while 2 and 16 do not. House rooms 3+ and 8+ have
    // none, but 25+ and 40+ do. Rain stops them in city look 1, yet not in city look 17 or in
    // house room 25+.
    const Case cases[] = {
        {"city", "3+", 1, 0, true},   {"house", "3+", 1, 0, false},  {"house", "25+", 1, 0, true},
        {"house", "40+", 15, 0, true}, {"house", "8+", 17, 0, false}, {"city", "3+", 1, 1, false},
        {"house", "25+", 1, 1, true},  {"city", "3+", 17, 1, true},   {"city", "3+", 16, 0, false},
        {"city", "3+", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.room + " look " + std::to_string(c.look));
        in_room(c.area, c.room, c.look);
        progress(frames).table().remove("rain");
        // Rain is judged by the stored value: the key is there in all these cases, and 0 still
        // lets leaves fall.
        progress(frames).table().insert_int("rain", c.rain);
        pulse_next();
        // The draw always grants a leaf, so a case without one was refused by its room, look or
        // rain.
        seed_where([] { return is_2_or_3(random(170)); });
        update_room_weather(frames);
        EXPECT_EQ(effects_of(kLeafEffect).size(), c.leaf ? 1u : 0u);
        clear_made();
    }
}

TEST_F(RoomAmbienceTest, SpawnsDrawInTheirOrderAndEnterAtTheirEdges) {
    in_room("city", "3+", 1);
    pulse_next();
    const std::uint32_t leaf_seed = seed_where([] { return random(170) == 3; });
    update_room_weather(frames);
    // Back to the seed the update started from. The first draw decided on the leaf; direction,
    // speed and height follow in that order, and swapping two of them would give other numbers.
    random_seed = leaf_seed;
    random(170);
    const int direction = random(32);
    const int speed = random(301);
    const int y = random(720 - 96);
    ASSERT_EQ(effects_of(kLeafEffect).size(), 1u);
    Sprite& leaf = *effects_of(kLeafEffect)[0];
    EXPECT_EQ(value(leaf, kEffectsMoveDir), 96 + direction);
    EXPECT_EQ(value(leaf, kEffectsMoveSpeed), speed + 100);
    // This is 4312, 32 past the view's right edge at 4280.
    EXPECT_EQ(leaf.exact_x, 3000 + 1280 + 32) << "from the right edge";
    EXPECT_EQ(leaf.exact_y, 2000 + y);
    EXPECT_EQ(layer_index_of(leaf), kLayerCollisions);
    EXPECT_EQ(global(frames, kGlobalCounter), 0);
    clear_made();

    pulse_next();
    // The room still allows leaves, so the leaf draw comes first and has to miss; a leaf would use
    // up draws of its own and shift the firefly's.
    const std::uint32_t firefly_seed = seed_where([] { return !is_2_or_3(random(170)) && random(210) == 2; });
    update_room_weather(frames);
    random_seed = firefly_seed;
    random(170);
    random(210);
    const int fy = random(720);
    const int fx = random(1280);
    ASSERT_EQ(effects_of(kFireflyEffect).size(), 1u);
    Sprite& firefly = *effects_of(kFireflyEffect)[0];
    EXPECT_EQ(firefly.exact_x, 3000 + fx) << "the y offset is drawn first";
    EXPECT_EQ(firefly.exact_y, 2000 + fy);
    // A firefly starts fully transparent.
    EXPECT_EQ(firefly.blend_color.a, 0);
}

TEST_F(RoomAmbienceTest, WaterLooksMakeBubblesAndFishFromEitherSide) {
    in_room("city", "3+", 5);
    pulse_next();
    // In this look the draw from 30 decides on the bubble; the draws replayed below then give its
    // place, frame, speed, target opacity and angle, in that order.
    const std::uint32_t bubble_seed = seed_where([] { return is_2_or_3(random(30)); });
    update_room_weather(frames);
    random_seed = bubble_seed;
    random(30);
    const int y = random(580);
    const int x = random(1280);
    const int frame = random(3);
    const int speed = random(151);
    const int target = random(51);
    const int quarter = random(4);
    ASSERT_EQ(effects_of(kRisingBubbleEffect).size(), 1u);
    Sprite& bubble = *effects_of(kRisingBubbleEffect)[0];
    EXPECT_EQ(bubble.exact_x, 3000 + x);
    // The 140 keeps bubbles out of the top of the view; with the draw from 580 added, they start
    // within its 720 of height.
    EXPECT_EQ(bubble.exact_y, 2000 + 140 + y);
    EXPECT_EQ(bubble.get_frame(), 81 + frame);
    EXPECT_EQ(value(bubble, kEffectsMoveDir), -90);
    EXPECT_EQ(value(bubble, kEffectsMoveSpeed), speed + 25);
    // The opacity in percent that the bubble fades in to, at least 50.
    EXPECT_EQ(value(bubble, kEffectsVariable2), target + 50);
    EXPECT_EQ(bubble.get_angle(), static_cast<float>(quarter * 90));
    EXPECT_EQ(layer_index_of(bubble), kLayerFar);
    clear_made();

    struct Case {
        int side;
        double edge, direction, sign;  // x = edge + sign × the fish's width
    };
    // From the left a fish starts one width before 3000 and heads toward 0 degrees; from the right
    // it starts one width past 4280 and heads toward 180. The sign also gives the mirroring, as
    // the scaled width has the opposite sign.
    const Case fish_cases[] = {{2, 3000, 0, -1}, {3, 3000 + 1280, 180, 1}};
    for (const Case& c : fish_cases) {
        pulse_next();
        seed_where([&] {
            // The bubble draw and the draw from 80 must miss before the one from 250 picks the
            // side. The comma expression makes four more draws in order and compares the last,
            // which picks the colour variant.
            return !is_2_or_3(random(30)) && random(80) != 2 && random(250) == c.side && (random(580), random(1280), random(251), random(3)) == 1;
        });
        update_room_weather(frames);
        ASSERT_EQ(effects_of(kFishEffect).size(), 1u) << c.side;
        Sprite& fish = *effects_of(kFishEffect)[0];
        // A mirrored fish has a negative scaled width, so the size is taken without its sign.
        const float width = std::fabs(fish.get_scaled_width());
        EXPECT_EQ(fish.exact_x, c.edge + c.sign * width);
        EXPECT_EQ(value(fish, kEffectsMoveDir), c.direction);
        EXPECT_EQ(fish.get_scaled_width(), -c.sign * width) << "mirrored when it swims left";
        EXPECT_TRUE(fish.blend_color.r == 192 && fish.blend_color.g == 192) << "variable 1: light grey";
        clear_made();
    }
}

TEST_F(RoomAmbienceTest, BirdsStartBeyondAViewEdgeAndFlyAcross) {
    in_room("city", "3+", 15);
    for (int side_draw : {0, 1}) {
        pulse_next();
        const std::uint32_t seed = seed_where([&] {
            // Leaves can fall in this look as well, so their draw must miss first. The height is
            // drawn before the side and is skipped over here.
            return !is_2_or_3(random(170)) && random(300) == 1 && (random(128), random(2)) == side_draw;
        });
        update_room_weather(frames);
        random_seed = seed;
        random(170);
        random(300);
        const int y = random(128);
        random(2);
        // This draw is not checked, but it lies between the side and the speed; left out, it would
        // make the expected speed wrong.
        random(300);
        const int speed = random(800) + 800;
        const auto birds = made(kObject162List);
        ASSERT_EQ(birds.size(), 1u);
        Sprite& bird = *birds[0];
        // A draw of 0 gives 1, the right side, and a draw of 1 gives -1. The bird then starts at
        // 4304 or 2976, 24 beyond the view's edge, and its speed and width take the opposite sign
        // so that it flies inward.
        const double side = 1 - 2 * side_draw;
        EXPECT_EQ(bird.exact_x, 3000 + 640 + side * 664);
        EXPECT_EQ(bird.exact_y, 2000 + 64 + y);
        EXPECT_EQ(value(bird, kObject162Kind), kKindBird);
        EXPECT_EQ(value(bird, kObject162ValueH), -800);
        EXPECT_EQ(value(bird, kObject162ValueJ), -side * speed);
        EXPECT_EQ(bird.get_scaled_width(), static_cast<float>(-side * 64));
        EXPECT_EQ(layer_index_of(bird), kLayerFront);
        clear_made();
    }
    progress(frames).table().insert_int("dark_city", 1);
    pulse_next();
    // The same draws that bring a bird above, so its absence comes from the dark_city key.
    seed_where([] { return !is_2_or_3(random(170)) && random(300) == 1; });
    update_room_weather(frames);
    EXPECT_TRUE(made(kObject162List).empty()) << "no birds over the dark city";
}

TEST_F(RoomAmbienceTest, DustInLook7OutsideMostHouseRoomsAndSwitchStopsSpawnersOnly) {
    struct Case {
        const char* area;
        const char* room;
        double weather;
        bool mote;
    };
    // House room 3+ gets no dust while 8+ and 41+ do, and a weather global of 0 stops it in the
    // city too.
    const Case cases[] = {{"city", "3+", 1, true}, {"house", "3+", 1, false}, {"house", "8+", 1, true},
                          {"house", "41+", 1, true}, {"city", "3+", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.room);
        in_room(c.area, c.room, 7);
        set_global(frames, kGlobalWeather, c.weather);
        // Dust comes from a timer and not from the pulse. Unset timers let it fire on this update,
        // whatever the previous case left in them.
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
        random_seed = 99;
        update_room_weather(frames);
        const auto motes = effects_of(kDustMoteEffect);
        ASSERT_EQ(motes.size(), c.mote ? 1u : 0u);
        if (c.mote) {
            EXPECT_EQ(motes[0]->get_scaled_width(), 4);
            EXPECT_EQ(motes[0]->blend_color.g, 255);
            EXPECT_EQ(motes[0]->get_frame(), 23);
        }
        clear_made();
    }

    // From here the weather global stays 0. Snow state 0 asks for new layers, and the mote is
    // placed by hand because none would be spawned.
    set_global(frames, kGlobalWeather, 0);
    progress(frames).table().insert_int("snow", 0);
    Sprite& mote = place(kEffectsList);
    set_value(mote, kEffectsType, kDustMoteEffect);
    // A count of 1.5 puts the mote into the hidden part of its cycle on the next update, so its
    // vanishing shows that its rule ran.
    set_value(mote, kEffectsVariable, 1.5);
    update_room_weather(frames);
    EXPECT_EQ(made<PatternBackdrop>(kFrontSnowList).size(), 1u) << "the snow layers still come";
    EXPECT_FALSE(mote.is_visible()) << "the particle rules still run";
}

TEST_F(RoomAmbienceTest, SpecksTurnOnceToARandomAngle) {
    in_room("city", "3+", 7);
    // The timers are set ahead of the present time, so no dust mote is made and its draws cannot
    // get in before the speck's.
    frames.every_timers.assign(kLevelTimerSlots, frames.frame_time + 10);
    pulse_next();
    seed_where([] {
        // Look 7 draws for a bubble first, and that must miss; the draw from 120 then grants the
        // speck. Four draws are passed over to reach the last one, where 0 gives the -1 checked
        // below.
        if (is_2_or_3(random(30))) return false;
        if (!is_2_or_3(random(120))) return false;
        random(720);
        random(1280);
        random(3);
        random(360);
        return random(2) == 0;
    });
    update_room_weather(frames);
    const auto specks = effects_of(kSpeckEffect);
    ASSERT_EQ(specks.size(), 1u);
    EXPECT_EQ(value(*specks[0], kEffectsVariable3), -1);
    EXPECT_TRUE(specks[0]->is_animation("Default2"));
    EXPECT_EQ(layer_index_of(*specks[0]), kLayerCollisions);
}

TEST_F(RoomAmbienceTest, SnowLayersAreMadeOnceByTheCreationStateAndScroll) {
    struct Case {
        double state;
        std::size_t front, back;
        double after;
    };
    // State 0 makes both layers and state 1 the back one alone; both end in 2, which makes nothing
    // more. State -1 makes nothing either and stays -1.
    const Case cases[] = {{0, 1, 1, 2}, {1, 0, 1, 2}, {-1, 0, 0, -1}, {2, 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        progress(frames).table().remove("snow");
        progress(frames).table().insert_double("snow", c.state);
        update_room_weather(frames);
        EXPECT_EQ(made<PatternBackdrop>(kFrontSnowList).size(), c.front);
        EXPECT_EQ(made<PatternBackdrop>(kBackSnowList).size(), c.back);
        EXPECT_EQ(progress(frames).number(kSnow), c.after);
        if (c.back == 1) {
            PatternBackdrop& back = *made<PatternBackdrop>(kBackSnowList)[0];
            EXPECT_EQ(layer_index_of(back), kLayerFar);
            EXPECT_EQ(back.blend_color.a, 127);
            EXPECT_EQ(back.width, 1280);
            EXPECT_EQ(back.pattern_scale_x, 2);
        }
        clear_made();
    }

    progress(frames).table().insert_double("snowdir", -1);
    struct Scroll {
        double state, a, b;
        double a_after, b_after;
    };
    // With snowdir at -1 a tick moves the layer by -800/60 across and 400/60 down. In the first
    // case both offsets pass 256 but the vertical one alone is brought back, to about 0.67, while
    // the horizontal runs on to -263.33. In the second the horizontal one passes and wraps to
    // about -7.33.
    const Scroll scrolls[] = {{2, -250, 250, -250 - 800.0 / 60, 250 + 400.0 / 60 - 256},
                              {-1, -250, 0, -250 - 800.0 / 60 + 256, 400.0 / 60}};
    for (const Scroll& s : scrolls) {
        progress(frames).table().set_double("snow", s.state);
        auto& front = place<PatternBackdrop>(kFrontSnowList, 0, 0, kLayerCollisions);
        front.image = nullptr;  // no period: the offsets read as set
        set_value(front, kObject50ScrollX, s.a);
        set_value(front, kObject50ScrollY, s.b);
        update_room_weather(frames);
        EXPECT_EQ(front.exact_x, 3000);
        EXPECT_EQ(front.pattern_offset_y, static_cast<float>(-s.b)) << "offset before the scroll";
        EXPECT_DOUBLE_EQ(value(front, kObject50ScrollX), s.a_after);
        EXPECT_DOUBLE_EQ(value(front, kObject50ScrollY), s.b_after);
        // Removed and flushed, so the next case scrolls just the layer it places itself.
        front.destroy();
        next_tick();
    }
}

TEST_F(RoomAmbienceTest, BackSnowStaysBehindTheNearestLayersAndSnow2HoldsTheIdlePose) {
    progress(frames).table().insert_double("snow", 2);
    FrameObject& back = place<PatternBackdrop>(kBackSnowList, 0, 0, kLayerFar);
    update_room_weather(frames);
    EXPECT_EQ(layer_index_of(back), kLayerFar) << "no Object66: it stays where it is";
    FrameObject& near = place<PatternBackdrop>(kObject66List, 0, 0, kLayerBack);
    update_room_weather(frames);
    EXPECT_EQ(layer_index_of(back), kLayerBack);
    // The back snow has changed layer to follow the Object66 backdrop and sits directly behind it.
    EXPECT_EQ(back.get_index_in_layer(), near.get_index_in_layer() - 1);

    Sprite& player = player_sprite(frames);
    // The key holds 0, so its presence selects the idle pose 2; once it is removed the pose
    // returns to 0.
    progress(frames).table().insert_int("snow2", 0);
    update_room_weather(frames);
    EXPECT_EQ(value(player, kRobinIdle), 2);
    progress(frames).table().remove("snow2");
    update_room_weather(frames);
    EXPECT_EQ(value(player, kRobinIdle), 0);
}

TEST_F(RoomAmbienceTest, MistBandsAreMadeOnceAndBreathe) {
    // Mist state 0 asks for the bands. Making them sets the state to 1, which is why the second
    // update below makes none.
    progress(frames).table().insert_double("mist", 0);
    update_room_weather(frames);
    auto bands = made<PatternBackdrop>(kMistBandList);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(value(*bands[1], kObject63Band), 1);
    // The negative scale turns the second band upside down, a mirror of the first.
    EXPECT_EQ(bands[1]->pattern_scale_y, -2);
    EXPECT_EQ(progress(frames).number(kMist), 1);
    PatternBackdrop& bottom = *bands[0];
    PatternBackdrop& top = *bands[1];
    bottom.image = nullptr;  // no period: the offsets read as set
    top.image = nullptr;
    next_tick();
    update_room_weather(frames);
    EXPECT_TRUE(made<PatternBackdrop>(kMistBandList).empty());

    const std::uint8_t alpha = bottom.blend_color.a;
    EXPECT_EQ(bottom.pattern_offset_x, 0) << "no drift while mistx is absent";
    EXPECT_EQ(bottom.pattern_offset_y, -64);
    EXPECT_EQ(bottom.blend_color.a, alpha);

    // Both values are placed just short of their wrap: 359.5 + 0.833 passes 360 and ends near
    // 0.333, and -255.9 - 0.167 passes -256 and ends near -0.067.
    progress(frames).table().insert_double("mistx", -255.9);
    progress(frames).table().insert_double("mistop", 359.5);
    update_room_weather(frames);
    EXPECT_NEAR(progress(frames).number(kMistOp), 359.5 + 50.0 / 60 - 360, 1e-9);
    EXPECT_NEAR(progress(frames).number(kMistX), -255.9 - 10.0 / 60 + 256, 1e-9);
    Color breath;
    // The opacity swings by 8 around 15 percent with the sine of the angle, the divisor turning
    // degrees into radians. The angle is not wrapped here, which changes nothing, as a full turn
    // has the same sine. At about 0.33 degrees this gives roughly 15 percent.
    breath.set_opacity_percent(static_cast<float>(15 + 8 * std::sin((359.5 + 50.0 / 60) / 57.29577951308232)));
    EXPECT_EQ(top.blend_color.a, breath.a);
    // The bottom band's top edge is 256 above the foot of the view, at 2464; the top band starts
    // at the view's own top.
    EXPECT_EQ(bottom.exact_y, 2000 + 720 - 256);
    EXPECT_EQ(top.exact_y, 2000);
    // The bands drift in opposite directions.
    EXPECT_EQ(top.pattern_offset_x, -bottom.pattern_offset_x);
}

// ---------------------------------------------------------------------------
// The particles' own rules.

class AmbientParticlesTest : public RoomAmbienceTest {
protected:
    Sprite& particle(double type, double x = 500, double y = 500) {
        Sprite& e = place(kEffectsList, 0, 0, kLayerFar);
        e.set_position(x, y);
        set_value(e, kEffectsType, type);
        return e;
    }
    // One tick of the level-wide object update for these two groups.
    void tick() {
        // The two groups belong together for anything that ages or moves. Tests that call
        // update_room_weather alone see one ageing step and none of the effect motion.
        update_room_weather(frames);
        update_effect_motion(frames);
    }
};

TEST_F(AmbientParticlesTest, DustMotesShowForTwoTicksAndHideForTwo) {
    Sprite& mote = particle(kDustMoteEffect);
    std::string seen;
    for (int i = 0; i < 8; ++i) {
        update_room_weather(frames);
        seen += mote.is_visible() ? 'v' : 'h';
    }
    // The cycle is four ticks long. A new mote enters it on the second of its two visible ticks,
    // hence the single v at the start.
    EXPECT_EQ(seen, "vhhvvhhv");
}

TEST_F(AmbientParticlesTest, RisingBubblesFadeInToTheirTargetAndOutAfterTheirAge) {
    Sprite& bubble = particle(kRisingBubbleEffect);
    set_value(bubble, kEffectsVariable2, 70);
    set_value(bubble, kEffectsOpacity, 0);
    int ticks = 0;
    // The limit of 100 ends the loop if the bubble never reaches its target.
    while (value(bubble, kEffectsOpacity) < 70 && ticks < 100) {
        tick();
        ++ticks;
    }
    // The opacity gains 200/60, about 3.33, a tick, so 70 takes 21 ticks.
    EXPECT_EQ(ticks, 21) << "0.35 seconds";
    EXPECT_LT(value(bubble, kEffectsOpacity), 70 + 200.0 / 60) << "at most one step past the target";
    const std::uint8_t alpha = bubble.blend_color.a;
    // 70 percent of 255 is about 178; the limit leaves room for rounding.
    EXPECT_GT(alpha, 170);
    while (ticks < 37) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(value(bubble, kEffectsVariable3), 0);
    EXPECT_EQ(bubble.blend_color.a, alpha) << "the alpha waits at its last value";
    tick();
    EXPECT_EQ(value(bubble, kEffectsVariable3), 1) << "aged twice a tick: life 75 on tick 38";
    EXPECT_EQ(value(bubble, kEffectsSubOpacity), 60);

    // The limit is a height in the room, not in the view: the bubble at 500 lived on although the
    // view begins at 2000, while one at 127.5 is removed.
    Sprite& high = particle(kRisingBubbleEffect, 500, 127.5);
    update_room_weather(frames);
    EXPECT_TRUE(is_destroyed(high));
}

TEST_F(AmbientParticlesTest, WobblingBubblesSwayAboutTheirHome) {
    struct Case {
        double life, x;
    };
    // The update adds one to the life first, so these are judged as 30, 60, 90 and 0. The results
    // fit home + 8 × cos(3° × life): 0 gives 508, a quarter turn at 30 gives 500 and a half turn
    // at 60 gives 492.
    const Case cases[] = {{29, 500}, {59, 492}, {89, 500}, {-1, 508}};
    for (const Case& c : cases) {
        // Placed at x 0 with its home at 500, so the result must come from the home and not from
        // where the bubble stands.
        Sprite& bubble = particle(kWobblingBubbleEffect, 0, 500);
        set_value(bubble, kEffectsVariable, 500);
        set_value(bubble, kEffectsLife, c.life);
        update_room_weather(frames);
        EXPECT_EQ(bubble.exact_x, c.x) << c.life;
        bubble.destroy();
        next_tick();
    }
}

TEST_F(AmbientParticlesTest, FishStayBelowTheCeilingAndGoOnlyPastTheEdgeTheySwimToward) {
    struct Case {
        double x, y, direction;
        bool removed;
        double y_after;
    };
    // The limits lie 48 outside the view, at 4328 and 2952. A fish must be strictly past the one
    // it swims toward: 4328 stays, 4329 goes, and 4329 heading left stays. The last case is lifted
    // out of nothing but height: y 100 is pushed down to 140.
    const Case cases[] = {
        {4329, 500, 0, true, 500},   {4328, 500, 0, false, 500}, {4329, 500, 180, false, 500},
        {2951, 500, 180, true, 500}, {2951, 500, 0, false, 500}, {3500, 100, 0, false, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " toward " + std::to_string(c.direction));
        Sprite& fish = particle(kFishEffect, c.x, c.y);
        set_value(fish, kEffectsMoveDir, c.direction);
        update_room_weather(frames);
        EXPECT_EQ(is_destroyed(fish), c.removed);
        EXPECT_EQ(fish.exact_y, c.y_after);
        fish.destroy();
        next_tick();
    }
}

TEST_F(AmbientParticlesTest, BubblesAndFishSwimJustInFrontOfTheNearWater) {
    Sprite& lone = particle(kFishEffect);
    const int before = lone.get_index_in_layer();
    update_room_weather(frames);
    // With no water backdrop to follow, the fish keeps its place in the layer.
    EXPECT_EQ(lone.get_index_in_layer(), before) << "no Object160: the default backdrop is on no layer";
    lone.destroy();
    next_tick();

    FrameObject& first = place<PatternBackdrop>(kObject160List, 0, 0, kLayerFar);
    FrameObject& second = place<PatternBackdrop>(kObject160List, 0, 0, kLayerFar);
    Sprite& a = particle(kRisingBubbleEffect);
    Sprite& b = particle(kRisingBubbleEffect);
    Sprite& c = particle(kRisingBubbleEffect);
    // The bubbles are dealt to the backdrops in turn: a to the first, b to the second, c to the
    // first again. Each goes in directly in front of its backdrop, so c pushes a one place
    // forward.
    update_room_weather(frames);
    EXPECT_EQ(c.get_index_in_layer(), first.get_index_in_layer() + 1) << "the third starts again at the first";
    EXPECT_EQ(a.get_index_in_layer(), c.get_index_in_layer() + 1);
    EXPECT_EQ(b.get_index_in_layer(), second.get_index_in_layer() + 1);
}

}  // namespace room_ambience_test
