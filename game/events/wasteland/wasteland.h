#pragma once
// The services of the encounters of the wasteland that the other event directories call.
class Frames;

// The area group.
void run_wasteland_encounters(Frames& frames);
