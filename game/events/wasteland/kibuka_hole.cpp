// Phase 3 of the puppet fight: knocked down, the head dives into its hole,
// which waits for a royal bomb; a bomb caught in its mouth blows the head
// out and costs a life, the last one ending in the last stand.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_hole_cpp {

using namespace kibuka;

// The phase timer drives this whole phase. Pairs such as 160 and 165 or 190 and 195 are narrow
// windows: the step runs when the timer enters and sets it to the upper value, so the step happens
// once however the ticks fall.
constexpr double kTipFrom = 60;
constexpr double kLeapTo = 65;
constexpr double kDiveFrom = 60;
constexpr double kOpen = 85;
constexpr double kCaught = 100;
constexpr double kSmokeTo = 255;
constexpr double kBlastFrom = 160;
constexpr double kBlast = 165;
constexpr double kTintFrom = 190;
constexpr double kTint = 195;
constexpr double kDropFrom = 250;
constexpr double kDrop = 255;
constexpr double kOver = 285;
// These three measure kBossControllerHoleWait, a second clock that runs while the phase timer is
// held at kOpen. With no bomb caught, the head starts to drop at 250, the clock skips to 305, and
// the phase ends at 335, about 30 counts later.
constexpr double kWaitDrop = 250;
constexpr double kWaitDropped = 305;
constexpr double kWaitOver = 335;
constexpr double kAllLives = 3;

constexpr double kSpinMoveTimer = 20;
constexpr double kDropMoveTimer = 30;
constexpr double kParked = -200;
constexpr double kLeapHeight = 280;
constexpr double kLeapTurnRate = 3.375;
constexpr double kMouthReach = 58;
constexpr double kMouthAbove = 62;
constexpr double kHeadSinksOnCatch = 16;
constexpr double kHeadSinksOnBlast = 32;

constexpr double kRoyalBombVariable = kExplosiveBomb;
constexpr Color kCatchGlow{254, 250, 14, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};


// Acts on the selected controllers only, so its effect depends on the narrowing around the call.
template <typename Fn>
void each_controller(Frames& frames, Fn&& fn) {
    each_selected(controller_list(frames), std::forward<Fn>(fn));
}

double hole_wait(const FrameObject& c) { return value(c, kBossControllerHoleWait); }


void clear_hole_effects(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (is_floor_tile_glow(e)) e.destroy();
    });
}

// The head follows a sine arc from the ground height. At timer 0 the angle is 180 and the offset
// 0; near 27 it is 270 and the head is 280 above; near 53 it is back at the ground; at 60 the
// angle is 382.5 and the head is about 107 below.
void leap_kibuka_into_hole(Frames& frames) {
    each_head_with_controller(frames, [](Sprite& head, const Sprite& c) {
        head.set_y(sin_degrees(kLeapTurnRate * phase_timer(c) + 180) * kLeapHeight + ground(c));
    });
    hold_arms_back(frames);
}

// A royal bomb inside the mouth: 58 pixels either side of the hole's x,
// from its top edge to 58 pixels below, every edge included.
bool in_mouth(const Sprite& bomb, const Sprite& hole) {
    const double top = hole.get_box_edge(1);
    return value(bomb, kNpcType) == kThrownExplosive && value(bomb, kNpcVariable) == kRoyalBombVariable &&
           in_range(bomb.exact_x, hole.exact_x - kMouthReach, hole.exact_x + kMouthReach) &&
           in_range(bomb.exact_y, top, top + kMouthReach);
}

// The controllers were selected before the loop over the NPCs, so two bombs in the mouth on the
// same tick are both caught. They set the same timer value, and the life is taken later, once, by
// run_royal_bomb_blast.
void catch_royal_bomb(Frames& frames, Sprite& bomb, const Sprite& hole) {
    if (!in_mouth(bomb, hole)) return;
    set_value(bomb, kNpcDeathStyle, -2);
    part_sound(frames, 11, 0.75, hole.exact_x, 4);
    part_sound(frames, 13, 0.7, hole.exact_x, 4);
    each_controller(frames, [](Sprite& c) {
        // Moving the timer to kCaught is what ends the waiting: from then on it is no longer put
        // back to kOpen and runs on towards the blast.
        set_phase_timer(c, kCaught);
        set_value(c, kBossControllerMove, 0);
        set_value(c, kBossControllerMoveTimer, 0);
    });
    Sprite& glow = emit(frames, hole.exact_x, hole.exact_y - kMouthAbove, kLayerFront, {.value2 = 3, .value5 = 0.75});
    tint_with(glow, kCatchGlow);
    shake_camera(frames, 7);
    clear_hole_effects(frames);
}

// While no bomb has been caught the phase timer is put back to kOpen on every tick, so the phase
// cannot advance on its own and only the wait clock counts. The bombs are tested after that, so a
// catch is not overwritten in the same tick.
void wait_for_royal_bomb(Frames& frames, const Sprite& hole) {
    narrow_controllers(frames, timer_below(kCaught), [&] {
        each_controller(frames, [](Sprite& c) {
            set_phase_timer(c, kOpen);
            add_value(c, kBossControllerHoleWait, sixtieths());
        });
    });
    narrow_controllers(frames, timer_below(kCaught), [&] {
        each_instance(frames, kNpcList, [&](Sprite& npc) { catch_royal_bomb(frames, npc, hole); });
    });
}

void puff_hole_smoke(Frames& frames, const Sprite& hole) {
    if (!every(frames, LevelTimer::kKibukaHoleSmoke, 0.125)) return;
    Sprite& smoke = spawn_at(frames, create_Effects, hole.exact_x, hole.exact_y - kMouthAbove, kLayerFront);
    smoke.set_animation("Smoke 1");
    // Taking off 8 centres the random shift on the hole; the 110 below does the same for a
    // direction of about -90, which is upwards.
    smoke.set_x(smoke.exact_x - 8 + random(17));
    set_value(smoke, kEffectsMoveSpeed, 300 + random(200));
    set_value(smoke, kEffectsMoveDir, random(41) - 110);
}

// Spawned with its health already at 0 and no drop, so it serves for its death alone.
void spawn_dead_npc_at_hole(Frames& frames, const Sprite& hole) {
    Sprite& dead = spawn_at(frames, create_NPC, hole.exact_x, hole.exact_y, kLayerFront);
    set_value(dead, kNpcHealth, 0);
    set_value(dead, kNpcDeathStyle, 2);
    set_value(dead, kNpcDrop, 0);
}

// Expects the life to have been taken already, so a count of 0 here means this was the last one.
// The sound and the flash for it do not need the hole, but every effect placed in the arena does.
void blast_kibuka_hole(Frames& frames) {
    Store p = progress(frames);
    p.insert(kKibukaHurt, 0);
    const Sprite* hole = first_part(frames, kKibukaHole);
    if (p.number(kKibukaHp) == 0) {
        call_play_sound_all_n_controller(frames, 27, 0.5, 0, -2);
        flash_room(frames, true);
        if (hole != nullptr) spawn_dead_npc_at_hole(frames, *hole);
    }
    if (hole == nullptr) return;
    Sprite& blast = spawn_at(frames, create_Effects, hole->exact_x, hole->exact_y - kMouthAbove, kLayerFront);
    blast.force_frame(12);
    set_value(blast, kEffectsSubOpacity, 800);
    set_value(blast, kEffectsResize, 800);
    emit(frames, hole->exact_x, hole->exact_y - kMouthAbove, kLayerSprites,
         {.value2 = 1, .value3 = 270, .value4 = 800, .value5 = 400});
}

// Six explosions fly out of the head at 30, 90, ... 330 degrees.
void spawn_explosion_ring(Frames& frames, const Sprite& head) {
    // The direction comes from kGlobalCounter, which the caller must set to 30 first; each turn
    // adds 60.
    for (int i = 0; i < 6; ++i) {
        Sprite& e = spawn_at(frames, create_Effects, head.exact_x, head.exact_y - kMouthAbove, kLayerFront);
        e.set_animation("Explosion 2");
        set_value(e, kEffectsMoveSpeed, 1600);
        set_value(e, kEffectsMoveDir, global(frames, kGlobalCounter));
        add_global(frames, kGlobalCounter, 60);
    }
}

void burst_kibuka_head(Frames& frames) {
    // An exact comparison works because run_royal_bomb_blast has just assigned this very constant.
    // On later ticks the timer has moved past it and the ring is not repeated.
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) == kBlast; }, [&] {
        each_part(frames, part_numbered(kKibukaHead), [](Sprite& head) { head.set_y(head.exact_y + kHeadSinksOnBlast); });
        set_global(frames, kGlobalCounter, 30);
        if (const Sprite* head = first_part(frames, kKibukaHead)) spawn_explosion_ring(frames, *head);
    });
}

// With lives left nothing happens and the timer runs on to the drop. With none left the timer
// returns to 0 together with the phase change, so the later windows of this phase no longer match
// in the same tick.
void end_hole_phase_when_beaten(Frames& frames) {
    if (progress(frames).number(kKibukaHp) != 0) return;
    each_controller(frames, [](Sprite& c) {
        set_value(c, kBossControllerHoleWait, 0);
        set_phase_timer(c, 0);
        set_value(c, kBossControllerPhase, kKibukaPhaseLastStand);
    });
}

// The first block is the one-time part: the timer leaves it at once, so a blast costs exactly one
// life, for example from 3 to 2. The head's shaking below it is repeated on every tick of the
// window.
void run_royal_bomb_blast(Frames& frames) {
    narrow_controllers(frames, timer_below(kBlast), [&] {
        each_controller(frames, [](Sprite& c) {
            // Clearing the wait clock stops the no-bomb ending from also firing while the blast
            // plays.
            set_value(c, kBossControllerHoleWait, 0);
            set_phase_timer(c, kBlast);
        });
        tint_every_part(frames, kRed);
        shake_camera(frames, 30, 25);
        call_play_sound_all_n_controller(frames, 55, 0.6, 0, -8);
        call_play_sound_all_n_controller(frames, 32, 0.5, 0, -6);
        call_play_sound_all_n_controller(frames, 78, 0.8, 0, 0);
        progress(frames).subtract(kKibukaHp, 1);
        blast_kibuka_hole(frames);
    });
    each_head_with_controller(frames, [](Sprite& head, const Sprite& c) {
        head.set_angle(static_cast<float>(facing(c) * 160 - 8 + random(17)));
    });
    burst_kibuka_head(frames);
    narrow_controllers(frames, timer_within(kTintFrom, kTint), [&] {
        each_controller(frames, [](Sprite& c) { set_phase_timer(c, kTint); });
        tint_every_part(frames, kWhite);
        end_hole_phase_when_beaten(frames);
    });
    narrow_each(frames, kBossControllerList, timer_within(kDropFrom, kDrop), [](Sprite& c) {
        set_phase_timer(c, kDrop);
        set_value(c, kBossControllerMove, kKibukaKnockDown);
        set_value(c, kBossControllerMoveTimer, kDropMoveTimer);
    });
}

// Both clocks are cleared, so the launcher phase starts from 0 and the second ending test in
// run_kibuka_hole_phase cannot match after the first.
void to_launcher_phase(Sprite& c) {
    set_value(c, kBossControllerPhase, kKibukaPhaseLauncher);
    set_phase_timer(c, 0);
    set_value(c, kBossControllerHoleWait, 0);
}

}  // namespace kibuka_hole_cpp

void run_kibuka_hole_phase(Frames& frames) {
    using namespace kibuka_hole_cpp;
    // The tip is shown only before the first life is lost, and the kRoyalBombTip entry keeps it
    // from being asked for again.
    narrow_controllers(frames, timer_from(kTipFrom), [&] {
        if (progress(frames).number(kKibukaHp) == kAllLives && !working(frames).has(kRoyalBombTip)) {
            kibuka::show_royal_bomb_tip(frames);
        }
    });
    // On the phase's opening tick the hit body is moved out of the arena, where it stays because
    // place_hit_body skips this phase. The wait clock is cleared only if a body was found.
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) == 0; }, [&] {
        bool parked = false;
        each_instance(frames, kNpcList, [&](Sprite& npc) {
            if (!is_hit_body(npc)) return;
            npc.set_position(kParked, kParked);
            parked = true;
        });
        if (parked) each_controller(frames, [](Sprite& c) { set_value(c, kBossControllerHoleWait, 0); });
    });
    narrow_controllers(frames, timer_within(0, kLeapTo), [&] { leap_kibuka_into_hole(frames); });
    // Runs after the leap, so the head still gets its last height, below the ground, before the
    // timer skips from about 60 to kOpen.
    narrow_each(frames, kBossControllerList, timer_within(kDiveFrom, kOpen), [](Sprite& c) {
        set_value(c, kBossControllerMoveTimer, kSpinMoveTimer);
        set_phase_timer(c, kOpen);
    });
    // The hole has to be shown on every tick, as run_kibuka_boss_fight hides it at the start of
    // each one.
    narrow_controllers(frames, timer_from(kOpen), [&] {
        each_part(frames, part_numbered(kKibukaHole), [](Sprite& hole) { hole.set_visible(true); });
        if (const Sprite* hole = first_part(frames, kKibukaHole)) wait_for_royal_bomb(frames, *hole);
    });
    // True on the tick of the catch alone, when the timer holds the exact value just assigned;
    // otherwise the head would sink 16 pixels again and again.
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) == kCaught; }, [&] {
        each_part(frames, part_numbered(kKibukaHead), [](Sprite& head) { head.set_y(head.exact_y + kHeadSinksOnCatch); });
    });
    narrow_controllers(frames, timer_within(kCaught, kSmokeTo), [&] {
        each_part(frames, part_numbered(kKibukaHole), [](Sprite& hole) { hole.force_frame(1); });
        if (const Sprite* hole = first_part(frames, kKibukaHole)) puff_hole_smoke(frames, *hole);
    });
    narrow_controllers(frames, timer_within(kBlastFrom, kSmokeTo), [&] { run_royal_bomb_blast(frames); });
    narrow_each(frames, kBossControllerList,
                [](const FrameObject& c) { return phase_timer(c) >= kOpen && hole_wait(c) >= kWaitDrop && hole_wait(c) < kWaitDropped; },
                [](Sprite& c) {
                    set_value(c, kBossControllerHoleWait, kWaitDropped);
                    set_value(c, kBossControllerMove, kKibukaKnockDown);
                    set_value(c, kBossControllerMoveTimer, kDropMoveTimer);
                });
    // Two endings lead to the launcher phase: this one follows a blast that left lives over, the
    // one below a wait in which no bomb was caught.
    narrow_controllers(frames, timer_from(kOver), [&] {
        each_controller(frames, to_launcher_phase);
        clear_hole_effects(frames);
    });
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) >= kOpen && hole_wait(c) >= kWaitOver; }, [&] {
        each_controller(frames, to_launcher_phase);
        clear_hole_effects(frames);
    });
}
