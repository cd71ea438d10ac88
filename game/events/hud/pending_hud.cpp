// The HUD routines not built yet: each logs that once and does nothing else
// until the HUD code replaces it.
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/pending.h"

void place_player_meters(Frames& frames) { pending(frames, "place_player_meters"); }
void check_powerup_hint(Frames& frames) { pending(frames, "check_powerup_hint"); }
void choose_next_bullet(Frames& frames) { pending(frames, "choose_next_bullet"); }
void update_powerup_hint(Frames& frames) { pending(frames, "update_powerup_hint"); }
void update_moon_timer(Frames& frames) { pending(frames, "update_moon_timer"); }
void update_feet_meter(Frames& frames) { pending(frames, "update_feet_meter"); }
void redden_feet_meter(Frames& frames) { pending(frames, "redden_feet_meter"); }
