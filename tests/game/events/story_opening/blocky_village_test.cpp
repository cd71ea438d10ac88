/*
 * Runs blocky's story in village room "11+" and checks its stages, from the gate through nightfall
 * and the raid to the later scenes. The stage in kVillage17 decides most of what entry builds.
 * Further steps wait for the player's position, for another progress key or for a working key that
 * acts as a request. Tests set these up, run enter() or tick(), and read the result from the
 * objects and the values on the player, camera and reference object. Many go through a table of
 * positions on and beside an edge, so values left by one row have to be reset before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object258.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"
#include "tests/support/scratch_files.h"

namespace blocky_village_test {

class VillageTest : public ::testing::Test, public BlockyRoomFixture {
protected:
    VillageTest() {
        enter_blocky_room("11+", {{kEffectsList, level_frame::still_animations({"Default"}, 30)},
                                  {kSoldierList, level_frame::still_animations({"Default"}, 8)},
                                  {kObject258List, level_frame::still_animations({"Default"}, 8)},
                                  {kObject162List, level_frame::still_animations({"Default"}, 20)},
                                  {kTileList, level_frame::still_animations({"Default"}, 48)}});
        // With the build switch at 1 the entry tick leaves the room, so it is held at 0 except in
        // the test about that.
        set_global(frames, kGlobalBuildSwitch, 0);
        // Far from the positions that start scenes, so a test that does not move the player sees
        // none of them fire.
        player_controller(frames).set_position(200, 200);
    }
    // Actors are told apart by kDemoId. The x matters only where a test is about facing or place.
    Sprite& actor(double id, int x = 0) {
        Sprite& a = place(kDemoList, x, 0);
        set_value(a, kDemoId, id);
        return a;
    }
    // The command is comma-separated text whose sixth token names the actor the trigger belongs
    // to.
    Sprite& trigger(const std::string& text, int x = 0, int y = 0) {
        Sprite& t = place(kMarkerList, x, y);
        set_string(t, kMarkerStrCommand, text);
        return t;
    }
    // The speaker is the id of the actor who talks, which the raid uses to pair bubbles with
    // actors.
    Sprite& bubble(double speaker) {
        Sprite& b = place(kTextList);
        set_value(b, kTextSpeaker, speaker);
        return b;
    }
    // The cast lets the counts be compared with plain int literals.
    int made_count(int list) { return static_cast<int>(made(list).size()); }
};

TEST_F(VillageTest, TheGateStepFiresOnceAfterEntryAtTheGate) {
    p.insert(kVillage17, 0);
    p.insert(kObjective, 0);
    // The player already stands where the step fires, so the entry tick is the only thing holding
    // it back.
    player_controller(frames).set_position(926, 1000);
    enter();
    EXPECT_EQ(p.number(kVillage17), 0) << "never on the entry tick";
    // Before stage 10 the gate bars the east: a 64 pixel block and its tile.
    ASSERT_EQ(made_count(kObstacleList), 1);
    const Sprite& gate = *made(kObstacleList)[0];
    EXPECT_EQ((std::vector<int>{gate.get_x(), gate.get_y(), gate.get_width(), gate.get_height(), layer_index_of(gate)}),
              (std::vector<int>{2688, 480, 64, 64, kLayerCollisions}));
    ASSERT_EQ(made_count(kTileList), 1);
    const Sprite& tile = *made(kTileList)[0];
    // The tile's place is the block's plus half its 64 pixel size: 2688 + 32 = 2720 and 480 + 32 =
    // 512.
    EXPECT_EQ((std::vector<int>{tile.get_x(), tile.get_y(), layer_index_of(tile), tile.get_frame()}),
              (std::vector<int>{2720, 512, kLayerCollisions, 43}));
    tick();
    EXPECT_EQ(p.number(kVillage17), 1);
    EXPECT_EQ(p.number(kObjective), 1727);
    EXPECT_TRUE(p.has(kTurkosa));
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 926);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    // Put back to 0 so that a second firing would show as 1727.
    p.set(kObjective, 0);
    tick();
    EXPECT_EQ(p.number(kObjective), 0) << "the stage moved on, so the rule is done";
}

// The edge is inclusive and approached from the east: 1401 keeps stage 2, and 1400 moves it to 3.
TEST_F(VillageTest, BackPastTheSquareAtStageTwo) {
    p.insert(kVillage17, 2);
    p.insert(kObjective, 0);
    player_controller(frames).set_x(1401);
    tick();
    EXPECT_EQ(p.number(kVillage17), 2);
    player_controller(frames).set_x(1400);
    tick();
    EXPECT_EQ(p.number(kVillage17), 3);
    EXPECT_EQ(p.number(kObjective), 1728);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1406);
}

// Asking to leave does not cut the tick short. The group still creates its stage key and the gate,
// so code after the request must cope with a room that is about to be left.
TEST_F(VillageTest, TheDemoBuildLeavesOnEntryWhileTheGroupStillRuns) {
    set_global(frames, kGlobalBuildSwitch, 1);
    enter();
    EXPECT_EQ(frames.next_frame, 0);
    EXPECT_EQ(global(frames, kGlobalLoadMode), 1);
    EXPECT_TRUE(p.has(kVillage17));
    EXPECT_EQ(made_count(kObstacleList), 1) << "the gate is still placed";
    const std::vector<Sprite*> tiles = made(kTileList);
    ASSERT_EQ(tiles.size(), 1u) << "the gate's tile";
    EXPECT_EQ(tiles[0]->get_frame(), 43);
}

// Stage 10 is past the gate's stages, and the walls of stage 11 need the player outside a scene,
// which the raid has just started. So this entry makes no obstacles at all.
TEST_F(VillageTest, StageTenOnEntryBecomesElevenWithoutThatTicksBlocks) {
    p.insert(kVillage17, 10);
    enter();
    EXPECT_EQ(p.number(kVillage17), 11);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAutoplay), "mina,3,1");
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
    EXPECT_EQ(camera(frames).get_x(), 2576);
    EXPECT_EQ(made_count(kObstacleList), 0);
    EXPECT_EQ(made_count(kSoldierList), 4);
    // Keeps the first entry's objects out of the count taken after the second.
    frames.commit_new_instances();

    // A later entry at 11 outside a scene makes the escape's walls.
    set_value(player_controller(frames), kMotherCutscene, 0);
    enter();
    EXPECT_EQ(p.number(kVillage17), 11);
    EXPECT_EQ(made_count(kObstacleList), 3);
}

TEST_F(VillageTest, TheRaidClimbWalksThePlayerOffAndTheRaidLinesClose) {
    level_frame::TestSoundBank bank;
    // The bank needs sound 42 for the climb to have something to play; the checks below find it
    // again by that number.
    bank.add_sound(42);
    w.insert(kBaseFxVolume, 1);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    p.insert(kVillage17, 11);
    Sprite& line = place(kTextList);
    // 215 lies inside the range 211 to 218 that is told to close.
    set_value(line, kTextLineId, 215);
    player_controller(frames).set_position(2552, 676);
    tick();
    EXPECT_EQ(value(player_controller(frames), kMotherMove1), 20);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 2700);
    std::vector<Sprite*> dust;
    for (Sprite* e : made(kEffectsList)) {
        // The list can hold other effects too, so the dust is picked out by type before it is
        // counted.
        if (value(*e, kEffectsType) == kPlacedMarkEffect) dust.push_back(e);
    }
    ASSERT_EQ(dust.size(), 1u);
    // The dust appears 6 right of the player and 96 higher, here at (2558, 580).
    EXPECT_EQ(value(*dust[0], kEffectsX), 2552 + 6);
    EXPECT_EQ(value(*dust[0], kEffectsY), 676 - 96);
    EXPECT_EQ(value(*dust[0], kEffectsVariable), 1);
    EXPECT_EQ(dust[0]->get_frame(), 25);
    const int channel = level_frame::TestSoundBank::channel_of(42);
    // A missing sound gives a negative channel, which must not be used as an index below.
    ASSERT_GE(channel, 0);
    EXPECT_FLOAT_EQ(AudioManager::channels[channel].frequency, 1.4f);
    EXPECT_EQ(AudioManager::channels[channel].volume_db, effect_volume_db(frames, 3));
    EXPECT_EQ(AudioManager::channels[channel].pan, sound_pan(frames, 2552 + 6)) << "from the dust";
    EXPECT_EQ(value(line, kTextCloseCountdown), 10) << "the raid's lines are told to close";
}

// The climb starts at or left of x 2552 and at or above y 676; the raid's
// lines 211 to 218 close while the player is at or above y 704.
TEST_F(VillageTest, TheClimbAndTheRaidLinesHaveTheirEdges) {
    p.insert(kVillage17, 11);
    struct Climb {
        int x;
        int y;
        bool climbs;
    };
    // The first two rows each miss by one pixel on a single axis, which shows that both conditions
    // are needed.
    for (const Climb& c : {Climb{2553, 676, false}, Climb{2552, 677, false}, Climb{2552, 676, true}}) {
        // A climb sets this to 20, so it is cleared to let each row show its own result.
        set_value(player_controller(frames), kMotherMove1, 0);
        player_controller(frames).set_position(c.x, c.y);
        tick();
        EXPECT_EQ(value(player_controller(frames), kMotherMove1) == 20, c.climbs) << c.x << "," << c.y;
    }
    struct Line {
        double id;
        int y;
        bool closes;
    };
    // 211 and 218 are the ends of the range and 210 and 219 its neighbours, tried at a height that
    // would close them. 211 at y 705 fails on height alone.
    for (const Line& c : {Line{211, 704, true}, Line{218, 704, true}, Line{210, 600, false}, Line{219, 600, false},
                          Line{211, 705, false}}) {
        Sprite& line = place(kTextList);
        set_value(line, kTextLineId, c.id);
        // x 3000 is right of the climb's edge at 2552, so these rows test the lines without
        // starting it.
        player_controller(frames).set_position(3000, c.y);
        tick();
        EXPECT_EQ(value(line, kTextCloseCountdown) == 10, c.closes) << c.id << " at " << c.y;
        // Takes the line out of the range, so that it plays no part in the later rows.
        set_value(line, kTextLineId, 0);
    }
}

// An actor left of the player turns right (1). At equal x neither side applies, and 7, which is no
// real direction, shows that nothing was written.
TEST_F(VillageTest, ActorsAtThePlayersXKeepTheirDirection) {
    player_controller(frames).set_x(500);
    Sprite& left = actor(1, 100);
    Sprite& level = actor(3, 500);
    set_value(level, kDemoDirection, 7);
    tick();
    EXPECT_EQ(value(left, kDemoDirection), 1);
    EXPECT_EQ(value(level, kDemoDirection), 7);
}

// Entry moves stage 1 to 2 and sends Turkosa, actor 1, away. Only triggers whose sixth token is
// that id go with her. The token "x" counts as 0 and actor 0 is not leaving, so that trigger
// stays.
TEST_F(VillageTest, TalkTriggersGoWithTheirActorsByTheIdInTheirSixthToken) {
    Sprite& own = trigger("5,100,0,0,Turkosa,1");
    Sprite& not_a_number = trigger("5,101,0,0,Someone,x");
    Sprite& other = trigger("5,102,0,0,Petra,3");
    Sprite& turkosa = actor(1);
    actor(3);  // Petra, still needed at stage 3
    // With stage 1, these three keys are what the entry needs to move on to stage 2.
    p.insert(kVillage17, 1);
    p.insert(kPetra, 3);
    p.insert(kChemico, 1);
    p.insert(kTurkosa, 0);
    enter();
    EXPECT_EQ(p.number(kVillage17), 2);
    EXPECT_EQ(value(turkosa, kDemoDestroy), 1);
    EXPECT_TRUE(is_destroyed(own));
    EXPECT_FALSE(is_destroyed(not_a_number));
    EXPECT_FALSE(is_destroyed(other));
}

// Calls the routine directly. It is given no actors, and works on those currently selected in the
// actor list.
TEST_F(VillageTest, ATriggerWhoseActorTokenIsNoNumberBelongsToActorZero) {
    Sprite& not_a_number = trigger("5,101,0,0,Someone,x");
    Sprite& numbered = trigger("5,102,0,0,Someone,2");
    Sprite& zero = actor(0);
    // The scope holds the selection for this test, and keep_if narrows it to actor zero before the
    // call.
    SelectionScope scope(frames.selection_stack, frames.list(kDemoList));
    keep_if(frames.list(kDemoList), [&](FrameObject& o) { return &o == &zero; });
    destroy_talk_triggers_of_actors(frames);
    EXPECT_TRUE(is_destroyed(not_a_number));
    EXPECT_FALSE(is_destroyed(numbered));
}

// Both triggers name Pontus and only their height differs. 721 is low enough to go and 720 is not,
// so the edge is strict.
TEST_F(VillageTest, PontusGoesWithHisLowTriggersOncePetraIsMet) {
    Sprite& pontus = actor(2);
    Sprite& low = trigger("5,1,0,0,Pontus,2", 0, 721);
    Sprite& high = trigger("5,1,0,0,Pontus,2", 0, 720);
    tick();
    EXPECT_EQ(value(pontus, kDemoDestroy), 0);
    p.insert(kPetra, 1);
    tick();
    // The actor is marked through kDemoDestroy and not removed at once, whereas the trigger is
    // already destroyed after this tick.
    EXPECT_EQ(value(pontus, kDemoDestroy), 1);
    EXPECT_TRUE(is_destroyed(low));
    EXPECT_FALSE(is_destroyed(high));
}

// The event alone changes nothing; "mechina" must already exist, here as 4, to become 500. The
// trigger is found by its exact place, so one a single pixel lower stays empty.
TEST_F(VillageTest, MechinasSecondTalkIsArmedAtHerSpot) {
    Sprite& spot = trigger("", 3328, 544);
    Sprite& elsewhere = trigger("", 3328, 545);
    set_global(frames, kGlobalDialogueEvent, 3995);
    tick();
    EXPECT_FALSE(p.has(kMechina)) << "the event marks only a talk that was had";
    EXPECT_EQ(string(spot, kMarkerStrCommand), "");
    p.insert(kMechina, 4);
    tick();
    EXPECT_EQ(p.number(kMechina), 500);
    EXPECT_EQ(string(spot, kMarkerStrCommand), "5,4003,0,0,Mechina,100,2");
    EXPECT_EQ(string(elsewhere, kMarkerStrCommand), "");
}

// Three conditions are tried one at a time: the key must exist, x must be above 3488 and y at
// least 888. Only (3489, 888) with the key meets them all.
TEST_F(VillageTest, PetrasSadSceneNeedsPetraOut) {
    player_controller(frames).set_position(3500, 900);
    tick();
    EXPECT_FALSE(p.has(kPetraOut));
    // The player stands in the right area here, so a missing key is the only reason the walk does
    // not start.
    EXPECT_NE(value(player_controller(frames), kMotherMove3), 3524);
    p.insert(kPetraOut, 1);
    player_controller(frames).set_position(3488, 900);
    tick();
    EXPECT_EQ(p.number(kPetraOut), 1) << "not east of 3488";
    player_controller(frames).set_position(3489, 887);
    tick();
    EXPECT_EQ(p.number(kPetraOut), 1) << "not as low as 888";
    player_controller(frames).set_position(3489, 888);
    tick();
    EXPECT_EQ(p.number(kPetraOut), 2);
    EXPECT_EQ(p.number(kObjective), 0) << "objective is set only where it exists";
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 3524);
    EXPECT_EQ(working(frames).number(kCutsceneNo), 1);
}

// Entering at stage 5 the night falls: the player frozen at (1400, 1408)
// facing left in scene 3, the black overlay over the view and the camera
// held at (1328, 1056).
TEST_F(VillageTest, EnteringAtStage5TheNightFalls) {
    p.insert(kVillage17, 5);
    // The room counts as started in this tick, so the stage has to stay at 5.
    tick();
    EXPECT_EQ(p.number(kVillage17), 5) << "only on entry";
    // Set by hand and left at 0, so the next tick is an entry.
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kVillage17), 6);
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(value(player, kMotherX), 1400);
    EXPECT_EQ(value(player, kMotherY), 1408);
    EXPECT_EQ(value(player, kMotherDirection), -1);
    EXPECT_EQ(value(player, kMotherCutscene), 1);
    EXPECT_EQ(value(player, kMotherStop), 1) << "frozen";
    const Sprite& reference = reference_object(frames);
    EXPECT_EQ(value(reference, kReferenceCameraHeld), 1);
    EXPECT_EQ(value(reference, kReferenceRoomScene), 3);
    EXPECT_EQ(value(reference, kReferenceSceneClock), 0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    std::vector<Sprite*> overlays;
    // Picks out the overlay by type, because the count below must not take in other effects.
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == kBlackOverlayType) overlays.push_back(e);
    }
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(layer_index_of(*overlays[0]), kLayerHud);
    EXPECT_EQ(overlays[0]->get_x(), 0);
    EXPECT_EQ(overlays[0]->get_y(), 0);
    EXPECT_EQ(overlays[0]->get_frame(), 23);
    EXPECT_EQ((std::vector<int>{overlays[0]->blend_color.r, overlays[0]->blend_color.g, overlays[0]->blend_color.b}),
              (std::vector<int>{0, 0, 0}));
    const Sprite& cam = camera(frames);
    EXPECT_EQ(cam.get_x(), 1328);
    EXPECT_EQ(cam.get_y(), 1056);
    // The goal equals the position, so the camera is already where it is going and has no way left
    // to scroll.
    EXPECT_EQ(value(cam, kScrollGoX), 1328);
    EXPECT_EQ(value(cam, kScrollGoY), 1056);
}

// The raid begins on entry at stage 10: a thud, the player thrown up from
// (2576, 1137) into scene 4, and its sprite put behind the first cover the
// player stands in.
TEST_F(VillageTest, TheRaidStartsWithAThudAndHidesThePlayerBehindTheFirstCoverItStandsIn) {
    level_frame::TestSoundBank bank;
    bank.add_sound(8);
    w.insert(kBaseFxVolume, 1);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    // Placed out of reach so that the search has a cover to pass over before it finds the right
    // one.
    Sprite& away = place(kObject258List, 600, 200, 1);
    Sprite& cover = place(kObject258List, 2000, 900, 1);
    // Stands exactly where the first cover does, so only their order decides which one is chosen.
    Sprite& second = place(kObject258List, 2000, 900, 1);
    Sprite& robin = player_sprite(frames);
    // The entry throws the player from (2576, 1137), but the cover and the sound's pan are both
    // taken from this earlier place. The story must use it before it moves the player.
    player_controller(frames).set_position(2000, 900);
    // Checks the set-up itself: if these overlaps were wrong, the order tested below would mean
    // nothing.
    ASSERT_TRUE(player_controller(frames).overlaps(cover));
    ASSERT_FALSE(player_controller(frames).overlaps(away));
    p.insert(kVillage17, 10);
    enter();
    const Sprite& player = player_controller(frames);
    EXPECT_EQ(value(player, kMotherX), 2576);
    EXPECT_EQ(value(player, kMotherY), 1137);
    EXPECT_EQ(value(player, kMotherDirection), 1);
    // Negative speed is upward, and the two values after it mark the player as being in the air
    // with the jump locked.
    EXPECT_EQ(value(player, kMotherSpeed2), -650);
    EXPECT_EQ(value(player, kMotherLockJump), 1);
    EXPECT_EQ(value(player, kMotherAir), 1);
    EXPECT_EQ(value(player, kMotherStop), 1) << "frozen";
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 4);
    EXPECT_EQ(value(reference_object(frames), kReferenceSceneClock), 0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(camera(frames).get_x(), 2576);
    EXPECT_EQ(camera(frames).get_y(), 1137);
    const int channel = level_frame::TestSoundBank::channel_of(8);
    ASSERT_GE(channel, 0);
    EXPECT_FLOAT_EQ(AudioManager::channels[channel].frequency, 1.5f);
    EXPECT_EQ(AudioManager::channels[channel].volume_db, effect_volume_db(frames, 0));
    EXPECT_EQ(AudioManager::channels[channel].pan, sound_pan(frames, 2000)) << "from where the player stood";
    EXPECT_EQ(robin.layer, cover.layer);
    // A lower index is further back, so the player's sprite sits directly behind the first cover,
    // and so behind the second too.
    EXPECT_EQ(robin.get_index_in_layer() + 1, cover.get_index_in_layer()) << "just behind the first it overlaps";
    EXPECT_LT(robin.get_index_in_layer(), second.get_index_in_layer());
}

// Entering during the raid stages its scenery: the cover and the prop at
// the back, two soldiers with their actors 27 and 26, two on the roofs (one
// mirrored), and every open bubble told to close.
TEST_F(VillageTest, TheRaidIsStagedWithItsSoldiersTheirActorsAndTheCover) {
    Sprite& open_bubble = bubble(0);
    // A following line is set so that its reset to 0 can be seen; otherwise the closing bubble
    // would have one to go on to.
    set_value(open_bubble, kTextNextLine, 230);
    p.insert(kVillage17, 11);
    // In a scene the walls are left out, while the rest of the raid's scenery is still staged.
    set_value(player_controller(frames), kMotherCutscene, 1);
    enter();
    EXPECT_EQ(made_count(kObstacleList), 0) << "no walls while the player is in the scene";

    const std::vector<Sprite*> covers = made(kObject258List);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0]->get_x(), 3188);
    EXPECT_EQ(covers[0]->get_y(), 352);
    EXPECT_EQ(layer_index_of(*covers[0]), kLayerBack);
    EXPECT_EQ(covers[0]->get_frame(), 6);
    EXPECT_GT(covers[0]->get_image_width(), 0);
    // The cover is drawn at twice its image's size, measured from the image and not from fixed
    // numbers.
    EXPECT_EQ(covers[0]->get_width(), 2 * covers[0]->get_image_width());
    EXPECT_EQ(covers[0]->get_height(), 2 * covers[0]->get_image_height());

    const std::vector<Sprite*> props = made(kObject162List);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->get_x(), 3584);
    EXPECT_EQ(props[0]->get_y(), 544);
    EXPECT_EQ(layer_index_of(*props[0]), kLayerBack);
    EXPECT_EQ(props[0]->get_frame(), 15);
    EXPECT_EQ(value(*props[0], kObject162Kind), 10);

    struct Soldier {
        int x;
        int y;
        int frame;
        bool mirrored;
    };
    // The order is the order of making. The first two soldiers stand on the ground at y 1312 and
    // get actors; the last two, at y 544, do not.
    const Soldier soldiers[] = {{2736, 1312, 3, false}, {2656, 1312, 1, false}, {2192, 544, 3, true},
                                {2096, 544, 1, false}};
    const std::vector<Sprite*> made_soldiers = made(kSoldierList);
    ASSERT_EQ(made_soldiers.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        // Adds the index to a failure message, since the checks in the loop look the same for each
        // soldier.
        SCOPED_TRACE(k);
        const Sprite& s = *made_soldiers[k];
        EXPECT_EQ(s.get_x(), soldiers[k].x);
        EXPECT_EQ(s.get_y(), soldiers[k].y);
        EXPECT_EQ(layer_index_of(s), kLayerSprites);
        EXPECT_EQ(s.get_frame(), soldiers[k].frame);
        EXPECT_EQ(s.get_scaled_width(), soldiers[k].mirrored ? -32 : 32);
    }

    struct Actor {
        double id;
        int x;
        double direction;
    };
    const Actor actors[] = {{27, 2736, -1}, {26, 2656, 1}};
    const std::vector<Sprite*> made_actors = made(kDemoList);
    ASSERT_EQ(made_actors.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Sprite& a = *made_actors[k];
        EXPECT_EQ(value(a, kDemoId), actors[k].id);
        EXPECT_EQ(a.get_x(), actors[k].x);
        EXPECT_EQ(a.get_y(), 1312);
        // The actor carries its soldier's fixed value, which ties the two together. Actor k
        // belongs to soldier k, so the order of making matters.
        EXPECT_EQ(value(a, kDemoUid), made_soldiers[k]->get_fixed_value());
        EXPECT_EQ(value(a, kDemoDirection), actors[k].direction);
        EXPECT_EQ(string(a, kDemoStrAnimation), "Default");
    }

    // The bubble is not removed here. It is given a countdown of 10 and its next line is cleared.
    EXPECT_EQ(value(open_bubble, kTextCloseCountdown), 10);
    EXPECT_EQ(value(open_bubble, kTextHiddenLetters), 2);
    EXPECT_EQ(value(open_bubble, kTextNextLine), 0);
}

// During the escape the i-th bubble hangs above the i-th actor that is left
// once each actor is kept only where it names the speaker of the bubble at
// its own place (counting round the bubbles); the kept actors are counted
// round as well.
TEST_F(VillageTest, TheRaidsBubblesHangAboveTheActorsPairedWithTheirSpeakers) {
    p.insert(kVillage17, 11);
    // x 3000 keeps the player clear of the climb, which starts at or left of 2552.
    player_controller(frames).set_position(3000, 1000);
    reference_object(frames).set_position(100, 50);
    Sprite& first = place(kDemoList, 1000, 600);
    set_value(first, kDemoId, 26);
    Sprite& stranger = place(kDemoList, 1200, 650);
    set_value(stranger, kDemoId, 99);
    Sprite& third = place(kDemoList, 1400, 700);
    set_value(third, kDemoId, 27);
    // Compared place by place, actor 26 meets speaker 26 and stays, 99 meets 27 and drops out, and
    // 27 meets 27 and stays. Two actors are left for three bubbles, so the third goes back to the
    // first actor, 26, although its own speaker is 27.
    Sprite* bubbles[] = {&bubble(26), &bubble(27), &bubble(27)};

    // Read instead of assumed, so the check in the scene does not depend on what a new bubble
    // holds.
    const double unset_x = value(*bubbles[0], kTextViewX);
    const double unset_y = value(*bubbles[0], kTextViewY);
    set_value(player_controller(frames), kMotherCutscene, 1);
    tick();
    for (Sprite* b : bubbles) {
        EXPECT_EQ(value(*b, kTextViewX), unset_x) << "not while the player is in the scene";
        EXPECT_EQ(value(*b, kTextViewY), unset_y);
    }

    set_value(player_controller(frames), kMotherCutscene, 0);
    tick();
    // The place is the actor's minus the reference's, then 242 left and 210 up: (658, 340) for the
    // first actor and (1058, 440) for the other.
    const double at[][2] = {{1000 - 100 - 242, 600 - 50 - 210},
                            {1400 - 100 - 242, 700 - 50 - 210},
                            {1000 - 100 - 242, 600 - 50 - 210}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(value(*bubbles[k], kTextViewX), at[k][0]) << k;
        EXPECT_EQ(value(*bubbles[k], kTextViewY), at[k][1]) << k;
    }

    // No actor names its bubble's speaker: the bubbles stay where they are.
    for (Sprite* b : bubbles) set_value(*b, kTextSpeaker, 5);
    // Moves the actor so that a bubble still following it would be seen to move.
    first.set_position(0, 0);
    tick();
    EXPECT_EQ(value(*bubbles[0], kTextViewX), at[0][0]);
}

// The place must be exactly 2700 and the player must already be stopped. One pixel either side, or
// still moving, keeps control with the scene.
TEST_F(VillageTest, TheEscapeHandsControlBackOnlyToAPlayerStoppedAtExactly2700) {
    struct Case {
        int x;
        double stop;
        bool released;
    };
    const Case cases[] = {{2700, 1, true}, {2699, 1, false}, {2701, 1, false}, {2700, 0, false}};
    p.insert(kVillage17, 11);
    Sprite& player = player_controller(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        player.set_position(c.x, 1000);
        // A released row clears these values and turns the player round, so each row sets all of
        // them again.
        set_value(player, kMotherStop, c.stop);
        set_value(player, kMotherDirLock, 1);
        set_value(player, kMotherCutscene, 1);
        set_value(player, kMotherDirection, 1);
        tick();
        EXPECT_EQ(value(player, kMotherCutscene), c.released ? 0 : 1);
        EXPECT_EQ(value(player, kMotherDirection), c.released ? -1 : 1);
        EXPECT_EQ(value(player, kMotherDirLock), c.released ? 0 : 1);
        // On release the stop goes as well; otherwise the value the row started with is kept.
        EXPECT_EQ(value(player, kMotherStop), c.released ? 0 : c.stop);
    }
}

TEST_F(VillageTest, ACheckpointRequestIsServedOnceWithTheCheckpointSave) {
    // The save goes to a path relative to the working folder, so the test needs a folder of its
    // own with "data" in it.
    scratch::InFreshFolder folder("blocky_village_checkpoint");
    std::filesystem::create_directories("data");
    set_global(frames, kGlobalSaveSlot, 3);
    // Without a request no file may appear, which shows that the later one comes from the request.
    tick();
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    w.insert(kCheckpointRequest, 0);
    tick();
    EXPECT_FALSE(w.has(kCheckpointRequest));
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    // Serving the request sets the slot to -1 in place of the 3 chosen above.
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    // The file and the slot are put back to their earlier state, so that a second serving would
    // show in both. The request key is gone, so nothing happens.
    std::filesystem::remove("data/point");
    set_global(frames, kGlobalSaveSlot, 3);
    tick();
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 3);
}

// In a new game plus the chemist counts as met from the first entry on,
// with the first workbench still to come.
TEST_F(VillageTest, NewGamePlusMeetsTheChemistOnEntry) {
    struct Case {
        const char* name;
        bool new_game_plus;
        bool entry;
        double chemico_before;  // < 0: absent
        double chemico_after;   // < 0: absent
        bool workbench;
    };
    const Case cases[] = {
        {"entry", true, true, -1, 1, true},
        {"after entry", true, false, -1, -1, false},
        {"already met", true, true, 3, 3, false},
        {"no new game plus", false, true, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties all progress, so neither the chemist nor the workbench key carries over from the
        // row before.
        p.table().clear();
        if (c.new_game_plus) p.insert(kPlayingNewGamePlus, 1);
        if (c.chemico_before >= 0) p.insert(kChemico, c.chemico_before);
        if (c.entry) {
            enter();
        } else {
            tick();
        }
        EXPECT_EQ(p.has(kChemico), c.chemico_after >= 0);
        // An absent key reads as 0, so the -1 that stands for absent is raised to 0 before it is
        // compared.
        EXPECT_EQ(p.number(kChemico), std::max(c.chemico_after, 0.0));
        EXPECT_EQ(p.has(kFirstWorkbench), c.workbench);
        EXPECT_EQ(p.number(kFirstWorkbench), 0);
    }
}

// Robin's sad scene, once "blocky2" is reached, plays the first time the
// player stands strictly between x 1032 and 1602, at y 560 or below.
TEST_F(VillageTest, RobinsSadScenePlaysOnceInsideTheSquare) {
    struct Case {
        int x;
        int y;
        bool seen_before;
        bool plays;
    };
    // 1033 and 1601 are the outermost places that play, and 1032 and 1602 the first that do not.
    // 559 is one pixel too high, and the last row is well inside but already seen.
    const Case cases[] = {{1033, 560, false, true},  {1601, 900, false, true}, {1032, 600, false, false},
                          {1602, 600, false, false}, {1300, 559, false, false}, {1300, 600, true, false}};
    p.insert(kBlocky2, 1);
    Sprite& player = player_controller(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // A scene that played leaves this key behind, and its presence would stop every later row.
        p.remove(kSadRobin);
        // Stored as 0, because having been seen is a matter of the key existing, not of its value.
        if (c.seen_before) p.insert(kSadRobin, 0);
        w.remove(kCutsceneNo);
        set_value(player, kMotherMove1, 0);
        set_value(player, kMotherMove3, 0);
        player.set_position(c.x, c.y);
        tick();
        EXPECT_TRUE(p.has(kSadRobin) == (c.plays || c.seen_before));
        EXPECT_EQ(w.number(kCutsceneNo), c.plays ? 1 : 0);
        EXPECT_EQ(value(player, kMotherMove1), c.plays ? 20 : 0);
        EXPECT_EQ(value(player, kMotherMove3), c.plays ? 1380 : 0);
    }
}

TEST_F(VillageTest, TheTown3ActorSitsDownOnEntryOnceTown3IsReached) {
    Sprite& seated = actor(51);
    // A second actor with another id, to show that sitting down is not applied to everyone.
    Sprite& other = actor(50);
    p.insert(kTown3, 1);
    tick();
    EXPECT_EQ(string(seated, kDemoStrAnimation), "Default") << "only on entry";
    enter();
    for (const Sprite* a : {&seated, &other}) {
        const bool sits = a == &seated;
        EXPECT_EQ(string(*a, kDemoStrAnimation), sits ? "Sit" : "Default");
        // Frames 4 to 5 at speed 13 are the seated loop. The other actor's zeros show it was left
        // as placed.
        EXPECT_EQ(value(*a, kDemoAnimSpeed), sits ? 13 : 0);
        EXPECT_EQ(value(*a, kDemoAnimStart), sits ? 4 : 0);
        EXPECT_EQ(value(*a, kDemoAnimEnd), sits ? 5 : 0);
    }
    // Values that the entry would replace: "Walk" must survive an entry without the key, and the 3
    // must become 0 once the key is back.
    set_value(seated, kDemoNextAnim, 3);
    set_string(seated, kDemoStrAnimation, "Walk");
    p.remove(kTown3);
    enter();
    EXPECT_EQ(string(seated, kDemoStrAnimation), "Walk") << "not before town3";
    p.insert(kTown3, 1);
    enter();
    EXPECT_EQ(value(seated, kDemoNextAnim), 0);
}

}  // namespace blocky_village_test
