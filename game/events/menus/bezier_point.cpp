// One point of a quadratic Bezier curve, for the fights and scenes that
// move things along curves; t outside 0 to 1 extrapolates the same curve.
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"

namespace bezier_point_cpp {

// De Casteljau: the point t of the way between the points t of the way
// along each leg.
double along(double t, double start, double control, double end) {
    const double a = start + (control - start) * t;
    const double b = control + (end - control) * t;
    return a + (b - a) * t;
}

}  // namespace bezier_point_cpp

void bezier_point(Frames& frames) {
    const RoutineParameters& p = frames.params;
    const Store work = working(frames);
    if (!work.has(kBezierX)) {
        work.insert(kBezierX, 0);
        work.insert(kBezierY, 0);
    }
    const double t = p.number(1);
    work.set(kBezierX, bezier_point_cpp::along(t, p.number(2), p.number(4), p.number(6)));
    work.set(kBezierY, bezier_point_cpp::along(t, p.number(3), p.number(5), p.number(7)));
}
