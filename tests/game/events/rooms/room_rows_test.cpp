/*
 * Drives the room load tick by tick on a small room file and checks which objects its rows become.
 * Each test writes the file through the fixture and runs one tick that tears the old room down. It
 * then runs the ticks that place the rows, five at a time from row 3. A load stage of 2 marks the
 * end of placing. Some lists already hold instances that the teardown keeps, so several tests
 * count them after the first tick and check only the difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object258.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/object75.h"
#include "game/definitions/values/object89.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/vocabulary/layers.h"
#include "rooms_test_support.h"

namespace room_rows_test {

using rooms_test::array_file;
using rooms_test::Cell;
using rooms_test::fresh_area;
using rooms_test::header;
using rooms_test::RoomsFixture;
using rooms_test::Rows;
using rooms_test::write_area_file;

// x, y, width, height, angle, opacity, colour, code, sub-kind, kind, layer, params, condition.
std::vector<Cell> row(double x, double y, double w, double h, Cell code, Cell sub_kind, double kind,
                      Cell layer = 2.0, Cell params = std::string(), Cell condition = std::string(),
                      double opacity = 100, double colour = 0xffffff, double angle = 0) {
    // The cells follow the file's column order, not the parameter order: angle, opacity and colour
    // are cells 5 to 7 but come last as parameters, so that most rows can leave them at 0, 100 and
    // white.
    return {x, y, w, h, angle, opacity, colour, code, sub_kind, kind, layer, params, condition};
}

// Holds a level controller set up as if a load had just been requested, with an area folder named
// after the running test.
class RoomRowsTest : public RoomsFixture {
protected:
    RoomRowsTest() : area(test_name()) {
        fresh_area(area);
        // The area and the room "7+" together lead the load to the file that write_room writes, so
        // the name here and the one there must stay the same.
        set_string(controller(), kLevelControllerStrArea, area);
        set_string(controller(), kLevelControllerStrListedArea, area);
        set_string(controller(), kLevelControllerStrRoom, "7+");
        set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
        set_value(controller(), kLevelControllerStage, 0);
    }
    Sprite& controller() { return level_controller(frames); }
    double stage() { return value(controller(), kLevelControllerStage); }

    // The header, the unread row and the object rows; the header's limit
    // (the last object row + 2) makes the last object row the file's last.
    void write_room(const Rows& object_rows) {
        // Object rows start at file row 3, so with 8 of them the last is row 10 and the limit is 8
        // + 4 = 12.
        Rows rows = {header(static_cast<double>(object_rows.size()) + 4, 1, 1, 0, 0, "", 1), {}};
        rows.insert(rows.end(), object_rows.begin(), object_rows.end());
        write_area_file(area, "7+.lvl", array_file(rows));
    }
    // One frame's worth of loading. New instances join their lists only at the commit and
    // destroyed ones leave at the queue, so counts taken after a tick are settled.
    void tick() {
        load_room(frames);
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    int count(int list) { return frames.list(list).instance_count(); }
    // Dereferences the first instance, so the list must not be empty; check its count before
    // calling this.
    Sprite& first(int list) { return static_cast<Sprite&>(*frames.list(list).first_instance()); }

    std::string area;
};

TEST_F(RoomRowsTest, RowsOfEveryKindArePlacedOverTwoTicksAndTheLoadMovesOn) {
    write_room({
        row(10, 20, 32, 32, 3.0, std::string("a"), 1),                        // solid ground zone
        row(101, -3, 33, 15, 44.0, std::string("2"), 1),                      // tile of the second sheet
        row(50, 60, 16, 16, 1.0, std::string("2"), 1),                        // tile of the first sheet
        row(70, 80, 64, 32, 1.0, std::string(""), 3, 6.0, std::string("5,x")),  // marker
        row(90, 90, 1, 1, std::string("open"), std::string("2"), 3, 2.0, std::string("4,door")),  // decoration
        row(0, 0, 0, 0, 0.0, std::string(""), 9),                             // unknown kind
        row(5, 5, 0, 0, 1.0, std::string("a"), 1, 2.0, std::string(), std::string("beaten")),     // left out
        row(6, 6, 0, 0, 1.0, std::string("a"), 1, 2.0, std::string(), std::string("-Beaten")),   // placed
    });
    tick();
    // The first tick places no rows yet, which makes this the moment to take the counts that later
    // ones are measured against.
    ASSERT_EQ(stage(), 1.0);
    // The frame's own pieces that the teardown keeps.
    const int kept_grounds = count(kObstacleList);
    const int kept_slopes = count(type_list("Object229"));
    tick();  // ten rows, five a tick: rows 3 to 7
    EXPECT_EQ(stage(), 1.0);
    tick();  // rows 8 to 12, past the last object row 10
    EXPECT_EQ(stage(), 2.0);
    // The second batch runs on to row 12, which is also the limit written for 8 object rows.
    EXPECT_EQ(global(frames, kGlobalScratch19), 12.0);

    // The two zones of code 1 differ only in their condition: nothing named beaten is in the
    // progress, so "beaten" fails and "-Beaten" holds.
    EXPECT_EQ(count(kObstacleList) - kept_grounds, 1) << "the zone keyed \"beaten\" is left out";
    EXPECT_EQ(count(type_list("Object229")) - kept_slopes, 1);
    EXPECT_EQ(count(kObject75List), 1);
    EXPECT_EQ(count(kObject258List), 1);
    Sprite& tile = first(kObject75List);
    // The row's corner of 101, -3 ends up at 102, -2.
    EXPECT_EQ(tile.get_x(), 102);
    EXPECT_EQ(tile.get_y(), -2);
    EXPECT_EQ(tile.get_frame(), 1);
    EXPECT_EQ(count(kMarkerList), 1);
    EXPECT_EQ(string(first(kMarkerList), kMarkerStrCommand), "5,x");
    EXPECT_EQ(count(kDoorList), 1);
    EXPECT_EQ(string(first(kDoorList), kDoorStrTransition), "4,door");
    // The number before the comma in "4,door" is stored as a value of its own, next to the full
    // text.
    EXPECT_EQ(value(first(kDoorList), 0), 4.0);
}

TEST_F(RoomRowsTest, EnemiesAndObjectsByCodeArePlacedThroughTheLoad) {
    // The key is stored as "Shown" while the statue's row asks for "shown", so placing it depends
    // on a comparison that ignores case.
    frames.progress().insert_int("Shown", 1);
    write_room({
        row(1900, 600, -1, 0, 2.0, std::string(""), 2, 2.0, std::string("walker")),      // an enemy
        row(640, 431, 1, 0, 13.0, std::string("1"), 3, 1.0, std::string("1")),          // a chest
        row(400, 592, 0, 0, 12.0, std::string("1"), 3, 1.0, std::string("1"), std::string("shown")),
        row(70, 80, 64, 32, 1.0, std::string("1"), 3, 6.0, std::string("5,x")),         // a marker, no object
        row(0, 0, 0, 0, 2.0, std::string(""), 2, 2.0, std::string(), std::string("unset")),   // left out
        row(0, 0, 0, 0, 13.0, std::string("1"), 4),                                      // unknown kind
    });
    tick();
    const int kept_devices = count(kObject162List);
    tick();
    EXPECT_EQ(stage(), 1.0);
    tick();
    EXPECT_EQ(stage(), 2.0);
    ASSERT_EQ(count(kNpcList), 1);
    // The enemy's row has code 2 and width -1; they come back as type 1 and direction -1.
    EXPECT_EQ(value(first(kNpcList), kNpcType), 1.0);
    EXPECT_EQ(value(first(kNpcList), kNpcDirection), -1.0);
    EXPECT_EQ(string(first(kNpcList), kNpcStrData), "walker");
    EXPECT_EQ(count(kObject162List) - kept_devices, 2) << "the chest and the statue";
    // The marker row carries a sub-kind of "1" like the chest and the statue, but its layer of 6
    // sets it apart, so it must not add to the devices counted above.
    EXPECT_EQ(count(kMarkerList), 1);
}

TEST_F(RoomRowsTest, ConditionKeysAgainstTheProgress) {
    frames.progress().insert_int("opened", 1);
    // The dash is part of the stored name: a row keyed "-gone" is left out because this very entry
    // exists, while "-closed" has no such entry and is placed.
    frames.progress().insert_int("-gone", 1);
    struct Case {
        Cell key;
        bool placed;
    } const cases[] = {
        {std::string(""), true},       {std::string("x"), true},      {std::string("OPENED"), true},
        {std::string("closed"), false}, {std::string("-closed"), true}, {std::string("-gone"), false},
        {std::string("-"), true},      {12.0, false},                 {5.0, true},
    };
    Rows rows;
    // The rows are alike except for the key, so each one placed adds exactly one to the obstacle
    // list.
    for (const Case& c : cases) rows.push_back(row(0, 0, 1, 1, 1.0, std::string("a"), 1, 2.0, std::string(), c.key));
    write_room(rows);
    tick();
    const int kept = count(kObstacleList);
    // Nine rows fill file rows 3 to 11, which takes two batches of five.
    tick();
    tick();
    int placed = 0;
    // Six of the nine cases expect a placement.
    for (const Case& c : cases) placed += c.placed ? 1 : 0;
    EXPECT_EQ(count(kObstacleList) - kept, placed);
}

TEST_F(RoomRowsTest, ZonesTextTriggersAndTints) {
    // A text trigger is remembered by its position, area and room, so only the row at 1024, 512
    // matches this entry; the one at 1000, 500 has not been shown.
    frames.progress().insert_int(std::string("TEXT_TRIGGER+1024+512+") + area + "+7+", 1);
    write_room({
        row(1024, 512, 10, 10, 23.0, std::string("a"), 1, 2.0, std::string("1,2")),   // shown before
        row(1000, 500, 10, 10, 23.0, std::string("a"), 1, 2.0, std::string("7,8,9")),  // new
        row(0, 0, 10, 10, 9.0, std::string("a"), 1, 2.0, 1.0),                        // gone at once
        row(0, 0, 10, 10, 13.0, std::string("a"), 1),                                  // nothing
        row(0, 0, 10, 10, 7.0, std::string("a"), 1),
        row(0, 0, 10, 10, 2.0, std::string("grass"), 1, 2.0, std::string(), std::string(), 50, 256),
    });
    for (int i = 0; i < 3; ++i) tick();
    // The room cover the load puts up is no row's.
    each_instance<FrameObject>(frames, kEffectsList, [](FrameObject& e) {
        if (value(e, kEffectsType) == kEffectViewFollower) e.destroy();
    });
    // Destroying only queues the cover; without this the count below would still include it.
    frames.process_destroy_queue();
    ASSERT_EQ(count(kEffectsList), 1);
    Sprite& trigger = first(kEffectsList);
    EXPECT_EQ(trigger.get_x(), 1000);
    EXPECT_EQ(value(trigger, kEffectsType), 42.0);
    // The params "7,8,9" are split at the commas: the first part lands here and the third in the
    // next check.
    EXPECT_EQ(value(trigger, kEffectsVariable), 7.0);
    EXPECT_EQ(value(trigger, kEffectsVariable3), 9.0);
    EXPECT_EQ(value(trigger, kEffectsVariable4), 0.0);
    EXPECT_FALSE(trigger.is_visible());
    ASSERT_EQ(count(kObject162List), 1) << "the one-shot device is gone";
    // The device left over is the one from the row with code 7.
    EXPECT_EQ(value(first(kObject162List), kObject162Kind), 6.0);
    // After the four border pieces of the room.
    ObjectList& tiles = frames.list(kTileList);
    ASSERT_EQ(tiles.instance_count(), 5);
    // Instances are numbered from 1, so the fifth is the one that follows the four border pieces.
    Sprite& scenery = static_cast<Sprite&>(*tiles.instance(5));
    // An opacity of 50 percent gives 255 * 50 / 100 = 127.5, cut down to 127.
    EXPECT_EQ(scenery.blend_color.a, 127);
    // The colour 256 is 0x000100: only its middle byte, the green one, is set, and it holds 1.
    EXPECT_EQ(scenery.blend_color.r, 0);
    EXPECT_EQ(scenery.blend_color.g, 1);
}

}  // namespace room_rows_test
