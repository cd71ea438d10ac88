#pragma once
// The high-resolution clock and the precise sleep of the platform layer.

// Makes the present moment time 0 of `get_time`. Called once by the platform's
// start-up; before it, `get_time` counts from the performance counter's own origin.
void start_clock();

// Seconds since `start_clock`.
double get_time();

// Sleeps close to `seconds` (never less); 0 or less yields the processor.
// Safe from any thread: it touches no shared state.
void sleep_seconds(double seconds);
