/*
 * Drives Zinaida's scene one frame at a time and follows the stage number kept under kZinaida in
 * the progress store. Her first line sets stage 1, and the end of that talk moves it to 2. Two yes
 * answers lead from 3 to 5, closed at 6 when the talk ends, while a no jumps to 10, closed at 11.
 * With kGlobalRoomStarted at 0 the routine instead notes her trigger or marks her for removal.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace zinaida_scene_test {

class ZinaidaSceneTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    // A reference member must be bound here, so setup() both builds the level and returns the
    // actor. It runs before zinaida is bound and must not use it.
    ZinaidaSceneTest() : zinaida(setup()) {}
    Sprite& setup() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalDialogueLine, 0);
        set_value(player_controller(frames), kMotherMove1, 18);  // talking
        Sprite& actor = place(kDemoList, 500, 400);
        set_value(actor, kDemoId, 447);
        return actor;
    }
    // Nothing is committed here, so made() still shows what the tick created.
    void tick() { run_zinaida_scene(frames); }
    const std::string& pending_notice() { return string(input_helper(frames), kInputHelperStrItemCommand); }
    Sprite& zinaida;
};

struct AnswerCase {
    double line;
    double answer;
    double stage_before;
    double stage_after;
    double bubble_line;  // 0: no bubble
};

TEST_F(ZinaidaSceneTest, AnswersMoveTheStageAndYesShowsHerLine) {
    // Answer 1 moves one stage on and shows the line two after the question, 3963 to 3965. Answer
    // 0 goes to 10, and others such as 2 or -1 leave the stage alone.
    const AnswerCase cases[] = {
        {3963, 0, 3, 10, 0}, {3963, 1, 3, 4, 3965}, {3963, 2, 3, 3, 0},
        {3966, 0, 4, 10, 0}, {3966, 1, 4, 5, 3968}, {3966, -1, 4, 4, 0},
    };
    Store p = progress(frames);
    for (const AnswerCase& c : cases) {
        p.remove(kZinaida);
        p.insert(kZinaida, c.stage_before);
        set_global(frames, kGlobalDialogueLine, c.line);
        set_global(frames, kGlobalAnswer, c.answer);
        // Clears the previous case's bubble out of made().
        frames.commit_new_instances();
        tick();
        EXPECT_EQ(p.number(kZinaida), c.stage_after) << c.line << " answered " << c.answer;
        const auto bubbles = made(kTextList);
        if (c.bubble_line == 0) {
            EXPECT_TRUE(bubbles.empty()) << c.line << " answered " << c.answer;
            continue;
        }
        ASSERT_EQ(bubbles.size(), 1u);
        EXPECT_EQ(value(*bubbles[0], kTextLineId), c.bubble_line);
        EXPECT_EQ(bubbles[0]->get_x(), 420);
        EXPECT_EQ(bubbles[0]->get_y(), 180);
        EXPECT_EQ(layer_index_of(*bubbles[0]), kLayerText);
    }
}

TEST_F(ZinaidaSceneTest, AFinishedTalkNoticesEachStageOnce) {
    struct Case {
        double before, after;
        const char* notice;
    };
    const Case cases[] = {{1, 2, "5,16,0,0"}, {5, 6, "5,18,0,0"}, {10, 11, "5,17,0,0"},
                          {2, 2, ""},         {6, 6, ""},         {11, 11, ""}};
    // Leaves the talking state 18, which is what lets stages 1, 5 and 10 close.
    set_value(player_controller(frames), kMotherMove1, 0);
    Store p = progress(frames);
    for (const Case& c : cases) {
        p.remove(kZinaida);
        p.insert(kZinaida, c.before);
        // Emptied so that a case expecting no notice cannot read the one before.
        set_string(input_helper(frames), kInputHelperStrItemCommand, "");
        tick();
        EXPECT_EQ(p.number(kZinaida), c.after) << c.before;
        EXPECT_EQ(pending_notice(), c.notice) << c.before;
    }
}

TEST_F(ZinaidaSceneTest, HerTriggerIsNotedOnEntryAndHerFirstLineStartsTheTalk) {
    // Placed ahead of hers, so taking the first marker found would fail.
    Sprite& other = place(kMarkerList);
    set_string(other, kMarkerStrCommand, "5,1000,0,0,Someone,12,2");
    Sprite& talk = place(kMarkerList);
    set_string(talk, kMarkerStrCommand, "5,1681,0,0,Zinaida,447,2");
    working(frames).insert_text(kZinaidaTrigger, "stale");
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(working(frames).text(kZinaidaTrigger), "5,1681,0,0,Zinaida,447,2");
    EXPECT_FALSE(progress(frames).has(kZinaida));
    set_global(frames, kGlobalRoomStarted, 1);
    Sprite& line = place(kTextList);
    set_value(line, kTextSpeaker, 447);
    tick();
    // The stage stays at 1 because the player is still talking.
    EXPECT_EQ(progress(frames).number(kZinaida), 1);
    EXPECT_FALSE(working(frames).has(kZinaidaTrigger));
}

TEST_F(ZinaidaSceneTest, SheLeavesForGoodOnceMechinaIsClosedAfterMidway) {
    Store p = progress(frames);
    // One condition alone must not remove her.
    p.insert(kMechinaDoneGate, 1);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(value(zinaida, kDemoDestroy), 0);
    p.insert(kMidwayFlag, 1);
    tick();
    // Removal is a value set on the actor, so she can still be read after the tick.
    EXPECT_EQ(value(zinaida, kDemoDestroy), 1);
    EXPECT_EQ(p.number(kZinaidaDone), 1);
    EXPECT_EQ(p.number(kZinaidaDoneFlag), 1);
}

}  // namespace zinaida_scene_test
