#pragma once
// Object69: parts. The last bosses' part rig, the helicopter, its
// markers and ring members, and the forest's carver machine use the same
// values for different things, and no instance serves two of them.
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
// Mother's two sprites in the city's Mother Tree room, parts of the city
// boss's creature (below): their kind (kCityRigKind: 100 while they stand
// for her; below 200 the skip shows them) and which of the two each is
// (kCityRigIndex: 100 the body, 101 the part that goes first).
inline constexpr double kPartMotherSprites = 100;
inline constexpr double kPartMotherBody = 100;
inline constexpr double kPartMotherTop = 101;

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
// The helicopter's parts by number (kPartKind): the body, lower arms 7
// and 8, upper arms 9 and 10 and the rotor; the links are 1 to 6 (1 to 3 on
// arm 9, 4 to 6 on arm 10).
inline constexpr double kHeliBody = 0;
inline constexpr double kHeliLowerArm7 = 7;
inline constexpr double kHeliLowerArm8 = 8;
inline constexpr double kHeliUpperArm9 = 9;
inline constexpr double kHeliUpperArm10 = 10;
inline constexpr double kHeliRotor = 11;
// A part whose kPartRole is this is placed by the fight, not at its point.
inline constexpr double kHeliPartPlacedByFight = 2;
// A part of the near side (kPartRole), drawn in front of the body from the
// second encounter on.
inline constexpr double kHeliPartNearSide = 1;
// The body's lean is kPartAngle; its tilt (an upper arm's addition to its
// hanging angle), an arm's angle offset, an upper arm's extra reach, a
// link's distance to its joint, the body's sway phase (degrees).
inline constexpr int kPartTilt = 10;
inline constexpr int kPartAngleOffset = 11;
inline constexpr int kPartReach = 12;
inline constexpr int kPartLinkDistance = 13;
inline constexpr int kPartSwayPhase = 14;
// A lower arm's: which arm leads a dash (1 arm 7, -1 arm 8).
inline constexpr int kHeliArmLead = 14;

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
// The other part ids (kPartKind): part 1 rides on the hub's x and carries
// parts 2 and 3; parts 6 and 7 swing under parts 4 and 5; parts 8 and 9
// are the hub's arms and part 10 the piece the hit body hangs under;
// parts 14 and 15 sit on the action points of parts 16 and 17.
inline constexpr double kIntiTop = 1;
inline constexpr double kIntiTopLeft = 2;
inline constexpr double kIntiTopRight = 3;
inline constexpr double kIntiLeftPost = 4;
inline constexpr double kIntiRightPost = 5;
inline constexpr double kIntiLeftSwing = 6;
inline constexpr double kIntiRightSwing = 7;
inline constexpr double kIntiLeftArm = 8;
inline constexpr double kIntiRightArm = 9;
inline constexpr double kIntiHitPart = 10;
inline constexpr double kIntiLeftFoot = 14;
inline constexpr double kIntiRightFoot = 15;
inline constexpr double kIntiLeftLeg = 16;
inline constexpr double kIntiRightLeg = 17;
// What kPartRingRadius and kPartRingAngle ease toward (kPartAngle eases
// toward kIntiAngleTarget).
inline constexpr int kIntiRadiusTarget = 13;
inline constexpr int kIntiRingAngleTarget = 16;
// The drum core's spark timer (sixtieths of a second), its blast mark (1
// from the blast at 100 to the discharge), its beat state, and two values
// the discharge clears; part 10's value 17 is read by the hit body.
inline constexpr int kIntiDrumSparkTimer = 5;
inline constexpr int kIntiDrumBlasted = 8;
inline constexpr int kIntiDrumBeat = 14;
inline constexpr int kIntiDrumValue15 = 15;
inline constexpr int kIntiValue17 = 17;
inline constexpr double kDrumIdle = 0;
inline constexpr double kDrumJustBeaten = 1;
inline constexpr double kDrumPlaying = 2;
// The Inti fight's parts by kind (kPartKind): the small cogs, which turn
// with the cogs (parts 14 and 15: 12 with 14, 13 with 15); the boss sprite
// is the part that shows "Inti" at kIntiBossSpriteFrame, the gunners
// (parts 4 and 5) at frames 4 to 6, the cogs at kIntiCogFrame and their
// markers (parts 16 and 17) at kIntiCogMarkerFrame. A negative kind marks
// debris after the knock-down.
inline constexpr double kIntiLeftSmallCog = 12;
inline constexpr double kIntiRightSmallCog = 13;
inline constexpr int kIntiBossSpriteFrame = 3;
inline constexpr int kIntiFirstGunnerFrame = 4;
inline constexpr int kIntiLastGunnerFrame = 6;
inline constexpr int kIntiCogFrame = 9;
inline constexpr int kIntiCogMarkerFrame = 10;
// The fight's part values: a gunner's placed flag (1 beside the carrier
// away from home), its stance (it shows frame stance + 4) and target x; a
// cog's turned-over flag; a cog marker's swing state (0 at rest, 1 to 570
// a swing) and swing speed; a small cog's mark, 1 once it took its angle;
// a cog marker's lock; the side the shock picked, on the body part (part
// 10: kIntiValue17). The carrier (part 11) is at home at kIntiRestX and
// kIntiRestY; kPartAngle (9) is a part's shown tilt, kIntiAngleTarget
// (11) its lean and kIntiRadiusTarget (13) the body part's reach.
inline constexpr int kIntiGunnerPlaced = 2;
inline constexpr int kIntiGunnerStance = 6;
inline constexpr int kIntiGunnerTargetX = 7;
inline constexpr int kIntiCogTurned = 14;
inline constexpr int kIntiMarkerSwing = 14;
inline constexpr int kIntiMarkerSwingSpeed = 15;
inline constexpr int kIntiSmallCogTaken = 15;
inline constexpr int kIntiMarkerLocked = 21;
// A gunner's top height (the y it rises to), its sway amplitude, its
// action (below) with its timer (the sway's phase in degrees while it
// walks or stands, the attack's clock while it attacks), the aim timer of
// its aimed fire and the point its dash shot flies at. kPartAngle (9) is
// its tilt and kIntiAngleTarget (11) its lean or aim.
inline constexpr int kIntiGunnerTop = 4;
inline constexpr int kIntiGunnerSway = 5;
inline constexpr int kIntiGunnerAction = 14;
inline constexpr int kIntiGunnerTimer = 15;
inline constexpr int kIntiGunnerAimTimer = 17;
inline constexpr int kIntiGunnerShotX = 19;
inline constexpr int kIntiGunnerShotY = 20;
inline constexpr double kGunnerStanding = 0;
inline constexpr double kGunnerAttackAsked = 1;
inline constexpr double kGunnerAttacking = 2;
inline constexpr double kGunnerAimedFire = 3;
// Debris: its speed in pixels per second (x, y) and its fall, pixels per
// second squared; a former gunner also spins by its fall in degrees per
// second.
inline constexpr int kIntiDebrisSpeedX = 9;
inline constexpr int kIntiDebrisSpeedY = 10;
inline constexpr int kIntiDebrisFall = 11;

// ---------------------------------------------------------------------------
// Parts of the wasteland puppet: the pose values F to N, O and P, which the
// fight's resets put back to 0.
inline constexpr int kPartPoseFirst = 5;
inline constexpr int kPartPoseLast = 13;
inline constexpr int kPartPoseP = 15;
// The head's mark, 1 once its ground line is taken; the part's number
// (below); the target it eases to; the offsets added to that target; its
// two turns (degrees); its rest angle about its anchor and its distance
// from it; 1 while a leg is planted.
inline constexpr int kKibukaHeadGrounded = 0;
inline constexpr int kKibukaPartNumber = 1;
inline constexpr int kKibukaTargetX = 3;
inline constexpr int kKibukaTargetY = 4;
inline constexpr int kKibukaOffsetX = 5;
inline constexpr int kKibukaOffsetY = 6;
inline constexpr int kKibukaTurn = 9;
inline constexpr int kKibukaTurn2 = 10;
inline constexpr int kKibukaRestAngle = 11;
inline constexpr int kKibukaReach = 12;
inline constexpr int kKibukaPlanted = 14;
// The hole, the head, the legs (the feet) and the arms; limbs 3, 4, 7
// and 8 are stretched to 2, 1, 5 and 6.
inline constexpr double kKibukaHole = -1;
inline constexpr double kKibukaHead = 0;
inline constexpr double kKibukaLeg1 = 1;
inline constexpr double kKibukaLeg2 = 2;
inline constexpr double kKibukaArm5 = 5;
inline constexpr double kKibukaArm6 = 6;

// ---------------------------------------------------------------------------
// The rocking boat of blocky room 13: two pieces at one place, numbered 1
// and 2; the riders sit on piece 1.
inline constexpr int kBoatPieceNumber = 2;
inline constexpr double kBoatRiderPiece = 1;
// The ferry's deck pieces in blocky room 12 are numbered the same way and
// rock by their phase, in degrees.
inline constexpr int kBoatPiecePhase = 14;

// ---------------------------------------------------------------------------
// The fifteen parts of the first area's boss, told apart by their number:
// the body, the feet, the lower and upper limbs, the arms, the plates on
// the body, the spear head, the fists and the weak spot. The second of each
// pair is mirrored (its scaled width is negative).
inline constexpr int kBossPartNumber = 1;
inline constexpr double kBossPartBody = 0;
inline constexpr double kBossPartLeftFoot = 1;
inline constexpr double kBossPartRightFoot = 2;
inline constexpr double kBossPartLeftLowerLimb = 3;
inline constexpr double kBossPartRightLowerLimb = 4;
inline constexpr double kBossPartLeftUpperLimb = 5;
inline constexpr double kBossPartRightUpperLimb = 6;
inline constexpr double kBossPartLeftArm = 7;
inline constexpr double kBossPartRightArm = 8;
inline constexpr double kBossPartLeftPlate = 9;
inline constexpr double kBossPartRightPlate = 10;
inline constexpr double kBossPartSpearHead = 11;
inline constexpr double kBossPartLeftFist = 12;
inline constexpr double kBossPartRightFist = 13;
inline constexpr double kBossPartWeakSpot = 14;
// 0 on the tick the part is made, 1 after.
inline constexpr int kBossPartSetUp = 0;
// Where the rig puts it this tick.
inline constexpr int kBossPartTargetX = 3;
inline constexpr int kBossPartTargetY = 4;
// The phase code's offsets: x (5 and 7), y (6 and 8; the spear head's
// thrust in 6, up negative), rotations in degrees (9 to 11; the arms'
// swing in 9) and the lower limbs' anchor angles (12, their swing, and 13).
inline constexpr int kBossPartPoseFirst = 5;
inline constexpr int kBossPartOffsetX = 5;
inline constexpr int kBossPartOffsetY = 6;
inline constexpr int kBossPartOffsetX2 = 7;
inline constexpr int kBossPartOffsetY2 = 8;
inline constexpr int kBossPartRotation1 = 9;
inline constexpr int kBossPartRotation2 = 10;
inline constexpr int kBossPartRotation3 = 11;
inline constexpr int kBossPartAnchorAngle = 12;
inline constexpr int kBossPartAnchorAngle2 = 13;
inline constexpr int kBossPartPoseLast = 13;
// The home height of the body, the lower limbs and the spear head, taken
// on their first tick; the body's home x beside it.
inline constexpr int kBossPartHomeY = 14;
inline constexpr int kBossPartHomeX = 15;
// The fists': 1 for the fist that slams or pounds.
inline constexpr int kBossPartSlamming = 14;
// The weak spot's blink timer; its frames: whole (blinking between the
// first two), broken.
inline constexpr int kBossPartBlink = 14;
inline constexpr int kWeakSpotFrame = 12;
inline constexpr int kWeakSpotLitFrame = 13;
inline constexpr int kWeakSpotBrokenFrame = 14;
// The lower limbs': 1 while they hold their home height.
inline constexpr int kBossPartHoldsHome = 15;

// ---------------------------------------------------------------------------
// The forest's carver machine as its room builds it: parts 1 to 26 in
// animation "Carver", numbered by kCarverPartKind (below), and the sub-parts
// of the wheel parts (9 to 26), numbered 1 to 4 by kCarverPartRole
// (kCarverWheelCap for the cap of part 26). The room also sets these values,
// named by letter where the fight gives them no other name.
inline constexpr double kCarverWheelCap = 99;
inline constexpr int kCarverPartI = 8;
inline constexpr int kCarverPartV = 21;
// The final battle's parts (the rig above, with more values): the part's
// class (C), its parent part (S), its side (Y, 1 or -1) and its after-image
// timer (Z).
inline constexpr int kRigPartClass = 2;
inline constexpr double kRigClassPlain = 0;
inline constexpr double kRigClassHand = 1;
inline constexpr double kRigClassOuterLink = 2;
inline constexpr double kRigClassInnerLink = 3;
inline constexpr int kRigParentPart = 18;
inline constexpr int kRigSide = 24;
inline constexpr int kRigAfterimageTimer = 25;
// A side link's place along its line (X, 1/5 to 1 or 1/6 to 1); the body
// root's offsets from the body's position (X and Y of part 18).
inline constexpr int kRigAlong = 23;
inline constexpr int kRigRootOffsetX = 23;
inline constexpr int kRigRootOffsetY = 24;
// Parts by number: the ones the fuel tubes hang behind, the Starworm's
// head, the hands' parent, the hands shown in front, and the part whose
// X and Y the rest pose clears.
inline constexpr double kBattlePartTubeHolder = 4;
inline constexpr double kBattlePartHead = 10;
inline constexpr double kBattlePartHandParent = 10;
inline constexpr double kBattlePartRightHand = 13;
inline constexpr double kBattlePartLeftHand = 15;
inline constexpr double kBattlePart18 = 18;
// The rest of the eighteen: the three back parts that shift with parallax,
// the two parts mirrored left and right below part 9, the outer side links
// (7 right, 8 left), the neck the side links hang from, the inner side
// links (11 right, 12 left), the hands' hidden twins and the hit point.
inline constexpr double kBattlePartFirstBack = 1;
inline constexpr double kBattlePartLastBack = 3;
inline constexpr double kBattlePartRightOuterLinks = 7;
inline constexpr double kBattlePartLeftOuterLinks = 8;
inline constexpr double kBattlePartNeck = 9;
// The neck's parts, from this one to the neck, lean with the head.
inline constexpr double kBattlePartFirstNeckLean = 6;
inline constexpr double kBattlePartRightInnerLinks = 11;
inline constexpr double kBattlePartLeftInnerLinks = 12;
inline constexpr double kBattlePartRightTwin = 14;
inline constexpr double kBattlePartLeftTwin = 16;
inline constexpr double kBattlePartHitPoint = 17;
inline constexpr int kBattlePartCount = 18;
// The Starworm's first form: six segments numbered 1 to 6 (the body, three
// hanging segments, the free hand and the arm that stretches to it); the
// hole follows segment 3.
inline constexpr double kWormSegmentBody = 1;
inline constexpr double kWormSegmentFirstHanging = 2;
inline constexpr double kWormSegmentHoleCarrier = 3;
inline constexpr double kWormSegmentArmRoot = 4;
inline constexpr double kWormSegmentHand = 5;
inline constexpr double kWormSegmentArm = 6;
inline constexpr int kWormSegmentCount = 6;
// The forest's carver machine: its parts by kind (the hands, the main body
// that the camera eases toward, the blades), each part's role in its group,
// where the fight places it and the angle of its picture.
inline constexpr int kCarverPartRole = 1;
inline constexpr int kCarverPartKind = 2;
inline constexpr int kCarverPartHeading = 9;
inline constexpr int kCarverHandSwing = 12;  // degrees
inline constexpr int kCarverPartPlaceX = 14;
inline constexpr int kCarverPartPlaceY = 15;
inline constexpr int kCarverHandReach = 20;
inline constexpr double kCarverHand = 2;
inline constexpr double kCarverMainBody = 6;
inline constexpr double kCarverBlade = 7;
// The frame of an arm's tip.
inline constexpr int kCarverArmTipFrame = 9;
// The circle stage's: the turn of a part's wheels, every part's (the room
// starts it at random; kCarverPartI), and the parts laid out along the
// circle (kCarverPartV = 1: the main body and the wheel parts). The parts
// showing kCarverTurningFrame turn as the carver moves: their tilt, added
// to their heading (a wheel base's bounce), and their extra spin, in
// degrees. The exhaust is the part of its kind showing that frame. The
// launcher of the carver's creatures is the cap of part 26 (role
// kCarverWheelCap), its image point 3 the muzzle.
inline constexpr int kCarverTurningFrame = 4;
inline constexpr int kCarverPartTilt = 10;
inline constexpr int kCarverPartSpin = 16;
inline constexpr double kCarverExhaust = 8;
inline constexpr double kCarverFirstWheel = 9;
// The action parts: kind k stands for behaviour k - kCarverActionKindOffset
// of the cycle while its role is 0, and is marked kCarverUndrawn in
// kCarverActionMark until a shuffle draws it.
inline constexpr double kCarverFirstAction = 11;
inline constexpr double kCarverLastAction = 14;
inline constexpr double kCarverActionKindOffset = 10;
inline constexpr int kCarverActionMark = 19;
inline constexpr double kCarverUndrawn = 666;
// Where a placed part stands before rounding, and how fast it eases to its
// place (0 snaps); its tilt, and a second one from the crash on, added to
// its heading; a turn added last (a blade's spin, the trembling of the
// wheels and the body), and how fast the angle eases (0 snaps).
inline constexpr int kCarverPartAtX = 3;
inline constexpr int kCarverPartAtY = 4;
inline constexpr int kCarverPartLateTilt = 11;
inline constexpr int kCarverPartEasing = 17;
inline constexpr int kCarverPartTurnRate = 19;
// An arm segment's share of its way to the hand, each tick.
inline constexpr int kCarverSegmentFollow = 20;
// The other kinds: the ornament the hand carries, the arm segments, the
// exhaust, the wheel groups.
inline constexpr double kCarverOrnament = 1;
inline constexpr double kCarverFirstSegment = 3;
inline constexpr double kCarverLastSegment = 5;
inline constexpr double kCarverLastWheel = 26;
// Roles in a wheel group: the base (also every part placed on a target of
// its own), the link, the piece at the link's far end, and the pieces on
// the base's action points 0 and 2 (the cap is kCarverWheelCap).
inline constexpr double kCarverPlaced = 0;
inline constexpr double kCarverWheelLink = 1;
inline constexpr double kCarverWheelLinkEnd = 2;
inline constexpr double kCarverWheelOnPoint0 = 3;
inline constexpr double kCarverWheelOnPoint2 = 4;
// A reaching arm (a part showing kCarverArmFrame): its set-up count, its
// pause after letting go (sixtieths), the side of its next reach (1 or -1),
// 1 while it extends, and the point it reaches for.
inline constexpr int kCarverArmFrame = 8;
inline constexpr int kCarverArmSetUp = 0;
inline constexpr int kCarverArmPause = 5;
inline constexpr int kCarverArmSide = 6;
inline constexpr int kCarverArmExtending = 7;
inline constexpr int kCarverArmTargetX = 12;
inline constexpr int kCarverArmTargetY = 13;
// The wreck on the ground: the main body's sway phase and amplitude
// (degrees), a hand's swing speed (degrees a second), and a loose wheel
// part's velocity after the crash (pixels a second).
inline constexpr int kCarverBodySwayPhase = 12;
inline constexpr int kCarverBodySway = 13;
inline constexpr int kCarverHandSwingSpeed = 18;
inline constexpr int kCarverDebrisSpeedX = 19;
inline constexpr int kCarverDebrisSpeedY = 20;

// ---------------------------------------------------------------------------
// The mountain creature: eleven parts numbered 0 to 10 (B), each of a role
// (C); the body (part 2) is moved by the crawl, every other part hangs from
// it and follows a target (F, G) from the placed position (D, E) it is
// drawn at. K is a part's angle (the body's names the wall it clings to),
// L a wobble added for the picture, U the arms' swing angle and V a pulse
// phase (the arms' swing flag); the chain parts hang at J, M + N from
// their anchor once set up (A).
inline constexpr int kCreatureChainSetUp = 0;
inline constexpr int kCreaturePartNumber = 1;
inline constexpr int kCreatureRole = 2;
inline constexpr int kCreaturePlacedX = 3;
inline constexpr int kCreaturePlacedY = 4;
inline constexpr int kCreatureTargetX = 5;
inline constexpr int kCreatureTargetY = 6;
inline constexpr int kCreatureHangAngle = 9;
inline constexpr int kCreatureAngle = 10;
inline constexpr int kCreatureWobble = 11;
inline constexpr int kCreatureHangDistance = 12;
inline constexpr int kCreatureHangExtra = 13;
inline constexpr int kCreatureFollowMode = 14;  // kCreatureSnap or kCreatureEase
inline constexpr int kCreatureArmLatch = 18;    // an arm's: 1 from a wall impact until it is free again
inline constexpr int kCreatureArmHeld = 19;     // an arm's: 1 when the arena held it this tick
inline constexpr int kCreatureGaitPhase = 19;   // the body's, in degrees
inline constexpr int kCreatureSwingAngle = 20;
inline constexpr int kCreaturePreviousAngle = 20;  // the body's: the wall it left last
inline constexpr int kCreaturePulse = 21;
inline constexpr int kCreatureArmSwinging = 21;  // an arm's: 1 while the creature moves
inline constexpr double kCreatureSnap = 0;
inline constexpr double kCreatureEase = 1;
// Part 10's swing while the second attacker stumbles and falls: its phase
// (P) and amplitude (R) in degrees, its spray (S) and tint (T) counters.
inline constexpr int kCreatureSwingPhase = 15;
inline constexpr int kCreatureSwingAmplitude = 17;
inline constexpr int kCreatureSprayCounter = 18;
inline constexpr int kCreatureTintCounter = 19;
// Parts by number, and the roles.
inline constexpr double kCreatureArmPart0 = 0;
inline constexpr double kCreaturePart1 = 1;
inline constexpr double kCreatureBody = 2;
inline constexpr double kCreaturePart3 = 3;
inline constexpr double kCreatureArmPart4 = 4;
inline constexpr double kCreatureChain5 = 5;
inline constexpr double kCreatureChain6 = 6;
inline constexpr double kCreatureChain7 = 7;
inline constexpr double kCreatureChain8 = 8;
inline constexpr double kCreatureTendonPart = 9;
inline constexpr double kCreaturePart10 = 10;
inline constexpr double kCreatureRoleCore = 0;
inline constexpr double kCreatureRoleArm = 1;
inline constexpr double kCreatureRoleChain = 2;
inline constexpr double kCreatureRoleLoose = 4;

// ---------------------------------------------------------------------------
// The Omega machine: fifteen parts in five rings (C), numbered within their
// ring (B); J a ring's turn in degrees, P 1 once a part has come off.
inline constexpr int kOmegaPartIndex = 1;
inline constexpr int kOmegaRing = 2;
inline constexpr int kOmegaTurn = 9;
inline constexpr int kOmegaLoose = 15;
// M and N: a pixel offset that decays toward 1; the eye's angle (K), its
// wobble phase (S) and tremor (T, 20 after a hit); a loose part's twice
// horizontal speed (R), vertical speed (S), 2.5 times its spin (T), its
// bounce mark (U) and its darkening (V).
inline constexpr int kOmegaEyeAngle = 10;
inline constexpr int kOmegaOffsetX = 12;
inline constexpr int kOmegaOffsetY = 13;
inline constexpr int kOmegaEyePhase = 18;
inline constexpr int kOmegaEyeTremor = 19;
inline constexpr int kOmegaLooseSpeedX = 17;
inline constexpr int kOmegaLooseSpeedY = 18;
inline constexpr int kOmegaLooseSpin = 19;
inline constexpr int kOmegaLooseBounced = 20;
inline constexpr int kOmegaLooseDark = 21;
inline constexpr double kOmegaRing1 = 1;
inline constexpr double kOmegaRing2 = 2;
inline constexpr double kOmegaRing3 = 3;
inline constexpr double kOmegaEye = 4;
inline constexpr double kOmegaOuterRing = 5;

// ---------------------------------------------------------------------------
// The city boss's creature: parts told apart by their kind (C), the legs'
// segments by their creation index (O) and every part by its place in its
// group (P). The rig puts a part at its go point plus a polar offset: at
// distance M + N (kRigDistanceM, N) and angle L + Q, plus F mirrored by the
// facing R and G (kRigOffsetX, kRigOffsetY); S eases the move, T the turn
// of the current angle W toward J + K (K is kRigAngleOffsetK). U is a leg
// part's footstep latch. The ball pieces keep their place in the ball in
// J, K, L, M, N and Q.
inline constexpr int kCityRigKind = 2;
inline constexpr int kCityRigAngleJ = 9;
inline constexpr int kCityRigAngleL = 11;
inline constexpr int kCityRigReachN = 13;
inline constexpr int kCityRigIndex = 14;
inline constexpr int kCityRigGroupIndex = 15;
inline constexpr int kCityRigAngleQ = 16;
inline constexpr int kCityRigFacing = 17;
inline constexpr int kCityRigEasing = 18;
inline constexpr int kCityRigTurning = 19;
inline constexpr int kCityRigFootstep = 20;
inline constexpr int kCityRigAngle = 22;
// The kinds: the two pairs of legs, the tail's segments, the part behind
// the torso, the torso (it carries the rider), the neck and the head; a
// part no pass of the rig touches; the ball pieces (this and above).
inline constexpr double kMotherLegA = 0;
inline constexpr double kMotherLegB = 1;
inline constexpr double kMotherTailSegment = 2;
inline constexpr double kMotherRear = 3;
inline constexpr double kMotherTorso = 4;
inline constexpr double kMotherNeck = 5;
inline constexpr double kMotherHead = 6;
inline constexpr double kMotherLoosePart = 100;
inline constexpr double kMotherBallPiece = 200;
// The legs' segments by creation index, top, middle and lowest: legs one
// and three end in a knee set between their joints, legs two and four in
// a foot turned along the lower segment.
inline constexpr double kMotherLeg1Top = 16;
inline constexpr double kMotherLeg1Middle = 15;
inline constexpr double kMotherLeg1Knee = 14;
inline constexpr double kMotherLeg2Top = 9;
inline constexpr double kMotherLeg2Middle = 7;
inline constexpr double kMotherLeg2Foot = 8;
inline constexpr double kMotherLeg3Top = 5;
inline constexpr double kMotherLeg3Middle = 4;
inline constexpr double kMotherLeg3Knee = 3;
inline constexpr double kMotherLeg4Top = 2;
inline constexpr double kMotherLeg4Middle = 0;
inline constexpr double kMotherLeg4Foot = 1;
// The tail's segments all carry the creation index of the part they
// replace.
inline constexpr double kMotherTailIndex = 6;
// The footstep latch: lifted, on the floor since this tick, step played.
inline constexpr double kFootLifted = 0;
inline constexpr double kFootLanded = 1;
inline constexpr double kFootStepPlayed = 2;
// While the creature lies broken apart, a part's own fall: its bounces
// on the floor (it moves while fewer than two), and its speed across and
// down in pixels per second.
inline constexpr int kCityRigBounces = 5;
inline constexpr int kCityRigFlingX = 6;
inline constexpr int kCityRigFlingY = 7;

// ---------------------------------------------------------------------------
// The epilogue's paired fight: the attacker is a rig of 24 parts in
// animation "Fitzroy", each shown at the frame of its kind (C) and numbered
// within its kind from 1 (B). A part eases (H, I) toward the attacker's
// centre plus its radius M (times "rsize") along its direction J + K, plus
// the offset F, G, and turns toward "ra" + L + Q, shaken by W. Reaching
// parts swing L by R at the phase O (speed P) and reach N pixels along S
// (speed T); swinging parts swing by U; the tether wobbles by O; V is 1 once
// a part is damaged.
inline constexpr int kAttackerPartIndex = 1;
inline constexpr int kAttackerPartKind = 2;
inline constexpr int kAttackerPartOffsetX = 5;
inline constexpr int kAttackerPartOffsetY = 6;
inline constexpr int kAttackerPartX = 7;
inline constexpr int kAttackerPartY = 8;
inline constexpr int kAttackerPartDirection = 9;
inline constexpr int kAttackerPartDirectionExtra = 10;
inline constexpr int kAttackerPartTurn = 11;
inline constexpr int kAttackerPartRadius = 12;
inline constexpr int kAttackerPartReach = 13;
inline constexpr int kAttackerPartPhase = 14;
inline constexpr int kAttackerPartPhaseSpeed = 15;
inline constexpr int kAttackerPartTurnExtra = 16;
inline constexpr int kAttackerPartTurnAmplitude = 17;
inline constexpr int kAttackerPartReachDirection = 18;
inline constexpr int kAttackerPartReachSpeed = 19;
inline constexpr int kAttackerPartSwing = 20;
inline constexpr int kAttackerPartDamaged = 21;
inline constexpr int kAttackerPartShake = 22;
// The anchor, the core and part 6 breathe by their phase O and shake for P
// sixtieths of a second; the core pulses by U once damaged. A tether segment
// is dropped (U 1) at the finale and falls at S, T pixels a second.
inline constexpr int kAttackerPartShakeTime = 15;
inline constexpr int kAttackerCorePulse = 20;
inline constexpr int kAttackerTetherDropped = 20;
inline constexpr int kAttackerTetherSpeedX = 18;
inline constexpr int kAttackerTetherSpeedY = 19;
// The kinds: reaching parts (1, 2, 8, 9, 10), the anchor part, the tether's
// eight segments, the core, the two parts mounted on the anchor and the two
// swinging parts.
inline constexpr double kAttackerReaching1 = 1;
inline constexpr double kAttackerReaching2 = 2;
inline constexpr double kAttackerAnchor = 3;
inline constexpr double kAttackerTether = 4;
inline constexpr double kAttackerCore = 5;
inline constexpr double kAttackerMounted6 = 6;
inline constexpr double kAttackerMounted7 = 7;
inline constexpr double kAttackerReaching8 = 8;
inline constexpr double kAttackerReaching9 = 9;
inline constexpr double kAttackerReaching10 = 10;
inline constexpr double kAttackerSwinging11 = 11;
inline constexpr double kAttackerSwinging12 = 12;
inline constexpr int kAttackerKindCount = 12;

// ---------------------------------------------------------------------------
// The second stronghold's beast: a rig of parts (above) in two forms, told
// apart by kRigInPlay; the first form's parts of kBeastClassTip also carry
// a late rank (T, 1 to 3) and are placed after all the others, and the
// second form's arm parts (ids from kBeastSecondArmFirst) grow by their
// step (Y, 5 down to 1).
inline constexpr int kRigLateRank = 19;
inline constexpr int kBeastArmStep = 24;
inline constexpr double kBeastFirstForm = 1;
inline constexpr double kBeastSecondForm = 2;
// Parts by id: the first form's hand and body (2 and 6, the body's id also
// the second form's), its link stretched from the hand toward a point
// beside part 15; the second form's part that carries its hit body (4),
// its links 8 (on part 7, toward part 9) and 2 (on part 1, toward part 3),
// and its arm parts.
inline constexpr double kBeastHandPart = 2;
inline constexpr double kBeastBodyPart = 6;
inline constexpr double kBeastHandLinkPart = 14;
inline constexpr double kBeastHandLinkAnchorPart = 15;
inline constexpr double kBeastSecondBodyCarrier = 4;
inline constexpr double kBeastSecondLinkLow = 8;
inline constexpr double kBeastSecondLinkHigh = 2;
inline constexpr double kBeastSecondArmFirst = 11;
// The first form's goop sac (7), which swells and throbs at its death and
// marks where the second form grows.
inline constexpr double kBeastGoopSac = 7;
// The second form's hands (7 the first, 1 the second, half a swing behind)
// and the pieces swung with them.
inline constexpr double kBeastSecondFirstHand = 7;
inline constexpr double kBeastSecondSecondHand = 1;
inline constexpr double kBeastSecondPiece3 = 3;
inline constexpr double kBeastSecondPiece5 = 5;
inline constexpr double kBeastSecondPiece9 = 9;
// The first form's part classes (kRigPartClass): the tips placed late,
// the hand with its link, the long limbs.
inline constexpr double kBeastClassTip = 1;
inline constexpr double kBeastClassHand = 2;
inline constexpr double kBeastClassLimb = 4;
