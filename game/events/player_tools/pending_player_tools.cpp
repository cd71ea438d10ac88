// Placeholders until the code of the player's tools and powers is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/player_tools/player_tools.h"
#include "game/events/vocabulary/pending.h"

void update_charged_specials(Frames& frames) { pending(frames, "update_charged_specials"); }
void update_electric_charge(Frames& frames) { pending(frames, "update_electric_charge"); }
