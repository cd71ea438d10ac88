// The code of frame "START" (title, menus and saving) is not built yet: each
// routine here logs that once and does nothing else until the title code
// replaces it.
#include "game/events/title/title.h"
#include "game/events/vocabulary/pending.h"

// Steps of the title tick.

// The options page and the binding pages of the title menu.
void build_options_widgets(Frames& frames) { pending(frames, "build_options_widgets"); }
void place_options_widgets(Frames& frames) { pending(frames, "place_options_widgets"); }
void read_options_page_input(Frames& frames) { pending(frames, "read_options_page_input"); }
void update_options_widgets(Frames& frames) { pending(frames, "update_options_widgets"); }
void run_options_page_action(Frames& frames) { pending(frames, "run_options_page_action"); }
void build_binding_page(Frames& frames) { pending(frames, "build_binding_page"); }
void update_binding_page(Frames& frames) { pending(frames, "update_binding_page"); }
void read_binding_page_input(Frames& frames) { pending(frames, "read_binding_page_input"); }
void run_binding_page_action(Frames& frames) { pending(frames, "run_binding_page_action"); }
