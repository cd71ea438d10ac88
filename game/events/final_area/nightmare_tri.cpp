// The nightmare's third dream: the tri, a three-faced figure that fades in
// over its place, bobs there and attacks in cycles with columns of red
// pillars rising from the floor: a side attack (one column sweeps across
// toward and past the middle) or a front attack (two mirrored columns close
// in on the middle). Royal's score slows its wind-up and sweep and thins
// its volleys; from 4 on it only attacks from the side, from 6 on not at
// all, and it sheds petals.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/final_area/nightmare_host.h"

namespace nightmare_tri_cpp {

constexpr double kSideOnlyScore = 4;
constexpr double kTameScore = 6;

// At this rate one bob up and down takes 3.6 seconds.
constexpr double kBobRate = 100;  // degrees per second
constexpr double kBobHeight = 8;
// The attack clock: the wind-up to 150, the choice, the pose at 200,
// volleys from 270, the release at 1000 and the reset at 1050.
constexpr double kWindUpBase = 50;
constexpr double kWindUpPerScore = 10;
constexpr double kAttackChoice = 150;
constexpr double kPose = 200;
constexpr double kVolleysFrom = 270;
// Normally reached by a jump: at score 0 the sweep from 480 to -300 takes 2.6 seconds, about 156
// ticks after 270, and update_tri_volley then sets the clock here.
constexpr double kRelease = 1000;
constexpr double kReset = 1050;
constexpr double kResetPerScore = 10;
constexpr double kResetBase = -150;
// The attack kinds (value 30).
constexpr double kNoAttack = 0;
constexpr double kFrontAttack = -1;
constexpr double kSideAttack = 1;
constexpr int kPoseFrame = 4;
constexpr int kTurnedBackFrame = 7;
constexpr float kPoseSpeed = 8;
// The columns start 480 pixels out and sweep in by 300 - 20 x score per
// second until 50 x score - 300; the front columns hold their fire while
// within 48 pixels of the middle.
constexpr double kSpreadStart = 480;
constexpr double kSweepBase = 300;
constexpr double kSweepPerScore = 20;
// A higher score ends the sweep sooner past the middle: at -300 for score 0, at -150 for score 3
// and at -50 for score 5.
constexpr double kSweepEndPerScore = 50;
constexpr double kSweepEndBase = -300;
constexpr double kMeetingReach = 48;
constexpr double kVolleyGapBase = 8;
constexpr double kVolleyGapPerScore = 2;

constexpr double kPillarY = 1368;
constexpr double kPillarSpeed = 600;
constexpr double kPillarRising = 2;
constexpr double kPillarHeading = -90;
constexpr int kPillarSound = 85;
constexpr int kPillarChannel = 41;
constexpr int kWindUpSound = 89;
constexpr const char* kPillarPuff =
    "Animation,Red Puff,Width*,2,Height*,2,AnimSpeed,18,#MoveDir,-90,#MoveSpeed,600";
constexpr const char* kPillarRing = "Animation,Redshot,AnimFrame,1,Width*,2,Height*,2,#Resize,-700,Filter,255";
constexpr const char* kPillarFlash = "AnimFrame,12,#Variable,1,Width*,0.7,Height*,0.7,#Life,1,#Death,5";

double royal(Frames& frames) { return companion_score(frames, kRoyalChoiceScore); }
// The low end is included and the high end is not, so setting the clock to the high end leaves the
// window.
auto attack_clock_in(double low, double high) {
    return [low, high](const FrameObject& s) {
        return value(s, kObject221AttackClock) >= low && value(s, kObject221AttackClock) < high;
    };
}
auto attack_clock_from(double low) {
    return [low](const FrameObject& s) { return value(s, kObject221AttackClock) >= low; };
}
// Matches from the moment an animation reaches the pose until an attack kind is set, which the
// callers do inside the same block, so each pose starts its attack once.
auto posed_without_attack(const char* animation) {
    return [animation](const Sprite& s) {
        return s.is_animation(animation) && s.get_frame() >= kPoseFrame && value(s, kObject221TriAttack) == kNoAttack;
    };
}

void play_tri(Sprite& shadow, const char* animation) { play_from_start(shadow, animation, kPoseSpeed); }

void update_tri_fade_in(Frames& frames) {
    shrink_into_view(frames);
    // The state changes as soon as the figure has arrived. update_dream_tri tests for the active
    // state later in the same tick, so the attack clock starts without a gap.
    on_shadows(frames, arrived_in_view, [&] {
        each_shadow(frames, [](Sprite& s) {
            settle_in_view(s);
            set_value(s, kObject221DreamState, kTriActive);
        });
    });
}

void bob_tri(Frames& frames, Sprite& npc) {
    on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221BobAngle) >= 360; },
               [&] { each_shadow(frames, [](Sprite& s) { add_value(s, kObject221BobAngle, -360); }); });
    const Sprite& shadow = shadow_sprite(frames);
    // The angle swings the height 8 pixels around the target: 90 degrees is 8 below it, 270 is 8
    // above.
    const double y = sin_degrees(value(shadow, kObject221BobAngle)) * kBobHeight + value(shadow, kObject221TargetY);
    // Both the stored height and the sprite's own are written so that the two agree.
    set_value(npc, kNpcY, y);
    npc.set_y(y);
    set_value(npc, kNpcEnabled, 0);
}

// Toward the player: the sign of the way from the host to the controller.
void face_player(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcDirection, sign_of(player_pixel_x(frames) - npc.get_x()));
}

// The counter is drawn in update_tri_attack from score + 2 numbers, and 0 alone means the front
// attack: a chance of 1 in 2 at score 0 and 1 in 5 at score 3.
void choose_tri_attack_by_roll(Frames& frames, Sprite& npc) {
    if (global(frames, kGlobalCounter) != 0) {
        // The direction set here stays for the whole attack, and fire_tri_volley places the column
        // by it, so the column starts on the player's side.
        face_player(frames, npc);
        each_shadow(frames, [](Sprite& s) { play_tri(s, "Tri Turn"); });
    } else {
        each_shadow(frames, [](Sprite& s) { play_tri(s, "Tri Front"); });
    }
}

void choose_tri_attack(Frames& frames, Sprite& npc) {
    if (royal(frames) < kSideOnlyScore) {
        choose_tri_attack_by_roll(frames, npc);
        return;
    }
    face_player(frames, npc);
    each_shadow(frames, [](Sprite& s) { play_tri(s, "Tri Turn"); });
}

// A pillar rising off the floor at x, with its sound and its burst.
void fire_tri_pillar(Frames& frames, double x) {
    Sprite& pillar = spawn_red_shot(frames, x, kPillarY, -1);
    set_value(pillar, kEffectsSlowDown, 1);
    set_value(pillar, kEffectsVariable7, kPillarSpeed);
    set_value(pillar, kEffectsVariable3, kPillarRising);
    // Negative 90 degrees points up, as y grows downward.
    set_value(pillar, kEffectsVariable, kPillarHeading);
    set_value(pillar, kEffectsVariable8, kPillarHeading);
    set_value(pillar, kEffectsVariable9, kPillarRising);
    pillar.set_collision_mode(1);
    call_play_sound_on_channel_all_npc_object221(frames, kPillarSound, 0.8, 0, -1, kPillarChannel + 1);
    for (const char* burst : {kPillarPuff, kPillarRing, kPillarFlash}) {
        call_spawn_effects_n_all_npc_object221(frames, kLayerSprites, pillar.get_x(), pillar.get_y(), burst);
    }
}

// The columns meet: the front columns hold their fire near the middle. The
// mark is global value 11, which the player's landing clears every tick.
void check_tri_columns_meet(Frames& frames) {
    // The spread runs on below zero, so the two columns cross during the pause and fire again on
    // opposite sides once they are 48 pixels past the middle.
    on_shadows(frames, [](const FrameObject& s) {
        return value(s, kObject221TriAttack) == kFrontAttack &&
               in_range(value(s, kObject221Spread), -kMeetingReach, kMeetingReach);
    }, [&] { set_global(frames, kGlobalScratch11, 1); });
}

// One pillar, or a mirrored pair in the front attack.
void fire_tri_volley(Frames& frames, const Sprite& npc) {
    set_global(frames, kGlobalScratch3, 1);
    on_shadows(frames, value_equals(kObject221TriAttack, kFrontAttack), [&] {
        set_global(frames, kGlobalScratch3, 2);
        check_tri_columns_meet(frames);
    });
    set_global(frames, kGlobalScratch7, 1);
    const double count = global(frames, kGlobalScratch3);
    for (int n = 0; n < count; ++n) {
        // Tested before the first pillar, so at the meeting neither of the pair is fired.
        if (global(frames, kGlobalScratch11) != 0) return;
        const double spread = value(shadow_sprite(frames), kObject221Spread);
        const double x = value(npc, kNpcDirection) * spread * global(frames, kGlobalScratch7) +
                         global(frames, kGlobalPlayWidth) * 0.5;
        fire_tri_pillar(frames, double_to_int(x));
        // Flipping the sign mirrors the next pillar to the other side of the middle.
        set_global(frames, kGlobalScratch7, -global(frames, kGlobalScratch7));
    }
}

// The pose was held by a speed of 0. Setting the speed again lets the animation play on from the
// pose frame, which is how the figure gets to the turn back in update_tri_attack.
void end_tri_attack_pose(Frames& frames) {
    on_shadows(frames, [](const Sprite& s) { return s.is_animation("Tri Front") || s.is_animation("Tri Side"); },
               [&] {
                   each_shadow(frames, [](Sprite& s) {
                       s.force_frame(kPoseFrame);
                       s.set_animation_speed(kPoseSpeed);
                       s.resume_animation();
                   });
               });
}

void update_tri_volley(Frames& frames, const Sprite& npc) {
    const double score = royal(frames);
    on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221VolleyClock) >= 0; }, [&] {
        each_shadow(frames, [&](Sprite& s) {
            // The gap is taken off rather than the clock set to zero, so ticks left over count
            // toward the next volley. It is 8 ticks at score 0 and 14 at score 3.
            add_value(s, kObject221VolleyClock, -(kVolleyGapPerScore * score + kVolleyGapBase));
        });
        fire_tri_volley(frames, npc);
    });
    const double sweep_end = kSweepEndPerScore * score + kSweepEndBase;
    // Ending by spread and not by time keeps the sweep's reach the same at any frame rate. The
    // jump to kRelease closes the volley window.
    on_shadows(frames, [&](const FrameObject& s) { return value(s, kObject221Spread) <= sweep_end; }, [&] {
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221AttackClock, kRelease); });
        end_tri_attack_pose(frames);
    });
}

// Runs from clock 150 on, and its blocks are in the order of the attack. A block that moves the
// clock or sets the attack can let a later one act on the same tick.
void update_tri_attack(Frames& frames, Sprite& npc) {
    const double score = royal(frames);
    on_shadows(frames, attack_clock_in(kAttackChoice, kPose), [&] {
        // Jumping to 200 takes the figure out of the window, so the flash, the sound and the roll
        // happen once per attack.
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221AttackClock, kPose); });
        call_play_sound_all_npc_object221(frames, kWindUpSound, 1.55, npc.get_x(), -3);
        call_spawn_effects_all_npc_object221(frames, kFrontLayerName, npc.get_x(), npc.get_y() - 64, kWindUpFlash);
        // The roll has to come before choose_tri_attack, which reads it. From score 4 on it is
        // drawn but not used.
        set_global(frames, kGlobalCounter, random(double_to_int(score + 2)));
        choose_tri_attack(frames, npc);
    });
    on_shadows(frames, posed_without_attack("Tri Front"), [&] {
        each_shadow(frames, [](Sprite& s) {
            // Setting the kind is what arms the volleys; until the pose is reached the block for
            // clock 270 on passes this figure by.
            set_value(s, kObject221TriAttack, kFrontAttack);
            s.force_frame(kPoseFrame);
            s.set_animation_speed(0);
            set_value(s, kObject221Spread, kSpreadStart);
        });
    });
    on_shadows(frames, posed_without_attack("Tri Turn"), [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221TriAttack, kSideAttack);
            set_value(s, kObject221Spread, kSpreadStart);
            // The side attack changes animation in mid-course: the turn ends at its frame 4, and
            // the side pose then plays from its start up to the hold below.
            s.set_animation("Tri Side");
            s.restart_animation();
        });
    });
    on_shadows(frames, [](const Sprite& s) {
        // The clock test lets go at kRelease; without it this block would stop the animation again
        // right after end_tri_attack_pose had set it going.
        return s.is_animation("Tri Side") && s.get_frame() >= kPoseFrame && value(s, kObject221AttackClock) < kRelease;
    }, [&] {
        each_shadow(frames, [](Sprite& s) {
            s.force_frame(kPoseFrame);
            s.set_animation_speed(0);
        });
    });
    on_shadows(frames, [](const FrameObject& s) {
        const double attack = value(s, kObject221TriAttack);
        return attack_clock_in(kVolleysFrom, kRelease)(s) && (attack == kFrontAttack || attack == kSideAttack);
    }, [&] {
        // In pixels for this tick: at score 3 the sweep is 240 a second, or 4 a tick at 60 frames
        // a second.
        const double sweep = (kSweepBase - kSweepPerScore * score) * frame_delta;
        each_shadow(frames, [&](Sprite& s) {
            add_value(s, kObject221VolleyClock, sixtieths());
            add_value(s, kObject221Spread, -sweep);
        });
        update_tri_volley(frames, npc);
    });
    on_shadows(frames, attack_clock_from(kRelease), [&] {
        on_shadows(frames, [](const Sprite& s) { return s.is_animation("Tri Side") && s.get_frame() >= kTurnedBackFrame; },
                   [&] {
                       each_shadow(frames, [](Sprite& s) {
                           // The turn is taken up at the frame where it gave way to the side pose,
                           // and plays out from there.
                           hold_at(s, "Tri Turn", kPoseFrame);
                           s.resume_animation();
                       });
                   });
    });
    on_shadows(frames, attack_clock_from(kReset), [&] {
        each_shadow(frames, [&](Sprite& s) {
            // Starting below zero gives the pause between attacks: score 0 begins at -150 and
            // score 5 at -100, with the slower wind-up more than making up for the shorter way.
            set_value(s, kObject221AttackClock, kResetPerScore * score + kResetBase);
            set_value(s, kObject221VolleyClock, 0);
            set_value(s, kObject221Spread, 0);
            // Has to be cleared, or posed_without_attack would not match in the next cycle and no
            // new attack would start.
            set_value(s, kObject221TriAttack, kNoAttack);
        });
    });
}

void update_tri_windup(Frames& frames, Sprite& npc) {
    const double score = royal(frames);
    if (score < kTameScore) {
        // The extra speed ends at 150; from there the clock runs on plain ticks, so the timing of
        // pose and release does not depend on the score.
        on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221AttackClock) < kAttackChoice; }, [&] {
            each_shadow(frames, [&](Sprite& s) {
                add_value(s, kObject221AttackClock, (kWindUpBase - kWindUpPerScore * score) * frame_delta);
            });
        });
    }
    on_shadows(frames, attack_clock_from(kAttackChoice), [&] { update_tri_attack(frames, npc); });
}

}  // namespace nightmare_tri_cpp

// The fade-in comes first, then the bob, then the attack, so that the attack works with the host's
// height of this tick.
void update_dream_tri(Frames& frames, Sprite& npc) {
    using namespace nightmare_tri_cpp;
    on_shadows(frames, in_dream_state(kDreamStart), [&] {
        each_shadow(frames, [](Sprite& s) { add_value(s, kObject221Clock, sixtieths()); });
        update_tri_fade_in(frames);
    });
    if (royal(frames) >= kTameScore) {
        on_shadows(frames, not_in_dream_state(kDreamDefeat), [&] { spawn_good_petals(frames); });
    }
    // Compares the state by its number, so the bob runs in the start state and in any state
    // numbered above it.
    on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221DreamState) >= kDreamStart; }, [&] {
        each_shadow(frames, [](Sprite& s) { add_value(s, kObject221BobAngle, kBobRate * frame_delta); });
        bob_tri(frames, npc);
    });
    if (royal(frames) < kTameScore) {
        on_shadows(frames, in_dream_state(kTriActive), [&] {
            each_shadow(frames, [](Sprite& s) { add_value(s, kObject221AttackClock, sixtieths()); });
            update_tri_windup(frames, npc);
        });
    }
    if (both_stalks_full(frames)) {
        // Leaves out a dream already in defeat, so that it is not ended a second time while the
        // stalks stay full.
        on_shadows(frames, not_in_dream_state(kDreamDefeat), [&] { end_dream(frames); });
    }
}
