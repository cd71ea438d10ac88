#pragma once
// Object163: the letters that text objects (Object88) type.
#include "game/definitions/object_type_table.h"

inline constexpr int kLetterList = type_list("Object163");

inline constexpr int kLetterOffsetX = 0;
inline constexpr int kLetterOffsetY = 1;
inline constexpr int kLetterDelay = 2;
inline constexpr int kLetterTextId = 3;  // the id of its text object
inline constexpr int kLetterEffect = 4;
inline constexpr int kLetterIndex = 5;
inline constexpr int kLetterDye = 7;
inline constexpr int kLetterNameCount = 8;
inline constexpr int kLetterBubble = 9;
inline constexpr int kLetterMark = 12;
inline constexpr int kLetterPace = 13;
inline constexpr int kLetterLine = 14;
