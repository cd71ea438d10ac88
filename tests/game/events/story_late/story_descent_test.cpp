#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace story_descent_test {

using story_middle_fixture::animation;

class DescentTest : public story_middle_fixture::StoryFixture {
protected:
    DescentTest() : StoryFixture("descent", run_story_descent, {{kPartList, {animation("Default", 1), animation("Omega", 1)}}}) {}

    Sprite& rocket(int x, int y, double counter = 0) {
        Sprite& r = place(kObject162List, x, y);
        set_value(r, kObject162Kind, kKindRocket);
        set_value(r, kObject162RocketCounter, counter);
        return r;
    }
    Sprite& enemy(int x, int y, double type = 40) {
        Sprite& e = place(kNpcList, x, y);
        set_value(e, kNpcType, type);
        return e;
    }
};

// The arena step starts a fight once the player is past the room's middle;
// the final room's step marks the first arrival.
struct RoomCase {
    const char* room;
    double number;
    double direction;
    bool paused;
    bool arena;
    bool final_room;
};
void PrintTo(const RoomCase& c, std::ostream* out) { *out << '"' << c.room << '"' << (c.paused ? " paused" : ""); }

class DescentRoomTest : public DescentTest, public ::testing::WithParamInterface<RoomCase> {};

// The room's first digit, the way of travel and the fight record's key; the
// arena step in rooms 2, 3, 5 and 6 while the game runs, never in the final
// room "10+" (whose first digit is 1).
TEST_P(DescentRoomTest, PublishesTheRoomAndHandsItToItsStep) {
    const RoomCase& c = GetParam();
    in_room(c.room);
    set_global(frames, kGlobalPause, c.paused ? 1 : 0);
    player_controller(frames).set_position(1280 + 10 * c.direction, 600);
    tick();
    EXPECT_EQ(frames.progress().has_key(std::string("descent_") + c.room + "_fight"), c.arena);
    EXPECT_EQ(p.has(kFinalBattle), c.final_room);
    // The final room uses global value 0 as scratch after it.
    if (!c.final_room) { EXPECT_EQ(global(frames, kGlobalCounter), c.number); }
    EXPECT_EQ(global(frames, kGlobalScratch37), c.direction);
    EXPECT_EQ(global_value(frames, kGlobalValueScratch24).get_string(), std::string("descent_") + c.room + "_fight");
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, DescentRoomTest,
    ::testing::Values(RoomCase{"1+", 1, 1, false, false, false}, RoomCase{"2+", 2, 1, false, true, false},
                      RoomCase{"3+", 3, -1, false, true, false}, RoomCase{"4+", 4, 1, false, false, false},
                      RoomCase{"5+", 5, 1, false, true, false}, RoomCase{"6+", 6, -1, false, true, false},
                      RoomCase{"6+", 6, -1, true, false, false}, RoomCase{"7+", 7, 1, false, false, false},
                      RoomCase{"10+", 1, 1, false, false, true}, RoomCase{"x+", 0, 1, false, false, false}));

// Room "1+" is a checkpoint on its first entry only, and the checkpoint
// already holds the mark of arrival.
TEST_F(DescentTest, TheFirstRoomSavesACheckpointOnlyOnItsFirstEntry) {
    entering("1+");
    tick();
    EXPECT_TRUE(p.has(kReachDescent));
    EXPECT_EQ(p.number(kReachDescent), 0);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    ASSERT_TRUE(std::filesystem::exists("data/point"));
    frames.slot_summary().load("data/point", kMaxSavedGameBytes);
    EXPECT_TRUE(slot_summary(frames).has(kReachDescent)) << "inserted before the save";

    std::filesystem::remove("data/point");
    set_global(frames, kGlobalSaveSlot, 3);
    tick();
    entering("1+");
    tick();
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 3);
}

struct OmegaCase {
    const char* room;
    int x;
    int y;
    float angle;
};

// One "Omega" per entry of rooms "1+", "4+", "7+" and "8+", none on the
// ticks after.
TEST_F(DescentTest, TheOmegaShowsOnEachEntryOfItsRooms) {
    p.insert(kReachDescent, 0);
    for (const OmegaCase& c : {OmegaCase{"1+", -294, 590, 0}, OmegaCase{"4+", -294, 590, 0},
                               OmegaCase{"7+", 1574, 1180, 180}, OmegaCase{"8+", -294, 200, 0}}) {
        frames.commit_new_instances();
        entering(c.room);
        tick();
        const std::vector<Sprite*> made_now = made(kPartList);
        ASSERT_EQ(made_now.size(), 1u) << c.room;
        EXPECT_EQ(made_now[0]->get_x(), c.x) << c.room;
        EXPECT_EQ(made_now[0]->get_y(), c.y) << c.room;
        EXPECT_EQ(made_now[0]->get_angle(), c.angle) << c.room;
        EXPECT_TRUE(made_now[0]->is_animation("Omega")) << c.room;
        EXPECT_EQ(layer_index_of(*made_now[0]), kLayerFront);
        frames.commit_new_instances();
        tick();
        EXPECT_TRUE(made(kPartList).empty()) << c.room << " only on entry";
    }
    for (const char* room : {"2+", "5+", "10+"}) {
        entering(room);
        tick();
        EXPECT_TRUE(made(kPartList).empty()) << room;
    }
}

// The nearest enemy by horizontal distance decides: the earlier one of two
// at the same distance. Here the first is above the rocket's home and the
// second below, at the same horizontal distance, 100 pixels away, so the
// closeness is 100 / 64 held at 1 and the rocket is aimed at its home.
TEST_F(DescentTest, TheNearestStirringEnemyDecidesTheRocketsSide) {
    in_room("9+");
    Sprite& r = rocket(500, 300);
    Sprite& above = enemy(400, 200);
    Sprite& below = enemy(600, 400);
    tick();
    EXPECT_EQ(value(r, kObject162RocketHomeY), 300);
    EXPECT_EQ(value(above, kNpcVariable), 100);
    EXPECT_EQ(value(below, kNpcVariable), 100);
    EXPECT_EQ(value(r, kObject162RocketSide), 1) << "the earlier of the two";
    EXPECT_EQ(value(r, kObject162RocketCloseness), 1);
    EXPECT_EQ(value(r, kObject162RocketTargetY), 300);

    // Nearer now, and below: the rocket is pushed down by the part of its
    // travel the enemy has closed in.
    below.set_position(520, 300);
    set_value(r, kObject162RocketTravel, 8);
    r.set_y(300);
    tick();
    EXPECT_EQ(value(r, kObject162RocketSide), 1) << "level with home counts as above";
    const double closeness = static_cast<double>(20.0f / 64.0f);
    EXPECT_DOUBLE_EQ(value(r, kObject162RocketCloseness), closeness);
    EXPECT_DOUBLE_EQ(value(r, kObject162RocketTargetY), 300 - (1 - closeness) * 40);
    EXPECT_DOUBLE_EQ(r.exact_y, 300 + (value(r, kObject162RocketTargetY) - 300) * 15 * frame_delta);

    below.set_position(520, 301);
    r.set_y(300);
    tick();
    EXPECT_EQ(value(r, kObject162RocketSide), -1);
    EXPECT_GT(value(r, kObject162RocketTargetY), 300);
}

TEST_F(DescentTest, WithoutStirringEnemiesARocketDriftsHome) {
    in_room("9+");
    Sprite& r = rocket(500, 300);
    enemy(500, 300, 42);
    tick();
    set_value(r, kObject162RocketHomeY, 340);
    tick();
    EXPECT_DOUBLE_EQ(r.exact_y, 300 + 40 * 15 * frame_delta);
    EXPECT_EQ(global(frames, kGlobalCounter), 9) << "the room number follows the props";
}

// A rocket whose counter reached 200 has left its pad: the story leaves it
// alone. Enemies of other types do not stir rockets.
TEST_F(DescentTest, ARocketOffItsPadIsLeftAlone) {
    in_room("9+");
    Sprite& flying = rocket(500, 300, 200);
    enemy(510, 300);
    set_value(flying, kObject162RocketHomeY, 100);
    tick();
    EXPECT_EQ(flying.exact_y, 300);
    EXPECT_EQ(value(flying, kObject162RocketHomeY), 100);
    EXPECT_EQ(value(flying, kObject162RocketCloseness), 0);
}

// A reach of 0 (value -64) would make the closeness NaN and the rocket's
// height NaN for good: the rocket is held at its home height instead.
TEST_F(DescentTest, AReachOfZeroHoldsTheRocketAtHome) {
    in_room("9+");
    Sprite& r = rocket(500, 300);
    set_value(r, kObject162RocketReach, -64);
    enemy(510, 290);
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(value(r, kObject162RocketCloseness), 1);
    EXPECT_EQ(value(r, kObject162RocketTargetY), 300);
    EXPECT_TRUE(std::isfinite(r.exact_y));
    EXPECT_EQ(r.exact_y, 300);
}

}  // namespace story_descent_test
