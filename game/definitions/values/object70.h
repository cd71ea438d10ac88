#pragma once
// Object70: the bodies of the first area's spinning flyers (enemy type 6),
// Mina's targets.
#include "game/definitions/object_type_table.h"

inline constexpr int kFlyerList = type_list("Object70");

inline constexpr int kFlyerSpeed = 1;  // pixels per second, from the attack on
inline constexpr int kFlyerPhase = 2;
inline constexpr double kFlyerApproach = 0;
inline constexpr double kFlyerSpinUp = 1;
inline constexpr double kFlyerAttack = 2;
inline constexpr int kFlyerTarget = 3;  // what Mina keeps as her target ("100targeting")
inline constexpr int kFlyerVariant = 5;
inline constexpr double kFlyerHoming = 0;
inline constexpr double kFlyerWandering = 1;
inline constexpr int kFlyerTargetX = 21;
inline constexpr int kFlyerTargetY = 22;
inline constexpr int kFlyerSpin = 23;     // degrees per second
inline constexpr int kFlyerHeading = 24;  // degrees, 90 down the screen
// A wanderer's clock: a random start in the attack, counting up; at
// kFlyerHostChosen or more once it has chosen its host.
inline constexpr int kFlyerHostClock = 25;
inline constexpr double kFlyerHostChosen = 200;
inline constexpr int kFlyerHost = 26;  // value kFlyerHostId of the host chosen
