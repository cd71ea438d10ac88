// The Starworm's first form's three moves, chosen by "anim": the rise out
// of the ground, the dive back into it (or, fast enough, away for good) and
// the lunge that cracks the moon. The moves only set the rig's key targets
// and the segments' rig values; the rig turns them into motion.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"

namespace starworm_moves_cpp {

// Three run functions each advance one move by a tick, working off two shared numbers in the
// working store: kWormAnimAdd, a clock whose value selects the stage, and kWormAnimLerp, the
// progress from 0 to 1 through a stage. A stage that finishes writes the clock itself, which hands
// over to the next stage and keeps one-time work from repeating. A slow dive ends by resetting
// both for a rise that starts partly done. Body and hand goals live in the working store, while
// angles and rates are set on the segments.
constexpr const char* kHoleAnimation = "Starworm Hole";
constexpr const char* kImpactFlash = "#Type,16,AnimFrame,23,Width,2560,Height,720,#Death,2,Back";
constexpr const char* kImpactGlow = "#Type,16,AnimFrame,23,Width,2560,Height,720,#SubOpacity,50,#Opacity,50,Opacity,50,Back";
constexpr const char* kCrackFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#Death,2,Back";

// The rise: the first stage takes 1/2.8 s, the second half a second; then
// the clock counts to 1000 and rests.
constexpr double kRiseFirstRate = 2.8;
constexpr double kRiseSecondRate = 2;
// Past clock 1 the rise moves nothing more; it only counts up to this value.
constexpr double kRiseRest = 1000;

// The dive: below 1000 it descends; slower than 4 it strikes at 400 and
// its impact runs to 1120; faster than 4 it leaves at 800. The clock
// stops at 3000.
constexpr double kDiveClockEnd = 3000;
// A slow dive gets here by a jump from 400, not by counting.
constexpr double kImpact = 1000;
constexpr double kImpactStarted = 1020;
constexpr double kImpactEnd = 1120;
constexpr double kStrike = 400;
constexpr double kExit = 800;
// Both sides are tested strictly, so a speed of exactly 4 neither strikes nor leaves; whoever
// starts the dive has to choose a side.
constexpr double kFast = 4;
constexpr int kImpactDebris = 15;
constexpr double kSlowMotionTicks = 50;
// After the impact the creature rises again from 40 % of the first stage,
// twice as fast.
constexpr double kReplayLerp = 0.4;
constexpr double kReplayFaster = 2;

// The moon crack: a lunge from 15 to the crack, which takes a fifth of a
// second; the clock then counts on without limit.
constexpr double kLungeStart = 15;
// Jumping to this value closes the lunge, which runs only while the clock is below it.
constexpr double kCracked = 500;
constexpr double kLungeRate = 5;
constexpr int kMoonDebris = 20;
constexpr const char* kMoonAnimation = "10";
constexpr int kWholeMoonFrame = 86;
constexpr int kCrackedMoonFrame = 88;

// fn on each segment numbered n; whether there was any.
template <typename Fn>
bool on_segment(Frames& frames, double n, Fn&& fn) {
    return narrow_each(frames, kPartList, value_equals(kRigPartNumber, n), fn);
}
// Returns whether a segment with this number exists. Callers use that to move the matching goal in
// the working store only while the segment is there.
bool set_on_segment(Frames& frames, double n, int k, double x) {
    return on_segment(frames, n, [&](Sprite& s) { set_value(s, k, x); });
}
bool any_segment(Frames& frames, double n) {
    return on_segment(frames, n, [](Sprite&) {});
}
void add_on_segment(Frames& frames, double n, int k, double x) {
    on_segment(frames, n, [&](Sprite& s) { add_value(s, k, x); });
}

void sound(Frames& frames, double number, double ratio, double volume_db) {
    call_play_sound(frames, number, ratio, 0, volume_db);
}

// Body and hand goals run in straight lines of the lerp: the body from 2860, -150 to 1910, 70 and
// the hand from 2280, 360 to 940, 680. A rise that follows a dive enters at 0.4, so its body
// begins near 2480, -62.
void update_starworm_rise_first_lerp(Frames& frames) {
    const Store w = working(frames);
    if (once(frames, LevelMarker::kStarwormRiseSound, true)) sound(frames, 80, 0.5, -4);
    set_on_segment(frames, kWormSegmentHoleCarrier, kRigAngleOffsetK, -10);
    // The clamp makes the last step land on exactly 1, which both the end positions and the
    // equality test below depend on.
    if (w.number(kWormAnimLerp) > 1) w.set(kWormAnimLerp, 1);
    const double lerp = w.number(kWormAnimLerp);
    w.set(kWormBodyX, 2860 - 950 * lerp);
    w.set(kWormBodyY, 220 * lerp - 150);
    w.set(kWormHandX, 2280 - 1340 * lerp);
    w.set(kWormHandY, 320 * lerp + 360);
    set_on_segment(frames, kWormSegmentArmRoot, kRigAngleOffsetK, 50 * lerp + 70);
    set_on_segment(frames, kWormSegmentHand, kRigGoalAngle, 22 * lerp - 22);
    if (lerp != 1) return;
    // The lerp has to return to 0 here because the second stage adds to it on this same tick;
    // raising the clock from 0 to 1 is what starts that stage.
    w.set(kWormAnimLerp, 0);
    w.add(kWormAnimAdd, 1);
    shake_camera(frames, 60, 25);
    sound(frames, 27, 0.6, -10);
    sound(frames, 27, 0.9, -6);
    sound(frames, 29, 0.8, -4);
}

// The body settles from 2010, 70 to 1860, 100. Its height goes on from where the first stage
// ended, but x starts 100 to the right of the 1910 reached there.
void update_starworm_rise_second_lerp(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kWormAnimLerp) > 1) w.set(kWormAnimLerp, 1);
    const double lerp = w.number(kWormAnimLerp);
    set_on_segment(frames, kWormSegmentHoleCarrier, kRigAngleOffsetK, 0);
    on_segment(frames, kWormSegmentArmRoot, [](Sprite& s) {
        set_value(s, kRigTurningRate, 2);
        set_value(s, kRigAngleOffsetK, 130);
    });
    w.set(kWormBodyX, 2010 - 150 * lerp);
    w.set(kWormBodyY, 30 * lerp + 70);
    if (lerp != 1) return;
    w.set(kWormAnimLerp, 0);
    // At 2 neither stage matches any longer and the clock is free to count.
    w.add(kWormAnimAdd, 1);
}

// Shifts the goals by speed times time instead of deriving them from a lerp, so the path depends
// on where the creature stood. At speed 2 the body goal goes 150 right and 20 up in a second; at 5
// it goes 375 right and, with the extra term, 125 up.
void update_starworm_dive_descent(Frames& frames) {
    const Store w = working(frames);
    const double f = w.number(kWormAnimFaster);
    const double dt = frame_delta;
    const double clock = w.number(kWormAnimAdd);
    const bool body = on_segment(frames, kWormSegmentBody, [&](Sprite& s) {
        set_value(s, kRigEasingRate, 2);
        add_value(s, kRigGoalAngle, -2 * dt);
    });
    if (body) {
        w.subtract(kWormBodyY, f * dt * 10);
        w.add(kWormBodyX, f * dt * 75);
        if (f > kFast) w.subtract(kWormBodyY, f * dt * 15);
    }
    // The hand follows late when slow, almost at once when fast.
    if ((f < kFast && clock > 120) || (f > kFast && clock > 20)) {
        if (set_on_segment(frames, kWormSegmentHand, kRigEasingRate, 2)) w.add(kWormHandX, f * dt * 80);
    }
    add_on_segment(frames, kWormSegmentFirstHanging, kRigAngleOffsetK, -f * dt * 1.5);
    add_on_segment(frames, kWormSegmentHoleCarrier, kRigAngleOffsetK, -f * dt * 3);
    add_on_segment(frames, kWormSegmentArmRoot, kRigAngleOffsetK, f * dt * 5);
    // Overrides the easing of 2 set a few lines above, so this has to stay after it for a fast
    // dive to end the tick with 0.
    if (f > kFast) set_on_segment(frames, kWormSegmentHand, kRigEasingRate, 0);
    if (w.number(kWormAnimAdd) >= kStrike && f < kFast) w.set(kWormAnimAdd, kImpact);
}

// The draws: ry, rx, then m and s, then the gravity and the shrink.
void spawn_starworm_impact_debris(Frames& frames) {
    // Needs the hole carrier to be selected already, as spawn_starworm_impact_effects arranges
    // with narrow; the piece is placed around its image point.
    const auto& carrier = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
    const int x = carrier.get_image_point_x(0);
    const int y = carrier.get_image_point_y(0);
    // Each draw has its own statement because C++ does not fix the order in which call arguments
    // are evaluated, and the random sequence would depend on it.
    const int ry = random(65);
    const int rx = random(65);
    Sprite& piece = spawn_at(frames, create_Effects, x + rx - 32, y + ry - 32, kLayerFront);
    piece.set_animation("Default2");
    piece.force_frame(63);
    const int m = random(800);
    const int s = random(2);
    // s becomes a sign of -1 or 1 and m a size of 200 to 999: m = 300 with s = 0 gives -500.
    set_value(piece, kEffectsMoveDir, (2 * s - 1) * (m + 200));
    set_value(piece, kEffectsMoveSpeed, -1000);
    set_value(piece, kEffectsGravity, -random(500) - 300);
    set_value(piece, kEffectsResize, -random(5) - 15);
}

void spawn_starworm_impact_effects(Frames& frames) {
    narrow(frames, kPartList, value_equals(kRigPartNumber, kWormSegmentHoleCarrier), [&] {
        const auto& carrier = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
        const int x = carrier.get_image_point_x(0);
        const int y = carrier.get_image_point_y(0);
        call_spawn_effects_all_object69(frames, kFrontLayerName, x, y, "AnimFrame,12,#Death,3,#Resize,-50");
        call_spawn_randoms_all_object69(frames, kFrontLayerName, x, y,
                                        "#Value2,15,!String,Explosion 2,#Value8,800,#Value9,3000,#Value1,8");
        call_spawn_randoms_all_object69(frames, kFrontLayerName, x, y, "#Value2,21,#Value4,2,#Value5,1");
        for (int i = 0; i < kImpactDebris; ++i) spawn_starworm_impact_debris(frames);
    });
    const Store w = working(frames);
    // The body goal and the hole are handled outside the narrowed block, so neither depends on the
    // carrier.
    if (any_segment(frames, kWormSegmentBody)) w.add(kWormBodyY, 200);
    each_instance(frames, kPartList, [](Sprite& hole) {
        if (hole.is_animation(kHoleAnimation)) hole.set_visible(true);
    });
}

void update_starworm_dive_impact(Frames& frames) {
    const Store w = working(frames);
    // The clock arrives a little past 1000. Pushing it to 1020 makes this test fail on later
    // ticks, so the flash, sounds and debris come once per dive.
    if (w.number(kWormAnimAdd) < kImpactStarted) {
        w.set(kWormAnimAdd, kImpactStarted);
        set_global(frames, kGlobalSlowMotion, kSlowMotionTicks);
        shake_camera(frames, 40);
        call_spawn_effects(frames, kHudLayerName, 0, 0, kImpactFlash);
        call_spawn_effects(frames, kHudLayerName, 0, 0, kImpactGlow);
        sound(frames, 34, 0.7, -8);
        sound(frames, 27, 0.6, -8);
        sound(frames, 54, 1, -4);
        spawn_starworm_impact_effects(frames);
    }
    for (double n : {kWormSegmentBody, kWormSegmentFirstHanging, kWormSegmentHoleCarrier}) {
        // Each segment draws its own -1, 0 or 1 on every tick, so the body trembles until the
        // clock reaches 1120.
        on_segment(frames, n, [](Sprite& s) { set_value(s, kRigGoalAngle, random(3) - 1); });
    }
    if (w.number(kWormAnimAdd) < kImpactEnd) return;
    w.set(kWormAnim, 0);
    // The rise recognises its first stage by a clock of exactly 0. With the lerp at 0.4, 0.6 of
    // that stage is left, which takes 0.6 / 2.8 or about 0.21 s.
    w.set(kWormAnimAdd, 0);
    w.set(kWormAnimSine, 0);
    w.set(kWormAnimLerp, kReplayLerp);
    w.set(kWormAnimFaster, kReplayFaster);
    // stop_starworm_body_easing
    set_on_segment(frames, kWormSegmentBody, kRigEasingRate, 0);
    // The descent gave body and hand an easing of 2; both go back to 0 before the rise drives
    // their goals from its lerp.
    set_on_segment(frames, kWormSegmentHand, kRigEasingRate, 0);
}

// The draws: ry, rx, then the angle, direction, gravity and opacity.
void spawn_moon_debris(Frames& frames) {
    // The piece lands at x 960 to 1088 and y 391 to 590.
    const int ry = random(200);
    const int rx = random(129);
    Sprite& piece = spawn_at(frames, create_Effects, 960 + rx, 590 - ry, kLayerFront);
    piece.set_animation("Default2");
    piece.force_frame(105);
    set_value(piece, kEffectsAngle, random(2000) - 1000);
    set_value(piece, kEffectsMoveDir, -random(1000) - 500);
    set_value(piece, kEffectsGravity, -random(400));
    set_value(piece, kEffectsMoveSpeed, -1000);
    set_value(piece, kEffectsOpacity, random(90) + 240);
    set_value(piece, kEffectsSubOpacity, 300);
}

// Only a tile still showing the whole moon is changed, so other tiles with the same animation keep
// their frames. The body goal then springs back from the lunge's 1730 to 1950 with easing on, and
// the two segments turn back to offset 0.
void crack_moon(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& moon) {
        if (moon.is_animation(kMoonAnimation) && moon.get_frame() == kWholeMoonFrame) moon.force_frame(kCrackedMoonFrame);
    });
    for (int i = 0; i < kMoonDebris; ++i) spawn_moon_debris(frames);
    const Store w = working(frames);
    if (set_on_segment(frames, kWormSegmentBody, kRigEasingRate, 4)) w.set(kWormBodyX, 1950);
    for (double n : {kWormSegmentHoleCarrier, kWormSegmentFirstHanging}) {
        on_segment(frames, n, [](Sprite& s) {
            set_value(s, kRigAngleOffsetK, 0);
            set_value(s, kRigTurningRate, 12);
        });
    }
}

// With easing at 0 the body goal runs from 2100 to 1730, passing 1915 at a lerp of 0.5. The crack
// and all its effects wait for the tick on which the lerp reaches 1.
void update_starworm_moon_crack_lunge(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kWormAnimLerp) > 1) w.set(kWormAnimLerp, 1);
    const double lerp = w.number(kWormAnimLerp);
    if (set_on_segment(frames, kWormSegmentBody, kRigEasingRate, 0)) w.set(kWormBodyX, 2100 - 370 * lerp);
    if (lerp != 1) return;
    w.set(kWormAnimLerp, 0);
    // Leaves the lunge's clock range so the crack cannot repeat on the next tick.
    w.set(kWormAnimAdd, kCracked);
    shake_camera(frames, 30, 20);
    sound(frames, 114, 0.5, -7);
    sound(frames, 81, 0.7, -6);
    sound(frames, 81, 0.45, -6);
    sound(frames, 32, 0.5, -5);
    call_spawn_effects(frames, kHudLayerName, 0, 0, kCrackFlash);
    w.insert(kDecompression, 0);
    // The crack is recorded in the progress store, apart from the working store that holds the
    // move's own state.
    const Store p = progress(frames);
    p.insert(kMoonCrackFlag, 1);
    p.insert(kMoonCrack, 1);
    crack_moon(frames);
}

}  // namespace starworm_moves_cpp

// Clock values 0 and 1 name the two stages and are held until a stage adds 1. Counting therefore
// starts only above 1; adding fractions sooner would break the equality tests.
void run_starworm_rise(Frames& frames) {
    using namespace starworm_moves_cpp;
    const Store w = working(frames);
    const double clock = w.number(kWormAnimAdd);
    if (clock > 1 && clock < kRiseRest) w.add(kWormAnimAdd, sixtieths());
    if (w.number(kWormAnimAdd) == 0) {
        w.add(kWormAnimLerp, frame_delta * kRiseFirstRate);
        update_starworm_rise_first_lerp(frames);
    }
    // Tested after the first stage and not as its else, so the tick that finishes the first stage
    // already begins the second.
    if (w.number(kWormAnimAdd) == 1) {
        w.add(kWormAnimLerp, frame_delta * kRiseSecondRate);
        update_starworm_rise_second_lerp(frames);
    }
}

// kWormAnimFaster decides how the dive ends: at 2 it jumps from 400 into the impact, at 5 it
// counts on to 800 and the creature is removed.
void run_starworm_dive(Frames& frames) {
    using namespace starworm_moves_cpp;
    const Store w = working(frames);
    if (w.number(kWormAnimAdd) < kDiveClockEnd) w.add(kWormAnimAdd, sixtieths());
    // The descent's strike jumps the clock to the impact, which starts on
    // the next tick.
    const double clock = w.number(kWormAnimAdd);
    if (clock < kImpact) update_starworm_dive_descent(frames);
    const double f = w.number(kWormAnimFaster);
    if (clock >= kImpact && f < kFast) update_starworm_dive_impact(frames);
    // A fast dive comes here by plain counting, before the impact's 1000. The parts and the
    // first-form flag go together.
    if (w.number(kWormAnimAdd) >= kExit && w.number(kWormAnimFaster) > kFast) {
        each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
        set_flag(frames, LevelFlag::kLastBossFirstForm, false);
    }
}

// Sets up at clock 0, waits until 15, lunges, then only counts. The clock is advanced last so that
// the setup sees exactly 0 on the first tick.
void run_starworm_moon_crack(Frames& frames) {
    using namespace starworm_moves_cpp;
    const Store w = working(frames);
    if (w.number(kWormAnimAdd) == 0) {
        w.set(kWormAnimLerp, 0);
        sound(frames, 80, 0.5, -4);
        // Draws the body goal 300 to the right as a wind-up before the lunge carries it left.
        if (set_on_segment(frames, kWormSegmentBody, kRigEasingRate, 4)) w.add(kWormBodyX, 300);
        on_segment(frames, kWormSegmentHoleCarrier, [](Sprite& s) {
            set_value(s, kRigAngleOffsetK, -60);
            set_value(s, kRigTurningRate, 8);
        });
        on_segment(frames, kWormSegmentFirstHanging, [](Sprite& s) {
            set_value(s, kRigAngleOffsetK, -30);
            set_value(s, kRigTurningRate, 8);
        });
    }
    const double clock = w.number(kWormAnimAdd);
    if (clock >= kLungeStart && clock < kCracked) {
        w.add(kWormAnimLerp, frame_delta * kLungeRate);
        update_starworm_moon_crack_lunge(frames);
    }
    w.add(kWormAnimAdd, sixtieths());
}
