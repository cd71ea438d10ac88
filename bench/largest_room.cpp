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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "bench/demo_pack.h"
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

// An enemy row of the code, in the first screen.
std::vector<std::string> enemy_row(int code) {
    using scratch::number_cell;
    using scratch::text_cell;
    std::vector<std::string> row(kRowColumnCondition, number_cell(0));
    row[kRowColumnX - 1] = number_cell(600);
    row[kRowColumnY - 1] = number_cell(500);
    row[kRowColumnWidth - 1] = number_cell(1);
    row[kRowColumnOpacity - 1] = number_cell(100);
    row[kRowColumnCode - 1] = number_cell(code);
    row[kRowColumnSubKind - 1] = text_cell("");
    row[kRowColumnKind - 1] = number_cell(static_cast<int>(RoomRowKind::kEnemy));
    row[kRowColumnLayerCell - 1] = text_cell("");
    row[kRowColumnParams - 1] = text_cell("");
    row[kRowColumnCondition - 1] = text_cell("");
    return row;
}
// The costliest object row measured, row kind by row kind and code by
// code: an enemy of code 13 (as costly as enemies 22 and 27 and object 54),
// some 34 KB of objects a row.
std::vector<std::string> costliest_row() { return enemy_row(13); }

double resident_bytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Measured {
    double added_bytes = 0;
    double longest_tick = 0;
    double longest_play_tick = 0;
    double play_seconds = 0;
    double play_added_bytes = 0;
    std::string error;
};

Measured play_room(const std::vector<std::string>& row, int rows, int play_ticks, double difficulty) {
    Measured measured;
    measured.error = demo_pack::open();
    if (!measured.error.empty()) return measured;
    // Never destroyed, as the game's own.
    static GlobalStore* globals = new GlobalStore();
    Frames& frames = *new Frames();
    demo_pack::enter_level(frames, globals);
    if (difficulty > 0) set_global(frames, kGlobalDifficulty, difficulty);

    // The room is read from a folder of its own: the pack stays as built.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("largest_room_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "data" / "lvl" / kArea);
    scratch::write_bytes((folder / "data" / "lvl" / kArea / (std::string(kRoom) + ".lvl")).string(),
                         scratch::room_file(row, static_cast<std::uint32_t>(rows)));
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
    const double loaded = resident_bytes();
    const auto play_start = std::chrono::steady_clock::now();
    for (int i = 0; i < play_ticks; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frames.tick();
        measured.longest_play_tick = std::max(measured.longest_play_tick, seconds_since(start));
    }
    measured.play_seconds = seconds_since(play_start);
    measured.added_bytes = resident_bytes() - before;
    measured.play_added_bytes = resident_bytes() - loaded;
    std::filesystem::remove_all(folder);
    if (value(controller, kLevelControllerLoadRequest) != kLoadIdle) {
        measured.error = "the room did not finish loading";
    } else if (room_data(frames).y_size != kRowBeforeObjectRows + rows) {
        measured.error = "the room file was not read";
    }
    return measured;
}

// A room of `rows` object rows like `row` on the demo pack, loaded by the
// game's room load as frame "Level" runs it, then `play_ticks` ticks of play
// (the longest of them in `longest_play_tick`, the growth over them in
// `play_added_bytes`).

Measured load_largest_room() { return play_room(costliest_row(), kMaxRoomObjectRows, kPlayTicks, 0); }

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

// A room of one enemy code (range(0)) in range(1) rows, all in the first
// screen, played for kCrowdPlayTicks ticks: `tick_ms` the mean tick of play,
// `longest_play_tick_ms` the longest, `play_added_mb` what play alone grew
// by. The same code at n and 8n rows shows whether a tick or the memory of
// play grows faster than the room. Codes 38 and up are placed only on a
// raised difficulty, which they get. One case a process (the pools a load
// grows stay grown): run with --benchmark_filter.
constexpr int kCrowdPlayTicks = 120;
constexpr int kFirstDifficultyCode = 38;

void BM_CrowdedRoomPlay(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    Measured measured;
    for (auto _ : state) {
        measured = play_room(enemy_row(code), rows, kCrowdPlayTicks, code >= kFirstDifficultyCode ? 1 : 0);
    }
    shutdown_platform();
    if (!measured.error.empty()) {
        state.SkipWithError(measured.error.c_str());
        return;
    }
    state.counters["longest_load_tick_ms"] = measured.longest_tick * 1000.0;
    state.counters["tick_ms"] = measured.play_seconds * 1000.0 / kCrowdPlayTicks;
    state.counters["longest_play_tick_ms"] = measured.longest_play_tick * 1000.0;
    state.counters["play_added_mb"] = measured.play_added_bytes / (1024.0 * 1024.0);
    state.counters["added_mb"] = measured.added_bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_CrowdedRoomPlay)
    ->ArgsProduct({{2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 17, 18, 20, 22, 24, 27, 32, 37, 42},
                   {kMaxRoomObjectRows / 8, kMaxRoomObjectRows}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace largest_room_bench
