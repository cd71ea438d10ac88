// Placeholders until the code of the encounters of the forest is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/forest/forest.h"
#include "game/events/vocabulary/pending.h"

void run_shockwood_encounters(Frames& frames) { pending(frames, "run_shockwood_encounters"); }
