// The leap keys that the later areas' bosses fly along, written from the
// numbers of the routine that starts the leap.
#include <algorithm>

#include "game/events/level/level.h"

void write_leap_from_params(Frames& frames, double peak_rise) {
    const RoutineParameters& p = frames.params;
    const Store w = working(frames);
    w.set(kLeapProgress, 0);
    w.set(kLeapRate, p.number(2));
    w.set(kLeapFromX, p.number(3));
    w.set(kLeapFromY, p.number(4));
    w.set(kLeapToX, p.number(5));
    w.set(kLeapToY, p.number(6));
    if (p.number(1) == kLeapGivenPeak) {
        w.set(kLeapPeakX, p.number(7));
        w.set(kLeapPeakY, p.number(8));
    }
    if (p.number(1) == kLeapComputedPeak) {
        // The halfway point is worked out in single precision.
        w.set(kLeapPeakX, static_cast<float>(p.number(3) + p.number(5)) * 0.5f);
        w.set(kLeapPeakY, std::max(p.number(4), p.number(6)) - peak_rise);
    }
}
