// Placeholders until the code of the encounters of the first area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/pending.h"

void run_hide_and_shoot_chase(Frames& frames) { pending(frames, "run_hide_and_shoot_chase"); }
void run_boss_spear_attack(Frames& frames) { pending(frames, "run_boss_spear_attack"); }
void expire_dont_shoot_cooldown(Frames& frames) { pending(frames, "expire_dont_shoot_cooldown"); }
void run_boss_stun(Frames& frames) { pending(frames, "run_boss_stun"); }
void run_boss_jump_stage(Frames& frames) { pending(frames, "run_boss_jump_stage"); }
void run_boss_exposed_stage(Frames& frames) { pending(frames, "run_boss_exposed_stage"); }
void run_boss_defeat(Frames& frames) { pending(frames, "run_boss_defeat"); }
