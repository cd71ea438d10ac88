#pragma once
#include "game/events/level/object_values.h"
// The values and strings by meaning of the objects that room code keeps
// its state in (the level controller, the reference object, the input
// helper), and the global values of rooms. Indexes count from 0: value A
// is 0, value AB is 27.

// ---------------------------------------------------------------------------
// The level controller (Object233, `level_controller`): the room being
// played and its load.

// Alterable values.
inline constexpr int kLevelControllerLoadRequest = 0;  // kLoadIdle, or any other number while a load runs
inline constexpr int kLevelControllerStage = 1;        // the loading stage, a RoomLoadStage
inline constexpr int kLevelControllerLastRow = 2;      // the room's last object row
inline constexpr int kLevelControllerWidth = 3;        // the room's size in screen units
inline constexpr int kLevelControllerHeight = 4;
inline constexpr int kLevelControllerLook = 5;         // the area look, 1 to 20
inline constexpr int kLevelControllerOnMap = 13;       // 1 when the room lies on the area map
inline constexpr int kLevelControllerExitReturned = 15;  // 1 after a failed exit sent the player back
inline constexpr int kLevelControllerExitResult = 16;    // 1 when the exit search found no room
// Alterable strings.
inline constexpr int kLevelControllerStrArea = 1;             // the area, the name of its folder
inline constexpr int kLevelControllerStrRoom = 2;             // the room id: "7+", "4+1"
inline constexpr int kLevelControllerStrMapPosition = 3;      // map x and y joined by ","
inline constexpr int kLevelControllerStrCells = 4;            // the room's cell list
inline constexpr int kLevelControllerStrH = 7;                // emptied while a room loads
inline constexpr int kLevelControllerStrI = 8;                // emptied when a load ends
inline constexpr int kLevelControllerStrRoomCopy = 9;         // the room id as the load started
inline constexpr int kLevelControllerStrRoomNumber = 10;      // the room id before its "+"
inline constexpr int kLevelControllerStrTransition = 11;      // a pending RoomTransition, "" for none
inline constexpr int kLevelControllerStrListedArea = 12;      // the area whose folder was listed last
inline constexpr int kLevelControllerStrDoorDestination = 13; // area "," room id, "" for none

// Load request: idle, or requested and running.
inline constexpr double kLoadIdle = -1.0;
inline constexpr double kLoadRequested = 0.0;

// The loading stages, in the level controller's value B.
enum class RoomLoadStage : int {
    kReadRoom = 0,      // choose the room, tear the old one down, read the file
    kPlaceRows = 1,     // object rows placed, a batch per tick
    kPlaceMarkers = 2,  // markers, entry point and carried objects
    kFinish = 3,
};

// ---------------------------------------------------------------------------
// The reference object (Object117, `reference_object`).

inline constexpr int kReferenceCameraHeld = 12;  // 1 while a scene holds the camera
inline constexpr int kReferenceRoomScene = 24;   // the scene armed in this room, 0 none
inline constexpr int kReferenceSceneClock = 25;
inline constexpr int kReferenceSceneTimer1 = 26;
inline constexpr int kReferenceSceneTimer2 = 27;
inline constexpr int kReferenceSceneTimer3 = 28;
inline constexpr int kReferenceStrAutoplay = 6;  // the autoplay request

// ---------------------------------------------------------------------------
// Instances a room places or leaves behind.

// Value A of N_Mina and N_Elro3: 1 for the instance the player plays.
inline constexpr int kCharacterPlayable = 0;
// Doors (Object260): alterable string A is the door's RoomTransition.
inline constexpr int kDoorStrTransition = 0;
// The launcher (Object141): value I is the special shot type.
inline constexpr int kLauncherShotType = 8;
// Text displays (Object35): value J at 1 lets the display go.
inline constexpr int kTextDisplayDone = 9;

// ---------------------------------------------------------------------------
// Global values of rooms.

inline constexpr int kGlobalTickCountdown = 5;       // counts down by 60 per second
inline constexpr int kGlobalExitRow = 7;             // the row counter of the exit search
inline constexpr int kGlobalCarriedRow = 11;         // the row counter of the carried objects
inline constexpr int kGlobalRoomRow = 19;            // the object row being placed
inline constexpr int kGlobalRoomUnitWidth = 25;      // a screen unit of room size, in pixels
inline constexpr int kGlobalRoomUnitHeight = 26;
inline constexpr int kGlobalProjectileIds = 30;      // the special projectiles' id counter
inline constexpr int kGlobalOverlayOpacity = 33;     // the "Overlay" layer's visibility, 0 to 100
inline constexpr int kGlobalDoorCover = 37;          // 1 while a door's screen cover is up
inline constexpr int kGlobalLoadSource = 41;         // kLoadSourceNone, a save slot, the checkpoint, a door
inline constexpr int kGlobalAbilityCount = 65;
inline constexpr int kGlobalStoryCheckpoint = 68;    // a story checkpoint to start, kNoStoryCheckpoint none
inline constexpr int kGlobalPadProfileReset = 88;
// Global strings.
inline constexpr int kGlobalStrCheckpointArea = 59;  // written by the story checkpoints
inline constexpr int kGlobalStrCheckpointRoom = 60;
inline constexpr int kGlobalStrRoomLeft = 66;        // area "," room id of the room an exit left

// The source of the next load, global value 41: a save slot above 0, the
// checkpoint file below 0.
inline constexpr double kLoadSourceNone = 0.0;
inline constexpr double kLoadSourceDoor = -10.0;
inline constexpr double kNoStoryCheckpoint = -1.0;

// The room projectiles' id counter is kept at or below this.
inline constexpr double kProjectileIdLimit = 1000.0;
