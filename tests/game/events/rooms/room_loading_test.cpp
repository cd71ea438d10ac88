#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/frame_indexes.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object227.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/object258.h"
#include "game/definitions/values/object35.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/title/title.h"
#include "rooms_test_support.h"
#include "runtime/array_head.h"
#include "runtime/file.h"

namespace room_loading_test {

using rooms_test::array_file;
using rooms_test::fresh_area;
using rooms_test::header;
using level_frame::logged;
using rooms_test::RoomsFixture;
using rooms_test::Rows;
using rooms_test::write_area_file;

class RoomLoadingTest : public RoomsFixture {
protected:
    RoomLoadingTest() : area(test_name()) {
        fresh_area(area);
        set_string(controller(), kLevelControllerStrArea, area);
        set_string(controller(), kLevelControllerStrListedArea, area);
        set_string(controller(), kLevelControllerStrRoom, "7+");
        set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
        set_value(controller(), kLevelControllerStage, 0);
    }

    Sprite& controller() { return level_controller(frames); }
    double stage() { return value(controller(), kLevelControllerStage); }
    std::string room_path(const std::string& file) { return "./data\\lvl\\" + area + "\\" + file; }

    // A small room: its header and three object rows.
    void write_small_room(const std::string& name) {
        const Rows rows = {
            header(7, 2, 1.5, 3, 4, "16,17+x,", 6),
            {},
            {100.0, 200.0},
            {300.0, 400.0},
            {500.0, 600.0},
        };
        write_area_file(area, name, array_file(rows));
    }

    // One tick of the loading group as the Level events run it: the new
    // instances join their lists and the destroyed ones go between ticks.
    void tick() {
        load_room(frames);
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    // Ends the row stage at once, for the tests of the later stages.
    void rows_placed() { set_value(controller(), kLevelControllerStage, 2); }

    std::string area;
};

TEST_F(RoomLoadingTest, StageZeroReadsTheRoomFileAndItsHeader) {
    write_small_room("7+.lvl");
    const std::string out = logged([&] { tick(); });
    EXPECT_NE(out.find("Set frame size: 2560 1080"), std::string::npos) << out;
    EXPECT_EQ(stage(), 1.0);
    EXPECT_EQ(value(controller(), kLevelControllerLastRow), 5.0);
    EXPECT_EQ(value(controller(), kLevelControllerWidth), 2.0);
    EXPECT_EQ(value(controller(), kLevelControllerHeight), 1.5);
    EXPECT_EQ(value(controller(), kLevelControllerLook), 6.0);
    EXPECT_EQ(string(controller(), kLevelControllerStrMapPosition), "3,4");
    EXPECT_EQ(string(controller(), kLevelControllerStrCells), "16,17+x,");
    EXPECT_EQ(string(controller(), kLevelControllerStrRoomCopy), "7+");
    EXPECT_EQ(frames.frame_width, 2560);
    EXPECT_EQ(frames.frame_height, 1080);
    EXPECT_EQ(global(frames, kGlobalScratch19), 2.0);
    EXPECT_EQ(global(frames, kGlobalScratch37), 0.0);
    EXPECT_EQ(room_data(frames).y_size, 5);
    EXPECT_EQ(room_data(frames).get_2d(1, 4).get_number(), 300.0);
}

// The load cache keeps a room's file only while that room is played: a
// room played again after another is read from its file ("Load", not "Load
// cached"). A refused file is kept only by the room arrays, which the
// title's start empties; one cut short is not cached even while they hold it.
TEST_F(RoomLoadingTest, OnlyTheRoomBeingPlayedStaysInTheLoadCache) {
    write_small_room("7+.lvl");
    write_small_room("8+.lvl");
    const std::string room_bytes = array_file({header(5, 1, 1, 3, 4, "0,", 1), {}, {100.0, 200.0}});
    write_area_file(area, "9+.lvl", room_bytes.substr(0, room_bytes.size() - 5));
    write_area_file(area, "10+.lvl", scratch::unplayable_room_files().front().bytes);
    auto enter = [&](const std::string& room) {
        set_string(controller(), kLevelControllerStrRoom, room);
        set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
        set_value(controller(), kLevelControllerStage, 0);
        return logged([&] { tick(); });
    };
    // Map x as a load of the room's path would read it now.
    auto map_x = [&](const std::string& file) {
        return read_array_head(room_path(file), kMaxRoomFileBytes).cells[kRoomHeaderMapX - 1].get_number();
    };
    const std::string changed = array_file({header(7, 2, 1.5, 9, 9, "16,", 6), {}, {1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}});

    enter("7+");
    write_area_file(area, "7+.lvl", changed);
    EXPECT_EQ(map_x("7+.lvl"), 3.0) << "played: its path takes the cells read";
    enter("8+");
    EXPECT_EQ(map_x("7+.lvl"), 9.0) << "left: its file is read";
    const std::string again = enter("7+");
    EXPECT_NE(again.find("Array (Unspecified): Load " + room_path("7+.lvl") + "\n"), std::string::npos) << again;
    EXPECT_EQ(string(controller(), kLevelControllerStrMapPosition), "9,9");
    EXPECT_EQ(map_x("8+.lvl"), 3.0);

    for (const char* refused : {"9+", "10+"}) {
        SCOPED_TRACE(refused);
        const std::string file = std::string(refused) + ".lvl";
        EXPECT_NE(enter(refused).find("Room cannot be loaded, back to the title"), std::string::npos);
        write_area_file(area, file, changed);
        if (std::string(refused) == "10+") {
            EXPECT_EQ(map_x(file), 0.0) << "held by the room arrays until the title";
            room_data(frames).fill_number(0);  // as the title's start empties the room arrays
        }
        EXPECT_EQ(map_x(file), 9.0);
        const std::string out = enter(refused);
        EXPECT_EQ(out.find("Room cannot be loaded"), std::string::npos) << out;
        EXPECT_EQ(string(controller(), kLevelControllerStrMapPosition), "9,9");
    }
}

TEST_F(RoomLoadingTest, ASmallRoomLoadsAcrossItsStages) {
    write_small_room("7+.lvl");
    frames.progress().insert_int("rain", 3);
    frames.progress().insert_int("snow", 1);
    frames.progress().insert_int("mist", 1);
    // An exit into the cell (4, 4), which the room (at map (3, 4), cells 0
    // and 1) covers, from a room at map x 3.
    frames.working().insert_int("exit_dir", 2);
    frames.working().insert_int("exit_mapx", 4);
    frames.working().insert_int("exit_mapy", 4);
    frames.working().insert_int("exit_x_offset", 123);
    frames.working().insert_int("exit_y_offset", 456);
    area_rooms(frames).resize(1, kAreaRoomColumns, 1);
    area_rooms(frames).set_string_2d(1, kAreaRoomCells, "0,1,");
    area_rooms(frames).set_int_2d(1, kAreaRoomMapX, 3);
    area_rooms(frames).set_int_2d(1, kAreaRoomMapY, 4);
    area_rooms(frames).set_string_2d(1, kAreaRoomId, "7+");
    room_data(frames).resize(7, 1, 1);
    room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, 3);
    Sprite& player = player_controller(frames);
    player_sprite(frames).set_visible(false);
    set_string(controller(), kLevelControllerStrH, "h");
    set_string(controller(), kLevelControllerStrI, "i");

    tick();
    ASSERT_EQ(stage(), 1.0);
    // A marker of the new room, as its rows place them.
    Sprite& marker = place(kMarkerList, 10, 10, 6);
    marker.set_visible(true);
    tick();
    EXPECT_EQ(stage(), 2.0) << "five rows place three a tick: the first batch reaches the last row";
    tick();

    EXPECT_EQ(value(controller(), kLevelControllerLoadRequest), kLoadIdle);
    EXPECT_EQ(stage(), 0.0);
    EXPECT_EQ(string(controller(), kLevelControllerStrH), "");
    EXPECT_EQ(string(controller(), kLevelControllerStrI), "");
    EXPECT_EQ(frames.progress().get_number("rain"), 0.0);
    EXPECT_FALSE(frames.progress().has_key("snow"));
    EXPECT_FALSE(frames.progress().has_key("mist"));
    EXPECT_FALSE(marker.is_visible());
    EXPECT_EQ(value(player, kMotherX), 123.0);
    EXPECT_EQ(value(player, kMotherY), 456.0);
    EXPECT_TRUE(player_sprite(frames).is_visible());
    EXPECT_FALSE(frames.working().has_key("exit_dir"));
    EXPECT_FALSE(frames.working().has_key("exit_mapx"));
    EXPECT_EQ(global(frames, kGlobalCounter), 0.0);
}

TEST_F(RoomLoadingTest, RainAlwaysExistsAfterTheWeatherKeysAreReset) {
    write_small_room("7+.lvl");
    tick();
    rows_placed();
    tick();
    EXPECT_TRUE(frames.progress().has_key("rain"));
    EXPECT_EQ(frames.progress().get_number("rain"), 0.0);
}

// A room file that cannot be built from, however play was sent to it: the
// load logs one line and the game goes back to the title, from which
// nothing reloads the room by itself; the stage stays at reading, so no row
// is waited for. Every way of naming the room meets every kind of damage,
// and every room file that reads whole but holds no playable rows.
TEST_F(RoomLoadingTest, ARoomThatCannotBeLoadedSendsTheGameToTheTitle) {
    scratch::InFreshFolder folder{test_name()};
    fresh_area(area);
    const std::string room_bytes = array_file({header(5, 1, 1, 3, 4, "0,", 1), {}, {100.0, 200.0}});
    struct Damage {
        std::string what;
        std::string room;
        std::string bytes;        // nothing written when `missing`
        std::uint64_t size = 0;   // above the bytes: a sparse file of this size
        bool missing = false;
    };
    std::vector<Damage> damages = {
        {"empty", "21+", ""},
        {"cut short", "22+", room_bytes.substr(0, room_bytes.size() - 5)},
        {"above its bound", "23+", room_bytes, kMaxRoomFileBytes + 1},
        {"not a room file", "24+", "MAP1.0" + scratch::u32(0)},
        {"no rows", "25+", "ARR1.0" + scratch::u32(0)},
        {"missing", "26+", "", 0, true},
    };
    int number = 30;
    for (const scratch::UnplayableRoom& room : scratch::unplayable_room_files()) {
        damages.push_back({room.what, std::to_string(++number) + "+", room.bytes});
    }
    for (const Damage& d : damages) {
        if (d.missing) continue;
        write_area_file(area, std::string(d.room) + ".lvl", d.bytes);
        if (d.size != 0) std::filesystem::resize_file("data/lvl/" + area + "/" + d.room + ".lvl", d.size);
    }
    // How the room is named: the level controller's own (New Game, a scene
    // or a warp writing the area and room), an exit, a door, a transition,
    // a save slot, the checkpoint.
    auto save_naming = [&](const std::string& file, const std::string& room) {
        Hashtable save(0, 0, 54);
        save.insert_string("folder", area);
        save.insert_string("file", room);
        save.insert_string("position", "100,200");
        ASSERT_TRUE(save.save(file));
    };
    struct Source {
        const char* what;
        std::function<void(const std::string& room)> send;
    };
    const Source sources[] = {
        {"the controller's room", [&](const std::string& room) { set_string(controller(), kLevelControllerStrRoom, room); }},
        {"an exit",
         [&](const std::string& room) {
             // The room left lies at map (3, 4); the exit's cell (4, 4) is
             // the named room's.
             room_data(frames).resize(7, 1, 1);
             room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, 3);
             area_rooms(frames).resize(1, kAreaRoomColumns, 1);
             area_rooms(frames).set_string_2d(1, kAreaRoomCells, "0,");
             area_rooms(frames).set_int_2d(1, kAreaRoomMapX, 4);
             area_rooms(frames).set_int_2d(1, kAreaRoomMapY, 4);
             area_rooms(frames).set_string_2d(1, kAreaRoomId, room);
             frames.working().insert_int("exit_dir", 2);
             frames.working().insert_int("exit_mapx", 4);
             frames.working().insert_int("exit_mapy", 4);
         }},
        {"a door",
         [&](const std::string& room) {
             set_string(controller(), kLevelControllerStrDoorDestination, area + "," + room);
         }},
        {"a transition",
         [&](const std::string& room) {
             set_string(controller(), kLevelControllerStrTransition, "1," + area + "," + room + ",0,0");
         }},
        {"save slot 3",
         [&](const std::string& room) {
             save_naming("./data\\save3", room);
             set_global(frames, kGlobalLoadSource, 3);
         }},
        {"the checkpoint",
         [&](const std::string& room) {
             save_naming("./data\\point", room);
             set_global(frames, kGlobalLoadSource, -1);
         }},
    };
    for (const Source& source : sources) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(source.what) + ", " + d.what);
            set_string(controller(), kLevelControllerStrRoom, "20+");
            set_global(frames, kGlobalLoadSource, kLoadSourceNone);
            set_global(frames, kGlobalDeveloperMode, 1);
            set_global(frames, kGlobalLoadMode, kLoadToTitleMenu);
            frames.next_frame = -1;
            source.send(d.room);
            set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
            const std::string out = logged([&] { tick(); });
            const std::string line =
                "Room cannot be loaded, back to the title: " + room_path(d.room + ".lvl") + "\n";
            EXPECT_NE(out.find(line), std::string::npos) << out;
            EXPECT_EQ(out.find(line), out.rfind(line)) << "one line: " << out;
            EXPECT_EQ(string(controller(), kLevelControllerStrRoom), d.room);
            EXPECT_EQ(frames.next_frame, kFrameIndexStart);
            // The title from its start, not a saved game or developer mode's
            // straight return to play.
            EXPECT_EQ(global(frames, kGlobalLoadSource), kLoadSourceNone);
            EXPECT_EQ(global(frames, kGlobalDeveloperMode), 0);
            EXPECT_EQ(global(frames, kGlobalLoadMode), 0);
            EXPECT_EQ(stage(), 0.0);
            for (const char* key : {"exit_dir", "exit_mapx", "exit_mapy"}) frames.working().remove(key);
            set_string(controller(), kLevelControllerStrDoorDestination, "");
            set_string(controller(), kLevelControllerStrTransition, "");
        }
    }
}

// New Game asks for the story's first checkpoint, whose room is blocky 11+:
// with that room's file empty, far above its bound or holding no playable
// rows, the first load of the Level frame ends at the title with one line,
// and nothing loads it again.
TEST_F(RoomLoadingTest, NewGameIntoARoomThatCannotBeLoadedEndsAtTheTitle) {
    scratch::InFreshFolder folder{test_name()};
    std::filesystem::create_directories("data/lvl/blocky");
    std::vector<scratch::UnplayableRoom> rooms = scratch::unplayable_room_files();
    rooms.push_back({"empty", ""});
    rooms.push_back({"above its bound", ""});
    // Every file of the one path is read from the disk, not from the load
    // cache that keeps the first.
    room_data(frames).flags &= ~Array::kShared;
    for (const scratch::UnplayableRoom& room : rooms) {
        SCOPED_TRACE(room.what);
        scratch::write_bytes("data/lvl/blocky/11+.lvl", room.bytes);
        if (room.what == "above its bound") scratch::write_sparse("data/lvl/blocky/11+.lvl", kMaxRoomFileBytes + 1);
        Sprite* fresh = create_object_233(0, 0);
        set_string(controller(), kLevelControllerStrArea, string(*fresh, kLevelControllerStrArea));
        set_string(controller(), kLevelControllerStrRoom, string(*fresh, kLevelControllerStrRoom));
        fresh->dispose();
        set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
        set_global(frames, kGlobalLoadSource, kLoadSourceNone);
        set_global(frames, kGlobalStoryCheckpoint, 0);
        set_flag(frames, LevelFlag::kCheckpointRoutines, true);
        frames.next_frame = -1;
        const std::string out = logged([&] {
            start_new_game_for_unloadable_save(frames);
            switch_room(frames);
            tick();
        });
        EXPECT_EQ(string(controller(), kLevelControllerStrArea), "blocky");
        EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "11+");
        const std::string line = "Room cannot be loaded, back to the title: ./data\\lvl\\blocky\\11+.lvl\n";
        EXPECT_NE(out.find(line), std::string::npos) << out;
        EXPECT_EQ(out.find(line), out.rfind(line)) << out;
        EXPECT_EQ(frames.next_frame, kFrameIndexStart);
    }
}

// A room whose row limit is not our rooms' own (the rows + 2) plays as its
// row stage places it, for each limit of scratch::playable_row_limits: a
// save naming it is offered from a slot and from the checkpoint, and its
// load places exactly the object rows that the stage's batches reach (a
// tile of the first sheet each, at x 10, 20, ... by its row) and ends
// within the 60 ticks of a second.
TEST_F(RoomLoadingTest, ARoomPlaysWithEveryRowLimitItsRowStageEndsWith) {
    scratch::InFreshFolder folder{test_name()};
    fresh_area(area);
    Array& summaries = place<Array>(kSlotSummaryList);
    summaries.resize(10, kSummarySlots, 1);
    int number = 50;
    for (const scratch::PlayableRowLimit& c : scratch::playable_row_limits()) {
        SCOPED_TRACE(c.what);
        const std::string room = std::to_string(++number) + "+";
        Rows rows = {header(c.limit, 1, 1, 0, 0, "0,", 1), {}};
        for (int x = 10; rows.size() < scratch::kRowLimitRoomRows; x += 10) {
            rows.push_back({static_cast<double>(x), 400.0, 32.0, 32.0, 0.0, 100.0, 0.0, 1.0, std::string("2"),
                            static_cast<double>(RoomRowKind::kLook), 2.0, std::string(), std::string()});
        }
        write_area_file(area, room + ".lvl", array_file(rows));

        for (const char* path : {"./data\\save3", "./data\\point"}) {
            Hashtable save(0, 0, 54);
            save.insert_string("folder", area);
            save.insert_string("file", room);
            save.insert_string("position", "100,200");
            ASSERT_TRUE(save.save(path));
        }
        summaries.set_double_2d(kSummaryPresent, 3, 0);
        set_global(frames, kGlobalCounter, 3);
        const std::string slot_log = logged([&] { load_save_summary(frames); });
        EXPECT_EQ(slot_log.find("cannot be loaded"), std::string::npos) << slot_log;
        EXPECT_EQ(summaries.get_2d(kSummaryPresent, 3).get_number(), 1);
        set_global(frames, kGlobalLoadSource, -1);
        EXPECT_EQ(logged([&] { start_new_game_for_unloadable_save(frames); }), "");
        EXPECT_EQ(global(frames, kGlobalLoadSource), -1);

        set_global(frames, kGlobalLoadSource, kLoadSourceNone);
        set_string(controller(), kLevelControllerStrRoom, room);
        set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
        int ticks = 0;
        const std::string out = logged([&] {
            for (; ticks < 600 && value(controller(), kLevelControllerLoadRequest) != kLoadIdle; ++ticks) tick();
        });
        EXPECT_EQ(out.find("Room cannot be loaded"), std::string::npos) << out;
        EXPECT_EQ(value(controller(), kLevelControllerLoadRequest), kLoadIdle);
        EXPECT_LE(ticks, 60);
        std::vector<int> placed;
        const ObjectList& tiles = frames.list(kObject258List);
        for (int i = 1; i <= tiles.instance_count(); ++i) placed.push_back(static_cast<int>(tiles.instance(i)->get_x()));
        std::sort(placed.begin(), placed.end());
        std::vector<int> expected;
        for (int row = 1; row <= c.placed; ++row) expected.push_back(10 * row);
        EXPECT_EQ(placed, expected);
    }
}

TEST_F(RoomLoadingTest, ATinyRoomStillGetsAFrameOfTheViewsSize) {
    write_area_file(area, "7+.lvl", array_file({header(5, 0.5, 0, 0, 0, "", 1), {}, {1.0, 1.0}}));
    tick();
    EXPECT_EQ(frames.frame_width, 1280);
    EXPECT_EQ(frames.frame_height, 720);
}

TEST_F(RoomLoadingTest, TheOldRoomIsTornDownOnTheFirstTick) {
    write_small_room("7+.lvl");
    struct Placed {
        const char* what;
        int type;
        int x;
        int y;
        int value_a;  // -1 leaves it
        bool destroyed;
    };
    const Placed placed[] = {
        {"a room tile", 219, 0, 0, -1, true},
        {"a room marker (group 274)", 235, 0, 0, -1, true},
        {"a wall piece", 246, 0, 0, -1, true},
        {"a display letter", 34, 0, 0, -1, true},
        {"an Object226", 226, 0, 0, -1, true},
        {"solid ground in the room", 89, 500, 0, -1, true},
        {"solid ground parked out of the first screen", 89, 2000, -100, -1, true},
        {"solid ground parked in the first screen", 89, 100, -100, -1, false},
        {"a ground piece in the room", 175, 500, 10, -1, true},
        {"a parked ground piece", 175, 500, -64, -1, false},
        {"an Object212, room content whatever its kind", 212, 0, 0, 63, true},
    };
    std::vector<FrameObject*> objects;
    for (const Placed& p : placed) {
        FrameObject& o = place<FrameObject>(p.type, p.x, p.y);
        if (p.value_a >= 0) set_value(o, 0, p.value_a);
        objects.push_back(&o);
    }
    struct ByValue {
        const char* what;
        int type;
        int k;
        double v;
        bool destroyed;
    };
    const ByValue by_value[] = {
        {"an effect", kEffectsList, kEffectsDontDestroy, 0, true},
        {"an effect kept across rooms", kEffectsList, kEffectsDontDestroy, 1, false},
        {"a companion in the room", kMinaList, kCompanionPlayed, 0, true},
        {"the playable companion", kMinaList, kCompanionPlayed, 1, false},
        {"a swordsman in the room", kElro3List, kCompanionPlayed, 0, true},
        {"a hit box", kRandomsList, kRandomsType, 0, true},
        {"a Randoms of type 1", kRandomsList, kRandomsType, 1, false},
    };
    std::vector<FrameObject*> valued;
    for (const ByValue& b : by_value) {
        FrameObject& o = place<FrameObject>(b.type);
        set_value(o, b.k, b.v);
        valued.push_back(&o);
    }
    FrameObject& display = place<FrameObject>(kCounterList);
    frames.progress().insert_int("set_music", 1);

    load_room(frames);

    for (std::size_t i = 0; i < std::size(placed); ++i) {
        EXPECT_EQ((objects[i]->flags & FrameObject::kDestroyed) != 0, placed[i].destroyed) << placed[i].what;
    }
    for (std::size_t i = 0; i < std::size(by_value); ++i) {
        EXPECT_EQ((valued[i]->flags & FrameObject::kDestroyed) != 0, by_value[i].destroyed) << by_value[i].what;
        if (by_value[i].type == kMinaList) {
            EXPECT_EQ(valued[i]->blend_color.a, 0) << by_value[i].what;
        }
    }
    EXPECT_EQ(value(display, kCounterDone), 1.0);
    EXPECT_EQ(player_sprite(frames).blend_color.a, 0);
    EXPECT_FALSE(frames.progress().has_key("set_music"));
}

TEST_F(RoomLoadingTest, ASavedGameNamesTheRoomAndThePlayersPlace) {
    write_small_room("5+.lvl");
    {
        Hashtable save(0, 0, 54);
        save.insert_string("folder", area);
        save.insert_string("file", "5+");
        save.insert_string("position", "100,200");
        save.insert_int("facing", -1);
        save.save("./data\\save7");
    }
    frames.progress().insert_int("areacheck", 1);
    set_string(controller(), kLevelControllerStrArea, "elsewhere");
    set_global(frames, kGlobalLoadSource, 7);

    tick();
    EXPECT_EQ(string(controller(), kLevelControllerStrArea), area);
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "5+");
    EXPECT_FALSE(frames.progress().has_key("areacheck"));
    EXPECT_TRUE(frames.working().has_key("loadedsomething"));
    EXPECT_EQ(value(controller(), kLevelControllerLastRow), 5.0);
    tick();
    EXPECT_EQ(global(frames, kGlobalCounter), global_objects(frames).z_size)
        << "the restore counts the carried objects' layers last";
    rows_placed();
    tick();
    Sprite& player = player_controller(frames);
    EXPECT_EQ(player.x, 100);
    EXPECT_EQ(player.y, 200);
    EXPECT_EQ(value(player, kMotherDirection), -1.0);
    EXPECT_EQ(value(player, kMotherX), 100.0);
    EXPECT_EQ(value(controller(), kLevelControllerLoadRequest), kLoadIdle);
}

// The saved game a Level start is to load, a save slot or the checkpoint:
// a missing, cut, roomless or oversized file, or one that names a room
// that cannot be loaded (no file, or one empty, cut or above its bound),
// starts a new game instead (one line); a loadable one and the other load
// sources are left alone, and no save or room file changes. The room file
// is looked for as the room load looks for it, by a path of backslashes and
// whatever the case of its name.
TEST_F(RoomLoadingTest, ASaveThatCannotBeLoadedStartsANewGame) {
    scratch::InFreshFolder folder{test_name()};
    std::filesystem::create_directories("data/lvl/blocky");
    const std::string room = array_file({header(5, 1, 1, 0, 0, "0,", 1), {}, {1.0, 1.0}});
    scratch::write_bytes("data/lvl/blocky/5+.lvl", room);
    scratch::write_bytes("data/lvl/blocky/6+.lvl", "");
    scratch::write_bytes("data/lvl/blocky/7+.lvl", room.substr(0, room.size() - 1));
    scratch::write_sparse("data/lvl/blocky/8+.lvl", kMaxRoomFileBytes + 1, room);
    auto save_naming = [](const char* area, const char* room) {
        Hashtable save(0, 0, 54);
        save.insert_string("folder", area);
        if (room != nullptr) save.insert_string("file", room);
        save.insert_string("position", "100,200");
        EXPECT_TRUE(save.save("./data\\made"));
        const std::string bytes = scratch::read_bytes("data/made");
        std::filesystem::remove("data/made");
        return bytes;
    };
    const std::string whole = save_naming("blocky", "5+");
    struct Case {
        const char* what;
        double source;
        std::string bytes;          // the file at the source's path, when there is one
        std::uint64_t size = 0;     // above the bytes: a sparse file of this size
        bool loadable = false;
        bool room_above_bound = false;
    };
    const Case cases[] = {
        {"loadable", 3, whole, 0, true},
        {"loadable, other case", -1, save_naming("BLOCKY", "5+"), 0, true},
        {"no file", 2, "", 0, false},
        {"names no room", 4, save_naming("blocky", nullptr)},
        {"cut short", 5, whole.substr(0, whole.size() - 1)},
        {"names a missing area", -1, save_naming("blockz", "5+")},
        {"names a missing room", 1, save_naming("blocky", "99+")},
        {"names an empty room", -1, save_naming("blocky", "6+")},
        {"names a cut room", 2, save_naming("blocky", "7+")},
        {"names a room above its bound", -1, save_naming("blocky", "8+"), 0, false, true},
        {"gigabytes", 3, whole, std::uint64_t{4} << 30},
        {"no saved game", kLoadSourceNone, "", 0, true},
        {"a door", kLoadSourceDoor, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool saved = c.source != kLoadSourceNone && c.source != kLoadSourceDoor;
        const std::string path = saved ? saved_game_path(c.source) : "";
        const std::string file = path.empty() ? "" : "data/" + path.substr(path.rfind('\\') + 1);
        if (!c.bytes.empty()) scratch::write_bytes(file, c.bytes);
        if (c.size != 0) std::filesystem::resize_file(file, c.size);
        set_global(frames, kGlobalLoadSource, c.source);
        set_global(frames, kGlobalStoryCheckpoint, 5);
        set_global(frames, kGlobalDeveloperCheckpoint, 5);
        const std::string out = logged([&] { start_new_game_for_unloadable_save(frames); });
        const std::string line = "Saved game cannot be loaded, a new game starts: ";
        if (c.loadable) {
            EXPECT_EQ(global(frames, kGlobalLoadSource), c.source);
            EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), 5);
            EXPECT_EQ(out, "");
        } else {
            EXPECT_EQ(global(frames, kGlobalLoadSource), kLoadSourceNone);
            // What New Game sets.
            EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), kNoStoryCheckpoint);
            EXPECT_EQ(global(frames, kGlobalDeveloperCheckpoint), kNoStoryCheckpoint);
            // The file layer's own line for a file it refuses by its size,
            // naming the file as the game wrote its path, as the other lines do.
            const std::string too_large = c.size != 0           ? path
                                          : c.room_above_bound ? room_file_path("blocky", "8+")
                                                               : "";
            const std::string refused = too_large.empty() ? "" : "File too large, not read: " + too_large + "\n";
            EXPECT_EQ(out, refused + line + path + "\n");
        }
        if (!c.bytes.empty()) {
            if (c.size != 0) {
                EXPECT_EQ(std::filesystem::file_size(file), c.size);
            } else {
                EXPECT_EQ(scratch::read_bytes(file), c.bytes);
            }
            std::filesystem::remove(file);
        }
    }
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    EXPECT_EQ(scratch::read_bytes("data/lvl/blocky/6+.lvl"), "");
    EXPECT_EQ(std::filesystem::file_size("data/lvl/blocky/8+.lvl"), kMaxRoomFileBytes + 1);

    // The restart from a checkpoint that is not there: the new game begins
    // in the room a Level start's controller names, as New Game does, and
    // no checkpoint moves it elsewhere.
    Sprite* fresh = create_object_233(0, 0);
    const std::string first_area = string(*fresh, kLevelControllerStrArea);
    const std::string first_room = string(*fresh, kLevelControllerStrRoom);
    fresh->dispose();
    ASSERT_FALSE(first_area.empty());
    set_global(frames, kGlobalLoadSource, -1);
    set_global(frames, kGlobalStoryCheckpoint, kNoStoryCheckpoint);
    set_string(controller(), kLevelControllerStrArea, first_area);
    set_string(controller(), kLevelControllerStrRoom, first_room);
    const std::string out = logged([&] {
        start_new_game_for_unloadable_save(frames);
        switch_room(frames);
        tick();
    });
    EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), kNoStoryCheckpoint);
    EXPECT_EQ(string(controller(), kLevelControllerStrArea), first_area);
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), first_room);
    EXPECT_EQ(out.find("Room cannot be loaded, back to the title: ./data\\lvl\\\\.lvl"), std::string::npos) << out;
}

// A save whose "position" is no point of its room's frame (before its edges,
// past its width or height, not a number as the writer writes one, not two
// numbers, empty) is not offered, as a save naming a room that cannot be
// loaded is not: a slot shows empty with its line, the checkpoint starts a
// new game with its line. A point of the frame is offered, its far edges
// and fractions as the writer writes them included. The frame is the
// header's size in screens (1280 x 720 pixels each), never below the view.
// Nor is a point less than the room exit's top margin (48) below the
// frame's top: the view's top is never above the frame's, so the exit test
// would send the player out at once through the top, into no room, and the
// room would reload for ever. The other margins lie past the frame's edges:
// a point inside them is refused as outside the frame, a point on the edge
// is offered.
TEST_F(RoomLoadingTest, ASavedPositionOutsideItsRoomIsNotOffered) {
    scratch::InFreshFolder folder{test_name()};
    fresh_area(area);
    // 2 x 1.5 screens: 2560 x 1080 pixels. Half a screen each way: the view.
    write_area_file(area, "5+.lvl", array_file({header(5, 2, 1.5, 0, 0, "0,", 1), {}, {1.0, 1.0}}));
    write_area_file(area, "6+.lvl", array_file({header(5, 0.5, 0.5, 0, 0, "0,", 1), {}, {1.0, 1.0}}));
    Array& summaries = place<Array>(kSlotSummaryList);
    summaries.resize(10, kSummarySlots, 1);
    struct Case {
        const char* room;
        const char* position;
        bool offered;
    };
    const Case cases[] = {
        {"5+", "100,200", true},
        {"5+", "2560,1080", true},
        {"5+", "1216.5,1079.75", true},
        {"6+", "1280,720", true},
        // The top margin: its edge offered, every point inside it not.
        {"5+", "431,48", true},
        {"5+", "0,48", true},
        {"5+", "2560,48", true},
        {"6+", "1280,48", true},
        {"5+", "431,0", false},
        {"5+", "431,30", false},
        {"5+", "431,40", false},
        {"5+", "431,47.75", false},
        {"5+", "0,0", false},
        {"5+", "2560,47", false},
        {"6+", "640,47", false},
        // The side and bottom margins: the frame's edges offered, a point
        // within a margin past them not.
        {"5+", "0,200", true},
        {"5+", "2560,200", true},
        {"5+", "100,1080", true},
        {"6+", "1280,200", true},
        {"6+", "100,720", true},
        {"5+", "-2,200", false},
        {"5+", "2562,200", false},
        {"5+", "100,1144", false},
        {"6+", "1281.5,200", false},
        {"6+", "100,783", false},
        {"5+", "-1,-1", false},
        {"5+", "-0.5,200", false},
        {"5+", "2560.5,200", false},
        {"5+", "100,1081", false},
        {"6+", "1281,100", false},
        {"6+", "100,721", false},
        {"5+", "nan,nan", false},
        {"5+", "inf,200", false},
        {"5+", "100,-inf", false},
        {"5+", "1e300,5", false},
        {"5+", "1e2,5", false},
        {"5+", "left,top", false},
        {"5+", "100, 200", false},
        {"5+", "100.,200", false},
        {"5+", "100", false},
        {"5+", "100,200,300", false},
        {"5+", ",", false},
        {"5+", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " at \"" + c.position + "\"");
        for (const char* path : {"./data\\save3", "./data\\point"}) {
            Hashtable save(0, 0, 54);
            save.insert_string("folder", area);
            save.insert_string("file", c.room);
            save.insert_string("position", c.position);
            ASSERT_TRUE(save.save(path));
        }
        summaries.set_double_2d(kSummaryPresent, 3, 0);
        set_global(frames, kGlobalCounter, 3);
        const std::string slot_log = logged([&] { load_save_summary(frames); });
        EXPECT_EQ(summaries.get_2d(kSummaryPresent, 3).get_number(), c.offered ? 1 : 0);
        const std::string shown_empty = "Save slot cannot be loaded, shown empty: ./data\\save3\n";
        EXPECT_EQ(slot_log.find(shown_empty) != std::string::npos, !c.offered) << slot_log;

        set_global(frames, kGlobalLoadSource, -1);
        const std::string point_log = logged([&] { start_new_game_for_unloadable_save(frames); });
        EXPECT_EQ(global(frames, kGlobalLoadSource), c.offered ? -1 : kLoadSourceNone);
        EXPECT_EQ(point_log, c.offered ? "" : "Saved game cannot be loaded, a new game starts: ./data\\point\n");
    }
}

TEST_F(RoomLoadingTest, ADoorDestinationNamesTheRoomAndLoadsNoProgress) {
    write_small_room("4+.lvl");
    write_area_file(area, "map.file", array_file({{5.0}}));
    set_string(controller(), kLevelControllerStrArea, "elsewhere");
    set_string(controller(), kLevelControllerStrDoorDestination, area + ",4+");
    frames.progress().insert_string("mapload", "");

    tick();
    EXPECT_EQ(global(frames, kGlobalLoadSource), kLoadSourceDoor);
    EXPECT_EQ(string(controller(), kLevelControllerStrArea), area);
    EXPECT_EQ(string(controller(), kLevelControllerStrRoom), "4+");
    EXPECT_EQ(string(controller(), kLevelControllerStrDoorDestination), "");
    EXPECT_EQ(frames.progress().get_value("mapload").text(), room_path("map.file"));
    EXPECT_EQ(area_map(frames).get_2d(1, 1).get_number(), 5.0);
    EXPECT_FALSE(frames.working().has_key("loadedsomething"));
    EXPECT_EQ(stage(), 1.0);
}

TEST_F(RoomLoadingTest, ATransitionPutsThePlayerAtTheDoorOfItsNumber) {
    write_small_room("7+.lvl");
    set_string(controller(), kLevelControllerStrTransition, "2," + area + ",7+,1,1");
    tick();
    EXPECT_EQ(value(controller(), kLevelControllerOnMap), 1.0) << "token 5 of the transition";
    // The new room's doors, as its rows place them.
    ObjectList& doors = frames.list(kDoorList);
    Sprite& door1 = place(kDoorList, 100, 300);
    Sprite& door2 = place(kDoorList, 700, 500);
    set_string(door1, kDoorStrTransition, "1,x,3+,1,1");
    set_string(door2, kDoorStrTransition, "2,x,4+,1,1");
    keep_if(doors, [&](FrameObject& o) { return &o == &door1; });
    rows_placed();
    frames.params.count = 5;
    tick();

    Sprite& player = player_controller(frames);
    EXPECT_EQ(player.exact_x, static_cast<float>(door2.get_box_edge(0) + door2.get_box_edge(2)) * 0.5f);
    EXPECT_EQ(player.exact_y, door2.get_box_edge(3));
    EXPECT_EQ(frames.params.count, 0) << "the player is released with a count of 0";
    EXPECT_EQ(doors.selected_count(), 1) << "the doors' selection is back";
    EXPECT_EQ(doors.first_selected(), &door1);
}

TEST_F(RoomLoadingTest, ATransitionWithoutItsDoorLeavesThePlayerWhereHeWas) {
    write_small_room("7+.lvl");
    set_string(controller(), kLevelControllerStrTransition, "3," + area + ",7+,1,0");
    player_controller(frames).set_position(55, 66);
    tick();
    EXPECT_EQ(value(controller(), kLevelControllerOnMap), 0.0);
    Sprite& door = place(kDoorList, 100, 300);
    set_string(door, kDoorStrTransition, "1,x,3+,1,1");
    rows_placed();
    tick();
    EXPECT_EQ(player_controller(frames).x, 55);
    EXPECT_EQ(player_controller(frames).y, 66);
}

}  // namespace room_loading_test
