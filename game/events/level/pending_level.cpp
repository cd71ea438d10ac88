// Placeholders until these shared routines are written: each logs once
// that it is not built yet and does nothing else.
#include "game/events/level/routines.h"
#include "game/events/vocabulary/pending.h"

void spawn_fury_wave_puff(Frames& frames) { pending(frames, "spawn_fury_wave_puff"); }
