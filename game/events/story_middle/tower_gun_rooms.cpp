// Rooms "13+" and "16+" of area "tower", the story of the gun: the quarrel
// scene of room "13+" that moves the guide flies on, and the gun taken back
// in room "16+", which gives the bullets back and shows the gun's HUD icon.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace tower_gun_rooms_cpp {

// "-gunargument": triggered by the scene scripts, its cutscene started.
constexpr double kArgumentTriggered = 1;
constexpr double kArgumentStarted = 2;
constexpr const char* kArgumentProp = "Animation,Default2,AnimFrame,18,#Cutscene,6,Width*,-1";
constexpr double kArgumentPropX = 2124;
constexpr double kArgumentPropY = 464;

// The guide flies through the gun's story.
constexpr double kGunRoomFlies = 5;
constexpr double kArgumentFlies = 6;
constexpr double kGunBackFlies = 6.5;
constexpr double kGunSeenFlies = 7;
constexpr double kAlteredFlies = 8;

// The gun's return: the bullets it brings, and the tiles and pick-up
// effects that go with it.
constexpr const char* kGunBullets = "1,1,0,0,";
constexpr double kGunShot = 1;
constexpr const char* kGunTileset = "8";
constexpr int kGunTileFrame = 94;
constexpr int kGetBulletsHeldFrame = 5;

}  // namespace tower_gun_rooms_cpp

void run_tower_argument_room(Frames& frames) {
    using namespace tower_gun_rooms_cpp;
    Store p = progress(frames);
    if (room_entry(frames) && !p.has(kGunArgumentFlag)) {
        call_load_scene_scripts_1(frames, "tower_argument");
        call_spawn_effects(frames, "Back", kArgumentPropX, kArgumentPropY, kArgumentProp);
    }
    if (p.number(kGunArgumentFlag) == kArgumentTriggered) {
        p.set(kGunArgumentFlag, kArgumentStarted);
        p.set(kGuideFlies, kArgumentFlies);
        call_start_cutscene(frames, 1);
        call_routine(frames, kFreezePlayer);
    }
    if (p.number(kGuideFlies) == kGunBackFlies) p.set(kGuideFlies, kGunSeenFlies);
    if (p.number(kGuideFlies) < kAlteredFlies && p.has(kAlterFlies)) p.set(kGuideFlies, kAlteredFlies);
}

void run_tower_gunback_room(Frames& frames) {
    using namespace tower_gun_rooms_cpp;
    Store p = progress(frames);
    if (p.number(kGuideFlies) < kGunRoomFlies) p.set(kGuideFlies, kGunRoomFlies);
    if (room_entry(frames)) call_routine(frames, kResetObject88StatesAll);
    const double move = value(player_controller(frames), kMotherMove1);
    if (move == kStateItemScene && take_tower_pick_ups(frames)) {
        p.set_text(kBullets, kGunBullets);
        p.set(kGuideFlies, kGunBackFlies);
        p.insert(kTowerGunBackFlag, 1);
        set_value(first_sprite(frames, kOverlay141List), kOverlayGunUsed, kGunShot);
        each_instance(frames, kHudItemList, [](Sprite& item) {
            if (value(item, kHudItemKind) == kHudKindGunIcon) item.set_visible(true);
        });
    }
    if (move == kStateItemScene) destroy_tower_tiles(frames, kGunTileset, kGunTileFrame);
    if (move == kStateKeyScene) {
        const int y = player_pixel_y(frames);
        each_instance(frames, kTileList, [&](Sprite& tile) {
            if (tile.get_frame() == kGunTileFrame && tile.is_animation(kGunTileset) && tile.get_y() == y) {
                tile.destroy();
            }
        });
    }
    if (move == kStateItemScene) {
        each_instance(frames, kEffectsList, [](Sprite& effect) {
            if (effect.is_animation("Get Bullets")) effect.force_frame(kGetBulletsHeldFrame);
        });
    }
}
