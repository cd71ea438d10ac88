// One frame of the demo's busiest room as the game plays it: the room
// ("blocky" 11+, the most rows of the demo area and the first room a new game
// enters) read from the built demo pack's room file by the game's own room
// loading, then per frame one tick of the "Level" event tree (Frames::tick
// with the Level frame class) and begin_frame, draw_frame and the letterboxed
// present, on the offscreen video driver (Mesa).
// - BM_DemoRoomAsEntered: the room as the game makes it. `budget_fraction`
//   is the median frame's work over the 16.7 ms budget of a 60 Hz frame,
//   `p95_fraction` the 95th percentile's, `new_pages` the minor page faults
//   of the process per frame (memory the frame takes fresh from the system).
// - BM_DemoRoomFrame: the same with its walker live in view, 2,000 more
//   "Effects" and 200 more "NPC" made through the game's spawners;
//   `tick_fraction` and `draw_fraction` split its median.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "bench/demo_pack.h"
#include "bench/level_crowd.h"
#include "bench/resident_memory.h"
#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/events/level_dispatch/level_setup.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object248.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level.h"
#include "game/events/level/routines.h"
#include "game/events/rooms/rooms.h"
#include "platform/window.h"
#include "render/d3d9/device.h"
#include "render/frame_draw.h"
#include "render/renderer.h"
#include "runtime/frames.h"
#include "runtime/globals.h"
#include "runtime/tick.h"
#include "runtime/value.h"
#include "tests/support/level_stores.h"

namespace demo_room_bench {

using namespace level_crowd;

constexpr const char* kArea = "blocky";
constexpr const char* kRoom = "11+";
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kLoadTickLimit = 600;
constexpr int kWarmUpFrames = 3;
constexpr double kWalkerInViewX = 900;

struct DemoRoom {
    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    // Never destroyed, as the game's own: its instances belong to pools
    // that may go first at exit.
    Frames& frames = *new Frames();
    std::string error;

    // The room loaded and drawn a few frames; with `crowd`, its walker live in
    // view and the crowd made.
    bool open(bool crowd) {
        error = demo_pack::open();
        if (!error.empty()) return false;
        demo_pack::enter_level(frames, globals.get());
        demo_pack::request_room(frames, kArea, kRoom);
        Sprite& controller = level_controller(frames);
        int ticks = 0;
        while (value(controller, kLevelControllerLoadRequest) != kLoadIdle && ticks < kLoadTickLimit) {
            frames.tick();
            ++ticks;
        }
        if (value(controller, kLevelControllerLoadRequest) != kLoadIdle) {
            error = "the room did not finish loading";
            return false;
        }
        room_rows = room_data(frames).y_size;
        if (room_rows == 0) {
            error = "the room file was not read";
            return false;
        }
        if (!crowd) {
            for (int i = 0; i < kWarmUpFrames; ++i) {
                frames.tick();
                draw();
            }
            return true;
        }
        // An enemy comes to life once it is in view: the room's walker is
        // brought into the first screen, so that it plays in every frame.
        if (Sprite* walker = first_instance_where(frames, kNpcList, [](const Sprite& npc) {
                return value(npc, kNpcType) == kBlockrockWalker;
            })) {
            room_walker = walker;
            walker->set_x(kWalkerInViewX);
            set_value(*walker, kNpcX, kWalkerInViewX);
        }

        // The crowd, through the spawners as event code makes it.
        set_flag(frames, LevelFlag::kSpawners, true);
        for (int i = 0; i < kEffectCount; ++i) {
            call_spawn_effects(frames, "Sprites", i % frames.frame_width, (i * 7) % frames.frame_height,
                               "#Type," + number_to_string(kEffectTypes[i % std::size(kEffectTypes)]));
        }
        for (int i = 0; i < kNpcCount; ++i) {
            call_routine(frames, kSpawnNpc, std::string("Sprites"), (i * 13) % frames.frame_width, 400.0,
                         "#Type," + number_to_string(i % 50));
        }
        frames.commit_new_instances();
        // The first tick is the crowd's start, and the first frames make the
        // layer targets and the shaders: measure the frames after them.
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frames.tick();
            draw();
        }
        // The room's walker plays as in the game: its type's driver has
        // given it its body.
        const auto walker_live = [this] {
            return first_instance_where(frames, kWalkerBodyList, [this](const Sprite& body) {
                       return room_walker != nullptr && value(body, kEnemyBodyNpcId) == value(*room_walker, kNpcId);
                   }) != nullptr;
        };
        for (int i = 0; i < kLoadTickLimit && !walker_live(); ++i) frames.tick();
        if (!walker_live()) {
            error = "the room's walker is not live";
            return false;
        }
        return true;
    }

    void draw() {
        begin_frame();
        draw_frame(&frames);
        present_frame();
        // A one-pixel read, so that the frame is finished when timed.
        std::vector<d3d9::D3DCOLOR> pixel;
        const d3d9::RECT one = {0, 0, 1, 1};
        d3d9::read_surface_pixels(renderer.back_buffer, &one, pixel);
    }

    void close() { shutdown_platform(); }

    int room_rows = 0;
    const Sprite* room_walker = nullptr;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time below which `share` of the times fall.
double percentile(std::vector<double> times, double share) {
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, static_cast<std::size_t>(share * static_cast<double>(times.size())))];
}

double median(std::vector<double> times) { return percentile(std::move(times), 0.5); }

void BM_DemoRoomAsEntered(benchmark::State& state) {
    DemoRoom room;
    if (!room.open(false)) {
        room.close();
        state.SkipWithError(room.error.c_str());
        return;
    }
    std::vector<double> frames;
    const double faults_before = minor_faults();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        room.frames.tick();
        room.draw();
        frames.push_back(seconds_since(start));
    }
    const double new_pages = (minor_faults() - faults_before) / static_cast<double>(frames.size());
    state.counters["budget_fraction"] = median(frames) / kFrameBudgetSeconds;
    state.counters["p95_fraction"] = percentile(frames, 0.95) / kFrameBudgetSeconds;
    state.counters["new_pages"] = new_pages;
    room.close();
}
BENCHMARK(BM_DemoRoomAsEntered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_DemoRoomFrame(benchmark::State& state) {
    DemoRoom room;
    if (!room.open(true)) {
        room.close();
        state.SkipWithError(room.error.c_str());
        return;
    }
    std::vector<double> ticks;
    std::vector<double> draws;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        room.frames.tick();
        ticks.push_back(seconds_since(start));
        start = std::chrono::steady_clock::now();
        room.draw();
        draws.push_back(seconds_since(start));
    }
    std::vector<double> frames(ticks.size());
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = ticks[i] + draws[i];
    state.counters["budget_fraction"] = median(frames) / kFrameBudgetSeconds;
    state.counters["tick_fraction"] = median(ticks) / kFrameBudgetSeconds;
    state.counters["draw_fraction"] = median(draws) / kFrameBudgetSeconds;
    state.counters["effects"] = room.frames.list(kEffectsList).instance_count();
    state.counters["npcs"] = room.frames.list(kNpcList).instance_count();
    state.counters["walker_bodies"] = room.frames.list(kWalkerBodyList).instance_count();
    room.close();
}
BENCHMARK(BM_DemoRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace demo_room_bench
