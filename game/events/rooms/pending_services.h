#pragma once
// Services of other directories that room code calls and that are not
// written yet: routines of frame "Level". pending_services.cpp gives each a body that does nothing
// until the code that owns it replaces it and this file goes.
#include <string>

#include "game/events/level/routine_call.h"
#include "game/events/level/routines.h"
#include "game/events/player_movement/player_movement_thunks.h"

class Frames;

inline constexpr Routine kLoadStoryCheckpoint{run_load_story_checkpoint, 1};
inline constexpr Routine kFillTableArray{run_fill_table_array, 0};
inline constexpr Routine kFillTweakTable{run_fill_tweak_table, 0};
inline constexpr Routine kRespawnPlayer{run_respawn_player, 1};
inline constexpr Routine kEndPause{run_end_pause, 3};
