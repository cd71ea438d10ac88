// The forest's way to the tower: Gustavo's room "33+" with the hidden
// overlay box that the scene scripts place and take away ("secrets",
// "secrets2"), and the rooms "38+" and "39+" where the tower is first
// seen, the bees open the passage and the player walks into the tower.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object89.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace wood_tower_way_cpp {

using namespace story_steps;

// The hidden overlay zones of these rooms show this frame.
constexpr int kOverlayZoneFrame = 10;

// Room "33+": Gustavo's scene once the player is left of 3392, and the
// box placed round the player (from 128 pixels up and left, 320 square).
constexpr double kGustavoSceneX = 3392;
constexpr double kGustavoWalkTo = 3280;
constexpr double kBoxOffset = 128;
constexpr double kBoxSize = 320;

// Room "38+": the tower seen left of x 762; the bees' passage.
constexpr double kTowerSeenX = 762;
constexpr double kTowerSeenWalkTo = 698;
constexpr double kBeesGoneX = 1840;
constexpr int kBeeBlockX = 1840;
constexpr int kBeeBlockY = 624;
constexpr double kPassageWidth = 3840;
constexpr double kPassageHeight = 720;
// Room "39+": the walk into the tower left of x 812, its map cell, and the
// guide's place.
constexpr double kTowerSeen = 0;
constexpr double kTowerEntered = 2;
constexpr double kIntoTowerX = 812;
constexpr double kIntoTowerWalkTo = 556;
constexpr double kTowerMapCellX = 22;
constexpr double kTowerMapCellY = 51;
constexpr double kGuideActor = 3;
constexpr double kGuideX = 112;
constexpr double kGuideY = 576;
constexpr double kFacingLeft = -1;
constexpr int kGuideBlockX = 0;
constexpr int kGuideBlockY = 368;
constexpr const char* kIntoTowerRequest = "99,tower,5+,1,1";

// An invisible overlay zone (Object162) of that size at (x, y).
void spawn_overlay_zone(Frames& frames, double x, double y, double width, double height, int layer) {
    Sprite& zone = spawn_at(frames, create_object_162, x, y, layer);
    set_value(zone, kObject162Kind, kObject162KindOverlayZone);
    zone.force_frame(kOverlayZoneFrame);
    set_width(zone, width);
    set_height(zone, height);
    zone.set_visible(false);
}

void start_wood_gustavo_scene(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "gustavo");
    if (player_x(frames) < kGustavoSceneX) {
        Store p = progress(frames);
        p.insert(kQuickTravelFind, 1);
        p.insert(kQuickTravelFindGate, 1);
        p.remove(kOddGustavo);
        walk_player_to(frames, kGustavoWalkTo);
        call_start_cutscene(frames, 1);
    }
}

void place_secrets_box(Frames& frames) {
    spawn_overlay_zone(frames, double_to_int(player_x(frames) - kBoxOffset),
                       double_to_int(player_y(frames) - kBoxOffset), kBoxSize, kBoxSize, kLayerCollisions);
}

// The box goes with the room's overlay tiles, and the actors look round.
void clear_secrets(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& actor) { set_value(actor, kDemoEyesFollow, 1); });
    each_instance(frames, kObject162List, [](Sprite& zone) {
        if (is_object162_kind(zone, kObject162KindOverlayZone)) zone.destroy();
    });
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (layer_index_of(tile) == kLayerOverlay) tile.destroy();
    });
}

void open_wood_bee_passage(Frames& frames) {
    const bool blocked = select_each_where(
        frames, kObstacleList,
        [](const Sprite& block) { return block.get_x() == kBeeBlockX && block.get_y() == kBeeBlockY; },
        [](Sprite& block) { block.destroy(); });
    if (blocked) spawn_overlay_zone(frames, 0, 0, kPassageWidth, kPassageHeight, kLayerFar);
}

void place_wood_guide_actor(Frames& frames) {
    each_actor(frames, kGuideActor, [](Sprite& guide) {
        set_value(guide, kDemoDirection, kFacingLeft);
        guide.set_position(kGuideX, kGuideY);
    });
    each_instance(frames, kObstacleList, [](Sprite& block) {
        if (block.get_x() == kGuideBlockX && block.get_y() == kGuideBlockY) block.destroy();
    });
}

}  // namespace wood_tower_way_cpp

void run_wood_room33(Frames& frames) {
    using namespace wood_tower_way_cpp;
    if (!progress(frames).has(kQuickTravelFind)) start_wood_gustavo_scene(frames);
    Store w = working(frames);
    if (w.has(kSecrets)) {
        w.remove(kSecrets);
        place_secrets_box(frames);
    }
    if (w.has(kSecrets2)) {
        w.remove(kSecrets2);
        clear_secrets(frames);
    }
}

void run_wood_tower_view_room(Frames& frames) {
    using namespace wood_tower_way_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && !p.has(kSeeTower)) call_load_scene_scripts_1(frames, "see_tower");
    if (!p.has(kSeeTower) && player_x(frames) < kTowerSeenX) {
        call_start_cutscene(frames, 1);
        walk_player_to(frames, kTowerSeenWalkTo);
        p.insert(kSeeTower, kTowerSeen);
        p.insert(kSeeTowerGate, 1);
        p.insert(kForestTowerChoices, random(2));
        w.remove(kRumble);
    }
    if (w.has(kBees)) {
        w.remove(kBees);
        each_instance(frames, kPlatformList, [](Sprite& bees) { bees.set_x(bees.exact_x + bees.get_scaled_width()); });
        open_wood_bee_passage(frames);
    }
    if (w.has(kBees2)) {
        w.remove(kBees2);
        each_instance(frames, kPlatformList, [](Sprite& bees) { bees.set_x(kBeesGoneX); });
    }
}

void run_wood_tower_gate_room(Frames& frames) {
    using namespace wood_tower_way_cpp;
    Store p = progress(frames);
    const bool tower_seen = p.has(kSeeTower) && p.number(kSeeTower) < kTowerEntered;
    if (room_entry(frames) && tower_seen) call_load_scene_scripts_1(frames, "into_tower");
    if (tower_seen && player_x(frames) < kIntoTowerX) {
        call_start_cutscene(frames, 1);
        walk_player_to(frames, kIntoTowerWalkTo);
        p.set(kSeeTower, kTowerEntered);
        p.insert(kGuideFlies, 1);
        call_mark_map_cell(frames, kTowerMapCellX, kTowerMapCellY);
        place_wood_guide_actor(frames);
    }
    Store w = working(frames);
    if (w.has(kSakbak)) {
        w.remove(kSakbak);
        Sprite& controller = level_controller(frames);
        set_string(controller, kLevelControllerStrTransition, kIntoTowerRequest);
        set_value(controller, kLevelControllerLoadRequest, 0);
    }
}
