// The parts of the rooms code that are not built yet: each logs that once
// and does nothing else until the rooms code replaces it here.
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/pending.h"

// Groups of the rooms code.
void update_room_weather(Frames& frames) { pending(frames, "update_room_weather"); }
void update_room_ambience(Frames& frames) { pending(frames, "update_room_ambience"); }
