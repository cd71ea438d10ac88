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
inline constexpr int kScreenPictureMenuOpacity = 5;  // the title panel's and large cogs', set by the title menu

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
