// Placeholders until the code of the player's tools and powers is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/player_tools/player_tools.h"
#include "game/events/vocabulary/pending.h"

void update_tool_pickups(Frames& frames) { pending(frames, "update_tool_pickups"); }
void update_charged_specials(Frames& frames) { pending(frames, "update_charged_specials"); }
void update_electric_charge(Frames& frames) { pending(frames, "update_electric_charge"); }
void update_wrench_tool(Frames& frames) { pending(frames, "update_wrench_tool"); }
void update_gun_tool(Frames& frames) { pending(frames, "update_gun_tool"); }
void update_sword_tool(Frames& frames) { pending(frames, "update_sword_tool"); }
void update_mina_melee(Frames& frames) { pending(frames, "update_mina_melee"); }
void update_elro3_sword_attack(Frames& frames) { pending(frames, "update_elro3_sword_attack"); }
void update_elro3_sword_block(Frames& frames) { pending(frames, "update_elro3_sword_block"); }
void place_object175_on_zone(Frames& frames, Sprite&) { pending(frames, "place_object175_on_zone"); }
void update_player_animation_state(Frames& frames) { pending(frames, "update_player_animation_state"); }
void update_player_hitboxes(Frames& frames) { pending(frames, "update_player_hitboxes"); }
