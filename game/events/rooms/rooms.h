#pragma once
// What the event code of rooms, weather and ambience offers the other
// directories: the room switch and room loading, the input state group, the
// store defaults, the shared event helpers, the states of the room load and
// the room tables.
#include <array>
#include <cstdint>
#include <string>

#include "game/events/level/level.h"
#include "game/events/rooms/event_helpers.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/routine_call.h"

class Frames;
class Sprite;

// ---------------------------------------------------------------------------
// States of the room load.

// The level controller's load request (kLevelControllerLoadRequest): idle,
// or requested and running.
inline constexpr double kLoadIdle = -1.0;
inline constexpr double kLoadRequested = 0.0;

// The loading stages, in the level controller's kLevelControllerStage.
enum class RoomLoadStage : int {
    kReadRoom = 0,      // choose the room, tear the old one down, read the file
    kPlaceRows = 1,     // object rows placed, a batch per tick
    kPlaceMarkers = 2,  // markers, entry point and carried objects
    kFinish = 3,
};

// The source of the next load (kGlobalLoadSource): a save slot above 0, the
// checkpoint file below 0.
inline constexpr double kLoadSourceNone = 0.0;
inline constexpr double kLoadSourceDoor = -10.0;

// The "cutscene" value of the screen cover that a door's fade puts up
// (room_switch.cpp); the room cover turns white under it.
inline constexpr double kDoorCoverCutscene = -55;

// The room projectiles' id counter is kept at or below this.
inline constexpr double kProjectileIdLimit = 1000.0;

// ---------------------------------------------------------------------------
// Room switch and area folders (room_switch.cpp).

// First step of the Level events, every tick: a pending story checkpoint,
// the load start when the level controller's value A asks for one, the
// level groups back on when it is idle, and the area's folder listed when
// the area changed.
void switch_room(Frames& frames);
// The room a load starts with: a checkpoint's area and room, the cover of a
// door destination, the room number.
void begin_room_load(Frames& frames);
// Every room file's header of the current area into `area_rooms`.
void list_area_folder(Frames& frames);
// The header of the file named by `Frames::listed_file_name` into row
// global value 0 of `area_rooms`.
void read_room_file_header(Frames& frames);

// ---------------------------------------------------------------------------
// Room loading (room_loading.cpp).

// The loading group, every tick while a load runs: stage by stage (the
// level controller's value B) it chooses the room, tears the old one down,
// reads the room file, places its rows, markers and carried objects, puts
// the player at the entry and ends with the area settings.
void load_room(Frames& frames);
// At the start of frame "Level", before the first load: a saved game that
// global value 41 names but that cannot be loaded (missing, cut short,
// naming no area and room, or a room that cannot be loaded) starts play as
// a new game does instead, with a log line, as the slot screen shows such a
// slot empty.
void start_new_game_for_unloadable_save(Frames& frames);
// The area's map file in its folder (area_folder is level/'s).
std::string area_map_path(const std::string& area);

// The variant of a room that the progress key "area_room" names
// (room_transitions.cpp): present or not, chosen when its number is 1 or
// more, and the text that follows the room id then ("2+" and 1 give "2+1").
struct RoomVariant {
    bool present;
    bool chosen;
    std::string suffix;
};
RoomVariant room_variant(Frames& frames, const std::string& area, const std::string& room);

// ---------------------------------------------------------------------------
// Object rows of a room file (room_rows.cpp), with the current row in
// global value 19.

// One batch of rows, half the file's rows rounded up; the batch that
// reaches the last object row moves the load on to its markers.
void spawn_room_objects(Frames& frames);
// The next row, placed unless its condition key leaves it out.
void spawn_room_row(Frames& frames);
void spawn_room_marker(Frames& frames);
// Kind 1: scenery sprites, tiles on even pixels and invisible zones.
void spawn_scenery_row(Frames& frames);
void spawn_tile_row(Frames& frames);
void spawn_zone_row(Frames& frames);
// The story-progress key that records a text trigger as fired, saved with
// the game: "text_trigger+" x "+" y "+" area "+" room id, x and y as the
// runtime formats numbers. The room loader skips a trigger whose key is held.
std::string text_trigger_key(Frames& frames, const std::string& x, const std::string& y);

// Kind 2: one enemy by its enemy code (room_enemies.cpp); the extra enemies
// of a raised difficulty (global value 76 above 0) follow on the same row.
void spawn_enemy_row(Frames& frames);
void spawn_difficulty_enemy_row(Frames& frames);
// The kinds of enemy that stay gone once beaten, and the progress key that
// keeps one of them gone: the kind word, the place (x and y as text) and
// the area and room id, joined by "+" ("elite+1168+512+tower+16+") or by "_"
// ("eyepedro_mountain_5+_2592_512"). The encounter groups write it when such
// an enemy is beaten and the room loader skips a row that it names; it is
// saved with the game.
enum class BeatenKey { kNone, kSoldier, kShielder, kElite, kBiped, kEyeBiped };
std::string beaten_enemy_key(Frames& frames, BeatenKey kind, const std::string& x, const std::string& y);
// The same for a place kept as one text, "x+y".
std::string beaten_enemy_key(Frames& frames, BeatenKey kind, const std::string& position);

// ---------------------------------------------------------------------------
// Input state (input_state.cpp), shared by frames "START" and "Level".

void update_input_state(Frames& frames);
// A ramp whose two directions are both up goes back to 0.
void reset_directional_ramps(Frames& frames);
// The input object's hold counters (input_counters.cpp), in ticks at 60
// per second, so that a button pressed in this tick has a counter of
// exactly 60 times the tick length. Run in this order by the input state
// group while a room is not being entered; between them the group clears
// the confirm ramp when neither confirm bit is held.
void update_hold_counters(Frames& frames);
void update_input_counters(Frames& frames);
// The confirm direction and the music flag from the control settings.
void apply_control_settings(Frames& frames);

// ---------------------------------------------------------------------------
// Store defaults (store_defaults.cpp), every tick under its group flag.

void update_warps_and_loot_markers(Frames& frames);
// The map scrolls vertically only in area "tower".
void set_map_scroll_flag(Frames& frames);
void add_ability_keys(Frames& frames);

// ---------------------------------------------------------------------------
// Steps of room loading that the rest of the rooms code carries out.

// Exits between rooms.
void find_exit_room(Frames& frames);
void return_to_previous_room(Frames& frames);
void place_player_at_exit(Frames& frames);
// Transitions, doors and the area map.
void switch_minimap_area(Frames& frames);
void load_area_map_on_entry(Frames& frames);
void apply_room_transition(Frames& frames);
void play_door_sound(Frames& frames);
// Room cover, borders and carried objects.
void cover_and_fence_room(Frames& frames);
void place_global_objects(Frames& frames);
// A saved game.
void restore_saved_state(Frames& frames);
void restore_party_characters(Frames& frames);
// The command of one room marker.
void apply_room_marker(Frames& frames, Sprite& marker);
// The area music decisions of the area settings (area_settings.cpp): each
// call of a music routine goes through `play`, which the area settings
// hand the routines themselves.
struct MusicCall {
    Routine routine;
    std::array<double, 4> numbers;
    int count;
};
using MusicPlayer = void (*)(Frames&, const MusicCall&);
void settle_area_music(Frames& frames, const MusicPlayer& play);

// Steps of the area settings (area_looks.cpp): the marker tiles turned
// into live objects, the look of the level controller's value F built on
// layer "Far", and the rain overlays.
void replace_marker_tiles(Frames& frames);
void build_area_look(Frames& frames);
void add_rain_overlays(Frames& frames);
// `count` drifting clouds on layer "Far": the sky of a look, the desert haze.
void spawn_drifting_clouds(Frames& frames, int count);
// Three drifting haze clouds over the desert sky (area look 4 and the
// desert's room 25; desert_haze.cpp).
void spawn_desert_haze(Frames& frames);
// The placer of the objects named by an object code, with the current row
// in global value 19.
void create_room_object(Frames& frames);
// The area's look, weather and music, last step of a load.
void apply_area_settings(Frames& frames);

// ---------------------------------------------------------------------------
// The motion and lifetime of every Effects instance, once per tick from the
// level-wide object update (effect_motion.cpp): moves, fades, resizes,
// spins and ages them, removes them at their end or with the cutscene that
// made them, and makes damaging ones near the player into hit boxes.
void update_effect_motion(Frames& frames);

// The end checks of the working-store countdowns that the Level groups
// count down (countdowns.cpp): each removes its key once it is 0 or less.
void end_waitingpause_countdown(Frames& frames);
void end_lock_press_countdown(Frames& frames);
void end_hoproll_countdown(Frames& frames);

// The room ambience (room_ambience.cpp): leaves, fireflies, bubbles, fish,
// dust, specks and birds, the snow and mist layers and the particles' own
// rules, once per tick from the level-wide object update before the effect
// motion.
void update_room_weather(Frames& frames);
// The room entry while the room has not started, talk command 10 and the
// view corners of the first screen border, first of the level groups.
void update_night_overlay(Frames& frames);
// One linked object (`Object88`) of a for-each (linked_order.cpp): the
// letters (`Object163`) of its id move just in front of it, in list order.
void order_linked_objects(Frames& frames, Sprite& linked);
// Once per room switch (its group flag): an Object258 where the room has
// tiles of set "2".
void place_tile_set_2_object(Frames& frames);
// The view's left edge with parallax, after the level groups set its top.
void update_border_parallax_corner(Frames& frames);

// ---------------------------------------------------------------------------
// The weather group (weather.cpp), once per tick under its group flag: the
// layers, sky sprites and effects of the room's area look follow the view,
// the cloud strip drifts and the rain strips scroll.
void update_weather(Frames& frames);
// Its steps: the cloud strip back by its pattern period, the rain strips
// wrapped and scrolled, and the stepping pattern of the Object194 strips.
void wrap_cloud_strip(Frames& frames);
void update_rain_strips(Frames& frames);
void step_object194_strip(Frames& frames);
// The night colours of the selected Object219 tiles, by their frame; the
// ending scenes run it on the tiles of animation "3" too.
void tint_object219_at_night(Frames& frames);

// ---------------------------------------------------------------------------
// The player's death (player_death.cpp), under its group flag: at health 0
// or below, outside the states that hold it off, the player fades out on
// the HUD layer behind a flash and the game returns to frame "START" to
// reload the save slot.
void update_player_death(Frames& frames);

// Screen tremors (tremors.cpp), once per tick from the gameplay groups: a
// quiet spell and a shaking spell by the progress keys "tremors",
// "tremors_wait" and "tremors_last", with camera jolts, one rumble a spell
// and rising particles.
void update_tremors(Frames& frames);
// Global value 43 becomes 1 in the one room without tremors.
void mark_tremorless_room(Frames& frames);

// The play-time clock (play_clock.cpp): the fraction of a second, the
// seconds, minutes and hours in globals, in real time.
void advance_play_clock(Frames& frames);

// ---------------------------------------------------------------------------
// The first time it is run on an instance (its value P at 0): value P
// becomes -1 and the instance turns to a random angle, drawn as -random(360)
// (randomized_angle.cpp; the room ambience's specks).
void randomize_angle_once(Frames& frames, Sprite& instance);
