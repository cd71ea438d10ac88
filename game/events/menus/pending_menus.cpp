// Placeholders until the code of the in-game menus is written: each does
// nothing, except format_number, which only ever forwards to the runtime's
// number text.
#include "game/events/menus/menus.h"

#include "runtime/value.h"

void update_hud_and_menu(Frames&) {}
std::string format_number(double x) { return number_to_string(x); }
