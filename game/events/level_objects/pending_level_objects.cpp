// The groups of the level-wide objects and the effect emitters that are
// not built yet. Each logs that once and does nothing else until the code
// that owns it replaces it here: the dispatcher groups not built yet.
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/vocabulary/pending.h"

void update_progress_trigger_zones(Frames& frames, Sprite&) { pending(frames, "update_progress_trigger_zones"); }
void update_machine_gauges(Frames& frames, Sprite&) { pending(frames, "update_machine_gauges"); }
void update_energy_orbs(Frames& frames) { pending(frames, "update_energy_orbs"); }
void update_mother_tree_roots(Frames& frames, Sprite&) { pending(frames, "update_mother_tree_roots"); }
void update_goop_plants(Frames& frames) { pending(frames, "update_goop_plants"); }
void update_mother_tree_pieces(Frames& frames, Sprite&) { pending(frames, "update_mother_tree_pieces"); }
void update_vortices(Frames& frames) { pending(frames, "update_vortices"); }
void update_sparkle_orbs(Frames& frames, Sprite&) { pending(frames, "update_sparkle_orbs"); }
void update_thrown_knives(Frames& frames, Sprite&) { pending(frames, "update_thrown_knives"); }
void update_rpg_rockets(Frames& frames, Sprite&) { pending(frames, "update_rpg_rockets"); }
void update_swaying_bombs(Frames& frames, Sprite&) { pending(frames, "update_swaying_bombs"); }
void update_hatch_bombs(Frames& frames, Sprite&) { pending(frames, "update_hatch_bombs"); }
void update_fading_rays(Frames& frames, Sprite&) { pending(frames, "update_fading_rays"); }
void update_red_shots(Frames& frames, Sprite&) { pending(frames, "update_red_shots"); }
void update_fused_grenades(Frames& frames) { pending(frames, "update_fused_grenades"); }
