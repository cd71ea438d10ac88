#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "tower_fixture.h"

namespace tower_cell_room_test {

class CellRoomTest : public tower_fixture::TowerRoomTest {
protected:
    CellRoomTest() { in_room("5+"); }
};

// The first visit takes the kit (only the keys that exist change), starts
// the opening scene and, in the same tick, already runs the walk step.
TEST_F(CellRoomTest, TheFirstEntryStartsTheOpeningAndRunsTheWalkStep) {
    p.insert_text(kBullets, "3,3,0,0");
    p.insert(kTremorsWait, 5);
    set_value(first_sprite(frames, kOverlay141List), kOverlayTool, 1);
    Sprite& piece = tile("4", 114);
    tick();
    EXPECT_EQ(p.number(kTowerStart), 1);
    EXPECT_EQ(p.text(kBullets), "0,0,0,0");
    EXPECT_EQ(p.number(kTremorsWait), 43200);
    EXPECT_FALSE(p.has(kParty));
    EXPECT_FALSE(p.has(kTools));
    EXPECT_EQ(value(first_sprite(frames, kOverlay141List), kOverlayTool), 0);
    EXPECT_TRUE(scene_loaded("tower_begins"));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_EQ(layer_index_of(piece), kLayerFront) << "the walk step ran in the same tick";
    tick();
    EXPECT_EQ(p.number(kTowerStart), 1) << "inserted once";
}

// The tick the player walks in writes 2 and then 3, opens the wall and
// frightens actors 1 and 2 (not 3), each with a mark.
TEST_F(CellRoomTest, TheWalkInTickOpensTheWallOnTheFrightenedActors) {
    p.insert(kTowerStart, 1);
    p.insert(kObjective, 0);
    tile("4", 1);
    Sprite& ledge = tile("4", 74, 0, 256);
    set_height(ledge, 16);
    Sprite& tall = tile("4", 74, 0, 256);
    Sprite& wall = place(kObstacleList, 2880, 256);
    Sprite& other_wall = place(kObstacleList, 2880, 300);
    Sprite& mina = actor(1, 2200, 300);
    Sprite& elro = actor(2, 2300, 320);
    Sprite& guard = actor(3);
    set_string(guard, kDemoStrAnimation, "Walk");
    player().set_position(2100, 300);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {15});
    set_global(frames, kGlobalPanDivisor, 1);
    const std::vector<Sprite*> marks = step_made(kEffectsList);
    // Each fright on channel 48, the second taking the first's place.
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(15), 47);
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(p.number(kTowerStart), 3);
    EXPECT_EQ(p.number(kObjective), 1746);
    EXPECT_TRUE(is_destroyed(wall));
    EXPECT_FALSE(is_destroyed(other_wall));
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Scared");
    EXPECT_EQ(string(elro, kDemoStrAnimation), "Scared");
    EXPECT_EQ(string(guard, kDemoStrAnimation), "Walk");
    EXPECT_EQ(layer_index_of(ledge), kLayerFront);
    EXPECT_EQ(layer_index_of(tall), kLayerSprites) << "only the short ledge";
    ASSERT_EQ(marks.size(), 2u) << "a mark over each frightened actor";
    const double marked_at[][2] = {{2200, 300 - 112}, {2300, 320 - 112}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(marks[i]->exact_x, marked_at[i][0]) << i;
        EXPECT_EQ(marks[i]->exact_y, marked_at[i][1]) << i;
        EXPECT_EQ(layer_index_of(*marks[i]), kLayerCollisions) << i;
        EXPECT_EQ(value(*marks[i], kEffectsType), 3) << i;
        EXPECT_EQ(marks[i]->get_frame(), 27) << i;
    }
}

TEST_F(CellRoomTest, TheWalkInNeedsThePlayerInsideTheCellBlock) {
    tile("4", 1);
    for (const double x : {2037.9, 2824.0}) {
        p.remove(kTowerStart);
        p.insert(kTowerStart, 1);
        player().set_position(x, 300);
        tick();
        EXPECT_EQ(p.number(kTowerStart), 1) << x;
    }
    player().set_position(2500, 520);
    tick();
    EXPECT_EQ(p.number(kTowerStart), 1) << "not below y 520";
}

// Freed prisoners: the wall stays shut at 2, and Mina is no longer sent
// behind it at 3.
TEST_F(CellRoomTest, FreedPrisonersStopTheCellWallSteps) {
    p.insert(kTowerPrisonHelp, 1);
    tile("4", 1);
    Sprite& mina = place(kMinaList, 0, 0, kLayerSprites);
    p.insert(kTowerStart, 2);
    tick();
    EXPECT_EQ(p.number(kTowerStart), 2);
    p.set(kTowerStart, 3);
    tick();
    EXPECT_EQ(layer_index_of(mina), kLayerSprites);
    p.remove(kTowerPrisonHelp);
    tick();
    EXPECT_EQ(layer_index_of(mina), kLayerBack);
}

// The prisoners are freed once the key is taken and the player reaches
// the cell: the keys that exist are set, the others inserted.
TEST_F(CellRoomTest, TheKeyFreesThePrisonersAtTheCell) {
    p.insert(kTowerStart, 3);
    p.insert(kTowerPrisonKeyFlag, 1);
    p.insert(kObjective, 0);
    entering("5+");
    player().set_position(989, 300);
    tick();
    EXPECT_TRUE(scene_loaded("tower_freed"));
    EXPECT_FALSE(p.has(kTowerPrisonHelp));
    player().set_position(990, 174);
    // The question is r(2), from a seed at its top.
    random_seed = level_frame::seed_for({{2, 1}});
    tick();
    EXPECT_EQ(p.number(kTowerPrisonHelp), 1);
    EXPECT_EQ(p.number(kObjective), 1747);
    EXPECT_EQ(p.number(kTowercellQuestion), 1);
    EXPECT_EQ(w.number(kMapUpdated), 0);
    EXPECT_FALSE(p.has(kMapIcons)) << "set, not inserted";
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 2288);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
}

// "buttkey" counts on while "go_ferrier" is not 0; at 0 and 15 or more it
// leaves a key object.
TEST_F(CellRoomTest, TheButtKeyWaitsForGoFerrierAtZero) {
    p.insert(kTowerStart, 3);
    p.insert(kTowerPrisonHelp, 1);
    p.insert(kGoFerrier, 1);
    w.insert(kButtKey, 14.5);
    EXPECT_TRUE(step_made(kObject162List).empty());
    EXPECT_EQ(w.number(kButtKey), 15.5);
    p.set(kGoFerrier, 0);
    const std::vector<Sprite*> keys = step_made(kObject162List);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_FALSE(w.has(kButtKey));
    const Sprite& key = *keys[0];
    EXPECT_EQ(key.get_x(), -200);
    EXPECT_EQ(layer_index_of(key), kLayerCollisions);
    EXPECT_EQ(value(key, kObject162Kind), kKindKey);
    EXPECT_EQ(value(key, kObject162KeyPlacedX), 2128);
    EXPECT_EQ(value(key, kObject162KeyPlacedY), 464);
    EXPECT_EQ(value(key, kObject162KeyCarrierSpeed2), -400);
    EXPECT_EQ(value(key, kObject162KeyRecorded), 1);
}

// Mina's talk is set up on the entry tick only, and only when exactly one
// row of the collection table holds item 8.
TEST_F(CellRoomTest, MinasTalkNeedsTheEntryTickAndExactlyOneRow) {
    p.insert(kTowerStart, 3);
    p.insert(kTowerPrisonHelp, 1);
    Array& table = place<Array>(kCollectionList, 0, 0, kLayerTop);
    table.resize(9, 2, 1);
    actor(1);
    Sprite& talk = place(kMarkerList);
    set_value(talk, kTalkControllerActor, 1);
    struct Case {
        int rows_with_8;
        bool entry;
        bool talks;
    };
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{1, true, true}}) {
        set_string(talk, kMarkerStrCommand, "");
        table.set_double_2d(kCollectionItemColumn, 1, 8);
        table.set_double_2d(kCollectionItemColumn, 2, c.rows_with_8 == 2 ? 8 : 0);
        if (c.entry) entering("5+");
        tick();
        EXPECT_EQ(string(talk, kMarkerStrCommand), c.talks ? "5,1703,-140,-190,Mina,1,2" : "")
            << c.rows_with_8 << " " << c.entry;
    }
}

TEST_F(CellRoomTest, ASeedTalkPointMarksThePrisonSeeds) {
    p.insert(kTowerStart, 3);
    p.insert(kTowerPrisonHelp, 1);
    Sprite& point = place(kTextList);
    set_value(point, kTextLineId, 1702);
    tick();
    EXPECT_FALSE(p.has(kTowerPrisonSeeds));
    set_value(point, kTextLineId, 1703);
    tick();
    EXPECT_EQ(p.number(kTowerPrisonSeeds), 1);
}

}  // namespace tower_cell_room_test
