// The story code of the late areas that is not built yet: each root or
// group logs that once and does nothing else until it replaces them.
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/pending.h"

void run_story_concernb(Frames& frames) { pending(frames, "run_story_concernb"); }
void run_story_city(Frames& frames) { pending(frames, "run_story_city"); }
