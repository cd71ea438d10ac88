// The vanisher fight's contras: the room's other characters, each a hit
// body (an NPC of kVanisherContraNpc) made on the fight's first behaviour
// tick from an N_Contra marker, which then shows it. They idle in the gas,
// are grabbed and held by the boss, and when the player hurts one it is
// knocked out of the boss's hands, flies, lands with stars over its head,
// lies still and sits up; hurting one at all is kept in the saved progress.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace vanisher_contras_cpp {

// Set-up: markers at or below this y get no contra; the actors of these ids
// and below leave the room.
constexpr double kMarkerLimitY = 1194;
constexpr double kLastRemovedActor = 7;
constexpr ValueSetting kContraStart[] = {
    {kNpcEnabled, 1},        {kNpcDeathStyle, 2}, {kNpcMaxSpeed, 50},   {kNpcMaxHealth, 1100},
    {kNpcDecelerate, 4000},
};
constexpr double kContraWidth = 32;
constexpr double kContraHeight = 96;
constexpr const char* kContraWeakMulti = "0,0,0,3,0,3,0,1,1,1,0";

// An idle contra's roll each tick: one face starts or stops its walk,
// another turns it; either starts a pause of 100 ticks.
constexpr int kIdleRoll = 300;
constexpr double kRollWalk = 1;
constexpr double kRollTurn = 5;
constexpr double kIdlePause = -100;
// The "Gas" pose's speed: this, plus a draw below kGasSpeedSpread.
constexpr double kGasSpeedBase = 9;
constexpr int kGasSpeedSpread = 6;
// A grabbed contra is held this far in front of the boss's sprite.
constexpr double kHeldReach = 54;

// Knocked: just hit, in flight, lying (counting from 2 to kSeatedAt), then
// seated for good. It flies up at kKnockLift and away from the player at
// kKnockSpeed pixels a second.
constexpr double kKnockHit = 0;
constexpr double kKnockFlying = 1;
constexpr double kKnockLying = 2;
constexpr double kSeatedAt = 800;
constexpr double kKnockSeated = 2000;
constexpr double kKnockLift = -550;
constexpr double kKnockSpeed = 350;
// The landing: stars this far above the body, a thud, a camera shake, the
// pose held on this frame; the seat from this frame at this speed.
constexpr double kStarsAbove = 64;
constexpr double kLandingShake = 6;
constexpr double kLandingShakeStrength = 12;
constexpr int kLyingFrame = 4;
constexpr int kSitFrame = 3;
constexpr float kSitSpeed = 7;

// The body: its hurt shake, and the health bands. Above kBeatenHealth it
// takes hits as usual; the first hurt to it or below knocks it and leaves
// it at kKnockedHealth, from then on immune and flat.
constexpr double kKnockedHealth = 500;
constexpr double kFlatHeight = 8;
constexpr double kKnockPause = 8;
// The count the boss starts from once it has let go.
constexpr double kReleasedTotalGone = 1001;

// The contra's sprite: the N_Contra whose fixed value is the body's
// "variable" (none when it has gone).
Sprite* sprite_of(Frames& frames, const Sprite& body) {
    const double link = value(body, kNpcVariable);
    return first_instance_where(frames, kContraList, [link](const Sprite& s) { return s.get_fixed_value() == link; });
}

double state(const Sprite& sprite) { return value(sprite, kContraState); }
double timer(const Sprite& sprite) { return value(sprite, kContraTimer); }
void set_state(Sprite& sprite, double a, double b) {
    set_value(sprite, kContraState, a);
    set_value(sprite, kContraTimer, b);
}

// The body keeps to the free floor: its "x" follows its x while it
// overlaps no obstacle, and its x is put back at "x".
void keep_clear_of_obstacles(Frames& frames, Sprite& body) {
    if (!overlaps_obstacle(frames, body)) set_value(body, kNpcX, body.exact_x);
    body.set_x(round_half_up(value(body, kNpcX)));
}

void play_contra_sound(Frames& frames, double sound, double ratio, double x, double volume) {
    call_play_sound_all_npc_n_contra(frames, sound, ratio, x, volume);
}

void spawn_vanisher_contra(Frames& frames, const Sprite& marker) {
    if (marker.exact_y >= kMarkerLimitY) return;
    Sprite& body = spawn_at(frames, create_NPC, marker.exact_x, marker.exact_y, kLayerCollisions);
    set_value(body, kNpcType, kVanisherContraNpc);
    set_string(body, kNpcStrWeakMulti, kContraWeakMulti);
    set_value(body, kNpcVariable, marker.get_fixed_value());
    apply_values(body, kContraStart);
    set_value(body, kNpcHealth, value(body, kNpcMaxHealth));
    set_value(body, kNpcDirection, 1);
    set_value(body, kNpcWidth, kContraWidth);
    set_value(body, kNpcHeight, kContraHeight);
    set_value(body, kNpcUsurper, 1);
    set_value(body, kNpcUsurperLive, 1);
    set_width(body, kContraWidth);
    set_height(body, value(body, kNpcHeight));
    set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
}

void clamp_vanisher_contra_timer(Sprite& sprite) {
    if (timer(sprite) > 0) set_value(sprite, kContraTimer, 0);
}

void roll_vanisher_contra_idle(Sprite& body, Sprite& sprite) {
    if (timer(sprite) == kRollWalk) {
        set_state(sprite, kContraIdle, kIdlePause);
        set_value(body, kNpcMoving, 1 - value(body, kNpcMoving));
    }
    if (timer(sprite) == kRollTurn) {
        set_state(sprite, kContraIdle, kIdlePause);
        set_value(body, kNpcDirection, -value(body, kNpcDirection));
    }
}

void animate_vanisher_contra_idle(const Sprite& body, Sprite& sprite) {
    if (value(body, kNpcMoving) == 0 && !sprite.is_animation("Gas")) {
        restart_animation(sprite, "Gas");
        sprite.set_animation_speed(static_cast<float>(random(kGasSpeedSpread) + kGasSpeedBase));
    }
    if (value(body, kNpcMoving) == 1) show_animation(sprite, "Gas Walk");
}

void hold_vanisher_contra_grabbed(Frames& frames, Sprite& body, Sprite& sprite) {
    keep_clear_of_obstacles(frames, body);
    if (working(frames).number(kMeBehave1) != kVanisherBehaveHold) set_state(sprite, kContraIdle, 0);
    show_animation(sprite, "Grabbed");
}

// Held in front of the boss, which is drawn just behind it.
void hold_in_front_of_boss(Frames& frames, Sprite& body, Sprite& sprite) {
    const Sprite& boss = first_sprite(frames, kNobelList);
    set_value(body, kNpcMoving, 0);
    set_value(body, kNpcDirection, side_of(boss));
    body.set_x(value(body, kNpcDirection) * kHeldReach + boss.exact_x);
    each_instance(frames, kNobelList, [&sprite](Sprite& s) { s.move_behind(sprite); });
    hold_vanisher_contra_grabbed(frames, body, sprite);
}

void remove_vanisher_contra_stars(Frames& frames, const Sprite& body) {
    const double id = value(body, kNpcId);
    each_instance(frames, kEffectsList, [id](Sprite& e) {
        if (value(e, kEffectsType) == kEnemyStarsEffect && value(e, kEffectsVariable2) == id) e.destroy();
    });
}

void land_vanisher_contra(Frames& frames, Sprite& body, Sprite& sprite) {
    keep_clear_of_obstacles(frames, body);
    if (value(body, kNpcAir) != 0) return;
    set_value(sprite, kContraTimer, kKnockLying);
    Sprite& stars = spawn_at(frames, create_Effects, body.exact_x, body.exact_y - kStarsAbove, kLayerFront);
    set_value(stars, kEffectsType, kEnemyStarsEffect);
    set_value(stars, kEffectsVariable2, value(body, kNpcId));
    stars.set_animation("Stars");
    stars.move_behind(sprite);
    play_contra_sound(frames, 24, 2, sprite.exact_x, -3);
    play_contra_sound(frames, 63, 1, sprite.exact_x, 0);
    shake_camera(frames, kLandingShake, kLandingShakeStrength);
    sprite.set_animation("Stills");
    sprite.force_frame(kLyingFrame);
}

void seat_vanisher_contra(Frames& frames, const Sprite& body, Sprite& sprite) {
    if (timer(sprite) < kSeatedAt) return;
    set_value(sprite, kContraTimer, kKnockSeated);
    sprite.set_animation("Sit");
    sprite.force_frame(kSitFrame);
    sprite.resume_animation();
    sprite.set_animation_speed(kSitSpeed);
    remove_vanisher_contra_stars(frames, body);
}

void run_vanisher_contra_knockout(Frames& frames, Sprite& body, Sprite& sprite) {
    if (timer(sprite) == kKnockFlying) {
        body.set_x(body.exact_x - frame_delta * kKnockSpeed * value(body, kNpcDirection));
        land_vanisher_contra(frames, body, sprite);
    }
    if (timer(sprite) == kKnockHit) {
        set_value(body, kNpcMoving, 0);
        set_value(body, kNpcSpeed2, kKnockLift);
        set_value(body, kNpcAir, 1);
        set_value(body, kNpcDirection, sign_toward_player(frames, body));
        set_value(sprite, kContraTimer, kKnockFlying);
        restart_animation(sprite, "Knock Flip");
    }
    if (timer(sprite) >= kKnockLying && timer(sprite) < kKnockSeated) {
        add_value(sprite, kContraTimer, sixtieths());
        seat_vanisher_contra(frames, body, sprite);
    }
}

void update_vanisher_contra_state(Frames& frames, Sprite& body, Sprite& sprite) {
    if (timer(sprite) < 0) {
        add_value(sprite, kContraTimer, sixtieths());
        clamp_vanisher_contra_timer(sprite);
    }
    if (state(sprite) == kContraIdle && timer(sprite) >= 0) {
        set_value(sprite, kContraTimer, random(kIdleRoll));
        roll_vanisher_contra_idle(body, sprite);
    }
    if (state(sprite) == kContraIdle) animate_vanisher_contra_idle(body, sprite);
    if (state(sprite) == kContraGrabbed) hold_in_front_of_boss(frames, body, sprite);
    if (state(sprite) == kContraKnocked) run_vanisher_contra_knockout(frames, body, sprite);
}

// The boss lets go of the contra it held and goes back to its patrol; on a
// middle floor it changes floor at once.
void release_vanisher_grab(Frames& frames) {
    const Store w = working(frames);
    call_concernb_me_moves_b_all_npc_n_contra(frames);
    w.set(kMeBehave1, kVanisherBehavePatrol);
    if (on_vanisher_middle_floor(frames)) w.set(kMeMove1, 1);
    w.set(kMeBehave2, 0);
    w.set(kMeTotalGone, kReleasedTotalGone);
}

void knock_vanisher_contra(Frames& frames, Sprite& sprite) {
    if (state(sprite) == kContraGrabbed && working(frames).number(kMeBehave1) == kVanisherBehaveHold) {
        release_vanisher_grab(frames);
    }
    set_state(sprite, kContraKnocked, kKnockHit);
}

void update_vanisher_contra_body(Frames& frames, Sprite& body, Sprite& sprite) {
    tint_with(sprite, Color::white());
    set_height(body, value(body, kNpcHeight));
    if (value(body, kNpcDirection) == 0) set_value(body, kNpcDirection, 1);
    body.set_position(round_half_up(value(body, kNpcX)), round_half_up(value(body, kNpcY)));
    sprite.set_position(body.exact_x, body.exact_y);
    set_width(sprite, sprite.get_image_width() * 2.0 * value(body, kNpcDirection));
    if (in_hurt_window(body)) {
        const double y = body.exact_y - kBodyShake + random(2 * kBodyShake + 1);
        const double x = body.exact_x - kBodyShake + random(2 * kBodyShake + 1);
        sprite.set_position(x, y);
        tint_with(sprite, kHurtRed);
        progress(frames).insert(kShotAContra, 0);
    }
    if (value(body, kNpcHealth) > kBeatenHealth) set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
    if (value(body, kNpcHealth) > kKnockedHealth && value(body, kNpcHealth) <= kBeatenHealth) {
        set_value(body, kNpcHealth, kKnockedHealth);
        set_string(body, kNpcStrWeakMulti, kWeaknessesPassThrough);
        set_global(frames, kGlobalHitPause, kKnockPause);
        play_contra_sound(frames, 63, 0.6, body.exact_x, -2);
        knock_vanisher_contra(frames, sprite);
    }
    if (value(body, kNpcHealth) < kBeatenHealth) set_height(body, kFlatHeight);
}

}  // namespace vanisher_contras_cpp

void spawn_vanisher_contras(Frames& frames) {
    using namespace vanisher_contras_cpp;
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (value(actor, kDemoId) <= kLastRemovedActor) actor.destroy();
    });
    each_instance_counted(frames, kContraList, [&](const Sprite& marker) { spawn_vanisher_contra(frames, marker); });
}

void run_vanisher_contra(Frames& frames, Sprite& body) {
    using namespace vanisher_contras_cpp;
    Sprite* sprite = sprite_of(frames, body);
    if (sprite != nullptr && working(frames).number(kMeStarting) >= kVanisherStartingGas) {
        update_vanisher_contra_state(frames, body, *sprite);
    }
}

void run_vanisher_contra_body(Frames& frames, Sprite& body) {
    using namespace vanisher_contras_cpp;
    Sprite* sprite = sprite_of(frames, body);
    if (sprite != nullptr) update_vanisher_contra_body(frames, body, *sprite);
}

void remove_vanisher_contra(Frames& frames, Sprite& body) {
    Sprite* sprite = vanisher_contras_cpp::sprite_of(frames, body);
    body.destroy();
    if (sprite != nullptr) sprite->destroy();
}
