// The tower boss's step in stages 1 and 2, after his clocks: its order
// decides what a player's action on a tick leads to. Here too are his
// dodges: he evades a wrench hit and counters a player who comes close by
// starting the underswing at a later phase.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/randoms.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

namespace silver_boss_cpp {

constexpr double kStageOne = 1;
constexpr double kStageTwo = 2;
constexpr double kAttacking = 1;
constexpr double kStaggering = 2;
constexpr double kStab = 2;
constexpr double kUnderswing = 0;
constexpr double kOverswing = 1;
// The block window closes at 60 a second.
constexpr double kBlockWindowRate = 60;

// A dodge restarts the underswing at its vanishing (phase 70) or, as the
// close counter, at its strike (phase 500) from frame 5 at speed 20.
constexpr double kVanishPhase = 70;
constexpr double kStrikePhase = 500;
constexpr int kCounterFrame = 5;
constexpr float kCounterSpeed = 20;
// How close the player comes for the smackdown dodge and the counter.
constexpr double kDodgeReach = 64;
// The smackdown: the player's move 22 from its clock's 100.
constexpr double kSmackdownFrom = 100;

bool within_reach(Frames& frames, const Sprite& boss) { return std::abs(player_x(frames) - boss.exact_x) <= kDodgeReach; }

void start_dodge(Frames& frames, double phase) {
    const Store w = working(frames);
    w.set(kSilverHasDodged, 1);
    w.set(kSilverBehave, kAttacking);
    w.set(kSilverAtk1, kUnderswing);
    w.set(kSilverAtk2, phase);
}

void vanish_from(Frames& frames) {
    start_dodge(frames, kVanishPhase);
    each_selected_picture(frames, [](Sprite& p) { restart_animation(p, "Underswing"); });
}

bool is_trail(const FrameObject& e) { return value(e, kEffectsType) == kExplosiveTrailEffect; }

}  // namespace silver_boss_cpp

void check_silver_dodges(Frames& frames);
void dodge_silver_hitbox(Frames& frames);
void run_silver_attack(Frames& frames);

void update_silver_boss(Frames& frames) {
    using namespace silver_boss_cpp;
    const Store w = working(frames);
    const double stage = silver_stage(frames);
    auto behave = [&] { return w.number(kSilverBehave); };
    if (w.has(kSilverHitNormal) && behave() <= 0) force_silver_stab(frames);
    if (any_silver_shown(frames) && behave() != kStaggering) {
        each_silver_boss(frames, [](Sprite& boss) { set_value(boss, kNpcStompable, kStompableNever); });
    }
    if (any_silver_shown(frames) && w.number(kSilverAtk1) >= 0) {
        narrow_pictures(frames, [](const Sprite& p) { return shown(p); }, [&] { check_silver_dodges(frames); });
    }
    if (behave() != kAttacking && first_instance_where(frames, kEffectsList, is_trail) != nullptr) {
        remove_silver_trails(frames);
        w.set(kSilverHasDodged, 0);
    }
    if (behave() == kAttacking) run_silver_attack(frames);
    if (stage == kStageTwo && behave() <= kAttacking) take_silver_heavy_hit(frames);
    if (behave() == kAttacking) check_silver_parry(frames);
    if (behave() == kStaggering) {
        w.set(kSilverNoHeadBlock, 0);
        each_silver_boss(frames, [](Sprite& boss) { set_value(boss, kNpcWeakAngle, 0); });
        run_silver_stagger(frames);
    }
    if (w.number(kSilverBlockable) > 0) {
        run_silver_clock(frames, kSilverBlockable, -kBlockWindowRate);
        if (w.number(kSilverBlockable) < 0) w.set(kSilverBlockable, 0);
    }
    if (stage == kStageOne && behave() != kStaggering) set_silver_weaknesses(frames, kSilverStageOneWeaknesses);
    if (stage == kStageTwo && behave() != kStaggering) {
        set_silver_weaknesses(frames, kSilverStageTwoWeaknesses);
        set_silver_weak_side(frames);
    }
    if (any_silver_shown(frames) && stage == kStageTwo && behave() != kStaggering && w.number(kSilverNoHeadBlock) == 0) {
        narrow_pictures(frames, [](const Sprite& p) { return shown(p); }, [&] { check_silver_head_block(frames); });
    }
    each_silver_boss(frames, [](Sprite& boss) {
        if (value(boss, kNpcHitBy) < 0) set_value(boss, kNpcHitBy, 0);
    });
}

// With the pictures narrowed to those shown.
void check_silver_dodges(Frames& frames) {
    using namespace silver_boss_cpp;
    const Store w = working(frames);
    if (w.number(kSilverAtk1) != kStab && w.number(kSilverNoDodge) == 0) {
        each_silver_boss(frames, [&](Sprite& boss) {
            select_where(frames, kRandomsList, [&](const Sprite& box) { return box.overlaps(boss); },
                         [&] { dodge_silver_hitbox(frames); });
        });
    }
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherMove1) == kStateGroundPound && value(player, kMotherMove2) >= kSmackdownFrom) {
        narrow(frames, kNpcList, [&](const Sprite& boss) { return within_reach(frames, boss); }, [&] {
            if (w.number(kSilverBehave) != kStaggering) vanish_from(frames);
        });
    }
    if (w.number(kSilverBehave) <= 0 && value(player, kMotherAir) == 0) {
        narrow(frames, kNpcList, [&](const Sprite& boss) { return within_reach(frames, boss); }, [&] {
            start_dodge(frames, kStrikePhase);
            each_selected_picture(frames, [](Sprite& p) { p.set_animation("Underswing"); });
            w.set(kSilverNoDodge, 1);
            each_selected_picture(frames, [](Sprite& p) {
                p.force_frame(kCounterFrame);
                p.resume_animation();
                p.set_animation_speed(kCounterSpeed);
            });
            face_silver_value_to_player(frames);
        });
    }
}

// With the hit boxes narrowed to those that touch one boss: the player's
// melee among them makes him vanish.
void dodge_silver_hitbox(Frames& frames) {
    using namespace silver_boss_cpp;
    narrow(frames, kRandomsList,
           [](const Sprite& box) {
               return value(box, kRandomsValue3) <= kHitAll && value(box, kRandomsDamageType) == kDamageTypeMelee;
           },
           [&] { vanish_from(frames); });
}

void run_silver_attack(Frames& frames) {
    using namespace silver_boss_cpp;
    const Store w = working(frames);
    if (w.number(kSilverAtk1) == kUnderswing) run_silver_underswing(frames);
    if (w.number(kSilverAtk1) == kOverswing) run_silver_overswing(frames);
    if (w.number(kSilverAtk1) == kStab) run_silver_stab(frames);
}
