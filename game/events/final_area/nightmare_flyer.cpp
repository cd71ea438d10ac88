// The nightmare's second dream: the flyer, hovering over the room with a
// chain of five segments behind it. It charges, flies a figure of eight over
// the top of the view firing red shots to both sides, and between bursts
// now and then sweeps an aimed beam of red shots across the floor. Mina's
// score slows its cycles and its sweep; from 4 on it has no beam, from 6 on
// no attack pose (so no side shots), from 7 on it sheds petals.
#include <algorithm>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/final_area/nightmare_host.h"

namespace nightmare_flyer_cpp {

constexpr double kNoBeamScore = 4;
constexpr double kSlowAttackScore = 3;
constexpr double kNoAttackScore = 6;
constexpr double kPetalScore = 7;

// The sprite's one clock changes its unit with the state: it counts seconds during the charge and
// ticks during the beam. Each change of state writes a fresh value, so a limit from one state must
// not be compared in another.
constexpr double kChargeSeconds = 1.5;
constexpr double kCircuitStartClock = 270;
constexpr int kChargeFrame = 5;
// The figure of eight: 424 by 64 pixels round the top middle of the view,
// one loop per 4.5 seconds.
constexpr double kCircuitTurnRate = 80;
constexpr double kCircuitHalfWidth = 212;
constexpr double kCircuitHalfHeight = 32;
constexpr double kHoverDrop = 24;
// The attack cycle: bursts while its clock climbs to 250, pauses while it
// climbs back to 0.
constexpr double kBurstEnd = 250;
// At 250 the clock is set back by 500 less 20 per point of score. Score 0 lands at -250, a pause
// of 250 ticks; score 4 lands at -170, a pause of 170.
constexpr double kCycleLength = 500;
constexpr double kCycleShortPerScore = 20;
constexpr float kAttackSpeed = 5;
constexpr float kSlowAttackSpeed = 3;
// The beam clock's pace and the point where a beam is due.
constexpr double kBeamPaceBase = 60;
constexpr double kBeamPacePerScore = 10;
constexpr double kBeamDue = 500;
constexpr double kBeamRestart = -50;
// The beam's steps, in ticks.
constexpr double kBeamFlash = 10;
constexpr double kBeamHoldEnd = 80;
constexpr double kBeamOpen = 150;
constexpr double kBeamFireStart = 200;
constexpr double kBeamFireStop = 350;
constexpr double kBeamClosed = 600;
constexpr double kBeamOver = 650;
constexpr int kBeamFrame = 5;
constexpr double kAimStartOut = 320;
// Pixels a second. At score 0 the 150 ticks of firing move the aim 500 pixels, from 320 on the far
// side of the middle to 180 on the sprite's own side.
constexpr double kAimSweepBase = 200;
constexpr double kAimSweepPerScore = 5;
constexpr double kAimedShotPeriod = 0.3;
// Shots leave 160 pixels to each side of the sprite.
constexpr double kShotReach = 160;
// The body eases to its target and leans by its lag.
constexpr double kEaseRate = 6;
constexpr double kLeanPerPixel = 0.25;
// Reached at a lag of 40 pixels, as each pixel counts for a quarter of a degree.
constexpr double kMaxLean = 10;
constexpr double kLeanRate = 3;
// The chain: each segment follows the one ahead of it.
constexpr double kChainBehindHead = kChainHead - 1;
constexpr double kChainEaseRate = 18;
constexpr double kSegmentMaxLean = 20;
constexpr double kSegmentLeanRate = 2;

constexpr int kWhooshSound = 80;

double mina(Frames& frames) { return companion_score(frames, kMinaStoryScore); }
double view_middle(Frames& frames) { return global(frames, kGlobalPlayWidth) * 0.5; }
// The side of the view the sprite is on: -1 left, 1 right.
double shadow_side(Frames& frames, const FrameObject& shadow) { return sign_of(shadow.get_x() - view_middle(frames)); }

// Also the way back from the beam, which returns to kDreamStart with the clock at 0, so another
// charge comes before the next circuit.
void update_flyer_charge(Frames& frames) {
    on_shadows(frames, showing("Fly Charge"), [&] { each_shadow(frames, [](Sprite& s) { s.force_frame(kChargeFrame); }); });
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) >= kChargeSeconds; }, [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221DreamState, kFlyerCircuit);
            set_value(s, kObject221Clock, kCircuitStartClock);
            play_from_start(s, "Fly Attack", kAttackSpeed);
        });
        // Replaces the attack animation started just above. As side shots are fired only while
        // "Fly Attack" shows, holding this pose is what suppresses them.
        if (mina(frames) >= kNoAttackScore) each_shadow(frames, [](Sprite& s) { hold_at(s, "Fly Charge", 1); });
    });
}

// Frame 2 fires to the left and frame 5 to the right. An animation frame lasts for several
// updates, so the latch limits it to one shot; it opens again on any other frame, which requires
// the animation to pass one between 2 and 5.
void fire_flyer_side_shots(Frames& frames) {
    const auto ready_at = [](int frame) {
        return [frame](const Sprite& s) { return s.get_frame() == frame && value(s, kObject221ShotLatch) == 0; };
    };
    for (double side : {-1.0, 1.0}) {
        on_shadows(frames, ready_at(side < 0 ? 2 : 5), [&] {
            each_shadow(frames, [](Sprite& s) { set_value(s, kObject221ShotLatch, 1); });
            const Sprite& shadow = shadow_sprite(frames);
            spawn_red_shot(frames, shadow.get_x() + side * kShotReach, shadow.get_y(), side);
        });
    }
    on_shadows(frames, [](const Sprite& s) { return s.get_frame() != 2 && s.get_frame() != 5; },
               [&] { each_shadow(frames, [](Sprite& s) { set_value(s, kObject221ShotLatch, 0); }); });
}

void update_flyer_attack_cycle(Frames& frames) {
    const double score = mina(frames);
    // Comes on top of the 60 a second that update_dream_flyer adds. At score 4 the clock climbs at
    // 80 a second, so a burst takes about 3.1 seconds instead of 4.2.
    each_shadow(frames, [&](Sprite& s) { add_value(s, kObject221CycleClock, 5 * score * frame_delta); });
    on_shadows(frames, showing("Fly Attack"), [&] {
        each_shadow(frames, [](Sprite& s) { s.set_animation_speed(kAttackSpeed); });
        if (score >= kSlowAttackScore) each_shadow(frames, [](Sprite& s) { s.set_animation_speed(kSlowAttackSpeed); });
    });
    if (score < kNoAttackScore) {
        on_shadows(frames, [](const Sprite& s) { return !s.is_animation("Fly Attack"); },
                   [&] { each_shadow(frames, [](Sprite& s) { play_from_start(s, "Fly Attack", kAttackSpeed); }); });
    }
    // Asked after the restart above, so a burst that has just begun is already handled here. Past
    // the attack limit the restart is skipped and the animation does not show.
    on_shadows(frames, showing("Fly Attack"), [&] { fire_flyer_side_shots(frames); });
    on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221CycleClock) >= kBurstEnd; }, [&] {
        each_shadow(frames, [&](Sprite& s) {
            add_value(s, kObject221CycleClock, -(kCycleLength - kCycleShortPerScore * score));
        });
    });
}

// Sets just the target; update_dream_flyer eases the NPC towards it afterwards.
void update_flyer_circuit(Frames& frames) {
    on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221CircuitAngle) >= 360; },
               [&] { each_shadow(frames, [](Sprite& s) { add_value(s, kObject221CircuitAngle, -360); }); });
    each_shadow(frames, [&](Sprite& s) {
        const double angle = value(s, kObject221CircuitAngle);
        // The y angle runs twice as fast as the x angle, which draws the eight. At 0 the target is
        // 212 right of the middle at centre height, at 45 it is 150 right and 32 lower, and at 90
        // it crosses the middle at centre height.
        set_value(s, kObject221TargetX, cos_degrees(angle) * kCircuitHalfWidth + view_middle(frames));
        set_value(s, kObject221TargetY,
                  sin_degrees(2 * angle) * kCircuitHalfHeight + global(frames, kGlobalPlayHeight) + kHoverDrop);
    });
    on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221CycleClock) >= 0; },
               [&] { update_flyer_attack_cycle(frames); });
    // Tested after the attack step, so a burst that ended there takes the resting pose in the same
    // frame.
    on_shadows(frames, [](const FrameObject& s) { return value(s, kObject221CycleClock) < 0; },
               [&] { each_shadow(frames, [](Sprite& s) { hold_at(s, "Fly Charge", 1); }); });
    // Held at 0 the beam clock cannot come due. The reset has to stand before the test below.
    if (mina(frames) >= kNoBeamScore) each_shadow(frames, [](Sprite& s) { set_value(s, kObject221BeamClock, 0); });
    // A beam that comes due during a burst waits for the pause, as the cycle clock must be
    // negative too.
    on_shadows(frames, [](const FrameObject& s) {
        return value(s, kObject221BeamClock) >= kBeamDue && value(s, kObject221CycleClock) < 0;
    }, [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221DreamState, kFlyerBeam);
            set_value(s, kObject221Clock, 0);
            set_value(s, kObject221AfterimageKind, 0);
        });
    });
}

// Two red shots aimed at the aim point on the floor, from whole pixels.
void fire_flyer_aimed_shots(Frames& frames) {
    // Both shots of a volley head for the same point, so their paths close in on it from 320
    // pixels apart.
    if (!every(frames, LevelTimer::kFlyerAimedShots, kAimedShotPeriod)) return;
    const Sprite& shadow = shadow_sprite(frames);
    for (double side : {-1.0, 1.0}) {
        Sprite& shot = spawn_red_shot(frames, shadow.get_x() + side * kShotReach, shadow.get_y(), side);
        set_value(shot, kEffectsSlowDown, 1);
        const double aim = double_to_int(working(frames).number(kFlyerAimX));
        // The angle from the shot to the aim point: a shot 300 pixels above the floor and 300 left
        // of the aim gets 45 degrees.
        set_value(shot, kEffectsVariable8, degrees_atan2(kDreamFloorY - shot.get_y(), aim - shot.get_x()));
    }
}

// The upper end is excluded, so a clock that has been set to the end of one step falls into the
// next step alone.
auto beam_clock_in(double low, double high) {
    return [low, high](const FrameObject& s) { return dream_clock(s) >= low && dream_clock(s) < high; };
}

void update_flyer_beam(Frames& frames, const Sprite& npc) {
    // Writing the clock to 10 closes this condition, so the sound and the flash come once per
    // beam.
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) < kBeamFlash; }, [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221Clock, kBeamFlash);
            hold_at(s, "Fly Charge", 1);
        });
        call_play_sound_all_npc_object221(frames, kWhooshSound, 0.55, npc.get_x(), 0);
        call_spawn_effects_all_npc_object221(frames, kFrontLayerName, npc.get_x(), npc.get_y() - 64, kWindUpFlash);
    });
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) < kBeamHoldEnd; },
               [&] { each_shadow(frames, [](Sprite& s) { s.force_frame(1); }); });
    on_shadows(frames, beam_clock_in(kBeamHoldEnd, kBeamOpen), [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221Clock, kBeamOpen);
            s.resume_animation();
        });
    });
    // Lets the resumed animation run up to frame 5 and then keeps it there while the shots are
    // fired.
    on_shadows(frames, [](const Sprite& s) { return dream_clock(s) >= kBeamOpen && s.get_frame() > kBeamFrame; },
               [&] { each_shadow(frames, [](Sprite& s) { s.force_frame(kBeamFrame); }); });
    on_shadows(frames, beam_clock_in(kBeamFireStart, kBeamClosed), [&] {
        const double sweep = (kAimSweepBase - kAimSweepPerScore * mina(frames)) * frame_delta;
        // The aim moves towards the side the sprite is on, having started on the opposite side, so
        // the shots sweep across the floor below it.
        working(frames).add(kFlyerAimX, sweep * shadow_side(frames, shadow_sprite(frames)));
        fire_flyer_aimed_shots(frames);
    });
    // The firing window above reaches to 600, but this jump at 350 is what ends it.
    on_shadows(frames, beam_clock_in(kBeamFireStop, kBeamClosed), [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221Clock, kBeamClosed);
            s.resume_animation();
        });
    });
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) >= kBeamOver; }, [&] {
        each_shadow(frames, [](Sprite& s) {
            set_value(s, kObject221DreamState, kDreamStart);
            set_value(s, kObject221BeamClock, kBeamRestart);
            set_value(s, kObject221Clock, 0);
        });
        // The next beam inserts its own starting aim; a key left over here would make it go on
        // from the old point.
        working(frames).remove(kFlyerAimX);
    });
}

bool is_chain_segment(const FrameObject& o) { return value(o, kObject162Kind) == kObject162KindNightmareChain; }

// The segments of one place follow the point "isi_x", "isi_y", which then
// moves on to the first of them for the segment behind.
void update_nightmare_chain_segment(Frames& frames) {
    const Store w = working(frames);
    // The place to handle comes from the shared counter, which update_nightmare_chain sets and
    // each call lowers by one at its end, whether or not a segment was found.
    const double place = global(frames, kGlobalCounter);
    const auto at_place = [place](const FrameObject& o) {
        return is_chain_segment(o) && value(o, kObject162ChainPlace) == place;
    };
    select_where(frames, kObject162List, at_place, [&] {
        ObjectList& segments = frames.list(kObject162List);
        const double follow_x = w.number(kChainFollowX);
        const double follow_y = w.number(kChainFollowY);
        each_selected(segments, [&](Sprite& segment) {
            const double ease = kChainEaseRate * frame_delta;
            segment.set_position(segment.exact_x + (follow_x - segment.exact_x) * ease,
                                 segment.exact_y + (follow_y - segment.exact_y) * ease);
            // Measured after the move, so it is the lag still left. A segment 40 pixels to the
            // right of its point leans 10 degrees, and from 80 pixels on it stays at 20.
            const auto lean = static_cast<float>(
                std::clamp((segment.exact_x - follow_x) * kLeanPerPixel, -kSegmentMaxLean, kSegmentMaxLean));
            // The turn is a share of the remaining angle, so the segment swings quickly at first
            // and settles softly.
            const float turn = angle_between(segment.get_angle(), lean) * static_cast<float>(kSegmentLeanRate * frame_delta);
            segment.set_angle(rotate_angle_toward(segment.get_angle(), lean, turn));
        });
        const FrameObject& first = *segments.first_selected();
        // Passed on after this segment has moved, so the next one follows its new place. Running
        // the places in another order would break the chain's trail.
        w.set(kChainFollowX, first.exact_x);
        w.set(kChainFollowY, first.exact_y);
    });
    add_global(frames, kGlobalCounter, -1);
}

void update_nightmare_chain(Frames& frames) {
    // Starts at the segment next to the head and works backwards. The follow point must already
    // hold the NPC's place, which update_flyer_tilt_and_chain writes before calling this.
    set_global(frames, kGlobalCounter, kChainBehindHead);
    for (int n = 0; n < kChainSegments; ++n) update_nightmare_chain_segment(frames);
    const auto head = [](const FrameObject& o) {
        return is_chain_segment(o) && value(o, kObject162ChainPlace) == kChainHead;
    };
    select_where(frames, kObject162List, head, [&] {
        // The head does not ease: it takes the shadow sprite's exact place and angle, after that
        // sprite has been tilted for this frame.
        each_selected_pair(frames.list(kObject162List), frames.list(kObject221List), [](Sprite& segment, Sprite& shadow) {
            segment.set_position(shadow.exact_x, shadow.exact_y);
            segment.set_angle(shadow.get_angle());
        });
    });
}

void update_flyer_tilt_and_chain(Frames& frames, Sprite& npc) {
    each_shadow(frames, [&](Sprite& s) {
        // The lean comes from how far the NPC is behind its target: 20 pixels to the right of it
        // gives 5 degrees, 40 or more gives the full 10.
        const auto lean = static_cast<float>(
            std::clamp((value(npc, kNpcX) - value(s, kObject221TargetX)) * kLeanPerPixel, -kMaxLean, kMaxLean));
        const float turn = angle_between(s.get_angle(), lean) * static_cast<float>(kLeanRate * frame_delta);
        s.set_angle(rotate_angle_toward(s.get_angle(), lean, turn));
    });
    const Store w = working(frames);
    w.set(kChainFollowX, value(npc, kNpcX));
    w.set(kChainFollowY, value(npc, kNpcY));
    update_nightmare_chain(frames);
}

}  // namespace nightmare_flyer_cpp

// The states are tested one after another, so a charge that ends here already flies its circuit in
// the same frame. Easing, tilt and chain follow in any state, which keeps the flyer gliding to its
// last target while it charges or fires.
void update_dream_flyer(Frames& frames, Sprite& npc) {
    using namespace nightmare_flyer_cpp;
    Sprite& player = player_sprite(frames);
    each_instance(frames, kObject162List, [&](Sprite& piece) {
        // The nightmare stalks' pieces.
        if (in_range(value(piece, kObject162Kind), kKindStalk, kKindForestController)) piece.move_behind(player);
    });
    on_shadows(frames, in_dream_state(kDreamStart), [&] {
        each_shadow(frames, [](Sprite& s) { add_value(s, kObject221Clock, frame_delta); });
        update_flyer_charge(frames);
    });
    if (mina(frames) >= kPetalScore) {
        on_shadows(frames, not_in_dream_state(kDreamDefeat), [&] { spawn_good_petals(frames); });
    }
    on_shadows(frames, in_dream_state(kFlyerCircuit), [&] {
        const double beam_pace = kBeamPacePerScore * mina(frames) + kBeamPaceBase;
        each_shadow(frames, [&](Sprite& s) {
            add_value(s, kObject221CircuitAngle, kCircuitTurnRate * frame_delta);
            add_value(s, kObject221CycleClock, 60 * frame_delta);
            add_value(s, kObject221BeamClock, beam_pace * frame_delta);
        });
        update_flyer_circuit(frames);
    });
    on_shadows(frames, in_dream_state(kFlyerBeam), [&] {
        each_shadow(frames, [](Sprite& s) { add_value(s, kObject221Clock, 60 * frame_delta); });
        // Called on each beam frame, while the sweep adds to the same number. It must therefore
        // take effect only when the key is absent; update_flyer_beam removes the key when the beam
        // is over.
        working(frames).insert(kFlyerAimX,
                               view_middle(frames) - shadow_side(frames, shadow_sprite(frames)) * kAimStartOut);
        update_flyer_beam(frames, npc);
    });
    const Sprite& shadow = shadow_sprite(frames);
    // The NPC is moved from the target set above, and the tilt below then reads the lag that
    // remains after this step.
    add_value(npc, kNpcX, (value(shadow, kObject221TargetX) - value(npc, kNpcX)) * kEaseRate * frame_delta);
    add_value(npc, kNpcY, (value(shadow, kObject221TargetY) - value(npc, kNpcY)) * kEaseRate * frame_delta);
    update_flyer_tilt_and_chain(frames, npc);
    // The test for defeat keeps the end from being started again on the frames after the stalks
    // have filled.
    if (both_stalks_full(frames)) {
        on_shadows(frames, not_in_dream_state(kDreamDefeat), [&] { end_dream(frames); });
    }
}
