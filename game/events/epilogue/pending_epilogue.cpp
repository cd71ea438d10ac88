// Placeholders until the code of the bonus fights is written: each logs
// once that it is not built yet and does nothing else.
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/vocabulary/pending.h"

void run_rz_fight(Frames& frames) { pending(frames, "run_rz_fight"); }
void run_rz_fight_extra(Frames& frames) { pending(frames, "run_rz_fight_extra"); }
