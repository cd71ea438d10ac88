/*
 * Plays the four scenes of run_scene_blocky_11 in a hand-built room and reads back the state they
 * leave. A test picks a scene by number with arm(), and each tick() advances the frame count, runs
 * the scene function once and commits the objects it created. No movers run in between, so the
 * test itself stops an actor, lands the player or confirms a prompt, and the scene reacts on the
 * next tick. An ended scene clears its number, clock, room scene flag and the player's cutscene
 * value, except the night, which leaves the flag up for the next room.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/player_movement/player_helpers.h"

namespace blocky_11_scenes_test {

using namespace cutscene_test;

class Blocky11Test : public ::testing::Test, public RoomSceneFixture {
public:
    // The room scene flag and the player's cutscene value start out as they are during a scene, so
    // their clearing later proves that the scene let go of the player.
    Blocky11Test() {
        set_string(*controller, kLevelControllerStrArea, "blocky");
        set_string(*controller, kLevelControllerStrRoom, "11+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_value(*player, kMotherCutscene, 1);
        helper = add(create_object_2(0, 0), 0);
    }

    void arm(double scene) { set_value(*view, kReferenceRoomScene, scene); }

    void tick() override {
        ++frames.loop_count;
        run_scene_blocky_11(frames);
        frames.commit_new_instances();
    }

    Sprite* actor(double id, double x = 0) {
        Sprite* a = add(create_Demo(static_cast<int>(x), 1312), 2);
        set_value(*a, kDemoId, id);
        return a;
    }
    Sprite* confirmed_skip() {
        Sprite* prompt = add(create_object_220(0, 0), 9);
        set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(*prompt, kHudItemConfirmed, 1);
        return prompt;
    }
    // A multiset keeps repeats, so an actor created twice shows as a second copy of its id, where
    // a plain set would hide it.
    std::multiset<double> actor_ids() {
        std::multiset<double> ids;
        each_instance<Sprite>(frames, kDemoList, [&](Sprite& a) { ids.insert(value(a, kDemoId)); });
        return ids;
    }
    // Skips objects already marked destroyed, since tick() does not process the destroy queue and
    // they may still sit in their list.
    int count(int list) {
        int n = 0;
        each_instance<Sprite>(frames, list, [&](Sprite& o) { n += (o.flags & FrameObject::kDestroyed) == 0; });
        return n;
    }
    // All four must hold at once: a scene that clears its number but leaves the flag or the
    // cutscene value set has not handed control back.
    bool scene_over() {
        return value(*view, kReferenceRoomScene) == 0 && clock() == 0 && !flag(frames, LevelFlag::kRoomScenes) &&
               value(*player, kMotherCutscene) == 0;
    }

    Sprite* helper = nullptr;
};

// ---------------------------------------------------------------------------
// Scenes 1 and 2.

struct WordCase {
    double scene;
    double reset_actor;
    double kept_actor;
    std::string item_command;
};

TEST_F(Blocky11Test, ASkippedWordEndsOnTheSameTickHandingControlBack) {
    // The two cases mirror each other: scene 1 resets actor 1 and leaves 3 alone, scene 2 resets 3
    // and leaves 1, and only scene 2 writes an item command.
    for (const WordCase& c : {WordCase{1, 1, 3, ""}, WordCase{2, 3, 1, "5,1,101,0"}}) {
        SCOPED_TRACE(c.scene);
        arm(c.scene);
        set_value(*view, kReferenceCameraHeld, 1);
        // The first pass ends with these cleared, so the second has to raise them again before it
        // can show them falling.
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_value(*player, kMotherCutscene, 1);
        set_string(*helper, kInputHelperStrItemCommand, "");
        Sprite* reset = actor(c.reset_actor);
        Sprite* kept = actor(c.kept_actor);
        for (Sprite* a : {reset, kept}) {
            set_string(*a, kDemoStrAnimation, "Talk");
            set_value(*a, kDemoAnimStart, 4);
        }
        view_camera->set_position(612, 333);
        Sprite* prompt = confirmed_skip();
        tick();
        // Read after the tick because the scene may still shift the camera sideways; the scroll
        // values must agree with wherever it ended, while y keeps the 333 set above.
        const double x = view_camera->exact_x;
        EXPECT_TRUE(scene_over());
        EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
        EXPECT_EQ(string(*reset, kDemoStrAnimation), "Default");
        EXPECT_EQ(value(*reset, kDemoAnimStart), 0.0);
        EXPECT_EQ(string(*kept, kDemoStrAnimation), "Talk") << "only the scene's own actor is reset";
        EXPECT_EQ(string(*helper, kInputHelperStrItemCommand), c.item_command);
        for (int k : {kScrollX, kScrollGoX}) EXPECT_EQ(value(*view_camera, k), x);
        for (int k : {kScrollY, kScrollGoY}) EXPECT_EQ(value(*view_camera, k), 333.0);
        // Both passes use ids 1 and 3, so the old actors must go before the new ones are looked
        // up.
        for (Sprite* o : {reset, kept, prompt}) o->destroy();
        frames.commit_new_instances();
    }
}

TEST_F(Blocky11Test, AWordWaitsForTheWalkEasesTheCameraAndShowsItsBox) {
    add(create_N_Henetta(900, 1312), 2);
    player_sprite->set_position(500, 1312);
    view_camera->set_position(640, 360);
    arm(1);
    // While the player is still walking the scene holds its clock at 0, and the next tick after
    // the walk ends starts it.
    set_value(*player, kMotherMove1, kStateWalk);
    tick();
    EXPECT_EQ(clock(), 0.0);
    EXPECT_EQ(view_camera->exact_x, 640.0) << "the camera rests while the walk runs";

    set_value(*player, kMotherMove1, 0);
    tick();
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    EXPECT_EQ(value(*player, kMotherDirection), 1.0);
    // Halfway point 700.5; (700.5 - 640) x 10 / 60 = 10.08 rounds to 10.
    EXPECT_EQ(view_camera->exact_x, 650.0);

    tick_until(25);
    const Sprite* box = box_of_line(47);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(value(*box, kTextSpeaker), 1.0);
    EXPECT_EQ(box->layer, &frames.layer(8));
    tick_until(35);
    tick();
    EXPECT_TRUE(scene_over());
}

// ---------------------------------------------------------------------------
// Scene 3, the night.

TEST_F(Blocky11Test, TheNightGathersTheCrowdFadesToBlackAndMovesToTheHouse) {
    // The scene turns this 0 into 1 at its end; it only updates a key that exists, as the skipped
    // night below shows.
    progress(frames).insert(kNight, 0);
    arm(3);
    tick();
    // One white, one black and four soldier sprites add up to the six actor ids 10 to 15.
    EXPECT_EQ(count(kWhiteList), 1);
    EXPECT_EQ(count(kBlackList), 1);
    EXPECT_EQ(count(kSoldierList), 4);
    EXPECT_EQ(actor_ids(), (std::multiset<double>{10, 11, 12, 13, 14, 15}));
    const Sprite* marcher = first_actor(frames, 14);
    EXPECT_EQ(string(*marcher, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(*marcher, kDemoMoveX), 1056.0);
    EXPECT_EQ(value(*first_actor(frames, 15), kDemoDirection), -1.0);

    tick_until(136);
    const Sprite* white = first_actor(frames, 11);
    EXPECT_EQ(value(*white, kDemoSpeedX), 400.0);
    EXPECT_EQ(string(*white, kDemoStrAnimation), "Walk");

    // Moving the sprite by hand shows the link: the player is put 20 pixels to its left, 1500 - 20
    // = 1480.
    first_sprite(frames, kWhiteList).set_x(1500);
    tick();
    EXPECT_EQ(value(*player, kMotherX), 1480.0) << "the player is carried along";

    tick_until(380);
    const Sprite& overlay = *first_instance_where<Sprite>(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; });
    EXPECT_EQ(overlay.blend_color.a, 255);
    tick_until(426);
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,house,2+,1,0");
    EXPECT_EQ(progress(frames).number(kNight), 1.0);
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes)) << "the next room's scene releases the player";
}

TEST_F(Blocky11Test, ASkippedNightStillPlaysTheCarryOffAndAnUnknownNightStaysUnset) {
    arm(3);
    tick();
    tick_until(50);
    Sprite* prompt = confirmed_skip();
    // The skip does not end the night. It moves the clock from about 50 to just short of the
    // carry-off, which then plays as usual.
    tick();
    EXPECT_GE(clock(), 125.0);
    EXPECT_LT(clock(), 130.0);
    set_value(*prompt, kHudItemConfirmed, 2);
    tick_until(131);
    EXPECT_EQ(value(*first_actor(frames, 11), kDemoSpeedX), 400.0);
    EXPECT_EQ(count(kHudItemList), 0) << "the prompt goes with the carry-off";
    tick_until(426);
    EXPECT_FALSE(progress(frames).has(kNight));
}

// ---------------------------------------------------------------------------
// Scene 4, the landing.

TEST_F(Blocky11Test, TheLandingWaitsForGroundThenTheCompanionRunsUpAndBack) {
    arm(4);
    // The landing may not start in the air: the clock stays at 0 and no blocks are added until
    // this is cleared.
    set_value(*player, kMotherAir, 1);
    set_value(*player, kMotherX, 2600);
    const int blocks = count(kObstacleList);
    tick();
    EXPECT_EQ(clock(), 0.0);
    EXPECT_EQ(count(kObstacleList), blocks);

    set_value(*player, kMotherAir, 0);
    tick();
    EXPECT_EQ(clock(), 2.0);
    EXPECT_EQ(count(kObstacleList), blocks + 3);

    // The companion's goal is 96 pixels right of the player, 2600 + 96 = 2696.
    tick_until(26);
    Sprite* mina = first_actor(frames, 25);
    ASSERT_NE(mina, nullptr);
    EXPECT_EQ(value(*mina, kDemoMoveX), 2696.0);
    // Speed 0 is how the scene recognises an arrival; with no mover running, the test has to set
    // it.
    set_value(*mina, kDemoSpeedX, 0);
    tick();
    EXPECT_NE(box_of_line(209), nullptr);
    EXPECT_EQ(value(*mina, kDemoDirection), -1.0);

    tick_until(81);
    EXPECT_EQ(value(*mina, kDemoSpeedX), 500.0);
    EXPECT_FALSE(scene_over());
    set_value(*mina, kDemoSpeedX, 0);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(*mina, kDemoDestroy), 1.0);
    EXPECT_NE(box_of_line(211), nullptr);
}

TEST_F(Blocky11Test, ALateCompanionSkipsItsLineAndASkipEndsTheLanding) {
    arm(4);
    tick();
    tick_until(76);
    EXPECT_EQ(box_of_line(209), nullptr);
    EXPECT_EQ(value(*first_actor(frames, 25), kDemoSpeedX), 500.0) << "the return run starts anyway";

    confirmed_skip();
    actor(26);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(*first_actor(frames, 25), kDemoDestroy), 1.0);
    const Sprite* box = box_of_line(211);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->exact_x, 2506.0);
}

// The room scene flag is up from the fixture, so this shows that the scene number alone decides
// whether anything runs.
TEST_F(Blocky11Test, NoArmedSceneDoesNothing) {
    arm(0);
    tick();
    EXPECT_EQ(clock(), 0.0);
    EXPECT_EQ(count(kDemoList), 0);
    EXPECT_EQ(count(kTextList), 0);
}

}  // namespace blocky_11_scenes_test
