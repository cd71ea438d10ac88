#pragma once
// The services of the encounters of the first area that the other event directories call.
class Frames;

// The area group.
void run_blockrock_encounters(Frames& frames);
