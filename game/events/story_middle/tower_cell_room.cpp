// Room "5+" of area "tower": the tower's opening scene and the player's kit
// taken away, the walk into the cell block, the cell wall opening on the
// two startled actors, Mina's talk until the prison key is found, and the
// prisoners freed once it has been.
#include "game/definitions/creators.h"
#include "game/definitions/object_types.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object258.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object89.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace tower_cell_room_cpp {

using namespace story_steps;

// "tower_start": the opening scene started, the player walked in, the wall
// opened.
constexpr double kOpeningStarted = 1;
constexpr double kWalkedIn = 2;
constexpr double kWallOpened = 3;

// The kit the tower takes away, and the tremors' clock set back.
constexpr double kTremorsWaitTicks = 43200;
constexpr double kTremorsLastTicks = 150;

// The cell block's tiles (tileset "4"): two pieces that go to the front.
constexpr const char* kCellTileset = "4";
constexpr int kFrontPieceFrame = 114;
constexpr int kLedgeFrame = 74;
constexpr float kLedgeHeight = 16;
constexpr int kLedgeY = 256;
// The walk into the cell block, and the wall.
constexpr double kWalkInFromX = 2038;
constexpr double kWalkInToX = 2824;
constexpr double kWalkInBelowY = 520;
constexpr double kWalkInObjective = 1746;
constexpr int kWallX = 2880;
constexpr int kWallY = 256;
// The two scene actors of the cell (ids 1 and 2) and their fright.
constexpr double kLastCellActor = 2;
constexpr double kMinaActor = 1;
constexpr double kOtherActor = 2;
constexpr double kFrightRise = 112;
constexpr const char* kFrightMark = "#Type,3,AnimFrame,27";
constexpr double kFrightSound = 15;
constexpr double kFrightRate = 1.5;
constexpr double kFrightChannel = 48;
// The cover props in front of the prisoners.
constexpr int kCoverFrame = 27;
// The actors turn once the player is up on the right.
constexpr double kTurnFromX = 2000;
constexpr double kTurnAboveY = 112;
// Mina's talk: the music array's item 8 matched by exactly one row.
constexpr double kMinaTalkItem = 8;
constexpr double kOneRow = 1;
constexpr const char* kMinaTalk = "5,1703,-140,-190,Mina,1,2";
// The seed linked in this room.
constexpr double kSeedLine = 1703;
// The freeing of the prisoners.
constexpr double kFreeFromX = 990;
constexpr double kFreeFromY = 174;
constexpr double kFreeWalkTo = 2288;
constexpr double kFreedObjective = 1747;
constexpr const char* kFreedMapIcons = "tower+54+56+2";
constexpr const char* kFreedParty = "4,2";
// The key the scene scripts drop once "buttkey" has counted a quarter
// second.
constexpr double kButtKeyTicks = 15;
constexpr int kButtKeyX = -200;
constexpr int kButtKeyY = 0;
constexpr double kButtKeyPlacedX = 2128;
constexpr double kButtKeyPlacedY = 464;
constexpr double kButtKeyCarrierSpeed = -400;

bool cell_tile(const Sprite& tile) { return tile.is_animation(kCellTileset); }

void start_tower_opening(Frames& frames) {
    Store p = progress(frames);
    p.insert(kTowerStart, kOpeningStarted);
    p.set_text(kParty, "");
    p.set_text(kBullets, "0,0,0,0");
    p.set_text(kTools, "0,0,0,0");
    p.set(kTremorsWait, kTremorsWaitTicks);
    p.set(kTremorsLast, kTremorsLastTicks);
    set_value(first_sprite(frames, kOverlay141List), kOverlayTool, 0);
    call_load_scene_scripts_1(frames, "tower_begins");
    call_start_cutscene(frames, 1);
    call_routine(frames, kFreezePlayer);
}

// On the selected cell tiles: the piece of frame 114 and the short ledge
// at y 256 go to the front layer.
void bring_cell_pieces_front(Frames& frames) {
    auto to_front = [](Sprite& tile) { tile.set_layer(kLayerFront); };
    narrow_each(frames, kTileList, [](const Sprite& t) { return t.get_frame() == kFrontPieceFrame; }, to_front);
    narrow_each(
        frames, kTileList,
        [](const Sprite& t) {
            return t.get_frame() == kLedgeFrame && t.get_scaled_height() == kLedgeHeight && t.get_y() == kLedgeY;
        },
        to_front);
}

void advance_tower_start_walk(Frames& frames) {
    bring_cell_pieces_front(frames);
    const double x = player_x(frames);
    if (x >= kWalkInFromX && x < kWalkInToX && player_y(frames) < kWalkInBelowY) {
        Store p = progress(frames);
        p.set(kTowerStart, kWalkedIn);
        p.set(kObjective, kWalkInObjective);
    }
}

void start_tower_cell_stage3(Frames& frames) {
    bring_cell_pieces_front(frames);
    each_instance(frames, kObstacleList, [](Sprite& wall) {
        if (wall.get_x() == kWallX && wall.get_y() == kWallY) wall.destroy();
    });
    select_where(frames, kDemoList, [](const Sprite& a) { return value(a, kDemoId) <= kLastCellActor; }, [&] {
        each_selected_counted(frames, frames.list(kDemoList), [&](Sprite& actor) {
            set_string(actor, kDemoStrAnimation, "Scared");
            set_value(actor, kDemoNextAnim, 0);
            call_spawn_effects_all_object219_demo(frames, "Collisions", actor.get_x(), actor.get_y() - kFrightRise,
                                                  kFrightMark);
            call_play_sound_on_channel_all_object219_demo(frames, kFrightSound, kFrightRate, 0, 0, kFrightChannel);
        });
    });
}

// Mina and Elro go behind the opened wall, onto the back layer at its back.
void keep_prisoners_behind(Frames& frames) {
    for (const int list : {kMinaList, kElroList}) {
        each_instance(frames, list, [](Sprite& s) { s.set_layer(kLayerBack); });
        each_instance(frames, list, [](Sprite& s) { s.move_to_back(); });
    }
    each_instance(frames, kObject258List, [](Sprite& cover) {
        if (cover.get_frame() == kCoverFrame) cover.move_to_back();
    });
}

void turn_tower_cell_demos(Frames& frames) {
    each_actor(frames, kMinaActor, [](Sprite& a) {
        set_value(a, kDemoDirection, -1);
        set_value(a, kDemoEyesFollow, 0);
    });
    each_actor(frames, kOtherActor, [](Sprite& a) {
        set_value(a, kDemoDirection, 1);
        set_value(a, kDemoEyesFollow, 0);
    });
}

void start_tower_mina_talk(Frames& frames) {
    if (value(input_helper(frames), kInputHelperKeysHeld) != kOneRow) return;
    select_where(frames, kDemoList, [](const Sprite& a) { return value(a, kDemoId) == kMinaActor; },
           [&] { call_select_talk_controller(frames, kMinaTalk); });
}

void free_tower_prison_cell(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "tower_freed");
    if (player_x(frames) < kFreeFromX || player_y(frames) < kFreeFromY) return;
    walk_player_to(frames, kFreeWalkTo);
    call_start_cutscene(frames, 1);
    Store p = progress(frames);
    Store w = working(frames);
    p.set(kObjective, kFreedObjective);
    p.set_text(kMapIcons, kFreedMapIcons);
    w.insert(kMapUpdated, 0);
    p.set_text(kParty, kFreedParty);
    p.insert(kTowerPrisonHelp, 1);
    p.insert(kTowercellQuestion, random(2));
    w.insert(kMapUpdated, 0);
}

void spawn_tower_buttkey_object(Frames& frames) {
    Store w = working(frames);
    if (w.number(kButtKey) < kButtKeyTicks || progress(frames).number(kGoFerrier) != 0) return;
    w.remove(kButtKey);
    Sprite& key = spawn_at(frames, create_object_162, kButtKeyX, kButtKeyY, kLayerCollisions);
    set_value(key, kObject162Kind, kKindKey);
    set_value(key, kObject162KeyPlacedX, kButtKeyPlacedX);
    set_value(key, kObject162KeyPlacedY, kButtKeyPlacedY);
    set_value(key, kObject162KeyCarrierSpeed2, kButtKeyCarrierSpeed);
    set_value(key, kObject162KeyRecorded, 1);
}

}  // namespace tower_cell_room_cpp

void run_tower_cell_room(Frames& frames) {
    using namespace tower_cell_room_cpp;
    Store p = progress(frames);
    if (!p.has(kTowerStart)) start_tower_opening(frames);
    if (p.number(kTowerStart) == kOpeningStarted) {
        narrow(frames, kTileList, cell_tile, [&] { advance_tower_start_walk(frames); });
    }
    if (p.number(kTowerStart) == kWalkedIn) {
        narrow(frames, kTileList, cell_tile, [&] {
            if (p.has(kTowerPrisonHelp)) return;
            p.set(kTowerStart, kWallOpened);
            start_tower_cell_stage3(frames);
        });
    }
    if (p.number(kTowerStart) == kWallOpened && !p.has(kTowerPrisonHelp)) keep_prisoners_behind(frames);
    if (player_x(frames) >= kTurnFromX && player_y(frames) < kTurnAboveY) turn_tower_cell_demos(frames);
    if (room_entry(frames) && !p.has(kTowerPrisonKeyFlag)) {
        call_count_table_rows(frames, kMinaTalkItem);
        start_tower_mina_talk(frames);
    }
    select_where(frames, kTextList, value_equals(kTextLineId, kSeedLine), [&] { p.insert(kTowerPrisonSeeds, 1); });
    if (p.has(kTowerPrisonKeyFlag) && !p.has(kTowerPrisonHelp)) free_tower_prison_cell(frames);
    Store w = working(frames);
    if (w.has(kButtKey)) {
        w.add(kButtKey, sixtieths());
        spawn_tower_buttkey_object(frames);
    }
}
