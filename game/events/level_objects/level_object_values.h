#pragma once
// The codes and value indexes of the level-wide objects: the "type" codes
// of the Effects kinds built here, the kinds of the effect emitters, the
// values of the other object types the dispatcher reads, and the layers the
// groups create on.

// ---------------------------------------------------------------------------
// Layers of frame "Level" by index, and the names the spawn thunks take.

inline constexpr int kSpritesLayer = 2;
inline constexpr int kFrontLayer = 3;
inline constexpr int kCollisionsLayer = 6;
inline constexpr const char* kSpritesLayerName = "Sprites";
inline constexpr const char* kFrontLayerName = "Front";

// ---------------------------------------------------------------------------
// Effects "type" codes of the kinds whose code lives here or that the code
// here creates.

inline constexpr double kPlainEffect = 0;         // a frame of "Default", or any one-shot animation
inline constexpr double kStretchBeamEffect = 15;  // made by the big explosion, run by the beam group
inline constexpr double kRocketEffect = 53;
inline constexpr double kFrownShotEffect = 58;
inline constexpr double kFrownBombEffect = 61;    // bombs and their pellets

// A Frown bomb's "variable2": the bomb itself, or one of its pellets.
inline constexpr double kFrownBomb = 0;
inline constexpr double kFrownPellet = 1;

// A rocket's "variable3": whom it hurts.
inline constexpr double kRocketOwnedByEnemy = 0;
inline constexpr double kRocketOwnedByPlayer = 1;

// ---------------------------------------------------------------------------
// Randoms: "type" 5 makes an effect emitter, "type" 0 a hit box.

inline constexpr double kEmitterType = 5;
inline constexpr double kHitBoxType = 0;

// Hit-box targets ("value3") and manual attack types ("value6").
inline constexpr double kHitEnemies = 0;
inline constexpr double kHitPlayer = 2;
inline constexpr double kWrenchSpin = 101;
inline constexpr double kWrenchSwing = 102;

// Emitter kinds ("value2") whose handlers the code here calls by number.
inline constexpr double kTrailEmitter = 1;
inline constexpr double kBurningAreaEmitter = 9;
inline constexpr double kPuffTrailEmitter = 10;

// ---------------------------------------------------------------------------
// Other types the dispatcher reads.

// Object246: solid boxes. Kind 66 stands at its working position only
// while the pulse bombs run.
inline constexpr int kObject246Kind = 1;
inline constexpr int kObject246WorkX = 4;
inline constexpr int kObject246WorkY = 5;
inline constexpr double kPulseBombBox = 66;

// Object220: HUD items and a few level objects, by kind.
inline constexpr int kObject220Kind = 3;
inline constexpr double kRotatingLaser = 50;
inline constexpr double kPopInItem = 51;

// Object162: level objects by kind; kind 39 swings.
inline constexpr int kObject162Kind = 0;
inline constexpr int kObject162SwingAmplitude = 8;  // degrees
inline constexpr int kObject162SwingPhase = 10;     // degrees
inline constexpr int kObject162PhaseSpeed = 11;     // degrees per second
inline constexpr int kObject162BaseAngle = 19;      // degrees
inline constexpr double kGoopPlant = 39;

// Object221: value 3 at -1 or below marks a fading ray.
inline constexpr int kObject221State = 3;
