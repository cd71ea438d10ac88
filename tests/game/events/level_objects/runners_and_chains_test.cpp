/*
 * Checks one tick at a time how two kinds of effect behave: runners of type 28, which count along
 * a stretch and go at its ends, and chains of type 29, which add segments tip to tip. Sprites are
 * set up through their effect values, the group update runs, and the same values are read back.
 * The call to next_tick closes a tick, so that made() then lists just what the following update
 * creates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace runners_and_chains_test {

using level_objects_test::LevelObjectsFixture;

class RunnersAndChainsTest : public LevelObjectsFixture {
public:
    // The update takes no sprite as argument, so the whole effects list is selected before the
    // run.
    void run_runners() {
        frames.list(kEffectsList).select_all();
        update_polarity_runners(frames);
    }
    void run_chains() {
        frames.list(kEffectsList).select_all();
        update_growing_chains(frames);
    }
    // Sparks lie in the same list as the chain, so the type picks out the segments.
    std::vector<Sprite*> segments() {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& s) {
            if (value(s, kEffectsType) == 29 && !destroyed(s)) out.push_back(&s);
        });
        return out;
    }
};

TEST_F(RunnersAndChainsTest, ARunnerCountsDownItsStretchTurnsOnASwitchAndGoesAtEitherEnd) {
    // One tick takes 10 times the sense from what is left: 5 becomes -5, and with sense -1 95
    // becomes 105. The runner goes when the result is below 0 or above the length. The step comes
    // before the check, so 150 of 100 still moves to 140 and then goes.
    struct Case {
        const char* name;
        double left, length, sense;
        bool polarity_switch;
        double left_after;
        bool gone;
    };
    // 600 pixels a second: 10 a tick.
    const Case cases[] = {
        {"on its way", 50, 100, 1, false, 40, false},
        {"reaches the near end", 5, 100, 1, false, -5, true},
        {"backwards to the far end", 95, 100, -1, false, 105, true},
        {"a switch turns it round", 95, 100, -1, true, 85, false},
        {"made beyond its stretch", 150, 100, 1, false, 140, true},
        {"made before its start", -20, 100, -1, false, -10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        working(frames).remove(kPolaritySwitch);
        // The switch is inserted with the value 0, so its presence is what counts. It outlasts a
        // case, hence the removal above.
        if (c.polarity_switch) working(frames).insert(kPolaritySwitch, 0);
        Sprite& runner = effect(28);
        set_value(runner, kEffectsMoveSpeed, 600);
        set_value(runner, kEffectsMoveDir, 30);
        set_value(runner, kEffectsVariable, c.left);
        set_value(runner, kEffectsVariable2, c.length);
        set_value(runner, kEffectsVariable3, c.sense);
        run_runners();
        EXPECT_NEAR(value(runner, kEffectsVariable), c.left_after, 1e-9);
        EXPECT_EQ(destroyed(runner), c.gone);
        // Turning takes 180 from the direction, 30 - 180 = -150, and acts in the same tick: 95
        // falls to 85 instead of rising to 105.
        EXPECT_EQ(value(runner, kEffectsMoveDir), c.polarity_switch ? -150 : 30);
        runner.destroy();
        next_tick();
    }
}

TEST_F(RunnersAndChainsTest, AChainGrowsOneSegmentPerTickTurningByItsBendThenStops) {
    Sprite& first = effect(29, 500, 400);
    first.set_animation("Default2");
    first.set_angle(10);
    set_value(first, kEffectsLife, 1);
    set_value(first, kEffectsVariable, 2);
    set_value(first, kEffectsVariable2, 40);
    set_value(first, kEffectsVariable3, 2);
    Sprite* parent = &first;
    // The first segment has 2 left to grow, so its child gets 1 and the grandchild 0, which ends
    // the chain. The parent moves on to the newest segment after each round.
    for (double left : {1.0, 0.0}) {
        SCOPED_TRACE(left);
        // Read before the update, so the expected place of the child does not depend on what
        // growing does to its parent.
        const int tip_x = parent->get_image_point_x(0);
        const int tip_y = parent->get_image_point_y(0);
        run_chains();
        // Set once the segment has grown its child. The parent is still alive in the second run
        // below and makes nothing more.
        EXPECT_EQ(value(*parent, kEffectsVariable4), 1);
        EXPECT_EQ(value(*parent, kEffectsSubOpacity), 800);
        const std::vector<Sprite*> made_now = made(kEffectsList);
        ASSERT_EQ(made_now.size(), 2u) << "a spark and a segment";
        Sprite& spark = *made_now[0];
        Sprite& next = *made_now[1];
        EXPECT_EQ(spark.get_frame(), 120);
        EXPECT_EQ(value(spark, kEffectsSubOpacity), 800);
        EXPECT_GE(spark.x - tip_x, -15);
        EXPECT_LE(spark.x - tip_x, 32);
        EXPECT_EQ(value(next, kEffectsType), 29);
        EXPECT_EQ(next.x, tip_x);
        EXPECT_EQ(next.y, tip_y);
        EXPECT_TRUE(next.is_animation("Default2"));
        EXPECT_GE(next.get_frame(), 40);
        EXPECT_LE(next.get_frame(), 42);
        EXPECT_EQ(value(next, kEffectsVariable), left);
        EXPECT_EQ(value(next, kEffectsVariable3), 2);
        EXPECT_FLOAT_EQ(next.get_angle(), parent->get_angle() + 90);
        next_tick();
        run_chains();
        EXPECT_TRUE(made(kEffectsList).empty()) << "a new segment waits for its first tick of life";
        set_value(next, kEffectsLife, 1);
        parent = &next;
    }
    run_chains();
    EXPECT_TRUE(made(kEffectsList).empty()) << "the last segment grows nothing";
    EXPECT_EQ(value(*parent, kEffectsSubOpacity), 800) << "but fades";
    EXPECT_EQ(segments().size(), 3u);
}

}  // namespace runners_and_chains_test
