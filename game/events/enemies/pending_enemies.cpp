// Placeholders until the code of these enemy groups is written: each logs
// once that it is not built yet and does nothing else.
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/pending.h"

void destroy_effects_of_type_12(Frames& frames) { pending(frames, "destroy_effects_of_type_12"); }
