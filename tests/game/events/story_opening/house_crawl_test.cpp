#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_crawl_test {

using level_frame::placeholder_animation;

class CrawlFixture : public level_frame::LevelFrameFixture {
protected:
    CrawlFixture() {
        enter_level({{116, {placeholder_animation("Idle", 1, 0, -1), placeholder_animation("Crawl", 8, 0, -1)}}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "2+");
        progress(frames).insert(kVillage17, 10);
        player_controller(frames).set_position(4000, 1000);
        player_sprite(frames).set_animation("Crawl");
        set_value(reference_object(frames), kReferenceSceneClock, 100);  // between group lines
    }
    // One tick of the house root, which runs the crawl at stage 10.
    void tick(int frame) {
        player_sprite(frames).force_frame(frame);
        ++frames.loop_count;
        level_frame::logged([&] { run_story_house(frames); });
    }
    Sprite& open_bubble(double line = 300) {
        Sprite& bubble = place(kTextList);
        set_value(bubble, kTextId, 1);
        set_value(bubble, kTextLineId, line);
        return bubble;
    }
    double timer() { return value(reference_object(frames), kReferenceSceneClock); }
};

struct CaughtCase {
    const char* name;
    bool bubble_open;
    bool laugh_shown;
    int x;
    double lines;
    bool caught;
};

class CaughtTest : public ::testing::TestWithParam<CaughtCase>, public CrawlFixture {};

TEST_P(CaughtTest, ACrawlStepIsHeardOnlyWhileUncovered) {
    const CaughtCase& c = GetParam();
    if (c.bubble_open) open_bubble();
    if (c.laugh_shown) open_bubble(195);
    player_controller(frames).set_x(c.x);
    set_value(reference_object(frames), kReferenceSceneTimer1, c.lines);
    tick(1);
    EXPECT_EQ(timer() >= 700, c.caught);
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene) == 1, c.caught);
}

INSTANTIATE_TEST_SUITE_P(
    Cover, CaughtTest,
    ::testing::Values(CaughtCase{"BubbleOpen", true, false, 4000, 1, true},
                      CaughtCase{"NoBubble", false, false, 4000, 1, false},
                      CaughtCase{"LaughShown", true, true, 4000, 1, false},
                      CaughtCase{"AtTheFarEnd", true, false, 4536, 1, false},
                      CaughtCase{"FifthLineUncovers", false, false, 4000, 5, true},
                      CaughtCase{"NotYetInEarshot", true, false, 3583, 1, false}),
    [](const ::testing::TestParamInfo<CaughtCase>& info) { return std::string(info.param.name); });

class CrawlTest : public ::testing::Test, public CrawlFixture {};

TEST_F(CrawlTest, OneNoisePerFrameReached) {
    int noises = 0;
    for (int frame : {1, 1, 1, 2, 5, 5, 1}) {
        tick(frame);
        noises += value(reference_object(frames), kReferenceSceneTimer3) == 1 ? 1 : 0;
    }
    EXPECT_EQ(noises, 3);
    EXPECT_LT(timer(), 700) << "covered all along";
}

TEST_F(CrawlTest, ACaughtPlayerIsPutBackWhereTheWalkInStartsAgain) {
    open_bubble();
    Sprite& group = place(kDemoList);
    set_value(group, kDemoId, 26);
    Sprite& other = place(kDemoList);
    set_value(other, kDemoId, 25);
    tick(1);
    ASSERT_GE(timer(), 700);
    int ticks = 0;
    while (progress(frames).number(kVillage17) == 10 && ticks < 300) {
        tick(2);
        ++ticks;
    }
    EXPECT_EQ(progress(frames).number(kVillage17), 8);
    EXPECT_EQ(player_controller(frames).get_x(), 5469);
    EXPECT_EQ(player_controller(frames).get_y(), 192);
    EXPECT_EQ(value(group, kDemoDestroy), 1);
    EXPECT_EQ(value(other, kDemoDestroy), 0);
    EXPECT_EQ(timer(), 0);
}

}  // namespace house_crawl_test
