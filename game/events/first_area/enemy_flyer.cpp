// Enemy type 6, the spinning flyer: it flies to the point its placement
// gives, spins up there, then homes in on the player (variant 0) or wanders
// the view and at last flies into a free host (an Object167) and merges
// with it (variant 1). The body does all the moving; its NPC, never moved
// by the shared physics, is put on it.
#include <cmath>
#include <vector>

#include "game/definitions/values/object167.h"
#include "game/definitions/values/object70.h"
#include "game/events/first_area/enemy_kit.h"

namespace enemy_flyer_cpp {

using namespace enemy_kit;

constexpr const char* kFlyerWeaknesses = "1,1,1,1,1,1,0,0,0,1,1";
constexpr const char* kFlyerWeakMulti = "0,0,0,2,2,2,0,0,0,2";
constexpr ValueSetting kSetUp[] = {
    {kNpcEnabled, 0}, {kNpcDeathStyle, 1}, {kNpcWidth, 64}, {kNpcHeight, 64},
};
// The tokens of the NPC's "data".
constexpr int kTokenTargetX = 1;
constexpr int kTokenTargetY = 2;
constexpr int kTokenHealth = 3;
constexpr int kTokenMaxHealth = 4;
constexpr int kTokenVariant = 5;
constexpr double kBodyAbove = 32;

// Not yet hittable, then hittable once it has reached its point.
constexpr double kUnhittable = 0;
constexpr double kHittable = 1;

constexpr double kTopSpin = 800;
// Homing flyers gain this once per second, wanderers twice. From rest the first reach kAttackSpin
// in about 0.89 seconds, the second in about 0.44.
constexpr double kSpinUp = 450;
constexpr double kAttackSpin = 400;
constexpr double kTurnRate = 200;  // degrees per second
constexpr double kViewMargin = 128;
constexpr double kWanderEvery = 2.5;
constexpr double kChooseFrom = 100;
constexpr double kChooseTo = 110;
// Sets the clock 5 units short of kChooseFrom, so a flyer that found no free host tries again
// shortly instead of on every tick.
constexpr double kRetryAt = 95;
constexpr double kHostSpeed = 1000;
constexpr double kMergeReach = 48;
constexpr double kHostEntry = 20;  // below the host's top edge
constexpr double kHitBox = 48;
constexpr double kContactDamage = 15;
constexpr int kBurstFrame = 7;

struct Approach {
    double reach;  // per second: nearer than one tick's travel, it arrives
    double speed;
};
// The reach is never smaller than the speed, so a flyer cannot step over its point. In a tick of
// 1/60 second variant 0 moves 33 pixels and arrives from within 50; for variant 1 both are about
// 17.
constexpr Approach kApproach[] = {{3000, 2000}, {1000, 1000}};  // by variant

double phase(const FrameObject& body) { return value(body, kFlyerPhase); }
bool wanders(const FrameObject& body) { return value(body, kFlyerVariant) == kFlyerWandering; }
double host_clock(const FrameObject& body) { return value(body, kFlyerHostClock); }

void move_along(Sprite& body, double heading, double speed) {
    body.set_position(body.exact_x + cos_degrees(heading) * speed * frame_delta,
                      body.exact_y + sin_degrees(heading) * speed * frame_delta);
}

// Both points are cut to whole pixels first: from x 100.9 to x 101.2 the distance counts as 1, not
// 0.3.
double heading_to(const Sprite& body, double x, double y) {
    return degrees_atan2(std::trunc(y) - std::trunc(body.exact_y), std::trunc(x) - std::trunc(body.exact_x));
}

// Turns by at most kTurnRate * frame_delta, about 3.3 degrees in a tick of 1/60 second. A full
// reversal takes 0.9 seconds, which makes the flyer swing past its target in an arc.
void turn_toward(Sprite& body, double heading) {
    set_value(body, kFlyerHeading,
              rotate_angle_toward(static_cast<float>(value(body, kFlyerHeading)), static_cast<float>(heading),
                                  static_cast<float>(kTurnRate * frame_delta)));
}

// A new target at a random point of the view, x drawn first.
void retarget(Frames& frames, Sprite& body) {
    // Keeps kViewMargin free on each side: with a play width of 1280 the draw spans 1280 - 256 =
    // 1024, so the target lies between 128 and 1152 from the view's x.
    const Sprite& view = reference_object(frames);
    set_value(body, kFlyerTargetX,
              view.exact_x + kViewMargin + random(double_to_int(global(frames, kGlobalPlayWidth) - 2 * kViewMargin)));
    set_value(body, kFlyerTargetY,
              view.exact_y + kViewMargin + random(double_to_int(global(frames, kGlobalPlayHeight) - 2 * kViewMargin)));
}

// Unlike the dropper, whose values are fixed, this one reads its target, health and variant from
// the NPC's data. It starts unhittable, and hurt_check lifts that once the flight to the point is
// over.
void set_up(Frames& frames, Sprite& npc) {
    Sprite& body = make_body(frames, create_object_70, npc, -kBodyAbove, kLayerCollisions);
    set_value(body, kFlyerTargetX, data_token(npc, kTokenTargetX));
    set_value(body, kFlyerTargetY, data_token(npc, kTokenTargetY));
    set_value(body, kFlyerVariant, data_token(npc, kTokenVariant));
    npc.force_frame(2);
    apply_values(npc, kSetUp);
    set_value(npc, kNpcMaxHealth, data_token(npc, kTokenMaxHealth));
    set_value(npc, kNpcHealth, data_token(npc, kTokenHealth));
    set_value(npc, kNpcVulnerable, kUnhittable);
    set_value(npc, kNpcSeeMe, 1);
    set_string(npc, kNpcStrWeaknesses, kFlyerWeaknesses);
    set_string(npc, kNpcStrWeakMulti, kFlyerWeakMulti);
    set_value(npc, kNpcQuads, 0);
}

void hurt_check(Sprite& body, Sprite& npc) {
    // Undoes the shake that follow added last tick. The NPC was placed before the shake and still
    // holds the true position; without this step the offsets would add up, as the NPC is later put
    // on the body again.
    if (in_hurt_window(npc)) body.set_position(npc.exact_x, npc.exact_y);
    // Acts only on the exact unhittable value, so a hurt or dying value in the same field is left
    // alone.
    if (phase(body) >= kFlyerSpinUp && value(npc, kNpcVulnerable) == kUnhittable) {
        set_value(npc, kNpcVulnerable, kHittable);
        set_value(npc, kNpcSeeMe, 1);
    }
}

// Expects kFlyerHeading to point at the target already; the caller renews it just before each
// call. On arrival the body is set exactly on the point and the next phase begins.
void approach(Sprite& body) {
    const Approach& a = kApproach[wanders(body) ? 1 : 0];
    const double tx = value(body, kFlyerTargetX);
    const double ty = value(body, kFlyerTargetY);
    if (point_distance(body.exact_x, body.exact_y, tx, ty) >= a.reach * frame_delta) {
        move_along(body, value(body, kFlyerHeading), a.speed);
        return;
    }
    body.set_position(tx, ty);
    set_value(body, kFlyerPhase, kFlyerSpinUp);
}

// Takes the flyers that were below kTopSpin and have already had one gain this tick. The second
// gain here is what makes wanderers spin up twice as fast.
void spin_up(Frames& frames, const std::vector<Sprite*>& spinning) {
    for (Sprite* b : spinning) {
        if (wanders(*b)) add_value(*b, kFlyerSpin, kSpinUp * frame_delta);
    }
    for (Sprite* b : spinning) {
        // The phase test lets the change to attack happen once, though the flyer stays in this
        // list until it reaches kTopSpin.
        if (phase(*b) != kFlyerSpinUp || value(*b, kFlyerSpin) < kAttackSpin) continue;
        set_value(*b, kFlyerPhase, kFlyerAttack);
        retarget(frames, *b);
        // A staggered start for wanderers: below or at 0 they hover in place, and the choice of a
        // host comes at 100. From -80 that is 180 units away, from 19 only 81. For homing flyers
        // the clock never advances.
        set_value(*b, kFlyerHostClock, random(100) - 80);
    }
}

// The top speed and how fast it is reached: by difficulty for the homing
// flyers, the easy ones for the wanderers.
void speed_up(Sprite& body, double top, double gain) {
    if (phase(body) == kFlyerAttack && value(body, kFlyerSpeed) < top) add_value(body, kFlyerSpeed, gain * frame_delta);
    if (value(body, kFlyerSpeed) > top) set_value(body, kFlyerSpeed, top);
}

void home(Frames& frames, Sprite& body) {
    if (phase(body) == kFlyerAttack) {
        // Aims 48 pixels above the player's y, with the turn limited, so a quick sidestep makes it
        // miss and come round again.
        turn_toward(body, heading_to(body, player_x(frames), player_y(frames) - 48));
    }
    move_along(body, value(body, kFlyerHeading), value(body, kFlyerSpeed));
    if (global(frames, kGlobalDifficulty) == 0) {
        speed_up(body, 150, 100);
    } else {
        speed_up(body, 200, 150);
    }
}

void wander(Frames& frames, const std::vector<Sprite*>& wandering) {
    if (wandering.empty()) return;
    // One timer serves all wanderers, so they get new targets on the same tick. With none about,
    // the function has returned before the timer is asked.
    if (every(frames, LevelTimer::kFlyerWander, kWanderEvery)) {
        for (Sprite* b : wandering) retarget(frames, *b);
    }
    for (Sprite* b : wandering) {
        if (phase(*b) == kFlyerAttack) {
            turn_toward(*b, heading_to(*b, value(*b, kFlyerTargetX), value(*b, kFlyerTargetY)));
        }
        move_along(*b, value(*b, kFlyerHeading), value(*b, kFlyerSpeed));
        speed_up(*b, 150, 100);
    }
}

// Looks the host up by id on each call instead of keeping a pointer, so one that no longer exists
// gives null, which the callers check.
Sprite* host_of(Frames& frames, const Sprite& body) {
    const double id = value(body, kFlyerHost);
    return first_instance_where(frames, kObject167List, [&](const Sprite& h) { return value(h, kHostId) == id; });
}

// Picks among the untaken hosts. If there is none it changes nothing, and the caller sees from the
// clock that the choice failed.
void choose_host(Frames& frames, Sprite& body) {
    narrow(frames, kObject167List, value_equals(kHostTaken, 0), [&] {
        auto* host = static_cast<Sprite*>(pick_random_instance(frames.list(kObject167List)));
        if (host == nullptr) return;
        call_play_sound_all_npc_object167(frames, 12, 1.4, body.exact_x, 0);
        set_value(body, kFlyerHostClock, kFlyerHostChosen);
        set_value(body, kFlyerHost, value(*host, kHostId));
        // Done at once, so another flyer choosing later in the same tick no longer finds this
        // host.
        set_value(*host, kHostTaken, 1);
        Sprite& burst = spawn_at(frames, create_Effects, body.exact_x, body.exact_y, kLayerSprites);
        burst.force_frame(kBurstFrame);
        set_width(burst, burst.get_scaled_width() / 5.0);
        set_height(burst, burst.get_scaled_height() / 5.0);
        set_value(burst, kEffectsResize, 900);
        set_value(burst, kEffectsSubOpacity, 400);
    });
}

// Drives a wanderer by its clock: wait, choose a host, fly to it, merge. The clock keeps running
// after the choice, which is why the stages are tested with ranges and not for equality.
void host_step(Frames& frames, Sprite& body, Sprite& npc) {
    if (!wanders(body) || phase(body) < kFlyerAttack) return;
    add_value(body, kFlyerHostClock, sixtieths());
    if (host_clock(body) >= kChooseFrom && host_clock(body) < kChooseTo) choose_host(frames, body);
    // Still inside the window means no host was free. A successful choice has set the clock to
    // kFlyerHostChosen, which must therefore not lie between kChooseFrom and kChooseTo.
    if (host_clock(body) >= kChooseFrom && host_clock(body) < kChooseTo) set_value(body, kFlyerHostClock, kRetryAt);
    if (host_clock(body) < kFlyerHostChosen) return;
    Sprite* host = host_of(frames, body);
    if (host == nullptr) return;
    const double entry_y = host->get_box_edge(1) + kHostEntry;
    // Points straight at the entry, without the turn limit used for wandering, so the flyer cannot
    // circle the host.
    set_value(body, kFlyerHeading,
              degrees_atan2(entry_y - std::trunc(body.exact_y), std::trunc(host->exact_x) - std::trunc(body.exact_x)));
    move_along(body, value(body, kFlyerHeading), kHostSpeed);
    if (point_distance(body.exact_x, body.exact_y, host->exact_x, entry_y) > kMergeReach) return;
    call_play_sound_all_npc_object167(frames, 20, 1.2, host->exact_x, 0);
    // The host takes over the flyer's remaining health, so damage already dealt still counts. Body
    // and NPC are then removed directly; dying does not run for them, and the host stays taken.
    set_value(*host, kHostHealth, value(npc, kNpcHealth));
    set_value(*host, kHostMode, kHostWaking);
    body.destroy();
    npc.destroy();
}

// The reverse of place_on_npc: the NPC gets the body's position, both as a sprite and in its
// stored values. The shake comes last, so it moves the picture but not the NPC.
void follow(Sprite& body, Sprite& npc) {
    npc.set_position(body.exact_x, body.exact_y);
    set_value(npc, kNpcX, body.exact_x);
    set_value(npc, kNpcY, body.exact_y);
    tint_with(body, Color::white());
    if (!in_hurt_window(npc)) return;
    tint_with(body, kRed);
    const double oy = random(2 * kBodyShake + 1) - kBodyShake;
    const double ox = random(2 * kBodyShake + 1) - kBodyShake;
    body.set_position(body.exact_x + ox, body.exact_y + oy);
}

void dying(Frames& frames) {
    each_body_with_npc(frames, kFlyerList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) {
        if (value(npc, kNpcVulnerable) > kEnemyDying) return;
        shake_on_npc(body, npc, 0, -52, kBodyShake);
        tint_with(body, Color::white());
        // The body shakes while the value sinks from kEnemyDying to kEnemyExploding, and goes at
        // the second limit.
        if (value(npc, kNpcVulnerable) > kEnemyExploding) return;
        body.destroy();
        // Only a host it had chosen is its to free: before the choice
        // value kFlyerHost names no host, or one another flyer holds.
        if (host_clock(body) < kFlyerHostChosen) return;
        if (Sprite* host = host_of(frames, body)) set_value(*host, kHostTaken, 0);
    });
}

// Passed to the driver as its step for all living NPCs, so it also runs while the level flag is
// off and the flyers are otherwise idle.
void hold_still(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcEnabled, 0); });
}

}  // namespace enemy_flyer_cpp

// hurt_check comes first, to take back the last shake before anything moves, and follow comes
// last, to bring the NPC to where the body ended up. In between, phases advance in order, so a
// flyer that arrives starts spinning in the same tick.
void run_enemy_type_6_kind(Frames& frames) {
    using namespace enemy_flyer_cpp;
    set_up_placed(frames, set_up);
    each_body_with_npc(frames, kFlyerList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) { hurt_check(body, npc); });
    each_instance(frames, kFlyerList, [](Sprite& body) {
        if (phase(body) != kFlyerApproach) return;
        set_value(body, kFlyerHeading, heading_to(body, value(body, kFlyerTargetX), value(body, kFlyerTargetY)));
        approach(body);
    });
    std::vector<Sprite*> spinning;
    each_instance(frames, kFlyerList, [&](Sprite& body) {
        // Tested before the gain, so the final spin may pass kTopSpin by up to one step.
        if (phase(body) < kFlyerSpinUp || value(body, kFlyerSpin) >= kTopSpin) return;
        add_value(body, kFlyerSpin, kSpinUp * frame_delta);
        spinning.push_back(&body);
    });
    spin_up(frames, spinning);
    each_instance(frames, kFlyerList, [](Sprite& body) {
        if (phase(body) >= kFlyerSpinUp) {
            // The spin turns only the picture; the direction of flight is kept apart in
            // kFlyerHeading.
            body.set_angle(static_cast<float>(body.get_angle() + value(body, kFlyerSpin) * frame_delta));
        }
    });
    each_instance(frames, kFlyerList, [&](Sprite& body) {
        if (!wanders(body) && phase(body) >= kFlyerAttack) home(frames, body);
    });
    std::vector<Sprite*> wandering;
    each_instance(frames, kFlyerList, [&](Sprite& body) {
        // Leaves out those still hovering and those bound for a host, which host_step moves.
        if (wanders(body) && phase(body) >= kFlyerAttack && host_clock(body) > 0 && host_clock(body) < kFlyerHostChosen) {
            wandering.push_back(&body);
        }
    });
    wander(frames, wandering);
    each_body_with_npc(frames, kFlyerList, kEnemyBodyNpcId, [&](Sprite& body, Sprite& npc) { host_step(frames, body, npc); });
    each_instance(frames, kFlyerList, [&](Sprite& body) {
        // No contact damage on the way to the first point or to a chosen host. The box is spawned
        // anew on each tick, before follow shakes the body.
        if (phase(body) < kFlyerSpinUp || host_clock(body) >= kFlyerHostChosen) return;
        Sprite& box = spawn_at(frames, create_Randoms, body.exact_x, body.exact_y, kLayerSprites);
        box.set_width(static_cast<float>(kHitBox));
        box.set_height(static_cast<float>(kHitBox));
        set_value(box, kRandomsValue2, kContactDamage);
        set_value(box, kRandomsValue3, kHitPlayer);
    });
    each_body_with_npc(frames, kFlyerList, kEnemyBodyNpcId, [](Sprite& body, Sprite& npc) { follow(body, npc); });
}

void update_enemy_type_6(Frames& frames) {
    using namespace enemy_flyer_cpp;
    enemy_kit::run_enemy_driver(frames, LevelFlag::kBlockrockFlyers, run_enemy_type_6_kind, dying, hold_still);
}
