// Placeholders until these shared routines are written: each logs once
// that it is not built yet and does nothing else.
#include "game/events/level/routines.h"
#include "game/events/vocabulary/pending.h"

void play_sound_27_high(Frames& frames) { pending(frames, "play_sound_27_high"); }
