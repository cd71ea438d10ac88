// The swordbirds fight's frame: the root's order of steps, the start (the
// boss's hit body and sprite, the fight's keys), the developer keys, the
// boss's health and the player's bounds, and the defeat, which in its own
// tick hands over to the closing scene.
#include <SDL.h>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_lawrence.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/tick.h"

namespace swordbirds_fight_cpp {

// The boss's hit body, made right of the arena's centre on the collisions
// layer, facing left.
constexpr double kBossStartX = 2256;
constexpr double kBossStartY = 576;
constexpr double kBossWidth = 22;
constexpr double kBossHeight = 84;
constexpr ValueSetting kBossStart[] = {
    {kNpcType, kStrongholdBoss}, {kNpcEnabled, 0},   {kNpcDeathStyle, 2},    {kNpcMaxSpeed, 600},
    {kNpcMaxHealth, 800},        {kNpcHealth, 800},  {kNpcDecelerate, 3000}, {kNpcWidth, kBossWidth},
    {kNpcHeight, kBossHeight},   {kNpcDirection, -1}, {kNpcDrop, 0},         {kNpcUsurper, 0},
    {kNpcQuads, 0},
};
constexpr const char* kWeaknesses = "1,-1,-1,-1,-1,-1,0,-1,-1,-1,-1";
// Under this game switch the boss has half its health.
constexpr double kHalfHealthDifficulty = 2;
constexpr double kHalfHealth = 400;

// The fight's keys, inserted in this order when absent; the taunts' line
// numbers by strike count between them.
constexpr StoreNumber kStartNumbers[] = {
    {kMeBirds1, 0}, {kMeBirds2, 0},      {kMeBirds3, 0}, {kMeBirds4, 0}, {kMeStart, 0},   {kMeSpeed, 1},
    {kMeCenter, 1920}, {kMeScroll, 0},   {kMeMove1, 0},  {kMeMove2, 0},  {kMeMove3, 0},   {kMeMove4, 0},
    {kMeMove5, 0},  {kMeMove6, 0},       {kLeapFromX, 0}, {kLeapFromY, 0}, {kLeapToX, 0}, {kLeapToY, 0},
    {kLeapPeakX, 0}, {kLeapPeakY, 0},    {kLeapProgress, 0}, {kLeapRate, 0}, {kMeHit, 0}, {kMeClose, 0},
    {kMeBehave1, 0}, {kMeTalk, 0},
};
constexpr const char* kTaunts = "3087,3089,3091,3093,0,3095,3097,3099,0,3100,3101,3102";

// The developer keys: a bird wave of this length, and the moves by number.
constexpr double kDeveloperBirdPhase = 1;
constexpr double kDeveloperBirdTicks = 110;
constexpr struct {
    int key;
    double move;
} kDeveloperMoves[] = {{SDLK_1, 1}, {SDLK_2, 2}, {SDLK_3, 3}};

// The punch (move 4) is the one time the player may pass the boss.
constexpr double kPunchMove = 4;
// The player stays this far left of the boss, and no further left of the
// arena's centre than this.
constexpr double kBossReach = 52;
constexpr double kArenaHalfWidth = 616;

// The defeat's music: fade the track out over two seconds.
constexpr double kDefeatMusicRamp = 2;
// The snow overlay's fade while the defeat runs, in percent a second.
constexpr double kSnowFade = 80;
// The closing scene, and where its actors stand: the player this far left
// of the boss's sprite, on the arena's floor.
constexpr double kClosingScene = 2;
constexpr double kClosingGap = 124;
constexpr double kClosingFloorY = 576;

constexpr Color kPlainTint{255, 255, 255, 255};

bool is_boss_actor(const FrameObject& demo) { return value(demo, kDemoId) == kSwordbirdsBossActor; }

// The boss's sprite: the first N_Lawrence.
Sprite& boss_sprite(Frames& frames) { return first_sprite(frames, kLawrenceList); }

}  // namespace swordbirds_fight_cpp

void run_swordbirds_boss_fight(Frames& frames) {
    using namespace swordbirds_fight_cpp;
    const Store w = working(frames);
    if (!w.has(kMeStart)) start_swordbirds_fight(frames);
    if (global(frames, kGlobalDeveloperMode) == 1 && is_key_down(SDLK_LSHIFT)) run_swordbirds_developer_keys(frames);
    if (!w.has(kMeDeath) && w.has(kMeBehave1)) on_stronghold_bosses(frames, [&] { run_swordbirds_behaviour(frames); });
    on_stronghold_bosses(frames, [&] { run_swordbirds_moves(frames); });
    on_stronghold_bosses(frames, [&] { update_swordbirds_health_and_bounds(frames); });
    if (w.has(kMeScroll) && !player_in_cutscene(frames) && w.number(kMeScroll) == 0) {
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        set_value(camera(frames), kScrollSlideX, w.number(kMeCenter));
    }
    narrow(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_concernb_boss_bar(frames);
    });
    if (w.has(kMeDeath)) run_swordbirds_death(frames);
    run_swordbirds_birds(frames);
}

void start_swordbirds_fight(Frames& frames) {
    using namespace swordbirds_fight_cpp;
    narrow(frames, kDemoList, is_boss_actor, [&] { remove_swordbirds_old_sprites(frames); });
    Sprite& boss = spawn_at(frames, create_NPC, kBossStartX, kBossStartY, kLayerCollisions);
    apply_values(boss, kBossStart);
    set_string(boss, kNpcStrWeaknesses, kWeaknesses);
    set_width(boss, kBossWidth);
    set_height(boss, kBossHeight);
    Sprite& sprite = spawn_at(frames, create_N_Lawrence, boss.exact_x, boss.exact_y, kLayerSprites);
    sprite.move_behind(first_sprite(frames, kElro3List));
    if (global(frames, kGlobalDifficulty) == kHalfHealthDifficulty) {
        set_value(boss, kNpcMaxHealth, kHalfHealth);
        set_value(boss, kNpcHealth, kHalfHealth);
    }
    call_show_boss_bar(frames, 0, 0);
    const Store w = working(frames);
    for (const StoreNumber& k : kStartNumbers) w.insert(k.key, k.value);
    w.insert_text(kMeTalk2, kTaunts);
    w.insert(kMeLessBirds, 0);
}

void remove_swordbirds_old_sprites(Frames& frames) {
    ObjectList& actors = frames.list(kDemoList);
    auto held_by_actor = paired_with(actors, [](const FrameObject& s, const FrameObject& actor) {
        return s.get_fixed_value() == value(actor, kDemoUid);
    });
    select_where(frames, kLawrenceList, held_by_actor, [&] {
        each_selected(frames.list(kLawrenceList), [](Sprite& s) { s.destroy(); });
        each_selected(actors, [](Sprite& actor) { set_value(actor, kDemoUid, 0); });
    });
}

void run_swordbirds_developer_keys(Frames& frames) {
    using namespace swordbirds_fight_cpp;
    const Store w = working(frames);
    if (is_key_pressed(SDLK_b)) {
        w.set(kMeBirds1, kDeveloperBirdPhase);
        w.set(kMeBirds3, kDeveloperBirdTicks);
        w.set(kMeBirds2, w.number(kMeBirds3));
    }
    for (const auto& row : kDeveloperMoves) {
        if (!is_key_pressed(row.key)) continue;
        call_concernb_me_moves_c(frames);
        w.set(kMeMove1, row.move);
    }
}

void update_swordbirds_health_and_bounds(Frames& frames) {
    using namespace swordbirds_fight_cpp;
    const Store w = working(frames);
    each_instance(frames, kLawrenceList, [](Sprite& s) { tint_with(s, kPlainTint); });
    narrow(frames, kNpcList, [](const Sprite& b) { return value(b, kNpcHealth) <= 0; }, [&] {
        if (w.has(kMeDeath)) return;
        w.insert(kMeDeath, 0);
        w.insert(kMeDeath2, 0);
        w.insert(kMeDeath3, 0);
        call_concernb_me_moves_c_all_npc(frames);
        call_update_music_all_npc(frames, 0, 1, kDefeatMusicRamp, 0);
    });
    narrow(frames, kNpcList, [](const Sprite& b) { return value(b, kNpcHealth) > 0; }, [&] {
        if (!w.has(kMeDeath)) update_swordbirds_body_and_sprite(frames);
    });
    ObjectList& bosses = frames.list(kNpcList);
    const FrameObject* boss = bosses.first_selected();
    if (boss == nullptr) boss = bosses.first_instance();
    const double right_bound = boss->exact_x - kBossReach;
    if (player_x(frames) >= right_bound && w.number(kMeMove1) != kPunchMove) put_player_at(frames, right_bound);
    const double left_bound = w.number(kMeCenter) - kArenaHalfWidth;
    if (left_bound >= player_x(frames)) put_player_at(frames, left_bound);
}

void run_swordbirds_death(Frames& frames) {
    using namespace swordbirds_fight_cpp;
    const Store w = working(frames);
    if (w.number(kSnowShow) > 0) {
        w.subtract(kSnowShow, frame_delta * kSnowFade);
        if (w.number(kSnowShow) < 0) w.set(kSnowShow, 0);
    }
    if (w.number(kMeDeath) != 0) return;
    call_spawn_effects(frames, kCollisionsLayerName, 0, 0,
                       "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,500,#SubOpacity,400,Filter,255");
    call_spawn_effects(frames, kCollisionsLayerName, 0, 0, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,1,#Death,3");
    each_instance(frames, kLawrenceList, [](Sprite& s) { restart_animation(s, "Hurt"); });
    each_instance(frames, kElro3List, [](Sprite& s) { restart_animation(s, "Sword Idle"); });
    Sprite& player = player_controller(frames);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherX, boss_sprite(frames).exact_x - kClosingGap);
    w.table().clear();
    call_start_cutscene_with_option(frames, kClosingScene, 0);
    set_flag(frames, LevelFlag::kSwordbirdsFight, false);
    place_swordbirds_scene_actors(frames);
}

void place_swordbirds_scene_actors(Frames& frames) {
    using namespace swordbirds_fight_cpp;
    each_instance_where(frames, kDemoList, is_boss_actor, [](Sprite& actor) { actor.destroy(); });
    const Sprite& sprite = boss_sprite(frames);
    Sprite& boss_actor = spawn_at(frames, create_Demo, sprite.exact_x, sprite.exact_y, kLayerCollisions);
    set_value(boss_actor, kDemoUid, sprite.get_fixed_value());
    set_value(boss_actor, kDemoId, kSwordbirdsBossActor);
    set_value(boss_actor, kDemoDirection, -1);
    const double x = sprite.exact_x - kClosingGap;
    Sprite& elro = spawn_at(frames, create_N_Elro3, x, kClosingFloorY, kLayerSprites);
    elro.set_animation("Sword Idle");
    elro.move_to_back();
    Sprite& elro_actor = spawn_at(frames, create_Demo, x, kClosingFloorY, kLayerCollisions);
    set_value(elro_actor, kDemoUid, elro.get_fixed_value());
    set_value(elro_actor, kDemoId, kSwordbirdsElroActor);
    set_value(elro_actor, kDemoDirection, 1);
}
