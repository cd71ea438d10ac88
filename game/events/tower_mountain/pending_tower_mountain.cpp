// Placeholders until the code of the encounters of the tower and the mountain is written:
// each does nothing.
#include "game/events/tower_mountain/tower_mountain.h"

void run_tower_encounters(Frames&) {}
void run_mountain_encounters(Frames&) {}
