// Placeholders until the code of the encounters of the final area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/pending.h"


void update_battle_bolt_effects(Frames& frames) { pending(frames, "update_battle_bolt_effects"); }
void update_part_afterimages(Frames& frames) { pending(frames, "update_part_afterimages"); }
void update_final_boss_bar(Frames& frames) { pending(frames, "update_final_boss_bar"); }

void run_starworm_eye_summon(Frames& frames) { pending(frames, "run_starworm_eye_summon"); }
void run_starworm_chase_slam(Frames& frames) { pending(frames, "run_starworm_chase_slam"); }
void run_starworm_double_pound(Frames& frames) { pending(frames, "run_starworm_double_pound"); }
void run_starworm_hanging_hand(Frames& frames) { pending(frames, "run_starworm_hanging_hand"); }
void run_starworm_saturn_volley(Frames& frames) { pending(frames, "run_starworm_saturn_volley"); }
void run_starworm_collapse(Frames& frames) { pending(frames, "run_starworm_collapse"); }
void run_starworm_first_entrance(Frames& frames) { pending(frames, "run_starworm_first_entrance"); }
void run_starworm_second_entrance(Frames& frames) { pending(frames, "run_starworm_second_entrance"); }
void run_starworm_dormant_rise(Frames& frames) { pending(frames, "run_starworm_dormant_rise"); }
void run_starworm_final_struggle(Frames& frames) { pending(frames, "run_starworm_final_struggle"); }
