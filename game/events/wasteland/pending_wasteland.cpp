// Placeholders until the code of the encounters of the wasteland is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/vocabulary/pending.h"
#include "game/events/wasteland/wasteland.h"

void update_enemy_type_7(Frames& frames) { pending(frames, "update_enemy_type_7"); }
void update_enemy_type_8(Frames& frames) { pending(frames, "update_enemy_type_8"); }
void update_enemy_type_10(Frames& frames) { pending(frames, "update_enemy_type_10"); }
void run_helicopter_boss_fight(Frames& frames) { pending(frames, "run_helicopter_boss_fight"); }
void run_kibuka_attacks(Frames& frames) { pending(frames, "run_kibuka_attacks"); }
void land_skull_bombs(Frames& frames) { pending(frames, "land_skull_bombs"); }
void run_kibuka_shooting(Frames& frames) { pending(frames, "run_kibuka_shooting"); }
void run_kibuka_hole_phase(Frames& frames) { pending(frames, "run_kibuka_hole_phase"); }
void run_kibuka_launcher_phase(Frames& frames) { pending(frames, "run_kibuka_launcher_phase"); }
void run_kibuka_last_stand(Frames& frames) { pending(frames, "run_kibuka_last_stand"); }
void run_kibuka_defeat(Frames& frames) { pending(frames, "run_kibuka_defeat"); }
