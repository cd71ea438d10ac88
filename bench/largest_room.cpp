// The largest room the game plays (kMaxRoomObjectRows object rows, each of
// the kind that makes the most memory), loaded by the game's room load on
// the built demo pack as frame "Level" runs it (Frames::tick with the Level
// frame class), its objects all in the first screen, then a second of play.
// `added_mb` is what the process grew by from before the load to after that
// second (resident memory), `bytes_per_row` the same for each row, and
// `budget_fraction` the growth over the 256 MB a room may add; a fraction
// above 1 is an error. `longest_tick_ms` is the longest tick of the load:
// the main loop answers a quit request between ticks, so this is how long
// a quit may wait while the room loads.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "bench/demo_pack.h"
#include "bench/resident_memory.h"
#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/frame_indexes.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_setup.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/room_file.h"
#include "platform/window.h"
#include "render/renderer.h"
#include "runtime/frames.h"
#include "runtime/globals.h"
#include "runtime/tick.h"
#include "tests/support/level_stores.h"
#include "tests/support/scratch_files.h"

namespace largest_room_bench {

constexpr const char* kArea = "largest";
constexpr const char* kRoom = "1+";
constexpr double kBudgetBytes = 256.0 * 1024 * 1024;
constexpr int kLoadTickLimit = 600;
constexpr int kPlayTicks = 60;

// The costliest object row measured, row kind by row kind and code by
// code: an enemy of code 13 (as costly as enemies 22 and 27 and object 54),
// some 34 KB of objects a row.
std::vector<std::string> costliest_row() {
    using scratch::number_cell;
    using scratch::text_cell;
    std::vector<std::string> row(kRowColumnCondition, number_cell(0));
    row[kRowColumnX - 1] = number_cell(600);
    row[kRowColumnY - 1] = number_cell(500);
    row[kRowColumnWidth - 1] = number_cell(1);
    row[kRowColumnOpacity - 1] = number_cell(100);
    row[kRowColumnCode - 1] = number_cell(13);
    row[kRowColumnSubKind - 1] = text_cell("");
    row[kRowColumnKind - 1] = number_cell(static_cast<int>(RoomRowKind::kEnemy));
    row[kRowColumnLayerCell - 1] = text_cell("");
    row[kRowColumnParams - 1] = text_cell("");
    row[kRowColumnCondition - 1] = text_cell("");
    return row;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Measured {
    double added_bytes = 0;
    double longest_tick = 0;
    std::string error;
};

Measured load_largest_room() {
    Measured measured;
    measured.error = demo_pack::open();
    if (!measured.error.empty()) return measured;
    // Never destroyed, as the game's own.
    static GlobalStore* globals = new GlobalStore();
    Frames& frames = *new Frames();
    demo_pack::enter_level(frames, globals);

    // The room is read from a folder of its own: the pack stays as built.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("largest_room_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "data" / "lvl" / kArea);
    scratch::write_bytes((folder / "data" / "lvl" / kArea / (std::string(kRoom) + ".lvl")).string(),
                         scratch::room_file(costliest_row(), kMaxRoomObjectRows));
    std::filesystem::current_path(folder);

    demo_pack::request_room(frames, kArea, kRoom);
    Sprite& controller = level_controller(frames);
    const double before = resident_bytes();
    int ticks = 0;
    while (value(controller, kLevelControllerLoadRequest) != kLoadIdle && ticks < kLoadTickLimit) {
        const auto start = std::chrono::steady_clock::now();
        frames.tick();
        measured.longest_tick = std::max(measured.longest_tick, seconds_since(start));
        ++ticks;
    }
    for (int i = 0; i < kPlayTicks; ++i) frames.tick();
    measured.added_bytes = resident_bytes() - before;
    std::filesystem::remove_all(folder);
    if (value(controller, kLevelControllerLoadRequest) != kLoadIdle) {
        measured.error = "the room did not finish loading";
    } else if (room_data(frames).y_size != kRowBeforeObjectRows + kMaxRoomObjectRows) {
        measured.error = "the room file was not read";
    }
    return measured;
}

void BM_LargestRoomLoad(benchmark::State& state) {
    Measured measured;
    for (auto _ : state) measured = load_largest_room();
    shutdown_platform();
    if (!measured.error.empty()) {
        state.SkipWithError(measured.error.c_str());
        return;
    }
    state.counters["added_mb"] = measured.added_bytes / (1024.0 * 1024.0);
    state.counters["bytes_per_row"] = measured.added_bytes / kMaxRoomObjectRows;
    state.counters["budget_fraction"] = measured.added_bytes / kBudgetBytes;
    state.counters["longest_tick_ms"] = measured.longest_tick * 1000.0;
    if (measured.added_bytes > kBudgetBytes) state.SkipWithError("the largest room adds more than 256 MB");
}
// One load: a second one would find the pools grown by the first.
BENCHMARK(BM_LargestRoomLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace largest_room_bench
