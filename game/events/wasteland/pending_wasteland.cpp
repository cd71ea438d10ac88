// Placeholders until the code of the encounters of the wasteland is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/vocabulary/pending.h"
#include "game/events/wasteland/wasteland.h"

void update_enemy_type_7(Frames& frames) { pending(frames, "update_enemy_type_7"); }
void update_enemy_type_8(Frames& frames) { pending(frames, "update_enemy_type_8"); }
void update_enemy_type_10(Frames& frames) { pending(frames, "update_enemy_type_10"); }
void run_helicopter_high_modes(Frames& frames) { pending(frames, "run_helicopter_high_modes"); }
