// The children of update_level_mechanics whose mechanics are not built yet.
// Each logs that once and does nothing else until the code of its mechanic
// replaces it here.
#include "game/events/mechanics/children.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/pending.h"

// The charge of liftables, boulders, pick-ups.

// Particle sources, component display, wheels, red blocks, hatches.

// Blow doors, electric traps, polarity, tesla.

// Bounce pads, warps, lights, generators, rockets.

// Pulley platforms, gas bubbles, tethers, birds, solids, greenlights, trilights.

// Spawn portals, stalks, forest, workbench, breakable blocks, help
// prompts, schematics, guide flies.
void update_stalks(Frames& frames) { pending(frames, "update_stalks"); }
void update_forest_trees(Frames& frames) { pending(frames, "update_forest_trees"); }
void update_forest_control(Frames& frames) { pending(frames, "update_forest_control"); }
