// The concern's armoured grenadier (enemy type 35): it stands guard,
// turning now and then; seeing the player in front it raises the alarm,
// reaches out, walks at the player and stops now and then to launch a
// grenade; it turns to a player seen behind it and, having lost sight of
// the player for two seconds, goes back to guarding. Its body
// (N_HazardArmor) holds the state and sheds sparks.
#include <algorithm>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/events/stronghold_city/concern_enemies.h"
#include "runtime/random.h"

namespace grenadier_cpp {

using namespace concern_enemies;

// kNpcFindPlayer starts as asked; the states below only read it, spotting and turning on
// kFindPlayerSeen and counting lost sight on kFindPlayerAsked.
constexpr ValueSetting kSetUp[] = {
    {kNpcEnabled, 1},      {kNpcHealth, 80},       {kNpcMaxHealth, 80}, {kNpcMaxSpeed, 250},
    {kNpcDecelerate, 4000}, {kNpcDeathStyle, 1},   {kNpcVulnerable, 1}, {kNpcFindPlayer, kFindPlayerAsked},
    {kNpcQuads, 20},       {kNpcUsurper, 1},       {kNpcUsurperLive, 1},
};
// The shot timer starts up to 40 below zero, so the first aim at 90 comes after 90 to about 130
// ticks of advancing.
constexpr int kFirstShotSpread = 40;
constexpr double kWeakAngle = 3;

// The guard turns once its step timer reaches kGuardTurn, which then falls
// by kGuardTurnBack.
constexpr double kGuardTurn = 40;
// Taken off rather than set, so any overshoot is kept: a timer at 40 drops to -80 and needs 120
// ticks, two seconds, to turn him again.
constexpr double kGuardTurnBack = 120;
constexpr int kTurnEndFrame = 4;
// It spots a player in front within these distances of its middle.
constexpr double kSightHeight = 128;
constexpr double kSightReach = 960;
// The advance's step timer: the reach from kReach (held from kReachHeld),
// the walk from kWalk; back to kReach after turning toward the player.
constexpr double kReach = 30;
// Lies outside the range that starts the reach, so jumping here from 30 starts it once; ten ticks
// later the timer meets kWalk.
constexpr double kReachHeld = 60;
constexpr double kWalk = 70;
constexpr int kReachPoseFrame = 4;
// The reach is held at frame 4 until he has to turn; only then does it play on to this frame,
// which starts the turn itself.
constexpr int kReachEndFrame = 6;
constexpr double kLostSightTime = 120;
constexpr int kGiveUpFrame = 26;
// The shot timer: the aim from kAim (held at kAimHeld), the launch from
// kLaunch (held at kLaunchHeld), the advance again from kShotEnd up to
// kShotTimerTop; the next shot comes up to kNextShotSpread later.
constexpr double kAim = 90;
constexpr double kAimHeld = 100;
constexpr double kLaunch = 160;
constexpr double kLaunchHeld = 200;
constexpr double kShotEnd = 240;
constexpr double kShotTimerTop = 1000;
// After a shot the timer restarts between 0 and about -150, so the next aim is some 90 to 240
// ticks of running timer away.
constexpr int kNextShotSpread = 150;
constexpr int kShotPoseFrame = 4;
constexpr double kLaunchAhead = 64;
constexpr double kLaunchAbove = 56;
constexpr double kGrenadeSpeed = 800;
// A player standing less than this far below its top is on its head.
constexpr double kOnTop = 20;

constexpr story_steps::ArmorStep kSteps[] = {{5, 1.85, LevelMarker::kGrenadierStepFive},
                                             {10, 1.65, LevelMarker::kGrenadierStepTen}};

// Makes the body along with the enemy and ties it to the enemy's id. The state, step and timers
// live on the body, while direction, movement and sight stay on the enemy, so both are needed for
// the states to run.
void init_concern_grenadier(Frames& frames, Sprite& npc) {
    Sprite& body = spawn_at(frames, create_N_HazardArmor, npc.exact_x, npc.exact_y, kLayerSprites);
    set_value(body, kGrenadierBodyOwner, value(npc, kNpcId));
    set_value(body, kGrenadierShot, -random(kFirstShotSpread));
    body.move_behind(player_sprite(frames));
    apply_values(npc, kSetUp);
    size_enemy(npc, 60, 112);
    set_string(npc, kNpcStrWeaknesses, kWeaknessesDeflectAll);
}

// Its alarm and its turns.
void call_out(Frames& frames, const Sprite& npc, double ratio) {
    call_play_sound_all_npc_n_hazardarmor(frames, 82, ratio, npc.exact_x, -12);
}

double state_of(const Sprite& b) { return value(b, kGrenadierState); }
double step_of(const Sprite& b) { return value(b, kGrenadierStep); }
bool turning(const Sprite& b) { return b.is_animation("Turn"); }

void turn_around(Sprite& npc) { set_value(npc, kNpcDirection, -value(npc, kNpcDirection)); }

bool faces_player(Frames& frames, const Sprite& npc) {
    return value(npc, kNpcDirection) == sign_toward_player(frames, npc);
}

// Counts the step timer only while the enemy is on screen, but a timer already due still turns it
// off screen. The direction flips as the "Turn" animation starts, not when it ends.
void guard(Frames& frames, Sprite& npc, const std::vector<Sprite*>& bodies) {
    const auto guards = where(bodies, [](const Sprite& b) { return state_of(b) == kGrenadierGuarding; });
    if (value(npc, kNpcOnScreen) == 1) {
        for (Sprite* b : guards) add_value(*b, kGrenadierStep, sixtieths());
    }
    const auto due = where(guards, [](const Sprite& b) { return step_of(b) >= kGuardTurn; });
    if (!due.empty()) {
        for (Sprite* b : due) {
            add_value(*b, kGrenadierStep, -kGuardTurnBack);
            restart_animation(*b, "Turn");
        }
        turn_around(npc);
        call_out(frames, npc, 1.4);
    }
    // Goes through all the bodies, not just the guards: advance() also starts "Turn" and keeps its
    // step timer still until this loop puts "Default" back.
    for (Sprite* b : bodies) {
        if (turning(*b) && b->get_frame() >= kTurnEndFrame) restart_animation(*b, "Default");
    }
}

// Moves a guard to advancing when the player is seen, in front and within reach, and the enemy's
// kNpcAir is 0. A body still turning is left out: its direction has already flipped, so it would
// otherwise spot the player at once and cut the turn short.
void spot(Frames& frames, Sprite& npc, const std::vector<Sprite*>& bodies) {
    const auto watching =
        where(bodies, [](const Sprite& b) { return state_of(b) == kGrenadierGuarding && !turning(b); });
    const bool seen = value(npc, kNpcFindPlayer) == kFindPlayerSeen;
    if (watching.empty() || !seen || value(npc, kNpcAir) != 0 || !faces_player(frames, npc)) return;
    if (std::abs(player_centre_y(frames) - centre_y(npc)) > kSightHeight) return;
    if (std::abs(player_x(frames) - npc.exact_x) > kSightReach) return;
    for (Sprite* b : watching) {
        set_value(*b, kGrenadierState, kGrenadierAdvancing);
        set_value(*b, kGrenadierStep, 0);
        set_value(*b, kGrenadierLostSight, 0);
        restart_animation(*b, "Default");
    }
    call_out(frames, npc, 1.4);
    spawn_warning_marker(frames, npc);
}

// Runs the step timer through reach, walk and turn. Each stage filters the bodies afresh, so a
// step set by one stage is seen by the next in the same call. Bodies in the shooting state are
// skipped, which keeps them standing until shoot() hands them back.
void advance(Frames& frames, Sprite& npc, const std::vector<Sprite*>& all) {
    const auto bodies = where(all, [](const Sprite& b) { return state_of(b) == kGrenadierAdvancing; });
    if (bodies.empty()) return;
    // Walking and turning are marker values rather than times, so the timer must not count on from
    // them.
    for (Sprite* b : where(bodies, [](const Sprite& b) {
             return !turning(b) && step_of(b) != kGrenadierWalking && step_of(b) != kGrenadierTurning;
         })) {
        add_value(*b, kGrenadierStep, sixtieths());
    }
    const auto reaching =
        where(bodies, [](const Sprite& b) { return !turning(b) && step_of(b) >= kReach && step_of(b) < kReachHeld; });
    if (!reaching.empty()) {
        for (Sprite* b : reaching) {
            set_value(*b, kGrenadierStep, kReachHeld);
            restart_animation(*b, "Outreach");
        }
        call_out(frames, npc, 1.8);
    }
    // Holds the outstretched pose through the wait and up to the walk. The turning step is exempt,
    // or the animation would never reach kReachEndFrame.
    for (Sprite* b : bodies) {
        if (b->is_animation("Outreach") && b->get_frame() >= kReachPoseFrame && step_of(*b) <= kGrenadierWalking) {
            b->force_frame(kReachPoseFrame);
        }
    }
    const auto setting_off =
        where(bodies, [](const Sprite& b) { return step_of(b) >= kWalk && step_of(b) < kGrenadierWalking; });
    if (!setting_off.empty()) {
        for (Sprite* b : setting_off) {
            set_value(*b, kGrenadierStep, kGrenadierWalking);
            restart_animation(*b, "Walk");
        }
        set_value(npc, kNpcMoving, 1);
    }
    const auto walking = where(bodies, [](const Sprite& b) { return step_of(b) == kGrenadierWalking; });
    // Turns only for a player in sight; with sight lost it walks on the way it faces until the
    // lost time runs out.
    if (!walking.empty() && !faces_player(frames, npc) && value(npc, kNpcFindPlayer) == kFindPlayerSeen) {
        for (Sprite* b : walking) {
            set_value(*b, kGrenadierStep, kGrenadierTurning);
            b->set_animation("Outreach");
            b->force_frame(kReachPoseFrame);
            b->resume_animation();
        }
        set_value(npc, kNpcMoving, 0);
        call_out(frames, npc, 1.4);
    }
    const auto turned = where(bodies, [](const Sprite& b) {
        return step_of(b) == kGrenadierTurning && b.is_animation("Outreach") && b.get_frame() >= kReachEndFrame;
    });
    // Back at 30 the timer waits for "Turn" to finish, then the reach starts again at once,
    // without the first 30 ticks of delay.
    if (!turned.empty()) {
        for (Sprite* b : turned) {
            set_value(*b, kGrenadierStep, kReach);
            restart_animation(*b, "Turn");
        }
        turn_around(npc);
    }
    if (value(npc, kNpcFindPlayer) == kFindPlayerAsked) {
        for (Sprite* b : bodies) add_value(*b, kGrenadierLostSight, sixtieths());
    }
    const auto lost = where(bodies, [](const Sprite& b) { return value(b, kGrenadierLostSight) >= kLostSightTime; });
    if (!lost.empty()) {
        for (Sprite* b : lost) {
            set_value(*b, kGrenadierState, kGrenadierGuarding);
            // With the timer already at the turning point, the next guard() call turns him round
            // straight away, so he looks behind him first.
            set_value(*b, kGrenadierStep, kGuardTurn);
            set_value(*b, kGrenadierLostSight, 0);
        }
        set_value(npc, kNpcMoving, 0);
        spawn_mark_following(frames, npc, kGiveUpFrame);
        for (Sprite* b : lost) restart_animation(*b, "Default");
    }
    // A sighting clears the count, so short losses of sight do not add up to the two seconds.
    if (value(npc, kNpcFindPlayer) == kFindPlayerSeen) {
        for (Sprite* b : all) set_value(*b, kGrenadierLostSight, 0);
    }
}

// Direction is 1 or -1, so it both places the muzzle ahead of him and signs the grenade's speed:
// 800 one way, -800 the other.
void launch(Frames& frames, const Sprite& npc) {
    const double direction = value(npc, kNpcDirection);
    const double x = npc.exact_x + direction * kLaunchAhead;
    const double y = npc.exact_y - kLaunchAbove;
    shake_camera(frames, 5);
    call_spawn_effects_all_npc_n_hazardarmor(frames, "Sprites", x, y,
                                             "#Type,33,#MoveDir," + number_to_string(direction * kGrenadeSpeed) +
                                                 ",Animation,Grenade,#Variable,1500,#Variable2,2,#Variable7,1");
    call_play_sound_all_npc_n_hazardarmor(frames, 85, 1.2, npc.exact_x, 5);
    call_spawn_effects_all_npc_n_hazardarmor(frames, "Sprites", x, y,
                                             "AnimFrame,12,Width*,0.5,Height*,0.5,#SubOpacity,300,#Opacity,150");
    // The three puffs fan out around the facing side: 0, 45 and -45 for direction 1, and 180, 135
    // and 225 for -1.
    for (double spread : {90.0, 45.0, 135.0}) {
        call_spawn_effects_all_npc_n_hazardarmor(
            frames, "Sprites", x, y, "Animation,Smoke 1,#MoveSpeed,150,#MoveDir," + number_to_string(90 - direction * spread));
    }
}

// The shot timer stands while the grenadier turns toward the player.
void shoot(Frames& frames, Sprite& npc, const std::vector<Sprite*>& all) {
    const auto bodies = where(all, [](const Sprite& b) {
        return (state_of(b) == kGrenadierAdvancing || state_of(b) == kGrenadierShooting) &&
               step_of(b) < kGrenadierTurning;
    });
    if (bodies.empty()) return;
    for (Sprite* b : bodies) add_value(*b, kGrenadierShot, sixtieths());
    // The upper bound is left out. Aim and launch each set the timer to their own upper bound, so
    // each happens once: 90 jumps to 100, 60 ticks later 160 launches and jumps to 200, and 40
    // ticks later 240 ends the shot.
    auto shot_in = [](double low, double high) {
        return [=](const Sprite& b) { return value(b, kGrenadierShot) >= low && value(b, kGrenadierShot) < high; };
    };
    const auto aiming = where(bodies, shot_in(kAim, kAimHeld));
    if (!aiming.empty()) {
        for (Sprite* b : aiming) {
            set_value(*b, kGrenadierState, kGrenadierShooting);
            // Leaves the timer at the walk's start, so once the state is advancing again,
            // advance() restarts "Walk" and sets the enemy moving. Left at kGrenadierWalking, he
            // would stay still in his shooting pose.
            set_value(*b, kGrenadierStep, kWalk);
            set_value(*b, kGrenadierLostSight, 0);
            set_value(*b, kGrenadierShot, kAimHeld);
            restart_animation(*b, "Shoot");
        }
        call_play_sound_all_npc_n_hazardarmor(frames, 82, 1.0, npc.exact_x, -10);
        set_value(npc, kNpcMoving, 0);
    }
    for (Sprite* b : bodies) {
        if (state_of(*b) == kGrenadierShooting && b->get_frame() >= kShotPoseFrame) b->force_frame(kShotPoseFrame);
    }
    const auto launching = where(bodies, shot_in(kLaunch, kLaunchHeld));
    if (!launching.empty()) {
        for (Sprite* b : launching) set_value(*b, kGrenadierShot, kLaunchHeld);
        launch(frames, npc);
    }
    for (Sprite* b : where(bodies, shot_in(kShotEnd, kShotTimerTop))) {
        set_value(*b, kGrenadierShot, -random(kNextShotSpread));
        set_value(*b, kGrenadierState, kGrenadierAdvancing);
    }
}

// With the top edge at 500, a player at y 520 is spared and one at 521 is hit.
void hit_player_unless_on_top(Frames& frames, const FrameObject& instance) {
    if (player_y(frames) - instance.get_box_edge(1) > kOnTop) hit_player(frames, kContactDamage);
}

// The order matters: a guard that spots the player starts advancing, and its shot timer starts
// running, in the same call.
void run_grenadier_states(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcWeakAngle, kWeakAngle);
    const std::vector<Sprite*> bodies = selected_where(frames, kHazardArmorList, [](const Sprite&) { return true; });
    guard(frames, npc, bodies);
    spot(frames, npc, bodies);
    advance(frames, npc, bodies);
    shoot(frames, npc, bodies);
    if (npc.overlaps(player_controller(frames))) hit_player_unless_on_top(frames, npc);
}

// The negative width for direction -1 mirrors the picture. Hurt and death come last, since they
// may destroy the body and the white tint would otherwise be laid over theirs.
void place_concern_grenadier_body(Frames& frames, Sprite& body, const Sprite& npc) {
    place_on_owner(body, npc);
    set_width(body, body.get_image_width() * 2.0 * value(npc, kNpcDirection));
    tint_with(body, Color::white());
    update_enemy_body_hurt_and_death(frames, body);
}

// New enemies get their bodies before the states run, the spark timers are raised before sparks
// are emitted, and bodies are placed last so that they show this frame's direction and position.
void update_concern_grenadiers(Frames& frames) {
    set_up_new(frames, [&](Sprite& npc) { init_concern_grenadier(frames, npc); });
    each_enemy_with_bodies(frames, kHazardArmorList, kGrenadierBodyOwner,
                           [&](Sprite& npc) { run_grenadier_states(frames, npc); });
    story_steps::play_hazard_armor_steps(frames, kSteps, call_play_sound_all_npc_n_hazardarmor);
    each_instance(frames, kHazardArmorList,
                  [](Sprite& b) { add_value(b, kHazardArmorSparkTimer, sixtieths()); });
    emit_hazard_armor_sparks(frames);
    each_body_with_npc(frames, kHazardArmorList, kGrenadierBodyOwner,
                         [&](Sprite& body, Sprite& npc) { place_concern_grenadier_body(frames, body, npc); });
}

}  // namespace grenadier_cpp

void run_concern_grenadiers(Frames& frames) {
    concern_enemies::run_kind(frames, kConcernGrenadierNpc, grenadier_cpp::update_concern_grenadiers);
}
