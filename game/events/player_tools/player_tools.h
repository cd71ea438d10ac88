#pragma once
// The services of the player's tools and powers that the other event directories call.
class Frames;
class Sprite;

// The tool-pickup, charged-special and electric-charge groups.
void update_tool_pickups(Frames& frames);
void update_charged_specials(Frames& frames);
void update_electric_charge(Frames& frames);

// The tool group of the character being played.
void update_wrench_tool(Frames& frames);
void update_gun_tool(Frames& frames);
void update_sword_tool(Frames& frames);

// The companions' attacks, on the selections their caller leaves.
void update_shotgun_melee(Frames& frames);
void update_sword_attack(Frames& frames);
void update_sword_block(Frames& frames);

// One zone object (`Object162`) of a for-each.
void carry_attached_objects(Frames& frames, Sprite& zone);

// The player sprite's animation states and hit-box objects.
void update_player_animation_state(Frames& frames);
void update_hitbox_lifetimes(Frames& frames);
// The animations of the other two characters, on the selection of their
// played instances.
void animate_shotgun_character(Frames& frames);
void animate_sword_character(Frames& frames);

// The wrench's groups under its root, in the order they run.
void update_lift_and_throw(Frames& frames);
void update_ground_pound(Frames& frames);
void update_detonator(Frames& frames);
void update_wrench_moves(Frames& frames);
void update_tumble(Frames& frames);
// The enemy stomps, the stomp bounce and the dash, run by the ground-pound
// group.
void stomp_npcs(Frames& frames);
void update_stomp_bounce(Frames& frames);
void update_dash(Frames& frames);
// The groups of the wrench's moves after its attack.
void update_swing_and_hang(Frames& frames);
void update_bolt_wrenching(Frames& frames);
void update_wrench_spin(Frames& frames);
void update_rail_travel(Frames& frames);
// The floors of a broken block (Object246 linked by its id) go with it.
void remove_block_floor(Frames& frames, const Sprite& block);
// The powered rail run, run by the hang travel while the player runs along
// a rail: the speed's ramp, the run along the bars, the glows' pulse (one
// glow) and the charged pose (the first active bar's angle in global value
// 0).
void ramp_rail_speed(Frames& frames);
void update_powered_rail(Frames& frames);
void pulse_rail_glow(Sprite& glow);
void pose_powered_run(Frames& frames);
// Lets go of a grabbed hang point: the controller back at its kept
// position, the point's mark cleared.
void cancel_wrench_grab(Frames& frames);
