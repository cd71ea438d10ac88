/*
 * Ticks the story root on a level frame and checks which steps depend on the area and which do
 * not. The area name chooses one area's story, while the summon scene, the banner count, the idle
 * value and the demo steps run under a name that belongs to no story, "nowhere", which keeps the
 * area stories out of their tests. Each test sets stores or values, ticks, and reads back what
 * changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/robin.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace story_root_test {

class StoryRootTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    StoryRootTest() {
        enter_level({{106,
                      {level_frame::placeholder_animation("Stand", 1, 0, -1),
                       level_frame::placeholder_animation("Summon", 1, 0, -1)}}});
        set_global(frames, kGlobalBuildSwitch, 0);
        // A tick with 1 here is no room entry; the banner test sets 0 to get one.
        set_global(frames, kGlobalRoomStarted, 1);
    }
    void in_area(const char* area) { set_string(level_controller(frames), kLevelControllerStrArea, area); }
    void tick() { level_frame::logged([&] { run_story(frames); }); }
};

// The concernb's root shows itself by letting the swinging obstacles go
// outside its escort room, the concern's by its arrival in room 2 raising
// "-theconcern", the wood's by the first visit of its room 2.
TEST_F(StoryRootTest, TheDispatchComparesWholeCaseSensitiveNames) {
    set_string(level_controller(frames), kLevelControllerStrRoom, "2+");
    progress(frames).insert(kTheConcernFlag, 5);
    working(frames).insert(kSwingDom, 0);
    in_area("Wood");
    tick();
    EXPECT_FALSE(progress(frames).has(kFerrier));
    EXPECT_TRUE(working(frames).has(kSwingDom));
    // "concernb" begins with "concern", so the flag still at 5 after this tick shows that a shared
    // prefix does not start the other area's story.
    in_area("concernb");
    tick();
    EXPECT_FALSE(working(frames).has(kSwingDom));
    EXPECT_EQ(progress(frames).number(kTheConcernFlag), 5);
    in_area("concern");
    tick();
    EXPECT_EQ(progress(frames).number(kTheConcernFlag), 8);
    in_area("wood");
    tick();
    EXPECT_TRUE(progress(frames).has(kFerrier));
}

TEST_F(StoryRootTest, TheSummonSceneRunsInAnyAreaOnlyInACutscene) {
    in_area("nowhere");
    Sprite& royal = place(kRoyalList);
    frames.commit_new_instances();
    royal.set_animation("Summon");
    // Without this check, an animation that did not take would let the first expectation pass for
    // the wrong reason.
    ASSERT_EQ(royal.get_animation_name(), "Summon");
    tick();
    EXPECT_TRUE(made(kEffectsList).empty());
    set_value(player_controller(frames), kMotherCutscene, 1);
    tick();
    EXPECT_EQ(made(kEffectsList).size(), 1u) << "a particle round the summoner";
}

TEST_F(StoryRootTest, TheFitzroyPathOpensOnceAtTheRoomEntryAfterSixBanners) {
    in_area("nowhere");
    Store p = progress(frames);
    p.insert(kLeticiaBanner, 6);
    tick();  // not a room entry
    EXPECT_FALSE(p.has(kLeticiaDone));
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kLeticiaDone), 1);
    EXPECT_EQ(p.number(kFitzroyPath), 1);
    // A later drop below 6 takes nothing back, and nothing is written again.
    p.set(kLeticiaBanner, 2);
    // The step writes 1, so a 5 that survives the tick shows that it did not write again, though
    // the room-start value is still 0.
    p.set(kFitzroyPath, 5);
    tick();
    EXPECT_TRUE(p.has(kLeticiaDone));
    EXPECT_EQ(p.number(kFitzroyPath), 5);
}

TEST_F(StoryRootTest, MidwayKeepsThePlayerSpriteFromIdlingAtZero) {
    in_area("nowhere");
    Sprite& robin = player_sprite(frames);
    set_value(robin, kRobinIdle, 0);
    tick();
    EXPECT_EQ(value(robin, kRobinIdle), 0);
    progress(frames).insert(kMidwayFlag, 1);
    tick();
    EXPECT_EQ(value(robin, kRobinIdle), 10);
    // A zero is lifted to 10, but a value already above zero, such as 3, is left as it is.
    set_value(robin, kRobinIdle, 3);
    tick();
    EXPECT_EQ(value(robin, kRobinIdle), 3);
}

TEST_F(StoryRootTest, TheDemoEndRunsOutsideTheDemoBuildAndTheIntroStopsAt9000) {
    in_area("nowhere");
    Store p = progress(frames);
    Store w = working(frames);
    w.remove(kNewPause);
    p.insert(kStartDemo, kDemoIntroEnd);
    tick();
    EXPECT_FALSE(w.has(kNewPause)) << "an intro at 9000 is over";
    w.insert(kEndDemo, 1);
    tick();
    EXPECT_EQ(w.number(kEndDemo), 2) << "the demo end counts outside the demo build";
    // The demo end is taken out so that the last tick tests the intro alone: from 8999 it reaches
    // 9000 and inserts kNewPause, which was removed at the start to make this visible.
    w.remove(kEndDemo);
    p.set(kStartDemo, kDemoIntroEnd - 1);
    tick();
    EXPECT_EQ(p.number(kStartDemo), kDemoIntroEnd);
    EXPECT_TRUE(w.has(kNewPause)) << "the intro ran on and ended";
}

}  // namespace story_root_test
