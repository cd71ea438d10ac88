#pragma once
// The services of the cutscene interpreter and the scripted scenes that the other event directories call.
class Frames;

// The interpreter, one tick.
void run_cutscene_script(Frames& frames);

// The scene groups of the rooms.
void run_scene_blocky_2(Frames& frames);
void run_scene_house_1(Frames& frames);
void run_scene_blocky_5(Frames& frames);
void run_scene_house_1_npcs(Frames& frames);
void run_scene_blocky_11(Frames& frames);
void run_scene_house_2(Frames& frames);
void run_scene_blocky_12(Frames& frames);
void run_scene_blocky_13(Frames& frames);
void run_scene_house_3(Frames& frames);
void run_scene_desert(Frames& frames);
void run_scene_desert_royalty(Frames& frames);
void run_scene_demo_end(Frames& frames);
void run_scene_house_5(Frames& frames);
void run_scene_helicopter(Frames& frames);
void run_isi_scenes(Frames& frames);
