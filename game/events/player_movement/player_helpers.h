#pragma once
// Small idioms the player's code shares: the input conventions (a counter
// or ramp reads as pressed on its first tick) and restarting a named
// animation.
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object235.h"
#include "game/events/vocabulary/map_cells.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

// A press that a group took: it cannot read as pressed again until the
// button is let go.
inline constexpr double kConsumedPress = 10;


// A counter or a down/right ramp on the first tick its button is held.
inline bool pressed_this_tick(double counter) { return counter == sixtieths(); }
// An up/left ramp on its first tick.
inline bool reverse_pressed_this_tick(double ramp) { return ramp == -sixtieths(); }

