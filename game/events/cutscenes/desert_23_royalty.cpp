// Desert room 23 before its boss fight: the camera settles on the arena,
// the Royals talk, a green burst and smoke break out while a platform rises
// and sinks, a second actor shows at the helicopter, and the boss enemy,
// its bar and the fight's resets hand the arena to the player.
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace desert_23_royalty_cpp {

using namespace desert_scene;

constexpr double kMeetingX = 1088;
constexpr double kHiddenPart = -1;

template <typename Fn>
void each_actor(Frames& frames, Fn&& fn) {
    each_instance(frames, kDemoList, fn);
}

// Searches the text list for the line's id on every call, so it reads true on each frame the box
// is up; callers guard against repeats themselves.
bool box_open(Frames& frames, double line) {
    return first_instance_where(frames, kTextList, value_equals(kTextLineId, line)) != nullptr;
}

// A box placed from the first actor of the list.
void box_from_first_actor(Frames& frames, double line, double dx, double dy) {
    if (const Sprite* first = first_instance_where<Sprite>(frames, kDemoList, [](const Sprite&) { return true; })) {
        box_at_actor(frames, *first, line, dx, dy);
    }
}

Sprite& half_size_effect(Frames& frames, int frame) {
    Sprite& e = spawn_at(frames, create_Effects, kArena23Middle, 640, kLayerSprites);
    e.force_frame(frame);
    e.set_width(e.get_scaled_width() / 2);
    e.set_height(e.get_scaled_height() / 2);
    return e;
}

// A draw of 0 gives speed 300 and direction -65; draws of 300 and 50 give 600 and -15.
void fling(Sprite& e) {
    set_value(e, kEffectsMoveSpeed, random(301) + 300);
    set_value(e, kEffectsMoveDir, random(51) - 65);
}

// One tinted flash and four flung pieces of debris, all at the arena's middle; their resize values
// have opposite signs, so flash and debris change size in opposite ways.
void green_burst(Frames& frames) {
    Sprite& burst = half_size_effect(frames, 52);
    set_value(burst, kEffectsResize, 900);
    set_value(burst, kEffectsSubOpacity, 600);
    burst.blend_color.set(17, 196, 0, burst.blend_color.a);
    for (int n = 0; n < 4; ++n) {
        Sprite& debris = half_size_effect(frames, 8);
        set_value(debris, kEffectsResize, -550);
        fling(debris);
        set_value(debris, kEffectsAngle, 800);
    }
}

// Takes x from the platform that pose_by_line spawns when box 309 opens, while y is fixed at 640.
// Both go through shared globals, which keep their former values if no platform is found.
void smoke_burst(Frames& frames) {
    if (const Sprite* platform = first_instance_where<Sprite>(
            frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kRoyaltyPlatformEffect; })) {
        set_global(frames, kGlobalCounter, platform->exact_x);
        set_global(frames, kGlobalScratch3, 640);
    }
    for (int n = 0; n < 4; ++n) {
        Sprite& puff = spawn_at(frames, create_Effects, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                                kLayerSprites);
        play_from_start(puff, "Smoke 2");
        fling(puff);
    }
}

void rest_every_actor(Frames& frames) {
    each_actor(frames, [](Sprite& a) {
        pose(a, "Default", 0);
        set_value(a, kDemoNextAnim, 2);
    });
}

// Runs A, C, B; skip makes the same three calls as C, A, B, so using this helper there would
// change the order.
void run_wasteland_resets(Frames& frames) {
    call_routine(frames, kWastelandRoutineA);
    call_routine(frames, kWastelandRoutineC);
    call_routine(frames, kWastelandRoutineB);
}

void start(Frames& frames) {
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    call_update_music(frames, 0, 1, 0.5, 0);
    set_value(player_controller(frames), kMotherDirection, 1);
    Sprite& controller = spawn_at(frames, create_N_Controller, kArena23Middle, 32, kLayerSprites);
    set_value(controller, kBossControllerFacing, -1);
    set_flag(frames, LevelFlag::kKibukaBossFight, true);
    Sprite& backdrop = spawn_at(frames, create_Effects, kArena23Middle, 640, kLayerSprites);
    // The type is what later lets burst and skip find this effect; burst holds it at y 640 until
    // clock 400.
    set_value(backdrop, kEffectsType, kRoyalSeatEffect);
    backdrop.force_frame(54);
    backdrop.move_to_back();
}

// The poses that follow the open dialogue box rather than the clock.
void pose_by_line(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    // The animation test stops the pose and the emote from restarting on every frame the box stays
    // open.
    if (box_open(frames, 316) && !robin.is_animation("Lean")) {
        play_from_start(robin, "Lean");
        create_player_emote(frames, 26);
    }
    if (once(frames, LevelMarker::kDesert23Platform, box_open(frames, 309))) {
        set_string(reference_object(frames), kReferenceStrSongRequest, "royalty,4,1");
        call_update_music(frames, 3, 1, 0, 0);
        // Spawned at y 780, below the 640 used for the arena's other effects; burst raises it from
        // there and lowers it again.
        Sprite& platform = spawn_at(frames, create_Effects, 1344, 780, kLayerSprites);
        platform.force_frame(55);
        set_value(platform, kEffectsType, kRoyaltyPlatformEffect);
        spawn_at(frames, create_Effects, -200, -200, kLayerCollisions);
    }
    // Holds the lean on frame 4 by forcing it each frame, until box 310 moves it to frame 5 and
    // lets it run on. Past frame 4 this test no longer matches, so the release sticks.
    if (robin.is_animation("Lean") && robin.get_frame() == 4) robin.force_frame(4);
    if (robin.is_animation("Look Down") && robin.get_frame() == 3) robin.force_frame(4);
    if (box_open(frames, 310) && robin.is_animation("Lean") && robin.get_frame() <= 4) {
        robin.force_frame(5);
        robin.resume_animation();
    }
}

void talk(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (scene_step_at(frames, 50)) {
        box_from_first_actor(frames, 308, -113, -210);
        call_routine(frames, kShowSkipPrompt);
    }
    pose_by_line(frames);
    if (scene_step_at(frames, 60)) rest_every_actor(frames);
    if (scene_step_at(frames, 90)) each_actor(frames, [](Sprite& a) { set_value(a, kDemoDirection, -1); });
    if (scene_step_at(frames, 125)) {
        box_from_first_actor(frames, 314, -113, -210);
        call_play_sound(frames, 15, 1.5, 0, 0);
        set_value(camera(frames), kScrollShake, 5);
        play_from_start(robin, "Scared");
    }
    if (scene_clock_in(frames, 135, 155)) {
        // Each frame covers frame_delta * 10 of the distance left: at 0.02 an actor at 1188 goes
        // to 1168, then 1152. It slows near the goal and may stop just short of it.
        each_actor(frames, [](Sprite& a) { a.set_x(a.exact_x + (kMeetingX - a.exact_x) * frame_delta * 10); });
    }
    if (scene_step_at(frames, 250)) {
        call_play_sound(frames, 8, 3, 0, 0);
        play_from_start(robin, "Arms Crossed");
        create_player_emote(frames, 53);
    }
    if (scene_step_at(frames, 335)) box_from_first_actor(frames, 317, -49, -210);
    if (dialogue_answered(frames, 319)) {
        // Indexed by the answer: 0 opens 322, 1 opens 321 and 2 opens 323. Anything above 2 opens
        // no reply.
        constexpr double kReplies[] = {322, 321, 323};
        const int answer = double_to_int(global(frames, kGlobalAnswer));
        if (answer <= 2) box_from_first_actor(frames, kReplies[answer], -160, -240);
    }
    if (box_open(frames, 324) && !robin.is_animation("Look Down")) play_from_start(robin, "Look Down");
    if (box_open(frames, 326) && !robin.is_animation("Lean")) {
        play_from_start(robin, "Lean");
        create_player_emote(frames, 28);
    }
}

void burst(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    // Rewritten each frame up to 400, so another move of the seat effect before then would not
    // last.
    if (room_scene_clock(frames) < 400) each_effect_of(frames, kRoyalSeatEffect, [](Sprite& e) { e.set_y(640); });
    if (scene_clock_in(frames, 400, 415)) {
        set_scene_clock(frames, 415);
        create_player_emote(frames, 27);
        call_play_sound(frames, 13, 0.75, 0, 0);
        call_play_sound(frames, 36, 2, 0, 0);
        set_value(camera(frames), kScrollShake, 8);
        play_from_start(robin, "Scared");
        green_burst(frames);
    }
    if (scene_step_at(frames, 500)) {
        rest_every_actor(frames);
        play_from_start(robin, "Lean");
    }
    if (scene_step_at(frames, 580)) box_from_first_actor(frames, 331, -160, -240);
    if (scene_step_at(frames, 640)) {
        call_play_sound(frames, 29, 1, 0, 0);
        call_play_sound(frames, 36, 1.5, 0, 0);
        call_update_music(frames, 0, 1, 2, 0);
        set_value(camera(frames), kScrollShakeVel, 12);
        set_value(camera(frames), kScrollShake, 35);
        smoke_burst(frames);
    }
    if (scene_step_at(frames, 655)) {
        each_actor(frames, [](Sprite& a) {
            pose(a, "Surprise", 6, 6);
            set_value(a, kDemoDirection, 1);
        });
        play_from_start(robin, "Scared");
    }
    if (scene_clock_in(frames, 645, 660)) {
        // The rise and the fall at 725 use the same speed and equally long windows, so the
        // platform ends near where it began: 0.25 seconds each way is 195 up from 780 to 585, then
        // 195 back.
        each_effect_of(frames, kRoyaltyPlatformEffect, [](Sprite& e) { e.set_y(e.exact_y - 780 * frame_delta); });
    }
    if (scene_clock_in(frames, 660, 680)) {
        Sprite& view = camera(frames);
        view.set_x(view.exact_x + 300 * frame_delta);
        // The easing of talk with its sign turned, so the gap to 1088 grows: at 0.02 an actor at
        // 1068 goes to 1064, then 1059.2. It leaves on the side where the earlier easing left it,
        // and exactly at 1088 it would not move.
        each_actor(frames, [](Sprite& a) { a.set_x(a.exact_x - (kMeetingX - a.exact_x) * frame_delta * 10); });
    }
    if (scene_step_at(frames, 710)) box_from_first_actor(frames, 333, -160, -240);
    if (scene_clock_in(frames, 725, 740)) {
        each_effect_of(frames, kRoyaltyPlatformEffect, [](Sprite& e) { e.set_y(e.exact_y + 780 * frame_delta); });
    }
}

void helicopter_arrives(Frames& frames) {
    if (scene_step_at(frames, 740)) {
        run_wasteland_resets(frames);
        each_instance(frames, kBossControllerList, [](FrameObject& c) { set_value(c, kBossControllerPhase, 1); });
        each_instance(frames, kPartList, [](FrameObject& part) {
            part.set_x(1350);
            part.set_y(1024);
        });
    }
    if (scene_step_at(frames, 825)) box_from_first_actor(frames, 334, -350, -220);
    const Sprite* helicopter = first_instance_where<Sprite>(frames, kPartList, [](const Sprite& p) {
        return value(p, kPartKind) == 0;
    });
    // The null test comes first, so the helicopter's position is read only when a part of kind 0
    // exists.
    if (helicopter != nullptr && scene_step_at(frames, 820)) {
        Sprite& latecomer = spawn_at(frames, create_Demo, helicopter->exact_x, helicopter->exact_y - 60, kLayerSprites);
        set_value(latecomer, kDemoId, kDesert23LatecomerActor);
        call_update_music(frames, 2, 1, 0, 0);
    }
    // Tested as a range rather than a single step, so a frame that jumps past 840 still removes
    // the second actor.
    if (room_scene_clock(frames) >= 840) {
        for_each_actor(frames, kDesert23LatecomerActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    }
    if (once(frames, LevelMarker::kDesert23LateMusic, scene_clock_in(frames, 850, 855))) {
        call_update_music(frames, 2, 1, 0, 0);
    }
    if (room_scene_clock(frames) >= 870) destroy_skip_prompt(frames);
}

// Parts of the hidden kind are switched off on every frame. The others are left as they are before
// 740 and shown from then on, which includes a skip because it sets the clock to 870.
void show_helicopter(Frames& frames) {
    const bool all_parts = room_scene_clock(frames) >= 740;
    each_instance(frames, kPartList, [all_parts](FrameObject& part) {
        if (value(part, kPartKind) == kHiddenPart) {
            part.set_visible(false);
        } else if (all_parts) {
            part.set_visible(true);
        }
    });
}

// The arena to the player: the camera's bounds, the boss and its bar.
void begin_fight(Frames& frames) {
    set_value(player_sprite(frames), kRobinIdle, 1);
    end_room_scene(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    set_value(player_controller(frames), kMotherCutscene, 0);
    Sprite& view = camera(frames);
    // The view's edges stay between 384 and 1664. A view of 1000 gives bounds of 884 and 1164; one
    // of 1280 gives 1024 for both, which leaves no room to scroll sideways.
    const double half_view = global(frames, kGlobalViewWidth) * 0.5;
    set_value(view, kScrollLeft, static_cast<float>(half_view + 384));
    set_value(view, kScrollRight, static_cast<float>(1664 - half_view));
    call_routine(frames, kReleasePlayer);
    // The boss enemy appears at 1052, where skip also puts the talking actor; that actor is
    // destroyed at the end of this method, so the one replaces the other.
    Sprite& boss = spawn_at(frames, create_NPC, 1052, 640, kLayerSprites);
    set_value(boss, kNpcType, kAgentPlaceholder);
    set_value(boss, kNpcVulnerable, 0);
    set_value(boss, kNpcNotEnemy, 1);
    set_value(boss, kNpcEnabled, 1);
    set_value(boss, kNpcDirection, -1);
    set_value(boss, kNpcMoving, 1);
    progress(frames).set(kAgentAttacking, 130);
    each_instance(frames, kRoyalList, [](Sprite& royal) { play_from_start(royal, "Run"); });
    each_instance(frames, kBossControllerList, [](FrameObject& c) {
        set_value(c, kBossControllerPhase, 2);
        set_value(c, kBossControllerPhaseTimer, 0);
    });
    call_show_boss_bar(frames, 3, 0);
    run_wasteland_resets(frames);
    set_flag(frames, LevelFlag::kRoomScenes, false);
    for_each_actor(frames, kDesert23RoyalActor, [](Sprite& a) { a.destroy(); });
}

// Moves the clock to 870, past the steps of talk and burst, and sets the end state directly. On
// later frames helicopter_arrives clears the prompt and begin_fight runs from 880, so neither is
// done here.
void skip(Frames& frames) {
    call_update_music(frames, 2, 1, 2, 0);
    set_scene_clock(frames, 870);
    std::vector<const Sprite*> controllers;
    each_instance(frames, kBossControllerList, [&](const Sprite& c) { controllers.push_back(&c); });
    // Keeps the vector from being empty, as the modulo below would otherwise divide by zero.
    if (controllers.empty()) controllers.push_back(&first_sprite(frames, kBossControllerList));
    std::size_t k = 0;
    each_instance(frames, kPartList, [&](FrameObject& part) {
        // Controllers are dealt out in turn: with two of them, five parts take the heights of 0,
        // 1, 0, 1, 0.
        part.set_y(value(*controllers[k++ % controllers.size()], kBossControllerGroundY));
    });
    show_player_frame(frames, "Scared", 7);
    camera(frames).set_x(kArena23Middle);
    call_routine(frames, kWastelandRoutineC);
    call_routine(frames, kWastelandRoutineA);
    call_routine(frames, kWastelandRoutineB);
    each_instance(frames, kBossControllerList, [](FrameObject& c) { set_value(c, kBossControllerMove, 1); });
    each_effect_of(frames, kRoyaltyPlatformEffect, [](Sprite& e) { e.destroy(); });
    // This is 96 above the 640 that burst holds before 400; at clock 870 that hold is over, so it
    // does not undo the new height.
    each_effect_of(frames, kRoyalSeatEffect, [](Sprite& e) { e.set_y(544); });
    for_each_actor(frames, kDesert23RoyalActor, [](Sprite& a) {
        a.set_x(1052);
        pose(a, "Default", 0);
        set_value(a, kDemoDirection, 1);
    });
    for_each_actor(frames, kDesert23LatecomerActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
}

}  // namespace desert_23_royalty_cpp

// The stages are called on every frame and pick their own moments from the shared clock. The clock
// advances last, so they work from the same value, save where burst or skip moves it.
void run_scene_desert_royalty(Frames& frames) {
    using namespace desert_23_royalty_cpp;
    const bool grounded = value(player_controller(frames), kMotherAir) == 0;
    // The ground test comes first, so the scene is not asked to start while the player is in the
    // air.
    if (grounded && start_room_scene(frames, SceneStart::kAfterWalk)) start(frames);
    Sprite& view = camera(frames);
    if (scene_clock_in(frames, 0, 50) && view.exact_x < kArena23Middle) {
        ease_camera_to_arena_23(frames);
        // Easing can carry the camera past the middle in one frame; the snap puts it back there,
        // and the test above then stops further easing.
        if (view.exact_x > kArena23Middle) view.set_x(kArena23Middle);
    }
    talk(frames);
    burst(frames);
    helicopter_arrives(frames);
    if (scene_clock_in(frames, 880, 895)) begin_fight(frames);
    show_helicopter(frames);
    // From 870 on the prompt is on its way out: a skip is taken once.
    if (room_scene_clock(frames) < 870 && skip_confirmed(frames)) skip(frames);
    advance_room_scene_clock(frames);
}
