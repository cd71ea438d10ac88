// Placeholders until the code of the encounters of the tower and the mountain is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/vocabulary/pending.h"

void update_enemy_type_25(Frames& frames) { pending(frames, "update_enemy_type_25"); }
void update_enemy_type_26(Frames& frames) { pending(frames, "update_enemy_type_26"); }
void update_enemy_type_27(Frames& frames) { pending(frames, "update_enemy_type_27"); }
void update_enemy_type_28(Frames& frames) { pending(frames, "update_enemy_type_28"); }
void update_enemy_type_29(Frames& frames) { pending(frames, "update_enemy_type_29"); }
void update_enemy_type_30(Frames& frames) { pending(frames, "update_enemy_type_30"); }

void update_silver_timers(Frames& frames) { pending(frames, "update_silver_timers"); }
void update_silver_boss(Frames& frames) { pending(frames, "update_silver_boss"); }
void run_silver_stage_three(Frames& frames) { pending(frames, "run_silver_stage_three"); }

void run_second_attacker(Frames& frames) { pending(frames, "run_second_attacker"); }

void run_omega_shaft_chase(Frames& frames) { pending(frames, "run_omega_shaft_chase"); }
void run_omega_tunnel_chase(Frames& frames) { pending(frames, "run_omega_tunnel_chase"); }
void run_omega_late_sections(Frames& frames) { pending(frames, "run_omega_late_sections"); }
void run_omega_boat_fight(Frames& frames) { pending(frames, "run_omega_boat_fight"); }
void update_boat(Frames& frames) { pending(frames, "update_boat"); }
void run_omega_ending(Frames& frames) { pending(frames, "run_omega_ending"); }
void update_omega_parts(Frames& frames) { pending(frames, "update_omega_parts"); }
void update_loose_omega_part(Frames& frames) { pending(frames, "update_loose_omega_part"); }
