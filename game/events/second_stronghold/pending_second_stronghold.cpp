// Placeholders until the code of the encounters of the second stronghold is
// written: each logs once that it is not built yet and does nothing else.
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/pending.h"


// The swordbirds fight: its behaviour and move choice, its moves, its body
// and its birds.
void run_swordbirds_behaviour(Frames& frames) { pending(frames, "run_swordbirds_behaviour"); }
void run_swordbirds_moves(Frames& frames) { pending(frames, "run_swordbirds_moves"); }
void update_swordbirds_body_and_sprite(Frames& frames) { pending(frames, "update_swordbirds_body_and_sprite"); }
void run_swordbirds_birds(Frames& frames) { pending(frames, "run_swordbirds_birds"); }

// The fury fight: its punch effects, its behaviour, its upkeep, its moves
// and its royal ally.
void run_fury_punch_glass(Frames& frames) { pending(frames, "run_fury_punch_glass"); }
void run_fury_move_punched(Frames& frames) { pending(frames, "run_fury_move_punched"); }
void start_fury_recover_hurt(Frames& frames) { pending(frames, "start_fury_recover_hurt"); }
void start_fury_glass_run(Frames& frames) { pending(frames, "start_fury_glass_run"); }
void watch_fury_punch_prompt(Frames& frames) { pending(frames, "watch_fury_punch_prompt"); }
void run_fury_summon_move(Frames& frames) { pending(frames, "run_fury_summon_move"); }
void send_fury_royal_ally_away(Frames& frames) { pending(frames, "send_fury_royal_ally_away"); }
