#pragma once
// The services of the encounters of the final area that the other event directories call.
class Frames;

// The area group.
void run_finale_encounters(Frames& frames);

// The first time it is run on an instance (its value P at 0): value P
// becomes -1 and the instance turns to a random angle, drawn as -random(360).
class Sprite;
void randomize_angle_once(Frames& frames, Sprite& instance);
