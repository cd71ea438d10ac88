#pragma once
// Object259: the pieces of the map screen.
#include "game/definitions/object_type_table.h"

inline constexpr int kMapPieceList = type_list("Object259");

inline constexpr int kMapPieceKept = 9;  // not 0: the piece stays when the map is redrawn

// Alterable values of the map screen's pieces (16 pixels to a map cell).
inline constexpr int kMapPieceUp = 0;        // a tile's: 1 when the cell above is of its room
inline constexpr int kMapPieceState = 1;     // kMapPieceNew ... kMapPieceInFront
inline constexpr int kMapPieceLeft = 2;      // a tile's: 1 when the cell to the left is of its room
inline constexpr int kMapPieceRight = 3;
inline constexpr int kMapPieceDown = 4;
inline constexpr int kMapPieceCellX = 5;
inline constexpr int kMapPieceCellY = 6;
inline constexpr int kMapPieceRoom = 7;      // a tile's: the layout's layers 1 and 2, which name its room
inline constexpr int kMapPieceRoomPart = 8;
inline constexpr int kMapPieceDoors = 10;    // a tile's: the layout's door code, four digits 1 or 0
inline constexpr int kMapPieceDirection = 11;  // a tile's: the door direction, as its angle in degrees
inline constexpr int kMapPieceShown = 14;    // 1: shown on the map (icons, landmarks, explored tiles)
// A map window piece's slot: its column and row in the window, from 0.
inline constexpr int kMapPieceWindowColumn = 12;
inline constexpr int kMapPieceWindowRow = 13;

// States (kMapPieceState).
inline constexpr double kMapPieceNew = 0;
inline constexpr double kMapPieceShaped = 1;
inline constexpr double kMapPieceReady = 2;
inline constexpr double kMapPieceInFront = 6;
// Animations.
inline constexpr const char* kMapIconAnimation = "Elevator";
inline constexpr const char* kMapLandmarkAnimation = "Landmarks";
inline constexpr const char* kMapLandmarkVisitedAnimation = "Landmarked";
