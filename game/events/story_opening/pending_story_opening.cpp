// The story code not built yet: the area roots, the side groups, the demo
// routines and the zone triggers each log that once and do nothing else
// until it replaces them.
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/pending.h"


void update_zone_triggers(Frames& frames) { pending(frames, "update_zone_triggers"); }
void end_demo(Frames& frames) { pending(frames, "end_demo"); }
void start_demo(Frames& frames) { pending(frames, "start_demo"); }
void run_demo_intro(Frames& frames) { pending(frames, "run_demo_intro"); }
void run_blocky_home_room(Frames& frames) { pending(frames, "run_blocky_home_room"); }
void run_blocky_room_3(Frames& frames) { pending(frames, "run_blocky_room_3"); }
void run_blocky_boss_arena(Frames& frames) { pending(frames, "run_blocky_boss_arena"); }
void run_blocky_room_4(Frames& frames) { pending(frames, "run_blocky_room_4"); }
void run_blocky_room_12(Frames& frames) { pending(frames, "run_blocky_room_12"); }
void run_blocky_room_13(Frames& frames) { pending(frames, "run_blocky_room_13"); }
void run_blocky_room_18(Frames& frames) { pending(frames, "run_blocky_room_18"); }
void run_house_home_room(Frames& frames) { pending(frames, "run_house_home_room"); }
void run_house_home_return(Frames& frames) { pending(frames, "run_house_home_return"); }
void run_house_ferry_room(Frames& frames) { pending(frames, "run_house_ferry_room"); }
void run_house_mechanic_room(Frames& frames) { pending(frames, "run_house_mechanic_room"); }
void run_ferrier_house_story(Frames& frames) { pending(frames, "run_ferrier_house_story"); }
void run_minasamba_room_story(Frames& frames) { pending(frames, "run_minasamba_room_story"); }
void run_ticket_path_story(Frames& frames) { pending(frames, "run_ticket_path_story"); }
void emit_ivory_sparkles(Frames& frames) { pending(frames, "emit_ivory_sparkles"); }
void run_dark_elevator_room_story(Frames& frames) { pending(frames, "run_dark_elevator_room_story"); }
void run_dark_battle_room_story(Frames& frames) { pending(frames, "run_dark_battle_room_story"); }
void run_black_aftermath(Frames& frames) { pending(frames, "run_black_aftermath"); }
void run_house_launch_room(Frames& frames) { pending(frames, "run_house_launch_room"); }
void run_house_shuttle_room(Frames& frames) { pending(frames, "run_house_shuttle_room"); }
void run_house_night_room(Frames& frames) { pending(frames, "run_house_night_room"); }
void run_house_cave_end_room(Frames& frames) { pending(frames, "run_house_cave_end_room"); }
void run_house_forest_room(Frames& frames) { pending(frames, "run_house_forest_room"); }
void run_house_ending_room(Frames& frames) { pending(frames, "run_house_ending_room"); }
void run_house_duel_room(Frames& frames) { pending(frames, "run_house_duel_room"); }
void run_house_test_talk_room(Frames& frames) { pending(frames, "run_house_test_talk_room"); }
void run_house_intro_cave_room(Frames& frames) { pending(frames, "run_house_intro_cave_room"); }
