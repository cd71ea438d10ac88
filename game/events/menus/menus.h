#pragma once
#include <string>

#include "game/definitions/values/object220.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/vocabulary.h"
// What the event code of the in-game menus offers the other directories.
class Frames;
class Sprite;

// A menu item: a HUD item of the menus' live kind.
inline bool live_menu_item(const FrameObject& o) { return value(o, kHudItemKind) == kMenuItemLive; }
// The menu's cursor among the menu items.
inline bool menu_cursor(const FrameObject& o) {
    return live_menu_item(o) && value(o, kMenuItemSpeed) == kMenuItemCursor;
}
// The screen the menus are asked to show: the working key "newpause".
inline double new_pause_screen(Frames& frames) { return working(frames).number(kNewPause); }
// The number in a cell of a menu's table.
inline double table_number(Array& table, int column, int row) { return table.get_2d(column, row).get_number(); }

// The quadratic Bezier point at t = number 1 of the control points in
// numbers 2 to 7, into the working keys "bezierx" and "beziery".
void bezier_point(Frames& frames);
// The notice of the achievement named by string 1, frame "Level"'s entry
// of the one body (run through run_show_achievement_notice); frame
// "START"'s, its routine entry, which runs it only while START's
// shared-routine flag is set, and its thunk.
void show_achievement_notice(Frames& frames);
void show_achievement_notice_start(Frames& frames);
void run_show_text_bubble(Frames& frames);
inline constexpr Routine kShowTextBubble{run_show_text_bubble, 0};
// String 1 names the achievement.
inline void call_show_achievement_notice_start(Frames& f, const std::string& name) {
    call_routine(f, kShowTextBubble, name);
}
// An earned achievement told to the platform object (Object16).
void report_achievement(Frames& frames, const std::string& id);
// The small map window around the player's map cell.
void update_map_screen(Frames& frames);
// Takes the entries equal to string 1 out of the icon list kept in global
// Value 24 and writes the rest back to progress "map_icons".
void remove_map_icon_entries(Frames& frames);
// A menu item (Object220) from the routine parameters: string 1 the layer
// name, numbers 2 and 3 its place from the reference object, 4 its frame,
// 5 to 12 its speed, directions, target, finish, second movement, start
// width and delay; and frame "START"'s routine entry, which makes it only
// while a menu copy of the title runs (start_menu_entries_open).
void add_menu_item(Frames& frames);
void run_add_menu_item(Frames& frames);
inline constexpr Routine kAddMenuItem{run_add_menu_item, 12};
// (layer name, x and y from the reference object, frame, speed, direction
// x and y, target, finish, second, start width, delay)
inline void call_add_menu_item(Frames& f, const std::string& layer, double x, double y, double frame, double speed,
                               double dir_x, double dir_y, double target, double finish, double second,
                               double start_width, double delay) {
    call_routine(f, kAddMenuItem, layer, x, y, frame, speed, dir_x, dir_y, target, finish, second, start_width, delay);
}
// The four button prompts of a screen on the copy's layer, counting in
// global value 43 (frame "Level": layer 8).
void make_prompt_icons(Frames& frames, int layer);
void add_prompt_icons_level(Frames& frames);
// Frame "START"'s: only while "stop_nodebug" is absent, for a screen open
// over the title ("menu" 3, "menuuu" absent) or one closing.
void add_prompt_icons(Frames& frames);
// A screen's backdrop on the layer, tinted, unless one is open already.
void open_menu_backdrop(Frames& frames, int layer, int red, int green, int blue);
// Widens the map bounds ("mapx1" ... "mapy2", set only) by the map piece's
// position.
void extend_map_bounds(Frames& frames, const Sprite& piece);
// The map-screen data (map_screen_data.cpp): the current area's map as
// invisible map pieces (Object259) on the layer given (frame "START" builds
// on its "HUD" layer), and the listed and explored counters in row 101 of
// the exploration table.
void build_map_screen_data(Frames& frames);
void build_map_screen_data_on(Frames& frames, int layer);
void run_build_map_screen_data_start(Frames& frames);
// Global value 43 becomes 1 when the area's loot has been counted already.
void mark_area_loots_known(Frames& frames);
// Areas "wood" and "isi" hold two loot pieces more than their loot cells.
void add_extra_area_loots(Frames& frames);
// Frame "Level"'s copy of the map-screen data builder.
void build_map_screen_data_level(Frames& frames);

// The HUD, dialogue box and pause menu, one tick.
void update_hud_and_menu(Frames& frames);
// Its HUD groups are the HUD's own (hud_head.cpp). That root's dialogue,
// linked-text and panel steps, and frame "START"'s copy of them, run by the
// title dispatcher: one body, the frame's flags, box group and text layer.
void update_level_dialogue_steps(Frames& frames);
void update_start_dialogue_steps(Frames& frames);


// The menu group's copies: frame "Level"'s pause menu, and frame
// "START"'s copy A (a screen open over the title) and copy B (closing).
void update_pause_menu(Frames& frames);
void update_start_menus_a(Frames& frames);
void update_start_menus_b(Frames& frames);
// The title menu's state ("menu") while a screen of these menus is open over
// the title: copy A runs.
inline constexpr double kTitleMenuSubMenu = 3;
// Frame "START"'s routine entries of the menu steps run only while the
// title runs its groups ("stop_nodebug" absent) and one of its menu copies
// runs: a screen open over the title (copy A) or one closing (copy B).
bool start_menu_entries_open(Frames& frames);

// Steps of the menu group (each copy passes its context).
struct MenuFrame;
void move_menu_items(Frames& frames, const MenuFrame& menu);
void ease_menu_item_sizes(Frames& frames);
void bob_menu_cursors(Frames& frames);
void fade_menu_items(Frames& frames);
void handle_menu_choice(Frames& frames, const MenuFrame& menu);
void move_yes_no_box(Frames& frames, const MenuFrame& menu);
void update_pause_exit(Frames& frames, const MenuFrame& menu);
void finish_pause_exit(Frames& frames, const MenuFrame& menu);
void fade_pause_backdrop(Frames& frames, const MenuFrame& menu);
void reset_pause_menu(Frames& frames);
void slide_out_pause_items(Frames& frames);
void remove_elevator_markers(Frames& frames);
// The ends of leaving the pause when the run was asked to end (global value
// 75 at 2): frame "Level" goes back to the title frame; frame "START"'s
// stays, the build switch back at the demo build and developer mode on.
void return_to_title_after_pause(Frames& frames);
void finish_demo_switch(Frames& frames);
void update_menu_backdrop(Frames& frames);
void update_pause_hints(Frames& frames);
// A label eases back to twice its image size, as menu items do.
void grow_menu_label(Sprite& label);
// The quit question of the pause tabs (sub-menus 21 to 25), both frames,
// and its cursor on the no or yes label.
void update_quit_question(Frames& frames);
// The yes/no box and its two labels, made by the screens that ask, on the
// frame's layer (5 in frame "START", 8 in frame "Level").
void add_yes_no_box(Frames& frames, int layer);
// The cursors at the highlighted answer label of the kind (Object212,
// kHelpSignIndex the answer: 0 no, 1 yes).
void place_choice_cursor_on_option(Frames& frames, double kind);

// The save-slot screen of frame "START" (over the title, or in play) and of
// frame "Level" (also known as the save menu), one screen with each frame's
// context; and its steps that work on one row, panel, badge, display or
// marker.
void update_save_slot_screen(Frames& frames);
void update_save_slot_screen_level(Frames& frames);
void update_save_menu(Frames& frames);
// The row of the view a menu screen's title (kMenuTitleTag) stands on,
// centred across.
inline constexpr double kMenuTitleY = 76;
// The tweak screens' row pitch: row k lies k pitches below the first, and
// their list scrolls by whole pitches, so a row laid out is the row the
// controller moves.
inline constexpr double kTweakRowStep = 50;
// The save-slot screen's number ("newpause", the pause global).
inline constexpr double kSaveSlotScreen = 17;
// The stack-slot screen's number: the first of the two tweak screens, the
// one the statue screen opens.
inline constexpr double kStackSlotScreen = 10;
class Sprite;
void set_slot_row_looks(Frames& frames, Sprite& row);
void mark_new_game_plus_rows(Frames& frames, Sprite& row);
void place_save_slot_badges(Frames& frames, const Sprite& panel);
void place_save_slot_counters(Frames& frames, const Sprite& panel);
void show_new_game_plus_label(Frames& frames, Sprite& badge);
void init_slot_number_display(Frames& frames, Sprite& display);
void update_slot_numbers(Frames& frames);
void add_slot_fill_marker(Frames& frames, Sprite& row);
void init_slot_fill_marker(Frames& frames, const Sprite& row, Sprite& marker);
void apply_overwrite_answer(Frames& frames);
// While the screen asks ("whatmenu" = asking) and a yes/no box exists:
// the answer labels of the kind shown on it, the highlighted one lit and
// animated, the other grey.
void update_yes_no_labels(Frames& frames, double kind, double asking);

// The screens of both frames.
void update_map_objective_screen_level(Frames& frames);
void update_tool_choice_screen_level(Frames& frames);
void update_key_items_screen_level(Frames& frames);
void update_statue_screen_level(Frames& frames);
void update_save_slot_screen_level(Frames& frames);
void update_tweak_screens_level(Frames& frames);
void update_pause_map(Frames& frames);
void update_map_objective_screen(Frames& frames);
void update_tool_choice_screen(Frames& frames);
void update_key_items_screen(Frames& frames);
void update_statue_screen(Frames& frames);
void update_save_slot_screen(Frames& frames);
void update_tweaks_screen_a(Frames& frames);
void update_map_page(Frames& frames);
// The HUD groups of frame "Level".
void update_hud(Frames& frames);
void update_boss_bar_items(Frames& frames);
void update_hud_item_lists(Frames& frames);
void update_hud_hints(Frames& frames);
// The HUD pieces hidden while a scene runs and shown again once it ends.
void hide_hud_for_cutscene(Frames& frames);
void show_hud_after_cutscene(Frames& frames);

// The statue screen's cursor, a screw beside the highlighted option's label.
void place_statue_cursor(Frames& frames, Sprite& cursor);

// The tweak screens' steps that both frames share: a slot's tweak icon on
// its slot frame; the component counters below 10 shown with a leading
// zero; and, as the screen closes, the roulette started, kept or stopped
// by whether a stack slot holds the roulette tweak (global value 11, the
// stack-slot query's answer).
void place_stack_slot_icons(Sprite& icon, const Sprite& frame);
void flag_one_digit_counters(Frames& frames);
void update_roulette_on_close(Frames& frames, const MenuFrame& menu);
// Moves the tweak screens' component icon of number 1 to (number 2 - 26,
// number 3 + 2).
void place_component_icon(Frames& frames);
// Whether both frames' entries of that move run it: only on a tweak screen
// built to clock 10 and not closing.
bool component_icons_movable(Frames& frames);
// Frame "Level"'s entries of the tweak screens' root and its steps: the
// root (the same as update_tweak_screens_level), its set-up, its build, the
// list building, the slot and component boxes, and the roulette on close.
void update_tweak_screen(Frames& frames);
void open_tweak_screen(Frames& frames);
void build_tweak_screen(Frames& frames);
void build_tweak_lists(Frames& frames);
void update_tweak_screen_boxes(Frames& frames);
void update_roulette_mode(Frames& frames);
// The tweak screens' controller each tick from build clock 30, and its
// steps that frame "Level" names: the cursor under the highlighted slot;
// the list window (labels, icons and counter digits outside it hidden;
// frame "START" calls it clip_tweak_list); the rows whose every copy is worn, or that cannot be made, dimmed; the
// arrows on the sides where rows lie outside the window; the yes/no box
// shown while crafting asks.
struct MenuFrame;
void update_tweak_controls(Frames& frames, const MenuFrame& menu);
void place_cursor_on_stack_slot(Frames& frames);
void update_tweak_list_rows(Frames& frames);
void clip_tweak_list(Frames& frames);
void update_recipe_row_flags(Frames& frames);
void show_scroll_arrows(Frames& frames);
void show_yes_no_box_state(Frames& frames);
// The arrows bob, then show on the sides where rows lie outside the window.
void update_list_arrows(Frames& frames);
// The controller's entries by frame, each on the copy's context: frame
// "START"'s copy A (the controller, the slot row, the list stage, the
// crafting question) and frame "Level"'s (the controller, the list stage,
// the choice of the tweak to make).
void update_tweaks_controls_a(Frames& frames);
void update_slot_choice_a(Frames& frames);
void update_tweak_list_a(Frames& frames);
void update_craft_confirm_a(Frames& frames);
void update_tweak_screen_choices(Frames& frames);
void update_tweak_list_choice(Frames& frames);
void choose_recipe(Frames& frames);
// The crafting screen's steps that frame "Level" names: the description
// taken down; each component counter under its icon; the cursor sideways
// on the highlighted answer marker; one recipe column (global value 3,
// 1 to 4) of the made tweak (global value 0) taking one of its component
// from the collection; the owned copies of tweaks 2 to 15 into global
// value 43; the answer markers shown on the yes/no box while it asks.
void dismiss_description(Frames& frames);
void place_component_counters(Frames& frames);
void place_confirm_cursor(Frames& frames);
void consume_recipe_component(Frames& frames);
void sum_owned_tweaks(Frames& frames);
void update_yes_no_markers(Frames& frames);

// The notice screens, each with frame "START"'s and frame "Level"'s entry
// of its one body: the item notice (13), the save notice (19), the tweak
// lore page (27) and the demo's pause picture (37).
void update_item_notice(Frames& frames);
void update_item_notice_level(Frames& frames);
void update_save_notice(Frames& frames);
void update_save_notice_level(Frames& frames);
void update_tweak_lore(Frames& frames);
void update_tweak_lore_level(Frames& frames);
void update_demo_pause(Frames& frames);
void update_demo_pause_level(Frames& frames);

// The screen transition ("newpause" 99), frame "START"'s and frame
// "Level"'s entries of its one body (menu_frame.h), and its release, which
// lets the cover open once the waiting code has removed "newpause".
void update_transition(Frames& frames);
void update_transition_level(Frames& frames);
void release_transition(Frames& frames);
