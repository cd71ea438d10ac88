#pragma once
// What the three characters' animations and the shotgun and sword
// characters' groups share: the latter's moves of "move1", the test that
// the player may start one, the played instances of their types, and the
// view rectangle inside which the player's steps are heard.
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/events/vocabulary/vocabulary.h"

// The moves of "move1" (other numbers than the wrench's: only one
// character is played at a time).
inline constexpr double kStateShotgunAim = 25;
inline constexpr double kStateShotgunMelee = 26;
inline constexpr double kStateSwordAttack = 52;
inline constexpr double kStateSwordBlock = 53;

// Standing, on the ground, not stopped and in no move: an attack may start.
inline bool ready_for_attack(const Sprite& player) {
    return value(player, kMotherMoveState) == 0 && value(player, kMotherMove1) == 0 &&
           value(player, kMotherAir) == 0 && value(player, kMotherStop) == 0;
}

// Speeds (pixels per second, either way) at which a character counts as
// standing still.
inline constexpr double kStandingStillSpeed = 30;

// Every character steps on these two frames of its run cycle.
inline constexpr int kFirstStepFrame = 1;
inline constexpr int kSecondStepFrame = 6;

// A sound a character makes: sample, frequency ratio, volume offset in dB.
struct CharacterSound {
    double sample, ratio, volume;
};

// The instance of the character's type that the player steers.
inline bool played(const Sprite& character) { return value(character, kCompanionPlayed) == 1; }

// The player controller inside the rectangle of the play width and the view
// height from the reference object (lower bounds inclusive, upper
// exclusive).
inline bool player_in_view(Frames& frames) {
    const Sprite& player = player_controller(frames);
    const Sprite& view = reference_object(frames);
    return player.x >= view.x && player.x < view.x + global(frames, kGlobalPlayWidth) && player.y >= view.y &&
           player.y < view.y + global(frames, kGlobalViewHeight);
}
