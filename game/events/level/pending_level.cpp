// Shared routines of frame "Level" that are not built yet: each logs that
// once and does nothing else until the code that owns it replaces it here.
#include "game/events/level/routines.h"
#include "game/events/vocabulary/pending.h"

void run_end_pause(Frames& frames) { pending(frames, "run_end_pause"); }
