// The code of frame "START" (title, menus and saving) is not built yet: each
// routine here logs that once and does nothing else until the title code
// replaces it.
#include "game/events/title/title.h"
#include "game/events/vocabulary/pending.h"

// Steps of the title tick.
void update_title_menu(Frames& frames) { pending(frames, "update_title_menu"); }

// Routine bodies shared with frame "Level".
void save_area_map_status(Frames& frames) { pending(frames, "save_area_map_status"); }

// The frame's save writer.
void write_save_game(Frames& frames) { pending(frames, "write_save_game"); }

// Services of frame "START" that frame "Level" runs.
void store_save_summary(Frames& frames) { pending(frames, "store_save_summary"); }
void append_collection_row(Frames& frames) { pending(frames, "append_collection_row"); }
void store_global_objects_layer(Frames& frames) { pending(frames, "store_global_objects_layer"); }
