// An instance turned once to a random angle, marked so that it keeps it.
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace randomized_angle_cpp {
// Value P: 0 until the angle has been drawn.
constexpr int kAngleDrawn = 15;
}  // namespace randomized_angle_cpp

void randomize_angle_once(Frames&, Sprite& instance) {
    using namespace randomized_angle_cpp;
    if (value(instance, kAngleDrawn) != 0) return;
    set_value(instance, kAngleDrawn, -1);
    instance.set_angle(static_cast<float>(-random(360)));
}
