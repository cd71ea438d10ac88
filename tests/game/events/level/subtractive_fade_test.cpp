/*
 * Checks the fade that darkens the screen through the subtractive layer. The level, goal and speed
 * live as keys in the progress store; update_fade moves the level towards the goal once a tick and
 * copies it to the layer's alpha and effect. A goal of -1 means that no fade is running. At a
 * room's start the same routine also makes the overlay sprite.
 */
#include <gtest/gtest.h>

#include "game/definitions/named_variables.h"
#include "game/events/level/level.h"
#include "level_test_support.h"

namespace subtractive_fade_test {

using level_test::EventFixture;

class SubtractiveFadeTest : public ::testing::Test, public EventFixture {
protected:
    SubtractiveFadeTest() {
        enter_level();
        // Marked as started, so that the ticks of the fade tests don't make an overlay.
        set_global(frames, kGlobalRoomStarted, 1);
    }

    // The values go in after the first update, so the fade has not yet taken a step when this
    // returns.
    void start_fade(double level, double goal, double speed) {
        update_fade(frames);  // makes the keys
        Store p = progress(frames);
        p.set(kSubtractive, level);
        p.set(kGoal, goal);
        p.set(kSpeed, speed);
    }

    // Ticks until the fade ends; how many it took.
    int run_to_end(int limit = 1000) {
        // The limit keeps a fade that never reaches its goal from hanging the test.
        int ticks = 0;
        while (progress(frames).number(kGoal) != -1 && ticks < limit) {
            update_fade(frames);
            ++ticks;
        }
        return ticks;
    }

    Layer& layer() { return frames.layer(kLayerSubtractive); }
};

TEST_F(SubtractiveFadeTest, TheKeysAreMadeOnceAndTextsBecomeNumbers) {
    update_fade(frames);
    Store p = progress(frames);
    EXPECT_EQ(p.number(kSubtractive), 0.0);
    EXPECT_EQ(p.number(kLevelKept), 0.0);
    EXPECT_EQ(p.number(kGoal), -1.0);
    EXPECT_EQ(p.number(kSpeed), 0.0);

    p.table().set_string("subtractive", "40");
    update_fade(frames);
    EXPECT_FALSE(p.table().get_value("subtractive").is_string());
    EXPECT_EQ(p.number(kSubtractive), 40.0);
    EXPECT_EQ(layer().effect_id, 44);
    // The level is a percentage of full alpha: 40 * 2.55 is 102.
    EXPECT_EQ(layer().color.a, 102);
}

TEST_F(SubtractiveFadeTest, AFadeUpEndsExactlyOnItsGoal) {
    start_fade(0, 80, 40);
    const int ticks = run_to_end();
    // Speed is per second at 60 ticks: 40 / 60 a tick needs 120 ticks to cover 80. One tick of
    // slack allows for rounding in the sum.
    EXPECT_NEAR(ticks, 120, 1);
    Store p = progress(frames);
    EXPECT_EQ(p.number(kSubtractive), 80.0);
    EXPECT_EQ(p.number(kSpeed), 0.0);
    EXPECT_EQ(p.number(kGoal), -1.0);
    EXPECT_EQ(layer().color.a, 204);
    EXPECT_EQ(layer().effect_id, 44);
}

TEST_F(SubtractiveFadeTest, AFadeDownToZeroStopsDrawingTheLayer) {
    start_fade(80, 0, 40);
    run_to_end();
    EXPECT_EQ(progress(frames).number(kSubtractive), 0.0);
    EXPECT_EQ(progress(frames).number(kSpeed), 0.0);
    EXPECT_EQ(global(frames, kGlobalScratch43), 1.0);
    EXPECT_EQ(layer().effect_id, 0);
    EXPECT_EQ(layer().color.a, 0);
}

struct EndCase {
    const char* name;
    double level;
    double goal;
    double speed;
    double level_after;
    double speed_after;
    double ended;
};

TEST_F(SubtractiveFadeTest, AFadeEndsInOneOfThreeExclusiveWays) {
    // At speed 30 a tick moves the level by 0.5. From 20.25 that would give 19.75, past the goal,
    // so the level is set to 20; 49.75 is held at 50 in the same way. With no speed the level
    // jumps straight to the goal. A fade that starts on its goal keeps its speed of 30.
    const EndCase cases[] = {
        // Landing on the goal ends the fade there, with no step past it.
        {"on the goal", 50, 50, 30, 50, 30, 1},
        {"no speed, falling", 50, 20, 0, 20, 0, 1},
        {"no speed, rising", 20, 50, 0, 50, 0, 1},
        {"reaching it falling", 20.25, 20, 30, 20, 0, 1},
        // Rising, the end is not marked in the tick it lands.
        {"reaching it rising", 49.75, 50, 30, 50, 0, 0},
        {"on the way", 40, 50, 30, 40.5, 30, 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_fade(c.level, c.goal, c.speed);
        // 7 is neither outcome, so both the 0 and the 1 must have been written by this tick.
        set_global(frames, kGlobalScratch43, 7);
        update_fade(frames);
        Store p = progress(frames);
        EXPECT_DOUBLE_EQ(p.number(kSubtractive), c.level_after);
        EXPECT_EQ(p.number(kSpeed), c.speed_after);
        EXPECT_EQ(p.number(kGoal), c.level_after == c.goal ? -1.0 : c.goal);
        EXPECT_EQ(global(frames, kGlobalScratch43), c.ended);
    }
}

TEST_F(SubtractiveFadeTest, EveryRoomStartMakesTheOverlayOnTheSubtractiveLayer) {
    reference_object(frames).set_position(12.75, 34.5);
    // 0 is what asks for the overlay on the next update.
    set_global(frames, kGlobalRoomStarted, 0);
    update_fade(frames);
    ASSERT_EQ(frames.new_instances.size(), 1u);
    auto& overlay = static_cast<Sprite&>(*frames.new_instances[0]);
    EXPECT_EQ(overlay.type_id, kEffectsList);
    EXPECT_EQ(overlay.layer, &layer());
    EXPECT_EQ(value(overlay, kEffectsType), 47.0);
    // The overlay takes the reference object's position with the fraction cut: 12.75 becomes 12.
    EXPECT_EQ(overlay.x, 12);
    EXPECT_EQ(overlay.y, 34);
    EXPECT_FLOAT_EQ(overlay.get_scaled_width(), 1280.0f);
    EXPECT_FLOAT_EQ(overlay.get_scaled_height(), 720.0f);
    EXPECT_NE(overlay.sprite_flags & Sprite::kStopped, 0u) << "a forced frame";
}

}  // namespace subtractive_fade_test
