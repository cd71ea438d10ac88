// The black boss's attack dispatcher, with what a grab leaves behind: the
// taunting walk toward the player and the three timed drops.
#include <cmath>

#include "game/definitions/values/object117.h"
#include "game/events/stronghold_city/black_fight.h"

namespace black_attacks_cpp {

// The attack of each move, tested in this order, each reading the move
// again.
struct ModeAttack {
    double mode;
    void (*run)(Frames&);
};

// The grab first takes every effect's damage away.
void run_black_grab_mode(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) { set_value(e, kEffectsDamager, 0); });
    run_black_grab(frames);
}

constexpr ModeAttack kAttacks[] = {
    {kBlackModePunch, run_black_punch},         {kBlackModeThrow, run_black_throw},
    {kBlackModeLeapShot, run_black_leap_shot},  {kBlackModeGrab, run_black_grab_mode},
    {kBlackModeJumpSlam, run_black_jump_slam},  {kBlackModeEliteBall, run_black_elite_ball},
};

// The walk: a hit speeds its clock up; it ends at this clock.
constexpr double kWalkHurtFrom = -10;
constexpr double kWalkHurtRate = 800;
constexpr double kWalkEnd = 800;
constexpr double kWalkTopSpeed = 75;
constexpr double kWalkDecelerate = 2000;
constexpr float kWalkAnimationSpeed = 8;
constexpr double kWalkReach = 128;
// Measured from this high on the boss and on the player.
constexpr double kBossReachLift = 32;
constexpr double kPlayerReachLift = 48;
// The challenge marks a hurt player while this game switch is on.
constexpr double kChallengeDifficulty = 2;
constexpr double kFullHealth = 100;

// The drops fall from this high above the camera, each in a window of its
// clock, at its x with its fall.
constexpr double kDropsAbove = 460;
struct Drop {
    double from;
    double until;
    double x;
    double fall;
};
constexpr Drop kDrops[] = {{70, 100, 1280, 490}, {130, 160, 800, 288}};
constexpr Drop kLastDrop{190, 0, 1760, 288};

}  // namespace black_attacks_cpp

void run_black_attacks(Frames& frames) {
    using namespace black_attacks_cpp;
    const Store w = working(frames);
    for (const ModeAttack& attack : kAttacks) {
        if (w.number(kBlackMode) == attack.mode) attack.run(frames);
    }
    if (w.has(kBlackCocky)) {
        w.add(kBlackCocky, sixtieths());
        run_black_cocky_walk(frames);
    }
    if (w.has(kBlackEnemies)) {
        w.add(kBlackEnemies, sixtieths());
        run_black_enemy_drops(frames);
    }
}

void run_black_cocky_walk(Frames& frames) {
    using namespace black_attacks_cpp;
    const Store w = working(frames);
    if (global(frames, kGlobalDifficulty) == kChallengeDifficulty &&
        value(reference_object(frames), kReferenceHealth) < kFullHealth && !w.has(kChallengeHp)) {
        w.insert(kChallengeHp, 0);
    }
    narrow(frames, kNpcList, [](const FrameObject& b) { return value(b, kNpcVulnerable) <= kWalkHurtFrom; },
           [&] { w.add(kBlackCocky, frame_delta * kWalkHurtRate); });
    const auto plays_default = [](const Sprite& s) { return s.is_animation("Default"); };
    bool idle_pose = false;
    each_black_sprite(frames, [&](const Sprite& s) { idle_pose = idle_pose || plays_default(s); });
    if (idle_pose) {
        const auto standing = [](const FrameObject& b) {
            return value(b, kNpcEnabled) == 1 && value(b, kNpcAir) == 0 && value(b, kNpcMoving) == 0;
        };
        narrow(frames, kNpcList, standing, [&] {
            each_selected_boss(frames, [](Sprite& b) {
                set_value(b, kNpcMoving, 1);
                set_value(b, kNpcMaxSpeed, kWalkTopSpeed);
                set_value(b, kNpcDecelerate, kWalkDecelerate);
            });
            black_sprites_where(frames, plays_default, [](Sprite& s) {
                s.set_animation("Walk");
                s.set_animation_speed(kWalkAnimationSpeed);
                s.restart_animation();
            });
        });
    }
    narrow(frames, kNpcList, value_equals(kNpcMoving, 1), [&] {
        face_black_boss_to_player(frames);
        test_black_cocky_reach(frames);
    });
    if (w.number(kBlackCocky) >= kWalkEnd) {
        w.remove(kBlackCocky);
        each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcMoving, 0); });
        restart_black_sprites(frames, "Default");
    }
}

// With the walking bosses selected.
void test_black_cocky_reach(Frames& frames) {
    using namespace black_attacks_cpp;
    const Store w = working(frames);
    const double px = player_x(frames);
    const double py = player_y(frames) - kPlayerReachLift;
    const auto in_reach = [&](const FrameObject& b) {
        return point_distance(b.exact_x, b.exact_y - kBossReachLift, px, py) <= kWalkReach;
    };
    narrow(frames, kNpcList, in_reach, [&] {
        each_selected_boss(frames, [](Sprite& b) { set_value(b, kNpcMoving, 0); });
        w.set(kBlackMode, kBlackModePunch);
        w.set(kBlackCount, 0);
        w.remove(kBlackCocky);
    });
}

void run_black_enemy_drops(Frames& frames) {
    using namespace black_attacks_cpp;
    const Store w = working(frames);
    const double y = camera(frames).exact_y - kDropsAbove;
    for (const Drop& drop : kDrops) {
        const double clock = w.number(kBlackEnemies);
        if (clock < drop.from || clock >= drop.until) continue;
        w.set(kBlackEnemies, drop.until);
        call_spawn_impact_all_npc(frames, drop.x, y, drop.fall, 0, 0);
    }
    if (w.number(kBlackEnemies) >= kLastDrop.from) {
        w.remove(kBlackEnemies);
        call_spawn_impact_all_npc(frames, kLastDrop.x, y, kLastDrop.fall, 0, 0);
    }
}
