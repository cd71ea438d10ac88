#pragma once
// Object211: the title screen's drifting pattern.
#include "game/definitions/object_type_table.h"

inline constexpr int kTitlePatternList = type_list("Object211");

inline constexpr int kObject211Opacity = 0;  // percent, from -20 up to 20
inline constexpr int kObject211Offset = 3;   // the scroll offset in pixels, wrapped at 512

// The two swaying overlays of the nightmare stalks' third stage: the same
// type with its opacity (from 0 up) and other values.
inline constexpr int kObject211Overlay = 1;  // kOverlayA or kOverlayB
inline constexpr double kOverlayA = 0;
inline constexpr double kOverlayB = 1;
inline constexpr int kObject211SwayPhase = 2;  // degrees
