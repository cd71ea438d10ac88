// Placeholders until the code of the second stronghold's final fight is
// written: each logs once that it is not built yet and does nothing else.
#include "game/events/stronghold_final/stronghold_final.h"
#include "game/events/vocabulary/pending.h"

void run_beast_elevator(Frames& frames) { pending(frames, "run_beast_elevator"); }
void run_royal_aftermath(Frames& frames) { pending(frames, "run_royal_aftermath"); }
