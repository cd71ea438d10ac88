// House room 1: two visitors sit in the player's house, talk, frighten the
// player back into bed and leave; the player gets up, runs a little way
// and looks down before control returns.
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "runtime/tick.h"

namespace house_1_visitors_cpp {

constexpr double kBlack = 1;  // actor 1 drives `N_Black`
constexpr double kWhite = 2;  // actor 2 drives `N_White`
// Past the visitors' exit and the getting up at 1650, but before the run at 1750, so a skipped
// scene still plays the run and the look down.
constexpr double kSkipTo = 1700;
constexpr double kSeatY = 528;
// A negative type of its own lets settle find this one effect again without keeping a pointer.
constexpr double kPropType = -11;  // the visitors' prop, gone once they settle
constexpr int kPropFrame = 29;
constexpr int kEmoteFrame = 27;
constexpr double kPropX = 784;  // the house prop set aside while the scene plays
constexpr double kPropAsideY = 720;
constexpr double kPropHomeY = 416;
constexpr double kDoorX = 526;
constexpr double kTimeBase = 600;  // the steps timed from global 43 see it at this
constexpr double kBoxFollowOffset = 80;
constexpr double kTextShown = 3;  // a box's "state" below this: its line is just being shown
constexpr double kRunSpeed = 400;
// The run stops at 1832. finish then moves the clock straight to 1840, and that jump is what
// starts "Look Down" a single time.
constexpr double kFinishFrom = 1832;
constexpr double kLookDownFrom = 1840;
constexpr double kSceneEnd = 2000;
constexpr double kRestingCameraY = 360;
constexpr double kHelpHint = 5;

// Matches by x alone, so the same test finds the prop both in its home place (y 416) and set aside
// (y 720). Only y may change while the scene plays.
bool is_house_prop(const FrameObject& o) {
    return value(o, kObject162Kind) == kObject162KindOverlayZone && o.exact_x == kPropX;
}

// Each visitor is a character plus a linked actor with id 1 or 2. Later steps address the actors
// by id and leave the characters themselves alone.
void set_up(Frames& frames) {
    player_sprite(frames).force_frame(1);
    Sprite& black = spawn_at(frames, create_N_Black, 850, kSeatY, kLayerSprites);
    Sprite& seated = create_linked_actor(frames, black, kBlack);
    set_value(seated, kDemoDirection, -1);
    set_string(seated, kDemoStrAnimation, "Sitting");
    Sprite& prop = spawn_at(frames, create_Effects, 800, 478, kLayerSprites);
    prop.force_frame(kPropFrame);
    set_value(prop, kEffectsType, kPropType);
    Sprite& white = spawn_at(frames, create_N_White, 758, kSeatY, kLayerSprites);
    create_linked_actor(frames, white, kWhite);
    set_value(player_controller(frames), kMotherDirection, 1);
    // finish puts the prop back at clock 1940, so a scene that reaches its end leaves the house as
    // it was.
    each_instance(frames, kObject162List, [](FrameObject& o) {
        if (is_house_prop(o)) o.set_position(kPropX, kPropAsideY);
    });
}

// A box of the line, shown at a point of the view; `speaker` names the
// first actor as the speaker.
void show_line(Frames& frames, double line, double dx, double dy, bool speaker) {
    // dx and dy are measured in the view, not from an actor as in the desert scenes.
    Sprite& box = create_view_dialogue_box(frames, line, dx, dy);
    if (speaker) {
        // Takes the first actor in the list, whatever its id, and needs at least one to exist. The
        // calls that name a speaker come while the visitors are still there.
        set_value(box, kTextSpeaker, value(*frames.list(kDemoList).first_instance(), kDemoId));
    }
}

// True in any state of the box, so the branches that hang on it run again on each tick the box
// exists. line_just_shown narrows this to states below 3.
bool line_shown(Frames& frames, double line) {
    return first_instance_where(frames, kTextList, value_equals(kTextLineId, line)) != nullptr;
}

bool line_just_shown(Frames& frames, double line) {
    return first_instance_where(frames, kTextList, [line](const FrameObject& box) {
               return value(box, kTextLineId) == line && value(box, kTextState) < kTextShown;
           }) != nullptr;
}

// Each box of the line keeps above its actor: the k-th box over the k-th
// actor of that id.
void boxes_follow(Frames& frames, double line, double id) {
    // Boxes are placed in the view while actors have room positions, so the reference object's x
    // is taken off. An actor at 600 with the reference at 200 puts its box at 320.
    const double left = reference_object(frames).exact_x;
    // The pair loop walks what is currently selected in both lists, so it has to run inside both
    // selections. Outside them it would no longer be limited to this line and this id.
    select_where<FrameObject>(frames, kTextList, value_equals(kTextLineId, line), [&] {
        select_where<FrameObject>(frames, kDemoList, value_equals(kDemoId, id), [&] {
            each_selected_pair(frames.list(kTextList), frames.list(kDemoList), [&](Sprite& box, Sprite& actor) {
                set_value(box, kTextViewX, actor.exact_x - left - kBoxFollowOffset);
            });
        });
    });
}

// The second visitor rushes at the player while the line is just shown.
void dash(Frames& frames, double line, double offset, double speed) {
    // Keeps the rush to the line's first states; later ticks must not set the goal again from the
    // visitor's new place.
    if (!line_just_shown(frames, line)) {
        return;
    }
    call_play_sound_all_object88(frames, 15, 0.8, 0, 0);
    play_from_start(player_sprite(frames), "Scared");
    set_value(camera(frames), kScrollShake, 6);
    for_each_actor(frames, kWhite, [&](Sprite& white) {
        set_value(white, kDemoMoveX, white.exact_x - offset);
        set_value(white, kDemoSpeedX, speed);
    });
}

void stop(Frames& frames, double line) {
    bool any = false;
    for_each_actor(frames, kWhite, [&](Sprite& white) {
        // Speed 0 means the rush has reached its goal. Until then neither the visitor nor the
        // player changes pose, though the box below keeps following.
        if (value(white, kDemoSpeedX) != 0) return;
        set_value(white, kDemoDirection, -1);
        set_string(white, kDemoStrAnimation, "Default");
        any = true;
    });
    if (any) {
        play_from_start(player_sprite(frames), "Idle");
    }
    boxes_follow(frames, line, kWhite);
}

// The second visitor pushes the player ahead of it back into bed.
void push(Frames& frames, Sprite& white) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    // Keeps the player at least 110 pixels to the left of the visitor: with the visitor at 400 the
    // player can be at 290 at most. Repeated each tick, this carries the player along; one further
    // left is not moved.
    if (value(player, kMotherX) > white.exact_x - 110) {
        set_value(player, kMotherX, white.exact_x - 110);
    }
    // The animation itself records the stage: "Scared" to "Thump" to "Bed". dash runs earlier in
    // the tick and sets a speed, so the thump waits for the visitor to arrive.
    if (value(white, kDemoSpeedX) == 0 && robin.is_animation("Scared")) {
        call_play_sound_all_object88_demo(frames, 13, 1.3, value(player, kMotherX), 0);
        play_from_start(robin, "Thump");
    }
    // Stops at frame 8, halfway through the fall, and lies down instead. The scene resumes "Thump"
    // at frame 9 when the player gets up, and takes the offset of 36 back to 0 there.
    if (robin.is_animation("Thump") && robin.get_frame() == 8) {
        robin.set_animation("Bed");
        robin.force_frame(14);
        set_value(robin, kRobinOffY, 36);
    }
}

void settle(Frames& frames) {
    for_each_actor(frames, kBlack, [](Sprite& black) {
        if (value(black, kDemoSpeedX) == 0) set_string(black, kDemoStrAnimation, "Default");
    });
    boxes_follow(frames, 31, kBlack);
    if (line_just_shown(frames, 31)) {
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (value(e, kEffectsType) == kPropType) e.destroy();
        });
    }
}

void black_leaves(Frames& frames) {
    for_each_actor(frames, kBlack, [](Sprite& black) {
        set_string(black, kDemoStrAnimation, "Walk");
        // Called on every tick from 1255, so the goal stays 100 pixels ahead of the visitor and
        // the walk goes on until it passes the door at 526.
        set_value(black, kDemoMoveX, black.exact_x - 100);
        set_value(black, kDemoSpeedX, 175);
    });
    Sprite* at_door = first_instance_where<Sprite>(frames, kDemoList, [](const Sprite& a) {
        return value(a, kDemoId) == kBlack && a.exact_x < kDoorX;
    });
    // The marker can only fire when an actor was found, so the dereference below is sound. It also
    // keeps the door's sound to one.
    if (once(frames, LevelMarker::kVisitorBlackLeaves, at_door != nullptr)) {
        set_value(*at_door, kDemoDestroy, 1);
        call_play_sound_all_demo(frames, 36, 1.25, at_door->exact_x, 0);
    }
}

void white_leaves(Frames& frames) {
    // The same moving goal as in black_leaves, but to the right. Arriving at the door sets the
    // clock to 1450, which ends this branch, and clears the goal and speed so the visitor stands
    // still there.
    if (room_scene_clock(frames) < 1450) {
        for_each_actor(frames, kWhite, [](Sprite& white) {
            set_string(white, kDemoStrAnimation, "Walk");
            set_value(white, kDemoMoveX, white.exact_x + 100);
            set_value(white, kDemoSpeedX, 175);
        });
        Sprite* at_door = first_instance_where<Sprite>(frames, kDemoList, [](const Sprite& a) {
            return value(a, kDemoId) == kWhite && a.exact_x >= kDoorX;
        });
        if (at_door != nullptr) {
            set_scene_clock(frames, 1450);
            set_string(*at_door, kDemoStrAnimation, "Default");
            set_value(*at_door, kDemoMoveX, 0);
            set_value(*at_door, kDemoSpeedX, 0);
            set_value(*at_door, kDemoDirection, -1);
        }
    }
    // The steps below take their sound position from this actor, so they need it to exist.
    Sprite* white = first_actor(frames, kWhite);
    if (white == nullptr) {
        return;
    }
    if (scene_clock_in(frames, 1470, 1475)) {
        // Jumping to the end of the window makes this a single go; the step at 1520 uses the same
        // means. The pose is held on frame 3 in between.
        set_scene_clock(frames, 1475);
        for_each_actor(frames, kWhite, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Point");
            set_value(a, kDemoAnimStart, 3);
            set_value(a, kDemoAnimEnd, 3);
        });
        call_play_sound_all_demo(frames, 13, 1.3, white->exact_x, 0);
    }
    if (scene_clock_in(frames, 1520, 1525)) {
        set_scene_clock(frames, 1525);
        for_each_actor(frames, kWhite, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Default");
            set_value(a, kDemoNextAnim, 2);
        });
    }
    if (room_scene_clock(frames) >= 1560) {
        // The caller's window ends at 1565, so this jump also stops white_leaves from being called
        // again. The actor is only marked above the sounds, so its x can still be read for them.
        set_scene_clock(frames, 1565);
        for_each_actor(frames, kWhite, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
        call_play_sound_all_demo(frames, 36, 1.25, white->exact_x, 0);
        call_update_music_all_demo(frames, 0, 1, 0.5, 0);
    }
}

void finish(Frames& frames) {
    Sprite& robin = player_sprite(frames);
    Sprite& player = player_controller(frames);
    // The first tick arrives here with the clock between 1832 and 1840. Once it is moved to 1840
    // the animation is not restarted.
    if (room_scene_clock(frames) < kLookDownFrom) {
        set_scene_clock(frames, kLookDownFrom);
        play_from_start(robin, "Look Down");
    }
    const bool looking = robin.is_animation("Look Down");
    // Both markers are worked out before they are joined, and each frame has its own. A frame that
    // lasts several ticks therefore sounds once, and the two sounds do not block each other.
    const bool step7 = once(frames, LevelMarker::kVisitorsLookDown7, looking && robin.get_frame() == 7);
    const bool step12 = once(frames, LevelMarker::kVisitorsLookDown12, looking && robin.get_frame() == 12);
    if (step7 || step12) {
        call_play_sound(frames, 13, 1.6, value(player, kMotherX), 1);
    }
    if (scene_step_at(frames, 1940)) {
        each_instance(frames, kObject162List, [](FrameObject& o) {
            if (is_house_prop(o)) o.set_position(kPropX, kPropHomeY);
        });
        each_instance(frames, kObstacleList, [](FrameObject& o) {
            if (o.exact_x == 816 && o.exact_y == kSeatY) o.destroy();
        });
    }
    // Undoes what the scene held: the camera is let go and its forced height set to 360. Control
    // goes back to the player last, after the help hint is recorded.
    if (room_scene_clock(frames) >= kSceneEnd) {
        end_room_scene(frames);
        set_value(reference_object(frames), kReferenceCameraHeld, 0);
        call_update_music(frames, 1, 1, 0, 0);
        set_value(camera(frames), kScrollForceY, kRestingCameraY);
        progress(frames).set(kHelpProgress, kHelpHint);
        hand_control_back(frames);
    }
}

// Sets directly what the passed-over steps would have led to: the player stands idle at 328 with
// no bed offset. Only actors 1 and 2 are marked to go; others stay.
void skip(Frames& frames) {
    set_scene_clock(frames, kSkipTo);
    call_update_music_all_object220(frames, 0, 1, 0.5, 0);
    play_from_start(player_sprite(frames), "Idle");
    set_value(player_controller(frames), kMotherX, 328);
    set_value(player_sprite(frames), kRobinOffY, 0);
    each_instance(frames, kDemoList, [](FrameObject& a) {
        if (value(a, kDemoId) >= kBlack && value(a, kDemoId) <= kWhite) set_value(a, kDemoDestroy, 1);
    });
}

}  // namespace house_1_visitors_cpp

void run_scene_house_1_npcs(Frames& frames) {
    using namespace house_1_visitors_cpp;
    Sprite& robin = player_sprite(frames);
    // Checked before the timed steps, so the rest of this tick already sees the clock at 1700.
    if (skip_confirmed(frames)) {
        skip(frames);
    }
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        set_up(frames);
    }
    set_global(frames, kGlobalScratch43, kTimeBase);
    if (scene_step_at(frames, 30)) {
        play_from_start(robin, "Scared");
        call_routine(frames, kShowSkipPrompt);
    }
    if (scene_step_at(frames, 40)) {
        call_play_sound(frames, 15, 1.5, 0, 0);
        create_player_emote(frames, kEmoteFrame);
        for_each_actor(frames, kWhite, [](Sprite& white) { set_value(white, kDemoDirection, -1); });
    }
    if (scene_step_at(frames, 90)) show_line(frames, 7, 116, 330, true);
    if (scene_step_at(frames, 205)) show_line(frames, 11, -44, 140, true);
    // Set again on each tick of the window, which holds the sprite on frame 1 instead of letting
    // the animation play.
    if (scene_clock_in(frames, 225, 315)) {
        robin.set_animation("Look Down");
        robin.force_frame(1);
    }
    if (scene_step_at(frames, 310)) show_line(frames, 9, 6, 270, true);
    if (line_shown(frames, 5)) {
        dash(frames, 5, 96, 800);
        boxes_follow(frames, 5, kWhite);
    }
    if (dialogue_event(frames, 8)) call_update_music(frames, 2, 1, 0, 0);
    if (line_shown(frames, 6)) stop(frames, 6);
    if (line_shown(frames, 22)) {
        dash(frames, 22, 128, 800);
        boxes_follow(frames, 22, kWhite);
    }
    if (line_shown(frames, 23)) stop(frames, 23);
    if (line_shown(frames, 27)) {
        dash(frames, 27, 320, 1200);
        if (Sprite* white = first_actor(frames, kWhite)) {
            boxes_follow(frames, 27, kWhite);
            push(frames, *white);
        }
    }
    // Jumps to 1040 to run once. The sound is placed at three quarters of the view's width: 750 in
    // a view 1000 wide.
    if (scene_clock_in(frames, 1005, 1040)) {
        set_scene_clock(frames, 1040);
        call_play_sound(frames, 39, 2, global(frames, kGlobalViewWidth) * 0.75, 4);
        for_each_actor(frames, kBlack, [](Sprite& black) {
            set_string(black, kDemoStrAnimation, "Sit Shake");
            set_value(black, kDemoNextAnim, 0);
            set_value(black, kDemoAnimStart, 0);
            set_value(black, kDemoShake, 2);
        });
        for_each_actor(frames, kWhite, [](Sprite& white) {
            reset_actor_pose(white);
            set_value(white, kDemoDirection, 1);
        });
    }
    if (scene_step_at(frames, 1070)) {
        for_each_actor(frames, kBlack, [](Sprite& black) { set_value(black, kDemoShake, 0); });
    }
    if (scene_step_at(frames, 1120)) show_line(frames, 29, 176, 370, false);
    if (line_shown(frames, 31)) settle(frames);
    if (room_scene_clock(frames) >= 1255) black_leaves(frames);
    if (scene_clock_in(frames, 1350, 1565)) white_leaves(frames);
    // Picks "Thump" up one frame after push broke it off at 8, so the rest of it plays as getting
    // out of bed. Forcing a frame stops the animation, hence the resume.
    if (scene_step_at(frames, 1650)) {
        robin.set_animation("Thump");
        robin.force_frame(9);
        robin.resume_animation();
        set_value(robin, kRobinOffY, 0);
        destroy_skip_prompt(frames);
    }
    if (scene_step_at(frames, 1750)) play_from_start(robin, "Running");
    // Moves the controller's own x, at 400 pixels a second: a tick of 0.02 seconds gives 8 pixels.
    // The window closes exactly where finish takes over.
    if (scene_clock_in(frames, 1750, kFinishFrom)) {
        add_value(player_controller(frames), kMotherX, kRunSpeed * frame_delta);
    }
    if (room_scene_clock(frames) >= kFinishFrom) finish(frames);
    // Last, so that a jump made by a step above counts from the value it set.
    advance_room_scene_clock(frames);
}
