/*
 * Turns a routine call into an ordinary typed function call. A constant ties an entry point to the
 * number positions it reads, and the thunks further down hand that constant, their arguments and
 * their list ids to call_routine, where the argument order gives the positions. For the Effects,
 * Randoms and hit-box spawners a layer name becomes an index on the way, while the menu and Demo
 * calls pass the name itself. The call thunks return nothing: where a routine has an answer, the
 * caller reads it afterwards from a global or a stored value. A few helpers chain two steps whose
 * order matters.
 */
#pragma once
// The routines of frame "Level" as calls see them, and their call thunks:
// the one place of both for this directory.
//
// A Routine names a routine's entry (run_<routine>, which tests the groups
// that enclose the routine and runs it) and how many number positions it
// reads. A thunk call_<routine>[_n][_all_<lists>] is one call of
// call_routine: its arguments are the routine's positions from 1; _n takes
// the layer as an index instead of a name, _by_layer_value as a Value that
// holds either; the lists after _all_ are selected whole during the call,
// in that order. A thunk comes with the change that first calls it.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/n_grey.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/n_leticia.h"
#include "game/definitions/values/n_mendelejev.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/n_shielder.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/n_tolo.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object136.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object146.h"
#include "game/definitions/values/object151.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object167.h"
#include "game/definitions/values/object171.h"
#include "game/definitions/values/object192.h"
#include "game/definitions/values/object202.h"
#include "game/definitions/values/object216.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object221.h"
#include "game/definitions/values/object223.h"
#include "game/definitions/values/object241.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object247.h"
#include "game/definitions/values/object248.h"
#include "game/definitions/values/object250.h"
#include "game/definitions/values/object5.h"
#include "game/definitions/values/object6.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object79.h"
#include "game/definitions/values/object80.h"
#include "game/definitions/values/object81.h"
#include "game/definitions/values/object77.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/object91.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/story_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/value.h"

// ---------------------------------------------------------------------------
// Routines.

// Player control and respawn.
inline constexpr Routine kFreezePlayer{run_freeze_player, 0};
inline constexpr Routine kReleasePlayer{run_release_player, 0};
inline constexpr Routine kResetPlayerState{run_reset_player_state, 0};
inline constexpr Routine kTallyChestLoot{run_tally_chest_loot, 0};
// Width counts numbers, not arguments: this routine is declared with 0, yet its thunk passes the
// achievement's name as string position 1. A 0 here therefore does not mean that the routine can
// be called bare.
inline constexpr Routine kShowAchievementNotice{run_show_achievement_notice, 0};
inline constexpr Routine kThrowNpc{run_throw_npc, 0};
inline constexpr Routine kStompNpc{run_stomp_npc, 0};
inline constexpr Routine kPlayerFlip{run_player_flip, 0};
inline constexpr Routine kPlayerToolEffect{run_player_tool_effect, 0};
// The character switch does the respawn.
inline constexpr Routine kRespawnPlayer{run_switch_character, 1};
// The step has a thunk that selects kNpcList whole for the call, while the placing below is called
// with no list.
inline constexpr Routine kShockwoodBehaveStep{run_shockwood_behave_step, 0};
inline constexpr Routine kShockwoodPlaceObjects{run_shockwood_place_objects, 0};

// Sounds and music.
inline constexpr Routine kPlaySound{.entry = run_play_sound, .width = 5, .uses_selections = false};
// Position 5 is the channel. uses_selections is false as a statement about the entry's body:
// should run_play_sound_on_channel_level come to read a selection, the flag has to change with it,
// and the many thunks that name lists for this routine would be the calls to look at.
inline constexpr Routine kPlaySoundOnChannel{.entry = run_play_sound_on_channel_level, .width = 5, .uses_selections = false};
inline constexpr Routine kPlayMusic{run_play_music, 0};
// Positions 1 to 4 are the track, the value passed on and the two ramps, in the order of
// call_update_music's parameters. They are four doubles, so a swapped pair compiles without
// complaint.
inline constexpr Routine kUpdateMusic{run_update_music, 4};
inline constexpr Routine kPlayTrack{run_play_track, 1};
inline constexpr Routine kSetMusicChannels{run_set_music_channels, 4};
inline constexpr Routine kLockMusic{run_lock_music, 0};
inline constexpr Routine kUnlockMusic{run_unlock_music, 0};

// Parameter-string spawners and editors. The Effects, Randoms and hit-box
// spawners make one instance and apply their keys to it alone, placing it
// against a list's first instance at most: they read no selection.
inline constexpr Routine kSpawnEffects{.entry = run_spawn_effects, .width = 5, .uses_selections = false};
// The two-value form leaves uses_selections at the default its type gives it. Only the entries
// written with named fields switch it off, so the NPC and Demo spawners are not covered by what is
// said above of the Effects, Randoms and hit-box ones.
inline constexpr Routine kSpawnNpc{run_spawn_npc, 4};
inline constexpr Routine kSpawnRandoms{.entry = run_spawn_randoms, .width = 5, .uses_selections = false};
// Positions 1 and 2 are the fixed value of the instance and the parameter string. An edit changes
// an instance that already exists; a spawn makes one and has the layer and the point before the
// string instead.
inline constexpr Routine kEditEffects{run_edit_effects, 2};
// Four positions are declared here, while kSpawnEffects and kSpawnRandoms declare five although
// their thunks also pass four arguments. A width therefore cannot be read off a thunk's argument
// count; it belongs to what the entry reads.
inline constexpr Routine kSpawnHitbox{.entry = run_spawn_hitbox, .width = 4, .uses_selections = false};
inline constexpr Routine kSpawnDemo{run_spawn_demo, 4};
inline constexpr Routine kEditNpc{run_edit_npc, 2};
inline constexpr Routine kEditDemo{run_edit_demo, 2};
inline constexpr Routine kSelectTalkController{run_select_talk_controller, 1};
inline constexpr Routine kGiveActorTalk{run_give_actor_talk, 0};
inline constexpr Routine kEditMother{run_edit_mother, 2};
inline constexpr Routine kEditRobin{run_edit_robin, 2};
inline constexpr Routine kEditScroll{run_edit_scroll, 2};
inline constexpr Routine kSpawnAreaBox{run_spawn_area_box, 5};
inline constexpr Routine kDestroyObject246ByValue{run_destroy_object246_by_value, 1};
inline constexpr Routine kSpawnObject88OnNamedLayer{run_spawn_object88_on_named_layer, 5};
inline constexpr Routine kMarkMapCell{run_mark_map_cell, 2};
// A string does not shift the count: position 1 is the NPC's name, 2 the layer index, 3 and 4 dx
// and dy, and 5 the actor id. The width is thus the highest number position, 5, though four
// numbers are passed.
inline constexpr Routine kDynamicCreateNpc{run_dynamic_create_npc, 5};
// Neither this routine nor kCountTableRows hands its answer back through the thunk: it is left in
// the input helper, so it has to be read before a later call writes the same place.
inline constexpr Routine kReadArrayCell{run_read_array_cell, 1};
inline constexpr Routine kCountTableRows{run_count_table_rows, 1};

// Effects, debris, pickups and the shared routines of the areas.
inline constexpr Routine kUpdateStackSlots{run_update_stack_slots, 3};
inline constexpr Routine kFilterLowNpcs{run_filter_low_npcs, 0};
// The item number is the one position; the count found goes to global value 11, so a second call
// for another item overwrites the first answer.
inline constexpr Routine kRefreshStackSlots{run_refresh_stack_slots_level, 1};
inline constexpr Routine kPlaceComponentIcon{run_place_component_icon, 3};
inline constexpr Routine kParry{run_parry, 2};
inline constexpr Routine kSpawnExplosion{.entry = run_spawn_explosion, .width = 2, .uses_selections = false};
// Two kinds of call exist for these five positions: the full ones give x, y, drop, an unused
// number and the carried value, the short ones stop after drop. A new position has to go behind
// the present ones, or the existing calls change their meaning.
inline constexpr Routine kSpawnImpact{run_spawn_impact, 5};
inline constexpr Routine kPlaySoundAndSpawnRandoms{run_play_sound_and_spawn_randoms, 0};
inline constexpr Routine kHouseFire{run_house_fire, 3};
inline constexpr Routine kFireMinaShotgun{run_fire_mina_shotgun, 0};
inline constexpr Routine kSetCornerState{run_set_corner_state, 1};
// The nine positions are the fighter, its speed, three points as x and y pairs, and the mode: 1 +
// 1 + 6 + 1. The point routine below follows the same pattern with t and three points, 1 + 6 = 7.
inline constexpr Routine kSetCornerMove{run_set_corner_move, 9};
inline constexpr Routine kBezierPoint{run_bezier_point, 7};
inline constexpr Routine kSpawnCornerSmoke{run_spawn_corner_smoke, 1};
inline constexpr Routine kSpawnHitMark{run_spawn_hit_mark, 1};
inline constexpr Routine kSpawnSubtractiveEffect{run_spawn_subtractive_effect, 3};
// Position 5 is the animation as text, standing between numbers. The thunk that takes an int
// converts it first, so the entry sees the same kind of argument from both thunks.
inline constexpr Routine kSpawnForestObjects{run_spawn_forest_objects, 7};
inline constexpr Routine kSpawnKind11EffectPair{run_spawn_kind11_effect_pair, 4};
inline constexpr Routine kResetEffectKinds{run_reset_effect_kinds, 0};
// Numbers 1 to 4 the dash's two points, 5 whether it is fast.
inline constexpr Routine kStartSilverDash{run_start_silver_dash, 5};
inline constexpr Routine kMechanicsRoutineA{run_mechanics_routine_a, 0};

// The boss bar and the HUD's text.
inline constexpr Routine kShowSkipPrompt{run_show_skip_prompt, 0};
// The entry tests LevelFlag::kSharedRoutines before anything else, so while that flag is off a
// call makes no bar and leaves the globals it would have written as they were.
inline constexpr Routine kShowBossBar{run_show_boss_bar, 2};
inline constexpr Routine kWastelandRoutineA{run_wasteland_routine_a, 0};
inline constexpr Routine kWastelandRoutineB{run_wasteland_routine_b, 0};
inline constexpr Routine kWastelandRoutineC{run_wasteland_routine_c, 0};
inline constexpr Routine kWastelandHeliPoints{run_wasteland_heli_points, 0};
inline constexpr Routine kWastelandHeliStep{run_wasteland_heli_step, 0};
inline constexpr Routine kTypeWholeTextLevel{run_type_whole_text_level, 0};
// Every dialogue box with an id of 0 or more closes.
inline constexpr Routine kResetObject88StatesAll{reset_object88_states_all, 0};
// It takes nothing because limits, position and goal are read from the camera's own values. Those
// must be set before the call; the limits themselves are not changed by it.
inline constexpr Routine kSnapCameraIntoLimits{run_snap_camera_into_limits, 0};
inline constexpr Routine kRefreshMapScreen{run_refresh_map_screen, 0};
// String 1 the icon to take off the map.
inline constexpr Routine kMarkMapIcon{run_mark_map_icon, 0};

// Stores, tables, saves and the story.
inline constexpr Routine kSaveGameLevel{run_save_game_level, 1};
inline constexpr Routine kLoadStoryCheckpoint{run_load_story_checkpoint, 1};
inline constexpr Routine kLoadMapStatus{run_load_map_status, 0};
inline constexpr Routine kEffects50Routine{run_effects50_routine, 0};
inline constexpr Routine kEffects50PlayerStep{run_effects50_player_step, 0};
inline constexpr Routine kCheckpointBlowDoor{run_checkpoint_blow_door, 2};
inline constexpr Routine kStoryBlockyRoutine{run_story_blocky_routine, 0};
// The final battle's rest pose.
inline constexpr Routine kFinaleWanim{run_finale_wanim, 0};
// The Starworm's part rig: the marked parts eased (the first form's and the
// final battle's mover) and part number 1 linked from part number 2.
inline constexpr Routine kFinaleRoutineA{run_finale_routine_a, 0};
inline constexpr Routine kMoveBattleParts{run_move_battle_parts, 0};
// Position 1 is the part and position 2 its parent, here, in kPlaceLinkedParts and in
// kPlacePartOnParent. Both are plain numbers, so a swapped pair compiles and names the rig's link
// the wrong way round.
inline constexpr Routine kLinkStarwormPart{run_link_starworm_part, 2};
inline constexpr Routine kPlaceLinkedParts{run_place_linked_parts, 2};
// The second stronghold's beast's rig: the marked parts eased, and part
// number 1 placed on part number 2.
inline constexpr Routine kConcernbRoutine{run_concernb_routine, 0};
inline constexpr Routine kPlacePartOnParent{run_place_part_on_parent, 2};
// Number 1 the cell count, 2 and 3 the row and plane, the cells from 4.
inline constexpr Routine kStoreArrayRow{run_store_array_row, 11};
// Unlike kStoreArrayRow it takes no cell count and no row number: the six positions are the fields
// of one credits row, fixed in number and order.
inline constexpr Routine kStoreCreditRow{run_store_credit_row, 6};
inline constexpr Routine kStoryHouseRoutine{run_story_house_routine, 1};
inline constexpr Routine kStoryIsiRoutineB{run_story_isi_routine_b, 0};
inline constexpr Routine kStoryIsiRoutineA{run_story_isi_routine_a, 6};
inline constexpr Routine kFillTableArray{run_fill_table_array, 0};
inline constexpr Routine kFillTweakTable{run_fill_tweak_table, 0};
// String 1 the layer name; numbers 2 to 12 as add_menu_item reads them.
inline constexpr Routine kOpenMenuInterface{run_open_menu_interface, 12};

// ---------------------------------------------------------------------------
// Call thunks. The routines called with more than one choice of lists have
// one template each; its instances only choose the lists.

namespace call_thunk_detail {

// (sample, frequency ratio, x to pan by, volume offset in dB)
template <int... L>
void play_sound(Frames& f, double sound, double ratio, double pan_x, double volume_db) {
    // L holds the lists selected whole for this call, in the order written; in play_sound<> the
    // pack is empty and the call names no list. Four values go to a routine of width 5, so
    // position 5 is simply not given. A caller that must choose the channel uses
    // call_play_sound_on_channel instead.
    call_routine<L...>(f, kPlaySound, sound, ratio, pan_x, volume_db);
}
// (layer name, x, y, parameter string); an unknown name logs and gives the
// first layer.
template <int... L>
void spawn_effects(Frames& f, const std::string& layer, double x, double y, const std::string& parameters) {
    // layer_index is evaluated before call_routine is entered, so the name is resolved before a
    // list of L is selected, and the routine receives a number. That is why the _n thunks further
    // down can put an index straight into the same position 1.
    call_routine<L...>(f, kSpawnEffects, layer_index(f, layer), x, y, parameters);
}

}  // namespace call_thunk_detail

// These names are references to template instances, not functions of their own: two names given
// the same pack would be the very same function. The list choice is fixed in the type of call, and
// the arguments are the template's. A new alias needs the values header that declares its list
// constant among the includes above.
inline constexpr auto& call_play_sound = call_thunk_detail::play_sound<>;
inline constexpr auto& call_play_sound_all_n_mina = call_thunk_detail::play_sound<kMinaList>;
inline constexpr auto& call_play_sound_all_n_black2 = call_thunk_detail::play_sound<kBlack2List>;
inline constexpr auto& call_play_sound_all_npc_n_black2 = call_thunk_detail::play_sound<kNpcList, kBlack2List>;
inline constexpr auto& call_play_sound_all_npc_n_contra = call_thunk_detail::play_sound<kNpcList, kContraList>;
inline constexpr auto& call_play_sound_all_n_elro3 = call_thunk_detail::play_sound<kElro3List>;
inline constexpr auto& call_play_sound_all_npc_n_elro3 = call_thunk_detail::play_sound<kNpcList, kElro3List>;
inline constexpr auto& call_play_sound_all_npc = call_thunk_detail::play_sound<kNpcList>;
inline constexpr auto& call_play_sound_all_object162 = call_thunk_detail::play_sound<kObject162List>;
// The suffix keeps the object's number while the constant has a working name: object246 is
// kSolidBlockList, object100 kChargeList, object241 kBreakableBlockList, object88 kTextList,
// object220 kHudItemList and object219 kTileList. Search for the constant to find the thunks that
// select a list.
inline constexpr auto& call_play_sound_all_object246 = call_thunk_detail::play_sound<kSolidBlockList>;
inline constexpr auto& call_play_sound_all_object167 = call_thunk_detail::play_sound<kObject167List>;
inline constexpr auto& call_play_sound_all_npc_object162 =
    call_thunk_detail::play_sound<kNpcList, kObject162List>;
inline constexpr auto& call_play_sound_all_npc_object221 =
    call_thunk_detail::play_sound<kNpcList, kObject221List>;
// Three lists, in the order of the name. The order belongs to the instance: a pack with the same
// ids in another order is a different function and selects them in a different sequence.
inline constexpr auto& call_play_sound_all_npc_effects_object162 =
    call_thunk_detail::play_sound<kNpcList, kEffectsList, kObject162List>;
inline constexpr auto& call_play_sound_all_object100_npc_object162 =
    call_thunk_detail::play_sound<kChargeList, kNpcList, kObject162List>;
inline constexpr auto& call_play_sound_all_randoms = call_thunk_detail::play_sound<kRandomsList>;
inline constexpr auto& call_play_sound_all_randoms_demo = call_thunk_detail::play_sound<kRandomsList, kDemoList>;
inline constexpr auto& call_play_sound_all_object100_npc =
    call_thunk_detail::play_sound<kChargeList, kNpcList>;
inline constexpr auto& call_play_sound_all_npc_n_mina = call_thunk_detail::play_sound<kNpcList, kMinaList>;
inline constexpr auto& call_play_sound_all_object241 = call_thunk_detail::play_sound<kBreakableBlockList>;
inline constexpr auto& call_play_sound_all_randoms_object162 =
    call_thunk_detail::play_sound<kRandomsList, kObject162List>;
inline constexpr auto& call_play_sound_all_object88 = call_thunk_detail::play_sound<kTextList>;
inline constexpr auto& call_play_sound_all_object220 = call_thunk_detail::play_sound<kHudItemList>;
inline constexpr auto& call_play_sound_all_effects = call_thunk_detail::play_sound<kEffectsList>;
inline constexpr auto& call_play_sound_all_demo = call_thunk_detail::play_sound<kDemoList>;
inline constexpr auto& call_play_sound_all_npc_demo = call_thunk_detail::play_sound<kNpcList, kDemoList>;
inline constexpr auto& call_play_sound_all_object88_demo = call_thunk_detail::play_sound<kTextList, kDemoList>;
inline constexpr auto& call_play_sound_all_effects_demo = call_thunk_detail::play_sound<kEffectsList, kDemoList>;
// object272 goes with kGroupObstacles, a constant named as a group where its neighbours are named
// as lists; in the pack it takes one place as they do.
inline constexpr auto& call_play_sound_all_object272 = call_thunk_detail::play_sound<kGroupObstacles>;
inline constexpr auto& call_play_sound_all_npc_object272 = call_thunk_detail::play_sound<kNpcList, kGroupObstacles>;
inline constexpr auto& call_play_sound_all_effects_object272 =
    call_thunk_detail::play_sound<kEffectsList, kGroupObstacles>;
inline constexpr auto& call_play_sound_all_npc_object272_object162 =
    call_thunk_detail::play_sound<kNpcList, kGroupObstacles, kObject162List>;
inline constexpr auto& call_play_sound_all_npc_object272_object136 =
    call_thunk_detail::play_sound<kNpcList, kGroupObstacles, kObject136List>;
inline constexpr auto& call_play_sound_all_object142 = call_thunk_detail::play_sound<kObject142List>;
inline constexpr auto& call_play_sound_all_object142_object162 =
    call_thunk_detail::play_sound<kObject142List, kObject162List>;
inline constexpr auto& call_play_sound_all_object142_object272 =
    call_thunk_detail::play_sound<kObject142List, kGroupObstacles>;
inline constexpr auto& call_play_sound_all_npc_object142 = call_thunk_detail::play_sound<kNpcList, kObject142List>;
inline constexpr auto& call_play_sound_all_effects_randoms = call_thunk_detail::play_sound<kEffectsList, kRandomsList>;
inline constexpr auto& call_play_sound_all_object219 = call_thunk_detail::play_sound<kTileList>;
inline constexpr auto& call_play_sound_all_object202 = call_thunk_detail::play_sound<kObject202List>;
inline constexpr auto& call_play_sound_all_n_soldier = call_thunk_detail::play_sound<kSoldierList>;
inline constexpr auto& call_play_sound_all_n_silver = call_thunk_detail::play_sound<kSilverList>;
inline constexpr auto& call_play_sound_all_npc_n_silver = call_thunk_detail::play_sound<kNpcList, kSilverList>;
inline constexpr auto& call_play_sound_all_npc_n_elite = call_thunk_detail::play_sound<kNpcList, kEliteList>;
inline constexpr auto& call_play_sound_all_npc_object220 = call_thunk_detail::play_sound<kNpcList, kHudItemList>;
inline constexpr auto& call_play_sound_all_npc_effects_object220 =
    call_thunk_detail::play_sound<kNpcList, kEffectsList, kHudItemList>;
inline constexpr auto& call_play_sound_all_npc_n_shielder = call_thunk_detail::play_sound<kNpcList, kShielderList>;
inline constexpr auto& call_play_sound_all_npc_n_soldier = call_thunk_detail::play_sound<kNpcList, kSoldierList>;
inline constexpr auto& call_play_sound_all_npc_n_controller_object246 =
    call_thunk_detail::play_sound<kNpcList, kBossControllerList, kSolidBlockList>;
// n_controller is kBossControllerList and object69 is kPartList. In the packs that follow, the
// controllers come after parts, NPCs and effects but before kSolidBlockList; a new combination
// that keeps this order is easier to find by its name.
inline constexpr auto& call_play_sound_all_n_controller = call_thunk_detail::play_sound<kBossControllerList>;
inline constexpr auto& call_play_sound_all_n_controller_object246 =
    call_thunk_detail::play_sound<kBossControllerList, kSolidBlockList>;
inline constexpr auto& call_play_sound_all_object69_n_controller =
    call_thunk_detail::play_sound<kPartList, kBossControllerList>;
// The wasteland puppet's fight.
inline constexpr auto& call_play_sound_all_effects_n_controller =
    call_thunk_detail::play_sound<kEffectsList, kBossControllerList>;
inline constexpr auto& call_play_sound_all_object69_effects_n_controller =
    call_thunk_detail::play_sound<kPartList, kEffectsList, kBossControllerList>;
inline constexpr auto& call_play_sound_all_npc_effects_n_controller =
    call_thunk_detail::play_sound<kNpcList, kEffectsList, kBossControllerList>;
inline constexpr auto& call_play_sound_all_object69_npc_n_controller =
    call_thunk_detail::play_sound<kPartList, kNpcList, kBossControllerList>;
inline constexpr auto& call_play_sound_all_object272_n_controller =
    call_thunk_detail::play_sound<kGroupObstacles, kBossControllerList>;
inline constexpr auto& call_play_sound_all_npc_object246 = call_thunk_detail::play_sound<kNpcList, kSolidBlockList>;
// The mountain pit's fight: its sounds, grenades and impacts with the pit
// floor, the scene actors and the soldiers' sprites selected during the call.
inline constexpr auto& call_play_sound_all_demo_object246 = call_thunk_detail::play_sound<kDemoList, kSolidBlockList>;
inline constexpr auto& call_play_sound_all_demo_object246_n_soldier =
    call_thunk_detail::play_sound<kDemoList, kSolidBlockList, kSoldierList>;
// Sound and Effects aliases come in pairs where one event needs both under the same lists: this
// one has the pack of the sound alias directly above it, scene actors, solid blocks, soldiers.
inline constexpr auto& call_spawn_effects_all_demo_object246_n_soldier =
    call_thunk_detail::spawn_effects<kDemoList, kSolidBlockList, kSoldierList>;
inline constexpr auto& call_play_sound_all_object248_npc = call_thunk_detail::play_sound<kWalkerBodyList, kNpcList>;
// The first area's enemies, with their bodies and the hit boxes that met them.
inline constexpr auto& call_play_sound_all_npc_randoms = call_thunk_detail::play_sound<kNpcList, kRandomsList>;
// object248 is kWalkerBodyList, and it stands before kNpcList. For the dropper, charger and roller
// bodies below, kNpcList stands first and the body list second, so the walker's packs cannot serve
// as a pattern for them.
inline constexpr auto& call_play_sound_all_object248_npc_randoms =
    call_thunk_detail::play_sound<kWalkerBodyList, kNpcList, kRandomsList>;
inline constexpr auto& call_play_sound_all_npc_object247 = call_thunk_detail::play_sound<kNpcList, kDropperBodyList>;
inline constexpr auto& call_play_sound_all_npc_object5 = call_thunk_detail::play_sound<kNpcList, kChargerBodyList>;
inline constexpr auto& call_play_sound_all_npc_object6 = call_thunk_detail::play_sound<kNpcList, kRollerBodyList>;
inline constexpr auto& call_play_sound_all_npc_object167 = call_thunk_detail::play_sound<kNpcList, kObject167List>;
// The third area's enemies of type 17: the catch's sound with the thrown
// explosives' sprites, the burning slide's effects and the throw's blast.
inline constexpr auto& call_play_sound_all_object100_npc_object167 =
    call_thunk_detail::play_sound<kChargeList, kNpcList, kObject167List>;
inline constexpr auto& call_spawn_effects_all_npc_object167 = call_thunk_detail::spawn_effects<kNpcList, kObject167List>;
inline void call_spawn_explosion_all_npc_object167(Frames& f, double x, double y) {
    // Explosions have no template here, so a list choice is written out as a function. The two
    // coordinates go straight through, and there is no layer to resolve because the routine's two
    // positions are both taken by the point.
    call_routine<kNpcList, kObject167List>(f, kSpawnExplosion, x, y);
}
inline void call_spawn_explosion_all_npc_n_elite(Frames& f, double x, double y) {
    call_routine<kNpcList, kEliteList>(f, kSpawnExplosion, x, y);
}
// The forest's floaters and route riders, with their bodies.
inline constexpr auto& call_play_sound_all_npc_object192 = call_thunk_detail::play_sound<kNpcList, kFloaterBodyList>;
// object192 is kFloaterBodyList and object216 is kRiderBodyList. For both, a sound and an Effects
// alias exist with the body list second, after kNpcList.
inline constexpr auto& call_spawn_effects_all_npc_object192 =
    call_thunk_detail::spawn_effects<kNpcList, kFloaterBodyList>;
inline constexpr auto& call_play_sound_all_npc_object216 = call_thunk_detail::play_sound<kNpcList, kRiderBodyList>;
inline constexpr auto& call_spawn_effects_all_npc_object216 = call_thunk_detail::spawn_effects<kNpcList, kRiderBodyList>;
// The sprite list comes before the scene actors here and in the N_Black and Leticia versions; the
// Royal, Hazardarmor and Fitzroy versions have kDemoList first. Copy the order of the words
// exactly, since swapping them names another thunk or none.
inline constexpr auto& call_play_sound_all_n_chrome_demo =
    call_thunk_detail::play_sound<kChromeList, kDemoList>;
inline constexpr auto& call_play_sound_all_n_grey = call_thunk_detail::play_sound<kGreyList>;
inline constexpr auto& call_play_sound_all_n_royal = call_thunk_detail::play_sound<kRoyalList>;
inline constexpr auto& call_play_sound_all_n_cockrobin = call_thunk_detail::play_sound<kCockrobinList>;
inline constexpr auto& call_play_sound_all_npc_n_cockrobin = call_thunk_detail::play_sound<kNpcList, kCockrobinList>;
inline constexpr auto& call_play_sound_all_demo_n_royal =
    call_thunk_detail::play_sound<kDemoList, kRoyalList>;
inline constexpr auto& call_play_sound_all_demo_object162 =
    call_thunk_detail::play_sound<kDemoList, kObject162List>;
inline constexpr auto& call_play_sound_all_n_hazardarmor = call_thunk_detail::play_sound<kHazardArmorList>;
inline constexpr auto& call_play_sound_all_demo_n_hazardarmor =
    call_thunk_detail::play_sound<kDemoList, kHazardArmorList>;
inline constexpr auto& call_play_sound_all_npc_n_hazardarmor =
    call_thunk_detail::play_sound<kNpcList, kHazardArmorList>;
// The concern's enemies, with their bodies.
inline constexpr auto& call_play_sound_all_npc_object79 = call_thunk_detail::play_sound<kNpcList, kRusherBodyList>;
// For the concern's enemies object79 is kRusherBodyList, object80 kShooterBodyList and object81
// kThrowerBodyList, each behind kNpcList.
inline constexpr auto& call_play_sound_all_npc_object80 = call_thunk_detail::play_sound<kNpcList, kShooterBodyList>;
inline constexpr auto& call_spawn_effects_all_npc_object80 = call_thunk_detail::spawn_effects<kNpcList, kShooterBodyList>;
inline constexpr auto& call_play_sound_all_npc_object81 = call_thunk_detail::play_sound<kNpcList, kThrowerBodyList>;
inline void call_spawn_explosion_all_npc_object81(Frames& f, double x, double y) {
    call_routine<kNpcList, kThrowerBodyList>(f, kSpawnExplosion, x, y);
}
// The city's triggered shooters, with their bodies.
inline constexpr auto& call_play_sound_all_npc_object151 = call_thunk_detail::play_sound<kNpcList, kCityShooterBodyList>;
inline constexpr auto& call_spawn_effects_all_npc_object151 =
    call_thunk_detail::spawn_effects<kNpcList, kCityShooterBodyList>;
// The layer by its index.
inline void call_spawn_effects_n_all_npc_object151(Frames& f, double layer, double x, double y,
                                                   const std::string& parameters) {
    // The index goes to position 1 untouched, so no name is looked up and layer_index logs
    // nothing. This suits a caller that already holds a layer number. A layer name given here does
    // not convert to double and fails to compile.
    call_routine<kNpcList, kCityShooterBodyList>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_randoms_all_npc_object151(Frames& f, const std::string& layer, double x, double y,
                                                 const std::string& parameters) {
    // Randoms thunks are written out in full for each pack, though the body differs from the
    // Effects template only in the Routine constant. The layer name is resolved here, before the
    // call, so an unknown name is logged and gives the first layer, as with Effects.
    call_routine<kNpcList, kCityShooterBodyList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline constexpr auto& call_spawn_effects_all_npc_n_hazardarmor =
    call_thunk_detail::spawn_effects<kNpcList, kHazardArmorList>;
inline constexpr auto& call_play_sound_all_n_black_demo = call_thunk_detail::play_sound<kBlackList, kDemoList>;
// object77 is kShieldBossBackingList, which stands before kNpcList in the packs that combine the
// two: sounds, channel sounds, music, Randoms and the boss bar.
inline constexpr auto& call_play_sound_all_object77 = call_thunk_detail::play_sound<kShieldBossBackingList>;
inline constexpr auto& call_play_sound_all_object77_npc =
    call_thunk_detail::play_sound<kShieldBossBackingList, kNpcList>;
// (layer name, x and y from the reference object, frame, speed, direction
// x and y, target, finish, second, start width, delay)
inline void call_open_menu_interface(Frames& f, const std::string& layer, double x, double y, double frame,
                                     double speed, double dir_x, double dir_y, double target, double finish,
                                     double second, double start_width, double delay) {
    // The layer stays a name: position 1 is a string for this routine and no index is computed.
    // The eleven numbers after it fill positions 2 to 12, so x is number 2 and delay number 12.
    // The compiler catches an argument left out, but not two that are exchanged.
    call_routine(f, kOpenMenuInterface, layer, x, y, frame, speed, dir_x, dir_y, target, finish, second, start_width,
                 delay);
}
// The channel counted from 1.
inline void call_play_sound_on_channel(Frames& f, double sound, double ratio, double pan_x, double volume_db,
                                       double channel) {
    // Passing channel last puts it in position 5. The first four arguments match call_play_sound,
    // so moving a sound to a fixed channel means adding one argument and changing the name.
    call_routine(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object246(Frames& f, double sound, double ratio, double pan_x,
                                                     double volume_db, double channel) {
    // From here the same body repeats with different lists, as plain functions instead of
    // instances of a template. A change to the argument order has to be made in each of them,
    // because nothing ties them together but kPlaySoundOnChannel.
    call_routine<kSolidBlockList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_demo_object246(Frames& f, double sound, double ratio, double pan_x,
                                                          double volume_db, double channel) {
    call_routine<kDemoList, kSolidBlockList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object162(Frames& f, double sound, double ratio, double pan_x,
                                                     double volume_db, double channel) {
    call_routine<kObject162List>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object220(Frames& f, double sound, double ratio, double pan_x,
                                                     double volume_db, double channel) {
    call_routine<kHudItemList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_effects(Frames& f, double sound, double ratio, double pan_x,
                                                   double volume_db, double channel) {
    call_routine<kEffectsList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_demo(Frames& f, double sound, double ratio, double pan_x,
                                                double volume_db, double channel) {
    call_routine<kDemoList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_npc_effects(Frames& f, double sound, double ratio, double pan_x,
                                                       double volume_db, double channel) {
    call_routine<kNpcList, kEffectsList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_npc(Frames& f, double sound, double ratio, double pan_x, double volume_db,
                                               double channel) {
    call_routine<kNpcList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_npc_object221(Frames& f, double sound, double ratio, double pan_x,
                                                         double volume_db, double channel) {
    call_routine<kNpcList, kObject221List>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_npc_n_soldier(Frames& f, double sound, double ratio, double pan_x,
                                                        double volume_db, double channel) {
    call_routine<kNpcList, kSoldierList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_npc_n_elite(Frames& f, double sound, double ratio, double pan_x,
                                                      double volume_db, double channel) {
    call_routine<kNpcList, kEliteList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object219_npc(Frames& f, double sound, double ratio, double pan_x,
                                                         double volume_db, double channel) {
    // kTileList comes first in this pack, and also in the later ones that combine tiles with
    // parts, Randoms or scene actors.
    call_routine<kTileList, kNpcList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object77_npc(Frames& f, double sound, double ratio, double pan_x,
                                                        double volume_db, double channel) {
    call_routine<kShieldBossBackingList, kNpcList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_n_black2(Frames& f, double sound, double ratio, double pan_x,
                                                    double volume_db, double channel) {
    call_routine<kBlack2List>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_randoms(Frames& f, double sound, double ratio, double pan_x,
                                                   double volume_db, double channel) {
    call_routine<kRandomsList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object223(Frames& f, double sound, double ratio, double pan_x,
                                                     double volume_db, double channel) {
    call_routine<kObject223List>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object91_object162(Frames& f, double sound, double ratio, double pan_x,
                                                              double volume_db, double channel) {
    // object91 is kObject91List: where a list has no working name, suffix and constant carry the
    // same number, as with object162, object221 and object223.
    call_routine<kObject91List, kObject162List>(f, kPlaySoundOnChannel, sound, ratio, pan_x,
                                                                volume_db, channel);
}
inline void call_play_sound_on_channel_all_effects_object162(Frames& f, double sound, double ratio, double pan_x,
                                                             double volume_db, double channel) {
    call_routine<kEffectsList, kObject162List>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db,
                                                       channel);
}
inline void call_house_fire(Frames& f, double x, double y, double kind) { call_routine(f, kHouseFire, x, y, kind); }
inline void call_update_music(Frames& f, double track, double passed_on, double ramp_rate, double second_ramp) {
    // passed_on is handed through untouched as position 2; this wrapper gives it no meaning of its
    // own. The versions below differ from this one in nothing but the lists, so a parameter added
    // here is needed in each of them.
    call_routine(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_npc(Frames& f, double track, double passed_on, double ramp_rate,
                                     double second_ramp) {
    // The selection lasts for the call: kNpcList is selected whole while the routine runs, so the
    // caller need not select the NPCs beforehand and should not count on finding them selected
    // whole afterwards.
    call_routine<kNpcList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_npc_object221(Frames& f, double track, double passed_on, double ramp_rate,
                                               double second_ramp) {
    call_routine<kNpcList, kObject221List>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_object77_npc(Frames& f, double track, double passed_on, double ramp_rate,
                                               double second_ramp) {
    call_routine<kShieldBossBackingList, kNpcList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_demo(Frames& f, double track, double passed_on, double ramp_rate,
                                      double second_ramp) {
    call_routine<kDemoList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_object88(Frames& f, double track, double passed_on, double ramp_rate,
                                          double second_ramp) {
    call_routine<kTextList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_object220(Frames& f, double track, double passed_on, double ramp_rate,
                                           double second_ramp) {
    call_routine<kHudItemList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_object69_npc_n_controller(Frames& f, double track, double passed_on,
                                                            double ramp_rate, double second_ramp) {
    // Parts, NPCs and controllers together need a function of their own because the lists are
    // template arguments, fixed when compiling. A caller cannot choose them by a value at run
    // time, so a further combination means a further thunk.
    call_routine<kPartList, kNpcList, kBossControllerList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_npc_n_controller(Frames& f, double track, double passed_on, double ramp_rate,
                                                  double second_ramp) {
    call_routine<kNpcList, kBossControllerList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_music_all_effects(Frames& f, double track, double passed_on, double ramp_rate,
                                          double second_ramp) {
    call_routine<kEffectsList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
// One number, against four for call_update_music: no ramp can be given here.
inline void call_play_track(Frames& f, double track) { call_routine(f, kPlayTrack, track); }
inline void call_play_track_all_object220(Frames& f, double track) {
    call_routine<kHudItemList>(f, kPlayTrack, track);
}
inline void call_play_track_all_npc(Frames& f, double track) { call_routine<kNpcList>(f, kPlayTrack, track); }
inline void call_set_music_channels(Frames& f, double track1, double track2, double track3, double track4) {
    // The four numbers go to positions 1 to 4 in order. There is no version here that leaves some
    // out, so a caller that wants to change one track has to supply the other three as well.
    call_routine(f, kSetMusicChannels, track1, track2, track3, track4);
}

// The pack is empty, so this is the version for a caller that needs no list selected. The aliases
// after it accept the same four arguments and differ in the lists alone, so one can replace
// another without a change to the arguments.
inline constexpr auto& call_spawn_effects = call_thunk_detail::spawn_effects<>;
inline constexpr auto& call_spawn_effects_all_object162 = call_thunk_detail::spawn_effects<kObject162List>;
inline constexpr auto& call_spawn_effects_all_object246 = call_thunk_detail::spawn_effects<kSolidBlockList>;
inline constexpr auto& call_spawn_effects_all_object219 = call_thunk_detail::spawn_effects<kTileList>;
inline constexpr auto& call_spawn_effects_all_npc_object162 =
    call_thunk_detail::spawn_effects<kNpcList, kObject162List>;
inline constexpr auto& call_spawn_effects_all_object100_npc =
    call_thunk_detail::spawn_effects<kChargeList, kNpcList>;
inline constexpr auto& call_spawn_effects_all_object272 = call_thunk_detail::spawn_effects<kGroupObstacles>;
inline constexpr auto& call_spawn_effects_all_npc_object272 = call_thunk_detail::spawn_effects<kNpcList, kGroupObstacles>;
// The three-list version adds kObject136List last. An index version with the same three lists
// stands further down, for callers that hold the layer as a number.
inline constexpr auto& call_spawn_effects_all_npc_object272_object136 =
    call_thunk_detail::spawn_effects<kNpcList, kGroupObstacles, kObject136List>;
inline constexpr auto& call_spawn_effects_all_object220_object162 =
    call_thunk_detail::spawn_effects<kHudItemList, kObject162List>;
inline constexpr auto& call_spawn_effects_all_effects_object272 =
    call_thunk_detail::spawn_effects<kEffectsList, kGroupObstacles>;
inline constexpr auto& call_spawn_effects_all_object142 = call_thunk_detail::spawn_effects<kObject142List>;
inline constexpr auto& call_spawn_effects_all_object142_object272 =
    call_thunk_detail::spawn_effects<kObject142List, kGroupObstacles>;
inline constexpr auto& call_spawn_effects_all_npc_object142 =
    call_thunk_detail::spawn_effects<kNpcList, kObject142List>;
inline constexpr auto& call_spawn_effects_all_object220 = call_thunk_detail::spawn_effects<kHudItemList>;
inline constexpr auto& call_spawn_effects_all_randoms = call_thunk_detail::spawn_effects<kRandomsList>;
inline constexpr auto& call_spawn_effects_all_randoms_demo = call_thunk_detail::spawn_effects<kRandomsList, kDemoList>;
inline constexpr auto& call_spawn_effects_all_object91_object162 =
    call_thunk_detail::spawn_effects<kObject91List, kObject162List>;
inline constexpr auto& call_spawn_effects_all_effects_object162 =
    call_thunk_detail::spawn_effects<kEffectsList, kObject162List>;
inline constexpr auto& call_spawn_effects_all_effects = call_thunk_detail::spawn_effects<kEffectsList>;
inline constexpr auto& call_spawn_effects_all_demo = call_thunk_detail::spawn_effects<kDemoList>;
inline constexpr auto& call_spawn_effects_all_npc = call_thunk_detail::spawn_effects<kNpcList>;
inline constexpr auto& call_spawn_effects_all_npc_effects = call_thunk_detail::spawn_effects<kNpcList, kEffectsList>;
inline constexpr auto& call_spawn_effects_all_npc_effects_object162 =
    call_thunk_detail::spawn_effects<kNpcList, kEffectsList, kObject162List>;
inline constexpr auto& call_spawn_effects_all_npc_object221 =
    call_thunk_detail::spawn_effects<kNpcList, kObject221List>;
// In these packs a named character's sprite list follows kNpcList. The NPC and the sprite that
// shows it are in separate lists, and selecting one does not select the other.
inline constexpr auto& call_spawn_effects_all_npc_n_cockrobin = call_thunk_detail::spawn_effects<kNpcList, kCockrobinList>;
inline constexpr auto& call_spawn_effects_all_npc_n_silver = call_thunk_detail::spawn_effects<kNpcList, kSilverList>;
inline constexpr auto& call_spawn_effects_all_npc_n_elite = call_thunk_detail::spawn_effects<kNpcList, kEliteList>;
inline constexpr auto& call_spawn_effects_all_npc_object220 =
    call_thunk_detail::spawn_effects<kNpcList, kHudItemList>;
inline constexpr auto& call_spawn_effects_all_npc_n_shielder =
    call_thunk_detail::spawn_effects<kNpcList, kShielderList>;
inline constexpr auto& call_spawn_effects_all_npc_n_soldier = call_thunk_detail::spawn_effects<kNpcList, kSoldierList>;
inline constexpr auto& call_spawn_effects_all_n_silver = call_thunk_detail::spawn_effects<kSilverList>;
inline constexpr auto& call_spawn_effects_all_n_black2 = call_thunk_detail::spawn_effects<kBlack2List>;
inline constexpr auto& call_spawn_effects_all_n_chrome = call_thunk_detail::spawn_effects<kChromeList>;
inline constexpr auto& call_spawn_effects_all_npc_n_black2 = call_thunk_detail::spawn_effects<kNpcList, kBlack2List>;
inline constexpr auto& call_spawn_effects_all_npc_n_contra = call_thunk_detail::spawn_effects<kNpcList, kContraList>;
inline constexpr auto& call_spawn_effects_all_effects_randoms = call_thunk_detail::spawn_effects<kEffectsList, kRandomsList>;
// The layer by its index.
inline void call_spawn_effects_n_all_object162(Frames& f, double layer, double x, double y, const std::string& parameters) {
    // Apart from the layer this is the same call as call_spawn_effects_all_object162, which
    // resolves a name into this position. The index is declared as a double, like the other
    // numbers handed to a routine.
    call_routine<kObject162List>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_object241(Frames& f, double layer, double x, double y, const std::string& parameters) {
    // For object241 the Effects thunks have only this index form, so a layer name must first go
    // through layer_index.
    call_routine<kBreakableBlockList>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_effects(Frames& f, double layer, double x, double y, const std::string& parameters) {
    call_routine<kEffectsList>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_npc(Frames& f, double layer, double x, double y, const std::string& parameters) {
    call_routine<kNpcList>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_npc_object136(Frames& f, double layer, double x, double y,
                                                   const std::string& parameters) {
    // No obstacles are selected here; the next thunk has them between the same two lists. Both
    // pass the index on, so one can replace the other where only the selection has to change.
    call_routine<kNpcList, kObject136List>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_npc_object272_object136(Frames& f, double layer, double x, double y,
                                                            const std::string& parameters) {
    call_routine<kNpcList, kGroupObstacles, kObject136List>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_npc_object162(Frames& f, double layer, double x, double y,
                                                   const std::string& parameters) {
    call_routine<kNpcList, kObject162List>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_npc_object221(Frames& f, double layer, double x, double y,
                                                   const std::string& parameters) {
    call_routine<kNpcList, kObject221List>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_npc_effects_object162(Frames& f, double layer, double x, double y,
                                                           const std::string& parameters) {
    call_routine<kNpcList, kEffectsList, kObject162List>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_object100_npc_object162(Frames& f, double layer, double x, double y,
                                                             const std::string& parameters) {
    call_routine<kChargeList, kNpcList, kObject162List>(f, kSpawnEffects, layer, x, y, parameters);
}
// The layer by its index.
inline void call_spawn_effects_n_all_effects_object272(Frames& f, double layer, double x, double y,
                                                      const std::string& parameters) {
    call_routine<kEffectsList, kGroupObstacles>(f, kSpawnEffects, layer, x, y, parameters);
}
// The layer by its index.
inline void call_spawn_effects_n_all_effects_randoms(Frames& f, double layer, double x, double y,
                                                     const std::string& parameters) {
    call_routine<kEffectsList, kRandomsList>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_randoms(Frames& f, const std::string& layer, double x, double y, const std::string& parameters) {
    // The positions are those of the Effects thunks under another constant: index, x, y,
    // parameters. kSpawnRandoms also has uses_selections switched off, so the lists that the
    // versions below select for the call are not read by the spawner itself.
    call_routine(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc(Frames& f, const std::string& layer, double x, double y,
                                       const std::string& parameters) {
    call_routine<kNpcList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_object77_npc(Frames& f, const std::string& layer, double x, double y,
                                                const std::string& parameters) {
    call_routine<kShieldBossBackingList, kNpcList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_object246(Frames& f, const std::string& layer, double x, double y,
                                             const std::string& parameters) {
    call_routine<kSolidBlockList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_effects_object246(Frames& f, const std::string& layer, double x, double y,
                                                     const std::string& parameters) {
    call_routine<kEffectsList, kSolidBlockList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_n_cockrobin(Frames& f, const std::string& layer, double x, double y,
                                               const std::string& parameters) {
    call_routine<kCockrobinList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_n_cockrobin(Frames& f, const std::string& layer, double x, double y,
                                                   const std::string& parameters) {
    call_routine<kNpcList, kCockrobinList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_n_silver(Frames& f, const std::string& layer, double x, double y,
                                                const std::string& parameters) {
    call_routine<kNpcList, kSilverList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_n_black2(Frames& f, const std::string& layer, double x, double y,
                                                const std::string& parameters) {
    call_routine<kNpcList, kBlack2List>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_n_shielder(Frames& f, const std::string& layer, double x, double y,
                                                  const std::string& parameters) {
    call_routine<kNpcList, kShielderList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// (t, start x and y, control x and y, end x and y): the point into "bezierx" and "beziery".
inline void call_bezier_point_all_n_cockrobin(Frames& f, double t, double x0, double y0, double x1, double y1,
                                              double x2, double y2) {
    // A start, one control point and an end make a quadratic curve: t 0 gives the start and t 1
    // the end, and between them the curve bends toward (x1, y1). The result values are shared
    // between callers, so they have to be read before the next point is asked for.
    call_routine<kCockrobinList>(f, kBezierPoint, t, x0, y0, x1, y1, x2, y2);
}
inline void call_compute_bezier_point_all_npc_object221(Frames& f, double t, double x0, double y0, double x1,
                                                        double y1, double x2, double y2) {
    // Named compute_bezier_point, but the routine and the arguments are those of
    // call_bezier_point; only the lists differ.
    call_routine<kNpcList, kObject221List>(f, kBezierPoint, t, x0, y0, x1, y1, x2, y2);
}
inline void call_bezier_point_all_npc(Frames& f, double t, double x0, double y0, double x1, double y1, double x2,
                                      double y2) {
    call_routine<kNpcList>(f, kBezierPoint, t, x0, y0, x1, y1, x2, y2);
}
inline void call_story_house_routine_all_object162(Frames& f, double warp) {
    call_routine<kObject162List>(f, kStoryHouseRoutine, warp);
}
inline void call_spawn_randoms_all_effects(Frames& f, const std::string& layer, double x, double y,
                                           const std::string& parameters) {
    call_routine<kEffectsList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_object220(Frames& f, const std::string& layer, double x, double y,
                                             const std::string& parameters) {
    call_routine<kHudItemList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_object272(Frames& f, const std::string& layer, double x, double y,
                                             const std::string& parameters) {
    call_routine<kGroupObstacles>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_object81(Frames& f, const std::string& layer, double x, double y,
                                                const std::string& parameters) {
    call_routine<kNpcList, kThrowerBodyList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_object272(Frames& f, const std::string& layer, double x, double y,
                                                 const std::string& parameters) {
    call_routine<kNpcList, kGroupObstacles>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_object162(Frames& f, const std::string& layer, double x, double y,
                                             const std::string& parameters) {
    call_routine<kObject162List>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_object162(Frames& f, const std::string& layer, double x, double y,
                                                 const std::string& parameters) {
    call_routine<kNpcList, kObject162List>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_object221(Frames& f, const std::string& layer, double x, double y,
                                                 const std::string& parameters) {
    call_routine<kNpcList, kObject221List>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_npc_object192(Frames& f, const std::string& layer, double x, double y,
                                                 const std::string& parameters) {
    call_routine<kNpcList, kFloaterBodyList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// The layer by its index.
inline void call_spawn_randoms_n_all_npc(Frames& f, double layer, double x, double y, const std::string& parameters) {
    call_routine<kNpcList>(f, kSpawnRandoms, layer, x, y, parameters);
}
// The layer by its index.
inline void call_spawn_randoms_n_all_object162(Frames& f, double layer, double x, double y, const std::string& parameters) {
    call_routine<kObject162List>(f, kSpawnRandoms, layer, x, y, parameters);
}
// The layer by its index.
inline void call_spawn_randoms_n_all_npc_object162(Frames& f, double layer, double x, double y,
                                                   const std::string& parameters) {
    call_routine<kNpcList, kObject162List>(f, kSpawnRandoms, layer, x, y, parameters);
}
inline void call_spawn_hitbox_all_npc(Frames& f, const std::string& layer, double x, double y,
                                      const std::string& parameters) {
    // The four arguments fill kSpawnHitbox's declared width exactly: index, x, y and the parameter
    // string, with no position left over as there is for Effects and Randoms.
    call_routine<kNpcList>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_hitbox_all_npc_object162(Frames& f, const std::string& layer, double x, double y,
                                                const std::string& parameters) {
    call_routine<kNpcList, kObject162List>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_hitbox_all_npc_n_silver(Frames& f, const std::string& layer, double x, double y,
                                               const std::string& parameters) {
    call_routine<kNpcList, kSilverList>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
// (count, layer, x, y, animation, the walkers' mirror and grown values); a
// string Value names the layer, a number is its index.
inline void call_spawn_forest_objects_v(Frames& f, double count, const Value& layer, double x, double y,
                                        const std::string& animation, double mirror, double grown) {
    // The layer is position 2 here, behind the count, not position 1 as in the spawners above.
    // animation is already text and is passed as it is; mirror and grown take positions 6 and 7.
    call_routine(f, kSpawnForestObjects, count, f.find_layer_by_value(layer), x, y, animation, mirror, grown);
}
inline void call_spawn_hitbox_all_object162(Frames& f, const std::string& layer, double x, double y,
                                            const std::string& parameters) {
    // Together with the _n version below, this gives the type-162 hit box in both layer forms: by
    // name here, by index there. The choice depends on what the caller holds; an index turned into
    // a name for this one would only be turned back by layer_index.
    call_routine<kObject162List>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
// The layer by its index.
inline void call_spawn_hitbox_n_all_object162(Frames& f, double layer, double x, double y,
                                              const std::string& parameters) {
    call_routine<kObject162List>(f, kSpawnHitbox, layer, x, y, parameters);
}
// (count, layer name, x, y, animation number, mirror, grown).
inline void call_spawn_forest_objects_all_object162(Frames& f, double count, const std::string& layer, double x,
                                                    double y, int animation, double mirror, double grown) {
    // int_to_string brings the animation into the text form used in position 5, so the number 12
    // goes in as the text 12. A caller of the _v version has to hand over that text itself.
    call_routine<kObject162List>(f, kSpawnForestObjects, count, layer_index(f, layer), x, y,
                                         int_to_string(animation), mirror, grown);
}
inline void call_spawn_hitbox_all_effects(Frames& f, const std::string& layer, double x, double y,
                                          const std::string& parameters) {
    call_routine<kEffectsList>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_hitbox_all_effects_object162(Frames& f, const std::string& layer, double x, double y,
                                                    const std::string& parameters) {
    call_routine<kEffectsList, kObject162List>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_hitbox_all_object220_effects(Frames& f, const std::string& layer, double x, double y,
                                                    const std::string& parameters) {
    // The HUD items come before the effects in this pack, while the three-list sound with NPCs has
    // kEffectsList before kHudItemList. The name shows which order applies.
    call_routine<kHudItemList, kEffectsList>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
// A string Value names the layer, a number is its index.
inline void call_spawn_hitbox_by_layer_value(Frames& f, const Value& layer, double x, double y,
                                             const std::string& parameters) {
    // This is the hit-box thunk that selects no list; the others above name at least one.
    call_routine(f, kSpawnHitbox, f.find_layer_by_value(layer), x, y, parameters);
}
inline void call_spawn_demo(Frames& f, const std::string& layer, double x, double y, const std::string& parameters) {
    // The layer name is passed as a string, not as an index, so kSpawnDemo's entry gets the name
    // in position 1, unlike the Effects, Randoms and hit-box spawners. Wrapping it in layer_index
    // would put a number where the entry is now given a string.
    call_routine(f, kSpawnDemo, layer, x, y, parameters);
}
// (the fixed value of the instance to edit, parameter string)
inline void call_edit_npc(Frames& f, double actor, const std::string& parameters) {
    // The name has no _all_ part, yet kNpcList is selected whole for the call. kEditNpc does not
    // switch uses_selections off, so the list cannot be dropped as something the entry ignores.
    // The two edits below follow the same pattern with kEffectsList and kDemoList.
    call_routine<kNpcList>(f, kEditNpc, actor, parameters);
}
inline void call_edit_effects(Frames& f, double actor, const std::string& parameters) {
    call_routine<kEffectsList>(f, kEditEffects, actor, parameters);
}
inline void call_edit_demo(Frames& f, double actor, const std::string& parameters) {
    // The actor number is the instance's fixed value and not its place in the list, so it must
    // come from the instance itself and not from counting through kDemoList.
    call_routine<kDemoList>(f, kEditDemo, actor, parameters);
}
// The talk trigger for the controllers paired with the selected "Demo" actors.
inline void call_give_actor_talk(Frames& f, const std::string& talk) { call_routine(f, kGiveActorTalk, talk); }
inline void call_select_talk_controller(Frames& f, const std::string& trigger) {
    call_routine(f, kSelectTalkController, trigger);
}
inline void call_create_object246(Frames& f, double id, double x, double y, double width, double height) {
    // The thunk carries the object's number and the constant the words area box, but they are one
    // call. The id comes first, then x and y, then width and height: five doubles that the
    // compiler cannot tell apart.
    call_routine(f, kSpawnAreaBox, id, x, y, width, height);
}
inline void call_mark_map_cell(Frames& f, double x, double y) { call_routine(f, kMarkMapCell, x, y); }
// Whether the table of type 37 holds v in column 5: the input helper's
// found value answers.
inline void call_read_array_cell(Frames& f, double v) { call_routine(f, kReadArrayCell, v); }
// How many rows of that table hold item n: the input helper's value 19
// answers.
inline void call_count_table_rows(Frames& f, double item) { call_routine(f, kCountTableRows, item); }
// The icon taken off the map's list "map_icons".
inline void call_mark_map_icon(Frames& f, const std::string& icon) { call_routine(f, kMarkMapIcon, icon); }
inline void call_dynamic_create_npc(Frames& f, const std::string& name, const Value& layer, double dx, double dy,
                                    double actor_id) {
    // name is string position 1, and the layer goes into position 2 already resolved by
    // find_layer_by_value, so the entry sees an index whichever form the Value had.
    call_routine(f, kDynamicCreateNpc, name, f.find_layer_by_value(layer), dx, dy, actor_id);
}

// Global value 11 becomes the number of active stack slots holding the item.
inline void call_refresh_stack_slots(Frames& f, double item) { call_routine(f, kRefreshStackSlots, item); }
// The lists do not change where the answer goes: it is global value 11 in this version too, as the
// routine is the same.
inline void call_refresh_stack_slots_all_object100_npc(Frames& f, double item) {
    call_routine<kChargeList, kNpcList>(f, kRefreshStackSlots, item);
}
inline void call_refresh_stack_slots_all_npc(Frames& f, double item) {
    call_routine<kNpcList>(f, kRefreshStackSlots, item);
}
inline void call_refresh_stack_slots_all_object142(Frames& f, double item) {
    call_routine<kObject142List>(f, kRefreshStackSlots, item);
}
inline void call_refresh_stack_slots_all_object220(Frames& f, double item) {
    call_routine<kHudItemList>(f, kRefreshStackSlots, item);
}
// The crafting screen's component icon of the index at its box (x, y),
// with every menu item selected for the call.
inline void call_place_component_icon_all_object220(Frames& f, double index, double x, double y) {
    // index is position 1 and comes before the point, unlike in the thunks that begin with x and
    // y.
    call_routine<kHudItemList>(f, kPlaceComponentIcon, index, x, y);
}
inline void call_update_stack_slots(Frames& f, double x, double y, double quads) {
    // The point comes before quads. update_stack_slots_at_player builds on this version and so
    // names no list; a caller that needs lists selected uses one of the versions below and works
    // out the point itself.
    call_routine(f, kUpdateStackSlots, x, y, quads);
}
// The stack slots filled from the player controller's middle.
inline void update_stack_slots_at_player(Frames& f, double quads) {
    const Sprite& player = player_controller(f);
    // Half the height is taken off y because y grows downward and the player's position lies at
    // the lower edge: with exact_y 200 and a scaled height of 40 the point is at 180. The scaled
    // height is used so that a player drawn at another scale still gives its own middle.
    call_update_stack_slots(f, player.exact_x, player.exact_y - player.get_scaled_height() * 0.5f, quads);
}
// (maximum, value)
inline void call_show_boss_bar(Frames& f, double maximum, double current) {
    // The numbers arrive as positions 1 and 2, which show_boss_bar reads as the extra segments and
    // the colour. While a bar's items exist the call makes none and sets kGlobalScratch19 to 1, so
    // a second call does not change the standing bar.
    call_routine(f, kShowBossBar, maximum, current);
}
// The items of that bar which the fights write their values into: its
// trail, health bar, end marker and frame.
inline bool is_boss_bar_item(const FrameObject& item) {
    // The range stops at kHudKindBossFrame, where the test in show_boss_bar runs on to
    // kHudKindBossBox. The backing box thus counts when asking whether a bar exists, but not here.
    // Both tests rely on the bar's kinds lying together: a new kind numbered between the trail and
    // the frame would be taken in as well.
    return in_range(value(item, kHudItemKind), kHudKindBossTrail, kHudKindBossFrame);
}
inline void call_update_stack_slots_all_object162(Frames& f, double x, double y, double quads) {
    call_routine<kObject162List>(f, kUpdateStackSlots, x, y, quads);
}
inline void call_update_stack_slots_all_object241(Frames& f, double x, double y, double quads) {
    call_routine<kBreakableBlockList>(f, kUpdateStackSlots, x, y, quads);
}
inline void call_update_stack_slots_all_npc_object162(Frames& f, double x, double y, double quads) {
    call_routine<kNpcList, kObject162List>(f, kUpdateStackSlots, x, y, quads);
}
inline void call_update_stack_slots_all_npc(Frames& f, double x, double y, double quads) {
    call_routine<kNpcList>(f, kUpdateStackSlots, x, y, quads);
}
inline void call_update_stack_slots_all_npc_randoms(Frames& f, double x, double y, double quads) {
    call_routine<kNpcList, kRandomsList>(f, kUpdateStackSlots, x, y, quads);
}
// The reward of the selected NPCs, with the count 0.
inline void call_filter_low_npcs(Frames& f) { call_routine(f, kFilterLowNpcs); }
// (x, y, the falling piece's drop, unused, the value the piece carries)
inline void call_spawn_impact(Frames& f, double x, double y, double drop, double unused, double carried) {
    // The unused number is still passed so that carried keeps its place: it is number 5, and
    // without a fourth argument it would move up and be taken for the unused one.
    call_routine(f, kSpawnImpact, x, y, drop, unused, carried);
}
// Number 1: 1 for the cross of a deflection, 0 for the skull of a hit; the
// mark goes over the first selected enemy.
// (x, y, the falling piece's drop)
inline void call_spawn_impact_short(Frames& f, double x, double y, double drop) {
    // The call ends after position 3, so no carried value reaches the routine. The five-argument
    // version is the one to use when the piece has to carry something.
    call_routine(f, kSpawnImpact, x, y, drop);
}
inline void call_spawn_impact_short_all_demo_object246(Frames& f, double x, double y, double drop) {
    call_routine<kDemoList, kSolidBlockList>(f, kSpawnImpact, x, y, drop);
}
inline void call_spawn_impact_all_object246(Frames& f, double x, double y, double drop) {
    // This is a short form as well, although the name lacks the word: drop is the last argument.
    // call_spawn_impact_all_npc below has the same kind of name and takes all five.
    call_routine<kSolidBlockList>(f, kSpawnImpact, x, y, drop);
}
// (x, y, the falling piece's drop, unused, the value the piece carries)
inline void call_spawn_impact_all_npc(Frames& f, double x, double y, double drop, double unused, double carried) {
    call_routine<kNpcList>(f, kSpawnImpact, x, y, drop, unused, carried);
}
// This call names no list, so the enemy that is to get the mark has to be selected by the caller
// beforehand; with several selected, the first of them gets it.
inline void call_spawn_hit_mark(Frames& f, double cross) { call_routine(f, kSpawnHitMark, cross); }
inline void call_parry_all_object100_npc_randoms(Frames& f, double x, double y) {
    // A parry is asked for at a point and not for an object: the two numbers are the whole of its
    // arguments, and the lists say which objects are selected whole meanwhile.
    call_routine<kChargeList, kNpcList, kRandomsList>(f, kParry, x, y);
}
// (x, y, scale)
inline void call_spawn_subtractive_effect_all_object100_npc(Frames& f, double x, double y, double scale) {
    call_routine<kChargeList, kNpcList>(f, kSpawnSubtractiveEffect, x, y, scale);
}
inline void call_spawn_subtractive_effect(Frames& f, double x, double y, double scale) {
    call_routine(f, kSpawnSubtractiveEffect, x, y, scale);
}
inline void call_spawn_subtractive_effect_all_object142(Frames& f, double x, double y, double scale) {
    call_routine<kObject142List>(f, kSpawnSubtractiveEffect, x, y, scale);
}
// Mina's shot, from the companion agent of her kind.
inline void call_fire_mina_shotgun_all_npc(Frames& f) { call_routine<kNpcList>(f, kFireMinaShotgun); }
inline void call_parry_all_effects_randoms(Frames& f, double x, double y) {
    call_routine<kEffectsList, kRandomsList>(f, kParry, x, y);
}
inline void call_parry_all_effects_demo(Frames& f, double x, double y) {
    call_routine<kEffectsList, kDemoList>(f, kParry, x, y);
}
inline void call_parry_all_npc(Frames& f, double x, double y) { call_routine<kNpcList>(f, kParry, x, y); }
// (x, y) of the parry's flash, and of the explosion.
inline void call_parry_all_object248_npc_randoms(Frames& f, double x, double y) {
    call_routine<kWalkerBodyList, kNpcList, kRandomsList>(f, kParry, x, y);
}
inline void call_parry_all_npc_randoms_object5(Frames& f, double x, double y) {
    // Here the body list comes last, after kRandomsList, whereas the walker's version above starts
    // with its body list. The roller's version below has the order used here.
    call_routine<kNpcList, kRandomsList, kChargerBodyList>(f, kParry, x, y);
}
inline void call_parry_all_npc_randoms_object6(Frames& f, double x, double y) {
    call_routine<kNpcList, kRandomsList, kRollerBodyList>(f, kParry, x, y);
}
inline void call_spawn_explosion(Frames& f, double x, double y) { call_routine(f, kSpawnExplosion, x, y); }
inline void call_spawn_explosion_all_object248_npc(Frames& f, double x, double y) {
    call_routine<kWalkerBodyList, kNpcList>(f, kSpawnExplosion, x, y);
}
inline void call_spawn_explosion_all_npc_object5(Frames& f, double x, double y) {
    call_routine<kNpcList, kChargerBodyList>(f, kSpawnExplosion, x, y);
}
inline void call_spawn_explosion_all_npc_object6(Frames& f, double x, double y) {
    call_routine<kNpcList, kRollerBodyList>(f, kSpawnExplosion, x, y);
}
inline void call_spawn_explosion_all_npc_object250(Frames& f, double x, double y) {
    // object250 is kCompanionList, so this is the explosion with the companions selected after the
    // NPCs.
    call_routine<kNpcList, kCompanionList>(f, kSpawnExplosion, x, y);
}
inline void call_spawn_explosion_all_effects_n_controller(Frames& f, double x, double y) {
    call_routine<kEffectsList, kBossControllerList>(f, kSpawnExplosion, x, y);
}
inline void call_reset_player_state_all_object162(Frames& f) {
    // A reset takes no argument; the versions differ in which lists are selected whole while it
    // runs. kResetPlayerState does not switch uses_selections off, so the lists cannot be dropped
    // on the ground that the routine reads none.
    call_routine<kObject162List>(f, kResetPlayerState);
}
inline void call_reset_player_state_all_object246(Frames& f) { call_routine<kSolidBlockList>(f, kResetPlayerState); }
inline void call_reset_player_state_all_npc_object142(Frames& f) {
    call_routine<kNpcList, kObject142List>(f, kResetPlayerState);
}
inline void call_reset_player_state_all_effects(Frames& f) { call_routine<kEffectsList>(f, kResetPlayerState); }
// This thunk makes the freeze call alone, with no reset before it. take_control below makes both
// calls in order but names no list, so a caller that needs lists selected uses the separate
// thunks.
inline void call_freeze_player_all_object162(Frames& f) { call_routine<kObject162List>(f, kFreezePlayer); }
inline void call_freeze_player_all_effects(Frames& f) { call_routine<kEffectsList>(f, kFreezePlayer); }
inline void call_freeze_player_all_object220(Frames& f) { call_routine<kHudItemList>(f, kFreezePlayer); }
// The first area's boss fight: the player let go, the target markers
// removed, with the boss's lists selected.
inline void call_reset_player_state_all_effects_n_controller(Frames& f) {
    call_routine<kEffectsList, kBossControllerList>(f, kResetPlayerState);
}
inline void call_freeze_player_all_n_controller(Frames& f) { call_routine<kBossControllerList>(f, kFreezePlayer); }
inline void call_reset_player_state_all_n_controller(Frames& f) {
    call_routine<kBossControllerList>(f, kResetPlayerState);
}
inline void call_reset_player_state_all_object69_n_controller(Frames& f) {
    call_routine<kPartList, kBossControllerList>(f, kResetPlayerState);
}
inline void call_reset_effect_kinds_all_n_controller(Frames& f) {
    // The three versions of this call differ in whether the NPC and effect lists are selected
    // ahead of the controllers. The routine's width is 0, so no kind or other number can be passed
    // to narrow down what it resets.
    call_routine<kBossControllerList>(f, kResetEffectKinds);
}
inline void call_reset_effect_kinds_all_effects_n_controller(Frames& f) {
    call_routine<kEffectsList, kBossControllerList>(f, kResetEffectKinds);
}
inline void call_reset_effect_kinds_all_npc_effects_n_controller(Frames& f) {
    call_routine<kNpcList, kEffectsList, kBossControllerList>(f, kResetEffectKinds);
}
// The target marker Mina aims at and its partner, for the point (x, y).
inline void call_spawn_kind11_effect_pair_all_npc_effects_n_controller(Frames& f, double x, double y, double a,
                                                                        double b) {
    // The point comes first and two more numbers are handed on as positions 3 and 4. One call
    // covers the marker and its partner; a call for each of them would ask for two pairs.
    call_routine<kNpcList, kEffectsList, kBossControllerList>(f, kSpawnKind11EffectPair, x, y, a, b);
}
// The wasteland agent's strike marker and its partner, for the point (x, y).
inline void call_spawn_kind11_effect_pair_all_n_controller(Frames& f, double x, double y, double a, double b) {
    call_routine<kBossControllerList>(f, kSpawnKind11EffectPair, x, y, a, b);
}
inline void call_reset_player_state_all_npc(Frames& f) { call_routine<kNpcList>(f, kResetPlayerState); }
inline void call_freeze_player_all_npc(Frames& f) { call_routine<kNpcList>(f, kFreezePlayer); }
// Reset and freeze exist as a pair for these lists. To do what take_control does with the NPCs and
// scene actors selected, call the reset first and the freeze second.
inline void call_reset_player_state_all_npc_demo(Frames& f) { call_routine<kNpcList, kDemoList>(f, kResetPlayerState); }
inline void call_freeze_player_all_npc_demo(Frames& f) { call_routine<kNpcList, kDemoList>(f, kFreezePlayer); }
inline void call_reset_player_state_all_npc_object221(Frames& f) {
    call_routine<kNpcList, kObject221List>(f, kResetPlayerState);
}
inline void call_freeze_player_all_npc_object221(Frames& f) { call_routine<kNpcList, kObject221List>(f, kFreezePlayer); }
inline void call_reset_player_state_all_npc_n_cockrobin(Frames& f) {
    call_routine<kNpcList, kCockrobinList>(f, kResetPlayerState);
}
inline void call_freeze_player_all_npc_n_cockrobin(Frames& f) {
    call_routine<kNpcList, kCockrobinList>(f, kFreezePlayer);
}
inline void call_shockwood_behave_step_all_npc(Frames& f) { call_routine<kNpcList>(f, kShockwoodBehaveStep); }
// A scene or a fall takes control of the player: its state reset, then
// frozen.
inline void take_control(Frames& f) {
    // The reset has to come first, because the freeze is what must be left standing at the end. In
    // the opposite order the reset would run on an already frozen player and could undo the freeze
    // that the scene relies on. Neither call names a list.
    call_routine(f, kResetPlayerState);
    call_routine(f, kFreezePlayer);
}
// A scripted walk from a clean start: the player's state reset, then the
// walk to x (story_steps::walk_player_to).
inline void scripted_walk(Frames& f, double x) {
    // The reset comes before the walk so that it cannot wipe what the walk sets up. No freeze is
    // asked for here, which is the difference from take_control.
    call_routine(f, kResetPlayerState);
    // walk_player_to is called as an ordinary function with the target x, not through
    // call_routine, so no lists can be named for it here.
    story_steps::walk_player_to(f, x);
}
inline void call_release_player_all_object272_object162(Frames& f) {
    // A release is a call of its own and makes no reset; a caller that needs the player's state
    // reset as well has to ask for that separately.
    call_routine<kGroupObstacles, kObject162List>(f, kReleasePlayer);
}
inline void call_release_player_all_object162(Frames& f) { call_routine<kObject162List>(f, kReleasePlayer); }
inline void call_release_player_all_object202(Frames& f) { call_routine<kObject202List>(f, kReleasePlayer); }
inline void call_release_player_all_npc_object162(Frames& f) {
    call_routine<kNpcList, kObject162List>(f, kReleasePlayer);
}
inline void call_release_player(Frames& f) { call_routine(f, kReleasePlayer); }
inline void call_release_player_all_npc(Frames& f) { call_routine<kNpcList>(f, kReleasePlayer); }
inline void call_release_player_all_npc_n_mina_n_mendelejev(Frames& f) {
    call_routine<kNpcList, kMinaList, kMendelejevList>(f, kReleasePlayer);
}
// The grabber fight's and its room's hazards' calls, with the grabber's
// body and sprite (NPC, N_Mendelejev), or a swinging weight's body and
// sprite (NPC, Object171), selected whole.
inline constexpr auto& call_play_sound_all_n_mendelejev = call_thunk_detail::play_sound<kMendelejevList>;
inline constexpr auto& call_play_sound_all_npc_n_mendelejev = call_thunk_detail::play_sound<kNpcList, kMendelejevList>;
inline constexpr auto& call_play_sound_all_npc_object171 = call_thunk_detail::play_sound<kNpcList, kObject171List>;
inline constexpr auto& call_spawn_effects_all_n_mendelejev = call_thunk_detail::spawn_effects<kMendelejevList>;
inline constexpr auto& call_spawn_effects_all_npc_n_mendelejev =
    call_thunk_detail::spawn_effects<kNpcList, kMendelejevList>;
inline constexpr auto& call_spawn_effects_all_npc_object171 = call_thunk_detail::spawn_effects<kNpcList, kObject171List>;
inline void call_spawn_randoms_all_object162_n_mendelejev(Frames& f, const std::string& layer, double x, double y,
                                                          const std::string& parameters) {
    // kObject162List stands before the sprite list here, as it does in the three-list sound and
    // Effects versions below, where kNpcList precedes both.
    call_routine<kObject162List, kMendelejevList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_play_sound_on_channel_all_n_mendelejev(Frames& f, double sound, double ratio, double pan_x,
                                                        double volume_db, double channel) {
    call_routine<kMendelejevList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_bezier_point_all_n_mendelejev(Frames& f, double t, double x0, double y0, double x1, double y1,
                                               double x2, double y2) {
    call_routine<kMendelejevList>(f, kBezierPoint, t, x0, y0, x1, y1, x2, y2);
}
inline void call_show_boss_bar_all_npc_n_mendelejev(Frames& f, double maximum, double current) {
    // This works on the same bar as call_show_boss_bar: the items are shared, so once a bar has
    // been made through either thunk, the other makes none.
    call_routine<kNpcList, kMendelejevList>(f, kShowBossBar, maximum, current);
}
inline void call_update_music_all_npc_n_mendelejev(Frames& f, double track, double passed_on, double ramp_rate,
                                                   double second_ramp) {
    call_routine<kNpcList, kMendelejevList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_stack_slots_all_n_mendelejev(Frames& f, double x, double y, double quads) {
    call_routine<kMendelejevList>(f, kUpdateStackSlots, x, y, quads);
}
inline void call_save_game_level_all_n_mendelejev(Frames& f, double slot) {
    // slot is handed on as it is, and a number below 0 stands for the checkpoint file. This
    // version does not write the save slot global, which save_story_checkpoint sets in a separate
    // step.
    call_routine<kMendelejevList>(f, kSaveGameLevel, slot);
}
inline void call_reset_player_state_all_npc_n_mendelejev(Frames& f) {
    call_routine<kNpcList, kMendelejevList>(f, kResetPlayerState);
}
inline void call_freeze_player_all_npc_n_mendelejev(Frames& f) {
    call_routine<kNpcList, kMendelejevList>(f, kFreezePlayer);
}
inline void call_release_player_all_n_mendelejev(Frames& f) { call_routine<kMendelejevList>(f, kReleasePlayer); }
inline void call_release_player_all_npc_n_mendelejev(Frames& f) {
    call_routine<kNpcList, kMendelejevList>(f, kReleasePlayer);
}
inline void call_spawn_randoms_all_npc_n_mendelejev(Frames& f, const std::string& layer, double x, double y,
                                                    const std::string& parameters) {
    call_routine<kNpcList, kMendelejevList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_bezier_point_all_npc_n_mendelejev(Frames& f, double t, double x0, double y0, double x1, double y1,
                                                   double x2, double y2) {
    call_routine<kNpcList, kMendelejevList>(f, kBezierPoint, t, x0, y0, x1, y1, x2, y2);
}
inline constexpr auto& call_play_sound_all_npc_object162_n_mendelejev =
    call_thunk_detail::play_sound<kNpcList, kObject162List, kMendelejevList>;
inline constexpr auto& call_spawn_effects_all_npc_object162_n_mendelejev =
    call_thunk_detail::spawn_effects<kNpcList, kObject162List, kMendelejevList>;
inline void call_tally_chest_loot_all_object162(Frames& f) { call_routine<kObject162List>(f, kTallyChestLoot); }
// Global value 0 names the valves' link id.
inline void call_mechanics_routine_a_all_object162(Frames& f) {
    // The link id is not an argument: it has to be in global value 0 before the call, and whatever
    // wrote that global last decides which valves are meant.
    call_routine<kObject162List>(f, kMechanicsRoutineA);
}
// String 1 names the achievement.
inline void call_show_achievement_notice(Frames& f, const std::string& name) {
    call_routine(f, kShowAchievementNotice, name);
}
inline void call_show_achievement_notice_all_npc(Frames& f, const std::string& name) {
    call_routine<kNpcList>(f, kShowAchievementNotice, name);
}
// The number names a character because respawning goes through run_switch_character. Even a caller
// that wants no change of character has to pass a number here.
inline void call_respawn_player(Frames& f, double character) { call_routine(f, kRespawnPlayer, character); }
inline void call_respawn_player_all_npc(Frames& f, double character) {
    call_routine<kNpcList>(f, kRespawnPlayer, character);
}
inline void call_checkpoint_blow_door(Frames& f, double door, double blocks) {
    call_routine(f, kCheckpointBlowDoor, door, blocks);
}
// Each cell's type is deduced on its own, so one row can mix numbers and strings. The cells are
// taken by const reference and handed on in the order given, which becomes their order in the
// row's positions.
template <typename... Cells>
void call_store_array_row(Frames& f, double row, double plane, const Cells&... cells) {
    // The count is taken from the pack, so it cannot disagree with the cells given. For three
    // cells the positions hold 3, row, plane and then the cells in 4 to 6. The declared width of
    // 11 leaves positions 4 to 11, which is eight cells; the template itself sets no upper bound,
    // so the caller has to keep to it.
    call_routine(f, kStoreArrayRow, sizeof...(Cells), row, plane, cells...);
}
template <typename... Cells>
void call_store_array_row_all_object162(Frames& f, double row, double plane, const Cells&... cells) {
    // The layout has to stay equal to that of call_store_array_row, since both feed the same
    // entry: count, row and plane before the cells.
    call_routine<kObject162List>(f, kStoreArrayRow, sizeof...(Cells), row, plane, cells...);
}
// A row of the ending's credits table: its height, text line, x offset,
// picture frame and two numbers nothing reads.
inline void call_store_credit_row(Frames& f, double height, double text, double x, double frame, double spare1,
                                  double spare2) {
    // The two spare numbers are still passed, so that the six positions of kStoreCreditRow are
    // filled and a stored row keeps its full width.
    call_routine(f, kStoreCreditRow, height, text, x, frame, spare1, spare2);
}
// Below 0 the checkpoint file.
inline void call_save_game_level(Frames& f, double slot) { call_routine(f, kSaveGameLevel, slot); }
// A story checkpoint: the checkpoint file saved, and the save slot global
// marking it.
inline void save_story_checkpoint(Frames& f) {
    // The save is started while the global still holds its earlier slot; -1 is stored only
    // afterwards. Setting the global first would let the save run with the marker already in
    // place. The -1 means the checkpoint in both lines, so the two literals belong together.
    call_save_game_level(f, -1);
    set_global(f, kGlobalSaveSlot, -1);
}
inline void call_story_blocky_routine_all_object162(Frames& f) {
    call_routine<kObject162List>(f, kStoryBlockyRoutine);
}
inline void call_finale_wanim_all_object69(Frames& f) { call_routine<kPartList>(f, kFinaleWanim); }
inline void call_finale_routine_a_all_object69(Frames& f) { call_routine<kPartList>(f, kFinaleRoutineA); }
// (part number, parent part number)
inline void call_link_starworm_part_all_object69(Frames& f, double part, double parent) {
    // The parts are given by number, not as objects, and kPartList is selected whole for the call,
    // so the routine has the whole rig selected in which to find both.
    call_routine<kPartList>(f, kLinkStarwormPart, part, parent);
}
inline void call_place_linked_parts_all_object69(Frames& f, double part, double parent) {
    call_routine<kPartList>(f, kPlaceLinkedParts, part, parent);
}
inline void call_concernb_routine_all_object69(Frames& f) { call_routine<kPartList>(f, kConcernbRoutine); }
// (part number, parent part number)
inline void call_place_part_on_parent_all_object69(Frames& f, double part, double parent) {
    call_routine<kPartList>(f, kPlacePartOnParent, part, parent);
}
// A final-battle slime's splashes and landing, with every NPC and slime
// sprite selected during the call.
inline constexpr auto& call_spawn_effects_all_npc_object146 =
    call_thunk_detail::spawn_effects<kNpcList, kSlimeSpriteList>;
// object146 is kSlimeSpriteList, so a slime's NPC and its sprite are selected through two separate
// lists.
inline constexpr auto& call_play_sound_all_npc_object146 = call_thunk_detail::play_sound<kNpcList, kSlimeSpriteList>;
// Sounds with Fitzroy's sprites, or Leticia's sprites and the scene actors,
// selected during the call.
inline constexpr auto& call_play_sound_all_n_fitzroy = call_thunk_detail::play_sound<kFitzroyList>;
inline constexpr auto& call_play_sound_all_n_leticia_demo = call_thunk_detail::play_sound<kLeticiaList, kDemoList>;
// The epilogue's summoner: its sounds and bursts with the scene actors and
// Fitzroy's sprites, or every NPC and the scene actors, selected during the
// call.
inline constexpr auto& call_play_sound_all_demo_n_fitzroy = call_thunk_detail::play_sound<kDemoList, kFitzroyList>;
inline void call_play_sound_on_channel_all_demo_n_fitzroy(Frames& f, double sound, double ratio, double pan_x,
                                                          double volume_db, double channel) {
    // For this pack the sounds exist with and without a chosen channel; this is the version that
    // fills position 5.
    call_routine<kDemoList, kFitzroyList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline constexpr auto& call_spawn_effects_all_demo_n_fitzroy =
    call_thunk_detail::spawn_effects<kDemoList, kFitzroyList>;
inline constexpr auto& call_spawn_effects_all_npc_demo = call_thunk_detail::spawn_effects<kNpcList, kDemoList>;
// The corner fighters' moves and smoke, with the N_Corner selection kept.
inline void call_set_corner_move_all_n_corner(Frames& f, double fighter, double speed, double x0, double y0, double x1,
                                              double y1, double x2, double y2, double mode) {
    // The six coordinates have the same names and order as those of the Bezier thunks, with
    // fighter and speed before them and mode after.
    call_routine<kCornerList>(f, kSetCornerMove, fighter, speed, x0, y0, x1, y1, x2, y2, mode);
}
inline void call_spawn_corner_smoke_all_n_corner(Frames& f, double fighter) {
    // The sprite list alone is selected here. The tag-team version below puts the NPCs before it
    // and the scene actors after it.
    call_routine<kCornerList>(f, kSpawnCornerSmoke, fighter);
}
// The tag-team fight's: a fighter's move ended or an arc started with its
// bodies, pictures and anchors selected (the victory's arcs with the
// anchors only), its smoke, the point along its arc, its sounds.
inline void call_set_corner_state_all_npc_n_corner_demo(Frames& f, double fighter) {
    // The lists are selected whole, so the selection does not tell the fighters apart: the number
    // passed as fighter is what says whose move is meant.
    call_routine<kNpcList, kCornerList, kDemoList>(f, kSetCornerState, fighter);
}
inline void call_set_corner_move_all_npc_n_corner_demo(Frames& f, double fighter, double speed, double x0, double y0,
                                                       double x1, double y1, double x2, double y2, double mode) {
    // The pack is bodies, pictures and anchors in that order: kNpcList, kCornerList, kDemoList.
    call_routine<kNpcList, kCornerList, kDemoList>(f, kSetCornerMove, fighter, speed, x0, y0, x1, y1, x2, y2, mode);
}
inline void call_set_corner_move_all_demo(Frames& f, double fighter, double speed, double x0, double y0, double x1,
                                          double y1, double x2, double y2, double mode) {
    // The anchors alone are in kDemoList. Calling the three-list version instead would also select
    // the fighters' bodies and pictures whole during the call.
    call_routine<kDemoList>(f, kSetCornerMove, fighter, speed, x0, y0, x1, y1, x2, y2, mode);
}
inline void call_spawn_corner_smoke_all_npc_n_corner_demo(Frames& f, double fighter) {
    call_routine<kNpcList, kCornerList, kDemoList>(f, kSpawnCornerSmoke, fighter);
}
inline void call_bezier_point_all_n_corner(Frames& f, double t, double x0, double y0, double x1, double y1, double x2,
                                           double y2) {
    call_routine<kCornerList>(f, kBezierPoint, t, x0, y0, x1, y1, x2, y2);
}
inline constexpr auto& call_play_sound_all_n_corner = call_thunk_detail::play_sound<kCornerList>;
// A sound and a Randoms burst with the effects and the type-162 objects
// selected during the call.
inline constexpr auto& call_play_sound_all_effects_object162 =
    call_thunk_detail::play_sound<kEffectsList, kObject162List>;
inline void call_spawn_randoms_all_effects_object162(Frames& f, const std::string& layer, double x, double y,
                                                     const std::string& parameters) {
    call_routine<kEffectsList, kObject162List>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// The isi boss room's Inti machine: its sounds and bursts with its parts,
// the floor tiles and the hit boxes that pressed them selected during the
// call; the White's phase burst with the scene actors, her boss bar with
// the NPCs.
inline constexpr auto& call_play_sound_all_object69 = call_thunk_detail::play_sound<kPartList>;
// kPartList is not tied to one machine: the thunks for the Inti machine, the helicopter, the
// carver and the city boss use the same constant. Selecting it whole therefore takes in whatever
// parts the list holds, without a test of which rig they belong to.
inline constexpr auto& call_play_sound_all_object69_effects = call_thunk_detail::play_sound<kPartList, kEffectsList>;
// The wasteland's helicopter fight: its sounds with the bombs' sprites,
// the NPCs, the helicopter's parts or Tolo's sprites selected during the
// call; the companion's throw burst, the music and the stack items at the
// fight's end.
inline constexpr auto& call_play_sound_all_object100_npc_object69 =
    call_thunk_detail::play_sound<kChargeList, kNpcList, kPartList>;
// n_tolo is kNToloList. The other sprite lists used in this header have no such N at the front of
// their constant, so look for this one under its full name.
inline constexpr auto& call_play_sound_all_object69_npc_n_tolo =
    call_thunk_detail::play_sound<kPartList, kNpcList, kNToloList>;
inline constexpr auto& call_play_sound_all_npc_n_tolo = call_thunk_detail::play_sound<kNpcList, kNToloList>;
inline void call_spawn_explosion_all_npc(Frames& f, double x, double y) {
    call_routine<kNpcList>(f, kSpawnExplosion, x, y);
}
inline void call_update_music_all_object69(Frames& f, double track, double passed_on, double ramp_rate,
                                           double second_ramp) {
    call_routine<kPartList>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_update_stack_slots_all_object69(Frames& f, double x, double y, double quads) {
    call_routine<kPartList>(f, kUpdateStackSlots, x, y, quads);
}
inline constexpr auto& call_play_sound_all_object219_randoms = call_thunk_detail::play_sound<kTileList, kRandomsList>;
inline constexpr auto& call_play_sound_all_object219_object69_randoms =
    call_thunk_detail::play_sound<kTileList, kPartList, kRandomsList>;
inline constexpr auto& call_spawn_effects_all_object69 = call_thunk_detail::spawn_effects<kPartList>;
inline constexpr auto& call_spawn_effects_all_object69_effects =
    call_thunk_detail::spawn_effects<kPartList, kEffectsList>;
inline constexpr auto& call_spawn_effects_all_object69_npc = call_thunk_detail::spawn_effects<kPartList, kNpcList>;
inline constexpr auto& call_spawn_effects_all_object69_randoms =
    call_thunk_detail::spawn_effects<kPartList, kRandomsList>;
inline constexpr auto& call_spawn_effects_all_object69_object142 =
    call_thunk_detail::spawn_effects<kPartList, kObject142List>;
inline constexpr auto& call_play_sound_all_object69_npc = call_thunk_detail::play_sound<kPartList, kNpcList>;
inline void call_play_sound_on_channel_all_object69(Frames& f, double sound, double ratio, double pan_x,
                                                    double volume_db, double channel) {
    call_routine<kPartList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_play_sound_on_channel_all_object69_npc(Frames& f, double sound, double ratio, double pan_x,
                                                        double volume_db, double channel) {
    call_routine<kPartList, kNpcList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline constexpr auto& call_spawn_effects_all_object219_randoms =
    call_thunk_detail::spawn_effects<kTileList, kRandomsList>;
inline constexpr auto& call_spawn_effects_all_object219_object69_randoms =
    call_thunk_detail::spawn_effects<kTileList, kPartList, kRandomsList>;
// The Inti machine's parts of that id placed round the anchor (x, y) at its
// angle (-1: each keeps its own), further out by `distance` and turned on by
// `extra_angle`.
inline void call_story_isi_routine_a(Frames& f, double part, double x, double y, double angle, double distance,
                                     double extra_angle) {
    // Here -1 is a signal and not an angle, so an angle of exactly -1 cannot be asked for.
    // extra_angle is a separate position: with angle -1 and extra_angle 10 the parts keep their
    // own angles and are turned on by 10 from there.
    call_routine(f, kStoryIsiRoutineA, part, x, y, angle, distance, extra_angle);
}
inline void call_spawn_randoms_all_object69(Frames& f, const std::string& layer, double x, double y,
                                            const std::string& parameters) {
    call_routine<kPartList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// The Inti fight: its smoke and explosions on its parts' layer (by index),
// the cog markers' strike sound with the hit boxes, and the hit's sounds
// and bursts with the hit body and its effects.
inline void call_spawn_effects_n_all_object69(Frames& f, double layer, double x, double y,
                                              const std::string& parameters) {
    // The index form fits here because the layer is the parts' own and is held as a number; a
    // fixed name would tie the smoke to one layer wherever the parts were.
    call_routine<kPartList>(f, kSpawnEffects, layer, x, y, parameters);
}
inline void call_spawn_effects_n_all_object69_n_controller(Frames& f, double layer, double x, double y,
                                                           const std::string& parameters) {
    // The controllers are added behind the parts; the index and the other positions are the same
    // as in the version above.
    call_routine<kPartList, kBossControllerList>(f, kSpawnEffects, layer, x, y, parameters);
}
// The Inti fight's gunners and final sequence: their sounds, sparks, slam
// boxes and bursts with the parts and the controllers selected, or the
// controllers alone.
inline constexpr auto& call_spawn_effects_all_object69_n_controller =
    call_thunk_detail::spawn_effects<kPartList, kBossControllerList>;
inline void call_spawn_hitbox_all_object69_n_controller(Frames& f, const std::string& layer, double x, double y,
                                                        const std::string& parameters) {
    // The box goes on a layer given by name, while the smoke and explosions of the same fight take
    // the parts' layer by index. The two forms need different arguments, so a call cannot be
    // switched from one to the other by its name alone.
    call_routine<kPartList, kBossControllerList>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_object69_n_controller(Frames& f, const std::string& layer, double x, double y,
                                                         const std::string& parameters) {
    call_routine<kPartList, kBossControllerList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_n_controller(Frames& f, const std::string& layer, double x, double y,
                                                const std::string& parameters) {
    call_routine<kBossControllerList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// The White's after-images with her sprites selected.
inline constexpr auto& call_spawn_effects_all_n_white = call_thunk_detail::spawn_effects<kWhiteList>;
inline constexpr auto& call_play_sound_all_object69_randoms = call_thunk_detail::play_sound<kPartList, kRandomsList>;
inline constexpr auto& call_play_sound_all_npc_effects = call_thunk_detail::play_sound<kNpcList, kEffectsList>;
inline void call_spawn_randoms_all_npc_effects(Frames& f, const std::string& layer, double x, double y,
                                               const std::string& parameters) {
    call_routine<kNpcList, kEffectsList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
inline void call_spawn_randoms_all_object69_npc(Frames& f, const std::string& layer, double x, double y,
                                                const std::string& parameters) {
    // Parts come first and NPCs second, as in the sound and Effects aliases with the same two
    // lists, so the three can be used for one event without a difference in what is selected or in
    // which order.
    call_routine<kPartList, kNpcList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// The city boss's hop: (t, start x and y, control x and y, end x and y): the
// point into "bezierx" and "beziery".
inline void call_compute_bezier_point_all_object69(Frames& f, double t, double x0, double y0, double x1, double y1,
                                                   double x2, double y2) {
    // This is the routine and argument order of call_bezier_point_all_npc. One call gives one
    // point, not a movement: a hop needs a call with a new t for each step, and the point read
    // after each.
    call_routine<kPartList>(f, kBezierPoint, t, x0, y0, x1, y1, x2, y2);
}
// The city boss's fall and Mina's punch: their sounds and bursts with the
// parts, the NPCs and Mina selected.
inline constexpr auto& call_play_sound_all_object69_npc_n_mina =
    call_thunk_detail::play_sound<kPartList, kNpcList, kMinaList>;
inline constexpr auto& call_spawn_effects_all_object69_npc_n_mina =
    call_thunk_detail::spawn_effects<kPartList, kNpcList, kMinaList>;
// The city boss's ball, pushed by the launcher's shots.
inline constexpr auto& call_play_sound_all_object69_object142 =
    call_thunk_detail::play_sound<kPartList, kObject142List>;
// The city boss's summoned creature: its death's sounds and bursts with
// its hit targets and its body selected.
inline constexpr auto& call_play_sound_all_object69_npc_effects =
    call_thunk_detail::play_sound<kPartList, kNpcList, kEffectsList>;
inline constexpr auto& call_spawn_effects_all_object69_npc_effects =
    call_thunk_detail::spawn_effects<kPartList, kNpcList, kEffectsList>;
// The forest's carver fight: the wall it crashes through, the companion's
// sword thrown from its sprite, knocked loose and down by a hit box; the
// player let go against the machine with its parts selected; the camera
// eased toward the machine.
inline constexpr auto& call_play_sound_all_object89 = call_thunk_detail::play_sound<kObstacleList>;
// n_elro2 is kElroList, without the digit, while n_elro3 is kElro3List. Both appear in this
// header, so the wrong one would compile and select other sprites.
inline constexpr auto& call_play_sound_all_object69_n_elro2 = call_thunk_detail::play_sound<kPartList, kElroList>;
inline constexpr auto& call_spawn_effects_all_object69_n_elro2 =
    call_thunk_detail::spawn_effects<kPartList, kElroList>;
inline void call_spawn_randoms_all_effects_randoms(Frames& f, const std::string& layer, double x, double y,
                                                   const std::string& parameters) {
    call_routine<kEffectsList, kRandomsList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// This is the reset with no list named. take_control and scripted_walk above make the same call,
// so using this just before either of them would reset twice.
inline void call_reset_player_state(Frames& f) { call_routine(f, kResetPlayerState); }
inline void call_reset_player_state_all_object69(Frames& f) { call_routine<kPartList>(f, kResetPlayerState); }
inline void call_freeze_player_all_object69(Frames& f) { call_routine<kPartList>(f, kFreezePlayer); }
inline void call_shockwood_place_objects(Frames& f) { call_routine(f, kShockwoodPlaceObjects); }
inline void call_spawn_randoms_all_demo(Frames& f, const std::string& layer, double x, double y,
                                        const std::string& parameters) {
    call_routine<kDemoList>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
// (maximum, value)
inline void call_show_boss_bar_all_npc(Frames& f, double maximum, double current) {
    call_routine<kNpcList>(f, kShowBossBar, maximum, current);
}
inline void call_show_boss_bar_all_object77_npc(Frames& f, double maximum, double current) {
    call_routine<kShieldBossBackingList, kNpcList>(f, kShowBossBar, maximum, current);
}
// The hiding's reset with the pointer items and Mina's sprites selected.
inline void call_reset_player_state_all_object220_n_mina(Frames& f) {
    call_routine<kHudItemList, kMinaList>(f, kResetPlayerState);
}
// A Silver dash from (x1, y1) to (x2, y2); the plain one and the one with
// every scene actor selected are never fast.
inline void call_start_silver_dash(Frames& f, double x1, double y1, double x2, double y2, double fast) {
    call_routine(f, kStartSilverDash, x1, y1, x2, y2, fast);
}
inline void call_start_silver_dash_plain(Frames& f, double x1, double y1, double x2, double y2) {
    // Position 5 is left out here, not set to 0, and such a dash counts as not fast.
    // kStartSilverDash still declares 5, because the versions with a fast parameter fill it.
    call_routine(f, kStartSilverDash, x1, y1, x2, y2);
}
inline void call_start_silver_dash_all_demo(Frames& f, double x1, double y1, double x2, double y2) {
    call_routine<kDemoList>(f, kStartSilverDash, x1, y1, x2, y2);
}
inline void call_start_silver_dash_all_npc(Frames& f, double x1, double y1, double x2, double y2, double fast) {
    // fast is back as position 5. The version for the scene actors above has no such parameter, so
    // a fast dash with kDemoList selected would need a thunk of its own.
    call_routine<kNpcList>(f, kStartSilverDash, x1, y1, x2, y2, fast);
}
inline void call_start_silver_dash_all_npc_effects(Frames& f, double x1, double y1, double x2, double y2,
                                                   double fast) {
    call_routine<kNpcList, kEffectsList>(f, kStartSilverDash, x1, y1, x2, y2, fast);
}
// The tower's cell block: the scared actors' marks and their sound, with
// the tiles and the scene actors selected during the call.
inline constexpr auto& call_spawn_effects_all_object219_demo = call_thunk_detail::spawn_effects<kTileList, kDemoList>;
inline void call_play_sound_on_channel_all_object219_demo(Frames& f, double sound, double ratio, double pan_x,
                                                          double volume_db, double channel) {
    // The pack is that of the Effects alias above, tiles and then scene actors, so the marks and
    // their sound run under the same selection. The channel goes in position 5, as in the other
    // channel thunks.
    call_routine<kTileList, kDemoList>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
