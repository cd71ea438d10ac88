// Angles of event code: degrees in single precision, with the degree sine
// exactly 0 at 180 and the degree cosine exactly 0 at 90 and 270, so that
// the axis directions compare exactly.
#include <algorithm>
#include <cmath>

#include "game/events/player_movement/player_movement.h"
#include "game/events/vocabulary/vocabulary.h"

namespace angles_cpp {

constexpr float kRadiansPerDegree = 0.017453292519943295f;

float degree_sin(float a) { return a == 180.0f ? 0.0f : std::sin(a * kRadiansPerDegree); }
float degree_cos(float a) { return a == 90.0f || a == 270.0f ? 0.0f : std::cos(a * kRadiansPerDegree); }

}  // namespace angles_cpp

float angle_between(float a, float b) {
    using namespace angles_cpp;
    const float dot = std::clamp(degree_cos(a) * degree_cos(b) + degree_sin(a) * degree_sin(b), -1.0f, 1.0f);
    return static_cast<float>(std::acos(dot) * kDegreesPerRadian);
}

float rotate_angle_toward(float a, float b, float step) {
    using namespace angles_cpp;
    if (angle_between(a, b) <= step) {
        return b;
    }
    // The cross product of the two unit vectors is above 0 when b lies
    // counter-clockwise of a, that is toward growing angles.
    const float cross = degree_cos(a) * degree_sin(b) - degree_sin(a) * degree_cos(b);
    return cross > 0.0f ? a + step : a - step;
}
