#pragma once
// The columns of a room file's object rows, shared by the code that places
// the rows and the tool that writes the demo rooms, so that the two cannot
// drift apart. Cells are read (column, row), both from 1; object rows begin
// at row 3.

inline constexpr int kRowColumnX = 1;
inline constexpr int kRowColumnY = 2;
inline constexpr int kRowColumnWidth = 3;  // enemies and mirrored objects: the facing, by its sign
inline constexpr int kRowColumnHeight = 4;
inline constexpr int kRowColumnAngle = 5;
inline constexpr int kRowColumnOpacity = 6;  // in percent
inline constexpr int kRowColumnColour = 7;   // red in bits 0-7, green 8-15, blue 16-23
inline constexpr int kRowColumnCode = 8;     // frame, zone, enemy or object code, or a decoration's animation
inline constexpr int kRowColumnSubKind = 9;  // "a" zone, "2" tile or decoration, "1" object by code, else an animation
inline constexpr int kRowColumnKind = 10;    // a RoomRowKind
inline constexpr int kRowColumnLayerCell = 11;   // a layer name or index
inline constexpr int kRowColumnParams = 12;  // comma-separated tokens
inline constexpr int kRowColumnCondition = 13;

// Column 10.
enum class RoomRowKind : int {
    kLook = 1,    // scenery, tiles and zones
    kEnemy = 2,
    kPlaced = 3,  // markers, decorations and objects by object code
};
