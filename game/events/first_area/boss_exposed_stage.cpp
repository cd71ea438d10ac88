// The giant's exposed stage (sub-state 2) after its broken weak spot
// landed: the weak spot bursts, the body drops and trembles in smoke and is
// hurt through its second hurt box; its fists fire rocks every 3 seconds
// (from difficulty 1), flyers come while fewer than two are about, and a
// hit of the wrong kind raises a hint. The hurt box's health gone defeats
// the boss.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object70.h"
#include "game/definitions/values/object88.h"
#include "game/events/enemies/enemies.h"
#include "game/events/first_area/boss_fight.h"
#include "runtime/color.h"
#include "runtime/random.h"

namespace boss_exposed_stage_cpp {

using namespace boss_fight;


// Plays one tick of the exposed stage for the controllers the caller selected, driven by their
// sub-state timer. A timer of exactly 0 marks the entry, which is handled in two places in the
// same tick: the one-off effects and the placing of the body. After that the timer loops between 1
// and the flyer window at 90, so the entry does not come round again. The body is updated before
// the quay that rests on it, and the hurt box is moved onto the body before its hits are read. The
// rocks and the hint's cooldown keep their own counters in the working store.
constexpr double kSpawnAt = 90;
constexpr double kCannonEvery = 3;  // seconds
constexpr double kBodyDrop = 64;
constexpr int kExposedFrame = 15;
constexpr double kPlatformAbove = 160;
constexpr double kEntrySlowMotion = 30;
constexpr Color kPulseBlue{0, 0, 255, 255};
constexpr Color kPulseLight{87, 201, 255, 255};
// The hint of a hit of the wrong kind, by the companion's actor.
constexpr double kWeakShotHint = 220;
constexpr double kHintLeftOfMina = 80;
constexpr double kHintBelowView = 350;
constexpr double kHintMargin = 10;
constexpr double kHintRightMargin = 408;
constexpr double kHintCooldown = 200;
constexpr const char* kExposedWeaknesses = "1,1,1,1,1,1,0";

bool body_hurt_box(const Sprite& npc) { return value(npc, kNpcType) == kBossBodyHurtBox; }

void burst_weak_spot(Frames& frames) {
    with_parts(frames, kBossPartWeakSpot, [&] {
        ObjectList& spots = frames.list(kPartList);
        const Sprite& spot = static_cast<const Sprite&>(*spots.first_selected());
        // Copied before the weak spot is destroyed below; the burst and both trails start from the
        // top of its box.
        const double x = spot.exact_x;
        const double top = spot.get_box_edge(1);
        spawn_boss_emitter(frames, x, top, kExplosionRingEmitter);
        call_play_sound_all_object69_n_controller(frames, 29, 0.6, 0, -2);
        // Up to the right and up to the left, 45 degrees to either side of straight up (-90).
        for (const double direction : {-45.0, -135.0}) {
            Sprite& pieces = spawn_boss_emitter(frames, x, top, kTrailEmitter);
            set_value(pieces, kRandomsValue4, 600);
            set_value(pieces, kRandomsValue5, 500);
            set_value(pieces, kRandomsValue3, direction);
        }
        each_selected(spots, [](Sprite& s) { s.destroy(); });
    });
}

// On the controllers selected, on the stage's first tick.
void enter_exposed_stage(Frames& frames, ObjectList& controllers) {
    call_play_sound_all_object69_n_controller(frames, 29, 0.6, 0, -2);
    // Takes whichever part is first in the list, or 0 when there are none. It is read before
    // burst_weak_spot removes a part.
    const double x = frames.list(kPartList).instance_count() > 0 ? frames.list(kPartList).instance(1)->exact_x : 0;
    call_play_sound_all_object69_n_controller(frames, 27, 0.7, x, -4);
    spawn_room_flash(frames, 1300);
    set_global(frames, kGlobalSlowMotion, kEntrySlowMotion);
    // Clears the offsets that the phase code left on the parts, so the rig starts this stage from
    // none.
    each_instance(frames, kPartList, [](Sprite& part) { set_value(part, kBossPartOffsetY, 0); });
    progress(frames).set(kMinaMode, kAgentFollow);
    progress(frames).set(kMinaAttacking, 0);
    each_selected(controllers, [](Sprite& c) { c.set_visible(false); });
    burst_weak_spot(frames);
}

// ---------------------------------------------------------------------------
// The hurt box.

void spawn_weak_shot_hint(Frames& frames) {
    // A hint is held back while any text is in the list, and also while the cooldown entry exists,
    // even if the earlier hint has already gone.
    if (frames.list(kTextList).instance_count() > 0 || working(frames).has(kTriedWeakShot)) return;
    const double x = first_sprite(frames, kMinaList).exact_x - kHintLeftOfMina;
    Sprite& hint = spawn_at(frames, create_object_88, x, reference_object(frames).exact_y + kHintBelowView, kLayerHud);
    set_value(hint, kTextLineId, kWeakShotHint);
    // Starts the cooldown at 0; place_hints counts it up and removes the entry at 200.
    working(frames).insert(kTriedWeakShot, 0);
}

void defeat_boss(Frames& frames, Sprite& body) {
    each_controller(frames, [](Sprite& c) {
        set_value(c, kBlockrockBossPhase, kBlockrockPhaseBetweenStages);
        // Set to the same value as the phase itself, so the two do not differ after the defeat.
        set_value(c, kBlockrockBossLastPhase, kBlockrockPhaseBetweenStages);
        set_value(c, kBlockrockBossSubState, kBlockrockSubStateNone);
        set_value(c, kBlockrockBossSubStateTimer, 0);
        // 1 rather than 0, because fight_running asks for a timer above 0; it also lies in the 0
        // to 10 window that starts begin_defeat.
        set_value(c, kBlockrockBossStageTimer, 1);
    });
    // Undoes the trembling angle and the tints of this tick, which would otherwise stay on the
    // body when the stage is left.
    body.set_angle(0);
    tint_with(body, Color::white());
    each_controller(frames, [](Sprite& c) { add_value(c, kBlockrockBossStageCount, 1); });
    call_update_music_all_object69_npc_n_controller(frames, 0, 1, 2, 0);
    destroy_effects_of_type_12(frames);
}

// With the hurt boxes selected; the hit kinds 1 and 2 are the shared enemy
// code's.
void update_exposed_hurt_box(Frames& frames, Sprite& body) {
    ObjectList& boxes = frames.list(kNpcList);
    // Each test narrows the caller's boxes, so one box can pass several of them in a tick. The red
    // tint covers values of kNpcVulnerable above -25 up to and including -10. The health test
    // comes last, so that the white tint in defeat_boss wins over the red.
    const auto where = [&](auto keep, auto act) { narrow(frames, kNpcList, keep, [&] { act(); }); };
    where([](const Sprite& b) { return value(b, kNpcHitBy) == 1; }, [&] {
        // Cleared at once so that one hit is answered once.
        each_selected(boxes, [](Sprite& b) { set_value(b, kNpcHitBy, 0); });
        spawn_weak_shot_hint(frames);
    });
    where([](const Sprite& b) { return value(b, kNpcHitBy) == 2; }, [&] {
        each_selected(boxes, [](Sprite& b) { set_value(b, kNpcHitBy, 0); });
        set_global(frames, kGlobalHitPause, 10);
    });
    where([](const Sprite& b) { return value(b, kNpcVulnerable) == 1; },
          [&] { each_selected(boxes, [](Sprite& b) { set_string(b, kNpcStrWeaknesses, kExposedWeaknesses); }); });
    where([](const Sprite& b) { return value(b, kNpcVariable) == 1 && value(b, kNpcVulnerable) > -10; },
          [&] { each_selected(boxes, [](Sprite& b) { set_value(b, kNpcVariable, 0); }); });
    where([](const Sprite& b) { return value(b, kNpcVulnerable) > -25 && value(b, kNpcVulnerable) <= -10; },
          [&] { tint_with(body, kHurtRed); });
    where([](const Sprite& b) { return value(b, kNpcHealth) <= 0; }, [&] { defeat_boss(frames, body); });
}

// ---------------------------------------------------------------------------
// The body.

void pulse_exposed_body_tint(Frames& frames, Sprite& body, const Sprite& c) {
    // The remainder repeats every 50 units: blue at 40, light at 45, then from 0 again at 50. At
    // 90 it is back at 40, so blue can come once more before run_boss_exposed_stage sets the timer
    // to 1.
    const double n = std::fmod(round_half_up(sub_state_timer(c)), 50);
    if (once(frames, LevelMarker::kBlockrockBossExposedBlue, n >= 40)) tint_with(body, kPulseBlue);
    if (once(frames, LevelMarker::kBlockrockBossExposedLight, n >= 45)) tint_with(body, kPulseLight);
}

void update_exposed_body(Frames& frames) {
    with_parts(frames, kBossPartBody, [&] {
        ObjectList& bodies = frames.list(kPartList);
        // Needs at least one selected controller, as the pointer is used without a check.
        Sprite& first_controller = static_cast<Sprite&>(*frames.list(kBossControllerList).first_selected());
        each_selected_pair(bodies, frames.list(kBossControllerList), [](Sprite& body, Sprite& c) {
            if (sub_state_timer(c) == 0) {
                // Counted from the home height and not from the present one, so the drop is 64
                // pixels wherever the body was.
                body.set_y(home_y(body) + kBodyDrop);
                body.force_frame(kExposedFrame);
            }
            if (sub_state_timer(c) >= 0) body.set_angle(static_cast<float>(random(6) - 3));
        });
        Sprite& body = static_cast<Sprite&>(*bodies.first_selected());
        // Laid down first on each tick as the base; the pulses and the hurt red are put over it
        // afterwards.
        tint_with(body, Color::white());
        pulse_exposed_body_tint(frames, body, first_controller);
        select_where(frames, kNpcList, body_hurt_box, [&] {
            each_selected_pair(frames.list(kNpcList), bodies, [](Sprite& box, const Sprite& b) {
                box.set_position(b.exact_x, b.exact_y);
                // The box's stored position is written along with the real one, so the two agree
                // when the hits are handled below.
                set_value(box, kNpcX, box.exact_x);
                set_value(box, kNpcY, box.exact_y);
            });
            update_exposed_hurt_box(frames, body);
        });
        if (every(frames, LevelTimer::kBlockrockBossExposedSmoke, 0.15)) {
            spawn_on_body(frames, body, "Smoke 1", kLayerSprites);
        }
    });
}

// ---------------------------------------------------------------------------
// The fists' rocks, the flyers and the hints.

void fire_boss_cannonball(Frames& frames, const Sprite& fist) {
    call_play_sound_all_object69_n_controller(frames, 27, 1, fist.exact_x, -4);
    shake_camera(frames, 8, 10);
    const double x = double_to_int(fist.exact_x);
    // The rock starts 48 pixels above the top edge of the fist's box.
    const double y = fist.get_box_edge(1) - 48;
    Sprite& rock = spawn_at(frames, create_Effects, x, y, kLayerCollisions);
    set_value(rock, kEffectsVariable4, 12);
    set_value(rock, kEffectsType, kThrownDebrisEffect);
    set_value(rock, kEffectsVariable, -750 - random(300));
    // aim_boss_cannonball
    set_value(rock, kEffectsMoveDir, is_part(fist, kBossPartLeftFist) ? -400 : 400);
    spawn_boss_emitter(frames, x, y, kExplosionRingEmitter, kLayerFront);
}

void fire_fists(Frames& frames) {
    Store w = working(frames);
    // Counts seconds, and only from difficulty 1; below that the counter does not grow.
    if (global(frames, kGlobalDifficulty) >= 1) w.add(kCannons, frame_delta);
    if (w.number(kCannons) < kCannonEvery) return;
    select_where(
        frames, kPartList, [](const Sprite& p) { return is_part(p, kBossPartLeftFist) || is_part(p, kBossPartRightFist); },
        [&] {
            const Sprite& fist = static_cast<const Sprite&>(*pick_random_instance(frames.list(kPartList)));
            // Subtracting keeps the remainder, so 3.01 leaves 0.01 and the average pace holds. As
            // this happens only when a fist was found, a due shot waits in the counter while there
            // is none.
            working(frames).subtract(kCannons, kCannonEvery);
            fire_boss_cannonball(frames, fist);
        });
}

void place_hints(Frames& frames) {
    select_where(frames, kTextList, [](const Sprite& b) { return value(b, kTextLineId) == kWeakShotHint; }, [&] {
        select_where(frames, kDemoList, [](const Sprite& a) { return value(a, kDemoId) == kBlocky12MinaActor; }, [&] {
            const double reference_x = reference_object(frames).exact_x;
            const double right = global(frames, kGlobalPlayWidth) - kHintRightMargin;
            each_selected_pair(frames.list(kTextList), frames.list(kDemoList), [&](Sprite& hint, const Sprite& actor) {
                // Turns the actor's room position into one relative to the reference object: an
                // actor at 1000 with the reference at 700 gives 1000 - 80 - 700 = 220. The right
                // limit is applied after the left one and wins if the two cross.
                set_value(hint, kTextViewX, actor.exact_x - 80 - reference_x);
                set_value(hint, kTextViewY, kHintBelowView);
                // clamp_hint_marker_position
                if (value(hint, kTextViewX) < kHintMargin) set_value(hint, kTextViewX, kHintMargin);
                if (value(hint, kTextViewX) > right) set_value(hint, kTextViewX, right);
            });
        });
    });
    // The cooldown runs whether or not a hint is on screen; 200 units are about 3.3 seconds.
    Store w = working(frames);
    if (!w.has(kTriedWeakShot)) return;
    w.add(kTriedWeakShot, sixtieths());
    if (w.number(kTriedWeakShot) >= kHintCooldown) w.remove(kTriedWeakShot);
}

void spawn_flyers(Frames& frames) {
    bool due = false;
    each_controller(frames, [&](const Sprite& c) { due = due || before(kSpawnAt, 95).holds(sub_state_timer(c)); });
    // A flyer skipped here is not made up for later, because the caller resets the timer anyway
    // and the next chance comes a whole round later.
    if (!due || frames.list(kFlyerList).instance_count() >= 2) return;
    const Sprite* body = first_part(frames, kBossPartBody);
    if (body == nullptr) return;
    call_play_sound_all_object69_n_controller(frames, 27, 1.4, body->exact_x, -4.5);
    Sprite& flyer = spawn_boss_flyer(frames, body->exact_x, body->exact_y, body->exact_x, body->get_box_edge(1));
    set_value(flyer, kNpcEnabled, 0);
}

void carry_platform_on_exposed_body(Frames& frames) {
    select_where(frames, kSolidBlockList, boss_platform, [&] {
        ObjectList& platforms = frames.list(kSolidBlockList);
        with_parts(frames, kBossPartBody, [&] {
            // With a home height of 512 the dropped body stands at 576 and the quay at 416. The
            // trembling only turns the body, so it does not shake the quay.
            each_selected_pair(platforms, frames.list(kPartList), [](Sprite& p, const Sprite& body) {
                p.set_y(body.exact_y - kPlatformAbove);
            });
        });
        // The tiles on these frames take the quay's new height, so they must be moved after it.
        select_where(frames, kTileList, [](const Sprite& t) { return in_range(t.get_frame(), 98, 100); }, [&] {
            each_selected_pair(frames.list(kTileList), platforms, [](Sprite& t, const Sprite& p) { t.set_y(p.exact_y); });
        });
    });
}

}  // namespace boss_exposed_stage_cpp

void run_boss_exposed_stage(Frames& frames) {
    using namespace boss_exposed_stage_cpp;
    // Tested before the body is updated: defeat_boss can set this timer to 0 later in the same
    // tick, and that must not count as an entry.
    narrow_controllers(frames, [](const Sprite& c) { return sub_state_timer(c) == 0; },
                       [&](ObjectList& entering) { enter_exposed_stage(frames, entering); });
    update_exposed_body(frames);
    fire_fists(frames);
    place_hints(frames);
    spawn_flyers(frames);
    // Has to follow spawn_flyers, which looks for the same window. The timer goes back to 1 and
    // not to 0, since 0 would repeat the flash, the sounds and the drop of the body.
    each_controller(frames, [](Sprite& c) {
        if (before(kSpawnAt, 95).holds(sub_state_timer(c))) set_value(c, kBlockrockBossSubStateTimer, 1);
    });
    carry_platform_on_exposed_body(frames);
}
