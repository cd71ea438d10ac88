#pragma once
// The services of the level-wide objects and effects that the other event directories call.
class Frames;
class Sprite;

// The generic object, weather and scenery groups.
void update_level_objects(Frames& frames);

// One spawned effect (`Randoms` of type 5) of a for-each.
void update_effects(Frames& frames, Sprite& effect);
