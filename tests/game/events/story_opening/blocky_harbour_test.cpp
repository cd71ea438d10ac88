/*
 * Runs blocky's story in room "12+" one tick at a time and checks what the harbour puts in place
 * and where its scenes start. The fixture sets the room up afresh for each test. A test then
 * writes progress keys and the player's position, calls enter() or tick(), and reads back the
 * objects, the keys and the values on the player, camera and reference object. enter() shows what
 * belongs to arrival, while tick() runs with the room already counted as started. Objects the
 * story is meant to change have to be placed before that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"

namespace blocky_harbour_test {

// Not a gtest class itself: the test classes below join it to Test or TestWithParam, so the same
// room set-up serves both the plain and the parameterised tests.
class HarbourFixture : public BlockyRoomFixture {
protected:
    HarbourFixture() {
        // Enough frames for the hull's frame 43, the machine parts' 12, the
        // deck pieces' 1 and 2 and the lit sky's 3.
        enter_blocky_room("12+", {{kEffectsList, level_frame::still_animations({"Default"}, 48)},
                                  {kPartList, level_frame::still_animations({"Default", "Random"}, 13)},
                                  {kSkySpriteList, level_frame::still_animations({"Default"}, 6)}});
        // The hulls and the deck stand still while the pause is nonzero, so it starts at 0.
        set_global(frames, kGlobalPause, 0);
        set_flag(frames, LevelFlag::kBlockrockBossFight, false);
        // x 100 is well west of 896, the first walk point, so no walk fires until a test moves the
        // player.
        player_controller(frames).set_position(100, 600);
        // Stage 20 lies beyond the stages 9 to 13 of the entry cases, so a test that leaves it
        // alone gets neither the raid's parts nor a walk. Tests about a stage overwrite it.
        p.insert(kVillage17, 20);
    }
    // Counts by type and not by list size, because the effects list can hold other effects besides
    // hulls.
    int hulls_made() {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += value(*e, kEffectsType) == kDriftingCloudEffect ? 1 : 0;
        return n;
    }
};

// One stage with what entry should produce there. Raid and hull are separate because they part at
// stage 12, where the hull is still made but the raid is over.
struct StageCase {
    double stage;
    bool raid;
    bool hull;
};

class HarbourEntryTest : public ::testing::TestWithParam<StageCase>, public HarbourFixture {};

TEST_P(HarbourEntryTest, TheRaidAndTheHullBelongToTheirStages) {
    const StageCase& c = GetParam();
    // The stage has to be in place before enter(), as the entry tick reads it to choose what to
    // build.
    p.set(kVillage17, c.stage);
    // The raid lights the sky (role 1) at frame 3 and tints the props (role 2) night blue.
    Sprite& sky = place(kSkySpriteList);
    // Both sprites come from the same list and differ only in role, so the checks below show that
    // role decides between a new frame and a new tint.
    set_value(sky, kObject236Role, 1);
    Sprite& props = place(kSkySpriteList);
    set_value(props, kObject236Role, 2);
    enter();
    EXPECT_EQ(sky.get_frame(), c.raid ? 3 : 1);
    // White (255, 255, 255) is the tint of a sprite that was left alone, so outside the raid this
    // proves the props were not touched.
    EXPECT_EQ((std::vector<int>{props.blend_color.r, props.blend_color.g, props.blend_color.b}),
              (c.raid ? std::vector<int>{0, 48, 143} : std::vector<int>{255, 255, 255}));
    ASSERT_EQ(made(kSolidBlockList).size(), 1u) << "the quay, always";
    const Sprite& quay = *made(kSolidBlockList)[0];
    EXPECT_EQ(value(quay, kSolidBlockTag), 384);
    EXPECT_EQ(value(quay, kSolidBlockOwner), kSolidBlockBossPlatform);
    EXPECT_EQ((std::vector<int>{quay.get_x(), quay.get_y(), quay.get_width(), quay.get_height(), layer_index_of(quay)}),
              (std::vector<int>{448, 352, 896, 32, kLayerCollisions}));
    // The raid's 15 parts match the 15 entries of frames_of_parts below, which is indexed in the
    // order the parts are made.
    EXPECT_EQ(made(kPartList).size(), c.raid ? 15u : 0u);
    EXPECT_EQ(made(kBossControllerList).size(), c.raid ? 1u : 0u);
    EXPECT_EQ(flag(frames, LevelFlag::kBlockrockBossFight), c.raid);
    EXPECT_EQ(hulls_made(), c.hull ? 1 : 0);
    // This loop runs no checks when there is no hull, so the count above is what catches a missing
    // one.
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) != kDriftingCloudEffect) continue;
        EXPECT_EQ((std::vector<double>{static_cast<double>(e->get_x()), static_cast<double>(e->get_y()),
                                       static_cast<double>(layer_index_of(*e)), static_cast<double>(e->get_frame())}),
                  (std::vector<double>{1920, 635, kLayerSprites, 43}))
            << "the hull";
    }
    // The lists are empty outside the raid, so taking their first element is only valid inside
    // this branch.
    if (c.raid) {
        const Sprite& controller = *made(kBossControllerList)[0];
        EXPECT_EQ(string(reference_object(frames), kReferenceStrAutoplay), "mina,3,1");
        EXPECT_EQ(value(controller, kBlockrockBossPhase), kBlockrockPhaseCreated);
        EXPECT_EQ(value(controller, kBlockrockBossLastPhase), kBlockrockPhaseCreated);
        EXPECT_FALSE(controller.is_visible());
        EXPECT_EQ((std::vector<int>{controller.get_x(), controller.get_y(), layer_index_of(controller)}),
                  (std::vector<int>{0, 0, kLayerSprites}));
        EXPECT_EQ(value(*made(kPartList)[0], kBossPartNumber), kBossPartRightFist);
        // A negative scaled width means the sprite is flipped; 32 is its plain width here.
        EXPECT_EQ(made(kPartList)[0]->get_scaled_width(), -32) << "the first part is mirrored";
        EXPECT_EQ(value(*made(kPartList)[10], kBossPartNumber), kBossPartBody);
        EXPECT_EQ(made(kPartList)[10]->get_x(), 896);
        EXPECT_EQ(made(kPartList)[10]->get_y(), 558);
        // The other parts 512 right of and 384 under the reference, each
        // on its frame.
        const int frames_of_parts[] = {8, 8, 12, 6, 9, 9, 2, 2, 3, 3, 1, 4, 4, 5, 5};
        const std::vector<Sprite*> parts = made(kPartList);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(layer_index_of(*parts[i]), kLayerSprites) << "part " << i;
            EXPECT_EQ(parts[i]->get_frame(), frames_of_parts[i]) << "part " << i;
            // Part 10 is the body, which has its own fixed place (896, 558), checked above, and
            // does not follow the reference object.
            if (i == 10) continue;
            EXPECT_EQ(parts[i]->get_x(), reference_object(frames).get_x() + 512) << "part " << i;
            EXPECT_EQ(parts[i]->get_y(), reference_object(frames).get_y() + 384) << "part " << i;
        }
    }
}

// Stages 9 and 13 sit just outside the range on either side. Stages 10 and 11 have both raid and
// hull, and 12 has the hull alone.
INSTANTIATE_TEST_SUITE_P(Stages, HarbourEntryTest,
                         ::testing::Values(StageCase{9, false, false}, StageCase{10, true, true},
                                           StageCase{11, true, true}, StageCase{12, false, true},
                                           StageCase{13, false, false}));

class HarbourTest : public ::testing::Test, public HarbourFixture {};

// At x 1697 the player is past both 896 and 1696. The first walk moves stage 11 to 12 and the
// second, run later in the same tick, finds 12 and moves it to 13. What remains is the second
// walk's state: target 1706 and room scene 3 in place of 960 and 1.
TEST_F(HarbourTest, EnteringPastBothWalkPointsFiresBothWalksInOneTick) {
    p.set(kVillage17, 11);
    Sprite& marked = place(kObject162List);
    // The two objects differ only in link id, so the walk must pick 10102 by that id and leave
    // 10103 standing.
    set_value(marked, kObject162LinkId, 10102);
    Sprite& other = place(kObject162List);
    set_value(other, kObject162LinkId, 10103);
    player_controller(frames).set_x(1697);
    tick();
    EXPECT_EQ(p.number(kVillage17), 13);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1706);
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 3);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_TRUE(is_destroyed(marked));
    EXPECT_FALSE(is_destroyed(other));
}

// Both points are strict: 896 does nothing and 897 starts the first walk, while 1696 is still
// short of the second.
TEST_F(HarbourTest, OnlyTheFirstWalkBetweenItsTwoPoints) {
    p.set(kVillage17, 11);
    player_controller(frames).set_x(896);
    tick();
    EXPECT_EQ(p.number(kVillage17), 11) << "not past 896";
    player_controller(frames).set_x(897);
    tick();
    EXPECT_EQ(p.number(kVillage17), 12) << "past 896";
    // The walk above left stage 12, so the stage goes back to 11 to let the first walk fire again
    // from further east.
    p.set(kVillage17, 11);
    player_controller(frames).set_x(1696);
    tick();
    EXPECT_EQ(p.number(kVillage17), 12);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 960);
    EXPECT_EQ(value(reference_object(frames), kReferenceRoomScene), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
}

// The phases are angles in degrees that grow by a fixed step each tick, 4 for a hull and 2 for the
// deck. Pausing must freeze both the phase and the position derived from it.
TEST_F(HarbourTest, HullsAndDeckKeepTheirPhaseWhilePaused) {
    p.insert(kBlocky2, 1);
    p.insert(kBackHome, 1);
    Sprite& hull = place(kEffectsList);
    set_value(hull, kEffectsType, kDriftingCloudEffect);
    set_value(hull, kEffectsVariable, 356);
    set_value(hull, kEffectsVariable2, 10);
    // A second hull at the top of its bob: 6 above its rest.
    Sprite& high = place(kEffectsList);
    set_value(high, kEffectsType, kDriftingCloudEffect);
    // 86 + 4 = 90, a quarter turn, so this hull is seen at full swing while the first one, at 0,
    // is seen with none.
    set_value(high, kEffectsVariable, 86);
    Sprite& deck = place(kPartList);
    set_value(deck, kBoatPiecePhase, 30);
    tick();
    EXPECT_DOUBLE_EQ(value(hull, kEffectsVariable), 0) << "356 + 4, wrapped";
    EXPECT_EQ(hull.get_y(), 650);
    EXPECT_EQ(high.get_y(), 646);
    EXPECT_DOUBLE_EQ(value(deck, kBoatPiecePhase), 32);
    // Dividing by 57.29577951308232 turns degrees into radians. For phase 32 the tilt is 2 *
    // sin(32 degrees), about 1.06.
    EXPECT_NEAR(deck.get_angle(), 2 * std::sin(32 / 57.29577951308232), 1e-5);

    set_global(frames, kGlobalPause, 26);
    // An unpaused tick would put the hull back at 650, so a y that stays 0 shows that the position
    // is not written either.
    hull.set_y(0);
    tick();
    EXPECT_DOUBLE_EQ(value(hull, kEffectsVariable), 0);
    EXPECT_EQ(hull.get_y(), 0);
    EXPECT_DOUBLE_EQ(value(deck, kBoatPiecePhase), 32);

    set_global(frames, kGlobalPause, 0);
    // Raising "blocky2" to 2 stops the hull alone. The deck goes on from 32 to 34, so the two
    // routines have separate conditions.
    p.set(kBlocky2, 2);
    tick();
    EXPECT_DOUBLE_EQ(value(hull, kEffectsVariable), 0) << "the hull bobs only while \"blocky2\" is at most 1";
    EXPECT_DOUBLE_EQ(value(deck, kBoatPiecePhase), 34);
}

TEST_F(HarbourTest, BackHomeMinaKneelsOnEntryAndTheSceneStartsUpOnTheQuay) {
    p.insert(kBackHome, 1);
    // The objective is changed only where the key exists, so it is inserted first for the 1740
    // below to show.
    p.insert(kObjective, 0);
    place(kEffectsList, 0, 0, kLayerFront);  // for the hull and the deck to go behind
    enter();
    EXPECT_EQ(p.number(kBlocky2), 0);
    ASSERT_EQ(made(kDemoList).size(), 1u);
    // Mina kneels facing left at (736, 352), just behind the player.
    const Sprite& actor = *made(kDemoList)[0];
    EXPECT_EQ(string(actor, kDemoStrAnimation), "Kneel");
    EXPECT_EQ(value(actor, kDemoId), 1);
    // Start and end are both 4, so the kneeling animation holds a single frame. Direction -1 is
    // left.
    EXPECT_EQ((std::vector<double>{value(actor, kDemoNextAnim), value(actor, kDemoAnimStart), value(actor, kDemoAnimEnd),
                                   value(actor, kDemoDirection), value(actor, kDemoUid)}),
              (std::vector<double>{0, 4, 4, -1, -1}));
    EXPECT_EQ((std::vector<int>{actor.get_x(), actor.get_y(), layer_index_of(actor)}),
              (std::vector<int>{736, 352, kLayerCollisions}));
    ASSERT_EQ(made(kMinaList).size(), 1u);
    const Sprite& mina = *made(kMinaList)[0];
    EXPECT_EQ((std::vector<int>{mina.get_x(), mina.get_y()}), (std::vector<int>{736, 352}));
    // A lower index is further back, so a difference of one puts Mina directly behind the player
    // with nothing between them.
    EXPECT_EQ(mina.get_index_in_layer() + 1, player_sprite(frames).get_index_in_layer());
    EXPECT_EQ(hulls_made(), 1);
    // A newly placed effect gives the plain width to compare with. It has no hull type, so the
    // loop below skips it.
    const float unmirrored_width = place(kEffectsList).get_scaled_width();
    // The hull, mirrored, at the back of the front layer but for the deck's
    // back piece, put behind it after.
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) != kDriftingCloudEffect) continue;
        EXPECT_EQ(layer_index_of(*e), kLayerFront);
        EXPECT_EQ(e->get_scaled_width(), -unmirrored_width);
        // The front layer holds the deck's back piece at 1, then the hull at 2, with the effect
        // placed before entry in front of both.
        EXPECT_EQ(e->get_index_in_layer(), 2);
    }
    ASSERT_EQ(made(kSolidBlockList).size(), 2u) << "the quay and the deck's block";
    const Sprite& deck_block = *made(kSolidBlockList)[1];
    // 1821 + 510 / 2 = 2076, which is the x of both deck pieces below.
    EXPECT_EQ((std::vector<int>{deck_block.get_x(), deck_block.get_y(), deck_block.get_width(), deck_block.get_height(),
                                layer_index_of(deck_block)}),
              (std::vector<int>{1821, 474, 510, 400, kLayerCollisions}));
    ASSERT_EQ(made(kPartList).size(), 2u) << "the deck";
    // Piece 1 at the back of the front layer, piece 2 on the back layer, as
    // the game places them.
    const std::vector<Sprite*> deck = made(kPartList);
    EXPECT_EQ((std::vector<int>{layer_index_of(*deck[0]), layer_index_of(*deck[1])}),
              (std::vector<int>{kLayerFront, kLayerBack}));
    EXPECT_EQ((std::vector<double>{value(*deck[0], kBoatPieceNumber), value(*deck[1], kBoatPieceNumber)}),
              (std::vector<double>{1, 2}));
    EXPECT_EQ((std::vector<int>{deck[0]->get_frame(), deck[1]->get_frame()}), (std::vector<int>{1, 2}));
    for (const Sprite* piece : deck) {
        EXPECT_EQ((std::vector<int>{piece->get_x(), piece->get_y()}), (std::vector<int>{2076, 632}));
        EXPECT_TRUE(piece->is_animation("Random"));
    }
    EXPECT_EQ(deck[0]->get_index_in_layer(), 1);

    // The scene needs x below 960 and y of at most 373. (960, 373) fails on x, (959, 374) fails on
    // y, and (959, 373) meets both.
    player_controller(frames).set_position(960, 373);
    tick();
    EXPECT_EQ(p.number(kBlocky2), 0) << "not west of 960";

    player_controller(frames).set_position(959, 374);
    tick();
    EXPECT_EQ(p.number(kBlocky2), 0);
    player_controller(frames).set_position(959, 373);
    tick();
    EXPECT_EQ(p.number(kBlocky2), 1);
    EXPECT_EQ(p.number(kObjective), 1740);
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 896);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

// The done key is used up whether or not there is a party. Without a party key none is created,
// and with "4,2" the text becomes "2".
TEST_F(HarbourTest, ASceneDoneSetsThePartyOnlyWhereItExists) {
    w.insert(kSceneDone, 0);
    tick();
    EXPECT_FALSE(w.has(kSceneDone));
    EXPECT_FALSE(p.has(kParty));
    p.insert_text(kParty, "4,2");
    w.insert(kSceneDone, 0);
    tick();
    EXPECT_EQ(p.text(kParty), "2");
}

// The point is inclusive: 1871 leaves the keys alone and 1872 starts the scene. All three keys go
// in that one tick.
TEST_F(HarbourTest, MyronsSceneStartsAtItsPointAndClearsItsKeys) {
    p.insert(kMyronBar, 2);
    p.insert(kElroCenter, 1);
    p.insert(kPolaVonn, 1);
    player_controller(frames).set_x(1871);
    tick();
    EXPECT_TRUE(p.has(kMyronBar));
    player_controller(frames).set_x(1872);
    tick();
    EXPECT_FALSE(p.has(kMyronBar));
    EXPECT_FALSE(p.has(kElroCenter));
    EXPECT_FALSE(p.has(kPolaVonn));
    EXPECT_EQ(value(player_controller(frames), kMotherMove3), 1936);
}

TEST_F(HarbourTest, OffToTheFerryPlacesThePlayerAndCameraAndClearsTheScenesEffects) {
    p.insert(kGoFerrier, 1);
    p.insert(kObjective, 0);
    // Both effects belong to cutscene 13 and differ only in kEffectsDontDestroy. The one holding 1
    // is removed and the one without it stays, so go by the value and not by the name.
    Sprite& kept = place(kEffectsList);
    set_value(kept, kEffectsCutscene, 13);
    Sprite& cleared = place(kEffectsList);
    set_value(cleared, kEffectsCutscene, 13);
    set_value(cleared, kEffectsDontDestroy, 1);
    tick();
    EXPECT_EQ(p.number(kGoFerrier), 2);
    EXPECT_EQ(player_controller(frames).get_x(), 2064);
    EXPECT_EQ(player_controller(frames).get_y(), 474);
    // The camera keeps its place in scroll values as well as in its position, so position, current
    // scroll and goal are all checked to agree on 2064.
    EXPECT_EQ(camera(frames).get_x(), 2064);
    EXPECT_EQ(value(camera(frames), kScrollX), 2064);
    EXPECT_EQ(value(camera(frames), kScrollGoX), 2064);
    EXPECT_EQ(p.number(kObjective), 1744);
    EXPECT_TRUE(is_destroyed(cleared));
    EXPECT_FALSE(is_destroyed(kept));
}

TEST_F(HarbourTest, AndressTalkWaitsForHisLine) {
    p.insert(kAndress2, 1);
    Sprite& andress = place(kDemoList);
    set_value(andress, kDemoId, 1);
    Sprite& controller = place(kMarkerList);
    set_value(controller, kTalkControllerActor, 1);
    // Remembered so that the first tick can be shown to leave the command unchanged, whatever a
    // new trigger starts with.
    const std::string placed = string(controller, kMarkerStrCommand);
    tick();
    EXPECT_TRUE(p.has(kAndress2));
    EXPECT_EQ(string(controller, kMarkerStrCommand), placed);
    Sprite& line = place(kTextList);
    set_value(line, kTextLineId, 1971);
    tick();
    EXPECT_FALSE(p.has(kAndress2));
    // The sixth token, 1, is the actor id that ties the trigger to the actor placed above.
    EXPECT_EQ(string(controller, kMarkerStrCommand), "5,1984,-40,-162,Andress,1,1,0,0,Sit");
}

}  // namespace blocky_harbour_test
