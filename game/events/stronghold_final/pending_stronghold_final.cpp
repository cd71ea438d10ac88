// Placeholders until the code of the second stronghold's final fight is
// written: each logs once that it is not built yet and does nothing else.
#include "game/events/stronghold_final/stronghold_final.h"
#include "game/events/vocabulary/pending.h"

void run_first_form_death(Frames& frames) { pending(frames, "run_first_form_death"); }
void run_ivory_beast_second_form(Frames& frames) { pending(frames, "run_ivory_beast_second_form"); }
void update_beast_fight_effects(Frames& frames) { pending(frames, "update_beast_fight_effects"); }
void strike_thunder(Frames& frames) { pending(frames, "strike_thunder"); }
