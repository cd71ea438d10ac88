/*
 * Checks timed spawns in the final area: a clock kept in world keys counts seconds, and on
 * reaching an entry's second for the current room a marker or an enemy is made. Each test picks
 * the room, puts the clock just short of an entry and runs one tick, so that the tick itself
 * crosses the threshold. It then reads the new sprites, the clock and the waiting flag. The clock
 * must be set before the step, because spawning and counting happen in the same tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "tests/game/events/final_area/final_area_fixture.h"

namespace descent_spawns_test {

class DescentTest : public final_area_fixture::FinaleFixture {
protected:
    // The level's own NPC, which has health, is not in these rooms.
    DescentTest() {
        set_flag(frames, LevelFlag::kDescentSpawns, true);
        // Destroying only queues the sprites, so the queue is processed here; otherwise the
        // level's living NPC could hold a waiting clock.
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        frames.process_destroy_queue();
    }
    void clock_at(double seconds, double waiting = 0) {
        w.insert(kDescentSpawnState, seconds);
        w.insert(kDescentSpawnState2, waiting);
    }
    double clock() { return w.number(kDescentSpawnState); }
    bool waiting() { return w.number(kDescentSpawnState2) == 1; }
};

TEST_F(DescentTest, TheClockCountsSecondsAndStopsAt200) {
    in_room("9+");
    step_made(kNpcList);
    EXPECT_DOUBLE_EQ(clock(), 1.0 / 60) << "inserted at 0, then counted";
    // One tick takes 199.99 to about 200.007, past the limit without being cut back to it, and the
    // next step then leaves it unchanged.
    w.set(kDescentSpawnState, 199.99);
    EXPECT_TRUE(step_made(kNpcList).empty()) << "a room outside the table runs only the clock";
    EXPECT_DOUBLE_EQ(clock(), 199.99 + 1.0 / 60);
    step();
    EXPECT_DOUBLE_EQ(clock(), 199.99 + 1.0 / 60);
}

// Room "2+": the first marker at 0.3 s holds the clock until no marker and
// no living enemy is left; the clock then runs in the tick that sees it.
TEST_F(DescentTest, AWaitingEntryHoldsTheClockUntilTheRoomIsClear) {
    in_room("2+");
    // One tick of 1/60 s moves 0.29 to about 0.307, just over the entry's 0.3. The entry then adds
    // 1 to the clock, which gives the 1.307 expected below.
    clock_at(0.29);
    const std::vector<Sprite*> markers = step_made(kObject162List);
    ASSERT_EQ(markers.size(), 1u);
    const Sprite& m = *markers[0];
    EXPECT_EQ(value(m, kObject162Kind), kKindAlienController);
    EXPECT_EQ(value(m, kObject162PortalSnapStep), 1);
    EXPECT_EQ(value(m, kObject162RiderScale), 0.75);
    EXPECT_EQ(value(m, kObject162PortalNpcKind), 1);
    EXPECT_FALSE(m.is_visible());
    EXPECT_EQ(layer_index_of(m), kLayerSprites);
    EXPECT_EQ((std::vector<int>{m.get_x(), m.get_y()}), (std::vector<int>{992, 524}));
    EXPECT_DOUBLE_EQ(clock(), 0.29 + 1.0 / 60 + 1);
    EXPECT_TRUE(waiting());
    const double held = clock();

    step();
    EXPECT_EQ(clock(), held) << "the marker is pending";
    each_instance(frames, kObject162List, [](Sprite& o) { o.destroy(); });
    frames.process_destroy_queue();
    Sprite& enemy = place(kNpcList, 900, 600);
    set_value(enemy, kNpcHealth, 10);
    // This NPC keeps its health of 10 to the end, so the clock's release shows that kNpcNotEnemy
    // takes it out of the count.
    Sprite& block = place(kNpcList, 900, 600);
    set_value(block, kNpcHealth, 10);
    set_value(block, kNpcNotEnemy, 1);
    step();
    EXPECT_EQ(clock(), held) << "a living enemy from anywhere keeps it waiting";
    set_value(enemy, kNpcHealth, 0);
    step();
    EXPECT_FALSE(waiting()) << "what is no enemy does not count";
    EXPECT_DOUBLE_EQ(clock(), held + 1.0 / 60);
}

struct EnemyCase {
    const char* room;
    double at;
    int x;
    int y;
    double speed;
    double health;
    // Direction and variable are compared only in rows where variable is 1.
    double direction;
    double variable;
};

TEST_F(DescentTest, EnemiesComeAtTheirSecondOnce) {
    for (const EnemyCase& c : {EnemyCase{"2+", 2.99, 992, 624, 700, 250, 1, 0},
                               EnemyCase{"6+", 15.99, 560, 560, 800, 100, -1, 1}}) {
        // Clearing drops the previous row's clock and waiting flag, but also the kFinale key the
        // fixture inserted, so that key is put back before the room runs.
        w.table().clear();
        w.insert(kFinale, 1);
        in_room(c.room);
        clock_at(c.at);
        const std::vector<Sprite*> made_now = step_made(kNpcList);
        ASSERT_EQ(made_now.size(), 1u) << c.room;
        const Sprite& npc = *made_now[0];
        EXPECT_EQ(value(npc, kNpcType), kFinaleEnemyFirst);
        EXPECT_EQ(npc.get_x(), c.x);
        EXPECT_EQ(npc.get_y(), c.y);
        EXPECT_EQ(layer_index_of(npc), kLayerCollisions);
        EXPECT_EQ(value(npc, kNpcMaxSpeed), c.speed);
        EXPECT_EQ(value(npc, kNpcMaxHealth), c.health);
        if (c.variable == 1) {
            EXPECT_EQ(value(npc, kNpcDirection), c.direction);
            EXPECT_EQ(value(npc, kNpcVariable), c.variable);
        }
        // For the first row 2.99 becomes about 3.007 and then 4.007. The added second carries the
        // clock beyond the entry, so the next tick makes nothing.
        EXPECT_DOUBLE_EQ(clock(), c.at + 1.0 / 60 + 1);
        EXPECT_FALSE(waiting());
        EXPECT_TRUE(step_made(kNpcList).empty()) << "once";
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        frames.process_destroy_queue();
    }
}

// Room "2+"'s marker at 11 s moves the clock on by 3; room "5+"'s markers
// keep the scale a new marker has.
TEST_F(DescentTest, MarkersStepTheClockAndKeepTheirScaleWhereTheTableGivesNone) {
    in_room("2+");
    clock_at(10.99);
    ASSERT_EQ(step_made(kObject162List).size(), 1u);
    EXPECT_DOUBLE_EQ(clock(), 10.99 + 1.0 / 60 + 3);
    EXPECT_FALSE(waiting());

    // The second half needs a fresh clock, and kFinale has to be inserted again after the clear.
    w.table().clear();
    w.insert(kFinale, 1);
    in_room("5+");
    clock_at(1.99);
    const std::vector<Sprite*> markers = step_made(kObject162List);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(value(*markers[0], kObject162PortalNpcKind), 7);
    EXPECT_EQ(value(*markers[0], kObject162RiderScale), 0);
    EXPECT_EQ((std::vector<int>{markers[0]->get_x(), markers[0]->get_y()}), (std::vector<int>{592, 384}));
}

}  // namespace descent_spawns_test
