// Placeholders until the code of the bonus fights is written: each logs
// once that it is not built yet and does nothing else.
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/vocabulary/pending.h"

void run_summoner_group(Frames& frames) { pending(frames, "run_summoner_group"); }
void run_summoner_group_extra(Frames& frames) { pending(frames, "run_summoner_group_extra"); }
