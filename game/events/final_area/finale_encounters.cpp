// The final area's group: the handlers of its four enemy kinds, then its
// seven fights and set pieces by their flags; and the roots of two of them,
// the final battle and the nightmare of the stalks.
#include <SDL.h>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"
#include "input/key_records.h"

namespace finale_encounters_cpp {

struct KindHandler {
    double type;
    void (*update)(Frames&, Sprite&);
};
constexpr KindHandler kKindHandlers[] = {
    {kFinaleEnemyFirst, update_enemy_type_40},
    {kFinaleEnemySecond, update_enemy_type_41},
    {kFinaleEnemyThird, update_enemy_type_42},
    {kFinaleEnemyFourth, update_enemy_type_43},
};

constexpr GatedGroup kGroups[] = {
    {LevelFlag::kLastBossFirstForm, run_starworm_first_form},
    {LevelFlag::kStarwormMovement, run_starworm_worm},
    {LevelFlag::kDescentSpawns, run_descent_spawns},
    {LevelFlag::kFinalBattle, run_final_battle},
    {LevelFlag::kNightmareStalks, run_nightmare_stalks},
    {LevelFlag::kSaturnBossFight, run_saturn_boss_fight},
    {LevelFlag::kFinalCompanion, run_final_mina_companion},
};

// The veils of the nightmare wait at this x.
constexpr double kVeilX = 1300;

constexpr double kLastPhase = 3;
constexpr double kLastPhaseShakes = 2;
// The parts that leave afterimages, and the boss bar's items.
constexpr double kFirstAfterimagePart = 13;
constexpr double kSkippedAfterimagePart = 14;
constexpr double kLastAfterimagePart = 15;
constexpr double kFirstBarItem = 7;
constexpr double kLastBarItem = 10;
constexpr double kPartsStep = 3;

bool developer_mode(Frames& frames) { return global(frames, kGlobalDeveloperMode) == 1; }

// Every 0.5 s in the last phase, unless the Starworm is closing: a puff of
// smoke falls near the body (the y drawn first).
void puff_battle_smoke(Frames& frames) {
    const Store w = working(frames);
    if (!every(frames, LevelTimer::kBattleSmoke, 0.5)) return;
    if (w.number(kBattlePhase) != kLastPhase || w.number(kBattleAnim) == kBattleAnimClose) return;
    const int y = double_to_int(w.number(kBattleBodyY) + 128 - random(388));
    const int x = double_to_int(w.number(kBattleBodyX) - 160 + random(320));
    Sprite& smoke = spawn_at(frames, create_Effects, x, y, kLayerBack);
    smoke.set_animation("Smoke 2");
    smoke.set_animation_speed(8);
    set_value(smoke, kEffectsMoveDir, -90);
    set_value(smoke, kEffectsMoveSpeed, 50 + random(50));
    smoke.blend_color.a = 102;
}

}  // namespace finale_encounters_cpp

bool layer_order_less(const FrameObject* a, const FrameObject* b) {
    return a->get_index_in_layer() < b->get_index_in_layer();
}

void run_final_battle(Frames& frames) {
    using namespace finale_encounters_cpp;
    const Store w = working(frames);
    const Store p = progress(frames);
    const bool skip = p.has(kSkipToPhase3);
    const double anim = w.number(kBattleAnim);
    if (skip && w.has(kBattleStart) && anim != kBattleAnimLastPhase && anim != kBattleAnimClose && !w.has(kCockRobin)) {
        call_routine(frames, kFinaleWanim);
        call_routine(frames, kStartFinalBattle);
        w.set(kBattleAnim, kBattleAnimLastPhase);
        skip_to_final_battle_phase_3(frames);
    }
    if (!w.has(kBattleStart)) set_up_final_battle(frames);
    if (w.has(kBattleSlime)) run_battle_slime_spawner(frames);
    if (w.has(kBattleStart) && w.has(kBattleB2) && !w.has(kBattleB)) call_routine(frames, kStartFinalBattle);
    if (w.has(kBattleB)) run_battle_scheduler(frames);
    if (developer_mode(frames) && is_key_down(SDLK_LSHIFT) && !is_key_down(SDLK_RCTRL)) {
        run_battle_developer_keys(frames);
    }
    if (w.has(kBattleStart)) run_starworm_body_animation(frames);
    if (w.has(kBattleScroll) && !p.has(kSkipToPhase3) && !w.has(kCockRobin) && !player_in_cutscene(frames)) {
        run_battle_camera(frames);
    }
    const double pose = w.number(kBattleAnim);
    if (w.number(kBattlePhase) == kLastPhase && pose != kBattleAnimClose && pose != kBattleAnimStruggle) {
        w.set(kBattleShakes, kLastPhaseShakes);
    }
    set_global(frames, kGlobalCounter, kPartsStep);
    update_battle_parts(frames);
    update_battle_bolt_effects(frames);
    puff_battle_smoke(frames);
    const auto leaves_afterimages = [](const Sprite& part) {
        const double number = value(part, kRigPartNumber);
        return number >= kFirstAfterimagePart && number != kSkippedAfterimagePart && number <= kLastAfterimagePart;
    };
    narrow(frames, kPartList, leaves_afterimages, [&] { update_part_afterimages(frames); });
    if (w.has(kCockRobin)) return;
    const auto bar_item = [](const Sprite& item) {
        return in_range(value(item, kHudItemKind), kFirstBarItem, kLastBarItem);
    };
    narrow(frames, kHudItemList, bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_final_boss_bar(frames);
    });
}

void run_nightmare_stalks(Frames& frames) {
    using namespace finale_encounters_cpp;
    const Store w = working(frames);
    // The story inserts the mark at 0 when it starts the nightmare; without
    // it the start-up, which makes the stalks' objects, would run on every
    // tick, so a missing mark is made as well as a 0 one set.
    if (w.number(kNightmareStarted) == 0) {
        w.insert(kNightmareStarted, 1);
        w.set(kNightmareStarted, 1);
        set_up_nightmare(frames);
    }
    if (developer_mode(frames) && is_key_down(SDLK_LSHIFT)) run_nightmare_developer_keys(frames);
    each_instance<PatternBackdrop>(frames, kObject210List, [](PatternBackdrop& veil) { veil.set_x(kVeilX); });
    update_nightmare_veil(frames);
    update_nightmare_stage_clock(frames);
    update_nightmare_stalks(frames);
}

void run_finale_encounters(Frames& frames) {
    using namespace finale_encounters_cpp;
    for (const KindHandler& kind : kKindHandlers) {
        narrow_each_counted(frames, kNpcList, value_equals(kNpcType, kind.type),
                            [&](Sprite& npc) { kind.update(frames, npc); });
    }
    // A room that is just starting stops every fight of the area until its
    // starter sets its flag again.
    if (room_entry(frames)) {
        for (const GatedGroup& group : kGroups) set_flag(frames, group.gate, false);
    }
    run_gated_groups(frames, kGroups);
}
