// The rooms' call thunks into the shared routines: one-liners over the
// generic routine call, selecting no list.
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"

// Gives room code typed functions over the generic routine call, each passing its arguments on in
// the routine's own order.
void call_save_game_level(Frames& frames, double slot) { call_routine(frames, kSaveGameLevel, slot); }

// The routine called is kSwitchCharacter, not kRespawnPlayer.
void call_respawn_player(Frames& frames, double character) { call_routine(frames, kSwitchCharacter, character); }

void call_update_music(Frames& frames, double track, double passed_on, double ramp_rate, double second_ramp) {
    call_routine(frames, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}

void call_set_music_channels(Frames& frames, double n1, double n2, double n3, double n4) {
    call_routine(frames, kSetMusicChannels, n1, n2, n3, n4);
}

// The routine takes a layer index, so the name is looked up here before the call.
void call_spawn_effects(Frames& frames, const std::string& layer, double x, double y, const std::string& parameters) {
    call_routine(frames, kSpawnEffects, layer_index(frames, layer), x, y, parameters);
}
