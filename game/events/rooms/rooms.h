#pragma once
// What the event code of rooms, weather and ambience offers the other
// directories.
class Frames;
class Sprite;

// The animation-finished triggers, each handed one instance on every tick
// before the level events: the companion's final-area animation, the
// player sprite's swing, a scene actor's hand-over to its next animation,
// and the effects that end with their animation.
void on_mina_animation_finished(Frames& frames, Sprite& mina);
void on_player_animation_finished(Frames& frames, Sprite& player);
void on_actor_animation_finished(Frames& frames, Sprite& actor);
void on_effect_animation_finished(Frames& frames, Sprite& effect);
