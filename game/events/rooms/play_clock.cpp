// The time played, in real time: slow motion takes nothing from it, and the
// credits add nothing.
#include "game/events/rooms/rooms.h"

void advance_play_clock(Frames& frames) {
    if (!working(frames).has(kCreditRoll)) {
        add_global(frames, kGlobalPlayFraction, event_div_single(static_cast<float>(frame_delta), time_scale));
    }
    // One carry a tick at most; the carries test for exactly 60, so a value
    // set past it by other code is left as it is.
    if (global(frames, kGlobalPlayFraction) >= 1.0) {
        add_global(frames, kGlobalPlayFraction, -1);
        add_global(frames, kGlobalPlaySeconds, 1);
    }
    if (global(frames, kGlobalPlaySeconds) == 60.0) {
        add_global(frames, kGlobalPlaySeconds, -60);
        add_global(frames, kGlobalPlayMinutes, 1);
    }
    if (global(frames, kGlobalPlayMinutes) == 60.0) {
        add_global(frames, kGlobalPlayMinutes, -60);
        add_global(frames, kGlobalPlayHours, 1);
    }
}
