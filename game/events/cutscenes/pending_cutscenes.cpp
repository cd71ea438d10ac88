// The scripted scenes that are not built yet: each logs that once and does
// nothing else until the work on its scene replaces it here.
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/vocabulary/pending.h"

// The scene groups of the rooms.
void run_scene_house_5(Frames& frames) { pending(frames, "run_scene_house_5"); }
void run_scene_helicopter(Frames& frames) { pending(frames, "run_scene_helicopter"); }

