#pragma once
// The services of the encounters of the forest that the other event directories call.
class Frames;

// The area group.
void run_shockwood_encounters(Frames& frames);
