#pragma once
// The services of the shared behaviour of enemies and other characters that the other event directories call.
class Frames;
class Sprite;

// Marks the enemies near the view as active.
void activate_onscreen_enemies(Frames& frames);

// One enemy of a for-each.
void update_each_enemy(Frames& frames, Sprite& npc);

// The common enemy groups and the non-player characters.
void update_enemy_sizes(Frames& frames);
void update_enemy_timers(Frames& frames);
void update_enemy_damage(Frames& frames);
void update_enemy_subtractive(Frames& frames);
void update_npcs(Frames& frames);

// The enemy kinds of every area: on the selections their caller leaves,
// and one armed agent of a for-each.
void update_thrown_explosives(Frames& frames);
void update_skull_bombs(Frames& frames);
void update_armed_agent(Frames& frames, Sprite& npc);
