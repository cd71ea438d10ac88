#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/events/player_movement/player_helpers.h"

namespace room_scene_steps_test {

using namespace cutscene_test;

class RoomSceneTest : public ::testing::Test, public SceneFixture {
public:
    double scene_clock() { return value(*view, kReferenceSceneClock); }
    void set_scene_clock(double t) { set_value(*view, kReferenceSceneClock, t); }
};

TEST_F(RoomSceneTest, AStartWaitsForTheStoryWalkWhenAskedTo) {
    set_value(*player, kMotherMove1, kStateWalk);
    EXPECT_FALSE(start_room_scene(frames, SceneStart::kAfterWalk));
    EXPECT_EQ(scene_clock(), 0.0);
    EXPECT_TRUE(start_room_scene(frames, SceneStart::kAtOnce));
    EXPECT_EQ(scene_clock(), 1.0);
    EXPECT_FALSE(start_room_scene(frames, SceneStart::kAtOnce)) << "a started scene does not start again";
    set_scene_clock(0);
    set_value(*player, kMotherMove1, 0);
    EXPECT_TRUE(start_room_scene(frames, SceneStart::kAfterWalk));
}

TEST_F(RoomSceneTest, TheClockRunsOnlyOnceStartedAndWhileNoDialogueBoxWaits) {
    advance_room_scene_clock(frames);
    EXPECT_EQ(scene_clock(), 0.0);
    set_scene_clock(1);
    advance_room_scene_clock(frames);
    EXPECT_EQ(scene_clock(), 2.0);
    set_value(*view, kReferenceDialoguePause, 1);
    advance_room_scene_clock(frames);
    EXPECT_EQ(scene_clock(), 2.0);
}

// A one-shot step at 100 and its follower at 105, over ticks of the clock.
TEST_F(RoomSceneTest, AOneShotStepRunsOnceAndHandsOnToTheNextWindow) {
    set_scene_clock(98);
    std::vector<double> first;
    std::vector<double> second;
    for (int t = 0; t < 12; ++t) {
        const double at = scene_clock();
        if (scene_step_at(frames, 100)) first.push_back(at);
        if (scene_step_at(frames, 105)) second.push_back(at);
        advance_room_scene_clock(frames);
    }
    EXPECT_EQ(first, std::vector<double>{100});
    EXPECT_EQ(second.size(), 1u) << "the clock jumped into the follower's window";
}

TEST_F(RoomSceneTest, WindowsAreHalfOpenAndAlphasClamped) {
    set_scene_clock(10);
    EXPECT_TRUE(scene_clock_in(frames, 10, 20));
    set_scene_clock(20);
    EXPECT_FALSE(scene_clock_in(frames, 10, 20));
    EXPECT_EQ(scene_alpha(-40.0), 0);
    EXPECT_EQ(scene_alpha(127.9), 127);
    EXPECT_EQ(scene_alpha(900.0), 255);
}

TEST_F(RoomSceneTest, WaitsOnActorsDialogueAndTheSkipPrompt) {
    Sprite* mina = add(create_Demo(0, 0), 2);
    set_value(*mina, kDemoId, 2);
    EXPECT_EQ(first_actor(frames, 2), mina);
    EXPECT_EQ(first_actor(frames, 3), nullptr);
    EXPECT_FALSE(actor_arrived(frames, 2));
    set_value(*mina, kDemoStopped, 1);
    EXPECT_TRUE(actor_arrived(frames, 2));
    EXPECT_FALSE(actor_arrived(frames, 3));

    set_global(frames, kGlobalDialogueLine, 812);
    set_global(frames, kGlobalAnswer, -1);
    EXPECT_FALSE(dialogue_answered(frames, 812));
    set_global(frames, kGlobalAnswer, 0);
    EXPECT_TRUE(dialogue_answered(frames, 812));
    EXPECT_FALSE(dialogue_answered(frames, 813));
    set_global(frames, kGlobalDialogueEvent, 813);
    EXPECT_TRUE(dialogue_event(frames, 813));

    Sprite* prompt = add(create_object_220(0, 0), 9);
    set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
    EXPECT_FALSE(skip_confirmed(frames));
    set_value(*prompt, kHudItemConfirmed, 1);
    EXPECT_TRUE(skip_confirmed(frames));
    set_value(*prompt, kHudItemKind, 7);
    EXPECT_FALSE(skip_confirmed(frames));
}

TEST_F(RoomSceneTest, EndingHandsControlBackOrRequestsARoom) {
    set_value(*view, kReferenceRoomScene, 2);
    set_scene_clock(450);
    set_value(*player, kMotherCutscene, 1);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    end_room_scene(frames);
    hand_control_back(frames);
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_EQ(scene_clock(), 0.0);
    EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));

    set_value(*controller, kLevelControllerLoadRequest, -1);
    request_room_transition(frames, "isi", "3+");
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,isi,3+,1,1");
    EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 0.0);
}

TEST_F(RoomSceneTest, TheBlackOverlayCoversTheViewAndTakesItsAlpha) {
    Sprite* overlay = create_black_overlay(frames);
    frames.commit_new_instances();
    EXPECT_EQ(overlay->layer, &frames.layer(8));
    EXPECT_EQ(overlay->blend_color.a, 0);
    EXPECT_EQ(overlay->blend_color.r, 0);
    EXPECT_EQ(value(*overlay, kEffectsType), kBlackOverlayType);
    Sprite* other = add(create_Effects(0, 0), 2);
    const float other_width = other->get_scaled_width();
    keep_black_overlays(frames, 300);
    EXPECT_FLOAT_EQ(overlay->get_scaled_width(), 1280.0f);
    EXPECT_FLOAT_EQ(overlay->get_scaled_height(), 720.0f);
    EXPECT_EQ(overlay->blend_color.a, 255);
    EXPECT_FLOAT_EQ(other->get_scaled_width(), other_width);
}

// ---------------------------------------------------------------------------
// Dispatch by room and scene.

std::vector<std::string> calls;
void scene_a(Frames&) { calls.push_back("a"); }
void scene_b(Frames&) { calls.push_back("b"); }
void scene_c(Frames&) { calls.push_back("c"); }

constexpr RoomSceneRow kRows[] = {
    {"1+", 0, scene_a},
    {"25+", 1, scene_b},
    {"25+", 2, scene_c},
    {"25+", 0, scene_a},
};

struct DispatchCase {
    const char* room;
    double scene;
    std::vector<std::string> runs;
};

TEST_F(RoomSceneTest, ADispatchTableRunsTheRowsOfTheRoomAndArmedScene) {
    const std::vector<DispatchCase> cases = {
        {"1+", 0, {"a"}},
        {"1+", 5, {"a"}},
        {"25+", 0, {"a"}},
        {"25+", 2, {"c", "a"}},
        {"25+1", 1, {}},
        {"7+", 1, {}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " scene " + std::to_string(c.scene));
        calls.clear();
        set_string(*controller, kLevelControllerStrRoom, c.room);
        set_value(*view, kReferenceRoomScene, c.scene);
        run_room_scene_table(frames, kRows);
        EXPECT_EQ(calls, c.runs);
    }
}

}  // namespace room_scene_steps_test
