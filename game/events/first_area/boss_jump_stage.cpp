// The giant's jump stage (sub-state 1) after the spear head broke: it
// steps back home, then crouches, jumps and lands again and again, the
// quay on its back flung up at the top of each cycle, while its weak spot
// blinks; once the weak spot is broken the body keeps exploding, and the
// next landing opens the exposed stage.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/events/enemies/enemies.h"
#include "game/events/first_area/boss_fight.h"
#include "runtime/color.h"
#include "runtime/random.h"

namespace boss_jump_stage_cpp {

using namespace boss_fight;


// Drives one stage of the fight as a timeline on the controller's sub-state timer. Away from home
// the timer is held at 0; on arrival it becomes 200, and tables of time windows then move the
// body, fists and arms. The platform code also writes that timer: it cuts the flight short, and
// either sends the cycle back to kBlockrockJumpCycleAgain or hands over to the exposed sub-state.
// The weak spot's state passes through global kGlobalCounter to the explosion step, so those two
// calls must stay adjacent. Windows, tests and moves all read the same timer, so a change to one
// bound usually needs its partners changed too.
constexpr double kCycleStart = 200;
constexpr double kHover = 250;
constexpr double kFling = 510;
constexpr double kLanding = 680;
constexpr double kHomeReach = 64;

// ---------------------------------------------------------------------------
// The walk home, then the cycle from 200.

bool is_platform_prop(const Sprite& tile) { return in_range(tile.get_frame(), 98, 100); }

// The layer change comes first because move_to_back then orders the tile within the layer it has
// just joined: the props end up at the rear of the front layer.
void move_boss_backdrops_to_back(Frames& frames) {
    each_instance(frames, kTileList, [&](Sprite& tile) {
        if (!is_platform_prop(tile)) return;
        frames.move_to_layer(tile, kLayerFront);
        tile.move_to_back();
    });
}

// Zeroing the timer keeps the cycle from starting mid-walk, since the earliest window opens at
// 200.
void step_home(Sprite& c, double direction) {
    set_value(c, kBlockrockBossPhase, kBlockrockPhaseStep);
    set_value(c, kBlockrockBossDirection, direction);
    set_value(c, kBlockrockBossSubStateTimer, 0);
}

// Acts only on an idle controller, so a step under way is finished before the next is chosen. With
// home at 1000, a body at 930 is under 936 and steps right, while one at 960 is within reach and
// is snapped to 1000. The timer test makes the snap and the jump to 200 happen once per arrival;
// later ticks are already at 200 or more.
void return_boss_body_home(Frames& frames) {
    each_part(frames, kBossPartBody, [&](Sprite& body, Sprite& c) {
        if (!idle(c)) return;
        const double home = value(body, kBossPartHomeX);
        if (body.exact_x < home - kHomeReach) {
            step_home(c, 1);
        } else if (body.exact_x > home + kHomeReach) {
            step_home(c, -1);
        } else if (sub_state_timer(c) < kCycleStart) {
            body.set_x(home);
            set_value(c, kBlockrockBossSubStateTimer, kCycleStart);
            call_blockrock_routine_b_all_object69_n_controller(frames);
            move_boss_backdrops_to_back(frames);
        }
    });
}

// ---------------------------------------------------------------------------
// The body.

void tremble(Sprite& body) { body.set_x(value(body, kBossPartHomeX) - 4 + random(9)); }
void crouch(Frames&, Sprite& body, Sprite&) { ease_y(body, home_y(body) + 64, 10); }
void jump(Frames&, Sprite& body, Sprite&) { move_y(body, -500 * frame_delta); }
void top_out(Frames& frames, Sprite& body, Sprite& c) {
    // Moving the timer to 255 leaves this row's own window, 250 to 255, so the shake and the sound
    // come once per jump. The hover window covers both values and is not disturbed.
    set_value(c, kBlockrockBossSubStateTimer, 255);
    shake_camera(frames, 10, 15);
    call_play_sound_all_object69_n_controller(frames, 29, 0.9, body.exact_x, -5);
}
void hover(Frames&, Sprite& body, Sprite&) {
    move_y(body, -20 * frame_delta);
    tremble(body);
}
void crouch_deep(Frames&, Sprite& body, Sprite&) {
    ease_y(body, home_y(body) + 96, 10);
    tremble(body);
}
// The companion's cue: her attacks of this stage stop, and the hint mark
// shows in the view.
void cue_companion(Frames& frames, Sprite&, Sprite&) {
    // The row stays open from 450 to 475, so the marker is what limits the cue to a single mark.
    if (!once(frames, LevelMarker::kBlockrockBossJumpCue, true)) return;
    Store p = progress(frames);
    p.set(kMinaMode, kAgentRest);
    p.set(kMinaAttacking, 0);
    const Sprite& reference = reference_object(frames);
    Sprite& mark = spawn_placed_mark(frames, global(frames, kGlobalPlayWidth) * 0.5 + reference.exact_x,
                                     global(frames, kGlobalPlayHeight) * 0.6 + reference.exact_y, 33);
    set_value(mark, kEffectsVariable, 1);
    set_value(mark, kEffectsMoveDir, -48);
}
void lift(Frames&, Sprite& body, Sprite&) { move_y(body, -550 * frame_delta); }

// Rows may overlap: top_out shares its window with hover, and cue_companion runs during the second
// hover. The crouch and jump from 200 to 250 are an entry only, as the landing returns the timer
// to the start of crouch_deep. From 520 until that landing no row moves the body, so it keeps the
// height lift gave it.
constexpr PartRow kBodyInJumpStage[] = {
    {before(kCycleStart, 240), crouch},
    {before(240, kHover), jump},
    {before(kHover, 255), top_out},
    {before(kHover, 325), hover},
    {before(kBlockrockJumpCycleAgain, 450), crouch_deep},
    {before(450, kFling), hover},
    {before(450, 475), cue_companion},
    {before(kFling, 520), lift},
};

bool weak_spot_hurt_box(const Sprite& npc) { return value(npc, kNpcType) == kBossWeakSpotHurtBox; }

// Puts the boxes on the body as a default; update_weak_spot runs later in the tick and moves them
// onto the weak spot if there is one. The tint is first reset to white, so the red lasts only
// while a box's kNpcVulnerable is above -20 and at most -10: -10 and -19 show red, -20 does not.
void follow_with_hurt_boxes(Frames& frames) {
    select_where(frames, kNpcList, weak_spot_hurt_box, [&] {
        with_parts(frames, kBossPartBody, [&] {
            ObjectList& bodies = frames.list(kPartList);
            each_selected_pair(frames.list(kNpcList), bodies, [](Sprite& box, const Sprite& body) {
                box.set_position(body.exact_x, body.exact_y);
            });
            each_selected(bodies, [](Sprite& body) { tint_with(body, Color::white()); });
            // flash_boss_body_when_hurt
            const auto hurt = [](const Sprite& box) {
                const double v = value(box, kNpcVulnerable);
                return v > -20 && v <= -10;
            };
            // This searches the list by predicate, so the box type is tested again beside the hurt
            // range.
            if (first_instance_where(frames, kNpcList, [&](const Sprite& b) { return weak_spot_hurt_box(b) && hurt(b); })) {
                each_selected(bodies, [](Sprite& body) { tint_with(body, kHurtRed); });
            }
        });
    });
}

// ---------------------------------------------------------------------------
// The fists and the arms.

void raise_fist(Frames&, Sprite& fist, Sprite&) {
    move_y(fist, -500 * frame_delta);
    // The rig places a fist from its target plus this offset, so the offset is what carries the
    // raise into the rig's placement.
    add_value(fist, kBossPartOffsetY, -150 * frame_delta);
}
constexpr PartRow kFistsInJumpStage[] = {{before(240, kHover), raise_fist}};

// side_of gives the two arms their own sign, so one rate serves both.
void swing(Sprite& arm, double rate) { add_value(arm, kBossPartRotation1, rate * side_of(arm) * frame_delta); }
// The +380 and -380 windows are equally long and cancel on the first pass. Repeats re-enter after
// the jump window and get only the -380, which is why run_boss_jump_stage calls
// return_boss_arms_to_rest between 520 and the landing.
constexpr PartRow kArmsInJumpStage[] = {
    {before(kCycleStart, 240), [](Frames&, Sprite& arm, Sprite&) { swing(arm, -75); }},
    {before(240, kHover), [](Frames&, Sprite& arm, Sprite&) { swing(arm, 380); }},
    {before(kFling, 520), [](Frames&, Sprite& arm, Sprite&) { swing(arm, -380); }},
};

// ---------------------------------------------------------------------------
// The weak spot: it blinks while whole; its hurt box rides on it, and the
// box's health gone breaks it.

bool broken(const Sprite& part) { return part.get_frame() == kWeakSpotBrokenFrame; }

// The counter gains 90 a second and wraps at 10, about nine blinks a second: plain below 6, lit
// from 6 up. Subtracting 10 instead of zeroing keeps the overshoot, so 10.5 becomes 0.5 and the
// rhythm doesn't depend on the frame rate.
void blink_weak_spot(Sprite& spot) {
    add_value(spot, kBossPartBlink, 90 * frame_delta);
    spot.force_frame(kWeakSpotFrame);
    if (value(spot, kBossPartBlink) >= 6) spot.force_frame(kWeakSpotLitFrame);
    if (value(spot, kBossPartBlink) >= 10) add_value(spot, kBossPartBlink, -10);
}

// With the weak spots selected.
void break_weak_spot(Frames& frames) {
    const auto dead = [](const Sprite& box) { return weak_spot_hurt_box(box) && value(box, kNpcHealth) <= 0; };
    if (first_instance_where(frames, kNpcList, dead) == nullptr) return;
    ObjectList& spots = frames.list(kPartList);
    call_play_sound_all_object69_n_controller(frames, 27, 0.7, spots.first_selected()->exact_x, -4);
    each_selected(spots, [](Sprite& spot) { spot.force_frame(kWeakSpotBrokenFrame); });
    spawn_room_flash(frames, 800);
}

// Leaves its result in kGlobalCounter: 1 if a selected weak spot is broken, else 0. The final
// check comes after break_weak_spot, so a spot broken in this tick is reported in the same tick.
// Broken spots skip the blink, which would force the whole frame back on them.
void update_weak_spot(Frames& frames) {
    with_parts(frames, kBossPartWeakSpot, [&] {
        ObjectList& spots = frames.list(kPartList);
        set_global(frames, kGlobalCounter, 0);
        each_selected(spots, [](Sprite& spot) {
            if (!broken(spot)) blink_weak_spot(spot);
        });
        select_where(frames, kNpcList, weak_spot_hurt_box, [&] {
            each_selected_pair(frames.list(kNpcList), spots, [](Sprite& box, const Sprite& spot) {
                box.set_position(spot.exact_x, spot.exact_y);
            });
            break_weak_spot(frames);
        });
        each_selected(spots, [&](const Sprite& spot) {
            if (broken(spot)) set_global(frames, kGlobalCounter, 1);
        });
    });
}

// One explosion on the body in every 10 ticks while the weak spot is broken.
void spawn_boss_body_explosion(Frames& frames) {
    const double n = round_half_up(sub_state_timer(*frames.list(kBossControllerList).first_selected()));
    // The remainder is 5 to 9 for half of each ten ticks: 334 gives 4 and fails, 335 gives 5 and
    // passes. The condition goes into once as an argument, so the marker also sees the false half.
    // A controller must be selected, because the first one is dereferenced above.
    if (!once(frames, LevelMarker::kBlockrockBossBodyExplosion, std::fmod(n, 10) >= 5)) return;
    call_play_sound_all_object69_n_controller(frames, 27, 1.8, 0, -9);
    with_parts(frames, kBossPartBody, [&] {
        const Sprite& body = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
        spawn_on_body(frames, body, "Explosion 2", kLayerSprites);
    });
}

// ---------------------------------------------------------------------------
// The quay on the boss's back.

constexpr double kPlatformAbove = 192;
// Negative is up. Against a gravity of 1000 the quay climbs for 0.76 seconds, about 289 pixels,
// and is back at its launch height after about 1.52 seconds.
constexpr double kFlingSpeed = -760;
constexpr double kFallGravity = 1000;

// Reads the selected controllers' timers afresh at each call, so a timer changed earlier in the
// tick affects the later tests.
bool controller_in(Frames& frames, Window when) {
    ObjectList& controllers = frames.list(kBossControllerList);
    bool any = false;
    each_selected(controllers, [&](const Sprite& c) { any = any || when.holds(sub_state_timer(c)); });
    return any;
}

void spawn_platform_smoke(Frames& frames) {
    const double n = round_half_up(sub_state_timer(*frames.list(kBossControllerList).first_selected()));
    // The same beat as the body's explosions but over 6 ticks, true for remainders 3 to 5. The
    // camera shake below follows this return and so keeps the beat too.
    if (!once(frames, LevelMarker::kBlockrockBossPlatformSmoke, std::fmod(n, 6) >= 3)) return;
    each_selected(frames.list(kSolidBlockList), [&](const Sprite& platform) {
        for (const bool left : {true, false}) {
            const double y = double_to_int(platform.exact_y - 16 + random(64));
            // Both random offsets point inward, so the puffs start within the quay's width, near
            // its left and right edges.
            const double x = left ? platform.get_box_edge(0) + random(25) : platform.get_box_edge(2) - random(25);
            Sprite& smoke = spawn_at(frames, create_Effects, x, y, kLayerFront);
            smoke.set_animation("Smoke 2");
        }
    });
    shake_camera(frames, 8);
}

void land_platform(Frames& frames) {
    // Taking the timer out of the landing window makes the landing effects a single event.
    each_controller(frames, [](Sprite& c) { set_value(c, kBlockrockBossSubStateTimer, kBlockrockJumpCycleAgain); });
    shake_camera(frames, 18, 10);
    call_play_sound_all_object69_n_controller(frames, 23, 0.7, 0, 1);
    each_instance(frames, kMinaList, [](Sprite& mina) {
        mina.force_frame(5);
        mina.resume_animation();
    });
    // spawn_fist_landing_debris
    each_instance(frames, kPartList, [&](const Sprite& fist) {
        if (!is_part(fist, kBossPartLeftFist) && !is_part(fist, kBossPartRightFist)) return;
        spawn_boss_emitter(frames, fist.exact_x, fist.get_box_edge(1), kSidePuffsEmitter, kLayerFront);
    });
}

// With the quays selected.
void update_boss_back_platform(Frames& frames) {
    ObjectList& platforms = frames.list(kSolidBlockList);
    const auto ride_on_body = [&] {
        with_parts(frames, kBossPartBody, [&] {
            each_selected_pair(platforms, frames.list(kPartList), [](Sprite& platform, const Sprite& body) {
                platform.set_y(body.exact_y - kPlatformAbove);
            });
        });
    };
    if (controller_in(frames, before(-kEndless, kFling))) ride_on_body();
    if (controller_in(frames, from_on(kLanding))) ride_on_body();
    if (controller_in(frames, before(kHover, 325))) spawn_platform_smoke(frames);
    // The speed may be set only once per fling; set again through the window to 515, it would wipe
    // out the gravity gathered so far.
    if (once(frames, LevelMarker::kBlockrockBossPlatformFling, controller_in(frames, before(kFling, 515)))) {
        each_selected(platforms, [](Sprite& p) { set_value(p, kSolidBlockSpeedY, kFlingSpeed); });
        call_play_sound_all_object69_n_controller(frames, 12, 0.6, 0, 1);
    }
    each_controller(frames, [](Sprite& c) {
        // Ends the flight early. At 600 the timer becomes 680, the flight test below fails, and
        // the landing at the end runs in the same tick.
        if (before(600, kLanding).holds(sub_state_timer(c))) set_value(c, kBlockrockBossSubStateTimer, kLanding);
    });
    if (controller_in(frames, before(kFling, kLanding))) {
        each_selected(platforms, [](Sprite& p) {
            p.set_y(p.exact_y + value(p, kSolidBlockSpeedY) * frame_delta);
            add_value(p, kSolidBlockSpeedY, kFallGravity * frame_delta);
        });
    }
    const auto broken_spot = [](const Sprite& p) { return is_part(p, kBossPartWeakSpot) && broken(p); };
    // Must come before the landing, which moves the timer off 680. The exact comparison works
    // because the step above assigns that very constant. Zeroing the timer then keeps this
    // controller out of the landing window, so the exposed stage starts without another cycle.
    if (first_instance_where(frames, kPartList, broken_spot) != nullptr) {
        each_controller(frames, [](Sprite& c) {
            if (sub_state_timer(c) != kLanding) return;
            set_value(c, kBlockrockBossSubState, kBlockrockSubStateExposed);
            set_value(c, kBlockrockBossSubStateTimer, 0);
        });
    }
    narrow_controllers(frames, [](const Sprite& c) { return before(kLanding, 685).holds(sub_state_timer(c)); },
                       [&](ObjectList&) { land_platform(frames); });
    // Comes last, once the quay has its final height for the tick.
    carry_riders(frames);
}

}  // namespace boss_jump_stage_cpp

// Homing runs first, so a timer just set to 200 can start the rows in the same tick. The platform
// step runs last because it may rewind the timer or change the sub-state, which would alter the
// windows the other steps see.
void run_boss_jump_stage(Frames& frames) {
    using namespace boss_jump_stage_cpp;
    return_boss_body_home(frames);
    walk_part_rows(frames, kBossPartBody, kBodyInJumpStage, kBlockrockBossSubStateTimer);
    follow_with_hurt_boxes(frames);
    walk_part_rows(frames, kBossPartLeftFist, kBossPartRightFist, kFistsInJumpStage, kBlockrockBossSubStateTimer);
    // Held only from 200 on, so the lower limbs are not pinned during the walk home.
    if (controller_in(frames, from_on(kCycleStart))) hold_lower_limbs_home(frames);
    walk_part_rows(frames, kBossPartLeftArm, kBossPartRightArm, kArmsInJumpStage, kBlockrockBossSubStateTimer);
    if (controller_in(frames, before(520, kLanding))) return_boss_arms_to_rest(frames);
    update_weak_spot(frames);
    if (global(frames, kGlobalCounter) == 1) spawn_boss_body_explosion(frames);
    if (controller_in(frames, from_on(kHover))) {
        select_where(frames, kSolidBlockList, boss_platform, [&] { update_boss_back_platform(frames); });
    }
}
