// The scripted scenes that are not built yet: each logs that once and does
// nothing else until the work on its scene replaces it here.
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/vocabulary/pending.h"

// The story scenes of area "isi", room by room.
void run_isi_room_1_scenes(Frames& frames) { pending(frames, "run_isi_room_1_scenes"); }
void run_isi_room_3_scenes(Frames& frames) { pending(frames, "run_isi_room_3_scenes"); }
void run_isi_room_4_scene(Frames& frames) { pending(frames, "run_isi_room_4_scene"); }
void run_isi_room_6_scene(Frames& frames) { pending(frames, "run_isi_room_6_scene"); }
void run_isi_room_7_scene(Frames& frames) { pending(frames, "run_isi_room_7_scene"); }
void run_isi_room_14_scene(Frames& frames) { pending(frames, "run_isi_room_14_scene"); }
void run_isi_room_15_scene(Frames& frames) { pending(frames, "run_isi_room_15_scene"); }
void run_isi_room_18_scene(Frames& frames) { pending(frames, "run_isi_room_18_scene"); }
void run_isi_room_25_scene_1(Frames& frames) { pending(frames, "run_isi_room_25_scene_1"); }
void run_isi_room_25_scene_2(Frames& frames) { pending(frames, "run_isi_room_25_scene_2"); }
