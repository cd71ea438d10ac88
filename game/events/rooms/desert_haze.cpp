// The desert's haze: a few clouds that drift across its sky.
#include "game/events/rooms/rooms.h"

namespace desert_haze_cpp {

constexpr int kHazeClouds = 3;

}  // namespace desert_haze_cpp

void spawn_desert_haze(Frames& frames) { spawn_drifting_clouds(frames, desert_haze_cpp::kHazeClouds); }
