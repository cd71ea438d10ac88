#pragma once
// The services of the encounters of the tower and the mountain that the other event directories call.
class Frames;

// The area groups.
void run_tower_encounters(Frames& frames);
void run_mountain_encounters(Frames& frames);
