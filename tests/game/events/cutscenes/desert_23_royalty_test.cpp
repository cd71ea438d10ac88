/*
 * Checks the royalty scene of desert room "23+": its start, its timed steps, the skip and the
 * hand-over to the boss fight. The scene is not played through. A test sets the clock to the
 * moment a step waits for and runs one tick, or opens a dialogue line that the scene reacts to.
 * The base fixture arms scene 1 and gives the puppet and a helicopter part leftover values that
 * the end has to reset. The derived fixture adds animations and sounds and runs the first tick, so
 * its tests begin with the scene already under way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio_manager.h"

#include "cutscene_test_support.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/definitions/values/scroll.h"
#include "game/events/player_movement/player_helpers.h"

namespace desert_23_royalty_test {

using namespace cutscene_test;

class RoyaltyTest : public ::testing::Test, public RoomSceneFixture {
public:
    RoyaltyTest() {
        set_string(*controller, kLevelControllerStrArea, "desert");
        set_string(*controller, kLevelControllerStrRoom, "23+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kKibukaBossFight, true);
        working(frames).insert(kWasteland, 1);
        set_value(*view, kReferenceRoomScene, 1);
        set_global(frames, kGlobalViewWidth, 1280);
        puppet = add(create_N_Controller(1024, 32), 2);
        // These values and the arm's 7s below stand for an earlier fight's state. They are nonzero
        // so that the reset to 0 at the hand-over is visible.
        set_value(*puppet, kBossControllerMove, 5);
        set_value(*puppet, kBossControllerMoveTimer, 9);
        set_value(*puppet, kBossControllerStepFoot, 1);
        // Not one of the leftovers: the skip reads this ground line and puts the helicopter's
        // parts at y 508.
        set_value(*puppet, kBossControllerGroundY, 508);
        arm = add(create_object_69(300, 300), 2);
        set_value(*arm, kPartKind, 1);
        set_value(*arm, kPartPoseFirst, 7);
        set_value(*arm, kPartPoseLast, 7);
        set_value(*arm, kKibukaPlanted, 7);
        actor = add(create_Demo(900, 640), 2);
        set_value(*actor, kDemoId, 1);
    }
    void tick() override {
        ++frames.loop_count;
        run_scene_desert_royalty(frames);
        frames.commit_new_instances();
    }
    // Searches anew on each call and gives null until the boss exists, which the skip test uses to
    // show that the jump itself does not make it.
    const Sprite* boss() {
        return first_instance_where<Sprite>(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcType) == 1000; });
    }
    // The fight has the arena: the boss, its bar and the fight reset.
    void expect_fight_begun() {
        // ASSERT leaves only this function and not the calling test; it is here so that the lines
        // below never read through null.
        ASSERT_NE(boss(), nullptr);
        EXPECT_EQ(boss()->exact_x, 1052.0);
        EXPECT_EQ(value(*boss(), kNpcVulnerable), 0.0);
        EXPECT_EQ(value(*boss(), kNpcNotEnemy), 1.0);
        EXPECT_EQ(value(*boss(), kNpcEnabled), 1.0);
        EXPECT_EQ(value(*boss(), kNpcDirection), -1.0);
        EXPECT_EQ(value(*boss(), kNpcMoving), 1.0);
        const Sprite* bar = first_instance_where<Sprite>(
            frames, kHudItemList, [](const Sprite& i) { return value(i, kHudItemKind) == kHudKindBossHealth; });
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(value(*bar, kHudItemCount), 4.0);
        EXPECT_EQ(value(*arm, kPartPoseFirst), 0.0);
        EXPECT_EQ(value(*arm, kPartPoseLast), 0.0);
        EXPECT_EQ(value(*arm, kKibukaPlanted), 0.0);
        EXPECT_EQ(value(*puppet, kBossControllerMoveTimer), 0.0);
        EXPECT_EQ(value(*puppet, kBossControllerStepFoot), 0.0);
        EXPECT_EQ(value(*puppet, kBossControllerPhase), 2.0);
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
        // Both bounds come to 1024: the arena runs from 384 to 1664, exactly one view of 1280, and
        // half a view is kept from each side. The camera therefore can't scroll sideways during
        // the fight.
        EXPECT_EQ(value(*view_camera, kScrollLeft), 640.0 + 384);
        EXPECT_EQ(value(*view_camera, kScrollRight), 1664.0 - 640);
        EXPECT_EQ(progress(frames).number(kAgentAttacking), 130.0);
        EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    }

    Sprite* puppet = nullptr;
    Sprite* arm = nullptr;
    Sprite* actor = nullptr;
};

TEST_F(RoyaltyTest, TheEndGivesTheArenaToTheBossFight) {
    progress(frames).insert(kAgentAttacking, 0);
    // 880 is where the scene ends, so a single tick does the whole hand-over.
    set_value(*view, kReferenceSceneClock, 880);
    tick();
    expect_fight_begun();
    // Stands outside expect_fight_begun, as the skip puts this same value at 1 on its way to the
    // end.
    EXPECT_EQ(value(*puppet, kBossControllerMove), 0.0);
    EXPECT_NE(actor->flags & FrameObject::kDestroyed, 0u) << "actor 1 goes";
}

TEST_F(RoyaltyTest, ASkipReachesTheEndTenUnitsLater) {
    progress(frames).insert(kAgentAttacking, 0);
    Sprite& platform = *add(create_Effects(1344, 700), 2);
    set_value(platform, kEffectsType, -552);
    Sprite& backdrop = *add(create_Effects(1024, 640), 2);
    // Starts at 640 and must be at 544 right after the skip: the jump has to settle what the
    // passed steps would have moved.
    set_value(backdrop, kEffectsType, -777);
    set_value(*view, kReferenceSceneClock, 300);
    Sprite& prompt = *add(create_object_220(0, 0), 8);
    set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
    set_value(prompt, kHudItemConfirmed, 1);
    tick();
    // The jump goes to 870 and the same tick adds 1.
    EXPECT_EQ(clock(), 871.0);
    EXPECT_EQ(arm->exact_y, 508.0) << "the helicopter's parts at the puppet's ground line";
    EXPECT_EQ(backdrop.exact_y, 544.0);
    EXPECT_EQ(actor->exact_x, 1052.0);
    EXPECT_EQ(value(*puppet, kBossControllerMove), 1.0);
    EXPECT_EQ(boss(), nullptr);

    int ticks = 0;
    // The clock gains 1 a tick, so nine ticks bring 871 to 880 and the tenth, starting from 880,
    // ends the scene. The limit of 20 makes a scene that never ends fail the count instead of
    // hanging the test.
    for (; ticks < 20 && room_scene_armed(frames, 1); ++ticks) tick();
    EXPECT_EQ(ticks, 10);
    expect_fight_begun();
}

TEST_F(RoyaltyTest, StartsOnlyOnTheGroundAfterTheWalk) {
    struct Case {
        double move1;
        double air;
        bool starts;
    };
    // The case that starts has to come last: once the clock runs it stays above 0, and a later
    // case that expects no start would fail.
    for (const Case& c : {Case{kStateWalk, 0, false}, Case{0, 1, false}, Case{0, 0, true}}) {
        set_value(*player, kMotherMove1, c.move1);
        set_value(*player, kMotherAir, c.air);
        // Cleared before each tick, so that a set flag can only come from the start itself.
        set_flag(frames, LevelFlag::kKibukaBossFight, false);
        tick();
        EXPECT_EQ(clock() > 0, c.starts) << c.move1 << " " << c.air;
        EXPECT_EQ(flag(frames, LevelFlag::kKibukaBossFight), c.starts);
    }
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
}

// The scene's steps, the clock set where each waits; the effects and the
// player get frames to show.
class RoyaltyStepsTest : public RoyaltyTest {
public:
    // The order matters: animations, sounds and the player's position must be in place before the
    // tick at the end, which starts the scene. That tick also makes the seat effect that a later
    // test looks up without adding it.
    RoyaltyStepsTest() {
        using level_frame::placeholder_animation;
        level_frame::install_test_content({
            {kEffectsList, {placeholder_animation("Default", 100, 0, 1), placeholder_animation("Smoke 2", 4, 0, 1)}},
        });
        give_player_animations({"Default", "Lean", "Look Down", "Scared", "Arms Crossed"});
        // The sounds whose frequency the tests read back.
        for (int n : {8, 13, 15, 29, 36}) bank.add_sound(n);
        working(frames).insert(kBaseFxVolume, 1);
        // Effects placed on the player are measured from here: the mark expected at (606, 544) is
        // 6 to the right and 96 up.
        set_value(*player, kMotherX, 600);
        set_value(*player, kMotherY, 640);
        tick();  // the start
    }
    // The content is shared between tests, so the call without a list puts the default back for
    // whichever test runs next.
    ~RoyaltyStepsTest() override { level_frame::install_test_content(); }
    // Placed marks share one effect type, so the frame shown is what tells one kind from another.
    std::vector<Sprite*> marks_of_frame(int frame) {
        return live_instances(kEffectsList, [frame](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && e.get_frame() == frame;
        });
    }
    void open_line(double line) { set_value(*add(create_object_88(0, 0), 8), kTextLineId, line); }
    // Sets the line to 0 instead of destroying the box, which is enough for the scene to stop
    // seeing it as open. Called before another open_line, it keeps two lines from being open at
    // once.
    void close_lines() {
        each_instance(frames, kTextList, [](FrameObject& b) { set_value(b, kTextLineId, 0); });
    }

    level_frame::TestSoundBank bank;
};

TEST_F(RoyaltyStepsTest, TheTalkOpensItsBoxesFromTheFirstActorAndGathersTheActors) {
    tick_at(50);
    expect_box(308, 900 - 113, 640 - 210);
    EXPECT_NE(skip_prompt(), nullptr);
    tick_at(60);
    expect_pose(*actor, "Default", 2, 0, 0);
    tick_at(90);
    EXPECT_EQ(value(*actor, kDemoDirection), -1.0);
    tick_at(125);
    expect_box(314, 900 - 113, 640 - 210);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(15), 1.5f);
    EXPECT_EQ(value(*view_camera, kScrollShake), 5.0);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    tick_at(140);
    // The distance is 1088 - 900 = 188 and a tick covers 10 / 60 of it, about 31.33, so the actor
    // ends near 931.33. The step shrinks as the actor gets closer.
    EXPECT_NEAR(actor->exact_x, 900 + 188 * 10.0 / 60, 1e-9) << "a sixth of the way to 1088";
    tick_at(250);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(8), 3.0f);
    EXPECT_TRUE(player_sprite->is_animation("Arms Crossed"));
    ASSERT_EQ(marks_of_frame(53).size(), 1u);
    EXPECT_EQ(value(*marks_of_frame(53)[0], kEffectsX), 606.0);
    EXPECT_EQ(value(*marks_of_frame(53)[0], kEffectsY), 544.0);
    // The gathering has moved the actor by now; putting it back makes the box position below a
    // fixed 851.
    actor->set_x(900);
    tick_at(335);
    expect_box(317, 900 - 49, 640 - 210);
}

TEST_F(RoyaltyStepsTest, TheAnswerToLine319PicksTheReply) {
    struct Case {
        double answer;
        double reply;  // 0: none
    };
    // The replies are not in the order of the answers: 0 gives 322 but 1 gives 321. With -1 no box
    // may open at all.
    for (const Case& c : {Case{0, 322}, Case{1, 321}, Case{2, 323}, Case{-1, 0}}) {
        // Removes the boxes of the case before, which would otherwise be counted with this one's.
        each_instance(frames, kTextList, [](FrameObject& b) { b.destroy(); });
        frames.process_destroy_queue();
        set_global(frames, kGlobalDialogueLine, 319);
        set_global(frames, kGlobalAnswer, c.answer);
        tick_at(300);
        int boxes = 0;
        each_instance(frames, kTextList, [&](FrameObject& b) { boxes += !is_destroyed(b); });
        EXPECT_EQ(boxes, c.reply == 0 ? 0 : 1) << c.answer;
        if (c.reply != 0) expect_box(c.reply, 900 - 160, 640 - 240);
    }
}

TEST_F(RoyaltyStepsTest, ThePlayersPosesFollowTheOpenBox) {
    // After this the test uses plain ticks, because the poses wait for the line of the open box
    // and not for a set time.
    tick_at(100);
    open_line(316);
    tick();
    EXPECT_TRUE(player_shows("Lean", 1));
    ASSERT_EQ(marks_of_frame(26).size(), 1u);
    // A second tick with the same line still open: the mark belongs to the change into the pose,
    // so there must still be just one.
    tick();
    EXPECT_EQ(marks_of_frame(26).size(), 1u) << "not again while it leans";

    // Held at frame 4 until line 310 lets it go on from 5.
    player_sprite->frame = 3;
    // Index 3 is the frame shown as 4. Clearing the stop first means that the kStopped flag
    // checked below has to be set by the scene's tick.
    player_sprite->resume_animation();
    tick();
    EXPECT_TRUE(player_shows("Lean", 4));
    EXPECT_NE(player_sprite->sprite_flags & Sprite::kStopped, 0u);
    close_lines();
    open_line(310);
    tick();
    EXPECT_TRUE(player_shows("Lean", 5));
    EXPECT_EQ(player_sprite->sprite_flags & Sprite::kStopped, 0u);

    close_lines();
    open_line(324);
    tick();
    EXPECT_TRUE(player_shows("Look Down", 1));
    // Index 2 shows as frame 3, and one tick has to bring it to 4.
    player_sprite->frame = 2;
    tick();
    EXPECT_TRUE(player_shows("Look Down", 4));
    close_lines();
    open_line(326);
    tick();
    EXPECT_TRUE(player_shows("Lean", 1));
    EXPECT_EQ(marks_of_frame(28).size(), 1u);

    // Line 309 brings the song and the platform, once.
    close_lines();
    open_line(309);
    tick();
    tick();
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "royalty,4,1");
    const std::vector<Sprite*> platforms = effects_of(kRoyaltyPlatformEffect);
    ASSERT_EQ(platforms.size(), 1u);
    EXPECT_EQ(platforms[0]->exact_x, 1344.0);
    EXPECT_EQ(platforms[0]->exact_y, 780.0);
    EXPECT_EQ(platforms[0]->get_frame(), 55);
}

TEST_F(RoyaltyStepsTest, TheGreenBurstAndTheSmokeBreakOutWhileThePlatformRisesAndSinks) {
    Sprite& platform = *add(create_Effects(1344, 780), 2);
    set_value(platform, kEffectsType, kRoyaltyPlatformEffect);
    const std::vector<Sprite*> backdrops = effects_of(kRoyalSeatEffect);
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_EQ(backdrops[0]->get_frame(), 54);
    // Moved off its place, so that the 640 below proves the scene sets the height again on each
    // tick before 400.
    backdrops[0]->set_y(500);
    tick_at(399);
    EXPECT_EQ(backdrops[0]->exact_y, 640.0) << "held at 640 below 400";

    tick_at(405);
    // The burst moves the clock on: one tick from 405 ends at 416, not 406.
    EXPECT_EQ(clock(), 416.0);
    EXPECT_EQ(marks_of_frame(27).size(), 1u);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(13), 0.75f);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(36), 2.0f);
    EXPECT_EQ(value(*view_camera, kScrollShake), 8.0);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    // Unlike marks_of_frame this looks at effects of any type, as the burst and the debris are not
    // placed marks.
    auto of_frame = [this](int frame) {
        return live_instances(kEffectsList, [frame](const Sprite& e) { return e.get_frame() == frame; });
    };
    const std::vector<Sprite*> green = of_frame(52);
    ASSERT_EQ(green.size(), 1u);
    EXPECT_EQ(green[0]->exact_x, desert_scene::kArena23Middle);
    EXPECT_EQ(green[0]->exact_y, 640.0);
    EXPECT_EQ(value(*green[0], kEffectsResize), 900.0);
    EXPECT_EQ(value(*green[0], kEffectsSubOpacity), 600.0);
    EXPECT_EQ(green[0]->blend_color.r, 17);
    EXPECT_EQ(green[0]->blend_color.g, 196);
    EXPECT_EQ(green[0]->blend_color.b, 0);
    const std::vector<Sprite*> debris = of_frame(8);
    ASSERT_EQ(debris.size(), 4u);
    // Speed and direction are drawn at random for each piece, so they are checked as ranges while
    // size and spin are exact.
    for (const Sprite* d : debris) {
        EXPECT_EQ(value(*d, kEffectsResize), -550.0);
        EXPECT_EQ(value(*d, kEffectsAngle), 800.0);
        EXPECT_TRUE(in_range(value(*d, kEffectsMoveSpeed), 300, 600));
        EXPECT_TRUE(in_range(value(*d, kEffectsMoveDir), -65, -15));
    }

    tick_at(500);
    expect_pose(*actor, "Default", 2, 0, 0);
    EXPECT_TRUE(player_sprite->is_animation("Lean"));
    tick_at(580);
    expect_box(331, 900 - 160, 640 - 240);
    tick_at(640);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(29), 1.0f);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 12.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 35.0);
    const std::vector<Sprite*> smoke =
        live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 2"); });
    ASSERT_EQ(smoke.size(), 4u);
    for (const Sprite* puff : smoke) {
        EXPECT_EQ(puff->exact_x, 1344.0);
        EXPECT_EQ(puff->exact_y, 640.0);
        EXPECT_TRUE(in_range(value(*puff, kEffectsMoveSpeed), 300, 600));
    }
    EXPECT_NEAR(platform.exact_y, 780 - 13, 1e-9) << "it rises from 645";

    tick_at(655);
    expect_pose(*actor, "Surprise", 0, 6, 6);
    EXPECT_EQ(value(*actor, kDemoDirection), 1.0);
    // Read right before the tick, since the steps before may have moved the camera; the tick must
    // add exactly 5.
    const double camera_x = view_camera->exact_x;
    actor->set_x(1000);
    tick_at(670);
    EXPECT_NEAR(view_camera->exact_x, camera_x + 5, 1e-9);
    // The same rate as the gathering but turned round: 88 * 10 / 60 is about 14.67, which takes
    // the actor from 1000 to about 985.33.
    EXPECT_NEAR(actor->exact_x, 1000 - 88 * 10.0 / 60, 1e-9) << "pushed away from 1088";
    tick_at(710);
    // The push leaves the actor at a fractional x while the box gets a whole one: from 985.33 the
    // box would go to 825, not 825.33.
    expect_box(333, std::trunc(actor->exact_x - 160), 640 - 240);
    // A known height to measure from: one tick while sinking adds 13 and gives 513.
    platform.set_y(500);
    tick_at(730);
    EXPECT_NEAR(platform.exact_y, 500 + 13, 1e-9) << "it sinks in [725, 740)";
}

TEST_F(RoyaltyStepsTest, TheHelicopterLandsWithASecondActorWhoLeavesAt840) {
    tick_at(50);
    const Sprite* prompt = skip_prompt();
    ASSERT_NE(prompt, nullptr);
    Sprite& body = *add(create_object_69(300, 300), 2);
    // Has kind -1 and must stay invisible throughout, even when the landing at 740 shows the other
    // parts. The body is hidden by hand so that its appearance can be seen.
    Sprite& hidden = *add(create_object_69(300, 300), 2);
    set_value(hidden, kPartKind, -1);
    body.set_visible(false);
    tick_at(700);
    EXPECT_FALSE(hidden.is_visible());
    EXPECT_FALSE(body.is_visible()) << "not before 740";
    tick_at(740);
    EXPECT_EQ(value(*puppet, kBossControllerPhase), 1.0);
    EXPECT_EQ(body.exact_x, 1350.0);
    EXPECT_EQ(body.exact_y, 1024.0);
    EXPECT_TRUE(body.is_visible());
    EXPECT_FALSE(hidden.is_visible());
    // The arm's pose goes from 7 to 0 already at the landing, well before the end at 880.
    EXPECT_EQ(value(*arm, kPartPoseFirst), 0.0) << "the fight's resets ran";

    tick_at(820);
    Sprite* latecomer = first_actor(frames, kDesert23LatecomerActor);
    ASSERT_NE(latecomer, nullptr);
    EXPECT_EQ(latecomer->exact_x, 1350.0);
    // The second actor appears 60 above the point where the parts landed.
    EXPECT_EQ(latecomer->exact_y, 1024.0 - 60);
    tick_at(825);
    expect_box(334, 900 - 350, 640 - 220);
    // Leaving is a request kept in the actor's own value: still 0 at 825 and 1 at 840.
    EXPECT_EQ(value(*latecomer, kDemoDestroy), 0.0);
    tick_at(840);
    EXPECT_EQ(value(*latecomer, kDemoDestroy), 1.0);

    // This tick leaves the clock at 870, so the plain one after it is the first to start from 870,
    // and that is the one that removes the prompt.
    tick_at(869);
    EXPECT_FALSE(is_destroyed(*prompt));
    tick();
    EXPECT_TRUE(is_destroyed(*prompt));
}

}  // namespace desert_23_royalty_test
