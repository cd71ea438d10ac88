// Phase 4 of the puppet fight: the agent fights on foot while a launcher
// rises out of the ground, flashes and fires three skull bombs, one at the
// player; then the agent is a placeholder again and the puppet rises anew.
// Skull bombs that reach the floor land here too, in every phase.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object100.h"
#include "game/events/enemies/enemies.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_launcher_cpp {

using namespace kibuka;

// The call step matches the phase timer from kCallFrom to kCalled and then writes kCalled. That
// value is also where the rise in run_kibuka_launcher begins, so moving it means moving the 85
// there too.
constexpr double kCallFrom = 80;
constexpr double kCalled = 85;
// One hundred timer units after 3555, the value that sink_launcher_away writes, which leaves a
// pause between the launcher's removal and the return of the puppet.
constexpr double kEnd = 3655;
constexpr double kRestartTimer = -5;
constexpr double kPartsDown = 1024;
// Written over the launcher's x at the end of the phase, once the parts and the placeholder have
// been placed from it.
constexpr double kHandOver = 1;

constexpr double kLauncherEffect = -876;
constexpr int kLauncherFrame = 55;
constexpr int kLauncherFlashFrame = 58;
constexpr double kLauncherSpread = 840;
constexpr double kLauncherSpreadHalf = 420;
constexpr double kDustSpread = 448;
constexpr double kDustSpreadHalf = 224;
constexpr double kGroundY = 640;
constexpr double kLauncherStartY = 780;
constexpr double kBombsY = 512;
constexpr double kFloorY = 616;
constexpr double kTargetSpread = 513;
constexpr double kTargetSpreadHalf = 256;

bool is_launcher(const FrameObject& e) { return value(e, kEffectsType) == kLauncherEffect; }

template <typename Fn>
void each_launcher(Frames& frames, Fn&& fn) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (is_launcher(e)) fn(e);
    });
}


// The random x around the middle of the camera's bounds, worked out in
// single precision.
double around_middle(Frames& frames, double spread, double half) {
    // For a draw from 0 to spread - 1, half shifts the range onto the middle: 513 and 256 give
    // offsets from -256 to 256, while 840 and 420 give -420 to 419.
    return static_cast<float>(random(static_cast<int>(spread)) + arena_middle(frames) - half);
}

void call_launcher(Frames& frames, Sprite& c) {
    set_phase_timer(c, kCalled);
    const double x = around_middle(frames, kLauncherSpread, kLauncherSpreadHalf);
    set_value(c, kBossControllerLauncherX, x);
    call_play_sound_all_n_controller(frames, 29, 0.7, x, -4);
    puff(frames, x, kGroundY, {.value2 = 9, .value5 = 96, .value7 = 30});
    shake_camera(frames, 15);
    Sprite& launcher = spawn_at(frames, create_Effects, x, kLauncherStartY, kLayerSprites);
    launcher.force_frame(kLauncherFrame);
    set_value(launcher, kEffectsType, kLauncherEffect);
    // With an empty kRoyalList there is nothing to go behind, and the launcher keeps the depth it
    // was spawned at.
    if (frames.list(kRoyalList).instance_count() > 0) launcher.move_behind(*frames.list(kRoyalList).instance(1));
}

void launch_skull_bomb(Frames& frames, double x, double target_x) {
    Sprite& bomb = spawn_at(frames, create_NPC, x, kBombsY, kLayerFront);
    set_value(bomb, kNpcType, kSkullBomb);
    set_value(bomb, kNpcNotEnemy, 1);
    // The target x goes in as the sixth of nine comma-separated fields, so the order must stay as
    // it is. The 616 after it equals kFloorY, the height at which land_skull_bombs puts a bomb
    // down.
    set_string(bomb, kNpcStrData, "0,8,900,270,500," + number_to_string(target_x) + ",616,0,12");
}

// Two skull bombs at random targets around the middle, then one at the
// player.
void launch_kibuka_skull_bombs(Frames& frames, const Sprite& launcher) {
    for (int i = 0; i < 2; ++i) {
        launch_skull_bomb(frames, launcher.exact_x, around_middle(frames, kTargetSpread, kTargetSpreadHalf));
    }
    launch_skull_bomb(frames, launcher.exact_x, player_x(frames));
}

Sprite* first_launcher(Frames& frames) { return first_instance_where(frames, kEffectsList, is_launcher); }

void flash_launchers(Frames& frames, int frame) {
    each_launcher(frames, [frame](Sprite& l) { l.force_frame(frame); });
}

// Needs an existing launcher, because the pointer is used untested; run_kibuka_launcher_phase
// looks for one before it starts the timeline. The 48 added to y is a recoil, which the easing row
// of the timeline takes back afterwards.
void fire_launcher(Frames& frames) {
    shake_camera(frames, 15);
    each_launcher(frames, [](Sprite& l) { l.set_y(l.exact_y + 48); });
    Sprite* launcher = first_launcher(frames);
    call_play_sound_all_effects_n_controller(frames, 55, 0.9, launcher->exact_x, -4);
    muzzle_flash(frames, launcher->exact_x, launcher->get_box_edge(1) - 16);
    launch_kibuka_skull_bombs(frames, *launcher);
}

void sink_launcher_away(Frames& frames, Sprite& c) {
    shake_camera(frames, 100);
    set_phase_timer(c, 3555);
    // This x is drawn afresh and is not where the launcher stood. The dust rises here, and
    // end_launcher_phase later moves the puppet's parts to it and turns the placeholder by it.
    const double x = around_middle(frames, kDustSpread, kDustSpreadHalf);
    set_value(c, kBossControllerLauncherX, x);
    call_play_sound_all_n_controller(frames, 29, 0.5, x, -4);
    puff(frames, x, kGroundY, {.value2 = 9, .value5 = 400, .value6 = 2, .value7 = 100});
    each_launcher(frames, [](Sprite& l) { l.destroy(); });
}

// The launcher's timeline, on the controllers' phase timer; each row sees
// what the rows before it wrote.
void run_kibuka_launcher(Frames& frames) {
    struct Flash {
        double from;
        double to;
        int frame;
    };
    constexpr Flash kFlashes[] = {{128, 135, kLauncherFrame}, {138, 145, kLauncherFlashFrame}, {148, 155, kLauncherFrame}};
    narrow_controllers(frames, timer_within(85, 91), [&] {
        each_launcher(frames, [](Sprite& l) { l.set_y(l.exact_y - 1300 * frame_delta); });
    });
    narrow_each(frames, kBossControllerList, timer_within(120, 125), [&](Sprite& c) {
        // Writing the upper end of the window moves the timer on, so the step is not repeated in
        // the next frame. The flash rows and the shot do the same.
        set_phase_timer(c, 125);
        flash_launchers(frames, kLauncherFlashFrame);
        // The height reached by the rise is recorded instead of assumed, since it depends on the
        // frame steps taken between 85 and 91. The easing row after the shot returns to it.
        each_launcher(frames, [](Sprite& l) { set_value(l, kEffectsVariable, l.exact_y); });
        const Sprite* launcher = first_launcher(frames);
        call_spawn_explosion_all_effects_n_controller(frames, launcher->exact_x, launcher->get_box_edge(1));
    });
    for (const Flash& f : kFlashes) {
        narrow_each(frames, kBossControllerList, timer_within(f.from, f.to), [&](Sprite& c) {
            set_phase_timer(c, f.to);
            flash_launchers(frames, f.frame);
        });
    }
    narrow_each(frames, kBossControllerList, timer_within(190, 400), [&](Sprite& c) {
        // The jump from 190 or so to 400 brings the timer to the easing row below, which can then
        // start in this same frame.
        set_phase_timer(c, 400);
        fire_launcher(frames);
    });
    narrow_controllers(frames, timer_within(400, 3500), [&] {
        each_launcher(frames, [](Sprite& l) {
            // Each frame closes frame_delta * 5 of the remaining gap. With a recoil of 48 and a
            // frame_delta of 0.02 the launcher moves up 4.8, then 4.32, slowing as it gets near.
            l.set_y(l.exact_y + (value(l, kEffectsVariable) - l.exact_y) * frame_delta * 5);
        });
    });
    // Cuts the long wait short: 450 becomes 3400, which is still inside the easing window and
    // leaves 100 units before the launcher starts to sink at 3500.
    narrow_each(frames, kBossControllerList, timer_within(450, 455), [](Sprite& c) { set_phase_timer(c, 3400); });
    narrow_controllers(frames, timer_from(3500), [&] {
        each_launcher(frames, [](Sprite& l) { l.set_y(l.exact_y + 600 * frame_delta); });
    });
    // Has to stay the last row, because it destroys the launcher that rows above dereference.
    narrow_each(frames, kBossControllerList, timer_within(3550, 3555), [&](Sprite& c) { sink_launcher_away(frames, c); });
}

// The agent's place is copied into two globals before the agent is destroyed, because the
// placeholder is spawned from it afterwards. The caller must have found an agent on foot and left
// a controller selected, as neither pointer is tested here.
void end_launcher_phase(Frames& frames) {
    const Sprite* agent = first_instance_where(frames, kNpcList, is_agent_on_foot);
    set_global(frames, kGlobalCounter, agent->exact_x);
    set_global(frames, kGlobalScratch3, agent->exact_y);
    Store p = progress(frames);
    p.set(kAgentWeapon, 100);
    p.set(kAgentAttacking, 130);
    p.set(kShooting2, 0);
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (is_agent_on_foot(npc)) npc.destroy();
    });
    ObjectList& controllers = frames.list(kBossControllerList);
    each_selected(controllers, [](Sprite& c) {
        set_value(c, kBossControllerPhase, kKibukaPhaseRise);
        set_phase_timer(c, kRestartTimer);
    });
    with_all(frames, kPartList, [&] {
        each_selected_pair(frames.list(kPartList), controllers, [](Sprite& part, const Sprite& c) {
            // The parts go to the x drawn when the launcher left, at 1024, which is 384 below the
            // ground height of 640.
            part.set_position(value(c, kBossControllerLauncherX), kPartsDown);
        });
    });
    const double x = global(frames, kGlobalCounter);
    Sprite& placeholder = spawn_at(frames, create_NPC, x, global(frames, kGlobalScratch3), kLayerSprites);
    set_value(placeholder, kNpcType, kAgentPlaceholder);
    // Takes the side of the puppet the agent is on: 900 against 700 gives the sign of 200. This
    // must be read before the controllers' x is replaced by kHandOver below.
    set_value(placeholder, kNpcDirection, sign_of(x - value(*controllers.first_selected(), kBossControllerLauncherX)));
    set_string(placeholder, kNpcStrWeaknesses, "");
    set_value(placeholder, kNpcNotEnemy, 1);
    set_value(placeholder, kNpcEnabled, 1);
    each_selected(controllers, [](Sprite& c) { set_value(c, kBossControllerLauncherX, kHandOver); });
    each_part(frames, part_numbered(kKibukaHole), [](Sprite& hole) { hole.resume_animation(); });
}

}  // namespace kibuka_launcher_cpp

void run_kibuka_launcher_phase(Frames& frames) {
    using namespace kibuka_launcher_cpp;
    narrow_controllers(frames, [](const FrameObject& c) { return phase_timer(c) == 0; },
                       [&] { replace_placeholder_with_agent(frames); });
    narrow_each(frames, kBossControllerList, timer_within(kCallFrom, kCalled),
                [&](Sprite& c) { call_launcher(frames, c); });
    // After sink_launcher_away has destroyed the launcher the timeline is skipped, and what
    // remains is the wait for kEnd.
    if (first_launcher(frames) != nullptr) run_kibuka_launcher(frames);
    // With no agent on foot the phase does not end, however far the timer has run.
    if (first_instance_where(frames, kNpcList, is_agent_on_foot) != nullptr) {
        narrow_controllers(frames, timer_from(kEnd), [&] { end_launcher_phase(frames); });
    }
}

void land_skull_bombs(Frames& frames) {
    using namespace kibuka_launcher_cpp;
    // Handles one skull per call, the first selected in kChargeList, so the caller's selection
    // decides which one. The sprite finds its NPC through the owner id, and landing has to update
    // both.
    Sprite* skull = static_cast<Sprite*>(frames.list(kChargeList).first_selected());
    if (skull == nullptr || value(*skull, kSkullSpriteLanded) != 0) return;
    const double owner = value(*skull, kBombSpriteOwner);
    Sprite* bomb = first_instance_where(frames, kNpcList, [owner](const Sprite& npc) {
        return value(npc, kNpcId) == owner && value(npc, kNpcVariable) == 0;
    });
    // The bomb must be strictly below the floor height: at 616 it is left alone, at 620 it lands
    // and is set back to 616.
    if (bomb == nullptr || !(bomb->exact_y > kFloorY)) return;
    skull->set_layer(kLayerSprites);
    // Marks the skull as landed, so later calls return at the top and the sound and dust are not
    // repeated.
    set_value(*skull, kSkullSpriteLanded, 1);
    skull->force_frame(1);
    skull->set_angle(static_cast<float>(round_half_up(skull->get_angle())));
    set_value(*skull, kSkullSpriteGoalX, 0);
    skull->set_animation("Skullbomb2");
    call_play_sound_all_object100_npc(frames, 20, (random(251) + 900) / 1000.0, skull->exact_x, -3);
    bomb->set_y(kFloorY);
    // The stored y is written along with the sprite's own y so that the two agree.
    set_value(*bomb, kNpcY, kFloorY);
    puff(frames, skull->exact_x, skull->exact_y, {.value2 = 3, .value5 = 1.7});
    destroy_effects_type20_of_object(frames, *skull);
}
