// The isi soldier (kind 18) and its N_Soldier: set-up, the mode machine's
// gate and dispatch, the patrol with its ledge probe, the alert and the
// surprise, the movement animations, the held attack frame, the sprite's
// placing with the hurt shake, and the beating that hands it to the
// defeat sequence.
#include "game/events/third_area/isi_soldiers.h"

namespace soldier_frame_cpp {

using namespace isi_enemies;
using namespace isi_soldiers;

constexpr ValueSetting kSoldierSetUp[] = {
    {kNpcWidth, 32},       {kNpcHeight, 110},       {kNpcEnabled, 1},    {kNpcDeathStyle, 1},
    {kNpcQuads, 6},        {kNpcMaxSpeed, 150},     {kNpcMaxHealth, 1160},
};
constexpr ValueSetting kSoldierSetUpAfterHealth[] = {
    {kNpcVulnerable, 1}, {kNpcStompable, kStompableYes}, {kNpcFindPlayer, kFindPlayerAsked},
};
constexpr ValueSetting kSoldierSetUpAfterSize[] = {{kNpcUsurper, 1}, {kNpcUsurperLive, 1}, {kNpcSeeMe, 1}};
constexpr const char* kSoldierWeaknesses = "1,1,1,1,1,1,85,1,1,1,2";
constexpr const char* kSoldierWeakMulti = "0,-0.25,0,0.5,-0.175,0,0,0,0,0,-0.5";
// A soldier that starts beaten: just under the line, falling at half gravity.
constexpr double kStartBeatenHealth = 999;

// The patrol: a roll of 0 to 199 each tick its countdown is out; 50 starts
// or stops the walk, 150 turns; either change holds for 30 to 60 ticks.
constexpr int kPatrolRolls = 200;
constexpr double kToggleWalkRoll = 50;
constexpr double kTurnRoll = 150;
constexpr double kHoldTicks = 30;
constexpr int kHoldTicksMore = 31;

constexpr double kSurpriseTicks = 25;

// The view grown by these for the on-screen flag.
constexpr double kViewMarginAside = 64;
constexpr double kViewMarginBelow = 128;

// A held shooter starts its burst on release.
constexpr double kBurstStart = 110;

// Health and size are copied from fields that the first table fills, so that table must be applied
// before them. A soldier woken by a shot gets its health lowered last, after the full value is in,
// and the placing step of the same tick then finds it beaten.
void init_enemy_type_18(Frames& frames, Sprite& npc) {
    Sprite& soldier = make_body(frames, create_N_Soldier, npc, kSoldierNpcId);
    set_string(soldier, kSoldierStrPosition, npc_position_text(npc));
    set_value(soldier, kSoldierTag, string_to_int(string(npc, kNpcStrData)));
    apply_values(npc, kSoldierSetUp);
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    apply_values(npc, kSoldierSetUpAfterHealth);
    set_width(npc, value(npc, kNpcWidth));
    set_height(npc, value(npc, kNpcHeight));
    apply_values(npc, kSoldierSetUpAfterSize);
    set_string(npc, kNpcStrWeaknesses, kSoldierWeaknesses);
    set_string(npc, kNpcStrWeakMulti, kSoldierWeakMulti);
    if (value(npc, kNpcRoller) == kRollerWokenByShot) {
        set_value(npc, kNpcHealth, kStartBeatenHealth);
        set_value(npc, kNpcGravity, static_cast<float>(value(npc, kNpcGravity)) * 0.5f);
    }
}

// The phase holds this tick's roll, and a roll can match at most one of the two numbers. Together
// they come up in 2 of 200 rolls, so a soldier keeps its course for about 100 ticks on average
// once its countdown is out.
void roll_enemy_type_18_patrol(Frames& frames, Sprite& npc) {
    each_soldier(frames, value_equals(kSoldierPhase, kToggleWalkRoll), [&](Sprite& s) {
        set_value(npc, kNpcMoving, 1 - value(npc, kNpcMoving));
        set_value(s, kSoldierSpot, kHoldTicks + random(kHoldTicksMore));
    });
    each_soldier(frames, value_equals(kSoldierPhase, kTurnRoll), [&](Sprite& s) {
        set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
        set_value(s, kSoldierSpot, kHoldTicks + random(kHoldTicksMore));
    });
}

void animate_enemy_type_18_patrol(Frames& frames, const Sprite& npc) {
    if (value(npc, kNpcMoving) == 0) each_soldier(frames, [](Sprite& s) { show_animation(s, "Default"); });
    if (value(npc, kNpcMoving) == 1) each_soldier(frames, [](Sprite& s) { show_animation(s, "Walk"); });
}

// In this mode the spot is a countdown, not a place. A roll that changes nothing leaves it at 0 or
// below, so the next tick on the ground rolls again; in the air no roll is made.
void update_enemy_type_18_patrol(Frames& frames, Sprite& npc) {
    each_soldier(frames, [](Sprite& s) {
        if (value(s, kSoldierSpot) > 0) add_value(s, kSoldierSpot, -sixtieths());
    });
    if (value(npc, kNpcAir) == 0) {
        narrow(frames, kSoldierList, [](const Sprite& s) { return value(s, kSoldierSpot) <= 0; }, [&] {
            each_soldier(frames, [](Sprite& s) { set_value(s, kSoldierPhase, random(kPatrolRolls)); });
            roll_enemy_type_18_patrol(frames, npc);
        });
    }
    // Placed after the roll, so that the probe works with the walk and direction the roll has just
    // set, and before the wall test that may turn the soldier.
    if (value(npc, kNpcMoving) == 1) probe_ledge_ahead(frames, npc);
    if (value(npc, kNpcMoving) == 1 && value(npc, kNpcColliding) != 0) {
        set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
    }
    if (value(npc, kNpcAir) != 0) each_soldier(frames, [](Sprite& s) { show_animation(s, "Fall"); });
    if (value(npc, kNpcAir) == 0) animate_enemy_type_18_patrol(frames, npc);
}

// Gathers its reasons in kGlobalCounter, which the caller must set to 0 for each NPC, or one
// soldier's alert would carry over to the next. A hurt, a timed-out roller or a noticed player on
// the side it faces is enough; a player behind its back is not noticed.
void alert_enemy_type_18(Frames& frames, Sprite& npc) {
    if (value(npc, kNpcVulnerable) <= kEnemyHurt && value(npc, kNpcRoller) == 0) set_global(frames, kGlobalCounter, 1);
    if (value(npc, kNpcRoller) == kRollerTimedOut) {
        set_global(frames, kGlobalCounter, 1);
        set_value(npc, kNpcRoller, 0);
    }
    if (player_noticed(frames, npc) && value(npc, kNpcDirection) == side_of_player(frames, npc)) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 1) return;
    set_value(npc, kNpcMoving, 0);
    each_soldier(frames, [](Sprite& s) {
        set_value(s, kSoldierMode, kSoldierSurprise);
        // The patrol left its last roll and countdown in these two; the surprise counts its ticks
        // from 0 in the phase.
        set_value(s, kSoldierPhase, 0);
        set_value(s, kSoldierSpot, 0);
        restart_animation(s, "Surprise");
    });
    spawn_alert_mark(frames, npc);
}

void end_enemy_type_18_surprise(Frames& frames) {
    each_soldier(frames, [](const Sprite& s) { return value(s, kSoldierPhase) >= kSurpriseTicks; }, [](Sprite& s) {
        set_value(s, kSoldierMode, kSoldierReposition);
        set_value(s, kSoldierPhase, 0);
        set_value(s, kSoldierSpot, 0);
        restart_animation(s, "Default");
        s.set_animation_speed(kSoldierAnimationSpeed);
    });
}

// An animation that is already playing is left alone, since restarting it each tick would hold it
// on its first frame. Values of kNpcAir other than 0, 1 and 2 keep what is showing.
void animate_enemy_type_18_moves(Frames& frames, const Sprite& npc) {
    const double air = value(npc, kNpcAir);
    const bool moving = value(npc, kNpcMoving) == 1;
    const char* name = air == 1 ? "Jump" : air == 2 ? "Fall" : air == 0 ? (moving ? "Walk" : "Default") : nullptr;
    if (name == nullptr) return;
    each_soldier(frames, [&](Sprite& s) {
        if (s.is_animation(name)) return;
        restart_animation(s, name);
        if (air == 0) s.set_animation_speed(kSoldierAnimationSpeed);
    });
}

// Modes run in the order a soldier passes through them, so a change takes effect in the same tick:
// an alert counts its first surprise tick at once, and a soldier at its spot can choose and begin
// its attack straight away. The on-screen flag comes first because the attacks read it.
void run_enemy_type_18_modes(Frames& frames, Sprite& npc) {
    const bool on_screen = in_grown_view(frames, npc);
    each_soldier(frames, [&](Sprite& s) { set_value(s, kSoldierOnScreen, on_screen ? 1 : 0); });
    // The NPC's soldiers are few in a long list: a mode's narrowing that
    // keeps them all saves nothing.
    const auto in = [&](double mode, auto&& act) { narrow_in_place(frames, kSoldierList, in_mode(mode), act); };
    in(kSoldierPatrol, [&] { update_enemy_type_18_patrol(frames, npc); });
    in(kSoldierPatrol, [&] {
        set_global(frames, kGlobalCounter, 0);
        alert_enemy_type_18(frames, npc);
    });
    in(kSoldierSurprise, [&] {
        face_player(frames, npc);
        each_soldier(frames, [](Sprite& s) { add_value(s, kSoldierPhase, sixtieths()); });
        end_enemy_type_18_surprise(frames);
    });
    in(kSoldierReposition, [&] {
        // Stops the soldier each tick, so that it walks only if the reposition step finds a spot
        // to go to. The higher speed replaces the 150 of the patrol.
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcMaxSpeed, 400);
        update_enemy_type_18_reposition(frames, npc);
    });
    each_soldier(frames, [](const Sprite& s) { return value(s, kSoldierMode) != kSoldierReposition; },
                 [](Sprite& s) { set_value(s, kSoldierJumping, 0); });
    narrow(frames, kSoldierList,
           [](const Sprite& s) { return value(s, kSoldierMode) == kSoldierAttackChoice && value(s, kSoldierOnScreen) == 1; },
           [&] { choose_enemy_type_18_attack(frames, npc); });
    in(kSoldierShoot, [&] { update_enemy_type_18_shoot(frames, npc); });
    in(kSoldierThrow, [&] { update_enemy_type_18_throw(frames, npc); });
    // Patrol, crouch and the attacks show their own animations and are left out. The test goes by
    // mode number, so a new mode placed below kSoldierShoot would get the movement animations.
    narrow(frames, kSoldierList,
           [](const Sprite& s) {
               const double mode = value(s, kSoldierMode);
               return mode != kSoldierPatrol && value(s, kSoldierCrouch) == 0 && mode < kSoldierShoot;
           },
           [&] { animate_enemy_type_18_moves(frames, npc); });
}

// The modes stand still while the NPC is pressed, once the soldier is done, and during a cutscene;
// placing and the hurt check still run.
void update_enemy_type_18_soldier(Frames& frames, Sprite& npc, SelectingByValue& soldiers) {
    with_bodies(soldiers, npc, [&] {
        if (value(npc, kNpcStompable) != kStompableYes) return;
        narrow_in_place(frames, kSoldierList, value_equals(kSoldierDone, 0), [&] {
            if (!player_in_cutscene(frames)) run_enemy_type_18_modes(frames, npc);
        });
    });
}

// Forcing the current frame freezes the attack where it is, since the modes do not run while the
// NPC is pressed. kSoldierHeld remembers who was frozen, so that the release resumes just those
// soldiers.
void hold_enemy_type_18_attack_frame(Frames& frames, const Sprite& npc) {
    const bool pressed = value(npc, kNpcStompable) > kStompableYes;
    each_soldier(frames, [&](Sprite& s) {
        const double mode = value(s, kSoldierMode);
        if ((mode == kSoldierShoot || mode == kSoldierThrow) && pressed) {
            s.force_frame(s.get_frame());
            set_value(s, kSoldierHeld, 1);
        }
    });
    each_soldier(frames, [&](Sprite& s) {
        if (value(s, kSoldierHeld) == 1 && !pressed) {
            s.resume_animation();
            set_value(s, kSoldierHeld, 0);
        }
    });
}

void update_enemy_type_18_hold(Frames& frames, Sprite& npc, SelectingByValue& soldiers) {
    if (player_in_cutscene(frames)) return;
    with_bodies(soldiers, npc, [&] { hold_enemy_type_18_attack_frame(frames, npc); });
}

// kSoldierDone shuts the mode machine off and also keeps the health check from beating the same
// soldier again on later ticks.
void beat_enemy_type_18(Frames& frames, Sprite& npc) {
    each_soldier(frames, [](Sprite& s) { tint_with(s, Color::white()); });
    beat_npc(frames, npc, call_play_sound_all_npc_n_soldier);
    each_soldier(frames, [](Sprite& s) {
        set_value(s, kSoldierPhase, 0);
        set_value(s, kSoldierSpot, 0);
        set_value(s, kSoldierDone, 1);
        set_value(s, kSoldierMode, kSoldierBeaten);
    });
}

void check_enemy_type_18_hurt(Frames& frames, Sprite& npc) {
    // The NPC alone shakes its soldiers: looked at, not selected out of the
    // whole NPC list for each NPC.
    each_soldier(frames, [&](Sprite& s) { shake_red_if_hurt(s, npc); });
    if (value(npc, kNpcHealth) < kBeatenHealth) {
        narrow(frames, kSoldierList, value_equals(kSoldierDone, 0), [&] { beat_enemy_type_18(frames, npc); });
    }
    // Being pressed resets a shooter's phase to the start of the burst each tick. One pressed
    // after 7 shots, at 117, goes back to 110 and fires 15 more when released. The value must
    // match the burst start of the shooting code, which has its own constant.
    if (value(npc, kNpcStompable) > kStompableYes) {
        each_soldier(frames, in_mode(kSoldierShoot), [](Sprite& s) { set_value(s, kSoldierPhase, kBurstStart); });
    }
}

void place_enemy_type_18_soldier(Frames& frames, Sprite& npc) {
    // Turning is done by negating the direction, which would leave 0 unchanged, and a bullet is
    // fired only for 1 or -1.
    if (value(npc, kNpcDirection) == 0) set_value(npc, kNpcDirection, 1);
    // Fallen out of the room: gone, without the defeat sequence.
    if (npc.exact_y > frames.frame_height + kFallenBelow) {
        each_soldier(frames, [](Sprite& s) { s.destroy(); });
        npc.destroy();
        // Leaves before the placing and the hurt check, which would otherwise work on destroyed
        // sprites.
        return;
    }
    // Resets tint and position from the NPC before the hurt check, so that the red and the shake
    // of an earlier tick do not remain or add up.
    each_soldier(frames, [&](Sprite& s) {
        tint_with(s, Color::white());
        s.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
        size_on_owner(s, npc);
    });
    check_enemy_type_18_hurt(frames, npc);
}

void place_enemy_type_18(Frames& frames, Sprite& npc, SelectingByValue& soldiers) {
    with_bodies(soldiers, npc, [&] { place_enemy_type_18_soldier(frames, npc); });
}

// Each step is one loop over the selected soldier NPCs, each NPC's soldiers
// selected from the whole list by one index for the loop: a room crowded
// with soldiers costs n log n a loop, not the whole list for each NPC.
void each_soldier_owner(Frames& frames, void (*step)(Frames&, Sprite&, SelectingByValue&)) {
    // Built anew for each step, because set-up may have created soldiers and an earlier step may
    // have destroyed some.
    SelectingByValue soldiers(frames, kSoldierList, kSoldierNpcId);
    each_owner(frames, [&](Sprite& npc) { step(frames, npc, soldiers); });
}

// Set-up comes first, so a new soldier goes through all four steps in its first tick. The steps
// finish for the whole group one after another: modes, hold, placing, then defeat, which can
// therefore act on a soldier beaten during placing in the same tick.
void run_enemy_type_18_group(Frames& frames) {
    narrow_each(frames, kNpcList, value_equals(kNpcSet, 1), [&](Sprite& npc) {
        // Moves the NPC out of the state selected here, so it is set up once and does not get a
        // second body.
        set_value(npc, kNpcSet, 2);
        init_enemy_type_18(frames, npc);
    });
    each_soldier_owner(frames, update_enemy_type_18_soldier);
    each_soldier_owner(frames, update_enemy_type_18_hold);
    each_soldier_owner(frames, place_enemy_type_18);
    each_soldier_owner(frames, update_enemy_type_18_defeat);
}

}  // namespace soldier_frame_cpp

namespace isi_soldiers {

// The top edge is not grown, and all four comparisons are strict. Below, the margin of 128 is more
// than the soldier's standing height of 110, so one just under the lower edge still counts as on
// screen.
bool in_grown_view(Frames& frames, const Sprite& npc) {
    using namespace soldier_frame_cpp;
    const Sprite& view = reference_object(frames);
    return npc.exact_x > view.exact_x - kViewMarginAside &&
           npc.exact_x < view.exact_x + view_width(frames) + kViewMarginAside && npc.exact_y > view.exact_y &&
           npc.exact_y < view.exact_y + view_height(frames) + kViewMarginBelow;
}

}  // namespace isi_soldiers

// Without the level's flag nothing runs, set-up included, so such NPCs stay without a soldier
// sprite.
void update_enemy_type_18(Frames& frames) {
    if (flag(frames, LevelFlag::kIsiSoldiers)) soldier_frame_cpp::run_enemy_type_18_group(frames);
}
