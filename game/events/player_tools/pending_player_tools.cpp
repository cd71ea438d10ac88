// Placeholders until the code of the player's tools and powers is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/player_tools/player_tools.h"
#include "game/events/vocabulary/pending.h"

void update_charged_specials(Frames& frames) { pending(frames, "update_charged_specials"); }
void update_electric_charge(Frames& frames) { pending(frames, "update_electric_charge"); }
void stomp_npcs(Frames& frames) { pending(frames, "stomp_npcs"); }
void update_stomp_bounce(Frames& frames) { pending(frames, "update_stomp_bounce"); }
void update_dash(Frames& frames) { pending(frames, "update_dash"); }
void update_tumble(Frames& frames) { pending(frames, "update_tumble"); }
void update_bolt_wrenching(Frames& frames) { pending(frames, "update_bolt_wrenching"); }
void update_wrench_spin(Frames& frames) { pending(frames, "update_wrench_spin"); }
void update_rail_travel(Frames& frames) { pending(frames, "update_rail_travel"); }
