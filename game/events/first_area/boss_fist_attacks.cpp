// Three of the giant's attacks, each a timeline on the phase timer that
// ends back in idle: the fist slam (the fist on the player's side winds up
// and slams, throwing rocks), the fist pounding (five pounds, each with a
// flyer) and the rumble (the body rises, drops and trembles red in smoke).
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/events/first_area/boss_fight.h"
#include "runtime/color.h"
#include "runtime/random.h"
#include "runtime/value.h"

namespace boss_fist_attacks_cpp {

using namespace boss_fight;

void move_x(Sprite& part, double dx) { part.set_x(part.exact_x + dx); }
// The amount is a rate per second and carries its own sign; the arm's side is not applied here, so
// callers that want mirrored arms multiply by side_of themselves.
void swing_arm(Sprite& arm, double amount) { add_value(arm, kBossPartRotation1, amount * frame_delta); }
bool slamming(const FrameObject& fist) { return value(fist, kBossPartSlamming) == 1; }

// A fist's blow lands this far down; what it raises comes from this far
// above its top.
constexpr double kBlowDrop = 112;
constexpr double kAboveFist = 96;

// ---------------------------------------------------------------------------
// The fist slam: 160 ticks. The fist winds up from 25 to 40, waits on its
// frame 8 from 60, slams on the one tick at 80, after which the timer jumps
// to 120.

constexpr double kSlamLength = 160;
// The slam's window runs from 80 up to 85 so that a long tick cannot step over it; the jump to 120
// is what keeps it to a single blow.
constexpr double kSlamAt = 80;
constexpr double kSlamDrop = 64;
constexpr int kFistOpen = 8;
constexpr int kFistWound = 10;
constexpr double kRockType = kThrownDebrisEffect;
constexpr double kRockWeight = 12;  // its "variable4"
// Negative because y grows downward: a larger negative number throws the rock higher.
constexpr double kRockRise = -850;
constexpr double kSecondRockRise = -1250;
constexpr double kRockSpeed = 400;
constexpr double kSecondRockSpeed = 150;

// Overlaps lean_in_slowly for the first 10 ticks, so the rates add up to 75 degrees and 125 pixels
// a second, then fall to 25 and 25. At 60 ticks a second that is about 16.7 degrees and 25 pixels
// by tick 20, which the two lean_back rows undo from 140 to 160.
void lean_in(Frames&, Sprite& body, Sprite& c) {
    turn(body, 50 * facing(c) * frame_delta);
    move_x(body, 100 * facing(c) * frame_delta);
}
void lean_in_slowly(Frames&, Sprite& body, Sprite& c) {
    turn(body, 25 * facing(c) * frame_delta);
    move_x(body, 25 * facing(c) * frame_delta);
}
void lean_back(Frames&, Sprite& body, Sprite& c) {
    turn(body, -50 * facing(c) * frame_delta);
    move_x(body, -100 * facing(c) * frame_delta);
}
void lean_back_slowly(Frames&, Sprite& body, Sprite& c) {
    turn(body, -25 * facing(c) * frame_delta);
    move_x(body, -25 * facing(c) * frame_delta);
}
// Acts only when the body is below its home height, as it is after the slam pushes it down by 64.
void settle_down_to_home(Frames&, Sprite& body, Sprite&) {
    if (body.exact_y > home_y(body)) ease_y(body, home_y(body), 8);
}
void drop_with_slam(Frames&, Sprite& body, Sprite&) { move_y(body, kSlamDrop); }

// Settling comes before the drop, so the drop shows in full on the tick of the blow and is eased
// away from the next tick on.
constexpr PartRow kBodyInFistSlam[] = {
    {through(0, 10), lean_in},
    {through(0, 20), lean_in_slowly},
    {through(140, 150), lean_back},
    {through(140, kSlamLength), lean_back_slowly},
    {always(), settle_down_to_home},
    {before(kSlamAt, 85), drop_with_slam},
};

// The fist on the player's side slams: fist 12 toward smaller x.
void mark_slamming_fist(Frames&, Sprite& fist, Sprite& c) {
    const double side = is_part(fist, kBossPartLeftFist) ? -1 : 1;
    if (facing(c) == side) set_value(fist, kBossPartSlamming, 1);
}
// Clearing must come before marking, since both rows match during the first 10 ticks; the other
// way round, the mark would be wiped at once. After 20 neither row matches, so the chosen fist
// stays chosen until the next slam.
constexpr PartRow kFistsInFistSlam[] = {
    {through(0, 10), [](Frames&, Sprite& fist, Sprite&) { set_value(fist, kBossPartSlamming, 0); }},
    {through(-kEndless, 20), mark_slamming_fist},
};

// The rocks thrown from the slam: away to the slamming fist's side, a
// second one at difficulty 1 or more, and dust.
void aim_slam_rocks(Frames& frames, Sprite& rock, const Sprite& fist) {
    const double side = is_part(fist, kBossPartLeftFist) ? -1 : 1;
    set_value(rock, kEffectsMoveDir, side * kRockSpeed);
    // The second rock starts from the same point but rises faster (-1250 against -850) and moves
    // sideways more slowly (150 against 400), so its path is steeper and it comes down nearer the
    // fist.
    if (global(frames, kGlobalDifficulty) >= 1) {
        Sprite& second = spawn_at(frames, create_Effects, rock.exact_x, rock.exact_y, kLayerCollisions);
        set_value(second, kEffectsType, kRockType);
        set_value(second, kEffectsVariable4, kRockWeight);
        set_value(second, kEffectsVariable, kSecondRockRise);
        // aim_second_slam_rock
        set_value(second, kEffectsMoveDir, side * kSecondRockSpeed);
    }
    spawn_boss_emitter(frames, rock.exact_x, rock.exact_y, kExplosionRingEmitter);
}

void slam_fist(Frames& frames, Sprite& fist, Sprite& c) {
    // Moves the timer out of the slam's window at once, so the sound, the shake and the rocks come
    // a single time and the stretch from 80 to 120 is skipped.
    set_value(c, kBlockrockBossPhaseTimer, 120);
    call_play_sound_all_object69_n_controller(frames, 27, 1, fist.exact_x, -4);
    move_y(fist, kBlowDrop);
    shake_camera(frames, 8, 10);
    // The top edge is read after the fist has dropped, so the rock starts 96 above the landed
    // fist, not above the raised one.
    Sprite& rock = spawn_at(frames, create_Effects, fist.exact_x, fist.get_box_edge(1) - kAboveFist, kLayerCollisions);
    set_value(rock, kEffectsType, kRockType);
    set_value(rock, kEffectsVariable4, kRockWeight);
    set_value(rock, kEffectsVariable, kRockRise);
    aim_slam_rocks(frames, rock, fist);
}

// The fist flickers between its two frames until 40, then keeps the open one. The jump from 40 to
// 60 cuts 20 ticks and the slam's jump from 80 to 120 cuts 40, so the 160 on the timer take about
// 100 real ticks.
constexpr PartRow kSlammingFist[] = {
    {before(25, 30), [](Frames&, Sprite& fist, Sprite&) { fist.force_frame(kFistWound); }},
    {before(30, 35), [](Frames&, Sprite& fist, Sprite&) { fist.force_frame(kFistOpen); }},
    {before(35, 40), [](Frames&, Sprite& fist, Sprite&) { fist.force_frame(kFistWound); }},
    {from_on(40), [](Frames&, Sprite& fist, Sprite&) { fist.force_frame(kFistOpen); }},
    {before(40, 60), [](Frames&, Sprite&, Sprite& c) { set_value(c, kBlockrockBossPhaseTimer, 60); }},
    {before(kSlamAt, 85), slam_fist},
};

void update_slam_fists(Frames& frames) {
    walk_part_rows(frames, kBossPartLeftFist, kBossPartRightFist, kFistsInFistSlam);
    // A second pass, so the marks are up to date before the slamming rows are walked. The flag is
    // kept on the fist, so this still finds it after the marking window has closed.
    each_part(frames, kBossPartLeftFist, kBossPartRightFist, [&](Sprite& fist, Sprite& c) {
        if (slamming(fist)) walk_rows(frames, fist, c, kSlammingFist);
    });
}

constexpr PartRow kArmsInFistSlam[] = {
    {through(0, 20), [](Frames&, Sprite& arm, Sprite& c) { swing_arm(arm, -50 * facing(c)); }},
    {through(140, kSlamLength), [](Frames&, Sprite& arm, Sprite& c) { swing_arm(arm, 50 * facing(c)); }},
};

// ---------------------------------------------------------------------------
// The fist pounding: 180 ticks, five pounds by turns; each pound spawns a
// flyer however many there are.

constexpr double kPoundingLength = 180;

// A row with pounds false still moves the timer but strikes nothing.
struct Pound {
    double fist;
    Window when;
    double timer_after;
    bool pounds;
};
// Each window is left as soon as it is met, because the timer jumps to the window's end, which the
// window does not include; otherwise a fist would pound on several ticks in a row. From 40 to 45,
// then on to 55, puts the first five pounds about 10 ticks apart. The jumps cut 40 in all, so the
// 180 take about 140 real ticks.
constexpr Pound kPounds[] = {
    {kBossPartRightFist, before(40, 45), 45, true},   {kBossPartLeftFist, before(55, 60), 60, true},
    {kBossPartRightFist, before(70, 75), 75, true},   {kBossPartLeftFist, before(85, 90), 90, true},
    {kBossPartRightFist, before(100, 115), 115, true}, {kBossPartLeftFist, before(125, 130), 130, false},
};

// The flyer appears 96 above the fist, but its target is measured from the fist's top: with a top
// of 700 it starts at 604 and heads for a height between 212 and 292.
void raise_from_pound(Frames& frames, const Sprite& fist) {
    const double top = fist.get_box_edge(1);
    call_play_sound_all_object69_n_controller(frames, 27, 1.4, fist.exact_x, -10);
    spawn_boss_flyer(frames, fist.exact_x, top - kAboveFist, fist.exact_x, top);
}

void pound_fists(Frames& frames) {
    for (const Pound& pound : kPounds) {
        narrow_controllers(
            frames, [&](const Sprite& c) { return pound.when.holds(phase_timer(c)); },
            [&](ObjectList& controllers) {
                each_selected(controllers, [&](Sprite& c) { set_value(c, kBlockrockBossPhaseTimer, pound.timer_after); });
                if (!pound.pounds) return;
                each_instance(frames, kPartList, [&](Sprite& fist) {
                    if (!is_part(fist, pound.fist)) return;
                    move_y(fist, kBlowDrop);
                    // Tells jolt_on_pound, later in the same tick, that a blow landed. The body
                    // cannot tell this from the timer, which has already been moved past the
                    // window.
                    set_global(frames, kGlobalCounter, 1);
                    set_value(fist, kBossPartSlamming, 1);
                });
            });
    }
    // The flags are cleared at the start of the tick, so a fist found here was struck on this tick
    // and raises one flyer per pound. Its height is read after the drop.
    each_instance(frames, kPartList, [&](Sprite& fist) {
        if ((is_part(fist, kBossPartLeftFist) || is_part(fist, kBossPartRightFist)) && slamming(fist)) {
            raise_from_pound(frames, fist);
        }
    });
}

void sink_while_pounding(Frames&, Sprite& body, Sprite&) { ease_y(body, home_y(body) + 32, 10); }
void rise_after_pounding(Frames&, Sprite& body, Sprite&) { ease_y(body, home_y(body), 8); }
// Sets the height outright instead of easing, so it replaces what the sinking row did on this tick
// and has to stay last in the table. On the next ticks the body eases back up from 64 to 32 below
// home.
void jolt_on_pound(Frames& frames, Sprite& body, Sprite&) {
    if (global(frames, kGlobalCounter) != 1) return;
    body.set_y(home_y(body) + 64);
    shake_camera(frames, 5, 10);
}
constexpr PartRow kBodyInPounding[] = {
    {through(0, 149), sink_while_pounding},
    {through(150, kPoundingLength), rise_after_pounding},
    {always(), jolt_on_pound},
};

// 150 degrees a second for 20 ticks is about 50 degrees out, and the second row brings the same 50
// back.
constexpr PartRow kArmsInPounding[] = {
    {through(0, 20), [](Frames&, Sprite& arm, Sprite&) { swing_arm(arm, -side_of(arm) * 150); }},
    {through(150, 170), [](Frames&, Sprite& arm, Sprite&) { swing_arm(arm, side_of(arm) * 150); }},
};

// ---------------------------------------------------------------------------
// The rumble: 125 ticks.

constexpr double kRumbleLength = 125;
constexpr Color kRumbleRed{255, 87, 87, 255};
// One puff of smoke in each stretch of 6 ticks, in its second half.
constexpr double kSmokeEvery = 6;
constexpr double kSmokeFrom = 3;

void spawn_rumble_smoke(Frames& frames, Sprite& body, Sprite& c) {
    if (once(frames, LevelMarker::kBlockrockBossRumbleSound, true)) {
        call_play_sound_all_object69_n_controller(frames, 57, 0.9, c.exact_x, -3);
    }
    const double n = round_half_up(phase_timer(c));
    // The check is made on both halves of the stretch, so that it can see the condition end and
    // fire again. With whole ticks, 27 leaves 3 when divided by 6 and gives the first puff, 33 the
    // next, and so on up to 99. Rounding the timer first keeps fractions from shifting the halves.
    if (!once(frames, LevelMarker::kBlockrockBossRumbleSmoke, std::fmod(n, kSmokeEvery) >= kSmokeFrom)) return;
    Sprite& smoke = spawn_at(frames, create_Effects, body.exact_x, home_y(body), kLayerSprites);
    smoke.set_animation("Smoke 2");
    set_value(smoke, kEffectsMoveDir, -20 - random(141));
    set_value(smoke, kEffectsMoveSpeed, 400 + random(101));
    shake_camera(frames, 8);
    smoke.move_behind(body);
}

void rise_for_rumble(Frames&, Sprite& body, Sprite&) { ease_y(body, home_y(body) - 64, 10); }
// Ten ticks at 500 pixels a second is about 83 pixels, more than the 64 of the rise, so the body
// ends below its home height.
void drop_for_rumble(Frames&, Sprite& body, Sprite&) { move_y(body, 500 * frame_delta); }
void tremble(Frames& frames, Sprite& body, Sprite& c) {
    // A fresh angle from -15 to 15 replaces the last one, so the shaking never adds up to a
    // lasting turn.
    body.set_angle(static_cast<float>(random(31) - 15));
    tint_with(body, kRumbleRed);
    spawn_rumble_smoke(frames, body, c);
}
void calm_down(Frames&, Sprite& body, Sprite&) {
    ease_y(body, home_y(body) + 32, 10);
    tint_with(body, Color::white());
    body.set_angle(0);
}
// Neighbouring windows share their end tick. At exactly 100 both tremble and calm_down run, and
// calm_down must come second so that the red tint and the tilt are removed.
constexpr PartRow kBodyInRumble[] = {
    {through(0, 10), rise_for_rumble},
    {through(15, 25), drop_for_rumble},
    {through(25, 100), tremble},
    {through(100, kRumbleLength), calm_down},
};

// The arms swing out by about 62.5 degrees in 25 ticks and hang there until 100, when
// return_boss_arms_to_rest has another 25 ticks to bring them back.
constexpr PartRow kArmsInRumble[] = {
    {through(0, 25), [](Frames&, Sprite& arm, Sprite&) { swing_arm(arm, -side_of(arm) * 150); }},
};
constexpr Window kArmsBackInRumble = through(100, kRumbleLength);

}  // namespace boss_fist_attacks_cpp

namespace boss_fight {

void run_boss_fist_slam(Frames& frames) {
    using namespace boss_fist_attacks_cpp;
    // The slam needs a side. With direction 0 no fist would be marked, so nothing would move the
    // timer on at 40 or at 80, and the body would drop again on each tick of the slam's window.
    each_controller(frames, [](Sprite& c) {
        if (facing(c) == 0) set_value(c, kBlockrockBossDirection, -1);
    });
    // The body goes before the fists: the slamming fist moves the timer from 80 to 120, and a body
    // walked after it would miss its own drop.
    walk_part_rows(frames, kBossPartBody, kBodyInFistSlam);
    hold_lower_limbs_home(frames);
    update_slam_fists(frames);
    walk_part_rows(frames, kBossPartLeftArm, kBossPartRightArm, kArmsInFistSlam);
    end_phase_at(frames, kSlamLength);
}

void run_boss_fist_pounding(Frames& frames) {
    using namespace boss_fist_attacks_cpp;
    set_global(frames, kGlobalCounter, 0);
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_part(part, kBossPartLeftFist) || is_part(part, kBossPartRightFist)) {
            set_value(part, kBossPartSlamming, 0);
        }
    });
    // Here the fists come first, the reverse of the slam, because the body waits for the counter
    // they set. Counter and flags are cleared above so that a blow counts for one tick.
    pound_fists(frames);
    walk_part_rows(frames, kBossPartBody, kBodyInPounding);
    hold_lower_limbs_home(frames);
    walk_part_rows(frames, kBossPartLeftArm, kBossPartRightArm, kArmsInPounding);
    end_phase_at(frames, kPoundingLength);
}

void run_boss_rumble(Frames& frames) {
    using namespace boss_fist_attacks_cpp;
    walk_part_rows(frames, kBossPartBody, kBodyInRumble);
    hold_lower_limbs_home(frames);
    walk_part_rows(frames, kBossPartLeftArm, kBossPartRightArm, kArmsInRumble);
    narrow_controllers(frames, [](const Sprite& c) { return kArmsBackInRumble.holds(phase_timer(c)); },
                       [&](ObjectList&) { return_boss_arms_to_rest(frames); });
    end_phase_at(frames, kRumbleLength);
}

}  // namespace boss_fight

// An arm is moved only while it is still out on its own side of 0, so it stops by itself and may
// pass 0 by no more than one step. At 60 ticks a second a step is 2.5 degrees: a left arm at -2
// goes to 0.5 and is then left there.
void return_boss_arms_to_rest(Frames& frames) {
    using namespace boss_fist_attacks_cpp;
    each_instance(frames, kPartList, [](Sprite& arm) {
        const double swing = value(arm, kBossPartRotation1);
        const bool left_out = is_part(arm, kBossPartLeftArm) && swing < 0;
        const bool right_out = is_part(arm, kBossPartRightArm) && swing > 0;
        if (left_out || right_out) swing_arm(arm, side_of(arm) * 150);
    });
}
