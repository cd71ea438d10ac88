// The story code of the late areas that is not built yet: each root or
// group logs that once and does nothing else until it replaces them.
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/pending.h"

void run_concernb_grey_room(Frames& frames) { pending(frames, "run_concernb_grey_room"); }
void run_story_city(Frames& frames) { pending(frames, "run_story_city"); }
