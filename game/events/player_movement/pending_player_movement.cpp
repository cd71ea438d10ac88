// Placeholders until the code of the player character's movement and world is written:
// each does nothing.
#include "game/events/player_movement/player_movement.h"

