#pragma once
// Call thunks that the mechanics use and that other directories own, not
// built there yet: call_play_sound belongs to the rooms' thunk family,
// call_play_sound_on_channel to the player's movement and world. Each
// fills the routine parameters and runs its routine as every thunk does;
// when the owners' thunks land, these go and their callers include the
// owners' headers instead.
class Frames;

// (sample, frequency factor, x to pan by (0: not panned), volume offset in dB)
void call_play_sound(Frames& frames, double sample, double frequency, double pan_x, double volume_db);
// The same on a channel counted from 1.
void call_play_sound_on_channel(Frames& frames, double sample, double frequency, double pan_x, double volume_db,
                                double channel);
