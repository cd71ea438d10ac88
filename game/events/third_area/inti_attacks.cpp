// The Inti fight's attack dispatch: the controller's own motion by its
// state (the idle bob, the shocked jitter, the damaged smoke and shake),
// then the parts that show "Inti" handed to their rules by frame: the
// gunners, the cogs and the cog markers.
#include <string>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_attacks_cpp {

using namespace inti;

// The bob's phase turns this fast, twice as fast over its last quarter.
constexpr double kBobTurnRate = 500;
constexpr double kBobFastFrom = 270;
// The carrier bobs this far up and down and tilts this much; the body part
// reaches out this far and this much more; the boss sprite leans this much
// and this much more.
constexpr double kCarrierBob = 6;
constexpr double kCarrierTilt = 3;
constexpr double kBodyReach = 12;
constexpr double kSpriteLean = 30;
// Shocked: the carrier trembles and tilts within +-20 degrees, its shown
// tilt within 15 degrees of that; the body part is held out, the boss
// sprite leans hard.
constexpr int kJitterTiltSpan = 41;
constexpr double kJitterTiltOffset = 20;
constexpr int kShownTiltSpan = 31;
constexpr double kShownTiltOffset = 15;
constexpr double kShockedLean = 60;
// Damaged: smoke rises off the carrier; the body part droops to 43 to 58,
// the boss sprite shakes by up to 30 degrees, the carrier by up to 15.
constexpr double kDroopedReach = 58;
constexpr int kDroopSpan = 16;
constexpr int kSpriteShakeSpan = 61;
constexpr double kSpriteShakeOffset = 30;
constexpr int kCarrierShakeSpan = 31;
constexpr double kCarrierShakeOffset = 15;
// The cog markers are struck by their box.
constexpr int kCollisionBox = 2;

bool is_gunner_frame(const Sprite& part) {
    return part.is_animation("Inti") && part.get_frame() >= kIntiFirstGunnerFrame &&
           part.get_frame() <= kIntiLastGunnerFrame;
}

// The selected controllers' phase moves on faster over its last quarter and
// wraps at a full turn.
void turn_bob_phase(Frames& frames) {
    narrow_each(
        frames, kBossControllerList, [](const Sprite& c) { return value(c, kIntiControllerPhase) >= kBobFastFrom; },
        [](Sprite& c) { add_value(c, kIntiControllerPhase, frame_delta * kBobTurnRate); });
    narrow_each(
        frames, kBossControllerList, [](const Sprite& c) { return value(c, kIntiControllerPhase) >= kFullTurn; },
        [](Sprite& c) { add_value(c, kIntiControllerPhase, -kFullTurn); });
}

void update_inti_idle_bob(Frames& frames) {
    turn_bob_phase(frames);
    const bool waiting = working(frames).number(kIntiStart) == 0;
    each_part_with_controller(frames, is_carrier, [](Sprite& c, Sprite& controller) {
        c.set_y(value(c, kIntiRestY) + kCarrierBob * sin_degrees(value(controller, kIntiControllerPhase)));
    });
    each_part_with_controller(frames, is_carrier, [](Sprite& c, Sprite& controller) {
        set_value(c, kIntiAngleTarget, kCarrierTilt * sin_degrees(2 * value(controller, kIntiControllerPhase)));
    });
    if (waiting) {
        each_part_where(frames, is_carrier, [](Sprite& c) {
            c.set_y(value(c, kIntiRestY));
            set_value(c, kIntiAngleTarget, 0);
        });
    }
    each_part_with_controller(frames, is_body_part, [](Sprite& b, Sprite& controller) {
        set_value(b, kIntiRadiusTarget,
                  kBodyReach + kBodyReach * sin_degrees(value(controller, kIntiControllerPhase) + 90));
    });
    if (waiting) each_part_where(frames, is_body_part, [](Sprite& b) { set_value(b, kIntiRadiusTarget, 0); });
    each_part_with_controller(frames, is_boss_sprite, [](Sprite& s, Sprite& controller) {
        set_value(s, kIntiAngleTarget,
                  (kSpriteLean + kSpriteLean * sin_degrees(value(controller, kIntiControllerPhase))) * side_of(s));
    });
    if (waiting) each_part_where(frames, is_boss_sprite, [](Sprite& s) { set_value(s, kIntiAngleTarget, 0); });
}

void tilt_shown(Sprite& c) {
    set_value(c, kPartAngle, value(c, kIntiAngleTarget) - kShownTiltOffset + random(kShownTiltSpan));
}

void update_inti_shock_jitter(Frames& frames) {
    turn_bob_phase(frames);
    select_where(frames, kPartList, is_carrier, [&] {
        ObjectList& carriers = frames.list(kPartList);
        each_selected(carriers, tremble);
        each_selected(carriers,
                      [](Sprite& c) { set_value(c, kIntiAngleTarget, random(kJitterTiltSpan) - kJitterTiltOffset); });
        if (every(frames, LevelTimer::kIntiJitterTilt, 0.5)) each_selected(carriers, tilt_shown);
        if (every(frames, LevelTimer::kIntiJitterTiltAgain, 0.8)) each_selected(carriers, tilt_shown);
    });
    each_part_where(frames, is_body_part, [](Sprite& b) { set_value(b, kIntiRadiusTarget, kShockedReach); });
    each_part_where(frames, is_boss_sprite,
                    [](Sprite& s) { set_value(s, kIntiAngleTarget, kShockedLean * side_of(s)); });
}

void update_inti_damage_smoke(Frames& frames) {
    if (every(frames, LevelTimer::kIntiDamageSmoke, 0.3)) {
        smoke_round_carrier(frames, call_spawn_effects_n_all_object69_n_controller);
    }
}

void update_inti_damage_shake(Frames& frames) {
    if (every(frames, LevelTimer::kIntiShakeBody, 0.3)) {
        each_part_where(frames, is_body_part,
                        [](Sprite& b) { set_value(b, kIntiRadiusTarget, kDroopedReach - random(kDroopSpan)); });
    }
    if (every(frames, LevelTimer::kIntiShakeSprite, 0.25)) {
        set_global(frames, kGlobalCounter, random(kSpriteShakeSpan) - kSpriteShakeOffset);
        const double shake = global(frames, kGlobalCounter);
        select_each_where(frames, kPartList, is_boss_sprite,
                          [&](Sprite& s) { set_value(s, kPartAngle, side_of(s) * shake); });
    }
    if (every(frames, LevelTimer::kIntiShakeCarrier, 0.35)) {
        each_part_where(frames, is_carrier,
                        [](Sprite& c) { set_value(c, kPartAngle, random(kCarrierShakeSpan) - kCarrierShakeOffset); });
    }
}

// The selected controllers' phase moves on at the bob's rate.
void turn_controllers(Frames& frames) {
    each_selected(frames.list(kBossControllerList),
                  [](Sprite& c) { add_value(c, kIntiControllerPhase, frame_delta * kBobTurnRate); });
}

}  // namespace inti_attacks_cpp

void update_inti_attacks(Frames& frames) {
    using namespace inti_attacks_cpp;
    Store w = working(frames);
    const auto idle = value_equals(kIntiControllerState, kIntiControllerIdle);
    select_where(frames, kBossControllerList, idle, [&] {
        if (w.number(kIntiShock) != 0) return;
        turn_controllers(frames);
        update_inti_idle_bob(frames);
    });
    select_where(frames, kBossControllerList, idle, [&] {
        if (w.number(kIntiShock) < 1 || w.number(kIntiHurt) != 0) return;
        turn_controllers(frames);
        update_inti_shock_jitter(frames);
    });
    const bool before_final = w.number(kIntiMode) < kFinalSequence;
    select_where(
        frames, kBossControllerList,
        [](const Sprite& c) { return value(c, kIntiControllerState) >= kIntiControllerDamaged; },
        [&] {
            if (before_final) update_inti_damage_smoke(frames);
        });
    select_where(frames, kBossControllerList, value_equals(kIntiControllerState, kIntiControllerSecondPhase), [&] {
        if (before_final) update_inti_damage_shake(frames);
    });
    const bool fighting = w.number(kIntiDeath) == 0;
    if (fighting) {
        select_where(frames, kPartList, is_gunner_frame, [&] {
            each_selected(frames.list(kPartList), [](Sprite& g) {
                g.force_frame(double_to_int(value(g, kIntiGunnerStance)) + kIntiFirstGunnerFrame);
            });
            update_inti_gunners(frames);
        });
    }
    each_instance(frames, kPartList, [&](Sprite& part) { follow_inti_charge_effects(frames, part); });
    if (fighting) {
        select_where(
            frames, kPartList, [](const Sprite& p) { return shows_inti_frame(p, kIntiCogFrame); },
            [&] { update_inti_cog_turning(frames); });
    }
    // Cleared after the cogs read it and before the markers write it, so a
    // strike turns its cog on the next tick.
    each_instance(frames, kBossControllerList, [](Sprite& c) { set_value(c, kIntiControllerCogKind, 0); });
    if (fighting) {
        select_each_where(
            frames, kPartList, [](const Sprite& p) { return shows_inti_frame(p, kIntiCogMarkerFrame); },
            [&](Sprite& marker) {
                marker.set_collision_mode(kCollisionBox);
                update_inti_cog_marker(frames, marker);
            });
    }
}
