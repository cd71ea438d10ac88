#pragma once
// Object174: the panels (nine-slice boxes) behind the dialogue boxes.
#include "game/definitions/object_type_table.h"

inline constexpr int kPanelList = type_list("Object174");

inline constexpr int kPanelBox = 0;          // the number (kTextId) of its text object
inline constexpr int kPanelTop = 2;          // how far its top lies above the text object
inline constexpr int kPanelExtraHeight = 3;  // its height beyond the text's
inline constexpr int kPanelClosing = 4;      // 1 once it shrinks away
inline constexpr int kPanelHeld = 5;         // 1 in a tick in which it is not moved
