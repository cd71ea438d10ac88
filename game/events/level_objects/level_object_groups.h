#pragma once
// The groups of the level-wide objects, as the dispatcher and the effect
// update call them. A group called once works on the selection the
// dispatcher narrowed for it; a group called for each instance gets the
// instance, with `Frames::foreach_index` set to its place in that selection.
class Frames;
class Sprite;

// ---------------------------------------------------------------------------
// The entry's steps (dispatcher.cpp).

// Moves the selected Effects to their "x" and "y" where those are not 0.
void apply_new_effect_positions(Frames& frames);
// The generic dispatcher: every row of the dispatch table in order.
void update_generic_level_objects(Frames& frames);

// ---------------------------------------------------------------------------
// Bursts of plain effects and one-shot animations (effect_bursts.cpp).

void update_default_burst_shards(Frames& frames);
void spawn_default2_shards(Frames& frames);
void update_default_burst_sparks(Frames& frames);
void spawn_default3_sparks(Frames& frames);
void mark_self_destroying_animations(Frames& frames);

// ---------------------------------------------------------------------------
// Rockets and Frown projectiles (projectiles.cpp).

void update_deflectable_rockets(Frames& frames, Sprite& rocket);
// Reads global value 0 as the first puff's direction.
void explode_rocket(Frames& frames, Sprite& rocket);
void update_frown_shots(Frames& frames);
void drop_frown_shot_trail(Frames& frames, Sprite& shot);
void update_frown_bombs(Frames& frames, Sprite& bomb);

// ---------------------------------------------------------------------------
// Effect emitters: the one-tick bursts (effect_emitters.cpp), the
// emitters that live over several ticks (continuous_emitters.cpp) and
// those that sense the world (sensing_emitters.cpp).

void update_trail_emitter(Frames& frames, Sprite& emitter);
void burst_explosion_ring(Frames& frames, Sprite& emitter);
void burst_side_puffs(Frames& frames, Sprite& emitter);
void burst_blast_with_smoke_trail(Frames& frames, Sprite& emitter);
void burst_tumbling_debris(Frames& frames, Sprite& emitter);
void update_gas_trail_emitter(Frames& frames, Sprite& emitter);
void burst_bomb_explosion(Frames& frames, Sprite& emitter);
void update_burning_area(Frames& frames, Sprite& emitter);
void update_puff_trail_emitter(Frames& frames, Sprite& emitter);
void burst_big_explosion(Frames& frames, Sprite& emitter);
void update_particle_spray(Frames& frames, Sprite& emitter);
void burst_particle_ring(Frames& frames, Sprite& emitter);
void update_falling_emitter(Frames& frames, Sprite& emitter);
void update_smoke_vent(Frames& frames, Sprite& emitter);
void burst_impact_puffs(Frames& frames, Sprite& emitter);
void burst_goop_blast(Frames& frames, Sprite& emitter);

// The particle settings of kinds 14 and 15, each on a new particle.
void configure_spray_particle(Sprite& particle, Sprite& emitter);
void configure_burst_particle(Sprite& particle, Sprite& emitter);
void configure_ring_particle(Sprite& particle, Sprite& emitter);

// Emitters that sense the world (sensing_emitters.cpp).
void update_ground_wave(Frames& frames, Sprite& emitter);
void update_lightning_bolt(Frames& frames, Sprite& emitter);
void update_implosion(Frames& frames, Sprite& emitter);
void update_charge_blast(Frames& frames, Sprite& emitter);

// ---------------------------------------------------------------------------
// The dispatcher's groups of the other level-wide objects (pending), in
// the order of their rows.

void update_streaks(Frames& frames);
void update_deathblocks(Frames& frames);
void update_blinkers(Frames& frames);
void update_warning_pops(Frames& frames);
void update_screen_flashes(Frames& frames);
void update_speech_pointers(Frames& frames);
void update_pop_ins(Frames& frames);
void update_fireflies(Frames& frames);
void follow_marked_npc(Frames& frames, Sprite& marker);
void update_npc_pulse_markers(Frames& frames);
void update_beepers(Frames& frames);
void update_beeper_rotors(Frames& frames);
void update_fire_bombs(Frames& frames);
void update_pulse_bombs(Frames& frames);
void update_arm_tips(Frames& frames);
void update_stretch_beams(Frames& frames);
void update_ray_probes(Frames& frames);
void update_goo_spit(Frames& frames, Sprite& spit);
void update_thrown_debris(Frames& frames);
void update_deflect_flash(Frames& frames, Sprite& flash);
void update_drop_pod(Frames& frames, Sprite& pod);
void update_expiring_markers(Frames& frames);
void update_rotating_lasers(Frames& frames);
void update_pop_in_item(Frames& frames, Sprite& item);
void update_polarity_runners(Frames& frames);
void update_growing_chains(Frames& frames);
void update_shock_bursts(Frames& frames);
void update_glow_emitter(Frames& frames, Sprite& emitter);
void update_bullet(Frames& frames, Sprite& bullet);
void update_grenade(Frames& frames, Sprite& grenade);
void update_mind_boxes(Frames& frames);
void update_arm_claw(Frames& frames, Sprite& claw);
void update_charge_nodes(Frames& frames);
void update_elite_ball(Frames& frames, Sprite& ball);
void update_text_trigger(Frames& frames, Sprite& trigger);
void update_progress_trigger_zones(Frames& frames, Sprite& zone);
void update_dash_trail_markers(Frames& frames);
void update_silver_dash(Frames& frames);
void update_pulsing_glows(Frames& frames);
void spawn_scenery_glows(Frames& frames);
void update_ground_bursts(Frames& frames);
void update_stack_quads(Frames& frames);
void spawn_lamp_light(Frames& frames);
void update_subtractive_lights(Frames& frames);
void keep_player_light(Frames& frames);
void update_exhaust_emitters(Frames& frames);
void update_machine_gauges(Frames& frames, Sprite& gauge);
void update_red_eye_glow_1(Frames& frames);
void update_red_eye_glow_2(Frames& frames);
void update_energy_orbs(Frames& frames);
void update_falling_debris(Frames& frames);
void update_blink_flashes(Frames& frames);
void update_floating_mines(Frames& frames, Sprite& mine);
void update_steam_emitters(Frames& frames);
void update_mother_tree_roots(Frames& frames, Sprite& root);
void update_goop_plants(Frames& frames);
void update_mother_tree_pieces(Frames& frames, Sprite& piece);
void update_falling_fireballs(Frames& frames, Sprite& fireball);
void update_flames(Frames& frames, Sprite& flame);
void update_fire_rings(Frames& frames, Sprite& ring);
void update_sky_strikes(Frames& frames, Sprite& strike);
void update_vortices(Frames& frames);
void update_sparkle_orbs(Frames& frames, Sprite& orb);
void update_thrown_knives(Frames& frames, Sprite& knife);
void update_rpg_rockets(Frames& frames, Sprite& rocket);
void update_swaying_bombs(Frames& frames, Sprite& bomb);
void update_hatch_bombs(Frames& frames, Sprite& bomb);
void update_fading_rays(Frames& frames, Sprite& ray);
void update_red_shots(Frames& frames, Sprite& shot);
void update_fused_grenades(Frames& frames);
