// Placeholders until the code of the encounters of the stronghold and the city is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/vocabulary/pending.h"

void animate_mother_knockdown(Frames& frames) { pending(frames, "animate_mother_knockdown"); }
void animate_mother_remount(Frames& frames) { pending(frames, "animate_mother_remount"); }
void update_mother_rider(Frames& frames) { pending(frames, "update_mother_rider"); }
void update_mother_boss_bar(Frames& frames) { pending(frames, "update_mother_boss_bar"); }
void update_mother_head_bar(Frames& frames) { pending(frames, "update_mother_head_bar"); }
void start_mother_defeat(Frames& frames) { pending(frames, "start_mother_defeat"); }
void run_mother_defeat(Frames& frames) { pending(frames, "run_mother_defeat"); }
void update_city_rocks(Frames& frames) { pending(frames, "update_city_rocks"); }
void run_mother_allies(Frames& frames) { pending(frames, "run_mother_allies"); }
