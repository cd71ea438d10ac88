// Desert room 23 after its boss fight: an actor walks to the middle of the
// arena, speaks, runs to the player and leaves; the party and the objective
// move on, and in the demo edition the demo ends.
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/cutscenes/desert_scenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/vocabulary/event_state.h"
#include "runtime/tick.h"

namespace desert_23_closing_cpp {

using namespace desert_scene;

constexpr double kObjectiveAfter = 1731;
constexpr const char* kPartyAfter = "3";

// Runs each frame while the clock is still 0, in three stages: send the actor off, turn it once it
// stands, then start the clock when the player has stopped walking too.
void walk_to_arena_middle(Frames& frames) {
    const Sprite& view = camera(frames);
    // The average of the camera's bounds, shifted 96 to the right. With the bounds begin_fight
    // sets, the average is 1024 at any view width, which gives 1120.
    const double middle = static_cast<float>((value(view, kScrollRight) + value(view, kScrollLeft)) * 0.5) + 96;
    if (once(frames, LevelMarker::kDesert23Walk, true)) {
        for_each_actor(frames, kDesert23RoyalActor, [middle](Sprite& a) {
            set_value(a, kDemoMoveX, middle);
            set_value(a, kDemoSpeedX, 500);
            set_value(a, kDemoDirection, sign_of(middle - a.exact_x));
        });
    }
    // The walk is started above before rest is tested, so an actor that has not set off yet is not
    // taken for one that has arrived.
    if (once(frames, LevelMarker::kDesert23Arrived, actor_at_rest(frames, kDesert23RoyalActor))) {
        for_each_actor(frames, kDesert23RoyalActor, [](Sprite& a) {
            if (value(a, kDemoSpeedX) != 0) return;
            set_value(a, kDemoDirection, -1);
            set_animation(a, "Default");
        });
    }
    if (value(player_controller(frames), kMotherMove1) != kStateWalk) {
        set_value(player_controller(frames), kMotherDirection, 1);
        if (actor_at_rest(frames, kDesert23RoyalActor)) {
            // At 1 the walk stage is not entered again, so the prompt is asked for once and the
            // timed steps take over.
            set_scene_clock(frames, 1);
            set_value(reference_object(frames), kReferenceCameraHeld, 1);
            call_routine(frames, kShowSkipPrompt);
        }
    }
}

// The camera's bounds back to the room's.
void free_camera(Frames& frames) {
    Sprite& view = camera(frames);
    // Half a view is kept clear at both ends so the picture stays inside the room: a view of 1280
    // in a room of 3000 gives bounds of 640 and 2360.
    const float half_view = static_cast<float>(global(frames, kGlobalViewWidth) * 0.5);
    set_value(view, kScrollLeft, half_view);
    set_value(view, kScrollRight, static_cast<float>(frames.frame_width) - half_view);
}

void move_story_on(Frames& frames) {
    Store p = progress(frames);
    p.set(kObjective, kObjectiveAfter);
    p.remove(kParty);
    p.insert_text(kParty, kPartyAfter);
}

void refill_stack_slots(Frames& frames) {
    const Sprite& player = player_controller(frames);
    // Passes a point half a sprite height above the player's position: at y 640 and a height of
    // 100 the call gets 590.
    call_update_stack_slots(frames, player.exact_x, player.exact_y - player_sprite(frames).get_scaled_height() / 2, 20);
}

void end_the_demo(Frames& frames) {
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild) working(frames).insert(kEndDemo, 0);
}

void hand_back(Frames& frames) {
    end_room_scene(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    set_value(player_controller(frames), kMotherCutscene, 0);
}

void end_scene(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& a) {
        // Actors still moving are left alone; the caller needs only one at rest to get here.
        if (value(a, kDemoSpeedX) == 0) set_value(a, kDemoDestroy, 1);
    });
    hand_back(frames);
    move_story_on(frames);
    free_camera(frames);
    call_routine(frames, kReleasePlayer);
    refill_stack_slots(frames);
    call_play_track(frames, 1);
    call_update_music(frames, 1, 1, 0, 0);
    set_flag(frames, LevelFlag::kRoomScenes, false);
    end_the_demo(frames);
}

// The skip also opens the arena's roadblocks and asks for a checkpoint.
void skip_scene(Frames& frames) {
    // No speed test here, unlike end_scene: a skip can come while actors are still on their way.
    destroy_every_actor(frames);
    hand_back(frames);
    move_story_on(frames);
    free_camera(frames);
    call_play_track(frames, 1);
    call_update_music(frames, 1, 1, 0, 0);
    call_routine(frames, kReleasePlayer);
    refill_stack_slots(frames);
    working(frames).insert(kMakeCheckpoint, 0);
    set_flag(frames, LevelFlag::kRoomScenes, false);
    each_instance(frames, kObject162List, [](Sprite& gate) {
        if (value(gate, kObject162Kind) != kKindRoadblock) return;
        // Lifts the gate by its own height: 200 tall at y 640 ends at 440. The lift is relative,
        // so a second run would raise it again; both stored heights are then matched to the new
        // place.
        gate.set_y(gate.exact_y - gate.get_scaled_height());
        set_value(gate, kObject162RoadblockPreciseY, gate.exact_y);
        set_value(gate, kObject162RoadblockHomeY, gate.exact_y);
    });
    end_the_demo(frames);
}

}  // namespace desert_23_closing_cpp

void run_scene_demo_end(Frames& frames) {
    using namespace desert_23_closing_cpp;
    if (first_actor(frames, kDesert23RoyalActor) && room_scene_clock(frames) == 0) {
        set_value(player_sprite(frames), kRobinIdle, 0);
        walk_to_arena_middle(frames);
    }
    if (room_scene_clock(frames) > 0) {
        ease_camera_to_arena_23(frames);
        if (global(frames, kGlobalDifficulty) != 1) set_value(reference_object(frames), kReferenceHealth, 100);
    }
    if (scene_clock_in(frames, 40, 55)) {
        // Without the jump to the window's end, each frame falling between 40 and 55 would place
        // another box.
        set_scene_clock(frames, 55);
        if (const Sprite* first = first_instance_where<Sprite>(frames, kDemoList, [](const Sprite&) { return true; })) {
            box_at_actor(frames, *first, 338, -49, -240);
        }
    }
    if (scene_step_at(frames, 65)) {
        // Read once at this step, so the actors run to where the player stood at 65 and do not
        // follow.
        const double to = player_x(frames);
        each_instance(frames, kDemoList, [to](Sprite& a) {
            set_value(a, kDemoMoveX, to);
            set_value(a, kDemoSpeedX, 500);
            pose(a, "Run", 0);
        });
    }
    // Actors can also stand still before the run begins at 65, so rest counts as arrival only from
    // 70 on.
    const bool reached = first_instance_where(frames, kDemoList, value_equals(kDemoSpeedX, 0)) != nullptr;
    if (room_scene_clock(frames) >= 70 && reached) end_scene(frames);
    if (skip_confirmed(frames)) skip_scene(frames);
    advance_room_scene_clock(frames);
}
