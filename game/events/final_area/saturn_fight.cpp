// The Saturn boss fight: the duel after the final battle against a large
// boss that leaps, spins and stomps, drawn by an N_Cockrobin sprite over
// its logical body, an NPC. This is the fight's group: its first tick, the
// boss's set-up, the guard while rocks are out, the developer keys, and
// each tick's steps in their order; the camera slide and the boss bar.
#include <SDL.h>

#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/events/final_area/final_area.h"
#include "input/key_records.h"

namespace saturn_fight_cpp {

// The boss's body: its box and its health; damage by the player's moves
// (the shared damage code reads the eleven entries).
constexpr double kBossWidth = 192;
constexpr double kBossMaxHealth = 2650;
constexpr double kBossDeathStyle = 2;
constexpr const char* kWeakMulti = "0,-0.7,0.2,0,-0.5,0,0,0,0,0,-0.6";
// A new enemy's "set" becomes 1 when the shared code has set it up; the
// fight marks its boss 2 once it has given it its values.
constexpr double kNpcSetUp = 1;
constexpr double kBossReady = 2;

constexpr double kBossBarMaximum = 3;
constexpr double kFirstBarItem = 7;
constexpr double kLastBarItem = 10;

// The smoke over the guarded boss.
constexpr double kGuardSmokeRise = 160;
constexpr const char* kGuardSmoke = "AnimFrame,122,#Resize,-1000,#Opacity,75,Opacity,75,#SubOpacity,1000";

// The camera keeps the arena's middle within 128 pixels and the player
// within 544 of its own x.
constexpr double kCameraSwing = 128;
constexpr double kPlayerReach = 544;

// The developer keys' leap at the player.
constexpr double kTestLeapSpeed = 1.5;

bool is_bar_item(const Sprite& item) { return in_range(value(item, kHudItemKind), kFirstBarItem, kLastBarItem); }

void setup_saturn_fight(Frames& frames) {
    if (progress(frames).has(kMinaExtraPoint)) set_flag(frames, LevelFlag::kFinalCompanion, true);
    const Store w = working(frames);
    for (StoreKey key : {kLeapFromX, kLeapFromY, kLeapToX, kLeapToY, kLeapPeakX, kLeapPeakY, kLeapProgress, kLeapRate,
                         kJumpJumps}) {
        w.insert(key, 0);
    }
    call_show_boss_bar(frames, kBossBarMaximum, 0);
    for (StoreKey key : {kCockB1, kCockB2, kCockB3, kCockA, kCockTrail, kCockAnim}) w.insert(key, 0);
    create_arena_barrier(frames);
}

// With the new bosses selected.
void init_saturn_boss(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& boss) {
        set_value(boss, kNpcWidth, kBossWidth);
        set_value(boss, kNpcHeight, kBossHeight);
        set_value(boss, kNpcEnabled, 0);
        set_value(boss, kNpcMaxHealth, kBossMaxHealth);
        set_value(boss, kNpcHealth, value(boss, kNpcMaxHealth));
        set_value(boss, kNpcDeathStyle, kBossDeathStyle);
        set_value(boss, kNpcVulnerable, 1);
        set_value(boss, kNpcUsurper, 0);
        set_value(boss, kNpcDrop, 0);
        set_value(boss, kNpcDirection, -1);
        set_value(boss, kNpcQuads, 0);
        boss.set_width(static_cast<float>(value(boss, kNpcWidth)));
        boss.set_height(static_cast<float>(value(boss, kNpcHeight)));
        set_string(boss, kNpcStrWeaknesses, "");
        set_string(boss, kNpcStrWeaknesses, kWeaknessesOpen);
        set_string(boss, kNpcStrWeakMulti, kWeakMulti);
    });
}

// With the bosses selected: while rocks are out the boss takes no damage,
// and smoke rises off it.
void update_saturn_rock_guard(Frames& frames) {
    if (!working(frames).has(kCockRocks)) return;
    ObjectList& bosses = frames.list(kNpcList);
    each_selected(bosses, [](Sprite& boss) { set_string(boss, kNpcStrWeaknesses, kWeaknessesPassThrough); });
    if (!every(frames, LevelTimer::kSaturnGuardSmoke, 0.1)) return;
    const FrameObject& boss = *bosses.first_selected();
    call_spawn_effects_all_npc(frames, kSpritesLayerName, boss.get_x(), boss.get_y() - kGuardSmokeRise, kGuardSmoke);
}

void update_saturn_rocks_key(Frames& frames) {
    if (first_instance_where(frames, kObject162List, is_saturn_rock) != nullptr) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 0) working(frames).remove(kCockRocks);
}

// With the bosses selected; several keys in one tick act in key order.
void run_saturn_debug_keys(Frames& frames) {
    const Store w = working(frames);
    if (is_key_pressed('1')) {
        const FrameObject& boss = *frames.list(kNpcList).first_selected();
        call_finale_cockrobin_all_npc(frames, 1, kTestLeapSpeed, boss.get_x(), boss.get_y(), player_pixel_x(frames),
                                      player_pixel_y(frames), 0, 0);
        each_selected(frames.list(kNpcList), [&](Sprite& b) {
            set_value(b, kNpcDirection, sign_of(player_pixel_x(frames) - b.get_x()));
        });
    }
    struct AttackKey {
        int key;
        double attack;
        double variant;   // -1: left as it is
        double variant2;  // -1: left as it is, -2: random(5)
    };
    static constexpr AttackKey kAttackKeys[] = {
        {'2', 1, -1, -1}, {'3', 2, 0, -1}, {'4', 2, 1, -1}, {'5', 2, 2, -1},
        {'6', 4, -1, -1}, {'7', 5, -1, 1}, {'8', 5, 1, -2}, {'9', 5, 2, -1},
    };
    for (const AttackKey& k : kAttackKeys) {
        if (!is_key_pressed(k.key)) continue;
        call_finale_cock_flags_all_npc(frames);
        w.set(kCockB1, k.attack);
        if (k.variant >= 0) w.set(kCockB2, k.variant);
        if (k.variant2 >= 0) w.set(kCockB3, k.variant2);
        if (k.variant2 == -2) w.set(kCockB3, random(5));
    }
}

void clamp_saturn_camera(Frames& frames) {
    Sprite& view = camera(frames);
    const double centre = working(frames).number(kBattleCenter);
    set_value(view, kScrollSlideX, std::clamp(value(view, kScrollSlideX), centre - kCameraSwing, centre + kCameraSwing));
    const double x = player_pixel_x(frames);
    if (x >= view.get_x() + kPlayerReach) set_value(view, kScrollSlideX, x - kPlayerReach);
    if (x <= view.get_x() - kPlayerReach) set_value(view, kScrollSlideX, x + kPlayerReach);
}

void update_saturn_camera(Frames& frames) {
    const Sprite* boss = first_instance_where(frames, kNpcList, is_saturn_boss);
    if (boss == nullptr) return;
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_value(camera(frames), kScrollSlideX, static_cast<float>(boss->get_x() + player_pixel_x(frames)) * 0.5f);
    clamp_saturn_camera(frames);
}

// With the bar's items selected and global values 0 and 3 at 0.
void update_saturn_boss_bar(Frames& frames) {
    const Sprite* boss = first_instance_where(frames, kNpcList, is_saturn_boss);
    if (boss != nullptr) {
        const double maximum = value(*boss, kNpcMaxHealth);
        add_global(frames, kGlobalCounter, std::clamp(value(*boss, kNpcHealth), 0.0, maximum));
        add_global(frames, kGlobalScratch3, maximum);
    }
    const Store w = working(frames);
    w.insert(kBossMax, global(frames, kGlobalScratch3));
    each_selected(frames.list(kHudItemList), [&](Sprite& item) {
        set_value(item, kBossBarHealth, global(frames, kGlobalCounter));
        set_value(item, kBossBarMaxHealth, w.number(kBossMax));
    });
}

void start_saturn_cycle(Frames& frames) {
    const Store w = working(frames);
    for (StoreKey key : {kCockAct2, kCockAct3, kCockAct4, kCockPhase, kCockCharge}) w.insert(key, 0);
    w.insert(kCockJump, -random(2));
    w.insert(kCockScroll, 0);
    w.insert(kCockGrounded, 0);
}

bool boss_sprite_exists(Frames& frames) {
    return first_instance_where(frames, kCockrobinList, is_saturn_sprite) != nullptr;
}
bool boss_exists(Frames& frames) { return first_instance_where(frames, kNpcList, is_saturn_boss) != nullptr; }

}  // namespace saturn_fight_cpp

void run_saturn_boss_fight(Frames& frames) {
    using namespace saturn_fight_cpp;
    const Store w = working(frames);
    if (!w.has(kCockRobin)) {
        w.insert(kCockRobin, 0);
        w.insert(kCheatWrench, 0);
        setup_saturn_fight(frames);
    }
    const auto new_boss = [](const Sprite& npc) { return is_saturn_boss(npc) && value(npc, kNpcSet) == kNpcSetUp; };
    narrow(frames, kNpcList, new_boss, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& boss) { set_value(boss, kNpcSet, kBossReady); });
        init_saturn_boss(frames);
    });
    narrow(frames, kNpcList, is_saturn_boss, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& boss) { set_string(boss, kNpcStrWeaknesses, kWeaknessesOpen); });
        update_saturn_rock_guard(frames);
    });
    if (w.has(kCockRocks)) {
        set_global(frames, kGlobalCounter, 0);
        update_saturn_rocks_key(frames);
    }
    if (global(frames, kGlobalDeveloperMode) == 1 && !is_key_down(SDLK_LSHIFT) && is_key_down(SDLK_RCTRL)) {
        narrow(frames, kNpcList, is_saturn_boss, [&] { run_saturn_debug_keys(frames); });
    }
    if (w.has(kCockAct1) && !w.has(kCockAct2)) start_saturn_cycle(frames);
    if (!w.has(kCockDeath) && w.has(kCockAct2)) update_saturn_cycle(frames);
    if (!w.has(kCockDeath) && w.has(kCockB1) && boss_sprite_exists(frames) && boss_exists(frames)) {
        narrow(frames, kCockrobinList, is_saturn_sprite, [&] {
            narrow(frames, kNpcList, is_saturn_boss, [&] { run_saturn_attack_step(frames); });
        });
    }
    if (w.number(kLeapRate) > 0) narrow(frames, kCockrobinList, is_saturn_sprite, [&] { update_saturn_leap(frames); });
    land_saturn_sprite(frames);
    place_saturn_body(frames);
    if (!w.has(kCockDeath) && boss_exists(frames) && boss_sprite_exists(frames)) follow_saturn_boss(frames);
    if (w.has(kCockDeath)) {
        w.set(kBattleShakes, static_cast<float>(1 + random(10)) / 100.0f);
        run_saturn_defeat(frames);
    }
    if (w.has(kCockTrail) && w.number(kCockTrail) > 10) {
        w.add(kCockTrail, sixtieths());
        update_saturn_trail(frames);
    }
    fade_saturn_afterimages(frames);
    if (!w.has(kCockDeath)) update_saturn_hazards(frames);
    if (!w.has(kCockDeath) && boss_sprite_exists(frames)) update_saturn_glow(frames);
    if (!w.has(kCockDeath) && w.has(kCockScroll) && !player_in_cutscene(frames)) update_saturn_camera(frames);
    if (!w.has(kCockRobin)) return;
    narrow(frames, kHudItemList, is_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_saturn_boss_bar(frames);
    });
}
