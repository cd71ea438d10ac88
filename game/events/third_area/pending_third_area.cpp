// Placeholders until the code of the encounters of the third area is written:
// each does nothing.
#include "game/events/third_area/third_area.h"

void run_isilugar_encounters(Frames&) {}
