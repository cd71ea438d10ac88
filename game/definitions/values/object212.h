#pragma once
// Object212: help signs and pointer dots, told apart by their kind; kinds
// 60 to 62 belong to a room.
#include "game/definitions/object_type_table.h"

inline constexpr int kHelpSignList = type_list("Object212");

inline constexpr int kHelpSignKind = 0;
inline constexpr int kHelpSignIndex = 1;  // a menu label's: its answer or slot
// A help sign's prompt id; a pointer dot's place along the pointer, in quarters.
inline constexpr int kHelpSignOwner = 1;
// Menu labels below this kind go when the menu closes; kind 62 hides while a menu is open.
inline constexpr double kMenuLabelKept = 60;
inline constexpr double kMenuLabelHidden = 62;
// Kinds of the answer labels a yes/no box carries: the crafting screen's
// and those of the other questions.
inline constexpr double kMenuLabelCraftAnswer = 2;
inline constexpr double kMenuLabelAnswer = 3;
// Kinds of the tweak screens' icons: a row's, a stack slot's.
inline constexpr double kTweakRowIcon = 0;
inline constexpr double kTweakSlotIcon = 1;
