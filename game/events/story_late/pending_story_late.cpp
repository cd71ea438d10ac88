// The story code of the late areas is not built yet: each root logs that
// once and does nothing else until it replaces them.
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/pending.h"

void run_story_mountain(Frames& frames) { pending(frames, "run_story_mountain"); }
void run_story_concern(Frames& frames) { pending(frames, "run_story_concern"); }
void run_story_concernb(Frames& frames) { pending(frames, "run_story_concernb"); }
void run_story_city(Frames& frames) { pending(frames, "run_story_city"); }
