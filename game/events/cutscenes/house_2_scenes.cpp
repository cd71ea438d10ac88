// House room 2: the dispatch of its six scenes and scenes 1 (the visitor's
// startle), 2 (the pick-up and the walk), 5 (the companion's equipment) and
// 6 (the companion's word before the village gathers).
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object235.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace house_2_scenes_cpp {

// A skip in scene 1 puts the clock here, 5 short of kScene1End, so the ordinary end step still
// runs and Petra's trigger is rewritten on that path too.
constexpr double kScene1SkipTo = 195;
constexpr double kScene1End = 200;
// 275 falls inside the 270 to 400 window of scene 2, whose at-rest step jumps to 400 and requests
// the second item notice. A skip therefore still passes through that step before the scene ends at
// 450.
constexpr double kScene2SkipTo = 275;
constexpr double kScene2End = 450;
constexpr double kThrownEffect = 125478;  // what N_Pontus throws in scene 1
constexpr int kThrownFrame = 35;
// Counting from one, the sixth field of kPetraTrigger is its last, the 2 that kPetraTriggerMark is
// compared with.
constexpr int kPetraTriggerToken = 6;
constexpr double kPetraTriggerMark = 2;
constexpr const char* kPetraTrigger = "5,88,-160,-180,Petra,2";
constexpr double kWalker = 11;
constexpr double kMina = 25;
constexpr double kRunSpeed = 500;
constexpr double kRunTo = 5952;
constexpr double kEquipX = 5766;
constexpr double kEquipY = 1260;

// Scenes 1, 2, 5 and 6 stand still while the player is not held by a scene.
void advance_while_held(Frames& frames) {
    // The hold is read on each call, so a scene whose player is let go stops at its current clock
    // value and goes on from there when the value is 1 again.
    if (value(player_controller(frames), kMotherCutscene) == 1) advance_room_scene_clock(frames);
}

// The end that every scene of this room shares; the camera hold is the
// scene's own to clear.
void end_scene(Frames& frames) {
    end_and_hand_back(frames);
}

// Scenes 5 and 6 end through this. Scenes 1 and 2 call end_scene alone and leave
// kReferenceCameraHeld as it is.
void end_held_scene(Frames& frames) {
    end_scene(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
}

// Position is the only identity used, and the comparison is exact: a tile that has moved by even
// half a unit no longer matches, while several tiles on this spot all do.
bool is_equipment(const FrameObject& o) { return o.exact_x == kEquipX && o.exact_y == kEquipY; }

// With no match nothing is destroyed, so scene 5 can call this from its equip step and again from
// its skip.
void remove_equipment(Frames& frames) {
    each_instance(frames, kTileList, [](FrameObject& o) {
        if (is_equipment(o)) o.destroy();
    });
}

// This changes the pose only. kDemoMoveX and kDemoSpeedX keep their values, so a caller that has
// to stop a moving actor must set them too, as the skip of scene 2 does.
void stand(Sprite& actor) {
    set_value(actor, kDemoNextAnim, 0);
    set_string(actor, kDemoStrAnimation, "Default");
}

// The speed is a positive 500 whichever side x lies on, and kDemoDirection is not touched. Giving
// the actor a speed is also what makes the at-rest tests in scenes 5 and 6 wait for the arrival.
void run_to(Sprite& actor, double x) {
    set_string(actor, kDemoStrAnimation, "Run");
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoAnimStart, 0);
    set_value(actor, kDemoMoveX, x);
    set_value(actor, kDemoSpeedX, kRunSpeed);
}

// ---------------------------------------------------------------------------
// Scene 1.

bool is_thrown(const FrameObject& e) { return value(e, kEffectsType) == kThrownEffect; }

// Puts actors 2 and 8 straight into their closing places, whatever they were doing when the skip
// came. Old move targets are overwritten and speeds cleared so that no earlier walk carries on.
void skip_scene_1(Frames& frames) {
    set_scene_clock(frames, kScene1SkipTo);
    for_each_actor(frames, 2, [](Sprite& a) {
        set_string(a, kDemoStrAnimation, "Crouch");
        set_value(a, kDemoNextAnim, 0);
        set_value(a, kDemoForceFrame2, 3);
        a.set_position(2082, 1248);
        // The target is taken from exact_x after the placement above. Read earlier, it would hold
        // the place the actor was skipped from.
        set_value(a, kDemoMoveX, a.exact_x);
        set_value(a, kDemoSpeedX, 0);
    });
    for_each_actor(frames, 8, [](Sprite& a) {
        reset_actor_pose(a);
        a.set_position(2126, 1248);
        set_value(a, kDemoDirection, -1);
        set_value(a, kDemoMoveX, a.exact_x);
        set_value(a, kDemoSpeedX, 0);
    });
    // The object may already have been thrown when the skip comes, and the end step of the scene
    // does not remove it.
    each_instance(frames, kEffectsList, [](FrameObject& e) {
        if (is_thrown(e)) e.destroy();
    });
}

// Petra's talk trigger moves on to line 88 once the scene is over.
void rewrite_petra_trigger(Frames& frames) {
    // The new string also has 2 as its sixth field, so a second pass would match the same marker
    // and shift it by another 150. This must run once per ending.
    each_instance(frames, kMarkerList, [](FrameObject& talk) {
        const std::string& trigger = string(talk, kMarkerStrCommand);
        // The return leaves out this marker only. Each marker whose sixth field reads 2 is moved
        // and rewritten.
        if (string_to_int(get_token(trigger, kPetraTriggerToken, token_delimiter)) != kPetraTriggerMark) return;
        talk.set_x(talk.exact_x + 150);
        set_string(talk, kMarkerStrCommand, kPetraTrigger);
    });
}

void run_house_2_scene_1(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // The skip is handled first, so the tests below already see the clock and poses it has set.
    if (skip_confirmed(frames)) {
        skip_scene_1(frames);
    }
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        call_routine(frames, kShowSkipPrompt);
        set_value(player, kMotherDirection, 1);
        create_view_dialogue_box(frames, 77, -24, 300);
        play_from_start(robin, "Hands on Hips");
    }
    // The window can cover several ticks. The test on "Scared" is what keeps the sound and the
    // launch from repeating, because the first pass starts that animation.
    if (scene_clock_in(frames, 100, 107) && !robin.is_animation("Scared")) {
        play_from_start(robin, "Scared");
        call_play_sound(frames, 15, 0.8, 0, 0);
        // The thrown object is spawned further down without direction or speed and gets both here.
        // If it has not been spawned by this tick, the loop finds nothing to launch.
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (!is_thrown(e)) return;
            set_value(e, kEffectsMoveDir, -40);
            set_value(e, kEffectsMoveSpeed, 500);
            set_value(e, kEffectsSubOpacity, 300);
            set_value(e, kEffectsAngle, 1400);
        });
    }
    // Kept apart from the one-time block above because the push backwards has to go on through the
    // whole window. With a frame_delta of 0.02 each tick moves the player 6 units to the left.
    if (scene_clock_in(frames, 100, 107)) {
        add_value(player, kMotherX, -300 * frame_delta);
    }
    const Sprite* pontus = first_instance_where<Sprite>(frames, type_list("N_Pontus"), [](const Sprite& p) {
        return p.is_animation("Stills") && p.get_frame() == 1;
    });
    // The throw follows the animation of N_Pontus, not the clock. pontus may be null at this
    // point, so the body relies on once() being true only when its condition is.
    if (once(frames, LevelMarker::kPontusThrows, pontus != nullptr)) {
        Sprite& thrown = spawn_at(frames, create_Effects, pontus->exact_x - 24, pontus->exact_y - 32, kLayerSprites);
        thrown.force_frame(kThrownFrame);
        set_value(thrown, kEffectsType, kThrownEffect);
    }
    if (first_instance_where(frames, kTextList, value_equals(kTextLineId, 84)) != nullptr &&
        !robin.is_animation("Arms Crossed")) {
        play_from_start(robin, "Arms Crossed");
    }
    if (room_scene_clock(frames) >= kScene1End) {
        end_scene(frames);
        rewrite_petra_trigger(frames);
    }
    advance_while_held(frames);
}

// ---------------------------------------------------------------------------
// Scene 2.

void walk_by(Sprite& walker, double direction) {
    // The target is relative to where the walker stands: from 8288 a direction of 1 gives 8352,
    // and from there -1 gives 8288 again, the place the skip uses. The speed stays positive both
    // ways.
    set_value(walker, kDemoDirection, direction);
    set_value(walker, kDemoMoveX, walker.exact_x + direction * 64);
    set_value(walker, kDemoSpeedX, 150);
    set_value(walker, kDemoNextAnim, 0);
    set_string(walker, kDemoStrAnimation, "Walk");
}

void run_house_2_scene_2(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    if (skip_confirmed(frames)) {
        set_scene_clock(frames, kScene2SkipTo);
        for_each_actor(frames, kWalker, [](Sprite& a) {
            stand(a);
            a.set_x(8288);
            set_value(a, kDemoMoveX, 8288);
            set_value(a, kDemoSpeedX, 0);
            set_value(a, kDemoDirection, -1);
        });
        play_from_start(robin, "Idle");
    }
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        reset_object88_states_all(frames);
        request_item_notice(frames, "5,1,0,1");
        set_value(player_controller(frames), kMotherDirection, 1);
        play_from_start(robin, "Hands on Hips");
    }
    // The end test is inside this check as well, so the scene can finish only while actor 11
    // exists.
    if (first_actor(frames, kWalker) != nullptr) {
        if (scene_clock_in(frames, 50, 105)) {
            // Moving the clock to the far end of the window closes it. Otherwise a new box would
            // open on each further tick up to 105.
            set_scene_clock(frames, 105);
            create_view_dialogue_box(frames, 114, 114, 300);
        }
        // This has to come before the at-rest test below, since both windows open at 120. An actor
        // still standing would pass that test at once and the clock would jump to 170 without a
        // walk.
        if (scene_clock_in(frames, 120, 125)) {
            for_each_actor(frames, kWalker, [](Sprite& a) { walk_by(a, 1); });
        }
        if (scene_clock_in(frames, 120, 170) && actor_at_rest(frames, kWalker)) {
            set_scene_clock(frames, 170);
            for_each_actor(frames, kWalker, stand);
        }
        if (scene_clock_in(frames, 270, 275)) {
            for_each_actor(frames, kWalker, [](Sprite& a) { walk_by(a, -1); });
        }
        // The jump to 400 drops whatever is left of the waiting time once the walker has stopped,
        // and leaves 50 for the notice before kScene2End.
        if (scene_clock_in(frames, 270, 400) && actor_at_rest(frames, kWalker)) {
            set_scene_clock(frames, 400);
            for_each_actor(frames, kWalker, stand);
            request_item_notice(frames, "5,2,100,0");
            play_from_start(robin, "Idle");
            destroy_skip_prompt(frames);
        }
        if (room_scene_clock(frames) >= kScene2End) {
            end_scene(frames);
        }
    }
    advance_while_held(frames);
}

// ---------------------------------------------------------------------------
// Scene 5.

// The companion's part of the room is over: she goes and control returns.
void close_scene_5(Frames& frames) {
    // Both the normal end and the skip come through here, so the party value and the player reset
    // are the same on either path.
    for_each_actor(frames, kMina, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    progress(frames).set_text(kParty, "2");
    call_routine(frames, kResetPlayerState);
    end_held_scene(frames);
}

void run_house_2_scene_5(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // The result is not needed: nothing is set up on the first tick, and the first step waits for
    // the clock to reach 30.
    start_room_scene(frames, SceneStart::kAtOnce);
    if (scene_clock_in(frames, 30, 100)) {
        add_value(player, kMotherX, kRunSpeed * frame_delta);
        // This runs on each tick of the run, so the animation must not be started from its
        // beginning every time.
        ensure_playing(robin, "Running");
        // A tick may overshoot, for example to 5956, so the position is set back to exactly 5952
        // below. The arrival has to fall inside this window, because only this branch sends actor
        // 25 on her way.
        if (value(player, kMotherX) >= kRunTo) {
            set_scene_clock(frames, 100);
            call_routine(frames, kShowSkipPrompt);
            play_from_start(robin, "Arms Crossed");
            set_value(player, kMotherDirection, -1);
            set_value(player, kMotherX, kRunTo);
            // 5771 is 5 units to the right of kEquipX, so her run ends beside the equipment.
            for_each_actor(frames, kMina, [](Sprite& mina) { run_to(mina, 5771); });
        }
    }
    if (scene_clock_in(frames, 100, 150) && actor_at_rest(frames, kMina)) {
        set_scene_clock(frames, 150);
        create_view_dialogue_box(frames, 188, -216, 424);
    }
    if (const Sprite* mina = first_actor(frames, kMina); mina != nullptr && scene_clock_in(frames, 170, 175)) {
        set_scene_clock(frames, 175);
        call_play_sound_all_demo(frames, 14, 1, mina->exact_x, 0);
        call_play_sound_all_demo(frames, 12, 0.8, mina->exact_x, 0);
        for_each_actor(frames, kMina, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Equip");
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoAnimStart, 6);
            set_value(a, kDemoAnimEnd, 6);
        });
        // The tiles go on the same tick as the "Equip" pose begins, so they vanish as she takes
        // them.
        remove_equipment(frames);
    }
    if (scene_clock_in(frames, 200, 205) && actor_at_rest(frames, kMina)) {
        set_scene_clock(frames, 205);
        create_view_dialogue_box(frames, 191, -216, 424);
    }
    if (first_actor(frames, kMina) != nullptr && scene_clock_in(frames, 210, 215)) {
        set_scene_clock(frames, 215);
        for_each_actor(frames, kMina, [&](Sprite& a) { run_to(a, value(player, kMotherX)); });
    }
    // The step above has just given her a speed, so this waits until she reaches the player. In
    // the other order she would still be at rest and the scene would close before her run.
    if (room_scene_clock(frames) >= 215 && actor_at_rest(frames, kMina)) {
        close_scene_5(frames);
    }
    advance_while_held(frames);
    // Unlike in scenes 1 and 2, the skip closes the scene directly and does not move the clock. It
    // may come before the equip step, so the tiles are removed here too.
    if (skip_confirmed(frames)) {
        play_from_start(robin, "Default");
        close_scene_5(frames);
        remove_equipment(frames);
    }
}

// ---------------------------------------------------------------------------
// Scene 6.

void spawn_house_2_scene_6_actors(Frames& frames) {
    // Actors 3 and 4 are adjusted, not created, so they have to be in the room already.
    for_each_actor(frames, 3, [](Sprite& a) {
        set_value(a, kDemoDirection, -1);
        a.set_x(4400);
    });
    for_each_actor(frames, 4, [](Sprite& a) { set_value(a, kDemoDirection, -1); });
    const Sprite& player = player_controller(frames);
    Sprite& mina = spawn_at(frames, create_N_Mina, player.exact_x, player.exact_y, kLayerSprites);
    // She starts on the player's own position, drawn behind him, and so seems to step out from him
    // as she runs 96 units to the right.
    mina.move_behind(player_sprite(frames));
    Sprite& runner = create_linked_actor(frames, mina, kMina);
    run_to(runner, value(player, kMotherX) + 96);
    set_value(runner, kDemoAnimStart, 0);
    struct Spot {
        double id, x;
    };
    // These three get an actor id but no linked character. Their places and the soldier's 4202
    // form a row with steps of 64: 4138, 4202, 4266, 4330.
    for (const Spot& s : {Spot{29, 4138}, Spot{30, 4266}, Spot{31, 4330}}) {
        set_value(spawn_at(frames, create_Demo, s.x, 544, kLayerSprites), kDemoId, s.id);
    }
    Sprite& soldier = spawn_at(frames, create_N_Soldier, 4202, 544, kLayerSprites);
    set_string(create_linked_actor(frames, soldier, 26, 4234, 544), kDemoStrAnimation, "Group");
    Sprite& black = spawn_at(frames, create_N_Black, 3752, 544, kLayerSprites);
    Sprite& seated = create_linked_actor(frames, black, 27);
    set_string(seated, kDemoStrAnimation, "Sitting");
    set_value(seated, kDemoDirection, -1);
    Sprite& white = spawn_at(frames, create_N_White, 3648, 544, kLayerSprites);
    set_string(create_linked_actor(frames, white, 28), kDemoStrAnimation, "Default");
}

void run_house_2_scene_6(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        progress(frames).insert(kRoadblock78Open, 0);
        spawn_house_2_scene_6_actors(frames);
    }
    // Her run was ordered on the starting tick, so being at rest means she has arrived. She then
    // turns left and the player right, which makes them face each other.
    if (scene_clock_in(frames, 1, 40) && actor_at_rest(frames, kMina)) {
        set_scene_clock(frames, 40);
        for_each_actor(frames, kMina, [](Sprite& a) {
            stand(a);
            set_value(a, kDemoDirection, -1);
        });
        set_value(player, kMotherDirection, 1);
        create_view_dialogue_box(frames, 192, -276, 330);
    }
    if (first_actor(frames, kMina) != nullptr && scene_clock_in(frames, 45, 50)) {
        set_scene_clock(frames, 50);
        for_each_actor(frames, kMina, [&](Sprite& a) { run_to(a, value(player, kMotherX)); });
    }
    // She is removed once she is back at the player's position, the reverse of how she appeared.
    // This scene has no skip check, so kVillage17 gets its 10 here and nowhere else in it.
    if (room_scene_clock(frames) >= 50 && actor_at_rest(frames, kMina)) {
        for_each_actor(frames, kMina, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
        end_held_scene(frames);
        set_value(player, kMotherDirection, -1);
        progress(frames).set(kVillage17, 10);
    }
    advance_while_held(frames);
}

// Each number must stay paired with its own function. A scene without a row here is not run by
// this room.
constexpr ArmedSceneRow kScenes[] = {
    {1, run_house_2_scene_1},
    {2, run_house_2_scene_2},
    {3, run_house_2_scene_3},
    {4, run_house_2_scene_4},
    {5, run_house_2_scene_5},
    {6, run_house_2_scene_6},
};

}  // namespace house_2_scenes_cpp

void run_scene_house_2(Frames& frames) {
    run_armed_scenes(frames, house_2_scenes_cpp::kScenes);
}
