#pragma once
// The set-up of frame "Level", run on the frame's first tick before any
// event: its size and colour, its eleven layers, its 31 initial instances
// (in their lists at once) and the start values of the Level event state.
class Frames;

void setup_level_frame(Frames& frames);

// The Level event state alone: the 132 group flags, the 210 once markers,
// the 310 every-N-seconds timers and the hashtable loop value.
void init_level_event_state(Frames& frames);
