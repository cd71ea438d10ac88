// The groups of the level-wide objects and the effect emitters that are
// not built yet. Each logs that once and does nothing else until the code
// that owns it replaces it here: the dispatcher groups not built yet.
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/vocabulary/pending.h"

void update_streaks(Frames& frames) { pending(frames, "update_streaks"); }
void update_deathblocks(Frames& frames) { pending(frames, "update_deathblocks"); }
void update_blinkers(Frames& frames) { pending(frames, "update_blinkers"); }
void update_warning_pops(Frames& frames) { pending(frames, "update_warning_pops"); }
void update_screen_flashes(Frames& frames) { pending(frames, "update_screen_flashes"); }
void update_pop_ins(Frames& frames) { pending(frames, "update_pop_ins"); }
void update_fireflies(Frames& frames) { pending(frames, "update_fireflies"); }
void follow_marked_npc(Frames& frames, Sprite&) { pending(frames, "follow_marked_npc"); }
void update_npc_pulse_markers(Frames& frames) { pending(frames, "update_npc_pulse_markers"); }
void update_ray_probes(Frames& frames) { pending(frames, "update_ray_probes"); }
void update_rotating_lasers(Frames& frames) { pending(frames, "update_rotating_lasers"); }
void update_dash_trail_markers(Frames& frames) { pending(frames, "update_dash_trail_markers"); }
void update_silver_dash(Frames& frames) { pending(frames, "update_silver_dash"); }
void update_pulsing_glows(Frames& frames) { pending(frames, "update_pulsing_glows"); }
void spawn_scenery_glows(Frames& frames) { pending(frames, "spawn_scenery_glows"); }
void update_exhaust_emitters(Frames& frames) { pending(frames, "update_exhaust_emitters"); }
void update_red_eye_glow_1(Frames& frames) { pending(frames, "update_red_eye_glow_1"); }
void update_red_eye_glow_2(Frames& frames) { pending(frames, "update_red_eye_glow_2"); }
void update_falling_debris(Frames& frames) { pending(frames, "update_falling_debris"); }
void update_blink_flashes(Frames& frames) { pending(frames, "update_blink_flashes"); }
void update_steam_emitters(Frames& frames) { pending(frames, "update_steam_emitters"); }
