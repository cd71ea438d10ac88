// Placeholders until the code of the encounters of the third area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/pending.h"

void start_inti_tag(Frames& frames) { pending(frames, "start_inti_tag"); }
void update_inti_tag(Frames& frames) { pending(frames, "update_inti_tag"); }
void update_inti_glow_effects(Frames& frames) { pending(frames, "update_inti_glow_effects"); }
void update_inti_arena(Frames& frames) { pending(frames, "update_inti_arena"); }
void update_inti_second_phase(Frames& frames) { pending(frames, "update_inti_second_phase"); }
void run_isilugar_mina_encounter(Frames& frames) { pending(frames, "run_isilugar_mina_encounter"); }
void update_inti_gunners(Frames& frames) { pending(frames, "update_inti_gunners"); }
void follow_inti_charge_effects(Frames& frames, Sprite&) { pending(frames, "follow_inti_charge_effects"); }
void start_inti_final_sequence(Frames& frames) { pending(frames, "start_inti_final_sequence"); }
void update_inti_controller_flight(Frames& frames) { pending(frames, "update_inti_controller_flight"); }
void update_inti_final_smoke(Frames& frames) { pending(frames, "update_inti_final_smoke"); }
void place_inti_final_scene(Frames& frames) { pending(frames, "place_inti_final_scene"); }
