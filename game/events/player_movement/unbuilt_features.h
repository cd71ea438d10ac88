#pragma once
// The player's features known only by their names or their effects. Each
// runs where the feature would, leaves the keys and values that other code
// reads as they are, and logs "<name> not implemented" the first time it runs.
#include <string_view>

class Frames;

void log_not_implemented_once(std::string_view name);
// Whether the line of that name has been logged in this process.
bool not_implemented_logged(std::string_view name);

// Movement: ledge hang and drop, wall cling and slide, swimming and
// drowning, ladders, the double jump, slopes and terrain.
void update_player_ledges(Frames& frames);
void update_player_wall_moves(Frames& frames);
void update_player_swimming(Frames& frames);
void update_player_ladders(Frames& frames);
void update_player_double_jump(Frames& frames);
void update_player_terrain(Frames& frames);
// World: carrying the royal ("move1" 52), opening padlocks, talking.
void update_player_carrying(Frames& frames);
void open_padlocks(Frames& frames);
void start_talk(Frames& frames);
// Damage: the trap's shock and the spare stack slot.
void shock_player(Frames& frames);
void spend_spare_stack_slot(Frames& frames);
// Pictures: the swap's start markers, the statue's flash, the walk-in
// door's screen overlay.
void mark_swap_start_points(Frames& frames);
void show_statue_flash(Frames& frames);
void spawn_door_overlay(Frames& frames);
