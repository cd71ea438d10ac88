// The parts of the rooms code that are not built yet: each logs that once
// and does nothing else until the rooms code replaces it here.
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/pending.h"

// Steps of room loading: the object rows of enemies and objects.
void spawn_enemy_row(Frames& frames) { pending(frames, "spawn_enemy_row"); }
void create_room_object(Frames& frames) { pending(frames, "create_room_object"); }

// Groups of the rooms code.
void update_room_weather(Frames& frames) { pending(frames, "update_room_weather"); }
void update_tremors(Frames& frames) { pending(frames, "update_tremors"); }
void check_room_debug_keys(Frames& frames) { pending(frames, "check_room_debug_keys"); }
void update_object35_group(Frames& frames) { pending(frames, "update_object35_group"); }
void update_room_ambience(Frames& frames) { pending(frames, "update_room_ambience"); }
void update_player_death(Frames& frames) { pending(frames, "update_player_death"); }
