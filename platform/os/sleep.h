#pragma once
// Sleeping and yielding of the calling thread.

// Sleeps on the monotonic clock until `seconds` from now have passed, resuming
// after signal interruptions so that the whole time is slept. Nothing happens
// for 0 or less (or NaN).
void os_sleep_precise(double seconds);

// Gives the processor to another ready thread, if any.
void os_yield();
