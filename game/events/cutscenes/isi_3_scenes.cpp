// Isi room 3: the dispatch of its four scenes, and scenes 1 (the player
// wakes and is startled, Mina leaves), 2 (one line of actor 3) and 3 (a
// fade, time passes, the actors rearranged, a second fade and room 1).
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/tick.h"

namespace isi_3_scenes_cpp {

constexpr double kActor1 = 1;
// These numbers hold for scenes 1 to 3. Scene 4, in its own file, gives Mina the number 4, which
// here belongs to another actor.
constexpr double kMinaActor = 2;
constexpr double kActor3 = 3;
constexpr double kActor4 = 4;
constexpr double kRoyalActor = 5;

// Not constexpr, because the list is looked up by name when the program initialises its globals.
const int kSambaList = type_list("N_Samba");

// The waking animation is stopped at this frame and goes on at clock 350, after actor 1's line at
// 320.
constexpr int kHeldFrame = 13;
constexpr int kJumpFrame = 19;
constexpr double kScene1End = 1020;
constexpr double kScene2End = 15;
constexpr double kScene3End = 610;
constexpr double kFadeLength = 100;

// Every scene value the room's scenes use back at 0.
void clear_scene_values(Frames& frames) {
    Sprite& reference = reference_object(frames);
    end_room_scene(frames);
    for (int k : {kReferenceSceneTimer1, kReferenceSceneTimer2, kReferenceSceneTimer3, kReferenceCameraHeld}) {
        set_value(reference, k, 0);
    }
}

// Undoes the move to the front made in setup_isi_room_3_scene_1. Both the normal end and the skip
// need it, or the sambas would stay drawn over the player.
void sambas_behind_player(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    each_instance<Sprite>(frames, kSambaList, [&robin](Sprite& s) { s.move_behind(robin); });
}

// ---------------------------------------------------------------------------
// Scene 1.

void setup_isi_room_3_scene_1(Frames& frames) {
    turn_player(frames, 1);
    Sprite& mina = spawn_at(frames, create_N_Mina, 1610, 576, kLayerSprites);
    Sprite& turning = create_linked_actor(frames, mina, kMinaActor);
    pose_actor(turning, "Turn", 0, 4, 4);
    set_value(turning, kDemoForceFrame, 4);
    // The sambas cover the player while he wakes; sambas_behind_player turns this round when the
    // scene ends.
    each_instance<Sprite>(frames, kSambaList, [](Sprite& s) { s.move_to_front(); });
    for_each_actor(frames, kActor1, [](Sprite& a) {
        pose_actor(a, "Think", 0, 4, 4);
        set_value(a, kDemoForceFrame, 4);
        set_value(a, kDemoDirection, -1);
    });
    for_each_actor(frames, kActor3, [](Sprite& a) {
        pose_actor(a, "Shirt Idle", 0);
        set_value(a, kDemoDirection, -1);
    });
}

bool actor_step_at(Frames& frames, double id, double a) {
    // The actor is looked for first, so without him the step is not even asked for and the caller
    // can use the actor freely.
    return first_actor(frames, id) != nullptr && scene_step_at(frames, a);
}

// The animation and the clock wait for each other here: reaching the held frame or the jump frame
// moves the clock on, and the clock lets the animation go again. The caller runs this only between
// 150 and 400.
void run_isi_room_3_waking_steps(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (scene_step_at(frames, 150)) {
        robin.resume_animation();
        robin.set_animation_speed(9);
    }
    // The clock test matters as much as the frame: after the jump to 300 it is false, so the frame
    // is not forced again and the resume at 350 can take effect.
    if (robin.get_frame() == kHeldFrame && room_scene_clock(frames) < 300) {
        robin.force_frame(kHeldFrame);
        set_scene_clock(frames, 300);
    }
    if (actor_step_at(frames, kActor1, 320)) open_actor_dialogue_box(frames, kActor1, 525, -150, -180);
    if (scene_step_at(frames, 350)) robin.resume_animation();
    // The window opens just after the resume at 350. The jump to 400 starts the landing when the
    // jump frame is shown, not at a fixed time.
    if (robin.get_frame() == kJumpFrame && scene_clock_in(frames, 355, 400)) {
        set_scene_clock(frames, 400);
        play_from_start(robin, "Land");
        set_value(robin, kRobinOffY, 0);
        call_play_sound(frames, 10, 1.25, player_x(frames), 0);
    }
}

bool startling_event(Frames& frames) {
    const double line = global(frames, kGlobalDialogueEvent);
    // Both ends count: 526 is the line opened at 530, and 532 the one opened at 780.
    return line >= 526 && line <= 532;
}

void run_isi_room_3_startle_steps(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // The caller starts this at 430, and the jump to 435 makes the test false from then on, so the
    // player is turned left once.
    if (room_scene_clock(frames) < 435) {
        set_scene_clock(frames, 435);
        turn_player(frames, -1);
    }
    if (scene_step_at(frames, 450)) create_player_emote(frames, 25);
    if (actor_step_at(frames, kActor1, 530)) open_actor_dialogue_box(frames, kActor1, 526, -150, -180);
    // The facing is reversed, not set, so each call that finds such a line turns the player the
    // other way: 1 becomes -1, and the next time 1 again.
    if (startling_event(frames)) set_value(player, kMotherDirection, -value(player, kMotherDirection));
    if (scene_clock_in(frames, 540, 640)) {
        turn_player(frames, 1);
        // The camera is placed from the clock, not moved by steps, so its path does not depend on
        // the frame rate. It goes from 1728 to 1792; at clock 565 it is 25 / 100 * 64 + 1728 =
        // 1744.
        camera(frames).set_x((room_scene_clock(frames) - 540) / 100 * 64 + 1728);
        for_each_actor(frames, kActor1, [](Sprite& a) { set_value(a, kDemoDirection, 1); });
    }
    if (actor_step_at(frames, kActor3, 640)) {
        for_each_actor(frames, kActor3, [](Sprite& a) { pose_actor(a, "Shirt Thumb", 0, 4, 4); });
    }
    if (scene_step_at(frames, 710)) {
        play_from_start(robin, "Scared");
        call_play_sound(frames, 15, 1.5, 0, 0);
        create_player_emote(frames, 27);
        set_value(camera(frames), kScrollShake, 4);
    }
    if (actor_step_at(frames, kActor1, 780)) open_actor_dialogue_box(frames, kActor1, 532, -150, -240);
    // The player calms down on a dialogue event, not at a clock value, so this follows the pace of
    // the conversation.
    if (dialogue_event(frames, 533)) play_from_start(robin, "Idle");
}

// Called only while Mina's actor exists, so it stops by itself once she has been removed.
void run_isi_room_3_mina_steps(Frames& frames) {
    if (scene_step_at(frames, 860)) {
        open_actor_dialogue_box(frames, kMinaActor, 537, -150, -240);
        turn_player(frames, -1);
    }
    if (scene_step_at(frames, 870)) {
        for_each_actor(frames, kMinaActor, [](Sprite& a) {
            set_value(a, kDemoSpeedX, 450);
            set_value(a, kDemoStayGrounded, 1);
            pose_actor(a, "Run", 0, 0);
        });
        each_actor_paired(frames, kMinaActor, kRoyalList,
                          [](Sprite& a, Sprite& royal) { set_value(a, kDemoMoveX, royal.exact_x + 128); });
        turn_player(frames, 1);
    }
    if (actor_arrived(frames, kMinaActor) && scene_clock_in(frames, 975, 1000)) {
        // The scene goes on when she arrives rather than at a fixed time. The value must be
        // exactly 1000, as the caller compares with it in this same frame to open the next line.
        set_scene_clock(frames, 1000);
        for_each_actor(frames, kMinaActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    }
}

// Puts the actors where the played scene would have left them, whatever pose the skip caught them
// in: Mina is removed, as after her run, and the others return to a resting pose.
void reset_isi_room_3_actors_after_skip(Frames& frames) {
    for_each_actor(frames, kActor1, reset_actor_pose);
    for_each_actor(frames, kMinaActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    for_each_actor(frames, kActor3, [](Sprite& a) { pose_actor(a, "Shirt Idle", 0, 0); });
}

// Runs the parts in clock order, then the end, the clock and the skip. The end and the skip stay
// in the room, so both release the player and switch the room scenes off themselves.
void run_isi_room_3_scene_1(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (start_room_scene(frames, SceneStart::kAtOnce)) setup_isi_room_3_scene_1(frames);
    // The first frame in this window jumps to 80, so the skip prompt is asked for once and about
    // 30 units of waiting are dropped.
    if (scene_clock_in(frames, 50, 80)) {
        set_scene_clock(frames, 80);
        call_routine(frames, kShowSkipPrompt);
    }
    if (actor_step_at(frames, kActor1, 130)) open_actor_dialogue_box(frames, kActor1, 515, -150, -210);
    if (scene_clock_in(frames, 150, 400)) run_isi_room_3_waking_steps(frames);
    if (room_scene_clock(frames) >= 430) run_isi_room_3_startle_steps(frames);
    if (first_actor(frames, kMinaActor) != nullptr) run_isi_room_3_mina_steps(frames);
    // Works because run_isi_room_3_mina_steps, called just above, sets the clock to exactly 1000.
    // The call must stay after it and before the clock advances.
    if (room_scene_clock(frames) == 1000) open_actor_dialogue_box(frames, kActor1, 538, -150, -270);
    if (room_scene_clock(frames) >= kScene1End) {
        clear_scene_values(frames);
        call_routine(frames, kReleasePlayer);
        play_from_start(robin, "Idle");
        set_value(player_controller(frames), kMotherCutscene, 0);
        sambas_behind_player(frames);
        set_flag(frames, LevelFlag::kRoomScenes, false);
    }
    advance_room_scene_clock(frames);
    // Does what the normal end does and also repairs what may be half done: the player's offset
    // from the waking, his facing and the actors' poses. It also enters a checkpoint request.
    if (skip_confirmed(frames)) {
        clear_scene_values(frames);
        call_routine(frames, kReleasePlayer);
        play_from_start(robin, "Idle");
        set_value(player_controller(frames), kMotherCutscene, 0);
        set_value(robin, kRobinOffY, 0);
        turn_player(frames, 1);
        sambas_behind_player(frames);
        working(frames).insert(kMakeCheckpoint, 0);
        set_flag(frames, LevelFlag::kRoomScenes, false);
        reset_isi_room_3_actors_after_skip(frames);
    }
}

// ---------------------------------------------------------------------------
// Scenes 2 and 3.

void run_isi_room_3_scene_2(Frames& frames) {
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        turn_player(frames, 1);
        call_routine(frames, kShowSkipPrompt);
        open_actor_dialogue_box(frames, kActor3, 540, -120, -180);
    }
    if (scene_clock_in(frames, kScene2End, kScene2End + 5)) end_and_hand_back(frames);
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        end_and_hand_back(frames);
        for_each_actor(frames, kActor3, [](Sprite& a) { pose_actor(a, "Shirt Idle", 0, 0); });
    }
}

// Time has passed: the player beside Mina, actor 1 leaning and actor 4
// reading beside their Minas, and N_Royal come in as actor 5.
void rearrange_isi_room_3_actors(Frames& frames) {
    Sprite& player = player_controller(frames);
    // Without an N_Mina the player stays where he is. Both his sprite and kMotherX are moved, so
    // the two agree.
    if (const Sprite* mina = first_instance_where<Sprite>(frames, kMinaList, [](const Sprite&) { return true; })) {
        const double x = mina->exact_x + 48;
        player.set_x(x);
        set_value(player, kMotherX, x);
    }
    // Must follow the player's move, or the camera would be set to his old place.
    camera(frames).set_x(player.exact_x);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Stills");
    robin.force_frame(5);
    for_each_actor(frames, kActor1, [](Sprite& a) { pose_actor(a, "Leaning", 0, 0); });
    each_actor_paired(frames, kActor1, kMinaList, [](Sprite& a, Sprite& mina) { a.set_x(mina.exact_x + 104); });
    for_each_actor(frames, kActor4, [](Sprite& a) {
        pose_actor(a, "Sitting Book 2", 0, 4, 4);
        set_value(a, kDemoForceFrame, 4);
    });
    each_actor_paired(frames, kActor4, kMinaList, [](Sprite& a, Sprite& mina) { a.set_x(mina.exact_x - 8); });
    Sprite& royal = spawn_at(frames, create_N_Royal, 2032, 576, kLayerSprites);
    // Linking gives the new royal the number 5, and the line opened on dialogue event 618
    // addresses him by it.
    Sprite& idle = create_linked_actor(frames, royal, kRoyalActor);
    pose_actor(idle, "Shirt Idle", 0);
    set_value(idle, kDemoDirection, -1);
}

// Serves both fades. Without a black overlay it returns at once, which also leaves out the
// rearranging at 190, so the overlay made at 60 is needed for more than the picture.
void fade_isi_room_3_scene_3_overlays(Frames& frames) {
    if (first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType)) == nullptr) {
        return;
    }
    const double clock = room_scene_clock(frames);
    std::optional<int> alpha;
    // The two windows, 65 to 165 and 430 to 530, do not overlap, so one alpha is enough. At clock
    // 85 or 450 it is 20 / 100 * 255 = 51.
    if (scene_clock_in(frames, 65, 65 + kFadeLength)) alpha = double_to_int((clock - 65) / kFadeLength * 255);
    if (scene_clock_in(frames, 430, 430 + kFadeLength)) alpha = double_to_int((clock - 430) / kFadeLength * 255);
    keep_black_overlays(frames, alpha);
    if (scene_step_at(frames, 190)) {
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (value(e, kEffectsType) == kBlackOverlayType) set_value(e, kEffectsSubOpacity, 120);
        });
        rearrange_isi_room_3_actors(frames);
    }
}

// Shared by the normal end and the skip, which differ in the room they ask for and in the music
// and progress set before the call.
void leave_scene_3(Frames& frames, const char* room) {
    Sprite& reference = reference_object(frames);
    end_room_scene(frames);
    set_value(reference, kReferenceSceneTimer1, 0);
    set_value(reference, kReferenceCameraHeld, 0);
    request_room_transition(frames, "isi", room);
    hand_control_back(frames);
}

// Two overlays cut the scene into three parts: the first lines, the changed room from 190 on, and
// the way out to room 1.
void run_isi_room_3_scene_3(Frames& frames) {
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        turn_player(frames, -1);
        call_routine(frames, kShowSkipPrompt);
        open_actor_dialogue_box(frames, kActor1, 611, -120, -180);
    }
    if (scene_step_at(frames, 50)) {
        if (const Sprite* first = first_scene_actor(frames)) create_actor_dialogue_box(frames, *first, 612, -120, -210);
    }
    if (scene_step_at(frames, 60)) {
        call_update_music(frames, 0, 1, 0.35, 0);
        set_value(reference_object(frames), kReferenceSceneValue29, 0);
        // Created before the fade function is called below, and 5 units ahead of its first window,
        // so the overlay is there when the fade starts.
        create_black_overlay(frames);
    }
    fade_isi_room_3_scene_3_overlays(frames);
    if (actor_step_at(frames, kActor4, 250)) open_actor_dialogue_box(frames, kActor4, 614, -160, -270);
    if (scene_step_at(frames, 425)) create_black_overlay(frames);
    // The royal's line answers a dialogue event instead of a clock step, and needs the actor that
    // rearrange_isi_room_3_actors made.
    if (dialogue_event(frames, 618)) open_actor_dialogue_box(frames, kRoyalActor, 628, 72, -48);
    if (room_scene_clock(frames) >= kScene3End) {
        call_update_music(frames, 0, 1, 2, 0);
        leave_scene_3(frames, "1+");
    }
    advance_room_scene_clock(frames);
    if (skip_confirmed(frames)) {
        call_update_music_all_object220(frames, 0, 1, 2, 0);
        // The same progress value as the skip in the summoning scene sets; both skips lead to room
        // 7.
        progress(frames).set(kIsi, 9);
        leave_scene_3(frames, "7+");
    }
}

// Pairs each scene number with the function that runs it. A scene without a row here is not
// reached through run_isi_room_3_scenes.
constexpr ArmedSceneRow kRoom3Scenes[] = {
    {1, run_isi_room_3_scene_1},
    {2, run_isi_room_3_scene_2},
    {3, run_isi_room_3_scene_3},
    {4, run_isi_room_3_scene_4},
};

}  // namespace isi_3_scenes_cpp

void run_isi_room_3_scenes(Frames& frames) { run_armed_scenes(frames, isi_3_scenes_cpp::kRoom3Scenes); }
