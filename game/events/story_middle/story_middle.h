#pragma once
// What the story code of the middle areas offers the other directories, and
// the groups its area roots run from one file to another.

#include <array>

#include "game/definitions/values/n_white.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/vocabulary/vocabulary.h"

// The story step of area "isi": the progress number "isi".
inline double isi_step(Frames& frames) { return progress(frames).number(kIsi); }
// The item number the isi keys have in the collection table.
inline constexpr double kIsiKeyItem = 4;

// The story roots of the areas "isi", "wood" and "tower", each run by the
// area dispatch while its area is the current one.
void run_story_isi(Frames& frames);
void run_story_wood(Frames& frames);
void run_story_tower(Frames& frames);
// The Royal's summon scene, run with the N_Royal selection narrowed to the
// instances showing animation "Summon".
void run_summon_scene(Frames& frames);

// ---------------------------------------------------------------------------
// Area "isi": the room groups of its root, in the order the root runs them.
void run_isi_room1(Frames& frames);
void run_isi_room3(Frames& frames);
void run_isi_room2(Frames& frames);
void run_isi_room4(Frames& frames);
void run_isi_room5(Frames& frames);
void run_isi_rooms2to5(Frames& frames);
void run_isi_room33(Frames& frames);
void run_isi_room34(Frames& frames);
void run_isi_room6(Frames& frames);
void run_isi_room7(Frames& frames);
void scroll_isi_room8(Frames& frames);
void place_isi_blowdoor_blocks(Frames& frames);
void run_isi_room13(Frames& frames);
void run_isi_room14(Frames& frames);
void run_isi_room15(Frames& frames);
void run_isi_room18(Frames& frames);
void run_isi_room20(Frames& frames);
void run_isi_room25(Frames& frames);
void run_isi_room27(Frames& frames);
void run_isi_room28(Frames& frames);
// The groups the rooms 14 and 20 run: the White's confrontation and her
// shooting.
void run_isi_white_confrontation(Frames& frames);
void run_isi_white_shooting(Frames& frames);
// The boss room "29+" and the room "30+" beside it.
void run_story_isi_boss(Frames& frames);
void end_story_isi(Frames& frames);

// The boss room's groups, in the order its root runs them.
void prepare_isi_boss_room_scenes(Frames& frames);
void start_isi_white_intro(Frames& frames);
void keep_isi_boss_dim_overlay(Frames& frames);
void setup_isi_boss_entry(Frames& frames);
void setup_isi_boss_room_walls(Frames& frames);
void run_isi_boss_triggers(Frames& frames);
void run_isi_white_timer(Frames& frames);
// With the Demo selection narrowed to actor 2.
void run_isi_white_phase_timer(Frames& frames);
// With the NPC selection narrowed to the White's hit bodies.
void track_isi_white_npc(Frames& frames);
void advance_isi_to_inti(Frames& frames);
void raise_isi_button_blocks(Frames& frames);
void start_isi_white_scene2(Frames& frames);
void clear_isi_gate_blocks(Frames& frames);
void run_isi_scene30(Frames& frames);
void run_isi_movetown(Frames& frames);
void run_isi_movetown3(Frames& frames);
void run_isi_inti_body(Frames& frames);
// The button prompts of the boss room lowered below its floor.
void drop_isi_button_blocks(Frames& frames);

// ---------------------------------------------------------------------------
// Area "wood": the room groups of its root, in the order it runs them.
void run_wood_carver_pass_rooms(Frames& frames);
void run_wood_ferrier_house_room(Frames& frames);
void run_wood_mechina_room(Frames& frames);
void run_wood_cave_rumble(Frames& frames);
void run_wood_cave_entrance(Frames& frames);
void run_wood_cave_room20(Frames& frames);
void run_wood_cave_room22(Frames& frames);
void run_wood_cave_room23(Frames& frames);
// Run by room "23+" while the working key "fightor" exists.
void run_wood_soldier_ambush(Frames& frames);
void run_wood_cave_boss_room(Frames& frames);
void run_wood_room33(Frames& frames);
void run_wood_carver_boss_room(Frames& frames);
void run_wood_tower_view_room(Frames& frames);
void run_wood_tower_gate_room(Frames& frames);
void run_wood_ash_room(Frames& frames);

// The cave boss room's ground and rope as arithmetic. A pull point: its x,
// its y and its half-width.
struct PullPoint {
    double x;
    double y;
    double half_width;
};
// A downward pull reaches at most this far below the floor line.
inline constexpr double kDeepestPull = 192;
// A strip's target y (its target so far, its x, the floor line) after one
// pull point: the tent of the point, not past the floor line; an upward
// pull only raises, a downward one only lowers, and a half-width of 0
// changes nothing.
double pull_strip_target(double target, double strip_x, double base, const PullPoint& point);
// The seven rope pieces from the two pull points, the floor line and the
// rope's line: where each stands, the width of the flat ones, the target
// angle (degrees) and width of the slanted ones (2, 3, 5 and 6).
struct RopePiece {
    double x;
    double y;
    bool flat;
    double width;
    bool slanted;
    double target_angle;
    double target_width;
};
inline constexpr int kRopePieces = 7;
inline constexpr double kRopeEndWidth = 2560;
using RopeLayout = std::array<RopePiece, kRopePieces>;
RopeLayout lay_out_wood_rope(const PullPoint& first, const PullPoint& second, double base, double base2);
// Run by the cave boss room every unpaused tick, and while "blubber" exists.
void update_wood_cave_ground(Frames& frames);
void run_wood_cave_boss_grab(Frames& frames);

// ---------------------------------------------------------------------------
// Area "tower": the room groups of its root, in the order it runs them.
void run_tower_cell_room(Frames& frames);
void run_tower_room3(Frames& frames);
void run_tower_watchman2_room(Frames& frames);
void run_tower_room6(Frames& frames);
void run_tower_room8(Frames& frames);
void run_tower_room9(Frames& frames);
void run_tower_roadblock_room(Frames& frames);
void run_tower_crafter_room(Frames& frames);
void run_tower_argument_room(Frames& frames);
void run_tower_gunback_room(Frames& frames);
void run_tower_elevator_room(Frames& frames);
void run_tower_theater_room(Frames& frames);
void run_tower_watchman3_room(Frames& frames);
void run_tower_black_room(Frames& frames);
// Every tile (Object219) of that tileset showing that frame destroyed.
void destroy_tower_tiles(Frames& frames, const char* tileset, int frame);
// The pick-ups the story placed (Effects of kPickUpEffect) taken away;
// whether there was one.
bool take_tower_pick_ups(Frames& frames);
// Rooms "3+", "8+" and "18+" lead to the house when the scenes write
// "leaved", which is taken.
void leave_tower_for_the_house(Frames& frames);
