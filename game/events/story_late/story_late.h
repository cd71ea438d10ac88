#pragma once
// What the story code of the late areas offers the other directories, and
// the groups its area roots run from one file to another.
#include <span>
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object235.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frame_object.h"

class Frames;

// The story roots of the late areas, each run by the area dispatch while
// its area is the current one.
void run_story_mountain(Frames& frames);
void run_story_concern(Frames& frames);
void run_story_concernb(Frames& frames);
void run_story_city(Frames& frames);
void run_story_midway(Frames& frames);
void run_story_descent(Frames& frames);

// ---------------------------------------------------------------------------
// Area "mountain": the groups of its root, in the order it runs them.

// On every room entry: the red eyes' positions forgotten.
void clear_mountain_red_eye_keys(Frames& frames);
// The entry climb, counted by "blacktower2": the arrival scene of room "1+"
// and the tiles of room "2+" lifted and lowered by the marker light.
void run_mountain_room1_steps(Frames& frames);
void run_mountain_room2_steps(Frames& frames);
// The red eyes of rooms "4+" and "7+", on one clock.
void run_mountain_red_eyes_room4(Frames& frames);
void run_mountain_red_eyes_room7(Frames& frames);
// Room "15+": the first meeting with Silver and its dashes.
void run_mountain_silver_cave(Frames& frames);
// Room "19+": the dark cave of the mountain's boss.
void run_mountain_dark_cave(Frames& frames);
// Room "22+": the watch-end scene; room "27+": the Omega boat's two pieces.
void run_mountain_watchend_room(Frames& frames);
void spawn_mountain_room27_boat(Frames& frames);
// Room "33+": the royal machine's scenes.
void run_mountain_royal_machine_room(Frames& frames);
// The tremors of rooms 41 to 44 while the game runs.
void run_mountain_tremor_shaker(Frames& frames);
// Room "41+": the shaft, the crusher floor and the background swap.
void run_mountain_room41_story(Frames& frames);
// Room "42" (any id of that number): the captain, the Omega break-up, the
// chase and the boat.
void run_mountain_room42_story(Frames& frames);
// Room "43+": the pit; room "44+": the Omega Eye; rooms "45+" and "48+":
// the gate to the concern and Mina.
void run_mountain_pit_story(Frames& frames);
void run_omega_eye_story(Frames& frames);
void run_mountain_concern_gate_story(Frames& frames);
void run_mountain_mina_story(Frames& frames);

// The pit's parts, from one file to another. The running scene moved on to
// `to`, its skip mark first; a Royal answer kept as a whole number (an
// absent one stays absent).
void jump_cutscene(Frames& frames, double to);
void keep_royal_answer_whole(Frames& frames, StoreKey answer);
// The fight on the clock "bossy", with the Object246 selection narrowed to
// the pit floor: the timeline, the two scene actors (each run with the Demo
// selection narrowed to its id), and the debris of the Omega controller.
void run_omega_pit_fight(Frames& frames);
// The fight's clock in [from, before); the selected floors' line moved by
// that many pixels a second (up negative).
bool pit_clock_in(Frames& frames, double from, double before);
void move_pit_floor(Frames& frames, double pixels_per_second);
void run_pit_actor_one(Frames& frames);
void run_pit_actor_two(Frames& frames);
void run_pit_actor_two_summons(Frames& frames);
void burst_omega_pit_debris(Frames& frames);
void rain_omega_pit_debris(Frames& frames);
// Room "44+": the boat's crash (global value 3 the first smoke's direction)
// and the Omega Eye blown away, with the Object69 selection narrowed to it.
void crash_omega_boat(Frames& frames);
void blow_away_omega_eye(Frames& frames);

// ---------------------------------------------------------------------------
// Area "concern": the groups of its root, in the order it runs them.

// The way in: the arrival of room "2+", the pulley of "6+", the information
// scene of "9+" and its exit to area "concernb".
void run_concern_arrival_room(Frames& frames);
void run_concern_pulley_room(Frames& frames);
void run_concern_info_room(Frames& frames);
// Room "18+" once the way past it is open: its blockers gone.
void clear_concern_usurp_blockers(Frames& frames);
// The side quest's link in rooms "13+" and "19+"; the ark of "21+".
void run_concern_hannibal_room(Frames& frames);
void spawn_concern_hannibal_link(Frames& frames);
void run_concern_ark_room(Frames& frames);
// The elevator rows of rooms "23+", "25+" and "41+".
void store_concern_room23_elevator(Frames& frames);
void store_concern_room25_elevator(Frames& frames);
void store_concern_room41_elevator(Frames& frames);
// Room "33+": the shield boss; room "35+": the Mina machines.
void run_concern_shieldboss_room(Frames& frames);
void run_concern_mina_machines(Frames& frames);
// Room "36+": the ivory goop; rooms "37+" and "38+": the cells.
void run_concern_ivory_goop(Frames& frames);
void run_concern_cell_room(Frames& frames);
void run_concern_cell_entry(Frames& frames);
// Room "42+": the meeting.
void run_concern_meeting_room(Frames& frames);
// Around the sandpit: the invitation of "48+", the scene before it in
// "49+", the black room "50+" and the aftermath in "51+".
void convert_concern_rsvp(Frames& frames);
void run_concern_presandpit(Frames& frames);
void run_concern_black_room(Frames& frames);
void run_concern_after_black(Frames& frames);
// Room "43+": the syringe and the train to area "concernb".
void run_concern_syringe_room(Frames& frames);
// The doors of the concern's rooms: the roadblock props (Object162 of kind 7).
inline bool is_concern_door(const Sprite& o) { return is_object162_kind(o, kKindRoadblock); }
// The cues of the concern's scenes: each key that exists is removed, then
// its step runs, in the table's order.
struct ConcernCue {
    StoreKey key;
    void (*act)(Frames&);
};
void take_concern_cues(Frames& frames, std::span<const ConcernCue> cues);
// Every Nobel shown or hidden, whatever is selected.
void show_all_nobels(Frames& frames, bool visible);
// The selected effects: the k-th faces as Nobel number k counted round the
// list does (the list's default instance while it is empty).
void face_effects_as_nobels(Frames& frames);
// The parameter string of a piece of debris thrown from the scenes' sparks
// and smacks: frame 44 of the effects, grown by half and shrinking, at the
// speed, gravity, angle and direction given (the caller draws them).
std::string concern_debris_parameters(int angle, int speed, int gravity, int direction);
// A speck of dust of the cells and the sandpit: at a random point of the
// area, its y drawn first, made by the parameter string on that layer.
struct DustArea {
    double left;
    int width;
    double top;
    int height;
};
void spawn_concern_dust(Frames& frames, const char* layer, const DustArea& area, const std::string& parameters);
// The Omega rooms' parts, from one file to another. An orb of the shaft and the chase
// at (x, y), numbered by global value 0, which moves on; the selected orbs'
// wobble, with a sparkle off one of them every `period` seconds. The
// shaft's background swap. The alarm's flash once its clock "alarm2" has
// reached 0. Room 42's section-3 start and break-up cues; the smoke under
// the spinning controller, the chase and the hand-over to section 4; the
// boat ride, the wave floor and the boat's riders.
inline bool is_omega_orb(const FrameObject& e) { return value(e, kEffectsType) == kOmegaOrbEffect; }
void spawn_mountain_room41_orb(Frames& frames, double x, double y);
void run_mountain_orb_sparkle(Frames& frames, LevelTimer timer, double period);
void run_mountain_room41_tile_swap(Frames& frames);
void flash_mountain_alarm(Frames& frames);
void run_mountain_omega_keys(Frames& frames);
void spawn_mountain_omega_smoke(Frames& frames);
void run_mountain_omega_chase(Frames& frames);
void start_mountain_omega_section4(Frames& frames);
// The chase's wall at the view's right edge and the player kept 128
// pixels into the view, in the chase and on the boat alike.
void keep_mountain_chase_in_view(Frames& frames);
void run_mountain_omega_boat_ride(Frames& frames);
void run_mountain_waves(Frames& frames);
void run_mountain_boat_section(Frames& frames);

// ---------------------------------------------------------------------------
// Area "concernb": the groups of its root, in the order it runs them.

// Room "1" (any id of that number): the way back east.
void run_concernb_return_room(Frames& frames);
// The story rooms: the split-ups of rooms "3" and "12+", Elro missed in
// "6+", his machine in "8+", the trio of "13+" and Mina in "14+".
void run_concernb_splitup_room(Frames& frames);
void run_concernb_whereselro_room(Frames& frames);
void run_concernb_elro_machine_room(Frames& frames);
void run_concernb_splitup2_room(Frames& frames);
void run_concernb_trio_room(Frames& frames);
void run_concernb_mina_room(Frames& frames);
// Room "7+": the smoke ambience's first host room.
void run_concernb_grey_room(Frames& frames);
// Room "16+": the escort ride on the rail cart. Its parts, from one file to
// another: the ride's tick, the cart's move with its riders (with the
// Object162 selection narrowed to the carts) and the rails' flash.
void run_concernb_escort_room(Frames& frames);
void move_concernb_cart(Frames& frames);
void flash_concernb_rails(Frames& frames);
// The channel of the cart's engine sound.
inline constexpr int kConcernbEngineChannel = 2;
// The effects of this type ride the cart, in front of it.
inline constexpr double kConcernbCartRider = 67;
// The escort's carts: the wide solids (Object162 of kind 40).
inline bool is_concernb_cart(const FrameObject& o) { return is_object162_kind(o, kKindWideSolid); }
// Room "17+": Mendelejev; "19+": the rocket control room; "26+": Nobel;
// "27+": the lunchroom; "30+" and "31+": the last rooms.
void run_concernb_mendelejev_room(Frames& frames);
void run_concernb_launch_room(Frames& frames);
void run_concernb_nobel_room(Frames& frames);
void run_concernb_lunchroom(Frames& frames);
void run_concernb_elrocheck2_room(Frames& frames);
void run_concernb_lawrence_room(Frames& frames);
// The near scenery (Object75 at `frame`) of rooms "17+", "27+" and "31+"
// kept in parallax with the view's left border: x = its x / 1.23 + offset,
// in single precision.
void place_concernb_near_scenery(Frames& frames, int frame, float offset);
// The map's icon list replaced (a present key only) and the map told.
void show_concernb_map_icons(Frames& frames, const char* icons);
// The doors of the concernb rooms: roadblocks (Object162 of kind 7) whose
// motion state (values 5 and 9) follows every move of their y.
void place_concernb_door(Sprite& door, double y);

// ---------------------------------------------------------------------------
// Area "city": the groups of its root, in the order it runs them.

// Room "3+": the pearly gates; room "4": the peace-out step; room "15": the
// Mother Tree and the Mother fight.
void run_city_pearly_gates(Frames& frames);
void run_city_peaceout_room(Frames& frames);
void run_city_mother_tree_room(Frames& frames);
// The Mother fight's scripted part, run by the Mother Tree room every tick.
void run_city_leapers(Frames& frames);
// The screen tint of the Mother fight (Object135) over the whole view, on
// the far layer, at that alpha.
Sprite& spawn_city_tint(Frames& frames, int alpha);
// Room "16+": the bastion; "26+": the shard guy's run; "27+": the bastion
// checkpoint; "28+": the block rock's layers; "29+": the smoke ambience's
// second host room.
void run_city_bastion_room(Frames& frames);
void run_city_shard_guy(Frames& frames);
void save_city_bastion_checkpoint(Frames& frames);
void run_city_blockrock_layers(Frames& frames);
void run_city_father_room(Frames& frames);
// Once the bastion is reached, in the looks of the sky it shows.
void run_city_satellite_finale(Frames& frames);

// ---------------------------------------------------------------------------
// Area "midway" (the moon): the groups of its root, in the order it runs them.

// The royal's walk ahead to the door of rooms "1+", "2+" and "6+", with the
// royal actors (Demo "id" 1) selected; run while "royaldoors1" exists.
void run_midway_royal_doors(Frames& frames);
// The escape from the cracking moon while "decompression" exists and the
// game runs: the royal carried from room to room, the wind and jolts, the
// debris, and the end of the moon time.
void run_midway_decompression(Frames& frames);
// The emotes over the royal, and the one a scene asks for by "royalsad".
void place_royal_emotes(Frames& frames);
// Room "3+": the arrival, its lights, and the shuttle home once the moon
// has cracked.
void run_midway_arrival_room(Frames& frames);
// Room "2+": the escort's arming, the royal's first scene, the doors opened
// after the meeting.
void run_midway_room_2(Frames& frames);
// Room "7+": the meeting, the Starworm's groups, the moon crack.
void run_midway_room_7(Frames& frames);
// The emote of a dialogue line over the royal (a marker that
// place_royal_emotes keeps above it).
void show_royal_emote(Frames& frames, double line);
// The royal's talk trigger on the moon.
inline bool is_royal_trigger(const FrameObject& t) { return value(t, kMarkerKind) == kMarkerKindMoon; }
// The tile set of the shuttle bay in room "3+" (Object219 animation).
inline constexpr const char* kShuttleBayTileset = "10";
// The bay's tiles at frame 86 shown at frame 88.
void force_object219_frame_88(Frames& frames);

// ---------------------------------------------------------------------------
// Area "descent": the steps its root hands rooms to.

// The arena fights of rooms "2+", "3+", "5+" and "6+".
void run_descent_arena(Frames& frames);
// The final room "10+".
void run_descent_final_room(Frames& frames);

// The final room's parts, from one file to another, in the order the room
// runs them. The choice scores: on each entry Mina's extra point (when her
// score is full) and the mark of Elro's home; the royal's score (summed in
// global value 0, which the caller clears); Mina's score, once, on the
// first arrival.
void grant_mina_extrapoint(Frames& frames);
void compute_royal_score(Frames& frames);
void insert_mina_score(Frames& frames);
bool mina_score_full(Frames& frames);
// The scene requests of the end battle (while "final_battle" is 3 or more)
// and those handled at any time, this one's first step the phase skip.
void run_end_battle_events(Frames& frames);
void run_final_room_triggers(Frames& frames);
// The room's effects, and what the first arrival makes for them: the two
// digital overlays and the two fuel tubes.
void run_final_room_effects(Frames& frames);
void create_digital_overlay(Frames& frames);
void create_fuel_tubes(Frames& frames);
void run_fuel_tubes(Frames& frames);

// Steps of the final room that the final area's code names too: the last
// boss fight started from the scene ("cockfight"), and its steps 5 to 7
// that close the Starworm; the scene actor's frame trigger 6 that starts a
// struggle bout; the developer key L.
void start_cockrobin_fight(Frames& frames);
void story_close_starworm(Frames& frames);
void count_button_mash(Frames& frames);
void start_last_boss_for_testing(Frames& frames);
