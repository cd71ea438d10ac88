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

// The wrench's groups under its root, in the order they run.
void update_lift_and_throw(Frames& frames);
void update_ground_pound(Frames& frames);
void update_detonator(Frames& frames);
void update_wrench_moves(Frames& frames);
void update_tumble(Frames& frames);
// The groups of the wrench's moves after its attack.
void update_swing_and_hang(Frames& frames);
void update_bolt_wrenching(Frames& frames);
void update_wrench_spin(Frames& frames);
void update_rail_travel(Frames& frames);
