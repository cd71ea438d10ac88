// Placeholders until the code of the encounters of the stronghold and the city is written:
// each logs once that it is not built yet and does nothing else.
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/vocabulary/pending.h"

void run_cityone_encounters(Frames& frames) { pending(frames, "run_cityone_encounters"); }
void run_concern_rushers(Frames& frames) { pending(frames, "run_concern_rushers"); }
void run_concern_shooters(Frames& frames) { pending(frames, "run_concern_shooters"); }
void run_concern_throwers(Frames& frames) { pending(frames, "run_concern_throwers"); }
void run_concern_grenadiers(Frames& frames) { pending(frames, "run_concern_grenadiers"); }
