// Placeholders until the code of the encounters of the second stronghold and the final fight is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/level/routines.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/pending.h"

void run_concernb_encounters(Frames& frames) { pending(frames, "run_concernb_encounters"); }
void run_city_type37_npcs(Frames& frames) { pending(frames, "run_city_type37_npcs"); }
