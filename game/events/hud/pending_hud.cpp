// HUD routines not built yet: each logs that once and does nothing else
// until the HUD code replaces it.
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/pending.h"

void close_pause_screen(Frames& frames) { pending(frames, "close_pause_screen"); }
