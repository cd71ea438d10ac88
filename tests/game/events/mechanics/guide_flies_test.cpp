/*
 * Covers guide flies: whether a fly may stay, the glow attached to it, and its motion. On its
 * first tick a fly weighs its stage against the story progress and a global, and that verdict is
 * final. A fly that stays gets its glow on the second tick, tied to it by id. From then on the
 * glow copies the fly's position and flickers, while the orbiting kind traces a small figure
 * eight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace guide_flies_test {

using mechanics_test::MechanicsTest;

class GuideFlyTest : public MechanicsTest {
protected:
    Sprite& fly(int kind, int x, int y, double stage = 0) {
        Sprite& f = mechanic(kind, x, y);
        set_value(f, kObject162GuideFlyStage, stage);
        return f;
    }
    std::vector<Sprite*> glows_of(const Sprite& f) {
        std::vector<Sprite*> out;
        // A glow carries its fly's id in its variable field, which is how two flies' glows are
        // told apart.
        for (Sprite* g : with_value(kEffectsList, kEffectsType, kGuideFlyGlowEffect)) {
            if (value(*g, kEffectsVariable) == value(f, kObject162Id)) out.push_back(g);
        }
        return out;
    }
};

TEST_F(GuideFlyTest, AStagedFlyStaysOnlyWhileTheStoryNamesItsStageDecidedOnItsFirstTick) {
    struct Case {
        // Stage 0 means no stage: such a fly ignores the story, even one at 5, and is removed by
        // the global at 2. A staged fly needs the story value to exist and to be equal.
        double stage;
        bool story_has;
        double story_stage;
        double no_flies;  // global value 76
        bool stays;
    };
    const Case cases[] = {
        {0, false, 0, 0, true}, {0, true, 5, 0, true}, {0, false, 0, 2, false},
        {3, true, 3, 0, true},  {3, true, 2, 0, false}, {3, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 100 + c.story_stage * 10 + c.no_flies);
        frames.progress().remove("guideflies");
        if (c.story_has) frames.progress().insert_double("guideflies", c.story_stage);
        set_global(frames, kGlobalDifficulty, c.no_flies);
        Sprite& f = fly(kKindGuideFly, 500, 500, c.stage);
        // Tracks the fly separately, because the tick may destroy it and leave the reference f
        // unusable.
        const level_frame::Followed followed(f);
        tick();
        EXPECT_EQ(followed.alive(frames), c.stays);
        // A later change of the story does not undo the decision.
        frames.progress().remove("guideflies");
        frames.progress().insert_double("guideflies", 99);
        // These values would remove any of the flies above if the choice were made again.
        set_global(frames, kGlobalDifficulty, 2);
        ticks(2);
        EXPECT_EQ(followed.alive(frames), c.stays);
        // Checked first, since f may be touched only while the fly still exists.
        if (followed.alive(frames)) f.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(GuideFlyTest, EachFlysGlowAppearsOnItsSecondTickFollowsItAndFlickers) {
    Sprite& still = fly(kKindGuideFly, 400, 300);
    Sprite& buzzing = fly(kKindOrbitingGuideFly, 800, 300);
    tick();
    EXPECT_TRUE(glows_of(still).empty());
    EXPECT_EQ(value(still, kObject162GuideFlyState), kGuideFlyPlaced);
    tick();
    ASSERT_EQ(glows_of(still).size(), 1u);
    ASSERT_EQ(glows_of(buzzing).size(), 1u);
    const Sprite& glow = *glows_of(buzzing)[0];
    EXPECT_EQ(glow.get_frame(), 56);
    EXPECT_TRUE(glow.is_animation("Default3"));
    std::vector<int> alphas;
    // Twelve ticks span two full rounds of the six-step flicker clock.
    for (int t = 0; t < 12; ++t) {
        // The glow goes to its fly before the figure eight moves the fly on.
        const int x = buzzing.x;
        const int y = buzzing.y;
        tick();
        SCOPED_TRACE(t);
        EXPECT_EQ(glow.x, x) << "on its own fly";
        EXPECT_EQ(glow.y, y);
        EXPECT_EQ(glows_of(still)[0]->x, 400);
        alphas.push_back(glow.blend_color.a);
    }
    // The flicker clock counts 1, 2 bright, then 3 to 6 dim, and 6 starts it over.
    EXPECT_EQ(alphas, (std::vector<int>{102, 102, 51, 51, 51, 51, 102, 102, 51, 51, 51, 51}));
}

TEST_F(GuideFlyTest, AStillFlyNeverMovesAndAnOrbitingOneStaysOnItsFigureEight) {
    Sprite& still = fly(kKindGuideFly, 400, 300);
    Sprite& buzzing = fly(kKindOrbitingGuideFly, 800, 300);
    double widest = 0;
    for (int t = 0; t < 200; ++t) {
        tick();
        EXPECT_EQ(still.x, 400);
        EXPECT_EQ(still.y, 300);
        // Uses the fractional position, as whole pixels would hide a small overshoot. The figure
        // eight reaches 8 pixels sideways and 4 up or down.
        EXPECT_LE(std::abs(buzzing.exact_x - 800), 8);
        EXPECT_LE(std::abs(buzzing.exact_y - 300), 4);
        EXPECT_LT(value(buzzing, kObject162OrbitAngle), 360);
        EXPECT_GE(value(buzzing, kObject162OrbitAngle), 0);
        // Keeps the widest swing, because the bounds above would also pass for a fly that never
        // moved.
        widest = std::max(widest, std::abs(buzzing.exact_x - 800));
    }
    EXPECT_GT(widest, 7) << "it does go round";
}

}  // namespace guide_flies_test
