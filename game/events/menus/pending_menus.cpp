// The menu routines are not built yet: each logs that once and does nothing
// else until the menus code replaces it.
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/pending.h"

// The end of START's pause closing.
void finish_demo_switch(Frames& frames) { pending(frames, "finish_demo_switch"); }
