#pragma once
// What the story code of the late areas offers the other directories.
class Frames;

// The story roots of the late areas, each run by the area dispatch while
// its area is the current one.
void run_story_mountain(Frames& frames);
void run_story_concern(Frames& frames);
void run_story_concernb(Frames& frames);
void run_story_city(Frames& frames);
void run_story_midway(Frames& frames);
void run_story_descent(Frames& frames);
