// The city boss's ball: the creature's pieces gather at its main point,
// pop, fall to the floor, roll across the arena (the player's hits push it
// back), leap up and gather again, and the creature re-forms where the ball
// is and hops. The phase is the clock "mo_ball2"; "mo_ball3" is the pulse
// angle while gathering and the speed otherwise.
#include <string>

#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/tick.h"

namespace mother_ball_cpp {

// The phases by the clock: gather below 200, fall to 500, roll to 800,
// leap from 800 (900 once started) to 1000; the second gather starts the
// clock again from 1.
constexpr double kFallAt = 200;
constexpr double kRollAt = 500;
constexpr double kLeapAt = 800;
constexpr double kLeapStarted = 900;
constexpr double kLeapTo = 1000;
constexpr double kPhasesEnd = 2000;
constexpr double kSecondGatherAt = 1;

constexpr double kPulseStart = 10;
constexpr double kPulseSpeed = 300;
constexpr double kCutscenePulseBrake = 200;
constexpr double kPopAt = 190;
constexpr double kPulseSize = 2;
constexpr double kPieceSpin = 800;
constexpr double kPopSpeed = -800;
constexpr double kGravity = 4500;
constexpr double kTumble = 900;
constexpr double kRestAboveGround = 200;
constexpr double kLandedBackward = -300;
constexpr double kRollAcceleration = 1000;
constexpr double kRollTop = 600;
constexpr double kRollSpin = 0.35;
constexpr double kRollSoundEvery = 0.25;
// The ball leaps back once this far past an arena limit.
constexpr double kRollOut = 400 + 640;
constexpr double kLeapSpeed = -1200;
// Still negative, so the ball is rising slowly when the second gather begins and hasn't started to
// fall.
constexpr double kApexSpeed = -100;
constexpr double kContactReach = 240;
constexpr double kContactDamage = 10;

// The pushes: a player's hit box this near, a bomb or a launcher's shot
// this near; the cooldown in ticks; the most the ball rolls back.
constexpr double kHitReach = 220;
constexpr double kShotReach = 200;
constexpr double kLightPush = -600;
constexpr double kHeavyPush = -2000;
constexpr double kPushCooldown = 15;
constexpr double kMostBack = -500;
constexpr double kBombLook = 2;  // a charge sprite drawing a bomb
constexpr double kPushShake = 3;
struct HitPush {
    double low, high;  // "damagetype"
    double push;
};
// Tested in this order, each on the hit boxes near the ball; a later match
// overwrites an earlier one.
constexpr HitPush kHitPushes[] = {
    {1, 1, kLightPush},
    {11, 11, kLightPush},
    {kDamageTypeElectric, kDamageTypeElectric, kHeavyPush},
    {kDamageTypeBlast, 6, kHeavyPush},
};

// The creature's hop out of the re-formed ball.
constexpr double kReformSpeed = 0.75;
constexpr double kReformProgress = 0.3;
constexpr double kReformHeight = 500;
constexpr const char* kReformFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,#SubOpacity,500";
constexpr int kBitsPerBurst = 3;

double boss_x(Frames& frames) { return mother_boss(frames).exact_x; }

void play_at_boss(Frames& frames, double sample, double ratio, double db) {
    call_play_sound_all_object69(frames, sample, ratio, boss_x(frames), db);
}

// Measured from the ball's point to the object's own position, not between their edges, so the
// reach has to include the size of both. A distance equal to the reach counts.
bool near_ball(Frames& frames, const FrameObject& o, double reach) {
    const Store w = working(frames);
    return point_distance(o.exact_x, o.exact_y, w.number(kMotherBallX), w.number(kMotherBallY)) <= reach;
}

// Overwrites the amount instead of adding to it. Several hits in one tick make one push, and the
// last one written decides its strength.
void push(Frames& frames, double amount) { set_global(frames, kGlobalCounter, amount); }

void push_by_hit_boxes(Frames& frames) {
    select_where(
        frames, kRandomsList,
        [&frames](const FrameObject& box) {
            return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue2) > 0 &&
                   value(box, kRandomsValue3) <= kHitAll && near_ball(frames, box, kHitReach);
        },
        [&] {
            for (const HitPush& rule : kHitPushes) {
                narrow(
                    frames, kRandomsList,
                    [&rule](const FrameObject& box) {
                        return in_range(value(box, kRandomsDamageType), rule.low, rule.high);
                    },
                    [&] { push(frames, rule.push); });
            }
        });
}

// A bomb (a charge sprite of the bomb's look) still on its fuse: it goes
// off at once.
void push_by_bombs(Frames& frames) {
    select_each_where(
        frames, kChargeList,
        [&frames](const FrameObject& bomb) {
            // The fuse must still be running, so a bomb whose fuse is set to 0 below can't push
            // the ball a second time.
            return value(bomb, kBombSpriteLook) == kBombLook && value(bomb, kChargeFuse) > 0 && near_ball(frames, bomb, kShotReach);
        },
        [&frames](Sprite& bomb) {
            push(frames, kHeavyPush);
            set_value(bomb, kChargeFuse, 0);
        });
}

// The launcher's shots: an aimed shot pushes lightly; a charged bomb pushes
// hard, ending when lit and fizzling while it glides.
void push_by_shots(Frames& frames) {
    select_where(
        frames, kObject142List,
        [&frames](const FrameObject& shot) { return near_ball(frames, shot, kShotReach) && value(shot, kObject142Life) > 0; },
        [&] {
            call_play_sound_all_object69_object142(frames, 20, 1.2, first_sprite(frames, kNpcList).exact_x, -2);
            narrow(frames, kObject142List, [](const FrameObject& shot) { return value(shot, kObject142Type) >= kAimedShot; },
                   [&] { push(frames, kLightPush); });
            // Written after the light push, so where both kinds of shot are near the ball in one
            // tick the heavy push is the one that counts.
            narrow(frames, kObject142List, value_equals(kObject142Type, kPiercingShot), [&] {
                narrow_each(
                    frames, kObject142List,
                    [](const FrameObject& bomb) { return value(bomb, kObject142BombState) > kBombGliding; },
                    [&frames](Sprite& bomb) {
                        push(frames, kHeavyPush);
                        set_value(bomb, kObject142Life, 0);
                    });
                narrow_each(frames, kObject142List, value_equals(kObject142BombState, kBombGliding),
                            [&frames](Sprite& bomb) {
                                push(frames, kHeavyPush);
                                set_value(bomb, kObject142BombState, kBombFizzled);
                            });
            });
        });
}

}  // namespace mother_ball_cpp

void run_mother_ball(Frames& frames) {
    using namespace mother_ball_cpp;
    const Store w = working(frames);
    auto clock = [&w] { return w.number(kMotherBall2); };
    // Runs at the start of the first gather. The ball's position is taken from the creature's main
    // point before the bits are spawned, because they appear at that position. The second gather
    // starts the clock at 1 and so skips this.
    if (clock() == 0) {
        w.set(kMotherBall3, kPulseStart);
        w.set(kMotherBallX, w.number(kMotherMainX));
        w.set(kMotherBallY, w.number(kMotherMainY));
        w.set(kMotherBallAngle, random(360));
        shake_camera(frames, 10);
        play_at_boss(frames, 29, 0.75, -5);
        spawn_mother_ball_bits(frames);
    }
    if (clock() < kFallAt) {
        w.add(kMotherBall3, kPulseSpeed * frame_delta);
        each_selected(frames.list(kPartList), [](Sprite& piece) { add_value(piece, kRigAngleOffsetK, kPieceSpin * frame_delta); });
        pulse_mother_ball(frames);
    }
    // Advances after the gather step, so a pop that has just set the clock to 200 goes on to the
    // fall check in this same tick.
    w.add(kMotherBall2, sixtieths());
    if (frames.list(kEffectsList).instance_count() > 0 &&
        point_distance(player_x(frames), player_centre_y(frames), w.number(kMotherBallX), w.number(kMotherBallY)) <=
            kContactReach) {
        hit_player(frames, kContactDamage);
    }
    // The clock is read again at each phase check. A landing sets it to 500 and a finished roll to
    // 800, and the next phase then begins in the same tick without a pause.
    if (clock() >= kFallAt && clock() < kRollAt) {
        w.add(kMotherBall3, kGravity * frame_delta);
        drop_mother_ball(frames);
    }
    // Without leaving the arena the roll lasts 300 units of the clock and then turns into the leap
    // by itself. From rest, the acceleration of 1000 reaches the top speed of 600 in 0.6 seconds.
    if (clock() >= kRollAt && clock() < kLeapAt) {
        w.add(kMotherBall3, kRollAcceleration * frame_delta);
        // Carries the creature's main point along with the ball horizontally. It is copied before
        // roll_mother_ball moves the ball, so it trails by one tick.
        w.set(kMotherMainX, w.number(kMotherBallX));
        roll_mother_ball(frames);
    }
    if (clock() >= kLeapAt && clock() < kPhasesEnd) leap_mother_ball(frames);
}

void spawn_mother_ball_bits(Frames& frames) {
    using namespace mother_ball_cpp;
    const Store w = working(frames);
    for (int i = 0; i < kBitsPerBurst; ++i) {
        const int angle = random(400) - 200;
        const int speed = random(600) - 300;
        const int direction = random(360);
        call_spawn_effects_all_object69(frames, kSpritesLayerName, w.number(kMotherBallX), w.number(kMotherBallY),
                                        "Animation,Default2,AnimFrame,107,#Opacity,100,#SubOpacity,300,#MoveDir," +
                                            std::to_string(direction) + ",#Resize,-150,#MoveSpeed," +
                                            std::to_string(speed) + ",#Angle," + std::to_string(angle));
    }
}

void pulse_mother_ball(Frames& frames) {
    using namespace mother_ball_cpp;
    const Store w = working(frames);
    // run_mother_ball has already added 300 per second, so in a cutscene the angle gains 100 per
    // second. The way from 10 to 190 then takes 1.8 seconds instead of 0.6.
    if (player_in_cutscene(frames)) w.subtract(kMotherBall3, kCutscenePulseBrake * frame_delta);
    // Half a sine wave: about 0.35 at the starting angle of 10, the full 2 at 90, and 0 at 180.
    // From 190 on the size is set to 0 below, so the slightly negative value doesn't last.
    const double size = kPulseSize * sin_degrees(w.number(kMotherBall3));
    w.set(kMotherBallSizeX, size);
    w.set(kMotherBallSizeY, size);
    if (w.number(kMotherBall3) < kPopAt) return;
    // Undoes the spin that run_mother_ball has been adding to the pieces, so they leave the gather
    // at their plain angles.
    each_selected(frames.list(kPartList), [](Sprite& piece) { set_value(piece, kRigAngleOffsetK, 0); });
    shake_camera(frames, 10);
    w.set(kMotherBallSizeX, 0);
    w.set(kMotherBallSizeY, 0);
    play_at_boss(frames, 34, 0.85, -10);
    play_at_boss(frames, 90, 0.75, 0);
    pop_mother_ball(frames);
}

void pop_mother_ball(Frames& frames) {
    using namespace mother_ball_cpp;
    const Store w = working(frames);
    // The second variable tells the two pops apart: 0 sends the ball into its fall, while 1, set
    // at the end of the leap, re-forms the creature.
    if (w.number(kMotherAnimVar2) == 0) {
        // A negative speed points up. Against a gravity of 4500 the ball first rises about 70
        // pixels in 0.18 seconds and then drops.
        w.set(kMotherBall3, kPopSpeed);
        w.set(kMotherBall2, kFallAt);
    }
    if (w.number(kMotherAnimVar2) != 1) return;
    w.set(kMotherBall3, 0);
    w.set(kMotherBall2, 0);
    w.set(kMotherBall, 0);
    // The pieces stay hidden just until the hop state runs, as run_mother_animation makes the
    // parts visible on its ticks.
    each_selected(frames.list(kPartList), [](Sprite& piece) { piece.set_visible(false); });
    w.set(kMotherMainX, w.number(kMotherBallX));
    w.set(kMotherMainY, w.number(kMotherBallY));
    // The state and the jump values are written after the reset, so that it can't clear them and
    // the hop starts with the numbers given here.
    call_cityone_routine_all_object69(frames);
    w.set(kMotherAnimation, kMotherHop);
    w.set(kMotherJump1, kReformSpeed);
    w.set(kMotherJump2, kReformProgress);
    w.set(kMotherJumpHeight, kReformHeight);
    w.set(kMotherJumpWasY, w.number(kMotherGround) - kMotherHopEndAboveGround);
    const Sprite& origin = reference_object(frames);
    call_spawn_effects_all_object69(frames, kTopLayerName, origin.exact_x, origin.exact_y, kReformFlash);
    // The hop's target is the creature's own place, so it comes down where the ball re-formed. The
    // main point must already have been moved to the ball.
    w.set(kMotherJumpGoX, w.number(kMotherMainX));
    spawn_mother_ball_bits(frames);
}

void drop_mother_ball(Frames& frames) {
    using namespace mother_ball_cpp;
    const Store w = working(frames);
    w.add(kMotherBallY, w.number(kMotherBall3) * frame_delta);
    w.add(kMotherBallAngle, w.number(kMotherMainD) * kTumble * frame_delta);
    // Rest height is 200 above the ground line. The ball is set exactly there on landing, since
    // one tick's fall may carry it past.
    const double rest = w.number(kMotherGround) - kRestAboveGround;
    if (w.number(kMotherBallY) < rest) return;
    w.set(kMotherBallY, rest);
    w.set(kMotherBall2, kRollAt);
    w.set(kMotherBall3, 0);
    // Fixes the roll's direction once, at the landing. The player passing the ball later doesn't
    // turn it.
    w.set(kMotherMainD, sign_of(player_x(frames) - w.number(kMotherBallX)));
    shake_camera(frames, 15, 15);
    play_at_boss(frames, 23, 0.75, -5);
    // Landed right below the player: it rolls to the right, starting
    // backward.
    if (w.number(kMotherMainD) == 0) {
        // A direction of 0 would cancel both the travel and the spin in roll_mother_ball, and the
        // ball would stand still. With 1 and a speed of -300 it rolls left for about 0.3 seconds
        // before turning right.
        w.set(kMotherMainD, 1);
        w.set(kMotherBall3, kLandedBackward);
    }
}

void roll_mother_ball(Frames& frames) {
    using namespace mother_ball_cpp;
    const Store w = working(frames);
    if (every(frames, LevelTimer::kMotherBallRoll, kRollSoundEvery)) {
        call_play_sound_on_channel_all_object69(frames, 93, 0.75, w.number(kMotherBallX), -2, 2);
    }
    // Caps forward speed alone; the limit on rolling backward is kept in push_mother_ball, where
    // such speeds arise.
    if (w.number(kMotherBall3) >= kRollTop) w.set(kMotherBall3, kRollTop);
    const double facing = w.number(kMotherMainD);
    const double travel = w.number(kMotherBall3) * frame_delta;
    w.add(kMotherBallX, facing * travel);
    // The turn follows the distance rolled, so it slows, stops and reverses with the ball. At 600
    // pixels per second it is 210 degrees per second.
    w.add(kMotherBallAngle, facing * travel * kRollSpin);
    // While the cooldown entry exists no push is looked for, so bombs and shots near the ball
    // aren't used up either. The counter is cleared first because 0 means that nothing hit.
    if (!w.has(kMotherMultiHits)) {
        set_global(frames, kGlobalCounter, 0);
        push_mother_ball(frames);
    }
    if (w.number(kMotherBallX) > w.number(kMotherLimitR) + kRollOut ||
        w.number(kMotherBallX) < w.number(kMotherLimitL) - kRollOut) {
        w.set(kMotherBall2, kLeapAt);
    }
}

// The three sources write to the same counter in this order, so a later one replaces an earlier
// one: a bomb's -2000 followed by an aimed shot's -600 gives a light push.
void push_mother_ball(Frames& frames) {
    using namespace mother_ball_cpp;
    push_by_hit_boxes(frames);
    push_by_bombs(frames);
    push_by_shots(frames);
    const double amount = global(frames, kGlobalCounter);
    if (amount == 0) return;
    const Store w = working(frames);
    w.insert(kMotherMultiHits, kPushCooldown);
    // A light push brings a ball at its top speed of 600 to a stop. A heavy one would leave -1400,
    // which is held at -500 below; the roll's acceleration then turns it round after half a second
    // and about 125 pixels.
    w.add(kMotherBall3, amount);
    shake_camera(frames, kPushShake);
    if (w.number(kMotherBall3) < kMostBack) w.set(kMotherBall3, kMostBack);
}

void leap_mother_ball(Frames& frames) {
    using namespace mother_ball_cpp;
    const Store w = working(frames);
    // Moving the clock to 900 marks the leap as started, so the launch speed is set once and
    // gravity can work on it. The first tick goes straight on to the motion below.
    if (w.number(kMotherBall2) < kLeapStarted) {
        w.set(kMotherBall2, kLeapStarted);
        w.set(kMotherBall3, kLeapSpeed);
    }
    if (w.number(kMotherBall2) < kLeapStarted || w.number(kMotherBall2) >= kLeapTo) return;
    w.add(kMotherBall3, kGravity * frame_delta);
    w.add(kMotherBallAngle, w.number(kMotherMainD) * kTumble * frame_delta);
    w.add(kMotherBallY, w.number(kMotherBall3) * frame_delta);
    // From -1200 to -100 at 4500 takes about 0.24 seconds, in which the ball climbs roughly 160
    // pixels.
    if (w.number(kMotherBall3) < kApexSpeed) return;
    // Starting at 1 instead of 0 avoids the opening block of run_mother_ball, which would put the
    // ball back at the creature's main point. The pulse angle, sound and shake of that block are
    // therefore repeated here.
    w.set(kMotherBall2, kSecondGatherAt);
    w.set(kMotherBall3, kPulseStart);
    // Makes the coming pop re-form the creature instead of dropping the ball again.
    w.set(kMotherAnimVar2, 1);
    play_at_boss(frames, 29, 0.75, -5);
    shake_camera(frames, 10);
}
