// Placeholders until the code of the bonus fights is written: each logs
// once that it is not built yet and does nothing else.
#include "game/events/epilogue/epilogue.h"
#include "game/events/vocabulary/pending.h"

void run_rz_fight(Frames& frames) { pending(frames, "run_rz_fight"); }
void run_rz_fight_extra(Frames& frames) { pending(frames, "run_rz_fight_extra"); }
void run_tagteam_fight(Frames& frames) { pending(frames, "run_tagteam_fight"); }
void run_tagteam_fight_extra(Frames& frames) { pending(frames, "run_tagteam_fight_extra"); }
