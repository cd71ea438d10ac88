// Placeholders until the code of the encounters of the second stronghold is
// written: each logs once that it is not built yet and does nothing else.
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/pending.h"


// The fury fight: its punch effects, its behaviour, its upkeep, its moves
// and its royal ally.
void run_fury_summon_move(Frames& frames) { pending(frames, "run_fury_summon_move"); }
void send_fury_royal_ally_away(Frames& frames) { pending(frames, "send_fury_royal_ally_away"); }
