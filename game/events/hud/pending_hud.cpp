// The HUD and dialogue passes are not written yet: until the code that owns
// them replaces these, they do nothing.
#include "game/events/hud/hud.h"

void build_text_bubble(Frames&) {}
void draw_counter_digit(Frames&) {}

void type_whole_text(Frames&) {}
void count_stack_slots(Frames&) {}
