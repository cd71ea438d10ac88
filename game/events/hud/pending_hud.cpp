// The HUD routines not built yet: each logs that once and does nothing else
// until the HUD code replaces it.
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/pending.h"

void open_question_box(Frames& frames, Sprite&) { pending(frames, "open_question_box"); }
void move_answer_cursor(Frames& frames) { pending(frames, "move_answer_cursor"); }
void confirm_answer(Frames& frames, Sprite&) { pending(frames, "confirm_answer"); }
void release_box_letters(Frames& frames, Sprite&) { pending(frames, "release_box_letters"); }
void create_letterbox_bars(Frames& frames) { pending(frames, "create_letterbox_bars"); }
void update_letterbox_bars(Frames& frames) { pending(frames, "update_letterbox_bars"); }
void create_topleft_hud(Frames& frames) { pending(frames, "create_topleft_hud"); }
void create_hud_menu_items(Frames& frames) { pending(frames, "create_hud_menu_items"); }
void init_topleft_hud_keys(Frames& frames) { pending(frames, "init_topleft_hud_keys"); }
void update_topleft_hud(Frames& frames) { pending(frames, "update_topleft_hud"); }
void update_stack_slot_hud(Frames& frames) { pending(frames, "update_stack_slot_hud"); }
void close_all_texts(Frames& frames) { pending(frames, "close_all_texts"); }
void place_player_meters(Frames& frames) { pending(frames, "place_player_meters"); }
void check_powerup_hint(Frames& frames) { pending(frames, "check_powerup_hint"); }
