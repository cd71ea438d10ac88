// Placeholders until the code of the encounters of the final area is written:
// each does nothing.
#include "game/events/final_area/final_area.h"

void run_finale_encounters(Frames&) {}
