#pragma once
// Object117: the reference object (`reference_object`). Its position is the
// play area's top-left corner; its values hold scene and player state.
#include "game/definitions/object_type_table.h"

// Alterable values.
inline constexpr int kReferenceDialogueLine = 1;  // the line id of the dialogue box being processed
inline constexpr int kReferenceHealth = 10;
// 1 while a scene holds the camera: it stays where the scene puts it and
// slides instead of following the player.
inline constexpr int kReferenceCameraHeld = 12;
inline constexpr int kReferenceKeys = 13;       // the keys the player holds
inline constexpr int kReferenceEntered = 15;   // 1 once the room entry ran
inline constexpr int kReferenceRoomScene = 24;  // the scene armed in this room, 0 none
inline constexpr int kReferenceSceneClock = 25; // sixtieths of a second, 0 not started
inline constexpr int kReferenceSceneTimer1 = 26;
inline constexpr int kReferenceSceneTimer2 = 27;
inline constexpr int kReferenceSceneTimer3 = 28;
inline constexpr int kReferenceSceneValue29 = 29;
inline constexpr int kReferenceAH = 33;  // cleared at room entry
inline constexpr int kReferenceDialoguePause = 38;  // 1 while a dialogue box waits
inline constexpr int kReferenceClockHold = 39;      // not 0: the script clock stands still
// The ambience loop on channel 52: 0 idle, 1 a change was seen, 2 playing;
// its volume now and the volume it moves toward, in dB.
inline constexpr int kReferenceAmbienceState = 33;
inline constexpr int kReferenceAmbienceVolume = 34;
inline constexpr int kReferenceAmbienceTarget = 35;
// Alterable strings.
inline constexpr int kReferenceStrTextSource = 2;   // marked-up text of the typed-text conversion
inline constexpr int kReferenceStrGlyphList = 3;    // its glyph list
inline constexpr int kReferenceStrSongRequest = 5;  // the next song
inline constexpr int kReferenceStrAutoplay = 6;     // the autoplay request
// The ambience asked for ("sound,volume + 4,,,frequency ratio - 1"; talk
// command 10 writes it) and the one last started.
inline constexpr int kReferenceStrAmbience = 7;
inline constexpr int kReferenceStrAmbienceStarted = 8;
