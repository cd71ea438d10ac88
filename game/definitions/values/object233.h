#pragma once
// Object233: the level controller (`level_controller`): the room being
// played, its load, and where the player is on the area map.
#include "game/definitions/object_type_table.h"

// Alterable values.
// kLoadIdle (-1), also before the first room is set up; kLoadRequested (0)
// asks for a room load, and any other number means a load runs.
inline constexpr int kLevelControllerLoadRequest = 0;
inline constexpr int kLevelControllerStage = 1;     // the loading stage, a RoomLoadStage
inline constexpr int kLevelControllerLastRow = 2;   // the room's last object row
inline constexpr int kLevelControllerWidth = 3;     // the room's size in screen units
inline constexpr int kLevelControllerHeight = 4;
inline constexpr int kLevelControllerLook = 5;      // the area look, 1 to 20
inline constexpr int kLevelControllerLastCell = 7;  // map cell at the last zone check; -1 forces one
inline constexpr int kLevelControllerMapX = 11;     // the player's absolute map cell
inline constexpr int kLevelControllerMapY = 12;
// 1 when the room lies on the area map: the absolute cell is tracked, and
// the camera zones and the map screen are on.
inline constexpr int kLevelControllerOnMap = 13;
inline constexpr int kLevelControllerExitReturned = 15;  // 1 after a failed exit sent the player back
inline constexpr int kLevelControllerExitResult = 16;    // 1 when the exit search found no room
inline constexpr int kLevelControllerSkipRow = 17;      // 1 while the current room row is left out
// Alterable strings.
inline constexpr int kLevelControllerStrArea = 1;         // the area, the name of its folder
inline constexpr int kLevelControllerStrRoom = 2;         // the room id, a number and "+": "7+", "4+1"
inline constexpr int kLevelControllerStrMapPosition = 3;  // "x,y" of the room on the area map
inline constexpr int kLevelControllerStrCells = 4;        // the room's cells and camera zones: "cell+zone+...,"
inline constexpr int kLevelControllerStrH = 7;            // emptied while a room loads
inline constexpr int kLevelControllerStrI = 8;            // emptied when a load ends
inline constexpr int kLevelControllerStrRoomCopy = 9;     // the room id as the load started
inline constexpr int kLevelControllerStrRoomNumber = 10;  // the room id before its "+"
inline constexpr int kLevelControllerStrTransition = 11;  // a pending RoomTransition, "" for none
inline constexpr int kLevelControllerStrListedArea = 12;  // the area whose folder was listed last
// Area "," room id of the destination of a walk-in door, "" for none.
inline constexpr int kLevelControllerStrDoorDestination = 13;
// Value cells (value_cell).
inline constexpr int kLevelControllerMapCell = 0;  // the player's map cell in the room
