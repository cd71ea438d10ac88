#pragma once
// Object256: pieces kept at a fixed place on the view, relative to the
// reference object.
#include "game/definitions/object_type_table.h"

inline constexpr int kViewPieceList = type_list("Object256");

inline constexpr int kViewPieceX = 0;     // from the reference object, rounded halves up
inline constexpr int kViewPieceY = 1;
inline constexpr int kViewPieceKind = 2;  // below 0: the piece keeps its own place
// Kinds (kViewPieceKind): a credit picture, rolling up with the credits
// (value A its x, value B its y from the view); the ending's banner; the
// piece that stays for good; the results screen's grade (its frame).
inline constexpr double kViewPieceCredit = 0;
inline constexpr double kViewPieceEndingBanner = 1;
inline constexpr double kViewPieceKept = -1;
inline constexpr double kViewPieceGrade = -2;
