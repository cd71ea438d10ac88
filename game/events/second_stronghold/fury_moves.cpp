// The fury's moves that it throws at the player, each run by the move
// dispatcher with the bosses selected: the three aimed fire shots (1), the
// leap onto a floor piece and its rip (2), the run and punch (4) and the
// jump over the hall's centre (6); and what every move shares.
#include <cmath>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace fury_moves_cpp {

// Used as a factor of 1 or -1 for offsets, speeds and angles; with several bosses the first one
// decides.
double first_direction(Frames& frames) { return value(first_fury_boss(frames), kNpcDirection); }

// The player's x is read once, then each boss gets its own sign: with the player at 300, a boss at
// 400 faces -1 and one at 200 faces 1.
void face_player(Frames& frames) {
    const double px = player_x(frames);
    each_selected(frames.list(kNpcList),
                  [px](Sprite& boss) { set_value(boss, kNpcDirection, sign_of(px - boss.exact_x)); });
}

// A null name matches every animation, which lets the frame helpers below act on a body whatever
// it shows.
bool shows(const Sprite& body, const char* animation) { return animation == nullptr || body.is_animation(animation); }

// ---------------------------------------------------------------------------
// Move 1: the fire shots, from the fury's mouth.

constexpr double kMouthAbove = 56;
constexpr double kFaceUntil = 20;
constexpr double kAimUntil = 50;
// The timer jumps here once the aim is taken, which leaves 10 ticks to the first shot at 110.
constexpr double kAimed = 100;
constexpr double kFireFrom = 110;
// Each shot sets the timer back to 80, so the next follows 30 ticks later, when it reaches 110
// again.
constexpr double kNextShot = 80;
constexpr double kShotsDone = 300;
constexpr double kFireEnd = 340;
// Shared by the fire and the punch: neither is cut short by a change of floor before its timer
// reads 20.
constexpr double kEarlyEndFrom = 20;
constexpr double kShots = 3;
// The shots start one step to the side of the aim and move one step back after each, so the second
// goes along the aim itself.
constexpr double kSweepStep = 22.5;
constexpr int kFireRestDraw = 60;
constexpr double kSickFireRest = -60;

// The aim at the player's head from the mouth, each coordinate truncated.
double fire_aim(Frames& frames) {
    // Measured from 56 px above the boss to 48 px above the player. With both at y 1232 and the
    // player 200 px to the right, dy is 1184 - 1176 = 8 and dx is 200, an angle of about 2
    // degrees. Since y grows downwards, positive angles point down.
    const Sprite& boss = first_fury_boss(frames);
    const double dy = std::trunc(player_y(frames) - 48) - std::trunc(boss.exact_y - kMouthAbove);
    const double dx = std::trunc(player_x(frames)) - std::trunc(boss.exact_x);
    return degrees_atan2(dy, dx);
}

// Steep upward aims bend to the diagonal on the player's side.
void aim_fury_fire_shots(Frames& frames) {
    const Store w = working(frames);
    const double a = w.number(kMeMove4);
    // Both tests use the angle read before either write, so the bends cannot chain; straight up,
    // -90, counts as the right side.
    if (a >= -90 && a < -45) w.set(kMeMove4, -45);
    if (a >= -135 && a < -90) w.set(kMeMove4, -135);
    // The first shot lies one step below the aim on either side. An aim of -60 facing right
    // becomes -45, then -22.5, and the three shots go at -22.5, -45 and -67.5.
    w.add(kMeMove4, first_direction(frames) * kSweepStep);
}

// A breath of fire from the mouth at the angle "me-move4": its two sounds
// (the second at roar_db), the invisible shot, its smoke and a flash; the
// shot's and the smoke's strings end with the angle.
void breathe_fury_fire(Frames& frames, double roar_db, const std::string& shot, const std::string& smoke) {
    const Sprite& boss = first_fury_boss(frames);
    const double bx = boss.exact_x;
    const double my = boss.exact_y - kMouthAbove;
    call_play_sound_on_channel_all_npc(frames, 52, 0.9, bx, -10, 46);
    call_play_sound_on_channel_all_npc(frames, 44, 0.6, bx, roar_db, 47);
    const double a = working(frames).number(kMeMove4);
    const std::string dir = number_to_string(a);
    const double c = cos_degrees(a);
    const double s = sin_degrees(a);
    // The shot starts 32 px out from the mouth along its own angle, the smoke and the flash 24 px.
    // The angle is appended as it is, so the strings passed in have to end in an open "#MoveDir,".
    call_spawn_effects_all_npc(frames, kBackLayerName, bx + 32 * c, my + 32 * s, shot + dir);
    call_spawn_effects_all_npc(frames, kBackLayerName, bx + 24 * c, my + 24 * s, smoke + dir);
    call_spawn_effects_all_npc(frames, kBackLayerName, bx + 24 * c, my + 24 * s,
                               "AnimFrame,4,#Opacity,150,#SubOpacity,1000");
}

// Called on the ticks when the timer stands between 110 and 300. The shot count in "me-move3" goes
// up with each call, and the timer is moved out of that range, so one call fires one shot.
void fire_fury_shot(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove3) < kShots) {
        w.set(kMeMove2, kNextShot);
        w.add(kMeMove3, 1);
        shake_camera(frames, 5);
        breathe_fury_fire(frames, -4, "#Type,73,Invisible,#Death,220,#MoveSpeed,800,#MoveDir,",
                          "Animation,Smoke 2,#MoveSpeed,500,#MoveDir,");
        // Stepped only after the breath, which reads "me-move4": a first angle of 22.5 facing
        // right gives 22.5, 0 and -22.5.
        w.subtract(kMeMove4, first_direction(frames) * kSweepStep);
        each_instance(frames, kBlack2List, [](Sprite& body) {
            // The pose was forced every tick until now; the shot starts from frame 4 and lets the
            // animation play on.
            body.force_frame(4);
            body.resume_animation();
        });
    }
    // Tested after the third shot has been counted, so it overrides the 80 just written and no
    // fourth wait begins; the move ends 40 ticks later, at 340.
    if (w.number(kMeMove3) == kShots) w.set(kMeMove2, kShotsDone);
}

// Until the first shot the body's pose follows the aim: level, up or down.
void pose_fury_fire_aim(Frames& frames) {
    // Reads "me-move6", the plain aim, not "me-move4", which has the bend and the sweep in it. An
    // aim of -60 gives frame 3, 60 gives frame 1, and 10 or 170 stays at frame 2.
    const double a = working(frames).number(kMeMove6);
    int frame = 2;
    if (a >= -145 && a <= -35) frame = 3;
    if (a >= 35 && a <= 145) frame = 1;
    each_instance(frames, kBlack2List, [frame](Sprite& body) { body.force_frame(frame); });
}

// The rest is handed over negated, so it comes out at zero or below, unlike the positive rests of
// the other moves.
void end_fire(Frames& frames) { end_fury_move(frames, -random(kFireRestDraw), false); }

// ---------------------------------------------------------------------------
// Move 2: the leap onto the floor piece over the player, and the rip.

constexpr double kLeapCurveRate = 3.0;
constexpr double kLeapPeakRise = 160;
// The timer stands at 1 for the whole flight and only starts to count from 2, after the landing.
constexpr double kInAir = 1;
constexpr double kLanded = 2;
constexpr double kPullFrom = 20;
// The rip jumps the timer here, which leaves 80 ticks to the move's end at 180. If nothing is
// ripped, the timer counts through 100 by itself and the move still ends.
constexpr double kRipped = 100;
constexpr double kLeapEnd = 180;
constexpr double kLeapRest = 20;
constexpr int kPullFrame = 3;
constexpr int kPullEndFrame = 8;
constexpr int kLandHoldFrame = 4;
constexpr double kRipSlowMotion = 25;
constexpr double kTargetPiece = 1;

bool is_floor_piece(const FrameObject& o) { return value(o, kObject162Kind) == kKindLooseBlock; }
bool is_marked_floor_piece(const FrameObject& o) {
    return is_floor_piece(o) && value(o, kObject162BlockPlayerBelow) == 1;
}
// The throw value does two jobs: 1 marks a piece as a target from the leap's start, and the rip
// then overwrites it with the direction of the throw.
bool is_target_piece(const FrameObject& o) { return is_floor_piece(o) && value(o, kObject162BlockThrow) == kTargetPiece; }

// A curve onto the first marked piece's top, its peak midway and above the
// fury; every marked piece becomes a target.
void start_fury_leap(Frames& frames) {
    select_where(frames, kObject162List, is_marked_floor_piece, [&] {
        const Sprite& boss = first_fury_boss(frames);
        const Sprite& piece = first_selected_of(frames, kObject162List);
        // Midway between fury and piece, kept in single precision: a fury at 600 and a piece at
        // 900 give a peak at 750.
        const float peak_x = static_cast<float>((piece.exact_x + boss.exact_x) * 0.5);
        call_start_me_lerp_all_npc_object162(frames, 0, kLeapCurveRate, boss.exact_x, boss.exact_y, piece.exact_x,
                                             piece.get_box_edge(1), peak_x, boss.exact_y - kLeapPeakRise);
        // The marks are copied into the throw value now, so the rip takes the pieces chosen at
        // take-off, even if the marks have changed during the flight.
        each_selected(frames.list(kObject162List), [](Sprite& p) { set_value(p, kObject162BlockThrow, kTargetPiece); });
    });
}

void land_fury_leap(Frames& frames) {
    const Store w = working(frames);
    land_fury(frames, {0.7, 1, 1.7, 0, 10});
    // From 1 to 2: the landing test asks for exactly 1, so this keeps the landing from repeating.
    w.add(kMeMove2, 1);
}

// The pull: at its third frame the target pieces come out, thrown the way
// the boss of their rank faces.
void rip_fury_floor_piece(Frames& frames) {
    const Store w = working(frames);
    // The animation is asked for on every call, since the caller comes here on each tick from 20
    // until the rip.
    each_instance(frames, kBlack2List, [](Sprite& body) { show_animation(body, "Fury Pull"); });
    if (!fury_body_at(frames, kPullFrame, "Fury Pull")) return;
    ObjectList& bosses = frames.list(kNpcList);
    select_where(frames, kObject162List, is_target_piece, [&] {
        // Closes the caller's range from 20 to below 100. This is what makes the rip happen once:
        // a piece thrown by a boss facing 1 keeps the value 1 and would still pass as a target.
        w.set(kMeMove2, kRipped);
        int k = 0;
        each_selected(frames.list(kObject162List), [&](Sprite& piece) {
            set_value(piece, kObject162BlockPlayerBelow, 0);
            set_value(piece, kObject162BlockKnock, 1);
            // k counts the pieces as they are visited, so the first takes the first boss's
            // direction, the second the next one's.
            set_value(piece, kObject162BlockThrow, value(*paired_instance(bosses, k++), kNpcDirection));
        });
        set_global(frames, kGlobalSlowMotion, kRipSlowMotion);
    });
}

// ---------------------------------------------------------------------------
// Move 4: the run and punch, with its shock wave.

constexpr double kRunFrom = 30;
// While the timer is exactly 100 the dispatcher's punch move stops adding to it, so the run has no
// time limit of its own.
constexpr double kRunning = 100;
constexpr double kPunchReach = 128;
constexpr double kRunSpeed = 900;
constexpr float kRunAnimationSpeed = 14;
constexpr int kPunchFrame = 5;
constexpr int kPunchEndFrame = 10;
constexpr double kStruck = 200;
constexpr double kTrailUntil = 220;
constexpr double kPunchEnd = 270;
constexpr double kPunchRest = 50;
constexpr double kLunge = 400;
// Gives the same top speed as the fight's start, which the strike puts back after the run.
constexpr double kSpeedOverPlayer = 200;
constexpr double kTrailEvery = 0.05;

void wind_up_punch(Frames& frames) {
    const Sprite& boss = first_fury_boss(frames);
    call_spawn_effects_all_npc(frames, kBackLayerName, boss.exact_x, fury_middle_y(frames),
                               "AnimFrame,5,Width,640,Height,640,#Resize,-2500,Filter,255,#SubOpacity,300,#Angle,700");
    call_play_sound_all_npc(frames, 96, 1.5, boss.exact_x, -2);
}

// Setting the timer to 100 leaves the range from 30 to below 100, so the run's animation is
// started once and then plays on.
void start_punch_run(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& boss) {
        set_value(boss, kNpcMoving, 1);
        set_value(boss, kNpcMaxSpeed, kRunSpeed);
    });
    working(frames).set(kMeMove2, kRunning);
    each_instance(frames, kBlack2List, [](Sprite& body) {
        restart_animation(body, "Fury Run");
        body.set_animation_speed(kRunAnimationSpeed);
    });
}

// Within reach of the player the fury stops and punches.
void reach_player(Frames& frames) {
    const double px = player_x(frames);
    // Only the horizontal distance counts, with exactly 128 px still in reach.
    const auto close = [px](const FrameObject& b) { return std::abs(b.exact_x - px) <= kPunchReach; };
    const auto not_punching = [](const Sprite& body) { return !body.is_animation("Fury Punch"); };
    narrow(frames, kNpcList, close, [&] {
        // When every body already shows the punch there is nothing to start, and neither the timer
        // nor the movement is touched.
        if (first_instance_where(frames, kBlack2List, not_punching) == nullptr) return;
        each_selected(frames.list(kNpcList), [](Sprite& boss) { set_value(boss, kNpcMoving, 0); });
        // From 100 to 101, which sets the timer counting again and opens the range in which the
        // strike can land.
        working(frames).add(kMeMove2, 1);
        each_instance_where(frames, kBlack2List, not_punching,
                            [](Sprite& body) { restart_animation(body, "Fury Punch"); });
    });
}

// Runs once per punch: the timer goes to 200, and the caller strikes only below that.
void strike_fury_punch(Frames& frames) {
    // The run had raised the top speed to 900; from here it is again the player's own plus 200.
    const double most = value(player_controller(frames), kMotherMaxSpeed) + kSpeedOverPlayer;
    each_selected(frames.list(kNpcList), [most](Sprite& boss) { set_value(boss, kNpcMaxSpeed, most); });
    working(frames).set(kMeMove2, kStruck);
    const double body_x = first_sprite(frames, kBlack2List).exact_x;
    call_play_sound_all_npc_n_black2(frames, 80, 0.5, body_x, 0);
    call_play_sound_all_npc_n_black2(frames, 83, 1.2, body_x, -5);
    call_play_sound_all_npc_n_black2(frames, 90, 0.9, body_x, -3);
    const Sprite& boss = first_fury_boss(frames);
    const double d = first_direction(frames);
    call_spawn_effects_all_npc_n_black2(frames, kFrontLayerName, boss.exact_x - kPunchWaveAhead * d,
                                        boss.exact_y - kPunchWaveAbove, punch_wave_parameters(d));
    call_spawn_effects_all_npc_n_black2(frames, kSpritesLayerName, boss.exact_x, boss.exact_y - 16,
                                        kPunchFlashParameters);
    shake_camera(frames, 8);
    // The reach had stopped the fury's own movement, so this speed is what carries it forward with
    // the blow.
    each_selected(frames.list(kNpcList), [d](Sprite& b) { set_value(b, kNpcSpeed, d * kLunge); });
}

void spawn_punch_trail(Frames& frames) {
    const Sprite& boss = first_fury_boss(frames);
    const double d = first_direction(frames);
    const double y = boss.exact_y - 38 - random(40);
    // The puffs leave from behind the fury and drift away from its punch: facing 1 gives a
    // direction of 180, facing -1 gives 0.
    call_spawn_effects_all_npc(frames, kFrontLayerName, boss.exact_x - 32 * d, y,
                               "Animation,Blue Puff,#MoveSpeed,600,#AnimDestroy,1,#MoveDir," +
                                   number_to_string(90 * d + 90));
}

// ---------------------------------------------------------------------------
// Move 6: the jump over the centre, the fire from the peak, the fall.

constexpr double kCrouchFrom = 20;
constexpr double kCrouchUntil = 50;
// Each stage of the jump ends by writing a value past its own range: the crouch goes to 100, the
// take-off at 110 to 200, the top of the arc to 350, the landing to 600.
constexpr double kCrouched = 100;
constexpr double kTakeOffFrom = 110;
constexpr double kFlying = 200;
constexpr double kFalling = 350;
constexpr double kJumpLanded = 600;
constexpr double kJumpRate = 1.5;
constexpr double kBeyondCentre = 500;
constexpr double kPeakBelowView = 160;
constexpr double kFallPull = 8;
constexpr double kFireTilt = 62;
constexpr int kJumpEndFrame = 6;
constexpr double kJumpRest = 40;
// Passed where the leap passes 0. The leap gives its own peak, while the jump leaves both peak
// values at 0.
constexpr double kComputedPeak = 1;

void crouch_for_jump(Frames& frames) {
    const Store w = working(frames);
    const Sprite& boss = first_fury_boss(frames);
    call_spawn_randoms_all_npc(frames, kBackLayerName, boss.exact_x, boss.exact_y, "#Value2,3");
    call_spawn_effects_all_npc(frames, kBackLayerName, boss.exact_x, fury_middle_y(frames),
                               "AnimFrame,7,Width,120,Height,120,#Resize,500,#SubOpacity,100,Filter,10025880");
    w.set(kMeMove2, kCrouched);
    const double centre = w.number(kMeCenter);
    // Has to happen before the take-off, which uses the direction to find the far side of the
    // centre.
    each_selected(frames.list(kNpcList),
                  [centre](Sprite& b) { set_value(b, kNpcDirection, sign_of(centre - b.exact_x)); });
}

void take_off_over_centre(Frames& frames) {
    const Store w = working(frames);
    each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Jump"); });
    w.set(kMeMove2, kFlying);
    call_play_sound_all_npc(frames, 80, 0.55, 0, -4);
    const Sprite& boss = first_fury_boss(frames);
    // Facing the centre, the fury aims beyond it: with the centre at 992 and direction 1 the arc
    // goes to 1492, with direction -1 to 492.
    const double to_x = w.number(kMeCenter) + kBeyondCentre * first_direction(frames);
    // Taken from the reference object at take-off, so the height of the arc's end does not depend
    // on the floor.
    const double to_y = reference_object(frames).exact_y + kPeakBelowView;
    call_start_me_lerp_all_npc(frames, kComputedPeak, kJumpRate, boss.exact_x, boss.exact_y, to_x, to_y, 0, 0);
    // The landing has to undo this itself, because run_fury_moves does not restore the weaknesses
    // while the jump is the running move.
    each_selected(frames.list(kNpcList), [](Sprite& b) { set_string(b, kNpcStrWeaknesses, kWeaknessesPassThrough); });
}

// At the top of the arc the fury turns back and breathes fire down at the
// centre.
void spawn_fury_fire(Frames& frames) {
    const Store w = working(frames);
    // Turned before the angle is worked out, since the fire has to go back towards the centre it
    // has just crossed.
    each_selected(frames.list(kNpcList), [](Sprite& b) { set_value(b, kNpcDirection, -value(b, kNpcDirection)); });
    // With 90 pointing straight down, a fury that crossed to the right now faces -1 and fires at
    // 152, down and to the left; one that crossed to the left fires at 28, down and to the right.
    w.set(kMeMove4, 90 - kFireTilt * first_direction(frames));
    shake_camera(frames, 8);
    breathe_fury_fire(frames, -2, "#Type,73,#Variable8,1,Invisible,#MoveSpeed,800,#MoveDir,",
                      "Animation,Smoke 2,#MoveSpeed,500,Width*,1.5,Height*,1.5,#MoveDir,");
    each_instance(frames, kBlack2List, [](Sprite& body) {
        body.set_animation("Fury Fire");
        body.force_frame(4);
        body.resume_animation();
    });
}

// The bosses that reached the floor they jumped from stand on it again.
void land_fury_jump(Frames& frames) {
    const Store w = working(frames);
    // The height stored when the jump began, so the fury comes down on the floor it left and not
    // on the player's.
    const double floor_y = w.number(kMeMove5);
    narrow(frames, kNpcList, [floor_y](const FrameObject& b) { return b.exact_y >= floor_y; }, [&] {
        each_selected(frames.list(kNpcList), [floor_y](Sprite& b) {
            // The fall can overshoot the floor within a tick, so both the boss's own y and its
            // sprite are put back on it, the sprite rounded to a whole pixel.
            set_value(b, kNpcY, floor_y);
            b.set_y(round_half_up(value(b, kNpcY)));
        });
        const Sprite& boss = first_fury_boss(frames);
        call_play_sound_all_npc(frames, 13, 0.75, boss.exact_x, -2);
        w.set(kMeMove2, kJumpLanded);
        call_spawn_randoms_all_npc(frames, kFrontLayerName, boss.exact_x, boss.exact_y, "#Value2,3");
        each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Land"); });
        // Ends the pass-through state set at take-off.
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_string(b, kNpcStrWeaknesses, kWeaknessesOpen); });
    });
}

}  // namespace fury_moves_cpp

// The common way out of a move. run_fury_boss_fight runs the moves only in the move phase, so
// setting the chase phase stops them from the next tick. The caller chooses the starting value of
// "me-behave3" and whether the clean-up routine is called with the bodies as well.
void end_fury_move(Frames& frames, double behave3, bool with_bodies) {
    if (with_bodies) {
        call_concernb_me_moves_d_all_npc_n_black2(frames);
    } else {
        call_concernb_me_moves_d_all_npc(frames);
    }
    const Store w = working(frames);
    w.set(kMeBehave1, kFuryPhaseChase);
    w.set(kMeBehave2, 0);
    w.set(kMeBehave3, behave3);
}

// True as soon as one body shows the animation at exactly this frame; later frames do not count.
bool fury_body_at(Frames& frames, int frame, const char* animation) {
    using namespace fury_moves_cpp;
    const auto at = [&](const Sprite& body) { return shows(body, animation) && body.get_frame() == frame; };
    return first_instance_where(frames, kBlack2List, at) != nullptr;
}

// Has to be called on every tick of the hold: the animation plays freely up to the frame, and only
// a body that has gone past it is put back.
void hold_fury_bodies(Frames& frames, int frame, const char* animation) {
    using namespace fury_moves_cpp;
    each_instance(frames, kBlack2List, [&](Sprite& body) {
        if (shows(body, animation) && body.get_frame() > frame) body.force_frame(frame);
    });
}

// Lets a body go on from a frame it waits at: only bodies at exactly "from" jump to "to" and play
// on, so a repeated call leaves them alone once they have moved.
void move_fury_bodies_on(Frames& frames, int from, int to, const char* animation) {
    using namespace fury_moves_cpp;
    each_instance(frames, kBlack2List, [&](Sprite& body) {
        if (!shows(body, animation) || body.get_frame() != from) return;
        body.force_frame(to);
        body.resume_animation();
    });
}

void land_fury(Frames& frames, const FuryLanding& landing) {
    each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Land"); });
    const Sprite& boss = first_fury_boss(frames);
    call_play_sound_all_npc(frames, 13, landing.thud_rate, boss.exact_x, landing.thud_db);
    call_play_sound_all_npc(frames, 92, landing.crash_rate, boss.exact_x, landing.crash_db);
    call_spawn_randoms_all_npc(frames, kSpritesLayerName, boss.exact_x, boss.exact_y, "#Value2,3");
    shake_camera(frames, landing.shake);
}

double fury_middle_y(Frames& frames) {
    const Sprite& boss = first_fury_boss(frames);
    // The boss's y is at its feet, so half the height is taken off: at y 1232 with a scaled height
    // of 100 this gives 1182. The result passes through single precision.
    return static_cast<float>(boss.exact_y - boss.get_scaled_height() / 2.0f);
}

void run_fury_move_fire(Frames& frames) {
    using namespace fury_moves_cpp;
    const Store w = working(frames);
    // The timer is still 0 only on the move's first tick, because it is advanced right below; the
    // opening sound and flash therefore play once.
    if (w.number(kMeMove2) == 0) {
        const Sprite& boss = first_fury_boss(frames);
        call_play_sound_all_npc(frames, 76, 0.7, boss.exact_x, -4);
        call_spawn_effects_all_npc(frames, kBackLayerName, boss.exact_x, fury_middle_y(frames),
                                   "AnimFrame,7,Width,100,Height,100,#Resize,2500,Filter,5759741,#SubOpacity,300");
        each_instance(frames, kBlack2List, [](Sprite& body) { body.set_animation("Fury Fire"); });
        w.set(kMeMove6, fire_aim(frames));
    }
    w.add(kMeMove2, sixtieths());
    if (w.number(kMeMove2) < kFaceUntil) face_player(frames);
    // From here the aim is fixed and the fury no longer turns, so a player who moves after tick 20
    // is shot at where they stood. The jump to 100 keeps the aim from being taken again.
    if (w.number(kMeMove2) >= kFaceUntil && w.number(kMeMove2) < kAimUntil) {
        w.set(kMeMove2, kAimed);
        w.set(kMeMove4, fire_aim(frames));
        w.set(kMeMove6, fire_aim(frames));
        aim_fury_fire_shots(frames);
    }
    if (w.number(kMeMove2) >= kFireFrom && w.number(kMeMove2) < kShotsDone) fire_fury_shot(frames);
    // The shot count is still 0, so the pose is renewed each tick; after the first shot the
    // animation is left to play.
    if (w.number(kMeMove2) < kShotsDone && w.number(kMeMove3) == 0) {
        each_instance(frames, kBlack2List, [](Sprite& body) { body.force_frame(2); });
        pose_fury_fire_aim(frames);
    }
    if (w.number(kMeMove3) == kShots) {
        each_instance(frames, kBlack2List, [](Sprite& body) {
            if (body.is_animation("Fury Shoot") && body.get_frame() == 10) restart_animation(body, "Fury Idle");
        });
    }
    if (w.number(kMeMove2) >= kFireEnd) end_fire(frames);
    // Once the fury is off the player's floor the shots are broken off, however many are left.
    if (w.number(kMeFloorX) != 0 && w.number(kMeMove2) >= kEarlyEndFrom) {
        end_fire(frames);
        // Comes after end_fire, which writes a random rest to the same key and would otherwise
        // replace this one.
        if (w.has(kMeSeedFull)) w.set(kMeBehave3, kSickFireRest);
    }
}

void run_fury_move_leap(Frames& frames) {
    using namespace fury_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        // Leaves 0 before anything else, so the start runs once; time is not added until the
        // landing has made the timer 2.
        w.add(kMeMove2, 1);
        call_play_sound_all_npc(frames, 80, 0.7, first_fury_boss(frames).exact_x, -3);
        each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Leap"); });
        face_player(frames);
        start_fury_leap(frames);
    }
    // The curve's progress, not the clock, decides the landing: the move waits at 1 until the
    // progress reads exactly 1.
    if (w.number(kMeMove2) == kInAir && w.number(kLeapProgress) == 1) land_fury_leap(frames);
    if (w.number(kMeMove2) >= kLanded) {
        w.add(kMeMove2, sixtieths());
        hold_fury_bodies(frames, kLandHoldFrame, "Fury Land");
        // Starts 18 ticks after the landing and stays open until the rip closes it by setting 100.
        if (w.number(kMeMove2) >= kPullFrom && w.number(kMeMove2) < kRipped) rip_fury_floor_piece(frames);
    }
    each_instance(frames, kBlack2List, [](Sprite& body) {
        if (body.is_animation("Fury Pull") && body.get_frame() == kPullEndFrame) restart_animation(body, "Fury Idle");
    });
    if (w.number(kMeMove2) >= kLeapEnd) end_fury_move(frames, kLeapRest, false);
}

// The timer winds up to 30, waits at 100 during the run, counts on from 101 once the player is in
// reach, and goes to 200 at the strike; the move is over at 270.
void run_fury_move_punch(Frames& frames) {
    using namespace fury_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) wind_up_punch(frames);
    if (w.number(kMeMove2) != kRunning) w.add(kMeMove2, sixtieths());
    // The fury turns with the player only during the wind-up; after that its direction is fixed
    // and it can run past.
    if (w.number(kMeMove2) < kRunFrom) face_player(frames);
    if (w.number(kMeMove2) >= kRunFrom && w.number(kMeMove2) < kRunning) start_punch_run(frames);
    if (w.number(kMeMove2) == kRunning) reach_player(frames);
    // Frame 5 alone would not do, since the running animation can show it too; the timer above 100
    // tells that the punch has begun.
    if (fury_body_at(frames, kPunchFrame) && w.number(kMeMove2) > kRunning && w.number(kMeMove2) < kStruck) {
        strike_fury_punch(frames);
    }
    follow_punch_waves(frames);
    // Puffs come for 20 ticks after the strike, one every 0.05 seconds, so about six or seven in
    // all.
    if (w.number(kMeMove2) >= kStruck && w.number(kMeMove2) < kTrailUntil &&
        every(frames, LevelTimer::kFuryPunchTrail, kTrailEvery)) {
        spawn_punch_trail(frames);
    }
    each_instance(frames, kBlack2List, [](Sprite& body) {
        if (body.is_animation("Fury Punch") && body.get_frame() == kPunchEndFrame) restart_animation(body, "Fury Idle");
    });
    if (w.number(kMeMove2) >= kPunchEnd) end_fury_move(frames, kPunchRest, false);
    // Applies during the run too, where the timer stands at 100, so a player who changes floors
    // ends the chase.
    if (w.number(kMeFloorX) != 0 && w.number(kMeMove2) >= kEarlyEndFrom) end_fury_move(frames, kPunchRest, false);
}

void run_fury_move_jump(Frames& frames) {
    using namespace fury_moves_cpp;
    const Store w = working(frames);
    if (w.number(kMeMove2) == 0) {
        // Stored before the fury leaves the ground; land_fury_jump needs it to know where the fall
        // ends.
        w.set(kMeMove5, first_fury_boss(frames).exact_y);
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_value(b, kNpcEnabled, 0); });
    }
    w.add(kMeMove2, sixtieths());
    if (w.number(kMeMove2) >= kCrouchFrom && w.number(kMeMove2) < kCrouchUntil) crouch_for_jump(frames);
    if (w.number(kMeMove2) >= kTakeOffFrom && w.number(kMeMove2) < kFlying) take_off_over_centre(frames);
    // The flight ends when the curve's progress reads 1, provided the timer is still below 350.
    if (w.number(kMeMove2) >= kFlying && w.number(kMeMove2) < kFalling && w.number(kLeapProgress) == 1) {
        w.set(kMeMove2, kFalling);
        spawn_fury_fire(frames);
    }
    if (w.number(kMeMove2) >= kFalling && w.number(kMeMove2) < kJumpLanded) {
        // The falling speed grows with the time since the peak: 30 ticks into the fall it is 30 *
        // 8 = 240 px a second, or 4 px in a sixtieth of a second. On the peak's own tick the timer
        // is 350 and the pull is 0.
        const double pull = (w.number(kMeMove2) - kFalling) * kFallPull * frame_delta;
        each_selected(frames.list(kNpcList), [pull](Sprite& b) { add_value(b, kNpcY, pull); });
        // Called after the pull in the same tick.
        land_fury_jump(frames);
    }
    // The landing animation sets the end, not the clock: the move waits past 600 until a body
    // reaches frame 6.
    if (w.number(kMeMove2) >= kJumpLanded && fury_body_at(frames, kJumpEndFrame)) end_fury_move(frames, kJumpRest, true);
}
