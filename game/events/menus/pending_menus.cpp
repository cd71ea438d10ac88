// The menu routines are not written yet: these do nothing until the menus
// code replaces them.
#include "game/events/menus/menus.h"
#include "runtime/value.h"

void bezier_point(Frames&) {}
void show_achievement_notice(Frames&) {}
void update_map_screen(Frames&) {}
void remove_map_icon_entries(Frames&) {}
void add_menu_item(Frames&) {}
void add_prompt_icons_level(Frames&) {}
void build_map_screen_data_level(Frames&) {}

void update_hud_and_menu(Frames&) {}
