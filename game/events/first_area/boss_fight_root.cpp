// The giant's fight, run every tick while its Level flag is set: the arena
// lock, the stage control, the phase change, the phase and sub-state
// groups, the timers, the player's layer, the rig, the greying of a new
// boss, the health bar and the companion's shots; and the kit its groups
// share.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object220.h"
#include "game/events/first_area/boss_fight.h"
#include "game/events/hud/hud.h"
#include "runtime/color.h"
#include "runtime/random.h"
#include "runtime/value.h"

namespace boss_fight_root_cpp {

using namespace boss_fight;

// The player stays within this many pixels of the view's middle.
constexpr double kArenaReach = 432;
constexpr Color kWaitingGrey{127, 127, 127, 255};
// The flyers' target: up to 200 pixels to either side and 408 to 488 above
// a point, where they fly before they home in on the player.
constexpr double kFlyerReach = 200;
constexpr double kFlyerAbove = 408;
// Goes straight after the two target numbers in the flyer's comma-separated string, so it must
// begin with a comma: a target of 1000 and 150 becomes 1000,150,50,50,0.
constexpr const char* kFlyerRest = ",50,50,0";
// What the root gives every companion shot before the hits are marked.
constexpr double kShotVariable8 = 1;
constexpr double kShotVariable9 = -30;

// The left and right bounds: the view's middle (half of global 48, in
// single precision, as the player's "x" keeps it) plus or minus the reach.
float arena_bound(Frames& frames, double side) {
    // The side is -1 or 1. With a play width of 960 and the reference object at x 0, the bounds
    // come out at 480 - 432 = 48 and 480 + 432 = 912.
    const float half_view = static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f;
    return half_view + static_cast<float>(reference_object(frames).exact_x) + static_cast<float>(side * kArenaReach);
}

// The exact bound goes into the player's stored x and the rounded one into its sprite: a bound of
// 100.5 is stored as it is and the sprite is put at 101. Writing just one of them would leave the
// two positions apart.
void hold_player_at(Frames& frames, float bound) {
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, bound);
    player.set_x(round_half_up(bound));
}

void lock_arena(Frames& frames) {
    // Without a controller whose fight is running there is no lock, so the player can walk freely
    // before the fight.
    if (first_instance_where(frames, kBossControllerList, fight_running) == nullptr) return;
    const float left = arena_bound(frames, -1);
    if (player_x(frames) < left) hold_player_at(frames, left);
    const float right = arena_bound(frames, 1);
    if (player_x(frames) > right) hold_player_at(frames, right);
}

// A change is not taken while the boss is stunned: the first tick after
// the stun takes it.
void take_phase_change(Frames& frames) {
    // A change is found by comparing the phase with the last one taken. Storing the new phase and
    // zeroing its timer here, ahead of the phase groups, lets a timeline start from 0 whoever set
    // the phase.
    with_controllers(
        frames,
        [](const Sprite& c) {
            return phase(c) != value(c, kBlockrockBossLastPhase) && sub_state(c) != kBlockrockSubStateStunned;
        },
        [&](ObjectList& changed) {
            // Called before the last phase is overwritten, while the old and new phases still
            // differ on the controllers.
            call_blockrock_routine_b_all_n_controller(frames);
            each_selected(changed, [](Sprite& c) {
                set_value(c, kBlockrockBossLastPhase, phase(c));
                set_value(c, kBlockrockBossPhaseTimer, 0);
            });
        });
}

// The idle sway stops while the boss jumps or lies exposed.
bool idle_standing(const FrameObject& c) {
    return idle(c) && sub_state(c) != kBlockrockSubStateJump && sub_state(c) != kBlockrockSubStateExposed;
}

// One row of a dispatch table: the test picks controllers, and the function then runs once for the
// picked set. It is handed no controller, so it has to reach them through the frames' selection.
struct ControllerGroup {
    bool (*when)(const FrameObject&);
    void (*run)(Frames&);
};

// Walked from top to bottom, with idle first. An attack that ends during its own group goes back
// to idle after the idle row has passed, so the sway starts on the next tick.
constexpr ControllerGroup kPhaseGroups[] = {
    {idle_standing, run_boss_idle},
    {[](const FrameObject& c) { return phase(c) == kBlockrockPhaseStep; }, run_boss_step},
    {[](const FrameObject& c) { return phase(c) == kBlockrockPhaseRumble; }, run_boss_rumble},
    {[](const FrameObject& c) { return phase(c) == kBlockrockPhaseFistSlam; }, run_boss_fist_slam},
    {[](const FrameObject& c) { return phase(c) == kBlockrockPhasePounding; }, run_boss_fist_pounding},
    {[](const FrameObject& c) { return phase(c) == kBlockrockPhaseSpear; }, run_boss_spear_attack},
};
// The sub-state is a separate value from the phase, so a controller can run a phase group and one
// of these on the same tick.
constexpr ControllerGroup kSubStateGroups[] = {
    {[](const FrameObject& c) { return sub_state(c) == kBlockrockSubStateJump; }, run_boss_jump_stage},
    {[](const FrameObject& c) { return sub_state(c) == kBlockrockSubStateExposed; }, run_boss_exposed_stage},
    {[](const FrameObject& c) { return sub_state(c) == kBlockrockSubStateStunned; }, run_boss_stun},
};

void run_groups(Frames& frames, std::span<const ControllerGroup> groups) {
    for (const ControllerGroup& group : groups) {
        // The test is made when the row's turn comes, so it sees phase or sub-state changes made
        // by the rows before it.
        with_controllers(frames, group.when, [&](ObjectList&) { group.run(frames); });
    }
}

void cool_down_companion_shot(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kDontShootDamnit)) return;
    // The stored value doubles as the cooldown's on switch: it counts up while the key exists, and
    // with no key the function has already returned.
    w.add(kDontShootDamnit, sixtieths());
    expire_dont_shoot_cooldown(frames);
}

void advance_timers(Frames& frames) {
    each_instance(frames, kBossControllerList, [](Sprite& c) {
        // This runs after the groups, so a phase that was just taken is first seen with its timer
        // at 0. A negative phase holds the timer at 0, while phase 0 still counts; the sub-state
        // timer differs in that 0 holds it too.
        if (phase(c) >= 0) add_value(c, kBlockrockBossPhaseTimer, sixtieths());
        if (sub_state(c) > 0) add_value(c, kBlockrockBossSubStateTimer, sixtieths());
        if (phase(c) < 0) set_value(c, kBlockrockBossPhaseTimer, 0);
        if (sub_state(c) <= 0) set_value(c, kBlockrockBossSubStateTimer, 0);
    });
}

// The player hanging on the spear with the wrench is drawn in front of the
// boss; back behind it (with the companion just behind the player) once
// it lets go.
void keep_player_layer(Frames& frames) {
    Sprite& sprite = player_sprite(frames);
    const bool wrenching = player_wrenching(frames);
    if (wrenching) frames.move_to_layer(sprite, kLayerFront);
    // The layer itself remembers that the player was brought forward, so no flag is needed and
    // this runs once per release. A player on the front layer for another reason is sent back as
    // well.
    if (layer_index_of(sprite) == kLayerFront && !wrenching) {
        frames.move_to_layer(sprite, kLayerSprites);
        // The player goes to the bottom of the layer first; the companion is then put behind it.
        // In the other order the player would end up behind the companion.
        sprite.move_to_back();
        each_instance(frames, kMinaList, [&](Sprite& mina) { mina.move_behind(sprite); });
    }
}

// A new boss waits greyed for its intro scene.
void grey_new_boss(Frames& frames) {
    with_controllers(frames, [](const FrameObject& c) { return phase(c) == kBlockrockPhaseCreated; }, [&](ObjectList& created) {
        each_instance(frames, kPartList, [](Sprite& part) { tint_with(part, kWaitingGrey); });
        // Leaving the created phase makes the greying happen once, so a later tint of the parts is
        // not overwritten on the next tick.
        each_selected(created, [](Sprite& c) { set_value(c, kBlockrockBossPhase, kBlockrockPhaseWaiting); });
    });
}


void feed_health_bar(Frames& frames) {
    if (first_instance_where(frames, kHudItemList, is_boss_bar_item) == nullptr) return;
    // The fist pounding uses the same counter as a signal, but sets and reads it within its own
    // group, which has finished by now. Keep the health bar after the groups, or keep the two uses
    // apart in some other way.
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch3, 0);
    update_boss_health_bar(frames);
}

bool companion_shot(const Sprite& shot) { return value(shot, kEffectsType) == kShotgunShotEffect; }

void mark_companion_shots(Frames& frames) {
    select_where(frames, kEffectsList, companion_shot, [&] {
        // The starting values are written again on each tick before the hits are marked, so a mark
        // left by the tick before does not carry over.
        each_selected(frames.list(kEffectsList), [](Sprite& shot) {
            set_value(shot, kEffectsVariable8, kShotVariable8);
            set_value(shot, kEffectsVariable9, kShotVariable9);
        });
        mark_companion_shot_hits(frames);
    });
}

}  // namespace boss_fight_root_cpp

namespace boss_fight {

// Leaves the timer alone: take_phase_change zeroes it once it sees a phase that differs from the
// last one. Setting the phase a controller already has therefore does not restart its timeline.
void set_phase(Frames& frames, double p) {
    each_controller(frames, [p](Sprite& c) { set_value(c, kBlockrockBossPhase, p); });
}

bool end_phase_at(Frames& frames, double length) {
    // The test is "at least", not "equal", because the timer grows by a varying step and can jump
    // from 34.6 to 35.5. The result tells the caller whether a controller ended its phase on this
    // tick, which the step uses to raise its dust once.
    return narrow_controllers(frames, [length](const Sprite& c) { return phase_timer(c) >= length; }, [](ObjectList& done) {
        each_selected(done, [](Sprite& c) {
            set_value(c, kBlockrockBossPhase, kBlockrockPhaseIdle);
            set_value(c, kBlockrockBossPhaseTimer, 0);
        });
    });
}

Sprite& spawn_boss_emitter(Frames& frames, double x, double y, double kind, int layer) {
    Sprite& emitter = spawn_at(frames, create_Randoms, x, y, layer);
    set_value(emitter, kRandomsType, kEmitterType);
    set_value(emitter, kRandomsValue2, kind);
    return emitter;
}

// The first point is where the flyer and its ring of dust appear; x and top are the point its
// target is measured from. With x 1000 and top 600, the target lies between 800 and 1200 across
// and between 112 and 192 down.
Sprite& spawn_boss_flyer(Frames& frames, double at_x, double at_y, double x, double top) {
    using namespace boss_fight_root_cpp;
    Sprite& dust = spawn_boss_emitter(frames, at_x, at_y, kExplosionRingEmitter);
    set_value(dust, kRandomsValue5, 150);
    set_value(dust, kRandomsGrey, 1);
    Sprite& flyer = spawn_at(frames, create_NPC, at_x, at_y, kLayerCollisions);
    set_value(flyer, kNpcType, kBlockrockFlyer);
    const std::string target_y = int_to_string(double_to_int(top - kFlyerAbove - random(81)));
    const std::string target_x = number_to_string(x - kFlyerReach + random(401));
    set_string(flyer, kNpcStrData, target_x + "," + target_y + kFlyerRest);
    return flyer;
}

Sprite& spawn_on_body(Frames& frames, const Sprite& body, const char* animation, int layer) {
    // The two draws are separate statements so that their order is fixed, which C++ does not
    // promise for function arguments. With an image 100 wide scaled to 200, the effect lands from
    // 100 left of the body's x to 99 right of it. The height is taken from the home y, so the
    // bobbing does not shift it.
    const double dy = random(double_to_int(body.get_scaled_height()));
    const double dx = random(double_to_int(body.get_scaled_width()));
    Sprite& effect = spawn_at(frames, create_Effects, body.exact_x - body.get_image_width() + dx,
                              home_y(body) - body.get_image_height() + dy, layer);
    effect.set_animation(animation);
    return effect;
}

void carry_riders(Frames& frames) {
    ObjectList& platforms = frames.list(kSolidBlockList);
    Sprite& player = player_controller(frames);
    const auto below = [&](const Sprite& p) { return p.get_box_edge(1) - 1 < player.exact_y; };
    narrow(frames, kSolidBlockList, below, [&] {
        // When several platforms have their top above the player's y, the first selected one
        // decides. The player is put one pixel above that top, in both its stored y and its
        // sprite.
        const double top = platforms.first_selected()->get_box_edge(1) - 1;
        set_value(player, kMotherY, top);
        player.set_y(top);
    });
    select_where(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcType) == kMinaAgent; }, [&] {
        ObjectList& companions = frames.list(kNpcList);
        narrow(frames, kSolidBlockList, paired_with(companions, [](const Sprite& p, const FrameObject& npc) {
                   return npc.exact_y > p.get_box_edge(1);
               }),
               [&] {
                   each_selected_pair(companions, platforms, [](Sprite& npc, const Sprite& p) {
                       // The companion stands on the edge itself, without the player's one pixel,
                       // and again both the stored and the sprite position are written.
                       set_value(npc, kNpcY, p.get_box_edge(1));
                       npc.set_y(p.get_box_edge(1));
                   });
                   ObjectList& minas = frames.list(kMinaList);
                   // Instances count from 1 and selected platforms from 0, hence k - 1: the first
                   // companion sprite takes the height of the first selected platform.
                   for (int k = 1; k <= minas.instance_count(); ++k) {
                       minas.instance(k)->set_y(platforms.get_nth_selected(k - 1)->get_box_edge(1));
                   }
               });
    });
    select_where(frames, kTileList, [](const Sprite& tile) { return in_range(tile.get_frame(), 98, 100); }, [&] {
        each_selected_pair(frames.list(kTileList), platforms, [](Sprite& tile, const Sprite& p) { tile.set_y(p.exact_y); });
    });
}

void hold_lower_limbs_home(Frames& frames) {
    each_instance(frames, kPartList, [](Sprite& part) {
        if (is_part(part, kBossPartLeftLowerLimb) || is_part(part, kBossPartRightLowerLimb)) {
            set_value(part, kBossPartHoldsHome, 1);
        }
    });
}

void walk_rows(Frames& frames, Sprite& part, Sprite& controller, std::span<const PartRow> rows, int timer) {
    for (const PartRow& row : rows) {
        // The timer is read again for each row, so a row that moves it decides which later rows
        // match. In the step, landing moves it from 21 to 30, and the arm rows walked afterwards
        // already see 30.
        if (row.when.holds(value(controller, timer))) row.act(frames, part, controller);
    }
}

void walk_part_rows(Frames& frames, double first, double second, std::span<const PartRow> rows, int timer) {
    each_part(frames, first, second,
              [&](Sprite& part, Sprite& controller) { walk_rows(frames, part, controller, rows, timer); });
}

Sprite& spawn_room_flash(Frames& frames, double fade) {
    Sprite& flash = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
    flash.force_frame(kEffectsWhiteFrame);
    set_width(flash, global(frames, kGlobalViewWidth));
    set_height(flash, global(frames, kGlobalViewHeight));
    set_value(flash, kEffectsSubOpacity, fade);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    return flash;
}

void walk_timer_rows(Frames& frames, int timer, std::span<const TimerRow> rows) {
    for (const TimerRow& row : rows) {
        narrow_controllers(
            frames,
            [&](const Sprite& c) { return row.when.holds(value(c, timer)) && (row.also == nullptr || row.also(c)); },
            [&](ObjectList& in_window) {
                // Not-a-number marks a row that leaves the timer alone; it needs isnan because it
                // compares unequal even to itself. The timer is moved before the row acts, so the
                // action and the later rows see the new value.
                if (!std::isnan(row.timer_after)) {
                    each_selected(in_window, [&](Sprite& c) { set_value(c, timer, row.timer_after); });
                }
                if (row.act != nullptr) row.act(frames);
            });
    }
}

}  // namespace boss_fight

// The order matters. Stage control comes before the phase change, so a phase it sets can begin on
// the same tick. The timers advance after the groups, so these work with the value the tick began
// with. The rig follows the groups because they move the body and the arm offsets from which it
// places other parts.
void run_blockrock_boss_fight(Frames& frames) {
    using namespace boss_fight_root_cpp;
    lock_arena(frames);
    with_controllers(frames, any_instance, [&](ObjectList&) { run_boss_stage_control(frames); });
    take_phase_change(frames);
    run_groups(frames, kPhaseGroups);
    cool_down_companion_shot(frames);
    run_groups(frames, kSubStateGroups);
    advance_timers(frames);
    keep_player_layer(frames);
    update_boss_rig(frames);
    grey_new_boss(frames);
    feed_health_bar(frames);
    mark_companion_shots(frames);
}
