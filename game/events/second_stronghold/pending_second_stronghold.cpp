// Placeholders until the code of the encounters of the second stronghold is
// written: each logs once that it is not built yet and does nothing else.
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/pending.h"

// The grabber fight: its behaviour, its moves, its upkeep and its defeat.
void run_grabber_ignite_move(Frames& frames) { pending(frames, "run_grabber_ignite_move"); }
void update_grabber_burning_state(Frames& frames) { pending(frames, "update_grabber_burning_state"); }
void run_grabber_hop_move(Frames& frames) { pending(frames, "run_grabber_hop_move"); }
void run_grabber_flip_fire_move(Frames& frames) { pending(frames, "run_grabber_flip_fire_move"); }
void run_grabber_grab_move(Frames& frames) { pending(frames, "run_grabber_grab_move"); }
void run_grabber_burning_walk(Frames& frames) { pending(frames, "run_grabber_burning_walk"); }
void run_grabber_return_leap(Frames& frames) { pending(frames, "run_grabber_return_leap"); }
void run_grabber_dive_move(Frames& frames) { pending(frames, "run_grabber_dive_move"); }
void run_grabber_wall_kick_move(Frames& frames) { pending(frames, "run_grabber_wall_kick_move"); }
void run_grabber_knockdown_move(Frames& frames) { pending(frames, "run_grabber_knockdown_move"); }
void run_grabber_cross_leap_move(Frames& frames) { pending(frames, "run_grabber_cross_leap_move"); }

// The vanisher fight: its gas, and the behaviours and moves its
// dispatcher runs.
void run_vanisher_gas(Frames& frames) { pending(frames, "run_vanisher_gas"); }
void run_vanisher_behaviour_4(Frames& frames) { pending(frames, "run_vanisher_behaviour_4"); }
void run_vanisher_behaviour_5(Frames& frames) { pending(frames, "run_vanisher_behaviour_5"); }
void end_vanisher_nearby_wait(Frames& frames) { pending(frames, "end_vanisher_nearby_wait"); }
void roll_vanisher_near_attack(Frames& frames) { pending(frames, "roll_vanisher_near_attack"); }
void roll_vanisher_emp_attack(Frames& frames) { pending(frames, "roll_vanisher_emp_attack"); }
void roll_vanisher_sparkat_attack(Frames& frames) { pending(frames, "roll_vanisher_sparkat_attack"); }
void update_vanisher_totalgone(Frames& frames) { pending(frames, "update_vanisher_totalgone"); }
void clear_vanisher_placed(Frames& frames) { pending(frames, "clear_vanisher_placed"); }
void roll_vanisher_placement(Frames& frames) { pending(frames, "roll_vanisher_placement"); }
void check_vanisher_contact(Frames& frames) { pending(frames, "check_vanisher_contact"); }
void run_vanisher_handlebomb(Frames& frames, Sprite&) { pending(frames, "run_vanisher_handlebomb"); }

// The fury fight: its punch effects, its behaviour, its upkeep, its moves
// and its royal ally.
void run_fury_summon_move(Frames& frames) { pending(frames, "run_fury_summon_move"); }
void send_fury_royal_ally_away(Frames& frames) { pending(frames, "send_fury_royal_ally_away"); }
