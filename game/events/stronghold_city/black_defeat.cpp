// The black boss's defeat: the flash, the sound and the music when its
// health runs out, the whole working store emptied but for "black_death";
// then the sprite falls in its slam pose until it meets the ground, the
// player is turned to it, the defeat scene starts and a scene actor plays
// the defeat where the boss landed.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object117.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/stronghold_city/black_fight.h"

namespace black_defeat_cpp {

constexpr double kDefeatPause = 40;
constexpr double kFallSpeed = 800;
constexpr int kFallFrame = 7;
constexpr double kLandingShake = 15;
// The defeat scene, and its option that keeps the player's scene state.
constexpr double kDefeatScene = 2;
constexpr double kKeepSceneState = 0;
// The player steps toward the boss after the landing.
constexpr double kPlayerStep = 20;
// A landed sprite is no lower than this.
constexpr double kLowestLanding = 848;
// Under this game switch the player's health is not refilled.
constexpr double kNoRefillDifficulty = 1;
constexpr double kFullHealth = 100;
// The defeat actor: its id and its animation's span.
constexpr double kDefeatActorId = 5;

// The effects of the fight that go with it.
constexpr double kFrownShotKind = 60;
constexpr double kClearedKinds[] = {kThrownDebrisEffect, kImpactPieceEffect, kFrownShotKind};

void kill_minions(Frames& frames) {
    narrow_each(frames, kNpcList, is_black_minion, [](Sprite& minion) {
        set_value(minion, kNpcHealth, 0);
        set_value(minion, kNpcDrop, 0);
    });
}

void place_defeat_actor(Frames& frames) {
    const Sprite& sprite = black_sprite(frames);
    Sprite& actor = spawn_at(frames, create_Demo, sprite.exact_x, sprite.exact_y, kLayerCollisions);
    set_value(actor, kDemoUid, sprite.get_fixed_value());
    set_value(actor, kDemoId, kDefeatActorId);
    set_string(actor, kDemoStrAnimation, "Defeat");
    set_value(actor, kDemoDirection, sign_of(sprite.get_scaled_width()));
    set_value(actor, kDemoStayGrounded, 1);
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoAnimStart, 1);
    set_value(actor, kDemoAnimEnd, 2);
}

}  // namespace black_defeat_cpp

void check_black_defeat(Frames& frames) {
    using namespace black_defeat_cpp;
    const auto beaten = [](const FrameObject& npc) { return is_black_boss(npc) && value(npc, kNpcHealth) <= 0; };
    narrow(frames, kNpcList, beaten, [&] {
        set_global(frames, kGlobalHitPause, kDefeatPause);
        call_play_sound_all_npc(frames, 78, 0.8, 0, 0);
        call_update_music_all_npc(frames, 0, 1, 2, 0);
        const Sprite& view = camera(frames);
        call_spawn_effects_all_npc(frames, kCollisionsLayerName,
                                   view.exact_x - static_cast<float>(view_width(frames) * 0.5),
                                   view.exact_y - static_cast<float>(view_height(frames) * 0.5),
                                   "AnimFrame,23,Width,1280,Height,720,Opacity,35,#Opacity,35,#Death,0.1,Filter,255");
        frames.working().clear();
        working(frames).insert(kBlackDeath, 0);
        clear_black_effects(frames);
    });
    if (working(frames).has(kBlackDeath)) kill_minions(frames);
}

void clear_black_effects(Frames& frames) {
    using namespace black_defeat_cpp;
    for (double kind : kClearedKinds) {
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (value(e, kEffectsType) == kind) e.destroy();
        });
    }
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsDamager) > 0) e.destroy();
    });
}

void run_black_defeat(Frames& frames) {
    using namespace black_defeat_cpp;
    kill_minions(frames);
    if (working(frames).number(kBlackDeath) != 0) return;
    each_black_sprite(frames, [](Sprite& s) {
        s.set_y(s.exact_y + kFallSpeed * frame_delta);
        s.set_animation("Slamdunk");
        s.force_frame(kFallFrame);
    });
    drop_black_boss(frames);
}

void drop_black_boss(Frames& frames) {
    using namespace black_defeat_cpp;
    const auto first_frame_plain = [](const Sprite& e) {
        return value(e, kEffectsType) == kPlainEffect && e.get_frame() == 1;
    };
    narrow_each(frames, kEffectsList, first_frame_plain, [](Sprite& e) { e.destroy(); });
    each_black_sprite(frames, [&](Sprite& s) {
        if (overlaps_obstacle(frames, s)) land_black_boss(frames, s);
    });
    if (working(frames).number(kBlackDeath) == 1) place_defeat_actor(frames);
}

void land_black_boss(Frames& frames, Sprite& sprite) {
    using namespace black_defeat_cpp;
    sprite.set_y(sprite.exact_y - kFallSpeed * frame_delta);
    working(frames).set(kBlackDeath, 1);
    shake_camera(frames, kLandingShake);
    call_play_sound_all_object272(frames, 13, 0.9, sprite.exact_x, 2);
    call_routine<kGroupObstacles>(frames, kResetPlayerState);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, kPlayerStep);
    set_value(player, kMotherMove3, player.exact_x);
    set_value(player, kMotherDirection, sign_of(sprite.exact_x - player.exact_x));
    call_start_cutscene_with_option_all_object272(frames, kDefeatScene, kKeepSceneState);
    sprite.move_front(player_sprite(frames));
    if (global(frames, kGlobalDifficulty) != kNoRefillDifficulty) {
        set_value(reference_object(frames), kReferenceHealth, kFullHealth);
    }
    if (sprite.exact_y > kLowestLanding) sprite.set_y(kLowestLanding);
}
