// Placeholders until the code of the encounters of the first area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/pending.h"

void update_enemy_type_1(Frames& frames) { pending(frames, "update_enemy_type_1"); }
void update_enemy_type_2(Frames& frames) { pending(frames, "update_enemy_type_2"); }
void update_enemy_type_3(Frames& frames) { pending(frames, "update_enemy_type_3"); }
void update_enemy_type_4(Frames& frames) { pending(frames, "update_enemy_type_4"); }
void update_enemy_type_5(Frames& frames) { pending(frames, "update_enemy_type_5"); }
void update_enemy_type_6(Frames& frames) { pending(frames, "update_enemy_type_6"); }
void run_blockrock_boss_fight(Frames& frames) { pending(frames, "run_blockrock_boss_fight"); }
void run_hide_and_shoot_chase(Frames& frames) { pending(frames, "run_hide_and_shoot_chase"); }
