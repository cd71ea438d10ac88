// The pull machine under the forest floor: the scene's per-tick rules, its
// start, the attack pick of its resting state, the floor probe under the
// player and the hurt flash. The attacks and the defeat have files of their
// own.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/pull_machine.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "game/events/vocabulary/vocabulary.h"

namespace pull_machine_scene_cpp {

using namespace pull_machine;

// The camera's limits through the fight, and the player sprite's least
// lift off the moving floor.
constexpr double kCameraLeft = 1088;
constexpr double kCameraRight = 1472;
constexpr double kLeastOffY = 6;

// The boss target.
constexpr double kTargetHealth = 1250;
constexpr int kTargetSize = 112;
constexpr int kTargetFrame = 2;
constexpr double kTargetDeathStyle = 2;
constexpr const char* kTargetWeaknesses = "1,1,0,1,1,1,0,1,1,1";

// One decision per 20 units of the attack timer; below a third of its
// health the machine only bursts.
constexpr double kDecisionEvery = 20;
constexpr double kLowHealth = 0.33;
constexpr double kSlamEvery = 3;
// The random pick: the clap, the sweep, the swing.
constexpr double kPickStates[] = {kClap, kSweep, kSwing};

// The floor probe looks this far below a standing player; area boxes of
// these kinds are flat floor and never the hill under the player.
constexpr double kProbeDepth = 8;
constexpr double kFlatFloors[] = {1, 4, 7};

constexpr double kContactDamage = 10;
// The hurt flash while the target's "vulnerable" lies here.
constexpr double kHurtLow = -25;
constexpr double kHurtHigh = -10;

// The keys of a fresh fight, where they are missing.
constexpr StoreKey kStartKeys[] = {kAdd, kMinaHill, kSide, kValueKey, kValue2Key, kBehave4, kBehave2, kBehave3};

// A shotgun blast that begins to touch an NPC leaves its mark on itself.
void mark_blasts(Frames& frames) {
    SelectionScope blasts(frames.selection_stack, frames.list(kEffectsList));
    SelectionScope npcs(frames.selection_stack, frames.list(kNpcList));
    keep_value(frames.list(kEffectsList), kEffectsType, kShotgunShotEffect);
    if (!edge_overlap(frames, kEffectsList, kNpcList, OverlapMark::kPullMachineBlast)) return;
    each_selected(frames.list(kEffectsList), [](Sprite& blast) { set_value(blast, kEffectsVariable6, 1); });
}

void probe_floor(Frames& frames) {
    working(frames).set(kMinaHill, 0);
    Sprite& controller = player_controller(frames);
    if (value(controller, kMotherAir) != 0) return;
    controller.set_y(controller.exact_y + kProbeDepth);
    probe_pull_machine_floor(frames);
}

// The attack of the current state, each state read afresh so that an
// attack that ends lets the next state's attack run in the same tick.
void run_attacks(Frames& frames) {
    const bool machine = any(frames, kDemoList, is_machine_actor);
    const auto on_machine = [&](void (*attack)(Frames&)) {
        select_where(frames, kDemoList, is_machine_actor, [&] { attack(frames); });
    };
    if (behave(frames) == kDrop && machine) on_machine(run_pull_machine_drop);
    if (behave(frames) == kSlam) run_pull_machine_slam(frames);
    if (behave(frames) == kClap && machine) {
        set_global(frames, kGlobalScratch43, 1);
        on_machine(run_pull_machine_clap);
    }
    if (behave(frames) == kSweep) run_pull_machine_sweep(frames);
    if (behave(frames) == kBurst) run_pull_machine_burst(frames);
    if (behave(frames) == kSwing) run_pull_machine_swing(frames);
}

void enter_defeat(Frames& frames) {
    Store w = working(frames);
    w.set(kBehave, kDefeat);
    for (StoreKey k : {kAdd, kValueKey, kValue2Key}) w.set(k, 0);
    narrow_each(frames, kNpcList, dead, [](Sprite& npc) { set_value(npc, kNpcVulnerable, 0); });
    each_instance(frames, kTileList, [](Sprite& tile) { tint_with(tile, Color::white()); });
    set_value(player_sprite(frames), kRobinOffY, 0);
    call_update_music_all_npc(frames, 0, 1, 2, 0);
    start_pull_machine_defeat(frames);
}

// The player takes a hit while the open machine is within reach.
void hurt_on_contact(Frames& frames) {
    const Sprite* target =
        first_instance_where(frames, kNpcList, [](const Sprite& npc) { return alive(npc) && value(npc, kNpcVulnerable) == 1; });
    if (target == nullptr) return;
    const double distance = point_distance(target->exact_x, target->exact_y, player_x(frames), player_centre_y(frames));
    if (distance <= target->get_scaled_width()) hit_player(frames, kContactDamage);
}

// The targets ride on the machine, which stays in front of its layer.
void follow_machine(Frames& frames) {
    select_where(frames, kDemoList, is_machine_actor, [&] {
        ObjectList& machines = frames.list(kDemoList);
        int k = 0;
        each_instance(frames, kNpcList, [&](Sprite& npc) {
            const FrameObject& machine = *machines.get_nth_selected(k++);
            npc.set_position(machine.exact_x, machine.exact_y);
        });
        each_selected(machines, [](Sprite& machine) { machine.move_to_front(); });
    });
}

void feed_boss_bar(Frames& frames) {
    ObjectList& npcs = frames.list(kNpcList);
    SelectionScope all(frames.selection_stack, npcs);
    npcs.select_all();
    narrow(
        frames, kHudItemList, is_boss_bar_item,
        [&] {
            each_selected_pair(frames.list(kHudItemList), npcs, [](Sprite& part, Sprite& npc) {
                set_value(part, kBossBarHealth, value(npc, kNpcHealth));
                set_value(part, kBossBarMaxHealth, value(npc, kNpcMaxHealth));
            });
        });
}

void flash_when_hurt(Frames& frames) {
    if (!any(frames, kNpcList, alive)) return;
    select_where(frames, kEffectsList, is_machine_part, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& part) { tint_with(part, Color::white()); });
        narrow(frames, kNpcList, alive, [&] { tint_pull_machine_hurt(frames); });
    });
}

void create_target(Frames& frames) {
    Sprite& target = spawn_at(frames, create_NPC, 0, 0, kLayerCollisions);
    set_value(target, kNpcType, kPullMachineTarget);
    set_value(target, kNpcVulnerable, 0);
    set_string(target, kNpcStrData, kTargetWeaknesses);
    set_value(target, kNpcHealth, kTargetHealth);
    set_value(target, kNpcMaxHealth, kTargetHealth);
    set_value(target, kNpcDeathStyle, kTargetDeathStyle);
    target.force_frame(kTargetFrame);
    set_value(target, kNpcWidth, kTargetSize);
    set_value(target, kNpcDrop, 0);
    set_value(target, kNpcHeight, kTargetSize);
    target.set_width(static_cast<float>(kTargetSize));
    target.set_height(static_cast<float>(kTargetSize));
}

// Every instance of the list that passes goes behind its partner among the
// companions.
template <typename Keep>
void put_behind_companion(Frames& frames, int list, Keep&& keep) {
    const ObjectList& minas = frames.list(kMinaList);
    int k = 0;
    each_instance(frames, list, [&](Sprite& o) {
        if (!keep(o)) return;
        FrameObject* mina = minas.get_nth_selected(k++);
        if (mina != nullptr) o.move_behind(*mina);
    });
}

}  // namespace pull_machine_scene_cpp

void run_pull_machine_scene(Frames& frames) {
    using namespace pull_machine_scene_cpp;
    Sprite& view = camera(frames);
    set_value(view, kScrollLeft, kCameraLeft);
    set_value(view, kScrollRight, kCameraRight);
    Sprite& player = player_sprite(frames);
    if (value(player, kRobinOffY) < kLeastOffY) set_value(player, kRobinOffY, kLeastOffY);
    Store w = working(frames);
    if (w.has(kPrutt)) {
        w.remove(kPrutt);
        start_pull_machine_scene(frames);
    }
    mark_blasts(frames);
    if (behave(frames) == kResting && any(frames, kNpcList, alive)) {
        w.add(kBehave4, sixtieths());
        pick_pull_machine_attack(frames);
    }
    probe_floor(frames);
    run_attacks(frames);
    if (behave(frames) != kDefeat && any(frames, kNpcList, dead)) enter_defeat(frames);
    if (behave(frames) == kDefeat) select_where(frames, kDemoList, is_machine_actor, [&] { run_pull_machine_defeat(frames); });
    hurt_on_contact(frames);
    follow_machine(frames);
    feed_boss_bar(frames);
    flash_when_hurt(frames);
}

void start_pull_machine_scene(Frames& frames) {
    using namespace pull_machine_scene_cpp;
    put_behind_companion(frames, kEffectsList, is_machine_part);
    put_behind_companion(frames, kBossControllerList, [](const Sprite&) { return true; });
    create_target(frames);
    call_show_boss_bar(frames, 1, 0);
    Store w = working(frames);
    w.insert(kBehave, kDrop);
    for (StoreKey k : kStartKeys) w.insert(k, 0);
}

void pick_pull_machine_attack(Frames& frames) {
    using namespace pull_machine_scene_cpp;
    Store w = working(frames);
    const auto above_third = [](const Sprite& npc) { return value(npc, kNpcHealth) >= kLowHealth * value(npc, kNpcMaxHealth); };
    const auto below_third = [](const Sprite& npc) { return value(npc, kNpcHealth) < kLowHealth * value(npc, kNpcMaxHealth); };
    if (any(frames, kNpcList, above_third) && w.number(kBehave4) >= kDecisionEvery) {
        w.subtract(kBehave4, kDecisionEvery);
        if (w.number(kBehave2) < kSlamEvery) {
            w.add(kBehave2, 1);
            w.set(kBehave3, random(3));
            w.set(kBehave, kPickStates[double_to_int(w.number(kBehave3))]);
            w.set(kAdd, 0);
        }
        if (w.number(kBehave2) == kSlamEvery) {
            w.set(kBehave, kSlam);
            w.set(kBehave2, 0);
            w.set(kAdd, 0);
        }
    }
    if (any(frames, kNpcList, below_third) && w.number(kBehave4) >= kDecisionEvery) {
        w.set(kBehave, kBurst);
        w.set(kAdd, 0);
        if (w.number(kBehave4) >= kDecisionEvery && w.number(kBehave2) >= 0) {
            w.set(kBehave2, -1);
            w.subtract(kBehave4, kDecisionEvery);
            w.set(kSide, -1);
        }
        if (w.number(kBehave4) >= kDecisionEvery && w.number(kBehave2) < 0) {
            w.set(kBehave2, 1);
            w.subtract(kBehave4, kDecisionEvery);
            w.set(kSide, 1);
        }
    }
}

void probe_pull_machine_floor(Frames& frames) {
    using namespace pull_machine_scene_cpp;
    Sprite& controller = player_controller(frames);
    const FrameObject* hill = nullptr;
    each_instance(frames, kSolidBlockList, [&](FrameObject& box) {
        const double kind = value(box, kSolidBlockTag);
        for (double flat : kFlatFloors) {
            if (kind == flat) return;
        }
        if (box.overlaps(controller)) hill = &box;
    });
    if (hill != nullptr) working(frames).set(kMinaHill, value(*hill, kSolidBlockTag));
    controller.set_y(controller.exact_y - kProbeDepth);
}

void tint_pull_machine_hurt(Frames& frames) {
    using namespace pull_machine_scene_cpp;
    ObjectList& parts = frames.list(kEffectsList);
    bool hurt = false;
    each_selected(frames.list(kNpcList), [&](const Sprite& npc) {
        hurt = hurt || in_range(value(npc, kNpcVulnerable), kHurtLow, kHurtHigh);
    });
    if (hurt) each_selected(parts, [](Sprite& part) { tint_with(part, Color{255, 0, 0, 255}); });
    int k = 0;
    each_instance(frames, kBossControllerList, [&](FrameObject& controller) {
        const FrameObject* part = parts.get_nth_selected(k++);
        if (part != nullptr) tint_with(controller, part->blend_color);
    });
}
