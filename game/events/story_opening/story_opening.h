#pragma once
// The services of the story progress of the opening areas that the other event directories call.
class Frames;

// The pause range, the story group, the room exits and the zone triggers.
void check_pause_range(Frames& frames);
void run_story(Frames& frames);
void run_room_exit(Frames& frames);
void update_zone_triggers(Frames& frames);
