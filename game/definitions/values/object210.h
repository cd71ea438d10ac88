#pragma once
// Object210: the full-view shader overlay of the forest's end (a pattern
// backdrop drawn with effect 39, whose parameter 43 is its strength).
#include "game/definitions/object_type_table.h"

inline constexpr int kObject210List = type_list("Object210");

// Alterable values.
inline constexpr int kObject210PatternAngle = 0;  // the pattern's angle in degrees, stepped by 90
inline constexpr int kObject210Strength = 1;  // 1 or 2 while flickering; falls by one a second once fading
inline constexpr int kObject210StepTimer = 2;  // sixtieths of a second towards the next pattern step
inline constexpr int kObject210Scroll = 3;     // the pattern's x offset, 0 to 255
inline constexpr int kObject210Mode = 4;       // kOverlayFlickers or kOverlayFades
inline constexpr double kOverlayFlickers = 0;
inline constexpr double kOverlayFades = 1;
// The effect parameter that carries the strength (a hundredth of it).
inline constexpr int kOverlayStrengthParameter = 43;

// The digital breakdown's overlays in the descent's final room: the same
// type with other values (no instance serves both).
inline constexpr int kDigitalOverlayShownTicks = 2;  // sixtieths of a second left to show; shown while above 0
inline constexpr int kDigitalOverlayIndex = 4;      // 0 for the first made, 1 for the second

// The nightmare stalks' veil: its strength is its shimmer (2 or 3).
inline constexpr int kVeilFlashTicks = 2;  // sixtieths of a second of the flash left; flashing while above 0
inline constexpr int kVeilDarkTicks = 3;   // of the dark pause after a flash
