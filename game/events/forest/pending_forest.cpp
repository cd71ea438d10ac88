// Placeholders until the code of the encounters of the forest is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/forest/forest.h"
#include "game/events/vocabulary/pending.h"

void run_carver_circle_defeat(Frames& frames) { pending(frames, "run_carver_circle_defeat"); }
void run_carver_ground_phase(Frames& frames) { pending(frames, "run_carver_ground_phase"); }
void run_carver_ground_act(Frames& frames) { pending(frames, "run_carver_ground_act"); }
void run_carver_fight_end(Frames& frames) { pending(frames, "run_carver_fight_end"); }
void run_carver_end_scene_sink(Frames& frames) { pending(frames, "run_carver_end_scene_sink"); }
void run_carver_end_scene_blast(Frames& frames) { pending(frames, "run_carver_end_scene_blast"); }
