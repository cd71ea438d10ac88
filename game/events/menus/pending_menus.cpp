// The menu routines are not built yet: each logs that once and does nothing
// else until the menus code replaces it.
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/pending.h"

void bezier_point(Frames& frames) { pending(frames, "bezier_point"); }
void show_achievement_notice(Frames& frames) { pending(frames, "show_achievement_notice"); }
void update_map_screen(Frames& frames) { pending(frames, "update_map_screen"); }
void remove_map_icon_entries(Frames& frames) { pending(frames, "remove_map_icon_entries"); }
void add_menu_item(Frames& frames) { pending(frames, "add_menu_item"); }
void add_prompt_icons_level(Frames& frames) { pending(frames, "add_prompt_icons_level"); }
void build_map_screen_data_level(Frames& frames) { pending(frames, "build_map_screen_data_level"); }

void update_hud_and_menu(Frames& frames) { pending(frames, "update_hud_and_menu"); }
