// The walks of event code over a list of tokens that a file holds, each at
// n and 8n tokens: the camera zones of a room's cell list (a tick's camera
// limits), the exit search over a room table's cell list, and a parameter
// string applied by a spawner. Each reads its list once, in order: the
// time of 8n should be some 8 times that of n (the complexity line should
// read N), not 64 times.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/level_frame.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/level/level_tick.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/parameter_strings.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_stores.h"

namespace token_walks_bench {

constexpr int kSmall = 50000;
constexpr int kLarge = 8 * kSmall;

// Frame "Level" with the arrays kept across frames and the reading keys of
// parameter strings, as room code finds it.
class RoomFrame : public LevelFrame {
public:
    RoomFrame() {
        for (int type : test_stores::kKeptArrays) {
            frames.place_instance(create_object_by_id(type, 0, 0), frames.layer(10));
        }
        init_parameter_keys(frames);
    }
};

std::string repeated(const std::string& piece, int n) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) text += piece;
    return text;
}

// n cells of another zone than the player's, then one of his.
void BM_CameraZoneList(benchmark::State& state) {
    RoomFrame level;
    Frames& frames = level.frames;
    const int n = static_cast<int>(state.range(0));
    set_flag(frames, LevelFlag::kLevelGroups, true);
    set_flag(frames, LevelFlag::kCameraAndMinimap, true);
    set_global(frames, kGlobalScratch37, 1);
    set_global(frames, kGlobalScratch7, 2);
    set_global(frames, kGlobalViewWidth, 1280);
    set_global(frames, kGlobalViewHeight, 720);
    set_string(level_controller(frames), kLevelControllerStrCells, repeated("7+3,", n) + "5+2,");
    for (auto _ : state) {
        limit_camera(frames);
        benchmark::DoNotOptimize(frames.foreach_index);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CameraZoneList)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Complexity();

// One room row of n cells, the exit found at its last.
void BM_ExitSearch(benchmark::State& state) {
    RoomFrame level;
    Frames& frames = level.frames;
    const int n = static_cast<int>(state.range(0));
    Array& rooms = area_rooms(frames);
    rooms.resize(1, kAreaRoomColumns, 1);
    rooms.set_string_2d(1, kAreaRoomCells, repeated("0,", n) + "1,");
    rooms.set_double_2d(1, kAreaRoomMapX, 10);
    rooms.set_double_2d(1, kAreaRoomMapY, 4);
    rooms.set_string_2d(1, kAreaRoomId, "2+");
    room_data(frames).resize(7, 1, 1);
    room_data(frames).set_int_2d(kRoomHeaderMapX, kRoomHeaderRow, 3);
    frames.working().insert_double("exit_mapx", 11);
    frames.working().insert_double("exit_mapy", 4);
    for (auto _ : state) {
        set_global(frames, kGlobalScratch7, 0);
        set_value(level_controller(frames), kLevelControllerExitResult, 0);
        find_exit_room(frames);
        benchmark::DoNotOptimize(value(level_controller(frames), kLevelControllerExitResult));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ExitSearch)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Complexity();

// n/2 pairs of a name the table does not know and its value, then "X,7".
void BM_ParameterString(benchmark::State& state) {
    RoomFrame level;
    Frames& frames = level.frames;
    const int n = static_cast<int>(state.range(0));
    const std::string text = repeated("Unknown,1,", n / 2) + "X,7";
    Sprite* effect = create_Effects(0, 0);
    frames.place_instance(effect, frames.layer(1));
    for (auto _ : state) {
        apply_parameter_string(frames, kSpawnEffectsKeys, text, ParameterTargets::one(*effect));
        benchmark::DoNotOptimize(effect->exact_x);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ParameterString)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace token_walks_bench
