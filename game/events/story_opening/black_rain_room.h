#pragma once
// What the rain room of the house area (room 19) shares with the aftermath
// of its fight: the quake of the dialogue's closing lines.
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace black_rain_room {

// The quake runs while the dialogue's last event is at least this line's.
inline constexpr double kQuakeEvent = 3132;

// While it does, every tick: the camera shakes and the rumble plays at
// `volume_db` (the fight and its aftermath play it at their own levels).
inline void quake_while_dialogue_event(Frames& frames, double volume_db) {
    if (global(frames, kGlobalDialogueEvent) < kQuakeEvent) return;
    set_value(camera(frames), kScrollShake, 5);
    call_play_sound(frames, 15, 1.5, 0, volume_db);
}

}  // namespace black_rain_room
