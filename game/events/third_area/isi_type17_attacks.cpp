// The fights of the third area's enemy of type 17: its stomp, which sends
// shock waves along the ground, and its throw, which lobs a projectile at
// the player; the catch of a bomb thrown into its throw's windup and the
// hit of its own projectile sent back, which stun it; and the end of the
// stun, when it lets a flyer go and falls dormant.
#include <cmath>
#include <string>

#include "game/definitions/values/object100.h"
#include "game/events/third_area/isi_type17.h"

namespace isi_type17_attacks_cpp {

using namespace isi_enemies;
using namespace isi_type17;


// Debris off the body: pieces on frames 68 to 70 at a quarter turn, from
// within 20 pixels of its middle and anywhere down its height.
constexpr int kDebrisFrame = 68;
constexpr int kDebrisFrameDivisor = 10923;
constexpr int kDebrisSpread = 41;
constexpr double kDebrisHalfSpread = 20;
constexpr ValueSetting kDebrisLook[] = {{kEffectsOpacity, 200}, {kEffectsSubOpacity, 1600}};

// The stomp: "Shake" held on frame 4 until 60, the impact at 60 with
// frames 5 to 9 looping, frame 13 from 150, the end at 175.
constexpr double kStompStart = 10;
constexpr int kStompHoldFrame = 4;
constexpr double kImpactAt = 60;
constexpr double kImpactTo = 65;
constexpr int kLoopFirstFrame = 5;
constexpr int kLoopLastFrame = 9;
constexpr double kRecoverAt = 150;
constexpr double kRecoverTo = 155;
constexpr int kRecoverFrame = 13;
constexpr double kStompEnd = 175;
constexpr double kQuietDebris = 0.6;
constexpr double kLoudDebris = 1.5;
constexpr double kImpactSound = 65;
constexpr double kImpactRate = 1.2;
constexpr double kImpactVolume = 0;
// The impact's ring, 25 pixels under the body's top, and its two shock
// waves along the floor either way.
constexpr double kWaveBelowTop = 25;
constexpr int kWaveFrame = 12;
constexpr ValueSetting kWaveLook[] = {{kEffectsOpacity, 200}, {kEffectsSubOpacity, 2000}};
constexpr double kShockWaveLife = 60;
constexpr double kShockWaveDamage = 10;
constexpr double kShockWavePush = 500;

// The throw: "Shoot" held on frame 5; a blast over the NPC at 50, the
// throw at 110 on frame 6, the end at 158.
constexpr double kThrowStart = 10;
constexpr int kThrowHoldFrame = 5;
constexpr double kBlastAt = 50;
constexpr double kBlastTo = 60;
constexpr double kBlastAbove = 64;
constexpr double kReleaseAt = 110;
constexpr double kReleaseTo = 115;
constexpr int kReleaseFrame = 6;
constexpr double kThrowEnd = 158;
constexpr double kThrowSound = 52;
constexpr double kThrowRate = 1.5;
constexpr double kThrowVolume = -4;
// The pieces: three fragments and the projectile, out of the throwing
// hand (image point 0), flung up with "movespeed" -1800.
constexpr int kFragments = 3;
constexpr int kFragmentFrame = 96;
constexpr int kProjectileFrame = 94;
constexpr double kPieceMark = 5;
constexpr double kPieceSpeed = -1800;
constexpr double kFragmentReach = 50;
constexpr int kFragmentReachDraw = 350;
constexpr double kFragmentLift = -400;
constexpr int kFragmentLiftDraw = 600;
constexpr double kProjectileLift = -650;
// The projectile's reach grows with the player's distance; nothing holds
// it to a bound.
constexpr double kProjectileReach = 1.21;

// The catch: a bomb whose sprite shows the bomb look, within 48 pixels
// either side of the body's middle and from 48 above its top to 80 below,
// during the windup (from 10, once "Shoot" shows frame 4, before 105).
constexpr double kCatchableLook = 2;
constexpr int kWindupFrame = 4;
constexpr double kWindupEnd = 105;
constexpr double kCatchAcross = 48;
constexpr double kCatchAbove = 48;
constexpr double kCatchBelow = 80;
constexpr double kCatchSound = 21;
constexpr double kCatchRate = 0.8;
constexpr double kCatchVolume = -1;
// Its smoke: four puffs from -45 degrees, 15 apart, 24 under its top.
constexpr int kCatchPuffs = 4;
constexpr double kCatchSmokeFirst = -45;
constexpr double kCatchSmokeStep = 15;
constexpr double kCatchSmokeBelowTop = 24;
constexpr double kCatchSmokeSpeed = 200;
constexpr int kCatchSmokeSpeedDraw = 101;

// The stun: held on frame 1 until 550, shaking and sounding from there,
// over at 630; a hit of its own projectile starts it at its end.
constexpr int kStunFirstFrame = 1;
constexpr int kStunSecondFrame = 2;
constexpr double kStunShakeFrom = 550;
constexpr double kStunEnd = 630;
constexpr double kStunSmokeSpeed = 150;
constexpr float kStunSmokeScale = 0.6f;
constexpr double kStunSound = 43;
constexpr double kStunRate = 3;
constexpr double kStunVolume = -4;
constexpr double kStunShake = 2;
constexpr double kKnockBack = -800;

// The release: a burst 25 pixels under the body's top, the flyer made 20
// under it and sent to a point 64 either side and 180 to 307 above it.
constexpr double kBurstBelowTop = 25;
constexpr double kFlyerBelowTop = 20;
constexpr double kFlyerRise = 180;
constexpr int kFlyerRiseDraw = 128;
constexpr double kFlyerSpread = 64;
constexpr int kFlyerSpreadDraw = 128;
constexpr const char* kFlyerHealth = "10";
constexpr const char* kFlyerRest = ",200,1";
constexpr double kReleaseShake = 5;
constexpr double kReleaseSound = 2;
constexpr double kReleaseSoundRate = 1.0;
constexpr double kReleaseSoundVolume = 2;
constexpr double kReleaseCry = 31;
constexpr double kReleaseCryRate = 0.9;
constexpr double kReleaseCryVolume = 3;

bool clock_in(const FrameObject& body, double from, double below) {
    return clock_of(body) >= from && clock_of(body) < below;
}
double top_of(const Sprite& body) { return body.get_box_edge(1); }

// Each body held on the frame, or held there and running on.
void hold_on(Frames& frames, int frame) {
    each_body(frames, [frame](Sprite& b) { b.force_frame(frame); });
}
void run_from(Frames& frames, int frame) {
    each_body(frames, [frame](Sprite& b) {
        b.force_frame(frame);
        b.resume_animation();
    });
}
// The end of an attack: idle, cooling down, and again not to be stomped.
void end_attack(Frames& frames, Sprite& npc) {
    each_body(frames, [](Sprite& b) {
        enter_mode(b, kHostActive, 0);
        set_value(b, kHostCooldown, kAfterAttackCooldown);
        restart_animation(b, "Idle");
    });
    set_value(npc, kNpcStompable, kStompableNever);
}

// A spot anywhere down the first body's height, within 20 pixels of its
// middle (the height drawn first).
struct Spot {
    double x, y;
};
Spot spot_on_body(const Sprite& body) {
    const double dy = random(double_to_int(std::trunc(body.get_scaled_height())));
    const double dx = random(kDebrisSpread);
    return {body.exact_x + kDebrisHalfSpread - dx, top_of(body) + dy};
}

void scale_by(Sprite& sprite, float factor) {
    sprite.set_width(sprite.get_scaled_width() * factor);
    sprite.set_height(sprite.get_scaled_height() * factor);
}

void spawn_debris(Frames& frames, float factor) {
    const Spot at = spot_on_body(first_body(frames));
    Sprite& piece = spawn_at(frames, create_Effects, at.x, at.y, kLayerSprites);
    piece.force_frame(kDebrisFrame + random(32768) / kDebrisFrameDivisor);
    apply_values(piece, kDebrisLook);
    piece.set_angle(static_cast<float>(random(4) * 90));
    scale_by(piece, factor);
}

void spawn_enemy_type_17_stomp_waves(Frames& frames) {
    Sprite& body = first_body(frames);
    Sprite& ring = spawn_at(frames, create_Effects, body.exact_x, top_of(body) + kWaveBelowTop, kLayerSprites);
    ring.force_frame(kWaveFrame);
    apply_values(ring, kWaveLook);
    ring.move_behind(body);
    for (double push : {kShockWavePush, -kShockWavePush}) {
        spawn_ground_wave(frames, body.exact_x, body.get_box_edge(3), kLayerSprites, push, kShockWaveLife,
                          kShockWaveDamage);
    }
}

// A piece out of the throwing hand on the body's layer, held on its frame,
// marked as the thrower's.
Sprite& spawn_piece(Frames& frames, const Sprite& body, const Sprite& npc, int frame) {
    Sprite& piece = spawn_at(frames, create_Effects, body.get_image_point_x(0), body.get_image_point_y(0),
                             layer_index_of(body));
    set_value(piece, kEffectsType, kThrownPieceEffect);
    piece.force_frame(frame);
    set_value(piece, kEffectsVariable5, piece.get_frame());
    set_value(piece, kEffectsVariable3, value(npc, kNpcId));
    set_value(piece, kEffectsVariable4, kPieceMark);
    return piece;
}

void spawn_enemy_type_17_fragment(Frames& frames, const Sprite& body, const Sprite& npc) {
    Sprite& fragment = spawn_piece(frames, body, npc, kFragmentFrame);
    set_value(fragment, kEffectsMoveDir, (kFragmentReach + random(kFragmentReachDraw)) * value(npc, kNpcDirection));
    set_value(fragment, kEffectsMoveSpeed, kPieceSpeed);
    set_value(fragment, kEffectsGravity, kFragmentLift - random(kFragmentLiftDraw));
}

void throw_enemy_type_17_projectile(Frames& frames, Sprite& npc) {
    const Sprite& body = first_body(frames);
    Sprite& burst = spawn_at(frames, create_Randoms, body.get_image_point_x(0), body.get_image_point_y(0), kLayerSprites);
    set_value(burst, kRandomsType, kEmitterType);
    set_value(burst, kRandomsValue2, kExplosionRingEmitter);
    for (int i = 0; i < kFragments; ++i) spawn_enemy_type_17_fragment(frames, body, npc);
    Sprite& projectile = spawn_piece(frames, body, npc, kProjectileFrame);
    set_value(projectile, kEffectsVariable, 1);
    add_global(frames, kGlobalIdCounter, 1);
    set_value(projectile, kEffectsVariable6, global(frames, kGlobalIdCounter));
    const double reach = std::abs(projectile.exact_x - player_x(frames)) * kProjectileReach;
    set_value(projectile, kEffectsMoveDir, reach * value(npc, kNpcDirection));
    set_value(projectile, kEffectsMoveSpeed, kPieceSpeed);
    set_value(projectile, kEffectsGravity, kProjectileLift);
}

void spawn_enemy_type_17_catch_smoke(Frames& frames) {
    const Sprite& body = first_body(frames);
    for (int i = 0; i < kCatchPuffs; ++i) {
        Sprite& puff =
            spawn_at(frames, create_Effects, body.exact_x, top_of(body) + kCatchSmokeBelowTop, kLayerSprites);
        set_value(puff, kEffectsMoveSpeed, kCatchSmokeSpeed + random(kCatchSmokeSpeedDraw));
        set_value(puff, kEffectsMoveDir, global(frames, kGlobalCounter));
        puff.set_animation("Smoke 2");
        add_global(frames, kGlobalCounter, kCatchSmokeStep);
    }
}

bool in_catch_box(const FrameObject& bomb, const FrameObject& body) {
    const double top = body.get_box_edge(1);
    return bomb.exact_y <= top + kCatchBelow && bomb.exact_y >= top - kCatchAbove &&
           bomb.exact_x <= body.exact_x + kCatchAcross && bomb.exact_x >= body.exact_x - kCatchAcross;
}

void play_enemy_type_17_stun_sound(Frames& frames) {
    play_body_sound(frames, kStunSound, kStunRate, kStunVolume);
    each_body(frames, [](Sprite& b) { set_value(b, kHostShake, kStunShake); });
}

// The flyer it lets go: an NPC of the first area's type 6 whose "data"
// names the point it flies to, its health and maximum, and that it may
// seek a dormant body.
void release_enemy_type_17_type_6_npc(Frames& frames) {
    const Sprite& body = first_body(frames);
    Sprite& burst = spawn_at(frames, create_Randoms, body.exact_x, top_of(body) + kBurstBelowTop, kLayerSprites);
    set_value(burst, kRandomsType, kEmitterType);
    set_value(burst, kRandomsValue2, kExplosionRingEmitter);
    play_body_sound(frames, kReleaseSound, kReleaseSoundRate, kReleaseSoundVolume);
    play_body_sound(frames, kReleaseCry, kReleaseCryRate, kReleaseCryVolume);
    shake_camera(frames, kReleaseShake);
    Sprite& flyer = spawn_at(frames, create_NPC, body.exact_x, top_of(body) + kFlyerBelowTop, kLayerSprites);
    set_value(flyer, kNpcType, kBlockrockFlyer);
    const double y = body.exact_y - kFlyerRise - random(kFlyerRiseDraw);
    const double x = body.exact_x - kFlyerSpread + random(kFlyerSpreadDraw);
    set_string(flyer, kNpcStrData, number_to_string(x) + "," + number_to_string(y) + "," + kFlyerHealth + kFlyerRest);
}

}  // namespace isi_type17_attacks_cpp

void isi_type17::play_body_sound(Frames& frames, double sample, double rate, double volume) {
    using namespace isi_type17_attacks_cpp;
    call_play_sound_all_npc_object167(frames, sample, rate, first_body(frames).exact_x, volume);
}

void isi_type17::update_enemy_type_17_stomp(Frames& frames, Sprite& npc) {
    using namespace isi_type17_attacks_cpp;
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) == kStompStart; },
                 [&] { each_body(frames, [](Sprite& b) { restart_animation(b, "Shake"); }); });
    bodies_where(frames, [](const Sprite& b) { return b.get_frame() == kStompHoldFrame; },
                 [&] { hold_on(frames, kStompHoldFrame); });
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) < kImpactAt; }, [&] {
        if (every(frames, LevelTimer::kType17StompDebris, 0.1)) spawn_debris(frames, kQuietDebris);
    });
    bodies_where(frames, [](const Sprite& b) { return clock_in(b, kImpactAt, kImpactTo); }, [&] {
        each_body(frames, [](Sprite& b) { set_value(b, kHostModeClock, kImpactTo); });
        run_from(frames, kLoopFirstFrame);
        play_body_sound(frames, kImpactSound, kImpactRate, kImpactVolume);
        spawn_enemy_type_17_stomp_waves(frames);
    });
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) >= kImpactAt && b.get_frame() == kLoopLastFrame; },
                 [&] { run_from(frames, kLoopFirstFrame); });
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) >= kImpactAt; }, [&] {
        if (every(frames, LevelTimer::kType17StompDebrisLoud, 0.07)) spawn_debris(frames, kLoudDebris);
    });
    bodies_where(frames, [](const Sprite& b) { return clock_in(b, kRecoverAt, kRecoverTo); }, [&] {
        run_from(frames, kRecoverFrame);
        each_body(frames, [](Sprite& b) { set_value(b, kHostModeClock, kRecoverTo); });
    });
    each_body(frames, [](Sprite& b) { add_value(b, kHostModeClock, sixtieths()); });
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) >= kStompEnd; }, [&] { end_attack(frames, npc); });
}

void isi_type17::update_enemy_type_17_throw(Frames& frames, Sprite& npc) {
    using namespace isi_type17_attacks_cpp;
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) == kThrowStart; }, [&] {
        each_body(frames, [](Sprite& b) { restart_animation(b, "Shoot"); });
        spawn_warning_marker(frames, npc);
    });
    bodies_where(frames, [](const Sprite& b) { return b.get_frame() == kThrowHoldFrame; },
                 [&] { hold_on(frames, kThrowHoldFrame); });
    bodies_where(frames, [](const Sprite& b) { return clock_in(b, kBlastAt, kBlastTo); }, [&] {
        call_spawn_explosion_all_npc_object167(frames, npc.exact_x, npc.exact_y - kBlastAbove);
        each_body(frames, [](Sprite& b) { set_value(b, kHostModeClock, kBlastTo); });
    });
    bodies_where(frames, [](const Sprite& b) { return clock_in(b, kReleaseAt, kReleaseTo); }, [&] {
        each_body(frames, [](Sprite& b) { set_value(b, kHostModeClock, kReleaseTo); });
        run_from(frames, kReleaseFrame);
        play_body_sound(frames, kThrowSound, kThrowRate, kThrowVolume);
        throw_enemy_type_17_projectile(frames, npc);
    });
    each_body(frames, [](Sprite& b) { add_value(b, kHostModeClock, sixtieths()); });
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) >= kThrowEnd; }, [&] { end_attack(frames, npc); });
}

// Only a body in its throw's windup catches, and only the bombs within
// reach of the body each is paired with; with no body in the windup
// nothing is caught.
void isi_type17::catch_explosive_by_enemy_type_17(Frames& frames, Sprite& npc) {
    using namespace isi_type17_attacks_cpp;
    const auto windup = [](const Sprite& b) {
        return mode_of(b) == kHostAttacking && value(b, kHostNextAttack) == 0 && clock_of(b) >= kThrowStart &&
               b.get_frame() >= kWindupFrame && clock_of(b) < kWindupEnd;
    };
    bodies_where(frames, windup, [&] {
        ObjectList& bodies = frames.list(kObject167List);
        select_where(frames, kChargeList, value_equals(kBombSpriteLook, kCatchableLook), [&] {
            narrow(frames, kChargeList, paired_with(bodies, in_catch_box), [&] {
                call_play_sound_all_object100_npc_object167(frames, kCatchSound, kCatchRate, first_body(frames).exact_x,
                                                            kCatchVolume);
                set_value(npc, kNpcMoving, 0);
                each_selected(frames.list(kChargeList), [](Sprite& bomb) { set_value(bomb, kBombSpriteBlowUp, 1); });
                set_value(npc, kNpcInvincible, 1);
                set_value(npc, kNpcStompable, 0);
                set_global(frames, kGlobalCounter, kCatchSmokeFirst);
                each_body(frames, [](Sprite& b) {
                    enter_mode(b, kHostStunned, kHostStunClockStart);
                    restart_animation(b, "Idle");
                });
                spawn_enemy_type_17_catch_smoke(frames);
            });
        });
    });
}

// Its own projectile, sent back, stuns it at the stun's end, whatever its
// mode: another enemy's projectile and the fragments do not.
void isi_type17::stun_enemy_type_17_by_own_projectile(Frames& frames, Sprite& npc) {
    using namespace isi_type17_attacks_cpp;
    const auto own_sent_back = [&](const Sprite& e) {
        return value(e, kEffectsVariable3) == value(npc, kNpcId) && value(e, kEffectsType) == kThrownPieceEffect &&
               value(e, kEffectsVariable) == 1 && value(e, kEffectsVariable2) == 1;
    };
    narrow(frames, kEffectsList, own_sent_back, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& e) { e.destroy(); });
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcInvincible, 1);
        set_value(npc, kNpcStompable, 0);
        each_body(frames, [](Sprite& b) { enter_mode(b, kHostStunned, kStunEnd); });
    });
}

void isi_type17::update_enemy_type_17_stun(Frames& frames, Sprite& npc) {
    using namespace isi_type17_attacks_cpp;
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) < kStunShakeFrom; },
                 [&] { hold_on(frames, kStunFirstFrame); });
    bodies_where(frames,
                 [](const Sprite& b) { return clock_of(b) >= kStunShakeFrom && b.get_frame() == kStunFirstFrame; },
                 [&] { run_from(frames, kStunSecondFrame); });
    if (every(frames, LevelTimer::kType17StunSmoke, 0.1)) {
        const Spot at = spot_on_body(first_body(frames));
        Sprite& smoke = spawn_at(frames, create_Effects, at.x, at.y, kLayerSprites);
        smoke.set_animation("Smoke 1");
        set_value(smoke, kEffectsMoveDir, -90);
        set_value(smoke, kEffectsMoveSpeed, kStunSmokeSpeed);
        scale_by(smoke, kStunSmokeScale);
        bodies_where(frames, [](const Sprite& b) { return clock_of(b) >= kStunShakeFrom; },
                     [&] { play_enemy_type_17_stun_sound(frames); });
    }
    each_body(frames, [](Sprite& b) { add_value(b, kHostModeClock, sixtieths()); });
    bodies_where(frames, [](const Sprite& b) { return clock_of(b) >= kStunEnd; }, [&] {
        each_body(frames, [](Sprite& b) {
            enter_mode(b, kHostDormant, 0);
            set_value(b, kHostTaken, 0);
            set_value(b, kHostCooldown, 0);
            restart_animation(b, "Default");
        });
        set_value(npc, kNpcStompable, 0);
        set_value(npc, kNpcInvincible, 0);
        set_value(npc, kNpcSpeed, value(npc, kNpcDirection) * kKnockBack);
        release_enemy_type_17_type_6_npc(frames);
    });
}
