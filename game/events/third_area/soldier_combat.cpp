// The isi soldier's fight: it walks to a spot at a distance from the
// player, ducks under a close shot, jumps at walls and at a player close
// ahead, and from its spot fires a burst of 15 shots or hops and throws a
// grenade.
#include <cmath>

#include "game/events/third_area/isi_soldiers.h"

namespace soldier_combat_cpp {

using namespace isi_enemies;
using namespace isi_soldiers;

// A spot lies 160 to 479 pixels to one side of the player, over a floor,
// at least kRoomMargin inside the room.
constexpr double kSpotNear = 160;
constexpr int kSpotSpread = 320;
// The probe lowers the NPC by this amount to reach into the floor under the spot, and the check
// raises it by the same amount again, so both must use one value.
constexpr double kSpotProbeDrop = 24;
constexpr float kSpotProbeHeight = 24;

// Ducking: a shot within 288 of its middle; the crouched height.
constexpr double kDuckReach = 288;
constexpr double kCrouchHeight = 40;
constexpr double kStandHeight = 110;
// The crouch timer: held on frame 2; a strike after 20 stands it up, and
// it stands up by itself at 80 (100 on), and is over by 130.
constexpr double kCrouchStruckFrom = 20;
constexpr double kCrouchRiseFrom = 80;
constexpr double kCrouchRising = 100;
constexpr double kCrouchOver = 130;

// The jump: at a player within 212 of its middle, ahead, within 70 in
// height; and at walls.
constexpr double kJumpReach = 212;
constexpr double kJumpLevel = 70;
constexpr double kJumpSpeed = -800;

// The shot's timeline: aim until 60, then the burst from 110 to 125 (each
// shot adds 1), the recovery to 160.
constexpr double kAimHeld = 50;
constexpr double kAimEnd = 60;
constexpr double kBurstStart = 110;
constexpr double kBurstEnd = 125;
constexpr double kShootEnd = 160;
// The clock moves the phase below this value and again from kBurstEnd on; between kBurstStart and
// kBurstEnd it is the shots that move it. Keep this above kAimEnd and no higher than kBurstStart,
// or the burst would also run down by time.
constexpr double kTimerRunsBelow = 100;
constexpr int kAimFrame = 3;
constexpr int kFireFrame = 4;
constexpr int kRecoilFrame = 5;
constexpr int kShootRestFrame = 10;
constexpr double kShotSound = 85;
constexpr double kShotSoundRate = 1.2;
constexpr double kShotSoundVolume = 3;
constexpr double kShotChannel = 49;
constexpr double kBulletAhead = 86;
constexpr double kPuffAhead = 64;
constexpr double kMuzzleAbove = 78;

// The throw: a hop of 500 to 699 up, the grenade on frame 6, "Default"
// from frame 11, the recovery to 80.
constexpr double kThrowHop = -500;
constexpr int kThrowHopSpread = 200;
constexpr int kGrenadeFrame = 6;
constexpr int kThrowEndFrame = 11;
constexpr double kThrowEnd = 80;
constexpr double kGrenadeSound = 12;
constexpr double kGrenadeSoundRate = 0.8;
constexpr double kGrenadeSoundVolume = 1;
constexpr double kGrenadeAhead = 64;
constexpr double kGrenadeAbove = 48;
constexpr double kGrenadeSpeed = 450;

// The phase and the spot are shared by several modes: the phase is a patrol roll, the surprise
// timer or an attack's timeline, and the spot is a patrol countdown or a target x. Both return to
// 0 here, because either attack recognises its first tick by a phase that started at 0.
void back_to_reposition(Frames& frames, Sprite& npc, Sprite& s) {
    set_value(s, kSoldierPhase, 0);
    set_value(s, kSoldierSpot, 0);
    set_value(s, kSoldierMode, kSoldierReposition);
    face_player(frames, npc);
}

// The field and the sprite change together, because the spot check shrinks only the sprite for its
// probe and later restores it from kNpcHeight.
void set_stand_height(Sprite& npc, double height) {
    set_value(npc, kNpcHeight, height);
    set_height(npc, height);
}

// Expects the NPC itself to be standing at the candidate spot, lowered and shortened by the pick
// step. It judges the place by the NPC's own overlap, then undoes the move, so it must run right
// after the pick and before anything else reads the NPC's position.
void check_enemy_type_18_spot(Frames& frames, Sprite& npc) {
    const bool dropped = npc.exact_x < kRoomMargin || npc.exact_x >= room_width(frames) - kRoomMargin ||
                         !overlaps_obstacle(frames, npc);
    if (dropped) each_soldier(frames, [](Sprite& s) { set_value(s, kSoldierSpot, kSoldierNoSpot); });
    // The probe did not move the soldier sprite, so its x is where the NPC stood before.
    npc.set_position(first_soldier(frames).exact_x, npc.exact_y - kSpotProbeDrop);
    set_height(npc, value(npc, kNpcHeight));
    each_soldier(frames, [&](Sprite& s) {
        if (value(s, kSoldierSpot) > 0) set_value(npc, kNpcDirection, sign_of(value(s, kSoldierSpot) - npc.exact_x));
    });
}

// The side comes in through kGlobalScratch3 as 0 or 1, and 0 is turned into -1 for left. With the
// player at x 1000, a side of -1 and a roll of 40, the spot is 1000 - (160 + 40) = 800. The NPC is
// then sent there as a probe, which the check takes back.
void pick_enemy_type_18_spot(Frames& frames, Sprite& npc) {
    if (global(frames, kGlobalScratch3) == 0) set_global(frames, kGlobalScratch3, -1);
    const double side = global(frames, kGlobalScratch3);
    each_soldier(frames, [&](Sprite& s) {
        if (value(s, kSoldierSpot) == kSoldierNoSpot) {
            set_value(s, kSoldierSpot, player_x(frames) + (kSpotNear + random(kSpotSpread)) * side);
        }
    });
    npc.set_position(value(first_soldier(frames), kSoldierSpot), npc.exact_y + kSpotProbeDrop);
    npc.set_height(kSpotProbeHeight);
    check_enemy_type_18_spot(frames, npc);
}

// Measures from the soldier's middle, half its height above exact_y, so a crouched and a standing
// soldier give different distances to the same shot. The empty list has to be ruled out before the
// first shot is taken by reference.
bool shot_close(Frames& frames, const Sprite& npc) {
    ObjectList& shots = frames.list(kObject142List);
    if (shots.instance_count() == 0) return false;
    const FrameObject& first = *shots.instance(1);
    const double middle = npc.exact_y - npc.get_scaled_height() * 0.5;
    const bool aimed_shot =
        first_instance_where<FrameObject>(frames, kObject142List, value_equals(kObject142Type, kAimedShot)) != nullptr;
    return point_distance(first.exact_x, first.exact_y, npc.exact_x, middle) <= kDuckReach && aimed_shot;
}

// A soldier ducks only if its last roll was 1 and it is not crouching already. The player must
// also be upright and at exactly the same height as the soldier. Setting the timer to 1 is what
// starts the crouch; the reposition step advances it from there.
void check_enemy_type_18_duck(Frames& frames, Sprite& npc) {
    if (every(frames, LevelTimer::kSoldierDuckRoll, 1)) {
        each_soldier(frames, [](Sprite& s) { set_value(s, kSoldierDuckRoll, random(2)); });
    }
    narrow(frames, kSoldierList,
           [](const Sprite& s) { return value(s, kSoldierDuckRoll) == 1 && value(s, kSoldierCrouch) == 0; }, [&] {
               const Sprite& player = player_controller(frames);
               if (value(player, kMotherMoveState) == kMoveStateCrouching || npc.exact_y != player.exact_y) return;
               if (!shot_close(frames, npc)) return;
               each_soldier(frames, [](Sprite& s) { set_value(s, kSoldierCrouch, 1); });
           });
}

// Runs after the timer has advanced and turns it into frames. Undisturbed, it goes from 1 up to
// 80, jumps to 100, and then plays frames 3 and 4 until frame 5 ends the crouch. The steps are
// ordered so that a jump to 100 already releases the held frame in the same tick.
void update_enemy_type_18_crouch(Frames& frames, const Sprite& npc) {
    const auto crouch = [](const Sprite& s) { return value(s, kSoldierCrouch); };
    each_soldier(frames, [](Sprite& s) { show_animation(s, "Crouch"); });
    each_soldier(frames, [&](Sprite& s) {
        if (crouch(s) < kCrouchRising && s.get_frame() > 2) s.force_frame(2);
    });
    // Being struck uses the same exit as the time limit: the timer jumps to 100 and the release
    // below takes over. For example, a strike at 35 skips the remaining wait up to 80.
    each_soldier(frames, [&](Sprite& s) {
        if (crouch(s) >= kCrouchStruckFrom && crouch(s) < kCrouchRising && s.get_frame() == 2 && in_hurt_window(npc)) {
            set_value(s, kSoldierCrouch, kCrouchRising);
        }
    });
    each_soldier(frames, [&](Sprite& s) {
        if (crouch(s) >= kCrouchRiseFrom && crouch(s) < kCrouchRising) set_value(s, kSoldierCrouch, kCrouchRising);
    });
    each_soldier(frames, [&](Sprite& s) {
        if (crouch(s) >= kCrouchRising && s.get_frame() < 3) {
            s.force_frame(3);
            s.resume_animation();
        }
    });
    // Clearing the roll as well keeps the soldier from ducking again until a later roll gives 1.
    const auto stand = [](Sprite& s) {
        set_value(s, kSoldierCrouch, 0);
        set_value(s, kSoldierDuckRoll, 0);
    };
    each_soldier(frames, [&](Sprite& s) {
        if (crouch(s) >= kCrouchRising && s.get_frame() >= 5) stand(s);
    });
    // Ends the crouch by time if the animation has not reached frame 5 by then, 30 counts after
    // rising began.
    each_soldier(frames, [&](Sprite& s) {
        if (crouch(s) >= kCrouchOver) stand(s);
    });
}

// Arriving is not enough to attack: without a view of the player the spot is given up, and the
// next reposition tick picks another.
void stop_enemy_type_18_at_spot(Frames& frames, const Sprite& npc) {
    each_soldier(frames, [&](Sprite& s) {
        set_value(s, kSoldierCrouch, 0);
        set_value(s, kSoldierSpot, sees_player(npc) ? kSoldierAtSpot : kSoldierNoSpot);
    });
}

// The speed is set, not added, so two jumps asked for in one tick give the same height as one.
// Negative is upwards, and both callers have checked that the NPC is on the ground.
void jump(Sprite& npc, Sprite& s) {
    set_value(npc, kNpcSpeed2, kJumpSpeed);
    set_value(s, kSoldierJumping, 1);
}

// Jumping leaves the direction alone, so exactly one of the two branches runs: a wall towards the
// player is jumped, and at a wall on the other side the soldier turns round.
void jump_or_turn_enemy_type_18(Frames& frames, Sprite& npc) {
    if (value(npc, kNpcDirection) == side_of_player(frames, npc)) each_soldier(frames, [&](Sprite& s) { jump(npc, s); });
    if (value(npc, kNpcDirection) != side_of_player(frames, npc)) {
        set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
    }
}

// The reach is taken between the two middles, but the level test compares exact_y of both, so a
// crouching player does not count as being at another height.
bool player_close_ahead(Frames& frames, const Sprite& npc) {
    const Sprite& player = player_controller(frames);
    const double reach = point_distance(npc.exact_x, npc.exact_y - npc.get_scaled_height() * 0.5, player.exact_x,
                                        player.exact_y - player.get_scaled_height() * 0.5);
    return value(npc, kNpcAir) == 0 && sees_player(npc) && reach <= kJumpReach &&
           value(npc, kNpcDirection) == side_of_player(frames, npc) &&
           std::abs(npc.exact_y - player.exact_y) <= kJumpLevel;
}

// The mode clears kNpcMoving each tick, so the soldier moves only while this step sets it again; a
// crouching one is left standing. Arrival is tested before walls and jumps.
void walk_enemy_type_18_to_spot(Frames& frames, Sprite& npc) {
    each_soldier(frames, [&](const Sprite& s) {
        if (value(s, kSoldierCrouch) <= 0) set_value(npc, kNpcMoving, 1);
    });
    const double spot = value(first_soldier(frames), kSoldierSpot);
    // Passing the spot counts as arriving, since a step can go from 597 to 604 and miss a spot at
    // 600. The test depends on the facing, so a soldier turned away from its spot by a wall also
    // counts as arrived.
    if (value(npc, kNpcDirection) == 1 && npc.exact_x >= spot) stop_enemy_type_18_at_spot(frames, npc);
    if (value(npc, kNpcDirection) == -1 && value(first_soldier(frames), kSoldierSpot) >= npc.exact_x) {
        stop_enemy_type_18_at_spot(frames, npc);
    }
    // A wall with the player in view is as good as the spot: the soldier settles for where it is
    // instead of pushing on.
    if (value(npc, kNpcColliding) != 0 && sees_player(npc)) {
        each_soldier(frames, [](Sprite& s) {
            set_value(s, kSoldierCrouch, 0);
            set_value(s, kSoldierSpot, kSoldierAtSpot);
        });
    }
    if (player_close_ahead(frames, npc)) {
        each_soldier(frames, [](const Sprite& s) { return value(s, kSoldierCrouch) == 0 && value(s, kSoldierJumping) == 0; },
                     [&](Sprite& s) { jump(npc, s); });
    }
    if (value(npc, kNpcMoving) == 1 && value(npc, kNpcAir) == 0 && value(npc, kNpcColliding) != 0) {
        jump_or_turn_enemy_type_18(frames, npc);
    }
}

// The offsets follow the sign of the sprite's width, which is negative when it is mirrored, while
// the flight angle follows the NPC's direction. A direction other than 1 or -1 fires nothing.
void spawn_enemy_type_18_bullet(Frames& frames, const Sprite& npc) {
    const Sprite& soldier = first_soldier(frames);
    const double f = sign_of(soldier.get_scaled_width());
    const double x0 = soldier.exact_x;
    const double y0 = soldier.exact_y;
    const double direction = value(npc, kNpcDirection);
    if (direction != 1 && direction != -1) return;
    const bool right = direction == 1;
    call_spawn_effects_all_npc_n_soldier(frames, kSpritesLayerName, x0 + kBulletAhead * f, y0 - kMuzzleAbove,
                                         right ? "#Type,32,#MoveDir,0,#MoveSpeed,1800,AnimFrame,74,Angle,0,Back"
                                               : "#Type,32,#MoveDir,180,#MoveSpeed,1800,AnimFrame,74,Angle,180,Back");
    const int speed = 50 + random(51);
    // random(45) gives 0 to 44, so the puff drifts within 22 degrees of the firing line: -22 to 22
    // to the right, -202 to -158 around -180 to the left.
    const int angle = random(45) - (right ? 22 : 202);
    call_spawn_effects_all_npc_n_soldier(
        frames, kSpritesLayerName, x0 + kPuffAhead * f, y0 - kMuzzleAbove,
        "Animation,Explosion 1,#MoveDir," + int_to_string(angle) + ",#MoveSpeed," + int_to_string(speed));
}

// Loops the animation over frames 3, 4 and 5, one shot a round. Frame 4 can last several ticks, so
// kSoldierFired lets it fire once. Each shot adds 1 to the phase, which goes from 110 to 125 in 15
// shots; frame 5 then no longer returns to the aim.
void fire_enemy_type_18_shot(Frames& frames, Sprite& npc) {
    each_soldier(frames, [](const Sprite& s) { return s.get_frame() == kFireFrame && value(s, kSoldierFired) == 0; },
                 [&](Sprite& s) {
                     call_play_sound_on_channel_all_npc_n_soldier(frames, kShotSound, kShotSoundRate, s.exact_x,
                                                                  kShotSoundVolume, kShotChannel);
                     add_value(s, kSoldierPhase, 1);
                     set_value(s, kSoldierFired, 1);
                     spawn_enemy_type_18_bullet(frames, npc);
                 });
    each_soldier(frames, [](const Sprite& s) { return s.get_frame() == kRecoilFrame && value(s, kSoldierPhase) < kBurstEnd; },
                 [](Sprite& s) {
                     s.force_frame(kAimFrame);
                     set_value(s, kSoldierFired, 0);
                 });
}

// Runs once the grenade is already out: a soldier outside the grown view skips the rest of the
// animation and the recovery, and goes straight back to repositioning.
void cancel_enemy_type_18_throw(Frames& frames, Sprite& npc) {
    each_soldier(frames, value_equals(kSoldierOnScreen, 0), [&](Sprite& s) {
        restart_animation(s, "Default");
        s.set_animation_speed(kSoldierAnimationSpeed);
        back_to_reposition(frames, npc, s);
    });
}

// The grenade's #MoveDir holds a signed value, 450 to the right or -450 to the left, unlike the
// bullet's angle of 0 or 180.
void throw_grenade(Frames& frames, Sprite& npc) {
    const double direction = value(npc, kNpcDirection);
    call_play_sound_all_npc_n_soldier(frames, kGrenadeSound, kGrenadeSoundRate, npc.exact_x, kGrenadeSoundVolume);
    call_spawn_effects_all_npc_n_soldier(frames, kSpritesLayerName, npc.exact_x + kGrenadeAhead * direction,
                                         npc.exact_y - kGrenadeAbove,
                                         "#Type,33,#MoveDir," + number_to_string(direction * kGrenadeSpeed) +
                                             ",Animation,Grenade,#Variable,900,#Variable2,5");
    cancel_enemy_type_18_throw(frames, npc);
}

}  // namespace soldier_combat_cpp

namespace isi_soldiers {

// The order matters: a spot is found first, then ducking is decided, then the crouch sets height
// and visibility, and only then does the soldier walk. A spot that fails its check leaves it
// standing for this tick and is replaced by a new roll on the next.
void update_enemy_type_18_reposition(Frames& frames, Sprite& npc) {
    using namespace soldier_combat_cpp;
    const auto spot = [](const Sprite& s) { return value(s, kSoldierSpot); };
    narrow(frames, kSoldierList, [&](const Sprite& s) { return spot(s) == kSoldierNoSpot; }, [&] {
        set_global(frames, kGlobalScratch3, random(2));
        pick_enemy_type_18_spot(frames, npc);
    });
    if (value(npc, kNpcAir) == 0) {
        narrow(frames, kSoldierList, [&](const Sprite& s) { return spot(s) > 0; },
               [&] { check_enemy_type_18_duck(frames, npc); });
    }
    narrow(frames, kSoldierList, [](const Sprite& s) { return value(s, kSoldierCrouch) >= 1; }, [&] {
        set_value(npc, kNpcMoving, 0);
        set_stand_height(npc, kCrouchHeight);
        set_value(npc, kNpcSeeMe, 0);
        each_soldier(frames, [](Sprite& s) { add_value(s, kSoldierCrouch, sixtieths()); });
        update_enemy_type_18_crouch(frames, npc);
    });
    // Comes after the crouch step, so a soldier that has just stood up gets its full height back
    // and can be seen again in the same tick.
    narrow(frames, kSoldierList, value_equals(kSoldierCrouch, 0), [&] {
        set_value(npc, kNpcSeeMe, 1);
        set_stand_height(npc, kStandHeight);
    });
    narrow(frames, kSoldierList, [&](const Sprite& s) { return spot(s) > 0; },
           [&] { walk_enemy_type_18_to_spot(frames, npc); });
    if (value(npc, kNpcAir) == 0) each_soldier(frames, [](Sprite& s) { set_value(s, kSoldierJumping, 0); });
    // Reaching the spot leads to an attack only with the player in view and the NPC on screen;
    // until then the soldier keeps waiting in this mode.
    narrow(frames, kSoldierList,
           [&](const Sprite& s) { return spot(s) == kSoldierAtSpot && value(s, kSoldierJumping) == 0; }, [&] {
               if (!sees_player(npc) || value(npc, kNpcOnScreen) != 1) return;
               each_soldier(frames, [](Sprite& s) {
                   set_value(s, kSoldierSpot, kSoldierNoSpot);
                   set_value(s, kSoldierMode, kSoldierAttackChoice);
               });
               set_value(npc, kNpcMoving, 0);
               face_player(frames, npc);
           });
}

// A soldier that jumped on its way in waits here until it lands. The sum relies on the throw mode
// being numbered directly after the shoot mode.
void choose_enemy_type_18_attack(Frames& frames, Sprite& npc) {
    if (value(npc, kNpcAir) != 0) return;
    each_soldier(frames, [](Sprite& s) { set_value(s, kSoldierMode, kSoldierShoot + random(2)); });
}

// Needs a phase of 0 on entry. The clock carries it to 60, where it is lifted to 110; 15 shots
// take it to 125, and the clock runs the last 35 counts to 160.
void update_enemy_type_18_shoot(Frames& frames, Sprite& npc) {
    using namespace soldier_combat_cpp;
    const auto phase = [](const Sprite& s) { return value(s, kSoldierPhase); };
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) < kTimerRunsBelow) add_value(s, kSoldierPhase, sixtieths());
    });
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) >= kBurstEnd) add_value(s, kSoldierPhase, sixtieths());
    });
    // True on the first tick, when 0 plus this tick's step equals the step itself. A phase left
    // over from another mode would skip the alert mark and the start of the animation.
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) != sixtieths()) return;
        spawn_alert_mark(frames, npc);
        restart_animation(s, "Shoot");
        set_value(npc, kNpcSpeed2, 0);
    });
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) < kAimHeld && s.get_frame() > 2) s.force_frame(kAimFrame);
    });
    // The burst returns to the aim frame after each shot but the last, so the soldier can turn
    // after the player between shots.
    each_soldier(frames, [&](const Sprite& s) {
        if (s.get_frame() == kAimFrame) face_player(frames, npc);
    });
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) >= kAimEnd && phase(s) < kBurstStart) set_value(s, kSoldierPhase, kBurstStart);
    });
    narrow(frames, kSoldierList, [&](const Sprite& s) { return phase(s) >= kBurstStart && phase(s) < kBurstEnd; }, [&] {
        each_soldier(frames, [](Sprite& s) { s.resume_animation(); });
        fire_enemy_type_18_shot(frames, npc);
    });
    // The 15th shot brings the phase to 125 while the sprite is still on frame 4, so the recoil
    // starts at once.
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) >= kBurstEnd && s.get_frame() < kRecoilFrame) {
            s.force_frame(kRecoilFrame);
            s.resume_animation();
        }
    });
    each_soldier(frames, [](Sprite& s) {
        if (s.get_frame() != kShootRestFrame) return;
        restart_animation(s, "Default");
        s.set_animation_speed(kSoldierAnimationSpeed);
    });
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) >= kShootEnd) back_to_reposition(frames, npc, s);
    });
}

// The phase waits at 0 until the soldier is in the grown view, stays at 1 while the throw plays,
// and becomes 2 when frame 11 ends it. From there the clock runs to 80, about 78 counts of
// recovery.
void update_enemy_type_18_throw(Frames& frames, Sprite& npc) {
    using namespace soldier_combat_cpp;
    const auto phase = [](const Sprite& s) { return value(s, kSoldierPhase); };
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) > 1) add_value(s, kSoldierPhase, sixtieths());
    });
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) != 0 || value(s, kSoldierOnScreen) != 1) return;
        restart_animation(s, "Throw");
        add_value(s, kSoldierPhase, 1);
        set_value(npc, kNpcSpeed2, kThrowHop - random(kThrowHopSpread));
    });
    each_soldier(frames, [&](Sprite& s) {
        // Frame numbers alone do not tell which animation is playing, so "Default" is ruled out.
        // Frame 6 can last several ticks, hence the marker around the throw.
        if (s.get_frame() != kGrenadeFrame || s.is_animation("Default")) return;
        if (once(frames, LevelMarker::kSoldierGrenade, true)) throw_grenade(frames, npc);
    });
    each_soldier(frames, [](Sprite& s) {
        if (s.get_frame() != kThrowEndFrame || s.is_animation("Default")) return;
        restart_animation(s, "Default");
        s.set_animation_speed(kSoldierAnimationSpeed);
        add_value(s, kSoldierPhase, 1);
    });
    each_soldier(frames, [&](Sprite& s) {
        if (phase(s) >= kThrowEnd) back_to_reposition(frames, npc, s);
    });
}

}  // namespace isi_soldiers
