/*
 * Drives the arena fights through one number kept in the progress store under the room's name. The
 * tests plant that number just short of a mark, run one tick and check what the mark changed:
 * sounds, barriers, walls, camera, player control and the kill count. in_arena must come first,
 * because it builds the key that the record helpers use. The number rises by 1 in a tick of a
 * sixtieth of a second, and a mark that fires moves it on to a later value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "tests/game/events/story_late/descent_fixture.h"

namespace descent_arena_test {

class ArenaTest : public descent_fixture::DescentFixture {
protected:
    // The ids of the sounds these tests listen for: 98 is heard in the intro, 108 in both the
    // intro and the outro.
    ArenaTest() : DescentFixture({98, 108}) {}

    void in_arena(const char* arena, int player_x) {
        // For "2+" the key becomes "descent_2+_fight", so each room keeps its own record.
        room = std::string("descent_") + arena + "_fight";
        in_room(arena);
        player_controller(frames).set_position(player_x, 600);
    }
    double mark() { return frames.progress().get_number(room); }
    // Tells a fight that never started from one whose number happens to be low.
    bool recorded() { return frames.progress().has_key(room); }
    void set_mark(double k) { frames.progress().set_double(room, k); }
    // Inserts a new record, where set_mark changes one that is already there.
    void start_at(double k) { frames.progress().insert_double(room, k); }
    std::vector<Sprite*> barriers() { return of_type(kEffectsList, kEffectsType, kArenaBarrierEffect); }
    std::vector<Sprite*> walls() { return of_type(kSolidBlockList, kSolidBlockTag, kSolidBlockArenaWall); }
    Sprite& dead_enemy() {
        Sprite& npc = place(kNpcList, 100, 100);
        set_value(npc, kNpcHealth, 0);
        // The kill count takes in a dead enemy at -210; the countdown test shows that one at -209
        // is left out.
        set_value(npc, kNpcVulnerable, -210);
        return npc;
    }
    // Both values must be set, so a false result may mean that only one was dropped. Tests of a
    // full handback therefore check player_released too.
    bool player_held() {
        return value(player_controller(frames), kMotherCutscene) == kInCutscene &&
               value(reference_object(frames), kReferenceCameraHeld) == 1;
    }
    // Control and the camera both handed back.
    bool player_released() {
        return value(player_controller(frames), kMotherCutscene) == 0 &&
               value(reference_object(frames), kReferenceCameraHeld) == 0;
    }

    std::string room;
};

struct CrossingCase {
    const char* room;
    int x;
    bool starts;
    double slide_x;
};

// The player must be past the middle, x 1280, in the room's way of travel.
TEST_F(ArenaTest, TheCrossingIsStrictAndHoldsThePlayer) {
    // Rooms "2+" and "5+" are crossed rightward, "3+" and "6+" leftward, so 1000 and 1500 in the
    // last two cases are still short of the middle. A start slides the camera 640 beyond 1280 in
    // the way of travel: to 1920 or to 640.
    for (const CrossingCase& c : {CrossingCase{"2+", 1280, false, 0}, CrossingCase{"2+", 1281, true, 1920},
                                  CrossingCase{"3+", 1280, false, 0}, CrossingCase{"3+", 1279, true, 640},
                                  CrossingCase{"5+", 1000, false, 0}, CrossingCase{"6+", 1500, false, 0}}) {
        // Every case starts from no record, no slide and a free player, so nothing carries over
        // from the case before. The animation lock is set to 1 so that a start has something to
        // clear.
        frames.progress().clear();
        set_value(camera(frames), kScrollSlideX, 0);
        set_value(player_controller(frames), kMotherCutscene, 0);
        set_value(player_controller(frames), kMotherAniLock, 1);
        in_arena(c.room, c.x);
        step();
        EXPECT_EQ(recorded(), c.starts) << c.room << " at " << c.x;
        EXPECT_EQ(player_held(), c.starts) << c.room;
        EXPECT_EQ(value(player_controller(frames), kMotherAniLock), c.starts ? 0 : 1) << "held, its animation free";
        EXPECT_EQ(value(camera(frames), kScrollSlideX), c.slide_x) << c.room;
        if (c.starts) { EXPECT_DOUBLE_EQ(mark(), 1 + 60 * level_frame::kTick) << "the intro starts at once"; }
    }
}

// Each mark of the intro fires once, in the first tick inside its window;
// then the fight runs with its room's kill target.
TEST_F(ArenaTest, TheIntroClosesTheRoomAndStartsTheSpawns) {
    in_arena("2+", 1400);
    start_at(39.5);
    set_global(frames, kGlobalPanDivisor, 1);
    // Already in the layer before the barriers are made, so the index check below shows that they
    // are put beneath what is there.
    const Sprite& in_front = place(kPartList, 0, 0, kLayerFront);
    step_made_quietly(-1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{98, 0.45, -4}, {108, 1.45, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "both asked for at x 0";
    // The tick took 39.5 to 40.5, inside the window, and firing moved the number to 50, out of the
    // window's reach.
    EXPECT_EQ(mark(), 50);
    ASSERT_EQ(barriers().size(), 4u);
    ASSERT_EQ(walls().size(), 2u);
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(barriers()[3]->get_x(), 48);
    EXPECT_EQ(barriers()[3]->get_y(), 596);
    for (const Sprite* b : barriers()) EXPECT_EQ(layer_index_of(*b), kLayerFront);
    for (const Sprite* b : barriers()) EXPECT_LT(b->get_index_in_layer(), in_front.get_index_in_layer()) << "behind";
    EXPECT_EQ(barriers()[0]->get_animation_name(), "Default2");
    EXPECT_EQ(barriers()[0]->get_frame(), 74);
    EXPECT_EQ(barriers()[0]->get_scaled_width(), 0) << "scaled in from nothing";
    EXPECT_EQ(walls()[0]->get_x(), 64);
    EXPECT_EQ(walls()[0]->get_y(), 496);
    EXPECT_EQ(walls()[0]->get_height(), 128);
    for (const Sprite* wall : walls()) EXPECT_EQ(layer_index_of(*wall), kLayerFront);
    EXPECT_EQ(walls()[1]->get_width(), 256);
    // From 50, a hundred ticks reach 150, where the last intro mark fires and leaves the number at
    // 160.
    for (int t = 0; t < 100; ++t) step();
    EXPECT_EQ(barriers().size(), 4u) << "made once";
    EXPECT_EQ(mark(), 160);
    EXPECT_FALSE(player_held());
    EXPECT_TRUE(player_released());
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 1280) << "brought back to the middle";
    EXPECT_TRUE(flag(frames, LevelFlag::kDescentSpawns));
    EXPECT_EQ(w.number(kDescentKills), 4);
}

struct KillCase {
    const char* room;
    double kills;
};

TEST_F(ArenaTest, EachRoomHasItsKillTarget) {
    for (const KillCase& c : {KillCase{"2+", 4}, KillCase{"3+", 3}, KillCase{"5+", 4}, KillCase{"6+", 4}}) {
        // Without this the target left by the room before could satisfy the check, as three of the
        // rooms share the value 4.
        w.remove(kDescentKills);
        in_arena(c.room, 1280);
        start_at(149);
        step();
        EXPECT_EQ(mark(), 160) << c.room;
        EXPECT_EQ(w.number(kDescentKills), c.kills) << c.room;
    }
}

// A tick that carries the timeline over a whole window skips its mark.
TEST_F(ArenaTest, ALongTickSkipsAWholeWindow) {
    in_arena("3+", 1000);
    start_at(39);
    // Twelve sixtieths at once take the number from 39 to 51, past the window that 40.5 falls in.
    frame_delta = 12.0 / 60;
    step();
    frame_delta = level_frame::kTick;
    EXPECT_DOUBLE_EQ(mark(), 51);
    // Sprites made in the tick are brought into the lists first, so that the empty checks would
    // notice them.
    frames.commit_new_instances();
    EXPECT_TRUE(barriers().empty());
    EXPECT_TRUE(walls().empty());
}

// Kills past the target shorten the countdown; at -50 the spawns stop and
// the outro starts.
TEST_F(ArenaTest, ExtraKillsShortenTheEndCountdown) {
    in_arena("2+", 1400);
    start_at(160);
    set_flag(frames, LevelFlag::kDescentSpawns, true);
    w.insert(kDescentKills, 1);
    w.insert(kDescentSpawnState, 1);
    Sprite& first = dead_enemy();
    Sprite& second = dead_enemy();
    Sprite& spared = dead_enemy();
    set_value(spared, kNpcNotEnemy, 1);
    Sprite& hurt = dead_enemy();
    set_value(hurt, kNpcVulnerable, -209);
    step();
    // The count starts at 1, the two plain dead enemies bring it to -1, and the countdown takes
    // one more in the same tick. The spared and the hurt enemy change nothing.
    EXPECT_DOUBLE_EQ(w.number(kDescentKills), -1 - 1);
    // The counted enemies go before the loop, so that the ticks that follow measure the countdown
    // alone.
    first.destroy();
    second.destroy();
    frames.process_destroy_queue();
    int ticks = 0;
    // The limit of 100 makes a countdown that never ends fail the test instead of hanging it.
    while (w.has(kDescentKills) && ticks < 100) {
        step();
        ++ticks;
    }
    EXPECT_EQ(ticks, 48) << "from -2 down to -50";
    EXPECT_FALSE(w.has(kDescentSpawnState));
    EXPECT_FALSE(flag(frames, LevelFlag::kDescentSpawns));
    EXPECT_EQ(mark(), 201) << "the outro starts in the same tick";
}

// Jumps from mark to mark instead of playing the outro through: each set_mark lands one tick short
// of the next one, apart from the step back to 45, which lets the intro build the barriers and
// walls the outro must remove.
TEST_F(ArenaTest, TheOutroOpensTheRoomAndFinishesTheRecord) {
    in_arena("2+", 1500);
    // Differs from both 1280 and 1920, so the slide checked near the end can only match by way of
    // this limit.
    set_value(camera(frames), kScrollLeft, 1600);
    start_at(200);
    step();
    frames.commit_new_instances();
    EXPECT_TRUE(player_held()) << "held again through the outro's first marks";
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 1920);
    // The room as the intro closed it.
    set_mark(45);
    step();
    frames.commit_new_instances();
    set_mark(249);
    // The replayed intro mark shakes the camera too, so the shake is zeroed to show that the 15
    // below comes from the outro.
    set_value(camera(frames), kScrollShake, 0);
    set_global(frames, kGlobalPanDivisor, 1);
    step_made_quietly(-1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{108, 1.45, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    for (Sprite* b : barriers()) EXPECT_EQ(value(*b, kEffectsResize), -900);
    const double pulse = value(*barriers()[0], kBarrierPulse);
    step();
    EXPECT_EQ(value(*barriers()[0], kBarrierPulse), pulse) << "a dissolving barrier pulses no more";
    set_mark(309);
    step();
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 1600) << "the camera's left limit";
    // One tick makes 350, the last mark, which stores 400 as the finished value.
    set_mark(349);
    step();
    EXPECT_EQ(mark(), 400);
    EXPECT_FALSE(player_held());
    EXPECT_TRUE(player_released());
    EXPECT_EQ(walls().size(), 0u);
}

// A finished arena stays idle; the working keys go on every entry.
TEST_F(ArenaTest, AFinishedRecordLeavesTheRoomIdle) {
    in_arena("5+", 1500);
    start_at(400);
    // Planted before the room is entered again, so their removal belongs to that entry although
    // the record is already finished.
    w.insert(kDescentKills, 2);
    w.insert(kDescentSpawnState2, 1);
    entering("5+");
    step();
    EXPECT_FALSE(w.has(kDescentKills));
    EXPECT_FALSE(w.has(kDescentSpawnState2));
    for (int t = 0; t < 20; ++t) step();
    EXPECT_EQ(mark(), 400);
    EXPECT_FALSE(player_held());
}

// The barriers scale in over 0.2 s and pulse round twice their image size.
TEST_F(ArenaTest, BarriersGrowInAndPulse) {
    in_arena("3+", 1000);
    start_at(45);
    // The pulse starts at r(360), here at its top.
    random_seed = level_frame::seed_for({{360, 359}});
    step();
    frames.commit_new_instances();
    ASSERT_EQ(barriers().size(), 1u);
    Sprite& barrier = *barriers()[0];
    EXPECT_EQ(value(barrier, kBarrierPulse), 359);
    EXPECT_EQ(barrier.get_x(), 100);
    EXPECT_EQ(walls().size(), 1u);
    step();
    EXPECT_NEAR(value(barrier, kBarrierScale), 5 * level_frame::kTick, 1e-9) << "a twelfth grown";
    EXPECT_NEAR(value(barrier, kBarrierPulse), 359 + 6 - 360, 1e-9) << "6 degrees on, wrapped";
    // The scale grows by a twelfth a tick and is full after twelve, so 14 ticks in all also show
    // that it stops at 1.
    for (int t = 0; t < 13; ++t) step();
    EXPECT_EQ(value(barrier, kBarrierScale), 1);
    EXPECT_LT(value(barrier, kBarrierPulse), 360);
    const double s = sin_degrees(value(barrier, kBarrierPulse));
    // The pulse stands at 5 + 13 * 6 = 83 degrees here, so the width is about 5.96 over twice the
    // image's, and the height, taken at 173 degrees, about 0.73 over.
    EXPECT_NEAR(barrier.get_scaled_width(), 2 * barrier.get_image_width() + 6 * s, 0.01);
    const double c = sin_degrees(value(barrier, kBarrierPulse) + 90);
    EXPECT_NEAR(barrier.get_scaled_height(), 2 * barrier.get_image_height() + 6 * c, 0.01) << "a quarter turn ahead";
}

}  // namespace descent_arena_test
