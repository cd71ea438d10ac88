#pragma once
// Routines whose code is not built yet. Each keeps its place in the event
// code with a body that calls `pending` with its own name, so that running
// the game shows, once, every routine it reached that does nothing yet.
#include <string_view>

class Frames;

// Logs "<name> is not built yet" the first time the name comes in this run,
// and does nothing else.
void pending(Frames& frames, const char* name);

// Whether `pending` has logged the name in this run: a test of a finished
// routine that hands over to a placeholder names it with this.
bool pending_logged(std::string_view name);
// Forgets every name logged so far, so that a test which reads what a
// routine reached sees the placeholders it reached, whatever ran before it
// in the same process.
void forget_pending_names();
