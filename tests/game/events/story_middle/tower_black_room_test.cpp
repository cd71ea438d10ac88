#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "tower_fixture.h"

namespace tower_black_room_test {

class BlackRoomTest : public tower_fixture::TowerRoomTest {
protected:
    BlackRoomTest() {
        in_room("22+");
        // Past the pass dialogue, the scenes not begun: the player stands
        // right of and below both marks.
        player().set_position(3000, 1500);
    }
    Sprite& door(const std::string& text, double x) {
        Sprite& d = place(kObject162List, static_cast<int>(x), 1000);
        set_value(d, kObject162Kind, kKindRoadblock);
        set_string(d, kObject162StrData, text);
        return d;
    }
};

// Actor 6 opens each door once per working key, strictly inside the 96
// pixels left of it, while the pass dialogue is at most 1; a door whose
// first token is no door id is never touched, but its frame 13 turns 11.
TEST_F(BlackRoomTest, Actor6OpensEachDoorOnceInsideItsWindow) {
    p.insert(kTowerPassDialogue, 1);
    Sprite& left = door("81354,2,3", 1000);
    door("0081355x", 2000);
    Sprite& stranger = door("", 3000);
    stranger.force_frame(13);
    Sprite& walker = actor(6, 904, 1000);
    tick();
    EXPECT_EQ(interact(), "") << "at the window's edge";
    EXPECT_EQ(stranger.get_frame(), 11);
    walker.set_x(905);
    tick();
    EXPECT_EQ(interact(), "81354,roadblock");
    EXPECT_TRUE(w.has(kDoor81354Opened));
    set_string(player_sprite(frames), kRobinStrInteract, "");
    tick();
    EXPECT_EQ(interact(), "") << "once while the key stays";
    walker.set_x(1999);
    tick();
    EXPECT_EQ(interact(), "81355,roadblock") << "leading zeros skipped, the token read up to its digits";
    set_string(player_sprite(frames), kRobinStrInteract, "");
    w.remove(kDoor81354Opened);
    set_value(left, kObject162RoadblockFixedOpen, 1);
    walker.set_x(950);
    tick();
    EXPECT_EQ(interact(), "") << "an open door is not opened again";
}

// From pass dialogue 2 to 4 the open doors close; at 5 they are left.
TEST_F(BlackRoomTest, DoorsCloseFromPassDialogue2To4) {
    Sprite& right = door("81355", 2000);
    Sprite& stranger = door("7", 3000);
    for (const double pass : {2.0, 4.0, 5.0}) {
        p.remove(kTowerPassDialogue);
        p.insert(kTowerPassDialogue, pass);
        set_value(right, kObject162RoadblockFixedOpen, 1);
        set_value(right, kObject162RoadblockSpeed, 50);
        set_value(stranger, kObject162RoadblockFixedOpen, 1);
        tick();
        EXPECT_EQ(value(right, kObject162RoadblockFixedOpen), pass < 5 ? 0 : 1) << pass;
        EXPECT_EQ(value(right, kObject162RoadblockSpeed), pass < 5 ? -100 : 50) << pass;
        EXPECT_EQ(value(stranger, kObject162RoadblockFixedOpen), 1);
    }
}

// The pass dialogue: 1 left of x 1920, 3 above y 1280 (only set, so an
// absent key stays absent while actor 4 still sits down every tick).
TEST_F(BlackRoomTest, ThePassDialogueFollowsThePlayer) {
    Sprite& sitter = actor(4);
    player().set_position(3000, 1279);
    tick();
    EXPECT_FALSE(p.has(kTowerPassDialogue));
    EXPECT_EQ(string(sitter, kDemoStrAnimWas), "Sit Ache2222");
    player().set_position(1919, 1500);
    tick();
    EXPECT_EQ(p.number(kTowerPassDialogue), 1);
    set_global(frames, kGlobalDialogueEvent, 1517);
    tick();
    EXPECT_EQ(p.number(kTowerPassDialogue), 2);
    set_global(frames, kGlobalDialogueEvent, 0);
    player().set_position(1919, 1200);
    tick();
    EXPECT_EQ(p.number(kTowerPassDialogue), 3);
}

// The first scene: its box and hidden tiles on entry, its start on cue,
// its end left of x 1696 with a new box.
TEST_F(BlackRoomTest, TheFirstSceneRunsFromItsBoxToTheLeft) {
    p.insert(kTowerPassDialogue, 5);
    Sprite& hidden = tile("6", 56);
    entering("22+");
    std::vector<Sprite*> boxes = step_made(kSolidBlockList);
    EXPECT_TRUE(scene_loaded("tower_black"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kSolidBlockTag), 131);
    EXPECT_FALSE(hidden.is_visible());
    p.insert(kBlackTower, 1);
    p.insert_text(kParty, "4,2");
    p.insert(kTheaterPlaying, 1);
    step();
    EXPECT_EQ(p.number(kBlackTower), 2);
    EXPECT_EQ(p.text(kParty), "2");
    EXPECT_FALSE(p.has(kTheaterPlaying));
    EXPECT_TRUE(is_destroyed(*boxes[0]));
    EXPECT_EQ(value(player(), kMotherMove3), 1984);
    player().set_position(1695, 1500);
    boxes = step_made(kSolidBlockList);
    EXPECT_EQ(p.number(kBlackTower), 3);
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 1120);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kSolidBlockTag), 132);
    w.insert(kTilesCue, 0);
    step();
    EXPECT_FALSE(w.has(kTilesCue));
    EXPECT_TRUE(hidden.is_visible());
}

// Cue keys written in one tick are all answered in it, in step order.
TEST_F(BlackRoomTest, TheCuesAreAnsweredInOneTick) {
    p.insert(kBlackTower, 2);
    p.insert(kTowerPassDialogue, 5);
    Sprite& right = door("81355", 2000);
    set_value(right, kObject162RoadblockFixedOpen, 1);
    for (StoreKey k : {kDemo7Cue0, kDemo8Cue0, kDemo4Cue0, kToSender2, kToSender3}) w.insert(k, 1);
    const std::vector<Sprite*> smoke = step_made(kEffectsList);
    for (StoreKey k : {kDemo7Cue0, kDemo8Cue0, kDemo4Cue0, kToSender2, kToSender3}) EXPECT_FALSE(w.has(k));
    ASSERT_EQ(smoke.size(), 1u);
    // Mina's thud's smoke, rising at 50.
    EXPECT_EQ(smoke[0]->exact_x, 1756);
    EXPECT_EQ(smoke[0]->exact_y, 1898);
    EXPECT_EQ(layer_index_of(*smoke[0]), kLayerSprites);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90);
    EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 50);
    EXPECT_EQ(value(camera(frames), kScrollShake), 5) << "the later cue's shake";
    EXPECT_EQ(value(right, kObject162RoadblockFixedOpen), 0);
    EXPECT_EQ(interact(), "81354,roadblock");
}

// Each cue alone: the sound it plays, heard at its actor (its offset from
// the view's middle, 544 here, over 22), and the shake it gives; Mina's
// thud at (1250 + r(201)) / 1000, here from a seed at its top.
TEST_F(BlackRoomTest, EachCueIsHeardAndShakesAlone) {
    struct Case {
        const char* name;
        StoreKey cue;
        StoreKey scene;
        level_frame::TestSoundBank::Heard sound;
        float heard_at;
        double shake;
    };
    const Case cases[] = {
        {"Mina's thud", kDemo7Cue0, kBlackTower, {13, static_cast<float>(1450) / 1000.0f, -2}, 1000, 4},
        {"Elro's first", kDemo8Cue0, kBlackTower, {72, 1.85, 0}, 1500, 0},
        {"Elro's second", kDemo8Cue1, kBlackTower, {13, 0.85, 0}, 1500, 0},
        {"Black's blow", kDemo4Cue0, kBlackTower, {23, 1.85, 0}, 2000, 5},
        {"Black's blow in the second scene", kDemo4Cue1, kBlackTower2, {23, 1.85, 0}, 2000, 5},
    };
    p.insert(kTowerPassDialogue, 5);
    place(kMinaList, 1000, 1900);
    place(kElroList, 1500, 1900);
    place(kBlackList, 2000, 1900);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {13, 23, 72});
    set_global(frames, kGlobalPanDivisor, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.remove(kBlackTower);
        p.remove(kBlackTower2);
        p.insert(c.scene, 2);
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        w.insert(c.cue, 1);
        random_seed = level_frame::seed_for({{201, 200}});
        tick();
        EXPECT_FALSE(w.has(c.cue));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{c.sound});
        EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(c.heard_at - 544.0f) / 22.0f}));
        EXPECT_EQ(value(camera(frames), kScrollShake), c.shake);
    }
}

// The player's second reaction marks him: a mark 112 above him on the
// collisions layer, once; with the prison seeds there is no reaction.
TEST_F(BlackRoomTest, ThePlayersSecondReactionMarksHim) {
    p.insert(kTowerPassDialogue, 5);
    player().set_position(3000, 1500);
    w.insert(kRobinReact2, 0);
    std::vector<Sprite*> marks = step_made(kEffectsList);
    EXPECT_FALSE(w.has(kRobinReact2));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->exact_x, 3000);
    EXPECT_EQ(marks[0]->exact_y, 1500 - 112);
    EXPECT_EQ(layer_index_of(*marks[0]), kLayerCollisions);
    EXPECT_EQ(value(*marks[0], kEffectsType), 3);
    EXPECT_EQ(marks[0]->get_frame(), 25);
    EXPECT_TRUE(step_made(kEffectsList).empty()) << "once";

    p.insert(kTowerPrisonSeeds, 1);
    w.insert(kRobinReact2, 0);
    EXPECT_TRUE(step_made(kEffectsList).empty());
    EXPECT_TRUE(w.has(kRobinReact2));
}

// The scene's falling effects count toward a puff every 7 ticks, keeping
// the remainder, and land on Elro's height.
TEST_F(BlackRoomTest, FallingSceneEffectsTrailSmokeAndLandOnElro) {
    p.insert(kBlackTower, 2);
    p.insert(kTowerPassDialogue, 5);
    place(kElroList, 0, 800);
    std::vector<Sprite*> falling;
    for (int i = 0; i < 3; ++i) {
        Sprite& e = place(kEffectsList, 100 * i, 500);
        set_value(e, kEffectsCutscene, 2);
        set_value(e, kEffectsGravity, 100);
        set_value(e, kEffectsVariable, 6.5);
        falling.push_back(&e);
    }
    set_value(*falling[2], kEffectsVariable, 0);
    falling[2]->set_y(900);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {13});
    set_global(frames, kGlobalPanDivisor, 1);
    // The puff sinks at 50 + r(51), from a seed at its top.
    random_seed = level_frame::seed_for({{51, 50}});
    const std::vector<Sprite*> puffs = step_made(kEffectsList);
    ASSERT_EQ(puffs.size(), 1u) << "one puff for the effects due";
    EXPECT_EQ(layer_index_of(*puffs[0]), kLayerBack);
    EXPECT_EQ(value(*puffs[0], kEffectsMoveDir), 90);
    EXPECT_EQ(puffs[0]->blend_color.to_argb() & 0xFFFFFF, 0xFF0000u) << "red";
    EXPECT_EQ(value(*puffs[0], kEffectsMoveSpeed), 100);
    EXPECT_FLOAT_EQ(puffs[0]->get_scaled_width(), 0.35 * 122) << "0.35 of an effect's size";
    EXPECT_FLOAT_EQ(puffs[0]->get_scaled_height(), 0.35 * 122);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 1.85, -3}})) << "the landing";
    // Heard at the landed effect: its offset from the view's middle (544
    // here) over 22.
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(200.0f - 544.0f) / 22.0f}));
    EXPECT_DOUBLE_EQ(value(*falling[0], kEffectsVariable), 0.5);
    EXPECT_DOUBLE_EQ(value(*falling[2], kEffectsVariable), 1);
    EXPECT_EQ(value(*falling[0], kEffectsGravity), 100);
    EXPECT_EQ(falling[2]->get_y(), 794);
    EXPECT_EQ(value(*falling[2], kEffectsGravity), 0);
    EXPECT_EQ(value(*falling[2], kEffectsMoveDir), 180);
    // Landed, it slows from 100 by the factor 1 - 2 x tick length, from the
    // same tick on.
    EXPECT_NEAR(value(*falling[2], kEffectsMoveSpeed), 100 * (1 - 2.0 / 60), 1e-9);
    step();
    EXPECT_NEAR(value(*falling[2], kEffectsMoveSpeed), 100 * (1 - 2.0 / 60) * (1 - 2.0 / 60), 1e-9);
}

// "silverho2" waits for the dash's end; then actor 13 stands where the dash
// ended and the scene is over; the player is kept beside the actor.
TEST_F(BlackRoomTest, TheSecondSceneWaitsForTheDashsEnd) {
    p.insert(kBlackTower2, 2);
    p.insert(kTowerPassDialogue, 5);
    Sprite& silver = actor(13, 10, 10);
    w.insert(kSilverHo, 1);
    tick();
    EXPECT_EQ(w.number(kSilverDashX1), 1920);
    EXPECT_EQ(w.number(kSilverDashX2), 1278);
    w.insert(kSilverHo2, 1);
    tick();
    EXPECT_TRUE(w.has(kSilverHo2));
    EXPECT_EQ(p.number(kBlackTower2), 2);
    w.insert(kSilverDashDoneX, 1300.8);
    tick();
    EXPECT_FALSE(w.has(kSilverHo2));
    EXPECT_EQ(silver.get_x(), 1300);
    EXPECT_EQ(silver.get_y(), 1952);
    EXPECT_EQ(p.number(kBlackTower2), 3);
    EXPECT_EQ(value(player(), kMotherX), 1228);
    EXPECT_EQ(value(player(), kMotherY), 1952);
}

// "leave" writes rows 3 and 4 of the table and goes to room "18+".
TEST_F(BlackRoomTest, LeavingWritesTheTableRowsAndChangesRoom) {
    p.insert(kTowerPassDialogue, 5);
    Array& table = place<Array>(kScratchTableList, 0, 0, kLayerTop);
    table.resize(10, 50, 1);
    w.insert(kLeaveCue, 1);
    tick();
    EXPECT_FALSE(w.has(kLeaveCue));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,tower,18+,1,1");
    EXPECT_EQ(table.get_2d(1, 3).to_string(), "3");
    EXPECT_EQ(table.get_2d(3, 3).to_string(), "1856");
    EXPECT_EQ(table.get_2d(5, 3).to_string(), "tower");
    EXPECT_EQ(table.get_2d(6, 3).to_string(), "3+");
    EXPECT_EQ(table.get_2d(6, 4).to_string(), "18+");
    EXPECT_EQ(table.get_2d(8, 4).to_string(), "43");
    EXPECT_TRUE(table.get_2d(6, 4).is_string());
    EXPECT_FALSE(table.get_2d(8, 4).is_string());
}

}  // namespace tower_black_room_test
