// Placeholders until the code of the encounters of the final area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/pending.h"

void run_starworm_collapse(Frames& frames) { pending(frames, "run_starworm_collapse"); }
void run_starworm_first_entrance(Frames& frames) { pending(frames, "run_starworm_first_entrance"); }
void run_starworm_second_entrance(Frames& frames) { pending(frames, "run_starworm_second_entrance"); }
void run_starworm_dormant_rise(Frames& frames) { pending(frames, "run_starworm_dormant_rise"); }
void run_starworm_final_struggle(Frames& frames) { pending(frames, "run_starworm_final_struggle"); }
