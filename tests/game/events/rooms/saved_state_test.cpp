/*
 * Checks that a saved game, held as keys in the progress store, is put back into globals, object
 * values and tables by restore_saved_state, and the party by restore_party_characters. The fixture
 * sizes the tables and stores a sample save whose numbers mostly differ, so a value that lands in
 * the wrong place is noticed. Tests change a key or a flag, call restore() and read the result.
 * They also cover a room start, a second restore in a row, a very long list and damaged sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object233.h"
#include "rooms_test_support.h"
#include "support/work_deadline.h"

namespace saved_state_test {

using level_frame::logged;
using rooms_test::RoomsFixture;

// Every cell of a table as text, to compare two states of it.
std::vector<std::string> cells(const Array& a) {
    // The dimensions come first, so two tables that differ only in shape do not compare equal.
    std::vector<std::string> out = {std::to_string(a.x_size) + "x" + std::to_string(a.y_size) + "x" +
                                    std::to_string(a.z_size)};
    for (int z = 1; z <= a.z_size; ++z)
        for (int y = 1; y <= a.y_size; ++y)
            for (int x = 1; x <= a.x_size; ++x) out.push_back(a.get_3d(x, y, z).to_string());
    return out;
}

// Holds a complete sample save; a test that needs another case replaces single keys before it
// restores.
class SavedStateTest : public RoomsFixture {
protected:
    SavedStateTest() {
        collection_table(frames).resize(9, 8, 1);
        tweak_table(frames).resize(9, 17, 1);
        tweak_sales_table(frames).resize(5, 3, 1);
        Array& carried = global_objects(frames);
        carried.resize(6, 2, 2);
        // A marker that tells cells the restore leaves alone from cells it writes.
        carried.fill_string("x");
        Hashtable& p = frames.progress();
        // Tokens in order: seconds 3, minutes 1, hours 2, then 7 for kGlobal34, enemy deaths 4,
        // player deaths 5 and the status text "9". Token 6 differs from the "deaths" key below on
        // purpose, so a test can tell which of the two was used.
        p.insert_string("status", "3,1,2,7,4,5,9");
        p.insert_int("deaths", 8);
        p.insert_int("defense", 11);
        p.insert_int("gunpower", 12);
        p.insert_int("cooldown", 13);
        p.insert_int("expertise", 14);
        p.insert_int("difficulty", 2);
        p.insert_int("roulette_mode", 5);
        p.insert_int("idle", 21);
        p.insert_int("quads", 22);
        p.insert_int("gun_used", 3);
        p.insert_int("keys", 4);
        p.insert_string("newsong", "song");
        p.insert_string("autoplay", "auto");
        p.insert_int("minimap", 1);
        p.insert_int("mapx", 6);
        p.insert_int("mapy", 7);
        p.insert_string("collection", "1,0,1,1,0,0,0,1");
        p.insert_string("powerups", "0,1,0,0,0,0,0,0");
        // Token 1 is the number of rows; each later token is a pair for one row, so row 1 gets 4
        // and 6 and row 2 gets 5 and 7.
        p.insert_string("collectsize", "2,4+6,5+7,");
        p.insert_double("tweak_own_3", 2.9);
        p.insert_int("tweak_equip_3", 1);
        p.insert_string("tweak_sales_2", "5,6,7,8,9");
        // Commas end rows and backslashes separate cells. Row 1 has six cells, while row 2 is only
        // "0" and so covers just its first cell.
        p.insert_string("globalobjectsZ1", "1\\3\\100\\200\\wood\\4+,0,");
        // At 0 the time counters are taken from the save; the room start test sets 1 to keep the
        // running ones.
        set_global(frames, kGlobalClearedAtRoomStart, 0);
    }
    void restore() {
        // Reset so that a second restore within a test starts from the same counter value as the
        // first.
        set_global(frames, kGlobalCounter, 0);
        restore_saved_state(frames);
    }
};

TEST_F(SavedStateTest, GlobalsAndThePlayersNumbersComeBack) {
    restore();
    struct Global {
        int k;
        double want;
    };
    const Global globals[] = {{kGlobalPlaySeconds, 3}, {kGlobalPlayMinutes, 1}, {kGlobalPlayHours, 2},         {kGlobal34, 7},
                              {kGlobalEnemyDeaths, 4}, {kGlobalPlayerDeaths, 8}, {kGlobal32, 11}, {kGlobal35, 12},
                              {kGlobalCooldown, 13}, {kGlobalScratch43, 14}, {kGlobalDifficulty, 2}};
    for (const Global& g : globals) EXPECT_EQ(global(frames, g.k), g.want) << g.k;
    EXPECT_EQ(global_string(frames, kGlobalStrStatusText), "9");
    // The save holds 5, so the restore itself sets this key back to 0.
    EXPECT_EQ(frames.progress().get_number("roulette_mode"), 0);
    EXPECT_EQ(value(player_sprite(frames), kRobinIdle), 21);
    EXPECT_EQ(value(player_sprite(frames), kRobinQuadNo), 22);
    EXPECT_EQ(value(first_sprite(frames, kOverlay141List), kOverlayGunUsed), 3);
    EXPECT_EQ(value(reference_object(frames), kReferenceKeys), 4);
    EXPECT_EQ(string(reference_object(frames), kReferenceStrSongRequest), "song");
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAutoplay), "auto");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerOnMap), 1);
    EXPECT_EQ(value(level_controller(frames), kLevelControllerMapX), 6);
    EXPECT_EQ(value(level_controller(frames), kLevelControllerMapY), 7);
}

TEST_F(SavedStateTest, ARoomStartKeepsTheCountersOfTheRun) {
    set_global(frames, kGlobalClearedAtRoomStart, 1);
    // Differs from the 3 in the saved status, so an overwritten counter would show.
    set_global(frames, kGlobalPlaySeconds, 50);
    restore();
    EXPECT_EQ(global(frames, kGlobalPlaySeconds), 50);
    EXPECT_EQ(global(frames, kGlobalPlayerDeaths), 5) << "token 6 of status, not deaths";
}

TEST_F(SavedStateTest, TheTablesComeBack) {
    restore();
    const Array& collections = collection_table(frames);
    ASSERT_EQ(collections.y_size, 2) << "token 1 of collectsize";
    EXPECT_EQ(collections.get_2d(3, 2).get_number(), 2);
    // Column 4 agrees with the first two entries of "collection", 1 and 0, and (9, 2) with the
    // second entry of "powerups", 1.
    EXPECT_EQ(collections.get_2d(4, 1).get_number(), 1);
    EXPECT_EQ(collections.get_2d(4, 2).get_number(), 0);
    EXPECT_EQ(collections.get_2d(9, 2).get_number(), 1);
    EXPECT_EQ(collections.get_2d(5, 1).get_number(), 4);
    EXPECT_EQ(collections.get_2d(6, 1).get_number(), 6);
    EXPECT_EQ(collections.get_2d(5, 2).get_number(), 5);
    EXPECT_EQ(collections.get_2d(6, 2).get_number(), 7);

    const Array& tweaks = tweak_table(frames);
    // The saved "tweak_own_3" is 2.9; the digit at the end of the key is the table row.
    EXPECT_EQ(tweaks.get_2d(1, 3).get_number(), 2) << "truncated";
    EXPECT_EQ(tweaks.get_2d(4, 3).get_number(), 1);
    EXPECT_EQ(tweaks.get_2d(1, 1).get_number(), 0) << "the saved count replaces the start contents";
    EXPECT_EQ(tweaks.get_2d(2, 1).get_number(), 3512) << "the start contents are written first";

    const Array& sales = tweak_sales_table(frames);
    // Row 2 comes from "tweak_sales_2", whose token j is 4 + j, from 5 up to 9. Row 1 has no key
    // and reads 0.
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(sales.get_2d(j, 2).get_number(), 4 + j);
    EXPECT_EQ(sales.get_2d(1, 1).get_number(), 0);

    const Array& carried = global_objects(frames);
    const char* row1[] = {"1", "3", "100", "200", "wood", "4+"};
    for (int x = 1; x <= 6; ++x) EXPECT_EQ(carried.get_3d(x, 1, 1).to_string(), row1[x - 1]);
    EXPECT_EQ(carried.get_3d(1, 2, 1).to_string(), "0");
    for (int x = 2; x <= 6; ++x) EXPECT_EQ(carried.get_3d(x, 2, 1).to_string(), "x") << "empty cells keep theirs";
    EXPECT_EQ(carried.get_3d(1, 1, 2).to_string(), "x") << "a layer without its key keeps its cells";
}

// The row sizes are read once, in order, however many the save lists:
// 400,000 (read from the start for each, the restore took hours) end in
// well under the bound, the rows the table holds as before.
TEST_F(SavedStateTest, ACollectSizeOfAnyLengthIsReadOnceInOrder) {
    constexpr int kSizes = 400000;
    std::string sizes = "2,4+6,5+7,";
    // These pairs lie beyond the two rows that token 1 allows, so they must not change the rows
    // checked below.
    for (int i = 0; i < kSizes; ++i) sizes += "1+1,";
    frames.progress().set_string("collectsize", sizes);
    work_deadline::ends_in_time([&] { restore(); });
    const Array& collections = collection_table(frames);
    ASSERT_EQ(collections.y_size, 2);
    EXPECT_EQ(collections.get_2d(5, 1).get_number(), 4);
    EXPECT_EQ(collections.get_2d(6, 1).get_number(), 6);
    EXPECT_EQ(collections.get_2d(5, 2).get_number(), 5);
    EXPECT_EQ(collections.get_2d(6, 2).get_number(), 7);
}

// The row stage runs the restore on each of its ticks.
TEST_F(SavedStateTest, BothTicksOfTheRowStageGiveTheSameState) {
    restore();
    // Whole tables are compared, so a restore that added to its earlier result instead of
    // replacing it would be caught in any cell.
    const auto first = std::vector{cells(collection_table(frames)), cells(tweak_table(frames)),
                                   cells(tweak_sales_table(frames)), cells(global_objects(frames))};
    const double status = global(frames, kGlobal34);
    restore();
    const auto second = std::vector{cells(collection_table(frames)), cells(tweak_table(frames)),
                                    cells(tweak_sales_table(frames)), cells(global_objects(frames))};
    EXPECT_EQ(first, second);
    EXPECT_EQ(global(frames, kGlobal34), status);
}

TEST_F(SavedStateTest, ADamagedCollectSizeNeverKillsTheGame) {
    struct Case {
        const char* collectsize;  // nullptr: absent
        int rows;
        bool logs;
    };
    // A negative or absent size gives an empty table without a message. A size that is far too
    // large, up to the greatest 32-bit int, is logged and the table stays at its 8 rows.
    const Case cases[] = {{"-5,", 0, false}, {nullptr, 0, false}, {"99999999,", 8, true}, {"2147483647,", 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collectsize == nullptr ? "absent" : c.collectsize);
        // Back to 8 rows each time, because the cases before may have left the table empty.
        collection_table(frames).resize(9, 8, 1);
        frames.progress().remove("collectsize");
        if (c.collectsize != nullptr) frames.progress().insert_string("collectsize", c.collectsize);
        const std::string out = logged([&] { restore(); });
        EXPECT_EQ(collection_table(frames).y_size, c.rows);
        EXPECT_EQ(out.find("Saved collection size too large: ") != std::string::npos, c.logs) << out;
    }
}

TEST_F(SavedStateTest, ThePartyComesBackOnlyWithACharacter) {
    // Both zero and a negative number count as no character.
    for (double character : {0.0, -1.0}) {
        SCOPED_TRACE(character);
        frames.progress().remove("character1");
        frames.progress().insert_double("character1", character);
        frames.progress().insert_int("character2", 2);
        // 7 differs from the saved 2, so the value shows whether the restore wrote it. It is still
        // 7 when the last part below expects 2.
        set_value(player_controller(frames), kMotherCharacter2, 7);
        restore_party_characters(frames);
        EXPECT_EQ(value(player_controller(frames), kMotherCharacter2), 7);
    }
    frames.progress().remove("character1");
    frames.progress().insert_int("character1", 1);
    restore_party_characters(frames);
    EXPECT_EQ(value(player_controller(frames), kMotherCharacter2), 2);
}

}  // namespace saved_state_test
