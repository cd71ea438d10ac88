// The children of update_level_mechanics whose mechanics are not built yet.
// Each logs that once and does nothing else until the code of its mechanic
// replaces it here.
#include "game/events/mechanics/children.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/pending.h"

// The charge of liftables, boulders, pick-ups.
void update_liftable_charge(Frames& frames, Sprite&) { pending(frames, "update_liftable_charge"); }
void update_orbiting_rocks(Frames& frames) { pending(frames, "update_orbiting_rocks"); }
void touch_orbiting_rocks(Frames& frames) { pending(frames, "touch_orbiting_rocks"); }

// Particle sources, component display, wheels, red blocks, hatches.
void emit_rising_particles(Frames& frames, Sprite&) { pending(frames, "emit_rising_particles"); }
void count_down_showcomponents(Frames& frames) { pending(frames, "count_down_showcomponents"); }
void update_hatch(Frames& frames, Sprite&) { pending(frames, "update_hatch"); }

// Blow doors, electric traps, polarity, tesla.

// Bounce pads, warps, lights, generators, rockets.
void update_cycling_lights(Frames& frames) { pending(frames, "update_cycling_lights"); }
void update_rockets(Frames& frames) { pending(frames, "update_rockets"); }

// Pulley platforms, gas bubbles, tethers, birds, solids, greenlights, trilights.
void update_gas_bubbles(Frames& frames) { pending(frames, "update_gas_bubbles"); }
void update_tethers(Frames& frames, Sprite&) { pending(frames, "update_tethers"); }
void update_birds(Frames& frames) { pending(frames, "update_birds"); }
void update_wide_solids(Frames& frames) { pending(frames, "update_wide_solids"); }
void update_loose_blocks(Frames& frames) { pending(frames, "update_loose_blocks"); }
void power_greenlights(Frames& frames, Sprite&) { pending(frames, "power_greenlights"); }
void update_greenlight(Frames& frames, Sprite&) { pending(frames, "update_greenlight"); }
void update_trilight_gate(Frames& frames, Sprite&) { pending(frames, "update_trilight_gate"); }
void update_trilight_lamp(Frames& frames, Sprite&) { pending(frames, "update_trilight_lamp"); }
void update_fading_pulses(Frames& frames) { pending(frames, "update_fading_pulses"); }

// Spawn portals, stalks, forest, workbench, breakable blocks, help
// prompts, schematics, guide flies.
void update_guide_flies(Frames& frames) { pending(frames, "update_guide_flies"); }
void wrap_guide_fly_angles(Frames& frames) { pending(frames, "wrap_guide_fly_angles"); }
