// The story code not built yet: the house rooms' groups each log that once
// and do nothing else until it replaces them.
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/pending.h"

void run_ferrier_house_story(Frames& frames) { pending(frames, "run_ferrier_house_story"); }
void run_minasamba_room_story(Frames& frames) { pending(frames, "run_minasamba_room_story"); }
void run_ticket_path_story(Frames& frames) { pending(frames, "run_ticket_path_story"); }
void emit_ivory_sparkles(Frames& frames) { pending(frames, "emit_ivory_sparkles"); }
void run_black_aftermath(Frames& frames) { pending(frames, "run_black_aftermath"); }
void run_house_cave_end_room(Frames& frames) { pending(frames, "run_house_cave_end_room"); }
void run_house_forest_room(Frames& frames) { pending(frames, "run_house_forest_room"); }
