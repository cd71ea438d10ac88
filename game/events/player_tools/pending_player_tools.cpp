// Placeholders until the code of the player's tools and powers is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/player_tools/player_tools.h"
#include "game/events/vocabulary/pending.h"

void update_charged_specials(Frames& frames) { pending(frames, "update_charged_specials"); }
void update_electric_charge(Frames& frames) { pending(frames, "update_electric_charge"); }
void update_gun_tool(Frames& frames) { pending(frames, "update_gun_tool"); }
void update_sword_tool(Frames& frames) { pending(frames, "update_sword_tool"); }
void update_shotgun_melee(Frames& frames) { pending(frames, "update_shotgun_melee"); }
void update_sword_attack(Frames& frames) { pending(frames, "update_sword_attack"); }
void update_sword_block(Frames& frames) { pending(frames, "update_sword_block"); }
void update_player_animation_state(Frames& frames) { pending(frames, "update_player_animation_state"); }
void update_lift_and_throw(Frames& frames) { pending(frames, "update_lift_and_throw"); }
void update_ground_pound(Frames& frames) { pending(frames, "update_ground_pound"); }
void update_tumble(Frames& frames) { pending(frames, "update_tumble"); }
void update_swing_and_hang(Frames& frames) { pending(frames, "update_swing_and_hang"); }
void update_bolt_wrenching(Frames& frames) { pending(frames, "update_bolt_wrenching"); }
void update_wrench_spin(Frames& frames) { pending(frames, "update_wrench_spin"); }
void update_rail_travel(Frames& frames) { pending(frames, "update_rail_travel"); }
