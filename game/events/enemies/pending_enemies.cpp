// Placeholders until the code of the shared behaviour of enemies and other characters is written:
// each does nothing.
#include "game/events/enemies/enemies.h"

void update_enemy_sizes(Frames&) {}
void update_enemy_timers(Frames&) {}
void update_enemy_damage(Frames&) {}
void update_enemy_subtractive(Frames&) {}
void update_thrown_explosives(Frames&) {}
void update_skull_bombs(Frames&) {}
void update_armed_agent(Frames&, Sprite&) {}
