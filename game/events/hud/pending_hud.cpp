// Routines of the HUD and dialogue code not built yet: each logs that once
// and does nothing else until the HUD code replaces it.
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/pending.h"

void update_prompt_icons(Frames& frames) { pending(frames, "update_prompt_icons"); }
