#pragma once
// Inside the mechanics directory: the children that update_level_mechanics
// runs, one or a few per mechanic, and the helpers the mechanics share.
//
// A group child takes no argument and works on the selection its step
// leaves active; a per-instance child is handed one instance and runs once
// per selected instance, with Frames::foreach_index set.
#include <cmath>
#include <span>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/mechanics.h"
#include "runtime/text.h"
#include "runtime/tick.h"

// ---------------------------------------------------------------------------
// Helpers.

// The gate of the Level routines over the mechanics: the level groups, the
// gameplay and the mechanics' own group all on.
inline bool mechanics_routine_gates_open(const Frames& frames) {
    return flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kLevelMechanics});
}

inline ObjectList& mechanics_list(Frames& frames) { return frames.list(kObject162List); }

// A liftable's partners: the Object162 instances its step leaves selected,
// and the first of them (there is one while the step runs).
inline ObjectList& partners(Frames& frames) { return mechanics_list(frames); }
inline Sprite& first_partner(Frames& frames) { return static_cast<Sprite&>(*partners(frames).first_selected()); }

// A position kept in alterable values is applied rounded, halves up.
inline void place_rounded(FrameObject& object, double x, double y) {
    object.set_position(round_half_up(x), round_half_up(y));
}

// The red tint of locked, linked, disabled and recorded objects.
inline void tint_red(FrameObject& object) { object.blend_color.set(255, 87, 87, object.blend_color.a); }
// The pink of flashes and of the smoke of taken pick-ups.
inline void tint_pink(FrameObject& object) { object.blend_color.set(255, 192, 203, object.blend_color.a); }

// Token n (from 1) of string 0 as an int; a missing token is 0.
inline int token_int(const FrameObject& object, int n) {
    return string_to_int(get_token_default(string(object, 0), n));
}

// The ring of an alien controller's portal, which forest controllers smash.
inline constexpr const char* kAlienControllerAnimation = "Alien Controller";

// The player controller's "move1" while the player hangs from the wrench.
inline constexpr double kPlayerHangingFromWrench = 27;
// ... of a ground pound (the "Smackdown").
inline constexpr double kSmackdown = 22;

// ---------------------------------------------------------------------------
// First-tick set-up of every Object162 (setup.cpp).
void number_mechanic_object(Frames& frames, Sprite& mechanic);
void set_up_mechanic_object(Frames& frames, Sprite& mechanic);

// Roadblocks (roadblocks.cpp), keys (keys.cpp), valves and lock markers (valves.cpp).
void update_roadblocks(Frames& frames);
void update_keys(Frames& frames);
void update_roadblock_valve(Frames& frames, Sprite& valve);
void apply_lock_marker(Frames& frames, Sprite& marker);

// Nuts, track nuts and hanging pulleys (nuts.cpp).
void update_nuts(Frames& frames);

// The per-tick step of each liftable body (liftables.cpp), and the
// electric charge of its charged partners, which it hands over to.
void update_liftable_npcs(Frames& frames, Sprite& npc);
void update_liftable_charge(Frames& frames, Sprite& npc);

// Elevator cars and doors (elevators.cpp).
void update_elevators(Frames& frames);
void update_elevator_doors(Frames& frames);

// Chests (chests.cpp) and the rewards of opening ones (chest_rewards.cpp):
// update_opening_chests works on the chests whose opening timer runs;
// end_item_message closes the follow-up message once no box is left.
void update_chests(Frames& frames);
void use_carried_box_key(Frames& frames);
void update_box_keys_in_chests(Frames& frames);
void sparkle_key_boxes(Frames& frames);
void update_opening_chests(Frames& frames);
void end_item_message(Frames& frames);

// Polarity switches (polarity.cpp).
void update_polarity_switches(Frames& frames);

// The other children, each in the file named for its mechanic.
void update_boulders(Frames& frames);
void play_bashed_rocks_feedback(Frames& frames);
void update_orbiting_rocks(Frames& frames);
void touch_orbiting_rocks(Frames& frames);
void update_floating_pickups(Frames& frames);
void emit_rising_particles(Frames& frames, Sprite& source);
void count_down_showcomponents(Frames& frames);
void update_elevator_wheels(Frames& frames);
void expire_redblock_masks(Frames& frames);
void update_red_blocks(Frames& frames);
void update_hatch(Frames& frames, Sprite& hatch);
void update_blow_doors(Frames& frames);
void spawn_blow_door_quads(Frames& frames);
void update_electric_traps(Frames& frames);
void tint_disabled_trap_parts(Frames& frames, Sprite& part);
void update_polarity_bars(Frames& frames);
void link_polarity_bars_to_held_nut(Frames& frames);
void release_tesla_keys(Frames& frames, Sprite& mechanic);
void update_tesla_coil(Frames& frames, Sprite& coil);
void update_elecvators(Frames& frames);
void update_bounce_pads(Frames& frames);
void update_warps(Frames& frames);
void update_cycling_lights(Frames& frames);
void update_generator(Frames& frames, Sprite& generator);
void update_rockets(Frames& frames);
void update_pulley_platforms(Frames& frames);
void update_gas_bubbles(Frames& frames);
void update_tethers(Frames& frames, Sprite& tether);
void update_birds(Frames& frames);
void update_wide_solids(Frames& frames);
void update_loose_blocks(Frames& frames);
void power_greenlights(Frames& frames, Sprite& generator);
void update_greenlight(Frames& frames, Sprite& greenlight);
void update_trilight_gate(Frames& frames, Sprite& gate);
void update_trilight_lamp(Frames& frames, Sprite& lamp);
void update_fading_pulses(Frames& frames);
void update_alien_controller(Frames& frames, Sprite& controller);
void update_enemy_controller(Frames& frames, Sprite& controller);
void update_stalks(Frames& frames);
void update_forest_trees(Frames& frames);
void update_forest_control(Frames& frames);
void update_first_workbench(Frames& frames);
void update_breakable_blocks(Frames& frames);
void update_help_prompts(Frames& frames);
void update_help_pointer(Frames& frames);
void update_schematics(Frames& frames);
void update_guide_flies(Frames& frames);
void wrap_guide_fly_angles(Frames& frames);
