// The royal's door escort in the moon's rooms "1+", "2+" and "6+": as the
// player comes near the royal runs ahead to the room's door, waits there
// until the player has gone on past it, and runs on; each room's escort
// happens once a game. Room "2+" also plays the royal's first scene and,
// after the meeting, opens its doors.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace midway_royal_doors_cpp {

// The escort's states in "royaldoors1".
constexpr double kWaitingForPlayer = 0;
constexpr double kRunningToDoor = 1;
constexpr double kWaitingAtDoor = 2;

// The royal sets off once the player is within this distance to its right,
// stops this far past the door, and runs on once the player is this far
// past it.
constexpr double kNearPlayer = 128;
constexpr double kPastDoor = 128;
constexpr double kPlayerGoneOn = 212;
constexpr double kRunToDoorSpeed = 450;
constexpr double kRunOnSpeed = 600;
// Beyond the room's right edge.
constexpr double kBeyondRoom = 96;

const char* const kDoorKeyPrefix = "-midway_door_";

// Room "2+": its scene, where the royal's first scene starts and where the
// player then walks to.
constexpr double kRoom2SceneFromX = 2080;
constexpr double kRoom2WalkToX = 2290;
// The doors' settings once the meeting has happened.
constexpr double kOpenGateSenseOffset = 352;
constexpr double kLampsMove = 1;

void pose(Sprite& actor, const char* animation) {
    set_string(actor, kDemoStrAnimation, animation);
    set_value(actor, kDemoNextAnim, 0);
}

bool is_royal_door(const Sprite& o) { return is_object162_kind(o, kKindTrilightGate); }

// State 0: with a door in the room and the royal left of the player's
// reach, it runs to the door.
void run_to_door(Frames& frames) {
    const double reach = player_pixel_x(frames) + kNearPlayer;
    narrow(frames, kObject162List, is_royal_door, [&] {
        narrow(frames, kDemoList, [&](const Sprite& a) { return a.get_x() < reach; }, [&] {
            if (player_in_cutscene(frames)) return;
            working(frames).set(kRoyalDoors, kRunningToDoor);
            ObjectList& doors = frames.list(kObject162List);
            int k = 0;
            each_selected(frames.list(kDemoList), [&](Sprite& actor) {
                set_value(actor, kDemoMoveX, doors.get_nth_selected(k++)->get_x() + kPastDoor);
            });
            each_selected(frames.list(kDemoList), [](Sprite& actor) {
                set_value(actor, kDemoSpeedX, kRunToDoorSpeed);
                set_value(actor, kDemoDirection, 1);
                pose(actor, "Run");
            });
        });
    });
}

// State 1: at the door it waits.
void wait_at_door(Frames& frames) {
    narrow_each(frames, kDemoList, value_equals(kDemoStopped, 1), [&](Sprite& actor) {
        working(frames).set(kRoyalDoors, kWaitingAtDoor);
        set_value(actor, kDemoDirection, 1);
        pose(actor, "Default");
    });
}

// State 2: once the player has gone on past it, it runs out of the room
// and the room's escort is done.
void run_on(Frames& frames) {
    const double gone = player_pixel_x(frames) - kPlayerGoneOn;
    narrow(frames, kDemoList, [&](const Sprite& a) { return a.get_x() < gone; }, [&] {
        working(frames).remove(kRoyalDoors);
        progress(frames).table().insert_int(kDoorKeyPrefix + room_id(frames), 1);
        const double beyond =
            value(level_controller(frames), kLevelControllerWidth) * global(frames, kGlobalPlayWidth) + kBeyondRoom;
        each_selected(frames.list(kDemoList), [&](Sprite& actor) {
            set_value(actor, kDemoMoveX, beyond);
            set_value(actor, kDemoSpeedX, kRunOnSpeed);
            pose(actor, "Run");
        });
    });
}

bool in_state(Frames& frames, double state) { return working(frames).number(kRoyalDoors) == state; }

}  // namespace midway_royal_doors_cpp

void run_midway_royal_doors(Frames& frames) {
    using namespace midway_royal_doors_cpp;
    // Each state starts again from the royals selected by the caller, so a
    // state reached in this tick is taken on by the next one at once.
    SelectionScope props(frames.selection_stack, frames.list(kObject162List));
    if (in_state(frames, kWaitingForPlayer)) run_to_door(frames);
    if (in_state(frames, kRunningToDoor)) wait_at_door(frames);
    if (in_state(frames, kWaitingAtDoor)) run_on(frames);
}

void run_midway_room_2(Frames& frames) {
    using namespace midway_royal_doors_cpp;
    Store p = progress(frames);
    if (room_entry(frames) && !p.has(kMidwayDoor2)) working(frames).insert(kRoyalDoors, kWaitingForPlayer);
    if (room_entry(frames) && !p.has(kMidway2Flag)) call_load_scene_scripts_1(frames, "midway3");
    if (!p.has(kMidway2Flag) && player_pixel_x(frames) >= kRoom2SceneFromX) {
        p.insert(kMidway2Flag, 1);
        call_start_cutscene_with_option(frames, 1, 0);
        story_steps::walk_player_to(frames, kRoom2WalkToX);
    }
    if (p.has(kMidway3Flag)) {
        each_instance(frames, kObject162List, [](Sprite& o) {
            if (is_object162_kind(o, kKindTrilightGate)) set_value(o, kObject162GateSenseOffset, kOpenGateSenseOffset);
            if (is_object162_kind(o, kKindTrilightLamp)) set_value(o, kObject162TrilightLampMoves, kLampsMove);
        });
    }
}
