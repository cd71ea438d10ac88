// Placeholders until the code of the encounters of the forest is written:
// each does nothing.
#include "game/events/forest/forest.h"

void run_shockwood_encounters(Frames&) {}
