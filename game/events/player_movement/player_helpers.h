#pragma once
// Small idioms the player's code shares: the input conventions (a counter
// or ramp reads as pressed on its first tick) and restarting a named
// animation.
#include <string>

#include "game/definitions/values/object235.h"
#include "game/events/vocabulary/map_cells.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

// A press that a group took: it cannot read as pressed again until the
// button is let go.
inline constexpr double kConsumedPress = 10;

// The player controller's special states ("move1").
inline constexpr double kStateWrenchSpin = 2;
inline constexpr double kStateBusy = 18;          // talking, or in a menu or a talk scene: no acting
inline constexpr double kStatePauseBlocked = 19;  // the pause key does nothing
inline constexpr double kStateWalk = 20;          // the scripted walk to "move3"
inline constexpr double kStateDash = 30;
inline constexpr double kStateElevator = 38;      // "move3" the direction, -1 up
inline constexpr double kStateGrab = 41;          // the seeker's grab
inline constexpr double kStateStagger = 51;       // off balance until "move2" reaches "move3"
inline constexpr double kStateCarry = 52;         // carrying the royal
inline constexpr double kStateOrbCollected = 50;  // held as a sparkle orb is collected
inline constexpr double kStateDeath = 99;         // the death; the HUD hides its panel and labels



// The audio channel (from 0) of a travelling elevator car's hum.
inline constexpr int kElevatorHumChannel = 1;

// A counter or a down/right ramp on the first tick its button is held.
inline bool pressed_this_tick(double counter) { return counter == sixtieths(); }
// An up/left ramp on its first tick.
inline bool reverse_pressed_this_tick(double ramp) { return ramp == -sixtieths(); }

inline void restart_animation(Sprite& sprite, const std::string& name) {
    sprite.set_animation(name);
    sprite.restart_animation();
}
