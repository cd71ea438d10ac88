// The Inti fight's final sequence, once the story has the second phase
// won: the boss flickers and explodes (the defeat's own rules), the two
// characters are placed for the closing scene and frozen, the carrier
// smokes, and the controller is flung up, spins, falls and bursts into
// the closing cutscene.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_final_cpp {

using namespace inti;

// The clock's stages: the placement at 800 (the clock then at 900), the
// throw at 1325 (then 1500), the landing before 1700 (then 1700).
constexpr double kPlacementAt = 800;
constexpr double kPlacedClock = 900;
constexpr double kThrowAt = 1325;
constexpr double kThrownClock = 1500;
constexpr double kLandedClock = 1700;
// The closing scene: the player sprite at (1024, 638) facing right, the
// companions at (1536, 640) at twice their size, mirrored.
constexpr double kPlayerSceneX = 1024;
constexpr double kPlayerSceneY = 638;
constexpr double kCompanionSceneX = 1536;
constexpr double kCompanionSceneY = 640;
constexpr double kCompanionScale = -2;
// The controller falls at 1200 pixels a second squared; it is thrown up at
// 400 and to the left at 100 (spinning 100 degrees a second), and lands at
// y 632.
constexpr double kFlightPull = 1200;
constexpr double kThrowUp = -400;
constexpr double kThrowLeft = -100;
constexpr double kLandingY = 632;
constexpr int kClosingCutscene = 3;
// With the difficulty at 1 the player's health is refilled for the closing scene.
constexpr double kFullHealth = 100;

bool is_tool_item(const FrameObject& item) {
    return value(item, kHudItemKind) >= kHudKindToolIcon && value(item, kHudItemKind) <= kHudKindToolRing;
}

void destroy_glows(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kIntiHitEffect) e.destroy();
    });
}

}  // namespace inti_final_cpp

void start_inti_final_sequence(Frames& frames) {
    using namespace inti_final_cpp;
    flash_white(frames);
    call_play_sound(frames, 29, 0.4, 0, -2);
    call_update_music(frames, 0, 1, 2, 0);
    shake_camera(frames, 20, 25);
    tint_parts_and_controllers(frames, Color::white());
    each_instance(frames, kPartList, [](Sprite& p) {
        set_value(p, kIntiAngleTarget, 0);
        set_value(p, kIntiRadiusTarget, 0);
    });
    destroy_arena_leftovers(frames);
    each_instance_where(frames, kHudItemList, is_tool_item, [](Sprite& item) { item.destroy(); });
}

void place_inti_final_scene(Frames& frames) {
    using namespace inti_final_cpp;
    Store w = working(frames);
    if (w.number(kIntiDeath) < kPlacementAt) return;
    w.set(kIntiDeath, kPlacedClock);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, reference.exact_x, reference.exact_y,
                       "#Type,16,#Opacity,300,#SubOpacity,60,AnimFrame,23,Width,1280,Height,720,Back");
    call_play_sound(frames, 27, 0.4, 0, -7);
    call_play_sound(frames, 29, 0.4, 0, -3);
    tint_parts_and_controllers(frames, Color::white());
    Sprite& robin = player_sprite(frames);
    restart_animation(robin, "Idle");
    each_instance(frames, kMinaList, [](Sprite& mina) { restart_animation(mina, "Default"); });
    set_value(robin, kRobinIdle, 0);
    robin.set_position(kPlayerSceneX, kPlayerSceneY);
    each_instance(frames, kMinaList, [](Sprite& mina) {
        mina.set_position(kCompanionSceneX, kCompanionSceneY);
        set_width(mina, kCompanionScale * mina.get_image_width());
    });
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherX, robin.exact_x);
    set_value(player, kMotherY, robin.exact_y);
    each_part_where(frames, is_carrier, [](Sprite& c) { c.set_x(value(c, kIntiRestX)); });
    destroy_glows(frames);
    if (value(player, kMotherCharacter) != 0) call_respawn_player(frames, 0);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
}

void update_inti_final_smoke(Frames& frames) {
    if (every(frames, LevelTimer::kIntiFinalSmoke, 0.4)) {
        inti::smoke_round_carrier(frames, call_spawn_effects_n_all_object69);
    }
}

void update_inti_controller_flight(Frames& frames) {
    using namespace inti_final_cpp;
    Store w = working(frames);
    each_instance(frames, kBossControllerList, [](Sprite& c) {
        add_value(c, kIntiControllerSpeedY, kFlightPull * frame_delta);
        c.set_position(c.exact_x + value(c, kIntiControllerSpeedX) * frame_delta,
                       c.exact_y + value(c, kIntiControllerSpeedY) * frame_delta);
        c.set_angle(static_cast<float>(c.get_angle() + value(c, kIntiControllerSpeedX) * frame_delta));
    });
    if (w.number(kIntiDeath) >= kThrowAt && w.number(kIntiDeath) < kThrownClock) {
        w.set(kIntiDeath, kThrownClock);
        call_play_sound(frames, 31, 1.8, 0, -6);
        each_instance(frames, kBossControllerList, [](Sprite& c) {
            set_value(c, kIntiControllerSpeedY, kThrowUp);
            set_value(c, kIntiControllerSpeedX, kThrowLeft);
        });
    }
    select_where(
        frames, kBossControllerList, [](const Sprite& c) { return c.exact_y >= kLandingY; },
        [&] {
            if (w.number(kIntiDeath) < kThrownClock || w.number(kIntiDeath) >= kLandedClock) return;
            w.set(kIntiDeath, kLandedClock);
            ObjectList& landed = frames.list(kBossControllerList);
            const auto& first = static_cast<const Sprite&>(*landed.first_selected());
            const double x = first.exact_x;
            const double y = first.exact_y;
            each_selected(landed, [](Sprite& c) { c.destroy(); });
            call_play_sound_all_n_controller(frames, 54, 1.8, x, -10);
            call_spawn_randoms_all_n_controller(frames, kFrontLayerName, x, y, "#Value2,2");
            shake_camera(frames, 8);
            call_start_cutscene_all_n_controller(frames, kClosingCutscene);
            if (global(frames, kGlobalDifficulty) == 1) {
                set_value(reference_object(frames), kReferenceHealth, kFullHealth);
            }
        });
}
