// Placeholders until the code of the encounters of the tower and the mountain is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/tower_mountain/tower_mountain.h"
#include "game/events/vocabulary/pending.h"

void run_tower_encounters(Frames& frames) { pending(frames, "run_tower_encounters"); }
void run_mountain_encounters(Frames& frames) { pending(frames, "run_mountain_encounters"); }
