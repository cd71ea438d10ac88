// The companion who fights beside the player in the Saturn fight: she
// keeps near the player or holds her range to the boss, fires her shotgun
// at it every few seconds, jumps over its stomp, and is knocked down by
// what would hurt the player, then gets up and carries on.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/story_steps.h"

namespace final_companion_cpp {

// "fmina_behave".
constexpr double kDeciding = 0;
// Only one behaviour runs at a time, and all companions share it through the working store. Each
// behaviour starts with its clock at 0, which is how it knows to do its opening step.
constexpr double kKnockedDown = 1;
constexpr double kShooting = 2;

// Her body.
constexpr double kBodyWidth = 32;
constexpr double kBodyHeight = 96;
constexpr double kTopSpeed = 450;
constexpr double kDeceleration = 5000;

// She keeps within 128 pixels of the player; toward the boss she walks in
// beyond 288, stands beyond 228 and backs off nearer.
constexpr double kPlayerRange = 128;
constexpr double kFarRange = 288;
constexpr double kNearRange = 228;
// She jumps over the stomp in its first 20 units.
constexpr double kStompFrom = 1500;
// The upper end is excluded: 1500 jumps, 1520 no longer does.
constexpr double kStompUntil = 1520;
constexpr double kDodgeJump = -850;

// The arena.
constexpr double kArenaLeft = 672;
constexpr double kArenaRight = 2000;

// The knock-down's marks: flying back, landed, getting up, done.
constexpr double kFlying = 1;
// The clock doubles as a step marker. It stays at 1 while she flies, however long that takes, and
// counts only from 2, once she has landed.
constexpr double kLying = 2;
constexpr double kGetsUp = 150;
// Reaching 150 jumps the clock straight to 500, so getting up lasts from there to 540, 40 units.
constexpr double kRising = 500;
constexpr double kUp = 540;
constexpr double kKnockUp = -550;
constexpr double kKnockedUpAir = -1;
constexpr double kKnockUpLift = 16;
// Multiplied by her direction, so it pushes her backwards: facing right gives -300, facing left
// 300.
constexpr double kFlyBack = -300;
constexpr double kChest = 48;
// A shot may start from 200 of time in behaviour 0; the shot's marks:
// aiming, fired, ejected, done.
constexpr double kShotReady = 200;
constexpr double kAiming = 1;
constexpr double kFireAt = 30;
// The shot's clock jumps as well: 30 becomes 500 when she fires, and the shell's ejection makes it
// 700, leaving 35 units until the behaviour ends at 735.
constexpr double kFired = 500;
constexpr double kEjected = 700;
constexpr double kShotDone = 735;
constexpr int kEjectFrame = 8;
constexpr double kMuzzleReach = 74;

constexpr double kBossLeaps = 3;  // "cockb1" of the jump
constexpr double kBossSpins = 2;
constexpr double kBossStomps = 4;

bool is_companion(const FrameObject& npc) { return value(npc, kNpcType) == kFinalCompanionNpc; }
ObjectList& minas(Frames& frames) { return frames.list(kMinaList); }
// Her sprite: the first N_Mina.
Sprite& her_sprite(Frames& frames) { return first_sprite(frames, kMinaList); }
// 0 is the only grounded value; 1 and 2 are used for the jump and fall poses, and -1 for the start
// of a knock-down.
bool on_ground(const FrameObject& npc) { return value(npc, kNpcAir) == 0; }

// The i-th companion's target: the N_Cockrobin instance (i mod n) + 1 of
// that list, or its default instance while it is empty.
const Sprite& target_of(Frames& frames, int i) {
    ObjectList& cockrobins = frames.list(kCockrobinList);
    const int n = cockrobins.instance_count();
    // Returns before the remainder below, which would otherwise divide by zero.
    if (n == 0) return first_sprite(frames, kCockrobinList);
    // Instances count from 1, companions from 0: with two opponents, companions 0, 1 and 2 get
    // instances 1, 2 and 1.
    return static_cast<const Sprite&>(*cockrobins.instance(i % n + 1));
}

void sound(Frames& frames, double sample, double pitch, double db) {
    call_play_sound_all_npc(frames, sample, pitch, her_sprite(frames).get_x(), db);
}

void restart_minas(Frames& frames, const char* pose) {
    each_selected(minas(frames), [pose](Sprite& m) { restart_animation(m, pose); });
}

void setup_final_companion(Frames& frames) {
    const Store w = working(frames);
    // The keys go in before the actor is looked for. As the caller tests for the first of them,
    // the set-up is tried once, even when there is no actor to replace.
    for (StoreKey key : {kMinaSetUp, kMinaBehave, kMinaBehaveClock, kMinaShotClock}) w.insert(key, 0);
    const Sprite* actor = first_instance_where(frames, kDemoList, [](const Sprite& a) {
        return value(a, kDemoId) == kFinalCompanionActor;
    });
    if (actor == nullptr) return;
    // She starts exactly where her scene actor stands; from then on the actor follows her, through
    // sync_companion_actor.
    Sprite& her = spawn_at(frames, create_NPC, actor->exact_x, actor->exact_y, kLayerCollisions);
    set_value(her, kNpcType, kFinalCompanionNpc);
    set_value(her, kNpcEnabled, 1);
    set_value(her, kNpcWidth, kBodyWidth);
    set_value(her, kNpcHeight, kBodyHeight);
    her.set_width(static_cast<float>(kBodyWidth));
    her.set_height(static_cast<float>(kBodyHeight));
    set_value(her, kNpcMaxSpeed, kTopSpeed);
    set_value(her, kNpcDecelerate, kDeceleration);
    set_value(her, kNpcVulnerable, 0);
    set_value(her, kNpcUsurper, 0);
}

// Each selected companion with her target.
template <typename Fn>
void each_with_target(Frames& frames, Fn&& fn) {
    // The index counts selected companions, so the pairing depends on their order in the selection
    // and starts again at each call.
    int i = 0;
    each_selected(frames.list(kNpcList), [&](Sprite& her) { fn(her, target_of(frames, i++)); });
}
void face_target_when_standing(Frames& frames) {
    each_with_target(frames, [](Sprite& her, const Sprite& boss) {
        // Moving companions keep the direction their walk gave them. At exactly the target's x the
        // sign is 0, and so is her direction.
        if (value(her, kNpcMoving) == 0) set_value(her, kNpcDirection, sign_of(boss.exact_x - her.exact_x));
    });
}

// With the companions selected.
void update_companion_positioning(Frames& frames) {
    // Scratch 3 picks the rule for this tick: 1 holds her range to the boss, 0 keeps her near the
    // player. The counter at 1 means she already stands at a good range.
    const Store w = working(frames);
    ObjectList& hers = frames.list(kNpcList);
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 0);
    // Cleared every tick, so she stops unless one of the rules below tells her to walk again.
    each_selected(hers, [](Sprite& her) { set_value(her, kNpcMoving, 0); });
    // The boss is followed only while it is neither leaping nor in its jump attack; the next line
    // sends her back to the player during the spin too.
    if (w.number(kLeapRate) == 0 && w.number(kCockB1) != kBossLeaps) set_global(frames, kGlobalScratch3, 1);
    if (w.number(kCockB1) == kBossSpins) set_global(frames, kGlobalScratch3, 0);
    if (global(frames, kGlobalScratch3) == 0) {
        const double px = player_x(frames);
        bool near = false;
        // One companion near enough is enough to keep them all standing.
        each_selected(hers, [&](const Sprite& her) { near = near || std::abs(her.exact_x - px) <= kPlayerRange; });
        if (!near) {
            each_selected(hers, [px](Sprite& her) {
                set_value(her, kNpcMoving, 1);
                set_value(her, kNpcDirection, sign_of(px - her.exact_x));
            });
        }
    }
    if (global(frames, kGlobalScratch3) == 1) {
        bool in_band = false;
        bool too_near = false;
        each_with_target(frames, [&](const Sprite& her, const Sprite& boss) {
            const double d = std::abs(her.exact_x - boss.exact_x);
            in_band = in_band || d <= kFarRange;
            too_near = too_near || d <= kNearRange;
        });
        // Both tests look at the selection as a whole. For one companion, 250 pixels away stands,
        // 300 walks in and 200 backs off; exactly 288 stands and exactly 228 backs off.
        if (in_band && !too_near) set_global(frames, kGlobalCounter, 1);
        if (global(frames, kGlobalCounter) == 0) {
            each_with_target(frames, [](Sprite& her, const Sprite& boss) {
                set_value(her, kNpcMoving, 1);
                set_value(her, kNpcDirection, sign_of(boss.exact_x - her.exact_x));
            });
            // Second pass over the same companions: all were just sent towards the boss, and those
            // too near are now turned round. Swapping the passes would undo the retreat.
            each_with_target(frames, [](Sprite& her, const Sprite& boss) {
                if (std::abs(her.exact_x - boss.exact_x) <= kNearRange) {
                    set_value(her, kNpcDirection, sign_of(her.exact_x - boss.exact_x));
                }
            });
        }
    }
    // Has to come after the walking is decided, since it turns only those left standing.
    face_target_when_standing(frames);
    if (w.number(kCockB1) == kBossStomps && w.number(kCockA) >= kStompFrom && w.number(kCockA) < kStompUntil &&
        w.number(kCockB2) == 0) {
        each_selected(hers, [](Sprite& her) {
            // Only from the ground, so a companion already in the air does not get a second push
            // within the window.
            if (on_ground(her)) set_value(her, kNpcSpeed2, kDodgeJump);
        });
    }
}

// A hit box that would hurt the player (or everyone) knocks her down.
void check_companion_hit(Frames& frames) {
    // Looks for a hit box of the right type overlapping her whose third value is at least kHitAll.
    // The caller skips this while she is down, so a lasting hit box can't restart the fall.
    const Store w = working(frames);
    const auto hurts_her = [](const FrameObject& r) {
        return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) >= kHitAll;
    };
    each_selected(frames.list(kNpcList), [&](const Sprite& her) {
        const bool hit = first_instance_where(frames, kRandomsList, [&](const Sprite& r) {
                             return her.overlaps(r) && hurts_her(r);
                         }) != nullptr;
        if (!hit) return;
        w.set(kMinaBehave, kKnockedDown);
        // Back to 0 so that the knock-down opens with its first step; a shot she was in the middle
        // of is dropped.
        w.set(kMinaBehaveClock, 0);
    });
}

void spawn_red_sparks(Frames& frames) {
    // These three are created away from the scene at x -200 and get their real place from the "#X"
    // and "#Y" parameters, unlike the puffs below, which are created at her chest.
    for (int i = 0; i < 3; ++i) {
        const Sprite& s = her_sprite(frames);
        call_spawn_effects_all_npc(frames, kBackLayerName, -200, 0,
                                   "#Type,1,#X," + number_to_string(s.get_x()) + ",#Y," +
                                       number_to_string(s.get_y() - kChest) + ",#MoveDir," +
                                       int_to_string(random(360)) + ",Filter,255");
    }
    for (int i = 0; i < 3; ++i) {
        const Sprite& s = her_sprite(frames);
        // Both draws are made before the string is built. Inside it, C++ would not fix which came
        // first, and the random sequence could differ.
        const int direction = random(360);
        const int speed = 200 + random(151);
        call_spawn_effects_all_npc(frames, kBackLayerName, s.get_x(), s.get_y() - kChest,
                                   "Animation,Red Puff,#MoveSpeed," + int_to_string(speed) + ",#MoveDir," +
                                       int_to_string(direction));
    }
}

// Runs through the fall by its clock: the opening step at 0, flying at 1, lying from 2, getting up
// from 500, done at 540. Several steps can pass in one tick, since each test reads the clock
// again.
void update_companion_knockdown(Frames& frames) {
    const Store w = working(frames);
    ObjectList& hers = frames.list(kNpcList);
    if (w.number(kMinaBehaveClock) == 0) {
        w.set(kMinaBehaveClock, kFlying);
        sound(frames, 25, 0.6, -3);
        each_selected(hers, [](Sprite& her) {
            set_value(her, kNpcSpeed2, kKnockUp);
            // Not 0, because the landing test below runs in this same tick and would otherwise
            // take her as landed before she has left the floor.
            set_value(her, kNpcAir, kKnockedUpAir);
            set_value(her, kNpcMoving, 0);
            her.set_y(her.exact_y - kKnockUpLift);
            // The NPC keeps its own y beside the sprite's, so both have to move by the lift.
            set_value(her, kNpcY, her.exact_y);
        });
        each_instance(frames, kMinaList, [](Sprite& m) { restart_animation(m, "Hurt"); });
        spawn_red_sparks(frames);
    }
    if (w.number(kMinaBehaveClock) == kFlying) {
        // Set again on every flying tick, so her deceleration can't slow the flight.
        each_selected(hers, [](Sprite& her) { set_value(her, kNpcSpeed, value(her, kNpcDirection) * kFlyBack); });
        // The first tick on which a companion is grounded ends the flight; it stops her and moves
        // the clock to 2, so the landing sound plays once.
        narrow(frames, kNpcList, on_ground, [&] {
            w.set(kMinaBehaveClock, kLying);
            sound(frames, 13, 0.8, -3);
            each_selected(hers, [](Sprite& her) { set_value(her, kNpcSpeed, 0); });
            each_instance(frames, kMinaList, [](Sprite& m) {
                m.set_animation("Devastated");
                m.force_frame(5);
                m.resume_animation();
            });
        });
    }
    if (w.number(kMinaBehaveClock) >= kLying) w.add(kMinaBehaveClock, sixtieths());
    if (w.number(kMinaBehaveClock) >= kLying && w.number(kMinaBehaveClock) < kRising) {
        each_selected(minas(frames), [](Sprite& m) {
            // While she lies there the animation is sent back to frame 8 whenever it reaches 10,
            // so it loops until the clock lets her up.
            if (m.get_frame() < 10) return;
            m.force_frame(8);
            m.resume_animation();
        });
        if (w.number(kMinaBehaveClock) >= kGetsUp) {
            each_instance(frames, kMinaList, [](Sprite& m) {
                m.force_frame(10);
                m.resume_animation();
            });
            // Past the range of the lying block, so the loop no longer pulls the animation back
            // and the rest of it can play.
            w.set(kMinaBehaveClock, kRising);
        }
    }
    if (w.number(kMinaBehaveClock) >= kUp) {
        w.set(kMinaBehave, kDeciding);
        w.set(kMinaBehaveClock, 0);
    }
}

void check_companion_shot(Frames& frames) {
    const Store w = working(frames);
    // No shot starts during the boss's jump or leap, while she is down, or before her shot clock
    // reaches 200.
    if (w.number(kCockB1) == kBossLeaps || w.number(kMinaBehave) == kKnockedDown ||
        w.number(kMinaShotClock) < kShotReady || w.number(kLeapRate) != 0) {
        return;
    }
    bool grounded = false;
    each_selected(frames.list(kNpcList), [&](const Sprite& her) { grounded = grounded || on_ground(her); });
    if (!grounded) return;
    // The next wait varies: the clock restarts at 25 or lower, often below 0. From 25 it needs 175
    // more units, from -25 it needs 225.
    w.set(kMinaShotClock, 25 - random(75));
    w.set(kMinaBehave, kShooting);
    w.set(kMinaBehaveClock, 0);
}

void fire_companion_shot(Frames& frames) {
    const Sprite& her = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
    // Turns her direction into an angle: facing right (1) gives 0, facing left (-1) gives 180.
    const double a = 90 - value(her, kNpcDirection) * 90;
    sound(frames, 52, 1.2, -6.5);
    each_instance(frames, kMinaList, [](Sprite& m) { restart_animation(m, "Shotgun Fire"); });
    const Sprite& s = her_sprite(frames);
    Sprite& bullet = spawn_at(frames, create_Effects, -200, -200, kLayerSprites);
    set_value(bullet, kEffectsType, kShotgunShotEffect);
    set_value(bullet, kEffectsMoveDir, a);
    set_value(bullet, kEffectsVariable, 0);
    set_value(bullet, kEffectsVariable4, 1);
    // The bullet is created out of the way and its start is written to its own values: 74 pixels
    // ahead of her sprite and 48 above it.
    set_value(bullet, kEffectsX, s.get_x() + cos_degrees(a) * kMuzzleReach);
    set_value(bullet, kEffectsY, s.get_y() - kChest + sin_degrees(a) * kMuzzleReach);
    Sprite& muzzle = spawn_at(frames, create_Randoms, 0, 0, kLayerCollisions);
    set_value(muzzle, kRandomsType, kEmitterType);
    set_value(muzzle, kRandomsValue2, kBlastFanEmitter);
    set_value(muzzle, kRandomsValue3, a);
    // Takes the muzzle from the bullet's values, so these must be set first; the blast and the
    // bullet then start from the same point.
    muzzle.set_position(value(bullet, kEffectsX), value(bullet, kEffectsY));
    shake_camera(frames, 10);
}

void eject_shell(Frames& frames, const Sprite& m) {
    const Sprite& her = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
    // The shell's angle and direction values change sign with her facing, while its speed and
    // gravity are the same both ways.
    const double facing = value(her, kNpcDirection);
    call_play_sound_all_npc_n_mina(frames, 76, 1, m.get_x(), -2);
    Sprite& shell = spawn_at(frames, create_Effects, m.get_image_point_x(0), m.get_image_point_y(0), kLayerSprites);
    shell.force_frame(98);
    set_value(shell, kEffectsSubOpacity, 800);
    set_value(shell, kEffectsOpacity, 300);
    set_value(shell, kEffectsAngle, facing * -1000);
    set_value(shell, kEffectsMoveSpeed, -3000);
    set_value(shell, kEffectsGravity, -750);
    set_value(shell, kEffectsMoveDir, facing * -200);
}

void update_companion_shot(Frames& frames) {
    // Steps by its clock: she takes aim at 0, fires at 30, ejects the shell on a given frame and
    // ends at 735. The jumps in the clock make the bullet and the shell happen once per shot.
    const Store w = working(frames);
    ObjectList& hers = frames.list(kNpcList);
    if (w.number(kMinaBehaveClock) == 0) {
        w.set(kMinaBehaveClock, kAiming);
        sound(frames, 76, 1.8, -3);
        each_selected(hers, [](Sprite& her) { set_value(her, kNpcMoving, 0); });
        each_instance(frames, kMinaList, [](Sprite& m) { restart_animation(m, "Aim"); });
    }
    w.add(kMinaBehaveClock, sixtieths());
    // She keeps turning to the target while aiming, and her facing is fixed once the shot is away,
    // so the shell goes the right way.
    if (w.number(kMinaBehaveClock) < kFired) face_target_when_standing(frames);
    if (w.number(kMinaBehaveClock) >= kFireAt && w.number(kMinaBehaveClock) < kFired) {
        w.set(kMinaBehaveClock, kFired);
        each_instance(frames, kMinaList, [](Sprite& m) { restart_animation(m, "Shotgun Fire"); });
        fire_companion_shot(frames);
    }
    if (w.number(kMinaBehaveClock) >= kFired && w.number(kMinaBehaveClock) < kEjected) {
        const auto ejecting = [](const Sprite& m) {
            return m.is_animation("Shotgun Fire") && m.get_frame() == kEjectFrame;
        };
        // The ejection waits for the picture, not for a time: it happens when the firing animation
        // shows frame 8. If the clock reaches 700 by itself first, there is no shell.
        narrow(frames, kMinaList, ejecting, [&] {
            w.set(kMinaBehaveClock, kEjected);
            eject_shell(frames, static_cast<const Sprite&>(*minas(frames).first_selected()));
        });
    }
    if (w.number(kMinaBehaveClock) >= kShotDone) {
        w.set(kMinaBehave, kDeciding);
        w.set(kMinaBehaveClock, 0);
    }
    // Leaving the ground ends the shot at any step, even before the bullet. The shot clock was
    // already restarted when the shot began, so she waits again before the next try.
    bool airborne = false;
    each_selected(hers, [&](const Sprite& her) { airborne = airborne || !on_ground(her); });
    if (airborne) {
        w.set(kMinaBehave, kDeciding);
        w.set(kMinaBehaveClock, 0);
    }
}

// With the companions selected.
void run_final_companion_behaviour(Frames& frames) {
    // The behaviour is read again before each step because the steps change it: a hit starts the
    // knock-down in the same tick, and a shot that becomes ready starts its aim at once. The shot
    // clock runs only while she is deciding.
    const Store w = working(frames);
    if (w.number(kMinaBehave) == kDeciding) update_companion_positioning(frames);
    if (w.number(kMinaBehave) != kKnockedDown) check_companion_hit(frames);
    if (w.number(kMinaBehave) == kKnockedDown) update_companion_knockdown(frames);
    if (w.number(kMinaBehave) == kDeciding) {
        w.add(kMinaShotClock, sixtieths());
        check_companion_shot(frames);
    }
    if (w.number(kMinaBehave) == kShooting) update_companion_shot(frames);
}

// Her bullets that reach the boss's body mark their hit.
void mark_companion_bullet_hits(Frames& frames) {
    each_instance(frames, kEffectsList, [&](Sprite& bullet) {
        if (value(bullet, kEffectsType) != kShotgunShotEffect) return;
        const bool on_boss = first_instance_where(frames, kNpcList, [&](const Sprite& npc) {
                                 return is_saturn_boss(npc) && bullet.overlaps(npc);
                             }) != nullptr;
        // Only marks the bullet; it neither removes it nor takes health from the boss here.
        if (on_boss) set_value(bullet, kEffectsVariable6, 1);
    });
}

// With the companions selected.
void update_companion_animation(Frames& frames) {
    // The first selected companion decides the pose of all the sprites, so this needs at least one
    // selected.
    const Sprite& her = static_cast<const Sprite&>(*frames.list(kNpcList).first_selected());
    const double air = value(her, kNpcAir);
    const bool moving = value(her, kNpcMoving) == 1;
    each_selected(minas(frames), [&](Sprite& m) {
        // "Equip" is left to play out while she stands. Each pose is restarted only if it isn't
        // already on, or it would stick at its first frame.
        if (air == 0 && !moving && !m.is_animation("Shotgun Idle") && !m.is_animation("Equip")) {
            restart_animation(m, "Shotgun Idle");
        }
        if (air == 0 && moving && !m.is_animation("Shotgun Run")) restart_animation(m, "Shotgun Run");
        if (air == 1 && !m.is_animation("Shotgun Jump")) restart_animation(m, "Shotgun Jump");
        if (air == 2 && !m.is_animation("Shotgun Fall")) restart_animation(m, "Shotgun Fall");
    });
}

void keep_in_arena(Frames& frames) {
    // The limits are written to the sprite and to the NPC's own x and y alike, so the two copies
    // of her place stay equal.
    const double floor = working(frames).number(kBattleFloor);
    each_selected(frames.list(kNpcList), [floor](Sprite& her) {
        if (her.exact_y > floor) {
            her.set_y(floor);
            set_value(her, kNpcY, floor);
        }
        if (her.exact_x > kArenaRight) {
            her.set_x(kArenaRight);
            set_value(her, kNpcX, kArenaRight);
        }
        if (her.exact_x < kArenaLeft) {
            her.set_x(kArenaLeft);
            set_value(her, kNpcX, kArenaLeft);
        }
    });
}

// The i-th actor 40 stands on the i-th companion.
void sync_companion_actor(Frames& frames) {
    ObjectList& hers = frames.list(kNpcList);
    int i = 0;
    story_steps::each_actor(frames, kFinalCompanionActor, [&](Sprite& actor) {
        // The index goes up even when no companion is found, so later actors keep their own
        // pairing; an actor without one stays where it is.
        const FrameObject* her = paired_instance(hers, i++);
        if (her == nullptr) return;
        actor.set_position(round_half_up(her->exact_x), round_half_up(her->exact_y));
        set_value(actor, kDemoDirection, value(*her, kNpcDirection));
    });
}

}  // namespace final_companion_cpp

// The order matters: the behaviour first, then the pose it calls for, then the arena's limits, and
// the actor last so that it copies a place already within them.
void run_final_mina_companion(Frames& frames) {
    using namespace final_companion_cpp;
    const Store w = working(frames);
    if (!w.has(kMinaSetUp)) setup_final_companion(frames);
    select_where(frames, kNpcList, is_companion, [&] { run_final_companion_behaviour(frames); });
    mark_companion_bullet_hits(frames);
    // The knock-down and the shot play their own animations, which the walking and standing poses
    // would cut off.
    if (w.number(kMinaBehave) != kKnockedDown && w.number(kMinaBehave) != kShooting) {
        select_where(frames, kNpcList, is_companion, [&] { update_companion_animation(frames); });
    }
    select_where(frames, kNpcList, is_companion, [&] { keep_in_arena(frames); });
    select_where(frames, kNpcList, is_companion, [&] { sync_companion_actor(frames); });
}
