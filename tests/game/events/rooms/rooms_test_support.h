#pragma once
// Frame "Level" as room code finds it: the Level set-up (layers, the 31
// initial instances, group flags), the game's starting globals, the five
// stores, the arrays kept across frames, and a tick length of 1/60 s.
// Area folders and save files are written by the tests under "data" in
// the test's working folder; every test uses an area name and a slot of its
// own, because tests run side by side and room files are cached by path.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/level_setup.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "runtime/globals.h"
#include "runtime/hashtable.h"
#include "runtime/object_pool.h"
#include "runtime/tick.h"
#include "tests/support/level_stores.h"
#include "tests/support/scratch_files.h"

namespace rooms_test {

// The arrays frame "START" makes and frame "Level" keeps.
inline constexpr int kKeptArrays[] = {31, 37, 103, 154, 155, 217, 218, 228, 240};

class RoomsFixture : public ::testing::Test {
protected:
    RoomsFixture() {
        frames.slots = &game_frames_slots;
        frames.init_object_lists();
        set_initial_globals(globals.get());
        frames.globals = globals.get();
        test_stores::make_stores(frames);
        setup_level_frame(frames);
        for (int type : kKeptArrays) {
            frames.place_instance(create_object_by_id(type, 0, 0), frames.layer(10));
        }
        init_parameter_keys(frames);
        frame_delta = 1.0 / 60.0;
        // The level controller's own start has these two strings "0";
        // here no transition and no door destination is pending.
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        set_string(level_controller(frames), kLevelControllerStrDoorDestination, "");
    }
    ~RoomsFixture() override {
        frames.clear_frame();
        // The kept arrays outlive a frame; these go with the test.
        for (int type : kKeptArrays) {
            ObjectList& list = frames.list(type);
            for (int i = 1; i < list.count(); ++i) {
                list.instance(i)->dispose();
            }
            list.reset();
        }
        test_stores::dispose_stores(frames);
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

    // An instance of the type, in its lists at once.
    template <typename Kind = Sprite>
    Kind& place(int type, int x = 0, int y = 0, int layer = 2) {
        FrameObject* o = create_object_by_id(type, x, y);
        frames.place_instance(o, frames.layer(layer));
        return static_cast<Kind&>(*o);
    }

    // Runs fn with standard output captured; returns what was written.
    template <typename Fn>
    static std::string logged(Fn&& fn) {
        ::testing::internal::CaptureStdout();
        fn();
        return ::testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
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
