// Placeholders until the title, menu and saving code is written: each of
// these services of frame "START" that frame "Level" runs does nothing.
#include "game/events/title/title.h"

void load_settings(Frames&) {}
void update_shared_object_group(Frames&) {}
