#pragma once
// Object2: the input helper (`input_helper`). Hold counters, in ticks
// (60 * frame_delta per tick held, 0 while up), and the directional ramps.
#include "game/definitions/object_type_table.h"

inline constexpr int kInputHelperAttackHeld = 0;     // input bit 16
inline constexpr int kInputHelperSpecialHeld = 1;    // input bit 64
inline constexpr int kInputHelperJumpHeld = 2;       // input bit 32; also the developer toggle of keypad 2
inline constexpr int kInputHelperMenuHeld = 3;       // input bit 128 and Escape, each adding its share
inline constexpr int kInputHelperHorizontalRamp = 4; // above 0 while right is held, below while left is
inline constexpr int kInputHelperVerticalRamp = 5;   // above 0 while down is held, below while up is
// The special shot's charged flag: 1 once a charge has completed, 0 again
// when it fires or is dropped; a dialogue's confirm clears it with the jump
// counter.
inline constexpr int kInputHelperConfirmHold = 6;
// The dialogue sound asked for: kDialogueSoundOpen, kDialogueSoundClose or
// 0; the HUD root plays it.
inline constexpr int kInputHelperDialogueSound = 8;
inline constexpr double kDialogueSoundOpen = 1;
inline constexpr double kDialogueSoundClose = 2;
inline constexpr int kInputHelperValueJ = 9;         // reset when a pause screen closes
inline constexpr int kInputHelperValueK = 10;
// Cleared on every entry into frame "START".
inline constexpr int kInputHelperValueL = 11;
inline constexpr int kInputHelperValueN = 13;
inline constexpr int kInputHelperValueO = 14;
inline constexpr int kInputHelperFound = 15;
inline constexpr int kInputHelperSpecialReleased = 16;  // 1 on the tick the special button is let go
// The rows of the collection table that hold the item counted last
// (run_count_table_rows); for item 4, the keys of area "isi" the player holds.
inline constexpr int kInputHelperKeysHeld = 19;
// Counts down at 60 per second to 0; a question box takes no confirm before it ends.
inline constexpr int kInputHelperLock = 20;
inline constexpr int kInputHelperAmmoHeld = 21;      // input bit 256
inline constexpr int kInputHelperExtraHeld = 22;     // input bit 512
inline constexpr int kInputHelperMenuState = 23;     // 1 from the menu input's press to its release, else 0
inline constexpr int kInputHelperNoticeSound = 24;   // 1: an item notice was made, its sound is due
inline constexpr int kInputHelperConfirmRamp = 25;   // input bits 1024 and 2048
// Alterable strings.
inline constexpr int kInputHelperStrItemCommand = 3;  // the item command to carry out, "" none
inline constexpr int kInputHelperStrItemQueue = 4;    // item commands waiting, joined by "|"
