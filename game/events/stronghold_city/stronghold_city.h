#pragma once
// The services of the encounters of the stronghold and the city that the other event directories call.
class Frames;
class Sprite;

// The area groups.
void run_concern_encounters(Frames& frames);
void run_cityone_encounters(Frames& frames);

// Strikes the wave back (or any projectile that flies the same way) when a
// wrench hit box is among the selected Randoms, those overlapping it: the
// parry, then it flies back at full speed as the player's.
void deflect_phase_enemy_ground_wave(Frames& frames, Sprite& wave);
