// Enemy type 5, the roller: it walks to and fro; seeing the player ahead it
// faces the player, winds up spinning and rolls at a point beyond the
// player, slowing as it closes in. A wall stops the roll with a jolt; a
// wrench from the front sends it rolling back to the frame's edge.
#include <cmath>
#include <vector>

#include "game/definitions/values/object6.h"
#include "game/events/first_area/enemy_kit.h"

namespace enemy_roller_cpp {

using namespace enemy_kit;

// set_kind_weaknesses takes this list at the top of each kind pass; set_up and walk_and_face then
// copy it to the NPCs through kind_weaknesses.
constexpr const char* kRollerWeaknesses = "0,";
constexpr ValueSetting kSetUp[] = {
    {kNpcMaxSpeed, 190}, {kNpcQuads, 10},  {kNpcMaxFall, 1500}, {kNpcEnabled, 1},      {kNpcDecelerate, 2000},
    {kNpcGravity, 2000}, {kNpcWidth, 96},  {kNpcHeight, 74},    {kNpcFindPlayer, -1},  {kNpcStompable, kStompableNever},
    {kNpcHealth, 80},    {kNpcMaxHealth, 80}, {kNpcVulnerable, -1}, {kNpcUsurper, 1},   {kNpcUsurperLive, 1},
    {kNpcSeeMe, 1},
};
// The body stands this far above its NPC's "y".
constexpr double kBodyAbove = 44;
constexpr int kTurnFrame = 7;
// The alert: the player this far ahead, and between these heights.
constexpr double kSightAhead = 388;
constexpr double kSightBehind = 32;
constexpr double kSightAbove = 128;
constexpr double kSightBelow = 32;
// The alert counts from 25 down to 5 on the same body value that the attack later runs below zero,
// so the player must be in view for about 20 timer units.
constexpr double kAlertFrom = 25;
constexpr double kAttackAt = 5;
// The attack's countdown, from 0 down.
constexpr double kCrouchTo = -25;
// This bound lies past kRollFrom, where roll_on moves the countdown on to kRolling, so the wind-up
// spin really ends near -80.
constexpr double kSpinTo = -135;
constexpr double kBlastFrom = -40;
constexpr double kBlastAt = -45;
constexpr double kRollFrom = -80;
constexpr double kRolling = -140;
// An arrived roll jumps here and rests until the countdown falls below kRestEnd, 45 units later. A
// wall stop first waits from -600 to -635 and then joins the same rest, about 80 units in all.
constexpr double kRollTo = -500;
constexpr double kRestEnd = -545;
constexpr double kRestEndFrom = -550;
constexpr double kWallStop = -600;
constexpr double kWallRestFrom = -650;
constexpr double kWallRestTo = -635;
constexpr double kBeyondPlayer = 256;
constexpr double kTopRollSpeed = 1000;
// The roll's speed is ten times the distance left, so a speed under 150 means less than 15 pixels
// to go.
constexpr double kArrived = 150;
constexpr double kWalkSpeed = 150;
constexpr int kCrouchFrame = 4;

double countdown(const Sprite& body) { return value(body, kRollerBodyCountdown); }
bool in_state(const FrameObject& body, double state) { return value(body, kRollerBodyState) == state; }
// Never returns 0, even with the player exactly in line: the result becomes the body's facing,
// which multiplies the aim and the spin.
double facing_player(Frames& frames, const Sprite& body) {
    const double s = sign_of(player_x(frames) - body.exact_x);
    return s == 0 ? 1 : s;
}

void play(Frames& frames, double sound, double ratio, double x, double volume) {
    call_play_sound_all_npc_object6(frames, sound, ratio, x, volume);
}

// The NPC keeps the position while the body is only its picture, so the body is made from the
// NPC's place and tied to it by id.
void set_up(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_6, npc, -kBodyAbove, kLayerSprites);
    put_behind_player(frames, body);
    apply_values(npc, kSetUp);
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
}

// The draws go into locals so that their order is fixed; as arguments of one call the language
// would leave it open. The puff starts up to 64 pixels either side, at speed 50 to 100 and within
// 20 of direction 270.
void trail_puff(Frames& frames, const Sprite& at) {
    const double x = at.exact_x - 64 + random(129);
    const double speed = 50 + random(51);
    const double direction = 250 + random(41);
    spawn_smoke(frames, x, at.exact_y + 36, 2.5, speed, direction);
}

void heavy_puffs(Frames& frames, const Sprite& npc) {
    for (int i = 0; i < 5; ++i) {
        const double x = npc.exact_x - 32 + random(65);
        const double scale = heavy_puff_scale();
        const double speed = 300 + random(251);
        const double direction = 240 + random(61);
        spawn_smoke(frames, x, npc.exact_y, scale, speed, direction);
    }
}

// The body's facing is the direction wanted and the NPC's direction the one in force. A difference
// between them plays "Turn", and only that animation's turn frame brings the two together.
void walk_and_face(Frames& frames, Sprite& body, Sprite& npc) {
    // Cleared first and set again below only when no turn is playing, so a walking roller stands
    // still while it turns.
    if (in_state(body, kRollerWalking)) set_value(npc, kNpcMoving, 0);
    if (in_state(body, kRollerWalking) && !body.is_animation("Turn")) {
        set_value(npc, kNpcMoving, 1);
        // With the player exactly in line sign_of would give 0, which is no direction, so the old
        // facing stays.
        if (player_x(frames) != body.exact_x) {
            const bool touched =
                overlaps_any_instance(frames, kObject142List, npc) ||
                first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
                    return in_range(value(r, kRandomsValue6), kSecondBombAttack, kBombAttack) && npc.overlaps(r);
                }) != nullptr;
            if (touched) set_value(body, kRollerBodyFacing, sign_of(player_x(frames) - body.exact_x));
        }
        // This sits inside the check for "Turn", so a wall that is still touched cannot flip the
        // facing back and forth while the turn plays.
        if (value(npc, kNpcColliding) != 0) set_value(body, kRollerBodyFacing, -value(body, kRollerBodyFacing));
        if (!body.is_animation("Walk")) restart_animation(body, "Walk");
    }
    if (in_state(body, kRollerAlerted) && !body.is_animation("Turn")) {
        set_value(body, kRollerBodyFacing, facing_player(frames, body));
    }
    const bool turning = value(npc, kNpcDirection) != value(body, kRollerBodyFacing);
    if (turning && !body.is_animation("Turn")) restart_animation(body, "Turn");
    // Direction changes in the middle of the turn, so the mirrored picture swaps at that frame and
    // not at the start. Leaving "Turn" here also lets the walk go on.
    if (turning && body.is_animation("Turn") && body.get_frame() == kTurnFrame) {
        set_value(npc, kNpcDirection, value(body, kRollerBodyFacing));
        restart_animation(body, "Default");
    }
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
}

// The alert has to be earned anew each frame: alerted bodies fall back to walking, the sight test
// raises the alert flag, and flagged bodies become alerted again. The countdown is not reset when
// sight is lost, so it pauses and later goes on from where it stood.
void alert(Frames& frames, NarrowingByValue& npcs, const std::vector<Sprite*>& bodies) {
    for (Sprite* b : bodies) {
        if (!in_state(*b, kRollerAlerted)) continue;
        set_value(*b, kRollerBodyState, kRollerWalking);
        with_npc(frames, npcs, *b, [](Sprite& npc) { set_value(npc, kNpcMoving, 0); });
    }
    const double px = player_x(frames);
    const double py = player_y(frames);
    for (Sprite* b : bodies) {
        if (!in_state(*b, kRollerWalking) || !in_range(b->exact_y, py - kSightAbove, py + kSightBelow)) continue;
        with_npc(frames, npcs, *b, [&](Sprite& npc) {
            if (value(npc, kNpcAir) != 0 || value(npc, kNpcFindPlayer) != -2) return;
            const double facing = value(*b, kRollerBodyFacing);
            // The range is given from the player's side. A body at x 100 facing right notices a
            // player from about 68 to 488, that is 32 pixels behind it to 388 ahead.
            const bool ahead = (facing == 1 && in_range(b->exact_x, px - kSightAhead, px + kSightBehind)) ||
                               (facing == -1 && in_range(b->exact_x, px - kSightBehind, px + kSightAhead));
            if (ahead) set_value(*b, kRollerBodyAlert, 1);
        });
    }
    for (Sprite* b : bodies) {
        if (value(*b, kRollerBodyAlert) != 1) continue;
        with_npc(frames, npcs, *b, [&](Sprite& npc) {
            if (!b->is_animation("Turn")) {
                set_value(*b, kRollerBodyState, kRollerAlerted);
                set_value(npc, kNpcMoving, 1);
            }
            // Zero means no alert is under way. The step below follows in the same frame, and the
            // attack starts once 5 or less is left.
            if (countdown(*b) == 0) set_value(*b, kRollerBodyCountdown, kAlertFrom);
            if (countdown(*b) > 0) add_value(*b, kRollerBodyCountdown, -sixtieths());
            if (countdown(*b) > kAttackAt) return;
            set_value(*b, kRollerBodyAlert, 0);
            set_value(*b, kRollerBodyState, kRollerAttacking);
            set_value(*b, kRollerBodyCountdown, 0);
            set_value(npc, kNpcMoving, 0);
            spawn_warning_marker(frames, npc);
            // Direction is forced to the facing so that walk_and_face sees no difference and does
            // not replace "Jump" with "Turn".
            set_value(npc, kNpcDirection, value(*b, kRollerBodyFacing));
            restart_animation(*b, "Jump");
        });
    }
}

// Runs on every attack frame below -80. The stages are ranges of the countdown, and a stage moves
// it on by writing a new value, so it is read again after each step.
void roll_on(Frames& frames, Sprite& body, Sprite& npc) {
    const double t = countdown(body);
    // Setting the countdown to exactly kRolling fails both this strict test and the next one, so
    // the launch happens once and the rolling starts a frame later.
    if (t > kRolling && t < kRollFrom) {
        set_value(body, kRollerBodyCountdown, kRolling);
        play(frames, 44, 1.2, body.exact_x, 4);
        play(frames, 43, 0.8, body.exact_x, 4);
        for (int i = 0; i < 5; ++i) spawn_debris_effect(frames);
        heavy_puffs(frames, npc);
    }
    if (countdown(body) > kRollTo && countdown(body) < kRolling) {
        // Full speed holds until 100 pixels from the target, then falls with the distance: at 50
        // pixels it is 500.
        const double speed = std::min(10 * std::fabs(value(body, kRollerBodyTarget) - npc.exact_x), kTopRollSpeed);
        set_value(npc, kNpcMaxSpeed, speed);
        set_value(npc, kNpcSpeed, value(npc, kNpcDirection) * speed);
        set_value(npc, kNpcMoving, 1);
        // The spin follows the speed, 1500 per unit of frame_delta at full roll, and slows with
        // it.
        body.set_angle(static_cast<float>(body.get_angle() + speed * 1.5 * value(body, kRollerBodyFacing) * frame_delta));
        if (speed < kArrived) {
            set_value(body, kRollerBodyCountdown, kRollTo);
            set_value(npc, kNpcMoving, 0);
            body.set_angle(0);
            body.resume_animation();
        }
        // A parry needs the player turned against the roll, and the flag lets it happen once.
        // Direction and facing flip together, since a difference would start a turn in mid-roll.
        if (value(body, kRollerBodyParried) == 0 &&
            value(npc, kNpcDirection) != value(player_controller(frames), kMotherDirection) &&
            wrench_hit_box_over(frames, npc)) {
            set_value(body, kRollerBodyParried, 1);
            set_value(npc, kNpcMoving, 0);
            set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
            set_value(body, kRollerBodyFacing, -value(body, kRollerBodyFacing));
            call_parry_all_npc_randoms_object6(frames, npc.exact_x, npc.exact_y - 52);
            // The edge it now heads for becomes the target, so the speed formula above carries it
            // back without a separate state.
            set_value(body, kRollerBodyTarget, value(npc, kNpcDirection) == 1 ? frames.frame_width : 0);
        }
    }
    if (countdown(body) > kRestEndFrom && countdown(body) < kRestEnd) {
        set_value(body, kRollerBodyCountdown, 0);
        set_value(npc, kNpcMaxSpeed, kWalkSpeed);
        set_value(body, kRollerBodyState, kRollerWalking);
    }
    // Tested after the rolling step so that a wall overrides the speed just set there.
    if (value(npc, kNpcColliding) != 0) {
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed, 0);
        set_value(body, kRollerBodyCountdown, kWallStop);
        shake_camera(frames, 10, 20);
        play(frames, 29, 1.2, npc.exact_x, 0);
        heavy_puffs(frames, npc);
    }
    // The angle is left as the wall stopped it until this wait ends; only then is the body set
    // upright and sent into the common rest.
    if (countdown(body) > kWallRestFrom && countdown(body) < kWallRestTo) {
        set_value(body, kRollerBodyParried, 0);
        set_value(body, kRollerBodyCountdown, kRollTo);
        body.set_angle(0);
        body.resume_animation();
    }
}

void attack(Frames& frames, NarrowingByValue& npcs, const std::vector<Sprite*>& bodies) {
    for (Sprite* b : bodies) {
        if (!in_state(*b, kRollerAttacking)) continue;
        add_value(*b, kRollerBodyCountdown, -sixtieths());
        const double facing = value(*b, kRollerBodyFacing);
        // The aim follows the player only while crouching and only on the side faced: a player at
        // 600 ahead of a right-facing roller gives 856. One who crosses behind leaves the last aim
        // standing.
        if (countdown(*b) > kCrouchTo && value(*b, kRollerBodyParried) == 0 &&
            facing == sign_of(player_x(frames) - b->exact_x)) {
            set_value(*b, kRollerBodyTarget, player_x(frames) + kBeyondPlayer * facing);
        }
        // Holds the crouch picture until the countdown passes -25, after which "Jump" may play on.
        if (countdown(*b) > kCrouchTo && b->get_frame() == kCrouchFrame) b->force_frame(kCrouchFrame);
        if (countdown(*b) > kSpinTo && countdown(*b) < kCrouchTo) {
            // The wind-up quickens as the countdown falls: the rate is 0 at -25, 1000 at -65 and
            // 1375 at -80, close to the full roll's 1500.
            b->set_angle(static_cast<float>(b->get_angle() - (countdown(*b) + 25) * 25 * facing * frame_delta));
        }
        if (countdown(*b) > kBlastAt && countdown(*b) < kBlastFrom) {
            // Moving the countdown to the range's open end makes the blast fire once.
            set_value(*b, kRollerBodyCountdown, kBlastAt);
            play(frames, 44, 0.7, b->exact_x, 4);
            call_spawn_explosion_all_npc_object6(frames, b->exact_x, b->exact_y - 52);
        }
        if (countdown(*b) > kRollTo && countdown(*b) < kBlastAt) {
            with_npc(frames, npcs, *b, [&](Sprite& npc) {
                if (value(npc, kNpcAir) != 0) return;
                // One puff for every 5 timer units on the ground. Taking away 5 instead of
                // clearing keeps the remainder, so the spacing does not depend on the frame rate.
                add_value(*b, kRollerBodyTrail, sixtieths());
                if (value(*b, kRollerBodyTrail) < 5) return;
                trail_puff(frames, *b);
                add_value(*b, kRollerBodyTrail, -5);
            });
        }
        if (countdown(*b) < kRollFrom) with_npc(frames, npcs, *b, [&](Sprite& npc) { roll_on(frames, *b, npc); });
    }
}

// The hurt shake and red tint come last, because place_on_npc sets the position and size_body
// clears the tint.
void place(Sprite& body, const Sprite& npc) {
    place_on_npc(body, npc, 0, -kBodyAbove);
    size_body(body, npc, true);
    shake_red_if_hurt(body, npc, -kBodyAbove);
}

// The player must be within 64 pixels to either side, with a y from the NPC's own to one player
// height below it. A dead, harmless or wrongly stompable NPC deals nothing.
void hurt_on_contact(Frames& frames, const Sprite& npc) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherInvincible) > 0) return;
    if (!in_range(player.exact_x, npc.exact_x - 64, npc.exact_x + 64)) return;
    if (!in_range(player.exact_y, npc.exact_y, npc.exact_y + player.get_scaled_height())) return;
    if (value(npc, kNpcHurtful) != 1 || value(npc, kNpcStompable) > kStompableYes || value(npc, kNpcHealth) <= 0) return;
    hit_player(frames, 7);
}

void dying(Frames& frames) {
    each_body_with_npc(frames, kRollerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (value(npc, kNpcVulnerable) > kEnemyDying) return;
        shake_on_npc(body, npc, 0, -kBodyAbove, kBodyShake);
        // Sized from the image and not from the current width, so repeating this each frame does
        // not make the body grow.
        set_width(body, body.get_image_width() * 2.0);
        set_height(body, body.get_image_height() * 2.0);
        tint_with(body, Color::white());
        body.set_layer(kLayerFront);
        destroy_npc_effects_type_minus788(frames, body);
    });
}

}  // namespace enemy_roller_cpp

void run_enemy_type_5_kind(Frames& frames) {
    using namespace enemy_roller_cpp;
    set_kind_weaknesses(frames, kRollerWeaknesses);
    set_up_placed(frames, set_up);
    each_body_with_npc(frames, kRollerBodyList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { walk_and_face(frames, body, npc); });
    // Alert flags are cleared here, before alert() raises them for this frame. The pointers are
    // used by the loops below, so no body may be destroyed until those are done.
    std::vector<Sprite*> bodies;
    each_instance(frames, kRollerBodyList, [&](Sprite& b) {
        set_value(b, kRollerBodyAlert, 0);
        bodies.push_back(&b);
    });
    {
        // Nothing in these loops reads the NPC selection between two bodies:
        // the sounds and explosions they start select all NPCs and give the
        // selection back.
        NarrowingByValue npcs(frames, kNpcList, kNpcId);
        alert(frames, npcs, bodies);
        attack(frames, npcs, bodies);
        // Idle and walk pictures are chosen after alert() and attack() have settled the state; a
        // playing "Turn" is left to finish.
        for (Sprite* b : bodies) {
            if (in_state(*b, kRollerWalking) && !b->is_animation("Default") && !b->is_animation("Turn")) {
                with_npc(frames, npcs, *b, [&](Sprite& npc) {
                    if (value(npc, kNpcMoving) == 0) restart_animation(*b, "Default");
                });
            }
            if (in_state(*b, kRollerAlerted) && !b->is_animation("Walk") && !b->is_animation("Turn")) {
                restart_animation(*b, "Walk");
            }
        }
    }
    thud_on_landing(frames, kRollerBodyList, call_play_sound_all_npc, trail_puff);
    // Placing comes after all steps that move the NPC or change its direction, so the alert and
    // the aim above work with the body's place from the frame before.
    each_body_with_npc(frames, kRollerBodyList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) { place(body, npc); });
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) { hurt_on_contact(frames, npc); });
}

void update_enemy_type_5(Frames& frames) {
    using namespace enemy_roller_cpp;
    enemy_kit::run_enemy_driver(frames, LevelFlag::kBlockrockRollers, run_enemy_type_5_kind, dying);
}
