// The handlers of frame "START" are not written yet: the frame sets up
// nothing and runs no events until the title code replaces these.
#include "game/events/title/title.h"

void setup_start_frame(Frames&) {}
void on_start_frame_start(Frames&) {}
void on_start_frame_end(Frames&) {}
void tick_start_frame(Frames&) {}

// Routine bodies shared with frame "Level", not written yet either.
void play_sound_on_channel(Frames&) {}
void save_area_map_status(Frames&) {}
void place_component_icon(Frames&) {}
