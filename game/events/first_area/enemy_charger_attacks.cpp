// The charger's timed states: the charge, the spin dive and the stun. Each
// runs on one body with its NPC selected; the body's timer moves on by the
// timer step first and the windows are read after.
#include <algorithm>
#include <cmath>

#include "game/definitions/values/object5.h"
#include "game/events/first_area/enemy_kit.h"

namespace enemy_charger_attacks_cpp {

using namespace enemy_kit;

// Runs the charge, the stun and the spin dive as timelines: a step adds to the body's timer, then
// acts on the windows the timer lies in. Steps meant to happen once write the timer to the end of
// their window or ask once. The three end by giving the body back to patrol with the timer at 0,
// unless a crash or a parry turns the charge into a stun. NPC sizes changed on the way are put
// back at those ends.
constexpr double kDifficultWindUpFrom = 50;
constexpr double kBlastFrom = 70;
constexpr double kBlastTo = 75;
constexpr double kDashFrom = 100;
constexpr double kDashTo = 105;
constexpr double kChargeEnd = 160;
constexpr double kChargeEndTo = 165;
constexpr double kWindUpHeight = 64;
constexpr double kStandingWidth = 64;
constexpr double kStandingHeight = 96;
constexpr double kDiveWidth = 96;
// The stun.
constexpr double kThrownBack = 200;
constexpr double kShortStunFrom = 100;
constexpr double kStunEnd = 200;
constexpr double kHop = -400;
// The dive.
constexpr double kDiveStartTo = 5;
constexpr double kJumpFrom = 40;
constexpr double kJumpTo = 55;
constexpr double kLeapTo = 80;
constexpr double kAimTo = 115;
constexpr double kDiveFrom = 140;
constexpr double kDiveTo = 400;
constexpr double kDiveSpeed = 1500;
constexpr double kDiveOffset = 24;
// Degrees with y growing downwards: 90 is straight down, 45 down to the right, 135 down to the
// left. The clamp keeps the dive from going level or up.
constexpr double kSteepest = 45;
constexpr double kShallowest = 135;

double timer(const Sprite& body) { return value(body, kChargerBodyTimer); }
// The end is left out, so a timer written to the end of a window has left that window and can't
// fire it again.
bool within(const Sprite& body, double from, double to) { return timer(body) >= from && timer(body) < to; }

// Clearing the walk value makes the charger stand when it returns to patrol, until a roll starts
// it walking.
void advance(Sprite& body) {
    add_value(body, kChargerBodyTimer, sixtieths());
    set_value(body, kChargerBodyWalking, 0);
}

void set_npc_width(Sprite& npc, double width) {
    set_value(npc, kNpcWidth, width);
    set_width(npc, width);
}
void set_npc_height(Sprite& npc, double height) {
    set_value(npc, kNpcHeight, height);
    set_height(npc, height);
}

double middle_y(const Sprite& npc) { return npc.exact_y - npc.get_scaled_height() / 2.0; }

// The charger stunned through the area's routine, on the NPCs and the body
// selected.
void stun_through_routine(Frames& frames, const Sprite& body) {
    frames.params.count = 0;
    // The routine is told what to stun by selection: the body is narrowed to here, and the NPCs
    // are those the caller has selected.
    with_only(frames, kChargerBodyList, body, [&] { run_blockrock_routine_a(frames); });
}

void pink_puffs(Frames& frames, const Sprite& npc, double spread, double direction_fixed) {
    for (int i = 0; i < 3; ++i) {
        const double x = npc.exact_x - spread + (spread > 0 ? random(2 * static_cast<int>(spread) + 1) : 0);
        const double scale = heavy_puff_scale();
        const double speed = 300 + random(251);
        Sprite& puff = spawn_smoke(frames, x, npc.exact_y, scale, speed, direction_fixed);
        tint_with(puff, kChargerSmoke);
        puff.move_to_back();
    }
}

}  // namespace enemy_charger_attacks_cpp

// Winds up until 70, with a blast there, dashes from 100 to 160 and stops. A collision or a parry
// in the dash cuts it short with a stun.
void run_charger_charge(Frames& frames, Sprite& body, Sprite& npc) {
    using namespace enemy_charger_attacks_cpp;
    advance(body);
    // patrol left the timer at 0, so just after advance it equals one step on the first tick.
    if (timer(body) == sixtieths()) {
        spawn_warning_marker(frames, npc);
        restart_animation(body, "Chargeup");
        set_value(npc, kNpcStompable, kStompableYes);
        set_npc_height(npc, kWindUpHeight);
        set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed, 0);
    }
    if (global(frames, kGlobalDifficulty) >= 1 && within(body, kDifficultWindUpFrom, kBlastFrom)) {
        // Skips the last 20 of the wind-up, and the blast below then fires in this same tick.
        set_value(body, kChargerBodyTimer, kBlastFrom);
    }
    const bool blast = within(body, kBlastFrom, kBlastTo);
    if (blast) body.set_animation_speed(18);
    if (once(frames, LevelMarker::kChargerBlast, blast)) {
        call_spawn_explosion_all_npc_object5(frames, npc.exact_x, npc.exact_y - 52);
    }
    if (within(body, kDashFrom, kDashTo)) {
        // Jumping to 105 leaves the start window but stays within the dash, so this runs once and
        // the collision test below already counts.
        set_value(body, kChargerBodyTimer, kDashTo);
        body.set_animation("Charge");
        body.set_animation_speed(25);
        set_value(npc, kNpcMoving, 1);
        set_value(npc, kNpcSpeed, value(npc, kNpcDirection) * value(npc, kNpcMaxSpeed));
        call_play_sound_all_npc_object5(frames, 43, 1.2, npc.exact_x, 4);
        call_play_sound_all_npc_object5(frames, 44, 3, npc.exact_x, 6);
        for (int i = 0; i < 3; ++i) spawn_body_smoke_puff(frames);
        spawn_burst(frames, npc.exact_x, middle_y(npc), 800);
    }
    // The edge found by place counts as a wall, so a dash that reaches it ends in a stun.
    if (value(body, kChargerBodyAtEdge) == 1) set_value(npc, kNpcColliding, 1);
    if (within(body, kDashFrom, kChargeEnd) && value(npc, kNpcColliding) != 0) {
        narrow(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcColliding) != 0; },
               [&] { stun_through_routine(frames, body); });
    }
    if (within(body, kChargeEnd, kChargeEndTo)) {
        set_value(body, kChargerBodyTimer, 0);
        body.set_animation("Bow");
        body.force_frame(4);
        body.resume_animation();
        call_play_sound_all_npc_object5(frames, 16, 0.8, body.exact_x, 0);
        set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
        set_value(npc, kNpcMoving, 0);
        set_npc_width(npc, kStandingWidth);
        set_npc_height(npc, kStandingHeight);
        set_value(body, kChargerBodyState, kChargerPatrol);
        for (int i = 0; i < 3; ++i) {
            const double speed = 100 + random(201);
            const double direction = 240 + random(61);
            tint_with(spawn_smoke(frames, npc.exact_x, npc.exact_y, 1, speed, direction), kChargerSmoke);
        }
    }
    // On the tick the charge ends the timer is already 0, so a parry can't stun a charger that is
    // back on patrol.
    if (within(body, kDashFrom, kChargeEnd) && wrench_hit_box_over(frames, npc)) {
        call_parry_all_npc_randoms_object5(frames, npc.exact_x, npc.exact_y - 48);
        stun_through_routine(frames, body);
    }
}

void run_charger_stun(Frames& frames, Sprite& body, Sprite& npc) {
    using namespace enemy_charger_attacks_cpp;
    add_value(body, kChargerBodyTimer, sixtieths());
    // Thrown back against its facing while in the air: with direction 1 the speed is -200.
    if (value(npc, kNpcStompable) == kStompableYes && value(npc, kNpcAir) != 0) {
        set_value(npc, kNpcMoving, 1);
        set_value(npc, kNpcSpeed, -(value(npc, kNpcDirection) * kThrownBack));
    }
    if (value(npc, kNpcAir) == 0) {
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed, 0);
    }
    if (global(frames, kGlobalDifficulty) >= 1 && within(body, kShortStunFrom, kStunEnd)) {
        set_value(body, kChargerBodyTimer, kStunEnd);
    }
    // A charger in mid-stomp has a higher stompable value, so the stun outlasts its 200 until that
    // is back at kStompableYes.
    if (timer(body) < kStunEnd || value(npc, kNpcStompable) != kStompableYes) return;
    set_value(body, kChargerBodyState, kChargerPatrol);
    set_value(body, kChargerBodyTimer, 0);
    set_value(npc, kNpcSpeed2, kHop);
    // Undoes the 0 that stomp_check wrote.
    set_value(npc, kNpcHurtful, 1);
    set_value(npc, kNpcStompable, 0);
    set_npc_width(npc, kStandingWidth);
    set_npc_height(npc, kStandingHeight);
    set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    call_play_sound_all_npc_object5(frames, 8, 2, body.exact_x, -2);
    remove_paired_stars(frames, body);
}

void run_charger_dive(Frames& frames, Sprite& body, Sprite& npc) {
    using namespace enemy_charger_attacks_cpp;
    advance(body);
    if (once(frames, LevelMarker::kChargerDiveStart, timer(body) < kDiveStartTo)) {
        spawn_warning_marker(frames, npc);
        restart_animation(body, "Bow");
        set_value(npc, kNpcDirection, sign_of(player_x(frames) - npc.exact_x));
        body.set_animation_speed(8);
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcSpeed, 0);
    }
    if (within(body, kJumpFrom, kJumpTo)) {
        set_value(body, kChargerBodyTimer, kJumpTo);
        body.set_animation("Running");
        body.force_frame(3);
        call_play_sound_all_npc_object5(frames, 43, 1.5, npc.exact_x, 5);
        pink_puffs(frames, npc, 32, -90);
    }
    if (within(body, kJumpTo, kLeapTo)) {
        // The rise starts at -(25 - 0) * 35 = -875 at 55, is at -350 by 70 and nears 0 towards 80,
        // so the charger slows to a hang.
        set_value(npc, kNpcSpeed2, -(25 - (timer(body) - kJumpTo)) * 35);
    }
    if (within(body, kLeapTo, kAimTo)) {
        restart_animation(body, "Spin");
        set_value(body, kChargerBodyTimer, kAimTo);
        // Aims from the body's middle at a point 48 above the player's y. A player level with it
        // on the right gives 0, which the clamp raises to 45.
        const double dy = std::trunc(player_y(frames) - 48) - std::trunc(body.exact_y - body.get_scaled_height() / 2.0);
        const double dx = std::trunc(player_x(frames)) - std::trunc(body.exact_x);
        set_value(body, kChargerBodyDiveAngle, std::clamp(degrees_atan2(dy, dx), kSteepest, kShallowest));
        set_value(npc, kNpcEnabled, 0);
        set_npc_width(npc, kDiveWidth);
        set_value(body, kChargerBodyOffsetY, kDiveOffset);
        call_play_sound_all_npc_object5(frames, 44, 1.5, npc.exact_x, 5);
    }
    if (!within(body, kDiveFrom, kDiveTo)) return;
    const double a = value(body, kChargerBodyDiveAngle);
    npc.set_position(npc.exact_x + cos_degrees(a) * kDiveSpeed * frame_delta,
                     npc.exact_y + sin_degrees(a) * kDiveSpeed * frame_delta);
    // The global serves as a flag for this body alone, so it is cleared first, or the last body's
    // impact would end this dive.
    set_global(frames, kGlobalCounter, 0);
    if (overlaps_obstacle(frames, npc) || value(body, kChargerBodyAtEdge) == 1) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 1) {
        set_value(npc, kNpcEnabled, 1);
        shake_camera(frames, 10, 20);
        call_play_sound_all_npc_object5(frames, 29, 1.4, body.exact_x, 0);
        set_value(body, kChargerBodyState, kChargerPatrol);
        set_value(body, kChargerBodyTimer, 0);
        set_value(npc, kNpcSpeed2, kHop);
        set_value(body, kChargerBodyOffsetY, 0);
        set_npc_width(npc, kStandingWidth);
        for (int i = 0; i < 3; ++i) spawn_body_smoke_puff(frames);
        spawn_burst(frames, npc.exact_x, middle_y(npc), 800);
        // kNpcX and kNpcY still hold the place before this tick's move, so the NPC is taken back
        // out of what it hit; they must be stored after this.
        npc.set_position(value(npc, kNpcX), value(npc, kNpcY));
    }
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
}
