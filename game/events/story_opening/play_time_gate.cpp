// The play clock stands still while the pause menu shows its screens 22 to
// 26.
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"

namespace play_time_gate_cpp {

constexpr double kHeldScreensLow = 22;
constexpr double kHeldScreensHigh = 26;

}  // namespace play_time_gate_cpp

void check_pause_range(Frames& frames) {
    using namespace play_time_gate_cpp;
    set_global(frames, kGlobalScratch43, 0);
    if (in_range(global(frames, kGlobalPause), kHeldScreensLow, kHeldScreensHigh)) {
        set_global(frames, kGlobalScratch43, 1);
    }
    if (global(frames, kGlobalScratch43) == 0.0) advance_play_clock(frames);
}

void run_play_time_gate(Frames& frames) { check_pause_range(frames); }
