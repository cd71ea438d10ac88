// Placeholders until the code of the encounters of the first area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/pending.h"

void run_blockrock_encounters(Frames& frames) { pending(frames, "run_blockrock_encounters"); }
