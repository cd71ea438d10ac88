#pragma once
// Object172: pictures of the pause and title screens, told apart by their
// kind (value A); some fade out.
#include "game/definitions/object_type_table.h"

inline constexpr int kScreenPictureList = type_list("Object172");

inline constexpr int kScreenPictureKind = 0;
// The opacity in percent; the target opacity of a logo; a small cog's index.
inline constexpr int kScreenPictureOpacity = 1;
inline constexpr int kScreenPictureShown = 2;   // a logo's shown opacity; a cog's turned angle
inline constexpr int kScreenPictureJitter = 3;  // a cog's jam offset in degrees

// Kinds (kScreenPictureKind).
inline constexpr double kTitleSmallCog = 1;
inline constexpr double kTitleBanner = 2;
inline constexpr double kTitlePanel = 6;
inline constexpr double kTitleLargeCogLeft = 7;   // turns the other way
inline constexpr double kTitleLargeCogRight = 8;
inline constexpr double kGameOverDemoPicture = 48;  // the demo's game-over picture
inline constexpr double kStudioLogo = 1004;
inline constexpr double kIntroBackdrop = 1100;
inline constexpr double kSelfFadingCover = 1110;  // fades out by itself, 400 percent a second
inline constexpr double kIntroPictureFirst = 2100;  // the intro's picture layers, 2100 to 2104
inline constexpr double kIntroPictureLast = 2200;   // the range the intro's end clears

// The title menu's pieces, told apart by their kind.
inline constexpr int kScreenPictureRow = 1;    // a slide piece's row from 0; the selection band's opacity in percent
inline constexpr int kScreenPicturePart = 2;   // a slide piece's part: 1 left, 2 middle, 3 right
inline constexpr int kScreenPictureSlide = 3;  // a middle piece's slide to the left, 0 to -48
inline constexpr int kScreenPictureShot = 5;   // a slide piece's: 1 once it is shot away
inline constexpr int kScreenPictureFade = 5;   // a title picture's opacity in percent
inline constexpr double kSlidePiece = 3;
inline constexpr double kSlideBar = 4;
inline constexpr double kSlideShadowBar = 5;
inline constexpr double kListDivider = 10;
inline constexpr double kListTitleBand = 11;
inline constexpr double kListSelectionBand = 12;
inline constexpr double kTitleWidgetFirst = 100;  // the options page's widgets and above
inline constexpr double kTitleExitCover = 998;
inline constexpr double kEndingTitlePicture = -4001;  // the ending's first scene
