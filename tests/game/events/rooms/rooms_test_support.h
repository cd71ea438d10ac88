#pragma once
// Frame "Level" as room code finds it: the shared Level frame entered (the
// Level set-up, the game's starting globals, the five stores, a tick of
// 1/60 s) with the arrays kept across frames and the parameter-string keys.
// Area folders and save files are written by the tests under "data" in
// the test's working folder; every test uses an area name and a slot of its
// own, because tests run side by side and room files are cached by path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/events/level_dispatch/level_setup.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/rooms/rooms.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/tick.h"
#include "tests/support/level_frame.h"
#include "tests/support/level_stores.h"
#include "tests/support/scratch_files.h"

namespace rooms_test {

class RoomsFixture : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    // The animations that the routines under test name, by type.
    explicit RoomsFixture(std::initializer_list<level_frame::TypeAnimations> animations = {}) {
        enter_level(animations);
        for (int type : test_stores::kKeptArrays) {
            frames.place_instance(create_object_by_id(type, 0, 0), frames.layer(10));
        }
        init_parameter_keys(frames);
        // The level controller's own start has these two strings "0";
        // here no transition and no door destination is pending.
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        set_string(level_controller(frames), kLevelControllerStrDoorDestination, "");
    }

    // A name of this test's own, for its area folder and its files.
    static std::string test_name() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }
};

// ---------------------------------------------------------------------------
// "ARR1.0" files by rows: rows[y - 1][x - 1] is cell (x, y); a short row
// reads as 0 past its end.

using Cell = std::variant<double, std::string>;
using Rows = std::vector<std::vector<Cell>>;

inline std::string array_file(const Rows& rows) {
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    std::string out = "ARR1.0" + scratch::u32(static_cast<std::uint32_t>(columns));
    for (std::size_t x = 0; x < columns; ++x) {
        out += scratch::u32(static_cast<std::uint32_t>(rows.size()));
        for (const auto& row : rows) {
            const Cell cell = x < row.size() ? row[x] : Cell(0.0);
            out += scratch::u32(1);
            if (const double* d = std::get_if<double>(&cell)) {
                out += scratch::u32(1) + scratch::f64(*d);
            } else {
                out += scratch::u32(2) + scratch::text(std::get<std::string>(cell));
            }
        }
    }
    return out;
}

// Object rows written straight into the room being played, from row 3, for
// tests that hand one row at a time to a placer (global value 19 names it).
inline void put_room_rows(Frames& frames, const Rows& object_rows) {
    Array& data = room_data(frames);
    data.resize(13, static_cast<unsigned>(object_rows.size()) + kRowBeforeObjectRows, 1);
    for (std::size_t r = 0; r < object_rows.size(); ++r) {
        const int y = static_cast<int>(r) + kRowBeforeObjectRows + 1;
        for (std::size_t c = 0; c < object_rows[r].size(); ++c) {
            const int x = static_cast<int>(c) + 1;
            if (const double* d = std::get_if<double>(&object_rows[r][c])) {
                data.set_double_2d(x, y, *d);
            } else {
                data.set_string_2d(x, y, std::get<std::string>(object_rows[r][c]));
            }
        }
    }
}
inline void at_object_row(Frames& frames, int index) {
    set_global(frames, kGlobalScratch19, index + kRowBeforeObjectRows + 1);
}

// A room header row: row limit, width and height in screen units, map x and
// y, cell list, look.
inline std::vector<Cell> header(double row_limit, double width, double height, double map_x, double map_y,
                                const std::string& cells, double look) {
    return {row_limit, width, height, map_x, map_y, cells, look};
}

// The area's folder as the game names it on disk, made empty.
inline std::string fresh_area(const std::string& area) {
    const std::string folder = "data/lvl/" + area;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void write_area_file(const std::string& area, const std::string& name, const std::string& bytes) {
    scratch::write_bytes("data/lvl/" + area + "/" + name, bytes);
}

}  // namespace rooms_test
