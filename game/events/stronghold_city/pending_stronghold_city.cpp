// Placeholders until the code of the encounters of the stronghold and the city is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/vocabulary/pending.h"

void run_mother_allies(Frames& frames) { pending(frames, "run_mother_allies"); }
