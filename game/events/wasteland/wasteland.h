#pragma once
// The services of the encounters of the wasteland that the other event directories call.
class Frames;

// The area group.
void run_wasteland_encounters(Frames& frames);
// Sound 27 pitched up (ratio 1.4) on audio channel 1 at -10 dB, heard only
// while sound effects are on; the first area's fights play it too.
void play_sound_27_high(Frames& frames);
