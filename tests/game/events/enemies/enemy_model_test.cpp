/*
 * Checks how enemies are set up, switched on near the view and kept away after a kill. Set-up
 * gives an enemy its id and a memory key made from its type, rounded start position, area and
 * room, and a counter under that key decides whether it comes back. The tests write 1 there for a
 * kill, age_enemy_memories raises or drops it on a room entry, and the next set-up reads it.
 * enter_room() plays these steps in the order the memory depends on, set-up before ageing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_test_support.h"

namespace enemy_model_test {

using namespace enemy_test;

class EnemyModelTest : public ::testing::Test, public EnemyFixture {
public:
    Sprite* enemy(double x, double y, double type = 5) {
        Sprite* e = add(create_NPC(0, 0), 2);
        e->set_position(x, y);
        set_value(*e, kNpcType, type);
        return e;
    }

    // A room entry as the room switch and the gameplay groups make it: ids
    // from 1, the set-up of the room's enemies, then the ageing of the
    // memories. Returns the room's enemies after their set-up.
    std::vector<Sprite*> enter_room(const std::string& room, const std::vector<std::pair<double, double>>& placed) {
        // The previous room's enemies go.
        frames.process_destroy_queue();
        ObjectList& npcs = frames.list(kNpcList);
        // The list counts from 1 and shrinks with each disposal, so the first instance is taken
        // until none is left.
        while (!npcs.empty()) {
            frames.dispose_instance(npcs.instance(1));
        }
        enter("blocky", room);
        set_global(frames, kGlobalIdCounter, 0);
        // Ageing works only while this is 0, so it is cleared before the set-up and raised again
        // once the memories have aged.
        set_global(frames, kGlobalRoomStarted, 0);
        // An enemy that its memory sends away is still returned, marked as destroyed, so a test
        // can look at it until the next entry clears the queue.
        std::vector<Sprite*> made;
        for (const auto& [x, y] : placed) {
            made.push_back(enemy(x, y));
        }
        for (Sprite* e : made) {
            update_each_enemy(frames, *e);
        }
        age_enemy_memories(frames);
        set_global(frames, kGlobalRoomStarted, 1);
        return made;
    }

    Hashtable& counters() { return keyed_counter(frames).table(); }
};

// ---------------------------------------------------------------------------
// Activation: the view (1280 x 720 from the reference object's corner) grown
// by half the enemy's scaled size, 64 x 64 here, on each side.

struct ActivationCase {
    double x;
    double y;
    bool onscreen;
};

TEST_F(EnemyModelTest, EnemiesNearTheViewAreActiveUpToTheEdgesOfTheGrownBox) {
    view->set_position(100, 50);
    // With the view at (100, 50) and 32 added on each side, the box runs from 68 to 1412 across
    // and from 18 to 802 down. The left and top edges count as inside, the right and bottom ones
    // do not.
    const std::vector<ActivationCase> cases = {
        {68, 18, true},         {67.5, 400, false},     {400, 17.9, false},      {1411.99, 801.99, true},
        {1412, 400, false},     {400, 802, false},      {700, 400, true},        {-500, 400, false},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
        Sprite* e = enemy(c.x, c.y);
        activate_onscreen_enemies(frames);
        EXPECT_EQ(value(*e, kNpcOnScreen), c.onscreen ? 1.0 : 0.0);
        frames.dispose_instance(e);
    }
}

TEST_F(EnemyModelTest, TheGrownBoxFollowsTheEnemysScaledSize) {
    view->set_position(0, 0);
    // Half of 256 is 128, so this enemy's box starts at -128 and holds x -100; half of 64 moves
    // the edge only to -32.
    Sprite* big = enemy(-100, 300);
    big->set_width(256);
    Sprite* small = enemy(-100, 300);
    small->set_width(64);
    activate_onscreen_enemies(frames);
    EXPECT_EQ(value(*big, kNpcOnScreen), 1.0);
    EXPECT_EQ(value(*small, kNpcOnScreen), 0.0);
}

// ---------------------------------------------------------------------------
// Set-up.

TEST_F(EnemyModelTest, SetUpGivesIdsPositionsAndTheMemoryKey) {
    set_global(frames, kGlobalIdCounter, 4);
    Sprite* e = enemy(2319.5, 543.5);
    update_each_enemy(frames, *e);
    EXPECT_EQ(value(*e, kNpcId), 5.0);
    EXPECT_EQ(global(frames, kGlobalIdCounter), 5.0);
    EXPECT_EQ(value(*e, kNpcX), 2319.5);
    EXPECT_EQ(value(*e, kNpcY), 543.5);
    EXPECT_EQ(value(*e, kNpcSet), kEnemySetUp);
    EXPECT_EQ(string(*e, kNpcStrStartPos), "2320+544") << "halves go up";
    EXPECT_EQ(string(*e, kNpcStrMemory), "enemy-5-2320-544-blocky-10+");
    EXPECT_TRUE(counters().has_key("enemy-5-2320-544-blocky-10+"));
    EXPECT_EQ(counters().get_number("enemy-5-2320-544-blocky-10+"), 0.0);
    EXPECT_FALSE(is_destroyed(*e));

    // Halves go up below zero too: -10.5 becomes -10, and -3.2 becomes -3. The minus signs follow
    // the key's own dashes, and the type keeps its fraction.
    Sprite* negative = enemy(-10.5, -3.2, 12.5);
    update_each_enemy(frames, *negative);
    EXPECT_EQ(string(*negative, kNpcStrMemory), "enemy-12.5--10--3-blocky-10+");
}

TEST_F(EnemyModelTest, AKeyHolderGetsAMarkerUntilItsKeyIsTaken) {
    Sprite* holder = enemy(100, 200);
    // The first entry of the data decides: "1,4" makes a key holder, while the 1 in second place
    // of "2,1" does not.
    set_string(*holder, kNpcStrData, "1,4");
    Sprite* plain = enemy(300, 200);
    set_string(*plain, kNpcStrData, "2,1");
    update_each_enemy(frames, *holder);
    update_each_enemy(frames, *plain);
    ASSERT_EQ(frames.new_instances.size(), 1u);
    FrameObject* marker = frames.new_instances.back();
    EXPECT_EQ(marker->type_id, kEffectsList);
    EXPECT_EQ(marker->layer, &frames.layer(6));
    EXPECT_EQ(value(*marker, kEffectsType), 9.0);
    EXPECT_EQ(value(*marker, kEffectsMoveDir), value(*holder, kNpcId));

    // The key joins area, room and start position with plus signs; the double plus is the end of
    // room "10+" followed by the separator.
    progress(frames).table().insert_double("keymaster+blocky+10++100+200", 1);
    Sprite* again = enemy(100, 200);
    set_string(*again, kNpcStrData, "1");
    update_each_enemy(frames, *again);
    EXPECT_EQ(frames.new_instances.size(), 1u) << "the key is taken: no marker";
    EXPECT_EQ(value(*again, kNpcSet), kEnemySetUp);
}

// ---------------------------------------------------------------------------
// The kill memory across room entries.

struct RespawnCase {
    const char* name;
    std::vector<std::string> rooms_after_kill;  // the last one is the enemy's room
    bool back;
    double counter;  // afterwards
};

TEST_F(EnemyModelTest, AKilledEnemyStaysAwayForOneVisitAfterOneOtherRoom) {
    const std::string key = "enemy-5-640-480-blocky-10+";
    // Straight back, set-up still finds the 1 of the kill, lets the enemy live, and the counter
    // ends at 0. One other room ages it to 2, which keeps the enemy away for a visit that ends
    // with the counter at 1, so the entry after that counts as a straight return. A second other
    // room drops the 2 altogether, and the enemy starts afresh.
    const std::vector<RespawnCase> cases = {
        {"straight back", {"10+"}, true, 0},
        {"one room elsewhere", {"11+", "10+"}, false, 1},
        {"two rooms elsewhere", {"11+", "12+", "10+"}, true, 0},
        {"one room elsewhere, then straight back twice", {"11+", "10+", "10+"}, true, 0},
    };
    for (const RespawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        counters().clear();
        enter_room("10+", {{640, 480}});
        counters().set_double(key, 1);  // the enemy dies
        Sprite* last = nullptr;
        for (const std::string& room : c.rooms_after_kill) {
            const std::vector<Sprite*> made = enter_room(room, room == "10+" ? std::vector<std::pair<double, double>>{{640, 480}}
                                                                             : std::vector<std::pair<double, double>>{});
            last = made.empty() ? nullptr : made[0];
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(!is_destroyed(*last), c.back);
        EXPECT_EQ(value(*last, kNpcSet), c.back ? kEnemySetUp : kEnemyRemembered);
        EXPECT_EQ(counters().get_number(key), c.counter);
    }
}

TEST_F(EnemyModelTest, EnemiesSharingAPositionShareTheirMemoryAndLivingOnesAreNeverAged) {
    // (640.4, 479.6) rounds to (640, 480), so both enemies build the same key and read the same
    // counter.
    enter_room("10+", {{640, 480}, {640.4, 479.6}});
    counters().set_double("enemy-5-640-480-blocky-10+", 1);  // one of the two dies
    counters().insert_double("story-counter", 0);
    enter_room("11+", {{50, 50}});
    const std::vector<Sprite*> both = enter_room("10+", {{640, 480}, {640.4, 479.6}});
    EXPECT_TRUE(is_destroyed(*both[0]));
    EXPECT_TRUE(is_destroyed(*both[1]));
    EXPECT_EQ(counters().get_number("enemy-5-50-50-blocky-11+"), 0.0) << "a living enemy's counter stays 0";
    EXPECT_TRUE(counters().has_key("story-counter"));
}

TEST_F(EnemyModelTest, TheMemoryAgesOnlyOnARoomEntryTick) {
    counters().insert_double("enemy-a", 1);
    // The room has already started here, so this call changes nothing; with the flag at 0 the same
    // call takes 1 to 2, and the next one removes the entry.
    age_enemy_memories(frames);
    EXPECT_EQ(counters().get_number("enemy-a"), 1.0);
    set_global(frames, kGlobalRoomStarted, 0);
    age_enemy_memories(frames);
    EXPECT_EQ(counters().get_number("enemy-a"), 2.0);
    age_enemy_memories(frames);
    EXPECT_FALSE(counters().has_key("enemy-a"));
}

}  // namespace enemy_model_test
