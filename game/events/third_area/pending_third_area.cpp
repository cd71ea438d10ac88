// Placeholders until the code of the encounters of the third area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/pending.h"

void run_inti_boss_fight(Frames& frames) { pending(frames, "run_inti_boss_fight"); }
void run_isilugar_mina_encounter(Frames& frames) { pending(frames, "run_isilugar_mina_encounter"); }
