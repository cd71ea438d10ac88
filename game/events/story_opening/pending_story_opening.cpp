// The story code not built yet: the house rooms' groups each log that once
// and do nothing else until it replaces them.
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/pending.h"

void run_dark_elevator_room_story(Frames& frames) { pending(frames, "run_dark_elevator_room_story"); }
void run_dark_battle_room_story(Frames& frames) { pending(frames, "run_dark_battle_room_story"); }
