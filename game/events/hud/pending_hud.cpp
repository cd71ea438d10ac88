// The HUD routines not built yet: each logs that once and does nothing else
// until the HUD code replaces it.
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/pending.h"

void open_question_box(Frames& frames, Sprite&) { pending(frames, "open_question_box"); }
void move_answer_cursor(Frames& frames) { pending(frames, "move_answer_cursor"); }
void confirm_answer(Frames& frames, Sprite&) { pending(frames, "confirm_answer"); }
void release_box_letters(Frames& frames, Sprite&) { pending(frames, "release_box_letters"); }
