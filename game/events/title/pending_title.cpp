// The code of frame "START" (title, menus and saving) is not built yet: each
// routine here logs that once and does nothing else until the title code
// replaces it.
#include "game/events/title/title.h"
#include "game/events/vocabulary/pending.h"

// Steps of the title tick.
void ensure_settings(Frames& frames) { pending(frames, "ensure_settings"); }
void read_title_menu_input(Frames& frames) { pending(frames, "read_title_menu_input"); }
void show_studio_logos(Frames& frames) { pending(frames, "show_studio_logos"); }
void update_title_screen(Frames& frames) { pending(frames, "update_title_screen"); }
void update_game_over_scene(Frames& frames) { pending(frames, "update_game_over_scene"); }
void update_title_menu(Frames& frames) { pending(frames, "update_title_menu"); }
void update_start_hud_steps(Frames& frames) { pending(frames, "update_start_hud_steps"); }
void update_start_menus_a(Frames& frames) { pending(frames, "update_start_menus_a"); }
void update_start_menus_b(Frames& frames) { pending(frames, "update_start_menus_b"); }
void update_number_displays(Frames& frames) { pending(frames, "update_number_displays"); }
void layout_number_displays(Frames& frames) { pending(frames, "layout_number_displays"); }
void update_prompt_style(Frames& frames) { pending(frames, "update_prompt_style"); }
void update_ambience_loop(Frames& frames) { pending(frames, "update_ambience_loop"); }
void update_title_music(Frames& frames) { pending(frames, "update_title_music"); }
void update_title_checkpoints(Frames& frames) { pending(frames, "update_title_checkpoints"); }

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
