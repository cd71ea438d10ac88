// Placeholders until the code of the level-wide objects and effects is written:
// each does nothing.
#include "game/events/level_objects/level_objects.h"

