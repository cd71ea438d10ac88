// The menu routines are not built yet: each logs that once and does nothing
// else until the menus code replaces it.
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/pending.h"

void update_map_screen(Frames& frames) { pending(frames, "update_map_screen"); }
void remove_map_icon_entries(Frames& frames) { pending(frames, "remove_map_icon_entries"); }

// The screens, the ends of leaving and the HUD groups.
void finish_demo_switch(Frames& frames) { pending(frames, "finish_demo_switch"); }
void hide_hud_for_cutscene(Frames& frames) { pending(frames, "hide_hud_for_cutscene"); }
void show_hud_after_cutscene(Frames& frames) { pending(frames, "show_hud_after_cutscene"); }
