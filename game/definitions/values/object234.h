#pragma once
// Object234: the text cursor (`text_cursor`), the reading state of the
// typed-text conversion.
#include "game/definitions/object_type_table.h"

inline constexpr int kTextCursorConsumed = 0;  // 1 when a tag took the current character
inline constexpr int kTextCursorPosition = 1;  // 1-based reading position
