// The pull machine's ways under and out of the floor: the drop back to
// rest, the slam under the player, the clap of the two pull points and the
// sweep of one of them across the room.
#include <string>

#include "game/definitions/values/mother.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/pull_machine.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace pull_machine_attacks_cpp {

using namespace pull_machine;

// The floor follows the pull points at this rate, grinding and shaking.
void set_floor(const Store& w, double multip, double sounding, double shaking) {
    w.set(kMultip, multip);
    w.set(kSounding, sounding);
    w.set(kShaking, shaking);
}

// The player carried along by dx: its exact "x", then its pixel x.
void carry_player(Frames& frames, double dx) {
    // The exact x keeps the fractions that rounding would lose. From 100, three steps of 0.4 leave
    // 101.2 and a pixel x of 101; adding each step to the rounded x would leave the player at 100.
    Sprite& controller = player_controller(frames);
    add_value(controller, kMotherX, dx);
    controller.set_x(round_half_up(value(controller, kMotherX)));
}

// The machine surfaces: the burst of debris, the flare and the ring there.
void surface_at(Frames& frames, double x, double y, bool whole_cast) {
    if (whole_cast) {
        call_spawn_randoms_all_demo(frames, kSpritesLayerName, x, y, kBigDebrisBurst);
        call_spawn_effects_all_demo(frames, kFrontLayerName, x, y, kFlare);
        call_spawn_effects_all_demo(frames, kSpritesLayerName, x, y, kRing);
        return;
    }
    call_spawn_randoms(frames, kSpritesLayerName, x, y, kBigDebrisBurst);
    call_spawn_effects(frames, kFrontLayerName, x, y, kFlare);
    call_spawn_effects(frames, kSpritesLayerName, x, y, kRing);
}

// --- The slam.
constexpr double kTrackUntil = 80;
// The strike has a window ten units wide because the counter moves in frame-sized steps and may
// pass 130 without landing on it. slam_strike moves the counter to kRiseAt, so the window is used
// once.
constexpr double kStrikeAt = 130;
constexpr double kRiseAt = 140;
constexpr double kHangAt = 200;
constexpr double kSlamFallAt = 400;
constexpr double kSlamFallEnd = 600;
constexpr double kLandY = 484;

// Raises pull point 1 into the warning bulge and parks point 2 at x 2560 on the rest level. Point
// 1 gets its x from the tracking step of the same call. kCaveFloorY is written first because point
// 2 reads its height from it.
void slam_opening(const Store& w) {
    w.set(kCaveFloorY, kRestY);
    w.set(kSounding, 1);
    w.set(kShaking, 1);
    w.set(kMultip, 20);
    w.set(kPullY1, 438);
    w.set(kPullW1, 240);
    set_pull_point(w, 2, 2560, w.number(kCaveFloorY), 480);
}

// Brings the machine to the rest level under the bulge. Its x comes from kPullX1, which stopped
// following the player at 80, so the player has had 50 units of the counter to step aside.
void slam_strike(Frames& frames, const Store& w) {
    w.set(kAdd, kRiseAt);
    shake_camera(frames, 10, 10);
    w.set(kPullY1, 350);
    w.set(kSounding, 0);
    w.set(kShaking, 0);
    const double x = w.number(kPullX1);
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        actor.set_y(kRestY);
        actor.set_x(x);
    });
    call_play_sound(frames, 23, 0.9, first_actor(frames).exact_x, -4);
    call_spawn_randoms(frames, kFrontLayerName, x, kRestY, kSmokeBurst);
    drive_machine_parts(frames, 1400);
}

// Moves the actors up 1000 pixels a second until hold_actors_at_top returns one. That actor sets
// off the crash, and the counter moves to kHangAt, which closes the rise window and keeps the
// crash from repeating.
void slam_rise(Frames& frames, const Store& w) {
    move_actors_down(frames, -1000 * frame_delta);
    open_targets(frames, 1);
    const Sprite* top = hold_actors_at_top(frames);
    if (top == nullptr) return;
    const double x = top->exact_x;
    w.set(kAdd, kHangAt);
    w.set(kMultip, 10);
    w.set(kPullY1, kRestY);
    shake_camera(frames, 10, 15);
    call_spawn_randoms_all_demo(frames, kCollisionsLayerName, x, kTopY, kBreakThrough);
    call_spawn_randoms_all_demo(frames, kBackLayerName, w.number(kPullX1), kRestY, kDebrisBurst);
    call_play_sound_all_demo(frames, 54, 0.7, x, -10);
    call_play_sound_all_demo(frames, 23, 1.1, x, -2);
}

// Hanging at the top the parts wind down, smoking while they turn.
void slam_hang(Frames& frames) {
    // The first pass slows the parts that are above 0, the second brings back to 0 those the step
    // took below. A part at 4 with a step of 10 goes to -6, then 0.
    bool turning = false;
    each_machine_part(frames, [&](Sprite& part) {
        if (value(part, kEffectsAngle) <= 0) return;
        turning = true;
        add_value(part, kEffectsAngle, -600 * frame_delta);
    });
    if (!turning) return;
    each_machine_part(frames, [](Sprite& part) {
        if (value(part, kEffectsAngle) < 0) set_value(part, kEffectsAngle, 0);
    });
    if (!every(frames, LevelTimer::kPullSlamSmoke, 0.1)) return;
    const std::string puff = kFallingSmoke + int_to_string(random(200) + 100);
    const double x = first_actor(frames).exact_x - 64 + random(129);
    call_spawn_effects_all_effects(frames, kSpritesLayerName, x, kTopY, puff);
}

// --- The clap.
constexpr double kClapQuietFrom = 30;
constexpr double kClapQuietTo = 40;
constexpr double kClapRunFrom = 60;
constexpr double kClapGrindFrom = 75;
// The run ends when pull point 1 reaches the middle. clap_meet then jumps to this value from
// wherever the counter stands, so the later stages keep their lengths however long the run took.
constexpr double kClapOut = 1000;
constexpr double kClapSink = 1100;
constexpr double kClapSinking = 1110;
constexpr double kClapEnd = 1160;
constexpr double kClapStart = 384;
// From 384 to the middle at 1280 is 896. The second point starts at 2176, the same 896 on the
// other side, so equal steps bring both to the middle together.
constexpr double kClapWay = 896;
constexpr double kMiddle = 1280;
constexpr double kClapStartY = 420;
constexpr double kClapRise = 120;
constexpr double kClapOpenY = 300;
// The inner slopes of the two dips ("minahill"), which carry the player.
constexpr double kInnerSlope1 = 3;
constexpr double kInnerSlope2 = 5;

double acting_actor_x(Frames& frames) {
    const FrameObject* actor = frames.list(kDemoList).first_selected();
    return actor != nullptr ? actor->exact_x : 0;
}

void clap_opening(Frames& frames, const Store& w) {
    w.set(kCaveFloorY, kRestY);
    set_floor(w, 10, 3, 1);
    set_pull_point(w, 1, kClapStart, kClapStartY, 640);
    set_pull_point(w, 2, 2176, kClapStartY, 640);
    shake_camera(frames, 15, 10);
    call_play_sound_all_demo(frames, 23, 0.9, 10, -2);
    call_play_sound_all_demo(frames, 23, 0.7, 2560, -2);
    each_selected(frames.list(kDemoList), [](Sprite& actor) { actor.set_position(kMiddle, 720); });
}

// Merges the points into one peak: point 1 takes the middle at y 300, point 2 goes to x 2560 on
// the rest level. The machine starts 96 below the peak, at 396, so kPullY1 must be set before that
// height is read.
void clap_meet(Frames& frames, const Store& w) {
    w.set(kMultip, 30);
    w.set(kAdd, kClapOut);
    w.set(kPullX1, kMiddle);
    w.set(kPullY1, kClapOpenY);
    w.set(kPullX2, 2560);
    w.set(kPullY2, kRestY);
    w.set(kSounding, 0);
    w.set(kShaking, 1);
    const double y = w.number(kPullY1) + 96;
    each_selected(frames.list(kDemoList), [&](Sprite& actor) { actor.set_y(y); });
    shake_camera(frames, 15, 15);
    const double x = acting_actor_x(frames);
    call_play_sound_all_demo(frames, 23, 0.7, x, 2);
    call_play_sound_all_demo(frames, 54, 0.7, x, -8);
    surface_at(frames, kMiddle, kClapOpenY, true);
    drive_machine_parts(frames, 2200);
}

// Moves the points towards each other with growing speed and lifts them by the share of the way
// covered. The share is taken before the move: with point 1 at 832 it is 448 / 896 = 0.5, and both
// heights become 420 - 60 = 360.
void clap_run(Frames& frames, const Store& w) {
    set_global(frames, kGlobalCounter, event_div_single(w.number(kPullX1) - kClapStart, kClapWay));
    const double add = w.number(kAdd);
    // The speed is (counter - 60) * 12 times the scratch factor, in pixels a second. At 100 this
    // is 480, or 720 with the factor of 1.5 that run_pull_machine_clap sets above difficulty 0.
    w.add(kPullX1, (add - kClapRunFrom) * global(frames, kGlobalScratch43) * frame_delta * 12);
    w.subtract(kPullX2, (w.number(kAdd) - kClapRunFrom) * global(frames, kGlobalScratch43) * frame_delta * 12);
    const double y = kClapStartY - global(frames, kGlobalCounter) * kClapRise;
    w.set(kPullY1, y);
    w.set(kPullY2, y);
    // The carry leaves out the scratch factor. At a counter of 100 the player is carried at 480
    // while a point with the factor 1.5 moves at 720.
    const double carry = (w.number(kAdd) - kClapRunFrom) * frame_delta * 12;
    if (w.number(kMinaHill) == kInnerSlope1) carry_player(frames, carry);
    if (w.number(kMinaHill) == kInnerSlope2) carry_player(frames, -carry);
    if (w.number(kAdd) >= kClapGrindFrom) w.set(kSounding, 3);
    if (w.number(kPullX1) >= kMiddle) clap_meet(frames, w);
}

// Eases the machine up to the peak: a frame covers delta * 5 of the gap, so from 396 at a sixtieth
// of a second the first step is 96 / 12 = 8 pixels and later ones shrink. clap_sink closes the
// targets again.
void clap_out(Frames& frames) {
    shake_camera(frames, 3);
    open_targets(frames, 1);
    each_selected(frames.list(kDemoList), [](Sprite& actor) {
        if (actor.exact_y > kClapOpenY) actor.set_y(actor.exact_y + (kClapOpenY - actor.exact_y) * frame_delta * 5);
    });
    if (every(frames, LevelTimer::kPullClapSparks, 0.08)) {
        set_global(frames, kGlobalScratch3, 22 - random(225));
        call_spawn_effects_all_demo(frames, kBackLayerName, kMiddle, first_controller(frames).exact_y,
                                    spark(global(frames, kGlobalScratch3)));
    }
    if (every(frames, LevelTimer::kPullClapSmoke, 0.1)) {
        const std::string puff = kRisingSmoke + int_to_string(random(200) + 100);
        const double x = acting_actor_x(frames) - 64 + random(129);
        call_spawn_effects_all_demo(frames, kSpritesLayerName, x, 320, puff);
        call_play_sound_on_channel_all_demo(frames, kHum, 1.2, acting_actor_x(frames), -12, kMachineChannel);
    }
}

// Lowers the machine at 800 pixels a second. The block for counters under kClapSinking runs once,
// since it moves the counter to that value.
void clap_sink(Frames& frames, const Store& w) {
    ObjectList& actors = frames.list(kDemoList);
    each_selected(actors, [](Sprite& actor) { actor.set_y(actor.exact_y + 800 * frame_delta); });
    drive_machine_parts(frames, 800);
    if (w.number(kAdd) < kClapSinking) {
        call_play_sound_on_channel_all_demo(frames, 23, 0.6, acting_actor_x(frames), 2, kMachineChannel);
        w.set(kMultip, 10);
        w.set(kPullY1, kRestY);
        w.set(kAdd, kClapSinking);
    }
    bool down = false;
    each_selected(actors, [&](const Sprite& actor) { down = down || actor.exact_y > 640; });
    // An actor past 640 ends the attack. The counter limit is the second way out and also covers
    // having no selected actor, where `down` stays false.
    if (!down && w.number(kAdd) < kClapEnd) return;
    w.set(kShaking, 0);
    end_state(w, kResting);
    open_targets(frames, 0);
}

// --- The sweep.
constexpr double kSweepQuietFrom = 20;
constexpr double kSweepQuietTo = 30;
constexpr double kSweepFrom = 40;
constexpr double kSweepGrindFrom = 55;
constexpr double kCarryFrom = 60;
constexpr double kSweepStop = 1000;
constexpr double kEmergeUntil = 1050;
constexpr double kPauseFrom = 1100;
constexpr double kCrawlFrom = 1150;
constexpr double kLungeFrom = 1200;
constexpr double kBurstFrom = 1225;
// Lies past kBurstFrom, so the call that sets off the burst at 1225 can still move the machine
// first. The burst then jumps to 1300, which makes the lunge about 25 units long.
constexpr double kLungeUntil = 1232;
constexpr double kBurstDone = 1300;
constexpr double kSweepDrop = 1350;
constexpr double kSweepSinking = 1360;
constexpr double kSweepEnd = 1410;
constexpr double kShoveAhead = 160;
constexpr double kEmergeY = 500;

// What differs between the sides. Positions and directions mirror about the middle: 1496 + 1064
// and 1964 + 596 both give 2560, and -138 and -42 are the same slope upwards to the left and to
// the right.
struct SweepSide {
    double ridge_sound_x;     // where the ridge rises
    double stop_x;            // where its pull point stops
    double surface_x;         // where the machine surfaces
    double lunge;             // its direction, degrees
    double part_drive;        // the parts' "angle" as it surfaces
};
constexpr SweepSide kSweepSides[] = {
    {384, 1496, 1964, -138, -600},
    {2176, 1064, 596, -42, 600},
};
const SweepSide& sweep_side(double side) { return kSweepSides[side == 1 ? 0 : 1]; }

// Picks the side, puts the points at -128 and 2688 and raises the chosen one to 160; the other
// keeps the height it had.
void sweep_opening(Frames& frames, const Store& w) {
    w.set(kSide, random(2) + 1);
    w.set(kPullX1, -128);
    w.set(kPullX2, 2688);
    w.set(kPullW1, 480);
    w.set(kPullW2, 480);
    w.set(kMultip, 30);
    w.set(kCaveFloorY, kRestY);
    w.set(kShaking, 1);
    shake_camera(frames, 15, 15);
    const double side = w.number(kSide);
    if (side != 1 && side != 2) return;
    w.set(side == 1 ? kPullY1 : kPullY2, 160);
    call_play_sound(frames, 23, 0.7, sweep_side(side).ridge_sound_x, -5);
}

// Both points move inwards at (counter - 40) * 15 pixels a second, 900 at a counter of 100. The
// side decides which of them can carry the player and which one's stop ends the run.
void sweep_run(Frames& frames, const Store& w) {
    const double step = (w.number(kAdd) - kSweepFrom) * frame_delta * 15;
    w.add(kPullX1, step);
    w.subtract(kPullX2, (w.number(kAdd) - kSweepFrom) * frame_delta * 15);
    const double side = w.number(kSide);
    // Below kCarryFrom this is negative and draws the player towards the coming point: at 55 it is
    // -85 pixels a second. Later it pushes ahead of the point, at 100 with 680 against the point's
    // 900.
    const double carry = (w.number(kAdd) - kCarryFrom) * frame_delta * 17;
    if (side == 1 && w.number(kMinaHill) == kInnerSlope1) carry_player(frames, carry);
    if (side == 2 && w.number(kMinaHill) == kInnerSlope2) carry_player(frames, -carry);
    if (w.number(kAdd) >= kSweepGrindFrom) w.set(kSounding, side);
    bool stopped = false;
    if (side == 1 && w.number(kPullX1) >= sweep_side(1).stop_x) {
        w.set(kPullX1, sweep_side(1).stop_x);
        stopped = true;
    }
    if (side == 2 && w.number(kPullX2) <= sweep_side(2).stop_x) {
        w.set(kPullX2, sweep_side(2).stop_x);
        stopped = true;
    }
    if (!stopped) return;
    w.set(kAdd, kSweepStop);
    w.set(kSounding, 0);
    shake_camera(frames, 15, 15);
    call_play_sound(frames, 23, 1, first_actor(frames).exact_x, -2);
}

// The player stays ahead of the sweeping point.
void sweep_shove(Frames& frames, const Store& w) {
    // Called at every stage of the sweep, after the stop too, so the player is kept from getting
    // behind the point: with side 1 stopped at 1496, x is held at 1656 or more.
    const double side = w.number(kSide);
    const double x = value(player_controller(frames), kMotherX);
    if (side == 1 && x < w.number(kPullX1) + kShoveAhead) put_player_at(frames, w.number(kPullX1) + kShoveAhead);
    if (side == 2 && x > w.number(kPullX2) - kShoveAhead) put_player_at(frames, w.number(kPullX2) - kShoveAhead);
}

// The lunge direction is stored in kValueKey here and read much later by the crawl and the lunge,
// so no step in between may write that key. The actors are placed before first_actor is read,
// which puts the sound and debris at the new place.
void sweep_surface(Frames& frames, const Store& w) {
    const double side = w.number(kSide);
    if (side == 1 || side == 2) {
        const SweepSide& s = sweep_side(side);
        each_instance(frames, kDemoList, [&](Sprite& actor) { actor.set_position(s.surface_x, 640); });
        w.set(kValueKey, s.lunge);
        drive_machine_parts(frames, s.part_drive);
    }
    const double x = first_actor(frames).exact_x;
    call_play_sound(frames, 29, 0.9, x, -2);
    surface_at(frames, x, kRestY, false);
}

// Every scene actor moves `speed` pixels a second along the lunge.
void move_along_lunge(Frames& frames, double direction, double speed) {
    // Heights grow downwards, so a negative sine rises. At -138 degrees and 1000 pixels a second
    // the machine goes about 743 left and 669 up a second.
    const double dx = cos_degrees(direction) * speed * frame_delta;
    const double dy = sin_degrees(direction) * speed * frame_delta;
    each_instance(frames, kDemoList, [&](Sprite& actor) { actor.set_position(actor.exact_x + dx, actor.exact_y + dy); });
}

void sweep_crawl_and_lunge(Frames& frames, const Store& w) {
    w.set(kShaking, 1);
    w.set(kSounding, 1);
    if (every(frames, LevelTimer::kPullSweepSparks, 0.05)) {
        set_global(frames, kGlobalScratch3, random(360));
        const Sprite& controller = first_controller(frames);
        call_spawn_effects(frames, kBackLayerName, controller.exact_x, controller.exact_y,
                           spark(global(frames, kGlobalScratch3)));
    }
    if (every(frames, LevelTimer::kPullSweepSmoke, 0.1)) {
        const std::string puff = kRisingSmoke + int_to_string(random(200) + 100);
        const Sprite& actor = first_actor(frames);
        const double x = actor.exact_x - 64 + random(129);
        call_spawn_effects(frames, kSpritesLayerName, x, actor.exact_y, puff);
    }
    if (w.number(kAdd) < kLungeFrom && every(frames, LevelTimer::kPullSweepHum, 0.1)) {
        call_play_sound_on_channel(frames, kHum, 1.2, first_actor(frames).exact_x, -12, kMachineChannel);
    }
    const double add = w.number(kAdd);
    if (add >= kCrawlFrom && add < kLungeFrom) move_along_lunge(frames, w.number(kValueKey), 40);
    if (w.number(kAdd) >= kLungeFrom && w.number(kAdd) < kLungeUntil) move_along_lunge(frames, w.number(kValueKey), 1000);
    if (w.number(kAdd) < kBurstFrom || w.number(kAdd) >= kBurstDone) return;
    w.set(kAdd, kBurstDone);
    w.set(kShaking, 0);
    w.set(kSounding, 0);
    const Sprite& actor = first_actor(frames);
    call_play_sound_on_channel(frames, 23, 0.9, actor.exact_x, -2, kMachineChannel);
    call_play_sound(frames, 54, 0.7, actor.exact_x, -8);
    call_spawn_randoms(frames, kSpritesLayerName, actor.exact_x, actor.exact_y, kBigDebrisBurst);
    shake_camera(frames, 15, 15);
    drive_machine_parts(frames, 0);
}

// The counter picks the stage. The machine first eases up to y 500, then turns its parts faster,
// pauses, and goes on to the crawl. Actors already at 500 or higher are not moved by the easing.
void sweep_out(Frames& frames, const Store& w) {
    if (w.number(kAdd) < kEmergeUntil) {
        bool rising = false;
        each_instance(frames, kDemoList, [&](Sprite& actor) {
            if (actor.exact_y <= kEmergeY) return;
            rising = true;
            actor.set_y(actor.exact_y + (kEmergeY - actor.exact_y) * frame_delta * 5);
        });
        if (rising) open_targets(frames, 1);
    }
    if (w.number(kAdd) >= kEmergeUntil && w.number(kAdd) < kPauseFrom) {
        // The jump to kPauseFrom makes this happen once. Without it the next frames would multiply
        // the angles again: 600 would become 1500, then 3750.
        w.set(kAdd, kPauseFrom);
        each_machine_part(frames, [](Sprite& part) { set_value(part, kEffectsAngle, value(part, kEffectsAngle) * 2.5); });
    }
    if (w.number(kAdd) >= kCrawlFrom && w.number(kAdd) < kBurstDone) sweep_crawl_and_lunge(frames, w);
}

// Drops the machine at 900 pixels a second and flattens both pull points on the first call.
// Passing 640 or reaching 1410 ends it. kShaking is set on every call, so the ending has to clear
// it afterwards.
void sweep_drop(Frames& frames, const Store& w) {
    move_actors_down(frames, 900 * frame_delta);
    w.set(kShaking, 1);
    drive_machine_parts(frames, 800);
    if (w.number(kAdd) < kSweepSinking) {
        call_play_sound_on_channel(frames, 23, 0.6, first_actor(frames).exact_x, 2, kMachineChannel);
        w.set(kMultip, 6);
        w.set(kPullY1, kRestY);
        w.set(kPullY2, kRestY);
        w.set(kAdd, kSweepSinking);
    }
    const bool down = any(frames, kDemoList, [](const Sprite& actor) { return actor.exact_y > 640; });
    if (!down && w.number(kAdd) < kSweepEnd) return;
    w.set(kShaking, 0);
    end_state(w, kResting);
    // The key held the lunge direction. The burst uses the same key as the phase of its pulse and
    // starts from what it finds there.
    w.set(kValueKey, 0);
    open_targets(frames, 0);
}

}  // namespace pull_machine_attacks_cpp

// Takes the machine back under the floor at 600 pixels a second. With no selected machine it
// leaves before changing a working value, so the state neither moves nor ends.
void run_pull_machine_drop(Frames& frames) {
    using namespace pull_machine_attacks_cpp;
    const Store w = working(frames);
    ObjectList& machines = frames.list(kDemoList);
    if (machines.first_selected() == nullptr) return;
    if (w.number(kAdd) == 0) {
        call_play_sound_all_demo(frames, 23, 0.7, first_controller(frames).exact_x, -4);
        w.set(kCaveFloorY, kRestY);
        w.set(kMultip, 20);
        const double x = machines.first_selected()->exact_x;
        set_pull_point(w, 1, x, w.number(kCaveFloorY) + 32, 480);
        set_pull_point(w, 2, 2560, w.number(kCaveFloorY), 480);
        w.set(kSounding, 1);
        w.set(kShaking, 1);
        call_spawn_randoms_all_demo(frames, kCollisionsLayerName, x, kRestY, kBreakThrough);
        shake_camera(frames, 20);
        drive_machine_parts(frames, 1400);
    }
    each_selected(machines, [](Sprite& machine) { machine.set_y(machine.exact_y + 600 * frame_delta); });
    if (machines.first_selected()->exact_y >= w.number(kCaveFloorY) + 256) {
        each_selected(machines, [](Sprite& machine) { machine.set_y(720); });
        w.set(kPullY1, w.number(kCaveFloorY));
        end_state(w, kResting);
        w.set(kSounding, 0);
        w.set(kShaking, 0);
        drive_machine_parts(frames, 0);
    }
    // The ending above may have changed the state. The counter is then left as it stands, since
    // the attacks test it against 0 to run their openings.
    if (behave(frames) == kDrop) w.add(kAdd, sixtieths());
}

// The counter is read afresh for each test, so a step that moves it can start the next one on the
// same call. It advances before the fall and its ending, so nothing is added to it after
// end_state.
void run_pull_machine_slam(Frames& frames) {
    using namespace pull_machine_attacks_cpp;
    const Store w = working(frames);
    if (w.number(kAdd) == 0) slam_opening(w);
    if (w.number(kAdd) < kTrackUntil) w.set(kPullX1, player_x(frames));
    if (w.number(kAdd) < kStrikeAt) shake_camera(frames, 3);
    if (w.number(kAdd) >= kStrikeAt && w.number(kAdd) < kRiseAt) slam_strike(frames, w);
    if (w.number(kAdd) >= kRiseAt && w.number(kAdd) < kHangAt) slam_rise(frames, w);
    if (w.number(kAdd) >= kHangAt) slam_hang(frames);
    w.add(kAdd, sixtieths());
    if (w.number(kAdd) < kSlamFallAt) return;
    // The fall speeds up with the counter: 0 at 400, 900 pixels a second at 450.
    move_actors_down(frames, (w.number(kAdd) - kSlamFallAt) * 18 * frame_delta);
    if (actor_below(frames, kLandY) || w.number(kAdd) >= kSlamFallEnd) {
        end_state(w, kDrop);
        open_targets(frames, 0);
    }
    drive_machine_parts(frames, (w.number(kAdd) - kSlamFallAt) * 2);
}

void run_pull_machine_clap(Frames& frames) {
    using namespace pull_machine_attacks_cpp;
    const Store w = working(frames);
    if (w.number(kAdd) == 0) clap_opening(frames, w);
    w.add(kAdd, sixtieths());
    if (w.number(kAdd) >= kClapQuietFrom && w.number(kAdd) < kClapQuietTo) {
        w.set(kSounding, 0);
        w.set(kShaking, 0);
    }
    // Has to come before clap_run, which reads it. At difficulty 0 the factor is not written here,
    // so clap_run uses the value it already had.
    if (global(frames, kGlobalDifficulty) > 0) set_global(frames, kGlobalScratch43, 1.5);
    if (w.number(kAdd) >= kClapRunFrom && w.number(kAdd) < kClapOut) clap_run(frames, w);
    if (w.number(kAdd) >= kClapOut && w.number(kAdd) < kClapSink) clap_out(frames);
    if (w.number(kAdd) >= kClapSink) clap_sink(frames, w);
}

void run_pull_machine_sweep(Frames& frames) {
    using namespace pull_machine_attacks_cpp;
    const Store w = working(frames);
    if (w.number(kAdd) == 0) sweep_opening(frames, w);
    w.add(kAdd, sixtieths());
    if (w.number(kAdd) >= kSweepQuietFrom && w.number(kAdd) < kSweepQuietTo) {
        w.set(kSounding, 0);
        w.set(kShaking, 0);
    }
    if (w.number(kAdd) >= kSweepFrom && w.number(kAdd) < kSweepStop) sweep_run(frames, w);
    sweep_shove(frames, w);
    // An exact comparison works because sweep_run assigns this very value. The next call adds to
    // the counter before it gets here, so the machine surfaces once.
    if (w.number(kAdd) == kSweepStop) sweep_surface(frames, w);
    if (w.number(kAdd) >= kSweepStop) sweep_out(frames, w);
    if (w.number(kAdd) >= kSweepDrop) sweep_drop(frames, w);
}
