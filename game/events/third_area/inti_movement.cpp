// The Inti fight's carrier travel: a cog turned over sends the carrier 256
// pixels to one side and keeps it there, and it comes home when neither
// is; it takes the gunners' targets and the parts' lean with it, hurts the
// player while it is away from home, and calls reinforcements when it
// leaves home after the boss's first hit. Around the travel: the side the
// shock picked, the cog highlight on that side, and the wobble after a
// stop.
#include <string>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_movement_cpp {

using namespace inti;

// The carrier travels this far from home, this fast, leaning this much
// toward its way.
constexpr double kTravelDistance = 256;
// A 256-pixel trip takes about 0.43 seconds at this speed, or 26 steps of 10 pixels at 60 frames a
// second, the last one cut short by arrive.
constexpr double kTravelSpeed = 600;
constexpr double kTravelLean = 35;
// Away from home it hurts the player with a box 192 by 128 just under it.
constexpr double kHurtBoxDrop = 32;
constexpr double kHurtBoxWidth = 192;
constexpr double kHurtBoxHeight = 128;
constexpr double kHurtBoxDamage = 15;
// The gunners' targets: home, far out, and beside the carrier; the far
// targets only when the carrier goes beyond the arena's middle by more than
// 10 pixels.
constexpr double kLeftGunnerHome = 990;
constexpr double kRightGunnerHome = 1570;
// Home and far targets both mirror round x 1280: 290 pixels out at home, 400 pixels out when far.
constexpr double kLeftGunnerFar = 880;
constexpr double kRightGunnerFar = 1680;
constexpr double kGunnerBeside = 128;
constexpr double kFarLeftBelow = 1270;
constexpr double kFarRightAbove = 1290;
// The body part reaches this far while the carrier travels, this far while
// the boss is shocked, and this far in the wobble.
constexpr double kTravelReach = 48;
constexpr double kWobbleReach = 12;
// The wobble: its phase turns 900 degrees a second, its amplitude starts
// at 35 and falls 40 a second; the body part swings with three quarters.
constexpr double kWobblePhaseRate = 900;
constexpr double kWobbleStart = 35;
// From 35 the amplitude reaches zero after 0.875 seconds, in which the phase turns 787.5 degrees,
// a little over two swings.
constexpr double kWobbleDecay = 40;
constexpr double kBodyWobbleShare = 0.75;
// The sides the shock picks (global value 0), and the locked marker's
// smoke within 60 by 60 pixels round its middle.
constexpr double kSideOne = 1;
constexpr double kSideTwo = 2;
constexpr int kSmokeSpan = 60;
constexpr double kSmokeOffset = 30;

template <typename Fn>
void each_of_kind(Frames& frames, double kind, Fn fn) {
    select_each_where(frames, kPartList, part_of_kind(kind), fn);
}

// ---------------------------------------------------------------------------
// The side the shock picked, and the highlight on it.

// Side two wins when both show.
void pick_highlighted_side(Frames& frames) {
    // Without a body part this leaves before the reset below, so global value 0 keeps whatever it
    // held.
    if (first_instance_where(frames, kPartList, is_body_part) == nullptr) return;
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 0);
    auto side_shown = [&](double side) {
        return first_instance_where(frames, kPartList, [&](const Sprite& b) {
                   return is_body_part(b) && value(b, kIntiValue17) == side;
               }) != nullptr;
    };
    // The sides cross over here: a body part showing 2 stores 1, and one showing 1 stores 2. The
    // test for side one runs last, so its 2 overwrites the other result when both are present.
    if (side_shown(kSideTwo)) set_global(frames, kGlobalCounter, kSideOne);
    if (side_shown(kSideOne)) set_global(frames, kGlobalCounter, kSideTwo);
}

// One row per value of global value 0, naming the part kinds that highlight_cog treats for it. The
// smoke timer belongs to the row, so the two sides keep separate intervals.
struct HighlightSide {
    double side;
    double marked_marker;
    double highlighted_cog;
    double locked_marker;
    LevelTimer smoke;
};
// The rows mirror each other: the leg marked in one is the leg locked in the other. A body part
// showing 1 gives global value 2, hence the second row: right leg marked, right foot highlighted,
// left leg locked.
constexpr HighlightSide kHighlightSides[] = {
    {kSideOne, kIntiLeftLeg, kIntiLeftFoot, kIntiRightLeg, LevelTimer::kIntiSideOneSmoke},
    {kSideTwo, kIntiRightLeg, kIntiRightFoot, kIntiLeftLeg, LevelTimer::kIntiSideTwoSmoke},
};

void mark_marker(Frames& frames, const HighlightSide& side) {
    narrow(
        frames, kPartList,
        [&](const Sprite& m) { return value(m, kPartKind) == side.marked_marker && value(m, kIntiMarkerSwing) == 0; },
        [&] {
            // This runs again on later updates while the highlight is due, so the check for an
            // existing glow keeps invisible glow effects from piling up. The highlighted cog is
            // stored either way.
            if (first_instance_where(frames, kEffectsList, is_floor_tile_glow) == nullptr) {
                const Sprite& m = *static_cast<Sprite*>(frames.list(kPartList).first_selected());
                Sprite& marker = spawn_at(frames, create_Effects, box_centre_x(m), box_centre_y(m), kLayerFront);
                marker.set_visible(false);
                set_value(marker, kEffectsType, kFloorTileGlowEffect);
            }
            working(frames).insert(kHighlightCog, side.highlighted_cog);
        });
}

void lock_marker(Frames& frames, const HighlightSide& side) {
    narrow(frames, kPartList, part_of_kind(side.locked_marker), [&] {
        ObjectList& locked = frames.list(kPartList);
        each_selected(locked, [](Sprite& m) { set_value(m, kIntiMarkerLocked, 1); });
        // The lock is set on every pass, but the smoke waits for this side's timer, so nothing
        // below may be needed for the lock itself.
        if (!every(frames, side.smoke, 0.125)) return;
        const Sprite& m = *static_cast<Sprite*>(locked.first_selected());
        const double y = box_centre_y(m) - kSmokeOffset + random(kSmokeSpan);
        const double x = box_centre_x(m) - kSmokeOffset + random(kSmokeSpan);
        call_spawn_effects_all_object69(frames, kFrontLayerName, x, y, "Animation,Smoke 1,#MoveSpeed,100,#MoveDir,-90");
    });
}

void highlight_cog(Frames& frames) {
    select_where(frames, kPartList, is_cog_marker, [&] {
        // Unlocking all cog markers first keeps an old lock from surviving a change of side. With
        // global value 0 at zero neither row matches and they all stay unlocked. When the
        // highlight is not due this is not reached, so locks then stay as they are.
        each_selected(frames.list(kPartList), [](Sprite& m) { set_value(m, kIntiMarkerLocked, 0); });
        for (const HighlightSide& side : kHighlightSides) {
            if (global(frames, kGlobalCounter) != side.side) continue;
            mark_marker(frames, side);
            lock_marker(frames, side);
        }
    });
}

// The highlight needs a running fight, a carrier that is not travelling and a shock in progress. A
// hit sets both kIntiHurt and kIntiNoFlash, which turns it off. kIntiGo is read before aim_carrier
// refreshes it, so it still tells of the earlier aim.
bool highlight_due(Frames& frames) {
    const Store w = working(frames);
    return w.number(kIntiStart) == kFightRunning && w.number(kIntiGo) == 0 && w.number(kIntiShock) > 0 &&
           w.number(kIntiHurt) == 0 && w.number(kIntiNoFlash) == 0;
}

// ---------------------------------------------------------------------------
// The travel.

bool cog_turned(Frames& frames, double kind) {
    return first_instance_where(frames, kPartList, [&](const Sprite& c) {
               return value(c, kPartKind) == kind && value(c, kIntiCogTurned) == 1;
           }) != nullptr;
}

void aim_carrier(Frames& frames) {
    Store w = working(frames);
    Sprite* c = first_carrier(frames);
    if (c == nullptr) return;
    w.set(kIntiGo, 0);
    // The offset is counted in whole travel distances: with a rest x of 1000, a move of 1 gives
    // 1256, -1 gives 744 and 0 gives home.
    const double goal = value(*c, kIntiRestX) + kTravelDistance * w.number(kIntiMoveTo);
    w.set(kIntiGoX, goal);
    // An exact comparison is enough because arrive puts the carrier precisely on the goal. At the
    // goal kIntiSign is left alone, and wobble still needs it to know which way the carrier came.
    if (goal != c->exact_x) {
        w.set(kIntiGo, 1);
        w.set(kIntiSign, sign_of(goal - c->exact_x));
    }
    // This only ever raises the flag; nothing in this function lowers it when the carrier is away.
    if (first_instance_where(frames, kPartList,
                             [](const Sprite& p) { return is_carrier(p) && p.exact_x == value(p, kIntiRestX); })) {
        w.set(kIntiInMiddle, 1);
    }
}

void make_hurt_box(Frames& frames, const Sprite& c) {
    // A new box is spawned on each update that finds the carrier away, at its position before that
    // update's travel step.
    Sprite& box = spawn_at(frames, create_Randoms, c.exact_x, c.exact_y + kHurtBoxDrop, kLayerCollisions);
    set_value(box, kRandomsValue2, kHurtBoxDamage);
    set_value(box, kRandomsValue3, kHitPlayer);
    set_width(box, kHurtBoxWidth);
    set_height(box, kHurtBoxHeight);
}

// A departure from home after the boss's first hit calls reinforcements.
void depart(Frames& frames) {
    Store w = working(frames);
    // kIntiHp counts damage taken, not health left: it grows by 100 with a hit, so the first hit
    // is enough to pass this test.
    if (w.number(kIntiHp) <= 1) return;
    const double goal = w.number(kIntiGoX);
    // A goal equal to the rest position means the carrier is on its way home, which calls nobody.
    if (first_instance_where(frames, kPartList,
                             [&](const Sprite& p) { return is_carrier(p) && value(p, kIntiRestX) != goal; })) {
        call_isilugar_routine_all_object69_n_controller(frames);
    }
}

void arrive(Frames& frames) {
    Store w = working(frames);
    if (w.number(kIntiShock) >= 1) each_part_where(frames, is_carrier, tremble);
    const double sign = w.number(kIntiSign);
    const double goal = w.number(kIntiGoX);
    // The test is for reaching or passing the goal, since a step rarely lands on it. At 10 pixels
    // a step a 256-pixel trip reaches 260 on step 26 and is then set back to 256. The sign picks
    // which side counts as past.
    auto arrived = [&](const Sprite& p) {
        return is_carrier(p) && ((sign == -1 && p.exact_x <= goal) || (sign == 1 && p.exact_x >= goal));
    };
    select_where(frames, kPartList, arrived, [&] {
        // A phase above zero is the signal that starts the wobble. travel has just set it to 0, so
        // this must come after that reset.
        each_instance(frames, kBossControllerList, [](Sprite& c) { set_value(c, kIntiControllerPhase, 1); });
        call_play_sound_all_object69(frames, 20, 0.4, frames.list(kPartList).first_selected()->exact_x, -5);
        each_selected(frames.list(kPartList), [&](Sprite& c) { c.set_x(goal); });
    });
}

// Going left, the right gunners follow 128 pixels to the right of the carrier, at 1228 for a
// carrier at 1100, while the left ones move outward if the goal is far enough left. Global value 0
// serves as scratch here and loses the picked side, so the highlight has to be done before the
// travel.
void send_gunners_left(Frames& frames, double carrier_x) {
    set_global(frames, kGlobalCounter, carrier_x + kGunnerBeside);
    const double beside = global(frames, kGlobalCounter);
    if (working(frames).number(kIntiGoX) < kFarLeftBelow) {
        each_of_kind(frames, kIntiLeftPost, [](Sprite& g) {
            // A gunner already sent this far or farther keeps its target, and its placed flag is
            // not written again.
            if (value(g, kIntiGunnerTargetX) <= kLeftGunnerFar) return;
            set_value(g, kIntiGunnerTargetX, kLeftGunnerFar);
            set_value(g, kIntiGunnerPlaced, 1);
        });
    }
    each_of_kind(frames, kIntiRightPost, [&](Sprite& g) {
        set_value(g, kIntiGunnerTargetX, beside);
        set_value(g, kIntiGunnerPlaced, 1);
    });
}

// The mirror of send_gunners_left: the left gunners follow 128 pixels to the left of the carrier,
// and the right ones go far only for a goal above 1290.
void send_gunners_right(Frames& frames, double carrier_x) {
    set_global(frames, kGlobalCounter, carrier_x - kGunnerBeside);
    const double beside = global(frames, kGlobalCounter);
    each_of_kind(frames, kIntiLeftPost, [&](Sprite& g) {
        set_value(g, kIntiGunnerTargetX, beside);
        set_value(g, kIntiGunnerPlaced, 1);
    });
    if (working(frames).number(kIntiGoX) > kFarRightAbove) {
        each_of_kind(frames, kIntiRightPost, [](Sprite& g) {
            if (value(g, kIntiGunnerTargetX) >= kRightGunnerFar) return;
            set_value(g, kIntiGunnerTargetX, kRightGunnerFar);
            set_value(g, kIntiGunnerPlaced, 1);
        });
    }
}

void send_gunners_home(Frames& frames) {
    each_of_kind(frames, kIntiLeftPost, [](Sprite& g) {
        set_value(g, kIntiGunnerTargetX, kLeftGunnerHome);
        set_value(g, kIntiGunnerPlaced, 0);
    });
    each_of_kind(frames, kIntiRightPost, [](Sprite& g) {
        set_value(g, kIntiGunnerTargetX, kRightGunnerHome);
        set_value(g, kIntiGunnerPlaced, 0);
    });
    destroy_markers(frames);
}

void travel(Frames& frames) {
    Store w = working(frames);
    destroy_markers(frames);
    const Sprite* c = first_carrier(frames);
    // This must be read before the state is set to travel below, so the sound and the
    // reinforcements come once per departure. The state stays at travel through the wobble too, so
    // setting off again before the wobble has died away does not count as a new departure.
    const bool was_resting = first_instance_where(frames, kBossControllerList, [](const Sprite& k) {
                                 return value(k, kIntiControllerState) != kIntiControllerTravel;
                             }) != nullptr;
    if (was_resting && c != nullptr) {
        call_play_sound_all_object69_n_controller(frames, 12, 0.4, c->exact_x, -4);
        depart(frames);
    }
    // Repeating this on each travelling frame holds the wobble off with phase 0 and keeps its
    // amplitude full, ready for the stop.
    each_instance(frames, kBossControllerList, [](Sprite& k) {
        set_value(k, kIntiControllerState, kIntiControllerTravel);
        set_value(k, kIntiControllerPhase, 0);
        set_value(k, kIntiControllerAmplitude, kWobbleStart);
    });
    const double sign = w.number(kIntiSign);
    select_each_where(frames, kPartList, is_carrier, [&](Sprite& k) {
        // Going back to the rest height drops any vertical offset left on the carrier before it
        // moves sideways.
        k.set_y(value(k, kIntiRestY));
        set_value(k, kIntiAngleTarget, sign * kTravelLean);
        k.set_x(k.exact_x + sign * kTravelSpeed * frame_delta);
    });
    arrive(frames);
    select_each_where(frames, kPartList, is_boss_sprite,
                      [&](Sprite& s) { set_value(s, kIntiAngleTarget, sign * kTravelLean); });
    const double move_to = w.number(kIntiMoveTo);
    // The carrier is looked up again after arrive, so the gunners are placed from its corrected
    // position and not from an overshoot.
    const Sprite* moved = first_carrier(frames);
    const double carrier_x = moved != nullptr ? moved->exact_x : 0;
    if (sign == -1 && move_to != 0) send_gunners_left(frames, carrier_x);
    if (sign == 1 && move_to != 0) send_gunners_right(frames, carrier_x);
    if (move_to == 0) send_gunners_home(frames);
    const bool shocked = w.number(kIntiShock) >= 1;
    select_each_where(frames, kPartList, is_body_part, [&](Sprite& b) {
        set_value(b, kIntiRadiusTarget, kTravelReach);
        if (shocked) set_value(b, kIntiRadiusTarget, kShockedReach);
    });
    // These two parts turn against the travel. Their target is added to, not set, so it keeps
    // growing by 10 a frame at 60 frames a second.
    select_each_where(
        frames, kPartList,
        [](const Sprite& p) { return value(p, kPartKind) == kIntiTopLeft || value(p, kPartKind) == kIntiTopRight; },
        [&](Sprite& p) { add_value(p, kIntiAngleTarget, -sign * kTravelSpeed * frame_delta); });
}

// ---------------------------------------------------------------------------
// The wobble after a stop, on the selected controllers.

void wobble(Frames& frames) {
    Store w = working(frames);
    const double s = w.number(kIntiSign);
    const bool shocked = w.number(kIntiShock) >= 1;
    // With a shift of -90 the swing starts at its peak toward the travel: at phase 0 and amplitude
    // 35 the boss gets 35, the same as its travel lean, and the body part 26.25. Without a shift
    // the carrier starts from 0 and first swings the opposite way.
    auto swing = [s](const Sprite& c, double share, double phase_shift) {
        return s * value(c, kIntiControllerAmplitude) * -share *
               sin_degrees(value(c, kIntiControllerPhase) + phase_shift);
    };
    each_part_with_controller(frames, is_carrier,
                              [&](Sprite& k, Sprite& c) { set_value(k, kIntiAngleTarget, swing(c, 1, 0)); });
    if (shocked) each_part_where(frames, is_carrier, tremble);
    each_part_with_controller(frames, is_body_part, [&](Sprite& b, Sprite& c) {
        set_value(b, kIntiRadiusTarget, kWobbleReach);
        set_value(b, kIntiAngleTarget, swing(c, kBodyWobbleShare, -90));
    });
    // This has to follow the block above, whose wobble reach it replaces during a shock.
    if (shocked)
        each_part_where(frames, is_body_part, [](Sprite& b) { set_value(b, kIntiRadiusTarget, kShockedReach); });
    each_part_with_controller(frames, is_boss_sprite,
                              [&](Sprite& p, Sprite& c) { set_value(p, kIntiAngleTarget, swing(c, 1, -90)); });
    // Going idle ends the wobble, since the caller selects only travelling controllers, and lets
    // the next trip count as a departure. The amplitude may have stepped slightly below zero, so
    // it is put back to exactly 0.
    narrow_each(
        frames, kBossControllerList, [](const Sprite& c) { return value(c, kIntiControllerAmplitude) <= 0; },
        [](Sprite& c) {
            set_value(c, kIntiControllerState, kIntiControllerIdle);
            set_value(c, kIntiControllerPhase, 0);
            set_value(c, kIntiControllerAmplitude, 0);
        });
}

}  // namespace inti_movement_cpp

// The order matters: the highlight uses global value 0 before the gunners' code overwrites it, the
// cogs are counted before the carrier is aimed, and the wobble comes after the travel so that it
// begins in the same update as the arrival. A cutscene holds back only the highlight.
void update_inti_movement(Frames& frames) {
    using namespace inti_movement_cpp;
    Store w = working(frames);
    const bool in_scene = player_in_cutscene(frames);
    if (!in_scene) pick_highlighted_side(frames);
    if (!in_scene && highlight_due(frames)) highlight_cog(frames);
    // The two cogs add opposite amounts, so both turned at once cancel out.
    if (cog_turned(frames, kIntiLeftFoot)) w.add(kIntiMoveTo, 1);
    if (cog_turned(frames, kIntiRightFoot)) w.add(kIntiMoveTo, -1);
    aim_carrier(frames);
    if (w.number(kIntiInMiddle) == 0) {
        if (const Sprite* c = first_carrier(frames)) make_hurt_box(frames, *c);
    }
    // This also covers a carrier that is already home, when travel does not run and
    // send_gunners_home is not called.
    if (w.number(kIntiMoveTo) == 0) {
        select_each_where(frames, kPartList, is_gunner, [](Sprite& g) { set_value(g, kIntiGunnerPlaced, 0); });
    }
    if (w.number(kIntiGo) == 1) travel(frames);
    select_where(
        frames, kBossControllerList,
        [](const Sprite& c) {
            return value(c, kIntiControllerState) == kIntiControllerTravel && value(c, kIntiControllerPhase) > 0;
        },
        [&] {
            each_selected(frames.list(kBossControllerList), [](Sprite& c) {
                add_value(c, kIntiControllerPhase, kWobblePhaseRate * frame_delta);
                add_value(c, kIntiControllerAmplitude, -kWobbleDecay * frame_delta);
            });
            wobble(frames);
        });
}
