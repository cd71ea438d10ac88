#pragma once
// What the event code of frame "START" (title sequence, main menu and
// saving) offers the other directories.
#include <string>

class Frames;

// The frame's handlers: set-up on its first tick, start-of-frame events
// after the first animation update, end-of-frame events before the frame
// is cleared, and the per-tick events.
void setup_start_frame(Frames& frames);
void on_start_frame_start(Frames& frames);
void on_start_frame_end(Frames& frames);
void tick_start_frame(Frames& frames);

// The frame's tick body, its dispatcher of the title groups, and the first
// tick's title defaults.
void update_start_frame(Frames& frames);
void dispatch_start_groups(Frames& frames);
void init_title_pages(Frames& frames);

// Steps of the title tick not built yet: the settings, the menu input
// reader, the title groups, the dialogue and prompt steps of the title's
// HUD, the title copies of the in-game menus, the number displays, and the
// title's services.
void ensure_settings(Frames& frames);
void read_title_menu_input(Frames& frames);
void show_studio_logos(Frames& frames);
void update_title_screen(Frames& frames);
void update_game_over_scene(Frames& frames);
void update_title_menu(Frames& frames);
void update_start_hud_steps(Frames& frames);
void update_start_menus_a(Frames& frames);
void update_start_menus_b(Frames& frames);
void update_number_displays(Frames& frames);
void layout_number_displays(Frames& frames);
void update_prompt_style(Frames& frames);
void update_ambience_loop(Frames& frames);
void update_title_music(Frames& frames);
void update_title_checkpoints(Frames& frames);

// Sound number 1 on channel number 5 - 1 (counted from 1), with the
// frequency ratio, pan x and volume of numbers 2 to 4, then the channel
// resumes; shared with frame "Level".
void play_sound_on_channel(Frames& frames);
// The save writer's map step: while the level controller's value 13 is 1,
// rewrites the current area's "_map" progress text from the explored cells.
void save_area_map_status(Frames& frames);
// Moves the tweak screens' component icon of number 1 to (number 2 - 26,
// number 3 + 2).
void place_component_icon(Frames& frames);
// The frame's save writer (number 1 the slot) and the check of the stack
// slot in global value 37 against the item of routine number 1.
void write_save_game(Frames& frames);
void count_stack_slot(Frames& frames);

// Services that frame "Level" runs too: loading the settings values, and
// the object group shared with frame "START" (one tick).
void load_settings(Frames& frames);
void update_shared_object_group(Frames& frames);
// Music services shared with frame "START": the four music channels of
// numbers 1 to 4 (counting in the working "music_var"), one step of the
// music fade, the base volume, and the fade level of the music table.
void set_music_channels(Frames& frames);
void fade_music_step(Frames& frames);
void update_base_volume(Frames& frames);
void apply_music_fade_level(Frames& frames);
// Pieces of the save writers: the New Game+ rebuild of the story progress,
// one collection row (row global 0), and one layer of the global objects.
void store_save_summary(Frames& frames);
void append_collection_row(Frames& frames);
void store_global_objects_layer(Frames& frames);
