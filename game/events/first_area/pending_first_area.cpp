// Placeholders until the code of the encounters of the first area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/pending.h"

void run_hide_and_shoot_chase(Frames& frames) { pending(frames, "run_hide_and_shoot_chase"); }
