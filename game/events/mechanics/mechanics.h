#pragma once
// The services of the level mechanics that the other event directories call.
class Frames;

// Pulleys, keys and locks, roadblocks, elevators, traps and warps.
void update_level_mechanics(Frames& frames);
