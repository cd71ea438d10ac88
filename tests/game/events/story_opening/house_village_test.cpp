/*
 * Drives run_house_village_room one call at a time on a test level and checks what it leaves
 * behind: story keys in the progress store, new actors and talk spots, notices, the camera and the
 * player's scripted moves. A test sets a story stage, places the sprites the routine searches for,
 * positions the player, then runs a plain tick or a room entry. The two differ only in
 * kGlobalRoomStarted, which is 1 for a plain tick and 0 during an entry. New objects are read
 * through made(); committing them between steps empties that list, so later checks see only what
 * the later step created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/array.h"
#include "tests/support/level_frame.h"

namespace house_village_test {

// Not itself a gtest test class, so that the plain tests and the value-parameterized chemist tests
// can both inherit the same set-up and helpers.
class HouseVillageFixture : public level_frame::LevelFrameFixture {
protected:
    // Leaves the room already started, so a bare tick() is not an entry. The effects get 30 still
    // frames because nightfall puts its overlay on frame 23. The player starts at (3000, 300),
    // outside the camera zones and story spots probed below.
    HouseVillageFixture() {
        enter_level({{kEffectsList, level_frame::still_animations({"Default"}, 30)}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "2+");
        player_controller(frames).set_position(3000, 300);
    }
    void tick() { level_frame::logged([&] { run_house_village_room(frames); }); }
    // Runs one tick as a room entry. The flag goes back to 1 afterwards, so a tick() that follows
    // counts as an ordinary one; left at 0, every later tick would repeat the entry work.
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    Sprite& actor(double id, int x = 0, int y = 0) {
        Sprite& a = place(kDemoList, x, y);
        set_value(a, kDemoId, id);
        return a;
    }
    // The command is a comma-separated string whose last field is the number of the actor the talk
    // belongs to. The tests use that field to tell the spots the routine must rewrite or remove
    // from those it must leave.
    Sprite& talk(int x, int y, const char* line) {
        Sprite& t = place(kMarkerList, x, y);
        set_string(t, kMarkerStrCommand, line);
        return t;
    }
    Sprite& dialogue_line(double line) {
        Sprite& t = place(kTextList);
        set_value(t, kTextLineId, line);
        return t;
    }
    // Removes the key before inserting it, so the store holds x whether or not an earlier pass of
    // a loop already wrote the key.
    void story(StoreKey key, double x) {
        p.remove(key);
        p.insert(key, x);
    }
    Sprite& player() { return player_controller(frames); }
    double scene() { return value(reference_object(frames), kReferenceRoomScene); }
    // Both stores are taken before the constructor body enters the level, and they show what the
    // routine writes later, so one handle serves for preparing a test and for checking it.
    Store p = progress(frames);
    Store w = working(frames);
};

class HouseVillageTest : public ::testing::Test, public HouseVillageFixture {};

struct ChemistCase {
    double slots;
    bool notice;
};

class ChemistTest : public ::testing::TestWithParam<ChemistCase>, public HouseVillageFixture {};

// With 2 slots the tick leaves 3 slots, 3 active and a notice; with 3 or 4 slots both counts stay
// as they were and no notice key appears. kChemico goes from 0 to 1 in either case.
TEST_P(ChemistTest, TheChemistRaisesTheSlotsOnlyBelowThreeButIsMetEitherWay) {
    actor(6);
    p.insert(kChemico, 0);
    p.insert(kStackSlots, GetParam().slots);
    p.insert(kStackActive, 0);
    tick();
    EXPECT_EQ(p.number(kChemico), 1);
    EXPECT_EQ(w.has(kNewPause), GetParam().notice);
    EXPECT_EQ(w.has(kGotElse1), GetParam().notice);
    EXPECT_EQ(p.number(kStackSlots), GetParam().notice ? 3 : GetParam().slots);
    EXPECT_EQ(p.number(kStackActive), GetParam().notice ? 3 : 0);
    if (GetParam().notice) {
        EXPECT_EQ(w.number(kNewPause), 13);
        EXPECT_EQ(w.number(kGotElse1), 3579);
        EXPECT_EQ(w.number(kGotElse2), 3580);
    }
}

// 2 and 3 sit on either side of the limit. 4 shows that a higher count is not pulled down to 3.
INSTANTIATE_TEST_SUITE_P(Slots, ChemistTest,
                         ::testing::Values(ChemistCase{0, true}, ChemistCase{2, true}, ChemistCase{3, false},
                                           ChemistCase{4, false}));

// Same set-up as a successful meeting except for kMotherStop, so the unchanged 0 can only come
// from the player being held.
TEST_F(HouseVillageTest, TheChemistWaitsWhileThePlayerIsHeld) {
    actor(6);
    p.insert(kChemico, 0);
    set_value(player_controller(frames), kMotherStop, 1);
    tick();
    EXPECT_EQ(p.number(kChemico), 0);
}

// Entering at kPetra 1 seats him directly and moves the key to 2, with no walk to wait for. The
// second entry starts from 2 and must seat him as well, while the plain tick in between creates
// nobody.
TEST_F(HouseVillageTest, PontusIsSeatedAgainOnEachEntryAndNeverDoubled) {
    p.insert(kPetra, 1);
    enter();
    ASSERT_EQ(made(kDemoList).size(), 1u);
    Sprite& seated = *made(kDemoList)[0];
    EXPECT_EQ(value(seated, kDemoId), 8);
    EXPECT_EQ(string(seated, kDemoStrAnimation), "Sit");
    EXPECT_EQ((std::vector<int>{seated.get_x(), seated.get_y(), layer_index_of(seated)}),
              (std::vector<int>{2126, 1248, kLayerSprites}));
    EXPECT_EQ(p.number(kPetra), 2);
    // Moves the seated actor out of the new instances; without this the next made() would still
    // list him and the check for an empty list would fail.
    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made(kDemoList).empty());
    enter();
    EXPECT_EQ(made(kDemoList).size(), 1u);
}

// The x zone that gives 1920 holds 1563 to 2285, so 1562 and 2286 leave the camera alone. For 4480
// the player must be below y 720: 721 counts and 720 does not. For 640 the player must be left of
// 1280.
TEST_F(HouseVillageTest, TheCameraZonesExcludeTheirBounds) {
    struct Case {
        int x;
        int y;
        double forcex;  // -1: untouched
    };
    const Case cases[] = {{1562, 300, -1}, {1563, 300, 1920}, {2285, 300, 1920}, {2286, 300, -1},
                          {3841, 721, 4480}, {3841, 720, -1},  {1279, 719, 640},  {1280, 719, -1}};
    for (const Case& c : cases) {
        // Reset for each case, since a value forced by the case before would otherwise look like a
        // hit where the zone should do nothing.
        set_value(camera(frames), kScrollForceX, -1);
        player_controller(frames).set_position(c.x, c.y);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollForceX), c.forcex) << c.x << "," << c.y;
    }
}

// Three NPCs stand at x 5800, past the edge. The one at y 579 is pulled back to 5760, the one at
// 580 is just too low, and the third is high enough but has no kNpcLiftable.
TEST_F(HouseVillageTest, ACarriedNpcIsHeldAtTheEdgeOnlyAboveItsLine) {
    Sprite& high = place(kNpcList, 5800, 579);
    Sprite& low = place(kNpcList, 5800, 580);
    Sprite& loose = place(kNpcList, 5800, 100);
    set_value(high, kNpcLiftable, 1);
    set_value(low, kNpcLiftable, 1);
    tick();
    EXPECT_EQ(high.get_x(), 5760);
    // The stored x has to move together with the sprite, or the two would disagree about where the
    // NPC is.
    EXPECT_EQ(value(high, kNpcX), 5760);
    EXPECT_EQ(low.get_x(), 5800);
    EXPECT_EQ(loose.get_x(), 5800);
}

TEST_F(HouseVillageTest, OnlyTheFourAnswersToQuestion113BringANotice) {
    const double lines[] = {119, 116, 118, 245};
    set_global(frames, kGlobalDialogueLine, 113);
    reference_object(frames).set_position(1000, 20);
    // Fixes the half width used below: 1000 + 1280 / 2 - 112 = 1528 for x, and 20 + 250 = 270 for
    // y.
    set_global(frames, kGlobalPlayWidth, 1280);
    for (int answer = -1; answer <= 4; ++answer) {
        set_global(frames, kGlobalAnswer, answer);
        tick();
        const std::vector<Sprite*> notices = made(kTextList);
        if (answer < 0 || answer > 3) {
            EXPECT_TRUE(notices.empty()) << answer;
        } else {
            ASSERT_EQ(notices.size(), 1u) << answer;
            EXPECT_EQ(value(*notices[0], kTextLineId), lines[answer]);
            EXPECT_EQ(value(*notices[0], kTextSpeaker), 10);
            EXPECT_EQ((std::vector<int>{notices[0]->get_x(), notices[0]->get_y(), layer_index_of(*notices[0])}),
                      (std::vector<int>{1000 + 640 - 112, 20 + 250, kLayerHud}))
                << "112 left of the view's middle, 250 below its top";
        }
        // Clears the notice from the new instances, so the next answer is judged by its own notice
        // alone.
        frames.commit_new_instances();
    }
}

// Only kLeticiaBanner is in the store beforehand. It is set to 2, while the two absent banner keys
// must stay absent: the step updates existing keys and does not create them. The story still moves
// from 7 to 8 and scene 5 starts.
TEST_F(HouseVillageTest, TheBannerStepSetsOnlyTheBannerKeysThatExist) {
    p.insert(kVillage17, 7);
    p.insert(kLeticiaBanner, 0);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, 6);
    set_value(player, kMotherMove3, 2);
    tick();
    EXPECT_EQ(p.number(kVillage17), 8);
    EXPECT_EQ(p.number(kLeticiaBanner), 2);
    EXPECT_FALSE(p.has(kLeticiaBanner2));
    EXPECT_FALSE(p.has(kLeticiaNoBanner));
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 5);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

// Pontus's side story: met and Andress met, he walks from the left to his
// seat with his sound; at the seat he sits; the player past x 2010 starts
// Petra's scene with a walk to 2036.
TEST_F(HouseVillageTest, PontusWalksToHisSeatSitsThenPetrasSceneStarts) {
    // The bank listens for sound 36 before the first tick, because the walk's sound is requested
    // on the same tick that creates the walker.
    level_frame::TestSoundBank bank;
    bank.hear(frames, {36});
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    p.insert(kPetra, 0);
    p.insert(kAndress, 0);
    player().set_position(2000, 1200);
    tick();
    EXPECT_EQ(p.number(kPetra), 1);
    // Two sprites are created, in this order. The actor is tied to the second one, at (1760,
    // 1312), by storing that sprite's fixed value as its uid; the first stands apart at (1376,
    // 1344).
    const std::vector<Sprite*> pontus = made(type_list("N_Pontus"));
    ASSERT_EQ(pontus.size(), 2u);
    EXPECT_EQ(pontus[0]->get_x(), 1376);
    EXPECT_EQ(pontus[0]->get_y(), 1344);
    EXPECT_EQ(layer_index_of(*pontus[0]), kLayerSprites);
    EXPECT_EQ(pontus[1]->get_x(), 1760);
    EXPECT_EQ(pontus[1]->get_y(), 1312);
    EXPECT_EQ(layer_index_of(*pontus[1]), kLayerSprites);
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(actors.size(), 1u);
    Sprite& walker = *actors[0];
    EXPECT_EQ(walker.get_x(), 1760);
    EXPECT_EQ(walker.get_y(), 1312);
    EXPECT_EQ(layer_index_of(walker), kLayerSprites);
    EXPECT_EQ(value(walker, kDemoId), 8);
    EXPECT_EQ(value(walker, kDemoUid), pontus[1]->get_fixed_value());
    EXPECT_EQ(string(walker, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(walker, kDemoMoveX), 2126);
    EXPECT_EQ(value(walker, kDemoSpeedX), 150);
    // He is only 8 wide while walking and gets 64 once seated, so both widths are checked around
    // the arrival.
    EXPECT_EQ(walker.get_width(), 8);
    EXPECT_EQ(level_frame::TestSoundBank::heard(36), (level_frame::TestSoundBank::Heard{36, 1.25, 0}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 1760)}) << "from the walker";
    frames.commit_new_instances();

    // Sunk 6 pixels into a block: a pixel up for each of four tries a tick.
    place(kObstacleList, 1760, 1312 + 32 - 6);
    tick();
    EXPECT_EQ(p.number(kPetra), 1) << "still on his way";
    EXPECT_TRUE(made(kDemoList).empty()) << "he walks once";
    // Four tries lift him 4 of the 6 pixels, from 1312 to 1308, so after this tick he is still 2
    // pixels deep in the block.
    EXPECT_EQ(walker.get_y(), 1312 - 4);
    // Puts him straight on his kDemoMoveX target instead of ticking through the 366 pixels from
    // 1760. Arrival is then noticed by the next tick, which seats him and moves kPetra to 2.
    walker.set_x(2126);
    tick();
    EXPECT_EQ(p.number(kPetra), 2);
    EXPECT_EQ(string(walker, kDemoStrAnimation), "Sit");
    EXPECT_EQ(value(walker, kDemoAnimStart), 4);
    EXPECT_EQ(value(walker, kDemoAnimEnd), 5);
    EXPECT_EQ(walker.get_width(), 64);
    // The player is still at x 2000, so his sitting down alone must not start the scene.
    EXPECT_EQ(scene(), 0);

    // 2010 itself is enough to start the scene, on the first tick with kPetra at 2 and the player
    // that far right.
    player().set_x(2010);
    tick();
    EXPECT_EQ(p.number(kPetra), 3);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 2036);
    EXPECT_EQ(scene(), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

// Pontus stays away during a scene and until Andress is met.
TEST_F(HouseVillageTest, PontusWaitsForAndressAndTheEndOfAScene) {
    player().set_position(2000, 1200);
    // Each pass lacks exactly one condition. The first has no scene but no kAndress key either;
    // the second has the key but a cutscene running. In both the player stands where the walk test
    // started it.
    for (const bool andress_met : {false, true}) {
        // Empties the whole progress store, so the pass begins with only the keys inserted below.
        p.table().clear();
        p.insert(kPetra, 0);
        if (andress_met) p.insert(kAndress, 0);
        set_value(player(), kMotherCutscene, andress_met ? 1 : 0);
        tick();
        EXPECT_EQ(p.number(kPetra), 0) << andress_met;
        EXPECT_TRUE(made(kDemoList).empty());
    }
}

// After Petra's scene each entry gives Petra's talk spot her line and seats
// Pontus with his own talk, until the soldiers' fight is over.
TEST_F(HouseVillageTest, AfterPetrasSceneEachEntryPlacesPontusWithHisTalk) {
    Sprite& petra_talk = talk(300, 400, "5,1,0,0,x,2");
    // Differs from Petra's spot in its last field, 3 instead of 2, and so has to keep its command
    // through the entry.
    Sprite& other_talk = talk(500, 400, "5,1,0,0,x,3");
    p.insert(kPetra, 3);
    enter();
    EXPECT_EQ(string(petra_talk, kMarkerStrCommand), "5,88,-160,-180,Petra,2");
    EXPECT_EQ(string(other_talk, kMarkerStrCommand), "5,1,0,0,x,3");
    // Holds only what the entry created. The two spots placed by the test are not in it, so a size
    // of 1 means Pontus's own talk.
    const std::vector<Sprite*> talks = made(kMarkerList);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0]->get_x(), 2126);
    EXPECT_EQ(talks[0]->get_y(), 1248);
    EXPECT_EQ(layer_index_of(*talks[0]), kLayerSprites);
    EXPECT_EQ(value(*talks[0], kMarkerKind), 5);
    EXPECT_EQ(string(*talks[0], kMarkerStrCommand), "5,89,-160,-180,Pontus,8");
    const std::vector<Sprite*> pontus = made(type_list("N_Pontus"));
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(pontus.size(), 1u);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0]->get_x(), 2126);
    EXPECT_EQ(actors[0]->get_y(), 1248);
    EXPECT_EQ(layer_index_of(*actors[0]), kLayerSprites);
    EXPECT_EQ(value(*actors[0], kDemoId), 8);
    // The actor again carries the fixed value of the sprite made with him, this time the single
    // one of this entry.
    EXPECT_EQ(value(*actors[0], kDemoUid), pontus[0]->get_fixed_value());
    EXPECT_EQ(string(*actors[0], kDemoStrAnimation), "Default");
    EXPECT_EQ(value(*actors[0], kDemoDirection), -1);
    frames.commit_new_instances();

    // kPetra stays at 3, so the fight flag alone must keep the entry from creating the actor and
    // his talk.
    p.insert(kFightSoldiersFlag, 1);
    enter();
    EXPECT_TRUE(made(kDemoList).empty());
    EXPECT_TRUE(made(kMarkerList).empty());
}

// The side stories are met by the dialogue lines shown (55 Petra, 59
// Turkosa, 73 Andress) and Andress also by standing in her zone, whose
// bounds are left out.
TEST_F(HouseVillageTest, TheSideStoriesAreMetByTheirLinesOrAndressesZone) {
    struct Case {
        double line;
        StoreKey key;
    };
    for (const Case c : {Case{55, kPetra}, Case{59, kTurkosa}, Case{73, kAndress}}) {
        SCOPED_TRACE(c.line);
        p.table().clear();
        Sprite& text = dialogue_line(c.line);
        tick();
        // Being met is recorded by the key existing with the value 0, so presence and value are
        // checked separately.
        EXPECT_TRUE(p.has(c.key));
        EXPECT_EQ(p.number(c.key), 0);
        // Takes the shown line away before the next pass; left in the level, it would go on
        // meeting its own story beside the one under test.
        text.destroy();
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    struct Spot {
        int x, y;
        bool met;
    };
    // The zone holds x 1601 to 2239 and y 673 to 881. Two opposite corners count, and each of the
    // four misses is out on one axis only, for example x 1600 with y 700.
    for (const Spot s : {Spot{1601, 673, true}, Spot{2239, 881, true}, Spot{1600, 700, false}, Spot{2240, 700, false},
                         Spot{1700, 672, false}, Spot{1700, 882, false}}) {
        p.table().clear();
        player().set_position(s.x, s.y);
        tick();
        EXPECT_EQ(p.has(kAndress), s.met) << s.x << "," << s.y;
    }
}

// Ella faces the player while no scene runs, and her talk spot moves when
// she calls the player over in the left half.
TEST_F(HouseVillageTest, EllaFacesThePlayerAndHerSpotMovesWhenSheCalls) {
    // Puts the middle of the view at 1280, so the player at 900 and later at 1100 is in the left
    // half.
    set_global(frames, kGlobalViewWidth, 2560);
    Sprite& ella = actor(1, 1000, 400);
    Sprite& spot = talk(864, 544, "5,1,0,0,Ella,1");
    // One pixel lower than Ella's spot and with the same command, so only the exact position (864,
    // 544) can tell them apart.
    Sprite& elsewhere = talk(864, 545, "5,1,0,0,Ella,1");
    player().set_position(900, 400);
    tick();
    EXPECT_EQ(value(ella, kDemoDirection), -1);
    EXPECT_EQ(string(spot, kMarkerStrCommand), "5,1,0,0,Ella,1") << "before stage 2";
    // The player passes to Ella's other side during the scene. She keeps looking left, and turns
    // right only on the tick after the scene number is back at 0.
    set_value(reference_object(frames), kReferenceRoomScene, 1);
    player().set_position(1100, 400);
    tick();
    EXPECT_EQ(value(ella, kDemoDirection), -1) << "held during a scene";
    set_value(reference_object(frames), kReferenceRoomScene, 0);

    p.insert(kVillage17, 2);
    tick();
    EXPECT_EQ(value(ella, kDemoDirection), 1);
    EXPECT_EQ(string(spot, kMarkerStrCommand), "5,92,-128,-242,Ella,1");
    EXPECT_EQ(string(elsewhere, kMarkerStrCommand), "5,1,0,0,Ella,1");

    // With kMotherMove1 at 16 the call counts from kMotherMove2 94 downwards as far as tested: 95
    // leaves the spot alone, 94 moves both the spot and Ella to (688, 368).
    set_value(player(), kMotherMove1, 16);
    set_value(player(), kMotherMove2, 95);
    tick();
    EXPECT_EQ(spot.get_x(), 864) << "95 is outside the call";
    set_value(player(), kMotherMove2, 94);
    tick();
    EXPECT_EQ(spot.get_x(), 688);
    EXPECT_EQ(spot.get_y(), 368);
    EXPECT_EQ(string(spot, kMarkerStrCommand), "5,54,-160,-180,Ella,1");
    EXPECT_EQ(ella.get_x(), 688);
    EXPECT_EQ(ella.get_y(), 368);
}

// Actor 9 belongs to stages 2 to 5: at any other stage it is retired with
// its talk.
TEST_F(HouseVillageTest, Actor9IsRetiredWithItsTalkOutsideStages2To5) {
    // 2 and 5 are the first and last stages that keep the actor, 1 and 6 the nearest ones outside.
    for (const double stage : {1.0, 2.0, 5.0, 6.0}) {
        SCOPED_TRACE(stage);
        story(kVillage17, stage);
        Sprite& nine = actor(9);
        Sprite& its_talk = talk(100, 100, "5,1,0,0,x,9");
        Sprite& other_talk = talk(100, 100, "5,1,0,0,x,1");
        tick();
        const bool retired = stage == 1 || stage == 6;
        // The actor is only marked through kDemoDestroy, while his talk spot is destroyed by the
        // tick itself, hence the two different checks.
        EXPECT_EQ(value(nine, kDemoDestroy), retired ? 1 : 0);
        EXPECT_EQ(is_destroyed(its_talk), retired);
        EXPECT_FALSE(is_destroyed(other_talk));
        // Clears all three sprites, so the next stage is judged on a fresh actor and fresh spots.
        for (Sprite* s : {&nine, &its_talk, &other_talk}) s->destroy();
        frames.process_destroy_queue();
    }
}

// The village gate opens on the key of the table (row item 1) in its zone
// at stage 3 only.
TEST_F(HouseVillageTest, TheVillageGateOpensOnlyWithTheKey) {
    Array& table = place<Array>(kCollectionList, 0, 0, kLayerTop);
    table.resize(9, 1, 1);
    p.insert(kVillage17, 3);
    player().set_position(8300, 1000);
    tick();
    EXPECT_EQ(p.number(kVillage17), 3) << "no key";
    // From here the key is in the table, so the next tick can fail only on position: 8200 is the
    // bound and stays outside, 8300 is inside.
    table.set_double_2d(kCollectionItemColumn, 1, 1);
    player().set_position(8200, 1000);
    tick();
    EXPECT_EQ(p.number(kVillage17), 3) << "the zone's bound";
    player().set_position(8300, 1000);
    tick();
    EXPECT_EQ(p.number(kVillage17), 4);
    EXPECT_EQ(scene(), 2);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 8224);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

// Elro arrives on entering the upper-left screen at stage 4.
TEST_F(HouseVillageTest, ElroArrivesOnEnteringTheUpperLeftAtStage4) {
    p.insert(kVillage17, 4);
    // x 1280 is the first position outside the upper-left screen, so this entry leaves the stage
    // at 4. The plain tick at 600 then has the right place but is no entry.
    player().set_position(1280, 400);
    enter();
    EXPECT_EQ(p.number(kVillage17), 4) << "right of the screen";
    player().set_position(600, 400);
    tick();
    EXPECT_EQ(p.number(kVillage17), 4) << "not an entry";
    // Set up before the entry that brings Elro, so that entry's music request is there to be read
    // afterwards.
    const MusicTable music = music_on();
    enter();
    EXPECT_EQ(p.number(kVillage17), 5);
    // The music goes quiet (a request of 0) at rate 1, faded in at 0.5 a second.
    EXPECT_EQ(level_frame::music_request(music), (std::vector<double>{-1, 1, 0.5}));
    const std::vector<Sprite*> elro = made(type_list("N_Elro"));
    const std::vector<Sprite*> actors = made(kDemoList);
    ASSERT_EQ(elro.size(), 1u);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(elro[0]->get_x(), 810);
    EXPECT_EQ(elro[0]->get_y(), 544);
    EXPECT_EQ((std::vector<int>{actors[0]->get_x(), actors[0]->get_y(), layer_index_of(*actors[0])}),
              (std::vector<int>{810, 544, kLayerSprites}))
        << "the actor stands on Elro's sprite";
    EXPECT_EQ(value(*actors[0], kDemoId), 12);
    EXPECT_EQ(value(*actors[0], kDemoUid), elro[0]->get_fixed_value());
    EXPECT_EQ(value(player(), kMotherDirection), 1);
    EXPECT_EQ(value(player(), kMotherCutscene), 1);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    EXPECT_EQ(scene(), 3);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
}

// Nightfall on entering at stage 6: the black overlay, the player hidden
// and placed at (480, 544), the camera held at (640, 384).
TEST_F(HouseVillageTest, NightFallsOnEnteringAtStage6) {
    p.insert(kVillage17, 6);
    p.insert(kObjective, 0);
    // Filled beforehand so that the empty string expected below shows a real clearing.
    set_string(reference_object(frames), kReferenceStrAutoplay, "x");
    enter();
    EXPECT_EQ(p.number(kVillage17), 7);
    EXPECT_EQ(p.number(kObjective), 3603);
    EXPECT_EQ(value(player(), kMotherCutscene), 1);
    EXPECT_EQ(value(player(), kMotherStop), 1);
    const Sprite& reference = reference_object(frames);
    EXPECT_EQ(string(reference, kReferenceStrAutoplay), "");
    EXPECT_EQ(value(reference, kReferenceCameraHeld), 1);
    EXPECT_EQ(value(reference, kReferenceRoomScene), 4);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    const std::vector<Sprite*> overlays = made(kEffectsList);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(value(*overlays[0], kEffectsType), kBlackOverlayType);
    EXPECT_EQ(overlays[0]->get_frame(), 23);
    EXPECT_EQ(overlays[0]->get_x(), 0);
    EXPECT_EQ(overlays[0]->get_y(), 0);
    EXPECT_EQ(layer_index_of(*overlays[0]), kLayerHud);
    EXPECT_EQ(overlays[0]->blend_color.r, 0);
    EXPECT_EQ(overlays[0]->blend_color.g, 0);
    EXPECT_EQ(overlays[0]->blend_color.b, 0);
    EXPECT_FALSE(player_sprite(frames).is_visible());
    EXPECT_EQ(value(player(), kMotherX), 480);
    EXPECT_EQ(value(player(), kMotherY), 544);
    // The entry's record of the player's spot must hold the new place and not (3000, 300), where
    // the fixture had put the player.
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), "480,544");
    const Sprite& cam = camera(frames);
    EXPECT_EQ(cam.get_x(), 640);
    EXPECT_EQ(cam.get_y(), 384);
    // The scroll target is the same point as the camera's own position, so the held camera has no
    // distance left to travel.
    EXPECT_EQ(value(cam, kScrollGoX), 640);
    EXPECT_EQ(value(cam, kScrollGoY), 384);
}

// Up the cliff at stage 8: left of 5470 and above 236, a walk to 5460,
// scene 6, and the high area boxes go.
TEST_F(HouseVillageTest, UpTheCliffAtStage8RemovesTheHighBoxes) {
    // The two boxes differ by one pixel: at y 979 a box is removed, at 980 it stays.
    Sprite& high = place(kSolidBlockList, 100, 979);
    Sprite& low = place(kSolidBlockList, 100, 980);
    p.insert(kVillage17, 8);
    // High enough but exactly on x 5470, which is not yet left of the bound, so the stage stays at
    // 8.
    player().set_position(5470, 200);
    tick();
    EXPECT_EQ(p.number(kVillage17), 8);
    player().set_position(5469, 235);
    tick();
    EXPECT_EQ(p.number(kVillage17), 9);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 5460);
    EXPECT_EQ(value(player(), kMotherCutscene), 1);
    EXPECT_EQ(scene(), 6);
    EXPECT_TRUE(is_destroyed(high));
    EXPECT_FALSE(is_destroyed(low));
}

// The entry writes the player's spot; with the desert link open actor 4
// is made to worry.
TEST_F(HouseVillageTest, TheEntryWritesThePlayersSpotAndActor4WorriesOnceLinked) {
    Sprite& four = actor(4);
    set_string(four, kDemoStrAnimation, "Default");
    player().set_position(3000, 300);
    enter();
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), "3000,300");
    EXPECT_EQ(string(four, kDemoStrAnimation), "Default");
    // The link opens between two entries, and a plain tick runs first, so the change to Worry can
    // be put down to the entry alone.
    p.insert(kIsiDesertLink, 1);
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    tick();
    EXPECT_EQ(string(four, kDemoStrAnimation), "Default") << "only on entry";
    enter();
    EXPECT_EQ(string(four, kDemoStrAnimation), "Worry");
}

// Every tick: the room's overlay takes the room's size; actor 2 at rest and
// the chemist face the player; once met, the chemist's talk spots get his
// line.
TEST_F(HouseVillageTest, TheOverlayFitsTheRoomAndTheChemistAndActor2FaceThePlayer) {
    set_global(frames, kGlobalViewWidth, 3000);
    set_global(frames, kGlobalViewHeight, 1500);
    Sprite& overlay = place(kEffectsList);
    set_value(overlay, kEffectsType, -102102);
    Sprite& other = place(kEffectsList);
    // Kept from before the tick, to show that an effect of another type is not stretched to the
    // room.
    const float other_width = other.get_width();
    Sprite& resting = actor(2, 4000);
    set_string(resting, kDemoStrAnimation, "Default");
    set_value(resting, kDemoDirection, 1);
    // Same place and starting direction as the resting actor, both looking right with the player
    // 1000 pixels to their left. Only the one in Default turns to -1; the walking one keeps its
    // direction.
    Sprite& walking = actor(2, 4000);
    set_string(walking, kDemoStrAnimation, "Walk");
    set_value(walking, kDemoDirection, 1);
    // At x 2000 he is left of the player, so he has to face right, opposite to the resting actor
    // at 4000.
    Sprite& chemist = actor(6, 2000);
    Sprite& chemist_talk = talk(100, 100, "5,1,0,0,x,6");
    Sprite& other_talk = talk(100, 100, "5,1,0,0,x,7");
    p.insert(kChemico, 1);
    player().set_position(3000, 300);
    tick();
    EXPECT_EQ(overlay.get_width(), 3000);
    EXPECT_EQ(overlay.get_height(), 1500);
    EXPECT_EQ(other.get_width(), other_width);
    EXPECT_EQ(value(resting, kDemoDirection), -1);
    EXPECT_EQ(value(walking, kDemoDirection), 1);
    EXPECT_EQ(value(chemist, kDemoDirection), 1);
    EXPECT_EQ(string(chemist_talk, kMarkerStrCommand), "5,72,-160,-220,chemico,6");
    EXPECT_EQ(string(other_talk, kMarkerStrCommand), "5,1,0,0,x,7");
}

}  // namespace house_village_test
