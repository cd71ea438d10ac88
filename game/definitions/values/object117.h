#pragma once
// Object117: the reference object (`reference_object`). Its position is the
// play area's top-left corner; its values hold scene and player state.
#include "game/definitions/object_type_table.h"

// Alterable values.
inline constexpr int kReferenceHealth = 10;
// 1 while a scene holds the camera: it stays where the scene puts it and
// slides instead of following the player.
inline constexpr int kReferenceCameraHeld = 12;
inline constexpr int kReferenceKeys = 13;       // the keys the player holds
inline constexpr int kReferenceRoomScene = 24;  // the scene armed in this room, 0 none
inline constexpr int kReferenceSceneClock = 25; // sixtieths of a second, 0 not started
inline constexpr int kReferenceSceneTimer1 = 26;
inline constexpr int kReferenceSceneTimer2 = 27;
inline constexpr int kReferenceSceneTimer3 = 28;
inline constexpr int kReferenceSceneValue29 = 29;
inline constexpr int kReferenceDialoguePause = 38;  // 1 while a dialogue box waits
inline constexpr int kReferenceClockHold = 39;      // not 0: the script clock stands still
// Alterable strings.
inline constexpr int kReferenceStrTextSource = 2;   // marked-up text of the typed-text conversion
inline constexpr int kReferenceStrGlyphList = 3;    // its glyph list
inline constexpr int kReferenceStrSongRequest = 5;  // the next song
inline constexpr int kReferenceStrAutoplay = 6;     // the autoplay request
