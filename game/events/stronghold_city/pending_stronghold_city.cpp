// Placeholders until the code of the encounters of the stronghold and the city is written:
// each does nothing.
#include "game/events/stronghold_city/stronghold_city.h"

void run_concern_encounters(Frames&) {}
void run_cityone_encounters(Frames&) {}
