// Placeholders until the code of the cutscene interpreter and the scripted scenes is written:
// each does nothing.
#include "game/events/cutscenes/cutscenes.h"

void run_scene_blocky_2(Frames&) {}
void run_scene_house_1(Frames&) {}
void run_scene_blocky_5(Frames&) {}
void run_scene_house_1_npcs(Frames&) {}
void run_scene_blocky_11(Frames&) {}
void run_scene_house_2(Frames&) {}
void run_scene_blocky_12(Frames&) {}
void run_scene_blocky_13(Frames&) {}
void run_scene_house_3(Frames&) {}
void run_scene_desert(Frames&) {}
void run_scene_desert_royalty(Frames&) {}
void run_scene_demo_end(Frames&) {}
void run_scene_house_5(Frames&) {}
void run_scene_helicopter(Frames&) {}
