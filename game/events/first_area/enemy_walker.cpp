// Enemy type 1, the walker: it walks to and fro at random and, with the
// player near and in sight, hops and then leaps at the player. A stomp or a
// hold freezes it; released, it lies upside down under stars, harmless and
// open to every hit, until it rights itself. A wrench that meets its high
// leap turns it over at once.
#include <span>
#include <vector>

#include "game/definitions/values/object248.h"
#include "game/events/first_area/enemy_kit.h"

namespace enemy_walker_cpp {

using namespace enemy_kit;

constexpr const char* kWalkerWeaknesses = "0,0,0,1,1,1,0,0,0,1,1";
// run_binding_check gives this list to an NPC let go while its body is upside_down; otherwise the
// NPC gets the kind's list.
constexpr const char* kUpsideDownWeaknesses = "1,1,1,1,1,1,100,1,0,1,1";
constexpr const char* kWalkerWeakMulti = "0,0,0,1,1,1,0,3,0,0";

constexpr ValueSetting kSetUp[] = {
    {kNpcQuads, 5},     {kNpcMaxSpeed, 150},  {kNpcMaxFall, 1500}, {kNpcEnabled, 1},      {kNpcDecelerate, 1000},
    {kNpcGravity, 2000}, {kNpcWidth, 64},     {kNpcHeight, 48},    {kNpcStompable, 1},    {kNpcMaxHealth, 80},
    {kNpcFindPlayer, -1}, {kNpcVulnerable, -1}, {kNpcUsurper, 1},  {kNpcUsurperLive, 1},  {kNpcSeeMe, 1},
    {kNpcHardStomp, 1},
};

// The decision clock rolls once per this many timer units.
constexpr double kRollEvery = 2;
// A negative decision value is a pause: it climbs back toward 0, and new rolls are made only from
// 0 up.
constexpr double kDecisionCooldown = -20;
// Lower than the normal pause on purpose of the test in push(): a walker is not pushed again until
// the value has climbed from -30 to -20.
constexpr double kPushedCooldown = -30;
// The rolls that decide.
constexpr double kRollWalk = 10;
// A roll is one of 0 to 99, so standing, like walking and turning, comes up once in a hundred
// rolls. The leap has a range of rolls but also needs the player near.
constexpr double kRollStand = 12;
constexpr double kRollTurn = 14;
constexpr double kRollLeapFrom = 20;
constexpr double kRollLeapTo = 29;
// A leap starts only with the body in this window round the player.
constexpr double kLeapReachX = 320;
// The body may be up to 256 pixels above the player or 128 below.
constexpr double kLeapAbove = 256;
constexpr double kLeapBelow = 128;
// The leap's clock.
constexpr double kLeapStart = 35;
// The clock starts at 35, hops at 40 and jumps to 45, leaps high at 100 and is held at 105 until
// the landing. The 5 units before the hop are the player's warning.
constexpr double kHopAt = 40;
constexpr double kHopEnd = 45;
constexpr double kHighLeapAt = 100;
constexpr double kInHighLeap = 105;
constexpr double kLeapOver = 120;
constexpr double kWalkSpeed = 150;
constexpr double kLeapSpeed = 500;
constexpr double kParryInvincible = 30;
constexpr double kSlideBack = 400;
constexpr double kPushSpeed = 400;
constexpr double kRightingHop = -300;
// The last stretch of the countdown before it may right itself: it trembles.
constexpr double kTrembleFrom = -150;

// Below kWalkerUpsideDown the state value is itself the countdown. The lower bound stops it from
// running on when righting has to wait.
bool upside_down(const FrameObject& body) {
    const double s = value(body, kWalkerBodyState);
    return s <= kWalkerUpsideDown && s > kWalkerCountdownEnd;
}

void play(Frames& frames, double sound, double ratio, double x, double volume) {
    call_play_sound_all_object248_npc(frames, sound, ratio, x, volume);
}

// The walker turned upside down through the area's stars routine, with only
// this body (and the NPC selection as it stands) selected.
void turn_over(Frames& frames, const Sprite& body) {
    frames.params.count = 0;
    with_only(frames, kWalkerBodyList, body, [&] { run_blockrock_stars(frames); });
}

// Runs each frame while the NPC is held by a pound. Clearing the clocks and the leap means nothing
// half done goes on after the release.
void freeze(Frames& frames, Sprite& body, Sprite& npc) {
    set_value(body, kWalkerBodyState, kWalkerFrozen);
    set_value(body, kWalkerBodyClock, 0);
    set_value(body, kWalkerBodyDecision, 0);
    body.stop_animation();
    set_value(body, kWalkerBodyLeap, 0);
    set_value(npc, kNpcMoving, 0);
    remove_paired_stars(frames, body);
}

bool near_player(Frames& frames, const Sprite& body) {
    const double px = player_x(frames);
    const double py = player_y(frames);
    return in_range(body.exact_x, px - kLeapReachX, px + kLeapReachX) &&
           in_range(body.exact_y, py - kLeapAbove, py + kLeapBelow);
}

// A roll that matches nothing, or a leap that is refused, leaves the value at 0 or more, so the
// walker simply rolls again when its clock next comes due.
void decide(Frames& frames, Sprite& body) {
    const double roll = value(body, kWalkerBodyDecision);
    // Needs no NPC here, since follow() sets the NPC moving from the body's state.
    if (roll == kRollWalk) {
        set_value(body, kWalkerBodyState, kWalkerWalking);
        set_value(body, kWalkerBodyDecision, kDecisionCooldown);
    } else if (roll == kRollStand) {
        with_npc(frames, body, [&](Sprite& npc) {
            set_value(body, kWalkerBodyState, kWalkerStanding);
            set_value(body, kWalkerBodyDecision, kDecisionCooldown);
            set_value(npc, kNpcMoving, 0);
        });
    } else if (roll == kRollTurn) {
        with_npc(frames, body, [&](Sprite& npc) {
            set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
            set_value(body, kWalkerBodyDecision, kDecisionCooldown);
        });
    } else if (in_range(roll, kRollLeapFrom, kRollLeapTo) && near_player(frames, body)) {
        with_npc(frames, body, [&](Sprite& npc) {
            // A leap starts only from the ground with kNpcFindPlayer at -2. Leaving early sets no
            // pause, so the next roll may try again.
            if (value(npc, kNpcAir) != 0 || value(npc, kNpcFindPlayer) != -2) return;
            set_value(body, kWalkerBodyLeap, kLeapStart);
            set_value(npc, kNpcMoving, 0);
            set_value(body, kWalkerBodyDecision, kDecisionCooldown);
            spawn_warning_marker(frames, npc);
        });
    }
}

void setup_enemy_type_1(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_248, npc, 0, kLayerSprites);
    body.move_to_back();
    apply_values(npc, kSetUp);
    // Copied from the maximum, so it has to follow apply_values.
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    set_string(npc, kNpcStrWeakMulti, kWalkerWeakMulti);
    // Comes last because the binding works on the finished body and NPC.
    bind_to_nearby_markers(frames, body, npc);
}

// All bodies draw before the first one acts, so nothing that decide() starts can fall between the
// draws.
void roll_enemy_type_1_decision(Frames& frames, std::span<Sprite* const> due) {
    for (Sprite* body : due) set_value(*body, kWalkerBodyDecision, random(100));
    for (Sprite* body : due) enemy_walker_cpp::decide(frames, *body);
}

void run_enemy_type_1_jump(Frames& frames, Sprite& body, Sprite& npc) {
    // Read afresh at each test, because the stages below write the clock and a later stage must
    // see the new value in the same call.
    auto t = [&] { return value(body, kWalkerBodyLeap); };
    // The walker keeps turning to the player until the hop; after that the direction of the leap
    // is fixed.
    if (t() >= 1 && t() < kHopAt) set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
    if (t() >= kHopAt && t() < kHopEnd) {
        set_value(npc, kNpcSpeed2, -500);
        play(frames, 8, 2, body.exact_x, -2);
        call_spawn_explosion_all_object248_npc(frames, npc.exact_x, npc.exact_y - 32);
        // Moves the clock out of the hop's range, so the hop happens once.
        set_value(body, kWalkerBodyLeap, kHopEnd);
        // At difficulty 1 or more the hop is lower, which leaves the high leap's timing as it is.
        if (global(frames, kGlobalDifficulty) >= 1) set_value(npc, kNpcSpeed2, -300);
    }
    if (t() >= kHighLeapAt && t() < kInHighLeap) {
        set_value(npc, kNpcSpeed2, -600);
        // Marked as airborne by hand: otherwise the landing test just below would find the NPC on
        // the ground and end the leap in the frame it starts.
        set_value(npc, kNpcAir, 1);
        play(frames, 8, 1, body.exact_x, -2);
        set_value(body, kWalkerBodyLeap, kInHighLeap);
        set_value(body, kWalkerBodyParried, 0);
    }
    if (t() >= kInHighLeap && t() < kLeapOver && value(npc, kNpcAir) == 0) {
        set_value(npc, kNpcMaxSpeed, kWalkSpeed);
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed, 0);
        set_value(body, kWalkerBodyLeap, 0);
    }
    // Resets the clock to 105 each airborne frame, so a long flight cannot run it past kLeapOver.
    // Once the NPC is down, the landing test above ends the leap instead.
    if (t() >= kInHighLeap && t() < 110 && value(npc, kNpcAir) != 0) {
        set_value(npc, kNpcMaxSpeed, kLeapSpeed);
        set_value(npc, kNpcSpeed, value(npc, kNpcDirection) * kLeapSpeed);
        set_value(npc, kNpcMoving, 1);
        set_value(body, kWalkerBodyLeap, kInHighLeap);
    }
    // Only the high leap can be parried. The flag also tells run_enemy_type_1_stun to slide the
    // walker back while it is in the air.
    if (t() >= kInHighLeap && value(body, kWalkerBodyParried) == 0 && wrench_hit_box_over(frames, body)) {
        set_value(body, kWalkerBodyParried, 1);
        set_value(body, kWalkerBodyLeap, 0);
        set_value(npc, kNpcInvincible, kParryInvincible);
        call_parry_all_object248_npc_randoms(frames, body.exact_x, body.exact_y - 40);
        turn_over(frames, body);
    }
}

// The order matters: clocks advance, held walkers are frozen before they can roll, due bodies
// decide, and only then do leaps move on. A leap chosen this frame therefore gets its first step
// at once.
void run_enemy_type_1_timers(Frames& frames) {
    const double step = sixtieths();
    each_instance(frames, kWalkerBodyList, [&](Sprite& body) {
        if (value(body, kWalkerBodyState) <= kWalkerFrozen) return;
        if (value(body, kWalkerBodyDecision) < 0) add_value(body, kWalkerBodyDecision, step);
        add_value(body, kWalkerBodyClock, step);
    });
    narrow(frames, kNpcList, value_equals(kNpcStompable, kStompedByPound), [&] {
        each_body_with_npc(frames, kWalkerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { freeze(frames, body, npc); });
    });
    std::vector<Sprite*> due;
    each_instance(frames, kWalkerBodyList, [&](Sprite& body) {
        if (value(body, kWalkerBodyClock) < kRollEvery) return;
        // Keeps the remainder: a clock at 2.4 goes on from 0.4. A body still in its pause uses up
        // the tick without rolling.
        add_value(body, kWalkerBodyClock, -kRollEvery);
        if (value(body, kWalkerBodyDecision) >= 0) due.push_back(&body);
    });
    roll_enemy_type_1_decision(frames, due);
    // A running leap renews the pause each frame, so no decision interrupts it and about 20 units
    // pass after it before the next roll.
    each_instance(frames, kWalkerBodyList, [&](Sprite& body) {
        if (value(body, kWalkerBodyLeap) <= 0 || value(body, kWalkerBodyState) <= kWalkerFrozen) return;
        add_value(body, kWalkerBodyLeap, step);
        set_value(body, kWalkerBodyDecision, kDecisionCooldown);
        set_value(body, kWalkerBodyState, kWalkerStanding);
    });
    each_instance(frames, kWalkerBodyList, [&](Sprite& body) {
        const double t = value(body, kWalkerBodyLeap);
        if (t < 1 || t >= kLeapOver) return;
        with_npc(frames, body, [&](Sprite& npc) { run_enemy_type_1_jump(frames, body, npc); });
    });
}

// Follows a stomped walker from release to righting: frozen turns to upside down once the NPC is
// stompable again, then the state counts down, then it hops upright.
void run_enemy_type_1_stun(Frames& frames, Sprite& body, Sprite& npc) {
    if (value(body, kWalkerBodyState) == kWalkerFrozen && value(npc, kNpcStompable) == kStompableYes) {
        turn_over(frames, body);
    }
    if (value(body, kWalkerBodyState) <= kWalkerUpsideDown) {
        set_value(npc, kNpcSpeed, 0);
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcMaxSpeed, kWalkSpeed);
        if (value(npc, kNpcAir) != 0 && value(body, kWalkerBodyParried) > 0) {
            // The step is tried on the NPC's sprite first and kept in its "x" only when nothing is
            // in the way; the sprite is then set from "x" in both cases. At a frame_delta of 1/60
            // the step is about 6.7 pixels.
            npc.set_x(npc.exact_x - kSlideBack * frame_delta * value(npc, kNpcDirection));
            if (!overlaps_obstacle(frames, npc)) {
                set_value(npc, kNpcX, npc.exact_x);
            }
            npc.set_x(round_half_up(value(npc, kNpcX)));
        }
    }
    if (upside_down(body)) {
        add_value(body, kWalkerBodyState, -sixtieths());
        // A second step at difficulty 1 or more, so the walker rights itself in half the time.
        if (global(frames, kGlobalDifficulty) >= 1) add_value(body, kWalkerBodyState, -sixtieths());
    }
    // Righting also waits for the normal stompable value, so a walker that is being held stays
    // down even when its time is up.
    if (value(body, kWalkerBodyState) <= kWalkerMayRight && value(npc, kNpcStompable) == kStompableYes) {
        set_value(body, kWalkerBodyState, kWalkerStanding);
        // The hop also ends the "Upside" pose: once the NPC is airborne air_step changes it to
        // "Fall", and on landing to "Default". animate() alone leaves that pose untouched.
        set_value(npc, kNpcSpeed2, kRightingHop);
        set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
        set_value(npc, kNpcHurtful, 1);
        set_value(npc, kNpcStompable, kStompableYes);
        set_value(npc, kNpcHardStomp, 1);
        play(frames, 8, 2, body.exact_x, -2);
        remove_paired_stars(frames, body);
    }
}

void place_enemy_type_1_body(Frames&, Sprite& body, Sprite& npc) {
    place_on_npc(body, npc, 0, 0);
    size_body(body, npc, true);
    shake_red_if_hurt(body, npc, 0);
    const double s = value(body, kWalkerBodyState);
    // Runs after the normal placing and replaces that position with a shaken one, as a sign that
    // the walker is about to get up.
    if (s > kWalkerMayRight && s <= kTrembleFrom) shake_on_npc(body, npc, 0, 0, kBodySmallShake);
}

void follow(Frames& frames, Sprite& body, Sprite& npc) {
    const double state = value(body, kWalkerBodyState);
    if (state == kWalkerStanding) set_value(npc, kNpcMoving, 0);
    if (state == kWalkerWalking) set_value(npc, kNpcMoving, 1);
    // The test uses the body's place from the last frame, while the correction goes to the NPC,
    // which the body follows later in the pass.
    if (body.exact_x < 0) {
        set_value(npc, kNpcX, 0);
        set_value(npc, kNpcDirection, 1);
    }
    if (body.exact_x > frames.frame_width) {
        set_value(npc, kNpcX, frames.frame_width);
        set_value(npc, kNpcDirection, -1);
    }
    // Walls turn the walker only outside a leap, so a leap keeps the direction it started with.
    if (value(npc, kNpcColliding) != 0 && value(body, kWalkerBodyLeap) == 0) {
        set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
    }
}

void landing_smoke(Frames& frames, const Sprite& body) {
    const double x = body.exact_x - 32 + random(65);
    const double speed = 50 + random(51);
    const double direction = 250 + random(41);
    spawn_smoke(frames, x, body.exact_y - 4, 2, speed, direction);
}

// The fall pose while in the air; a landing shakes the view and raises
// smoke, from any fall.
void air_step(Frames& frames) {
    each_body_with_npc(frames, kWalkerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        // Frozen and upside-down walkers keep their pose even when they are in the air.
        if (value(body, kWalkerBodyState) <= kWalkerFrozen) return;
        if (value(npc, kNpcAir) <= 0 && body.is_animation("Fall")) body.set_animation("Default");
        if (value(npc, kNpcAir) != 0 && !body.is_animation("Fall")) body.set_animation("Fall");
    });
    thud_on_landing(frames, kWalkerBodyList, call_play_sound_all_object248_npc, landing_smoke);
}

// Restarts an animation only when another one is playing; a restart on each frame would hold it at
// its first picture.
void animate(Sprite& body) {
    const double state = value(body, kWalkerBodyState);
    const bool posed = body.is_animation("Fall") || body.is_animation("Upside");
    if (state == kWalkerWalking && !posed && !body.is_animation("Walk")) {
        restart_animation(body, "Walk");
    }
    if (state == kWalkerStanding && !posed && !body.is_animation("Default")) {
        restart_animation(body, "Default");
    }
}

// A crush hit box kills an airborne walker at once.
void crush(Frames& frames) {
    // "variable" is the airborne mark kept by thud_on_landing, so this has to run after air_step.
    // The health test keeps a dead walker from being killed, and heard, twice.
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (value(npc, kNpcVariable) != 1 || value(npc, kNpcHealth) <= 0) return;
        const bool crushed = first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
                                 const double kind = value(r, kRandomsValue6);
                                 return kind >= kSecondBombAttack && kind < kBombAttack && npc.overlaps(r);
                             }) != nullptr;
        if (!crushed) return;
        set_value(npc, kNpcHealth, 0);
        // A pitch ratio from 1.000 to 1.199.
        const double ratio = (1000.0 + random(200)) / 1000.0;
        call_play_sound_all_npc_randoms(frames, 38, ratio, npc.exact_x, -1);
    });
}

// A pushing hit box sends an unhurt walker away from the player.
void push(Frames& frames) {
    each_instance(frames, kRandomsList, [&](Sprite& box) {
        if (value(box, kRandomsValue5) != 1) return;
        each_instance(frames, kWalkerBodyList, [&](Sprite& body) {
            // Leaves out walkers that are leaping or were pushed a moment ago; a hit box that
            // stays over a walker for several frames pushes it once in about 10 units.
            if (value(body, kWalkerBodyDecision) < kDecisionCooldown || value(body, kWalkerBodyLeap) != 0) return;
            if (!body.overlaps(box)) return;
            with_npc(frames, body, [&](Sprite& npc) {
                if (value(npc, kNpcVulnerable) != kEnemyNormal) return;
                set_value(npc, kNpcSpeed, sign_of(body.exact_x - player_x(frames)) * kPushSpeed);
                set_value(npc, kNpcMoving, 1);
                set_value(body, kWalkerBodyDecision, kPushedCooldown);
                call_play_sound_all_object248_npc_randoms(frames, 20, 1.8, body.exact_x, 0);
            });
        });
    });
}

// The selection holds only dead NPCs here, so the bodies are first narrowed to those with a dead
// NPC, and place_dying_body then finds each one's own.
void dying(Frames& frames) {
    ObjectList& dead = frames.list(kNpcList);
    narrow_each(
        frames, kWalkerBodyList,
        paired_with(dead, [](const FrameObject& body, const FrameObject& npc) {
            return value(body, kEnemyBodyNpcId) == value(npc, kNpcId);
        }),
        [&](Sprite& body) { place_dying_body(frames, body); });
}

}  // namespace enemy_walker_cpp

void run_enemy_type_1_kind(Frames& frames) {
    using namespace enemy_walker_cpp;
    // Must come before set-up and the stun step, which both read the list back through
    // kind_weaknesses.
    set_kind_weaknesses(frames, kWalkerWeaknesses);
    set_up_placed(frames, setup_enemy_type_1);
    run_enemy_type_1_timers(frames);
    each_body_with_npc(frames, kWalkerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { follow(frames, body, npc); });
    air_step(frames);
    each_body_with_npc(frames, kWalkerBodyList, kEnemyBodyNpcId,
                       [&](Sprite& body, Sprite& npc) { run_enemy_type_1_stun(frames, body, npc); });
    // Picture and place are settled after the stun step, so a walker that rights itself is shown
    // standing in the same frame.
    each_instance(frames, kWalkerBodyList, animate);
    each_body_with_npc(frames, kWalkerBodyList, kEnemyBodyNpcId,
                       [&](Sprite& body, Sprite& npc) { place_enemy_type_1_body(frames, body, npc); });
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { hurt_player_on_contact_wide(frames, npc); });
    crush(frames);
    push(frames);
    // Last in the pass, so upside_down is asked about the state this frame has ended with.
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        run_binding_check(frames, npc, kWalkerBodyList, upside_down, kUpsideDownWeaknesses);
    });
}

void update_enemy_type_1(Frames& frames) {
    using namespace enemy_walker_cpp;
    run_enemy_driver(frames, LevelFlag::kBlockrockWalkers, run_enemy_type_1_kind, dying);
}
