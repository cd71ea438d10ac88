/*
 * Checks how one enemy row of the room data becomes an NPC sprite, or nothing. The fixture writes
 * a single row, points the frame at it, runs spawn_enemy_row and returns what was made, so a test
 * varies only the row and the state around it. That state is the area and room names, the demo
 * switch and difficulty globals, and the progress map with the keys of beaten enemies. It carries
 * over from one case to the next within a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/layers.h"
#include "rooms_test_support.h"

namespace room_enemies_test {

using rooms_test::at_object_row;
using rooms_test::Cell;
using rooms_test::put_room_rows;
using rooms_test::RoomsFixture;

// Stands for "the type's start direction" in the expected values. NaN is unequal to everything,
// itself included, so it has to be found with std::isnan and not with ==.
constexpr double kKept = std::numeric_limits<double>::quiet_NaN();

// An enemy row: x, y, facing (column 3), angle (column 5), enemy code, data.
std::vector<Cell> enemy(double x, double y, double facing, double angle, Cell code, Cell data = std::string()) {
    // Counting from 1, the code is column 8 and the data column 12. The literal cells are the same
    // for every test.
    return {x, y, facing, 0.0, angle, 100.0, 0.0, code, std::string(), 2.0, 2.0, data, std::string()};
}

// The area and room names set here become parts of the progress keys, which is why the expected
// keys contain isi and 18+.
class RoomEnemiesTest : public RoomsFixture {
protected:
    RoomEnemiesTest() {
        set_string(level_controller(frames), kLevelControllerStrArea, "isi");
        set_string(level_controller(frames), kLevelControllerStrRoom, "18+");
    }
    // The enemies one row places.
    std::vector<Sprite*> place(const std::vector<Cell>& row) {
        // Commits the sprites of earlier calls, so that made returns just what this row creates.
        // Without it the size checks in the loops would count earlier enemies too.
        frames.commit_new_instances();
        put_room_rows(frames, {row});
        at_object_row(frames, 0);
        spawn_enemy_row(frames);
        return made(kNpcList);
    }
};

TEST_F(RoomEnemiesTest, CodesGiveTypesFacingsAnglesAndVariants) {
    // A direction taken from the facing is its sign: -2 gives -1, 5 gives 1 and 0 stays 0. Code 22
    // takes its angle from the first data field, so "90,5" gives 90 and empty data gives 0.
    struct Case {
        Cell code;
        double facing, angle;
        std::string data;
        double type, direction, variable, placed_angle;
    } const cases[] = {
        {2.0, -2, 0, "a,b", 1, -1, 0, 0},
        {2.0, 0, 0, "", 1, 0, 0, 0},
        {4.0, -1, 0, "x", 3, kKept, 0, 0},  // no facing
        {8.0, 5, 0, "kept?", 7, 1, 1, 0},
        {11.0, 1, 45, "d", 10, 1, 1, 45},
        {22.0, 1, 30, "90,5", 25, kKept, 0, 90},  // the angle from the data, not column 5
        {22.0, 1, 30, "", 25, kKept, 0, 0},
        {26.0, 1, 0, "", 28, kKept, 1, 0},
        {31.0, -1, 10, "", 31, -1, 2, 10},
        {33.0, 1, 20, "", 33, 1, 33, 20},
        {36.0, -1, 15, "q", 37, kKept, 0, 15},
        {37.0, -1, 0, "", 38, -1, 0, 0},
    };
    // Codes without a facing keep the type's start direction.
    const double start_direction = value(spawn_at(frames, create_NPC, 0, 0, kLayerSprites), kNpcDirection);
    // A start direction of 0 could not be told from the 0 that a facing of 0 gives.
    ASSERT_NE(start_direction, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << std::get<double>(c.code) << " data \"" << c.data << "\"");
        const std::vector<Sprite*> placed = place(enemy(100.7, -20.5, c.facing, c.angle, c.code, c.data));
        ASSERT_EQ(placed.size(), 1u);
        Sprite& npc = *placed[0];
        // Fractions are cut toward zero: -20.5 becomes -20, where rounding down would give -21.
        EXPECT_EQ(npc.get_x(), 100);
        EXPECT_EQ(npc.get_y(), -20);
        EXPECT_EQ(npc.layer, &frames.layer(kLayerSprites));
        EXPECT_EQ(value(npc, kNpcType), c.type);
        EXPECT_EQ(value(npc, kNpcDirection), std::isnan(c.direction) ? start_direction : c.direction);
        EXPECT_EQ(value(npc, kNpcVariable), c.variable);
        EXPECT_EQ(npc.get_angle(), c.placed_angle);
        if (c.code == Cell(8.0)) {
            EXPECT_NE(string(npc, kNpcStrData), c.data) << "this code keeps no data";
        } else {
            EXPECT_EQ(string(npc, kNpcStrData), c.data);
        }
    }
}

TEST_F(RoomEnemiesTest, CodesThatPlaceNothing) {
    // Code 2 places an enemy, but 2.5 and the text "2" do not: the code must be a whole number
    // stored as a number.
    for (const Cell& code : {Cell(0.0), Cell(1.0), Cell(43.0), Cell(2.5), Cell(std::string("2"))}) {
        EXPECT_TRUE(place(enemy(0, 0, 1, 0, code)).empty());
    }
}

TEST_F(RoomEnemiesTest, DemoSwitchAndDifficulty) {
    // Codes 29 and 30 place nothing while the demo switch is 1. Code 38 needs a difficulty above
    // 0, so both 0 and -1 leave it out.
    struct Case {
        double code, demo, difficulty;
        int placed;
        double type;
    } const cases[] = {
        {29, 1, 0, 0, 0}, {29, 0, 0, 1, 31}, {30, 1, 2, 0, 0},
        {38, 0, 0, 0, 0}, {38, 0, -1, 0, 0}, {38, 0, 1, 1, 16}, {42, 1, 1, 1, 14},
        {40, 0, 1, 1, 3}, {2, 0, 1, 1, 1},  // an ordinary code places one enemy on any difficulty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " demo " << c.demo << " difficulty " << c.difficulty);
        set_global(frames, kGlobalBuildSwitch, c.demo);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        const std::vector<Sprite*> placed = place(enemy(0, 0, 1, 0, c.code));
        ASSERT_EQ(static_cast<int>(placed.size()), c.placed);
        if (c.placed == 1) {
            EXPECT_EQ(value(*placed[0], kNpcType), c.type);
        }
    }
    // The globals still hold the last case's values here, demo 0 and difficulty 1.
    const std::vector<Sprite*> variant = place(enemy(0, 0, -1, 12, 42.0, "z"));
    ASSERT_EQ(variant.size(), 1u);
    EXPECT_EQ(value(*variant[0], kNpcVariable), -1.0);
    EXPECT_EQ(value(*variant[0], kNpcDirection), value(spawn_at(frames, create_NPC, 0, 0, 2), kNpcDirection))
        << "no facing";
    EXPECT_EQ(variant[0]->get_angle(), 12.0f);
}

TEST_F(RoomEnemiesTest, BeatenEnemiesStayGoneByTheirKeys) {
    // There are two key layouts: name, x, y, area, room joined by plus signs, and name, area,
    // room, x, y joined by underscores. The plus at the end of "18+" is part of the room's name.
    struct Case {
        double code;
        std::string key;  // as the encounter groups write it
    } const cases[] = {
        {16, "soldier+1024+512+isi+18+"},  {17, "SHIELDER+1024+512+isi+18+"}, {24, "elite+1024+512+isi+18+"},
        {21, "bipedro_isi_18+_1024_512"}, {27, "eyepedro_isi_18+_1024_512"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(place(enemy(1024, 512, 1, 0, c.code)).size(), 1u) << "placed while its key is absent";
        frames.progress().insert_int(c.key, 1);
        EXPECT_TRUE(place(enemy(1024, 512, 1, 0, c.code)).empty());
        EXPECT_EQ(place(enemy(1024, 513, 1, 0, c.code)).size(), 1u) << "another place of the room";
    }
    // Keys of other rooms and another enemy's key leave the row placed.
    frames.progress().insert_int("soldier+64+64+isi+18+1", 1);
    // The stored key ends in 18+1 and this row's own key in 18+, so a key must match as a whole
    // and not just at its start.
    EXPECT_EQ(place(enemy(64, 64, 1, 0, 16.0)).size(), 1u);
    frames.progress().insert_int("soldier+96+96+isi+18+", 1);
    // Place and room agree with the stored key, but soldier is the name used for code 16, not for
    // code 18.
    EXPECT_EQ(place(enemy(96, 96, 1, 0, 18.0)).size(), 1u);
}

}  // namespace room_enemies_test
