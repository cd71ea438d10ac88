// Placeholders until the code of the story progress of the opening areas is written:
// each does nothing.
#include "game/events/story_opening/story_opening.h"

void check_pause_range(Frames&) {}
void run_story(Frames&) {}
void run_room_exit(Frames&) {}
void update_zone_triggers(Frames&) {}
