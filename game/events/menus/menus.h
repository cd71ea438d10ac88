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
// Frame "START"'s copy of that root's dialogue, linked-object and panel
// steps (3 to 16), run by the title dispatcher.
void update_start_dialogue_steps(Frames& frames);

// Prompt and hint icons (Object226) by their animation: labels with a
// picture of their own, keyboard keys, and the two sets of controller
// buttons.
inline constexpr const char* kIconAnimationLabel = "Extra";
inline constexpr const char* kIconAnimationKeys = "kb";
inline constexpr const char* kIconAnimationPad = "xb";
inline constexpr const char* kIconAnimationPad2 = "ps";
// The selected icons that are not labels move one column (34 pixels) right,
// beside their labels.
void shift_button_pictures(Frames& frames);
