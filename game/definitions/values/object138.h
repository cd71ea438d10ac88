#pragma once
// Object138: the notice text (`notice_text`), a line the HUD shows while it
// is not empty.
#include "game/definitions/object_type_table.h"

inline constexpr int kNoticeAge = 0;  // ticks shown; the HUD empties the text after 500
