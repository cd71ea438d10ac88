#pragma once
// N_Controller (245): the controller of the first area's boss fight.
#include "game/definitions/object_type_table.h"

inline constexpr int kBossControllerList = type_list("N_Controller");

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

// The point and angle a boss's parts are attached at (the first area's
// boss and the wasteland puppet); kNoAttachAngle leaves each part's own
// angle.
inline constexpr int kBossControllerAttachX = 27;
inline constexpr int kBossControllerAttachY = 28;
inline constexpr int kBossControllerAttachAngle = 29;
inline constexpr double kNoAttachAngle = 999;

// The first area's boss (the giant of fifteen parts, blocky room 12): the
// timer of its stage (ticks; above 0 while the fight runs), its phase (what
// it does now, below) with the ticks since the phase began, the side of the
// player when a step or a fist slam began (-1 or +1), the phase seen at the
// last change, the stage count (below), the sub-state (below) with its
// ticks, and 1 once the fight has opened.
inline constexpr int kBlockrockBossStageTimer = 26;
inline constexpr int kBlockrockBossPhase = 30;
inline constexpr int kBlockrockBossPhaseTimer = 31;
inline constexpr int kBlockrockBossDirection = 32;
inline constexpr int kBlockrockBossLastPhase = 35;
inline constexpr int kBlockrockBossStageCount = 36;
inline constexpr int kBlockrockBossSubState = 37;
inline constexpr int kBlockrockBossSubStateTimer = 38;
inline constexpr int kBlockrockBossOpened = 39;
// Its phases: just made, waiting greyed for the intro scene, between
// stages after the exposed body's defeat; idle, a step toward the player,
// the fist slam, the fist pounding, the spear attack and the rumble.
inline constexpr double kBlockrockPhaseCreated = -2;
inline constexpr double kBlockrockPhaseWaiting = -3;
inline constexpr double kBlockrockPhaseBetweenStages = -1;
inline constexpr double kBlockrockPhaseIdle = 0;
inline constexpr double kBlockrockPhaseStep = 1;
inline constexpr double kBlockrockPhaseFistSlam = 2;
inline constexpr double kBlockrockPhasePounding = 3;
inline constexpr double kBlockrockPhaseSpear = 4;
inline constexpr double kBlockrockPhaseRumble = 5;
// Its stage counts: 0 to 2 the main schedule (a stun adds one), 3 the third
// stun (the spear head breaks at once), 4 the weak spot shown, 5 the defeat.
inline constexpr double kBlockrockStageSpearBreaks = 3;
inline constexpr double kBlockrockStageWeakSpot = 4;
inline constexpr double kBlockrockStageDefeat = 5;
// Its sub-states: none, the jump stage, the exposed stage, stunned.
inline constexpr double kBlockrockSubStateNone = 0;
inline constexpr double kBlockrockSubStateJump = 1;
inline constexpr double kBlockrockSubStateExposed = 2;
inline constexpr double kBlockrockSubStateStunned = 99;
// The jump stage's timer after a landing: its cycle runs again from here,
// and the companion attacks while it stands here or beyond.
inline constexpr double kBlockrockJumpCycleAgain = 350;

// The wasteland puppet (desert room 23): 1 once its fight is set up, the
// ground y of its planted feet, its ground line (the head's resting y),
// facing (1 or -1), the timer of its phase (ticks), its phase (0 to 6), its
// move (0 none, then below) with the move's timer (ticks) and its two
// angles (the move angle and the spin, degrees), the rumble's timer, the
// step's direction (1 forward, -1 back), the foot that steps next (0 the
// first leg, 1 the second) and phase 1's hand-over mark.
inline constexpr int kBossControllerSetUp = 1;
inline constexpr int kBossControllerFeetY = 21;
inline constexpr int kBossControllerGroundY = 22;
inline constexpr int kBossControllerFacing = 24;
inline constexpr int kBossControllerPhaseTimer = 25;
inline constexpr int kBossControllerPhase = 26;
inline constexpr int kBossControllerMove = 30;
inline constexpr int kBossControllerMoveTimer = 31;
inline constexpr int kBossControllerMoveStep = 32;
inline constexpr int kBossControllerMoveStep2 = 33;

// The isi boss room's Inti machine: a controller's x offset from the hub
// it rides on, and 0 on the controllers that ride on the hub (part 11).
inline constexpr int kIntiControllerOffsetX = 37;
inline constexpr int kIntiControllerRider = 38;
inline constexpr double kIntiControllerOnHub = 0;
// The Inti fight's controller: the kind of the cog to turn over (written
// by a cog marker, read by the cogs on the next tick), the shock's flash
// timer, its state (below), the idle bob's or the wobble's phase in
// degrees and the wobble's amplitude.
inline constexpr int kIntiControllerCogKind = 1;
inline constexpr int kIntiControllerFlash = 25;
inline constexpr int kIntiControllerState = 30;
inline constexpr int kIntiControllerPhase = 31;
inline constexpr int kIntiControllerAmplitude = 32;
inline constexpr double kIntiControllerIdle = 0;
inline constexpr double kIntiControllerTravel = 1;
inline constexpr double kIntiControllerDamaged = 4;
inline constexpr double kIntiControllerSecondPhase = 5;
// In the final sequence the controller is flung: its horizontal speed
// (pixels per second, also its spin in degrees per second) and vertical
// speed; the gunners' jump draws its choice (0 or 1).
inline constexpr int kIntiControllerSpeedX = 37;
inline constexpr int kIntiControllerSpeedY = 38;
inline constexpr int kIntiControllerJumpChoice = 39;
inline constexpr int kBossControllerRumbleTimer = 35;
inline constexpr int kBossControllerStepDirection = 36;
inline constexpr int kBossControllerStepFoot = 37;
inline constexpr int kBossControllerHandOver = 39;
// The same value in the later phases: the hole's wait for a royal bomb
// (ticks), the launcher's x, and the count behind the collapse's
// explosions.
inline constexpr int kBossControllerHoleWait = 39;
inline constexpr int kBossControllerLauncherX = 39;
inline constexpr int kBossControllerBursts = 39;
// The puppet's moves and phases.
inline constexpr double kKibukaSway = 1;
inline constexpr double kKibukaSlam = 2;
inline constexpr double kKibukaStep = 4;
inline constexpr double kKibukaBurrow = 5;
inline constexpr double kKibukaKnockDown = 6;
inline constexpr double kKibukaPhaseRise = 1;
inline constexpr double kKibukaPhaseShooting = 2;
inline constexpr double kKibukaPhaseHole = 3;
inline constexpr double kKibukaPhaseLauncher = 4;
inline constexpr double kKibukaPhaseLastStand = 5;
inline constexpr double kKibukaPhaseDefeat = 6;
