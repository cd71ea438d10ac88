#pragma once
// The services of the encounters of the tower and the mountain that the other event directories call.
class Frames;

// The area groups.
void run_tower_encounters(Frames& frames);
void run_mountain_encounters(Frames& frames);
// Every thrown rock or piece of debris (Effects of "type" 12) goes; the
// first area's fights clear theirs with it too.
void destroy_effects_of_type_12(Frames& frames);
