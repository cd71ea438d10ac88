// Placeholders until the code of the player's tools and powers is written:
// each does nothing.
#include "game/events/player_tools/player_tools.h"

void update_tool_pickups(Frames&) {}
void update_charged_specials(Frames&) {}
void update_electric_charge(Frames&) {}
void update_wrench_tool(Frames&) {}
void update_gun_tool(Frames&) {}
void update_sword_tool(Frames&) {}
void update_mina_melee(Frames&) {}
void update_elro3_sword_attack(Frames&) {}
void update_elro3_sword_block(Frames&) {}
void place_object175_on_zone(Frames&, Sprite&) {}
void update_player_animation_state(Frames&) {}
void update_player_hitboxes(Frames&) {}
