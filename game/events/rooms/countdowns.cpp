// The ends of the working-store countdowns that the Level groups count
// down: a key goes once it has run out, so that what tests for its
// presence (a second pause request, a press or a turn) is let through again.
#include "game/events/rooms/rooms.h"

namespace countdowns_cpp {

void end_countdown(Frames& frames, StoreKey key) {
    Store w = working(frames);
    if (w.has(key) && w.number(key) <= 0.0) w.remove(key);
}

}  // namespace countdowns_cpp

using namespace countdowns_cpp;

void end_waitingpause_countdown(Frames& frames) { end_countdown(frames, store_key("waitingpause")); }
void end_lock_press_countdown(Frames& frames) { end_countdown(frames, store_key("lock_press")); }
void end_hoproll_countdown(Frames& frames) { end_countdown(frames, store_key("hoproll")); }
