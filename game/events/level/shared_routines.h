#pragma once
// Shared routines of frame "Level" that events of many directories reach:
// their entries with the gates that guard them, and their bodies; the
// Level save writer; the music request and the music channel switch; the
// character switch; and the developer keys' music test.
#include <cstdint>
#include <string>

#include "game/definitions/values/object242.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/routine_call.h"
class Frames;
class Sprite;
class TokenCursor;

// ---------------------------------------------------------------------------
// Bodies reached through the entries below or run by frame "Level" itself.

// The reward in stack quads of the selected NPCs beaten below the line
// `beaten` (0 for the dead, kBeatenHealth for the soldiers' kind): those
// with "quads" above 0 and "health" 20 or more below the line add a quad
// per 3.5 points past it, scaled by their "maxhealth" above the line per
// 150 (single precision; global 0 holds the first one's "quads" before),
// with an "Overstun" on layer "HUD" when that raised its "quads"; "quads"
// is capped at 20, and the first with "quads" above 0 pays them out as
// stack quads at its middle.
void pay_overkill_quads(Frames& frames, double beaten);

// Once per run of the game, at the first "Level" start: the first-start
// overlay and, unless the build keeps it, a fresh story progress.
void start_level_first_time(Frames& frames);
// `Object162` switches by position key (global 0 = x times y) and by id.
void reset_object162_by_position_key(Frames& frames);
void mark_object162_by_id(Frames& frames);
// The helicopter's parts (`Object69`).
void update_heli_parts(Frames& frames);
void place_heli_body(Frames& frames);
void place_heli_lower_arms(Frames& frames);
// The wasteland puppet fight's resets (wasteland_resets.cpp): every
// part's pose; the controllers' move; the arm's parts 1 and 2 and the
// controllers' open mark.
void reset_wasteland_parts(Frames& frames);
void reset_wasteland_moves(Frames& frames);
void reset_wasteland_arms(Frames& frames);
// The helicopter put together off screen, its pilot and hit body too
// outside area "desert", and the action-point keys made (heli_points.cpp).
void build_helicopter(Frames& frames);
// The camera eased toward the marker `Object69` of role 6, then clamped.
void ease_camera_to_marker(Frames& frames);
// The forest walkers' counters, on the NPC selection the caller leaves.
void reset_shockwood_walk_values(Frames& frames);
void clear_negative_object69_value16(Frames& frames);
// A ring of `Object69` (numbers 1 group, 2 and 3 centre, 4 turn, 5 extra
// radius, 6 extra angle).
void arrange_object69_ring(Frames& frames);
void turn_object69_ring(Frames& frames);
// The row of the collection array that holds item number 1.
void find_collection_item(Frames& frames);
// How many rows of the collection array hold item number 1, into the input
// helper's value 19; global 0 counts the rows.
void count_table_rows(Frames& frames);
// A moving platform (`Object175`) carries the player; a carry into an
// obstacle is undone.
void carry_player_on_platform(Frames& frames);
void check_platform_overlap(Frames& frames);
void undo_platform_carry(Frames& frames);
void settle_after_platform_carry(Frames& frames);

// A white flash over the whole view, kept on it while it fades from
// `opacity` percent by `fade` percent per second; gone once faded.
Sprite& spawn_view_flash(Frames& frames, double opacity, double fade);

// Back to frame "START", straight on its title menu, as the demo build's
// end and the dream's end in the demo do.
void return_to_title_menu(Frames& frames);
// The talk text (string 1) for the talk controllers paired with "Demo".
void select_talk_controller(Frames& frames);
// A row of six numbers (1 to 6) into the credits table.
void store_credit_row(Frames& frames);
void show_skip_prompt(Frames& frames);
void shockwood_behave_step(Frames& frames);
// Frame "Level"'s start: the music channels no automatic choice may take,
// and the sample text object.
void lock_level_channels(Frames& frames);
void create_sample_text_object(Frames& frames);

// ---------------------------------------------------------------------------
// Entries: each runs its body only while its gate is open.

void run_select_talk_controller(Frames& frames);
// String 1 the talk command; the actor's Demo selection: a talk controller
// at the first selected actor. The same for an actor made in this tick,
// which no selection holds yet.
void run_give_actor_talk(Frames& frames);
void give_actor_talk_controller(Frames& frames, const FrameObject& actor, const std::string& talk);
void run_move_object175(Frames& frames);
void run_shockwood_place_objects(Frames& frames);
void run_wasteland_heli_step(Frames& frames);
void run_wasteland_heli_points(Frames& frames);
void run_wasteland_routine_a(Frames& frames);
void run_wasteland_routine_b(Frames& frames);
void run_wasteland_routine_c(Frames& frames);
void run_read_array_cell(Frames& frames);
void run_count_table_rows(Frames& frames);
void run_set_music_channels(Frames& frames);
void run_mechanics_routine_a(Frames& frames);
void run_player_group_routine(Frames& frames);
void run_save_game_level(Frames& frames);
void run_store_credit_row_in_house(Frames& frames);
void run_show_skip_prompt(Frames& frames);
// Number 1 = a warp number: in the house's warp room, marks it shown in "warps".
void run_story_house_routine(Frames& frames);
// The Inti machine of the isi boss room put together on the room's entry
// tick: its controller, its 18 parts and, until the stage is over, its hit
// body and hit effect.
void run_story_isi_routine_b(Frames& frames);
// The ring placement of the Inti machine's parts (numbers 1 part id, 2 and
// 3 anchor, 4 anchor angle or -1, 5 extra distance, 6 extra angle), in the
// isi boss room only.
void run_story_isi_routine_a(Frames& frames);
// On the selected Effects: those flagged to show (value 16, "variable4",
// 1) are made visible, then those flagged to hide (value 15, "variable3",
// 1) invisible; the selection is as it was after each step.
void show_hide_flagged_effects(Frames& frames);
// A dialogue box starts to close, with no line to follow.
void close_dialogue_box(FrameObject& box);
// Every dialogue box with an id of 0 or more closes.
void reset_object88_states_all(Frames& frames);
void run_finale_routine_a(Frames& frames);
void run_shockwood_behave_step(Frames& frames);
// Switches to the companion of number 1 (1 or 2), or back from one.
void run_switch_character(Frames& frames);

// ---------------------------------------------------------------------------
// The Level save writer: the story progress refreshed and written to the
// slot of number 1 ("./data\save" and its number; the checkpoint file
// "./data\point" below 0; nothing written for 0).
void save_game_level(Frames& frames);
// What the two frames' save writers differ in: where "quads" is read (the
// first player sprite only, or the first of all whose value 36 is 0), the
// layer of the checkpoint notice, whether a numbered save becomes the last
// slot (global 85), and how the area map status is run.
struct SaveWriterFrame {
    bool quads_from_any_sprite;
    int notice_layer;
    bool keeps_last_slot;
    void (*save_map_status)(Frames& frames);
};
// The one writer of both frames, on the slot of routine number 1. False when
// the file could not be written: the slot globals then keep their values and
// no checkpoint notice is added.
bool write_save(Frames& frames, const SaveWriterFrame& frame);
// A writer on the slot given, as a routine entry with that slot as its
// number 1 runs it.
bool write_save_on_slot(Frames& frames, double slot, const SaveWriterFrame& frame);
// Each frame's writer on the slot as its routine entry runs it, with the
// writer's answer (false also while the entry's group is closed).
bool save_game_level_on(Frames& frames, double slot);
bool save_game_start_on(Frames& frames, double slot);
// Frame "START"'s writer on the slot of routine number 1 (save_game.cpp).
void write_save_game(Frames& frames);
// Pieces of the save writers (save_game.cpp): the New Game+ rebuild of the
// story progress, one collection row (row global 0), one layer of the
// global objects, and the map step: while the level controller's value 13
// is 1, the current area's "_map" progress text rewritten from the explored
// cells.
void build_new_game_plus_progress(Frames& frames);
void append_collection_row(Frames& frames);
void store_global_objects_layer(Frames& frames);
void save_area_map_status(Frames& frames);
// The checkpoint request ("make_checkpoint"), the map-icon signal and the
// effects level "basefx_vol" of both frames, each saving the checkpoint
// through its own writer (shared_routines.cpp).
void update_checkpoint_group(Frames& frames, void (*save_checkpoint)(Frames&));
// The file of a save slot above 0, or the checkpoint file for a slot below 0.
std::string saved_game_path(double slot);
// The largest save slot or checkpoint file read. A real one holds a few KB;
// anything near this is no save, and is refused as a damaged one is.
inline constexpr std::uint64_t kMaxSavedGameBytes = std::uint64_t{1} << 20;
// Whether a game can be loaded from the save file at `path`: all of it
// reads, it names the area and the room to load ("folder" and "file"), that
// room's file is playable (room_file_playable, read through the file layer
// as the room load will look for it), and its "position" is a point of the
// room's frame that the room exit test does not act on at once. Anything
// less would start play in a room that cannot be built, or where the player
// can only leave it and enter it again for ever.
bool saved_game_loadable(const std::string& path);
// How far past each edge of the view the player must be, standing on
// nothing, for the room exit test (run_room_exit) to send him out through
// that edge. The saved-position check reads them too: a saved position
// that the test would act on at once, with no room beyond, would leave and
// reload the room for ever.
inline constexpr double kRoomExitSideMargin = 2;
inline constexpr double kRoomExitBottomMargin = 64;
inline constexpr double kRoomExitTopMargin = 48;
// One side of the frame a room is played in: the room header's size in
// screens, each `screen` pixels, truncated, and never smaller than the
// view's side. The room load and the saved-position check size it alike.
int room_frame_side(double screens, double screen, int view_side);
// Game data folders: an area's folder, and the file of a room in it.
std::string area_folder(const std::string& area);
std::string room_file_path(const std::string& area, const std::string& room);
// The largest room file or area map file read: a room file holds at most
// Array::kMaxLoadedCells cells, some 50 MB as numbers; this is far above any
// real room, whose texts are short. A larger file reads as a missing one.
inline constexpr std::uint64_t kMaxRoomFileBytes = std::uint64_t{64} << 20;
// A room file that a room can be built from: an "ARR1.0" file within
// kMaxRoomFileBytes, read to its end, whose rows are playable
// (room_rows_playable: a row limit with which the row stage ends within a
// second, and from 1 to kMaxRoomObjectRows object rows). From any other
// (empty, cut short, above the bound, not an array, a row limit of NaN, an
// infinity or far above its rows, no object rows, more than the bound) the
// load would wait for rows that never come, leave the player nothing to
// stand on, or place more objects than memory holds.
bool room_file_playable(const ArrayFile& file);
// Back to the title, as the title's own "back" leaves a game: developer
// mode off, the start frame from its beginning, no saved game to load.
void back_to_title(Frames& frames);
// Pieces shared with frame "START"'s writer; the row is global value 0.
void store_tweak_percent(Frames& frames);
void store_tweak_ownership(Frames& frames);
void store_tweak_sales(Frames& frames);
void append_tweak_sale_cell(Frames& frames);
// Adds 14 tweak cells (1, 2) to (1, 15) into global 43, counting in global 19.
void sum_tweak_cells(Frames& frames);
// The keys listed in global Value 24 survive a New Game+ rebuild with 1;
// each key is read through the cursor over that list.
void restore_kept_progress_keys(Frames& frames);
void restore_kept_progress_key(Frames& frames, TokenCursor& keys);
// One checkpoint notice at a time, made on the layer.
void ensure_checkpoint_notice(Frames& frames, int layer);
// The "collection" a save holds: cells (4, 1) to (4, 8) of the collection,
// joined by commas.
std::string collection_save_text(Frames& frames);
// "hh:mm.ss, " as the "time" key holds it.
std::string format_save_time(int hour, int minute, int second);

// ---------------------------------------------------------------------------
// Sound and music of both frames (sound_and_music.cpp), and frame "START"'s
// entries to them.

// A boss's leap along a curve, from the routine's numbers: 2 the rate, 3
// and 4 the start, 5 and 6 the end; number 1 says where the peak is: 0 at
// numbers 7 and 8, 1 halfway across and `peak_rise` above the lower end.
// The progress starts at 0; only present keys change.
inline constexpr double kLeapGivenPeak = 0;
inline constexpr double kLeapComputedPeak = 1;
void write_leap_from_params(Frames& frames, double peak_rise);

// The audio channel of the looping ambience.
inline constexpr int kAmbienceChannel = 52;
// The audio channel of the engine sound of the blocky rooms 3 and 5, which
// rooms 1 and 15 pause until the first boss arena has been entered, and
// which the fall scene of room 5 pauses.
inline constexpr int kEngineChannel = 43;
// Audio channel 1 (counted from 0): the one voice of the looping sounds
// (the player's actions, a room's loop, an elevator's hum, the floor
// rumbles, the escape boat's engine). Pausing it ends whichever plays, and
// a room load or the player's reset pauses it.
inline constexpr int kLoopChannel = 1;
// Sound number 1 on channel number 5 - 1 (counted from 1), with the
// frequency ratio, pan x and volume of numbers 2 to 4, then the channel
// resumes.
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
// The music volume with its ducking, the fade-in and fade-out of the
// fading channel, and the ambience loop.
void update_music_volume(Frames& frames);
void apply_music_fade_in(Frames& frames);
void apply_music_fade_out(Frames& frames);
void update_ambience_loop(Frames& frames);
// One step of the fade-down of the ambience channel 52, run by the ambience
// loop after it has lowered the reference object's value 34
// (channel_fade.cpp).
void step_channel_fade_down(Frames& frames);

// ---------------------------------------------------------------------------
// The music table's cells by their names in object242.h; a frame without
// the table reads 0 everywhere and ignores writes.
class MusicTable {
public:
    explicit MusicTable(Frames& frames) : array_(first_array(frames, kMusicTableList)) {}
    const Value& at(MusicTableCell c) const { return array_cell(array_, c.x, c.y); }
    double number(MusicTableCell c) const { return at(c).number_field(); }
    void set(MusicTableCell c, double x) const { set_array_cell(array_, c.x, c.y, x); }
    // The name of track t.
    std::string track_name(double t) const {
        return array_cell(array_, kMusicTrackNameColumn, double_to_int(t)).to_string();
    }

private:
    Array* array_;
};

// Music: the request that events make (numbers 1 track, 2 passed on,
// 3 ramp rate, 4 second-ramp switch) and the channel switch that carries a
// request out.
void update_music(Frames& frames);
void update_music_from_array(Frames& frames);
void update_music_array_cells(Frames& frames);
void update_music_channel_volumes(Frames& frames);
// The developer mode's music test keys.
void check_music_test_keys(Frames& frames);

// ---------------------------------------------------------------------------
// The character switch.
void switch_character(Frames& frames);
void switch_back_from_companions(Frames& frames);
void switch_back_n_mina(Frames& frames);
void switch_back_n_elro3(Frames& frames);
void switch_to_companion(Frames& frames);
void switch_to_n_mina(Frames& frames);
void switch_to_n_elro3(Frames& frames);
