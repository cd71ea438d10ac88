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

// The story roots of the opening areas, run by the area dispatch while
// their area is the current one.
void run_story_blocky(Frames& frames);
void run_story_house(Frames& frames);
void run_story_desert(Frames& frames);
void run_story_strait(Frames& frames);
// The side groups of every area: the banner counter at room entry, the
// Zinaida scene (with the Demo selection narrowed to her actor) and the
// banner rules.
void run_leticia_banner(Frames& frames);
void run_zinaida_scene(Frames& frames);
void run_banner_rules(Frames& frames);
// The demo build's start, intro and end.
void end_demo(Frames& frames);
void start_demo(Frames& frames);
void run_demo_intro(Frames& frames);

// One step of the fade-down of the ambience channel 52, run by the ambience
// loop after it has lowered the reference object's value 34.
void step_channel_fade_down(Frames& frames);
// Three drifting haze clouds over the desert sky (area look 4 and the
// desert's room 25).
void spawn_desert_haze(Frames& frames);
