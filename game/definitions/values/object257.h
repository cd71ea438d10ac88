#pragma once
// Object257: the title menu's highlight and chapter previews.
#include "game/definitions/object_type_table.h"

inline constexpr int kTitleShineList = type_list("Object257");

inline constexpr int kTitleShineKind = 0;
inline constexpr int kPreviewFrameShown = 1;  // a preview's frame in the previous tick
inline constexpr double kSlideShine = 1;
inline constexpr double kChapterPreview = 5418;
