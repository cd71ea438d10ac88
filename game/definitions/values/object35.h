#pragma once
// Object35: the number displays; their digits are Object34.
#include "game/definitions/object_type_table.h"

inline constexpr int kCounterList = type_list("Object35");

// Alterable values.
inline constexpr int kCounterNumber = 0;     // the number to show
inline constexpr int kCounterShown = 1;      // the number last shown
inline constexpr int kCounterId = 2;
inline constexpr int kCounterNumbered = 3;   // 1 once it has its id
inline constexpr int kCounterDrawState = 4;  // kCounterRedraw, then kCounterDrawing while its digits are drawn
inline constexpr int kCounterOffset = 5;     // x offset of the next digit
inline constexpr int kCounterFont = 6;
inline constexpr int kCounterPlace = 7;      // x times y of its position, from the digit layout
inline constexpr int kCounterShake = 8;      // kCounterShaking makes its digits shake
inline constexpr int kCounterDone = 9;       // kCounterEndNow or kCounterEndFade lets the display go
inline constexpr int kCounterClearDigits = 10;  // 11 or 12 removes its digits
inline constexpr int kCounterOverlap = 11;   // how far the digits overlap
inline constexpr int kCounterKind = 12;      // kinds 1010 and 2020 follow a text object
inline constexpr int kCounterOpacity = 13;   // in percent while it fades out
inline constexpr int kCounterSign = 14;      // -1: a sign left of the digits
inline constexpr int kCounterCount = 15;     // a kind-2020 display's count, 60 a second
inline constexpr int kCounterText = 16;      // minus the id of the text object it follows
// From 1 it counts the ticks of a warning; the text object a display
// follows starts it when it closes by confirm or countdown.
inline constexpr int kCounterWarning = 18;
// The menu screens' counters: 1 shows a leading zero below 10; which
// component a counter counts.
inline constexpr int kCounterLeadingZero = 14;
inline constexpr int kCounterSlot = 17;
inline constexpr int kCounterListX = 17;  // an owned-tweak counter's: its x in the tweak list
// Alterable strings.
inline constexpr int kCounterStrText = 0;  // the number's text

// Draw states (kCounterDrawState).
inline constexpr double kCounterRedraw = 1.0;
inline constexpr double kCounterDrawing = 2.0;
// End modes (kCounterDone).
inline constexpr double kCounterEndNow = 1.0;
inline constexpr double kCounterEndFade = 2.0;
inline constexpr double kCounterShaking = 2.0;
// What marks a tweak row's owned-tweak counter (kCounterText), among the
// other number displays.
inline constexpr double kTweakOwnedCounter = -500;
// The results screen's counters, by their id (kCounterId): the play time
// from the hundredths to the hours, the loot and the completion.
inline constexpr double kResultsHundredths = -10040;
inline constexpr double kResultsSeconds = -10050;
inline constexpr double kResultsMinutes = -10060;
inline constexpr double kResultsHours = -10070;
inline constexpr double kResultsLoot = -10080;
inline constexpr double kResultsCompletion = -10090;
