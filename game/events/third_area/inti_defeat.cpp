// The Inti fight's defeat: its clock "inti_death" (60 units a second) and
// the knock-down. The arena's loose parts fly off as smoking debris, the
// boss flickers red among explosions, and at 180 it recovers into its
// second phase; the clock then rests at 500 until the story has the second
// phase won, when the final sequence runs on from it.
#include <cmath>
#include <string>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_defeat_cpp {

using namespace inti;

// The clock's stages: the start, the flicker and explosions from 80, the
// debris gone past 100, the second phase's start at 180 (the clock then
// set to 200), the rest at 500 from 260; the final sequence's flicker from
// 600 to 900, its smoke from 800 and the controller's flight from 1300.
constexpr double kDefeatStart = 1;
constexpr double kFlickerFrom = 80;
constexpr double kDebrisGone = 100;
constexpr double kSecondPhaseStart = 180;
constexpr double kSecondPhaseClock = 200;
constexpr double kRestFrom = 260;
constexpr double kRest = 500;
constexpr double kFinalFlickerFrom = 600;
constexpr double kFinalSmokeFrom = 800;
constexpr double kFinalFlickerUntil = 900;
constexpr double kFlightFrom = 1300;

constexpr Color kRed{255, 0, 0, 255};
constexpr double kSlowMotion = 50;
// Parts of kinds 1 to 3 and the hub's arms, the body part and the carrier
// stay; every other part of a kind above 3 becomes debris.
constexpr double kLastFixedKind = 3;
constexpr double kDebrisStartFall = 800;
// The debris of the small cogs, cogs and cog markers flies toward the
// arena's middle at 600 to 1199 pixels a second and falls by 600 to 1000.
constexpr double kFlyBase = 600;
constexpr int kFlySpan = 600;
constexpr double kFallBase = 600;
constexpr int kFallSpan = 401;
// A former gunner spins 200 degrees a second per unit of its kind.
constexpr double kGunnerSpin = -200;
// The second phase's pieces fly out at 45, 135, 225 and 315 degrees from
// 96 pixels under the carrier, which then shows frame 13; the body part
// droops at 58 and shows frame 14.
constexpr double kFirstPieceAngle = 45;
constexpr double kPieceAngleStep = 90;
constexpr int kPieces = 4;
constexpr double kPieceDrop = 96;
constexpr int kDamagedCarrierFrame = 13;
constexpr int kDamagedBodyFrame = 14;
constexpr double kDroopedReach = 58;
constexpr double kGlowStrength = 64;
// The debris smoke within 16 pixels of the piece.
constexpr int kPuffSpan = 33;
constexpr double kPuffOffset = 16;
// The rumble: sound 27 on the loop channel, high, at -9 dB.
constexpr int kRumbleSound = 27;
constexpr double kRumbleRatio = 1.4;
constexpr double kRumbleDb = -9;
constexpr int kLitTileFrame = 2;

bool is_debris(const FrameObject& part) { return value(part, kPartKind) < 0; }
bool is_former_gunner(const FrameObject& part) {
    return value(part, kPartKind) == -kIntiLeftPost || value(part, kPartKind) == -kIntiRightPost;
}
bool breaks_off(const FrameObject& part) {
    const double kind = value(part, kPartKind);
    return kind > kLastFixedKind && kind != kIntiLeftArm && kind != kIntiRightArm && kind != kIntiHitPart &&
           kind != kIntiHub;
}
// The debris of the small cogs, the cogs and the cog markers.
bool is_cog_debris(const FrameObject& part) {
    const double kind = value(part, kPartKind);
    return kind >= -kIntiRightLeg && kind <= -kIntiLeftSmallCog;
}
bool is_former_marker(const FrameObject& part) {
    return value(part, kPartKind) == -kIntiLeftLeg || value(part, kPartKind) == -kIntiRightLeg;
}

void launch_debris(Frames& frames) {
    each_part_where(frames, is_former_gunner, [&](Sprite& g) {
        set_value(g, kIntiDebrisFall, kGunnerSpin * value(g, kPartKind));
        call_spawn_randoms_all_object69(frames, kCollisionsLayerName, g.exact_x, g.exact_y,
                                        "#Type,5,#Value2,1,#Value3,90,#Value4,500,#Value5,512");
    });
    select_where(frames, kPartList, is_cog_debris, [&] {
        ObjectList& pieces = frames.list(kPartList);
        each_selected(pieces, [](Sprite& p) {
            set_value(p, kIntiDebrisSpeedX, sign_of(kArenaMiddle - p.exact_x) * (kFlyBase + random(kFlySpan)));
        });
        each_selected(pieces, [](Sprite& p) { set_value(p, kIntiDebrisFall, kFallBase + random(kFallSpan)); });
        each_selected(pieces, [&](Sprite& p) {
            if (!is_former_marker(p)) return;
            const double side = sign_of(kArenaMiddle - p.exact_x);
            call_spawn_randoms_all_object69(
                frames, kCollisionsLayerName, p.exact_x, p.exact_y,
                "#Type,5,#Value2,1,#Value3," + number_to_string((side + 1) * 90) + ",#Value4,250,#Value5,256");
        });
    });
}

void start_defeat(Frames& frames) {
    flash_white(frames);
    call_play_sound(frames, 54, 0.5, 0, -8);
    call_play_sound(frames, 27, 0.4, 0, -8);
    set_global(frames, kGlobalSlowMotion, kSlowMotion);
    shake_camera(frames, 35, 25);
    tint_parts_and_controllers(frames, Color::white());
    Store w = working(frames);
    w.insert(kNoPower, 0);
    each_part_where(frames, breaks_off, [&](Sprite& p) {
        set_value(p, kPartKind, -value(p, kPartKind));
        w.set(kIntiHurt, 0);
        set_value(p, kIntiDebrisSpeedX, 0);
        set_value(p, kIntiDebrisSpeedY, 0);
        set_value(p, kIntiDebrisFall, kDebrisStartFall);
        p.set_layer(kLayerCollisions);
    });
    each_instance(frames, kTileList, [](Sprite& t) {
        if (t.is_animation("5") && t.get_frame() == kLitTileFrame) t.force_frame(1);
    });
    each_part_where(frames, part_of_kind(kIntiDrum), [](Sprite& p) {
        set_value(p, kIntiDrumCharge, 0);
        set_value(p, kIntiDrumArmed, 0);
    });
    launch_debris(frames);
    destroy_arena_leftovers(frames);
}

void fly_debris(Frames& frames) {
    select_where(frames, kPartList, is_debris, [&] {
        ObjectList& debris = frames.list(kPartList);
        each_selected(debris, [](Sprite& p) {
            p.set_position(p.exact_x + value(p, kIntiDebrisSpeedX) * frame_delta,
                           p.exact_y + value(p, kIntiDebrisSpeedY) * frame_delta);
            add_value(p, kIntiDebrisSpeedY, value(p, kIntiDebrisFall) * frame_delta);
        });
        if (every(frames, LevelTimer::kIntiDebrisSmoke, 0.2)) {
            each_selected(debris, [&](Sprite& p) {
                const double y = p.exact_y - kPuffOffset + random(kPuffSpan);
                const double x = p.exact_x - kPuffOffset + random(kPuffSpan);
                call_spawn_effects_n_all_object69(frames, layer_index_of(p), x, y, "Animation,Smoke 2,Back");
            });
        }
        each_selected(debris, [](Sprite& p) {
            if (is_former_gunner(p))
                p.set_angle(static_cast<float>(p.get_angle() + value(p, kIntiDebrisFall) * frame_delta));
        });
        if (working(frames).number(kIntiDeath) > kDebrisGone) each_selected(debris, [](Sprite& p) { p.destroy(); });
    });
}

void start_second_phase(Frames& frames) {
    flash_white(frames);
    call_play_sound(frames, 27, 0.4, 0, -9);
    shake_camera(frames, 20, 15);
    tint_parts_and_controllers(frames, Color::white());
    Store w = working(frames);
    w.set(kIntiDeath, kSecondPhaseClock);
    w.set(kIntiShock, 0);
    w.set(kIntiMode, kSecondPhase);
    each_instance(frames, kBossControllerList,
                  [](Sprite& c) { set_value(c, kIntiControllerState, kIntiControllerDamaged); });
    each_instance(frames, kPartList, [](Sprite& p) {
        set_value(p, kIntiAngleTarget, 0);
        set_value(p, kIntiRadiusTarget, 0);
    });
    set_global(frames, kGlobalScratch3, kFirstPieceAngle);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) != kIntiHitEffect) return;
        e.set_visible(true);
        set_value(e, kEffectsVariable3, kGlowStrength);
    });
    if (Sprite* carrier = first_carrier(frames)) {
        for (int i = 0; i < kPieces; ++i) {
            call_spawn_randoms_all_object69(
                frames, kCollisionsLayerName, carrier->exact_x, carrier->exact_y + kPieceDrop,
                "#Type,5,#Value2,1,#Value3," + number_to_string(global(frames, kGlobalScratch3)) +
                    ",#Value4,1200,#Value5,512");
            add_global(frames, kGlobalScratch3, kPieceAngleStep);
            carrier->force_frame(kDamagedCarrierFrame);
        }
    }
    each_part_where(frames, is_body_part, [](Sprite& b) {
        set_value(b, kIntiRadiusTarget, kDroopedReach);
        b.force_frame(kDamagedBodyFrame);
    });
}

void flicker_and_explode(Frames& frames) {
    const double n = round_half_up(working(frames).number(kIntiDeath));
    if (std::fmod(n, 6) >= 3) tint_parts_and_controllers(frames, kRed);
    if (every(frames, LevelTimer::kIntiExplosions, 0.2)) {
        spawn_round_carrier(frames, call_spawn_effects_n_all_object69, "Animation,Explosion 3");
    }
    if (every(frames, LevelTimer::kIntiBlasts, 0.1)) {
        spawn_round_carrier(frames, call_spawn_effects_n_all_object69,
                            "Animation,Explosion 2,#MoveDir,-90,#MoveSpeed,150");
        shake_camera(frames, 3);
        play_on_loop_channel(frames, kRumbleSound, kRumbleRatio, kRumbleDb);
    }
}

}  // namespace inti_defeat_cpp

void update_inti_defeat(Frames& frames) {
    using namespace inti_defeat_cpp;
    Store w = working(frames);
    if (w.number(kIntiDeath) == kDefeatStart) start_defeat(frames);
    if (w.number(kIntiDeath) < kRest) w.add(kIntiDeath, sixtieths());
    fly_debris(frames);
    if (w.number(kIntiDeath) >= kRestFrom && w.number(kIntiDeath) < kRest) {
        w.set(kIntiDeath, kRest);
        w.set(kIntiSideBehave, 0);
        each_instance(frames, kBossControllerList,
                      [](Sprite& c) { set_value(c, kIntiControllerState, kIntiControllerSecondPhase); });
    }
    if (w.number(kIntiMode) == kSecondPhaseWon) {
        w.set(kIntiMode, kFinalSequence);
        start_inti_final_sequence(frames);
    }
    if (w.number(kIntiMode) == kFinalSequence) w.add(kIntiDeath, sixtieths());
    if (w.number(kIntiDeath) >= kFlightFrom) update_inti_controller_flight(frames);
    if (w.number(kIntiDeath) >= kFinalSmokeFrom) update_inti_final_smoke(frames);
    set_global(frames, kGlobalCounter, 0);
    if (w.number(kIntiDeath) >= kFlickerFrom && w.number(kIntiDeath) < kSecondPhaseClock) {
        set_global(frames, kGlobalCounter, 1);
        if (w.number(kIntiDeath) >= kSecondPhaseStart) start_second_phase(frames);
    }
    if (w.number(kIntiDeath) >= kFinalFlickerFrom && w.number(kIntiDeath) < kFinalFlickerUntil) {
        set_global(frames, kGlobalCounter, 1);
        shake_camera(frames, 8, 15);
        place_inti_final_scene(frames);
    }
    if (global(frames, kGlobalCounter) == 1) {
        tint_parts_and_controllers(frames, Color::white());
        flicker_and_explode(frames);
    }
}
