// The code of frame "START" (title, menus and saving) is not built yet: each
// routine here logs that once and does nothing else until the title code
// replaces it, so the frame sets up nothing and runs no events yet.
#include "game/events/title/title.h"
#include "game/events/vocabulary/pending.h"

// The frame's handlers.
void setup_start_frame(Frames& frames) { pending(frames, "setup_start_frame"); }
void on_start_frame_start(Frames& frames) { pending(frames, "on_start_frame_start"); }
void on_start_frame_end(Frames& frames) { pending(frames, "on_start_frame_end"); }
void tick_start_frame(Frames& frames) { pending(frames, "tick_start_frame"); }

// Routine bodies shared with frame "Level".
void play_sound_on_channel(Frames& frames) { pending(frames, "play_sound_on_channel"); }
void save_area_map_status(Frames& frames) { pending(frames, "save_area_map_status"); }
void place_component_icon(Frames& frames) { pending(frames, "place_component_icon"); }

// The frame's save writer and the check of one stack slot.
void write_save_game(Frames& frames) { pending(frames, "write_save_game"); }
void count_stack_slot(Frames& frames) { pending(frames, "count_stack_slot"); }

// Services of frame "START" that frame "Level" runs.
void load_settings(Frames& frames) { pending(frames, "load_settings"); }
void update_shared_object_group(Frames& frames) { pending(frames, "update_shared_object_group"); }
void set_music_channels(Frames& frames) { pending(frames, "set_music_channels"); }
void fade_music_step(Frames& frames) { pending(frames, "fade_music_step"); }
void update_base_volume(Frames& frames) { pending(frames, "update_base_volume"); }
void apply_music_fade_level(Frames& frames) { pending(frames, "apply_music_fade_level"); }
void store_save_summary(Frames& frames) { pending(frames, "store_save_summary"); }
void append_collection_row(Frames& frames) { pending(frames, "append_collection_row"); }
void store_global_objects_layer(Frames& frames) { pending(frames, "store_global_objects_layer"); }
