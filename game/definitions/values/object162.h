#pragma once
// Object162: every placed mechanic and prop, told apart by its kind
// (value 0). The values every kind shares come first; the others mean one
// thing to each kind that uses them, so they are named for that kind, and
// an index can have a name under each of several kinds.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject162List = type_list("Object162");

// ---------------------------------------------------------------------------
// Every kind.
inline constexpr int kObject162Kind = 0;
// The kinds. Kinds not listed have no behaviour in the mechanics group.
inline constexpr int kKindPart = 0;  // nut, hanging pulley, chest bulb, electric-trap part
inline constexpr int kKindLiftableBox = 1;
inline constexpr int kKindStompableBody = 2;
inline constexpr int kKindBoulder = 3;
inline constexpr int kKindFloatingPickup = 5;
inline constexpr int kKindRoadblock = 7;
inline constexpr int kKindKey = 8;
inline constexpr int kKindLockMarker = 9;
inline constexpr int kKindStatue = 10;  // a save statue, with its rising particles
inline constexpr int kKindChest = 11;
inline constexpr int kKindWheel = 12;
inline constexpr int kKindValve = 13;
inline constexpr int kKindRedBlock = 14;
inline constexpr int kKindHatch = 15;
inline constexpr int kKindPlatform = 16;  // bombs splash into it; a ground pound lands on it from below its top
inline constexpr int kKindBlowDoorBlock = 17;
inline constexpr int kKindElectricTrap = 18;
inline constexpr int kKindPolarityBar = 19;
inline constexpr int kKindWalkInDoor = 20;  // a door into another area; its text's token 1 names it
inline constexpr int kKindTopExitBlocker = 21;  // while the player touches it the top edge is no exit
inline constexpr int kKindPolaritySwitch = 22;
inline constexpr int kKindTeslaCoil = 23;
inline constexpr int kKindElecvator = 24;
inline constexpr int kKindElevatorCar = 25;
inline constexpr int kKindElevatorDoor = 26;
inline constexpr int kKindBouncePad = 27;
inline constexpr int kKindWarpStation = 29;
inline constexpr int kKindCyclingLight = 30;
inline constexpr int kKindGenerator = 31;
inline constexpr int kKindRocket = 32;
inline constexpr int kKindPulleyPlatform = 33;
inline constexpr int kKindGasBubble = 34;
inline constexpr int kKindTether = 35;
inline constexpr int kKindBird = 38;
inline constexpr int kKindWideSolid = 40;
inline constexpr int kKindLooseBlock = 41;
inline constexpr int kKindGreenlight = 42;
inline constexpr int kKindTrilightGate = 44;
inline constexpr int kKindTrilightLamp = 45;
inline constexpr int kKindFadingPulse = 46;
inline constexpr int kKindAlienController = 48;
inline constexpr int kKindEnemyController = 49;
inline constexpr int kKindStalk = 50;
inline constexpr int kKindForestController = 51;
// A stalk's root piece carries the forest controllers' kind; their group
// runs only while a forest is being planted, never beside the stalks.
inline constexpr int kKindStalkRoot = kKindForestController;
inline constexpr int kKindFirstWorkbench = 52;
inline constexpr int kKindHelpPrompt = 53;
inline constexpr int kKindSchematic = 54;
inline constexpr int kKindGuideFly = 58;
inline constexpr int kKindOrbitingGuideFly = 59;
// Kinds that the room rows place and no mechanic of this group drives yet.
inline constexpr int kKindHiddenTrigger = 28;
inline constexpr int kKindSizedPanel = 36;
inline constexpr int kKindTrainDoor = 37;
inline constexpr int kKindElevatorLight = 43;
inline constexpr int kKindPlainProp = 47;
inline constexpr int kKindBanner = 55;
inline constexpr int kKindSmallProp = 56;
// The picture of a gate of isi's gate fights, and the x it slides to
// (0: it stays).
inline constexpr int kKindGateBlock = -2;
inline constexpr int kObject162GateTargetX = 7;
// The grabber fight's floor platforms (kind kKindWideSolid): the way the
// next slide goes, the height they rest at, and their side of the arena
// (-1 left, 1 right).
inline constexpr int kGrabberFloorSlideWay = 7;
inline constexpr int kGrabberFloorRestY = 8;
inline constexpr int kGrabberFloorSide = 10;
inline constexpr int kGrabberFloorTrembling = 9;  // 1 while they tremble before a slide
// Goop plants and the Mother Tree's anchor, which the level objects sway.
inline constexpr int kKindGoopPlant = 39;
// A serial number given on the first tick; the objects made for a mechanic
// carry it to point back at it.
inline constexpr int kObject162Id = 1;
// Set-up state: new, numbered, set up by the common first-tick set-up; each
// kind raises it further for its own set-up.
inline constexpr int kObject162Setup = 2;
inline constexpr double kSetupNew = 0;
inline constexpr double kSetupNumbered = 1;
inline constexpr double kSetupDone = 2;
// Parts (kind 0) and valves (kind 13) share their lock values: the id that
// links them to a roadblock, a wheel or a chest, and the lock flag, which an
// electric trap shares (0 armed) and which is -1 on a save statue that is
// off.
inline constexpr int kObject162LinkId = 11;
inline constexpr int kObject162Locked = 12;
// Alterable strings: the mechanic's parameters as comma-separated tokens
// (a walk-in door's destination, an elevator's use, ...).
inline constexpr int kObject162StrData = 0;

// ---------------------------------------------------------------------------
// Parts (kind 0): hang points and chest bulbs.
inline constexpr int kObject162HangPointInUse = 3;  // 1 on the hang point being swung from
inline constexpr int kObject162BulbFlag = 20;       // 1 on a chest bulb
// Nuts (kind 0): their home, their track and their mode.
inline constexpr int kObject162NutHomeX = 4;
inline constexpr int kObject162NutHomeY = 5;   // a pulley's home height, the top of its travel
inline constexpr int kObject162NutAngle = 12;   // of the track, degrees
inline constexpr int kObject162NutSpeed = 13;   // pixels per second, 0 switched off; a pulley's lowering speed
inline constexpr int kObject162NutLength = 14;  // of the track; a pulley's travel
inline constexpr int kObject162NutDirection = 15;  // 1 outward, -1 homeward
inline constexpr int kObject162NutTravelled = 16;  // from home along the track
inline constexpr int kObject162NutLastX = 17;      // the position before this tick's move
inline constexpr int kObject162NutLastY = 18;
inline constexpr int kObject162NutMode = 19;       // 0 a track nut, 1 a hanging pulley
// Hanging pulleys (nuts of mode 1).
inline constexpr int kObject162PulleyTopSpeed = 12;   // of the winding, pixels per second
inline constexpr int kObject162PulleyWindSpeed = 16;  // the present winding speed
inline constexpr int kObject162PulleyDelay = 17;      // ticks until it winds back
inline constexpr int kObject162PulleyHeld = 18;       // 0 free, 1 held at the bottom, 2 and reported
inline constexpr int kObject162PulleyEndLatch = 20;   // 1 after the bottom knock or while below home
inline constexpr int kObject162PulleyRatchet = 21;    // grows while moving; each click takes its share

// Liftable boxes (kind 1).
inline constexpr int kObject162KeyBox = 22;  // 1: a key box
// The partners of a liftable body (the NPC whose "id" is their value 1).
inline constexpr int kObject162LiftGlint = 7;     // the glint's count, in sixtieths of a second
inline constexpr int kObject162LiftAirborne = 13; // latched while airborne: a thud or a break follows
inline constexpr int kObject162LiftHeavy = 14;    // 1: lands with a thud and drifts in snowstorms
inline constexpr int kObject162LiftStopsSliding = 15;  // 1: the body stops on the ground
inline constexpr int kObject162LiftBreakable = 16;
inline constexpr int kObject162LiftCharge = 17;   // electric charge; above 1 no glint
inline constexpr int kObject162LiftSparks = 18;   // while charged; every 4 make a spark
inline constexpr int kObject162LiftDamage = 19;   // of the thrown object; 0 the default
// Where the room placed a key box: the numbers of its story-progress key.
inline constexpr int kObject162KeyBoxX = 20;
inline constexpr int kObject162KeyBoxY = 21;

// Boulders (kind 3).
inline constexpr int kObject162BoulderOrbits = 16;  // 1: it orbits, without a solid block
// 1: hard: a thrown bomb that meets it stops; only bombs, piercing shots
// and blasts break it, and plain shots glance off.
inline constexpr int kObject162BoulderStopsBombs = 12;
inline constexpr int kObject162BoulderGlint = 3;        // ticks
inline constexpr int kObject162BoulderFlightSpeed = 7;  // pixels per second, once bashed
inline constexpr int kObject162BoulderFlightAngle = 8;  // degrees
inline constexpr int kObject162BoulderFall = 9;         // vertical speed, pixels per second, down
inline constexpr int kObject162BoulderGrowing = 17;     // 1: not solid yet (an orbiting rock growing)
// States (kObject162Setup) after the common set-up.
inline constexpr double kBoulderResting = 2;
inline constexpr double kBoulderBashed = 3;
inline constexpr double kBoulderFlying = 4;
inline constexpr int kObject162BoulderSetsBombsOff = 18;  // 1: ... and goes off
// Orbiting rocks (boulders whose kObject162BoulderOrbits is 1).
inline constexpr int kObject162RockOrbitPhase = 13;  // degrees
inline constexpr int kObject162RockTiltPhase = 14;   // degrees
inline constexpr int kObject162RockRadius = 19;      // of the orbit, pixels
inline constexpr int kObject162RockGrowth = 20;      // 0 to 1
inline constexpr int kObject162RockPuffed = 21;      // 1 once its appearance puff was made

// Roadblocks (kind 7).
inline constexpr int kObject162RoadblockDirection = 3;  // of the opening travel, degrees
inline constexpr int kObject162RoadblockPreciseX = 4;
inline constexpr int kObject162RoadblockPreciseY = 5;
// Above 0 the opening speed (pixels per second), 0 at rest, below 0 the
// return countdown, moving home from -100 on.
inline constexpr int kObject162RoadblockSpeed = 7;
inline constexpr int kObject162RoadblockHomeX = 8;
inline constexpr int kObject162RoadblockHomeY = 9;
inline constexpr int kObject162RoadblockDistance = 10;
inline constexpr int kObject162RoadblockFixedOpen = 11;  // 0 normal, 1 just fixed open, 2 fixed open
inline constexpr int kObject162RoadblockOpeningSpeed = 12;
inline constexpr int kObject162RoadblockSteady = 13;  // not 0: a returning roadblock does not shake
inline constexpr int kObject162RoadblockReturnDelay = 14;
inline constexpr int kObject162RoadblockExtraSpeed = 15;

// Keys (kind 8).
inline constexpr int kObject162KeyTaken = 3;
inline constexpr int kObject162KeyPlacedX = 4;
inline constexpr int kObject162KeyPlacedY = 5;
inline constexpr int kObject162KeyCarrierSpeed2 = 7;
inline constexpr int kObject162KeyRecorded = 8;  // 1: placed by the room, recorded when taken
inline constexpr int kObject162KeyHasGlow = 9;
inline constexpr int kObject162KeyGone = 10;

// Breakable blocks (kind 14) and pound switches (kind 27): H is set when a
// ground pound breaks or presses one; a switch's L once it is pressed.
inline constexpr int kObject162PoundHit = 7;
inline constexpr int kObject162SwitchPressed = 11;

// Hearts (kind 5).
inline constexpr int kObject162HeartTaken = 3;
inline constexpr int kObject162HeartPhase = 7;  // of the bobbing, degrees
inline constexpr int kObject162HeartRestY = 8;  // the centre of the bobbing and of the touch test
inline constexpr int kObject162HeartAge = 11;   // in sixtieths of a second; below 0 it never expires

// Wheels (kind 12).
inline constexpr int kObject162WheelTurning = 3;  // 1 while turning since its last stop sound
inline constexpr int kObject162WheelMode = 4;     // 0 kicked and springing back, 1 turning constantly
inline constexpr int kObject162WheelLocked = 6;   // 1 once locked at its angle limit
inline constexpr int kObject162WheelSpeed = 7;    // degrees per second
inline constexpr int kObject162WheelSpeedFactor = 8;
inline constexpr int kObject162WheelSpringBack = 9;  // degrees per second
inline constexpr int kObject162WheelAngle = 10;      // degrees
inline constexpr int kObject162WheelRecords = 11;    // 1: the lock is recorded in the story progress
inline constexpr int kObject162WheelLockDone = 22;   // 1 once the lock actions have run

// Red blocks (kind 14): kObject162PoundHit bursts one now.
inline constexpr int kObject162RedBlockBurst = 18;     // 1 once burst
inline constexpr int kObject162RedBlockWrenched = 19;  // 1: burst by the wrench, which shakes the camera
inline constexpr int kObject162RedBlockChain = 20;     // 1: the burst leaves a mask and removes its solid block

// Rail bars (kind 19): their angle is the rail's direction, their position
// its start and their scaled width its length.
inline constexpr int kObject162BarActive = 11;  // 1 on the bars the player runs along
// Polarity bars (kind 19, the same bars): how they flip and spark.
inline constexpr int kObject162BarPolarity = 7;     // 1 blue, -1 red: the label of its nuts
inline constexpr int kObject162BarPivotX = 8;       // where it was set up
inline constexpr int kObject162BarPivotY = 9;
inline constexpr int kObject162BarSparkTimer = 10;  // ticks
inline constexpr int kObject162BarAnchor = 12;      // 0 drawn from the pivot, 1 from the far end
inline constexpr int kObject162BarTurnedRed = 13;   // 1 once turned red in this flip

// Save statues (kind 10).
inline constexpr int kObject162StatueType = 22;  // the statue's picture
// Save statues (kind 10) let particles rise while in view, every 15
// sixtieths of a second of this timer.
inline constexpr int kObject162ParticleTimer = 8;
// Hatches (kind 15): its set-up state is kHatchBlockMade once its solid
// block exists; while open its solid blocks are removed.
inline constexpr double kHatchBlockMade = 3;
inline constexpr int kObject162HatchOpen = 9;
// Save statues (kind 10) and chests (kind 11): 1 while the player stands
// where the interaction arrow shows for it, cleared every tick.
inline constexpr int kObject162PlayerInFront = 7;
// Chests (kind 11).
inline constexpr int kObject162ChestContent = 8;   // the component or reward number; 0 or below never opens
inline constexpr int kObject162ChestSparkle = 9;   // sixtieths of a second to the next glint
inline constexpr int kObject162ChestOpening = 10;  // 0 idle; from 1 at the opening, sixtieths of a second
inline constexpr int kObject162ChestItem = 11;     // 0 a component chest, 1 or more an item chest
inline constexpr int kObject162ChestState = 12;    // kChestUnlockRequested ... kChestOpen
inline constexpr int kObject162ChestBulbs = 21;    // a lamp chest's: the number of its bulbs
inline constexpr int kObject162ChestPowered = 22;  // a lamp chest's: 1 while its lamp has power
inline constexpr double kChestUnlockRequested = -2;  // a box key was fitted
inline constexpr double kChestLocked = -1;           // locked, or a lamp chest without power
inline constexpr double kChestClosed = 0;            // closed and ready to open
inline constexpr double kChestOpen = 1;
inline constexpr int kChestLockedFrame = 8;
// The first workbench (kind 52): 1 while the arrow is asked for by it.
inline constexpr int kObject162WorkbenchPrompt = 8;
inline constexpr int kObject162WorkbenchNumber = 7;  // handed to the pause menu

// Polarity switches (kind 22).
inline constexpr int kObject162SwitchStoodOn = 7;  // 1 while something stands on it, this tick
inline constexpr int kObject162SwitchDown = 8;

// Valves (kind 13).
inline constexpr int kObject162ValveCooldown = 7;  // sixtieths of a second; hits count only at 0 or below
inline constexpr int kObject162ValveSpin = 8;      // degrees per second

// Blow-door blocks (kind 17): the blocks of one door share its id.
inline constexpr int kObject162BlowBlockNumber = 3;  // within its door
inline constexpr int kObject162BlowBlockX = 4;       // precise, while the door moves
inline constexpr int kObject162BlowBlockY = 5;
inline constexpr int kObject162BlowBlockBraking = 6;    // pixels per second per second
inline constexpr int kObject162BlowBlockReturns = 7;    // 1: springs back after a push
inline constexpr int kObject162BlowBlockDirection = 8;  // of travel, degrees
inline constexpr int kObject162BlowBlockRemembers = 9;  // 1: the door remembers being moved
inline constexpr int kObject162BlowDoorId = 10;
inline constexpr int kObject162BlowBlockSettled = 11;   // 1: moved for good, no longer blown
inline constexpr int kObject162BlowBlockSpeed = 12;     // along its direction; 0 at rest, below 0 against it
inline constexpr int kObject162BlowBlockPushSpeed = 14;
inline constexpr int kObject162BlowBlockBlocked = 15;   // within one tick
inline constexpr int kObject162BlowBlockHitDistance = 16;  // to the blast that hit it this tick; 0 none
// 1: can be blown; -1: a passive piece, moved with its door; 0 neither.
inline constexpr int kObject162BlowBlockRole = 17;
inline constexpr int kObject162BlowBlockNoCarry = 18;   // 0: carries the player standing on it
// 1: a springing-back door met the player in this tick.
inline constexpr int kObject162BlowBlockMoved = 19;

// Tesla coils (kind 23) and elecvators (kind 24): the channel that a coil
// powers and an elecvator runs on. Every mechanic whose value 7 is 0
// releases the channel named by its value 3, whatever its kind.
inline constexpr int kObject162TeslaChannel = 3;
inline constexpr int kObject162CoilFiring = 7;   // 1 on a tick on which it fires
inline constexpr int kObject162CoilPulse = 8;    // of the glow and flicker, sixtieths of a second
inline constexpr int kObject162CoilRange = 9;    // pixels from its tip
inline constexpr int kObject162CoilFlicker = 10; // sixtieths of a second to the next flicker
inline constexpr int kObject162CoilFired = 11;   // 1 after a firing tick, until the end flash
inline constexpr int kObject162CoilTarget = 12;  // 0 none, 1 the player, 2 a burst or arc, 3 a pulse
inline constexpr int kObject162CoilTargetX = 13;
inline constexpr int kObject162CoilTargetY = 14;
inline constexpr int kObject162CoilElecvator = 18;  // the number of the elecvator whose record greys it
inline constexpr int kObject162ElecvatorStartX = 4;
inline constexpr int kObject162ElecvatorStartY = 5;
inline constexpr int kObject162ElecvatorSpeed = 7;       // forward, pixels per second
inline constexpr int kObject162ElecvatorDirection = 8;   // of its path, degrees
inline constexpr int kObject162ElecvatorLength = 9;      // of its path, pixels
inline constexpr int kObject162ElecvatorTopReturnSpeed = 10;
inline constexpr int kObject162ElecvatorReturnAcceleration = 11;
inline constexpr int kObject162ElecvatorTravelled = 12;  // along its path
inline constexpr int kObject162ElecvatorReturnSpeed = 13;
inline constexpr int kObject162ElecvatorBlocked = 14;    // 1: it backs off
inline constexpr int kObject162ElecvatorMotion = 15;     // of the last step: 1 forward, 2 back
inline constexpr int kObject162ElecvatorFixed = 19;      // 1: at its end for good
inline constexpr int kObject162ElecvatorSqueezeHold = 20;  // ticks of moving without carrying riders

// Electric traps (kind 18): kObject162Locked is kTrapLive (0) while one is
// live, kTrapOff (1) while it is off.
inline constexpr double kTrapLive = 0;
inline constexpr double kTrapOff = 1;
inline constexpr int kObject162TrapId = 7;  // shared with its parts and named by the roadblock signal
inline constexpr int kObject162TrapUndrawn = 8;  // not 0: no bolts and no cycle
inline constexpr int kObject162TrapDarkTime = 9;  // sixtieths of a second
inline constexpr int kObject162TrapLiveTime = 10;  // sixtieths of a second; 0 always live
inline constexpr int kObject162TrapTimer = 11;  // of the cycle, sixtieths of a second
inline constexpr int kObject162TrapDamage = 20;  // below 0 a shock
// Above 0 a countdown to its removal, in sixtieths of a second; kTrapRemoved
// removes it in this tick.
inline constexpr int kObject162TrapCountdown = 21;
inline constexpr double kTrapRemoved = -99;
// 1 while the fury's ground slam holds the trap live, out of its cycle.
inline constexpr int kObject162TrapSlamCharged = 19;

// Elevator cars (kind 25).
inline constexpr int kObject162CarOccupied = 3;  // the rider flag
inline constexpr int kObject162CarValue8 = 8;
inline constexpr int kObject162CarBoxes = 9;  // the car's boxes exist
// 1 on a car put back where the player left it (the carried objects).
inline constexpr int kObject162CarCarried = 18;
inline constexpr int kObject162CarHumTimer = 10;  // sixtieths of a second; the hum restarts from 0 on
inline constexpr int kObject162CarDoorSwitch = 14;  // only a car with 0 opens doors
inline constexpr int kObject162CarTargetY = 20;    // the call point a called car travels to
inline constexpr int kObject162CarDirection = 21;  // of a called car: 0 standing, 1 down, -1 up

// Elevator doors (kind 26).
inline constexpr int kObject162DoorOpen = 7;     // 1 opening or open, 0 closing or closed
inline constexpr int kObject162DoorClosedY = 8;  // the y it was placed at

// Bounce pads (kind 27): kObject162PoundHit is the spring timer (1 on the
// tick of a bounce, then rising by 60 a second) and kObject162SwitchPressed
// is cleared while the player's tools allow.
inline constexpr int kObject162PadSpringSpeed = 8;  // of the spring animation
inline constexpr int kObject162PadUsed = 10;        // 1 from a bounce until the player lands

// Warp stations (kind 29).
inline constexpr int kObject162WarpRole = 7;  // 0 the area display, 1 a destination selector
inline constexpr int kObject162WarpDestination = 8;  // from 1; the frame a selector shows
inline constexpr int kObject162WarpSpin = 10;  // degrees, falling to 0 after a step
inline constexpr int kObject162WarpStarted = 20;  // 1 once a selector took its first destination

// Generators (kind 31).
inline constexpr int kObject162GeneratorNumber = 7;  // matched by batteries; its sockets' link id
inline constexpr int kObject162GeneratorStep = 8;    // a battery adds a hundredth of it
inline constexpr int kObject162GeneratorDrain = 9;   // percent of a full charge a second
inline constexpr int kObject162GeneratorHoldTime = 10;  // after filling, sixtieths of a second
inline constexpr int kObject162GeneratorSetUp = 11;
inline constexpr int kObject162GeneratorCharge = 12;  // 0 to 1
inline constexpr int kObject162GeneratorHold = 13;    // sixtieths of a second
inline constexpr int kObject162GeneratorPersistent = 14;  // 1: recorded when filled; its hold never runs out
inline constexpr int kObject162GeneratorDisplay = 15;  // follows the charge up, never above it
// Power state: kGeneratorOff ... kGeneratorSwitchingOff.
inline constexpr int kObject162GeneratorRunning = 16;
inline constexpr int kObject162GeneratorContact = 17;   // 1 in a tick of electric contact
inline constexpr int kObject162GeneratorDarkness = 18;  // above 0: the room's darkness while it runs
inline constexpr double kGeneratorOff = 0;
inline constexpr double kGeneratorSwitchingOn = 1;  // for one tick
inline constexpr double kGeneratorOn = 2;
inline constexpr double kGeneratorSwitchingOff = -1;  // for one tick

// Cycling lights (kind 30): lamps whose light sprites (Effects of type
// kLightEffect whose "movedir" is the lamp's id) other objects find by the
// link number. A lamp of kind 0 cycles: lit for its on time, dark for its
// off time, flickering at each switch.
inline constexpr int kObject162LampLink = 7;
inline constexpr int kObject162LampLightsMade = 8;
inline constexpr int kObject162LampKind = 9;      // 0 cycling; other lamps keep the state given
inline constexpr int kObject162LampOnTime = 10;   // sixtieths of a second; 0 never cycles
inline constexpr int kObject162LampOffTime = 11;  // sixtieths of a second
inline constexpr int kObject162LampLit = 12;
inline constexpr int kObject162LampFlicker = 13;      // 0 none; from 0.1 to 21, in sixtieths of a second
inline constexpr int kObject162LampCycleTimer = 14;  // sixtieths of a second
inline constexpr int kObject162LampPhase = 15;        // 0 the on part, 1 the off part
inline constexpr int kObject162LampCycling = 16;

// Rockets (kind 32): an armed rocket counts while the view is near on its
// axis, creeps once counting, flies from kRocketFlies and is gone at
// kRocketGone. Its heading is its angle less 90 degrees.
inline constexpr int kObject162RocketAxis = 7;     // 1 the view's vertical distance counts, 0 the horizontal
inline constexpr int kObject162RocketArmed = 8;
inline constexpr int kObject162RocketFlash = 9;    // degrees
inline constexpr int kObject162RocketCounter = 10;
inline constexpr int kObject162RocketSmoke = 11;   // sixtieths of a second; a puff from 0 on
inline constexpr int kObject162RocketLift = 17;    // pixels per second added to its vertical flight
inline constexpr double kRocketFlies = 200;
inline constexpr double kRocketLaunched = 210;
inline constexpr double kRocketGone = 300;
// The descent's rockets, while still on their pad (counter below
// kRocketFlies), bob as its enemies come near: they rise toward the side of
// their home height that the nearest enemy is on, by up to their travel
// plus 32 pixels as the enemy closes within their reach plus 64. The
// closeness takes the index of the smoke timer, which runs only once armed.
inline constexpr int kObject162RocketCloseness = 11;  // 0 to 1
inline constexpr int kObject162RocketSide = 12;       // 1 the enemy at or above home, -1 below
inline constexpr int kObject162RocketTargetY = 13;
inline constexpr int kObject162RocketReach = 14;
inline constexpr int kObject162RocketTravel = 15;
inline constexpr int kObject162RocketHomeY = 18;      // 0 until first recorded

// The hide-and-seek's grass and search points (kind 28): grass is marked
// with 1, a search point with 0; a grass that covers Mina completely, and
// the grass's rustle counter (sixtieths of a second); a search point's
// number and its rest (it may be searched again at 0 or below).
inline constexpr int kObject162IsGrass = 7;
inline constexpr int kObject162GrassCoversMina = 8;
inline constexpr int kObject162GrassRustle = 15;
inline constexpr int kObject162SearchPointNumber = 8;
inline constexpr int kObject162SearchPointRest = 19;

// Pulley platforms (kind 33): their pulley addresses them by number and
// reports how far along their line they stand.
inline constexpr int kObject162PlatformHomeX = 4;
inline constexpr int kObject162PlatformHomeY = 5;
inline constexpr int kObject162PlatformNumber = 7;
inline constexpr int kObject162PlatformLength = 8;     // of the line, pixels
inline constexpr int kObject162PlatformDirection = 9;  // of the line, degrees
inline constexpr int kObject162PlatformPulled = 10;    // 1 while its pulley drives it in this tick
inline constexpr int kObject162PlatformFraction = 11;  // of the line's length
inline constexpr int kObject162PlatformBottomed = 12;
inline constexpr int kObject162PlatformLastX = 13;     // before this tick's move
inline constexpr int kObject162PlatformLastY = 14;
inline constexpr int kObject162PlatformAtFarEnd = 18;  // 1: held at the far end of its line

// Gas bubbles (kind 34): wobbling, turning and pulsing; the player inside
// one breathes gas. Set up once (kObject162Setup from kSetupDone to
// kBubbleSetUp).
inline constexpr double kBubbleSetUp = 3;
inline constexpr int kObject162BubbleX = 4;      // where it was set up
inline constexpr int kObject162BubbleY = 5;
inline constexpr int kObject162BubbleScale = 7;  // its scale at set-up
inline constexpr int kObject162BubbleWobble = 8;  // degrees
inline constexpr int kObject162BubbleTurn = 9;    // degrees per second
inline constexpr int kObject162BubbleAlpha = 10;  // percent
inline constexpr int kObject162BubblePulse = 11;  // degrees

// Tethers (kind 35): a grip on a hidden NPC body (its "id" the tether's
// id) that springs back through its anchor when pulled away; the anchor
// may travel on an ellipse. Set up once (kObject162Setup from kSetupDone
// to kTetherSetUp).
inline constexpr double kTetherSetUp = 3;
inline constexpr int kObject162TetherAnchorX = 4;
inline constexpr int kObject162TetherAnchorY = 5;
inline constexpr int kObject162TetherSwingDirection = 7;  // degrees, toward the anchor at release
inline constexpr int kObject162TetherSwingSize = 8;       // pixels
inline constexpr int kObject162TetherSwingPhase = 9;      // degrees
inline constexpr int kObject162TetherBlink = 10;          // sixtieths of a second
inline constexpr int kObject162TetherTravelAngleX = 11;   // degrees
inline constexpr int kObject162TetherTravelAngleY = 12;
inline constexpr int kObject162TetherTravelSpeedX = 13;   // degrees per second
inline constexpr int kObject162TetherTravelSpeedY = 14;
inline constexpr int kObject162TetherTravelRadiusX = 15;  // pixels
inline constexpr int kObject162TetherTravelRadiusY = 16;
inline constexpr int kObject162TetherTravelCentreX = 17;
inline constexpr int kObject162TetherTravelCentreY = 18;
inline constexpr int kObject162TetherTravels = 21;        // 1: the anchor travels

// Birds (kind 38): a perched bird (kind 0, no lift) takes off when
// startled and flies up out of the view; a crossing bird (kind 1) flies
// across the view.
inline constexpr int kObject162BirdLift = 7;     // pixels per second per second; 0 perched
inline constexpr int kObject162BirdSpeedY = 8;   // pixels per second
inline constexpr int kObject162BirdSpeedX = 9;
inline constexpr int kObject162BirdKind = 11;
inline constexpr int kObject162BirdFlown = 16;   // 1 once it took off
inline constexpr double kBirdPerches = 0;
inline constexpr double kBirdCrosses = 1;

// Wide solids (kind 40) keep a wide solid box under them while this is 0.
inline constexpr int kObject162WideSolidHeld = 9;
// Loose blocks (kind 41): a hanging block reports the player below it; a
// fight knocks it loose (kObject162BlockKnock 1), after which it counts its
// flight in sixtieths of a second.
inline constexpr int kObject162BlockPlayerBelow = 7;
inline constexpr int kObject162BlockKnock = 8;
inline constexpr int kObject162BlockThrow = 9;  // -200 times it pixels per second sideways, 800 times it degrees of spin
inline constexpr int kObject162BlockFall = 10;  // pixels per second, down
// Set up once (kObject162Setup from kSetupDone to this), as wide solids.
inline constexpr double kSolidSetUp = 3;

// Greenlights (kind 42): lit by a running generator of their group.
inline constexpr int kObject162GreenlightGroup = 7;
inline constexpr int kObject162GreenlightPowered = 8;  // nothing turns it back to 0
inline constexpr int kObject162GreenlightDone = 10;

// Trilight gates (kind 44) and lamps (kind 45) of one number share the
// working key "trilight" and the number, present while N_Royal is near the
// gate. A gate's id is drawn again at its own set-up (kObject162Setup from
// kSetupDone to kGateSetUp).
inline constexpr int kObject162TrilightNumber = 7;
inline constexpr double kGateSetUp = 3;
inline constexpr int kObject162GateX = 4;        // where it was set up
inline constexpr int kObject162GateClosedY = 5;  // it opens kGateRise above
inline constexpr int kObject162GateSenseOffset = 16;  // its sensing point is this plus 32 right of it
inline constexpr double kGateRise = 176;
inline constexpr int kObject162TrilightLampMoves = 16;  // 1: the "Move" animations
// Fading pulses (kind 46).
inline constexpr int kObject162PulsePhase = 7;  // 0 up to 100

// Goop plants (kind 39), which swing.
inline constexpr int kObject162SwingAmplitude = 8;  // degrees
inline constexpr int kObject162SwingPhase = 10;     // degrees
inline constexpr int kObject162PhaseSpeed = 11;     // degrees per second
inline constexpr int kObject162BaseAngle = 19;      // degrees
// Goop plants and the Mother Tree's anchor, which sway the same way.
inline constexpr int kObject162SwingScale = 7;     // 0 to 1, of twice the image size
inline constexpr int kObject162HidesTreeTop = 21;  // 1: the tree's root and top pieces are hidden

// Help prompts (kind 53): a zone kObject162PromptZoneWidth to the right of
// and kObject162PromptZoneHeight below the prompt shows its sign.
inline constexpr int kObject162PromptZoneWidth = 7;
inline constexpr int kObject162PromptZoneHeight = 8;
inline constexpr int kObject162PromptFrame = 10;   // of "Help 0": the message
inline constexpr int kObject162PromptBlinks = 11;  // above 0: the sign blinks with the next frame
inline constexpr int kObject162PromptLeft = 14;    // the sign's left and bottom edges while it is shown
inline constexpr int kObject162PromptBottom = 15;
inline constexpr int kObject162PromptCreated = 16;  // 1 once its sign and icons exist
inline constexpr int kObject162PromptShown = 17;    // 1 while the player is in the zone, this tick
inline constexpr int kObject162PromptState = 18;    // 0 hidden, 1 shown, 2 hiding
inline constexpr int kObject162PromptPop = 19;      // 0 to 1 popping in, 1 to 2 hiding
inline constexpr int kObject162PromptBlink = 20;    // a clock, 2 a second
inline constexpr int kObject162PromptHover = 21;    // degrees
inline constexpr int kObject162PromptPress = 22;    // the icons' press phase, 0 to 4

// Alien controllers (kind 48): portals that spawn an enemy after two
// seconds; kObject162Setup is 2 until they start, then 3.
inline constexpr int kObject162PortalOpened = 7;    // 1 once the opening burst has played
inline constexpr int kObject162PortalGoo = 8;       // sixtieths of a second; a drop at 0 or more
inline constexpr int kObject162PortalPuffs = 9;     // sixtieths of a second; a puff at 0 or more
inline constexpr int kObject162PortalSnapStep = 10;  // pixels; 0 not snapped to the ground
inline constexpr int kObject162PortalAge = 12;      // sixtieths of a second
inline constexpr int kObject162PortalNpcKind = 13;  // the "type" of the enemy it spawns
inline constexpr int kObject162PortalNoRider = 21;  // not 0: no enemy controller is left
// Enemy controllers (kind 49), which ride the enemy they possess; their
// scale is handed on by the alien controller in the same value.
inline constexpr int kObject162RiderNpcId = 7;  // the "id" of the enemy ridden; 0 none
inline constexpr int kObject162RiderPhase = 8;  // of the pulse, degrees
inline constexpr int kObject162RiderPossessed = 9;  // 1 while its enemy is there and possessed
inline constexpr int kObject162RiderState = 10;     // 0 riding, 1 detaching, 2 flying off
inline constexpr int kObject162RiderSpeed = 11;     // pixels per second, while flying off
inline constexpr int kObject162RiderAcceleration = 12;
inline constexpr int kObject162RiderDrips = 13;  // sixtieths of a second; a drip at 0 or more
inline constexpr int kObject162RiderScale = 18;  // 0 taken as 1

// Stalks (kind 50): chains of seven segments that a fight places and
// straightens; the anchor is read from the base segment.
inline constexpr int kObject162StalkAnchorX = 4;
inline constexpr int kObject162StalkAnchorY = 5;
inline constexpr int kObject162StalkNumber = 7;     // 1 to the count in "stalks"
inline constexpr int kObject162StalkRestAngle = 8;  // degrees
// 1 attached, 2 released; then a clock in sixtieths of a second that jumps
// to 20 at the burst and stops at 60.
inline constexpr int kObject162StalkState = 10;
inline constexpr int kObject162StalkSpin = 11;   // degrees, once released
inline constexpr int kObject162StalkSway = 13;   // phase, degrees
inline constexpr int kObject162StalkPlace = 15;  // in the chain, 0 the base to 6
inline constexpr int kObject162StalkTrail = 16;  // sixtieths of a second; a smoke puff at 0 or more
// Its rest angles, alternating up the chain (even places lean right).
inline constexpr double kStalkRestEven = -10;
inline constexpr double kStalkRestOdd = -170;

// Forest controllers (kind 51): invisible runners that plant a forest along
// their way once they have come into view.
inline constexpr int kObject162ForestSpeed = 7;       // pixels per second, signed
inline constexpr int kObject162ForestActive = 8;      // 1 since it was first in view
inline constexpr int kObject162ForestInView = 9;      // 1 when in view at the start of this tick
inline constexpr int kObject162ForestFarTrees = 10;   // pixels run; a far tree at 0 or more
inline constexpr int kObject162ForestClumps = 11;     // pixels run; a clump at 0 or more
inline constexpr int kObject162ForestClumpKind = 12;  // 1 to 4, the next clump's
inline constexpr int kObject162ForestGroundless = 20;  // ticks in a row without ground below
inline constexpr int kObject162ForestDelay = 21;       // sixtieths of a second before it runs

// Schematics (kind 54).
inline constexpr int kObject162SchematicPhase = 7;  // of the hop, degrees
inline constexpr int kObject162SchematicRestY = 8;  // 0 until its first tick
inline constexpr int kObject162SchematicChecked = 21;  // 1 once its known tweaks were looked up

// Guide flies (kinds 58 and 59): a fly of a story stage stays only while
// the progress key "guideflies" names its stage.
inline constexpr int kObject162GuideFlyStage = 7;  // 0 always stays
inline constexpr int kObject162GuideFlyState = 8;  // kGuideFlyNew ... kGuideFlyGlowing
inline constexpr double kGuideFlyNew = 0;
inline constexpr double kGuideFlyPlaced = 1;   // its home recorded and its stay decided
inline constexpr double kGuideFlyGlowing = 2;  // its glow made
// Orbiting guide flies (kind 59) fly a figure eight round a centre, their
// home (where every guide fly was placed); the angle is the angle along it,
// in degrees.
inline constexpr int kObject162OrbitAngle = 9;
inline constexpr int kObject162OrbitCentreX = 10;
inline constexpr int kObject162OrbitCentreY = 11;

// ---------------------------------------------------------------------------
// Values by letter, as the room rows set them when a room is placed
// (game/events/rooms/room_objects.cpp), for the kinds whose mechanics have
// not named them by role yet. Value A is kObject162Kind.
inline constexpr int kObject162ValueD = 3;
inline constexpr int kObject162ValueE = 4;
inline constexpr int kObject162ValueF = 5;
inline constexpr int kObject162ValueG = 6;
inline constexpr int kObject162ValueH = 7;
inline constexpr int kObject162ValueI = 8;
inline constexpr int kObject162ValueJ = 9;
inline constexpr int kObject162ValueK = 10;
inline constexpr int kObject162ValueL = 11;
inline constexpr int kObject162ValueM = 12;
inline constexpr int kObject162ValueN = 13;
inline constexpr int kObject162ValueO = 14;
inline constexpr int kObject162ValueP = 15;
inline constexpr int kObject162ValueQ = 16;
inline constexpr int kObject162ValueR = 17;
inline constexpr int kObject162ValueS = 18;
inline constexpr int kObject162ValueT = 19;
inline constexpr int kObject162ValueU = 20;
inline constexpr int kObject162ValueV = 21;
inline constexpr int kObject162ValueW = 22;

// Banner markers (kind 55).
inline constexpr int kObject162BannerStay = 7;    // 2: the banner actor stays in this room
inline constexpr int kObject162BannerNumber = 8;  // the room's banner number

// ---------------------------------------------------------------------------
// Kinds of the story's scenes, which the mechanics leave alone.
// An overlay zone: while the player stands in its box the "Overlay" layer
// fades out (house room 1's visitors' scene sets one aside while it plays);
// the power-up hint shows only in rooms that hold one.
inline constexpr double kObject162KindOverlayZone = 6;
// The pillars of the fighters' floor in blocky room 5: the story moves a
// pillar whose "moving" is 1 toward its target height, and while
// "follows bulge" is 1 it first takes that height from the bulge profile.
inline constexpr double kObject162KindPillar = -5;
inline constexpr int kObject162PillarTargetY = 3;
inline constexpr int kObject162PillarMoving = 7;
inline constexpr int kObject162PillarFollowsBulge = 8;
inline constexpr int kObject162PillarFast = 9;  // 1: eases toward its target faster
// The pillars' swaying bases, which stand 176 pixels below their top; a
// base and its top share their id (kObject162Id).
inline constexpr double kObject162KindPillarBase = -6;
inline constexpr int kObject162BaseSwayPhase = 7;  // degrees
// The fighters' foe's body.
inline constexpr double kObject162KindFoeBody = -7;
// The panning objects of the cave's end (house room 23): six large props
// sweeping across the view on a wave, each with debris circling it.
inline constexpr double kObject162KindCavePanning = -801;
inline constexpr int kObject162PanningIndex = 7;        // 0 to 5, in the order made
inline constexpr int kObject162PanningPhase = 8;        // on the wave, in turns
inline constexpr int kObject162PanningPhaseOffset = 9;  // kept in [0, 1)
inline constexpr int kObject162PanningDebrisDelay = 12;  // sixtieths of a second to its next debris piece
// Debris props of the cave's end, removed with its set.
inline constexpr double kObject162KindCaveDebris = -802;
// The moon's props: the Starworm's pieces, and the escape shuttle with its
// door in midway room 3.
inline constexpr double kObject162KindStarworm = -381;
inline constexpr double kObject162KindEscapeShuttle = -873;
inline constexpr double kObject162KindShuttleDoor = -874;
// The Starworm's worm, swimming left in the background: its pieces'
// values (C at 10 once set up, H the place in the row from 0 the head, I
// the wave's amplitude factor, J the rest y, K the wave's phase in degrees,
// L the size factor).
inline constexpr int kObject162WormReady = 2;
inline constexpr int kObject162WormPlace = 7;
inline constexpr int kObject162WormAmplitude = 8;
inline constexpr int kObject162WormRestY = 9;
inline constexpr int kObject162WormPhase = 10;
inline constexpr int kObject162WormSize = 11;
inline constexpr double kWormPieceReady = 10;

// The final area's walking enemy (NPC kind 40) wears two: its spinning body
// and its pulsing controller, each carrying the NPC's "id".
inline constexpr double kObject162KindFinaleWalkerBody = -3712;
inline constexpr double kObject162KindFinaleWalkerController = -3713;
inline constexpr int kObject162FinaleWalkerOwner = 7;
// The body: its state (0 jumping in, 1 falling only, 2 walking), its step
// accumulator (a step every 100), its clock in sixtieths of a second (500
// after the bounce, 1000 after the landing), its fall speed (pixels per
// second, down positive) and the ground y of its jump.
inline constexpr int kObject162FinaleWalkerState = 8;
inline constexpr int kObject162FinaleWalkerSteps = 9;
inline constexpr int kObject162FinaleWalkerClock = 12;
inline constexpr int kObject162FinaleWalkerFallSpeed = 13;
inline constexpr int kObject162FinaleWalkerGround = 14;
inline constexpr double kFinaleWalkerJumping = 0;
inline constexpr double kFinaleWalkerWalking = 2;
// The controller: its pulse phase (degrees) and its spark timer
// (sixtieths of a second).
inline constexpr int kObject162FinaleWalkerPulse = 8;
inline constexpr int kObject162FinaleWalkerSparks = 13;

// The descent's final room: the Ivory Measure that a scene raises out of the
// floor and lowers again (its value 7 0 while rising, 1 while sinking), and
// the last boss's eyes, which follow its head and which the end of its fight
// clears.
inline constexpr int kKindIvoryMeasure = -663;
inline constexpr int kKindStarwormEyes = -934;
inline constexpr int kObject162MeasureSinking = 7;

// The nightmare flyer's chain of five segments, and each one's place in it
// (0 the tail, 4 the head, which sits on the flyer's shadow sprite).
inline constexpr double kObject162KindNightmareChain = -894;
inline constexpr int kObject162ChainPlace = 8;

// The breach that the fury's punch through the glass leaves in the second
// stronghold's hall.
inline constexpr double kObject162KindFuryBreach = -4044;
inline constexpr int kObject162BreachBurst = 7;  // 1 once its burst has run

// The second stronghold's beast's cores: each a pulsing spot (kind -85)
// carried by a part of the beast (the part's id), at an angle and a
// distance from it; its pulse phase (degrees), its slide back (core 2's x
// offset, below 0 while it slides back), and 1 once it stands just in
// front of its part.
inline constexpr double kObject162KindBeastCore = -85;
inline constexpr int kBeastCoreNumber = 7;
inline constexpr int kBeastCoreHost = 8;
inline constexpr int kBeastCoreAngle = 9;
inline constexpr int kBeastCoreDistance = 10;
inline constexpr int kBeastCorePulse = 11;
inline constexpr int kBeastCoreSlide = 12;
inline constexpr int kBeastCoreInFront = 19;
