#pragma once
// The routines of frame "Level" that events of every directory call. A
// routine entry tests the groups that enclose each of the routine's
// definitions and runs those whose gates are open; the entries as calls see
// them, with the width each reads, and their call thunks are in
// call_thunks.h.
#include <string>

#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/store_keys.h"

class Frames;

// The fall-out clean-up of both frames: effects of type 7 that fell 3000
// pixels below the view's bottom are destroyed.
void destroy_fallen_effects(Frames& frames);
// The view steps of both frames: the letterbox borders around the play
// area and the reference object at its corner, then the overlays that
// follow the view.
void update_letterbox(Frames& frames);
void show_view_overlays_at_reference(Frames& frames);
void size_full_view_effects(Frames& frames);
// The pattern overlays (Object210) of the caller's selection whose angle
// reached a full turn are turned back by one.
void wrap_overlay_angles(Frames& frames);
// Hooks of the player group and of the level objects over the type-50
// lights, which need nothing more than their gate yet.
void run_effects50_player_step(Frames& frames);
void run_effects50_routine(Frames& frames);

// Steps of the Level tick and of the shared routines that the handlers and
// routines here run.
void start_level_first_time(Frames& frames);
void lock_level_channels(Frames& frames);
void create_sample_text_object(Frames& frames);
void clear_negative_object69_value16(Frames& frames);
void run_switch_character(Frames& frames);

// Parameter-string spawners and editors (parameter_strings.cpp): the
// bodies, and their entries, which run them while the spawners' group is on.
void spawn_effects(Frames& frames);
void spawn_npc(Frames& frames);
void spawn_randoms(Frames& frames);
void edit_effects(Frames& frames);
void run_spawn_effects(Frames& frames);
void run_spawn_npc(Frames& frames);
void run_spawn_randoms(Frames& frames);
void run_edit_effects(Frames& frames);
// The spawners and editors with key tables of their own (spawners.cpp),
// bodies and entries alike.
void spawn_hitbox(Frames& frames);
void spawn_demo(Frames& frames);
void edit_npc(Frames& frames);
void edit_demo(Frames& frames);
void edit_mother(Frames& frames);
void edit_robin(Frames& frames);
void edit_scroll(Frames& frames);
void spawn_area_box(Frames& frames);
void destroy_object246_by_value(Frames& frames);
void spawn_object88_on_named_layer(Frames& frames);
void mark_map_cell(Frames& frames);
void run_spawn_hitbox(Frames& frames);
void run_spawn_demo(Frames& frames);
void run_edit_npc(Frames& frames);
void run_edit_demo(Frames& frames);
void run_edit_mother(Frames& frames);
void run_edit_robin(Frames& frames);
void run_edit_scroll(Frames& frames);
void run_spawn_area_box(Frames& frames);
void run_destroy_object246_by_value(Frames& frames);
void run_spawn_object88_on_named_layer(Frames& frames);
void run_mark_map_cell(Frames& frames);
void run_dynamic_create_npc(Frames& frames);
// The keys the spawners keep their reading state in, each made when absent.
void init_parameter_keys(Frames& frames);

// Shared routines.
void run_play_sound(Frames& frames);
void run_play_sound_on_channel_level(Frames& frames);
void run_update_stack_slots(Frames& frames);
// The selected NPCs' reward for their beating (no call while the player
// plays another character): pay_overkill_quads with the beaten line at
// kBeatenHealth.
void run_filter_low_npcs(Frames& frames);
void run_refresh_stack_slots_level(Frames& frames);
void run_update_music(Frames& frames);
void run_play_track(Frames& frames);
void run_parry(Frames& frames);
void run_spawn_explosion(Frames& frames);
void run_spawn_impact(Frames& frames);
// A fire of house room 5 (numbers x, y, kind; kind 0 a burst), only while
// its helicopter scene is armed.
void run_house_fire(Frames& frames);
void run_fire_mina_shotgun(Frames& frames);
void run_set_corner_state(Frames& frames);
void run_set_corner_move(Frames& frames);
void run_bezier_point(Frames& frames);
void run_spawn_corner_smoke(Frames& frames);
void run_spawn_subtractive_effect(Frames& frames);
void run_spawn_forest_objects(Frames& frames);
void run_spawn_kind11_effect_pair(Frames& frames);
void run_store_credit_row(Frames& frames);
void run_show_achievement_notice(Frames& frames);
// The gate of the routines of the epilogue's bonus fights: body runs once
// for each place whose groups are open with that fight's flag set, the
// house's room "25+" first, then the extra rooms ("sh_extra" 1); a body
// meant for one run must not mind a second.
void in_fights(Frames& frames, LevelFlag fight, void (*body)(Frames&));

// Sounds and music (shared_sounds.cpp). A volume level of the settings
// ("setting3", "setting4") held to 0..9, and the attenuation in dB that it
// gives over the full range: 0 at level 9, nine tenths of the range at
// level 0.
double settings_level(Frames& frames, StoreKey key);
double level_attenuation_db(Frames& frames, StoreKey key, double full_range_db);
// The full ranges: effects by "setting3" over 30 dB, the ambience loop by
// "setting3" and the music by "setting4" over 25 dB.
inline constexpr double kEffectsRangeDb = 30;
inline constexpr double kAmbienceRangeDb = 25;
inline constexpr double kMusicRangeDb = 25;
// play_sound is also the body of frame "START"'s sound entry, so it touches
// nothing of frame "Level".
void play_sound(Frames& frames);
// An effect's volume: the requested dB lowered by the effects level of the
// settings.
double effect_volume_db(Frames& frames, double requested_db);
// The balance of a sound made at x: 22 pixels from the middle of the view
// make 1 dB.
float sound_pan(Frames& frames, double x);
// A sample on that channel, once, replacing what it played, at that
// frequency ratio and volume (lowered by the effects level), heard only
// while sound effects are on; play_on_loop_channel on kLoopChannel.
void play_on_channel(Frames& frames, int channel, int sample, double ratio, double requested_db);
void play_on_loop_channel(Frames& frames, int sample, double ratio, double requested_db);
// Sound 27 pitched up (ratio 1.4) on the loop channel at -10 dB: the
// wasteland's encounters and the first area's fights play it.
void play_sound_27_high(Frames& frames);
// The shock waves of a punch (Effects "Default2" at frame 98), which a
// punch sends off kPunchWaveAhead before its boss and kPunchWaveAbove over
// its feet. follow_punch_waves, with the punching bosses selected: each
// wave at the height of the boss of its rank, a hit box on the player over
// the first, then spawn_fury_wave_puff on the waves: among the selected
// Effects, each with "variable" 0 whose "opacity" has faded to 100 or
// below gets "variable" 1, and one dissolving puff is spawned on "Front" at
// the first of them; the Effects selection comes back. The second
// stronghold's fury and the concern's black boss both punch so.
inline constexpr double kPunchWaveAhead = 140;
inline constexpr double kPunchWaveAbove = 42;
// The wave's parameter string, for a boss facing `side` (1 or -1), and the
// flash at the punching fist.
std::string punch_wave_parameters(double side);
inline constexpr const char* kPunchFlashParameters =
    "AnimFrame,122,Width*,0.25,Height*,0.25,#Resize,3000,#Opacity,200,#SubOpacity,1500,Filter,16701791,Back";
void follow_punch_waves(Frames& frames);
void spawn_fury_wave_puff(Frames& frames);
// The music's set-up, also run by frame "START".
void play_music(Frames& frames);
void run_play_music(Frames& frames);
void run_lock_music(Frames& frames);
void run_unlock_music(Frames& frames);

// Effects, debris and pickups (effect_spawns.cpp).
void run_play_sound_and_spawn_randoms(Frames& frames);
void spawn_stack_quad(Frames& frames);
void run_reset_effect_kinds(Frames& frames);
void run_spawn_hit_mark(Frames& frames);
void run_start_silver_dash(Frames& frames);

// The player's control (player_control.cpp).
void run_reset_player_state(Frames& frames);
void run_freeze_player(Frames& frames);
void run_release_player(Frames& frames);
// An opened chest counts in the area's loot (2 of 150 for the game) and
// marks the player's map cell looted when no closed chest is left in it.
void run_tally_chest_loot(Frames& frames);
// The selected enemies thrown from the player's hands.
void run_throw_npc(Frames& frames);
// The selected enemy stomped by the player (global value 19: 1 from a fall,
// 2 from a dive), and the player flipped off the first selected enemy.
void run_stomp_npc(Frames& frames);
void run_player_flip(Frames& frames);
// The selected rail bars powered from the grip point of the hang travel.
void run_player_tool_effect(Frames& frames);

// The boss bar and the camera (boss_bar.cpp).
void run_show_boss_bar(Frames& frames);
void run_snap_camera_into_limits(Frames& frames);

// Part rigs of the last bosses (part_rig.cpp): parts marked to move ease
// toward their goals; a part's goal follows its parent.
void finale_routine_a(Frames& frames);
void move_marked_parts(Frames& frames);
void link_part(Frames& frames);
void run_concernb_routine(Frames& frames);
void run_move_battle_parts(Frames& frames);
void run_place_part_on_parent(Frames& frames);
void run_link_starworm_part(Frames& frames);
void run_place_linked_parts(Frames& frames);
// The second stronghold's final fight, run by that area's group while its
// flag is set; its body belongs to the final fight's directory, which the
// area group's, a peer, cannot reach.
void run_ivory_beast_fight(Frames& frames);
// The gate of an area's fight routines: the level's and gameplay groups
// open, the area in play (its area key 1: "sh_finale", "sh_concernb",
// "sh_cityone") and the fight's own flag.
bool in_area_fight(Frames& frames, StoreKey area, LevelFlag fight);
// The final battle's rest pose, from which every body animation starts:
// its animation keys cleared and its parts back on their links (on the
// selected parts).
void run_finale_wanim(Frames& frames);
// Poses of the final battle's body ("wanim") that the story and the final
// area's fights test or set: the last phase, the Starworm's close, its last
// struggle.
inline constexpr double kBattleAnimLastPhase = 8;
inline constexpr double kBattleAnimClose = 11;
inline constexpr double kBattleAnimStruggle = 12;
// Mina's story score ("mina_score") starts full, and can be no more.
inline constexpr double kMinaFullScore = 7;

// Entries whose bodies belong to the HUD, the menus, the title and the
// story code, and small store routines: declared here with the other
// entries, so that every directory reaches them through the call thunks,
// and defined at the top of the event code, which alone reaches every body
// (level_dispatch/routine_gates.cpp).
void run_type_whole_text_level(Frames& frames);
void run_refresh_map_screen(Frames& frames);
void run_load_map_status(Frames& frames);
// The save slots' summaries (Object227) from the slot files: one slot's row
// (the slot in global value 0), and all five under frame "Level"'s and
// frame "START"'s entries.
// Each room file the slots name is read once a visit to the title (from
// the START frame's start, which calls forget_slot_rooms) or to play's slot
// page, however often the summaries are read; load_save_summary alone reads
// it each time.
void load_save_summary(Frames& frames);
void run_load_save_summaries(Frames& frames);
void load_all_slot_summaries(Frames& frames);
void forget_slot_rooms();
// The explored cells of the current area into its "_map" progress text;
// the caller empties that text and global values 3 and 11 first.
void save_area_map_cells(Frames& frames);
void run_load_story_checkpoint(Frames& frames);
void run_mark_map_icon(Frames& frames);
void run_open_menu_interface(Frames& frames);
void run_open_pause_submenu(Frames& frames);
void run_build_map_screen_data_level(Frames& frames);
void run_place_component_icon(Frames& frames);
void run_checkpoint_blow_door(Frames& frames);
// The first arena's pillar bases follow their top (global values 0 and 3).
void run_story_blocky_routine(Frames& frames);
void run_store_array_row(Frames& frames);

// Routines of other parts of the Level code that callers share.
void run_save_game_level(Frames& frames);  // number 1: the slot, below 0 the checkpoint file
void run_set_music_channels(Frames& frames);  // numbers 1 to 4: a track per channel
void run_show_skip_prompt(Frames& frames);

// The start contents of the tweak table and of the tweak stock
// (tweak_tables.cpp).
void run_fill_table_array(Frames& frames);
void run_fill_tweak_table(Frames& frames);

