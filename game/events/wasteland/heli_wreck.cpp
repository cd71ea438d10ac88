// The helicopter's defeat in its second encounter: the hit body worn down
// ends the battle, the player is frozen, a flash covers the room, the
// beams, the bombs and the arena walls go, the helicopter shakes and bursts
// while the room's scene has not raised its clock to 955, and the room's
// scene group is switched on with the player's walk.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/heli_fight.h"

namespace heli_wreck_cpp {

using namespace heli;

constexpr double kDefeatShake = 40;
constexpr double kFlashOpacity = 150;
constexpr double kFlashSubOpacity = 800;
// The pilot's pose in the wreck.
constexpr const char* kWreckedPose = "Heli Sit3";
constexpr double kWreckedFrame = 3;
// Bombs still about in the wreck's first 5 units go.
constexpr double kBombCleanUntil = 5;
// An explosion every 8 units in a 300-pixel square round the body while
// the scene's clock is below 955.
constexpr double kExplosionEvery = 8;
constexpr int kSpread = 300;
constexpr double kSpreadHalf = 150;
constexpr double kSceneClockEnd = 955;
constexpr double kDebrisSpeed = 700;
constexpr double kDebrisDirection = 180;
// The scene's start: the player walks to x 7728 and the story moves on.
constexpr double kSceneStartUntil = 105;
constexpr double kWalkTo = 7728;
constexpr double kStoryAfterWreck = 5;

constexpr Color kWhite = Color::white();

void start_helicopter_wreck(Frames& frames) {
    const Sprite& view = reference_object(frames);
    Sprite& flash = spawn_at(frames, create_Effects, view.exact_x, view.exact_y, kLayerHud);
    flash.force_frame(kEffectsWhiteFrame);
    set_value(flash, kEffectsOpacity, kFlashOpacity);
    set_value(flash, kEffectsSubOpacity, kFlashSubOpacity);
    set_width(flash, global(frames, kGlobalViewWidth));
    set_height(flash, global(frames, kGlobalViewHeight));
    set_value(flash, kEffectsType, kEffectViewOverlay);
    flash.move_to_back();
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kHeliBeamEffect) e.destroy();
    });
    each_instance(frames, kDemoList, [](Sprite& pilot) {
        if (value(pilot, kDemoId) != kPilotActor) return;
        set_string(pilot, kDemoStrAnimation, kWreckedPose);
        set_value(pilot, kDemoNextAnim, 0);
        for (int k : {kDemoForceFrame, kDemoForceFrame2, kDemoAnimStart, kDemoAnimEnd}) set_value(pilot, k, kWreckedFrame);
    });
    each_instance(frames, kSolidBlockList, [](Sprite& wall) {
        if (wall.exact_y >= 0) wall.destroy();
    });
}

void destroy_bomb_and_partner(Frames& frames, Sprite& bomb) {
    const double id = value(bomb, kNpcId);
    const auto partner = [id](const FrameObject& p) { return value(p, kBombSpriteOwner) == id; };
    if (first_instance_where(frames, kChargeList, partner) == nullptr) return;
    bomb.destroy();
    each_instance(frames, kChargeList, [&](Sprite& p) {
        if (partner(p)) p.destroy();
    });
}

bool scene_clock_running(Frames& frames) {
    return value(reference_object(frames), kReferenceSceneClock) < kSceneClockEnd;
}

}  // namespace heli_wreck_cpp

namespace heli {

void check_helicopter_defeat(Frames& frames) {
    using namespace heli_wreck_cpp;
    if (first_instance_where(frames, kNpcList, [](const Sprite& npc) {
            return value(npc, kNpcType) == kHeliHitBody && value(npc, kNpcHealth) <= 0;
        }) == nullptr) {
        return;
    }
    Store w = working(frames);
    w.set(kHeliMode, kWreck);
    for (StoreKey k : {kHeliMode2, kHeliMode3, kHeliMode4}) w.set(k, 0);
    call_update_music_all_npc(frames, 0, 1, 1, 0);
    call_play_sound_all_npc(frames, 26, 0.6, 0, -3);
    call_play_sound_all_npc(frames, 32, 0.6, 0, -6);
    shake_camera(frames, kDefeatShake);
    call_routine<kNpcList>(frames, kResetObject88StatesAll);
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, -1);
    set_value(player, kMotherCutscene, kInCutscene);
    Sprite& sprite = player_sprite(frames);
    restart_animation(sprite, "Idle");
    set_value(sprite, kRobinIdle, 0);
    start_helicopter_wreck(frames);
}

void run_helicopter_wreck(Frames& frames) {
    using namespace heli_wreck_cpp;
    Store w = working(frames);
    if (w.number(kHeliMode2) < kBombCleanUntil) {
        each_instance_counted(frames, kNpcList, [&](Sprite& npc) {
            if (value(npc, kNpcType) == kThrownExplosive) destroy_bomb_and_partner(frames, npc);
        });
    }
    Sprite* body = first_body(frames);
    if (body != nullptr && w.number(kHeliMode4) >= kExplosionEvery && scene_clock_running(frames)) {
        w.subtract(kHeliMode4, kExplosionEvery);
        call_play_sound_all_object69(frames, 54, 1.2, 0, -23);
        const double r1 = random(kSpread);
        const double r2 = random(kSpread);
        Sprite& blast = spawn_at(frames, create_Effects, body->exact_x + kSpreadHalf - r2,
                                 body->exact_y + kSpreadHalf - r1, kLayerFront);
        blast.set_animation("Explosion 2");
        set_value(blast, kEffectsMoveDir, kDebrisDirection);
        set_value(blast, kEffectsMoveSpeed, kDebrisSpeed);
    }
    if (body != nullptr && scene_clock_running(frames)) {
        each_instance(frames, kPartList, [](Sprite& part) {
            if (!is_body(part)) return;
            tint_with(part, kWhite);
            set_value(part, kPartTilt, random(3) - 1);
        });
    }
}

void start_helicopter_defeat_scene(Frames& frames) {
    using namespace heli_wreck_cpp;
    Store w = working(frames);
    if (w.number(kHeliMode2) >= kSceneStartUntil || flag(frames, LevelFlag::kRoomScenes)) return;
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, kStateWalk);
    set_value(player, kMotherMove3, kWalkTo);
    w.set(kEvent, kStoryAfterWreck);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    set_value(reference_object(frames), kReferenceRoomScene, 1);
}

}  // namespace heli
