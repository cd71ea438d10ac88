// The story code of the middle areas is not built yet: each root logs that
// once and does nothing else until it replaces them.
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/pending.h"

void run_story_isi(Frames& frames) { pending(frames, "run_story_isi"); }
void run_story_wood(Frames& frames) { pending(frames, "run_story_wood"); }
void run_story_tower(Frames& frames) { pending(frames, "run_story_tower"); }
void run_summon_scene(Frames& frames) { pending(frames, "run_summon_scene"); }
