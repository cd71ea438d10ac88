// The elite soldier's attacks: the ready wait, then at random a gun shot
// or a baton that charges and lets an energy ball go; and the slide at the
// player that a broken block turns into. Each attack ends in the chase or
// in the ready state again.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/elite_soldiers.h"
#include "game/events/vocabulary/event_state.h"

namespace elite_attacks_cpp {

using namespace elite_soldiers;

// While the elite shoots or swings, and while it slides.
constexpr const char* kAttackWeaknesses = "1,1,1,1,1,1,90,1,1,1,1";
constexpr const char* kSlideWeaknesses = "-1,-1,-1,-1,-1,-1,90,-1,-1,-1,-1";
// After a slide, either way it ends.
constexpr const char* kAfterSlideWeaknesses = "0,0,0,0,0,0,0,0,0,0";

// run_elite_ready adds random(kAttackKinds) to kEliteStateShoot, so the baton's state value has to
// follow the shot's directly; a third attack needs its state next in that row as well as a higher
// count here.
constexpr int kAttackKinds = 2;  // the shot, the baton
constexpr double kEffectsAbove = 56;

// The shot: held on frame 1 until its clock reaches 30, then fired.
constexpr double kShotFrom = 30;
// Firing sets the clock to this value, which is also the open end of the firing window, so the
// same shot cannot fire again on the next tick.
constexpr double kShotFired = 40;
constexpr float kShotAnimationSpeed = 18;
constexpr double kShotSound = 85;
constexpr double kShotSoundRate = 1.1;
constexpr double kShotSoundVolume = 3;
constexpr double kShotChannel = 47;
constexpr int kShotHoldFrame = 6;
constexpr int kShotEndFrame = 9;
constexpr double kShotSpeed = 800;
constexpr const char* kShotData = "10,100,0,17,59,75";
// The part of the shot that is the same for either facing; fire_elite_shot adds the direction and
// the signed speed afterwards.
constexpr ValueSetting kShotValues[] = {{kNpcType, kThrownExplosive}, {kNpcVariable, 3}, {kNpcSpeed2, 0},
                                        {kNpcMaxSpeed, kShotSpeed},   {kNpcMoving, 1},   {kNpcAir, 1}};

// A held pose is let go once the clock passes kHeldUntil; kHeld marks it.
constexpr double kHeld = 150;
// The clock is set to 150 when the pose is reached and grows by sixtieths(), so the pose lasts 50
// units more.
constexpr double kHeldUntil = 200;

// The baton: held on frame 2 with sparks until its clock reaches 30, a
// flash at 15, the ball at frame 5, held on 7, done at 18.
constexpr int kChargeFrame = 2;
constexpr double kSparkCost = 6;
constexpr double kFlashFrom = 15;
constexpr double kFlashUntil = 25;
constexpr double kFlashAbove = 48;
constexpr double kSwingFrom = 30;
constexpr double kSwung = 60;
constexpr int kBatonHoldFrame = 7;
constexpr int kReleaseFrame = 5;
constexpr int kBatonEndFrame = 18;
constexpr double kBallAhead = 60;
constexpr double kChargeSound = 76;
constexpr double kChargeSoundRate = 0.6;
constexpr double kReleaseSound = 26;
constexpr double kReleaseSoundRate = 0.75;
constexpr double kBatonSoundVolume = -5;

// The slide: 1100 pixels per second braked at 1000, looping frames 3 and 4
// until it is slower than 200, then up from frame 5; smoke every 8.
constexpr double kSlideBrake = 1000;
// Slowing from 1100 to 200 at 1000 a second takes 0.9 seconds, as long as nothing else changes the
// speed.
constexpr double kSlideSpeed = 1100;
constexpr double kSlideStopped = 200;
// A mark written into the clock, far above what it counts up to during a slide of about a second;
// below it the elite is still sliding, from it on it is getting up.
constexpr double kGettingUp = 1000;
constexpr double kSmokeCost = 8;
constexpr int kSlideLoopFrom = 3;
constexpr int kSlideLoopEnd = 5;
constexpr int kGetUpFrame = 5;
constexpr int kSlideEndFrame = 8;
constexpr double kSlideSound = 16;
constexpr double kSlideSoundRate = 1.2;
constexpr double kSlideSoundVolume = -1;

// The range includes from and excludes until. The attacks rely on that: they set the clock to
// until to leave the window at once.
auto clock_in(double from, double until) {
    return [=](const Sprite& p) { return value(p, kNEliteClock) >= from && value(p, kNEliteClock) < until; };
}
auto frame_from(int frame) {
    return [=](const Sprite& p) { return p.get_frame() >= frame; };
}
// Matches the clock exactly, which works for values that were assigned, such as the 0 that back_to
// and run_elite_ready write, not for ones reached by counting.
template <typename Fn>
void for_pictures(Frames& frames, double state_clock, Fn&& fn) {
    with_pictures(frames, value_equals(kNEliteClock, state_clock), [&] { each_picture(frames, fn); });
}
// Has to run after an attack's opening block, which is recognised by a clock of exactly 0; growing
// the clock first would skip the opening.
void grow_clock(Frames& frames) {
    each_picture(frames, [](Sprite& p) { add_value(p, kNEliteClock, sixtieths()); });
}
// From 200 on this resumes the animation again every tick, until back_to sets the clock to 0.
void resume_when_held_long(Frames& frames) {
    with_pictures(frames, [](const Sprite& p) { return value(p, kNEliteClock) >= kHeldUntil; },
                  [&] { each_picture(frames, [](Sprite& p) { p.resume_animation(); }); });
}
// The zeroed clock is what makes the next attack run its opening block. The effect clock is left
// alone, so attacks that use it clear it themselves. State and clock change on the selected
// pictures, the weaknesses on the body.
void back_to(Frames& frames, Sprite& body, double state, const char* weaknesses) {
    each_picture(frames, [&](Sprite& p) {
        set_value(p, kNEliteState, state);
        set_value(p, kNEliteClock, 0);
    });
    set_string(body, kNpcStrWeaknesses, weaknesses);
}
void spawn(Frames& frames, double x, double y, const std::string& parameters) {
    call_spawn_effects_all_npc_n_elite(frames, "Sprites", x, y, parameters);
}
// The sound takes its position from the first selected picture, so call this where a picture is
// known to be selected.
void elite_sound(Frames& frames, double sound, double rate, double volume) {
    call_play_sound_all_npc_n_elite(frames, sound, rate, first_picture(frames).get_x(), volume);
}
std::string number(double v) { return number_to_string(v); }

// Must follow the random draw in run_elite_ready, because it reads the state just chosen. A shot
// gets no warning marker and leaves kNpcSpeed2 as it was.
void mark_elite_baton(Frames& frames, Sprite& body) {
    bool baton = false;
    each_picture(frames, [&](const Sprite& p) { baton |= value(p, kNEliteState) == kEliteStateBaton; });
    if (!baton) return;
    spawn_warning_marker(frames, body);
    set_value(body, kNpcSpeed2, 0);
}

// Here kNEliteTarget is a countdown that rises to 0: a value of -60 gives a wait of 60 units, and
// 0 or more attacks on this tick. It is left at 0, so a later wait needs a new negative value.
void run_elite_ready(Frames& frames, Sprite& body) {
    with_pictures(frames, [](const Sprite& p) { return value(p, kNEliteTarget) >= 0; }, [&] {
        each_picture(frames, [](Sprite& p) {
            set_value(p, kNEliteTarget, 0);
            set_value(p, kNEliteClock, 0);
            set_value(p, kNEliteBallReleased, 0);
            set_value(p, kNEliteState, kEliteStateShoot + random(kAttackKinds));
        });
        // The facing is settled here for the whole attack; the shot and the baton read
        // kNpcDirection and do not turn again.
        set_value(body, kNpcDirection, side_of_player(frames, body));
        mark_elite_baton(frames, body);
    });
}

// The side comes from the sign of the picture's scaled width, negative when mirrored, and not from
// the body's direction. The speed carries the same sign: 800 or -800.
void fire_elite_shot(Frames& frames, const Sprite& p) {
    Sprite& shot = spawn_at(frames, create_NPC, p.get_image_point_x(0), p.get_image_point_y(0), kLayerSprites);
    apply_values(shot, kShotValues);
    set_string(shot, kNpcStrData, kShotData);
    set_value(shot, kNpcDirection, sign_of(p.get_scaled_width()));
    set_value(shot, kNpcSpeed, value(shot, kNpcDirection) * kShotSpeed);
}

void run_elite_shoot(Frames& frames, Sprite& body) {
    const double d = value(body, kNpcDirection);
    for_pictures(frames, 0, [](Sprite& p) {
        restart_animation(p, "Shoot");
        p.force_frame(1);
    });
    grow_clock(frames);
    // Runs once per shot: the clock enters at 30 or more and is set to 40, outside the window,
    // before the effects are spawned.
    with_pictures(frames, clock_in(kShotFrom, kShotFired), [&] {
        each_picture(frames, [](Sprite& p) {
            p.resume_animation();
            p.set_animation_speed(kShotAnimationSpeed);
            set_value(p, kNEliteClock, kShotFired);
        });
        const Sprite& p = first_picture(frames);
        call_play_sound_on_channel_all_npc_n_elite(frames, kShotSound, kShotSoundRate, p.get_x(), kShotSoundVolume,
                                                   kShotChannel);
        const double x = p.get_image_point_x(0);
        const double y = p.get_image_point_y(0);
        spawn(frames, x, y, "AnimFrame,12,Width*,0.5,Height*,0.5,#SubOpacity,300,#Opacity,150");
        // With d = 1 the puffs go at 0, 45 and -45 degrees; with d = -1 at 180, 135 and 225, the
        // mirror image.
        for (double spread : {90.0, 45.0, 135.0}) {
            spawn(frames, x, y, "Animation,Smoke 1,#MoveSpeed,150,#MoveDir," + number(90 - spread * d));
        }
        fire_elite_shot(frames, p);
    });
    // The frame stays at 6 or above from here on, so the clock test is what keeps this from
    // repeating: the jump to 150 makes it false.
    with_pictures(frames, [](const Sprite& p) { return value(p, kNEliteClock) < kHeld && p.get_frame() >= kShotHoldFrame; },
                  [&] {
                      each_picture(frames, [](Sprite& p) {
                          p.force_frame(kShotHoldFrame);
                          p.resume_animation();
                          set_value(p, kNEliteClock, kHeld);
                      });
                  });
    resume_when_held_long(frames);
    with_pictures(frames, frame_from(kShotEndFrame), [&] { back_to(frames, body, kEliteStateChase, kEliteWeaknesses); });
}

// The counter goes up first because frame 5 can last several ticks, and releasing in
// run_elite_baton accepts only a count of 0. With d = -1 the ball starts 60 pixels to the left and
// moves at 180 degrees; with d = 1 it starts to the right and moves at 0.
void release_elite_ball(Frames& frames, double d) {
    each_picture(frames, [](Sprite& p) { add_value(p, kNEliteBallReleased, 1); });
    elite_sound(frames, kReleaseSound, kReleaseSoundRate, kBatonSoundVolume);
    const Sprite& p = first_picture(frames);
    const double y = p.get_y() - kEffectsAbove;
    const double ahead = p.get_x() + kBallAhead * d;
    spawn(frames, p.get_x(), y, "AnimFrame,7,Back,Width*,0.8,Height*,0.8,#Resize,-2500");
    spawn(frames, ahead, y,
          "#Type,41,#Variable5,180,Animation,Elite Ball,#MoveSpeed,400,#SlowDown,200,#MoveDir," + number(90 - 90 * d));
    spawn(frames, ahead, y,
          "Animation,Default2,AnimFrame,32,Width*," + number(d) + ",Angle," + number(-90 * d) + ",#Angle," +
              number(300 * d) + ",#Opacity,150,#SubOpacity,350");
}

void run_elite_baton(Frames& frames, Sprite& body) {
    const double d = value(body, kNpcDirection);
    with_pictures(frames, value_equals(kNEliteClock, 0), [&] {
        each_picture(frames, [](Sprite& p) {
            restart_animation(p, "Baton");
            p.force_frame(kChargeFrame);
        });
        elite_sound(frames, kChargeSound, kChargeSoundRate, kBatonSoundVolume);
        const Sprite& p = first_picture(frames);
        spawn(frames, p.get_x(), p.get_y() - kEffectsAbove,
              "AnimFrame,7,#Opacity,600,#SubOpacity,2600,Back,Filter,16537599,Width*,0.2,Height*,0.2,#Resize,2500");
    });
    // run_elite_attacks feeds the effect clock before this test. A spark subtracts 6 instead of
    // clearing it, so the remainder counts toward the next: 6.5 leaves 0.5.
    const auto sparking = [](const Sprite& p) {
        return p.get_frame() == kChargeFrame && value(p, kNEliteEffectClock) >= kSparkCost;
    };
    with_pictures(frames, sparking, [&] {
        each_picture(frames, [](Sprite& p) { add_value(p, kNEliteEffectClock, -kSparkCost); });
        const Sprite& p = first_picture(frames);
        spawn(frames, p.get_x(), p.get_y() - kEffectsAbove,
              "AnimFrame,12,#MoveDir," + number(random(360)) +
                  ",#MoveSpeed,1000,#SlowDown,2500,#Variable,1,#Resize,-100,Back,Filter,16537599,Width*,0.2,"
                  "Height*,0.2");
    });
    grow_clock(frames);
    // One picture inside the 15 to 25 window is enough. The flag goes to once() on every tick,
    // also when false, and the flash is placed on the body, not on a picture.
    bool flashing = false;
    each_picture(frames, [&](const Sprite& p) { flashing |= clock_in(kFlashFrom, kFlashUntil)(p); });
    if (once(frames, LevelMarker::kEliteBatonFlash, flashing)) {
        call_spawn_explosion_all_npc_n_elite(frames, body.get_x(), body.get_y() - kFlashAbove);
    }
    with_pictures(frames, clock_in(kSwingFrom, kSwung), [&] {
        each_picture(frames, [](Sprite& p) {
            p.resume_animation();
            set_value(p, kNEliteClock, kSwung);
        });
    });
    // Unlike the shot, nothing resumes the animation here; resume_when_held_long does so when the
    // clock has gone from 150 to 200.
    with_pictures(frames, [](const Sprite& p) { return value(p, kNEliteClock) < kHeld && p.get_frame() >= kBatonHoldFrame; },
                  [&] {
                      each_picture(frames, [](Sprite& p) {
                          p.force_frame(kBatonHoldFrame);
                          set_value(p, kNEliteClock, kHeld);
                      });
                  });
    const auto releasing = [](const Sprite& p) {
        return p.get_frame() == kReleaseFrame && value(p, kNEliteBallReleased) == 0;
    };
    with_pictures(frames, releasing, [&] { release_elite_ball(frames, d); });
    resume_when_held_long(frames);
    with_pictures(frames, frame_from(kBatonEndFrame), [&] {
        // The effect clock keeps growing after the charge frame, when no sparks use it up. Left as
        // it is, the next baton would spark every tick until the surplus was spent, and the slide,
        // which shares the clock, would smoke the same way.
        each_picture(frames, [](Sprite& p) { set_value(p, kNEliteEffectClock, 0); });
        back_to(frames, body, kEliteStateChase, kEliteWeaknesses);
    });
}

// The opening block must come before the speed test further down: it sets the 1100, and a body
// that was standing still would otherwise count as stopped and get up at once.
void run_elite_slide(Frames& frames, Sprite& body) {
    with_pictures(frames, value_equals(kNEliteClock, 0), [&] {
        set_value(body, kNpcDecelerate, kSlideBrake);
        set_value(body, kNpcDirection, side_of_player(frames, body));
        set_value(body, kNpcSpeed, value(body, kNpcDirection) * kSlideSpeed);
        each_picture(frames, [](Sprite& p) { restart_animation(p, "Slide"); });
        elite_sound(frames, kSlideSound, kSlideSoundRate, kSlideSoundVolume);
    });
    grow_clock(frames);
    // The test is against 0, not 8, so smoke appears on the first tick. With steps of 1 the clock
    // goes 0, 1, then -7 after the puff, and the next puff comes seven ticks later.
    with_pictures(frames, [](const Sprite& p) { return value(p, kNEliteEffectClock) >= 0; }, [&] {
        each_picture(frames, [](Sprite& p) { add_value(p, kNEliteEffectClock, -kSmokeCost); });
        const Sprite& p = first_picture(frames);
        spawn(frames, p.get_x(), p.get_y(), "Animation,Smoke 1,#MoveDir,-90,#MoveSpeed,100");
    });
    const auto sliding = [](const Sprite& p) { return value(p, kNEliteClock) < kGettingUp; };
    // Frame 5 is sent back to 3 while sliding. Once the clock holds kGettingUp this no longer
    // applies, and the same frame 5 can run on to the end.
    with_pictures(frames, [&](const Sprite& p) { return sliding(p) && p.get_frame() >= kSlideLoopEnd; }, [&] {
        each_picture(frames, [](Sprite& p) {
            p.force_frame(kSlideLoopFrom);
            p.resume_animation();
        });
    });
    // The speed is negative when sliding left, hence the absolute value.
    if (std::abs(value(body, kNpcSpeed)) <= kSlideStopped) {
        with_pictures(frames, sliding, [&] {
            each_picture(frames, [](Sprite& p) {
                set_value(p, kNEliteClock, kGettingUp);
                p.force_frame(kGetUpFrame);
                p.resume_animation();
            });
        });
    }
    // A nonzero kNpcAir breaks the slide off at whatever frame it is in and leads to the chase; a
    // slide that plays to its end leads to the ready state through the block below.
    if (value(body, kNpcAir) != 0) back_to(frames, body, kEliteStateChase, kAfterSlideWeaknesses);
    with_pictures(frames, frame_from(kSlideEndFrame), [&] {
        each_picture(frames, [](Sprite& p) { set_value(p, kNEliteEffectClock, 0); });
        back_to(frames, body, kEliteStateReady, kAfterSlideWeaknesses);
    });
}

}  // namespace elite_attacks_cpp

// The ready state is handled first, so an attack drawn there can start in the same tick. The
// weaknesses are written again every tick, and before the attack runs, so that those back_to sets
// at its end are not overwritten. Pictures in the chase match none of the four states and are left
// alone.
void run_elite_attacks(Frames& frames, Sprite& body) {
    using namespace elite_attacks_cpp;
    with_state(frames, [](double d) { return d == kEliteStateReady; }, [&] {
        each_picture(frames, [](Sprite& p) { add_value(p, kNEliteTarget, sixtieths()); });
        run_elite_ready(frames, body);
    });
    with_state(frames, [](double d) { return d == kEliteStateShoot; }, [&] {
        set_string(body, kNpcStrWeaknesses, kAttackWeaknesses);
        run_elite_shoot(frames, body);
    });
    with_state(frames, [](double d) { return d == kEliteStateBaton; }, [&] {
        set_string(body, kNpcStrWeaknesses, kAttackWeaknesses);
        each_picture(frames, [](Sprite& p) { add_value(p, kNEliteEffectClock, sixtieths()); });
        run_elite_baton(frames, body);
    });
    with_state(frames, [](double d) { return d == kEliteStateSlide; }, [&] {
        set_string(body, kNpcStrWeaknesses, kSlideWeaknesses);
        each_picture(frames, [](Sprite& p) { add_value(p, kNEliteEffectClock, sixtieths()); });
        run_elite_slide(frames, body);
    });
}
