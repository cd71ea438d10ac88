#pragma once
// N_Controller (245): the controller of the first area's boss fight.
#include "game/definitions/object_type_table.h"

inline constexpr int kBossControllerList = type_list("N_Controller");

// 1 while the boss lies open to Mina's shots at its part 14.
inline constexpr int kBossControllerOpen = 37;

// The fighters' foe (blocky room 5): its id, which its body and hurt box
// share, its vertical speed (pixels per second, down positive), the
// gravity added to it and the body's spin (degrees per second).
inline constexpr int kBossControllerSpeedY = 1;
inline constexpr int kBossControllerId = 3;
inline constexpr int kBossControllerGravity = 21;
inline constexpr int kBossControllerSpin = 22;

// ... the trail's timer (sixtieths of a second), the side it attacks from
// or rolls toward (+1 or -1; the roll moves x by -side), the rumble's timer,
// and a value each phase uses its own way: the attack toggle (0 or 1), the
// target height, the count of explosions, then the wobble's amplitude.
inline constexpr int kBossControllerTrail = 23;
inline constexpr int kBossControllerSide = 24;
inline constexpr int kBossControllerRumble = 25;
inline constexpr int kBossControllerPhaseValue = 26;

// The first area's boss: the point and angle its parts are attached at;
// kNoAttachAngle leaves each part's own angle.
inline constexpr int kBossControllerAttachX = 27;
inline constexpr int kBossControllerAttachY = 28;
inline constexpr int kBossControllerAttachAngle = 29;
inline constexpr double kNoAttachAngle = 999;

// The boss of blocky room 12: its mode, which the scenes set before and
// after the fight, and the mark that starts the fight.
inline constexpr int kBossControllerStartFight = 26;
inline constexpr int kBossControllerMode = 30;
// Set to -2 with the mode when the raid's machine is built (blocky room 12).
inline constexpr int kBossControllerValue35 = 35;

// The wasteland puppet (desert room 23): its ground line, facing (1 or
// -1), the timer of its phase (kBossControllerStartFight), and the timer
// and the steps of its current move (kBossControllerMode).
inline constexpr int kBossControllerGroundY = 22;
inline constexpr int kBossControllerFacing = 24;
inline constexpr int kBossControllerPhaseTimer = 25;
inline constexpr int kBossControllerMoveTimer = 31;
inline constexpr int kBossControllerMoveStep = 32;
inline constexpr int kBossControllerMoveStep2 = 33;

// The isi boss room's Inti machine: a controller's x offset from the hub
// it rides on, and 0 on the controllers that ride on the hub (part 11).
inline constexpr int kIntiControllerOffsetX = 37;
inline constexpr int kIntiControllerRider = 38;
inline constexpr double kIntiControllerOnHub = 0;
