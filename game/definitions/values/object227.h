#pragma once
// Object227: the save slots' summaries (an Array), row s for slot s.
#include "game/definitions/object_type_table.h"

inline constexpr int kSlotSummaryList = type_list("Object227");

// Columns.
inline constexpr int kSummaryPresent = 1;     // 1 when the slot holds a save
inline constexpr int kSummaryPlace = 2;       // the line id naming where it was saved
inline constexpr int kSummaryDifficulty = 3;
inline constexpr int kSummaryHours = 4;       // 4 to 6: hours, minutes, seconds of play
inline constexpr int kSummaryCompletion = 7;  // percent
inline constexpr int kSummaryNewGamePlus = 8;
inline constexpr int kSummaryFinished = 9;    // 1 when the save records the finished game
inline constexpr int kSummarySlots = 5;
