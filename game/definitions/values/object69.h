#pragma once
// Object69: parts. The last bosses' part rig and the helicopter, its
// markers and ring members use the same values for different things, and
// no instance serves both.
#include "game/definitions/object_type_table.h"

inline constexpr int kPartList = type_list("Object69");

// ---------------------------------------------------------------------------
// Parts of the rig: each has a goal that follows its parent part, eases
// toward it when marked to move, and turns toward its goal angle.
inline constexpr int kRigMoveMe = 1;
inline constexpr int kRigPositionX = 3;
inline constexpr int kRigPositionY = 4;
inline constexpr int kRigOffsetX = 5;
inline constexpr int kRigOffsetY = 6;
inline constexpr int kRigGoalX = 7;
inline constexpr int kRigGoalY = 8;
inline constexpr int kRigParentAngleJ = 9;
inline constexpr int kRigAngleOffsetK = 10;
inline constexpr int kRigAngleOffsetL = 11;
inline constexpr int kRigDistanceM = 12;
inline constexpr int kRigPartNumber = 14;
inline constexpr int kRigDistanceP = 15;
inline constexpr int kRigExtraAngle = 16;
inline constexpr int kRigParentAngleR = 17;
inline constexpr int kRigEasingRate = 20;
inline constexpr int kRigTurningRate = 21;
inline constexpr int kRigGoalAngle = 22;
inline constexpr int kRigInPlay = 23;

// ---------------------------------------------------------------------------
// Helicopter parts, markers and ring members.
inline constexpr int kPartKind = 1;
inline constexpr int kPartRole = 2;
inline constexpr int kPartAngle = 9;
inline constexpr int kPartRingAngle = 10;
inline constexpr int kPartRingRadius = 12;
inline constexpr int kPartValue16 = 16;
// A helicopter link's place along its chain, from 0 to 1.
inline constexpr int kPartAlong = 12;
// The name of the action point a helicopter part hangs on ("point", ...).
inline constexpr int kPartStrPoint = 0;

// ---------------------------------------------------------------------------
// The Inti machine of the isi boss room: 18 ring members, kPartKind their
// part id (0 the drum core, 11 the hub that carries parts 1, 8, 9 and 10),
// kPartAngle the angle of the part's picture.
inline constexpr double kIntiDrum = 0;
inline constexpr double kIntiHub = 11;
inline constexpr int kIntiPartCount = 18;
inline constexpr int kIntiRestX = 3;  // the resting place
inline constexpr int kIntiRestY = 4;
inline constexpr int kIntiAngleTarget = 11;  // what kPartAngle eases toward
// The drum core's charge (beats 0 to 4, then a timer from 5 up to 130)
// and its armed flag (1 armed).
inline constexpr int kIntiDrumCharge = 7;
inline constexpr int kIntiDrumArmed = 18;

// ---------------------------------------------------------------------------
// Parts of the wasteland puppet: the pose values F to N, O and P, which the
// fight's resets put back to 0.
inline constexpr int kPartPoseFirst = 5;
inline constexpr int kPartPoseLast = 13;
inline constexpr int kPartPoseO = 14;
inline constexpr int kPartPoseP = 15;

// ---------------------------------------------------------------------------
// The rocking boat of blocky room 13: two pieces at one place, numbered 1
// and 2; the riders sit on piece 1.
inline constexpr int kBoatPieceNumber = 2;
inline constexpr double kBoatRiderPiece = 1;
// The ferry's deck pieces in blocky room 12 are numbered the same way and
// rock by their phase, in degrees.
inline constexpr int kBoatPiecePhase = 14;

// ---------------------------------------------------------------------------
// The fifteen parts of the first area's boss, told apart by their number
// (0 the body, 3 and 4 the lower limbs, 14 the weak spot).
inline constexpr int kBossPartNumber = 1;
inline constexpr double kBossPartBody = 0;
inline constexpr double kBossPartLeftLowerLimb = 3;
inline constexpr double kBossPartRightLowerLimb = 4;
inline constexpr double kBossPartWeakSpot = 14;
// Where the rig puts it this tick.
inline constexpr int kBossPartTargetX = 3;
inline constexpr int kBossPartTargetY = 4;
// The phase code's offsets: x (5 and 7), y (6 and 8), rotations in
// degrees (9 to 11) and the lower limbs' anchor angles (12 and 13).
inline constexpr int kBossPartPoseFirst = 5;
inline constexpr int kBossPartRotation1 = 9;
inline constexpr int kBossPartRotation2 = 10;
inline constexpr int kBossPartRotation3 = 11;
inline constexpr int kBossPartPoseLast = 13;
inline constexpr int kBossPartHomeY = 14;
// The lower limbs': 1 while they hold their home height.
inline constexpr int kBossPartHoldsHome = 15;

// ---------------------------------------------------------------------------
// The final battle's parts (the rig above, with more values): the part's
// class (C), its parent part (S), its side (Y, 1 or -1) and its after-image
// timer (Z).
inline constexpr int kRigPartClass = 2;
inline constexpr double kRigClassHand = 1;
inline constexpr int kRigParentPart = 18;
inline constexpr int kRigSide = 24;
inline constexpr int kRigAfterimageTimer = 25;
// Parts by number: the ones the fuel tubes hang behind, the Starworm's
// head, the hands' parent, the hands shown in front, and the part whose
// X and Y the rest pose clears.
inline constexpr double kBattlePartTubeHolder = 4;
inline constexpr double kBattlePartHead = 10;
inline constexpr double kBattlePartHandParent = 10;
inline constexpr double kBattlePartFrontHand = 13;
inline constexpr double kBattlePartBackHand = 15;
inline constexpr double kBattlePart18 = 18;
