// The phase enemy's walk between the arena's marks, its turns (confused
// by the player's power, or turning round on a back too long turned) and
// the choice of its next attack.
#include <limits>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "game/events/stronghold_city/phase_enemy.h"

namespace phase_walk_cpp {

// The walk: only the stride frames move it, at this speed (more in phase 1).
constexpr int kStrideFirst = 3;
constexpr int kStrideLast = 6;
constexpr double kStrideSpeed = 200;
constexpr double kPhaseOneExtra = 150;
constexpr double kWalkMarkLeft = 832;
constexpr double kWalkMarkRight = 1728;
// Walking happens only while the enemy stands above this y.
constexpr double kWalkBelow = 490;
constexpr double kFootstepShake = 5;

// The attack clock chooses at this count; a turn leaves it here.
constexpr double kChooseAt = 50;
// Thirty sixtieths short of the choice, so an attack cut off by a turn is followed by a new one
// half a second after walking resumes.
constexpr double kAfterTurn = 20;
// Every second choice of phase 1 is the bomb.
constexpr double kBombEvery = 2;
// A bomb target counts as ahead this far past the body, measured from the
// floor line.
constexpr double kBombAhead = 128;
constexpr double kBombFloorY = 448;

// The turn's timelines, on "add".
constexpr double kTurnPathStart = 285;
constexpr float kTurnSpeed = 13;
constexpr int kTurnFlipFrame = 6;
constexpr double kHurtFrom = -10;
struct Jump {
    // `by` must be at least as long as the window, so that the mark is left at once and acts a
    // single time: 33 in [30, 40) becomes 43.
    double from, until, by;
};
constexpr Jump kDizzyMark{30, 40, 10};
constexpr Jump kConfusedSkip{140, 150, 10};
constexpr Jump kThumpJump{340, 350, 10};
constexpr double kSecondTurnFrom = 115;
constexpr double kSecondTurnUntil = 125;
constexpr double kConfusedEndFrom = 170;
constexpr double kConfusedEndUntil = 250;
constexpr double kTurnEnd = 420;
constexpr double kRecoilEnd = 40;

// The selected enemies walk again, ready for the player's power.
void resume_walking(Frames& frames) {
    enter_phase_state(frames, kPhaseWalk);
    each_selected(frames.list(kNpcList), [](Sprite& e) { set_value(e, kNpcUsurper, 1); });
}

void turn_round(Frames& frames) {
    // Moving "add" off 0 is what keeps the later starts in run_phase_enemy_turn, which test for 0,
    // from replacing this pose.
    working(frames).set(kAdd, kTurnPathStart);
    restart_phase_bodies(frames, "Turn");
    call_play_sound_all_npc(frames, 12, 0.75, phase_body(frames).exact_x, 2);
    each_instance(frames, kShieldBossBackingList, [](Sprite& b) { b.set_animation_speed(kTurnSpeed); });
}

// "add" in [from, until): it jumps by `by`; whether it was.
bool jump(Frames& frames, const Jump& j) {
    const Store w = working(frames);
    if (!in_phase_clock(frames, j.from, j.until)) return false;
    w.add(kAdd, j.by);
    return true;
}

// Of the selected targets whose x passes `ahead` against their paired
// body's x, the one nearest to the point on the floor under the body (the
// first on equal distances); null when none passes.
template <typename Ahead>
Sprite* nearest_target(Frames& frames, Ahead&& ahead) {
    // Distance is measured from the first body for all targets, while `ahead` is judged against
    // each target's paired body. Squared distances suffice for comparing: from a body at x 1000,
    // targets at (1200, 448) and (1150, 248) give 40000 and 62500, so the first wins.
    const Sprite& body = phase_body(frames);
    Sprite* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    int k = 0;
    each_selected(frames.list(kObject162List), [&](Sprite& t) {
        const Sprite* partner = phase_body_partner(frames, k++);
        if (partner == nullptr || !ahead(t.exact_x, partner->exact_x)) return;
        const double d = (kBombFloorY - t.exact_y) * (kBombFloorY - t.exact_y) + (body.exact_x - t.exact_x) * (body.exact_x - t.exact_x);
        if (d < best) {
            best = d;
            nearest = &t;
        }
    });
    return nearest;
}

}  // namespace phase_walk_cpp

void run_phase_enemy_walk(Frames& frames) {
    using namespace phase_walk_cpp;
    if (working(frames).number(kBehave2) != 0) return;
    narrow(frames, kNpcList, [](const Sprite& e) { return e.exact_y < kWalkBelow; },
           [&] { animate_phase_enemy_walk(frames); });
}

// "behave3" chooses the pose: 0 walks, 1 stands at a mark. A pose is restarted only when the body
// is not in it yet, since a restart on each tick would keep it from ever reaching the stride
// frames.
void animate_phase_enemy_walk(Frames& frames) {
    using namespace phase_walk_cpp;
    const Store w = working(frames);
    narrow_each(frames, kShieldBossBackingList, [](const Sprite& b) { return !b.is_animation("Walk"); },
                [&](Sprite& b) {
                    if (w.number(kBehave3) == 0) restart_animation(b, "Walk");
                });
    narrow_each(frames, kShieldBossBackingList, [](const Sprite& b) { return !b.is_animation("Default"); },
                [&](Sprite& b) {
                    if (w.number(kBehave3) == 1) restart_animation(b, "Default");
                });
    narrow(frames, kShieldBossBackingList,
           [](const Sprite& b) { return in_range(b.get_frame(), kStrideFirst, kStrideLast); },
           [&] {
               // Cleared before the step, so that after it a 1 means the mark was reached on this
               // very tick. The test reads the frame alone, so a "Default" pose on frames 3 to 6
               // steps too, and an enemy turned away from its mark can then walk off again.
               w.set(kBehave3, 0);
               step_phase_enemy_walk(frames);
           });
    narrow(frames, kShieldBossBackingList, [](const Sprite& b) { return b.get_frame() == kStrideLast; }, [&] {
        if (once(frames, LevelMarker::kPhaseEnemyFootstep, true)) play_phase_enemy_footstep(frames);
    });
}

void step_phase_enemy_walk(Frames& frames) {
    using namespace phase_walk_cpp;
    narrow(frames, kNpcList, value_equals(kNpcDirection, 1), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& e) { e.set_x(e.exact_x + kStrideSpeed * frame_delta); });
        walk_phase_enemy_right(frames);
    });
    narrow(frames, kNpcList, value_equals(kNpcDirection, -1), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& e) { e.set_x(e.exact_x - kStrideSpeed * frame_delta); });
        walk_phase_enemy_left(frames);
    });
}

void walk_phase_enemy_right(Frames& frames) {
    using namespace phase_walk_cpp;
    const Store w = working(frames);
    ObjectList& enemies = frames.list(kNpcList);
    if (w.number(kPhase) >= 1) {
        each_selected(enemies, [](Sprite& e) { e.set_x(e.exact_x + kPhaseOneExtra * frame_delta); });
    }
    // The check follows both moves, so the overshoot is cut off in either phase: 1725 plus 5.83, a
    // tick at 350 a second, ends at 1728. Standing exactly on the mark counts as reached.
    each_selected(enemies, [&](Sprite& e) {
        if (e.exact_x < kWalkMarkRight) return;
        e.set_x(kWalkMarkRight);
        w.set(kBehave3, 1);
    });
}

void walk_phase_enemy_left(Frames& frames) {
    using namespace phase_walk_cpp;
    const Store w = working(frames);
    ObjectList& enemies = frames.list(kNpcList);
    if (w.number(kPhase) >= 1) {
        each_selected(enemies, [](Sprite& e) { e.set_x(e.exact_x - kPhaseOneExtra * frame_delta); });
    }
    each_selected(enemies, [&](Sprite& e) {
        if (e.exact_x > kWalkMarkLeft) return;
        e.set_x(kWalkMarkLeft);
        w.set(kBehave3, 1);
    });
}

void play_phase_enemy_footstep(Frames& frames) {
    using namespace phase_walk_cpp;
    // Has to run after the step: a step that ended on the mark has set "behave3" to 1 and makes no
    // footstep.
    if (working(frames).number(kBehave3) != 0) return;
    shake_camera(frames, kFootstepShake);
    const double x = frames.list(kShieldBossBackingList).first_selected()->exact_x;
    call_play_sound_all_object77_npc(frames, 13, 1.15, x, -1);
    call_play_sound_all_object77_npc(frames, 20, 0.75, x, -5);
}

// The states are tested one after the other and read afresh, so an attack chosen in the first
// branch already runs its first tick here. The attack clock counts only in the walk branch, so it
// stands still during attacks.
void run_phase_enemy_attacks(Frames& frames) {
    using namespace phase_walk_cpp;
    const Store w = working(frames);
    if (in_phase_state(frames, kPhaseWalk)) {
        w.add(kPhaseAttack, sixtieths());
        choose_phase_enemy_attack(frames);
    }
    if (in_phase_state(frames, kPhaseShoot)) {
        advance_phase_clock(frames);
        run_phase_enemy_shoot_attack(frames);
    }
    if (in_phase_state(frames, kPhaseSpinShoot)) {
        advance_phase_clock(frames);
        run_phase_enemy_spin_attack(frames);
    }
    if (in_phase_state(frames, kPhaseHandBomb)) {
        advance_phase_clock(frames);
        run_phase_enemy_bomb_attack(frames);
    }
}

void choose_phase_enemy_attack(Frames& frames) {
    using namespace phase_walk_cpp;
    const Store w = working(frames);
    // end_phase_enemy_attack sets this clock to between -100 and -169, so the next choice comes
    // after 150 to 219 sixtieths of walking, 2.5 to 3.65 seconds.
    if (w.number(kPhaseAttack) < kChooseAt) return;
    w.set(kPhaseAttackDraw, random(2));
    // A draw of 0 gives 6, the aimed burst, and 1 gives 7, the spin. The state has to be entered
    // before the counting below, which may overwrite it with the bomb.
    enter_phase_state(frames, w.number(kPhaseAttackDraw) + kPhaseShoot);
    count_phase_enemy_attacks(frames);
}

void count_phase_enemy_attacks(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kPhase) == 1) {
        w.add(kPhaseAttacks, 1);
        force_phase_enemy_bomb_attack(frames);
    }
    if (!in_phase_state(frames, kPhaseHandBomb)) return;
    narrow(frames, kObject162List, [](const FrameObject& o) { return is_object162_kind(o, kKindValve); }, [&] {
        set_global(frames, kGlobalCounter, 0);
        choose_phase_enemy_bomb_target(frames);
    });
}

void force_phase_enemy_bomb_attack(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kPhaseAttacks) != phase_walk_cpp::kBombEvery) return;
    w.set(kBehave, kPhaseHandBomb);
    w.set(kPhaseAttacks, 0);
}

// Targets are sought on both sides, but one counts only on a side that a selected enemy faces. For
// a body at x 1000 that is 1128 and beyond to the right, or below 872 to the left. Without one the
// bomb is given up for one of the two gun attacks.
void choose_phase_enemy_bomb_target(Frames& frames) {
    using namespace phase_walk_cpp;
    const Store w = working(frames);
    const auto aim = [&](Sprite* target, double direction) {
        if (target == nullptr || !some_phase_enemy_facing(frames, direction)) return;
        w.set(kXAim, target->exact_x);
        set_global(frames, kGlobalCounter, 1);
    };
    aim(nearest_target(frames, [](double x, double body_x) { return x >= body_x + kBombAhead; }), 1);
    aim(nearest_target(frames, [](double x, double body_x) { return x < body_x - kBombAhead; }), -1);
    if (global(frames, kGlobalCounter) == 0) w.set(kBehave, random(2) + kPhaseShoot);
}

void start_phase_enemy_turn(Frames& frames) {
    const Store w = working(frames);
    // Read before enter_phase_state overwrites the state: only a cut-off attack resets the attack
    // clock, a walk keeps its count.
    if (w.number(kBehave) >= kPhaseShoot) w.set(kPhaseAttack, phase_walk_cpp::kAfterTurn);
    enter_phase_state(frames, kPhaseTurn);
    w.set(kPhaseAttackDraw, 0);
}

// On the first tick, with "add" at 0, one of three starts is taken: turning round on a back turned
// too long, turning round in phase 1, or else confusion. The clock is advanced after them, so none
// is taken again.
void run_phase_enemy_turn(Frames& frames) {
    using namespace phase_walk_cpp;
    const Store w = working(frames);
    ObjectList& enemies = frames.list(kNpcList);
    each_selected(enemies, [](Sprite& e) {
        if (value(e, kNpcUsurper) == 1) set_value(e, kNpcUsurper, 0);
    });
    if (w.number(kAdd) == 0 && w.number(kBlockerTurn) >= kPhaseBackTurnedLimit) {
        int k = 0;
        narrow(frames, kNpcList,
               [&](const FrameObject& e) {
                   const Sprite* body = phase_body_partner(frames, k++);
                   // Player at 1000 and body at 1280 give -1, so an enemy with direction 1 is
                   // looking away and turns.
                   return body != nullptr && value(e, kNpcDirection) != sign_of(player_x(frames) - body->exact_x);
               },
               [&] {
                   turn_round(frames);
                   w.set(kBlockerTurn, 0);
               });
    }
    if (w.number(kAdd) == 0 && w.number(kPhase) == 1) turn_round(frames);
    if (w.number(kAdd) == 0) restart_phase_bodies(frames, "Confused");
    advance_phase_clock(frames);
    if (jump(frames, kDizzyMark)) {
        const Sprite& body = phase_body(frames);
        call_spawn_effects_all_npc(frames, "Collisions", body.exact_x, body.exact_y - body.get_scaled_height(),
                                   "#Type,3,AnimFrame,26");
    }
    if (once(frames, LevelMarker::kPhaseEnemySecondTurn, in_phase_clock(frames, kSecondTurnFrom, kSecondTurnUntil))) {
        restart_phase_bodies(frames, "Turn");
        call_play_sound_all_npc(frames, 12, 0.75, phase_body(frames).exact_x, 2);
    }
    jump(frames, kConfusedSkip);
    if (in_phase_clock(frames, kConfusedEndFrom, kConfusedEndUntil)) resume_walking(frames);
    if (jump(frames, kThumpJump)) restart_phase_bodies(frames, "Thump");
    if (w.number(kAdd) >= kTurnEnd) resume_walking(frames);
    narrow(frames, kShieldBossBackingList,
           [](const Sprite& b) { return b.is_animation("Turn") && b.get_frame() == kTurnFlipFrame; }, [&] {
               // The direction flips on this frame, and going to "Default" in the same step takes
               // the body out of "Turn"; otherwise the next tick on this frame would flip it back.
               each_selected(enemies, [](Sprite& e) { set_value(e, kNpcDirection, -value(e, kNpcDirection)); });
               each_selected(frames.list(kShieldBossBackingList), [](Sprite& b) { restart_animation(b, "Default"); });
           });
    bool hurt = false;
    each_selected<FrameObject>(enemies, [&](const FrameObject& e) { hurt = hurt || value(e, kNpcVulnerable) <= kHurtFrom; });
    if (!hurt) return;
    // A body already in "Hurt" is left alone, so the pose is not restarted on each tick while the
    // value stays low.
    narrow_each(frames, kShieldBossBackingList, [](const Sprite& b) { return b.is_animation("Confused"); },
                [](Sprite& b) { restart_animation(b, "Hurt"); });
}

void end_phase_enemy_recoil(Frames& frames) {
    // Reads the clock without advancing it; 40 sixtieths are two thirds of a second.
    if (working(frames).number(kAdd) >= phase_walk_cpp::kRecoilEnd) phase_walk_cpp::resume_walking(frames);
}
