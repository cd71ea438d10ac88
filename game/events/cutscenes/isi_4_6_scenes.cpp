// Isi rooms 4 and 6: actor 4's one line, and Mina running in to explain in
// four lines while actor 1 looks out, then running off again.
#include "game/definitions/creators.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/tick.h"

namespace isi_4_6_scenes_cpp {

constexpr double kActor1 = 1;
constexpr double kMinaActor = 2;
constexpr double kActor3 = 3;
constexpr double kActor4 = 4;

// The clock starts at 1 and this end is tested over 15 to 20, so a tick that steps past 15 exactly
// still ends the scene.
constexpr double kRoom4End = 15;
constexpr double kRoom6EndFrom = 760;
constexpr double kRoom6EndTo = 785;

// ---------------------------------------------------------------------------
// Room 4.

void run_room_4(Frames& frames) {
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        set_value(player_controller(frames), kMotherDirection, -1);
        call_routine(frames, kShowSkipPrompt);
        open_actor_dialogue_box(frames, kActor4, 607, -120, -240);
    }
    // Tested before the advance, which moves only a clock above 0, so a scene ended here is not
    // started again by its own tick.
    if (scene_clock_in(frames, kRoom4End, kRoom4End + 5)) end_and_hand_back(frames);
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        end_and_hand_back(frames);
        // Only a skip gives actor 3 this pose; the timed end above leaves that actor as it is.
        for_each_actor(frames, kActor3, [](Sprite& a) { pose_actor(a, "Shirt Idle", 0, 0); });
    }
}

// ---------------------------------------------------------------------------
// Room 6.

void setup_isi_room_6_scene(Frames& frames) {
    call_routine(frames, kShowSkipPrompt);
    Sprite& mina = spawn_at(frames, create_N_Mina, -96, 512, kLayerSprites);
    // The actor stores Mina's fixed value as its link, and the later steps look up the actor by id
    // 2 rather than the Mina object. Poses, speed and targets are therefore set on the actor.
    Sprite& running = create_linked_actor(frames, mina, kMinaActor);
    pose_actor(running, "Run", 0);
    set_value(running, kDemoMoveX, 480);
    set_value(running, kDemoSpeedX, 450);
    for_each_actor(frames, kActor1, [](Sprite& a) {
        pose_actor(a, "Look Out", 0, 4, 4);
        set_value(a, kDemoForceFrame, 4);
    });
}

// One timed line: the clock value that opens it, the line's id, and the box's offset from the
// actor's position at that moment.
struct MinaLine {
    double at;
    double line;
    double dx;
    double dy;
};

// The explanation, after the first line, which also sets her explaining.
constexpr MinaLine kExplanation[] = {
    {230, 589, 100, -210},
    {550, 595, 100, -190},
    {620, 602, 100, -270},
};

void run_isi_room_6_mina_steps(Frames& frames) {
    // A step with no action of its own: at 15 the clock moves on to 20,
    // where her arrival is awaited.
    scene_step_at(frames, 15);
    // An arrival between 20 and 100 jumps the clock to 100, outside this window, so the pose is
    // set once and the first line follows 50 later. Without an arrival the clock runs on, and the
    // lines still come at their own times.
    if (actor_arrived(frames, kMinaActor) && scene_clock_in(frames, 20, 100)) {
        set_scene_clock(frames, 100);
        for_each_actor(frames, kMinaActor, [](Sprite& a) { pose_actor(a, "Default", 0); });
    }
    if (scene_step_at(frames, 150)) {
        open_actor_dialogue_box(frames, kMinaActor, 586, -50, -190);
        for_each_actor(frames, kMinaActor, [](Sprite& a) { pose_actor(a, "Explain", 0, 4, 4); });
    }
    // Each hit moves the clock five past the row's start, 230 to 235 for example. Keep the starts
    // more than five apart: a row at 233 would find 235 inside its window and open its box in the
    // same pass.
    for (const MinaLine& l : kExplanation) {
        if (scene_step_at(frames, l.at)) open_actor_dialogue_box(frames, kMinaActor, l.line, l.dx, l.dy);
    }
    if (scene_step_at(frames, 630)) {
        for_each_actor(frames, kMinaActor, [](Sprite& a) {
            set_value(a, kDemoSpeedX, 450);
            // The x she was spawned at, so she leaves by the way she came.
            set_value(a, kDemoMoveX, -96);
            set_value(a, kDemoDirection, -1);
            pose_actor(a, "Run", 0, 0);
        });
    }
}

void cross_isi_room_6_arms(Frames& frames) {
    for_each_actor(frames, kMinaActor, [](Sprite& a) { pose_actor(a, "Cross Arms", 0, 4, 4); });
    for_each_actor(frames, kActor1, reset_actor_pose);
}

void end_isi_room_6_actors(Frames& frames) {
    for_each_actor(frames, kActor1, reset_actor_pose);
    for_each_actor(frames, kMinaActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
}

void run_room_6(Frames& frames) {
    if (start_room_scene(frames, SceneStart::kAfterWalk)) setup_isi_room_6_scene(frames);
    // Only her own steps depend on her actor. The step at 560 is outside this test and resets
    // actor 1 even if she is gone.
    if (first_actor(frames, kMinaActor) != nullptr) run_isi_room_6_mina_steps(frames);
    if (scene_step_at(frames, 560)) cross_isi_room_6_arms(frames);
    // This follows the dialogue, not the clock: it holds on each tick that the dialogue event
    // equals 595.
    if (dialogue_event(frames, 595)) play_from_start(player_sprite(frames), "Arms Crossed");
    // The end clears the clock itself, so its long window runs it once.
    if (scene_clock_in(frames, kRoom6EndFrom, kRoom6EndTo)) {
        end_and_hand_back(frames);
        end_isi_room_6_actors(frames);
    }
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        // The end is split in two here so that the music call falls after the scene number and
        // clock are cleared and before the player is released.
        end_room_scene(frames);
        call_update_music_all_object220(frames, 0, 1, 2, 0);
        hand_control_back(frames);
        end_isi_room_6_actors(frames);
    }
}

}  // namespace isi_4_6_scenes_cpp

void run_isi_room_4_scene(Frames& frames) { isi_4_6_scenes_cpp::run_room_4(frames); }

void run_isi_room_6_scene(Frames& frames) { isi_4_6_scenes_cpp::run_room_6(frames); }
