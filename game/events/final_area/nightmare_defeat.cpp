// The end of a dream: every dream set ends by putting the shadow sprite into
// its defeat. The shots and shock waves are cleared, the nightmare freezes
// in its set's pose, flashes, shakes and bursts into blue puffs, and after
// 5 seconds the sprite, the host and the flyer's chain go and the stalks
// are asked for their next stage. Only the crawler's end takes control from
// the player.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/events/final_area/nightmare_host.h"

namespace nightmare_defeat_cpp {

// The clock runs in seconds: flashes and puffs from 2, a rumble from 2.75,
// the end at 5. The crawler's end starts at 2.
constexpr double kFlashesFrom = 2;
constexpr double kRumbleFrom = 2.75;
constexpr double kOver = 5;
constexpr double kPuffPeriod = 0.01;

constexpr int kFlashSound = 55;
constexpr int kRumbleSound = 34;
constexpr int kBurstSound = 30;
constexpr int kPuffSpread = 128;
constexpr int kPuffHalfSpread = 64;
constexpr int kPuffRise = 120;
constexpr float kPuffAnimationSpeed = 25;
constexpr double kPuffSpeed = 1500;
constexpr int kPuffSpeedSpread = 500;

constexpr const char* kFirstFlash =
    "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,60,Opacity,60,#SubOpacity,60,Filter,255";
constexpr const char* kLastFlash = "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,80,Opacity,80,#SubOpacity,40";
constexpr const char* kBurst = "AnimFrame,7,Width*,0.4,Height*,0.4,#Resize,500,#SubOpacity,400,#Opacity,800,Filter,0";
constexpr const char* kFloorFlash = "AnimFrame,12,#Life,1,#Death,5,Filter,0";
constexpr double kFloorFlashY = 1360;

auto clock_from(double seconds) {
    return [seconds](const FrameObject& s) { return dream_clock(s) >= seconds; };
}

void flash_view(Frames& frames, const char* parameters) {
    const FrameObject& reference = reference_object(frames);
    call_spawn_effects_all_npc_object221(frames, kCollisionsLayerName, reference.get_x(), reference.get_y(),
                                         parameters);
}

// The crawler's end skips its first 2 seconds and takes control from the
// player, leaving the player's animation free.
void freeze_player_for_crawler_defeat(Frames& frames) {
    on_shadows(frames, [](const FrameObject& s) { return dream_clock(s) < kFlashesFrom; }, [&] {
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221Clock, kFlashesFrom); });
        call_reset_player_state_all_npc_object221(frames);
        call_freeze_player_all_npc_object221(frames);
        call_update_music_all_npc_object221(frames, 0, 1, 0.5, 0);
        set_value(player_controller(frames), kMotherAniLock, 0);
    });
}

void hold_defeat_pose(Frames& frames, Sprite& npc) {
    const double set = working(frames).number(kNightmareSet);
    if (set == kWalkerDream) each_shadow(frames, [](Sprite& s) { hold_at(s, "Attack", 6); });
    if (set == kFlyerDream) each_shadow(frames, [](Sprite& s) { hold_at(s, "Fly Charge", 1); });
    if (set == kTriDream) each_shadow(frames, [](Sprite& s) { hold_at(s, "Tri Front", 4); });
    if (set == kCrawlerDream) {
        each_shadow(frames, [](Sprite& s) { s.force_frame(1); });
        set_value(npc, kNpcMoving, 0);
        freeze_player_for_crawler_defeat(frames);
    }
}

// The y offset is drawn before the x offset, then the speed.
void spawn_defeat_puff(Frames& frames) {
    const Sprite& shadow = shadow_sprite(frames);
    const double y = shadow.get_y() - random(kPuffRise);
    const double x = shadow.get_x() - kPuffHalfSpread + random(kPuffSpread);
    Sprite& puff = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    puff.set_animation("Blue Puff");
    puff.set_animation_speed(kPuffAnimationSpeed);
    set_value(puff, kEffectsMoveSpeed, kPuffSpeed + random(kPuffSpeedSpread));
    set_value(puff, kEffectsMoveDir, -90);
    tint_with(puff, Color{0, 0, 0, 0});
}

void update_defeat_flashes(Frames& frames) {
    if (once(frames, LevelMarker::kDreamEndFlash, true)) {
        flash_view(frames, kFirstFlash);
        call_play_sound_all_npc_object221(frames, kFlashSound, 0.55, 0, -4);
    }
    on_shadows(frames, clock_from(kRumbleFrom), [&] {
        if (once(frames, LevelMarker::kDreamEndRumble, true)) {
            call_play_sound_all_npc_object221(frames, kRumbleSound, 0.65, 0, -6);
        }
    });
    if (every(frames, LevelTimer::kDreamEndPuffs, kPuffPeriod)) {
        spawn_defeat_puff(frames);
        spawn_defeat_puff(frames);
        shake_camera(frames, 8, 8);
        each_shadow(frames, [](Sprite& s) { set_value(s, kObject221AfterimageKind, 1); });
    }
}

void destroy_nightmare_chain(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (value(o, kObject162Kind) == kObject162KindNightmareChain) o.destroy();
    });
}

void end_nightmare(Frames& frames, Sprite& npc) {
    call_play_sound_all_npc_object221(frames, kBurstSound, 0.5, 0, -6);
    flash_view(frames, kLastFlash);
    call_spawn_effects_all_npc_object221(frames, kFrontLayerName, npc.get_x(), box_centre_y(shadow_sprite(frames)),
                                         kBurst);
    call_spawn_effects_all_npc_object221(frames, kBackLayerName, global(frames, kGlobalPlayWidth) * 0.5,
                                         kFloorFlashY, kFloorFlash);
    working(frames).insert(kChangeDream, 0);
    each_shadow(frames, [](Sprite& s) { s.destroy(); });
    npc.destroy();
    destroy_nightmare_chain(frames);
}

}  // namespace nightmare_defeat_cpp

void clear_dream_shots(Frames& frames) {
    each_instance(frames, kRandomsList, [](Sprite& r) {
        if (value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kShockWaveEmitter) r.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kRedShotEffect) set_value(e, kEffectsVariable9, 1);
    });
}

void update_nightmare_defeat(Frames& frames, Sprite& npc) {
    using namespace nightmare_defeat_cpp;
    clear_dream_shots(frames);
    hold_defeat_pose(frames, npc);
    on_shadows(frames, clock_from(kFlashesFrom), [&] { update_defeat_flashes(frames); });
    on_shadows(frames, clock_from(kOver), [&] { end_nightmare(frames, npc); });
}
