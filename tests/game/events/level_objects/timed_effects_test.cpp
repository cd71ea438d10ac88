/*
 * Steps through short-lived effects whose look depends on a life counter or a clock: streaks,
 * deathblocks, blinkers, screen flashes and pop-ins. run() calls one group on the effects of its
 * type, so life stays where the test put it and a threshold can be tried from both sides. tick()
 * runs the whole level-wide update and then commits, which is needed where life, fading and
 * removal have to work together.
 */
#include <gtest/gtest.h>

#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace timed_effects_test {

using level_objects_test::LevelObjectsFixture;

class TimedEffectTest : public LevelObjectsFixture {
public:
    // The group on the instances of its "type", as its dispatcher row calls it.
    void run(double type, void (*group)(Frames&)) {
        select_where(frames, kEffectsList, value_equals(kEffectsType, type), [&] { group(frames); });
    }
    // A whole tick of the level-wide objects, then the commit.
    void tick() {
        frames.list(kEffectsList).select_all();
        update_level_objects(frames);
        next_tick();
    }
};

TEST_F(TimedEffectTest, AStreakIsPlacedOneWidthOutAndLaunchedByItsFactors) {
    struct Case {
        const char* name;
        double factor, width;
        double speed, start_width;
    };
    // A factor or width of 0 means the default: speed 1000 times a factor of 1, and a width of
    // 320. A factor of 0.5 gives 500 and 2 gives 2000.
    const Case cases[] = {
        {"defaults", 0, 0, 1000, 320},
        {"half speed", 0.5, 0, 500, 320},
        {"given width", 2, 100, 2000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& streak = effect(1, 0, 0);
        set_value(streak, kEffectsX, 200);
        set_value(streak, kEffectsY, 300);
        set_value(streak, kEffectsMoveDir, 90);
        set_value(streak, kEffectsVariable2, c.factor);
        set_value(streak, kEffectsVariable3, c.width);
        run(1, update_streaks);
        EXPECT_EQ(value(streak, kEffectsSet), 1);
        EXPECT_EQ(streak.get_frame(), 3);
        EXPECT_EQ(streak.exact_x, 200) << "the cosine of 90 is exactly 0";
        // At 90 degrees the whole offset falls on y. It is the full starting width, taken before
        // this tick's shrinking.
        EXPECT_EQ(streak.exact_y, 300 + c.start_width);
        EXPECT_FLOAT_EQ(streak.get_angle(), 90);
        // Already shrunk and braked for this tick.
        EXPECT_NEAR(streak.get_scaled_width(), c.start_width - 800.0 / 60, 1e-3);
        // A plain effect showing the same frame serves as the measure for the streak's original
        // height.
        Sprite& frame3 = effect(0);
        frame3.force_frame(3);
        EXPECT_NEAR(streak.get_scaled_height(), frame3.get_scaled_height() * 1.5 - 80.0 / 60, 1e-3);
        frame3.destroy();
        EXPECT_NEAR(value(streak, kEffectsMoveSpeed), c.speed - 800.0 / 60, 1e-9);
        streak.destroy();
        next_tick();
    }
}

TEST_F(TimedEffectTest, AStreakFadesFromLife13AndStopsBrakingAt10PixelsASecond) {
    Sprite& streak = effect(1);
    // Without this the first-tick setup would replace the speed of 10 given below.
    set_value(streak, kEffectsSet, 1);
    set_value(streak, kEffectsLife, 12.9);
    set_value(streak, kEffectsMoveSpeed, 10);
    run(1, update_streaks);
    EXPECT_EQ(value(streak, kEffectsSubOpacity), 0);
    EXPECT_EQ(value(streak, kEffectsMoveSpeed), 10);
    set_value(streak, kEffectsLife, 13);
    run(1, update_streaks);
    EXPECT_EQ(value(streak, kEffectsSubOpacity), 1000);
}

// Through whole ticks with the effect motion: with the default width the
// fade removes it before its width reaches 0.
TEST_F(TimedEffectTest, ADefaultStreakIsGoneBeforeItNarrowsToNothing) {
    const int listed = frames.list(kEffectsList).instance_count();
    Sprite& streak = effect(1, 500, 400);
    set_value(streak, kEffectsMoveDir, 0);
    int ticks = 0;
    // The list is asked before the sprite is touched, because tick() commits the removal and the
    // reference must not be used after that.
    while (frames.list(kEffectsList).instance_count() > listed && ticks < 60) {
        EXPECT_GT(streak.get_scaled_width(), 0);
        tick();
        ++ticks;
    }
    // The fade starts at life 13 and takes 100 / 1000 s, about 6 ticks, so the streak ends near
    // tick 19 or 20. Narrowing from 320 at 800 a second would need 24.
    EXPECT_GE(ticks, 19);
    EXPECT_LE(ticks, 21);
}

TEST_F(TimedEffectTest, ADeathblockDriftsTowardItsTopFlattensAndFadesFromLife10) {
    Sprite& block = effect(2);
    block.set_angle(30);
    set_value(block, kEffectsLife, 9);
    run(2, update_deathblocks);
    EXPECT_EQ(value(block, kEffectsSet), 1);
    EXPECT_EQ(value(block, kEffectsMoveSpeed), 800);
    // The block's top points 90 degrees back from its angle: 30 - 90 = -60.
    EXPECT_DOUBLE_EQ(value(block, kEffectsMoveDir), -60);
    Sprite& unflattened = effect(0);
    unflattened.set_animation("Deathblock");
    // One tick flattens it by 15, measured against an untouched effect with the same animation.
    EXPECT_NEAR(block.get_scaled_height(), unflattened.get_scaled_height() - 15, 1e-3);
    EXPECT_EQ(value(block, kEffectsSubOpacity), 0);
    set_value(block, kEffectsMoveDir, 5);
    set_value(block, kEffectsLife, 10);
    run(2, update_deathblocks);
    EXPECT_EQ(value(block, kEffectsMoveDir), 5) << "set up once";
    EXPECT_EQ(value(block, kEffectsSubOpacity), 2000);
}

// "movedir" as the dispatcher leaves it for the group.
TEST_F(TimedEffectTest, ABlinkerHidesAt15AndShowsAgainAt30UnlessACutsceneRuns) {
    struct Case {
        const char* name;
        double clock;
        bool cutscene;
        bool visible;
        double clock_after;
    };
    // The clock is in kEffectsMoveDir. At 30 it drops by 30 rather than going to 0, so 31 leaves 1
    // and no time is lost. During a cutscene the clock still wraps, but the blinker stays hidden.
    const Case cases[] = {
        {"first half", 14.9, false, true, 14.9},
        {"hides at 15", 15, false, false, 15},
        {"shows again at 30", 30, false, true, 0},
        {"a long tick hides and shows", 31, false, true, 1},
        {"during a cutscene", 30, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(player_controller(frames), kMotherCutscene, c.cutscene ? kInCutscene : 0);
        Sprite& blinker = effect(-667);
        set_value(blinker, kEffectsMoveDir, c.clock);
        run(-667, update_blinkers);
        EXPECT_EQ(blinker.is_visible(), c.visible);
        EXPECT_DOUBLE_EQ(value(blinker, kEffectsMoveDir), c.clock_after);
        blinker.destroy();
        next_tick();
    }
}

TEST_F(TimedEffectTest, AScreenFlashFadesInOverTheViewAndGoesAfterLife75) {
    set_global(frames, kGlobalViewWidth, 1280);
    set_global(frames, kGlobalViewHeight, 720);
    reference_object(frames).set_position(100, 50);
    Sprite& flash = effect(4, 0, 0, kLayerOverlay);
    tick();
    EXPECT_EQ(flash.get_frame(), 23);
    EXPECT_EQ(flash.exact_x, 100);
    EXPECT_EQ(flash.exact_y, 50);
    EXPECT_EQ(value(flash, kEffectsOpacity), 0);
    Sprite& frame23 = effect(0);
    frame23.force_frame(23);
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), frame23.get_scaled_width()) << "sized from its second tick";
    tick();
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 1280);
    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 720);
    EXPECT_NEAR(value(flash, kEffectsOpacity), 400.0 / 60, 1e-9);
    // By plain arithmetic this is 17, right on a whole number, so the expected value repeats the
    // float steps to be cut off the same way.
    EXPECT_EQ(flash.blend_color.a, static_cast<int>(static_cast<float>(400.0 / 60) / 100.0f * 255.0f));
    int ticks = 2;
    // Updates without next_tick(), so the destroyed flash is not yet committed and its alpha can
    // still be read after the loop.
    while (!destroyed(flash) && ticks < 200) {
        frames.list(kEffectsList).select_all();
        update_level_objects(frames);
        ++ticks;
    }
    EXPECT_EQ(ticks, 77) << "destroyed once its life passes 75";
    EXPECT_EQ(flash.blend_color.a, 255);
}

TEST_F(TimedEffectTest, AScreenFlashMadeWithAFadeGoesOnItsFirstTick) {
    const int listed = frames.list(kEffectsList).instance_count();
    Sprite& flash = effect(4, 0, 0, kLayerOverlay);
    // The setup resets the opacity to 0, and a fade already running takes it below that in the
    // same update, which removes the flash.
    set_value(flash, kEffectsSubOpacity, 100);
    frames.list(kEffectsList).select_all();
    update_level_objects(frames);
    EXPECT_TRUE(destroyed(flash)) << "its opacity set to 0, then faded below";
    next_tick();
    EXPECT_EQ(frames.list(kEffectsList).instance_count(), listed);
}

TEST_F(TimedEffectTest, APopInShowsAtLife23AtTwiceItsSizeAndSettlesAtTwiceItsImageFromLife55) {
    Sprite& pop_in = effect(6);
    pop_in.set_visible(false);
    set_width(pop_in, 40);
    set_height(pop_in, 20);
    set_value(pop_in, kEffectsLife, 22.5);
    run(6, update_pop_ins);
    EXPECT_FALSE(pop_in.is_visible());
    set_value(pop_in, kEffectsLife, 23);
    run(6, update_pop_ins);
    EXPECT_TRUE(pop_in.is_visible());
    // Life jumps from 23 to 50, leaving 5 more units at full size before the shrinking begins at
    // 55.
    EXPECT_EQ(value(pop_in, kEffectsLife), 50);
    EXPECT_FLOAT_EQ(pop_in.get_scaled_width(), 80);
    EXPECT_FLOAT_EQ(pop_in.get_scaled_height(), 40);

    set_value(pop_in, kEffectsLife, 54);
    run(6, update_pop_ins);
    EXPECT_FLOAT_EQ(pop_in.get_scaled_width(), 80) << "keeps its width until life 55";
    set_value(pop_in, kEffectsLife, 55);
    run(6, update_pop_ins);
    EXPECT_NEAR(pop_in.get_scaled_width(), 80 - 800.0 / 60, 1e-3);
    EXPECT_FLOAT_EQ(pop_in.get_scaled_height(), pop_in.get_scaled_width()) << "the image's aspect";
    // The next step from 66.67 would give 53.33, so the width stops at 64, twice the image's 32.
    // The further runs show that it stays there.
    for (int i = 0; i < 5; ++i) run(6, update_pop_ins);
    EXPECT_FLOAT_EQ(pop_in.get_scaled_width(), 64);
    EXPECT_FLOAT_EQ(pop_in.get_scaled_height(), 64);
}

}  // namespace timed_effects_test
