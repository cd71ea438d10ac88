// Placeholders until the code of the encounters of the wasteland is written:
// each does nothing.
#include "game/events/wasteland/wasteland.h"

void run_wasteland_encounters(Frames&) {}
