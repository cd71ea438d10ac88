// The swordbirds fight's bird waves: a flock crossing the view from the
// right in the foreground, then a smaller, tinted flock from the left in
// the background, each phase for its count of ticks, one bird a tick.
#include <cmath>

#include "game/definitions/values/object162.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace swordbirds_birds_cpp {

constexpr double kNoWave = 0;
constexpr double kNearPhase = 1;
constexpr double kFarPhase = 2;

// The spawners' intervals in milliseconds of game time, so that a bird
// comes every tick in slow motion too.
constexpr double kNearMilliseconds = 2;
constexpr double kFarMilliseconds = 5;

// Near birds: just right of the view, in a band from 0.6 of its height,
// flying up and left; mirrored to face left.
constexpr double kNearRightMargin = 64;
constexpr double kNearBandTop = 0.6;
constexpr int kNearBand = 300;
constexpr double kNearRise = -200;
constexpr int kNearRiseSpread = 200;
constexpr double kNearSpeed = -1200;
constexpr int kNearSpeedSpread = 1500;

// Far birds: just left of the view, anywhere in its upper 360 pixels,
// flying right, smaller and tinted.
constexpr double kFarLeftMargin = 64;
constexpr int kFarBand = 360;
constexpr double kFarRise = -100;
constexpr int kFarRiseSpread = 150;
constexpr double kFarSpeed = 900;
constexpr int kFarSpeedSpread = 1200;
constexpr double kFarScale = 0.75;
constexpr Color kFarTint{228, 77, 30, 255};

double interval(double milliseconds) {
    return std::floor(milliseconds / static_cast<double>(time_scale) + 0.5) / 1000.0;
}

Sprite& spawn_bird(Frames& frames, double x, double y, int layer) {
    Sprite& bird = spawn_at(frames, create_object_162, x, y, layer);
    set_value(bird, kObject162Kind, kKindBird);
    set_value(bird, kObject162BirdKind, kBirdCrosses);
    bird.set_animation("Bird Fly");
    return bird;
}

// Ends the phase when its ticks have run out: on to `next` with `ticks`.
void end_phase(Frames& frames, double next, double ticks) {
    const Store w = working(frames);
    if (w.number(kMeBirds2) > 0) return;
    w.set(kMeBirds1, next);
    w.set(kMeBirds2, ticks);
}

void spawn_swordbirds_near_birds(Frames& frames) {
    if (every(frames, LevelTimer::kSwordbirdsNearBirds, interval(kNearMilliseconds))) {
        const Sprite& reference = reference_object(frames);
        const double y = reference.exact_y + kNearBandTop * global(frames, kGlobalPlayHeight) + random(kNearBand);
        const double x = global(frames, kGlobalPlayWidth) + reference.exact_x + kNearRightMargin;
        Sprite& bird = spawn_bird(frames, x, y, kLayerCollisions);
        set_value(bird, kObject162BirdSpeedY, kNearRise - random(kNearRiseSpread));
        set_value(bird, kObject162BirdSpeedX, kNearSpeed - random(kNearSpeedSpread));
        bird.set_width(-bird.get_scaled_width());
    }
    end_phase(frames, kFarPhase, working(frames).number(kMeBirds3));
}

void spawn_swordbirds_far_birds(Frames& frames) {
    if (every(frames, LevelTimer::kSwordbirdsFarBirds, interval(kFarMilliseconds))) {
        const Sprite& reference = reference_object(frames);
        const double y = reference.exact_y + random(kFarBand);
        Sprite& bird = spawn_bird(frames, reference.exact_x - kFarLeftMargin, y, kLayerFar);
        set_value(bird, kObject162BirdSpeedY, kFarRise - random(kFarRiseSpread));
        set_value(bird, kObject162BirdSpeedX, kFarSpeed + random(kFarSpeedSpread));
        tint_with(bird, kFarTint);
        bird.set_width(static_cast<float>(kFarScale * bird.get_scaled_width()));
        bird.set_height(static_cast<float>(kFarScale * bird.get_scaled_height()));
    }
    end_phase(frames, kNoWave, 0);
}

}  // namespace swordbirds_birds_cpp

void run_swordbirds_birds(Frames& frames) {
    using namespace swordbirds_birds_cpp;
    const Store w = working(frames);
    if (w.number(kMeBirds1) == kNearPhase) {
        w.subtract(kMeBirds2, sixtieths());
        spawn_swordbirds_near_birds(frames);
    }
    if (w.number(kMeBirds1) == kFarPhase) {
        w.subtract(kMeBirds2, sixtieths());
        spawn_swordbirds_far_birds(frames);
    }
}
