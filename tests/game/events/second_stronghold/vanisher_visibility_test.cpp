// The vanisher's fading: the opacity eased toward its target only while the
// boss is unseen, the sprite's alpha and shader effect, and the puffs that
// switch it and hold its moves.
#include <algorithm>
#include <vector>

#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_visibility_test {

using vanisher_swordbirds_test::FightFixture;

// The fading's keys at their start values.
class FadingRoom : public FightFixture {
public:
    FadingRoom() {
        set_key(kMeInvisible, 0);
        set_key(kMeOpacity, 100);
        set_key(kMeOpacity2, 100);
        set_key(kMeTransforming, 0);
    }
    // A puff as the fading reads it: variable3 of 1 hides the boss and -1 shows it, the latter
    // taking effect only once variable4 is 1.
    Sprite* puff(double variable3, double variable4 = 0) {
        Sprite* p = make(kEffectsList, 1280, 400, kLayerText);
        set_value(*p, kEffectsType, kEnergyOrbEffect);
        set_value(*p, kEffectsVariable3, variable3);
        set_value(*p, kEffectsVariable4, variable4);
        return p;
    }
};

class VanisherVisibilityTest : public ::testing::Test, public FadingRoom {};

TEST_F(VanisherVisibilityTest, TheOpacityFollowsItsTargetOnlyWhileUnseenAndNeverPassesIt) {
    struct Case {
        const char* what;
        double invisible, from, target;
        int ticks_to_target;
    };
    // 200 points a second: 100 points take 30 ticks, 50 take 15.
    const Case cases[] = {
        {"fading out", 1, 100, 0, 30},
        {"fading in", 1, 0, 50, 15},
        {"in sight, whatever the target", 0, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        Sprite* s = f.sprite(kNobelList);
        f.set_key(kMeInvisible, c.invisible);
        f.set_key(kMeOpacity, c.from);
        f.set_key(kMeOpacity2, c.target);
        // The target counts only while the boss is unseen; in sight the end is 100. The bounds
        // taken from it catch a step that overshoots or goes the wrong way.
        const double end = c.invisible == 1 ? c.target : 100;
        const double low = std::min(c.from, end);
        const double high = std::max(c.from, end);
        for (int tick = 1; tick <= 40; ++tick) {
            update_vanisher_visibility(f.frames);
            const double opacity = f.key(kMeOpacity);
            EXPECT_TRUE(in_range(opacity, low, high)) << opacity << " at tick " << tick;
            // The tick equal to ticks_to_target is left unchecked by both conditions, since
            // rounding decides whether the opacity lands there or one tick later.
            if (tick < c.ticks_to_target) {
                EXPECT_NE(opacity, end) << "tick " << tick;
            }
            // The last step may fall a rounding short and be clamped on the next.
            if (tick > c.ticks_to_target) {
                EXPECT_EQ(opacity, end) << "tick " << tick;
            }
            f.next_tick();
        }
        // The alpha is cut, not rounded: an opacity of 50 gives 127.5 and so 127.
        EXPECT_EQ(s->blend_color.a, static_cast<int>(end / 100 * 255));
    }
}

TEST_F(VanisherVisibilityTest, TheAlphaShowsTheOpacityAndTheShaderShowsWhileUnseen) {
    Sprite* s = sprite(kNobelList);
    set_key(kMeInvisible, 1);
    set_key(kMeOpacity2, 0);
    // Set beforehand so that the update has to clear it; otherwise the check below would pass
    // without the update doing anything.
    s->flags |= FrameObject::kEffectOff;
    update_vanisher_visibility(frames);
    // 100 - 200 / 60 points: 96.67 % of 255, cut to a whole number.
    EXPECT_EQ(s->blend_color.a, 246);
    EXPECT_EQ(s->flags & FrameObject::kEffectOff, 0u) << "the shader shows an unseen boss";

    // The opacity is still about 96.67 with a target of 0, yet one update must bring full alpha:
    // coming into sight skips the easing.
    set_key(kMeInvisible, 0);
    update_vanisher_visibility(frames);
    EXPECT_EQ(s->blend_color.a, 255);
    EXPECT_NE(s->flags & FrameObject::kEffectOff, 0u);
}

TEST_F(VanisherVisibilityTest, APuffSwitchesTheBossAndOneThatHidesItWins) {
    struct Case {
        const char* what;
        double invisible, variable3, variable4, after;
    };
    // In the last row both conditions hold, variable3 for hiding and variable4 for showing, and
    // the boss starts in sight, so ending at 1 proves that hiding has the last word.
    const Case cases[] = {
        {"a hiding puff", 0, 1, 0, 1},
        {"a showing puff, not yet shown", 1, -1, 0, 1},
        {"a showing puff once it shows", 1, -1, 1, 0},
        {"a puff that says both", 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FadingRoom f;
        f.set_key(kMeInvisible, c.invisible);
        f.puff(c.variable3, c.variable4);
        update_vanisher_visibility(f.frames);
        EXPECT_EQ(f.key(kMeInvisible), c.after);
    }
}

TEST_F(VanisherVisibilityTest, WhileAPuffIsThereTheMovesPauseAndTheBossesStandStill) {
    Sprite* b = boss(1280, 448);
    Sprite* bystander = make(kNpcList, 300, 300, kLayerCollisions);
    set_value(*b, kNpcEnabled, 1);
    set_value(*bystander, kNpcEnabled, 1);
    Sprite* p = puff(1);
    // The selection is cut to the boss alone before the call. The update selects NPCs for its own
    // use, and with two of them in the list a count of 1 afterwards shows that the caller's
    // selection was put back.
    frames.list(kNpcList).select_all();
    keep_if(frames.list(kNpcList), [b](const FrameObject& o) { return &o == b; });

    update_vanisher_visibility(frames);
    EXPECT_EQ(key(kMeTransforming), 1);
    EXPECT_EQ(value(*b, kNpcEnabled), 0);
    EXPECT_EQ(value(*bystander, kNpcEnabled), 1) << "only the bosses";
    EXPECT_EQ(frames.list(kNpcList).selected_count(), 1) << "the NPC selection comes back";

    p->destroy();
    // A destroyed sprite leaves its list only when the destroy queue is processed, so the puff
    // would still count without this tick.
    next_tick();
    // Switched on by hand, so that the last check shows the update no longer turns the boss off
    // once there is no puff.
    set_value(*b, kNpcEnabled, 1);
    update_vanisher_visibility(frames);
    EXPECT_EQ(key(kMeTransforming), 0) << "the moves go on once the puff has gone";
    EXPECT_EQ(value(*b, kNpcEnabled), 1);
}

TEST_F(VanisherVisibilityTest, EachPuffFacesAsItsSpriteCountingRoundTheSprites) {
    Sprite* right = sprite(kNobelList);
    Sprite* left = sprite(kNobelList);
    set_width(*right, 64);
    set_width(*left, -64);
    // Three puffs for two sprites, so the pairing has to wrap: puffs 0 and 2 take the right-facing
    // sprite, puff 1 the left-facing one.
    const std::vector<Sprite*> puffs = {puff(-1), puff(-1), puff(-1)};
    update_vanisher_visibility(frames);
    const float wide = 2.0f * kPlaceholderImageSize;
    EXPECT_FLOAT_EQ(puffs[0]->get_scaled_width(), wide);
    EXPECT_FLOAT_EQ(puffs[1]->get_scaled_width(), -wide);
    EXPECT_FLOAT_EQ(puffs[2]->get_scaled_width(), wide) << "the third takes the first sprite again";

    FightFixture flat;
    Sprite* squashed = flat.sprite(kNobelList);
    // A width of 0 has no side to face, and the puff takes a width of 0 from it rather than
    // falling back to either direction.
    set_width(*squashed, 0);
    Sprite* p = flat.make(kEffectsList, 0, 0, kLayerText);
    set_value(*p, kEffectsType, kEnergyOrbEffect);
    update_vanisher_visibility(flat.frames);
    EXPECT_FLOAT_EQ(p->get_scaled_width(), 0);
}

}  // namespace vanisher_visibility_test
