// The routine entries of frame "START" that share their bodies with its
// events, each gated by START's shared-routine flag, and the stack-slot
// count that both frames run.
#include "game/events/hud/hud.h"
#include "game/events/level/level.h"

namespace start_entries_cpp {

constexpr int kStackSlotCount = 3;

// The body runs only while the START shared-routine flag is set; the
// bodies take their numbers from the routine parameters as the callers
// left them.
template <typename Body>
void run_start_entry(Frames& frames, Body&& body) {
    if (flag(frames, StartFlag::kSharedRoutines)) {
        body();
    }
}

}  // namespace start_entries_cpp

void run_refresh_stack_slots(Frames& frames) {
    start_entries_cpp::run_start_entry(frames, [&] { count_stack_slots(frames); });
}

void run_save_game(Frames& frames) {
    start_entries_cpp::run_start_entry(frames, [&] {
        set_global(frames, kGlobalCounter, 0);
        write_save_game(frames);
    });
}

void run_play_sound_on_channel(Frames& frames) {
    start_entries_cpp::run_start_entry(frames, [&] { play_sound_on_channel(frames); });
}

void run_play_sound_start(Frames& frames) {
    start_entries_cpp::run_start_entry(frames, [&] { play_sound(frames); });
}

void run_type_whole_text(Frames& frames) {
    start_entries_cpp::run_start_entry(frames, [&] { type_whole_text(frames); });
}

void count_stack_slots(Frames& frames) {
    set_global(frames, kGlobalScratch37, 0);
    set_global(frames, kGlobalScratch11, 0);
    for (int slot = 0; slot < start_entries_cpp::kStackSlotCount; ++slot) {
        add_global(frames, kGlobalScratch37, 1);
        count_stack_slots_holding(frames);
    }
}
