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
