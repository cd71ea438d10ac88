// The tower boss between attacks in stages 1 and 2: he stands or walks
// toward the player at random while the attack clock fills, and draws his
// next attack when it is full.
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

namespace silver_idle_cpp {

constexpr double kStageOne = 1;
constexpr double kStageTwo = 2;
// The arena's walls, set on the fight's first tick; stage 2's left wall
// stands further in.
constexpr double kLeftWall = 2208;
constexpr double kStageTwoLeftWall = 2320;
constexpr double kRightWall = 3168;

// The wander clock runs 400 a second faster while the player turns his
// back; standing and walking each last until it reaches 20, then end on a
// 1-in-400 draw of 20 on any tick.
constexpr double kBackTurnedRate = 400;
constexpr double kWanderMinimum = 20;
constexpr int kWanderDraw = 400;
constexpr double kWanderHit = 20;
constexpr double kWalkSpeed = 30;
constexpr float kWalkAnimationSpeed = 8;

// The attack clock's full mark, and the draw that sets it back after each
// choice: 100 - random(200), so -99 to 100.
constexpr double kAttackFull = 100;
constexpr int kAttackReset = 200;

// The attack kinds, "silver_atk1" while attacking.
constexpr double kUnderswing = 0;
constexpr double kOverswing = 1;
constexpr double kStab = 2;
// In stage 1 the third attack since the last overswing is one.
constexpr double kForcedOverswingAfter = 3;
constexpr double kAttacking = 1;

bool player_faces_away(Frames& frames) {
    return value(player_controller(frames), kMotherDirection) == side_of_player(frames, silver_boss(frames).exact_x);
}

void reset_attack_clock(Frames& frames) { working(frames).set(kSilverAttack, kAttackFull - random(kAttackReset)); }

// The boss stops or starts walking on the draw of 20 once the wander
// clock has reached 20.
void draw_wander_end(Frames& frames, double next_behaviour) {
    const Store w = working(frames);
    if (w.number(kSilverAtk1) < kWanderMinimum) return;
    w.set(kSilverAtk2, random(kWanderDraw));
    if (w.number(kSilverAtk2) != kWanderHit) return;
    w.set(kSilverBehave, next_behaviour);
    clear_silver_keys(frames, {kSilverAtk1, kSilverAtk2});
}

// The attack drawn into the counter global starts at its first phase.
struct AttackStart {
    double kind;
    bool clears_force;
};
constexpr AttackStart kAttackStarts[] = {
    {kUnderswing, false},
    {kOverswing, true},
    {kStab, false},
};

}  // namespace silver_idle_cpp

void run_silver_idle(Frames& frames);
void run_silver_walk(Frames& frames);
void pick_silver_attack(Frames& frames);
void reroll_silver_stab(Frames& frames);

void update_silver_timers(Frames& frames) {
    using namespace silver_idle_cpp;
    const Store w = working(frames);
    if (w.number(kSilverLeftWall) == 0) {
        w.set(kSilverLeftWall, kLeftWall);
        w.set(kSilverRightWall, kRightWall);
        call_show_boss_bar_all_npc(frames, 0, 0);
        if (silver_stage(frames) == kStageTwo) w.set(kSilverLeftWall, kStageTwoLeftWall);
    }
    if (w.number(kSilverBehave) == 0 && w.number(kSilverAtk1) < 0) w.add(kSilverAtk1, sixtieths());
    if (w.number(kSilverBehave) == 0 && w.number(kSilverAtk1) >= 0) {
        w.add(kSilverAtk1, sixtieths());
        w.add(kSilverAttack, sixtieths());
        run_silver_idle(frames);
    }
    if (w.number(kSilverBehave) == -1) {
        w.add(kSilverAtk1, sixtieths());
        w.add(kSilverAttack, sixtieths());
        run_silver_walk(frames);
    }
    if (w.number(kSilverBehave) <= 0 && player_faces_away(frames)) run_silver_clock(frames, kSilverAtk1, kBackTurnedRate);
    if (w.number(kSilverBehave) <= 0 && w.number(kSilverAttack) >= kAttackFull) {
        reset_attack_clock(frames);
        pick_silver_attack(frames);
    }
}

void run_silver_idle(Frames& frames) {
    using namespace silver_idle_cpp;
    narrow_pictures(frames, [](const Sprite& p) { return !p.is_animation("Default"); }, [&] {
        each_selected_picture(frames, [](Sprite& p) { restart_animation(p, "Default"); });
        working(frames).add(kSilverAttack, sixtieths());
    });
    draw_wander_end(frames, -1);
}

void run_silver_walk(Frames& frames) {
    using namespace silver_idle_cpp;
    narrow_pictures(frames, [](const Sprite& p) { return !p.is_animation("Walk"); }, [&] {
        each_selected_picture(frames, [](Sprite& p) {
            p.set_animation("Walk");
            p.set_animation_speed(kWalkAnimationSpeed);
            p.restart_animation();
        });
    });
    narrow_pictures(frames, [](const Sprite& p) { return p.is_animation("Walk"); }, [&] {
        each_silver_boss(frames,
                         [](Sprite& boss) { add_value(boss, kNpcX, kWalkSpeed * frame_delta * value(boss, kNpcDirection)); });
    });
    draw_wander_end(frames, 0);
}

void pick_silver_attack(Frames& frames) {
    using namespace silver_idle_cpp;
    const Store w = working(frames);
    if (silver_stage(frames) == kStageOne) {
        set_global(frames, kGlobalCounter, random(2));
        w.add(kSilverForceAttack, 1);
    }
    if (silver_stage(frames) == kStageTwo) {
        set_global(frames, kGlobalCounter, random(3));
        reroll_silver_stab(frames);
    }
    if (global(frames, kGlobalCounter) != kOverswing && w.number(kSilverForceAttack) >= kForcedOverswingAfter) {
        set_global(frames, kGlobalCounter, kOverswing);
        w.set(kSilverForceAttack, 0);
    }
    for (const AttackStart& a : kAttackStarts) {
        if (global(frames, kGlobalCounter) != a.kind) continue;
        w.set(kSilverBehave, kAttacking);
        w.set(kSilverAtk1, a.kind);
        w.set(kSilverAtk2, 0);
        if (a.clears_force) w.set(kSilverForceAttack, 0);
    }
}

// Half the stabs drawn in stage 2 are drawn again between the two swings.
void reroll_silver_stab(Frames& frames) {
    using namespace silver_idle_cpp;
    if (global(frames, kGlobalCounter) != kStab) return;
    set_global(frames, kGlobalScratch37, random(2));
    if (global(frames, kGlobalScratch37) == 0) set_global(frames, kGlobalCounter, random(2));
}

void force_silver_stab(Frames& frames) {
    using namespace silver_idle_cpp;
    reset_attack_clock(frames);
    const Store w = working(frames);
    w.set(kSilverBehave, kAttacking);
    w.set(kSilverAtk1, kStab);
    w.set(kSilverAtk2, 0);
}
