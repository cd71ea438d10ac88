// The animation-finished triggers are not written yet: nothing reacts to
// an animation's end until the rooms code replaces these.
#include "game/events/rooms/rooms.h"

void on_mina_animation_finished(Frames&, Sprite&) {}
void on_player_animation_finished(Frames&, Sprite&) {}
void on_actor_animation_finished(Frames&, Sprite&) {}
void on_effect_animation_finished(Frames&, Sprite&) {}
