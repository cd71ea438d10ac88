// The grabber's dive (move 5): up out of view, hanging over the player and
// dropping at them; twice it stops in mid-air with a blast and a fire
// bomb and climbs again, and the third drop lands on the floor platform of
// the side it started from, the fire spots sent toward the middle of the
// first two bounces on the way. Run with the bosses and the sprite
// selected.
#include <cmath>
#include <vector>

#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_dive_cpp {

// "me-move2" through the move.
constexpr double kRising = 1;
// Covers the hover and the drop alike: the hang clock in kMeMove3 tells them apart, so this value
// stays until a bounce or a landing.
constexpr double kHanging = 2;
constexpr double kLanded = 3;
constexpr double kSettling = 4;
constexpr double kDiveEnd = 15;

constexpr double kRiseSpeed = 1600;
constexpr double kHangY = -34;
// Hang clock at which the boss stops following the player and falls. The clock gains sixtieths, so
// 80 is about 1.3 seconds.
constexpr double kFollowUntil = 80;
constexpr double kFallSpeed = 800;
// Added on top of kFallSpeed, so the last drop falls at 1000 px a second.
constexpr double kLastDropExtra = 200;
// Taken from the hang clock per second in the last hang. Against the 60 it gains, the clock runs
// at half pace and needs about 2.7 seconds to reach 80.
constexpr double kLastHangPace = 30;
constexpr double kBounceY = 256;
constexpr double kBounces = 2;
constexpr double kSpotsAimAfter = 16;
constexpr int kFallFrame = 13;

void restart_up(Frames& frames) {
    each_grabber_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Up"); });
}

// Changes the kNpcY value of the selected bosses, not the position of their sprites.
template <typename Fn>
void each_boss_y(Frames& frames, Fn&& fn) {
    each_grabber_boss(frames, [&](Sprite& boss) { set_value(boss, kNpcY, fn(value(boss, kNpcY))); });
}

// A tick at 60 a second rises about 27 px, so the boss can overshoot: from -20 it gets to about
// -47 and is put back to -34. The phase changes in the same tick, and the caller then goes
// straight on to the hang.
void end_grabber_dive_rise(Frames& frames) {
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcY) <= kHangY; }, [&] {
        each_grabber_boss(frames, [](Sprite& boss) { set_value(boss, kNpcY, kHangY); });
        working(frames).set(kMeMove2, kHanging);
    });
}

// Once in the third hang: each fire spot aimed at the middle between the
// first bounce and its boss, by its rank round the bosses.
void aim_grabber_fire_spots(Frames& frames) {
    const Store w = working(frames);
    const auto is_spot = [](const Sprite& e) { return value(e, kEffectsType) == kGrabberFireSpotEffect; };
    // kMeMove6 holds the x of the first bounce, 0 meaning none. Returning here leaves it in place,
    // so the aiming is tried again next tick until there are spots and the clock has passed 16.
    if (first_instance_where(frames, kEffectsList, is_spot) == nullptr || w.number(kMeMove6) == 0 ||
        w.number(kMeMove3) <= kSpotsAimAfter) {
        return;
    }
    std::vector<double> boss_xs;
    each_grabber_boss(frames, [&boss_xs](Sprite& boss) { boss_xs.push_back(boss.exact_x); });
    // Keeps the list from being empty, as its size is the divisor below.
    if (boss_xs.empty()) boss_xs.push_back(grabber_boss(frames).exact_x);
    const double first_bounce = w.number(kMeMove6);
    std::size_t i = 0;
    each_instance_where(frames, kEffectsList, is_spot, [&](Sprite& spot) {
        const double b = boss_xs[i++ % boss_xs.size()];
        const float middle = static_cast<float>((first_bounce + b) * 0.5);
        // Variable5 is the way to slide and variable6 the target; a target other than 0 is what
        // makes move_grabber_fire_spots move the spot. With the first bounce at 1200 and the boss
        // at 1400 the middle is 1300: a spot at 1200 gets 1, a spot at 1400 gets -1.
        set_value(spot, kEffectsVariable5, sign_of(std::abs(first_bounce + b) * 0.5 - spot.exact_x));
        set_value(spot, kEffectsVariable6, middle);
    });
    // Forgetting the first bounce is what limits the aiming to once per dive.
    w.set(kMeMove6, 0);
}

// Sends the boss back to the rising phase with its hang clock at 0 and counts the bounce. That
// count in kMeMove4 decides everything that differs in the third drop.
void bounce(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeMove2, kRising);
    w.set(kMeMove3, 0);
    w.add(kMeMove4, 1);
    each_grabber_boss(frames, [](Sprite& boss) {
        set_value(boss, kNpcY, kBounceY);
        // The position has to follow the value at once, because the effects spawned below are
        // placed by the boss's position.
        boss.set_y(round_half_up(kBounceY));
    });
    spawn_grabber_landing_blast(frames);
    const Sprite& boss = grabber_boss(frames);
    call_spawn_effects_all_npc_n_mendelejev(frames, kFrontLayerName, boss.exact_x, boss.exact_y + 8,
                                            "#Type,-982,AnimFrame,12,Width,24,Height,24,#MoveSpeed,1400,#MoveDir,90");
    call_play_sound_all_npc_n_mendelejev(frames, 108, 1.5, boss.exact_x, -4);
    call_play_sound_all_npc_n_mendelejev(frames, 85, 0.9, boss.exact_x, 4);
    restart_up(frames);
    // Only the first bounce is kept; the second finds the value filled and leaves it for
    // aim_grabber_fire_spots.
    if (w.number(kMeMove6) == 0) w.set(kMeMove6, boss.exact_x);
}

void step_grabber_dive_fall(Frames& frames) {
    const Store w = working(frames);
    // The x is taken from the platform on the starting side in each tick of the last drop, so the
    // boss comes down wherever that platform stands now. kLeapToX holds a side here, not a
    // position.
    if (w.number(kMeMove4) >= kBounces) {
        const double side = w.number(kLeapToX);
        select_where(frames, kObject162List,
                     [side](const Sprite& o) { return is_grabber_floor(o) && value(o, kGrabberFloorSide) == side; }, [&] {
                         std::vector<double> xs;
                         each_selected(frames.list(kObject162List), [&xs](Sprite& floor) { xs.push_back(floor.exact_x); });
                         std::size_t i = 0;
                         each_grabber_boss(frames, [&](Sprite& boss) { set_value(boss, kNpcX, xs[i++ % xs.size()]); });
                         const double drop = kLastDropExtra * frame_delta;
                         each_boss_y(frames, [drop](double y) { return y + drop; });
                     });
    }
    const double floor_y = w.number(kLeapFromY);
    // The landing height is the y the boss had when the move began. An early drop long enough to
    // pass both heights in one tick still bounces, since bounce() runs later and overwrites the
    // landed phase.
    narrow(frames, kNpcList, [floor_y](const Sprite& boss) { return value(boss, kNpcY) >= floor_y; }, [&] {
        each_grabber_boss(frames, [floor_y](Sprite& boss) { set_value(boss, kNpcY, floor_y); });
        w.set(kMeMove2, kLanded);
        w.set(kMeMove3, 0);
    });
    // After two bounces the boss must fall through the bounce height to reach the floor.
    if (w.number(kMeMove4) >= kBounces) return;
    narrow(frames, kNpcList, [](const Sprite& boss) { return value(boss, kNpcY) >= kBounceY; }, [&] { bounce(frames); });
}

void step_grabber_dive_hover(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove4) >= kBounces) {
        w.subtract(kMeMove3, kLastHangPace * frame_delta);
        aim_grabber_fire_spots(frames);
    }
    // In the third hang the boss no longer follows: it stays over its second bounce, which gives
    // the aiming its other end.
    if (w.number(kMeMove4) < kBounces && w.number(kMeMove3) < kFollowUntil) {
        const double px = player_x(frames);
        each_grabber_boss(frames, [px](Sprite& boss) { set_value(boss, kNpcX, px); });
    }
    if (w.number(kMeMove3) < kFollowUntil) return;
    const double drop = kFallSpeed * frame_delta;
    each_boss_y(frames, [drop](double y) { return y + drop; });
    each_grabber_sprite(frames, [](Sprite& sprite) {
        sprite.set_animation("Backflip");
        // Forced again in each falling tick, which holds the pose still.
        sprite.force_frame(kFallFrame);
    });
    step_grabber_dive_fall(frames);
}

}  // namespace grabber_dive_cpp

void run_grabber_dive_move(Frames& frames) {
    using namespace grabber_dive_cpp;
    const Store w = working(frames);
    // Only the phase is tested and set here. The hang clock, the bounce count and the first bounce
    // are used as they stand, so they must be 0 when the move is chosen.
    if (w.number(kMeMove2) == 0) {
        const Sprite& boss = grabber_boss(frames);
        w.set(kMeMove2, kRising);
        w.set(kMeTrail, 1);
        w.set(kLeapFromX, boss.exact_x);
        w.set(kLeapFromY, boss.exact_y);
        // Side of the arena the dive started from, 1 for right of the centre and -1 for left, in
        // the same terms as kGrabberFloorSide.
        w.set(kLeapToX, sign_of(boss.exact_x - w.number(kMeCenter)));
        shake_camera(frames, 15);
        call_spawn_randoms_all_npc_n_mendelejev(frames, kSpritesLayerName, boss.exact_x, boss.exact_y, "#Value2,20");
        call_play_sound_all_npc_n_mendelejev(frames, 108, 1.2, boss.exact_x, -6);
        call_play_sound_all_npc_n_mendelejev(frames, 54, 0.7, boss.exact_x, -7);
        restart_up(frames);
    }
    // The phases are separate tests in order, so one that ends hands over to the next within the
    // same tick.
    if (w.number(kMeMove2) == kRising) {
        const double rise = kRiseSpeed * frame_delta;
        each_boss_y(frames, [rise](double y) { return y - rise; });
        end_grabber_dive_rise(frames);
    }
    if (w.number(kMeMove2) == kHanging) {
        const double centre = w.number(kMeCenter);
        each_grabber_boss(frames, [centre](Sprite& boss) { set_value(boss, kNpcDirection, sign_of(centre - boss.exact_x)); });
        w.add(kMeMove3, sixtieths());
        step_grabber_dive_hover(frames);
    }
    // The phase moves on at once, so the heavy landing happens a single time.
    if (w.number(kMeMove2) == kLanded) {
        w.set(kMeMove2, kSettling);
        w.set(kMeLanding, 1);
        land_grabber_heavily(frames);
    }
    settle_grabber_move(frames, kSettling, kDiveEnd);
}
