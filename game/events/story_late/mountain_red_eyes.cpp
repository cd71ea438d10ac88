// The red eyes of rooms "4+" and "7+" of area "mountain": their places in
// four working keys, which the level-wide glow draws at for as long as they
// exist, moved on one saved clock, "redeyes1": in room "4+" they fall from
// clock 50, in room "7+" they slide left from clock 400, each time faster
// as the clock runs.
#include "game/events/story_late/story_late.h"
#include "runtime/tick.h"

namespace mountain_red_eyes_cpp {

struct EyePlaces {
    double x1, y1, x2, y2;
};
constexpr EyePlaces kRoom4Eyes{1888, 1450, 1992, 1450};
constexpr EyePlaces kRoom7Eyes{2710, 276, 2814, 276};

// The clock's ends in each room, and when the eyes begin to move.
constexpr double kRoom4ClockEnd = 300;
constexpr double kFallFrom = 50;
constexpr double kRoom7EyesUntil = 350;
constexpr double kRoom7ClockEnd = 600;
constexpr double kSlideFrom = 400;
// Pixels a second gained per sixtieth of the clock.
constexpr double kSpeedGain = 5;

void insert_eyes(Frames& frames, const EyePlaces& at) {
    Store w = working(frames);
    w.insert(kRedEye1X, at.x1);
    w.insert(kRedEye1Y, at.y1);
    w.insert(kRedEye2X, at.x2);
    w.insert(kRedEye2Y, at.y2);
}

void place_mountain_red_eyes_room4(Frames& frames) { insert_eyes(frames, kRoom4Eyes); }
void place_mountain_red_eyes_room7(Frames& frames) { insert_eyes(frames, kRoom7Eyes); }

double clock(Frames& frames) { return progress(frames).number(kRedEyes1); }
void run_clock(Frames& frames) { progress(frames).add(kRedEyes1, sixtieths()); }

// The distance this tick for a clock past `from`.
double step_past(Frames& frames, double from) { return (clock(frames) - from) * frame_delta * kSpeedGain; }

void drop_mountain_red_eyes(Frames& frames) {
    if (clock(frames) < kFallFrom) return;
    const double dy = step_past(frames, kFallFrom);
    Store w = working(frames);
    w.add(kRedEye1Y, dy);
    w.add(kRedEye2Y, dy);
}

void slide_mountain_red_eyes(Frames& frames) {
    if (clock(frames) < kSlideFrom) return;
    const double dx = step_past(frames, kSlideFrom);
    Store w = working(frames);
    w.subtract(kRedEye1X, dx);
    w.subtract(kRedEye2X, dx);
}

}  // namespace mountain_red_eyes_cpp

void clear_mountain_red_eye_keys(Frames& frames) {
    Store w = working(frames);
    for (const StoreKey key : {kRedEye1X, kRedEye1Y, kRedEye2X, kRedEye2Y}) w.remove(key);
}

void run_mountain_red_eyes_room4(Frames& frames) {
    using namespace mountain_red_eyes_cpp;
    Store p = progress(frames);
    if (!p.has(kRedEyes1)) {
        p.insert(kRedEyes1, 0);
        place_mountain_red_eyes_room4(frames);
    }
    if (p.has(kRedEyes1) && clock(frames) < kRoom4ClockEnd) {
        run_clock(frames);
        drop_mountain_red_eyes(frames);
    }
}

void run_mountain_red_eyes_room7(Frames& frames) {
    using namespace mountain_red_eyes_cpp;
    if (!progress(frames).has(kRedEyes1)) return;
    if (clock(frames) < kRoom7EyesUntil) place_mountain_red_eyes_room7(frames);
    if (clock(frames) < kRoom7ClockEnd) {
        run_clock(frames);
        slide_mountain_red_eyes(frames);
    }
}
