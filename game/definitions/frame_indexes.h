#pragma once
// The two frame indexes; every frame switch and every test of the frame
// being run uses these.

inline constexpr int kFrameIndexStart = 0;
inline constexpr int kFrameIndexLevel = 1;
