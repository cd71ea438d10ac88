/*
 * Checks three small mechanics: particles rising from a shown source, the timed component display,
 * and the hatch with its solid block. The fixture puts the reference object at (0, 0) with a play
 * area of 1280 by 720, which the edge cases for particles depend on. Several results depend on
 * whether the player is in a cutscene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "mechanics_test_support.h"

namespace particles_and_hatches_test {

using mechanics_test::MechanicsTest;

class ParticlesAndHatchesTest : public MechanicsTest {
protected:
    ParticlesAndHatchesTest() {
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
    }
    // Other effects share this list, so the particles are told apart by their resize value of
    // -275.
    std::vector<Sprite*> particles() { return with_value(kEffectsList, kEffectsResize, -275); }
    void cutscene(bool on) { set_value(player(), kMotherCutscene, on ? kInCutscene : 0); }
};

TEST_F(ParticlesAndHatchesTest, AShownSourceNearTheViewLetsAParticleRiseEvery15Ticks) {
    struct Case {
        bool visible;
        bool layer_visible;
        int x;
        std::size_t made;
    };
    const Case cases[] = {
        {true, true, 600, 2}, {false, true, 600, 0}, {true, false, 600, 0},
        {true, true, 1280 + 31, 2},  // within its own width beyond the right edge
        {true, true, 1280 + 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Sprite& source = mechanic(kKindStatue, c.x, 400);
        source.set_width(32);
        source.set_visible(c.visible);
        frames.layer(kLayerSprites).visible = c.layer_visible;
        // Two periods of 15 ticks give two particles. With a width of 32, a source 31 pixels past
        // the right edge still counts as near and one at 32 does not. Each particle is between 32
        // / 2.5 = 12.8 and 32 / 2 = 16 pixels wide.
        ticks(30);
        const std::vector<Sprite*> made = particles();
        EXPECT_EQ(made.size(), c.made);
        for (const Sprite* p : made) {
            EXPECT_EQ(value(*p, kEffectsMoveDir), -90);
            EXPECT_GE(value(*p, kEffectsMoveSpeed), 100);
            EXPECT_LE(value(*p, kEffectsMoveSpeed), 400);
            EXPECT_EQ(p->get_frame(), 8);
            EXPECT_GE(p->get_scaled_width(), 32 / 2.5f);
            EXPECT_LE(p->get_scaled_width(), 32 / 2.0f);
            EXPECT_FLOAT_EQ(p->get_scaled_height(), p->get_scaled_width());
            EXPECT_LE(std::abs(p->x - c.x), 64);
        }
        // The layer is shared by the cases, so it is shown again for the next one.
        frames.layer(kLayerSprites).visible = true;
        for (Sprite* p : made) p->destroy();
        source.destroy();
        frames.process_destroy_queue();
    }
}

// The key's number counts down by one a tick, so 120 lasts through 119 ticks and goes on the next.
// A scene removes it at once, however much is left.
TEST_F(ParticlesAndHatchesTest, TheComponentDisplayRunsOutOrEndsWithAScene) {
    frames.working().insert_double("showcomponents", 120);
    ticks(119);
    EXPECT_TRUE(has_working("showcomponents"));
    tick();
    EXPECT_FALSE(has_working("showcomponents")) << "two seconds";

    frames.working().insert_double("showcomponents", 120);
    tick();
    cutscene(true);
    tick();
    EXPECT_FALSE(has_working("showcomponents"));
}

TEST_F(ParticlesAndHatchesTest, AHatchIsSolidFromItsSecondTickUntilOpen) {
    Sprite& hatch = mechanic(kKindHatch, 700, 500);
    tick();
    // The block is a separate object tied to the hatch by its number. Three more ticks must not
    // add a second one, and opening the hatch must destroy it.
    const std::vector<Sprite*> blocks = with_value(kSolidBlockList, kSolidBlockOwner, value(hatch, kObject162Id));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->x, 700);
    EXPECT_EQ(blocks[0]->y, 500);
    EXPECT_EQ(blocks[0]->get_width(), 128);
    EXPECT_EQ(blocks[0]->get_height(), 64);
    ticks(3);
    EXPECT_FALSE(is_destroyed(*blocks[0]));
    EXPECT_EQ(with_value(kSolidBlockList, kSolidBlockOwner, value(hatch, kObject162Id)).size(), 1u) << "made once";

    set_value(hatch, kObject162HatchOpen, 1);
    hatch.force_frame(5);
    tick();
    EXPECT_TRUE(is_destroyed(*blocks[0]));
    EXPECT_EQ(hatch.get_frame(), 1) << "outside a scene it shows its first frame";

    cutscene(true);
    // Frame 5 is forced again because the tick before put the hatch back on 1; in a scene it has
    // to stay.
    hatch.force_frame(5);
    tick();
    EXPECT_EQ(hatch.get_frame(), 5) << "a scene's frame is left alone";
}

}  // namespace particles_and_hatches_test
