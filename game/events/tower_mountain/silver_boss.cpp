// The tower boss's step in stages 1 and 2, after his clocks: its order
// decides what a player's action on a tick leads to. Here too are his
// dodges: he evades a wrench hit and counters a player who comes close by
// starting the underswing at a later phase.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/randoms.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

void check_silver_dodges(Frames& frames);
void dodge_silver_hitbox(Frames& frames);
void run_silver_attack(Frames& frames);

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

double behave(Frames& frames) { return working(frames).number(kSilverBehave); }
bool shown_picture(const Sprite& p) { return shown(p); }
void with_shown_pictures(Frames& frames, void (*routine)(Frames&)) {
    narrow_pictures(frames, shown_picture, [&] { routine(frames); });
}

// The boss's step, in the order that decides what a player's action on a
// tick leads to; each test reads what the steps before it left.
constexpr SilverStep kBossSteps[] = {
    // 1. A stab at once after a normal hit, once he stands or walks.
    {[](Frames& f) { return working(f).has(kSilverHitNormal) && behave(f) <= 0; }, force_silver_stab},
    // 2. Shown and not staggering, he may not be stomped on.
    {[](Frames& f) { return any_silver_shown(f) && behave(f) != kStaggering; },
     [](Frames& f) { each_silver_boss(f, [](Sprite& boss) { set_value(boss, kNpcStompable, kStompableNever); }); }},
    // 3. The dodges, once the wander clock has reached 0.
    {[](Frames& f) { return any_silver_shown(f) && working(f).number(kSilverAtk1) >= 0; },
     [](Frames& f) { with_shown_pictures(f, check_silver_dodges); }},
    // 4. Outside an attack the dash trails go, and with them the dodge.
    {[](Frames& f) { return behave(f) != kAttacking && first_instance_where(f, kEffectsList, is_trail) != nullptr; },
     [](Frames& f) {
         remove_silver_trails(f);
         working(f).set(kSilverHasDodged, 0);
     }},
    // 5. The attack's phase.
    {[](Frames& f) { return behave(f) == kAttacking; }, run_silver_attack},
    // 6. Stage 2: a damaging hit outside the stagger.
    {[](Frames& f) { return silver_stage(f) == kStageTwo && behave(f) <= kAttacking; }, take_silver_heavy_hit},
    // 7. The parry of a swing.
    {[](Frames& f) { return behave(f) == kAttacking; }, check_silver_parry},
    // 8. The stagger, with no head block and no protected side.
    {[](Frames& f) { return behave(f) == kStaggering; },
     [](Frames& f) {
         working(f).set(kSilverNoHeadBlock, 0);
         each_silver_boss(f, [](Sprite& boss) { set_value(boss, kNpcWeakAngle, 0); });
         run_silver_stagger(f);
     }},
    // 9. The block window closes.
    {[](Frames& f) { return working(f).number(kSilverBlockable) > 0; },
     [](Frames& f) {
         run_silver_clock(f, kSilverBlockable, -kBlockWindowRate);
         if (working(f).number(kSilverBlockable) < 0) working(f).set(kSilverBlockable, 0);
     }},
    // 10, 11. The weaknesses outside the stagger, by stage.
    {[](Frames& f) { return silver_stage(f) == kStageOne && behave(f) != kStaggering; },
     [](Frames& f) { set_silver_weaknesses(f, kSilverStageOneWeaknesses); }},
    {[](Frames& f) { return silver_stage(f) == kStageTwo && behave(f) != kStaggering; },
     [](Frames& f) {
         set_silver_weaknesses(f, kSilverStageTwoWeaknesses);
         set_silver_weak_side(f);
     }},
    // 12. Stage 2: the head block against a hit turned away.
    {[](Frames& f) {
         return any_silver_shown(f) && silver_stage(f) == kStageTwo && behave(f) != kStaggering &&
                working(f).number(kSilverNoHeadBlock) == 0;
     },
     [](Frames& f) { with_shown_pictures(f, check_silver_head_block); }},
    // 13. A turned-away hit is marked for one tick only.
    {[](Frames&) { return true; },
     [](Frames& f) {
         each_silver_boss(f, [](Sprite& boss) {
             if (value(boss, kNpcHitBy) < 0) set_value(boss, kNpcHitBy, 0);
         });
     }},
};

}  // namespace silver_boss_cpp

void update_silver_boss(Frames& frames) { run_silver_steps(frames, silver_boss_cpp::kBossSteps); }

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
