// Least bodies of the services in pending_services.h: each does nothing
// until the rooms code replaces it here.
#include "game/events/level_objects/pending_services.h"

void update_room_weather(Frames&) {}
void update_effect_motion(Frames&) {}
