#pragma once
// Object142: the special projectiles that the launcher fires. Most values
// mean one thing per shot type.
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/object141.h"

inline constexpr int kObject142List = type_list("Object142");

inline constexpr int kObject142HitboxMade = 0;  // A: an aimed shot's hit box exists
inline constexpr int kObject142Id = 1;    // B: the shot's id
// C: the shot type: the gun's (kAimedShot, kBombShot, kUsurperShot),
// negative when released charged.
inline constexpr int kObject142Type = 2;
inline constexpr double kChargedShot = -kAimedShot;
inline constexpr int kObject142Speed = 6;  // G: pixels per second
inline constexpr int kObject142Life = 7;  // H: the shot's life; 0 ends it
inline constexpr int kObject142Ending = 14;  // O: 1 once its life ran out
// P: whole units lay a trail piece, a smoke puff or a helix ring.
inline constexpr int kObject142Trail = 15;
// Q: an aimed shot gets no hit box while set; a boulder sets it on a shot
// it turns back or stops.
inline constexpr int kObject142NoHitbox = 16;
// R: the beam's spin phase in degrees; the charged bomb's burst at a
// platform; the swap beam's state.
inline constexpr int kObject142Spin = 17;
inline constexpr int kObject142Burst = 17;
inline constexpr int kObject142SwapState = 17;
// S: the charged bomb's state (kBombGliding, kBombFizzled, above 0 lit).
inline constexpr int kObject142BombState = 18;
inline constexpr double kBombGliding = 0;
inline constexpr double kBombFizzled = -1;
// The shot type (kObject142Type) of the charged bomb, which pierces boulders.
inline constexpr double kPiercingShot = -kBombShot;
inline constexpr int kObject142Electrified = 19;  // T: a charged bomb's
inline constexpr int kObject142Sparks = 20;       // U: an electrified bomb's spark accumulator
inline constexpr int kObject142DamageTag = 21;    // V
inline constexpr int kObject142Range = 22;        // W: an aimed shot's pixels left to fly
// The swap beam's results: the player's place (P, S) and the enemy's (T, U).
inline constexpr int kObject142SwapPlayerX = 15;
inline constexpr int kObject142SwapPlayerY = 18;
inline constexpr int kObject142SwapNpcX = 19;
inline constexpr int kObject142SwapNpcY = 20;
