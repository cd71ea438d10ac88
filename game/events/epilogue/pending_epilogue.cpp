// Placeholders until the code of the bonus fights is written: each logs
// once that it is not built yet and does nothing else.
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/vocabulary/pending.h"

void run_attacker_group(Frames& frames) { pending(frames, "run_attacker_group"); }
void run_attacker_group_extra(Frames& frames) { pending(frames, "run_attacker_group_extra"); }
void run_rz_fight_finale(Frames& frames) { pending(frames, "run_rz_fight_finale"); }
void run_rz_fight_finale_extra(Frames& frames) { pending(frames, "run_rz_fight_finale_extra"); }
