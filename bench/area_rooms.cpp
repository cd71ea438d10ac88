// An area of `rooms` room files (kMaxRoomObjectRows object rows that place
// nothing, beside them `text_columns` columns of empty texts that no loader
// reads: the shape of a modder's wide room, whose cells take some 7 times
// their bytes in memory), entered as a new game enters its first room on
// the built demo pack, then each other room played in turn. A wide file
// (text_columns 498) holds as many cells as a load may (kMaxLoadedCells),
// 54.8 MB; the cases are 1 and 10 wide files, and 4 files of 250 text
// columns (28.3 MB each). Run the ten under `ulimit -v 3000000` to see the
// area played within 3 GB.
// `entered_mb` is what the process grew by from before the area was entered
// to after its first room loaded (resident memory); `walked_mb` the same
// after the last room; `room_mb` what one room's cells take (its load into a
// plain array, beforehand). Only the room being played should stay: both
// near room_mb, not `rooms` times it.
// `entering_s` is the tick that enters the area: it lists the area's room
// files into the area's room table (their head cells alone) and reads the
// first room's file whole. `longest_s` is the longest tick from the request
// of the first room to the load of the last: how long a quit request waits
// at most for the main loop, which answers it between ticks. Wall-clock
// seconds; `entering_cpu_s` is the entering tick's CPU time.
// On a shared 15-core machine (load average 20-27), 1 wide file: entering
// and longest 0.72 s when the table read every file whole, 0.58-0.62 s now;
// 10 wide files: entering and longest 2.18 s before (the table's share grows
// by some 0.16 s a file), entering 0.56-0.84 s now and the longest tick
// 0.62-1.04 s, a room's own load, whatever the number of files. What is
// left of the entering tick is the first room's load of its 54.8 MB.
//
// BM_TitleSlotsNamingOneWideRoom: five save slots naming one wide room,
// their summaries read as one visit to the title reads them: `entry_s` as
// the title is entered, `page_s` as its slot page opens (wall-clock;
// `entry_cpu_s` CPU), `grown_mb` what the process kept. Each slot used to
// read the room whole at each reading: entry 0.93 s, page 0.91 s; now the
// room is read once a visit: entry 0.23 s, page 0.16 ms; nothing kept.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/demo_pack.h"
#include "bench/quiet_stdout.h"
#include "bench/resident_memory.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/object227.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/room_file.h"
#include "runtime/array.h"
#include "runtime/hashtable.h"
#include "tests/support/scratch_files.h"

namespace area_rooms_bench {

constexpr const char* kArea = "wide";
constexpr int kLoadTickLimit = 600;
constexpr int kPlayTicks = 10;
constexpr double kMb = 1024.0 * 1024.0;
// As many text columns as a room file of kMaxRoomObjectRows may have beside
// its kRowColumnCondition columns of numbers and still load.
constexpr int kWideTextColumns =
    static_cast<int>(Array::kMaxLoadedCells / (kRowBeforeObjectRows + kMaxRoomObjectRows)) - kRowColumnCondition;

std::string wide_room(int text_columns) {
    std::vector<std::string> row(kRowColumnCondition, scratch::number_cell(0));
    row.resize(row.size() + static_cast<std::size_t>(text_columns), scratch::text_cell(""));
    return scratch::room_file(row, kMaxRoomObjectRows);
}

struct Measured {
    double entered = 0;
    double walked = 0;
    double room = 0;
    double entering = 0;
    double entering_cpu = 0;
    double longest = 0;
    std::string error;
};

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One tick, timed into `measured`: the entering tick is the one after
// which the area's room table lists this area.
void timed_tick(Frames& frames, Measured& measured) {
    Sprite& controller = level_controller(frames);
    const bool listed = string(controller, kLevelControllerStrListedArea) == kArea;
    const double cpu = cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    frames.tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.longest = std::max(measured.longest, seconds);
    if (!listed && string(controller, kLevelControllerStrListedArea) == kArea) {
        measured.entering = seconds;
        measured.entering_cpu = cpu_seconds() - cpu;
    }
}

// Until the room has loaded, then a few ticks of play; false when it did
// not load.
bool play(Frames& frames, int room, Measured& measured) {
    demo_pack::request_room(frames, kArea, (std::to_string(room) + "+").c_str());
    Sprite& controller = level_controller(frames);
    for (int ticks = 0; value(controller, kLevelControllerLoadRequest) != kLoadIdle; ++ticks) {
        if (ticks == kLoadTickLimit) return false;
        timed_tick(frames, measured);
    }
    for (int i = 0; i < kPlayTicks; ++i) timed_tick(frames, measured);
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
    if (!play(frames, 1, measured)) measured.error = "room 1 did not load";
    measured.entered = resident_bytes() - before;
    for (int room = 2; room <= rooms && measured.error.empty(); ++room) {
        if (!play(frames, room, measured)) measured.error = "room " + std::to_string(room) + " did not load";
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
    state.counters["entering_s"] = measured.entering;
    state.counters["entering_cpu_s"] = measured.entering_cpu;
    state.counters["longest_s"] = measured.longest;
}
// Once: a second run would find the pools grown by the first. A program
// runs one of them: --benchmark_filter=rooms:1/, rooms:4/ or rooms:10/.
BENCHMARK(BM_EnterAreaOfWideRooms)
    ->ArgNames({"rooms", "text_columns"})
    ->Args({1, kWideTextColumns})
    ->Args({4, 250})
    ->Args({10, kWideTextColumns})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Five save slots naming one wide room, their summaries read as the title
// reads them in one visit: as it is entered, then as its slot page opens.
struct SlotsMeasured {
    double entry = 0;
    double entry_cpu = 0;
    double page = 0;
    double grown = 0;
    std::string error;
};

SlotsMeasured read_slots_of_wide_room() {
    SlotsMeasured measured;
    measured.error = demo_pack::open();
    if (!measured.error.empty()) return measured;
    static GlobalStore* globals = new GlobalStore();
    Frames& frames = *new Frames();
    demo_pack::enter_level(frames, globals);
    frames.place_instance(create_object_by_id(kSlotSummaryList, 0, 0), frames.layer(10));
    set_flag(frames, StartFlag::kSharedRoutines, true);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("area_rooms_slots_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "data" / "lvl" / kArea);
    scratch::write_bytes((folder / "data" / "lvl" / kArea / "1+.lvl").string(), wide_room(kWideTextColumns));
    std::filesystem::current_path(folder);
    QuietStdout quiet;
    for (int slot = 1; slot <= kSummarySlots; ++slot) {
        Hashtable save(0, 0, 54);
        save.insert_string("folder", kArea);
        save.insert_string("file", "1+");
        save.insert_string("position", "100,200");
        save.insert_string("status", "1,1,1,0,0,0,3530");
        save.save(saved_game_path(slot));
    }

    const double before = resident_bytes();
    forget_slot_rooms();  // the title is entered
    const double cpu = cpu_seconds();
    auto start = std::chrono::steady_clock::now();
    load_all_slot_summaries(frames);
    measured.entry = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.entry_cpu = cpu_seconds() - cpu;
    start = std::chrono::steady_clock::now();
    load_all_slot_summaries(frames);
    measured.page = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.grown = resident_bytes() - before;
    for (int slot = 1; slot <= kSummarySlots; ++slot) {
        if (first_array(frames, kSlotSummaryList)->get_2d(kSummaryPresent, slot).get_number() != 1) {
            measured.error = "slot " + std::to_string(slot) + " not offered";
        }
    }
    std::filesystem::remove_all(folder);
    return measured;
}

void BM_TitleSlotsNamingOneWideRoom(benchmark::State& state) {
    SlotsMeasured measured;
    for (auto _ : state) measured = read_slots_of_wide_room();
    shutdown_platform();
    if (!measured.error.empty()) {
        state.SkipWithError(measured.error.c_str());
        return;
    }
    state.counters["entry_s"] = measured.entry;
    state.counters["entry_cpu_s"] = measured.entry_cpu;
    state.counters["page_s"] = measured.page;
    state.counters["grown_mb"] = measured.grown / kMb;
}
// Once, in a program of its own: --benchmark_filter=TitleSlots.
BENCHMARK(BM_TitleSlotsNamingOneWideRoom)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace area_rooms_bench
