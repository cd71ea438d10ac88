// The story checkpoints are not written yet: loading one does nothing
// until the story code replaces this.
#include "game/events/story_opening/story_opening.h"

void load_story_checkpoint(Frames&) {}

void check_pause_range(Frames&) {}
void run_story(Frames&) {}
void run_room_exit(Frames&) {}
void update_zone_triggers(Frames&) {}
