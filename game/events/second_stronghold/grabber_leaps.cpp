// The grabber's leaps: the curve every leap follows, its backflip pose and
// the aim at the floor platform of the boss's side; the backflip down from
// a flip or a wall kick, the return leap that ends every form of move 4,
// and the cross leap (move 9) to the far floor platform. Each move runs
// with the bosses and the sprite selected.
#include <cmath>
#include <string>

#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_leaps_cpp {

// The backflip's frames over the leap: 2 to 14.
constexpr double kBackflipFrames = 12;
constexpr double kBackflipFirstFrame = 2;

// The stage after the last leap of moves 2, 3 and 6: landed, resting.
constexpr double kDownLanded = 5;

constexpr const char* kSmallPuff = "#Value2,3";
constexpr const char* kBigPuff = "#Value2,20";

// The stage after the leap and, when one is, the pose the sprites take
// before the bosses are placed (the leap's own) or after.
enum class Pose { kNone, kBefore, kAfter };

// One tick of a leap: "me-lerp" held at 1 on its last tick, which moves
// "me-move2" to `next` and runs `land` with "me-lerp" back at 0.
template <typename Land>
void step_leap(Frames& frames, double next, Pose pose, Land&& land) {
    const Store w = working(frames);
    // The stage moves on before the boss is placed, and progress is cut back to exactly 1, so an
    // overshoot such as 1.02 still puts the last placement on the curve's end.
    if (w.number(kLeapProgress) >= 1) {
        w.set(kMeMove2, next);
        w.set(kLeapProgress, 1);
    }
    if (pose == Pose::kBefore) pose_grabber_backflip(frames);
    place_grabber_on_leap(frames);
    if (pose == Pose::kAfter) pose_grabber_backflip(frames);
    // The stage equals `next` only on the tick that finished the leap, since callers stop stepping
    // once the stage has moved on. So `land` runs once for each leap.
    if (w.number(kMeMove2) != next) return;
    // Progress has to go back to 0 here because no leap's set-up clears it. The next leap, or the
    // hop run that shares the key, would otherwise start at its end.
    w.set(kLeapProgress, 0);
    land();
}

void puff_at_boss(Frames& frames, const char* layer, const char* parameters) {
    const Sprite& boss = grabber_boss(frames);
    call_spawn_randoms_all_npc_n_mendelejev(frames, layer, boss.exact_x, boss.exact_y, parameters);
}

void face_centre(Frames& frames) {
    const double centre = working(frames).number(kMeCenter);
    each_grabber_boss(frames, [centre](Sprite& boss) { set_value(boss, kNpcDirection, sign_of(centre - boss.exact_x)); });
}

// A leap from where the boss stands, its first stage.
void leap_from_boss(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = grabber_boss(frames);
    // Callers test for stage 1 right after their set-up, so the leap takes its first step in this
    // same tick.
    w.set(kMeMove2, 1);
    w.set(kLeapFromX, boss.exact_x);
    // In moves 2, 3 and 6 this height is kept through the whole move: aim_leap_down reads it back
    // as the height to land on.
    w.set(kLeapFromY, boss.exact_y);
}

// The leap's progress moved on by `rate` a second, then its step.
void leap_on(Frames& frames, double rate, void (*step)(Frames&)) {
    // The inverse of the rate is the leap's length: a rate of 2 takes half a second, 0.85 about
    // 1.18 seconds.
    working(frames).add(kLeapProgress, rate * frame_delta);
    step(frames);
}

// The curve's control point midway between its ends, in single precision.
void peak_midway(const Store& w) {
    // Both ends must already be in the store. From 100 to 500 the control point lies at 300;
    // calling this before the new end is set would bend the curve towards the old one.
    w.set(kLeapPeakX, static_cast<float>((w.number(kLeapToX) + w.number(kLeapFromX)) / 2));
}

// ---------------------------------------------------------------------------
// The return leap of move 4.

constexpr double kReturnSetUp = 31;
constexpr double kReturnLeaping = 32;
constexpr double kReturnLanded = 33;
// From kReturnLanded on, the stage key doubles as a timer: settle_grabber_move counts it from 33
// up to this value and then ends the move.
constexpr double kReturnEnd = 40;
constexpr double kReturnRate = 2;
// Measured upwards from the start, as y grows downwards. A curve with one control point only
// reaches half-way to it, so between level ends the boss rises 32, not 64.
constexpr double kReturnRise = 64;

void step_grabber_return_leap(Frames& frames) {
    step_leap(frames, kReturnLanded, Pose::kAfter, [&] {
        // Besides starting a landing animation, this ends the red trail:
        // update_grabber_landing_animation clears "me-trail" together with this key.
        working(frames).set(kMeLanding, 1);
        call_play_sound_all_npc_n_mendelejev(frames, 13, 1.1, grabber_boss(frames).exact_x, 0);
        puff_at_boss(frames, kBackLayerName, kSmallPuff);
    });
}

// ---------------------------------------------------------------------------
// The cross leap, move 9.

constexpr double kCrossLeaping = 1;
constexpr double kCrossLanded = 2;
constexpr double kCrossEnd = 5;
// An absolute height, unlike kReturnRise, and only a control point. With both ends at y 500, the
// top of the leap is 0.25 * 500 - 0.5 * 128 + 0.25 * 500 = 186.
constexpr double kCrossPeakY = -128;
constexpr double kCrossRate = 0.85;

// The far floor platform: the one on the side opposite the boss.
void aim_grabber_cross_leap(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kMeCenter);
    select_where(frames, kObject162List, is_grabber_floor, [&] {
        narrow(frames, kObject162List, paired_with(frames.list(kNpcList), [centre](const FrameObject& floor, const FrameObject& boss) {
                   // A boss right of the centre gives -1 and so picks the left platform. This is
                   // the mirror of the test in aim_grabber_leap_at_side_marker, which subtracts
                   // the other way round.
                   return value(floor, kGrabberFloorSide) == sign_of(centre - boss.exact_x);
               }), [&] {
                   // The cross leap gets its end x nowhere else, so the move relies on a floor
                   // platform standing on the opposite side.
                   w.set(kLeapToX, first_selected_of(frames, kObject162List).exact_x);
                   peak_midway(w);
               });
    });
    // A burning boss shoots up first and crosses late. Leaping from 200 to 800 it is at x 350
    // half-way, instead of 500 with the control point midway. This must follow the aim, which
    // writes the midway value.
    if (w.number(kMeIgnited) == kGrabberBurning) w.set(kLeapPeakX, w.number(kLeapFromX));
}

void step_grabber_cross_leap(Frames& frames) {
    step_leap(frames, kCrossLanded, Pose::kAfter, [&] {
        working(frames).set(kMeLanding, 1);
        shake_camera(frames, 10);
        // The boss has crossed the centre, so the direction that looks at it is now the reverse of
        // what it was at take-off.
        face_centre(frames);
        land_grabber_heavily(frames);
    });
}

// ---------------------------------------------------------------------------
// The wall leap and hops, move 2.

constexpr double kHopWallReach = kGrabberWallReach;
constexpr double kHopY = 246;
// Used beyond the hops: the flip of move 3 and the leap down that ends moves 2, 3 and 6 take the
// same control height.
constexpr double kHopPeakY = 80;
constexpr double kHopHeight = 80;
constexpr double kWallLeapRate = 0.85;
constexpr double kHopRunRate = 0.35;
constexpr double kHopRate = 1.4;
constexpr double kHopPoseRate = 0.7;
constexpr double kHopFrames = 9;
constexpr double kFarLeapRate = 1.2;
constexpr double kHopEnd = 10;

// Runs off the "me-move4" flag, which is raised both by the end of the wall leap and by every
// finished hop, so the first touch at the wall point gets the same blast as the hops after it.
void land_grabber_hop(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    const double x = boss.exact_x;
    const double y = boss.exact_y;
    shake_camera(frames, 10);
    spawn_grabber_landing_blast(frames);
    call_spawn_effects_all_npc_n_mendelejev(
        frames, kSpritesLayerName, x, y,
        "AnimFrame,7,#FixHeight,16,Width,32,Height,16,#Resize,1000,#Opacity,400,#SubOpacity,800,Filter,905471");
    call_spawn_effects_all_npc_n_mendelejev(frames, kSpritesLayerName, x, y,
                                            "#Type,66,Animation,Fireball,Width*,0.5,Height*,0.5,#Gravity,2500,#Variable9,500");
    call_play_sound_all_npc_n_mendelejev(frames, 108, 1.5, x, -3);
    call_play_sound_all_npc_n_mendelejev(frames, 85, 0.9, x, 3);
}

void step_grabber_wall_leap(Frames& frames) {
    step_leap(frames, 2, Pose::kBefore, [&] { working(frames).set(kMeMove4, 1); });
}

void step_grabber_far_leap(Frames& frames) {
    step_leap(frames, kDownLanded, Pose::kBefore, [&] {
        working(frames).set(kMeLanding, 1);
        land_grabber_heavily(frames);
    });
}

// The run across: the hop run's progress carries the bosses from the wall
// point to its mirror at the centre, each unit of "me-move3" one hop.
void step_grabber_hops(Frames& frames) {
    const Store w = working(frames);
    // A pose progress of 0 shows frame 1, a third shows frame 4 and a full 1 shows frame 10. The
    // frame is taken before the progress wraps below, so the last one can be seen.
    const int frame = double_to_int(w.number(kMeMove6) * kHopFrames + 1);
    each_grabber_sprite(frames, [frame](Sprite& sprite) {
        sprite.set_animation("Hops");
        sprite.force_frame(frame);
    });
    // The end of the run also forces the current hop to its end. The block below then raises the
    // landing flag, so the run finishes with a landing on the mirror point whatever the rounding
    // of the two counters.
    if (w.number(kLeapProgress) >= 1) {
        w.set(kMeMove2, 3);
        w.set(kMeMove3, 1);
        w.set(kLeapProgress, 1);
    }
    if (w.number(kMeMove3) >= 1) {
        // Taking 1 off, rather than clearing, keeps the overshoot: 1.02 becomes 0.02, and the hops
        // stay in time with the run.
        w.subtract(kMeMove3, 1);
        w.set(kMeMove4, 1);
    }
    if (w.number(kMeMove6) >= 1) w.subtract(kMeMove6, 1);
    const double from = w.number(kLeapToX);
    const double centre = w.number(kMeCenter);
    // The same as twice the centre less the start: from 100 with the centre at 400, the run ends
    // at 700.
    const double mirror = from + 2 * std::abs(centre - from) * sign_of(centre - from);
    const double x = from + (mirror - from) * w.number(kLeapProgress);
    // Half a sine wave for each hop: nothing at 0 and 1, the full 80 at 0.5. With the wall point
    // at y 246 the top of a hop is at 166.
    const double y = w.number(kLeapToY) - kHopHeight * sin_degrees(180 * w.number(kMeMove3));
    each_grabber_boss(frames, [x](Sprite& boss) { set_value(boss, kNpcX, x); });
    each_grabber_boss(frames, [y](Sprite& boss) { set_value(boss, kNpcY, y); });
    // Cleared only after the bosses are placed at the full distance. Stage 3 is handled later in
    // the same tick and starts a leap on this same progress key, which must begin at 0.
    if (w.number(kMeMove2) == 3) {
        w.set(kLeapProgress, 0);
        w.set(kMeMove3, 0);
    }
}

// Stage 3 of moves 2, 3 and 6: the leap down from where the boss is to the
// height where the move began, aimed at its side's floor platform.
void aim_leap_down(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = grabber_boss(frames);
    w.set(kMeMove2, 4);
    // This must come before the start height is overwritten two lines down: until then kLeapFromY
    // still holds the height at which the move began.
    w.set(kLeapToY, w.number(kLeapFromY));
    w.set(kLeapFromX, boss.exact_x);
    w.set(kLeapFromY, boss.exact_y);
    w.set(kLeapPeakY, kHopPeakY);
    face_centre(frames);
    // Comes after the new start x is stored, because the aim recomputes the control point midway
    // between start and end.
    aim_grabber_leap_at_side_marker(frames);
}

// ---------------------------------------------------------------------------
// The flip and fire, move 3.

constexpr double kFlipReach = 480;
constexpr double kFlipY = 196;
constexpr double kFlipRate = 1.1;
// The wait counts on "me-move3". The first shot goes at 40 and puts the count back to 20, so the
// second follows 20 counts later. That one leaves it at 150, and the boss hangs for 70 more until
// kHangEnd: 130 counts in all.
constexpr double kFirstShotAt = 40;
constexpr double kShotFired = 150;
constexpr double kNextShotAt = 20;
constexpr double kHangEnd = 220;
constexpr double kMuzzleReach = 40;
constexpr double kFlipEnd = 25;
constexpr double kShotBounced = 2;

void step_grabber_flip(Frames& frames) {
    step_leap(frames, 2, Pose::kNone, [&] {
        // Angles turn clockwise from the right, as y grows downwards. Facing right gives 50 and
        // facing left 130, both steeply down towards the centre.
        working(frames).set(kMeMove5, 90 - 40 * value(grabber_boss(frames), kNpcDirection));
    });
}

void fire_grabber_shot(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = grabber_boss(frames);
    const double a = w.number(kMeMove5);
    const std::string angle = number_to_string(a);
    // The muzzle lies 40 pixels from the middle of the boss's height, along the shot. At 50
    // degrees that is about 26 across and 31 down.
    const double mx = boss.exact_x + kMuzzleReach * cos_degrees(a);
    const double my = boss.exact_y - 0.5 * boss.get_scaled_height() + kMuzzleReach * sin_degrees(a);
    // A count of 150 is outside the firing window in step_grabber_shot_hang, so the second shot is
    // the last. After the first, the block at the end overwrites it with kNextShotAt.
    w.set(kMeMove3, kShotFired);
    shake_camera(frames, 10, 20);
    call_spawn_randoms_all_npc_n_mendelejev(frames, kBackLayerName, mx, my,
                                            "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,400,#Value9,1000,#Grey,16");
    call_spawn_randoms_all_npc_n_mendelejev(frames, kSpritesLayerName, mx, my,
                                            "#Value2,1,#Value3," + angle + ",#Value4,800,#Value5,240,#Value11,0.35");
    // "me-move4" is 0 for the first shot and 1 for the second, which makes their speeds 1100 and
    // 1400.
    call_spawn_effects_all_npc_n_mendelejev(frames, kSpritesLayerName, mx, my,
                                            "#Type,68,AnimFrame,76,#MoveDir," + angle + ",#MoveSpeed," +
                                                number_to_string(1100 + 300 * w.number(kMeMove4)) + ",#Death,150");
    call_spawn_effects_all_npc_n_mendelejev(frames, kSpritesLayerName, mx, my,
                                            "AnimFrame,12,Width*,0.5,Height*,0.5,#Opacity,200,#SubOpacity,800");
    call_play_sound_all_npc_n_mendelejev(frames, 108, 1.5, boss.exact_x, -4);
    call_play_sound_all_npc_n_mendelejev(frames, 52, 0.8 - 0.1 * w.number(kMeMove4), boss.exact_x, -8);
    each_grabber_sprite(frames, [](Sprite& sprite) {
        restart_animation(sprite, "Backflip");
        sprite.set_animation_speed(20);
    });
    // Only the first shot gets here with 0. The next one is aimed 29 degrees flatter: 50 becomes
    // 21 for a boss facing right, 130 becomes 159 for one facing left.
    if (w.number(kMeMove4) == 0) {
        w.set(kMeMove3, kNextShotAt);
        w.set(kMeMove4, 1);
        w.subtract(kMeMove5, 29 * value(boss, kNpcDirection));
    }
}

void step_grabber_shot_hang(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove3) >= kFirstShotAt && w.number(kMeMove3) < kShotFired) fire_grabber_shot(frames);
    if (w.number(kMeMove3) >= kHangEnd) {
        w.set(kMeMove2, 3);
        w.set(kMeMove3, 0);
        w.set(kMeMove4, 0);
    }
}

// A shot that meets an obstacle or a platform bounces up once, thrown back
// along the boss's facing.
void update_grabber_shot(Frames& frames, Sprite& shot) {
    // The shot's variable 5 is its state: 0 in flight, 1 just hit, 2 bounced. The platform test is
    // skipped once an obstacle has been met, and a bounced shot passes all the tests below without
    // a second bounce.
    if (value(shot, kEffectsVariable5) == 0 && overlaps_obstacle(frames, shot)) set_value(shot, kEffectsVariable5, 1);
    if (value(shot, kEffectsVariable5) == 0 && overlaps_platform(frames, shot)) set_value(shot, kEffectsVariable5, 1);
    if (value(shot, kEffectsVariable5) != 1) return;
    set_value(shot, kEffectsVariable5, kShotBounced);
    // Reads the flight speed, so it has to stand before the line that replaces it. The first
    // shot's 1100 gives 165 and the second's 1400 gives 210, signed by the facing.
    set_value(shot, kEffectsMoveDir, value(shot, kEffectsMoveSpeed) * 0.15 * value(grabber_boss(frames), kNpcDirection));
    set_value(shot, kEffectsMoveSpeed, -1500);
    set_value(shot, kEffectsGravity, -800);
    call_play_sound_all_npc_n_mendelejev(frames, 107, 2.0, shot.exact_x, -6);
    call_spawn_effects_all_npc_n_mendelejev(
        frames, kSpritesLayerName, shot.exact_x, shot.exact_y,
        "AnimFrame,7,Filter,16700752,Width*,0.2,Height*,0.2,#Resize,1000,#Opacity,250,#SubOpacity,450");
}

// Until the backflip down the sprite settles after each flip into the
// fourth frame of "Land 3".
void hold_hang_pose(Frames& frames) {
    // Stage 4 belongs to the backflip, which forces its own frames. The move calls this after
    // aim_leap_down, so the hold is already off on the tick the leap down starts.
    if (working(frames).number(kMeMove2) >= 4) return;
    each_grabber_sprite(frames, [](Sprite& sprite) {
        // Only the frame number is tested, not the animation, so this catches both the "Flips" of
        // the leap up and the "Backflip" that each shot restarts.
        if (sprite.get_frame() == 11) restart_animation(sprite, "Land 3");
    });
    each_grabber_sprite(frames, [](Sprite& sprite) {
        if (sprite.is_animation("Land 3") && sprite.get_frame() >= 5) sprite.force_frame(4);
    });
}

// ---------------------------------------------------------------------------
// The wall kick, move 6.

constexpr double kWallPointReach = 560;
constexpr double kWallPointY = 416;
constexpr double kWallPointLowY = 560;
constexpr double kPlayerLowFrom = 480;
constexpr double kWallPeakY = 320;
constexpr double kKickLeapRate = 2;
// A mark, not a time: the count stops at kKickAfter, jumps to this value, and stays there for the
// flight.
constexpr double kKicked = 150;
constexpr double kKickAfter = 35;
constexpr double kClingFrame = 4;
constexpr double kKickFrame = 5;
constexpr double kFlightSpeed = 1600;
constexpr double kReboundStep = 1200;
// Must stay larger than kWallPointReach. The boss kicks off 560 from the centre, so a reach of 560
// or less could report the far wall while it is still at the near one. The flight covers 560 + 576
// = 1136 pixels, about 0.71 seconds at kFlightSpeed.
constexpr double kFarWallReach = 576;
constexpr double kKickEnd = 10;
constexpr const char* kKickFlash = "AnimFrame,12,Width*,0.5,Height*,0.5,#Opacity,200,#SubOpacity,800";

double kick_point_x(Frames& frames) {
    return grabber_boss(frames).exact_x + kMuzzleReach * cos_degrees(working(frames).number(kMeMove5));
}
double kick_point_y(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    return boss.exact_y - boss.get_scaled_height() * 0.5 + kMuzzleReach * sin_degrees(working(frames).number(kMeMove5));
}

// The puff and the flash where the boss kicks off, the puff turned by its
// facing.
void puff_kick(Frames& frames) {
    const double x = kick_point_x(frames);
    const double y = kick_point_y(frames);
    // Facing right turns the puff by 180 degrees, facing left by 0.
    const double turn = value(grabber_boss(frames), kNpcDirection) * 90 + 90;
    call_spawn_randoms_all_npc_n_mendelejev(frames, kBackLayerName, x, y, "#Value2,20,Angle," + number_to_string(turn));
    call_spawn_effects_all_npc_n_mendelejev(frames, kSpritesLayerName, x, y, kKickFlash);
}

void step_grabber_kick_leap(Frames& frames) {
    step_leap(frames, 2, Pose::kNone, [&] {
        call_play_sound_all_npc_n_mendelejev(frames, 14, 1.3, grabber_boss(frames).exact_x, 3);
        each_grabber_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Wallkick"); });
    });
}

void kick_grabber_off_wall(Frames& frames) {
    working(frames).set(kMeMove3, kKicked);
    shake_camera(frames, 15);
    puff_kick(frames);
    const double x = grabber_boss(frames).exact_x;
    call_play_sound_all_npc_n_mendelejev(frames, 108, 1.5, x, -4);
    call_play_sound_all_npc_n_mendelejev(frames, 54, 0.7, x, -7);
    each_grabber_sprite(frames, [](Sprite& sprite) { sprite.force_frame(kKickFrame); });
}

void check_grabber_far_wall(Frames& frames) {
    const Store w = working(frames);
    const double centre = w.number(kMeCenter);
    // Distance is taken on either side of the centre, so one test serves flights in both
    // directions.
    narrow(frames, kNpcList, [centre](const Sprite& boss) { return std::abs(boss.exact_x - centre) >= kFarWallReach; },
           [&] {
               w.set(kMeMove2, 3);
               w.set(kMeMove3, 0);
               // Turned first, because the puff and the step back below both read the facing.
               // Without it the boss would be pushed further into the wall.
               each_grabber_boss(frames, [](Sprite& boss) { set_value(boss, kNpcDirection, -value(boss, kNpcDirection)); });
               puff_kick(frames);
               const double x = grabber_boss(frames).exact_x;
               call_play_sound_all_npc_n_mendelejev(frames, 108, 1.8, x, -4);
               call_play_sound_all_npc_n_mendelejev(frames, 92, 2, x, 1);
               // One tick's worth of movement away from the wall, 20 pixels at 60 ticks a second.
               // The leap down takes over in the same tick, as the stage is now 3.
               const double step = kReboundStep * frame_delta;
               each_grabber_boss(frames, [step](Sprite& boss) { add_value(boss, kNpcX, step * value(boss, kNpcDirection)); });
           });
}

void step_grabber_wall_cling(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove3) < kKicked) w.add(kMeMove3, sixtieths());
    // Tested again after the count was moved on. Until the kick, the "Wallkick" animation may play
    // up to its fourth frame but is held there.
    if (w.number(kMeMove3) < kKicked) {
        each_grabber_sprite(frames, [](Sprite& sprite) {
            if (sprite.get_frame() > kClingFrame) sprite.force_frame(kClingFrame);
        });
    }
    if (w.number(kMeMove3) >= kKickAfter && w.number(kMeMove3) < kKicked) kick_grabber_off_wall(frames);
    // The kick above sets the count to exactly kKicked, so the flight begins in the tick of the
    // kick. Counting on past 150 would stop the boss here.
    if (w.number(kMeMove3) != kKicked) return;
    const double step = kFlightSpeed * frame_delta;
    each_grabber_boss(frames, [step](Sprite& boss) {
        add_value(boss, kNpcX, step * value(boss, kNpcDirection));
        // The rounded position is written at once because the far wall check below reads the
        // sprite's own x, not the stored variable.
        boss.set_x(round_half_up(value(boss, kNpcX)));
    });
    check_grabber_far_wall(frames);
}

}  // namespace grabber_leaps_cpp

void spawn_grabber_landing_blast(Frames& frames) {
    const Sprite& boss = grabber_boss(frames);
    call_spawn_randoms_all_npc_n_mendelejev(frames, kBackLayerName, boss.exact_x, boss.exact_y,
                                            "#Value2,15,#Value1,6,!String,Explosion 1,#Value8,600,#Value9,1200,#Grey,16");
    call_spawn_randoms_all_npc_n_mendelejev(frames, kSpritesLayerName, box_centre_x(boss), box_centre_y(boss),
                                            "#Value2,1,#Value3,90,#Value4,500,#Value5,160,#Value11,0.35");
}

// The stage key becomes the rest timer once it reaches `from`. Callers pass a `from` above all
// their stage numbers that start or step a leap, so the growing, often fractional value matches
// none of their tests. Returns true on the tick the move is ended.
bool settle_grabber_move(Frames& frames, double from, double end) {
    const Store w = working(frames);
    if (w.number(kMeMove2) >= from) w.add(kMeMove2, sixtieths());
    if (w.number(kMeMove2) < end) return false;
    call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
    return true;
}

void land_grabber_heavily(Frames& frames) {
    using namespace grabber_leaps_cpp;
    shake_camera(frames, 10);
    const double x = grabber_boss(frames).exact_x;
    call_play_sound_all_npc_n_mendelejev(frames, 108, 1.2, x, -4);
    call_play_sound_all_npc_n_mendelejev(frames, 32, 0.9, x, -5);
    puff_at_boss(frames, kBackLayerName, kBigPuff);
}

// Called each tick, with the stage in "me-move2": 0 sets up, 1 leaps to the wall, 2 hops across, 3
// aims, 4 leaps down, 5 and above rests. The tests are separate ifs in rising order, so a stage
// that ends hands over to the next within the same tick.
void run_grabber_hop_move(Frames& frames) {
    using namespace grabber_leaps_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        const Sprite& boss = grabber_boss(frames);
        leap_from_boss(frames);
        // The wall is chosen by the boss's side of the camera, but its place is measured from the
        // centre: a boss right of the camera leaps to the right-hand wall.
        w.set(kLeapToX, w.number(kMeCenter) + kHopWallReach * sign_of(boss.exact_x - camera(frames).get_x()));
        w.set(kLeapToY, kHopY);
        peak_midway(w);
        w.set(kLeapPeakY, kHopPeakY);
        w.set(kMeTrail, 1);
        shake_camera(frames, 15);
        puff_at_boss(frames, kSpritesLayerName, kBigPuff);
        call_play_sound_all_npc_n_mendelejev(frames, 108, 1.2, boss.exact_x, -4);
        call_play_sound_all_npc_n_mendelejev(frames, 54, 0.7, boss.exact_x, -8);
    }
    if (w.number(kMeMove2) == 1) leap_on(frames, kWallLeapRate, step_grabber_wall_leap);
    if (w.number(kMeMove2) == 2) {
        w.add(kLeapProgress, kHopRunRate * frame_delta);
        w.add(kMeMove3, kHopRate * frame_delta);
        w.add(kMeMove6, kHopPoseRate * frame_delta);
        step_grabber_hops(frames);
    }
    // Kept outside the stage 2 block because the flag is also raised by the wall leap, and by the
    // last hop, which has already moved the stage to 3.
    if (w.number(kMeMove4) == 1) {
        w.set(kMeMove4, 0);
        land_grabber_hop(frames);
    }
    if (w.number(kMeMove2) == 3) {
        aim_leap_down(frames);
        shake_camera(frames, 15);
    }
    if (w.number(kMeMove2) == 4) leap_on(frames, kFarLeapRate, step_grabber_far_leap);
    settle_grabber_move(frames, kDownLanded, kHopEnd);
}

void run_grabber_flip_fire_move(Frames& frames) {
    using namespace grabber_leaps_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        const Sprite& boss = grabber_boss(frames);
        leap_from_boss(frames);
        const double centre = w.number(kMeCenter);
        // The boss flips to the side away from the player: with the player right of the centre it
        // ends 480 to the left. Facing the centre from there also means facing the player, so the
        // shots go the player's way.
        w.set(kLeapToX, centre + kFlipReach * sign_of(centre - player_x(frames)));
        const double way = sign_of(centre - w.number(kLeapToX));
        each_grabber_boss(frames, [way](Sprite& b) { set_value(b, kNpcDirection, way); });
        w.set(kLeapToY, kFlipY);
        peak_midway(w);
        w.set(kLeapPeakY, kHopPeakY);
        w.set(kMeTrail, 1);
        puff_at_boss(frames, kSpritesLayerName, kSmallPuff);
        call_play_sound_all_npc_n_mendelejev(frames, 80, 0.7, boss.exact_x, -4);
        each_grabber_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Flips"); });
        // Follows peak_midway, which would otherwise undo it: a burning boss climbs before it
        // crosses.
        if (w.number(kMeIgnited) == kGrabberBurning) w.set(kLeapPeakX, w.number(kLeapFromX));
    }
    if (w.number(kMeMove2) == 1) leap_on(frames, kFlipRate, step_grabber_flip);
    if (w.number(kMeMove2) == 2) {
        w.add(kMeMove3, sixtieths());
        step_grabber_shot_hang(frames);
    }
    // Not tied to a stage, so a shot still in the air when the boss starts its leap down can
    // bounce as well.
    each_instance_counted(frames, kEffectsList, [&](Sprite& shot) {
        if (value(shot, kEffectsType) == kGrabberShotEffect) update_grabber_shot(frames, shot);
    });
    if (w.number(kMeMove2) == 3) aim_leap_down(frames);
    hold_hang_pose(frames);
    if (w.number(kMeMove2) == 4) leap_on(frames, kFarLeapRate, step_grabber_flip_return);
    settle_grabber_move(frames, kDownLanded, kFlipEnd);
}

void run_grabber_wall_kick_move(Frames& frames) {
    using namespace grabber_leaps_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        const Sprite& boss = grabber_boss(frames);
        const double centre = w.number(kMeCenter);
        leap_from_boss(frames);
        face_centre(frames);
        w.set(kLeapToX, centre + kWallPointReach * sign_of(boss.exact_x - centre));
        w.set(kLeapToY, kWallPointY);
        peak_midway(w);
        w.set(kLeapPeakY, kWallPeakY);
        w.set(kMeTrail, 1);
        puff_at_boss(frames, kSpritesLayerName, kSmallPuff);
        call_play_sound_all_npc_n_mendelejev(frames, 80, 0.7, boss.exact_x, -3);
        each_grabber_sprite(frames, [](Sprite& sprite) { restart_animation(sprite, "Flips"); });
        // A low player, at y 480 or below on the screen, brings the kick down to 560. Changing the
        // end this late is harmless to the control point, which depends on the two x values and a
        // fixed height.
        if (player_y(frames) >= kPlayerLowFrom) w.set(kLeapToY, kWallPointLowY);
    }
    if (w.number(kMeMove2) == 1) leap_on(frames, kKickLeapRate, step_grabber_kick_leap);
    if (w.number(kMeMove2) == 2) step_grabber_wall_cling(frames);
    if (w.number(kMeMove2) == 3) aim_leap_down(frames);
    if (w.number(kMeMove2) == 4) leap_on(frames, kFarLeapRate, step_grabber_flip_return);
    settle_grabber_move(frames, kDownLanded, kKickEnd);
}


// Progress 0 is the start and 1 the end. The curve function leaves its result in kBezierX and
// kBezierY, which are read straight after the call, before another curve can replace them.
void place_grabber_on_leap(Frames& frames) {
    const Store w = working(frames);
    call_bezier_point_all_npc_n_mendelejev(frames, w.number(kLeapProgress), w.number(kLeapFromX), w.number(kLeapFromY),
                                           w.number(kLeapPeakX), w.number(kLeapPeakY), w.number(kLeapToX),
                                           w.number(kLeapToY));
    const double x = w.number(kBezierX);
    const double y = w.number(kBezierY);
    each_grabber_boss(frames, [x](Sprite& boss) { set_value(boss, kNpcX, x); });
    each_grabber_boss(frames, [y](Sprite& boss) { set_value(boss, kNpcY, y); });
}

void pose_grabber_backflip(Frames& frames) {
    using namespace grabber_leaps_cpp;
    // Half-way through the leap this is 0.5 * 12 + 2, frame 8. The frame follows the progress and
    // not time, so the flip fits leaps of any rate.
    const int frame = double_to_int(working(frames).number(kLeapProgress) * kBackflipFrames + kBackflipFirstFrame);
    each_grabber_sprite(frames, [frame](Sprite& sprite) {
        sprite.set_animation("Backflip");
        sprite.force_frame(frame);
    });
}

// The n-th platform is compared with the n-th selected boss, round the
// bosses; with none on that side the leap keeps its end.
void aim_grabber_leap_at_side_marker(Frames& frames) {
    using namespace grabber_leaps_cpp;
    const Store w = working(frames);
    const double centre = w.number(kMeCenter);
    select_where(frames, kObject162List, is_grabber_floor, [&] {
        narrow(frames, kObject162List, paired_with(frames.list(kNpcList), [centre](const FrameObject& floor, const FrameObject& boss) {
                   return value(floor, kGrabberFloorSide) == sign_of(boss.exact_x - centre);
               }), [&] {
                   w.set(kLeapToX, first_selected_of(frames, kObject162List).exact_x);
                   peak_midway(w);
               });
    });
}

// The leap down of both move 3 and move 6. It lands with a small puff and a light shake, where the
// hop move ends in land_grabber_heavily.
void step_grabber_flip_return(Frames& frames) {
    using namespace grabber_leaps_cpp;
    step_leap(frames, kDownLanded, Pose::kAfter, [&] {
        working(frames).set(kMeLanding, 1);
        shake_camera(frames, 5);
        call_play_sound_all_npc_n_mendelejev(frames, 13, 0.9, grabber_boss(frames).exact_x, 0);
        puff_at_boss(frames, kBackLayerName, kSmallPuff);
    });
}

void run_grabber_return_leap(Frames& frames) {
    using namespace grabber_leaps_cpp;
    const Store w = working(frames);
    // The caller starts this by setting stage 31 with the end of the leap already in kLeapToX and
    // kLeapToY; only the start and the control point are filled in here.
    if (w.number(kMeMove2) == kReturnSetUp) {
        const Sprite& boss = grabber_boss(frames);
        w.set(kMeMove2, kReturnLeaping);
        w.set(kLeapFromX, boss.exact_x);
        w.set(kLeapFromY, boss.exact_y);
        peak_midway(w);
        w.set(kLeapPeakY, w.number(kLeapFromY) - kReturnRise);
        w.set(kMeTrail, 1);
        // Taken from the landing place and not from where the boss is, so it already faces the
        // centre as it will on arrival.
        const double way = sign_of(w.number(kMeCenter) - w.number(kLeapToX));
        each_grabber_boss(frames, [way](Sprite& b) { set_value(b, kNpcDirection, way); });
        call_play_sound_all_npc_n_mendelejev(frames, 80, 0.8, boss.exact_x, 0);
        call_play_sound_all_npc_n_mendelejev(frames, 8, 1.6, boss.exact_x, -3);
    }
    if (w.number(kMeMove2) == kReturnLeaping) leap_on(frames, kReturnRate, step_grabber_return_leap);
    settle_grabber_move(frames, kReturnLanded, kReturnEnd);
}

void run_grabber_cross_leap_move(Frames& frames) {
    using namespace grabber_leaps_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        const Sprite& boss = grabber_boss(frames);
        leap_from_boss(frames);
        w.set(kLeapToY, boss.exact_y);
        w.set(kLeapPeakY, kCrossPeakY);
        w.set(kMeTrail, 1);
        shake_camera(frames, 15);
        puff_at_boss(frames, kSpritesLayerName, kBigPuff);
        call_play_sound_all_npc_n_mendelejev(frames, 108, 1.2, boss.exact_x, -4);
        call_play_sound_all_npc_n_mendelejev(frames, 32, 1.2, boss.exact_x, -5);
        // Comes last because it needs the start x for the control point and, for a burning boss,
        // copies it.
        aim_grabber_cross_leap(frames);
    }
    if (w.number(kMeMove2) == kCrossLeaping) leap_on(frames, kCrossRate, step_grabber_cross_leap);
    settle_grabber_move(frames, kCrossLanded, kCrossEnd);
}
