#pragma once
// The paired fight inside the epilogue: the attacker, the summoner and the
// fight's effect objects. Both copies of the fight (run_rz_fight and
// run_rz_fight_extra) hand each kind of effect, with the Effects selection
// narrowed to that kind, to one handler that both copies share.
class Frames;

void blink_light_column_particles(Frames& frames);
void run_eruption_chain(Frames& frames);
void run_shots(Frames& frames);
void run_orbiter(Frames& frames);
void run_heavy_shots(Frames& frames);
void update_beams(Frames& frames);
