// The player's features known only by their names or their effects: each
// runs where the feature would, leaves the keys and values that other code
// reads as they are, and logs once that it is not built yet.
#include "game/events/player_movement/player_movement.h"
#include "game/events/vocabulary/pending.h"

void update_player_ledges(Frames& frames) { pending(frames, "update_player_ledges"); }
void update_player_wall_moves(Frames& frames) { pending(frames, "update_player_wall_moves"); }
void update_player_swimming(Frames& frames) { pending(frames, "update_player_swimming"); }
void update_player_ladders(Frames& frames) { pending(frames, "update_player_ladders"); }
void update_player_double_jump(Frames& frames) { pending(frames, "update_player_double_jump"); }
void update_player_terrain(Frames& frames) { pending(frames, "update_player_terrain"); }
void update_player_carrying(Frames& frames) { pending(frames, "update_player_carrying"); }
void open_padlocks(Frames& frames) { pending(frames, "open_padlocks"); }
void start_talk(Frames& frames) { pending(frames, "start_talk"); }
void shock_player(Frames& frames) { pending(frames, "shock_player"); }
void spend_spare_stack_slot(Frames& frames) { pending(frames, "spend_spare_stack_slot"); }
void mark_swap_start_points(Frames& frames) { pending(frames, "mark_swap_start_points"); }
void spawn_door_overlay(Frames& frames) { pending(frames, "spawn_door_overlay"); }
void update_moon_gravity(Frames& frames) { pending(frames, "update_moon_gravity"); }
void update_roulette_timers(Frames& frames) { pending(frames, "update_roulette_timers"); }
