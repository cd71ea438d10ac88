#pragma once
// Groups of the rooms code that the level-wide object update runs and that
// are not written on this branch yet; pending_services.cpp gives each a
// body that does nothing until the rooms code replaces it.
class Frames;

// The room ambience: leaves, fireflies, bubbles, dust, snow and mist.
void update_room_weather(Frames& frames);
// The motion and lifetime of every Effects instance: moves, fades, resizes,
// spins and ages them and removes them at their end.
void update_effect_motion(Frames& frames);
