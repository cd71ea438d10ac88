// Placeholders until the code of the encounters of the first area is written:
// each does nothing.
#include "game/events/first_area/first_area.h"

void run_blockrock_encounters(Frames&) {}
