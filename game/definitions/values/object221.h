#pragma once
// Object221: rays.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject221List = type_list("Object221");

inline constexpr int kObject221State = 3;  // -1 or below: the ray fades
inline constexpr int kObject221Age = 21;      // of a fading ray, in sixtieths of a second
inline constexpr int kObject221Opacity = 23;  // of a fading ray, percent

// The nightmare's shadow sprite (the final area's kind-43 host) and the
// afterimages it leaves, which fade as rays.
inline constexpr int kObject221Owner = 3;  // the NPC's "id"; an afterimage's mark below
inline constexpr double kRedAfterimage = -1;
inline constexpr double kHopAfterimage = -2;
inline constexpr double kPlainAfterimage = -3;
inline constexpr int kObject221HeightFactor = 9;  // J: the height is 2 x image height x J
inline constexpr int kObject221ShakeOffset = 16;  // Q: of the doubled image width
inline constexpr int kObject221TargetX = 17;      // R
inline constexpr int kObject221TargetY = 18;      // S
inline constexpr int kObject221DreamState = 22;   // W
// Its codes: each set's first (the walker's walk, the flyer's charge, the
// tri's fade-in, the crawler's crawl), the walker's hop, swipe and stomp,
// the flyer's circuit and beam, the tri's attacks, and the defeat.
inline constexpr double kDreamStart = 0;
inline constexpr double kWalkerHop = 1;
inline constexpr double kWalkerSwipe = 2;
inline constexpr double kWalkerStomp = 3;
inline constexpr double kFlyerCircuit = 1;
inline constexpr double kFlyerBeam = 2;
inline constexpr double kTriActive = 1;
inline constexpr double kDreamDefeat = 4;
inline constexpr int kObject221Clock = 24;         // Y: each state says how fast it runs
inline constexpr int kObject221ShakeClock = 25;    // Z, in ticks
inline constexpr int kObject221ShakeAmplitude = 26;
inline constexpr int kObject221ShakePause = 27;    // in ticks
inline constexpr int kObject221WalkCounter = 28;   // the walker's, in ticks
inline constexpr int kObject221ArcOffset = 29;     // the walker's hop arc
inline constexpr int kObject221BeamClock = 30;     // the flyer's
inline constexpr int kObject221TriAttack = 30;     // the tri's: 0 none, -1 front, 1 side
inline constexpr int kObject221CycleClock = 31;    // the flyer's attack cycle
inline constexpr int kObject221BobAngle = 31;      // the tri's, in degrees
inline constexpr int kObject221CircuitAngle = 32;  // the flyer's, in degrees
inline constexpr int kObject221AttackClock = 32;   // the tri's
inline constexpr int kObject221AfterimageKind = 33;  // 0 red, 1 untinted
inline constexpr int kObject221VolleyClock = 34;   // the tri's
inline constexpr int kObject221Spread = 35;        // the tri's columns, in pixels from the middle
inline constexpr int kObject221ShotLatch = 36;     // the flyer's side shots
