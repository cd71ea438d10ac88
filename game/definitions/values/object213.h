#pragma once
// Object213: the backdrop of the in-game menus, one at a time.
#include "game/definitions/object_type_table.h"

inline constexpr int kMenuBackdropList = type_list("Object213");

inline constexpr int kMenuBackdropState = 0;    // kBackdropFadingIn, kBackdropShown, kBackdropFadingOut
inline constexpr int kMenuBackdropOpacity = 1;  // in percent
inline constexpr int kMenuBackdropScroll = 2;   // pattern offset in pixels, below 256

inline constexpr double kBackdropFadingIn = 0;
inline constexpr double kBackdropShown = 1;
inline constexpr double kBackdropFadingOut = 2;
