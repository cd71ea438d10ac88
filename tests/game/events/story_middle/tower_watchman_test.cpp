#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object12.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "tower_fixture.h"

namespace tower_watchman_test {

// What each arena is told apart by, in the tests.
struct Arena {
    const char* room;
    StoreKey key;
    double outside_x;
    double inside_x;
    double silver_x;
    int gate_blocks;
    int gate_tiles;
};
void PrintTo(const Arena& a, std::ostream* out) { *out << "room " << a.room; }

const Arena kRoom2{"2+", kWatchman2, 3000.5, 3000, 2240, 2, 3};
const Arena kRoom19{"19+", kWatchman3, 2124, 2125, 2344, 1, 2};

class WatchmanTest : public tower_fixture::TowerRoomTest, public ::testing::WithParamInterface<Arena> {
protected:
    WatchmanTest() {
        in_room(GetParam().room);
        p.insert(kSetoffWatchman, 1);
        set_global(frames, kGlobalSaveSlot, 5);
    }
    const Arena& arena() const { return GetParam(); }
    bool room2() const { return arena().key.slot == kWatchman2.slot; }
};

// The start: nothing outside the player range (a room-"2+" start out of
// range still saves nothing); inside it the key, Silver, the gates and the
// fight's group.
TEST_P(WatchmanTest, TheBattleStartsOnlyInsideThePlayerRange) {
    player().set_position(arena().outside_x, 500);
    tick();
    EXPECT_FALSE(p.has(arena().key));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 5) << "no save out of range";
    EXPECT_FALSE(flag(frames, LevelFlag::kSilverFight));
    player().set_position(arena().inside_x, 500);
    ++frames.loop_count;
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {90});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(p.number(arena().key), 1);
    // The gates' rumble, heard from the right gate's smoke at x 3232: its
    // offset from the view's middle (544 here) over 22.
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{90, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{(3232.0f - 544.0f) / 22.0f}));
    EXPECT_TRUE(flag(frames, LevelFlag::kSilverFight));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    const std::vector<Sprite*> silver = made(kSilverList);
    ASSERT_EQ(silver.size(), 1u);
    EXPECT_EQ(silver[0]->get_x(), arena().silver_x);
    EXPECT_EQ(silver[0]->get_y(), 512);
    EXPECT_EQ(static_cast<int>(made(kObstacleList).size()), arena().gate_blocks);
    const std::vector<Sprite*> tiles = made(kTileList);
    ASSERT_EQ(static_cast<int>(tiles.size()), arena().gate_tiles);
    for (const Sprite* t : tiles) {
        EXPECT_TRUE(t->is_animation("4"));
        EXPECT_EQ(t->get_frame(), 66);
        EXPECT_EQ(layer_index_of(*t), kLayerFront);
    }
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 1);
}

// Room "19+" saves at the start only on the easiest difficulty; room "2+"
// always.
TEST_P(WatchmanTest, TheStartSavesByTheRoomsRule) {
    set_global(frames, kGlobalDifficulty, 1);
    player().set_position(arena().inside_x, 500);
    tick();
    EXPECT_EQ(p.number(arena().key), 1);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), room2() ? -1 : 5);
}

// While the key is 1 the view is held at x 2688, whatever moved it.
TEST_P(WatchmanTest, TheCameraIsHeldEveryTickOfTheBattle) {
    p.insert(arena().key, 1);
    for (int i = 0; i < 2; ++i) {
        for (int k : {kScrollSkipRoom, kScrollSlideX, kScrollLeft, kScrollRight}) set_value(camera(frames), k, 7);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollSkipRoom), 1);
        EXPECT_EQ(value(camera(frames), kScrollSlideX), 2688);
        EXPECT_EQ(value(camera(frames), kScrollLeft), 2688);
        EXPECT_EQ(value(camera(frames), kScrollRight), 2688);
    }
}

// The win (2) opens the arena: key 3, gate blocks and tiles gone, health
// back on the easiest difficulty, saved.
TEST_P(WatchmanTest, TheWinOpensTheArena) {
    p.insert(arena().key, 2);
    Sprite& right_gate = place(kObstacleList, 3200, 384);
    Sprite& left_gate = place(kObstacleList, 2112, 256);
    Sprite& gate_tile = tile("4", 66);
    Sprite& other_tile = tile("4", 65);
    set_value(reference_object(frames), kReferenceHealth, 30);
    set_value(player_sprite(frames), kRobinIdle, 1);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {90});
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_EQ(p.number(arena().key), 3);
    // Two rumbles, from the left gate's smoke (x 2144) and the right's (x
    // 3232), whether or not the room has a left gate.
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{90, 0.85, -8}, {90, 0.8, -8}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{(2144.0f - 544.0f) / 22.0f, (3232.0f - 544.0f) / 22.0f}));
    // Smoke rising from the right gate (3232, 448) and, in room 2+, which
    // has a left gate, from that one (2144, 288): emitters of Smoke 2 with
    // values 6 and 100.
    const std::vector<Sprite*> smoke = made(kRandomsList);
    ASSERT_EQ(smoke.size(), room2() ? 2u : 1u);
    EXPECT_EQ(smoke[0]->exact_x, 3232);
    EXPECT_EQ(smoke[0]->exact_y, 448);
    if (room2()) {
        EXPECT_EQ(smoke[1]->exact_x, 2144);
        EXPECT_EQ(smoke[1]->exact_y, 288);
    }
    for (const Sprite* s : smoke) {
        EXPECT_EQ(layer_index_of(*s), kLayerFront);
        EXPECT_EQ(value(*s, kRandomsValue2), 15);
        EXPECT_EQ(value(*s, kRandomsValue1), 6);
        EXPECT_EQ(value(*s, kRandomsValue8), 100);
        EXPECT_EQ(string(*s, kRandomsStrString), "Smoke 2");
    }
    EXPECT_TRUE(is_destroyed(right_gate));
    EXPECT_EQ(is_destroyed(left_gate), room2()) << "room 19+ has no left gate";
    EXPECT_TRUE(is_destroyed(gate_tile));
    EXPECT_FALSE(is_destroyed(other_tile));
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 0);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    set_global(frames, kGlobalSaveSlot, 5);
    tick();
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 5) << "the end runs once";
}

INSTANTIATE_TEST_SUITE_P(Arenas, WatchmanTest, ::testing::Values(kRoom2, kRoom19));

class Room2Test : public tower_fixture::TowerRoomTest {
protected:
    Room2Test() { in_room("2+"); }
    // A watchman of that id, with a part and a HUD item when asked.
    Sprite& watchman(double id, bool part, bool item) {
        Sprite& npc = place(kNpcList);
        set_value(npc, kNpcType, kTowerWatchmanNpc);
        set_value(npc, kNpcId, id);
        if (part) set_value(place(kObject12List), kObject12NpcId, id);
        if (item) set_value(place(kHudItemList), kHudItemTag, id);
        return npc;
    }
};

// A watchman goes only with both its part and its HUD item.
TEST_F(Room2Test, TheBattleClearsOnlyWatchmenWithBothAttachments) {
    p.insert(kWatchman2, 1);
    Sprite& whole = watchman(7, true, true);
    Sprite& partless = watchman(8, false, true);
    Sprite& itemless = watchman(9, true, false);
    Sprite& beside = tile("6", 1, 2176, 368);
    tick();
    EXPECT_TRUE(is_destroyed(whole));
    EXPECT_FALSE(is_destroyed(partless));
    EXPECT_FALSE(is_destroyed(itemless));
    EXPECT_TRUE(is_destroyed(beside));
    int parts_left = 0;
    each_instance(frames, kObject12List, [&](Sprite& part) { parts_left += is_destroyed(part) ? 0 : 1; });
    EXPECT_EQ(parts_left, 1) << "the part of watchman 9 stays";
}

TEST_F(Room2Test, TheFirstBattleMarksItsStart) {
    p.insert(kSetoffWatchman, 1);
    p.insert(kGuideFlies, 3);
    player().set_position(100, 500);
    tick();
    EXPECT_EQ(p.number(kWatchmanBattle), 1);
    EXPECT_EQ(p.number(kWatchmanB1Flag), 1);
    EXPECT_EQ(p.number(kGuideFlies), 4);
}

class Room19Test : public tower_fixture::TowerRoomTest {
protected:
    Room19Test() { in_room("19+"); }
};

// The second battle sets the first's key to won only when it is absent,
// and "watchman_battle" to 2 whether present or not.
TEST_F(Room19Test, TheSecondBattleKeepsAStoredFirstBattle) {
    for (const bool first_fought : {true, false}) {
        for (StoreKey k : {kWatchman2, kWatchman3, kTowerPrisonKeyGet, kWatchmanBattle}) p.remove(k);
        if (first_fought) {
            p.insert(kWatchman2, 3);
            p.insert(kWatchmanBattle, 1);
        }
        player().set_position(2500, 500);
        tick();
        EXPECT_EQ(p.number(kWatchman2), first_fought ? 3 : 2);
        EXPECT_EQ(p.number(kWatchmanBattle), 2);
        EXPECT_EQ(p.number(kTowerPrisonKeyGet), 1);
        EXPECT_FALSE(p.has(kWatchmanB2Flag)) << "changed, never inserted";
    }
}

// The key effects hide and the key markers at y 512 drop while the battle
// runs; they come back at its end.
TEST_F(Room19Test, TheKeyAndItsMarkersStepAsideDuringTheBattle) {
    Sprite& key = effect_of_type(kPickUpEffect);
    Sprite& marker = place(kMarkerList, 100, 512);
    set_value(marker, kMarkerKind, kMarkerKindKey);
    Sprite& other = place(kMarkerList, 100, 500);
    set_value(other, kMarkerKind, kMarkerKindKey);
    player().set_position(2500, 500);
    tick();
    EXPECT_FALSE(key.is_visible());
    EXPECT_EQ(marker.get_y(), 1152);
    EXPECT_EQ(other.get_y(), 500);
    p.set(kWatchman3, 2);
    tick();
    EXPECT_TRUE(key.is_visible());
    EXPECT_EQ(marker.get_y(), 512);
    EXPECT_EQ(other.exact_y, -140) << "every key marker goes up";
}

// The prison key is taken while "move1" is 31, once: with no key effect
// left, nothing is inserted.
TEST_F(Room19Test, ThePrisonKeyIsTakenInItsMoveState) {
    p.insert(kTowerPrisonKeyGet, 1);
    Sprite& key = effect_of_type(kPickUpEffect);
    Sprite& key_tile = tile("8", 94);
    tick();
    EXPECT_FALSE(is_destroyed(key));
    set_value(player(), kMotherMove1, kStateKeyScene);
    step();
    EXPECT_EQ(p.number(kTowerPrisonKeyFlag), 1);
    EXPECT_TRUE(is_destroyed(key_tile));
    frames.process_destroy_queue();
    p.remove(kTowerPrisonKeyFlag);
    step();
    EXPECT_FALSE(p.has(kTowerPrisonKeyFlag));
}

}  // namespace tower_watchman_test
