#pragma once
// What the story code of the middle areas offers the other directories.
class Frames;

// The story roots of the areas "isi", "wood" and "tower", each run by the
// area dispatch while its area is the current one.
void run_story_isi(Frames& frames);
void run_story_wood(Frames& frames);
void run_story_tower(Frames& frames);
// The Royal's summon scene, run with the N_Royal selection narrowed to the
// instances showing animation "Summon".
void run_summon_scene(Frames& frames);
