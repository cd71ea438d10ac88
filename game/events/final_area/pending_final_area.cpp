// Placeholders until the code of the encounters of the final area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/pending.h"

void run_finale_encounters(Frames& frames) { pending(frames, "run_finale_encounters"); }
