// The summoning scene: while a scene plays and a royal shows its "Summon"
// animation, the summoner's sparks.
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/story_middle/story_middle.h"

void run_summon_scene(Frames& frames) { spark_summoning_royal(frames, LevelTimer::kSummonParticles, -8); }
