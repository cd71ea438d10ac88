// The tag-team fight's routines: where they run, a fighter's state ended,
// an arc started, smoke at the actor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/object233.h"
#include "level_frame_support.h"

namespace corner_routines_test {

using level_test::LevelFixture;

// Runs the fight's routines through call_routine, by default in the room where they act. Fighters
// and bodies are placed as real objects and found by the routines through the numbers stored in
// them, so a test must set those numbers before the call.
class CornerTest : public ::testing::Test, public LevelFixture {
protected:
    CornerTest() { in_room("house", "25+"); }

    // Area and room are two separate strings of the level controller, and both must match: room
    // 25+ of another area does not count.
    void in_room(const std::string& area, const std::string& room) {
        set_string(level_controller(frames), kLevelControllerStrArea, area);
        set_string(level_controller(frames), kLevelControllerStrRoom, room);
    }

    // Value 0 is the fighter's number, which the routines' first argument picks.
    Sprite& fighter(double number) {
        Sprite& c = put(create_N_Corner);
        set_value(c, 0, number);
        return c;
    }
};

// The body runs once for each place that holds: smoke counts the runs.
TEST_F(CornerTest, TheRoutinesRunOnceInTheHouseRoomAndOnceInTheExtraRooms) {
    // The actor's id 2 is the argument the smoke routine gets below, and its place is where the
    // puffs must appear.
    Sprite& actor = put(create_Demo, 300, 400);
    set_value(actor, kDemoId, 2);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::size_t runs;
    };
    // The house room and the selected extra each give one run, so both together give two. The
    // cases with a group closed also select the extra, which shows that the closed group stops
    // both places.
    const std::vector<Case> cases = {
        {"house room", [] {}, 1},
        {"both", [&] { working(frames).insert(kSelectedExtra, 1); }, 2},
        {"extra only", [&] { in_room("house", "24+"); working(frames).insert(kSelectedExtra, 1); }, 1},
        {"elsewhere", [&] { in_room("isi", "25+"); }, 0},
        {"fight off", [&] { close(LevelFlag::kTagteamFight); working(frames).insert(kSelectedExtra, 1); }, 0},
        {"gameplay off", [&] { close(LevelFlag::kGameplay); working(frames).insert(kSelectedExtra, 1); }, 0},
        {"level groups off", [&] { close(LevelFlag::kLevelGroups); working(frames).insert(kSelectedExtra, 1); }, 0},
    };
    // Everything a former case may have changed is put back before arrange runs: the groups open,
    // the room the house's, the extra gone. The commit takes the earlier puffs out of the count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.level_group_flags.fill(1);
        in_room("house", "25+");
        working(frames).remove(kSelectedExtra);
        frames.commit_new_instances();
        c.arrange();
        call_routine<kNpcList, kCornerList, kDemoList>(frames, kSpawnCornerSmoke, 2);
        const std::vector<Sprite*> smoke = made(kEffectsList);
        ASSERT_EQ(smoke.size(), c.runs);
        for (const Sprite* puff : smoke) {
            EXPECT_EQ(puff->get_animation_name(), "Smoke 1");
            EXPECT_EQ(puff->x, 300);
            EXPECT_EQ(puff->y, 400);
            EXPECT_EQ(layer_of(*puff), kLayerSprites);
        }
    }
}

// Slots 1 to 20 are filled with 7 so that the edges of the cleared range show: 9 to 13 become 0,
// while 8 and 14 keep their 7. Slot 15 gets -1, for which the routine draws a new wait.
TEST_F(CornerTest, EndingAStateClearsItsCountersAndWakesTheBody) {
    Sprite& one = fighter(1);
    Sprite& two = fighter(2);
    for (Sprite* c : {&one, &two}) {
        for (int k = 0; k < 20; ++k) set_value(*c, k + 1, 7);
        set_value(*c, 15, -1);
    }
    // A body belongs to a fighter by its type, -2000 less the fighter's number, so -2001 goes with
    // fighter 1 and must react while -2002 must not.
    Sprite& body = put(create_NPC);
    set_value(body, kNpcType, -2001);
    Sprite& other_body = put(create_NPC);
    set_value(other_body, kNpcType, -2002);
    call_routine<kCornerList>(frames, kSetCornerState, 1);

    for (int k = 9; k <= 13; ++k) EXPECT_EQ(value(one, k), 0.0) << k;
    EXPECT_EQ(value(one, 8), 7.0);
    EXPECT_EQ(value(one, 14), 7.0);
    EXPECT_TRUE(in_range(value(one, 15), 10, 39)) << "an idle wait";
    EXPECT_EQ(value(two, 9), 7.0) << "the other fighter is left alone";
    EXPECT_EQ(value(body, kNpcEnabled), 1.0);
    EXPECT_EQ(value(body, kNpcDecelerate), 5000.0);
    EXPECT_EQ(value(other_body, kNpcDecelerate), 2000.0);

    // A wait under way stays.
    set_value(one, 15, 4);
    // With 4 in slot 15 instead of -1 there is a wait to keep, so no new one is drawn.
    call_routine(frames, kSetCornerState, 1);
    EXPECT_EQ(value(one, 15), 4.0);
}

TEST_F(CornerTest, AnArcTakesItsPointsAndItsModeMovesTheControlPoint) {
    struct Case {
        double mode;
        double control_x;
        double control_y;
    };
    // The arc runs from 100, 20 to 400, 30 with 70, 80 given as control point. Mode 0 takes that
    // point as it is. Mode 1 puts its x halfway, (100 + 400) / 2 = 250, and keeps the 80. Mode 2
    // also replaces the y: -275 is 300 less than 25, the middle of 20 and 30.
    const std::vector<Case> cases = {{0, 70, 80}, {1, 250, 80}, {2, 250, -275}};
    Sprite& one = fighter(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Slots 7 and 17 get other values before each call, since the 0 expected in both would
        // otherwise also hold if the routine left them alone.
        set_value(one, 7, 0.5);
        set_value(one, 17, 1);
        // After the fighter's number come slot 8, then slots 1 to 6 in order as three points, then
        // the mode.
        call_routine<kDemoList>(frames, kSetCornerMove, 1, 2.5, 100, 20, 400, 30, 70, 80, c.mode);
        EXPECT_EQ(value(one, 7), 0.0);
        EXPECT_EQ(value(one, 8), 2.5);
        EXPECT_EQ(value(one, 1), 100.0);
        EXPECT_EQ(value(one, 2), 20.0);
        EXPECT_EQ(value(one, 3), 400.0);
        EXPECT_EQ(value(one, 4), 30.0);
        EXPECT_EQ(value(one, 5), c.control_x);
        EXPECT_EQ(value(one, 6), c.control_y);
        EXPECT_EQ(value(one, 17), 0.0);
    }
}

}  // namespace corner_routines_test
