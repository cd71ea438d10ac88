#pragma once
// What the event code of frame "Level" offers the other event directories:
// the vocabulary of event code, the routine call with its thunks, the
// parameter-string engine and the routines other directories call.
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/parameter_strings.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
