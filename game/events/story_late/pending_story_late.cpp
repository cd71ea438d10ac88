// The story code of the late areas that is not built yet: each root or
// group logs that once and does nothing else until it replaces them.
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/pending.h"

void run_concernb_grey_room(Frames& frames) { pending(frames, "run_concernb_grey_room"); }
void run_city_mother_tree_room(Frames& frames) { pending(frames, "run_city_mother_tree_room"); }
void run_city_bastion_room(Frames& frames) { pending(frames, "run_city_bastion_room"); }
void run_city_shard_guy(Frames& frames) { pending(frames, "run_city_shard_guy"); }
void save_city_bastion_checkpoint(Frames& frames) { pending(frames, "save_city_bastion_checkpoint"); }
void run_city_blockrock_layers(Frames& frames) { pending(frames, "run_city_blockrock_layers"); }
void run_city_father_room(Frames& frames) { pending(frames, "run_city_father_room"); }
void run_city_satellite_finale(Frames& frames) { pending(frames, "run_city_satellite_finale"); }
