// Placeholders until the title, menu and saving code is written: each of
// these services of frame "START" that frame "Level" runs does nothing.
#include "game/events/title/title.h"

void load_settings(Frames&) {}
void update_shared_object_group(Frames&) {}
void set_music_channels(Frames&) {}
void fade_music_step(Frames&) {}
void update_base_volume(Frames&) {}
void apply_music_fade_level(Frames&) {}
void store_save_summary(Frames&) {}
void append_collection_row(Frames&) {}
void store_global_objects_layer(Frames&) {}
