// The story groups of the middle areas that are not built yet: each logs
// that once and does nothing else until the code that builds it replaces it.
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/pending.h"

void run_summon_scene(Frames& frames) { pending(frames, "run_summon_scene"); }
void run_tower_cell_room(Frames& frames) { pending(frames, "run_tower_cell_room"); }
void run_tower_room3(Frames& frames) { pending(frames, "run_tower_room3"); }
void run_tower_watchman2_room(Frames& frames) { pending(frames, "run_tower_watchman2_room"); }
void run_tower_room6(Frames& frames) { pending(frames, "run_tower_room6"); }
void run_tower_room8(Frames& frames) { pending(frames, "run_tower_room8"); }
void run_tower_room9(Frames& frames) { pending(frames, "run_tower_room9"); }
void run_tower_roadblock_room(Frames& frames) { pending(frames, "run_tower_roadblock_room"); }
void run_tower_crafter_room(Frames& frames) { pending(frames, "run_tower_crafter_room"); }
void run_tower_argument_room(Frames& frames) { pending(frames, "run_tower_argument_room"); }
void run_tower_gunback_room(Frames& frames) { pending(frames, "run_tower_gunback_room"); }
void run_tower_elevator_room(Frames& frames) { pending(frames, "run_tower_elevator_room"); }
void run_tower_theater_room(Frames& frames) { pending(frames, "run_tower_theater_room"); }
void run_tower_watchman3_room(Frames& frames) { pending(frames, "run_tower_watchman3_room"); }
void run_tower_black_room(Frames& frames) { pending(frames, "run_tower_black_room"); }
