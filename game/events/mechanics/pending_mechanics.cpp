// Placeholders until the code of the level mechanics is written:
// each does nothing.
#include "game/events/mechanics/mechanics.h"

void update_level_mechanics(Frames&) {}
