#pragma once
// Services of other directories that the scenes call: the shared routines,
// spawners, editors and music routines of frame "Level" and the thunks of
// the rooms and of the player's movement.
#include <string>

#include "game/events/level/level.h"
#include "game/events/player_movement/player_movement_thunks.h"
#include "game/events/rooms/room_thunks.h"
#include "runtime/value.h"

// A routine that reads no parameters: the count is 0 and the selections stay.
inline void call_without_parameters(Frames& frames, const Routine& routine) {
    frames.params.count = 0;
    routine.entry(frames);
}
