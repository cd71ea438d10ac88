#pragma once
// What the story code of the opening areas offers the other directories.
class Frames;

// Puts the story at the checkpoint numbered by routine number 1.
void load_story_checkpoint(Frames& frames);

// The pause range, the story group, the room exits and the zone triggers.
void check_pause_range(Frames& frames);
void run_story(Frames& frames);
void run_room_exit(Frames& frames);
void update_zone_triggers(Frames& frames);

// One step of the fade-down of the ambience channel 52, run by the ambience
// loop after it has lowered the reference object's value 34.
void step_channel_fade_down(Frames& frames);
// Three drifting haze clouds over the desert sky (area look 4 and the
// desert's room 25).
void spawn_desert_haze(Frames& frames);
