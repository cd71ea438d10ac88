// The third area's patrolling walker (kind 13) and its drawn body
// (Object145): it patrols a floor, turning at walls and ledges; alert, it
// faces the player and walks faster; a hit box that can hit enemies makes
// it shake; a hit on the rider it makes on its first tick throws it into
// its hurt sequence, and the rider's death kills it.
#include "game/definitions/values/object145.h"
#include "game/definitions/values/randoms.h"
#include "game/events/third_area/isi_enemies.h"

namespace isi_walker_cpp {

using namespace isi_enemies;

constexpr ValueSetting kWalkerSetUp[] = {
    {kNpcWidth, 60},      {kNpcHeight, 60},  {kNpcStompable, 0}, {kNpcMaxSpeed, 80},   {kNpcHealth, 2},
    {kNpcMaxHealth, 2},   {kNpcWeakAngle, 1}, {kNpcHurtful, 1},   {kNpcEnabled, 1},     {kNpcVulnerable, 1},
    {kNpcUsurper, 0},     {kNpcFindPlayer, kFindPlayerAsked},     {kNpcSeeMe, 1},
};
constexpr const char* kWalkerWeaknesses = "0,0,0,0,0,0,0,1,0,1,0";
constexpr const char* kWalkingWeaknesses = "0,0,0,0,0,0,0,0,0,1";
// Its weak side: the codes facing right and left (its rider takes the
// opposite ones).
constexpr double kWeakAngleFacingRight = 5;
constexpr double kWeakAngleFacingLeft = 6;

constexpr double kCalmSpeed = 80;
constexpr double kAlertSpeed = 200;
// The ledge probe: 8 pixels wide, 2 below its feet, its "width" ahead.
constexpr float kProbeWidth = 8;
constexpr double kProbeDrop = 2;
// Noticing: within 320 to either side, from 160 above to 256 below its
// feet; losing the player 256 away from its middle.
constexpr double kNoticeAcross = 320;
constexpr double kNoticeAbove = 160;
constexpr double kNoticeBelow = 256;
constexpr double kLoseReach = 256;
constexpr double kTargetAbove = 48;
// The shake: "Recover" from 110, walking again at 130.
constexpr double kShakeRecover = 110;
constexpr double kShakeRecoverTo = 115;
constexpr double kShakeEnd = 130;
// The hurt sequence: its sounds in its first 5, then on from 185;
// "Recover" from 200, walking again at 225.
constexpr double kHurtStartEnd = 5;
constexpr double kHurtSkipTo = 185;
constexpr double kHurtRecover = 200;
constexpr double kHurtRecoverTo = 205;
constexpr double kHurtEnd = 225;
constexpr double kHurtSound = 50;
constexpr double kHurtSoundRate = 4;
constexpr double kHurtSoundVolume = -3;
constexpr double kCrySound = 38;
constexpr double kCrySoundVolume = -4.5;
constexpr int kTurnEndFrame = 6;
constexpr float kWalkSpeed = 10;
constexpr float kAlertWalkSpeed = 15;
constexpr double kContactDamage = 18;
constexpr double kContactBox = 32;

constexpr StateClock kClock{kPatrolBodyState, kPatrolBodyTimer};
bool alert(const Sprite& body) { return value(body, kPatrolBodyAlert) == 1; }

void turn_round(Sprite& body, Sprite& npc, double direction) {
    set_value(npc, kNpcDirection, direction);
    set_value(npc, kNpcMoving, 0);
    restart_animation(body, "Turn");
}

void stand_still(Frames& frames) {
    each_owner(frames, [](Sprite& n) {
        set_value(n, kNpcSpeed, 0);
        set_value(n, kNpcMoving, 0);
    });
}

void init_enemy_type_13(Frames& frames, Sprite& npc) {
    set_value(npc, kNpcSet, 2);
    make_body(frames, create_object_145, npc, kPatrolBodyOwner);
    apply_values(npc, kWalkerSetUp);
    set_string(npc, kNpcStrWeaknesses, kWalkerWeaknesses);
}

// Probes 8 pixels wide, its "width" ahead and 2 below: with no ground
// there it turns round; it is left where it stood either way.
void probe_ledge(Frames& frames, Sprite& body, Sprite& npc) {
    npc.set_width(kProbeWidth);
    const double ahead = (npc.get_scaled_width() * 0.5 + value(npc, kNpcWidth)) * value(npc, kNpcDirection);
    npc.set_position(npc.exact_x + ahead, npc.exact_y + kProbeDrop);
    if (!overlaps_obstacle(frames, npc)) turn_round(body, npc, -value(npc, kNpcDirection));
    npc.set_position(npc.exact_x - ahead, npc.exact_y - kProbeDrop);
    set_width(npc, value(npc, kNpcWidth));
}

void walk_enemy_type_13(Frames& frames, Sprite& body) {
    const double px = player_x(frames);
    each_owner(frames, [&](Sprite& n) {
        if (value(n, kNpcColliding) == 0) return;
        if (!alert(body)) {
            turn_round(body, n, -value(n, kNpcDirection));
            set_value(n, kNpcMaxSpeed, kCalmSpeed);
            return;
        }
        set_value(n, kNpcMoving, 0);
        if (!body.is_animation("Default")) restart_animation(body, "Default");
    });
    each_owner(frames, [&](Sprite& n) {
        set_value(n, kNpcMaxSpeed, alert(body) ? kAlertSpeed : kCalmSpeed);
        if (alert(body) && value(n, kNpcDirection) != sign_of(px - n.exact_x)) turn_round(body, n, sign_of(px - n.exact_x));
    });
    each_owner(frames, [&](Sprite& n) { probe_ledge(frames, body, n); });
}

void step_enemy_type_13(Frames& frames, Sprite& body) {
    const Sprite& player = player_controller(frames);
    if (kClock.state_of(body) == kPatrolWalking && !body.is_animation("Turn")) {
        each_owner(frames, [](Sprite& n) { set_value(n, kNpcMoving, 1); });
        walk_enemy_type_13(frames, body);
    }
    // Losing the alert: the player far from its middle, or out of sight.
    if (alert(body)) {
        each_owner(frames, [&](const Sprite& n) {
            const double middle = n.exact_y - 0.5 * n.get_scaled_height();
            if (point_distance(n.exact_x, middle, player.exact_x, player.exact_y - kTargetAbove) >= kLoseReach) {
                set_value(body, kPatrolBodyAlert, 0);
            }
            if (value(n, kNpcFindPlayer) == kFindPlayerAsked) set_value(body, kPatrolBodyAlert, 0);
        });
    }
    if (kClock.state_of(body) == kPatrolWalking) {
        const auto noticed = [&](const Sprite& n) {
            return std::abs(player.exact_x - n.exact_x) <= kNoticeAcross &&
                   in_range(n.exact_y, player.exact_y - kNoticeAbove, player.exact_y + kNoticeBelow) &&
                   value(n, kNpcFindPlayer) == kFindPlayerSeen;
        };
        // Only whether any owner noticed counts: no narrowing, no copy of the NPC list.
        if (first_selected_where(frames.list(kNpcList), noticed) != nullptr) set_value(body, kPatrolBodyAlert, 1);
    }
    // Any hit box that can hit enemies shakes it, unless it is hurt; the
    // owners it overlaps stand still. Other boxes are passed over before any
    // narrowing, and the narrowing leaves the selection of owners as it
    // finds it (narrow_in_place): a body costs its owners, not the NPC list.
    each_instance(frames, kRandomsList, [&](const Sprite& box) {
        if (value(box, kRandomsType) != kHitBoxType || value(box, kRandomsValue3) > kHitAll) return;
        if (kClock.state_of(body) == kPatrolHurt) return;
        narrow_in_place(frames, kNpcList, [&](const Sprite& n) { return n.overlaps(box); }, [&] {
            kClock.enter(body, kPatrolShaking);
            restart_animation(body, "Shake");
            stand_still(frames);
        });
    });
    each_owner(frames, [](Sprite& n) { set_string(n, kNpcStrWeaknesses, kWalkingWeaknesses); });
    if (kClock.state_of(body) == kPatrolShaking) {
        kClock.advance(body);
        stand_still(frames);
        if (kClock.time(body) >= kShakeRecover && kClock.time(body) < kShakeRecoverTo) {
            set_value(body, kPatrolBodyTimer, kShakeRecoverTo);
            restart_animation(body, "Recover");
        }
        if (kClock.time(body) >= kShakeEnd) {
            kClock.enter(body, kPatrolWalking);
            restart_animation(body, "Default");
        }
    }
    if (kClock.state_of(body) == kPatrolHurt) {
        kClock.advance(body);
        stand_still(frames);
        if (once(frames, LevelMarker::kWalkerHurtSounds, kClock.time(body) >= 0 && kClock.time(body) < kHurtStartEnd)) {
            call_play_sound_all_npc(frames, kHurtSound, kHurtSoundRate, body.exact_x, kHurtSoundVolume);
            each_owner(frames, [](Sprite& n) {
                set_value(n, kNpcVulnerable, kEnemyHurt);
                set_value(n, kNpcInvinciSound, 0);
            });
            const double rate = (1000 + random(200)) / 1000.0;
            call_play_sound_all_npc(frames, kCrySound, rate, first_owner(frames).exact_x, kCrySoundVolume);
            set_value(body, kPatrolBodyTimer, kHurtSkipTo);
        }
        if (!body.is_animation("Hurt") && kClock.time(body) < kHurtRecoverTo) restart_animation(body, "Hurt");
        if (kClock.time(body) >= kHurtRecover && kClock.time(body) < kHurtRecoverTo) {
            set_value(body, kPatrolBodyTimer, kHurtRecoverTo);
            restart_animation(body, "Recover");
        }
        if (kClock.time(body) >= kHurtEnd) {
            kClock.enter(body, kPatrolWalking);
            restart_animation(body, "Default");
        }
    }
    if (kClock.state_of(body) == kPatrolWalking) {
        bool moving = false;
        each_owner(frames, [&](const Sprite& n) { moving = moving || value(n, kNpcMoving) == 1; });
        if (moving && !body.is_animation("Walk")) restart_animation(body, "Walk");
    }
    if (body.is_animation("Walk")) body.set_animation_speed(alert(body) ? kAlertWalkSpeed : kWalkSpeed);
    if (body.is_animation("Turn")) {
        each_owner(frames, [](Sprite& n) { set_value(n, kNpcMoving, 0); });
        if (body.get_frame() == kTurnEndFrame) restart_animation(body, "Default");
    }
}

void place_enemy_type_13_body(Frames& frames, Sprite& body) {
    const Sprite& npc = first_owner(frames);
    body.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    set_width(body, 2.0 * body.get_image_width() * value(npc, kNpcDirection));
    tint_with(body, Color::white());
    place_red_at_vulnerable_npc(frames, body);
}

// A 32-pixel box of 18 on the player for each owner it touches, unless the
// cooldown runs or the player stomps or pounds a shaking walker.
void hurt_player_by_enemy_type_13(Frames& frames, Sprite& body, NarrowingByValue& owners) {
    if (value(body, kPatrolBodyCooldown) > 0) add_value(body, kPatrolBodyCooldown, -sixtieths());
    set_global(frames, kGlobalCounter, 0);
    const double move = value(player_controller(frames), kMotherMove1);
    if (kClock.state_of(body) == kPatrolShaking && (move == kStateGroundPound || move == kStateStompBounce)) {
        set_global(frames, kGlobalCounter, 1);
    }
    with_owners(owners, body, kPatrolBodyOwner, [&] {
        each_owner(frames, [&](const Sprite& n) {
            if (!n.overlaps(player_controller(frames))) return;
            if (value(body, kPatrolBodyCooldown) > 0 || global(frames, kGlobalCounter) != 0) return;
            hit_player_with_box(frames, kContactDamage, kContactBox);
        });
    });
}

void kill_walker_on_rider_death(Frames& frames, Sprite& body, NarrowingByValue& owners) {
    if (value(body, kPatrolBodyRiderDead) != 1) return;
    with_owners(owners, body, kPatrolBodyOwner,
                [&] { each_owner(frames, [](Sprite& n) { set_value(n, kNpcHealth, 0); }); });
}

// The rider, numbered from the running identifier, joins at the next
// commit and sets itself up on the tick after.
void make_rider(Frames& frames, Sprite& walker) {
    set_value(walker, kNpcSet, 3);
    set_global(frames, kGlobalCounter, value(walker, kNpcId));
    add_global(frames, kGlobalIdCounter, 1);
    Sprite& rider = spawn_at(frames, create_NPC, 0, 0, kLayerSprites);
    set_value(rider, kNpcType, kIsiCrawler);
    set_value(rider, kNpcId, global(frames, kGlobalIdCounter));
    set_value(rider, kNpcX, rider.exact_x);
    set_value(rider, kNpcY, rider.exact_y);
    set_value(rider, kNpcSet, 1);
    set_value(rider, kNpcVariable, value(walker, kNpcId));
}

void run_enemy_type_13_group(Frames& frames) {
    each_owner(frames, [&](Sprite& npc) {
        if (value(npc, kNpcSet) == 1) init_enemy_type_13(frames, npc);
    });
    each_body_with_owners(frames, kPatrolBodyList, kPatrolBodyOwner, [&](Sprite& body) {
        set_value(body, kPatrolBodyFacing, value(first_owner(frames), kNpcDirection));
        step_enemy_type_13(frames, body);
    });
    each_owner(frames, [](Sprite& n) {
        if (value(n, kNpcDirection) == 1) set_value(n, kNpcWeakAngle, kWeakAngleFacingRight);
        if (value(n, kNpcDirection) == -1) set_value(n, kNpcWeakAngle, kWeakAngleFacingLeft);
    });
    each_body_with_owners(frames, kPatrolBodyList, kPatrolBodyOwner,
                          [&](Sprite& body) { place_enemy_type_13_body(frames, body); });
    {
        // Nothing in these two loops reads the NPC selection between two bodies.
        NarrowingByValue owners(frames, kNpcList, kNpcId);
        each_instance(frames, kPatrolBodyList, [&](Sprite& body) { hurt_player_by_enemy_type_13(frames, body, owners); });
        each_instance(frames, kPatrolBodyList, [&](Sprite& body) { kill_walker_on_rider_death(frames, body, owners); });
    }
    each_owner(frames, [&](Sprite& npc) {
        if (value(npc, kNpcSet) == 2) make_rider(frames, npc);
    });
}

}  // namespace isi_walker_cpp

void update_enemy_type_13(Frames& frames) {
    using namespace isi_walker_cpp;
    if (flag(frames, LevelFlag::kIsiWalkers)) run_enemy_type_13_group(frames);
    narrow(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcHealth) <= 0; },
           [&] { shake_dead_enemy_bodies(frames, kPatrolBodyList, kPatrolBodyOwner); });
}
