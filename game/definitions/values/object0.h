#pragma once
// Object0: the hero sprites of the title intro, which the title screen takes
// over when the intro ends.
#include "game/definitions/object_type_table.h"

inline constexpr int kIntroHeroList = type_list("Object0");

inline constexpr int kIntroHeroTag = 0;         // 1 the running hero, 2 the second hero
inline constexpr int kIntroHeroCounter = 1;     // frame counter: the frame shown is its ceiling
inline constexpr int kIntroHeroZoomWidth = 3;   // the shrinking width on the title screen

inline constexpr const char* kIntroHeroFirst = "Default";  // the animation every Object0 starts with
inline constexpr const char* kIntroHeroRunning = "Robin";
inline constexpr const char* kIntroHeroChanged = "Robin2";
