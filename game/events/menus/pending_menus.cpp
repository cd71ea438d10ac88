// The menu routines are not built yet: each logs that once and does nothing
// else until the menus code replaces it.
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/pending.h"

void bezier_point(Frames& frames) { pending(frames, "bezier_point"); }
void show_achievement_notice(Frames& frames) { pending(frames, "show_achievement_notice"); }
void update_map_screen(Frames& frames) { pending(frames, "update_map_screen"); }
void remove_map_icon_entries(Frames& frames) { pending(frames, "remove_map_icon_entries"); }
void build_map_screen_data_level(Frames& frames) { pending(frames, "build_map_screen_data_level"); }

void update_start_dialogue_steps(Frames& frames) { pending(frames, "update_start_dialogue_steps"); }

// The screens, the ends of leaving and the HUD groups.
void update_map_objective_screen_level(Frames& frames) { pending(frames, "update_map_objective_screen_level"); }
void update_tool_choice_screen_level(Frames& frames) { pending(frames, "update_tool_choice_screen_level"); }
void update_key_items_screen_level(Frames& frames) { pending(frames, "update_key_items_screen_level"); }
void update_statue_screen_level(Frames& frames) { pending(frames, "update_statue_screen_level"); }
void update_lore_wait_level(Frames& frames) { pending(frames, "update_lore_wait_level"); }
void update_tweak_screens_level(Frames& frames) { pending(frames, "update_tweak_screens_level"); }
void update_tweak_notice_level(Frames& frames) { pending(frames, "update_tweak_notice_level"); }
void update_item_notice_level(Frames& frames) { pending(frames, "update_item_notice_level"); }
void update_map_page_level(Frames& frames) { pending(frames, "update_map_page_level"); }
void update_demo_pause_level(Frames& frames) { pending(frames, "update_demo_pause_level"); }
void update_transition_level(Frames& frames) { pending(frames, "update_transition_level"); }
void update_map_objective_screen(Frames& frames) { pending(frames, "update_map_objective_screen"); }
void update_tool_choice_screen(Frames& frames) { pending(frames, "update_tool_choice_screen"); }
void update_key_items_screen(Frames& frames) { pending(frames, "update_key_items_screen"); }
void update_statue_screen(Frames& frames) { pending(frames, "update_statue_screen"); }
void update_lore_wait(Frames& frames) { pending(frames, "update_lore_wait"); }
void update_tweak_screens(Frames& frames) { pending(frames, "update_tweak_screens"); }
void update_tweak_notice(Frames& frames) { pending(frames, "update_tweak_notice"); }
void update_item_notice(Frames& frames) { pending(frames, "update_item_notice"); }
void update_map_page(Frames& frames) { pending(frames, "update_map_page"); }
void update_demo_pause(Frames& frames) { pending(frames, "update_demo_pause"); }
void update_transition(Frames& frames) { pending(frames, "update_transition"); }
void return_to_title_after_pause(Frames& frames) { pending(frames, "return_to_title_after_pause"); }
void finish_demo_switch(Frames& frames) { pending(frames, "finish_demo_switch"); }
void update_boss_bar_items(Frames& frames) { pending(frames, "update_boss_bar_items"); }
void update_hud_item_lists(Frames& frames) { pending(frames, "update_hud_item_lists"); }
void update_hud_hints(Frames& frames) { pending(frames, "update_hud_hints"); }
void finish_transition(Frames& frames) { pending(frames, "finish_transition"); }
