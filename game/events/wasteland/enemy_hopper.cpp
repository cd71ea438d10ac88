// The wasteland's enemy kind 7 and its drawn body (Object101): the hopper
// (variant 0) leaps at the player it sees, runs past, skids to a stop and
// swallows thrown bombs, which kill it; the spitter (variant 1) spits when
// the player comes near. A goo blob that sticks to one keeps it from
// swallowing and changes its weaknesses while it holds.
#include <utility>
#include <vector>

#include "game/definitions/values/object100.h"
#include "game/definitions/values/object101.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/enemy_kinds.h"
#include "game/events/wasteland/wasteland.h"

namespace enemy_hopper_cpp {

using namespace wasteland_enemies;

// The kind's normal weaknesses, published by run_living and read back through kind_weaknesses. The
// goo string below is instead written straight onto an NPC while a blob holds it.
constexpr const char* kWeaknesses = "1,1,0,0,1,0,60,0,0,1,1";
constexpr const char* kGooWeaknesses = "0,0,0,0,0,0,-1,0,0,0,0";

constexpr ValueSetting kSetUp[] = {
    {kNpcVulnerable, -1}, {kNpcHealth, 42},     {kNpcMaxHealth, 42},  {kNpcMaxSpeed, 400},  {kNpcMaxFall, 1500},
    {kNpcWidth, 38},      {kNpcHeight, 112},    {kNpcDecelerate, 600}, {kNpcGravity, 4000}, {kNpcEnabled, 1},
    {kNpcStompable, 1},   {kNpcSeeMe, 0},       {kNpcWeakAngle, 2},   {kNpcFindPlayer, -1}, {kNpcQuads, 6},
    {kNpcUsurper, 1},     {kNpcUsurperLive, 1},
};
// Replaces the 400 of kSetUp when the difficulty is 1 or more.
constexpr double kHardMaxSpeed = 450;
constexpr double kWeakAngle = 2;
// A goo blob this close to a new NPC sticks to it; the NPC then drops kind 5.
constexpr double kGooReach = 32;
constexpr double kGooDrop = 5;

// The NPC's sight as the shared code answers it.
constexpr double kPlayerFound = -2;
constexpr double kPlayerLost = -1;
// The hopper sees the player within 480 pixels either side, from 480 above
// to 240 below; the spitter spits within 400 and 320.
constexpr double kSightX = 480;
constexpr double kSightAbove = 480;
constexpr double kSightBelow = 240;
constexpr double kSpitX = 400;
constexpr double kSpitY = 320;

// The states' timers, 60 per second.
constexpr double kStunTicks = 60;
constexpr double kStunJump = -400;
constexpr double kHopJump = -500;
constexpr double kRunFrom = 20;
// In timer units, so a skid puffs about 15 times a second.
constexpr double kSkidSmokeEvery = 4;
constexpr double kSkidSmokeSpeed = 50;
constexpr int kMarkFrame = 33;
// The spit: frame 4 held from its first showing until 140, the spit on
// frame 5, frame 1 held from 300, done at 400.
constexpr int kSpitHoldFrame = 4;
constexpr int kSpitFrame = 5;
constexpr double kSpitHoldFrom = 100;
constexpr double kSpitHoldUntil = 140;
constexpr double kSpitResumed = 145;
constexpr double kSpitRestFrom = 300;
constexpr double kSpitEnd = 400;
// The swallow: bombs from 48 above the body's top to 80 below it, within
// 48 pixels of its x; the blast at 120, the shake from 80.
constexpr double kSwallowAbove = 48;
constexpr double kSwallowBelow = 80;
constexpr double kSwallowReach = 48;
constexpr double kBlastAt = 120;
constexpr double kSwallowShakeFrom = 80;
constexpr float kBlastSize = 48;
// The blob's tint pulse.
constexpr double kPulseBase = 192;
constexpr double kPulseDepth = 32;

constexpr Color kWhite = Color::white();

double state(const FrameObject& body) { return value(body, kHopperState); }
// Entering a state through here restarts its timer. The requests that write kHopperState directly
// leave the timer alone: an idle body does not tick, so it still holds the 0 set on entering idle.
void set_state(FrameObject& body, double s) {
    set_value(body, kHopperState, s);
    set_value(body, kHopperTimer, 0);
}
bool is_hopper(const FrameObject& body) { return value(body, kHopperVariant) == kHopperVariantHopper; }
void tick_timer(FrameObject& body) { add_value(body, kHopperTimer, sixtieths()); }
double timer(const FrameObject& body) { return value(body, kHopperTimer); }
bool is_goo_blob(const FrameObject& o) { return is_object162_kind(o, kKindEnemyController); }

// Makes the drawn body and ties it to the NPC by id. The variant is copied onto the body so that
// later steps can tell hopper from spitter without the NPC. apply_values has to come before the
// difficulty test, or its 400 would overwrite the 450.
void set_up(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcSet, 2);
    Sprite& body = spawn_at(frames, create_object_101, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(body, kEnemyBodyNpcId, value(npc, kNpcId));
    body.move_to_back();
    set_value(body, kHopperVariant, value(npc, kNpcVariable));
    apply_values(npc, kSetUp);
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    if (global(frames, kGlobalDifficulty) >= 1) set_value(npc, kNpcMaxSpeed, kHardMaxSpeed);
    if (value(body, kHopperVariant) == kHopperVariantSpitter) {
        body.set_animation("Spit");
        body.force_frame(1);
    }
    // A rider id of 0 marks a free blob, so one that already holds an NPC is passed over. A
    // distance of exactly 32 still sticks, and several free blobs may stick to the same NPC.
    each_instance(frames, kObject162List, [&](Sprite& blob) {
        if (!is_goo_blob(blob) || value(blob, kObject162RiderNpcId) != 0) return;
        if (point_distance(blob.exact_x, blob.exact_y, npc.exact_x, npc.exact_y) > kGooReach) return;
        set_value(blob, kObject162RiderNpcId, value(npc, kNpcId));
        if (FrameObject* player = frames.list(kRobinList).first_instance()) blob.move_behind(*player);
        set_value(npc, kNpcDrop, kGooDrop);
        set_value(body, kHopperGooed, 1);
    });
}

// Asks for a hop, and step_state starts it later in the same update. Y grows downwards and the
// limits are around the player: with the player at y 1000, the body's y must lie between 520 and
// 1240, both ends excluded. The NPC's own sight must also report the player as found.
void hop_on_sight(Frames& frames, Sprite& body, const Sprite& npc) {
    if (!is_hopper(body) || state(body) != kHopperIdle) return;
    const double px = player_x(frames);
    const double py = player_y(frames);
    if (body.exact_x > px - kSightX && body.exact_x < px + kSightX && body.exact_y > py - kSightAbove &&
        body.exact_y < py + kSightBelow && value(npc, kNpcFindPlayer) == kPlayerFound) {
        restart_animation(body, "Hop");
        set_value(body, kHopperState, kHopperHopAsked);
    }
}

// Holds an idle spitter on frame 1 until the player is near. Unlike the hopper it needs distance
// alone, not the NPC's sight. The state is written directly, and run_spit counts on the timer
// still being 0.
void aim_spit(Frames& frames, Sprite& body) {
    if (value(body, kHopperVariant) != kHopperVariantSpitter || state(body) != kHopperIdle) return;
    body.force_frame(1);
    if (std::abs(body.exact_x - player_x(frames)) < kSpitX && std::abs(body.exact_y - player_y(frames)) < kSpitY) {
        set_value(body, kHopperState, kHopperSpitting);
    }
}

// Both the sprite's x and kNpcX are clamped, because place draws the body from kNpcX and would
// otherwise put it outside the frame.
void keep_in_frame(Frames& frames, Sprite& npc) {
    if (npc.exact_x < 0) {
        npc.set_x(0);
        set_value(npc, kNpcX, 0);
    }
    if (npc.exact_x > frames.frame_width) {
        npc.set_x(frames.frame_width);
        set_value(npc, kNpcX, frames.frame_width);
    }
}

// Only the moving flag is cleared. The speed is left as it is, so the NPC slides on, and
// step_state keeps it skidding until that speed is 0.
void stop_run(Frames& frames, Sprite& body, Sprite& npc) {
    set_value(npc, kNpcMoving, 0);
    call_play_sound_all_npc(frames, 16, 1.8, npc.exact_x, -3);
    set_state(body, kHopperSkidding);
    restart_animation(body, "Default");
}

// The timer doubles as a script position: it counts up, but jumps forward to 100, 145 and 300 when
// the animation reaches a certain frame. The jumps keep each hold the same length however long the
// frames before it took.
void run_spit(Frames& frames, Sprite& body) {
    tick_timer(body);
    const double step = sixtieths();
    // True only on the first update of the spit, when the timer has gone from 0 to exactly one
    // step. It releases the frame aim_spit was holding.
    if (timer(body) == step) body.resume_animation();
    // If frame 4 first shows at timer 22, the timer jumps to 100 and the frame is held until 140,
    // two thirds of a second. The jump also makes this test fail from then on.
    if (body.get_frame() == kSpitHoldFrame && timer(body) < kSpitHoldFrom) {
        body.force_frame(kSpitHoldFrame);
        set_value(body, kHopperTimer, kSpitHoldFrom);
    }
    if (timer(body) >= kSpitHoldFrom && timer(body) < kSpitHoldUntil) body.force_frame(kSpitHoldFrame);
    // Jumping to 145 leaves this window at once, so the animation is resumed a single time and
    // frame 4 is not caught again.
    if (timer(body) >= kSpitHoldUntil && timer(body) < kSpitResumed) {
        body.resume_animation();
        set_value(body, kHopperTimer, kSpitResumed);
    }
    if (once(frames, LevelMarker::kSpitterSpit, body.get_frame() == kSpitFrame)) {
        call_play_sound_all_npc(frames, 44, 0.9, body.exact_x, -3);
        Sprite& spit = spawn_at(frames, create_Randoms, body.exact_x, body.get_box_edge(1) - 12, kLayerSprites);
        set_value(spit, kRandomsType, kEmitterType);
        set_value(spit, kRandomsValue2, 6);
        set_value(spit, kRandomsValue3, -90);
        set_value(spit, kRandomsValue4, 300);
        set_value(spit, kRandomsValue5, 200);
    }
    // The lower limit of 145 keeps the frame 1 shown at the start of the spit from being taken for
    // the one that ends it.
    if (body.get_frame() == 1 && timer(body) >= kSpitResumed && timer(body) < kSpitRestFrom) {
        set_value(body, kHopperTimer, kSpitRestFrom);
    }
    if (timer(body) >= kSpitRestFrom) body.force_frame(1);
    if (timer(body) >= kSpitEnd) set_state(body, kHopperIdle);
}

// The states are tested by separate ifs in running order, so a state set by one block is carried
// on by a later one in the same update: a requested hop becomes a run and gets its first tick
// straight away. Keep the order when adding a state.
void step_state(Frames& frames, Sprite& body, Sprite& npc) {
    // This overrides whatever state the body is in, and repeats while kNpcStompable stays above
    // kStompableYes. Each repeat zeroes the timer, so the 60 ticks of the stun are counted only
    // from when the value drops back.
    if (value(npc, kNpcStompable) > kStompableYes) {
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed, 0);
        set_value(npc, kNpcHurtful, 0);
        set_state(body, kHopperStunned);
        if (is_hopper(body)) {
            restart_animation(body, "Default");
        } else {
            body.force_frame(1);
        }
    }
    if (state(body) == kHopperStunned) {
        tick_timer(body);
        // The hopper jumps as it recovers, when the value is back at kStompableYes. A spitter just
        // waits out the timer.
        if (once(frames, LevelMarker::kHopperStunJump, is_hopper(body) && value(npc, kNpcStompable) == kStompableYes)) {
            set_value(npc, kNpcSpeed2, kStunJump);
        }
        if (timer(body) >= kStunTicks) {
            set_state(body, kHopperIdle);
            set_value(npc, kNpcHurtful, 1);
        }
    }
    if (state(body) == kHopperHopAsked) {
        set_state(body, kHopperRunning);
        restart_animation(body, "Hop");
        // The direction is fixed here for the whole run, so the hopper does not turn to follow a
        // player who gets behind it.
        set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
        set_value(npc, kNpcSpeed2, kHopJump);
        // Spawned outside the frame. Its kEffectsMoveDir carries the NPC's id here, not an angle.
        Sprite& mark = spawn_at(frames, create_Effects, -200, -200, kLayerCollisions);
        set_value(mark, kEffectsType, kPlacedMarkEffect);
        set_value(mark, kEffectsVariable, 1);
        set_value(mark, kEffectsMoveDir, value(npc, kNpcId));
        mark.force_frame(kMarkFrame);
    }
    if (state(body) == kHopperRunning) {
        tick_timer(body);
        // The first 20 ticks, a third of a second, belong to the hop; only then does the NPC start
        // to move.
        if (timer(body) >= kRunFrom) {
            set_value(npc, kNpcMoving, 1);
            // Without this test the animation would start over on every update and never get past
            // its beginning.
            if (!body.is_animation("Run")) restart_animation(body, "Run");
            const double px = player_x(frames);
            const double direction = value(npc, kNpcDirection);
            if (value(npc, kNpcFindPlayer) == kPlayerLost) stop_run(frames, body, npc);
            // Running right with the player at x 700, the hopper stops once its body is beyond
            // 700; the next test mirrors this for running left.
            if (direction == 1 && body.exact_x > px) stop_run(frames, body, npc);
            if (direction == -1 && px > body.exact_x) stop_run(frames, body, npc);
        }
    }
    if (state(body) == kHopperSkidding) {
        tick_timer(body);
        if (timer(body) >= kSkidSmokeEvery) {
            // Subtracting 4 rather than zeroing keeps the remainder, so 4.5 leaves 0.5 and the
            // puffs stay evenly spaced at any frame rate.
            add_value(body, kHopperTimer, -kSkidSmokeEvery);
            const double direction = value(npc, kNpcDirection);
            const double speed = value(npc, kNpcSpeed);
            if ((direction == 1 && speed > kSkidSmokeSpeed) || (direction == -1 && speed < -kSkidSmokeSpeed)) {
                Sprite& smoke = spawn_at(frames, create_Effects, npc.exact_x, npc.exact_y - random(13), kLayerSprites);
                smoke.set_animation("Smoke 1");
            }
        }
        // Only a speed of exactly 0 ends the skid; then the body is idle and may hop again.
        if (value(npc, kNpcSpeed) == 0) set_state(body, kHopperIdle);
    }
    if (state(body) == kHopperSpitting) run_spit(frames, body);
}

// The reach is measured from the top of the body, not its middle: with the top at y 500 and the
// body at x 300, a bomb counts from y 452 to 580 and from x 252 to 348.
bool swallowable(const Sprite& bomb, const Sprite& body) {
    const double top = body.get_box_edge(1);
    return value(bomb, kBombSpriteLook) == kExplosiveBomb && in_range(bomb.exact_y, top - kSwallowAbove, top + kSwallowBelow) &&
           in_range(bomb.exact_x, body.exact_x - kSwallowReach, body.exact_x + kSwallowReach);
}

// The first half starts a swallow and the second runs it, beginning in the same update. Both
// variants swallow: is_hopper only chooses between the animation and a held frame 4. A gooed or
// stunned NPC cannot start one.
void swallow(Frames& frames, Sprite& body, Sprite& npc) {
    if (state(body) != kHopperSwallowed && value(body, kHopperGooed) != 1 && value(npc, kNpcStompable) == kStompableYes &&
        first_instance_where(frames, kChargeList, [&](const Sprite& b) { return swallowable(b, body); }) != nullptr) {
        call_play_sound_all_object100_npc(frames, 21, 0.8, body.exact_x, -1);
        set_state(body, kHopperSwallowed);
        set_value(npc, kNpcMoving, 0);
        // Every bomb in reach is set off, not just the one that started the swallow.
        each_instance(frames, kChargeList, [&](Sprite& bomb) {
            if (swallowable(bomb, body)) set_value(bomb, kBombSpriteBlowUp, 1);
        });
        for (auto [k, v] : {std::pair{kNpcHurtful, 0.0}, {kNpcInvincible, 1.0}, {kNpcStompable, 0.0}, {kNpcDeathPause, 0.0}}) {
            set_value(npc, k, v);
        }
        if (is_hopper(body)) restart_animation(body, "Swallow");
        for (int i = 0; i < 4; ++i) {
            Sprite& smoke = spawn_at(frames, create_Effects, body.exact_x, body.get_box_edge(1) + 24, kLayerSprites);
            smoke.set_animation("Smoke 2");
            set_value(smoke, kEffectsMoveSpeed, random(101) + 200);
            set_value(smoke, kEffectsMoveDir, random(41) - 160);
        }
    }
    if (state(body) != kHopperSwallowed) return;
    tick_timer(body);
    if (!is_hopper(body)) body.force_frame(kSpitHoldFrame);
    // The blast comes after 120 ticks, two seconds. The health test keeps it from coming twice,
    // since the health is set to 0 below; that also moves the NPC from the living group to the
    // dying one.
    if (timer(body) < kBlastAt || value(npc, kNpcHealth) <= 0) return;
    Sprite& blast = spawn_at(frames, create_Randoms, npc.exact_x, npc.exact_y - npc.get_scaled_height() / 2,
                             kLayerSprites);
    blast.set_width(kBlastSize);
    blast.set_height(kBlastSize);
    set_value(blast, kRandomsType, kEmitterType);
    set_value(blast, kRandomsValue2, 8);
    set_value(blast, kRandomsValue5, 0);
    set_value(blast, kRandomsValue6, 50);
    set_value(npc, kNpcHealth, 0);
}

bool bomb_blast(const FrameObject& randoms) { return value(randoms, kRandomsValue6) == kBombAttack; }

// Redraws the body from the NPC's stored position on each update, so the shakes must come after
// set_position, and the halved width of a stunned NPC after size_on_owner.
void place(Frames& frames, Sprite& body, const Sprite& npc) {
    body.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    size_on_owner(body, npc);
    tint_with(body, kWhite);
    // A bomb's blast touching an idle hopper makes it hop even if it has not seen the player.
    // step_state has already run by now, so the hop starts on the next update.
    if (is_hopper(body) && state(body) == kHopperIdle &&
        first_instance_where(frames, kRandomsList, [&](const Sprite& r) { return bomb_blast(r) && npc.overlaps(r); })) {
        restart_animation(body, "Hop");
        set_value(body, kHopperState, kHopperHopAsked);
    }
    if (value(npc, kNpcStompable) > kStompableYes) set_width(body, body.get_scaled_width() * 0.5);
    shake_red_if_hurt(body, npc);
    if (state(body) == kHopperSwallowed && timer(body) >= kSwallowShakeFrom) shake_on_owner(body, npc, 4);
}

// Must run after place, whose white tint it replaces, and after the weaknesses were reset for this
// update, which is why the goo string is written again each time.
void hold_goo(Frames& frames, Sprite& npc) {
    const double id = value(npc, kNpcId);
    std::vector<Sprite*> blobs;
    each_instance(frames, kObject162List, [&](Sprite& blob) {
        if (is_goo_blob(blob) && value(blob, kObject162RiderNpcId) == id) blobs.push_back(&blob);
    });
    // Most NPCs have no blob: their bodies are not looked for, or each NPC
    // of a crowd would walk every body.
    if (blobs.empty()) return;
    std::vector<Sprite*> bodies;
    each_instance(frames, kObject101List, [&](Sprite& body) {
        if (value(body, kEnemyBodyNpcId) == id) bodies.push_back(&body);
    });
    if (bodies.empty()) return;
    set_string(npc, kNpcStrWeaknesses, kGooWeaknesses);
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        // The remainder reuses blobs when there are more bodies than blobs; the return above rules
        // out a division by zero. Red and green swing between 160 and 224 while blue stays at 255:
        // a phase of 45 gives sin 90 = 1 and so 224, a phase of 135 gives 160.
        const double a = value(*blobs[k % blobs.size()], kObject162RiderPhase);
        const int c = double_to_int(kPulseBase + kPulseDepth * sin_degrees(2 * a)) & 0xff;
        bodies[k]->blend_color.set(c, c, 255, bodies[k]->blend_color.a);
    }
    for (Sprite* body : bodies) {
        if (state(*body) == kHopperIdle && value(npc, kNpcSpeed) == 0) {
            set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
        }
    }
    // A rider state above 0 means the blob lets go. Its id returns to 0, which frees it for
    // another NPC in set_up, and the NPC gets back its normal weaknesses and its ability to
    // swallow.
    for (Sprite* blob : blobs) {
        if (value(*blob, kObject162RiderState) <= 0) continue;
        set_value(*blob, kObject162RiderNpcId, 0);
        set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
        for (Sprite* body : bodies) set_value(*body, kHopperGooed, 0);
    }
}

// The order matters. The kind's weaknesses are set before set_up reads them, the hop and spit
// requests come before step_state acts on them, and contact comes after swallow, so an NPC that
// has just swallowed a bomb no longer hurts.
void run_living(Frames& frames) {
    set_kind_weaknesses(frames, kWeaknesses);
    set_up_placed(frames, set_up);
    each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcWeakAngle, kWeakAngle); });
    each_body_with_npc(frames, kObject101List, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { hop_on_sight(frames, body, npc); });
    reset_paired_npc_weaknesses_of(frames, kObject101List);
    each_instance(frames, kObject101List, [&](Sprite& body) { aim_spit(frames, body); });
    each_body_with_npc(frames, kObject101List, kEnemyBodyNpcId, [&](Sprite&, Sprite& npc) { keep_in_frame(frames, npc); });
    each_body_with_npc(frames, kObject101List, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { step_state(frames, body, npc); });
    each_body_with_npc(frames, kObject101List, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { swallow(frames, body, npc); });
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { hurt_player_on_contact(frames, npc); });
    each_body_with_npc(frames, kObject101List, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { place(frames, body, npc); });
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { hold_goo(frames, npc); });
}

// The k-th body of the list takes part when it belongs to the k-th dying
// NPC (counting round them).
void run_dying(Frames& frames) {
    ObjectList& dying = frames.list(kNpcList);
    if (!dying.has_selection()) return;
    // The pairs are read first, in one walk of the dying selection: placing a
    // body changes no "id" and gives the NPC selection back as it found it.
    std::vector<std::pair<Sprite*, const Sprite*>> pairs;
    SelectedCursor partners(dying);
    int k = 0;
    each_instance(frames, kObject101List, [&](Sprite& body) {
        // k advances for every body, also those of living NPCs. With two dying NPCs the bodies are
        // compared with the first, the second, the first and so on, and one whose id differs is
        // left out this time.
        const auto& paired = static_cast<const Sprite&>(*partners.nth(k++));
        if (value(paired, kNpcId) == value(body, kEnemyBodyNpcId)) pairs.emplace_back(&body, &paired);
    });
    // Each body is placed with the dying NPCs of its "id" selected, of which
    // place_dying_companion keeps its own: the selection it would have kept
    // from them all, without walking them all for each body.
    NarrowingByValue npcs(frames, kNpcList, kNpcId);
    for (const auto& pair : pairs) {
        Sprite& body = *pair.first;
        const Sprite& npc = *pair.second;
        npcs.narrow(value(npc, kNpcId), [&] { place_dying_companion(frames, body, npc); });
    }
}

}  // namespace enemy_hopper_cpp

void update_enemy_type_7(Frames& frames) {
    using namespace enemy_hopper_cpp;
    run_kind_group(frames, LevelFlag::kWastelandSpitters, run_living, run_dying);
}
