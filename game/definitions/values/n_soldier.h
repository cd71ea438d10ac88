#pragma once
// N_Soldier (59): the soldiers of the village raid, of the desert and of the scenes.
#include "game/definitions/object_type_table.h"

inline constexpr int kSoldierList = type_list("N_Soldier");

// The "id" of the NPC whose body this sprite draws.
inline constexpr int kSoldierNpcId = 0;
// The isi soldier (an NPC of kSoldierNpc) that the sprite draws: its mode.
inline constexpr int kSoldierMode = 1;
inline constexpr double kSoldierPatrol = 0;
inline constexpr double kSoldierSurprise = 1;
inline constexpr double kSoldierReposition = 2;
inline constexpr double kSoldierAttackChoice = 3;
inline constexpr double kSoldierShoot = 4;
inline constexpr double kSoldierThrow = 5;
inline constexpr double kSoldierBeaten = 99;
// C: the patrol's countdown in sixtieths; in the reposition, the x of the
// spot it walks to.
inline constexpr int kSoldierSpot = 2;
inline constexpr double kSoldierNoSpot = 0;
inline constexpr double kSoldierAtSpot = -100;
// D: the patrol's roll; the phase timer of the surprise, the shot and the
// throw; 1 once a beaten soldier has landed.
inline constexpr int kSoldierPhase = 3;
inline constexpr int kSoldierJumping = 4;    // E: 1 from a jump of the reposition until it lands
inline constexpr int kSoldierOnScreen = 5;   // F: its NPC in the view grown by 64 aside and 128 below
inline constexpr int kSoldierCrouch = 6;     // G: the crouch timer, 0 standing
inline constexpr int kSoldierDuckRoll = 7;   // H: 1 when it may duck
inline constexpr int kSoldierHeld = 8;       // I: 1 while its attack's frame is held
inline constexpr int kSoldierTag = 9;        // J: its NPC's "data" as a number
inline constexpr int kSoldierDone = 10;      // K: 1 once beaten
inline constexpr int kSoldierFired = 11;     // L: 1 once this pass of the burst has fired
// Its start position, "x+y".
inline constexpr int kSoldierStrPosition = 0;
