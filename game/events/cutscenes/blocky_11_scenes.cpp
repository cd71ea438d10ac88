// The four scenes of blocky room 11: a word with the woman of the village
// (1) and with the old man (2), the night in which the player is carried
// off (3), and the landing after which the companion runs up and back (4).
#include <cmath>
#include <optional>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace blocky_11_scenes_cpp {


// ---------------------------------------------------------------------------
// Scenes 1 and 2: one word while the camera rests between the two.

constexpr double kWordBoxAt = 20;
constexpr double kWordEnd = 35;
// Share of the remaining distance covered per unit of frame_delta. With a frame_delta of 1/60, a
// camera 60 pixels away moves 10 in that pass.
constexpr double kCameraEase = 10;

// What differs between the two word scenes, so that run_word_scene can play both. The camera looks
// for the speaker through speaker_list, while actor is the id whose pose is reset at the end.
struct WordScene {
    double direction;
    int speaker_list;
    double line;
    double actor;
    void (*box)(Frames&);
    void (*end)(Frames&);
};

// Half the play height is added to the view offset, so the box follows the height of the play
// area. The returned reference is kept to set the speaker on this very box.
void henetta_box(Frames& frames) {
    Sprite& box = create_scene_dialogue_box(frames, scene_view_x(frames, -24),
                                            global(frames, kGlobalPlayHeight) * 0.5 + scene_view_y(frames, 46), 47);
    set_value(box, kTextSpeaker, 1);
}

void elro_box(Frames& frames) {
    create_scene_dialogue_box(frames, reference_object(frames).exact_x + 410, scene_view_y(frames, 384), 93);
}

// Empty on purpose: run_word_scene calls end without a null test, so a scene with nothing to add
// still needs a function here.
void henetta_end(Frames&) {}

// Runs as the last act of the ending, after control has gone back to the player.
void elro_end(Frames& frames) { request_item_notice(frames, "5,1,101,0"); }

constexpr WordScene kHenetta{1, type_list("N_Henetta"), 47, 1, henetta_box, henetta_end};
constexpr WordScene kElro{-1, type_list("N_Elro"), 93, 3, elro_box, elro_end};

// The camera eases towards the point halfway between the speaker and the
// player, a whole pixel at a time.
void ease_camera_between(Frames& frames, int speaker_list) {
    Sprite& view = camera(frames);
    // The midpoint is worked out in float. A speaker at 100 and a player at 200 give (100 + 1 +
    // 200) * 0.5 = 150.5.
    const float target = (static_cast<float>(first_sprite(frames, speaker_list).exact_x) + 1.0f +
                          static_cast<float>(player_sprite(frames).exact_x)) *
                         0.5f;
    // Rounding the step keeps the movement to whole pixels and also brings it to rest: with a
    // frame_delta of 1/60, a distance of 2 gives a step of 0.33, which rounds to 0, so the camera
    // stops just short of the target.
    const double step = round_half_up((static_cast<double>(target) - view.exact_x) * frame_delta * kCameraEase);
    view.set_x(view.exact_x + step);
}

// Called once per pass. The blocks stand in clock order, and the clock advances last, so all of
// them see the same time unless a skip has moved it. The skip comes first so that the ending below
// can run in the same pass.
void run_word_scene(Frames& frames, const WordScene& scene) {
    Sprite& reference = reference_object(frames);
    Sprite& player = player_controller(frames);
    if (skip_confirmed(frames)) {
        set_value(reference, kReferenceSceneClock, kWordEnd);
    }
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        set_value(reference, kReferenceCameraHeld, 1);
        set_value(player, kMotherDirection, scene.direction);
        player_sprite(frames).set_animation("Idle");
        player_sprite(frames).restart_animation();
    }
    // The camera stays where it is while the player is still in the walk state, and starts to ease
    // once that state is left.
    if (value(player, kMotherMove1) != kStateWalk) {
        ease_camera_between(frames, scene.speaker_list);
    }
    if (scene_step_at(frames, kWordBoxAt)) {
        call_routine(frames, kShowSkipPrompt);
        scene.box(frames);
    }
    // Tested with >= because the clock may pass 35 between two passes without ever being equal to
    // it.
    if (room_scene_clock(frames) >= kWordEnd) {
        end_room_scene(frames);
        set_value(reference, kReferenceCameraHeld, 0);
        hand_control_back(frames);
        Sprite& view = camera(frames);
        // ease_camera_between moves only the sprite and leaves these four values alone. Copying
        // the sprite's place into them makes position and goal agree with what is on screen when
        // the hold ends.
        set_value(view, kScrollX, view.exact_x);
        set_value(view, kScrollGoX, view.exact_x);
        set_value(view, kScrollY, view.exact_y);
        set_value(view, kScrollGoY, view.exact_y);
        for_each_actor(frames, scene.actor, reset_actor_pose);
        scene.end(frames);
    }
    advance_room_scene_clock(frames);
}

// ---------------------------------------------------------------------------
// Scene 3: the night.

constexpr double kNightY = 1312;
constexpr double kBlackId = 10;
constexpr double kWhiteId = 11;
constexpr double kSoldierIds = 11;  // soldier k is actor 11 + k
// The third soldier: 11 + 3 = 14. gather sends this one walking in from x 850.
constexpr double kMarchingSoldier = 14;
// The order matters, because gather picks each soldier's pose by its place in this array.
constexpr double kSoldierX[] = {1232, 1136, 850, 1520};
// Lies after the talk's steps at 40 and 105 but before kCarryFrom, so a skip leaves out the talk
// and still plays the carrying off.
constexpr double kNightSkipTo = 125;
constexpr double kTalkFrom = 5;
constexpr double kCarryFrom = 130;
constexpr double kFadeFrom = 325;
constexpr double kNightEnd = 425;
constexpr double kShakenLine = 163;
constexpr double kDustEvery = 5;
constexpr double kWalkOff = 736;

// An actor is a Demo object that holds an id, an animation name and movement values. The id is
// what for_each_actor and first_actor search for later. The reference is returned so that the
// caller can set the pose in the same pass.
Sprite& add_actor(Frames& frames, double id, double x, double y) {
    Sprite& actor = spawn_at(frames, create_Demo, x, y, kLayerSprites);
    set_value(actor, kDemoId, id);
    set_string(actor, kDemoStrAnimation, "Default");
    return actor;
}

// Also undoes what gather set: the first soldier has an animation start of 5, and the white actor
// and the fourth soldier face -1. The goal is relative to the view, so it depends on where the
// camera is at the time of the call.
void walk_off(Sprite& actor, Frames& frames, double speed) {
    set_string(actor, kDemoStrAnimation, "Walk");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoAnimStart, 0);
    set_value(actor, kDemoDirection, 1);
    set_value(actor, kDemoMoveX, scene_view_x(frames, kWalkOff));
    set_value(actor, kDemoSpeedX, speed);
}

// Places each figure as a pair at one spot: the visible N_ object and the actor that carries its
// script values. The black actor is also tied to its sprite by the sprite's fixed value. Runs
// once, from the scene's start block.
void gather(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    set_global(frames, kGlobalCounter, 0);
    Sprite& black = spawn_at(frames, create_N_Black, 1308, kNightY, kLayerSprites);
    black.move_behind(robin);
    set_value(add_actor(frames, kBlackId, 1308, kNightY), kDemoUid, black.get_fixed_value());
    spawn_at(frames, create_N_White, 1390, kNightY, kLayerSprites).move_behind(robin);
    set_value(add_actor(frames, kWhiteId, 1390, kNightY), kDemoDirection, -1);
    for (const double x : kSoldierX) {
        add_global(frames, kGlobalCounter, 1);
        set_global(frames, kGlobalScratch3, x);
        // The counter was set to 0 above and is raised before this read, so n runs from 1 to 4 and
        // the ids from 12 to 15.
        const double n = global(frames, kGlobalCounter);
        spawn_at(frames, create_N_Soldier, x, kNightY, kLayerSprites);
        Sprite& soldier = add_actor(frames, kSoldierIds + n, x, kNightY);
        if (n == 1) {
            set_string(soldier, kDemoStrAnimation, "Look Away");
            // With the forced frame, start and end all at 5, the pose is held on a single frame.
            set_value(soldier, kDemoForceFrame, 5);
            set_value(soldier, kDemoAnimStart, 5);
            set_value(soldier, kDemoAnimEnd, 5);
        } else if (n == 3) {
            set_string(soldier, kDemoStrAnimation, "Walk");
            // From 850 to 1056 are 206 pixels. talk puts this soldier back to the default pose
            // once the walk is over.
            set_value(soldier, kDemoMoveX, 1056);
            set_value(soldier, kDemoSpeedX, 150);
        } else if (n == 4) {
            set_value(soldier, kDemoDirection, -1);
        }
    }
}

// Called on each pass from kCarryFrom on. It spawns at most one puff per call, behind the player's
// current position.
void trail_dust(Frames& frames) {
    Sprite& reference = reference_object(frames);
    add_value(reference, kReferenceSceneTimer1, sixtieths());
    if (value(reference, kReferenceSceneTimer1) < kDustEvery) {
        return;
    }
    // Subtracting the interval instead of writing 0 carries the remainder over: a timer at 5.5
    // goes on from 0.5, so the rhythm holds when frames vary in length.
    add_value(reference, kReferenceSceneTimer1, -kDustEvery);
    const Sprite& player = player_controller(frames);
    const double x = std::trunc(value(player, kMotherX) - 16);
    const double y = std::trunc(value(player, kMotherY) - 4 - random(13));
    spawn_at(frames, create_Effects, x, y, kLayerFront).set_animation("Smoke 1");
}

// Runs on each pass from kTalkFrom to the end of the scene, so it also covers the carrying off.
// Its steps are told apart by the clock alone.
void talk(Frames& frames) {
    for_each_actor(frames, kMarchingSoldier, [](Sprite& soldier) {
        // A speed of 0 while the walk animation is still set is taken as having arrived. Once the
        // animation is changed, the test fails and this does not repeat.
        if (string(soldier, kDemoStrAnimation) == "Walk" && value(soldier, kDemoSpeedX) == 0) {
            set_string(soldier, kDemoStrAnimation, "Default");
            set_value(soldier, kDemoNextAnim, 0);
        }
    });
    if (scene_step_at(frames, 40)) {
        call_routine(frames, kShowSkipPrompt);
        create_scene_dialogue_box(frames, scene_view_x(frames, -110), scene_view_y(frames, 385), 151);
    }
    if (scene_step_at(frames, 105)) {
        create_scene_dialogue_box(frames, scene_view_x(frames, -110), scene_view_y(frames, 385), 155);
    }
    const bool shaken = first_instance_where(frames, kTextList, [](const FrameObject& box) {
                            return value(box, kTextLineId) == kShakenLine && value(box, kTextState) < 3;
                        }) != nullptr;
    if (shaken) {
        call_play_sound_all_object88(frames, 15, 0.8, 0, 0);
        set_value(camera(frames), kScrollShake, 20);
    }
    if (room_scene_clock(frames) >= kCarryFrom) {
        // Tying the player to the white figure's x on each pass is what carries him along. He
        // needs no walk of his own.
        set_value(player_controller(frames), kMotherX, first_sprite(frames, kWhiteList).exact_x - 20);
        trail_dust(frames);
    }
    if (scene_clock_in(frames, kCarryFrom, kCarryFrom + 5) && first_actor(frames, kWhiteId) != nullptr) {
        // Setting the clock to the window's end closes the window, so the block runs once even
        // though the window spans several passes. The other windows that set the clock work the
        // same way.
        set_value(reference_object(frames), kReferenceSceneClock, kCarryFrom + 5);
        for_each_actor(frames, kWhiteId, [&](Sprite& white) { walk_off(white, frames, 400); });
        call_play_sound_all_demo(frames, 16, 0.8, value(player_controller(frames), kMotherX), -2);
        call_update_music_all_demo(frames, 0, 1, 0.5, 0);
        // The order decides who is on top: the player is moved to the front last and so is drawn
        // over the white figure.
        each_instance<Sprite>(frames, kWhiteList, [](Sprite& white) { white.move_to_front(); });
        player_sprite(frames).move_to_front();
        destroy_skip_prompt(frames);
    }
    // Takes id 10 and the ids from 12 up. The white actor, 11, is left out because it already
    // walks off at 400 and would be slowed to 150.
    auto marching = [](const FrameObject& a) { return value(a, kDemoId) >= kBlackId && value(a, kDemoId) != kWhiteId; };
    if (scene_clock_in(frames, 150, 155) && first_instance_where(frames, kDemoList, marching) != nullptr) {
        set_value(reference_object(frames), kReferenceSceneClock, 155);
        each_instance<Sprite>(frames, kDemoList, [&](Sprite& a) {
            if (marching(a)) walk_off(a, frames, 150);
        });
    }
}

void run_scene_blocky_11_night(Frames& frames) {
    Sprite& reference = reference_object(frames);
    if (skip_confirmed(frames)) {
        set_value(reference, kReferenceSceneClock, kNightSkipTo);
        // Puts the black actor and the first soldier, id 12, out of their talking poses and turns
        // them the way they will leave. The white actor is only reset, since walk_off turns it at
        // clock 130.
        for (const double id : {kBlackId, kSoldierIds + 1}) {
            for_each_actor(frames, id, [](Sprite& a) {
                reset_actor_pose(a);
                set_value(a, kDemoDirection, 1);
            });
        }
        for_each_actor(frames, kWhiteId, reset_actor_pose);
    }
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        Sprite& robin = player_sprite(frames);
        robin.set_animation("Stills");
        robin.force_frame(2);
        call_set_music_channels(frames, 0, 0, 8, 0);
        call_update_music(frames, 3, 1, 0, 0);
        gather(frames);
    }
    if (scene_clock_in(frames, 5, 10)) {
        each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
            if (value(e, kEffectsType) == kBlackOverlayType) set_value(e, kEffectsSubOpacity, 200);
        });
    }
    if (room_scene_clock(frames) >= kTalkFrom) {
        talk(frames);
    }
    // Jumps from 290 straight to 325, so the fade starts as soon as this window is reached.
    if (scene_clock_in(frames, 290, kFadeFrom)) {
        set_value(reference, kReferenceSceneClock, kFadeFrom);
        create_black_overlay(frames);
        set_string(reference, kReferenceStrSongRequest, "");
    }
    const double clock = room_scene_clock(frames);
    // The alpha grows by 5.1 per clock unit: 127.5 at clock 350 and 255 at 375, which leaves 50
    // units of black before kNightEnd. Before the fade no alpha is passed.
    keep_black_overlays(frames, clock >= kFadeFrom ? std::optional<int>(scene_alpha((clock - kFadeFrom) * 2 / 100 * 255))
                                                   : std::nullopt);
    if (clock >= kNightEnd) {
        end_room_scene(frames);
        // trail_dust leaves a remainder in the first timer, and scenes share these timers, so they
        // are cleared before the room changes.
        set_value(reference, kReferenceSceneTimer1, 0);
        set_value(reference, kReferenceSceneTimer2, 0);
        progress(frames).set(kNight, 1);
        request_room_transition(frames, "house", "2+", "0");
    }
    advance_room_scene_clock(frames);
}

// ---------------------------------------------------------------------------
// Scene 4: the landing.

constexpr double kMinaId = 25;
constexpr double kRunSpeed = 500;

// The closing box is opened after control is given back, so the player can already move while it
// is up.
void close_landing(Frames& frames) {
    Sprite& reference = reference_object(frames);
    end_room_scene(frames);
    set_value(reference, kReferenceCameraHeld, 0);
    hand_control_back(frames);
    create_scene_dialogue_box(frames, scene_view_x(frames, -92), scene_view_y(frames, 200), 211);
}

void run_scene_blocky_11_landing(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // A skip ends the scene at once and returns before the clock advances. It still opens box 211,
    // the same one the full scene closes with, and marks the companion for removal.
    if (skip_confirmed(frames)) {
        end_and_hand_back(frames);
        Sprite& box = create_scene_dialogue_box(frames, scene_view_x(frames, -92), scene_view_y(frames, 200), 211);
        for_each_actor(frames, kMinaId, [](Sprite& mina) { set_value(mina, kDemoDestroy, 1); });
        if (first_actor(frames, 26) != nullptr) {
            box.set_position(2506, scene_view_y(frames, 200));
        }
        return;
    }
    // Comparing the animation name first keeps the fall from restarting on every pass while the
    // clock is at 0.
    if (room_scene_clock(frames) == 0 && robin.get_animation_name() != "Falling") {
        robin.set_animation("Falling");
        robin.restart_animation();
    }
    // Waits for the player's air value to reach 0 before starting the scene, so the setup below
    // runs on landing and not during the fall.
    if (room_scene_clock(frames) == 0 && value(player, kMotherAir) == 0) {
        start_room_scene(frames, SceneStart::kAtOnce);
        robin.set_animation("Land");
        robin.restart_animation();
        frames.move_to_layer(robin, kLayerSprites);
        call_play_sound(frames, 10, 1.25, value(player, kMotherX), 0);
        struct Block {
            double x, y, w, h;
        };
        // Left, top, width and height of two walls and a floor. All three end at y 1104, and the
        // floor spans x 2432 to 2880, the outer edges of the walls, leaving 320 pixels between
        // them.
        for (const Block& b : {Block{2432, 736, 64, 368}, Block{2816, 592, 64, 512}, Block{2432, 1040, 448, 64}}) {
            Sprite& block = spawn_at(frames, create_object_89, b.x, b.y, kLayerCollisions);
            block.set_width(static_cast<float>(b.w));
            block.set_height(static_cast<float>(b.h));
        }
    }
    if (scene_step_at(frames, 20)) {
        robin.set_animation("Hands on Hips");
        robin.restart_animation();
        call_routine(frames, kShowSkipPrompt);
        const double x = value(player, kMotherX);
        const double y = value(player, kMotherY);
        spawn_at(frames, create_N_Mina, x, y, kLayerSprites).move_behind(robin);
        Sprite& mina = add_actor(frames, kMinaId, x, y);
        set_string(mina, kDemoStrAnimation, "Run");
        set_value(mina, kDemoMoveX, x + 96);
        set_value(mina, kDemoSpeedX, kRunSpeed);
    }
    // Needs both the window and an actor at rest. However early she arrives, the clock jumps to
    // 70, so the pause before she turns back is cut short.
    if (scene_clock_in(frames, 25, 70) && actor_at_rest(frames, kMinaId)) {
        set_value(reference_object(frames), kReferenceSceneClock, 70);
        for_each_actor(frames, kMinaId, [](Sprite& mina) { set_value(mina, kDemoDirection, -1); });
        create_scene_dialogue_box(frames, scene_view_x(frames, -92), scene_view_y(frames, 200), 209);
    }
    if (scene_clock_in(frames, 75, 80) && first_actor(frames, kMinaId) != nullptr) {
        set_value(reference_object(frames), kReferenceSceneClock, 80);
        for_each_actor(frames, kMinaId, [&](Sprite& mina) {
            // The goal is the player's place read now, not the spot from which she first ran.
            set_value(mina, kDemoMoveX, value(player, kMotherX));
            set_value(mina, kDemoSpeedX, kRunSpeed);
            set_string(mina, kDemoStrAnimation, "Run");
            set_value(mina, kDemoNextAnim, 0);
            set_value(mina, kDemoAnimStart, 0);
        });
    }
    // Has no upper limit, so the scene waits as long as the run back takes. Because this comes
    // after the block above, the new goal and speed are already set when it is tested.
    if (room_scene_clock(frames) >= 80 && actor_at_rest(frames, kMinaId)) {
        for_each_actor(frames, kMinaId, [](Sprite& mina) {
            if (value(mina, kDemoSpeedX) == 0) set_value(mina, kDemoDestroy, 1);
        });
        close_landing(frames);
    }
    advance_room_scene_clock(frames);
}

void run_scene_blocky_11_henetta(Frames& frames) { run_word_scene(frames, kHenetta); }

void run_scene_blocky_11_elro(Frames& frames) { run_word_scene(frames, kElro); }

// Pairs each scene number with the function that plays it. A new scene needs a row here to be
// reached.
constexpr ArmedSceneRow kScenes[] = {
    {1, run_scene_blocky_11_henetta},
    {2, run_scene_blocky_11_elro},
    {3, run_scene_blocky_11_night},
    {4, run_scene_blocky_11_landing},
};

}  // namespace blocky_11_scenes_cpp

// The one entry point outside the namespace. It hands the table on and keeps no state itself.
void run_scene_blocky_11(Frames& frames) {
    run_armed_scenes(frames, blocky_11_scenes_cpp::kScenes);
}
