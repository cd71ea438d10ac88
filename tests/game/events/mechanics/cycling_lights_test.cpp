/*
 * Runs lamps that each own four light effects and compares the lamp's values with what the lights
 * show. The first tick makes the lights and links them to the lamp by its id, so lights_of finds
 * nothing before that. Being lit is the lamp's state, while visibility belongs to the lights, and
 * during a flicker the two differ.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace cycling_lights_test {

using mechanics_test::MechanicsTest;

class CyclingLightTest : public MechanicsTest {
protected:
    Sprite& lamp(double kind, double on, double off, int width = 64) {
        Sprite& l = mechanic(kKindCyclingLight, 1000, 500);
        // The sign of the width is the side the lamp faces, and zero means no side.
        l.set_width(static_cast<float>(width));
        set_value(l, kObject162LampKind, kind);
        set_value(l, kObject162LampOnTime, on);
        set_value(l, kObject162LampOffTime, off);
        return l;
    }
    std::vector<Sprite*> lights_of(const Sprite& l) {
        std::vector<Sprite*> out;
        for (Sprite* e : with_value(kEffectsList, kEffectsType, kLightEffect)) {
            // The effects' movement direction value carries the id of the owning lamp, which keeps
            // lamps made one after another apart.
            if (value(*e, kEffectsMoveDir) == value(l, kObject162Id)) out.push_back(e);
        }
        return out;
    }
    // The first light speaks for all four; at() throws if the lamp has not ticked yet and has
    // none.
    bool shown_(const Sprite& l) { return lights_of(l).at(0)->is_visible(); }
};

TEST_F(CyclingLightTest, ALampMakesFourHiddenLightsOnTheSideItFaces) {
    for (int width : {64, -64, 0}) {
        SCOPED_TRACE(width);
        Sprite& l = lamp(1, 0, 0, width);
        tick();
        const std::vector<Sprite*> lights = lights_of(l);
        ASSERT_EQ(lights.size(), 4u);
        const int layers[] = {kLayerSubtractive, kLayerFront, kLayerSubtractive, kLayerFront};
        const float angles[] = {0, 0, 90, 90};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // The lights stand 80 to the facing side: 1080 for width 64, 920 for -64 and 1000 for
            // 0.
            EXPECT_EQ(lights[i]->x, 1000 + 80 * (width > 0) - 80 * (width < 0));
            EXPECT_EQ(lights[i]->y, 548);
            EXPECT_FALSE(lights[i]->is_visible());
            EXPECT_EQ(lights[i]->layer->index, layers[i]);
            EXPECT_FLOAT_EQ(lights[i]->get_angle(), angles[i]);
            // The second and fourth light, those on the front layer, are the faint ones.
            EXPECT_EQ(lights[i]->blend_color.a, i % 2 == 1 ? 63 : 255);
        }
        EXPECT_EQ(lights[0]->get_frame(), 1);
        EXPECT_EQ(lights[1]->get_frame(), 59);
        EXPECT_EQ(lights[2]->get_frame(), 3);
        // Made square, a sideways light is narrowed in proportion and a
        // turned one narrowed and stretched.
        const float made = static_cast<float>(spawn_at(frames, create_Effects, 0, 0, 0).get_scaled_width());
        EXPECT_FLOAT_EQ(lights[0]->get_scaled_width(), made * 0.8f);
        EXPECT_FLOAT_EQ(lights[0]->get_scaled_height(), made * 0.8f);
        EXPECT_EQ(value(*lights[0], kEffectsVariable6), lights[0]->get_scaled_height());
        EXPECT_FLOAT_EQ(lights[2]->get_scaled_width(), made * 0.8f);
        EXPECT_FLOAT_EQ(lights[2]->get_scaled_height(), made * 1.2f);
        for (Sprite* e : lights) e->destroy();
        l.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(CyclingLightTest, ACyclingLampSwitchesAtItsOnAndOffTimesAndBlinksThreeTimesAtEachSwitch) {
    Sprite& l = lamp(0, 30, 60);
    // Stops just short of the switch at the end of the 30 on ticks, so that the loop records it
    // tick by tick.
    ticks(28);
    std::vector<int> seen;
    for (int t = 29; t <= 36; ++t) {
        tick();
        seen.push_back(shown_(l) ? 1 : 0);
    }
    // Shown and hidden alternate in runs of three ticks. The lamp already counts as unlit here, so
    // the shown ticks after the switch are blinks.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(value(l, kObject162LampLit), 0);
    EXPECT_EQ(value(l, kObject162LampCycleTimer), 30) << "the cycle waits for the flicker";
    // On and off times add up to 90, but the cycle timer stood still during the flicker, so the
    // lamp comes back at tick 110 and not at 90.
    ticks(109 - 36);
    EXPECT_EQ(value(l, kObject162LampLit), 0);
    EXPECT_FALSE(shown_(l));
    tick();
    EXPECT_EQ(value(l, kObject162LampLit), 1) << "on again after the off time";
    EXPECT_EQ(value(l, kObject162LampCycleTimer), 0);
}

TEST_F(CyclingLightTest, LampsThatDoNotCycleKeepTheirState) {
    struct Case {
        double kind;
        double on;
        bool lit;
    };
    // Kind 0 without an on time stays lit, and kind 1 stays dark even though it has both times.
    for (const Case c : {Case{0, 0, true}, Case{1, 30, false}}) {
        SCOPED_TRACE(c.kind);
        Sprite& l = lamp(c.kind, c.on, 10);
        ticks(100);
        EXPECT_EQ(value(l, kObject162LampLit), c.lit ? 1 : 0);
        EXPECT_EQ(shown_(l), c.lit);
        for (Sprite* e : lights_of(l)) e->destroy();
        l.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(CyclingLightTest, WhileTheRoomIsNotRunningAFlickerEndsAtOnceWithTheLightsShown) {
    Sprite& l = lamp(1, 0, 0);
    tick();
    // Stopped after the first tick, so the lights exist and the lamp is dark before the flicker is
    // set by hand.
    set_global(frames, kGlobalRoomStarted, 0);
    set_value(l, kObject162LampFlicker, 0.1);
    tick();
    EXPECT_EQ(value(l, kObject162LampFlicker), 0);
    EXPECT_TRUE(shown_(l));
    tick();
    EXPECT_FALSE(shown_(l)) << "then dark as the lamp is";
}

}  // namespace cycling_lights_test
