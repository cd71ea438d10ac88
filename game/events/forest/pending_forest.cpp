// Placeholders until the code of the encounters of the forest is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/forest/forest.h"
#include "game/events/vocabulary/pending.h"

void update_enemy_type_20(Frames& frames) { pending(frames, "update_enemy_type_20"); }
void update_enemy_type_21(Frames& frames) { pending(frames, "update_enemy_type_21"); }
void update_enemy_type_22(Frames& frames) { pending(frames, "update_enemy_type_22"); }
void update_enemy_type_23(Frames& frames) { pending(frames, "update_enemy_type_23"); }
void update_enemy_type_24(Frames& frames) { pending(frames, "update_enemy_type_24"); }
void update_enemy_type_31(Frames& frames) { pending(frames, "update_enemy_type_31"); }

void run_pull_machine_drop(Frames& frames) { pending(frames, "run_pull_machine_drop"); }
void run_pull_machine_slam(Frames& frames) { pending(frames, "run_pull_machine_slam"); }
void run_pull_machine_clap(Frames& frames) { pending(frames, "run_pull_machine_clap"); }
void run_pull_machine_sweep(Frames& frames) { pending(frames, "run_pull_machine_sweep"); }
void run_pull_machine_burst(Frames& frames) { pending(frames, "run_pull_machine_burst"); }
void run_pull_machine_swing(Frames& frames) { pending(frames, "run_pull_machine_swing"); }
void start_pull_machine_defeat(Frames& frames) { pending(frames, "start_pull_machine_defeat"); }
void run_pull_machine_defeat(Frames& frames) { pending(frames, "run_pull_machine_defeat"); }

void init_carver_fight_keys(Frames& frames) { pending(frames, "init_carver_fight_keys"); }
void update_carver_start_delay(Frames& frames) { pending(frames, "update_carver_start_delay"); }
void run_carver_action_cycle(Frames& frames) { pending(frames, "run_carver_action_cycle"); }
void run_carver_circle_phase(Frames& frames) { pending(frames, "run_carver_circle_phase"); }
void run_carver_blades(Frames& frames) { pending(frames, "run_carver_blades"); }
void run_carver_contact(Frames& frames) { pending(frames, "run_carver_contact"); }
void run_carver_circle_defeat(Frames& frames) { pending(frames, "run_carver_circle_defeat"); }
void run_carver_ground_phase(Frames& frames) { pending(frames, "run_carver_ground_phase"); }
void run_carver_ground_act(Frames& frames) { pending(frames, "run_carver_ground_act"); }
void run_carver_fight_end(Frames& frames) { pending(frames, "run_carver_fight_end"); }
void run_carver_end_scene_sink(Frames& frames) { pending(frames, "run_carver_end_scene_sink"); }
void run_carver_end_scene_blast(Frames& frames) { pending(frames, "run_carver_end_scene_blast"); }
void run_carver_part_placement(Frames& frames) { pending(frames, "run_carver_part_placement"); }
void run_carver_marker(Frames& frames) { pending(frames, "run_carver_marker"); }

void update_stealth_hiding(Frames& frames) { pending(frames, "update_stealth_hiding"); }
void update_stealth_seeker(Frames& frames) { pending(frames, "update_stealth_seeker"); }
void update_stealth_hide_timer(Frames& frames) { pending(frames, "update_stealth_hide_timer"); }
void update_stealth_footsteps(Frames& frames) { pending(frames, "update_stealth_footsteps"); }
void place_seeker_sprites(Frames& frames) { pending(frames, "place_seeker_sprites"); }
void place_companion_marker(Frames& frames) { pending(frames, "place_companion_marker"); }
void clamp_seeker_speech(Frames& frames) { pending(frames, "clamp_seeker_speech"); }
