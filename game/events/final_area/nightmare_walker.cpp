// The nightmare's first dream: the walker, a heavy figure that walks the
// floor, hops across the room at the player when it meets a wall, swipes
// at a player close in front and now and then stomps. Elro's score slows
// its hop, wind-up and stomp; from 3 on it neither hops nor stomps and
// sheds petals instead.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/randoms.h"
#include "game/events/final_area/nightmare_host.h"

namespace nightmare_walker_cpp {

// From this score on the walker is tame: no hop, no stomp, petals.
constexpr double kTameScore = 3;
// The walk counter of a tame walker stops here, short of any stomp.
constexpr double kTameWalkCap = 100;
// The stomp threshold is 270 plus 30 per point of score, against a walk counter that gains 60 a
// second: 270 (4.5 seconds of walking) at score 0 and 330 (5.5 seconds) at score 2.
constexpr double kStompBase = 270;
constexpr double kStompPerScore = 30;
// Its swipe reach in front of it, and the band of heights it swipes at.
constexpr double kSwipeReach = 140;
// Heights grow downward. With the walker's feet at y 500, a player whose y is from 484 to 612 is
// in the band.
constexpr double kSwipeAbove = 112;
constexpr double kSwipeBelow = 16;
// A hop lands within these x, 352 pixels out from the middle.
constexpr double kHopLeftmost = 304;
constexpr double kHopRightmost = 976;
constexpr double kHopStartOut = 352;
constexpr double kArcLift = 600;
// The flight takes the clock from 0 to 1, so at score 0 it lasts 1 / 0.75 = 1.33 seconds and at
// score 2 it lasts 1 / 0.65 = 1.54 seconds.
constexpr double kHopPace = 0.75;
constexpr double kHopPacePerScore = 0.05;
// The hop's clock has two stretches: 0 to 1 is the flight, then landing sets it to 2 and the
// walker recovers until it passes 2.6. Values between 1 and 2 are pulled back to 1.
constexpr double kHopLanded = 2;
constexpr double kHopOver = 2.6;
constexpr double kSwipeOver = 2;
constexpr double kStompWindUp = 0.9;
constexpr double kStompWindUpPerScore = 0.1;
constexpr double kStompStruck = 4;
constexpr double kStompOver = 5;
constexpr double kAttackPace = 0.75;
// The sprite's middle above the host's feet, and the attacks' reach.
constexpr double kBodyRise = 84;
// The debris and shock waves start 72 pixels ahead of the host, while the box that hurts the
// player is placed 112 ahead of the shadow. Changing one leaves the other where it is.
constexpr double kStrikeReach = 72;
constexpr double kSwingReach = 112;
constexpr double kHopAfterimagePeriod = 0.09;

constexpr double kWalkShake = 0.1;
constexpr double kHopShake = 0.4;
constexpr double kStrikeShake = 0.2;

// The hits: the swing of "Attack" frame 8 and the landing.
constexpr double kStrikeDamage = 20;
constexpr double kSwingWidth = 160;
constexpr double kSwingHeight = 120;
constexpr double kLandingWidth = 180;
constexpr double kLandingHeight = 140;

// The shock waves of a stomp, one each way.
constexpr double kShockWaveSpeed = 500;
constexpr double kShockWaveLife = 125;
constexpr double kShockWaveDamage = 20;
constexpr const char* kStompFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,60";

constexpr int kStepSound = 114;
constexpr int kWhooshSound = 80;
constexpr int kThudSound = 63;
constexpr int kCrashSound = 29;
constexpr int kStompSound = 109;

double elro(Frames& frames) { return companion_score(frames, kElroAnswersScore); }
double npc_x(const Sprite& npc) { return npc.get_x(); }
// Used as a sign: 1 faces right and -1 faces left, so multiplying a reach by it puts the point in
// front of the walker.
double facing(const Sprite& npc) { return value(npc, kNpcDirection); }

void sound(Frames& frames, int sample, double ratio, const Sprite& npc, double volume_db) {
    call_play_sound_all_npc_object221(frames, sample, ratio, npc_x(npc), volume_db);
}

void set_motion(Sprite& npc, double moving, double enabled) {
    set_value(npc, kNpcMoving, moving);
    set_value(npc, kNpcEnabled, enabled);
}

void shock(Frames& frames, double x, double y) {
    call_spawn_randoms_all_npc_object221(frames, kFrontLayerName, x, y, "#Value2,3");
}

// A piece of debris thrown up off the floor; its draws are the gravity, the
// direction and the height, then the caller's spread of x (none when 0).
void spawn_debris(Frames& frames, double x, int x_spread) {
    // Each draw is a statement of its own because C++ does not fix the order in which function
    // arguments are evaluated. Drawing inside the call below could change which number goes to
    // which value.
    const int gravity = -500 - random(800);
    const int direction = random(1000) - 500;
    const double y = kDreamFloorY - random(10);
    // A spread of 64 shifts x by the draw minus 32, so pieces scatter evenly about the given x. A
    // spread of 0 skips the draw altogether.
    if (x_spread > 0) x += random(x_spread) - x_spread / 2;
    call_spawn_effects_all_npc_object221(frames, kSpritesLayerName, x, y,
                                         "Animation,Default2,AnimFrame,112,#Opacity,500,#SubOpacity,600,#MoveDir," +
                                             int_to_string(direction) + ",#Gravity," + int_to_string(gravity) +
                                             ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800");
}

void strike_player(Frames& frames, double x, double y, double width, double height) {
    Sprite& box = spawn_at(frames, create_Randoms, x, y, kLayerSprites);
    set_width(box, width);
    set_height(box, height);
    set_value(box, kRandomsValue2, kStrikeDamage);
    set_value(box, kRandomsValue3, kHitPlayer);
}

// Ends the hop, swipe and stomp alike. The clock must be zeroed here because the hop and the swipe
// start without resetting it. The walk counter is left alone, so walking time adds up across hops
// and swipes until a stomp clears it. The walk pose is restored by the next walk step.
void back_to_walk(Frames& frames, Sprite& npc) {
    each_shadow(frames, [](Sprite& s) {
        set_value(s, kObject221DreamState, kDreamStart);
        set_value(s, kObject221Clock, 0);
    });
    set_motion(npc, 1, 1);
}

// "Attack" at frame 11 hands back to the plain pose.
void end_attack_pose(Frames& frames) {
    // The pose runs out before the state does. A swipe at 11 frames a second reaches frame 11
    // after about a second, but its state lasts until the clock passes 2, about 2.7 seconds, and
    // the walker stands in "Default" for the rest.
    on_shadows(frames, showing_frame("Attack", 11),
               [&] {
                   each_shadow(frames, [](Sprite& s) {
                       s.set_animation("Default");
                       s.restart_animation();
                   });
               });
}

// Replaces the "Turn" animation with the one of the state that was waiting behind it. A state that
// can start with a turn needs a branch here: without one the sprite could stay on "Turn" frame 5
// and have its direction flipped again on the next tick.
void start_walker_move_after_turn(Frames& frames, Sprite& npc) {
    on_shadows(frames, in_dream_state(kDreamStart), [&] {
        each_shadow(frames, [](Sprite& s) { play_from_start(s, "Walk", 8); });
        set_value(npc, kNpcMoving, 1);
    });
    on_shadows(frames, in_dream_state(kWalkerHop), [&] {
        each_shadow(frames, [](Sprite& s) { play_from_start(s, "Hop Attack", 12); });
        sound(frames, kWhooshSound, 0.55, npc, 0);
    });
    on_shadows(frames, in_dream_state(kWalkerStomp),
               [&] { each_shadow(frames, [](Sprite& s) { play_from_start(s, "Attack", 10); }); });
}

// Does nothing when the walker already faces the middle of the room. Otherwise "Turn" replaces
// whatever was playing, and the state's clock stands still until the turn is over.
void turn_walker_to_centre(Frames& frames, const Sprite& npc) {
    if (facing(npc) == sign_of(global(frames, kGlobalPlayWidth) * 0.5 - npc_x(npc))) return;
    each_shadow(frames, [](Sprite& s) {
        s.set_animation("Turn");
        s.restart_animation();
    });
}

// Called at a wall, whatever the score. A tame walker keeps its walking state, so it turns round
// and walks back; otherwise the hop state is set now and its flight begins once the turn has
// finished.
void start_walker_hop(Frames& frames, Sprite& npc) {
    const bool tame = elro(frames) >= kTameScore;
    // The target is fixed before the turn, so a player who moves during the turn or the flight is
    // not followed. A player at x 1100 gives a landing at 976.
    const double target = std::clamp(static_cast<double>(player_pixel_x(frames)), kHopLeftmost, kHopRightmost);
    each_shadow(frames, [&](Sprite& s) {
        s.set_animation("Turn");
        s.restart_animation();
        s.set_animation_speed(12);
        if (tame) return;
        set_value(s, kObject221DreamState, kWalkerHop);
        set_value(s, kObject221TargetX, target);
        set_value(s, kObject221TargetY, kDreamFloorY);
    });
    set_value(npc, kNpcMoving, 0);
    // The walk step starts a hop whenever this flag is set, so leaving it set could start another
    // turn as soon as the walker walks again.
    set_value(npc, kNpcColliding, 0);
    if (!tame) set_value(npc, kNpcEnabled, 0);
}

void step_sound(Frames& frames, const Sprite& npc, double ratio) {
    sound(frames, kStepSound, ratio, npc, -8);
    shake_camera(frames, 3, 10);
}

// The checks run in order of rising priority, as each overwrites the state set before it: a stomp
// that falls due replaces a swipe begun on the same tick, and a wall replaces both with the turn.
void update_walker_walk(Frames& frames, Sprite& npc) {
    // Restarts the animation just when it is something else, which picks the walk up again after
    // an attack without resetting the cycle on every tick.
    on_shadows(frames, [](const Sprite& s) { return !s.is_animation("Walk"); },
               [&] { each_shadow(frames, [](Sprite& s) { play_from_start(s, "Walk", 8); }); });
    const double player = player_pixel_x(frames);
    const double player_y = player_pixel_y(frames);
    const double y = npc.get_y();
    if (facing(npc) == sign_of(player - npc_x(npc)) && std::abs(npc_x(npc) - player) <= kSwipeReach &&
        player_y - kSwipeAbove <= y && y <= player_y + kSwipeBelow) {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221DreamState, kWalkerSwipe);
            set_value(s, kObject221ShakeAmplitude, kWalkShake);
            s.set_animation_speed(11);
            s.set_animation("Attack");
            s.restart_animation();
        });
        set_value(npc, kNpcMoving, 0);
    }
    // Without the cap a tame walker would still reach its threshold, 360 at score 3, and stomp.
    if (elro(frames) >= kTameScore) {
        on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221WalkCounter) >= kTameWalkCap; },
                   [&] { each_shadow(frames, [](Sprite& s) { set_value(s, kObject221WalkCounter, kTameWalkCap); }); });
    }
    const double stomp_at = kStompPerScore * elro(frames) + kStompBase;
    on_shadows(frames, [&](const FrameObject& s) { return value(s, kObject221WalkCounter) >= stomp_at; }, [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221WalkCounter, 0);
            set_value(s, kObject221DreamState, kWalkerStomp);
            set_value(s, kObject221Clock, 0);
            set_value(s, kObject221ShakeAmplitude, kWalkShake);
            play_from_start(s, "Attack", 10);
        });
        sound(frames, kWhooshSound, 0.55, npc, 0);
        call_spawn_effects_all_npc_object221(frames, kFrontLayerName, npc_x(npc), npc.get_y() - kBodyRise,
                                             kWindUpFlash);
        set_value(npc, kNpcMoving, 0);
        // Has to follow the start of "Attack", since the turn must replace that animation.
        // "Attack" is then started again when the turn ends.
        turn_walker_to_centre(frames, npc);
    });
    if (value(npc, kNpcColliding) != 0) start_walker_hop(frames, npc);
    const auto at_frame = [](int frame) { return [frame](const Sprite& s) { return s.get_frame() == frame; }; };
    on_shadows(frames, at_frame(1), [&] {
        if (once(frames, LevelMarker::kWalkerStepOne, true)) step_sound(frames, npc, 1.4);
    });
    on_shadows(frames, at_frame(5), [&] {
        if (once(frames, LevelMarker::kWalkerStepFive, true)) step_sound(frames, npc, 1.6);
    });
}

void spawn_walker_landing(Frames& frames, const Sprite& npc) {
    for (int n = 0; n < 6; ++n) spawn_debris(frames, npc_x(npc), 64);
    const Sprite& shadow = shadow_sprite(frames);
    strike_player(frames, shadow.get_x(), shadow.get_y() - kBodyRise, kLandingWidth, kLandingHeight);
}

void update_walker_hop(Frames& frames, Sprite& npc) {
    // Pulls an overshoot back to the end of the curve. A clock going from 0.995 to 1.0075 becomes
    // exactly 1, so the walker is placed on its target and the equality test for the landing below
    // holds.
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) > 1 && dream_clock(s) < kHopLanded; },
               [&] { each_shadow(frames, [](Sprite& s) { set_value(s, kObject221Clock, 1); }); });
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) <= 1; }, [&] {
        const Sprite& shadow = shadow_sprite(frames);
        // The curve starts from a computed place, not from where the walker stands. After the turn
        // it faces into the room, so with a play width of 1280 a walker at the left wall, facing
        // 1, starts at 640 - 352 = 288.
        const double x0 = global(frames, kGlobalPlayWidth) * 0.5 - facing(npc) * kHopStartOut;
        const double x2 = value(shadow, kObject221TargetX);
        call_compute_bezier_point_all_npc_object221(frames, dream_clock(shadow), x0, kDreamFloorY, (x0 + x2) / 2,
                                                    value(shadow, kObject221ArcOffset) + kArcLift, x2,
                                                    value(shadow, kObject221TargetY));
        // The curve call leaves its point in the shared working store, so it is read before
        // anything else can overwrite it.
        const Store w = working(frames);
        npc.set_position(w.number(kBezierX), w.number(kBezierY));
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221ShakeAmplitude, kHopShake); });
        if (every(frames, LevelTimer::kWalkerHopAfterimages, kHopAfterimagePeriod)) {
            Sprite& copy = spawn_at(frames, create_object_221, npc_x(npc), npc.get_y() - kBodyRise, kLayerBack);
            set_value(copy, kObject221Owner, kHopAfterimage);
            hold_at(copy, "Attack", 6);
            // The width takes the sign of the direction, which mirrors the copy when the walker
            // faces left.
            set_width(copy, copy.get_scaled_width() * facing(npc));
        }
    });
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) == 1; }, [&] {
        // Leaving 1 at once keeps the landing from repeating and stops the curve from placing the
        // host on later ticks.
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221Clock, kHopLanded); });
        shock(frames, npc_x(npc), npc.get_y());
        shake_camera(frames, 15, 10);
        each_shadow(frames, [](Sprite& s) {
            // Joining "Attack" at frame 8 plays the end of the swing as the recovery. It also sets
            // off the swing's hit box in update_dream_walker on this same tick, in addition to the
            // landing's own box.
            hold_at(s, "Attack", 8);
            s.set_animation_speed(10);
            s.resume_animation();
            set_value(s, kObject221ShakeAmplitude, kStrikeShake);
            set_value(s, kObject221ArcOffset, 0);
        });
        sound(frames, kWhooshSound, 0.85, npc, 0);
        sound(frames, kThudSound, 0.5, npc, -4);
        sound(frames, kCrashSound, 0.7, npc, 0);
        spawn_walker_landing(frames, npc);
    });
    end_attack_pose(frames);
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) > kHopOver; },
               [&] { back_to_walk(frames, npc); });
}

// Effects without damage of their own; the swing's hit box is made in update_dream_walker.
void spawn_walker_swipe_impact(Frames& frames, const Sprite& npc) {
    const double x = npc_x(npc) + facing(npc) * kStrikeReach;
    for (int n = 0; n < 5; ++n) {
        shock(frames, x, kDreamFloorY);
        spawn_debris(frames, x, 0);
    }
}

void update_walker_swipe(Frames& frames, Sprite& npc) {
    on_shadows(frames, showing_frame("Attack", 7), [&] {
        if (once(frames, LevelMarker::kWalkerSwipeWhoosh, true)) sound(frames, kWhooshSound, 0.85, npc, 0);
    });
    on_shadows(frames, showing_frame("Attack", 8), [&] {
        // Frame 8 can stay up for several ticks, and the marker keeps the sounds, shake and debris
        // from repeating on each of them.
        if (!once(frames, LevelMarker::kWalkerSwipeImpact, true)) return;
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221ShakeAmplitude, kStrikeShake); });
        sound(frames, kThudSound, 0.5, npc, -4);
        sound(frames, kCrashSound, 0.9, npc, 0);
        shake_camera(frames, 15, 10);
        spawn_walker_swipe_impact(frames, npc);
    });
    end_attack_pose(frames);
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) > kSwipeOver; },
               [&] { back_to_walk(frames, npc); });
}

void spawn_walker_stomp_impact(Frames& frames, const Sprite& npc) {
    const double x = npc_x(npc) + facing(npc) * kStrikeReach;
    shock(frames, x, kDreamFloorY);
    const FrameObject& reference = reference_object(frames);
    call_spawn_effects_all_npc_object221(frames, kCollisionsLayerName, reference.get_x(), reference.get_y(),
                                         kStompFlash);
    for (double speed : {kShockWaveSpeed, -kShockWaveSpeed}) {
        spawn_ground_wave(frames, x, kDreamFloorY, kLayerSprites, speed, kShockWaveLife, kShockWaveDamage);
    }
    for (int n = 0; n < 7; ++n) spawn_debris(frames, x, 0);
}

// The clock is used as a row of marks: when the wind-up is over it jumps to 2, the release below
// moves it on to 4, and past 5 the walk resumes. The first two jumps happen on one tick because
// the checks stand in this order.
void update_walker_stomp(Frames& frames, Sprite& npc) {
    const double wound_up = kStompWindUp + kStompWindUpPerScore * elro(frames);
    on_shadows(frames, [&](const FrameObject& s) { return dream_clock(s) >= wound_up && dream_clock(s) < 2; },
               [&] { each_shadow(frames, [](Sprite& s) { set_value(s, kObject221Clock, 2); }); });
    // Holds the raised pose through the whole wind-up, skipping the frames before 6. The test on
    // the clock lets go as soon as the mark 2 is set.
    on_shadows(frames, [](const Sprite& s) {
        return s.is_animation("Attack") && s.get_frame() <= 6 && dream_clock(s) < 2;
    }, [&] { each_shadow(frames, [](Sprite& s) { s.force_frame(6); }); });
    on_shadows(frames, [](const Sprite& s) {
        return s.is_animation("Attack") && dream_clock(s) >= 2 && dream_clock(s) < kStompStruck;
    }, [&] {
        each_shadow(frames, [](Sprite& s) {
            s.force_frame(7);
            s.resume_animation();
            set_value(s, kObject221Clock, kStompStruck);
        });
    });
    on_shadows(frames, showing_frame("Attack", 7), [&] {
        if (once(frames, LevelMarker::kWalkerStompWhoosh, true)) sound(frames, kWhooshSound, 0.85, npc, 0);
    });
    on_shadows(frames, showing_frame("Attack", 8), [&] {
        if (!once(frames, LevelMarker::kWalkerStompImpact, true)) return;
        sound(frames, kThudSound, 0.5, npc, -4);
        sound(frames, kCrashSound, 0.7, npc, 0);
        sound(frames, kStompSound, 0.7, npc, 0);
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221ShakeAmplitude, kStrikeShake); });
        shake_camera(frames, 15, 10);
        spawn_walker_stomp_impact(frames, npc);
    });
    end_attack_pose(frames);
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) > kStompOver; },
               [&] { back_to_walk(frames, npc); });
}

// A state's own step while the sprite is not turning: its clock's pace
// per second (the walk counts ticks instead) and its events.
void run_state(Frames& frames, Sprite& npc, double state, double pace, void (*step)(Frames&, Sprite&)) {
    // A turn suspends the state completely, so the clock of a hop or stomp still reads 0 when its
    // turn ends.
    const auto keep = [state](const Sprite& s) {
        return !s.is_animation("Turn") && value(s, kObject221DreamState) == state;
    };
    on_shadows(frames, keep, [&] {
        each_shadow(frames, [&](Sprite& s) { add_value(s, kObject221Clock, pace * frame_delta); });
        step(frames, npc);
    });
}

}  // namespace nightmare_walker_cpp

// One tick of the dream. The turn comes first, so a hop released by it flies with the new
// direction at once. The walk precedes the attacks, so a swipe it starts gets its first step on
// the same tick, whereas an attack that ends here walks again from the next tick.
void update_dream_walker(Frames& frames, Sprite& npc) {
    using namespace nightmare_walker_cpp;
    on_shadows(frames, showing("Turn"), [&] { set_value(npc, kNpcMoving, 0); });
    on_shadows(frames, showing_frame("Turn", 5), [&] {
        set_value(npc, kNpcDirection, -facing(npc));
        start_walker_move_after_turn(frames, npc);
    });
    if (elro(frames) >= kTameScore) {
        on_shadows(frames, not_in_dream_state(kDreamDefeat), [&] { spawn_good_petals_at_centre(frames, npc); });
    }
    on_shadows(frames, [](const Sprite& s) {
        return !s.is_animation("Turn") && value(s, kObject221DreamState) == kDreamStart;
    }, [&] {
        // Set before the walk step, which clears it again when it starts an attack or a turn.
        set_value(npc, kNpcMoving, 1);
        each_shadow(frames, [](Sprite& s) {
            add_value(s, kObject221WalkCounter, sixtieths());
            set_value(s, kObject221ShakeAmplitude, kWalkShake);
        });
        update_walker_walk(frames, npc);
    });
    run_state(frames, npc, kWalkerHop, kHopPace - kHopPacePerScore * elro(frames), update_walker_hop);
    run_state(frames, npc, kWalkerSwipe, kAttackPace, update_walker_swipe);
    run_state(frames, npc, kWalkerStomp, kAttackPace, update_walker_stomp);
    // Stands after the states because one that ends on this tick switches the host's movement back
    // on, and the end of the dream must have the last word.
    if (working(frames).number(kStalkFull1) == 1) {
        on_shadows(frames, not_in_dream_state(kDreamDefeat), [&] {
            end_dream(frames);
            set_motion(npc, 0, 0);
        });
    }
    // Tied to the animation frame and not to a state, so it serves the swipe, the stomp and the
    // hop's landing. No marker limits it: a new box is made on each tick that frame 8 shows.
    on_shadows(frames, showing_frame("Attack", 8), [&] {
        const Sprite& shadow = shadow_sprite(frames);
        strike_player(frames, facing(npc) * kSwingReach + shadow.get_x(), shadow.get_y() - kBodyRise, kSwingWidth,
                      kSwingHeight);
    });
    on_shadows(frames, not_in_dream_state(kDreamDefeat), [&] { hit_player_on_nightmare_contact(frames, npc); });
}
