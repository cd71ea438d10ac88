// The desert's scenes of rooms 2, 4 and 18: the seated stranger who walks
// off (room 2), the Royal's summons that opens roadblock 1 (room 4), and the
// talk and the box puzzle of room 18 with its reset.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/tick.h"

namespace desert_rooms_cpp {

using namespace desert_scene;

// The stranger and the Royal share id 1, which works because they belong to different rooms; a
// scene that holds both would need separate ids.
constexpr double kStranger = 1;
constexpr double kRoyal = 1;
constexpr double kFollower = 2;
constexpr double kThird = 3;

// The stranger of room 2 is lifted out of the ground by at most this much.
constexpr int kLiftSteps = 11;
// A walking actor falls at most this much in a tick.
constexpr int kFallSteps = 8;

// Written to the player's interaction string both at step 200 of the summons and on a skip, so the
// two ways through room 4 leave the same request behind.
constexpr const char* kRoadblockRequest = "1,roadblock";

// A dialogue box at a point of the view: dx from its middle, dy from its top.
void view_box(Frames& frames, double line, double dx, double dy) { create_view_dialogue_box(frames, line, dx, dy); }

// A box over the first actor `id`.
void box_over(Frames& frames, double id, double line) { box_at(frames, id, line, -96, -190); }

// The actor pushed down into the ground and lifted back pixel by pixel
// until one is clear of it.
void snap_to_ground(Frames& frames, double id) {
    // Ten down and at most eleven single steps up, so the result lies between 9 below and 1 above
    // the start. From y 500 the actor goes to 510 and then tries 509, 508 and so on down to 499.
    for_each_actor(frames, id, [](Sprite& a) { a.set_y(a.exact_y + 10); });
    for (int n = 0; n < kLiftSteps; ++n) {
        for_each_actor(frames, id, [](Sprite& a) { a.set_y(a.exact_y - 1); });
        // Stops at the first height where an actor with this id is clear of obstacles. If none is
        // found, the actor is left 1 above where it began.
        if (first_instance_where(frames, kDemoList, [&](const Sprite& a) {
                return value(a, kDemoId) == id && !overlaps_obstacle(frames, a);
            }) != nullptr) {
            return;
        }
    }
}

// A walking actor in the air falls, one on the ground stays where it is.
void keep_walking_actor_grounded(Frames& frames, double id) {
    // Limits the steps below to actors with a speed, so one that has stopped is not moved at all.
    auto walking = [&](auto&& fn) {
        for_each_actor(frames, id, [&](Sprite& a) {
            if (value(a, kDemoSpeedX) != 0) fn(a);
        });
    };
    // This probe of 1 down is undone by the last line. On the ground it already overlaps, the loop
    // adds nothing, and y ends unchanged. With free space the actor goes 1 + 8 - 1 = 8 down; if
    // overlap begins 4 below the start, it ends 3 lower, just clear of the ground.
    walking([](Sprite& a) { a.set_y(a.exact_y + 1); });
    for (int n = 0; n < kFallSteps; ++n) {
        walking([&](Sprite& a) {
            if (!overlaps_obstacle(frames, a)) a.set_y(a.exact_y + 1);
        });
    }
    walking([](Sprite& a) { a.set_y(a.exact_y - 1); });
}

// ---------------------------------------------------------------------------
// Room 2.

void seat_stranger(Frames& frames) {
    Sprite& stranger = spawn_at(frames, create_N_Contra, 560, 546, kLayerSprites);
    Sprite& actor = create_linked_actor(frames, stranger, kStranger);
    pose(actor, "Sit", 4, 4);
    set_value(actor, kDemoForceFrame, 4);
    set_value(actor, kDemoDirection, -1);
}

void walk_stranger_off(Frames& frames) {
    // Called on every tick from 420 while the stranger exists. Moving the clock to 430 makes the
    // walk's setup run once, while the ground snap below goes on each tick.
    if (room_scene_clock(frames) < 430) {
        set_scene_clock(frames, 430);
        // The target is 96 past the right edge of the play area: with the reference at 0 and a
        // width of 1280 he walks to 1376, out of view before step 580 marks him for removal.
        const double to = reference_object(frames).exact_x + global(frames, kGlobalPlayWidth) + 96;
        for_each_actor(frames, kStranger, [to](Sprite& a) {
            pose(a, "Walk", 0);
            set_value(a, kDemoDirection, 1);
            set_value(a, kDemoMoveX, to);
            set_value(a, kDemoSpeedX, 625);
            a.set_width(32);
        });
    }
    snap_to_ground(frames, kStranger);
    if (scene_step_at(frames, 580)) for_each_actor(frames, kStranger, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
}

// Room 2 ends with control back and a checkpoint.
void end_room_2(Frames& frames) {
    // Reached both from the finished scene and from a skip. In either case kRobinOffY has been put
    // to 0 beforehand, since it is not reset here.
    end_room_scene(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerLoadRequest, 1000);
    set_value(controller, kLevelControllerLastCell, 1001);
    set_value(player_controller(frames), kMotherCutscene, 0);
    call_update_music(frames, 1, 1, 1, 0);
    call_routine(frames, kUnlockMusic);
    call_routine(frames, kReleasePlayer);
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

// ---------------------------------------------------------------------------
// Room 4.

void send_royal_out(Frames& frames) {
    const Sprite& player = player_controller(frames);
    Sprite& royal = spawn_at(frames, create_N_Royal, player.exact_x, player.exact_y, kLayerSprites);
    // He starts at the player's own position, so drawing him behind makes him seem to step out
    // from there.
    royal.move_behind(player_sprite(frames));
    Sprite& actor = create_linked_actor(frames, royal, kRoyal);
    set_string(actor, kDemoStrAnimation, "Run");
    // The run ends 128 to the right of the player; coming to rest there is what starts the talk in
    // summon_roadblock.
    set_value(actor, kDemoMoveX, player.exact_x + 128);
    set_value(actor, kDemoSpeedX, 500);
}

// Shared by the normal end and the skip. Removing the Royal is left to the callers: one marks him
// for destruction, the other destroys the actors outright.
void end_room_4(Frames& frames) {
    end_room_scene(frames);
    set_value(player_controller(frames), kMotherCutscene, 0);
    set_value(player_sprite(frames), kRobinOffY, 0);
    call_routine(frames, kReleasePlayer);
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

void summon_roadblock(Frames& frames) {
    // Runs before the steps below on every tick, so both the run out and the run back follow the
    // ground.
    keep_walking_actor_grounded(frames, kRoyal);
    const double clock = room_scene_clock(frames);
    if (actor_at_rest(frames, kRoyal) && clock > 0 && clock < 50) {
        set_scene_clock(frames, 50);
        box_over(frames, kRoyal, 343);
    }
    if (scene_step_at(frames, 55)) {
        for_each_actor(frames, kRoyal, [](Sprite& a) {
            set_value(a, kDemoDirection, 1);
            pose(a, "Summon", 3, 5);
            set_value(a, kDemoNextAnim, 2);
        });
    }
    if (scene_clock_in(frames, 140, 225)) set_value(camera(frames), kScrollShake, 5);
    // The request goes out while the camera is still shaking, which lasts from 140 to 225.
    if (scene_step_at(frames, 200)) set_string(player_sprite(frames), kRobinStrInteract, kRoadblockRequest);
    if (scene_step_at(frames, 230)) for_each_actor(frames, kRoyal, [](Sprite& a) { pose(a, "Tired", 8, 11); });
    if (scene_step_at(frames, 280)) box_over(frames, kRoyal, 344);
    if (scene_step_at(frames, 290)) {
        // The player's x is read once, as the run back begins, so the Royal returns to where the
        // player stands at that moment.
        const double to = player_x(frames);
        for_each_actor(frames, kRoyal, [to](Sprite& a) {
            set_value(a, kDemoDirection, -1);
            set_animation(a, "Run");
            set_value(a, kDemoMoveX, to);
            set_value(a, kDemoSpeedX, 500);
        });
    }
    // The Royal also rests during the talk, so rest alone would end the scene early. The bound of
    // 295 lets only the rest after the run back, started at 290, count.
    if (room_scene_clock(frames) >= 295 && actor_at_rest(frames, kRoyal)) {
        for_each_actor(frames, kRoyal, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
        end_room_4(frames);
    }
}

// ---------------------------------------------------------------------------
// Room 18.

// Puzzle progress that scene 1 starts from 0 and scene 2 clears.
constexpr StoreKey kPuzzleProgress[] = {kBoxIndex, kBoxScore, kRemarkTimer, kRemark, kSpeedBonus, kLiftFloor};
// Holds the keys above plus kBoxList and kSpeedStage. Scene 2 removes them rather than setting
// them to 0, because swing_wrench inserts only what is absent and would keep an old solution.
constexpr StoreKey kPuzzleKeys[] = {kBoxList,   kBoxIndex,   kBoxScore,   kRemarkTimer,
                                    kRemark,    kSpeedStage, kSpeedBonus, kLiftFloor};

// The solutions of the box puzzle, by global value 47.
constexpr const char* kSolution = "3,1,3,3,2,2,3,1,2,2,1,3";
// Twelve entries like the other solution, differing from it in the second, eighth, ninth and
// eleventh.
constexpr const char* kOtherSolution = "3,2,3,3,2,2,3,2,1,2,2,3";

void close_all_dialogue_boxes(Frames& frames) {
    each_instance(frames, kTextList, [](FrameObject& box) { close_dialogue_box(box); });
}

void answer_line_274(Frames& frames) {
    constexpr double kReplies[] = {276, 277, 282};
    const int answer = double_to_int(global(frames, kGlobalAnswer));
    if (answer < 0 || answer > 2) return;
    view_box(frames, kReplies[answer], -122, 310);
    if (answer == 2) progress(frames).insert(kMan, 0);
}

void answer_lines_276_277(Frames& frames) {
    const double answer = global(frames, kGlobalAnswer);
    // Answer 0 opens no further box. Answer 1 leads to 278, and answer 2 to 280 if kMan is stored,
    // otherwise to 279.
    if (answer == 1) view_box(frames, 278, -122, 350);
    if (answer == 2) view_box(frames, progress(frames).has(kMan) ? 280 : 279, -122, 350);
}

void settle_stopped_actors(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& a) {
        if (value(a, kDemoStopped) != 1) return;
        set_animation(a, "Default");
        const double id = value(a, kDemoId);
        // The Royal and the follower turn left, back towards the player they walked away from;
        // other stopped actors keep their direction.
        if (id == kRoyal || id == kFollower) set_value(a, kDemoDirection, -1);
    });
}

void walk_out(Frames& frames) {
    // The Royal sets off at 100 and the follower at 115, with a shorter way to go at the same
    // speed: 850 against 1140.
    if (first_actor(frames, kRoyal) && scene_step_at(frames, 100)) {
        for_each_actor(frames, kRoyal, [](Sprite& a) {
            set_animation(a, "Walk");
            set_value(a, kDemoDirection, 1);
            set_value(a, kDemoMoveX, a.exact_x + 1140);
            set_value(a, kDemoSpeedX, 250);
        });
        call_update_music(frames, 0, 1, 0.5, 0);
    }
    if (first_actor(frames, kFollower) && scene_step_at(frames, 115)) {
        for_each_actor(frames, kFollower, [](Sprite& a) {
            set_animation(a, "Walk");
            set_value(a, kDemoDirection, 1);
            set_value(a, kDemoMoveX, a.exact_x + 850);
            set_value(a, kDemoSpeedX, 250);
        });
    }
    if (scene_step_at(frames, 140)) set_value(player_controller(frames), kMotherDirection, 1);
    const bool running = scene_clock_in(frames, 180, 250);
    if (running) {
        // The scene moves the player itself by adding to his x for as long as the window lasts;
        // the animation started below does not carry him.
        add_value(player_controller(frames), kMotherX, 500 * frame_delta);
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
    }
    // The marker limits this to the first tick of the run. Starting the animation on each tick
    // would hold it at its beginning.
    if (once(frames, LevelMarker::kDesert18Running, running)) play_from_start(player_sprite(frames), "Running");
    if (scene_step_at(frames, 250)) play_from_start(player_sprite(frames), "Idle");
    // The camera starts with the player's run but at 200 against his 500, and goes on until 420,
    // long after he has stopped.
    if (scene_clock_in(frames, 180, 420)) {
        Sprite& view = camera(frames);
        view.set_x(view.exact_x + 200 * frame_delta);
        settle_stopped_actors(frames);
    }
    if (first_actor(frames, kThird) && scene_step_at(frames, 420)) {
        for_each_actor(frames, kThird, [](Sprite& a) { set_value(a, kDemoDirection, 1); });
    }
}

// The player swings the wrench at the boxes: the scene hands over to the
// puzzle, whose keys and solution are stored unless an earlier visit left
// them.
void swing_wrench(Frames& frames) {
    set_value(reference_object(frames), kReferenceSceneTimer1, 1);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMove1, 1);
    set_value(player, kMotherMove3, 2);
    Sprite& robin = player_sprite(frames);
    play_from_start(robin, "Wrench Attack");
    set_value(robin, kRobinLand, 0);
    set_value(robin, kRobinMoveChanger, 1);
    // The speed rises evenly with the stored value: 0 gives 19 and 9 gives 31.
    robin.set_animation_speed(static_cast<float>(global(frames, kGlobalScratch43)) / 9 * 12 + 19);
    end_room_scene(frames);
    set_value(player, kMotherCutscene, 0);
    set_flag(frames, LevelFlag::kRoomScenes, false);
    Store p = progress(frames);
    // An insert leaves an existing key as it is, so progress from an earlier visit survives and
    // only absent keys start at 0.
    for (StoreKey key : kPuzzleProgress) p.insert(key, 0);
    Store w = working(frames);
    if (w.has(kBoxPuzzleFirstTold)) {
        call_play_track(frames, 2);
        call_update_music(frames, 2, 1, 0, 0);
        w.remove(kBoxPuzzleFirstTold);
    }
    if (!w.has(kBoxPuzzleFirstTold)) {
        call_play_track(frames, 2);
        call_update_music(frames, 2, 1, 0, 0);
    }
    // The solution is picked when the key is first stored. A later change of global 47 has no
    // effect until scene 2 removes the key.
    p.insert_text(kBoxList, global(frames, kGlobal47) == 1 ? kOtherSolution : kSolution);
    for_each_actor(frames, kFollower, [](Sprite& a) { set_value(a, kDemoDirection, 1); });
    for_each_actor(frames, kRoyal, [](Sprite& a) { set_animation(a, "Walk"); });
}

void start_box_puzzle(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kBoxList) && scene_step_at(frames, 440)) {
        // In the working store this key only marks that the puzzle has been introduced.
        // swing_wrench keeps the solution's text under the same key in progress, a separate store.
        w.insert(kBoxList, 0);
        w.insert(kBoxPuzzleFirstTold, 0);
        view_box(frames, 283, -162, 450);
        call_routine(frames, kFreezePlayer);
    }
    if (w.has(kBoxList) && scene_step_at(frames, 440)) {
        view_box(frames, 550, -162, 450);
        call_routine(frames, kFreezePlayer);
    }
    if (scene_step_at(frames, 465)) swing_wrench(frames);
}

void run_room_18_scene_1(Frames& frames) {
    Sprite& player = player_controller(frames);
    // Before step 20 a player in the air has his animation lock released; step 20 sets the lock
    // again for the "Scared" animation.
    if (room_scene_clock(frames) < 20 && value(player, kMotherAir) != 0) set_value(player, kMotherAniLock, 0);
    // The scene holds off until the player is below y 384 and on the ground, so it cannot begin in
    // the middle of a fall.
    const bool may_start = player.exact_y > 384 && value(player, kMotherAir) == 0;
    if (may_start && start_room_scene(frames, SceneStart::kAfterWalk)) {
        set_value(player, kMotherDirection, -1);
    }
    if (scene_step_at(frames, 20)) {
        set_string(reference_object(frames), kReferenceStrSongRequest, "wind,4,1,1");
        set_value(player, kMotherAniLock, 1);
        play_from_start(player_sprite(frames), "Scared");
        call_play_sound(frames, 15, 1.5, 0, 0);
        spawn_placed_mark(frames, player.exact_x + 6, player.exact_y - 96, 27);
        set_value(camera(frames), kScrollShake, 4);
        close_all_dialogue_boxes(frames);
    }
    if (scene_step_at(frames, 70)) view_box(frames, 271, -122, 350);
    const bool line_274_open = first_instance_where(frames, kTextList, value_equals(kTextLineId, 274)) != nullptr;
    if (line_274_open) ensure_playing(player_sprite(frames), "Idle");
    if (dialogue_answered(frames, 274)) answer_line_274(frames);
    const double line = global(frames, kGlobalDialogueLine);
    // A negative answer means that nothing has been chosen yet, so the follow-up waits for 0 or
    // more.
    if (in_range(line, 276, 277) && global(frames, kGlobalAnswer) >= 0) answer_lines_276_277(frames);
    if (scene_clock_in(frames, 100, 425)) walk_out(frames);
    if (room_scene_clock(frames) >= 425) start_box_puzzle(frames);
    if (skip_confirmed(frames)) {
        end_room_scene(frames);
        call_update_music(frames, 2, 1, 0, 0);
        set_value(player, kMotherCutscene, 0);
        call_routine(frames, kReleasePlayer);
        set_flag(frames, LevelFlag::kRoomScenes, false);
    }
    advance_room_scene_clock(frames);
}

// The puzzle back to its start, and a checkpoint.
void run_room_18_scene_2(Frames& frames) {
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        set_string(reference_object(frames), kReferenceStrSongRequest, "desert,4,1");
        call_play_track(frames, 1);
        Store p = progress(frames);
        // With the keys gone, the next swing_wrench stores zeros and a solution afresh.
        for (StoreKey key : kPuzzleKeys) p.remove(key);
    }
    if (scene_step_at(frames, 10)) {
        call_update_music(frames, 1, 1, 0, 0);
        // A single stored key decides which of the two lines is spoken, and the box for 304 sits
        // 100 higher than the one for 300.
        if (progress(frames).has(kFlawedBoxPuzzle)) {
            view_box(frames, 304, -132, 380);
        } else {
            view_box(frames, 300, -132, 480);
        }
    }
    if (scene_step_at(frames, 30)) {
        call_update_music(frames, 1, 1, 0, 0);
        progress(frames).set(kVillage17, 26);
        working(frames).remove(kBoxList);
        Sprite& player = player_controller(frames);
        Sprite& talk = spawn_at(frames, create_object_235, player.exact_x, player.exact_y, kLayerSprites);
        set_string(talk, kMarkerStrCommand, "4,10,3590");
        set_value(talk, kMarkerKind, 4);
        set_value(player, kMotherCutscene, 0);
        set_flag(frames, LevelFlag::kRoomScenes, false);
        set_value(player_sprite(frames), kRobinMoveChanger, 0);
        // Here the checkpoint is asked for by leaving a key in the working store, whereas room 2
        // calls the save directly.
        working(frames).insert(kMakeCheckpoint, 0);
        Sprite& view = camera(frames);
        // The scroll value and the camera's own x are set to the same point, so the view sits on
        // the player without travelling there.
        set_value(view, kScrollX, player.exact_x);
        view.set_x(player.exact_x);
    }
    // A skip has no ending of its own: it moves the clock to 30, the step that gives control back
    // and asks for the checkpoint.
    if (skip_confirmed(frames)) set_scene_clock(frames, 30);
    advance_room_scene_clock(frames);
}

}  // namespace desert_rooms_cpp

void run_desert_room_2_scene(Frames& frames) {
    using namespace desert_rooms_cpp;
    if (!room_scene_armed(frames, 1)) {
        return;
    }
    // A clock of 0 means the scene has not begun. Setting it to 1 keeps a second stranger from
    // being seated on the next tick.
    if (room_scene_clock(frames) == 0) {
        call_update_music(frames, 0, 1, 0, 0);
        set_scene_clock(frames, 1);
        seat_stranger(frames);
    }
    if (scene_clock_in(frames, 120, 155)) {
        set_scene_clock(frames, 155);
        call_routine(frames, kShowSkipPrompt);
        call_update_music(frames, 2, 1, 2, 0.25);
        view_box(frames, 248, -122, 368);
    }
    Sprite& robin = player_sprite(frames);
    if (scene_step_at(frames, 175)) {
        robin.resume_animation();
        robin.set_animation_speed(10);
    }
    // The wait ends as soon as the animation reaches frame 13, and the clock jumps to 220. Forcing
    // the frame corrects an animation that has already run past it.
    if (scene_clock_in(frames, 180, 220) && robin.get_frame() >= 13) {
        set_scene_clock(frames, 220);
        robin.force_frame(13);
    }
    if (scene_step_at(frames, 230)) view_box(frames, 250, -122, 368);
    if (room_scene_clock(frames) >= 420 && first_actor(frames, kStranger)) walk_stranger_off(frames);
    if (scene_clock_in(frames, 585, 625)) {
        set_scene_clock(frames, 625);
        // Enters "Thump" at frame 8, so only its last part is played before the scene ends at
        // frame 11.
        robin.set_animation("Thump");
        robin.force_frame(8);
        robin.resume_animation();
        set_value(robin, kRobinOffY, 0);
    }
    // Frame 13, held earlier, would also satisfy the frame test. The clock bound prevents that,
    // because 625 is set in the same step that forces frame 8.
    if (room_scene_clock(frames) >= 625 && robin.get_frame() >= 11) end_room_2(frames);
    if (skip_confirmed(frames)) {
        // The stranger may still be seated or walking when the skip comes, so the actors are
        // removed before control goes back.
        destroy_every_actor(frames);
        set_value(robin, kRobinOffY, 0);
        end_room_2(frames);
    }
    advance_room_scene_clock(frames);
}

void run_desert_room_4_scene(Frames& frames) {
    using namespace desert_rooms_cpp;
    if (!room_scene_armed(frames, 1)) {
        return;
    }
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        call_routine(frames, kShowSkipPrompt);
        set_value(player_controller(frames), kMotherDirection, 1);
        send_royal_out(frames);
    }
    // The steps of the summons run only while the Royal exists, so they end with him once he is
    // removed.
    if (first_actor(frames, kRoyal)) summon_roadblock(frames);
    if (skip_confirmed(frames)) {
        destroy_every_actor(frames);
        // The skip may come before step 200, so the request is written here too; without it the
        // roadblock would not get its request.
        set_string(player_sprite(frames), kRobinStrInteract, kRoadblockRequest);
        end_room_4(frames);
    }
    advance_room_scene_clock(frames);
}

void run_desert_room_18_scenes(Frames& frames) {
    using namespace desert_rooms_cpp;
    // Pairs the number of the armed scene with the function that runs it; a further scene in this
    // room needs a row here.
    constexpr ArmedSceneRow kScenes[] = {{1, run_room_18_scene_1}, {2, run_room_18_scene_2}};
    run_armed_scenes(frames, kScenes);
}
