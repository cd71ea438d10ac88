#pragma once
// What the event code of rooms, weather and ambience offers the other
// directories: the room switch and room loading, the input state group, the
// store defaults, the shared event helpers, the states of the room load and
// the room tables.
#include <string>

#include "game/events/level/level.h"
#include "game/events/rooms/event_helpers.h"
#include "game/events/rooms/room_accessors.h"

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
// No story checkpoint to start (kGlobalStoryCheckpoint).
inline constexpr double kNoStoryCheckpoint = -1.0;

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
// Game data folders.
std::string area_folder(const std::string& area);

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

// ---------------------------------------------------------------------------
// Input state (input_state.cpp), shared by frames "START" and "Level".

void update_input_state(Frames& frames);
// A ramp whose two directions are both up goes back to 0. The hold
// counters that the group runs are the HUD code's (game/events/hud/hud.h).
void reset_directional_ramps(Frames& frames);

// ---------------------------------------------------------------------------
// Store defaults (store_defaults.cpp), every tick under its group flag.

void update_warps_and_loot_markers(Frames& frames);
// The map scrolls vertically only in area "tower".
void set_map_scroll_flag(Frames& frames);
void add_ability_keys(Frames& frames);

// ---------------------------------------------------------------------------
// Steps of room loading that the rest of the rooms code carries out;
// their placeholders are in pending_rooms.cpp until they are built.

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
// The placers of the object rows with the current row in global value 19:
// enemies and objects by object code.
void spawn_enemy_row(Frames& frames);
void create_room_object(Frames& frames);
// The area's look, weather and music, last step of a load.
void apply_area_settings(Frames& frames);

// ---------------------------------------------------------------------------
// The animation-finished triggers, each handed one instance on every tick
// before the level events: the companion's final-area animation, the player
// sprite's swing, a scene actor's hand-over to its next animation, and the
// effects that end with their animation (animation_finished.cpp).
void on_mina_animation_finished(Frames& frames, Sprite& mina);
void on_player_animation_finished(Frames& frames, Sprite& player);
void on_actor_animation_finished(Frames& frames, Sprite& actor);
void on_effect_animation_finished(Frames& frames, Sprite& effect);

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

// Groups whose placeholders are in pending_rooms.cpp until they are built.
// The room ambience: leaves, fireflies, bubbles, dust, snow and mist, once
// per tick from the level-wide object update before the effect motion.
void update_room_weather(Frames& frames);
// Tremors, the night overlay, the room's developer keys, warps and loot markers.
void update_tremors(Frames& frames);
void update_night_overlay(Frames& frames);
void check_room_debug_keys(Frames& frames);
// One linked object (`Object88`) of a for-each (linked_order.cpp): the
// letters (`Object163`) of its id move just in front of it, in list order.
void order_linked_objects(Frames& frames, Sprite& linked);
// Numbered objects, the room's entry pass, the border marker, ambience and the player's death.
void update_object35_group(Frames& frames);
void run_room_entry_once(Frames& frames);
void place_border_marker_x(Frames& frames);
void update_room_ambience(Frames& frames);
void update_player_death(Frames& frames);
