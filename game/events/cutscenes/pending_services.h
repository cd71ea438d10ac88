#pragma once
// Services of frame "Level" that the scenes call and that are written
// elsewhere: the shared routines, spawners and editors of the Level events,
// the music routines, and the call thunks of the rooms and the player's
// movement over routines that already exist. Until that code lands, the
// routines below do nothing (pending_services.cpp); the thunks are the
// one-line calls they will be.
#include <string>

#include "game/events/level/level.h"
#include "runtime/value.h"

// Shared routines that read no parameters and ignore selections.
void freeze_player(Frames& frames);
void release_player(Frames& frames);
void run_reset_player_state(Frames& frames);
void run_show_skip_prompt(Frames& frames);
void run_lock_music(Frames& frames);
void run_unlock_music(Frames& frames);

// Spawners and editors.
void spawn_demo(Frames& frames);
void edit_npc(Frames& frames);
void edit_demo(Frames& frames);
void edit_mother(Frames& frames);
void edit_robin(Frames& frames);
void edit_scroll(Frames& frames);
void spawn_area_box(Frames& frames);
void destroy_object246_by_value(Frames& frames);
void spawn_object88_on_named_layer(Frames& frames);
void mark_map_cell(Frames& frames);
void run_dynamic_create_npc(Frames& frames);

// Shared routines with parameters, and the music-channel routine.
void run_show_boss_bar(Frames& frames);
void run_save_game_level(Frames& frames);
void run_set_music_channels(Frames& frames);

inline constexpr Routine kFreezePlayer{freeze_player, 0};
inline constexpr Routine kReleasePlayer{release_player, 0};
inline constexpr Routine kResetPlayerState{run_reset_player_state, 0};
inline constexpr Routine kShowSkipPrompt{run_show_skip_prompt, 0};
inline constexpr Routine kLockMusic{run_lock_music, 0};
inline constexpr Routine kUnlockMusic{run_unlock_music, 0};
inline constexpr Routine kSpawnDemo{spawn_demo, 4};
inline constexpr Routine kEditNpc{edit_npc, 2};
inline constexpr Routine kEditDemo{edit_demo, 2};
inline constexpr Routine kEditMother{edit_mother, 2};
inline constexpr Routine kEditRobin{edit_robin, 2};
inline constexpr Routine kEditScroll{edit_scroll, 2};
inline constexpr Routine kSpawnAreaBox{spawn_area_box, 5};
inline constexpr Routine kDestroyObject246ByValue{destroy_object246_by_value, 1};
inline constexpr Routine kSpawnObject88OnNamedLayer{spawn_object88_on_named_layer, 5};
inline constexpr Routine kMarkMapCell{mark_map_cell, 2};
inline constexpr Routine kDynamicCreateNpc{run_dynamic_create_npc, 5};
inline constexpr Routine kShowBossBar{run_show_boss_bar, 2};
inline constexpr Routine kSaveGameLevel{run_save_game_level, 1};
inline constexpr Routine kSetMusicChannels{run_set_music_channels, 4};

// A routine that reads no parameters: the count is 0 and the selections stay.
inline void call_without_parameters(Frames& frames, const Routine& routine) {
    frames.params.count = 0;
    routine.entry(frames);
}

// Thunks of the rooms and of the player's movement.
inline void call_play_sound(Frames& f, double sound, double ratio, double pan_x, double volume_db) {
    call_routine(f, kPlaySound, sound, ratio, pan_x, volume_db);
}
inline void call_play_sound_on_channel(Frames& f, double sound, double ratio, double pan_x, double volume_db,
                                       double channel) {
    call_routine(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
inline void call_update_music(Frames& f, double track, double passed_on, double ramp_rate, double second_ramp) {
    call_routine(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
inline void call_play_track(Frames& f, double track) { call_routine(f, kPlayTrack, track); }
inline void call_set_music_channels(Frames& f, double channel1, double channel2, double channel3, double channel4) {
    call_routine(f, kSetMusicChannels, channel1, channel2, channel3, channel4);
}
