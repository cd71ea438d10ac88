#pragma once
// The Omega sequence: a machine of ringed plates round one eye (fifteen
// Object69 parts) that hunts the player up a shaft and along a tunnel,
// then a boat ride with a boss fight and the collapse that ends the area,
// run by the mountain's group while its Level flag is on. Its state is in
// the keys "o_x", "o_y", "section", "spin...", "move..." and "boat_...".
class Frames;

// The driver, once per tick.
void run_omega_sequence(Frames& frames);
// The machine's keys inserted and the machine built at their centre.
void make_omega_controller(Frames& frames);
// The keys the story and the chase write, re-stored as numbers.
void normalise_omega_keys(Frames& frames);
// The machine's motion: its rings' spin with its sound and sparks, and its
// travel within the section's limits.
void update_omega_spin(Frames& frames);
void update_omega_travel(Frames& frames);
// The sections: the shaft chase (with the shaft's boxes selected), the
// tunnel chase, sections 3 and later, the boat fight, the boat (with its
// pieces selected), the ending, the machine's parts (with them selected)
// and each loose part.
void run_omega_shaft_chase(Frames& frames);
void run_omega_tunnel_chase(Frames& frames);
void run_omega_late_sections(Frames& frames);
void run_omega_boat_fight(Frames& frames);
void update_boat(Frames& frames);
void run_omega_ending(Frames& frames);
void update_omega_parts(Frames& frames);
void update_loose_omega_part(Frames& frames);
// Every eye of the machine trembles harder for a moment (a hit in the tunnel).
void shake_omega_eye(Frames& frames);
