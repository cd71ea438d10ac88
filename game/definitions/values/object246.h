#pragma once
// Object246: solid blocks: the invisible blocks of mechanics, the walls of
// scenes, and the pound floors.
#include "game/definitions/object_type_table.h"

inline constexpr int kSolidBlockList = type_list("Object246");

inline constexpr int kSolidBlockOwner = 0;  // the id of the mechanic it belongs to
// A kind tag: 66 for a pound floor; a scene wall's id.
inline constexpr int kSolidBlockTag = 1;
// The Omega sequence's shaft boxes are pound floors too: the shaft chase
// runs while one exists.
inline constexpr double kSolidBlockPoundFloor = 66;
inline constexpr int kSolidBlockShaftCeiling = 5;  // F: the machine climbs no higher than 64 above it
// The deck of the Omega sequence's boat: a player on it rides along.
inline constexpr double kSolidBlockBoatDeck = 36;
// House room 6: the alien's cover block, which the hide-and-shoot chase ends
// by breaking.
inline constexpr double kSolidBlockCoverBlock = 51;
// A rocket's riding box, its owner the rocket's id.
inline constexpr double kSolidBlockRocketRide = 668;
// The mountain creature fight's two arena walls.
inline constexpr double kSolidBlockCreatureWall = 2;
// The box under a wide solid.
inline constexpr double kSolidBlockWideSolid = -2278;
// Where the pound floors wait while no ground pound runs.
inline constexpr double kPoundFloorParkedX = 0;
inline constexpr double kPoundFloorParkedY = -200;
inline constexpr int kSolidBlockMark = 3;  // 1 on a roadblock's block
// Where a pound floor stands while it works (while the player pounds, or
// the pulse bombs run); the mountain pit's floor, a pound floor too, keeps
// there its x when made and its line, which the pit's fight raises and
// lowers.
inline constexpr int kSolidBlockWorkX = 4;
inline constexpr int kSolidBlockWorkY = 5;
// An elevator's boxes: the car's roof and floor, and the door boxes of a
// shaft, which the cars mark open (1) or closed (0) for their doors.
inline constexpr double kSolidBlockCarBox = 611;
inline constexpr double kSolidBlockDoorBox = 612;
inline constexpr int kSolidBlockDoorMark = 2;
inline constexpr int kSolidBlockDoorId = 2;  // a blow-door block's box: its door id
inline constexpr int kSolidBlockShaft = 6;  // a door box's elevator number
// The quay of blocky room 12, on which the player fights the first area's
// boss (its owner), and its vertical speed when the boss flings it
// (pixels per second, up negative).
inline constexpr double kSolidBlockBossPlatform = 99;
inline constexpr int kSolidBlockSpeedY = 2;
// The ramps at the two ends of the pillars' floor in blocky room 5 (their
// owner value), and the y that each ramp aims at.
inline constexpr double kSolidBlockLeftRamp = -99;
inline constexpr double kSolidBlockRightRamp = -100;
inline constexpr int kSolidBlockRampTargetY = 2;
// A wall of the second fight with Black: 2 on the left one.
inline constexpr int kSolidBlockFightWallSide = 6;
inline constexpr double kSolidBlockLeftFightWall = 2;
// Isi's scenes with the White (their tags): the gates of the gate fights,
// the box the row of crumbling blocks stands in, the box of her fight.
inline constexpr double kSolidBlockGate = -2;
inline constexpr double kSolidBlockCrumblingRow = 36;
inline constexpr double kSolidBlockWhiteFight = 37;
// The forest's cave boss room: its walls (tag -1) and the seven pieces of
// the rope (tags 1 to 7); a slanted piece turns toward its target angle
// (degrees) and stretches toward its target width.
inline constexpr double kSolidBlockCaveWall = -1;
inline constexpr int kRopeTargetAngle = 2;
inline constexpr int kRopeTargetWidth = 6;
// The walls that close the carver machine's arena (their owner value).
inline constexpr double kSolidBlockCarverArenaWall = 989;
// The walls that close a descent arena while its fight runs.
inline constexpr double kSolidBlockArenaWall = 805;
// The block that closes the concern's phase enemy arena (its tag).
inline constexpr double kSolidBlockPhaseArena = -336;
// The mountain's Omega rooms: the shaft box's part (its value 6): the
// crusher floor that rises under the player, the post at its side and the
// floor that replaces it at the top; the boat deck (the smasher's shadow)
// waits (0) until the player lands and then rides the boat (1).
inline constexpr int kSolidBlockOmegaPart = 6;
inline constexpr double kOmegaCrusherFloor = 0;
inline constexpr double kOmegaSidePost = 1;
inline constexpr double kOmegaTopFloor = 34534;
inline constexpr int kSolidBlockDeckRiding = 6;
// The epilogue's paired fight keeps the player off the summoner with a pound
// floor marked 1 here; it works at the summoner's left.
inline constexpr int kSolidBlockFightMark = 2;
inline constexpr double kSolidBlockRzFight = 1;
// The second stronghold's beast: its arena wall, a pound floor marked 433
// here.
inline constexpr double kSolidBlockBeastFight = 433;
// The ledge its first form's death lays under the remains (its tag).
inline constexpr double kSolidBlockBeastLedge = 888;
