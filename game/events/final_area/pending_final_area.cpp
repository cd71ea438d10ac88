// Placeholders until the code of the encounters of the final area is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/pending.h"

void update_enemy_type_40(Frames& frames, Sprite&) { pending(frames, "update_enemy_type_40"); }
void update_enemy_type_41(Frames& frames, Sprite&) { pending(frames, "update_enemy_type_41"); }
void update_enemy_type_42(Frames& frames, Sprite&) { pending(frames, "update_enemy_type_42"); }
void update_enemy_type_43(Frames& frames, Sprite&) { pending(frames, "update_enemy_type_43"); }
void run_starworm_first_form(Frames& frames) { pending(frames, "run_starworm_first_form"); }
void run_starworm_worm(Frames& frames) { pending(frames, "run_starworm_worm"); }
void run_descent_spawns(Frames& frames) { pending(frames, "run_descent_spawns"); }

void skip_to_final_battle_phase_3(Frames& frames) { pending(frames, "skip_to_final_battle_phase_3"); }
void set_up_final_battle(Frames& frames) { pending(frames, "set_up_final_battle"); }
void run_battle_slime_spawner(Frames& frames) { pending(frames, "run_battle_slime_spawner"); }
void run_battle_scheduler(Frames& frames) { pending(frames, "run_battle_scheduler"); }
void run_battle_developer_keys(Frames& frames) { pending(frames, "run_battle_developer_keys"); }
void run_starworm_body_animation(Frames& frames) { pending(frames, "run_starworm_body_animation"); }
void run_battle_camera(Frames& frames) { pending(frames, "run_battle_camera"); }
void update_battle_parts(Frames& frames) { pending(frames, "update_battle_parts"); }
void update_battle_bolt_effects(Frames& frames) { pending(frames, "update_battle_bolt_effects"); }
void update_part_afterimages(Frames& frames) { pending(frames, "update_part_afterimages"); }
void update_final_boss_bar(Frames& frames) { pending(frames, "update_final_boss_bar"); }

void set_up_nightmare(Frames& frames) { pending(frames, "set_up_nightmare"); }
void run_nightmare_developer_keys(Frames& frames) { pending(frames, "run_nightmare_developer_keys"); }
void update_nightmare_veil(Frames& frames) { pending(frames, "update_nightmare_veil"); }
void update_nightmare_stage_clock(Frames& frames) { pending(frames, "update_nightmare_stage_clock"); }
void update_nightmare_stalks(Frames& frames) { pending(frames, "update_nightmare_stalks"); }
