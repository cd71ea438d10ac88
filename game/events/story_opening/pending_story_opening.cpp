// The story code not built yet: the area roots, the side groups, the demo
// routines and the zone triggers each log that once and do nothing else
// until it replaces them.
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/pending.h"


void update_zone_triggers(Frames& frames) { pending(frames, "update_zone_triggers"); }
void run_story_blocky(Frames& frames) { pending(frames, "run_story_blocky"); }
void run_story_house(Frames& frames) { pending(frames, "run_story_house"); }
void run_story_desert(Frames& frames) { pending(frames, "run_story_desert"); }
void run_story_strait(Frames& frames) { pending(frames, "run_story_strait"); }
void run_leticia_banner(Frames& frames) { pending(frames, "run_leticia_banner"); }
void run_zinaida_scene(Frames& frames) { pending(frames, "run_zinaida_scene"); }
void run_banner_rules(Frames& frames) { pending(frames, "run_banner_rules"); }
void end_demo(Frames& frames) { pending(frames, "end_demo"); }
void start_demo(Frames& frames) { pending(frames, "start_demo"); }
void run_demo_intro(Frames& frames) { pending(frames, "run_demo_intro"); }
