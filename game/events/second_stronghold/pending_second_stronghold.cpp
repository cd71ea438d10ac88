// Placeholders until the code of the encounters of the second stronghold and the final fight is written:
// each does nothing.
#include "game/events/second_stronghold/second_stronghold.h"

void run_concernb_encounters(Frames&) {}
