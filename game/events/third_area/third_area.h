#pragma once
// The services of the encounters of the third area that the other event directories call.
class Frames;

// The area group.
void run_isilugar_encounters(Frames& frames);
