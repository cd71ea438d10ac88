#pragma once
// The services of the encounters of the second stronghold and the final fight that the other event directories call.
class Frames;

// The area group.
void run_concernb_encounters(Frames& frames);
