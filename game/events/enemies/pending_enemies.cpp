// Placeholders until the code of the shared behaviour of enemies and other characters is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/pending.h"

void update_enemy_sizes(Frames& frames) { pending(frames, "update_enemy_sizes"); }
void update_enemy_timers(Frames& frames) { pending(frames, "update_enemy_timers"); }
void update_enemy_subtractive(Frames& frames) { pending(frames, "update_enemy_subtractive"); }
void update_thrown_explosives(Frames& frames) { pending(frames, "update_thrown_explosives"); }
void update_skull_bombs(Frames& frames) { pending(frames, "update_skull_bombs"); }
void update_armed_agent(Frames& frames, Sprite&) { pending(frames, "update_armed_agent"); }
