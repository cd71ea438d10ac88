#pragma once
// The length of the running tick. The main loop writes `frame_delta` before
// every tick, from the frame rate and `time_scale`; the runtime's kinds and
// event code read it directly. Event code changes `time_scale` (slow motion,
// the developer keys) and the loop applies it from the next tick on.

// Length of the current tick in seconds.
inline double frame_delta = 0.0;
// Factor on the tick length.
inline float time_scale = 1.0f;
