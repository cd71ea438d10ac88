#pragma once
// What the story code of the opening areas offers the other directories.
class Frames;

// Puts the story at the checkpoint numbered by routine number 1.
void load_story_checkpoint(Frames& frames);
