#pragma once
// The state of the level controller that the room switch reads, for the
// tests of the Level tick. Kept apart from level_test_support.h: the room
// code's value names clash with the player code's, whose tests include that.
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"

namespace level_test {

// A room loaded and running: the room switch starts no load and keeps the
// level groups on. The set-up leaves a load requested instead.
inline void room_loaded(Frames& frames) {
    set_value(level_controller(frames), kLevelControllerLoadRequest, kLoadIdle);
}

}  // namespace level_test
