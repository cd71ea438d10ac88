#pragma once
#include <string>
// What the event code of the in-game menus offers the other directories.
class Frames;

// The quadratic Bezier point at t = number 1 of the control points in
// numbers 2 to 7, into the working keys "bezierx" and "beziery".
void bezier_point(Frames& frames);
// The notice of the achievement named by string 1.
void show_achievement_notice(Frames& frames);
// The small map window around the player's map cell.
void update_map_screen(Frames& frames);
// Takes the entries equal to string 1 out of the icon list kept in global
// Value 24 and writes the rest back to progress "map_icons".
void remove_map_icon_entries(Frames& frames);
// The pause menu's items and its four button prompts on layer 8.
void add_menu_item(Frames& frames);
void add_prompt_icons_level(Frames& frames);
// Frame "Level"'s copy of the map-screen data builder.
void build_map_screen_data_level(Frames& frames);

// The HUD, dialogue box and pause menu, one tick.
void update_hud_and_menu(Frames& frames);
