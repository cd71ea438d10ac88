#include <cmath>

#include "game/events/epilogue/epilogue.h"
#include "runtime/object_list.h"
#include "runtime/random.h"

namespace angle_helpers_cpp {

// 180 / pi as the event code divides by it (a division, not a product with
// the inverse: the last bit of the result depends on it).
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace angle_helpers_cpp

double sin_degrees(double degrees) {
    if (degrees == 180.0) {
        return 0.0;
    }
    return std::sin(degrees / angle_helpers_cpp::kDegreesPerRadian);
}

double cos_degrees(double degrees) {
    if (degrees == 90.0 || degrees == 270.0) {
        return 0.0;
    }
    return std::cos(degrees / angle_helpers_cpp::kDegreesPerRadian);
}

FrameObject* pick_random_instance(ObjectList& list) {
    const int count = list.selected_count();
    if (count == 0) {
        return nullptr;
    }
    const int picked = random(count);
    int i = list.entry(0).next;
    for (int n = 0; n < picked; ++n) {
        i = list.entry(i).next;
    }
    list.entry(0).next = i;
    list.entry(i).next = 0;
    return list.entry(i).object;
}
