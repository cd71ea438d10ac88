// The royal ally beside the player in the fury fight, with the allies
// selected: on the lowest floor he keeps out of the fury's reach, walks
// back when he strays, and on a repeating count summons a bang on the
// fury; once the elevator is charged he runs off to the left and goes.
// Each ally is paired with the fury's sprite (N_Black2) of his rank in the
// selection, counting round the sprites; his own sprite is every N_Royal.
#include <cmath>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"

namespace fury_royal_ally_cpp {

// The summon count ("royalbang", 60 a second): held at kHeld while he is
// far, it jumps from kReady to kStart once he stands near; from kShow he
// plays the summon, at kBang the bang lands (the count then reads kBanged)
// and from kEnd it restarts at kRestart.
constexpr double kHeld = 130;
constexpr double kReady = 150;
constexpr double kStart = 300;
constexpr double kShow = 310;
constexpr double kBang = 450;
constexpr double kBanged = 550;
constexpr double kEnd = 580;
constexpr double kEndBefore = 600;
constexpr double kRestart = -200;

// Distances from his fury sprite: he flees inside kFleeInside, walks back
// from kCloseFrom, and summons only inside kSummonInside (held when
// farther than it).
constexpr double kFleeInside = 256;
constexpr double kCloseFrom = 300;
constexpr double kSummonInside = 300;
// Farther than this below the camera he is out of the fight.
constexpr double kBelowCamera = 400;
// The step that tests for a wall ahead, and the margin inside the view's
// edge where he stops fleeing in the second encounter.
constexpr double kProbeStep = 8;
constexpr double kViewEdgeMargin = 64;
// In the air he does not run and may fall fast.
constexpr double kAirMaxFall = 500;
// The landing slam throws him up.
constexpr double kThrownUp = -950;
constexpr float kFallAnimationSpeed = 9;
// The bang: at the fury sprite's x and the ally sprite's height, its hit
// box that far above.
constexpr double kBangRise = 52;
constexpr const char* kBangHitBox = "HitEnemy,Damage,40,Width,128,Height,128";
// Running off, he goes at this x.
constexpr double kGoneAtX = -40;
constexpr double kRunLeft = -1;

// Global value 0 as the step's flag: he walks this tick.
constexpr double kWalks = 1;
constexpr double kStands = 0;

Sprite& paired_sprite(Frames& frames, int k) {
    return static_cast<Sprite&>(*nth_instance_round(frames.list(kBlack2List), k));
}

double distance(const FrameObject& a, const FrameObject& b) {
    return point_distance(a.exact_x, a.exact_y, b.exact_x, b.exact_y);
}

// His "direction" toward the sprite's x (toward = true) or away from it.
void face(Sprite& ally, const FrameObject& sprite, bool toward) {
    const double side = sign_of(sprite.exact_x - ally.exact_x);
    set_value(ally, kNpcDirection, toward ? side : -side);
}

// Each selected ally faces his paired sprite, or turns away from it.
void each_faces(Frames& frames, bool toward) {
    int k = 0;
    each_selected(frames.list(kNpcList), [&](Sprite& ally) { face(ally, paired_sprite(frames, k++), toward); });
}

// A test for the narrow family: his distance from his paired sprite (by his
// rank among the allies asked about) passes `test`.
template <typename Test>
auto at_distance(Frames& frames, Test test) {
    return [&frames, test, k = 0](const Sprite& ally) mutable {
        return test(distance(ally, paired_sprite(frames, k++)));
    };
}

// On the ground: "air" 0.
constexpr double kGrounded = 0;
bool airborne(const FrameObject& ally) { return value(ally, kNpcAir) != kGrounded; }
bool a_selected_ally_on_ground(Frames& frames) {
    bool found = false;
    each_selected(frames.list(kNpcList), [&](const Sprite& ally) { found = found || !airborne(ally); });
    return found;
}

void set_moving(Frames& frames, double moving) {
    each_selected(frames.list(kNpcList), [&](Sprite& ally) { set_value(ally, kNpcMoving, moving); });
}

void idle_royal_ally(Frames& frames) {
    if (!a_selected_ally_on_ground(frames)) return;
    each_instance(frames, kRoyalList, [](Sprite& royal) { show_animation(royal, "Action Idle"); });
}

void end_royal_summon(Frames& frames) {
    if (!a_selected_ally_on_ground(frames)) return;
    each_instance(frames, kRoyalList, [](Sprite& royal) { restart_animation(royal, "Action Idle"); });
}

// A summon already showing, or a fall, is left to play on.
void play_royal_summon(Frames& frames) {
    if (!a_selected_ally_on_ground(frames)) return;
    each_instance(frames, kRoyalList, [](Sprite& royal) {
        if (!royal.is_animation("Fall")) show_animation(royal, "Summon");
    });
}

// With the summoning N_Royal instances selected: a spark rises over the
// first of them.
void spawn_royal_summon_sparks(Frames& frames) { spark_selected_royal(frames, LevelTimer::kRoyalSummonSparks); }

// With the allies fleeing selected: a wall a step ahead turns him to the
// fury and keeps him where he is; in the second encounter so does the
// edge of the view.
void step_royal_ally_away(Frames& frames) {
    ObjectList& allies = frames.list(kNpcList);
    // A wall turns him round before the probe is undone, so each goes back
    // to where he stood, not a step against his new direction.
    std::vector<std::pair<Sprite*, double>> stood;
    each_selected(allies, [&](Sprite& ally) {
        stood.emplace_back(&ally, ally.exact_x);
        ally.set_x(ally.exact_x + value(ally, kNpcDirection) * kProbeStep);
    });
    each_selected(allies, [&](Sprite& ally) {
        if (!overlaps_obstacle(frames, ally)) return;
        set_global(frames, kGlobalCounter, kStands);
        face(ally, first_sprite(frames, kBlack2List), true);
    });
    if (working(frames).has(kSecondFight)) {
        const double edge = 0.5 * view_width(frames) - kViewEdgeMargin;
        const double view_x = camera(frames).exact_x;
        narrow(frames, kNpcList, [&](const Sprite& ally) { return std::abs(view_x - ally.exact_x) >= edge; }, [&] {
            set_global(frames, kGlobalCounter, kStands);
            int k = 0;
            each_selected(allies, [&](Sprite& ally) {
                face(ally, paired_sprite(frames, k++), true);
                set_value(ally, kNpcMoving, 0);
            });
        });
    }
    for (const auto& [ally, x] : stood) ally->set_x(x);
}

// With the allies walking back selected: a wall a step ahead keeps him.
void step_royal_ally_closer(Frames& frames) {
    each_selected(frames.list(kNpcList), [&](Sprite& ally) {
        const double step = value(ally, kNpcDirection) * kProbeStep;
        ally.set_x(ally.exact_x + step);
        if (overlaps_obstacle(frames, ally)) set_global(frames, kGlobalCounter, kStands);
        ally.set_x(ally.exact_x - step);
    });
}

// With the grounded allies in view selected: too near the fury he flees,
// too far he walks back (until the fury is full of seeds), between the two
// he stands.
void steer_royal_ally(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kNpcList, at_distance(frames, [](double d) { return d < kFleeInside; }), [&] {
        each_faces(frames, false);
        set_global(frames, kGlobalCounter, kWalks);
        step_royal_ally_away(frames);
    });
    if (global(frames, kGlobalCounter) == kWalks) set_moving(frames, 1);
    if (w.has(kMeSeedFull) && global(frames, kGlobalCounter) == kStands) each_faces(frames, true);
    set_global(frames, kGlobalCounter, kStands);
    if (w.has(kMeSeedFull)) return;
    narrow(frames, kNpcList, at_distance(frames, [](double d) { return d >= kCloseFrom; }), [&] {
        each_faces(frames, true);
        set_global(frames, kGlobalCounter, kWalks);
        step_royal_ally_closer(frames);
    });
    if (global(frames, kGlobalCounter) == kWalks) set_moving(frames, 1);
}

// With the allies too far for a summon selected.
void hold_royal_summon_far(Frames& frames) {
    const Store w = working(frames);
    const double count = w.number(kRoyalBang);
    if (count >= kReady && count < kStart) w.set(kRoyalBang, kHeld);
    if (count >= kStart && count < kBanged) {
        w.set(kRoyalBang, kHeld);
        end_royal_summon(frames);
    }
}

// The fury down (move 5) or punched (move 7) calls a summon off.
void cancel_royal_summon_on_moves(Frames& frames) {
    const Store w = working(frames);
    const double move = w.number(kMeMove1);
    if (move == kFuryMoveRecover || move == kFuryMovePunched) {
        w.set(kRoyalBang, kHeld);
        end_royal_summon(frames);
    }
}

// With the allies near enough selected: one in the air puts the summon far
// off; one ready starts it.
void start_royal_summon_near(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kNpcList, airborne,
           [&] { w.set(kRoyalBang, kRestart); });
    const double count = w.number(kRoyalBang);
    if (count >= kReady && count < kStart) w.set(kRoyalBang, kStart);
}

// The bang on the fury: an explosion where the fury's sprite stands, at the
// height of the ally's sprite, and a hit box over it that hurts enemies.
void land_royal_bang(Frames& frames) {
    const double x = first_sprite(frames, kBlack2List).exact_x;
    const double y = first_sprite(frames, kRoyalList).exact_y;
    Sprite& bang = spawn_at(frames, create_Randoms, x, y, kLayerBack);
    set_value(bang, kRandomsType, kEmitterType);
    set_value(bang, kRandomsValue2, kBigExplosionEmitter);
    call_spawn_hitbox_all_npc(frames, kCollisionsLayerName, x, y - kBangRise, kBangHitBox);
}

// With the allies running off selected: their sprites run.
void run_royal_ally_off(Frames& frames) {
    each_instance(frames, kRoyalList, [](Sprite& royal) { show_animation(royal, "Run"); });
}

}  // namespace fury_royal_ally_cpp

void run_fury_summon_move(Frames& frames) {
    using namespace fury_royal_ally_cpp;
    const Store w = working(frames);
    ObjectList& allies = frames.list(kNpcList);
    w.add(kRoyalBang, sixtieths());
    narrow(frames, kNpcList, value_equals(kNpcMoving, 0), [&] {
        if (w.number(kRoyalBang) >= kStart) return;
        each_faces(frames, true);
        idle_royal_ally(frames);
    });
    narrow(frames, kRoyalList, [](const Sprite& royal) { return royal.is_animation("Summon"); },
           [&] { spawn_royal_summon_sparks(frames); });
    set_moving(frames, 0);
    const double camera_y = camera(frames).exact_y;
    const auto in_view = [&](const Sprite& ally) { return ally.exact_y <= camera_y + kBelowCamera; };
    if (w.number(kMeBehave1) != kFuryPhaseFloorJump && w.number(kRoyalBang) < kStart) {
        narrow(frames, kNpcList, [&](const Sprite& ally) { return !airborne(ally) && in_view(ally); },
               [&] { steer_royal_ally(frames); });
    }
    narrow(frames, kNpcList, [&](const Sprite& ally) { return !in_view(ally); }, [&] {
        set_moving(frames, 0);
        each_instance(frames, kRoyalList, [](Sprite& royal) { restart_animation(royal, "Action Idle"); });
    });
    narrow_each(frames, kNpcList, airborne, [](Sprite& ally) {
        set_value(ally, kNpcSpeed, 0);
        set_value(ally, kNpcMaxFall, kAirMaxFall);
    });
    if (w.number(kMeMove1) == kFuryMoveSlam && w.number(kMeMove2) == kFurySlamImpact) {
        each_selected(allies, [](Sprite& ally) { set_value(ally, kNpcSpeed2, kThrownUp); });
        each_instance(frames, kRoyalList, [](Sprite& royal) {
            restart_animation(royal, "Fall");
            royal.set_animation_speed(kFallAnimationSpeed);
        });
    }
    narrow(frames, kNpcList, at_distance(frames, [](double d) { return d > kSummonInside; }),
           [&] { hold_royal_summon_far(frames); });
    if (w.number(kRoyalBang) >= kStart && w.number(kRoyalBang) < kBanged) cancel_royal_summon_on_moves(frames);
    narrow(frames, kNpcList, at_distance(frames, [](double d) { return d < kSummonInside; }),
           [&] { start_royal_summon_near(frames); });
    if (w.number(kRoyalBang) >= kStart) {
        each_faces(frames, true);
        if (w.number(kRoyalBang) >= kShow) play_royal_summon(frames);
    }
    if (w.number(kRoyalBang) >= kBang && w.number(kRoyalBang) < kBanged) {
        w.set(kRoyalBang, kBanged);
        land_royal_bang(frames);
    }
    if (w.number(kRoyalBang) >= kEnd && w.number(kRoyalBang) < kEndBefore) {
        w.set(kRoyalBang, kRestart);
        end_royal_summon(frames);
    }
}

void send_fury_royal_ally_away(Frames& frames) {
    using namespace fury_royal_ally_cpp;
    narrow(frames, kNpcList, value_equals(kNpcAir, kGrounded), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& ally) {
            set_value(ally, kNpcMoving, 1);
            set_value(ally, kNpcDirection, kRunLeft);
        });
        run_royal_ally_off(frames);
    });
    each_selected(frames.list(kNpcList), [](Sprite& ally) {
        if (ally.exact_x <= kGoneAtX) ally.destroy();
    });
}
