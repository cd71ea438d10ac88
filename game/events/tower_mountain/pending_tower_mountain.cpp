// Placeholders until the code of the encounters of the tower and the mountain is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/tower_mountain/elite_soldiers.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/vocabulary/pending.h"

void update_enemy_type_25(Frames& frames) { pending(frames, "update_enemy_type_25"); }
void update_enemy_type_26(Frames& frames) { pending(frames, "update_enemy_type_26"); }


