#pragma once
// The numbers the Inti fight's rules share: where its arena's middle is
// and what its phase keys hold.

namespace inti {

// The arena's middle: the camera settles on it and the reinforcements part
// there.
inline constexpr double kArenaMiddle = 1280;
// "inti_start" while the fight runs (the story's introduction holds -10).
inline constexpr double kFightRunning = 1;
// "inti_mode": the first and second phases and the final sequence (2, the
// second phase won, is the story's).
inline constexpr double kFirstPhase = 0;
inline constexpr double kSecondPhase = 1;
inline constexpr double kFinalSequence = 3;

}  // namespace inti
