// An area of `rooms` wide room files (kMaxRoomObjectRows object rows that
// place nothing, beside them `text_columns` columns of empty texts that no
// loader reads: the shape of a modder's wide room, whose cells take some 7
// times their bytes in memory), entered as a new game enters its first room
// on the built demo pack, then each other room played in turn: 4 rooms of
// 10 MB, and 10 rooms of 38 MB, each near kMaxLoadedCells (run that one
// under `ulimit -v 3000000` to see the area played within 3 GB).
// `entered_mb` is what the process grew by from before the area was entered
// to after its first room loaded (resident memory); `walked_mb` the same
// after the last room; `room_mb` what one room's cells take (its load into a
// plain array, beforehand). Only the room being played should stay: both
// near room_mb, not `rooms` times it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/demo_pack.h"
#include "bench/quiet_stdout.h"
#include "bench/resident_memory.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/room_file.h"
#include "runtime/array.h"
#include "tests/support/scratch_files.h"

namespace area_rooms_bench {

constexpr const char* kArea = "wide";
constexpr int kLoadTickLimit = 600;
constexpr int kPlayTicks = 10;
constexpr double kMb = 1024.0 * 1024.0;

std::string wide_room(int text_columns) {
    std::vector<std::string> row(kRowColumnCondition, scratch::number_cell(0));
    row.resize(row.size() + static_cast<std::size_t>(text_columns), scratch::text_cell(""));
    return scratch::room_file(row, kMaxRoomObjectRows);
}

struct Measured {
    double entered = 0;
    double walked = 0;
    double room = 0;
    std::string error;
};

// Until the room has loaded, then a few ticks of play; false when it did
// not load.
bool play(Frames& frames, int room) {
    demo_pack::request_room(frames, kArea, (std::to_string(room) + "+").c_str());
    Sprite& controller = level_controller(frames);
    for (int ticks = 0; value(controller, kLevelControllerLoadRequest) != kLoadIdle; ++ticks) {
        if (ticks == kLoadTickLimit) return false;
        frames.tick();
    }
    for (int i = 0; i < kPlayTicks; ++i) frames.tick();
    return room_data(frames).y_size == kRowBeforeObjectRows + kMaxRoomObjectRows;
}

Measured enter_area(int rooms, int text_columns) {
    Measured measured;
    measured.error = demo_pack::open();
    if (!measured.error.empty()) return measured;
    static GlobalStore* globals = new GlobalStore();
    Frames& frames = *new Frames();
    demo_pack::enter_level(frames, globals);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("area_rooms_" + std::to_string(getpid()));
    const std::filesystem::path area = folder / "data" / "lvl" / kArea;
    std::filesystem::create_directories(area);
    {
        const std::string bytes = wide_room(text_columns);
        for (int room = 1; room <= rooms; ++room) {
            scratch::write_bytes((area / (std::to_string(room) + "+.lvl")).string(), bytes);
        }
    }
    std::filesystem::current_path(folder);

    QuietStdout quiet;
    // Kept to the end, so that no later load takes its memory back.
    Array plain(0, 0, 1);
    const double plain_before = resident_bytes();
    plain.load((area / "1+.lvl").string(), kMaxRoomFileBytes);
    measured.room = resident_bytes() - plain_before;

    const double before = resident_bytes();
    if (!play(frames, 1)) measured.error = "room 1 did not load";
    measured.entered = resident_bytes() - before;
    for (int room = 2; room <= rooms && measured.error.empty(); ++room) {
        if (!play(frames, room)) measured.error = "room " + std::to_string(room) + " did not load";
    }
    measured.walked = resident_bytes() - before;
    std::filesystem::remove_all(folder);
    return measured;
}

void BM_EnterAreaOfWideRooms(benchmark::State& state) {
    Measured measured;
    for (auto _ : state) measured = enter_area(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    shutdown_platform();
    if (!measured.error.empty()) {
        state.SkipWithError(measured.error.c_str());
        return;
    }
    state.counters["entered_mb"] = measured.entered / kMb;
    state.counters["walked_mb"] = measured.walked / kMb;
    state.counters["room_mb"] = measured.room / kMb;
}
// Once: a second run would find the pools grown by the first. A program
// runs one of them: --benchmark_filter=/4/ or /10/.
BENCHMARK(BM_EnterAreaOfWideRooms)
    ->ArgNames({"rooms", "text_columns"})
    ->Args({4, 250})
    ->Args({10, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace area_rooms_bench
