// House room 2, scene 3: the player runs in and talks through a long
// conversation with a wrench swing, the first visitor arrives, the picture
// fades and the game moves to blocky room 11.
#include <cmath>
#include <optional>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/tick.h"

namespace house_2_scene_3_cpp {

constexpr double kSkipTo = 995;
constexpr double kArrivalAt = 900;
constexpr double kFadeFrom = 1015;
constexpr double kWorryMark = 928;
constexpr double kSwingX = 664;
constexpr double kFloorY = 544;
constexpr double kBlackX = 480;
constexpr double kHeldFrame = 8;
constexpr int kMarkFrame = 27;
constexpr double kRunSpeed = 500;
constexpr double kElder = 1;    // actor 1
constexpr double kWorrier = 9;  // actor 9
constexpr double kElla = 12;    // actor 12
constexpr double kBlack = 13;   // actor 13, made by the scene

void show_ella(Frames& frames, bool visible) {
    each_instance(frames, type_list("N_Ella"), [&](FrameObject& ella) { ella.set_visible(visible); });
}

void bring_black(Frames& frames) {
    Sprite& black = spawn_at(frames, create_N_Black, kBlackX, kFloorY, kLayerSprites);
    set_string(create_linked_actor(frames, black, kBlack), kDemoStrAnimation, "Default");
}

void skip(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    Sprite& player = player_controller(frames);
    robin.set_animation("Scared");
    robin.force_frame(7);
    set_value(player, kMotherX, kSwingX);
    set_value(player, kMotherDirection, -1);
    call_update_music_all_object220(frames, 0, 1, 2, 0);
    show_ella(frames, true);
    request_item_notice(frames, "5,2,0,1");
    for_each_actor(frames, kElla, [](Sprite& a) {
        pose_actor(a, "Frustrated", 0, 4, 4);
        set_value(a, kDemoDirection, -1);
    });
    for_each_actor(frames, kWorrier, [](Sprite& a) { pose_actor(a, "Scared", 0, 3, 4); });
    for_each_actor(frames, kElder, [](Sprite& a) {
        set_string(a, kDemoStrAnimation, "Default");
        set_value(a, kDemoNextAnim, 0);
        set_value(a, kDemoForceFrame, kHeldFrame);
        set_value(a, kDemoAnimStart, 0);
        set_value(a, kDemoDirection, -1);
        a.set_x(kWorryMark + 1);
        set_value(a, kDemoSpeedX, 0);
    });
    if (room_scene_clock(frames) <= kArrivalAt) {
        bring_black(frames);
    } else {
        for_each_actor(frames, kBlack, reset_actor_pose);
    }
    set_scene_clock(frames, kSkipTo);
}

void opening(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (scene_step_at(frames, 25)) {
        call_routine(frames, kShowSkipPrompt);
        create_view_dialogue_box(frames, 120, 88, 318);
    }
    if (scene_step_at(frames, 35)) {
        each_instance(frames, kDemoList, [](FrameObject& a) {
            set_value(a, kDemoNextAnim, 2);
            set_value(a, kDemoAnimStart, 0);
            set_string(a, kDemoStrAnimation, "Default");
        });
    }
    if (scene_step_at(frames, 80)) create_view_dialogue_box(frames, 121, 64, 318);
    if (scene_clock_in(frames, 90, 110)) {
        Sprite& player = player_controller(frames);
        player.set_x(player.exact_x + kRunSpeed * frame_delta);
        set_value(player, kMotherX, player.exact_x);
        ensure_playing(robin, "Running");
    }
    if (scene_clock_in(frames, 110, 140)) {
        set_scene_clock(frames, 140);
        play_from_start(robin, "Hands on Hips");
        request_item_notice(frames, "5,2,0,1");
    }
}

void wrench(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    Sprite& player = player_controller(frames);
    const double x = value(player, kMotherX);
    const bool swinging = robin.is_animation("Wrench Attack");
    if (once(frames, LevelMarker::kHouse2WrenchSwing, swinging && robin.get_frame() == 2)) {
        call_play_sound(frames, 12, 1, x, 0);
    }
    if (swinging && robin.get_frame() == 6) {
        play_from_start(robin, "Wrenching");
        robin.set_animation_speed(16);
        call_play_sound(frames, 5, 1, x, -2);
        set_value(player, kMotherX, kSwingX);
    }
    const bool recoiling = robin.is_animation("Wrenching");
    if (recoiling && robin.get_frame() == 8) {
        robin.force_frame(3);
        robin.resume_animation();
    }
    if (once(frames, LevelMarker::kHouse2WrenchRecoil, recoiling && robin.get_frame() == 4)) {
        call_play_sound(frames, 7, 1, x, -10);
    }
}

void conversation(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (scene_step_at(frames, 220)) create_view_dialogue_box(frames, 125, 14, 318);
    if (scene_step_at(frames, 230)) play_from_start(robin, "Wrench Attack");
    wrench(frames);
    if (scene_step_at(frames, 335)) create_view_dialogue_box(frames, 127, -10, 318);
    if (scene_step_at(frames, 440)) {
        call_update_music(frames, 2, 0.25, 1, 0.5);
        create_view_dialogue_box(frames, 128, -112, 318);
    }
    if (scene_step_at(frames, 545)) create_view_dialogue_box(frames, 135, -160, 318);
    if (first_instance_where(frames, kTextList, value_equals(kTextLineId, 138)) != nullptr) {
        robin.set_animation_speed(12);
    }
    if (first_actor(frames, kWorrier) != nullptr && scene_step_at(frames, 620)) {
        for_each_actor(frames, kWorrier, [](Sprite& a) { pose_actor(a, "Worry", 0, 4, 5); });
        robin.set_animation_speed(9);
    }
    if (scene_step_at(frames, 710)) create_view_dialogue_box(frames, 142, -160, 318);
    if (scene_step_at(frames, 775)) create_view_dialogue_box(frames, 145, 40, 318);
    if (scene_clock_in(frames, 785, 790)) robin.force_frame(kHeldFrame);
}

void startle(Frames& frames) {
    for_each_actor(frames, kElder, [](Sprite& a) {
        set_string(a, kDemoStrAnimation, "Default");
        set_value(a, kDemoDirection, -1);
        set_value(a, kDemoNextAnim, 0);
        set_value(a, kDemoForceFrame, kHeldFrame);
    });
    for_each_actor(frames, kWorrier, [](Sprite& a) { pose_actor(a, "Scared", 0, 3, 4); });
    if (const Sprite* worrier = first_actor(frames, kWorrier)) {
        call_play_sound_all_demo(frames, 15, 1.5, 0, 0);
        spawn_placed_mark(frames, worrier->exact_x, worrier->exact_y - 96, kMarkFrame);
    }
    for_each_actor(frames, kElla, [](Sprite& a) {
        pose_actor(a, "Default", 0, 1, 1);
        set_value(a, kDemoNextAnim, 2);
    });
}

void arrival(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (scene_clock_in(frames, 790, 945)) robin.force_frame(kHeldFrame);
    if (scene_step_at(frames, kArrivalAt)) {
        bring_black(frames);
        call_play_sound(frames, 36, 1.25, kBlackX, 0);
        call_update_music(frames, 0, 1, 1, 0);
    }
    if (scene_step_at(frames, 940)) {
        set_value(player_controller(frames), kMotherDirection, -1);
        play_from_start(robin, "Scared");
        startle(frames);
    }
    if (scene_step_at(frames, 990)) create_view_dialogue_box(frames, 148, -242, 348);
}

}  // namespace house_2_scene_3_cpp

void run_house_2_scene_3(Frames& frames) {
    using namespace house_2_scene_3_cpp;
    Sprite& reference = reference_object(frames);
    if (skip_confirmed(frames)) {
        skip(frames);
    }
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        show_ella(frames, false);
        call_set_music_channels(frames, 0, 6, 0, 0);
        play_from_start(player_sprite(frames), "Default");
        for_each_actor(frames, kElla, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Ella");
            set_value(a, kDemoAnimStart, 1);
            set_value(a, kDemoAnimEnd, 1);
        });
    }
    if (scene_clock_in(frames, 25, 140)) opening(frames);
    if (scene_clock_in(frames, 220, 790)) conversation(frames);
    // Once per arrival at the mark: the pose moves the actor off it.
    for_each_actor(frames, kElder, [](Sprite& a) {
        if (a.exact_x != kWorryMark) return;
        pose_actor(a, "Worry", 0, 4, 4);
        a.set_x(a.exact_x + 1);
    });
    if (room_scene_clock(frames) >= 790) arrival(frames);
    if (scene_step_at(frames, 1010)) create_black_overlay(frames);
    const double clock = room_scene_clock(frames);
    keep_black_overlays(frames, clock >= kFadeFrom ? std::optional<int>(scene_alpha(std::trunc(static_cast<float>(
                                                         (clock - kFadeFrom) * 2 / 100 * 255))))
                                                   : std::nullopt);
    if (scene_clock_in(frames, 1080, 1085)) {
        set_value(reference, kReferenceSceneClock, 0);
        set_value(reference, kReferenceSceneTimer1, 0);
        set_value(reference, kReferenceSceneTimer2, 0);
        request_room_transition(frames, "blocky", "11+", "1");
    }
    advance_room_scene_clock(frames);
}
