// The story code is not built yet: the story root, its checkpoints and its
// triggers each log that once and do nothing else until it replaces them.
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/pending.h"

void load_story_checkpoint(Frames& frames) { pending(frames, "load_story_checkpoint"); }

void check_pause_range(Frames& frames) { pending(frames, "check_pause_range"); }
void run_story(Frames& frames) { pending(frames, "run_story"); }
void run_room_exit(Frames& frames) { pending(frames, "run_room_exit"); }
void update_zone_triggers(Frames& frames) { pending(frames, "update_zone_triggers"); }
