// The giant's spear attack (phase 4) and the counter to it. The head
// flashes, fires and thrusts 400 pixels up, trailing eight segments: the
// second carries a pair of jaws, the first the wrench point. The player
// hanging there slows the attack to a third and opens the jaws by turning
// the wrench; the companion walks off, aims at the jaws and, once its
// marker has rested 40 ticks on the open jaws, fires: a shot into the jaws
// before the retract stuns the boss.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/enemies/enemies.h"
#include "game/events/first_area/boss_fight.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/random.h"

namespace boss_spear_cpp {

using namespace boss_fight;

// ---------------------------------------------------------------------------
// The attack: 440 ticks.

constexpr double kSpearLength = 440;
constexpr double kHeldUntil = 200;
constexpr double kRetractAt = 400;
constexpr double kFullThrust = -400;
constexpr double kThrustSpeed = 2500;
constexpr int kHeadFlashing = 11;
constexpr int kHeadShown = 6;
// The fire's dust and the thrust's hit box stand this far over the head.
constexpr double kOverHead = 64;
constexpr double kHitBoxWidth = 64;
constexpr double kHitBoxHeight = 96;
constexpr double kThrustDamage = 20;
// The segments: eight, 48 pixels apart; the second carries the jaws, the
// first the wrench point.
constexpr int kSegments = 8;
constexpr double kSegmentGap = 48;
constexpr double kJawsSegment = 2;
constexpr double kWrenchSegment = 1;
constexpr int kSegmentFrame = 36;
constexpr int kJawsSegmentFrame = 39;
constexpr int kJawFrame = 40;
constexpr int kImpactFrame = 12;
constexpr const char* kRoadblockHit = "0,roadblock";

void jitter(Sprite& part) { part.set_angle(static_cast<float>(random(11) - 5)); }

void settle_for_spear(Frames&, Sprite& body, Sprite&) { ease_y(body, home_y(body) - 32, 10); }
void jitter_body(Frames&, Sprite& body, Sprite&) { jitter(body); }
void straighten_body(Frames&, Sprite& body, Sprite&) { body.set_angle(0); }
void sink_after_spear(Frames&, Sprite& body, Sprite&) { ease_y(body, home_y(body) + 20, 8); }
void jitter_body_while_wrenching(Frames& frames, Sprite& body, Sprite&) {
    if (player_wrenching(frames)) jitter(body);
}

constexpr PartRow kBodyInSpearAttack[] = {
    {through(0, kHeldUntil), settle_for_spear},
    {before(0, 25), jitter_body},
    {before(25, 30), straighten_body},
    {from_on(410), sink_after_spear},
    {always(), jitter_body_while_wrenching},
};

Sprite& first_head(Frames& frames) { return static_cast<Sprite&>(*boss_parts(frames).first_selected()); }

// With the spear heads selected.
void show_head_frame(Frames& frames, int frame) {
    each_selected(boss_parts(frames), [frame](Sprite& head) { head.force_frame(frame); });
}

// A segment behind the spear head; the second gets the jaws (the first of
// them mirrored), the first the wrench point.
void spawn_spear_segment_parts(Frames& frames, Sprite& segment, Sprite& head) {
    const double number = global(frames, kGlobalCounter);
    if (number == kJawsSegment) {
        segment.force_frame(kJawsSegmentFrame);
        for (int n = 0; n < 2; ++n) {
            Sprite& jaw = spawn_at(frames, create_Effects, segment.exact_x, segment.exact_y, kLayerSprites);
            set_value(jaw, kEffectsType, kSpearJawsEffect);
            jaw.force_frame(kJawFrame);
            jaw.move_behind(head);
            if (n == 0) jaw.set_width(-jaw.get_scaled_width());
        }
    }
    if (number == kWrenchSegment) {
        Sprite& point = spawn_at(frames, create_object_162, segment.exact_x, segment.exact_y, kLayerSprites);
        point.move_behind(head);
    }
}

void spawn_spear_segments(Frames& frames) {
    Sprite& head = first_head(frames);
    for (int n = 0; n < kSegments; ++n) {
        add_global(frames, kGlobalCounter, 1);
        Sprite& segment = spawn_at(frames, create_Effects, head.exact_x, home_y(head) + kSegmentGap, kLayerSprites);
        set_value(segment, kEffectsType, kSpearSegmentEffect);
        segment.force_frame(kSegmentFrame);
        segment.move_behind(head);
        set_value(segment, kSpearSegmentPlace, global(frames, kGlobalCounter));
        spawn_spear_segment_parts(frames, segment, head);
    }
}

void fire_spear(Frames& frames) {
    Sprite& head = first_head(frames);
    call_play_sound_all_object69_n_controller(frames, 27, 1.2, head.exact_x, -9);
    shake_camera(frames, 6);
    spawn_boss_emitter(frames, head.exact_x, double_to_int(head.exact_y - kOverHead), kSidePuffsEmitter);
    set_global(frames, kGlobalCounter, 0);
    spawn_spear_segments(frames);
}

void spawn_spear_impact_debris(Frames& frames) {
    const Sprite& head = first_head(frames);
    const double x = head.exact_x;
    const double y = home_y(head) - 464;
    const struct {
        double dx;
        double direction;
        double rock_speed;
    } sides[] = {{-32, 0, -500}, {32, 180, 500}};
    for (const auto& side : sides) {
        Sprite& pieces = spawn_boss_emitter(frames, x + side.dx, y, kTrailEmitter);
        set_value(pieces, kRandomsValue3, side.direction);
        set_value(pieces, kRandomsValue4, 1200);
        set_value(pieces, kRandomsValue5, 800);
        set_value(pieces, kRandomsGrey, 1);
        Sprite& rock = spawn_at(frames, create_Effects, x, y, kLayerCollisions);
        set_value(rock, kEffectsType, kThrownDebrisEffect);
        set_value(rock, kEffectsVariable, 0);
        set_value(rock, kEffectsVariable4, 12);
        set_value(rock, kEffectsMoveDir, side.rock_speed);
    }
}

// The head stops at full thrust: the impact, once, moves the timer on.
void finish_spear_thrust(Frames& frames) {
    narrow(
        frames, kPartList, [](const Sprite& head) { return value(head, kBossPartOffsetY) <= kFullThrust; },
        [&] {
            each_selected(boss_parts(frames), [](Sprite& head) {
                set_value(head, kBossPartOffsetY, kFullThrust);
                set_value(head, kBossPartTargetY, home_y(head));
            });
            const Sprite& head = first_head(frames);
            call_play_sound_all_object69_n_controller(frames, 27, 1.5, head.exact_x, -6);
            call_play_sound_all_object69_n_controller(frames, 20, 1, head.exact_x, -3);
            each_controller(frames, [](Sprite& c) { set_value(c, kBlockrockBossPhaseTimer, kHeldUntil); });
            shake_camera(frames, 15, 10);
            Sprite& impact = spawn_at(frames, create_Effects, head.exact_x, value(head, kBossPartTargetY) - kOverHead,
                                      kLayerFront);
            impact.force_frame(kImpactFrame);
            set_value(impact, kEffectsSubOpacity, 800);
            spawn_spear_impact_debris(frames);
        });
}

void thrust_spear(Frames& frames) {
    each_selected(boss_parts(frames), [](Sprite& head) {
        add_value(head, kBossPartOffsetY, -kThrustSpeed * frame_delta);
        set_value(head, kBossPartTargetY, home_y(head));
    });
    const Sprite& head = first_head(frames);
    Sprite& box = spawn_at(frames, create_Randoms, head.exact_x, double_to_int(head.exact_y - kOverHead), kLayerSprites);
    set_height(box, kHitBoxHeight);
    set_width(box, kHitBoxWidth);
    set_value(box, kRandomsValue2, kThrustDamage);
    set_value(box, kRandomsValue3, kHitPlayer);
    finish_spear_thrust(frames);
}

void retract_spear(Frames& frames) {
    if (!once(frames, LevelMarker::kBlockrockBossSpearRetract, true)) return;
    each_selected(boss_parts(frames), [](Sprite& head) { set_value(head, kBossPartOffsetY, 0); });
    call_play_sound_all_object69_n_controller(frames, 12, 0.75, first_head(frames).exact_x, 1);
}

constexpr TimerRow kHeadInSpearAttack[] = {
    {before(35, 40), nullptr, [](Frames& f) { show_head_frame(f, kHeadFlashing); }},
    {before(40, 45), nullptr, [](Frames& f) { show_head_frame(f, kHeadShown); }},
    {before(45, 50), nullptr, [](Frames& f) { show_head_frame(f, kHeadFlashing); }},
    {from_on(50), nullptr, [](Frames& f) { show_head_frame(f, kHeadShown); }},
    {before(60, 75), nullptr, fire_spear, 75},
    {before(75, kHeldUntil), nullptr, thrust_spear},
    {before(kRetractAt, 405), nullptr, retract_spear},
};

// A roadblock's hit on the player's sprite shakes the view.
void shake_on_roadblock(Frames& frames) {
    Sprite& sprite = player_sprite(frames);
    if (string(sprite, kRobinStrInteract) != kRoadblockHit) return;
    shake_camera(frames, 6);
    set_string(sprite, kRobinStrInteract, "");
}

void update_spear_head(Frames& frames) {
    with_parts(frames, kBossPartSpearHead, [&] {
        walk_timer_rows(frames, kBlockrockBossPhaseTimer, kHeadInSpearAttack);
        shake_on_roadblock(frames);
    });
}

void end_spear_attack(Frames& frames) {
    if (!end_phase_at(frames, kSpearLength)) return;
    set_value(player_sprite(frames), kRobinMoveChanger, 0);
    each_instance(frames, kPartList, [](Sprite& part) { part.set_angle(0); });
    remove_spear(frames);
}

// ---------------------------------------------------------------------------
// The counter, on the companion's modes in the fight ("100mode").

// The assist's hint bubble, and where it shows.
constexpr double kAssistHint = 219;
constexpr double kHintLeftOfMina = 100;
constexpr double kHintBelowView = 420;
// The companion walks away from the player until it is this far from it,
// or this far from the view's middle.
constexpr double kAssistDistance = 256;
constexpr double kAssistEdge = 416;
// The target marker stands this far off the first jaw's middle.
constexpr double kMarkerDx = 20;
constexpr double kMarkerDy = 8;
// A shot this close to the jaws hits; a marker this close locks on while
// the jaws are open wider than kJawsOpen, and the shot is ordered once it
// has locked on for kLockOnTicks.
constexpr double kShotReach = 40;
constexpr double kLockOnReach = 52;
constexpr double kJawsOpen = 10;
constexpr double kLockOnTicks = 40;
constexpr double kCooldownEnd = 40;
constexpr double kAimHeight = 48;
constexpr double kStunSlowMotion = 30;
// The wrench turns on the player sprite's frames above 3: the attack then
// runs at a third of its speed, and the jaws open by 600 a second up to 30.
constexpr int kWrenchRestFrame = 3;
constexpr double kWrenchSlowdown = 40;
constexpr double kJawOpeningRate = 600;
constexpr double kJawOpeningMax = 30;

double mode(Frames& frames) { return progress(frames).number(kMinaMode); }
void set_mode(Frames& frames, double m) { progress(frames).set(kMinaMode, m); }
// Any mode but firing goes back to following: an ordered shot still follows.
void back_to_following(Frames& frames) {
    if (mode(frames) != kAgentAiming) set_mode(frames, kAgentFollow);
}

bool is_segment(const Sprite& e, double number) {
    return value(e, kEffectsType) == kSpearSegmentEffect && value(e, kSpearSegmentPlace) == number;
}
bool companion(const Sprite& npc) { return value(npc, kNpcType) == kMinaAgent; }

void shake_boss_arms_while_wrenching(Frames& frames) {
    if (!player_wrenching(frames)) return;
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_part(part, kBossPartLeftArm) || is_part(part, kBossPartRightArm)) jitter(part);
    });
}

void end_companion_assist(Frames& frames) {
    back_to_following(frames);
    each_instance(frames, kTextList, [](Sprite& bubble) {
        if (value(bubble, kTextLineId) != kAssistHint) return;
        set_value(bubble, kTextCloseCountdown, story_steps::kBubbleClosing);
        set_value(bubble, kTextHiddenLetters, story_steps::kBubbleCloseHidden);
    });
}

// Hanging on the spear starts the assist; letting go before the shot is
// ordered ends it.
void start_and_end_assist(Frames& frames) {
    Sprite& sprite = player_sprite(frames);
    if (player_wrenching(frames) && mode(frames) == kAgentFollow) {
        set_mode(frames, kAgentAssistWalking);
        set_value(sprite, kRobinMoveChanger, 1);
    }
    if (!player_wrenching(frames) && in_range(mode(frames), kAgentAssistWalking, kAgentAssistAiming)) {
        call_reset_effect_kinds_all_n_controller(frames);
        set_value(sprite, kRobinMoveChanger, 0);
        end_companion_assist(frames);
    }
}

// The hint shows only until the first stun.
void spawn_assist_hint_marker(Frames& frames) {
    const auto first_stage = [](const Sprite& c) { return stage_count(c) < 1; };
    if (first_instance_where(frames, kBossControllerList, first_stage) == nullptr) return;
    const double x = first_sprite(frames, kMinaList).exact_x - kHintLeftOfMina;
    Sprite& hint = spawn_at(frames, create_object_88, x, reference_object(frames).exact_y + kHintBelowView, kLayerHud);
    set_value(hint, kTextLineId, kAssistHint);
}

// On the companions selected.
void mark_spear_jaw_target(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, 1);
    });
    if (const Sprite* jaw = first_instance_where(frames, kEffectsList, spear_jaw)) {
        const float cx = (static_cast<float>(jaw->get_box_edge(0)) + static_cast<float>(jaw->get_box_edge(2))) * 0.5f;
        const float cy = (static_cast<float>(jaw->get_box_edge(1)) + static_cast<float>(jaw->get_box_edge(3))) * 0.5f;
        call_spawn_kind11_effect_pair_all_npc_effects_n_controller(frames, cx + kMarkerDx, cy + kMarkerDy, 0, 0);
    }
    spawn_assist_hint_marker(frames);
}

double view_centre(Frames& frames) {
    return global(frames, kGlobalPlayWidth) * 0.5 + reference_object(frames).exact_x;
}

// On the companions selected, while the player hangs on the spear: they
// walk away from the player, then (global 0 set) face it and aim.
void position_companion_for_assist(Frames& frames) {
    ObjectList& companions = frames.list(kNpcList);
    const Sprite& player = player_controller(frames);
    const auto distance = [&](const Sprite& npc) {
        return point_distance(npc.exact_x, npc.exact_y, player.exact_x, player.exact_y);
    };
    narrow(frames, kNpcList, [&](const Sprite& npc) { return distance(npc) <= kAssistDistance; }, [&] {
        each_selected(companions, [&](Sprite& npc) {
            set_value(npc, kNpcMoving, 1);
            set_value(npc, kNpcDirection, -sign_of(player.exact_x - npc.exact_x));
        });
        default_npc_direction(frames);
    });
    const double centre = view_centre(frames);
    each_selected(companions, [&](const Sprite& npc) {
        const double direction = value(npc, kNpcDirection);
        const bool far = distance(npc) > kAssistDistance;
        const bool at_edge = (direction == -1 && npc.exact_x <= centre - kAssistEdge) ||
                             (direction == 1 && npc.exact_x >= centre + kAssistEdge);
        if (far || at_edge) set_global(frames, kGlobalCounter, 1);
    });
    if (global(frames, kGlobalCounter) != 1) return;
    each_selected(companions, [&](Sprite& npc) {
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcDirection, sign_of(player.exact_x - npc.exact_x));
    });
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.set_animation("Aim"); });
    set_mode(frames, kAgentAssistAiming);
    mark_spear_jaw_target(frames);
}

// The target: segment 2's point 24 pixels up (globals 0 and 3); the first
// jaw's opening in global 7.
void note_spear_target(Frames& frames) {
    const auto jaws_segment = [](const Sprite& e) { return is_segment(e, kJawsSegment); };
    if (const Sprite* segment = first_instance_where(frames, kEffectsList, jaws_segment)) {
        set_global(frames, kGlobalCounter, segment->exact_x);
        set_global(frames, kGlobalScratch3, segment->exact_y - 24);
    }
    if (const Sprite* jaw = first_instance_where(frames, kEffectsList, spear_jaw)) {
        set_global(frames, kGlobalScratch7, value(*jaw, kSpearJawOpening));
    }
}

double target_x(Frames& frames) { return global(frames, kGlobalCounter); }
double target_y(Frames& frames) { return global(frames, kGlobalScratch3); }
double from_target(Frames& frames, const Sprite& s) {
    return point_distance(s.exact_x, s.exact_y, target_x(frames), target_y(frames));
}

void stun_boss(Frames& frames, ObjectList& controllers) {
    spawn_boss_emitter(frames, target_x(frames), target_y(frames), kExplosionRingEmitter);
    spawn_room_flash(frames, 1300);
    each_selected(controllers, [](Sprite& c) {
        set_value(c, kBlockrockBossSubState, kBlockrockSubStateStunned);
        set_value(c, kBlockrockBossPhase, kBlockrockPhaseIdle);
        set_value(c, kBlockrockBossPhaseTimer, 0);
        set_value(c, kBlockrockBossSubStateTimer, 0);
    });
    call_play_sound_all_object69_n_controller(frames, 38, 0.9, 0, -3);
    call_play_sound_all_object69_n_controller(frames, 32, 0.9, 0, -2);
    call_play_sound_all_object69_n_controller(frames, 78, 0.8, 0, 0);
    call_reset_effect_kinds_all_effects_n_controller(frames);
    call_reset_player_state_all_effects_n_controller(frames);
    set_global(frames, kGlobalSlowMotion, kStunSlowMotion);
    working(frames).remove(kKeepSpearing);
    back_to_following(frames);
}

// On the companion shots selected: one in the jaws before the retract
// stuns the boss.
void check_companion_shot_hits_jaw(Frames& frames) {
    narrow(frames, kEffectsList, [&](const Sprite& shot) { return from_target(frames, shot) <= kShotReach; }, [&] {
        narrow_controllers(frames, [](const Sprite& c) { return phase_timer(c) < kRetractAt; },
                           [&](ObjectList& controllers) {
                               each_selected(frames.list(kEffectsList), [](Sprite& shot) { shot.destroy(); });
                               stun_boss(frames, controllers);
                           });
    });
}

// On the locked-on markers selected: the companion aims along the line
// from its sprite to the target and the shot is ordered, unless the last
// one still cools down.
void fire_companion_shot(Frames& frames) {
    ObjectList& markers = frames.list(kEffectsList);
    bool locked = false;
    each_selected(markers, [&](const Sprite& m) { locked = locked || value(m, kMarkerLockOn) >= kLockOnTicks; });
    if (!locked || working(frames).has(kDontShootDamnit)) return;
    const bool ordered = narrow(frames, kNpcList, companion, [&] {
        ObjectList& minas = frames.list(kMinaList);
        int d = 0;
        each_selected(frames.list(kNpcList), [&](Sprite& npc) {
            const int count = minas.instance_count();
            if (count == 0) return;
            const Sprite& mina = static_cast<const Sprite&>(*minas.instance(d++ % count + 1));
            const double dy = double_to_int(target_y(frames)) - double_to_int(mina.exact_y - kAimHeight);
            const double dx = double_to_int(target_x(frames)) - double_to_int(mina.exact_x);
            set_value(npc, kNpcVariable, degrees_atan2(dy, dx));
        });
    });
    if (!ordered) return;
    set_mode(frames, kAgentAiming);
    progress(frames).set(kMinaAttacking, kMinaAttackRun);
    call_reset_effect_kinds_all_npc_effects_n_controller(frames);
    working(frames).insert(kDontShootDamnit, 0);
}

// On the target markers selected: one resting on the open jaws counts its
// ticks, any other starts again.
void update_jaw_lock_on(Frames& frames) {
    const bool jaws_open = global(frames, kGlobalScratch7) > kJawsOpen;
    ObjectList& markers = frames.list(kEffectsList);
    narrow(frames, kEffectsList, [&](const Sprite& m) { return from_target(frames, m) <= kLockOnReach; }, [&] {
        if (!jaws_open) {
            each_selected(markers, [](Sprite& m) { set_value(m, kMarkerLockOn, 0); });
            return;
        }
        each_selected(markers, [](Sprite& m) { add_value(m, kMarkerLockOn, sixtieths()); });
        fire_companion_shot(frames);
    });
    narrow(frames, kEffectsList, [&](const Sprite& m) { return from_target(frames, m) > kLockOnReach; },
           [&] { each_selected(markers, [](Sprite& m) { set_value(m, kMarkerLockOn, 0); }); });
}

void update_spear_while_wrenching(Frames& frames) {
    const bool turning = player_sprite(frames).get_frame() > kWrenchRestFrame;
    if (player_sprite(frames).get_frame() != kWrenchRestFrame) {
        each_controller(frames, [](Sprite& c) { add_value(c, kBlockrockBossPhaseTimer, -kWrenchSlowdown * frame_delta); });
    }
    const auto retracting = [](const Sprite& c) { return phase_timer(c) >= kRetractAt; };
    if (player_wrenching(frames)) {
        narrow_controllers(frames, retracting, [&](ObjectList&) { call_reset_player_state_all_n_controller(frames); });
    }
    if (!turning) return;
    const auto open_more = [](Sprite& e) {
        add_value(e, kSpearJawOpening, kJawOpeningRate * frame_delta);
        // clamp_jaw_opening
        if (value(e, kSpearJawOpening) > kJawOpeningMax) set_value(e, kSpearJawOpening, kJawOpeningMax);
    };
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (is_segment(e, kJawsSegment)) open_more(e);
    });
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (spear_jaw(e)) open_more(e);
    });
}

void counter_with_companion(Frames& frames) {
    if (mode(frames) == kAgentAssistWalking) {
        narrow(frames, kNpcList, companion, [&] {
            set_global(frames, kGlobalCounter, 0);
            position_companion_for_assist(frames);
        });
    }
    note_spear_target(frames);
    narrow(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kShotgunShotEffect; },
           [&] { check_companion_shot_hits_jaw(frames); });
    narrow(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kMarkerEffect; },
           [&] { update_jaw_lock_on(frames); });
    if (player_wrenching(frames)) update_spear_while_wrenching(frames);
}

}  // namespace boss_spear_cpp

namespace boss_fight {

void remove_spear(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_object162_kind(o, kKindPart)) o.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kSpearSegmentEffect || value(e, kEffectsType) == kSpearJawsEffect) e.destroy();
    });
}

}  // namespace boss_fight

void run_boss_spear_attack(Frames& frames) {
    using namespace boss_spear_cpp;
    walk_part_rows(frames, kBossPartBody, kBodyInSpearAttack);
    update_spear_head(frames);
    hold_lower_limbs_home(frames);
    shake_boss_arms_while_wrenching(frames);
    start_and_end_assist(frames);
    counter_with_companion(frames);
    end_spear_attack(frames);
}

void expire_dont_shoot_cooldown(Frames& frames) {
    using namespace boss_spear_cpp;
    if (working(frames).number(kDontShootDamnit) >= kCooldownEnd) working(frames).remove(kDontShootDamnit);
}
