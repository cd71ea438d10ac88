#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/events/player_movement/player_helpers.h"

namespace scene_driver_test {

using namespace cutscene_test;

class SceneDriverTest : public ::testing::Test, public SceneFixture {};

// ---------------------------------------------------------------------------
// When a line's command runs. The clock starts at 1 on the first tick (a
// "set_time" line) and grows by one per tick, so tick n runs at clock n.

struct LineRuleCase {
    const char* name;
    ScriptLine line;
    std::vector<int> runs;
};

TEST_F(SceneDriverTest, LinesRunByTheirStartEndAndPeriod) {
    const std::vector<LineRuleCase> cases = {
        {"one-shot at 0", probe(0, 0, "p"), {1}},
        {"one-shot later", probe(4, 0, "p"), {4}},
        {"lasting runs every tick up to the first at or after its end", probe(5, 10, "p"), {5, 6, 7, 8, 9, 10}},
        {"periodic runs when its timer reaches the period, and at its end", probe(2, 30, "p", 10), {11, 21, 30}},
        {"an end not after the start runs once", probe(7, 3, "p"), {7}},
        {"a negative start never runs", probe(-1, 0, "p"), {}},
        {"one-shot whose first timer step reaches the period", probe(3, 0, "p", 1), {3}},
        {"one-shot whose first timer step falls short never runs", probe(3, 0, "p", 5), {}},
    };
    for (const LineRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        load_scene({clock_starter(), c.line});
        start(1);
        EXPECT_EQ(ticks_of("p", 40), c.runs);
        working(frames).remove(kCutscene);
    }
}

TEST_F(SceneDriverTest, APeriodicLineOfALaterSceneKeepsItsTimerInItsOwnScene) {
    load_scenes({{clock_starter(), probe(2, 30, "p", 10)}, {clock_starter(), probe(2, 30, "p", 10)}});
    start(2);
    EXPECT_EQ(ticks_of("p", 40), (std::vector<int>{11, 21, 30}));
    EXPECT_EQ(scenes->get_3d(4, 2, 1).get_number(), 0.0) << "scene 1 is left alone";
}

TEST_F(SceneDriverTest, LinesAtTimeZeroRunOnceAndTheClockStaysAtZeroWithoutASetTime) {
    load_scene({probe(0, 0, "once"), probe(0, 5, "lasting")});
    start(1);
    EXPECT_EQ(ticks_of("once", 10), std::vector<int>{1});
    EXPECT_EQ(clock(), 0.0);
    EXPECT_EQ(ticks_of("lasting", 3), (std::vector<int>{1, 2, 3})) << "a lasting line runs while the clock waits";
}

TEST_F(SceneDriverTest, TheFirstTickInsertsTheSceneKeysOnlyWhenAbsent) {
    load_scene({probe(0, 0, "p")});
    start(1);
    working(frames).table().insert_double("random2", 7);
    tick();
    Store w = working(frames);
    EXPECT_EQ(w.number(kSkipMark), -1.0);
    EXPECT_EQ(w.number(kFinish), 0.0);
    EXPECT_TRUE(w.has(kQuery));
    EXPECT_EQ(w.table().get_number("random2"), 7.0);
    EXPECT_TRUE(w.table().has_key("random1"));
}

TEST_F(SceneDriverTest, TheRunStateLivesInTheSceneArrayOfTheRunningScene) {
    load_scenes({{probe(0, 0, "one")}, {probe(0, 0, "two"), probe(0, 9, "lasting", 50)}});
    start(2);
    tick();
    EXPECT_FALSE(took("one"));
    EXPECT_TRUE(took("two"));
    EXPECT_EQ(scenes->get_3d(1, 1, 2).get_number(), 1.0) << "done flag of scene 2, line 1";
    EXPECT_EQ(scenes->get_3d(1, 1, 1).get_number(), 0.0);
    EXPECT_DOUBLE_EQ(scenes->get_3d(4, 2, 2).get_number(), 1.0) << "repeat timer of a line with a period";
    // The same scene again replays nothing: only a reload resets the flags.
    working(frames).remove(kCutscene);
    working(frames).remove(kFinish);
    start(2);
    tick();
    EXPECT_FALSE(took("two"));
}

// ---------------------------------------------------------------------------
// Skips, questions and the end of a scene.

TEST_F(SceneDriverTest, SetSkipTimePassesOverEveryLineNotYetRunUpToTheMark) {
    load_scene({{100, 0, "set_skiptime", {500.0}}, probe(300, 0, "at300"), probe(500, 0, "at500"),
                probe(501, 0, "at501")});
    start(1);
    working(frames).set(kCutscene, 99);
    tick();  // clock 100: the skip runs
    EXPECT_EQ(clock(), 500.0);
    EXPECT_EQ(working(frames).number(kSkipMark), 500.0);
    std::vector<std::string> ran;
    for (int t = 0; t < 5; ++t) {
        tick();
        for (const char* key : {"at300", "at500", "at501"}) {
            if (took(key)) ran.push_back(key);
        }
    }
    EXPECT_EQ(ran, std::vector<std::string>{"at501"});
}

TEST_F(SceneDriverTest, AConfirmedSkipRunsOnlyTheClosingLinesAndStopsARunningLastingLine) {
    load_scene({clock_starter(), probe(5, 50, "lasting"), probe(40, 0, "middle"), probe(99999, 0, "closing"),
                {99999, 0, "end"}});
    start(1);
    ticks_of("lasting", 6);
    // What the HUD does when the player confirms the prompt.
    working(frames).set(kSkipMark, 99998);
    working(frames).set(kCutscene, 99999);
    EXPECT_EQ(ticks_of("lasting", 3), std::vector<int>{});
    EXPECT_EQ(scenes->get_3d(1, 2, 1).get_number(), 0.0) << "passed over, not done";
    EXPECT_FALSE(took("middle"));
    EXPECT_TRUE(took("closing"));
    EXPECT_FALSE(working(frames).has(kCutsceneNo)) << "the closing \"end\" ran";
}

TEST_F(SceneDriverTest, AnAnswerContinuesAtItsBranchAndPassesOverTheEarlierBranches) {
    load_scene({{500, 0, "question"}, probe(700, 0, "answer0"), probe(890, 0, "at890"),
                probe(891, 0, "at891"), probe(900, 0, "answer1")});
    start(1);
    working(frames).set(kCutscene, 499);
    tick();
    EXPECT_EQ(working(frames).number(kQuery), 500.0);
    // The HUD applies answer 1: clock = query + 2 x 200, mark = clock - 10.
    working(frames).set(kCutscene, working(frames).number(kQuery) + 2 * 200);
    working(frames).set(kSkipMark, working(frames).number(kCutscene) - 10);
    tick();
    EXPECT_TRUE(took("at891"));
    EXPECT_TRUE(took("answer1"));
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_FALSE(took("answer0"));
    EXPECT_FALSE(took("at890"));
}

TEST_F(SceneDriverTest, EndLetsTheRestOfThePassRunThenRemovesTheSceneKeys) {
    load_scene({clock_starter(), {0, 0, "end"}, probe(0, 0, "after"), {0, 0, "toggle_scroll", {1.0}}});
    start(1);
    set_value(*player, kMotherCutscene, 1);
    set_value(*view_camera, kScrollSlideX, 300);
    set_value(*view_camera, kScrollSlideY, 200);
    tick();
    EXPECT_TRUE(took("after"));
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    Store w = working(frames);
    for (StoreKey k : {kFinish, kCutscene, kPosCounter, kCutsceneX, kCutsceneY, kSkipMark, kCutsceneNo, kQuery}) {
        EXPECT_FALSE(w.has(k)) << k.text;
    }
    EXPECT_TRUE(w.table().has_key("random1")) << "the random draws stay";
    EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    EXPECT_EQ(value(*view_camera, kScrollSlideX), 0.0);
    EXPECT_EQ(value(*view_camera, kScrollSlideY), 0.0);
}

// ---------------------------------------------------------------------------
// The clock.

struct ClockHoldCase {
    const char* name;
    void (*hold)(SceneDriverTest&);
    bool lines_run;
};

TEST_F(SceneDriverTest, TheClockStandsStillWhileHeld) {
    const std::vector<ClockHoldCase> cases = {
        {"dialogue box waiting",
         [](SceneDriverTest& t) {
             Sprite* box = t.add(create_object_88(0, 0), 7);
             set_value(*box, kTextId, 1);
         },
         true},
        {"story walk of the player",
         [](SceneDriverTest& t) { set_value(*t.player, kMotherMove1, kStateWalk); }, false},
        {"credits rolling", [](SceneDriverTest& t) { working(t.frames).table().insert_double("credit_roll", 0); }, true},
        {"developer freeze", [](SceneDriverTest& t) { working(t.frames).table().insert_double("anusanusanus", 0); },
         true},
        {"reference value 39", [](SceneDriverTest& t) { set_value(*t.view, kReferenceClockHold, 1); }, true},
    };
    for (const ClockHoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        load_scene({probe(0, 20, "lasting")});
        start(1);
        working(frames).set(kCutscene, 10);
        c.hold(*this);
        tick();
        EXPECT_EQ(clock(), 10.0);
        EXPECT_EQ(took("lasting"), c.lines_run);
        // Undo the hold for the next case.
        each_instance<FrameObject>(frames, kTextList, [](FrameObject& box) { set_value(box, kTextId, 0); });
        set_value(*player, kMotherMove1, 0);
        set_value(*view, kReferenceClockHold, 0);
        working(frames).table().clear();
    }
}

TEST_F(SceneDriverTest, AnOpenDialogueBoxNeedsAllThreeValues) {
    Sprite* box = add(create_object_88(0, 0), 7);
    set_value(*box, kTextId, 3);
    EXPECT_TRUE(dialogue_box_open(frames));
    set_value(*box, kTextCloseCountdown, 1);
    EXPECT_FALSE(dialogue_box_open(frames));
    set_value(*box, kTextCloseCountdown, 0);
    set_value(*box, kTextKill, 1);
    EXPECT_FALSE(dialogue_box_open(frames));
}

TEST_F(SceneDriverTest, APlayerHeldByTheSceneHasItsPressesLocked) {
    load_scene({probe(0, 0, "p")});
    start(1);
    working(frames).table().insert_double("lock_press", 2);
    tick();
    EXPECT_EQ(working(frames).table().get_number("lock_press"), 2.0) << "not while the player is free";
    set_value(*player, kMotherCutscene, 1);
    tick();
    EXPECT_EQ(working(frames).table().get_number("lock_press"), 5.0);
    working(frames).table().remove("lock_press");
    lock_input_press(frames);
    EXPECT_EQ(working(frames).table().get_number("lock_press"), 5.0);
}

TEST_F(SceneDriverTest, WithoutASceneArrayTheScriptHasNoLines) {
    frames.dispose_instance(scenes);
    start(1);
    tick();
    EXPECT_EQ(working(frames).number(kSkipMark), -1.0);
}

// ---------------------------------------------------------------------------
// Going on in another room.

TEST_F(SceneDriverTest, ARoomChangeResumesTheSceneAtItsTimeInTheNewRoom) {
    load_scene({clock_starter(), {0, 0, "room", {std::string("isi"), std::string("4+"), 0.0, 300.0}}});
    start(1);
    tick();
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,isi,4+,1,0");
    EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 0.0);
    EXPECT_EQ(progress(frames).table().get_number("skipped_to_room"), 300.0);
    resume_scene_after_room_skip(frames);
    EXPECT_EQ(clock(), 300.0);
    EXPECT_FALSE(progress(frames).table().has_key("skipped_to_room"));
}

TEST_F(SceneDriverTest, AResumeTimeOfZeroOnlyRemovesTheKey) {
    start(1);
    working(frames).set(kCutscene, 42);
    progress(frames).table().insert_double("skipped_to_room", 0.5);
    resume_skipped_scene(frames);
    EXPECT_EQ(clock(), 42.0);
    EXPECT_FALSE(progress(frames).table().has_key("skipped_to_room"));
}

}  // namespace scene_driver_test
