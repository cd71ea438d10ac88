// The story code of the late areas that is not built yet: each root or
// group logs that once and does nothing else until it replaces them.
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/pending.h"

void run_story_concern(Frames& frames) { pending(frames, "run_story_concern"); }
void run_story_concernb(Frames& frames) { pending(frames, "run_story_concernb"); }
void run_story_city(Frames& frames) { pending(frames, "run_story_city"); }
void run_mountain_pit_story(Frames& frames) { pending(frames, "run_mountain_pit_story"); }
void run_omega_eye_story(Frames& frames) { pending(frames, "run_omega_eye_story"); }
void run_mountain_concern_gate_story(Frames& frames) { pending(frames, "run_mountain_concern_gate_story"); }
void run_mountain_mina_story(Frames& frames) { pending(frames, "run_mountain_mina_story"); }
