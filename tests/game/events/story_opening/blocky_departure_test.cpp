/*
 * Checks the staged scenes of rooms "13+" and "18+", where a stage number kept in the story values
 * decides what an entry or a step west sets off. A test selects the room, sets the stage it starts
 * from, then runs entries or plain ticks and reads the stage, the sprites and the camera back.
 * Entries and ticks have to be kept apart, because room 13 moves its stage on entry alone, while
 * room 18 also reacts to the player's x in an ordinary tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"

namespace blocky_departure_test {

// The constructor puts the player at x 1000, east of the lines at 874 and 622 that room 18
// watches, so nothing there fires until a test moves the player.
class DepartureTest : public ::testing::Test, public BlockyRoomFixture {
protected:
    DepartureTest() {
        enter_blocky_room("", {{kSkySpriteList, {level_frame::placeholder_animation("Default", 4, 0, 1)}}});
        player_controller(frames).set_position(1000, 500);
    }
    // Hides the fixture's enter() and commits what the entry created, so the lists count those
    // instances and made() starts empty for the next tick.
    void enter() {
        BlockyRoomFixture::enter();
        frames.commit_new_instances();
    }
    // Counts text sprites with line id 1120 that are not committed yet, which means the markers
    // made since the last commit. Other bubbles are left out by their id.
    int markers() {
        int n = 0;
        for (Sprite* t : made(kTextList)) n += value(*t, kTextLineId) == 1120 ? 1 : 0;
        return n;
    }
};

// Entries take the stage from 13 through 14 and 15 to 16, where it stays. The first one removes
// the strip and the night object but keeps the sky, and the one that reaches 16 switches the room
// scene to 2, moves the camera and changes the sky's frame.
TEST_F(DepartureTest, Room13MovesTheStageOnePerEntryAndSetsUpTheNightAt16) {
    in_room("13+");
    p.insert(kVillage17, 13);
    Sprite& sky = place(kSkySpriteList);
    set_value(sky, kObject236Role, 1);
    Sprite& strip = place(kSkySpriteList);
    set_value(strip, kObject236Role, 2);
    FrameObject& night = place<FrameObject>(type_list("Object238"));
    tick();
    EXPECT_EQ(p.number(kVillage17), 13) << "only on entry";
    enter();
    EXPECT_EQ(p.number(kVillage17), 14);
    EXPECT_TRUE(is_destroyed(night));
    EXPECT_TRUE(is_destroyed(strip));
    EXPECT_FALSE(is_destroyed(sky));
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    enter();
    EXPECT_EQ(p.number(kVillage17), 15);
    // At stage 15 the camera must not be at 1568 yet, which ties the move to reaching 16.
    EXPECT_NE(camera(frames).get_x(), 1568);
    enter();
    EXPECT_EQ(p.number(kVillage17), 16);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 2);
    EXPECT_EQ(camera(frames).get_x(), 1568);
    EXPECT_EQ(sky.get_frame(), 3);
    enter();
    EXPECT_EQ(p.number(kVillage17), 16) << "16 is the last";
}

TEST_F(DepartureTest, Room18StagesEachEntryButHangsOneMarker) {
    in_room("18+");
    p.insert(kGoFerrier, 2);
    // Still east of 874, so the entry stages the characters without moving the stage on from 2.
    player_controller(frames).set_x(900);
    enter();
    EXPECT_EQ(frames.list(kElroList).instance_count(), 1);
    EXPECT_EQ(frames.list(kMinaList).instance_count(), 1);
    EXPECT_EQ(frames.list(kDemoList).instance_count(), 2);
    Sprite& elro = static_cast<Sprite&>(*frames.list(kElroList).instance(1));
    Sprite& mina = static_cast<Sprite&>(*frames.list(kMinaList).instance(1));
    // Elro and Mina stand where their actors put them, just behind the
    // player on the sprites' layer; Elro's actor, arms crossed, faces left.
    const int player_place = player_sprite(frames).get_index_in_layer();
    // The sprites themselves stay at (0, 0); the positions that matter at this point are those of
    // the actors checked below.
    for (const Sprite* character : {&elro, &mina}) {
        EXPECT_EQ(character->get_x(), 0);
        EXPECT_EQ(character->get_y(), 0);
        EXPECT_EQ(layer_index_of(*character), kLayerSprites);
    }
    EXPECT_EQ(elro.get_index_in_layer(), player_place - 2);
    EXPECT_EQ(mina.get_index_in_layer(), player_place - 1);
    const Sprite& elro_actor = *static_cast<Sprite*>(frames.list(kDemoList).instance(1));
    EXPECT_EQ(value(elro_actor, kDemoId), 1);
    EXPECT_EQ(string(elro_actor, kDemoStrAnimation), "Cross Arms");
    // The actor is tied to its character by the sprite's fixed value, and Mina's actor is tied in
    // the same way.
    EXPECT_EQ(value(elro_actor, kDemoUid), elro.get_fixed_value());
    EXPECT_EQ(elro_actor.get_x(), 390);
    EXPECT_EQ(elro_actor.get_y(), 528);
    EXPECT_EQ(layer_index_of(elro_actor), kLayerCollisions);
    EXPECT_EQ(value(elro_actor, kDemoNextAnim), 0);
    EXPECT_EQ(value(elro_actor, kDemoAnimStart), 4);
    EXPECT_EQ(value(elro_actor, kDemoAnimEnd), 4);
    EXPECT_EQ(value(elro_actor, kDemoDirection), -1);
    const Sprite& mina_actor = *static_cast<Sprite*>(frames.list(kDemoList).instance(2));
    EXPECT_EQ(value(mina_actor, kDemoId), 2);
    EXPECT_EQ(value(mina_actor, kDemoUid), mina.get_fixed_value());
    EXPECT_EQ(string(mina_actor, kDemoStrAnimation), "Run");
    EXPECT_EQ(value(mina_actor, kDemoNextAnim), 0);
    EXPECT_EQ(mina_actor.get_x(), 0);
    EXPECT_EQ(mina_actor.get_y(), 100);
    EXPECT_EQ(layer_index_of(mina_actor), kLayerCollisions);
    EXPECT_EQ(p.number(kGoFerrier), 2);

    // The marker hangs at an offset from Elro, so he is given a known place: 300 + 88 = 388 and
    // 500 - 48 = 452.
    elro.set_position(300, 500);
    player_controller(frames).set_x(874);
    tick();
    EXPECT_EQ(markers(), 0) << "not west of 874";
    player_controller(frames).set_x(873);
    tick();
    EXPECT_EQ(p.number(kGoFerrier), 3);
    ASSERT_EQ(markers(), 1);
    EXPECT_EQ(made(kTextList)[0]->get_x(), 388);
    EXPECT_EQ(made(kTextList)[0]->get_y(), 452);
    EXPECT_EQ(layer_index_of(*made(kTextList)[0]), kLayerText);
    // Without this commit the marker would be counted again after the next tick.
    frames.commit_new_instances();

    reference_object(frames).set_position(100, 50);
    tick();
    EXPECT_EQ(markers(), 0);
    const Sprite& marker = *static_cast<Sprite*>(frames.list(kTextList).instance(1));
    // The view position is Elro's place less the reference's, plus the marker's offset: 288 across
    // and 402 down.
    EXPECT_EQ(value(marker, kTextViewX), 300 - 100 + 88);
    EXPECT_EQ(value(marker, kTextViewY), 500 - 50 - 48);

    enter();
    EXPECT_EQ(frames.list(kElroList).instance_count(), 2) << "staged again at 3";
    EXPECT_EQ(markers(), 0) << "but no second marker";
}

TEST_F(DepartureTest, EnteringWestOfTheEndLeavesInThatTickWithoutAMarker) {
    in_room("18+");
    p.insert(kGoFerrier, 2);
    Sprite& bubble = place(kTextList);
    // Any line id other than 1120 will do, so that this bubble is not taken for a marker.
    set_value(bubble, kTextLineId, 40);
    player_controller(frames).set_x(622);
    tick();
    EXPECT_TRUE(p.has(kGoFerrier)) << "not west of 622";
    // An x of 622 is already west of 874, so the tick before can move the stage on. The stage goes
    // back to 2 and new instances are committed, to give the next tick a fresh start.
    p.set(kGoFerrier, 2);
    frames.commit_new_instances();
    player_controller(frames).set_x(621);
    // Makes the next tick an entry, so the staging and the leaving fall into the same tick.
    set_global(frames, kGlobalRoomStarted, 0);
    // The answer r(2) from a seed at the top of the draw.
    random_seed = level_frame::seed_for({{2, 1}});
    tick();
    EXPECT_FALSE(p.has(kGoFerrier));
    EXPECT_EQ(p.number(kGladForElro), 1);
    EXPECT_EQ(p.number(kPartyAtShockwood), 1);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 558);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(value(bubble, kTextCloseCountdown), 10) << "the bubbles close";
    // An x of 621 lies west of both lines, yet leaving wins and no marker is hung.
    EXPECT_EQ(markers(), 0);
}

TEST_F(DepartureTest, ThePartyChangeIsConsumedEvenWithoutAParty) {
    in_room("18+");
    w.insert(kPartyChange, 0);
    tick();
    EXPECT_FALSE(w.has(kPartyChange));
    EXPECT_FALSE(p.has(kParty));
    p.insert_text(kParty, "2");
    // The first tick has removed the request, so it has to be inserted again for the case with a
    // party, where 4 goes in front of the existing 2.
    w.insert(kPartyChange, 0);
    tick();
    EXPECT_EQ(p.text(kParty), "4,2");
}

}  // namespace blocky_departure_test
