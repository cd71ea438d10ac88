// The HUD routines not built yet: each logs that once and does nothing else
// until the HUD code replaces it.
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/pending.h"

void place_player_meters(Frames& frames) { pending(frames, "place_player_meters"); }
void check_powerup_hint(Frames& frames) { pending(frames, "check_powerup_hint"); }
