#pragma once
// What the event code of frame "START" (title sequence, main menu and
// saving) offers the other directories.
#include <string>
#include <vector>

#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/store_keys.h"
#include "platform/os/file_system.h"

class Frames;

// The directory lister's callback of the folder readers of both frames (the
// room folders, the music): each plain file, name and kind, joins `files`;
// sub-folders are no files of theirs.
struct DirectoryEntryCollector final : DirectoryVisitor {
    std::vector<DirectoryEntry> files;
    void visit(const DirectoryEntry& entry) override {
        if (entry.is_file != 0) files.push_back(entry);
    }
};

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

// The settings store: once per tick, the file on the first tick of the
// frame, the defaults of absent keys, and the display settings when the
// working "applythings" asks for them.
void ensure_settings(Frames& frames);
void load_settings_file(Frames& frames);
void apply_display_settings(Frames& frames);
// A volume level of the settings ("setting3", "setting4") held to 0..9, and
// the attenuation in dB that it gives over the full range: 0 at level 9,
// nine tenths of the range at level 0.
double settings_level(Frames& frames, StoreKey key);
double level_attenuation_db(Frames& frames, StoreKey key, double full_range_db);
// The full ranges: effects by "setting3" over 30 dB, the ambience loop by
// "setting3" and the music by "setting4" over 25 dB.
inline constexpr double kEffectsRangeDb = 30;
inline constexpr double kAmbienceRangeDb = 25;
inline constexpr double kMusicRangeDb = 25;
// The audio channel of the looping ambience.
inline constexpr int kAmbienceChannel = 52;

// The title menu's input counters "y", "x", "confirm" and "deny", while
// title group flag 1 is set.
void read_title_menu_input(Frames& frames);

// The title groups: the studio logos and intro of a fresh start, the title
// screen's background, the game-over scene, and the title menu (not built
// yet).
void show_studio_logos(Frames& frames);
void update_title_screen(Frames& frames);
void update_game_over_scene(Frames& frames);
void update_title_menu(Frames& frames);

// Sound number 1 on channel number 5 - 1 (counted from 1), with the
// frequency ratio, pan x and volume of numbers 2 to 4, then the channel
// resumes; shared with frame "Level".
void play_sound_on_channel(Frames& frames);
// The music slots: numbers 1 to 4 a track for each slot (0 leaves it),
// counting in the working "music_var"; frame "START"'s entries of it, of
// the music state (Level's request and its cells) and of the music set-up.
void set_music_channels(Frames& frames);
void run_set_music_channels_start(Frames& frames);
void run_music_state_start(Frames& frames);
inline constexpr Routine kSetMusicChannelsStart{run_set_music_channels_start, 4};
inline constexpr Routine kMusicStateStart{run_music_state_start, 4};
// (track of slot 1, 2, 3, 4)
inline void call_set_music_channels_start(Frames& f, double track1, double track2, double track3, double track4) {
    call_routine(f, kSetMusicChannelsStart, track1, track2, track3, track4);
}
// (state, then the music state's three numbers)
inline void call_music_state_start(Frames& f, double state, double second, double third, double fourth) {
    call_routine(f, kMusicStateStart, state, second, third, fourth);
}
void run_play_music_start(Frames& frames);
inline constexpr Routine kPlayMusicStart{run_play_music_start, 0};
// The music group of both frames, each starting the music through its own
// entry; frame "START"'s is update_title_music.
void update_music_group(Frames& frames, const Routine& start_music);
void update_title_music(Frames& frames);
// Steps shared with frame "Level": the music volume with its ducking, the
// fade-in and fade-out of the fading channel, and the ambience loop.
void update_music_volume(Frames& frames);
void apply_music_fade_in(Frames& frames);
void apply_music_fade_out(Frames& frames);
void update_ambience_loop(Frames& frames);
// The save writer's map step: while the level controller's value 13 is 1,
// rewrites the current area's "_map" progress text from the explored cells.
void save_area_map_status(Frames& frames);
// Moves the tweak screens' component icon of number 1 to (number 2 - 26,
// number 3 + 2).
void place_component_icon(Frames& frames);
// The button prompts' controller family by global 80 ("ps" at 1, "xb" at 0),
// in the demonstration build.
void update_prompt_style(Frames& frames);
// The checkpoint request ("make_checkpoint"), the map-icon signal and the
// effects level "basefx_vol" of both frames, each saving the checkpoint
// through its own writer; frame "START"'s is update_title_checkpoints.
void update_checkpoint_group(Frames& frames, void (*save_checkpoint)(Frames&));
void update_title_checkpoints(Frames& frames);
// The save thunk of frame "START": the slot, below 0 the checkpoint file.
void call_save_game_start(Frames& frames, double slot);
// The frame's save writer (number 1 the slot) and the check of the stack
// slot in global value 37 against the item of routine number 1.
void write_save_game(Frames& frames);
// One round of the stack-slot query: adds 1 to global value 11 when the
// slot of global value 37 is in use and holds the item of routine number
// 1; item 17 sets it to 1 from any slot.
void count_stack_slots_holding(Frames& frames);

// Number displays: frame START's display group, under its flag, with its
// own rules; and the digit layout of both frames, every tick, which puts
// the digits on their displays and sweeps those whose display has gone.
void run_update_number_displays_start(Frames& frames);
void layout_number_displays(Frames& frames);
// Pieces of the save writers: the New Game+ rebuild of the story progress,
// one collection row (row global 0), and one layer of the global objects.
void store_save_summary(Frames& frames);
void append_collection_row(Frames& frames);
void store_global_objects_layer(Frames& frames);
// The map-screen data: the current area's map as invisible map pieces
// (Object259) on the layer given (frame "START" builds on its "HUD" layer),
// and the listed and explored counters in row 101 of the exploration table.
void build_map_screen_data(Frames& frames);
void build_map_screen_data_on(Frames& frames, int layer);
void run_build_map_screen_data_start(Frames& frames);
// Global value 43 becomes 1 when the area's loot has been counted already.
void mark_area_loots_known(Frames& frames);
// Areas "wood" and "isi" hold two loot pieces more than their loot cells.
void add_extra_area_loots(Frames& frames);
