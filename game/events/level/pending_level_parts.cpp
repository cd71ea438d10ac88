// Steps of the Level tick and shared routine bodies that the routines here
// run but that are not written yet; each does nothing until the code of the
// tick replaces it.
#include "game/events/level/routines.h"

void run_level_events(Frames&) {}
void start_level_first_time(Frames&) {}
void lock_level_channels(Frames&) {}
void create_sample_text_object(Frames&) {}
void clear_negative_object69_value16(Frames&) {}
void run_switch_character(Frames&) {}
