// The HUD routines are not written yet: these do nothing until the HUD
// code replaces them.
#include "game/events/hud/hud.h"

void type_whole_text(Frames&) {}
void count_stack_slots(Frames&) {}
