// The story root of area "tower": its rooms' groups in a fixed order, and
// its own small steps: the flickering tiles, the keys' map icons, the talk
// points of room "19+" and the night kept off.
#include <cstdint>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object219.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_tower_cpp {

using namespace room_tests;

// The tiles of tileset "5" at frames 94 to 96 blink between opaque and
// dimmed, one step a tick.
constexpr const char* kFlickerTileset = "5";
constexpr int kFlickerFirstFrame = 94;
constexpr int kFlickerLastFrame = 96;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kDimmed = 178;
// Room "6+" runs its group once the player is this far right.
constexpr double kRoom6FromX = 2220;

bool opaque(const Sprite& tile) { return static_cast<float>(tile.blend_color.a) / 255.0f * 100.0f == 100.0f; }

// Global 0 notes whether a tile was opaque and went dim in this tick.
void flicker_tower_tiles(Frames& frames) {
    select_where(
        frames, kTileList,
        [](const Sprite& tile) {
            return tile.is_animation(kFlickerTileset) && tile.get_frame() >= kFlickerFirstFrame &&
                   tile.get_frame() <= kFlickerLastFrame;
        },
        [&] {
            set_global(frames, kGlobalCounter, 0);
            if (narrow_each(frames, kTileList, opaque, [](Sprite& tile) { tile.blend_color.a = kDimmed; })) {
                set_global(frames, kGlobalCounter, 1);
            }
            if (global(frames, kGlobalCounter) == 0) {
                each_selected(frames.list(kTileList), [](Sprite& tile) { tile.blend_color.a = kOpaque; });
            }
        });
}

bool key_picked_up(Frames& frames) { return progress(frames).has(kTowerKeys) && working(frames).has(kKeyGet); }

void clear_night(Frames& frames) { progress(frames).set(kNight, 0); }

constexpr RoomStep kSteps[] = {
    {every_tick, flicker_tower_tiles},
    {[](Frames& f) { return room_is(f, "5+"); }, run_tower_cell_room},
    {[](Frames& f) { return room_is(f, "3+"); }, run_tower_room3},
    {[](Frames& f) { return room_is(f, "1+") && key_picked_up(f); },
     [](Frames& f) { call_mark_map_icon(f, "tower+50+50+2"); }},
    {[](Frames& f) { return room_is(f, "2+"); }, run_tower_watchman2_room},
    {[](Frames& f) { return room_is(f, "6+") && player_controller(f).exact_x >= kRoom6FromX; }, run_tower_room6},
    {[](Frames& f) { return room_is(f, "8+"); }, run_tower_room8},
    {[](Frames& f) { return room_is(f, "9+"); }, run_tower_room9},
    {[](Frames& f) { return room_is(f, "10+"); }, run_tower_roadblock_room},
    {[](Frames& f) { return room_is(f, "20+"); }, run_tower_crafter_room},
    {[](Frames& f) { return room_is(f, "13+"); }, run_tower_argument_room},
    {[](Frames& f) { return room_is(f, "15+") && key_picked_up(f); },
     [](Frames& f) { call_mark_map_icon(f, "tower+53+47+2"); }},
    {[](Frames& f) { return room_is(f, "16+"); }, run_tower_gunback_room},
    {[](Frames& f) { return room_is(f, "18+"); }, run_tower_elevator_room},
    {[](Frames& f) { return room_is(f, "19+") && room_entry(f); },
     [](Frames& f) { call_routine(f, kResetObject88StatesAll); }},
    {[](Frames& f) { return room_is(f, "17+"); }, run_tower_theater_room},
    {[](Frames& f) { return room_is(f, "19+"); }, run_tower_watchman3_room},
    {[](Frames& f) { return room_is(f, "22+"); }, run_tower_black_room},
    {[](Frames& f) { return !progress(f).has(kBlackTower2); }, clear_night},
};

}  // namespace story_tower_cpp

void run_story_tower(Frames& frames) { room_tests::run_room_steps(frames, story_tower_cpp::kSteps); }
