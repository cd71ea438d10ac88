// The end of the carver fight: the freeze, the end scene and its music,
// the companion handed to its actor; while the scene plays the machine
// sinks with its hands stopping, then rises, shakes and blows up, and its
// parts go.
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/enemies/enemies.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_end_cpp {

constexpr double kEndScene = 2;
// The player walks toward this x once the scene lets go.
constexpr double kEndWalkTo = 3000;
constexpr double kEndStarted = 21;
constexpr double kCompanionHandedOver = 22;
// The companion's actor runs off to this x at this speed.
constexpr double kActorRunTo = 2872;
constexpr double kActorRunSpeed = 450;
constexpr double kActorRunTime = 200;


void end_fight(Frames& frames, const Store& w) {
    each_instance(frames, kElroList, [](Sprite& elro) { restart_animation(elro, "Default"); });
    progress(frames).set(kElroWeapon, 0);
    progress(frames).set(kElroMode, 1);
    take_control(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, kStateWalk);
    set_value(player, kMotherMove3, kEndWalkTo);
    w.set(kBladeSpeed, 0);
    call_start_cutscene(frames, kEndScene);
    call_update_music(frames, 0, 1, 2, 0);
    w.set(kShoves, kEndStarted);
    w.set(kAdd, 0);
    set_string(reference_object(frames), kReferenceStrSongRequest, "");
    set_value(player_sprite(frames), kRobinIdle, 0);
}

// The scene's actor takes the companion's sprite and runs off; the actors
// stand where the companions stood, and the companions go.
void hand_companion_to_actor(Frames& frames) {
    const ObjectList& elros = frames.list(kElroList);
    int k = 0;
    each_instance_where(frames, kDemoList, is_carver_companion_actor, [&](Sprite& actor) {
        set_value(actor, kDemoUid, nth_instance_round(elros, k++)->get_fixed_value());
        set_string(actor, kDemoStrAnimation, "Run");
        set_value(actor, kDemoNextAnim, 0);
        set_value(actor, kDemoAnimStart, 0);
        set_value(actor, kDemoDirection, sign_of(kActorRunTo - actor.exact_x));
        set_value(actor, kDemoMoveX, kActorRunTo);
        set_value(actor, kDemoSpeedX, kActorRunSpeed);
        set_value(actor, kDemoMoveTime, kActorRunTime);
    });
    std::vector<Sprite*> companions;
    each_instance_where(frames, kNpcList, is_carver_companion, [&](Sprite& npc) { companions.push_back(&npc); });
    if (companions.empty()) return;
    std::size_t n = 0;
    each_instance(frames, kDemoList,
                  [&](Sprite& actor) { actor.set_x(companions[n++ % companions.size()]->exact_x); });
    for (Sprite* npc : companions) npc->destroy();
}

// ---------------------------------------------------------------------------
// The sinking, from the scene's clock at 300.

constexpr double kSinkFrom = 350;
constexpr double kSinkUntil = 440;
constexpr double kSinkRate = 1.5;
constexpr double kTiltFrom = 300;
constexpr double kTiltRate = 0.35;
constexpr int kBladeChannel = 2;

// A value losing itself times the tick, toward 0.
void fade_value(Sprite& part, int k, double rate = 1) { add_value(part, k, -value(part, k) * rate * frame_delta); }

// The hands stop and draw in. Their step takes "butts2" away on every tick
// a hand exists, so the main body's reaction to it serves a machine
// without hands.
void stop_hands(Frames& frames, const Store& w) {
    const bool hands = select_each_where(frames, kPartList, is_carver_hand, [](Sprite& hand) {
        for (int k : {kCarverPartTilt, kCarverPartLateTilt, kCarverPartHeading, kCarverPartSpin}) set_value(hand, k, 0);
        fade_value(hand, kCarverHandReach);
    });
    if (hands) w.remove(kButts2);
}

void sink_body(Frames& frames, const Store& w, Sprite& body) {
    const double clock = w.number(kCutscene);
    if (clock >= kSinkFrom && clock < kSinkUntil) {
        body.set_y(body.exact_y + (clock - kSinkFrom) * frame_delta * kSinkRate);
        set_value(body, kCarverPartAtY, body.exact_y);
    }
    if (clock < kSinkUntil) {
        add_value(body, kCarverPartTilt, (clock - kTiltFrom) * frame_delta * kTiltRate);
        for (int k : {kCarverPartHeading, kCarverPartLateTilt, kCarverPartSpin}) fade_value(body, k);
    }
}

// "butts2" at the main body: its tilt gone, the blades' channel silent.
void settle_body_on_cue(Frames& frames, const Store& w) {
    if (!w.has(kButts2)) return;
    each_selected(frames.list(kPartList), [](Sprite& body) { set_value(body, kCarverPartTilt, 0); });
    w.remove(kButts2);
    AudioManager::pause_channel(kBladeChannel);
}

// ---------------------------------------------------------------------------
// The blast, from the scene's clock at 835: the body rises fast, slows,
// jumps, then trembles in place while the explosions go off round it.

constexpr double kRiseFastUntil = 840;
constexpr double kRiseSlowUntil = 870;
constexpr double kJumpUntil = 875;
constexpr double kBlastUntil = 1000;
constexpr double kTrembleX = 3394;
constexpr int kTrembleSpread = 25;
constexpr double kFallenTileY = 2158;
constexpr int kExplosionChannel = 4;
// Where the sword lies once the machine is gone.
constexpr double kSwordRestX = 3250;
constexpr double kSwordRestY = 2784;
constexpr float kSwordRestAngle = 135;

double rise_speed(double clock) {
    if (clock < kRiseFastUntil) return 800;
    if (clock < kRiseSlowUntil) return 200;
    if (clock < kJumpUntil) return 1000;
    return 60;
}

void raise_body(Frames& frames, const Store& w) {
    const double clock = w.number(kCutscene);
    each_selected(frames.list(kPartList), [&](Sprite& body) {
        fade_value(body, kCarverPartTilt, 2);
        if (clock >= kJumpUntil) body.set_x(kTrembleX - random(kTrembleSpread));
        body.set_y(body.exact_y - rise_speed(clock) * frame_delta);
        set_value(body, kCarverPartAtY, body.exact_y);
    });
    if (!w.has(kButts3)) return;
    auto fallen = [](const FrameObject& tile) {
        return layer_index_of(tile) == kLayerOverlay && tile.exact_y >= kFallenTileY;
    };
    if (select_each_where<FrameObject>(frames, kTileList, fallen, [](FrameObject& tile) { tile.destroy(); })) {
        w.remove(kButts3);
    }
}

// Smoke and explosions over the machine's place (each y drawn before its
// x; the speed and direction before both), and the machine glowing red.
void blow_up(Frames& frames) {
    const double flash_y = 2606 + random(65);
    call_spawn_effects(frames, kSpritesLayerName, 3348 + random(129), flash_y,
                       "AnimFrame,12,Back,Width*,0.5,Height*,0.5,#SubOpacity,1500");
    for (const char* look : {"Animation,Smoke 2,Back,#MoveDir,", "Animation,Explosion 2,Back,#MoveDir,"}) {
        const int speed = 200 + random(700);
        const int direction = random(360);
        const double y = 2606 + random(65);
        const double x = 3380 + random(65);
        call_spawn_effects(frames, kSpritesLayerName, x, y,
                           look + int_to_string(direction) + ",#MoveSpeed," + int_to_string(speed));
    }
    each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, kHurtRed); });
}

void boom(Frames& frames) {
    play_on_channel(frames, kBladeChannel, 88, 0.8, -4);
    play_on_channel(frames, kExplosionChannel, 132, 1.4, -7);
}

// "butts4": the machine gone; the sword left lying where it stood.
void clear_machine(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) { part.destroy(); });
    each_instance(frames, kEffectsList, [&](Sprite& sword) {
        if (value(sword, kEffectsType) != kCarverSwordEffect) return;
        sword.set_position(kSwordRestX, kSwordRestY);
        sword.set_angle(kSwordRestAngle);
        set_global(frames, kGlobalCounter, 1);
    });
}

}  // namespace carver_end_cpp

void run_carver_fight_end(Frames& frames) {
    using namespace carver_end_cpp;
    const Store w = working(frames);
    if (w.number(kShoves) == kCarverEndShoves) end_fight(frames, w);
    if (w.has(kButts)) {
        w.remove(kButts);
        w.set(kShoves, kCompanionHandedOver);
        hand_companion_to_actor(frames);
    }
}

void run_carver_end_scene_sink(Frames& frames) {
    using namespace carver_end_cpp;
    const Store w = working(frames);
    stop_hands(frames, w);
    select_where(frames, kPartList, is_carver_main_body, [&] {
        each_selected(frames.list(kPartList), [&](Sprite& body) { sink_body(frames, w, body); });
        settle_body_on_cue(frames, w);
    });
}

void run_carver_end_scene_blast(Frames& frames) {
    using namespace carver_end_cpp;
    const Store w = working(frames);
    select_where(frames, kPartList, is_carver_main_body, [&] { raise_body(frames, w); });
    const double clock = w.number(kCutscene);
    const bool blasting = clock >= kRiseSlowUntil && clock < kBlastUntil;
    if (blasting && every(frames, LevelTimer::kCarverBlastEffects, 0.09)) blow_up(frames);
    if (blasting && sound_effects_on(frames) && every(frames, LevelTimer::kCarverBlastSounds, 0.1)) boom(frames);
    if (w.has(kButts4)) clear_machine(frames);
}
