#pragma once
// The crowd that the Level benchmarks add to a room: 2,000 "Effects" and
// 200 "NPC" instances, the effects of a few of the kinds the event tree
// moves and places every tick and the rest inert.
namespace level_crowd {

inline constexpr int kEffectCount = 2000;
inline constexpr int kNpcCount = 200;
inline constexpr double kEffectTypes[] = {0, 0, 0, 0, 0, 0, 0, 16, 47, 3};

}  // namespace level_crowd
