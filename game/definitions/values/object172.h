#pragma once
// Object172: pictures of the pause and title screens; some fade out.
#include "game/definitions/object_type_table.h"

inline constexpr int kScreenPictureList = type_list("Object172");

inline constexpr int kScreenPictureKind = 0;     // 1110 for the title pictures that fade out
inline constexpr int kScreenPictureOpacity = 1;  // in percent

// The title menu's pieces, told apart by their kind.
inline constexpr int kScreenPictureRow = 1;    // a slide piece's row from 0; the selection band's opacity in percent
inline constexpr int kScreenPicturePart = 2;   // a slide piece's part: 1 left, 2 middle, 3 right
inline constexpr int kScreenPictureSlide = 3;  // a middle piece's slide to the left, 0 to -48
inline constexpr int kScreenPictureShot = 5;   // a slide piece's: 1 once it is shot away
inline constexpr int kScreenPictureFade = 5;   // a title picture's opacity in percent
inline constexpr double kSlidePiece = 3;
inline constexpr double kSlideBar = 4;
inline constexpr double kSlideShadowBar = 5;
inline constexpr double kTitlePanel = 6;       // 6 to 8: the title screen's panel and large cogs
inline constexpr double kTitleLargeCogLast = 8;
inline constexpr double kListDivider = 10;
inline constexpr double kListTitleBand = 11;
inline constexpr double kListSelectionBand = 12;
inline constexpr double kTitleWidgetFirst = 100;  // the options page's widgets and above
inline constexpr double kTitleExitCover = 998;
