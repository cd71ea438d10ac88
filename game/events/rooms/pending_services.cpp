// Least bodies of the services in pending_services.h: each does nothing
// until the code that owns it replaces it here.
#include "game/events/rooms/pending_services.h"

void run_fill_table_array(Frames&) {}
void run_fill_tweak_table(Frames&) {}
void run_end_pause(Frames&) {}

