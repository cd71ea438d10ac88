// The children of update_level_mechanics whose mechanics are not written
// yet. Each does nothing until the code of its mechanic replaces it here.
#include "game/events/mechanics/children.h"
#include "game/events/mechanics/mechanics.h"

// Nuts, box keys and chests, liftables, boulders, pick-ups.
void update_nuts(Frames&) {}
void use_carried_box_key(Frames&) {}
void update_box_keys_in_chests(Frames&) {}
void sparkle_key_boxes(Frames&) {}
void update_liftable_npcs(Frames&, Sprite&) {}
void update_boulders(Frames&) {}
void play_bashed_rocks_feedback(Frames&) {}
void update_floating_pickups(Frames&) {}

// Particle sources, component display, chests, wheels, red blocks, hatches.
void emit_rising_particles(Frames&, Sprite&) {}
void count_down_showcomponents(Frames&) {}
void update_chests(Frames&) {}
void update_elevator_wheels(Frames&) {}
void expire_redblock_masks(Frames&) {}
void update_red_blocks(Frames&) {}
void update_hatch(Frames&, Sprite&) {}

// Blow doors, electric traps, polarity, tesla.
void update_blow_doors(Frames&) {}
void spawn_blow_door_quads(Frames&) {}
void update_electric_traps(Frames&) {}
void tint_disabled_trap_parts(Frames&, Sprite&) {}
void update_polarity_bars(Frames&) {}
void link_polarity_bars_to_held_nut(Frames&) {}
void update_polarity_switches(Frames&) {}
void release_tesla_keys(Frames&, Sprite&) {}
void update_tesla_coil(Frames&, Sprite&) {}
void update_elecvators(Frames&) {}

// Elevators, bounce pads, warps, lights, generators, rockets.
void update_elevators(Frames&) {}
void update_elevator_doors(Frames&) {}
void update_bounce_pads(Frames&) {}
void update_warps(Frames&) {}
void update_cycling_lights(Frames&) {}
void update_generator(Frames&, Sprite&) {}
void update_rockets(Frames&) {}

// Pulley platforms, gas bubbles, tethers, birds, solids, greenlights, trilights.
void update_pulley_platforms(Frames&) {}
void update_gas_bubbles(Frames&) {}
void update_tethers(Frames&, Sprite&) {}
void update_birds(Frames&) {}
void update_wide_solids(Frames&) {}
void update_loose_blocks(Frames&) {}
void power_greenlights(Frames&, Sprite&) {}
void update_greenlight(Frames&, Sprite&) {}
void update_trilight_gate(Frames&, Sprite&) {}
void update_trilight_lamp(Frames&, Sprite&) {}
void update_fading_pulses(Frames&) {}

// Spawn portals, stalks, forest, workbench, breakable blocks, help
// prompts, schematics, guide flies.
void update_alien_controller(Frames&, Sprite&) {}
void update_enemy_controller(Frames&, Sprite&) {}
void update_stalks(Frames&) {}
void update_forest_trees(Frames&) {}
void update_forest_control(Frames&) {}
void update_first_workbench(Frames&) {}
void update_breakable_blocks(Frames&) {}
void update_help_prompts(Frames&) {}
void update_help_pointer(Frames&) {}
void update_schematics(Frames&) {}
void update_guide_flies(Frames&) {}
void wrap_guide_fly_angles(Frames&) {}
