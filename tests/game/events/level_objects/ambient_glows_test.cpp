/*
 * Runs the updaters of glows, exhaust, debris, flashes and steam one tick at a time and checks the
 * values, positions and draw order they leave. Most tests place effects of one type, run that
 * type's updater on just those, and look at what made() returns; next_tick() separates one run's
 * new instances from the next run's. Interval emitters follow frames.frame_time, which the tests
 * move by hand. Expected random values are read ahead from the shared generator, so they depend on
 * the exact order in which an updater draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/object219.h"
#include "game/events/level_objects/dispatch_table.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace ambient_glows_test {

using level_objects_test::LevelObjectsFixture;

class AmbientTest : public LevelObjectsFixture {
public:
    AmbientTest() { frames.frame_time = 10; }
    // The updater works on the current selection, so it is narrowed to one type first; helper
    // sprites made with type 0 stay out of the run.
    void run(double type, void (*group)(Frames&)) {
        select_where(frames, kEffectsList, value_equals(kEffectsType, type), [&] { group(frames); });
    }
    // The numbers the shared generator gives next, without taking them.
    static std::vector<int> next_draws(std::initializer_list<int> ns) {
        // Putting the seed back makes the updater's first draw repeat the first number returned
        // here. The bounds must be listed in the updater's own drawing order, and nothing else may
        // draw in between.
        const auto seed = random_seed;
        std::vector<int> out;
        for (const int n : ns) out.push_back(random(n));
        random_seed = seed;
        return out;
    }
};

TEST_F(AmbientTest, PulsingGlowsRestartAt80BelowMinus20ButWaitThereDuringACutscene) {
    struct Case {
        const char* name;
        bool cutscene;
        double opacity, after;
    };
    // The bound is strict: exactly -20 stays, -20.5 jumps to 80. In a cutscene -23 is brought back
    // to -20 instead of restarting.
    const Case cases[] = {
        {"still fading", false, -20, -20},
        {"restarts", false, -20.5, 80},
        {"held during a cutscene", true, -23, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(player_controller(frames), kMotherCutscene, c.cutscene ? kInCutscene : 0);
        Sprite& glow = effect(45);
        set_value(glow, kEffectsOpacity, c.opacity);
        glow.blend_color.a = 0;
        run(45, update_pulsing_glows);
        EXPECT_EQ(value(glow, kEffectsOpacity), c.after);
        // Opacity is a percentage, so 80 becomes 0.8 * 255 = 204, and a negative one gives alpha
        // 0.
        EXPECT_EQ(glow.blend_color.a, c.after == 80 ? 204 : 0);
        glow.destroy();
        next_tick();
    }
}

TEST_F(AmbientTest, SceneryGlowsSitBehindTheirFramesEveryTickOfTheRoomsStart) {
    struct Case {
        const char* name;
        const char* animation;
        int frame;
        bool glow;
        float scale;
    };
    // Animation and frame decide together: frame 24 gets a glow in "4" but none in "1".
    const Case cases[] = {
        {"frame 95 of 1", "1", 95, true, 1.5},
        {"frame 91 of 1", "1", 91, true, 1.5},
        {"frame 24 of 4", "4", 24, true, 1},
        {"frame 94 of 1", "1", 94, false, 0},
        {"frame 24 of 1", "1", 24, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite& scenery = place(kTileList, 200, 100, kLayerBack);
        scenery.set_animation(c.animation);
        scenery.force_frame(c.frame);
        spawn_scenery_glows(frames);
        const std::vector<Sprite*> glows = made(kEffectsList);
        ASSERT_EQ(glows.size(), c.glow ? 1u : 0u);
        if (c.glow) {
            const Sprite& glow = *glows[0];
            EXPECT_EQ(glow.exact_x, 216);
            EXPECT_EQ(glow.exact_y, 116);
            EXPECT_EQ(glow.layer, scenery.layer);
            EXPECT_EQ(value(glow, kEffectsType), 45);
            EXPECT_EQ(glow.get_frame(), 40);
            // An unscaled sprite on the same frame supplies the base size, so the check holds
            // whatever the image measures.
            Sprite& frame40 = effect(0);
            frame40.set_animation("Default2");
            frame40.force_frame(40);
            EXPECT_FLOAT_EQ(glow.get_scaled_width(), frame40.get_scaled_width() * c.scale);
            EXPECT_FLOAT_EQ(glow.get_scaled_height(), frame40.get_scaled_height() * c.scale);
            EXPECT_LT(glow.get_index_in_layer(), scenery.get_index_in_layer());
        }
        next_tick();
        each_instance(frames, kEffectsList, [](Sprite& s) { s.destroy(); });
        scenery.destroy();
        next_tick();
    }
}

TEST_F(AmbientTest, ExhaustPuffsComeInPairsFromTheFirstEmitterEvery40Milliseconds) {
    // This one comes first but lacks the 1 in kEffectsVariable5, so the emitter that counts as
    // first is the first one switched on.
    Sprite& off = effect(51, 0, 0);
    set_value(off, kEffectsCutscene, 97);
    Sprite& first = effect(51, 300, 100);
    set_value(first, kEffectsCutscene, 97);
    set_value(first, kEffectsVariable5, 1);
    Sprite& second = effect(51, 700, 100);
    set_value(second, kEffectsCutscene, 97);
    set_value(second, kEffectsVariable5, 1);
    // Each puff draws its y offset before its x offset; the second puff's x is taken off 152
    // instead of added to 8.
    const std::vector<int> d = next_draws({8, 16, 8, 16});
    run(51, update_exhaust_emitters);
    const std::vector<Sprite*> puffs = made(kEffectsList);
    ASSERT_EQ(puffs.size(), 2u);
    EXPECT_EQ(puffs[0]->exact_x, 300 + 8 + d[1]);
    EXPECT_EQ(puffs[0]->exact_y, 100 + 188 + d[0]);
    EXPECT_EQ(puffs[1]->exact_x, 300 + 152 - d[3]);
    EXPECT_EQ(puffs[1]->exact_y, 100 + 188 + d[2]);
    EXPECT_EQ(puffs[0]->layer, &frames.layer(kLayerFront));
    next_tick();
    // 30 ms after the last pair is too soon; the further 20 ms below make it 50, past the 40
    // needed.
    frames.frame_time += 0.03;
    run(51, update_exhaust_emitters);
    EXPECT_TRUE(made(kEffectsList).empty());
    frames.frame_time += 0.02;
    run(51, update_exhaust_emitters);
    EXPECT_EQ(made(kEffectsList).size(), 2u);
}

TEST_F(AmbientTest, ExhaustEmittersMarkedForTheFrontGoThereOnlyOnARoomsFirstTick) {
    Sprite& emitter = effect(51);
    set_value(emitter, kEffectsCutscene, 98);
    Sprite& cover = effect(0);
    // The order matters: the cover, made later, starts in front, and the run with 1 must leave it
    // there. Had 0 come first, the emitter would already be in front.
    for (const double started : {1.0, 0.0}) {
        SCOPED_TRACE(started);
        set_global(frames, kGlobalRoomStarted, started);
        run(51, update_exhaust_emitters);
        EXPECT_EQ(emitter.get_index_in_layer() > cover.get_index_in_layer(), started == 0.0);
    }
}

TEST_F(AmbientTest, FallingDebrisDrawsEachValueForEveryPieceThenFallsAtItsLimitAndSways) {
    Sprite& a = effect(55);
    Sprite& b = effect(55);
    // The draws go value by value, not piece by piece: both gravities, then both speeds and so on,
    // hence the index d[2 * value + i].
    const std::vector<int> d = next_draws({200, 200, 2000, 2000, 200, 200, 300, 300, 360, 360});
    run(55, update_falling_debris);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Sprite& piece = i == 0 ? a : b;
        EXPECT_EQ(value(piece, kEffectsSet), 3);
        EXPECT_EQ(value(piece, kEffectsGravity), -d[0 + i] - 200);
        EXPECT_EQ(value(piece, kEffectsMoveSpeed), -d[2 + i] - 600);
        EXPECT_EQ(value(piece, kEffectsMoveDir), d[4 + i] - 100);
        EXPECT_EQ(value(piece, kEffectsOpacity), d[6 + i] + 400);
        EXPECT_EQ(value(piece, kEffectsSubOpacity), 600);
        EXPECT_EQ(value(piece, kEffectsVariable), d[8 + i]);
        EXPECT_EQ(piece.exact_x, 500) << "no sway while rising";
    }
    set_value(a, kEffectsMoveSpeed, -800);
    set_value(a, kEffectsGravity, 250);
    set_value(a, kEffectsVariable, 0);
    run(55, update_falling_debris);
    EXPECT_EQ(value(a, kEffectsGravity), 200) << "a quarter of the pull";
    // Half the pull of 800 over a tick of 1/60 second turns the phase by about 6.67 degrees. The
    // constant below converts degrees to radians, and the sway adds sin(6.67 degrees) * 5 / 60,
    // about 0.0097, to x.
    const double phase = 800 * 0.5 / 60;
    EXPECT_NEAR(value(a, kEffectsVariable), phase, 1e-9);
    EXPECT_NEAR(a.exact_x, 500 + std::sin(phase / 57.29577951308232) * 5 / 60, 1e-9);
}

TEST_F(AmbientTest, BlinkFlashesBlinkOnASixTickClockAndFadeAndShrinkFrom22) {
    Sprite& flash = effect(56);
    const bool visible[] = {true, true, true, false, false, false, true};
    for (const bool v : visible) {
        run(56, update_blink_flashes);
        EXPECT_EQ(flash.is_visible(), v);
    }
    EXPECT_DOUBLE_EQ(value(flash, kEffectsVariable), 1);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 0);
    // Seven runs left the fade untouched; starting from 21 lets a single run reach 22, where it
    // sets in.
    set_value(flash, kEffectsVariable2, 21);
    run(56, update_blink_flashes);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 800);
    EXPECT_EQ(value(flash, kEffectsResize), -800);
}

TEST_F(AmbientTest, DueSteamVentsEachLoseTheirTimerButOnlyTheFirstEmits) {
    Sprite& a = effect(62, 300, 200, kLayerFront);
    Sprite& b = effect(62, 600, 200, kLayerFront);
    Sprite& idle = effect(62, 900, 200, kLayerFront);
    set_value(a, kEffectsVariable, 1);
    set_value(b, kEffectsVariable, 0);
    // Zero is still due, as b shows, while anything below it waits.
    set_value(idle, kEffectsVariable, -0.5);
    const std::vector<int> d = next_draws({2, 2, 10, 13});
    run(62, update_steam_emitters);
    // Both due vents draw their timers before the speck draws its place. With a draw of 1 this
    // timer goes from 1 to 1 - 4 = -3.
    EXPECT_EQ(value(a, kEffectsVariable), 1 - (5 - d[0]));
    EXPECT_EQ(value(b, kEffectsVariable), 0 - (5 - d[1]));
    EXPECT_EQ(value(idle, kEffectsVariable), -0.5);
    const std::vector<Sprite*> specks = made(kEffectsList);
    ASSERT_EQ(specks.size(), 1u);
    EXPECT_EQ(specks[0]->exact_x, 300 - 6 + d[3]);
    EXPECT_EQ(specks[0]->exact_y, 200 - d[2]);
    EXPECT_EQ(specks[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(value(*specks[0], kEffectsSubOpacity), 110);
}

TEST_F(AmbientTest, SteamVentsFadeInTo110AndThenOut) {
    Sprite& vent = effect(62);
    // A timer far below zero keeps the vent from emitting, so these runs show the fade alone.
    set_value(vent, kEffectsVariable, -100);
    set_value(vent, kEffectsOpacity, 107);
    run(62, update_steam_emitters);
    EXPECT_DOUBLE_EQ(value(vent, kEffectsOpacity), 109);
    EXPECT_EQ(value(vent, kEffectsVariable2), 0);
    // The opacity rises by 2 a run: 107, 109, then 111, which passes 110 and switches the vent to
    // its second phase, so the third run adds nothing.
    run(62, update_steam_emitters);
    EXPECT_EQ(value(vent, kEffectsVariable2), 1);
    EXPECT_EQ(value(vent, kEffectsSubOpacity), 120);
    run(62, update_steam_emitters);
    EXPECT_DOUBLE_EQ(value(vent, kEffectsOpacity), 111) << "no longer fading in";
}

// Through the dispatcher's rows of the two eyes.
TEST_F(AmbientTest, RedEyeGlowsRunWhileTheirXKeyIsThereEach60Milliseconds) {
    const auto eye_rows = [&] {
        frames.list(kEffectsList).select_all();
        run_dispatch_rows(frames, dispatch_rows().subspan(57, 2));
    };
    working(frames).insert(kRedEye1X, 300);
    working(frames).insert(kRedEye1Y, 200);
    working(frames).insert(kRedEye2Y, 900);
    const std::vector<int> d = next_draws({21, 200, 5, 9});
    eye_rows();
    std::vector<Sprite*> glows = made(kEffectsList);
    ASSERT_EQ(glows.size(), 1u) << "eye 2 has only its y";
    EXPECT_EQ(glows[0]->exact_x, 300 - 4 + d[3]);
    EXPECT_EQ(glows[0]->exact_y, 200 - 2 + d[2]);
    EXPECT_EQ(glows[0]->layer, &frames.layer(kLayerCollisions));
    EXPECT_EQ(value(*glows[0], kEffectsOpacity), d[0] + 40);
    EXPECT_EQ(value(*glows[0], kEffectsResize), d[1] + 100);
    next_tick();
    frames.frame_time += 0.05;
    eye_rows();
    EXPECT_TRUE(made(kEffectsList).empty());
    // 70 ms have now passed, so the interval alone would allow a glow; the missing x key is what
    // stops it.
    frames.frame_time += 0.02;
    working(frames).remove(kRedEye1X);
    eye_rows();
    EXPECT_TRUE(made(kEffectsList).empty());
}

}  // namespace ambient_glows_test
