// The groups of the level-wide objects and the effect emitters that are
// not written yet. Each does nothing until the code that owns it replaces
// it here: the emitters that sense the world (ground wave, lightning bolt,
// implosion, charge blast) and every dispatcher group but the bursts, the
// one-shot animations, the rockets and the Frown projectiles.
#include "game/events/level_objects/level_object_groups.h"

// The parameters have no names because the empty bodies use none. The types still count: callers
// compile against a declaration, and a body with another parameter list would be a separate
// overload, leaving the declared function undefined when the program is linked.
void update_ground_wave(Frames&, Sprite&) {}
void update_lightning_bolt(Frames&, Sprite&) {}
void update_implosion(Frames&, Sprite&) {}
void update_charge_blast(Frames&, Sprite&) {}
// Functions that take only Frames are handed no particular object, so a real body has to reach its
// instances through Frames. Those with a Sprite& as well are given one instance to work on.
void update_streaks(Frames&) {}
void update_deathblocks(Frames&) {}
void update_blinkers(Frames&) {}
void update_warning_pops(Frames&) {}
void update_screen_flashes(Frames&) {}
void update_speech_pointers(Frames&) {}
void update_pop_ins(Frames&) {}
void update_fireflies(Frames&) {}
void follow_marked_npc(Frames&, Sprite&) {}
void update_npc_pulse_markers(Frames&) {}
void update_beepers(Frames&) {}
void update_beeper_rotors(Frames&) {}
void update_fire_bombs(Frames&) {}
void update_pulse_bombs(Frames&) {}
void update_arm_tips(Frames&) {}
void update_stretch_beams(Frames&) {}
void update_ray_probes(Frames&) {}
void update_goo_spit(Frames&, Sprite&) {}
void update_thrown_debris(Frames&) {}
void update_deflect_flash(Frames&, Sprite&) {}
void update_drop_pod(Frames&, Sprite&) {}
void update_expiring_markers(Frames&) {}
void update_rotating_lasers(Frames&) {}
void update_pop_in_item(Frames&, Sprite&) {}
void update_polarity_runners(Frames&) {}
void update_growing_chains(Frames&) {}
void update_shock_bursts(Frames&) {}
void update_glow_emitter(Frames&, Sprite&) {}
// With an empty body the sprite leaves as it came in: this call neither moves, ages nor destroys
// it.
void update_bullet(Frames&, Sprite&) {}
void update_grenade(Frames&, Sprite&) {}
void update_mind_boxes(Frames&) {}
void update_arm_claw(Frames&, Sprite&) {}
void update_charge_nodes(Frames&) {}
void update_elite_ball(Frames&, Sprite&) {}
// Reads and sets nothing, so no trigger fires through this call.
void update_text_trigger(Frames&, Sprite&) {}
void update_progress_trigger_zones(Frames&, Sprite&) {}
void update_dash_trail_markers(Frames&) {}
void update_silver_dash(Frames&) {}
void update_pulsing_glows(Frames&) {}
// Creates nothing, so later code finds no instances that came from here.
void spawn_scenery_glows(Frames&) {}
void update_ground_bursts(Frames&) {}
void update_stack_quads(Frames&) {}
void spawn_lamp_light(Frames&) {}
void update_subtractive_lights(Frames&) {}
void keep_player_light(Frames&) {}
void update_exhaust_emitters(Frames&) {}
void update_machine_gauges(Frames&, Sprite&) {}
void update_red_eye_glow_1(Frames&) {}
void update_red_eye_glow_2(Frames&) {}
void update_energy_orbs(Frames&) {}
void update_falling_debris(Frames&) {}
void update_blink_flashes(Frames&) {}
void update_floating_mines(Frames&, Sprite&) {}
void update_steam_emitters(Frames&) {}
void update_mother_tree_roots(Frames&, Sprite&) {}
void update_goop_plants(Frames&) {}
void update_mother_tree_pieces(Frames&, Sprite&) {}
void update_falling_fireballs(Frames&, Sprite&) {}
void update_flames(Frames&, Sprite&) {}
void update_fire_rings(Frames&, Sprite&) {}
void update_sky_strikes(Frames&, Sprite&) {}
void update_vortices(Frames&) {}
void update_sparkle_orbs(Frames&, Sprite&) {}
void update_thrown_knives(Frames&, Sprite&) {}
void update_rpg_rockets(Frames&, Sprite&) {}
void update_swaying_bombs(Frames&, Sprite&) {}
void update_hatch_bombs(Frames&, Sprite&) {}
void update_fading_rays(Frames&, Sprite&) {}
void update_red_shots(Frames&, Sprite&) {}
// A linked program may hold one definition of each of these functions. When a real body is added
// in another source file, the empty one has to go in the same change, or the linker meets two.
void update_fused_grenades(Frames&) {}
