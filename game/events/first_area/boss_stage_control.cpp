// What the giant does next, by its stage count: the fight's opening, the
// attack schedule of stages 0 to 2, the spear head breaking off after the
// third stun, the short schedule of stage 4 and the hand-over to the
// defeat in stage 5. The schedules run on the stage timer and start
// attacks only from idle.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object70.h"
#include "game/events/first_area/boss_fight.h"
#include "game/events/first_area/enemy_kit.h"
#include "runtime/random.h"

namespace boss_stage_control_cpp {

using namespace boss_fight;

// ---------------------------------------------------------------------------
// The opening: the two hurt boxes that the later stages move onto the boss.

struct HurtBox {
    double type;
    double width;
    double height;
    double health;
    const char* weak_multi;  // null: not set
};
// Only the body box carries its own multiplier list. The weak spot's null makes the creation loop
// leave that string untouched instead of writing an empty one.
constexpr HurtBox kHurtBoxes[] = {
    {kBossWeakSpotHurtBox, 84, 74, 550, nullptr},
    {kBossBodyHurtBox, 160, 140, 230, "-0.8,0,0,0,0,-0.5,0,-0.5,-0.5"},
};
constexpr double kHurtBoxX = 696;
constexpr double kHurtBoxY = 1080;
constexpr double kHurtBoxDeathStyle = 2;
constexpr const char* kHurtBoxWeaknesses = "1,1,1,1,1,1,0";

// Both boxes appear at the same fixed point, whatever the boss's position, and wait there until
// later stages move them. Everything that differs between them comes from the table, so a further
// box needs only a new row.
void create_boss_hurt_boxes(Frames& frames) {
    for (const HurtBox& box : kHurtBoxes) {
        Sprite& npc = spawn_at(frames, create_NPC, kHurtBoxX, kHurtBoxY, kLayerSprites);
        set_value(npc, kNpcType, box.type);
        set_value(npc, kNpcSet, 1);
        enemy_kit::size_npc(npc, box.width, box.height);
        set_value(npc, kNpcHealth, box.health);
        // Health and maximum are written from the same number, so a box starts full: 550 of 550
        // for the weak spot, 230 of 230 for the body.
        set_value(npc, kNpcMaxHealth, box.health);
        set_value(npc, kNpcDeathStyle, kHurtBoxDeathStyle);
        set_value(npc, kNpcSeeMe, 1);
        set_value(npc, kNpcDrop, 0);
        set_string(npc, kNpcStrWeaknesses, kHurtBoxWeaknesses);
        if (box.weak_multi != nullptr) set_string(npc, kNpcStrWeakMulti, box.weak_multi);
    }
}

// True from the moment the stage timer leaves zero until the opened flag is set, so the boxes are
// not tied to one exact timer value.
bool opening(const FrameObject& c) { return stage_timer(c) > 0 && value(c, kBlockrockBossOpened) == 0; }

void open_fight(Frames& frames, ObjectList& controllers) {
    // The flag is what makes the opening happen once. Without it the test would hold again on the
    // next tick and another pair of hurt boxes would be spawned.
    each_selected(controllers, [](Sprite& c) { set_value(c, kBlockrockBossOpened, 1); });
    progress(frames).set_text(kParty, "");
    create_boss_hurt_boxes(frames);
}

// ---------------------------------------------------------------------------
// The attack schedule of stages 0 to 2.

constexpr double kFirstAttackAt = 70;
// Also the upper bound for stepping: from 685 on the boss starts no new walk, which leaves it idle
// for the restart row.
constexpr double kCycleEnd = 685;
constexpr double kCycleStart = 1;
// Lies past the pounding and first slam windows, so a cycle begun here meets the slam at 410 and
// then the spear at 580.
constexpr double kSpearingCycleStart = 340;
// The boss walks toward a player more than this far away, but never
// further than kStepRange from home.
constexpr double kStepReach = 128;
constexpr double kStepRange = 250;
// The schedule waits while this many flyers or more are about.
constexpr int kFlyersThatHoldTheSchedule = 3;

bool stage_0_idle(const FrameObject& c) { return stage_count(c) == 0 && idle(c); }
bool idle_controller(const FrameObject& c) { return idle(c); }

void start_pounding(Frames& frames) { set_phase(frames, kBlockrockPhasePounding); }

// The side is fixed when the slam starts, from the sign of the player's x minus the controller's:
// with the controller at 700 and the player at 500 the difference is -200, so the direction is
// negative, as for a step to the left.
void start_fist_slam(Frames& frames) {
    const double px = player_x(frames);
    each_controller(frames, [px](Sprite& c) {
        set_value(c, kBlockrockBossPhase, kBlockrockPhaseFistSlam);
        set_value(c, kBlockrockBossDirection, sign_of(px - c.exact_x));
    });
}

// The key outlives the attack itself. It is read at the end of the cycle, where its presence
// selects the shorter repeat.
void start_spear_attack(Frames& frames) {
    set_phase(frames, kBlockrockPhaseSpear);
    working(frames).insert(kKeepSpearing, 0);
}

// Until a stun removes "keepspearing", every cycle is a fist slam and the
// spear.
void restart_boss_attack_cycle(Frames& frames) {
    // With the key the timer goes back to 340 and 70 units later reaches the slam at 410. Without
    // it the timer returns to 1 and, after stage 0, the next attack is the pounding at 70.
    const double start = working(frames).has(kKeepSpearing) ? kSpearingCycleStart : kCycleStart;
    each_controller(frames, [start](Sprite& c) { set_value(c, kBlockrockBossStageTimer, start); });
}

// Stage 0 skips the pounding: its window leads straight to the first fist
// slam, in the same tick.
constexpr TimerRow kAttackSchedule[] = {
    {before(kFirstAttackAt, 170), stage_0_idle, nullptr, 240},
    {before(kFirstAttackAt, 170), idle_controller, start_pounding, 170},
    {before(240, 340), idle_controller, start_fist_slam, 340},
    {before(410, 510), idle_controller, start_fist_slam, 510},
    {before(580, 680), idle_controller, start_spear_attack, 680},
    {from_on(kCycleEnd), idle_controller, restart_boss_attack_cycle, kCycleStart},
};

// The idle test is made here, on the controller, because the callers have only tested the body's
// position. A boss in the middle of an attack or an earlier step is left alone.
void step_toward(Frames& frames, double direction) {
    narrow_controllers(frames, idle_controller, [direction](ObjectList& controllers) {
        each_selected(controllers, [direction](Sprite& c) {
            set_value(c, kBlockrockBossPhase, kBlockrockPhaseStep);
            set_value(c, kBlockrockBossDirection, direction);
        });
    });
}

// On the body selected.
void start_boss_step_toward_player(Frames& frames) {
    const double px = player_x(frames);
    // Both limits must hold. With home at 700 and the player at 300, the distance test alone would
    // allow steps down to 428, but the home test stops new ones at 450.
    narrow(
        frames, kPartList,
        [px](const Sprite& body) {
            return body.exact_x > px + kStepReach && body.exact_x > value(body, kBossPartHomeX) - kStepRange;
        },
        [&] { step_toward(frames, -1); });
    // Cannot hold together with the test above, since the body can't be more than 128 to the right
    // and to the left of the same player position. Within 128 on either side neither holds and the
    // boss stays put.
    narrow(
        frames, kPartList,
        [px](const Sprite& body) {
            return body.exact_x < px - kStepReach && body.exact_x < value(body, kBossPartHomeX) + kStepRange;
        },
        [&] { step_toward(frames, 1); });
}

bool within_cycle(const FrameObject& c) { return stage_timer(c) > 0 && stage_timer(c) < kCycleEnd; }

// The stage timer runs while the boss stands or steps.
bool standing_or_stepping(const FrameObject& c) {
    return phase(c) == kBlockrockPhaseIdle || phase(c) == kBlockrockPhaseStep;
}

// The step is scaled by sixtieths() instead of being a fixed 1, so the timer can pass over whole
// numbers. That is why the schedules test windows and not exact values.
void advance_stage_timer(Frames& frames) {
    each_controller(frames, [](Sprite& c) { add_value(c, kBlockrockBossStageTimer, sixtieths()); });
}

// The order matters. Rows come first, so a due attack wins over a new step, and an attack that has
// just begun leaves idle and so blocks both the step and the timer. The timer stands still during
// an attack: a slam begun at 240 puts it at 340, and the next is due 70 units after the boss is
// free again. A step does not stop it, but the row must wait for idle, and the width of its
// window, 410 to 510 for example, gives the step time to end.
void run_boss_attack_schedule(Frames& frames) {
    walk_timer_rows(frames, kBlockrockBossStageTimer, kAttackSchedule);
    narrow_controllers(frames, within_cycle, [&](ObjectList&) {
        with_parts(frames, kBossPartBody, [&] { start_boss_step_toward_player(frames); });
    });
    // Two flyers let the timer run and a third holds it. Only the advance is inside this test, so
    // the boss still walks after the player while the timer is held.
    if (frames.list(kFlyerList).instance_count() < kFlyersThatHoldTheSchedule) {
        narrow_controllers(frames, standing_or_stepping, [&](ObjectList&) { advance_stage_timer(frames); });
    }
}

// ---------------------------------------------------------------------------
// The third stun: the spear head breaks off and the weak spot shows.

constexpr double kBreakDebrisAbove = 32;
constexpr double kBreakPiecesDx = 32;
constexpr double kBreakPiecesAboveHome = 464;
constexpr double kFlungSpeed = 2500;
constexpr double kFlungSpin = 1500;
constexpr double kFlungFade = 50;

// The debris is placed from the head's own position, so the head must be destroyed last within its
// block.
void break_boss_spear_head(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_object162_kind(o, kKindPart)) o.destroy();
    });
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_part(part, kBossPartWeakSpot)) part.set_visible(true);
    });
    with_parts(frames, kBossPartSpearHead, [&] {
        ObjectList& heads = frames.list(kPartList);
        // The reference points at the live head and needs at least one to be selected. It is used
        // for the ring and for both coordinates below, all before the destroy call.
        const Sprite& head = static_cast<const Sprite&>(*heads.first_selected());
        spawn_boss_emitter(frames, head.exact_x, head.get_box_edge(1) - kBreakDebrisAbove, kExplosionRingEmitter);
        const double x = double_to_int(head.exact_x - kBreakPiecesDx);
        // Measured from the home height, not the current one, so the pieces start at the same
        // level however high or low the head is when it breaks. The x above does follow the head.
        const double y = double_to_int(value(head, kBossPartHomeY) - kBreakPiecesAboveHome);
        // Two emitters at one spot that differ only in this value, so the pieces leave in two
        // directions.
        for (const double direction : {45.0, 135.0}) {
            Sprite& pieces = spawn_boss_emitter(frames, x, y, kTrailEmitter);
            set_value(pieces, kRandomsValue3, direction);
            set_value(pieces, kRandomsValue4, 600);
            set_value(pieces, kRandomsValue5, 500);
        }
        each_selected(heads, [](Sprite& h) { h.destroy(); });
    });
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == kSpearSegmentEffect) {
            set_value(e, kEffectsMoveSpeed, kFlungSpeed);
            // Drawn anew for each segment, so the shaft scatters instead of flying off as one
            // piece.
            set_value(e, kEffectsMoveDir, random(360));
            set_value(e, kEffectsAngle, kFlungSpin);
            set_value(e, kEffectsSubOpacity, kFlungFade);
            frames.move_to_layer(e, kLayerFront);
        }
        if (value(e, kEffectsType) == kSpearJawsEffect) e.destroy();
    });
}

// Moving the stage on at once makes this a single event, as the caller selects it by the stage
// count alone. The timer restarts at 1 because the stage 4 windows begin at 5, far below where the
// attack cycle may have left it.
void break_off_spear(Frames& frames, ObjectList& controllers) {
    each_selected(controllers, [](Sprite& c) {
        set_value(c, kBlockrockBossStageCount, kBlockrockStageWeakSpot);
        set_value(c, kBlockrockBossStageTimer, 1);
    });
    call_play_sound_all_n_controller(frames, 29, 0.6, 0, -2);
    call_play_sound_all_n_controller(frames, 26, 0.7, 0, -7);
    break_boss_spear_head(frames);
}

// ---------------------------------------------------------------------------
// Stage 4: the rumble, then the jump stage, which holds the timer at 20
// until the exposed body's defeat.

void start_rumble(Frames& frames) { set_phase(frames, kBlockrockPhaseRumble); }

void start_jump_stage(Frames& frames) {
    each_controller(frames, [](Sprite& c) { set_value(c, kBlockrockBossSubState, kBlockrockSubStateJump); });
    working(frames).insert(kCannons, 0);
}

// From 1 the timer reaches 5 and starts the rumble, which moves it to 10. It waits there until the
// boss is idle again, then runs to 15 for the jump stage and is set to 20.
constexpr TimerRow kStage4Schedule[] = {
    {before(5, 10), idle_controller, start_rumble, 10},
    {before(15, 20), idle_controller, start_jump_stage, 20},
};

// The caller has already ruled out a sub-state, but the rows may have set the jump just now, in
// this same tick. The second test keeps the timer from moving past 20 in that case.
void run_boss_stage_4_schedule(Frames& frames) {
    walk_timer_rows(frames, kBlockrockBossStageTimer, kStage4Schedule);
    narrow_controllers(
        frames, [](const Sprite& c) { return sub_state(c) != kBlockrockSubStateJump && standing_or_stepping(c); },
        [&](ObjectList&) { advance_stage_timer(frames); });
}

}  // namespace boss_stage_control_cpp

namespace boss_fight {

// The blocks are tested in order and each looks at the values as they then stand, so one may
// prepare the next: breaking the spear sets stage 4, and that schedule can begin in the same call.
void run_boss_stage_control(Frames& frames) {
    using namespace boss_stage_control_cpp;
    with_controllers(frames, opening, [&](ObjectList& controllers) { open_fight(frames, controllers); });
    // A sub-state suspends the attack schedule altogether: no row, step or timer advance happens
    // until it is back to none.
    with_controllers(
        frames,
        [](const Sprite& c) {
            return fight_running(c) && stage_count(c) < kBlockrockStageSpearBreaks &&
                   sub_state(c) == kBlockrockSubStateNone;
        },
        [&](ObjectList&) { run_boss_attack_schedule(frames); });
    // Unlike its neighbours this asks for neither a running fight nor an empty sub-state, so the
    // break is not delayed by either.
    with_controllers(frames, value_equals(kBlockrockBossStageCount, kBlockrockStageSpearBreaks),
                     [&](ObjectList& controllers) { break_off_spear(frames, controllers); });
    with_controllers(
        frames,
        [](const Sprite& c) {
            return fight_running(c) && stage_count(c) == kBlockrockStageWeakSpot &&
                   sub_state(c) == kBlockrockSubStateNone;
        },
        [&](ObjectList&) { run_boss_stage_4_schedule(frames); });
    with_controllers(
        frames, [](const Sprite& c) { return fight_running(c) && stage_count(c) == kBlockrockStageDefeat; },
        [&](ObjectList&) { run_boss_defeat(frames); });
}

}  // namespace boss_fight
