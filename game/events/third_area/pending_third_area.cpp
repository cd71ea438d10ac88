// Placeholders until the code of the encounters of the third area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/pending.h"

void start_inti_tag(Frames& frames) { pending(frames, "start_inti_tag"); }
void update_inti_tag(Frames& frames) { pending(frames, "update_inti_tag"); }
void update_inti_glow_effects(Frames& frames) { pending(frames, "update_inti_glow_effects"); }
void update_inti_arena(Frames& frames) { pending(frames, "update_inti_arena"); }
void update_inti_second_phase(Frames& frames) { pending(frames, "update_inti_second_phase"); }
void update_inti_attacks(Frames& frames) { pending(frames, "update_inti_attacks"); }
void update_inti_movement(Frames& frames) { pending(frames, "update_inti_movement"); }
void update_inti_cogs(Frames& frames) { pending(frames, "update_inti_cogs"); }
void update_inti_shock(Frames& frames) { pending(frames, "update_inti_shock"); }
void hurt_inti(Frames& frames) { pending(frames, "hurt_inti"); }
void update_inti_boss_bar(Frames& frames) { pending(frames, "update_inti_boss_bar"); }
void update_inti_defeat(Frames& frames) { pending(frames, "update_inti_defeat"); }
void run_isilugar_mina_encounter(Frames& frames) { pending(frames, "run_isilugar_mina_encounter"); }
