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
void update_mina_melee(Frames& frames);
void update_elro3_sword_attack(Frames& frames);
void update_elro3_sword_block(Frames& frames);

// One zone object (`Object162`) of a for-each.
void place_object175_on_zone(Frames& frames, Sprite& zone);

// The player sprite's animation states and hit-box objects.
void update_player_animation_state(Frames& frames);
void update_player_hitboxes(Frames& frames);
