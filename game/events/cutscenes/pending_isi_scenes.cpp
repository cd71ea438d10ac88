// The story scenes of area "isi", room by room; each does nothing until the
// work on those scenes replaces it here.
#include "game/events/cutscenes/cutscenes.h"

void run_isi_room_1_scenes(Frames&) {}
void run_isi_room_3_scenes(Frames&) {}
void run_isi_room_4_scene(Frames&) {}
void run_isi_room_6_scene(Frames&) {}
void run_isi_room_7_scene(Frames&) {}
void run_isi_room_14_scene(Frames&) {}
void run_isi_room_15_scene(Frames&) {}
void run_isi_room_18_scene(Frames&) {}
void run_isi_room_25_scene_1(Frames&) {}
void run_isi_room_25_scene_2(Frames&) {}
