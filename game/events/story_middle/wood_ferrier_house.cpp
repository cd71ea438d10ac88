// Room "16" of the forest, the ferrier's house: the first visit, the house's
// explosion with its rising smoke, and the return to the house that the
// scene scripts ask for with "balls".
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace wood_ferrier_house_cpp {

using namespace story_steps;

// The first visit: a player standing this high (y at most this) finds the
// link to Hannibal; lower down, the two actors of the scene leave.
constexpr double kHighLedgeY = 186;
constexpr double kHanniLinkX = 600;
constexpr double kHanniLinkY = 400;
constexpr double kHanniLinkLine = 1142;
constexpr double kFirstLeavingActor = 1;
constexpr double kLastLeavingActor = 2;

// The explosion: the channels it silences, its smoke every 0.25 s off the
// burning tile (tileset "1", frame 76).
constexpr int kExplosionSilencedChannels[] = {45, 0};
constexpr double kSmokeSeconds = 0.25;
constexpr const char* kBurningTileset = "1";
constexpr int kBurningFrame = 76;
constexpr double kSmokeLeft = 130;
constexpr int kSmokeSpread = 206;
constexpr double kSmokeBelow = 120;
constexpr int kSmokeRise = 80;
constexpr const char* kSmokeAnimation = "Smoke 2";
constexpr double kSmokeSlowest = 100;
constexpr int kSmokeSpeedRange = 300;
constexpr double kStraightUp = -90;

constexpr double kFullHealth = 100;
constexpr double kPlayedByFerrier = 0;
constexpr const char* kPartyAtHome = "4";

void count_wood_hannibal_visit(Frames& frames) {
    Store p = progress(frames);
    if (p.has(kHannibalAlistair)) {
        p.add(kHannibalAlistair, 1);
    } else {
        p.insert(kHannibalAlistair, 1);
    }
}

void spawn_wood_hanni_link(Frames& frames) {
    if (player_y(frames) <= kHighLedgeY) {
        Sprite& link = spawn_at(frames, create_object_88, kHanniLinkX, kHanniLinkY, kLayerText);
        set_value(link, kTextLineId, kHanniLinkLine);
        count_wood_hannibal_visit(frames);
    } else {
        each_instance(frames, kDemoList, [](Sprite& actor) {
            if (in_range(value(actor, kDemoId), kFirstLeavingActor, kLastLeavingActor)) {
                set_value(actor, kDemoDestroy, 1);
            }
        });
    }
}

bool burning_tile(const Sprite& tile) {
    return tile.is_animation(kBurningTileset) && tile.get_frame() == kBurningFrame;
}

// One puff off the first burning tile; the offsets are drawn y first, then
// x, then the speed.
void spawn_house_smoke(Frames& frames) {
    select_where(frames, kTileList, burning_tile, [&] {
        Sprite& tile = static_cast<Sprite&>(*frames.list(kTileList).first_selected());
        const double below = kSmokeBelow - random(kSmokeRise);
        const double left = kSmokeLeft + random(kSmokeSpread);
        Sprite& smoke =
            spawn_at(frames, create_Effects, tile.get_x() + left, tile.get_y() + tile.get_scaled_height() + below,
                     kLayerBack);
        smoke.set_animation(kSmokeAnimation);
        set_value(smoke, kEffectsMoveSpeed, kSmokeSlowest + random(kSmokeSpeedRange));
        set_value(smoke, kEffectsMoveDir, kStraightUp);
        smoke.move_behind(tile);
    });
}

void run_wood_house_explosion(Frames& frames) {
    if (room_entry(frames)) {
        for (int channel : kExplosionSilencedChannels) AudioManager::pause_channel(channel);
        call_load_scene_scripts_1(frames, "ferrier_house_2");
        call_start_cutscene(frames, 1);
        progress(frames).set_text(kParty, "");
        call_routine(frames, kFreezePlayer);
    }
    if (every(frames, LevelTimer::kHouseSmoke, kSmokeSeconds)) spawn_house_smoke(frames);
}

void destroy_wood_scene_effects(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& effect) {
        if (value(effect, kEffectsType) == kScenePropEffect) effect.destroy();
    });
}

// Mina brought back home: every working key goes, the player is the
// ferrier again and the return scene starts.
void return_to_ferrier_house(Frames& frames) {
    Store w = working(frames);
    w.table().clear();
    w.insert(kPlayerShown, 0);
    set_value(reference_object(frames), kReferenceHealth, kFullHealth);
    set_flag(frames, LevelFlag::kPullMachine, false);
    AudioManager::pause_all();
    call_respawn_player(frames, kPlayedByFerrier);
    Store p = progress(frames);
    p.set_text(kParty, kPartyAtHome);
    set_value(player_sprite(frames), kRobinOffY, 0);
    p.insert(kMinaFerrier, 1);
    p.insert(kMinaFerrierGate, 1);
    call_load_scene_scripts_1(frames, "ferrierhouse_return");
    call_start_cutscene(frames, 1);
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.destroy(); });
    destroy_wood_scene_effects(frames);
}

void show_player_sprite(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    robin.blend_color.a = 255;
    robin.set_visible(true);
}

}  // namespace wood_ferrier_house_cpp

void run_wood_ferrier_house_room(Frames& frames) {
    using namespace wood_ferrier_house_cpp;
    Store p = progress(frames);
    const Store w = working(frames);
    if (!p.has(kHanniForest2)) {
        p.insert(kHanniForest2, 1);
        p.insert(kWood14Soldier448x1120, 0);
        p.insert(kWood14Soldier1472x1280, 0);
        spawn_wood_hanni_link(frames);
    }
    if (w.has(kExplodeHouse)) run_wood_house_explosion(frames);
    if (w.has(kHouseReturn)) return_to_ferrier_house(frames);
    if (w.has(kPlayerShown)) show_player_sprite(frames);
}
