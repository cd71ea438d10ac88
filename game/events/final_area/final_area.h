#pragma once
// The services of the encounters of the final area that the other event directories call.
class Frames;

// The area group.
void run_finale_encounters(Frames& frames);
