// The story groups of the middle areas that are not built yet: each logs
// that once and does nothing else until the code that builds it replaces it.
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/pending.h"

void run_summon_scene(Frames& frames) { pending(frames, "run_summon_scene"); }
void prepare_isi_boss_room_scenes(Frames& frames) { pending(frames, "prepare_isi_boss_room_scenes"); }
void start_isi_white_intro(Frames& frames) { pending(frames, "start_isi_white_intro"); }
void keep_isi_boss_dim_overlay(Frames& frames) { pending(frames, "keep_isi_boss_dim_overlay"); }
void setup_isi_boss_entry(Frames& frames) { pending(frames, "setup_isi_boss_entry"); }
void setup_isi_boss_room_walls(Frames& frames) { pending(frames, "setup_isi_boss_room_walls"); }
void run_isi_boss_triggers(Frames& frames) { pending(frames, "run_isi_boss_triggers"); }
void run_isi_white_timer(Frames& frames) { pending(frames, "run_isi_white_timer"); }
void run_isi_white_phase_timer(Frames& frames) { pending(frames, "run_isi_white_phase_timer"); }
void track_isi_white_npc(Frames& frames) { pending(frames, "track_isi_white_npc"); }
void advance_isi_to_inti(Frames& frames) { pending(frames, "advance_isi_to_inti"); }
void raise_isi_button_blocks(Frames& frames) { pending(frames, "raise_isi_button_blocks"); }
void start_isi_white_scene2(Frames& frames) { pending(frames, "start_isi_white_scene2"); }
void clear_isi_gate_blocks(Frames& frames) { pending(frames, "clear_isi_gate_blocks"); }
void run_isi_scene30(Frames& frames) { pending(frames, "run_isi_scene30"); }
void run_isi_movetown(Frames& frames) { pending(frames, "run_isi_movetown"); }
void run_isi_movetown3(Frames& frames) { pending(frames, "run_isi_movetown3"); }
void run_isi_inti_body(Frames& frames) { pending(frames, "run_isi_inti_body"); }
void run_wood_cave_boss_room(Frames& frames) { pending(frames, "run_wood_cave_boss_room"); }
void run_wood_carver_boss_room(Frames& frames) { pending(frames, "run_wood_carver_boss_room"); }
void run_wood_ash_room(Frames& frames) { pending(frames, "run_wood_ash_room"); }
void run_tower_cell_room(Frames& frames) { pending(frames, "run_tower_cell_room"); }
void run_tower_room3(Frames& frames) { pending(frames, "run_tower_room3"); }
void run_tower_watchman2_room(Frames& frames) { pending(frames, "run_tower_watchman2_room"); }
void run_tower_room6(Frames& frames) { pending(frames, "run_tower_room6"); }
void run_tower_room8(Frames& frames) { pending(frames, "run_tower_room8"); }
void run_tower_room9(Frames& frames) { pending(frames, "run_tower_room9"); }
void run_tower_roadblock_room(Frames& frames) { pending(frames, "run_tower_roadblock_room"); }
void run_tower_crafter_room(Frames& frames) { pending(frames, "run_tower_crafter_room"); }
void run_tower_argument_room(Frames& frames) { pending(frames, "run_tower_argument_room"); }
void run_tower_gunback_room(Frames& frames) { pending(frames, "run_tower_gunback_room"); }
void run_tower_elevator_room(Frames& frames) { pending(frames, "run_tower_elevator_room"); }
void run_tower_theater_room(Frames& frames) { pending(frames, "run_tower_theater_room"); }
void run_tower_watchman3_room(Frames& frames) { pending(frames, "run_tower_watchman3_room"); }
void run_tower_black_room(Frames& frames) { pending(frames, "run_tower_black_room"); }
