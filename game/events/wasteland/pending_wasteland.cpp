// Placeholders until the code of the encounters of the wasteland is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/wasteland/wasteland.h"
#include "game/events/vocabulary/pending.h"

void run_wasteland_encounters(Frames& frames) { pending(frames, "run_wasteland_encounters"); }
