#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object236.h"
#include "tests/game/events/epilogue/epilogue_fixture.h"

namespace ending_finale_test {

using epilogue_test::EpilogueFixture;

class EndingFinaleTest : public EpilogueFixture {
protected:
    EndingFinaleTest() {
        set_flag(frames, LevelFlag::kEndingSequence, true);
        tick();
        working(frames).set(kEndPart, 50);
        working(frames).insert(kFastForwardOff, 0);
        restart_at(0.01);
    }
    void restart_at(double clock) { working(frames).set(kEndTime1, clock); }
    Sprite& card() {
        return *live_instances(kHudItemList, [](Sprite& s) { return value(s, kHudItemKind) == kHudKindEndingCard; }).at(0);
    }
    size_t covers() {
        return live_instances(kEffectsList, [](Sprite& e) { return value(e, kEffectsCutscene) == kCutsceneCreditsEndCover; })
            .size();
    }
};

// The card shows from 3.5 s, transparent until 5 s and opaque from 6 s,
// made visible again whatever hid it.
TEST_F(EndingFinaleTest, TheCardFadesIn) {
    struct Case {
        double clock;
        bool visible;
        int alpha;
    };
    const Case cases[] = {{3.4, false, 255}, {3.5, true, 0}, {5.5, true, 127}, {6.2, true, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        card().set_visible(false);
        card().blend_color.a = 255;
        restart_at(c.clock);
        tick();
        EXPECT_EQ(card().is_visible(), c.visible);
        EXPECT_EQ(card().blend_color.a, c.alpha);
    }
}

// A button counts only from 6.5 s; it moves the clock to 20 and brings the
// black cover at once.
TEST_F(EndingFinaleTest, AButtonSkipsOnlyInsideTheWindow) {
    set_value(input_helper(frames), kInputHelperConfirmRamp, 1);
    restart_at(6.4);
    tick();
    EXPECT_LT(key(kEndTime1), 6.5);
    EXPECT_EQ(covers(), 0u);
    restart_at(6.5);
    tick();
    EXPECT_DOUBLE_EQ(key(kEndTime1), 20 + 0.8 * level_frame::kTick);
    EXPECT_EQ(covers(), 1u);
    const Sprite& ref = reference_object(frames);
    expect_black_sheet(cutscene_effect(kCutsceneCreditsEndCover), kLayerTop, ref.exact_x + 640, ref.exact_y, 1280, 720);
    tick();
    EXPECT_EQ(covers(), 1u) << "one cover";
}

// Without a button the clock stops at 15 and the scene waits there.
TEST_F(EndingFinaleTest, WithoutAButtonTheSceneWaitsAtFifteen) {
    Sprite& sky = place(kSkySpriteList);
    set_value(sky, kObject236Role, kSkyRoleSky);
    sky.set_visible(false);
    restart_at(14.99);
    ticks(200);
    // The sky shown on its seventh frame over the finale.
    EXPECT_TRUE(sky.is_visible());
    EXPECT_EQ(sky.get_frame(), 7);
    EXPECT_EQ(sky.exact_x, 0);
    EXPECT_EQ(sky.exact_y, 2880);
    EXPECT_GE(key(kEndTime1), 15);
    EXPECT_LT(key(kEndTime1), 15.02);
    EXPECT_TRUE(flag(frames, LevelFlag::kEndingSequence));
}

// At 22.5 s the results take over: both flags written in the same tick; the
// results, tested before the ending, start on the next tick.
TEST_F(EndingFinaleTest, TheHandOverWritesBothFlagsAtOnce) {
    restart_at(22.49);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kEndingSequence));
    restart_at(22.5);
    tick();
    EXPECT_TRUE(flag(frames, LevelFlag::kEndResults));
    EXPECT_FALSE(flag(frames, LevelFlag::kEndingSequence));
    EXPECT_FALSE(working(frames).has(kEndResultsClock)) << "the results' step came before the hand-over";
    const double clock = key(kEndTime1);
    tick();
    EXPECT_TRUE(working(frames).has(kEndResultsClock));
    EXPECT_EQ(key(kEndTime1), clock) << "the ending no longer runs";
}

}  // namespace ending_finale_test
