#pragma once
// Object220: HUD items and a few level objects, told apart by their kind
// (value 3), by which each HUD group finds its items. Value 10 means one
// thing to button prompts and another to the skip prompt.
#include "game/definitions/object_type_table.h"

inline constexpr int kHudItemList = type_list("Object220");

inline constexpr int kHudItemTag = 2;   // the tag by which a screen finds its item
inline constexpr int kHudItemKind = 3;
inline constexpr int kHudItemBoxNumber = 10;  // a button prompt's: the box it belongs to
inline constexpr int kHudItemViewWidth = 10;  // the skip prompt's: the view width it was made for
inline constexpr int kHudItemConfirmed = 12;  // the skip prompt's: 1 once confirmed
inline constexpr int kHudItemFound = 14;      // a bubble corner icon's: 1 once its text is found this tick
inline constexpr int kHudItemColour = 16;     // the boss bar's: 1 for the pale bar
inline constexpr int kHudItemCount = 21;      // the boss bar's segments; a heart's index

// Menu items: the items of the in-game menus, whose kind is a role.
inline constexpr int kMenuItemNoWrap = 0;      // a cursor's: 1 stops its list at both ends
inline constexpr int kMenuItemId = 2;          // "menuids" when it was made
inline constexpr int kMenuItemState = 8;       // kMenuItemWaiting ... kMenuItemAtRest
inline constexpr int kMenuItemSpeed = 10;      // slide-in pixels per second; a fading item's opacity loss per second
inline constexpr int kMenuItemDirX = 11;       // -1, 0, 1; a fading item's opacity in percent
inline constexpr int kMenuItemDirY = 12;       // -1, 0, 1; a fading item's width change per second
inline constexpr int kMenuItemTarget = 13;     // the target x or y, from the reference object
inline constexpr int kMenuItemDelay = 14;      // ticks before it slides
inline constexpr int kMenuItemFinish = 15;     // kMenuItemNoFinish, kMenuItemSideways or kMenuItemWiden
inline constexpr int kMenuItemSecond = 16;     // the sideways distance or the final width
inline constexpr int kMenuItemStartWidth = 17;
inline constexpr int kMenuItemBob = 18;        // a cursor's bob phase, 0 to 1
inline constexpr int kMenuItemOrientation = 19;  // a cursor's: 0 vertical, 1 horizontal; the yes/no box's target x
inline constexpr int kMenuItemStep = 20;       // a cursor's step of this tick
inline constexpr int kMenuItemWrapped = 21;    // a cursor's wrap; the yes/no box's shown flag; the x a second movement starts from

// Roles (kHudItemKind) of menu items.
inline constexpr double kMenuItemLive = 2020;
inline constexpr double kMenuItemFading = 2021;
// Speeds (kMenuItemSpeed) that mark the cursor and the yes/no box.
inline constexpr double kMenuItemCursor = -1;
inline constexpr double kMenuItemYesNoBox = -2;
// States (kMenuItemState).
inline constexpr double kMenuItemWaiting = 0;
inline constexpr double kMenuItemSettling = 1;
inline constexpr double kMenuItemSettled = 2;
inline constexpr double kMenuItemArrived = 3;
inline constexpr double kMenuItemSecondMove = 4;
inline constexpr double kMenuItemSecondDone = 5;
inline constexpr double kMenuItemAtRest = 50;
// Finishes (kMenuItemFinish).
inline constexpr double kMenuItemNoFinish = 0;
inline constexpr double kMenuItemSideways = 1;
inline constexpr double kMenuItemWiden = 2;
inline constexpr const char* kMenuItemAnimation = "LastInterface";

// The top-left panel's items (kinds 200 to 211): their offsets within the
// panel, and the values of each kind.
inline constexpr int kHudPanelX = 10;
inline constexpr int kHudPanelY = 11;
inline constexpr int kHealthTrailHealth = 12;  // the trail's: the health it last saw
inline constexpr int kHealthTrailDelay = 13;   // the trail's: seconds before it shrinks
inline constexpr int kHealthTrailWaiting = 17; // the trail's: 1 while a delay runs
inline constexpr int kHealthBarHit = 13;       // the bar's: white ticks after a hit
inline constexpr int kHealthBarBlink = 14;     // the bar's: the hardest difficulty's blink
inline constexpr int kHealthGlintAlpha = 16;   // the glint's: opacity in percent
inline constexpr int kPanelFrameHopSpeed = 13; // the panel frame's: the hop's speed
inline constexpr int kGunIconBounce = 11;      // the gun icon's
inline constexpr int kKeyIconIndex = 11;       // a key icon's: 1 to 3
inline constexpr int kStackSlotNumber = 12;     // a stack slot's: 1 to 3
inline constexpr int kStackSlotBrightness = 16; // a stack slot's
inline constexpr int kStackSlotFrameOffset = 13; // a stack slot's
inline constexpr int kStackFrontTicks = 15;     // the stack cursor's and charge bar's: ticks brought to the front
inline constexpr int kStackChargeBlink = 16;    // the charge bar's: blink timer
inline constexpr int kStackCursorRequest = 18;  // the stack cursor's: 1 charge gained, 2 slot filled
inline constexpr int kStackCursorSpacing = 19;  // the stack cursor's: ticks before another charge effect
inline constexpr int kStackCursorSpent = 21;    // the stack cursor's: the slot-spent sequence's timer
inline constexpr int kSceneBarSide = 10;       // a cutscene bar's: 0 the top bar, 1 the bottom one
inline constexpr int kSceneBarIn = 11;         // a cutscene bar's: pixels slid in, 0 to 48
inline constexpr int kSceneBarHeldOut = 12;    // a cutscene bar's: 1 holds both bars out
inline constexpr int kSkipPromptTicks = 11;    // the skip prompt's: ticks shown
inline constexpr int kSkipPromptSlide = 13;    // the skip prompt's: slide-in distance
inline constexpr int kSkipPromptShown = 18;    // the skip prompt's: 1 while shown

// The title menu's list cursor: its kind, and its nudge to the left (0 to -28).
inline constexpr double kTitleListCursor = -12;
inline constexpr int kTitleCursorNudge = 10;
