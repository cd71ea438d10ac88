// The descent's final room "10+", where the game ends: the first arrival
// starts the first nightmare and sets the room up, a later entry the second
// nightmare (or, from a checkpoint of the last phase, that phase), and every
// tick runs the scores, the scene requests, the room's effects, the camera
// limits and the developer keys. The final battle itself is the final
// area's: this room switches its groups on and answers its scenes' keys.
#include <SDL.h>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_cat.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/level.h"
#include "game/events/story_late/story_late.h"
#include "input/key_records.h"

namespace descent_final_room_cpp {

// The final battle's progress ("final_battle").
constexpr double kFirstNightmare = 1;
constexpr double kSecondNightmare = 2;

// The map cells of the room, seen on the first arrival.
struct Cell {
    double x;
    double y;
};
constexpr Cell kRoomCells[] = {{43, 55}, {43, 56}, {44, 55}, {44, 56}};

// The rockets' reach and travel in this room, and their riding boxes.
constexpr double kRocketReach = 96;
constexpr double kRocketTravel = 32;
constexpr float kRideBoxWidth = 32;
constexpr float kRideBoxHeight = 176;
constexpr int kRideBoxCollisionMode = 2;

// The music by Mina's score: the last channel's track.
constexpr double kMusicTrack1 = 0;
constexpr double kMusicTrack2 = 50;
constexpr double kMusicTrack3 = 58;
constexpr double kMusicWithoutMina = 40;
constexpr double kMusicWithMina = 41;

// The camera's limits in this room.
constexpr double kCameraRight = 1408;
constexpr double kCameraTop = 1080;

// The developer keys, by key code.
constexpr int kKillKey = 'b';
constexpr int kLastBossKey = 'l';
constexpr int kActKey = 'k';
constexpr int kEnemyKey = 'm';
constexpr int kBodyKey = 'n';
constexpr double kLastBossX = 1280;
constexpr double kLastBossY = 800;
// The player sprite's idle pose after the choice for Polro.
constexpr double kPolroIdle = 10;

void hide_companions(Frames& frames) {
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.blend_color.a = 0; });
    each_instance(frames, kCatList, [](Sprite& cat) { cat.blend_color.a = 0; });
}

// With the rockets selected: each gets a riding box, which moves with it.
void create_reactive_prop_walls(Frames& frames) {
    each_selected_counted(frames, frames.list(kObject162List), [&](Sprite& rocket) {
        Sprite& box = spawn_at(frames, create_object_246, rocket.exact_x, rocket.exact_y, kLayerCollisions);
        set_value(box, kSolidBlockTag, kSolidBlockRocketRide);
        set_value(box, kSolidBlockOwner, value(rocket, kObject162Id));
        box.set_width(kRideBoxWidth);
        box.set_height(kRideBoxHeight);
        box.set_collision_mode(kRideBoxCollisionMode);
    });
}

void setup_final_room(Frames& frames) {
    create_digital_overlay(frames);
    create_digital_overlay(frames);
    create_fuel_tubes(frames);
    insert_mina_score(frames);
    const double last = progress(frames).number(kMinaStoryScore) < kMinaFullScore ? kMusicWithoutMina : kMusicWithMina;
    call_set_music_channels(frames, kMusicTrack1, kMusicTrack2, kMusicTrack3, last);
}

void start_first_nightmare(Frames& frames) {
    const Store p = progress(frames);
    if (!p.has(kFinalBattle)) {
        call_load_scene_scripts_1(frames, "nightmare0");
        call_start_cutscene_with_option(frames, 1, 0);
        save_story_checkpoint(frames);
        p.insert(kFinalBattle, kFirstNightmare);
        for (const Cell& cell : kRoomCells) call_mark_map_cell(frames, cell.x, cell.y);
        set_flag(frames, LevelFlag::kFinalBattle, true);
        set_global(frames, kGlobalScratch7, 0);
        set_global(frames, kGlobalScratch37, -1);
        setup_final_room(frames);
    }
    if (!room_entry(frames)) return;
    ObjectList& props = frames.list(kObject162List);
    narrow(frames, kObject162List, [](const Sprite& o) { return is_object162_kind(o, kKindRocket); }, [&] {
        each_selected(props, [](Sprite& rocket) { set_value(rocket, kObject162RocketReach, kRocketReach); });
        each_selected(props, [](Sprite& rocket) { set_value(rocket, kObject162RocketTravel, kRocketTravel); });
        create_reactive_prop_walls(frames);
    });
}

void start_second_nightmare(Frames& frames) {
    if (mina_score_full(frames)) call_load_scene_scripts_2(frames, "nightmare2", "endbattle1_alt");
    call_start_cutscene_with_option(frames, 1, 0);
    save_story_checkpoint(frames);
    progress(frames).set(kFinalBattle, kSecondNightmare);
    set_flag(frames, LevelFlag::kFinalBattle, true);
}

void kill_final_bosses(Frames& frames) {
    for (double type : {kFinaleBossBody, kLastBossNpc}) {
        each_instance(frames, kNpcList, [type](Sprite& npc) {
            if (value(npc, kNpcType) == type) set_value(npc, kNpcHealth, 0);
        });
    }
}

Sprite& spawn_enemy(Frames& frames, double x, double y, double type) {
    Sprite& npc = spawn_at(frames, create_NPC, x, y, kLayerCollisions);
    set_value(npc, kNpcType, type);
    return npc;
}

void run_final_room_debug_keys(Frames& frames) {
    Store w = working(frames);
    if (is_key_pressed(kKillKey)) {
        if (w.has(kBattleCenter)) {
            kill_final_bosses(frames);
        } else {
            set_flag(frames, LevelFlag::kFinalBattle, true);
            call_load_scene_scripts_2(frames, "nightmare2", "endbattle1");
        }
    }
    if (is_key_pressed(kLastBossKey)) start_last_boss_for_testing(frames);
    if (is_key_pressed(kActKey)) w.insert(kCockAct1, 0);
    if (is_key_pressed(kEnemyKey)) {
        spawn_enemy(frames, frames.get_mouse_x(), frames.get_mouse_y(), kFinaleEnemySecond).set_visible(true);
    }
    if (is_key_down(kBodyKey)) {
        w.set(kBattleBodyX, frames.get_mouse_x());
        w.set(kBattleBodyY, frames.get_mouse_y());
    }
}

}  // namespace descent_final_room_cpp

// The last boss as an enemy, without the close of the Starworm before it.
void start_last_boss_for_testing(Frames& frames) {
    using namespace descent_final_room_cpp;
    set_flag(frames, LevelFlag::kSaturnBossFight, true);
    spawn_enemy(frames, kLastBossX, kLastBossY, kLastBossNpc);
    Store w = working(frames);
    w.insert(kBattleB2, 0);
    w.set(kBattleAnim, kBattleAnimClose);
}

void run_descent_final_room(Frames& frames) {
    using namespace descent_final_room_cpp;
    const Store p = progress(frames);
    const Store w = working(frames);
    if (room_entry(frames)) {
        hide_companions(frames);
        grant_mina_extrapoint(frames);
    }
    if (!p.has(kRoyalChoiceScore)) {
        set_global(frames, kGlobalCounter, 0);
        compute_royal_score(frames);
    }
    Sprite& sprite = player_sprite(frames);
    if (p.number(kPolroChoice) == 1 && value(sprite, kRobinIdle) == 1) set_value(sprite, kRobinIdle, kPolroIdle);
    if (p.number(kFinalBattle) >= 3) run_end_battle_events(frames);
    run_final_room_triggers(frames);
    if (room_entry(frames) && p.number(kFinalBattle) == kFirstNightmare) {
        call_load_scene_scripts_2(frames, "nightmare2", "endbattle1");
        start_second_nightmare(frames);
    }
    if (w.has(kGoFight)) {
        w.insert(kBattleB2, 0);
        w.remove(kGoFight);
    }
    start_first_nightmare(frames);
    run_final_room_effects(frames);
    Sprite& view = camera(frames);
    set_value(view, kScrollNoNewX, 1);
    set_value(view, kScrollNoNewY, 1);
    set_value(view, kScrollRight, kCameraRight);
    set_value(view, kScrollTop, kCameraTop);
    if (global(frames, kGlobalDeveloperMode) == 1 && !is_key_down(SDLK_LSHIFT)) run_final_room_debug_keys(frames);
}
