// The largest room the game plays (kMaxRoomObjectRows object rows), and
// one of an eighth of its rows, for each kind of row measured: the commonest
// rows, scenery and tiles, and the costliest, an enemy of the code that
// makes the most objects, from which that bound is set. The room is loaded by the game's room load on the
// built demo pack as frame "Level" runs it (Frames::tick with the Level
// frame class), its objects all in the first screen, then a second of play.
// `added_mb` is what the process grew by from before the load to after that
// second (resident memory), `bytes_per_row` the same for each row, and
// `budget_fraction` the growth over the 256 MB a room may add; a fraction
// above 1 is an error. `longest_tick_ms` is the longest tick of the load and
// of the second of play: the main loop answers a quit request between
// ticks, so this is how long a quit may wait. Each kind loads in a process
// of its own, so that no kind finds the pools grown by another.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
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
#include "render/frame_draw.h"
#include "render/renderer.h"
#include "runtime/array.h"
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
constexpr int kTicksPerSecond = 60;
constexpr int kPlayTicks = kTicksPerSecond;

// An object row of `kind`, with `code` and `sub_kind`, at (kRowX, kRowY)
// on the layer named `layer`.
constexpr int kRowX = 600;
constexpr int kRowY = 500;
std::vector<std::string> object_row(RoomRowKind kind, int code, const std::string& sub_kind,
                                    const std::string& layer) {
    using scratch::number_cell;
    using scratch::text_cell;
    std::vector<std::string> row(kRowColumnCondition, number_cell(0));
    row[kRowColumnX - 1] = number_cell(kRowX);
    row[kRowColumnY - 1] = number_cell(kRowY);
    row[kRowColumnWidth - 1] = number_cell(32);
    row[kRowColumnHeight - 1] = number_cell(32);
    row[kRowColumnOpacity - 1] = number_cell(100);
    row[kRowColumnCode - 1] = number_cell(code);
    row[kRowColumnSubKind - 1] = text_cell(sub_kind);
    row[kRowColumnKind - 1] = number_cell(static_cast<int>(kind));
    row[kRowColumnLayerCell - 1] = text_cell(layer);
    row[kRowColumnParams - 1] = text_cell("");
    row[kRowColumnCondition - 1] = text_cell("");
    return row;
}

struct RowKind {
    const char* name;
    std::vector<std::string> (*row)();
};
constexpr RowKind kRowKinds[] = {
    // A scenery picture of the pack's own animation.
    {"scenery", [] { return object_row(RoomRowKind::kLook, 1, "Default", "Back"); }},
    // A tile of the first sheet.
    {"tile", [] { return object_row(RoomRowKind::kLook, 1, "2", "Back"); }},
    // The costliest row measured, row kind by row kind and code by code: an
    // enemy of code 13 (as costly as enemies 22 and 27 and object 54), some
    // 17 KB a row.
    {"costliest", [] {
         std::vector<std::string> row = object_row(RoomRowKind::kEnemy, 13, "", "");
         row[kRowColumnWidth - 1] = scratch::number_cell(1);
         row[kRowColumnHeight - 1] = scratch::number_cell(0);
         return row;
     }},
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Measured {
    double added_bytes = 0;
    double longest_tick = 0;  // of the load and of play
    double longest_play_tick = 0;
    double play_seconds = 0;
    double play_added_bytes = 0;
    double peak_added_bytes = 0;  // the most the process held over the load, sampled during play
    char error[200] = "";
};

void fail(Measured& measured, const std::string& error) {
    std::snprintf(measured.error, sizeof measured.error, "%s", error.c_str());
}

// Where the player is once the room is loaded: where the room put it, or
// moved into the rows' place, so that a crowd is round the player from the
// first tick of play.
enum class Placement { kAsLoaded, kPlayerInside };

// What a tick of play is: the tick alone, or the tick and the frame drawn
// and presented as the main loop does (on the offscreen video driver).
enum class Frame { kTickOnly, kTickAndDraw };

// A room of the object rows `first_rows` and `rows` object rows like `row`
// on the demo pack, loaded by the game's room load as frame "Level" runs
// it, then `play_ticks` ticks of play (the longest of them in
// `longest_play_tick`, the growth over them in `play_added_bytes`, the most
// the process held over the load, sampled each second of play, in
// `peak_added_bytes`). With the frame drawn, a tick of play is timed with its
// draw: the main loop answers a quit request between frames.
Measured play_room(const std::vector<std::vector<std::string>>& first_rows, const std::vector<std::string>& row,
                   int rows, int play_ticks, double difficulty, Placement placement, Frame frame) {
    Measured measured;
    const std::string opened = demo_pack::open();
    if (!opened.empty()) {
        fail(measured, opened);
        return measured;
    }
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
                         scratch::room_file(first_rows, row, static_cast<std::uint32_t>(rows)));
    std::filesystem::current_path(folder);

    demo_pack::request_room(frames, kArea, kRoom);
    Sprite& controller = level_controller(frames);
    const double before = resident_bytes();
    const auto timed_tick = [&frames] {
        const auto start = std::chrono::steady_clock::now();
        frames.tick();
        return seconds_since(start);
    };
    for (int ticks = 0; value(controller, kLevelControllerLoadRequest) != kLoadIdle && ticks < kLoadTickLimit;
         ++ticks) {
        measured.longest_tick = std::max(measured.longest_tick, timed_tick());
    }
    const double loaded = resident_bytes();
    if (placement == Placement::kPlayerInside) {
        // Where every row stands (object_row).
        Sprite& player = player_controller(frames);
        player.set_position(kRowX, kRowY);
        set_value(player, kMotherX, player.exact_x);
        set_value(player, kMotherY, player.exact_y);
    }
    double peak = loaded;
    const auto play_start = std::chrono::steady_clock::now();
    for (int i = 0; i < play_ticks; ++i) {
        if (frame == Frame::kTickOnly) {
            measured.longest_play_tick = std::max(measured.longest_play_tick, timed_tick());
        } else {
            const auto start = std::chrono::steady_clock::now();
            frames.tick();
            begin_frame();
            draw_frame(&frames);
            present_frame();
            measured.longest_play_tick = std::max(measured.longest_play_tick, seconds_since(start));
        }
        if (i % kTicksPerSecond == kTicksPerSecond - 1) peak = std::max(peak, resident_bytes());
    }
    measured.play_seconds = seconds_since(play_start);
    measured.longest_tick = std::max(measured.longest_tick, measured.longest_play_tick);
    measured.added_bytes = resident_bytes() - before;
    measured.play_added_bytes = resident_bytes() - loaded;
    measured.peak_added_bytes = peak - before;
    std::filesystem::remove_all(folder);
    if (value(controller, kLevelControllerLoadRequest) != kLoadIdle) {
        fail(measured, "the room did not finish loading");
    } else if (room_data(frames).y_size != kRowBeforeObjectRows + static_cast<int>(first_rows.size()) + rows) {
        fail(measured, "the room file was not read");
    }
    shutdown_platform();
    return measured;
}

// A room played in a child process, its measures handed back through a
// pipe: no room finds the pools grown by another.
Measured play_in_child(const std::vector<std::vector<std::string>>& first_rows, const std::vector<std::string>& row,
                       int rows, int play_ticks, double difficulty, Placement placement = Placement::kAsLoaded,
                       Frame frame = Frame::kTickOnly) {
    Measured measured;
    int channel[2];
    if (pipe(channel) != 0) {
        fail(measured, "no pipe");
        return measured;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Measured found = play_room(first_rows, row, rows, play_ticks, difficulty, placement, frame);
        const bool sent = write(channel[1], &found, sizeof found) == static_cast<ssize_t>(sizeof found);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    if (child < 0 || read(channel[0], &measured, sizeof measured) != static_cast<ssize_t>(sizeof measured)) {
        measured = Measured{};
        fail(measured, "the room's process ended without its measures");
    }
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return measured;
}

void BM_LargestRoomLoad(benchmark::State& state) {
    const RowKind& kind = kRowKinds[state.range(0)];
    const int rows = static_cast<int>(state.range(1));
    state.SetLabel(kind.name);
    Measured measured;
    for (auto _ : state) measured = play_in_child({}, kind.row(), rows, kPlayTicks, 0);
    if (measured.error[0] != '\0') {
        state.SkipWithError(measured.error);
        return;
    }
    state.counters["added_mb"] = measured.added_bytes / (1024.0 * 1024.0);
    state.counters["bytes_per_row"] = measured.added_bytes / rows;
    state.counters["budget_fraction"] = measured.added_bytes / kBudgetBytes;
    state.counters["longest_tick_ms"] = measured.longest_tick * 1000.0;
    if (measured.added_bytes > kBudgetBytes) {
        // A skipped run shows no counters: the message carries them.
        char error[160];
        std::snprintf(error, sizeof error, "the largest room adds more than 256 MB: %.1f MB, longest tick %.0f ms",
                      measured.added_bytes / (1024.0 * 1024.0), measured.longest_tick * 1000.0);
        state.SkipWithError(error);
    }
}
// One load of each kind, of an eighth of the rows and of all: the growth
// between the two is what a row adds, without what any room adds.
BENCHMARK(BM_LargestRoomLoad)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kRowKinds)) - 1, 1),
                   {kMaxRoomObjectRows / 8, kMaxRoomObjectRows}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A room of one enemy code (range(0)) in range(1) rows, all in the first
// screen, played for kCrowdPlayTicks ticks: `tick_ms` the mean tick of play,
// `longest_play_tick_ms` the longest (`longest_tick_ms` of the load and play
// together), `play_added_mb` what play alone grew
// by. The same code at n and 8n rows shows whether a tick or the memory of
// play grows faster than the room. Codes 38 and up are placed only on a
// raised difficulty, which they get.
constexpr int kCrowdPlayTicks = 120;
constexpr int kFirstDifficultyCode = 38;

void crowded_room_play(benchmark::State& state, Placement placement) {
    const int code = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    std::vector<std::string> row = object_row(RoomRowKind::kEnemy, code, "", "");
    row[kRowColumnWidth - 1] = scratch::number_cell(1);
    row[kRowColumnHeight - 1] = scratch::number_cell(0);
    Measured measured;
    for (auto _ : state) {
        measured = play_in_child({}, row, rows, kCrowdPlayTicks, code >= kFirstDifficultyCode ? 1 : 0, placement);
    }
    if (measured.error[0] != '\0') {
        state.SkipWithError(measured.error);
        return;
    }
    state.counters["longest_tick_ms"] = measured.longest_tick * 1000.0;
    state.counters["tick_ms"] = measured.play_seconds * 1000.0 / kCrowdPlayTicks;
    state.counters["longest_play_tick_ms"] = measured.longest_play_tick * 1000.0;
    state.counters["play_added_mb"] = measured.play_added_bytes / (1024.0 * 1024.0);
    state.counters["added_mb"] = measured.added_bytes / (1024.0 * 1024.0);
}
void BM_CrowdedRoomPlay(benchmark::State& state) { crowded_room_play(state, Placement::kAsLoaded); }
// The same crowd with the player moved into it once the room is loaded:
// every enemy near enough to see, chase and attack it from the first tick
// of play (all fall together, and the enemies are back at their place and
// the player at the room's start once they have fallen out).
void BM_PlayerInCrowdPlay(benchmark::State& state) { crowded_room_play(state, Placement::kPlayerInside); }

// The object rows of the demo area's first room, "11+", as the pack holds
// them: its ground, walls, platforms, scenery, save statue and walker, for a
// crowd that stands, walks and fights on the ground as in a room of the
// game's, not falling out of the room and back.
std::vector<std::vector<std::string>> demo_first_room_rows() {
    std::vector<std::vector<std::string>> rows;
    Array file(0, 0, 1);
    const std::string path = demo_pack::folder() + "/data/lvl/blocky/11+.lvl";
    if (file.load(path, std::uint64_t{64} << 20) != ArrayFile::Read::kWhole) return rows;
    for (int y = kRowBeforeObjectRows + 1; y <= file.y_size; ++y) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int x = 1; x <= file.x_size; ++x) {
            const Value& cell = file.get_2d(x, y);
            row.push_back(cell.is_string() ? scratch::text_cell(cell.text())
                                           : scratch::number_cell(cell.get_raw_number()));
        }
    }
    return rows;
}

// A room of the demo's first room's rows and as many enemies of one code
// (range(0)) as make kMaxRoomObjectRows rows, played for a minute with the
// player moved into the crowd once the room is loaded: the memory of play
// grows where ticks make what they never end, which two seconds do not
// show. `peak_added_mb` is the most the process held over the load,
// sampled each second of play (a peak over the 256 MB a room may add is an
// error), `tick_ms` the mean tick of play and `longest_play_tick_ms` the
// longest (with the frame drawn, each with its draw).
constexpr int kCrowdMinuteTicks = 60 * kTicksPerSecond;
void crowd_minute(benchmark::State& state, Frame frame) {
    const int code = static_cast<int>(state.range(0));
    const std::vector<std::vector<std::string>> first_rows = demo_first_room_rows();
    if (first_rows.empty()) {
        state.SkipWithError("the demo pack's room 11+ was not read");
        return;
    }
    std::vector<std::string> row = object_row(RoomRowKind::kEnemy, code, "", "");
    row[kRowColumnWidth - 1] = scratch::number_cell(1);
    row[kRowColumnHeight - 1] = scratch::number_cell(0);
    const int rows = kMaxRoomObjectRows - static_cast<int>(first_rows.size());
    Measured measured;
    for (auto _ : state) {
        measured = play_in_child(first_rows, row, rows, kCrowdMinuteTicks, code >= kFirstDifficultyCode ? 1 : 0,
                                 Placement::kPlayerInside, frame);
    }
    if (measured.error[0] != '\0') {
        state.SkipWithError(measured.error);
        return;
    }
    const double tick_ms = measured.play_seconds * 1000.0 / kCrowdMinuteTicks;
    state.counters["peak_added_mb"] = measured.peak_added_bytes / (1024.0 * 1024.0);
    state.counters["added_mb"] = measured.added_bytes / (1024.0 * 1024.0);
    state.counters["tick_ms"] = tick_ms;
    state.counters["longest_play_tick_ms"] = measured.longest_play_tick * 1000.0;
    state.counters["longest_tick_ms"] = measured.longest_tick * 1000.0;
    if (measured.peak_added_bytes > kBudgetBytes) {
        char error[200];
        std::snprintf(error, sizeof error,
                      "a minute of play adds more than 256 MB: %.1f MB at its peak, mean tick %.1f ms, longest %.0f ms",
                      measured.peak_added_bytes / (1024.0 * 1024.0), tick_ms, measured.longest_play_tick * 1000.0);
        state.SkipWithError(error);
    }
}
void BM_PlayerInCrowdMinute(benchmark::State& state) { crowd_minute(state, Frame::kTickOnly); }
// The same with each frame drawn as the main loop draws it.
void BM_DrawnCrowdMinute(benchmark::State& state) { crowd_minute(state, Frame::kTickAndDraw); }

void crowd_codes(benchmark::internal::Benchmark* bench) {
    bench->ArgsProduct({{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                         23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42},
                        {kMaxRoomObjectRows / 8, kMaxRoomObjectRows}})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
BENCHMARK(BM_CrowdedRoomPlay)->Apply(crowd_codes);
BENCHMARK(BM_PlayerInCrowdPlay)->Apply(crowd_codes);
void crowd_minute_codes(benchmark::internal::Benchmark* bench) {
    bench->DenseRange(2, 42)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_PlayerInCrowdMinute)->Apply(crowd_minute_codes);
BENCHMARK(BM_DrawnCrowdMinute)->Apply(crowd_minute_codes);

}  // namespace largest_room_bench
