// Enemy type 4, the charger: it lies buried until the player comes near,
// leaps out, patrols, and attacks a player it sees with a charge and a spin
// dive by turns. A stomp squashes it and leaves it stunned.
#include <vector>

#include "game/definitions/values/object5.h"
#include "game/events/first_area/enemy_kit.h"

namespace enemy_charger_cpp {

using namespace enemy_kit;

// Steps the chargers through one tick: pairing and set-up, decisions, timed attacks, stomps,
// animation, placing and contact damage. An NPC carries health, speed and facing, while its body
// carries the state, the timer and the vertical offset; the two are matched by the NPC's id.
// patrol picks an attack by setting the body's state and a timer of 0, and the attack hands the
// body back to patrol when it has run out. The effect spawners work on the first NPC selected, so
// selections matter throughout.
constexpr const char* kChargerWeaknesses = "0,0,0,1,1,1,60,0,0,0,0";
constexpr const char* kStunnedWeaknesses = "1,1,1,1,1,1,60,1,1,1,1";
constexpr const char* kChargerWeakMulti = "0,0,0,1,1,1,0,3";

// Value "set" after the set-up: paired with its body and buried, then awake.
constexpr double kChargerSetUp = 2;
constexpr double kChargerPaired = 3;
constexpr double kChargerAwake = 4;

// "direction" is drawn between these before it is fixed.
constexpr ValueSetting kSetUp[] = {
    {kNpcHurtful, 0},    {kNpcQuads, 8},      {kNpcMaxSpeed, 650}, {kNpcMaxFall, 1500}, {kNpcUsurper, 1},
    {kNpcDecelerate, 2000}, {kNpcGravity, 2000}, {kNpcMaxHealth, 60}, {kNpcVulnerable, -1}, {kNpcSeeMe, 1},
    {kNpcInvincible, 1}, {kNpcFindPlayer, -1}, {kNpcUsurperLive, 1},
};
constexpr double kSetUpWidth = 64;
constexpr double kSetUpHeight = 112;
constexpr double kBuriedDepth = 90;

// The patrol.
constexpr double kPatrolSpeed = 150;
constexpr double kRollTurn = 2;
constexpr double kRollWalkOrStand = 5;
constexpr double kAttackReachX = 480;
constexpr double kAttackReachY = 320;
// Written to the decision value when an attack starts. patrol has to count it up from -50 to 0
// before the body may attack again, and to 1 before it rolls again.
constexpr double kAfterAttack = -50;
// The ambush: the body this near the player wakes.
constexpr double kWakeReachX = 256;
constexpr double kWakeAbove = 320;
constexpr double kWakeBelow = 256;
constexpr double kLeapOut = -800;
constexpr int kAmbushPieces = 5;
// The squash ends in the stun's last stretch.
constexpr double kAfterSquash = 150;
constexpr double kStunShakeFrom = 150;
constexpr double kContactBox = 16;
constexpr double kContactDamage = 7;

constexpr double kRising = 1;
constexpr double kFalling = 2;

bool stunned(const FrameObject& body) { return value(body, kChargerBodyState) == kChargerStunned; }
bool in_state(const FrameObject& body, double state) { return value(body, kChargerBodyState) == state; }

void play(Frames& frames, double sound, double ratio, double x, double volume) {
    call_play_sound_all_npc_object5(frames, sound, ratio, x, volume);
}

void set_up(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_5, npc, 0, kLayerSprites);
    put_behind_player(frames, body);
    apply_values(npc, kSetUp);
    set_value(npc, kNpcDirection, random(2));
    set_value(npc, kNpcWidth, kSetUpWidth);
    set_value(npc, kNpcHeight, kSetUpHeight);
    // Reads the 60 that kSetUp has just written, so apply_values must come first.
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    size_npc(npc, kSetUpWidth, kSetUpHeight);
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    set_string(npc, kNpcStrWeakMulti, kChargerWeakMulti);
    // A drawn 0 becomes -1; left at 0 it would make the patrol speed, direction times 150, come
    // out as 0.
    if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, -1);
    bind_to_nearby_markers(frames, body, npc);
}

// `bodies`: the charger bodies by kEnemyBodyNpcId.
void pair(Frames& frames, Sprite& npc, FirstInstanceByValue& bodies) {
    Sprite* body = bodies.find(value(npc, kNpcId));
    if (body == nullptr) return;
    set_value(npc, kNpcSet, kChargerPaired);
    set_value(*body, kChargerBodyOffsetY, kBuriedDepth);
    // An NPC that is already enabled skips the burial: its offset goes back to 0, and ambush makes
    // it awake without the distance test.
    if (value(npc, kNpcEnabled) != 1) return;
    set_value(*body, kChargerBodyOffsetY, 0);
    set_value(npc, kNpcDirection, sign_of(npc.exact_x - player_x(frames)));
}

// Takes the patrolling bodies through one step together before the next: clocks, rolls, turns, the
// walk switch, NPC speeds and last the attacks. A roll that acts is cleared at once, so it acts
// once.
void patrol(Frames& frames) {
    std::vector<Sprite*> bodies;
    each_instance(frames, kChargerBodyList, [&](Sprite& b) {
        if (in_state(b, kChargerPatrol)) bodies.push_back(&b);
    });
    if (bodies.empty()) return;
    bool grounded = false;
    each_selected(frames.list(kNpcList), [&](const Sprite& n) { grounded |= value(n, kNpcAir) == 0; });
    for (Sprite* b : bodies) {
        if (grounded) add_value(*b, kChargerBodyDecision, sixtieths());
    }
    for (Sprite* b : bodies) {
        // A roll costs 1 of the clock and the remainder carries over: with a step of 0.5 the body
        // rolls on every second counted tick. Of the 100 results, 2 turns it and 5 switches
        // between walking and standing.
        if (value(*b, kChargerBodyDecision) < 1) continue;
        set_value(*b, kChargerBodyRoll, random(100));
        add_value(*b, kChargerBodyDecision, -1);
    }
    // Nothing below reads the NPC selection between two bodies.
    NarrowingByValue npcs(frames, kNpcList, kNpcId);
    for (Sprite* b : bodies) {
        if (value(*b, kChargerBodyRoll) != kRollTurn) continue;
        with_npc(frames, npcs, *b, [&](Sprite& npc) {
            set_value(*b, kChargerBodyRoll, 0);
            set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
        });
    }
    for (Sprite* b : bodies) {
        if (value(*b, kChargerBodyRoll) != kRollWalkOrStand) continue;
        set_value(*b, kChargerBodyRoll, 0);
        set_value(*b, kChargerBodyWalking, 1 - value(*b, kChargerBodyWalking));
    }
    for (Sprite* b : bodies) {
        with_npc(frames, npcs, *b, [&](Sprite& npc) {
            set_value(npc, kNpcMoving, value(*b, kChargerBodyWalking));
            // The turn comes before the speed is worked out, so a walking charger that hits
            // something heads away from it in the same tick: direction 1 becomes -1 and the speed
            // -150.
            if (value(npc, kNpcColliding) != 0) set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
            if (value(*b, kChargerBodyWalking) == 1) set_value(npc, kNpcSpeed, value(npc, kNpcDirection) * kPatrolSpeed);
        });
    }
    const double px = player_x(frames);
    const double py = player_y(frames);
    for (Sprite* b : bodies) {
        if (value(*b, kChargerBodyDecision) < 0) continue;
        if (!in_range(b->exact_x, px - kAttackReachX, px + kAttackReachX) ||
            !in_range(b->exact_y, py - kAttackReachY, py + kAttackReachY)) {
            continue;
        }
        with_npc(frames, npcs, *b, [&](Sprite& npc) {
            if (value(npc, kNpcFindPlayer) != -2 || value(npc, kNpcAir) != 0 || value(npc, kNpcOnScreen) != 1) return;
            set_value(*b, kChargerBodyDecision, kAfterAttack);
            // Flipped before it is read, so the attacks take turns: from 0 it becomes 1 and the
            // body charges, the next time it becomes 0 and the body dives.
            set_value(*b, kChargerBodyAlternate, 1 - value(*b, kChargerBodyAlternate));
            set_value(*b, kChargerBodyState, value(*b, kChargerBodyAlternate) == 1 ? kChargerCharge : kChargerDive);
            // run_charger_charge knows its first tick by a timer of exactly one step, so the count
            // must start from 0.
            set_value(*b, kChargerBodyTimer, 0);
        });
    }
}

// A sound once per unbroken run of ticks in which some body shows the frame
// of the animation, panned at the first such body.
void frame_sound(Frames& frames, LevelMarker marker, const char* animation, double sound, double ratio) {
    Sprite* first = first_instance_where(
        frames, kChargerBodyList, [&](const Sprite& b) { return b.is_animation(animation) && b.get_frame() == 6; });
    // once is asked on ticks without a match too, since a false is what ends a run; first is read
    // after a true alone, when it can't be null.
    if (once(frames, marker, first != nullptr)) play(frames, sound, ratio, first->exact_x, 0);
}

// patrol goes first, so an attack it picks runs its first step in the same tick. The later passes
// test the state afresh, and a body that returns to patrol in one of them decides again on the
// next tick.
void run_state_machine(Frames& frames) {
    patrol(frames);
    each_body_with_npc(frames, kChargerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (in_state(body, kChargerCharge)) run_charger_charge(frames, body, npc);
    });
    frame_sound(frames, LevelMarker::kChargerWindUpSound, "Chargeup", 16, 2.2);
    frame_sound(frames, LevelMarker::kChargerDashSound, "Charge", 10, 0.9);
    each_body_with_npc(frames, kChargerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (in_state(body, kChargerStunned)) run_charger_stun(frames, body, npc);
    });
    reset_paired_npc_weaknesses_of(frames, kChargerBodyList, stunned);
    each_body_with_npc(frames, kChargerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (in_state(body, kChargerDive)) run_charger_dive(frames, body, npc);
    });
}

// Works in two stages. While the stompable value is above kStompableYes, the NPC is held still and
// the body is squashed, whatever state it was in; back at kStompableYes, the squashed body becomes
// stunned, pops up and stops hurting. Leaving the squashed state makes the second stage run once.
void stomp_check(Frames&, Sprite& body, Sprite& npc) {
    if (value(npc, kNpcStompable) > kStompableYes) {
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed2, 0);
        set_value(npc, kNpcSpeed, 0);
        set_value(body, kChargerBodyState, kChargerSquashed);
        body.stop_animation();
    } else if (value(npc, kNpcStompable) == kStompableYes && in_state(body, kChargerSquashed)) {
        set_value(npc, kNpcSpeed2, -400);
        set_value(npc, kNpcHurtful, 0);
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed, 0);
        set_value(body, kChargerBodyState, kChargerStunned);
        // Starts the stun at 150 of its 200, so 50 are left and place shakes the body at once.
        // From difficulty 1 on, run_charger_stun jumps from here straight to 200.
        set_value(body, kChargerBodyTimer, kAfterSquash);
    }
}

// Rising holds frame 3 of Running, falling goes on from 4 and is sent back from 6 to 5, and
// kChargerBodyFell remembers the fall so that landing plays Bow from frame 4. The order of the
// tests matters: the landing overrides the Default set just above it, and walking overrides both.
void animate(Frames& frames, Sprite& body, Sprite& npc) {
    const double air = value(npc, kNpcAir);
    if (air == kRising) {
        body.set_animation("Running");
        body.force_frame(3);
    }
    if (air == kFalling && !body.is_animation("Running")) body.set_animation("Running");
    if (air == kFalling && body.is_animation("Running") && body.get_frame() == 3) {
        body.force_frame(4);
        body.resume_animation();
        set_value(body, kChargerBodyFell, 1);
    }
    if (air == kFalling && body.is_animation("Running") && body.get_frame() == 6) body.force_frame(5);
    // Bow is left out so that standing still doesn't cut the landing short; it gives way to
    // Default at frame 7 below.
    if (air == 0 && value(npc, kNpcMoving) == 0 && !body.is_animation("Bow") && !body.is_animation("Default")) {
        restart_animation(body, "Default");
    }
    if (air == 0 && value(body, kChargerBodyFell) == 1) {
        body.set_animation("Bow");
        body.force_frame(4);
        body.resume_animation();
        set_value(body, kChargerBodyFell, 0);
        play(frames, 10, 0.9, body.exact_x, 0);
    }
    if (body.is_animation("Bow") && body.get_frame() == 7) restart_animation(body, "Default");
    if (air == 0 && value(npc, kNpcMoving) == 1 && !body.is_animation("Running")) restart_animation(body, "Running");
}

void ambush(Frames& frames, Sprite& body, Sprite& npc) {
    if (value(npc, kNpcSet) == kChargerPaired && value(npc, kNpcEnabled) == 1) set_value(npc, kNpcSet, kChargerAwake);
    const double px = player_x(frames);
    const double py = player_y(frames);
    if (value(npc, kNpcSet) == kChargerPaired && in_range(body.exact_x, px - kWakeReachX, px + kWakeReachX) &&
        in_range(body.exact_y, py - kWakeAbove, py + kWakeBelow)) {
        set_value(body, kChargerBodyOffsetY, 0);
        set_value(npc, kNpcSet, kChargerAwake);
        set_value(npc, kNpcSpeed2, kLeapOut);
        set_value(npc, kNpcHurtful, 1);
        set_value(npc, kNpcEnabled, 1);
        set_value(npc, kNpcDirection, sign_of(px - npc.exact_x));
        play(frames, 43, 1, npc.exact_x, 5);
        for (int i = 0; i < kAmbushPieces; ++i) spawn_debris_effect(frames);
        for (int i = 0; i < kAmbushPieces; ++i) {
            const double x = npc.exact_x - 32 + random(65);
            const double scale = heavy_puff_scale();
            const double speed = 300 + random(251);
            const double direction = 240 + random(61);
            tint_with(spawn_smoke(frames, x, npc.exact_y, scale, speed, direction), kChargerSmoke);
        }
        spawn_burst(frames, npc.exact_x - 32 + random(65), npc.exact_y, 800);
    }
    // Landing starts Bow in animate, so the body waits for that to end before it patrols.
    if (value(npc, kNpcSet) == kChargerAwake && value(npc, kNpcAir) == 0 && !body.is_animation("Bow")) {
        set_value(body, kChargerBodyState, kChargerPatrol);
    }
}

// The edge flag is worked out anew here, after the state machine has run, so the attacks read the
// value of the tick before: the charge takes it for a collision, the dive for an impact.
void place(Frames& frames, Sprite& body, Sprite& npc) {
    set_value(body, kChargerBodyAtEdge, 0);
    if (npc.exact_x > frames.frame_width) {
        set_value(body, kChargerBodyAtEdge, 1);
        set_value(npc, kNpcX, frames.frame_width);
    }
    if (npc.exact_x < 0) {
        set_value(body, kChargerBodyAtEdge, 1);
        set_value(npc, kNpcX, 0);
    }
    const double dy = value(body, kChargerBodyOffsetY);
    place_on_npc(body, npc, 0, dy);
    size_body(body, npc, true);
    shake_red_if_hurt(body, npc, dy);
    if (stunned(body) && value(body, kChargerBodyTimer) >= kStunShakeFrom) {
        shake_on_npc(body, npc, 0, dy, kBodySmallShake);
    }
}

// Tests the NPC's box, not the body's. A buried charger does no harm because its hurtful value is
// 0 until ambush sets it; a stomp in progress or health at 0 also stops the damage.
void hurt_on_contact(Frames& frames, const Sprite& npc) {
    if (value(npc, kNpcHurtful) != 1 || value(npc, kNpcStompable) > kStompableYes || value(npc, kNpcHealth) <= 0) return;
    const Sprite& player = player_controller(frames);
    if (!npc.overlaps(player) || value(player, kMotherInvincible) > 0) return;
    Sprite& box = hit_player(frames, kContactDamage);
    box.set_width(static_cast<float>(kContactBox));
    box.set_height(static_cast<float>(kContactBox));
}

void dying(Frames& frames) {
    each_instance(frames, kChargerBodyList, [&](Sprite& body) { place_dying_body(frames, body); });
}

}  // namespace enemy_charger_cpp

// Does nothing when no NPC is selected. The puff starts half the NPC's height above its y, which
// is at its feet, and may fly in any direction.
void spawn_body_smoke_puff(Frames& frames) {
    const Sprite* npc = static_cast<const Sprite*>(frames.list(kNpcList).first_selected());
    if (npc == nullptr) return;
    const double scale = enemy_kit::heavy_puff_scale();
    const double speed = 300 + random(251);
    const double direction = random(360);
    Sprite& puff = enemy_kit::spawn_smoke(frames, npc->exact_x, npc->exact_y - npc->get_scaled_height() / 2.0, scale,
                                          speed, direction);
    tint_with(puff, enemy_kit::kChargerSmoke);
    puff.move_to_back();
}

void spawn_debris_effect(Frames& frames) {
    const Sprite* npc = static_cast<const Sprite*>(frames.list(kNpcList).first_selected());
    if (npc == nullptr) return;
    Sprite& piece = spawn_at(frames, create_Effects, -200, -200, kLayerSprites);
    set_value(piece, kEffectsType, kRayEffect);
    set_value(piece, kEffectsX, npc->exact_x);
    set_value(piece, kEffectsY, npc->exact_y);
    set_value(piece, kEffectsMoveDir, 200 + random(141));
}

// The order carries the tick: pairing comes before set-up, so a new NPC is paired on a later tick;
// stomps are checked after the attacks, so a squash wins over them; bodies are placed once the
// states are settled, and contact is tested after that.
void run_enemy_type_4_kind(Frames& frames) {
    using namespace enemy_charger_cpp;
    set_kind_weaknesses(frames, kChargerWeaknesses);
    {
        // Each new NPC looks up its body: the bodies are read once, not once an NPC.
        FirstInstanceByValue bodies(frames, kChargerBodyList, kEnemyBodyNpcId);
        narrow_each(frames, kNpcList, value_equals(kNpcSet, kChargerSetUp),
                    [&](Sprite& npc) { pair(frames, npc, bodies); });
    }
    set_up_placed(frames, set_up);
    bool steady = false;
    // Without an NPC in the range 0 to 1 the state machine is skipped and the body timers stand
    // still.
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { steady |= in_range(value(npc, kNpcStompable), 0, 1); });
    if (steady) run_state_machine(frames);
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        const double s = value(npc, kNpcStompable);
        // One steady charger lets run_state_machine step them all, so the speed it may have given
        // to an NPC in mid-stomp is taken away again here.
        if (s != 0 && s != 1) set_value(npc, kNpcSpeed, 0);
    });
    each_body_with_npc(frames, kChargerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { stomp_check(frames, body, npc); });
    each_body_with_npc(frames, kChargerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (value(body, kChargerBodyState) <= kChargerPatrol) animate(frames, body, npc);
    });
    each_body_with_npc(frames, kChargerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (in_state(body, kChargerBuried)) ambush(frames, body, npc);
    });
    each_body_with_npc(frames, kChargerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { place(frames, body, npc); });
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { hurt_on_contact(frames, npc); });
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        run_binding_check(frames, npc, kChargerBodyList, stunned, kStunnedWeaknesses);
    });
}

void update_enemy_type_4(Frames& frames) {
    using namespace enemy_charger_cpp;
    run_enemy_driver(frames, LevelFlag::kBlockrockChargers, run_enemy_type_4_kind, dying);
}
