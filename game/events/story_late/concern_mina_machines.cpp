// Room "35+" of area "concern": the scene actors' walk across the room and
// the hand-over scene, driven by "minamachines" from 1 (a scene asks for
// the walk) through 2 (walking), 3 (arrived and turned) and 4 (the closing
// scene due) to 5 (done), after which every entry rebuilds the wall.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concern_mina_machines_cpp {

constexpr double kWalkAsked = 1;
constexpr double kWalking = 2;
constexpr double kArrived = 3;
constexpr double kClosingDue = 4;
constexpr double kDone = 5;

// Where the actors walk to and how fast; the slow motion of the walk's start.
constexpr double kWalkToX = 1900;
constexpr double kWalkSpeed = 175;
constexpr double kWalkSlowMotion = 10;
// The turn on arrival holds frame 4.
constexpr double kTurnFrame = 4;
// The talk markers and the wall come down to the floor.
constexpr double kFloorY = 576;
constexpr double kWallX = 448;
constexpr double kWallSize = 64;
// The player's climb that ends the sequence, unless a walk (move1 39) runs.
constexpr double kPlayerBusy = 39;

double machines(Frames& frames) { return progress(frames).number(kMinaMachines); }
void set_machines(Frames& frames, double state) { progress(frames).set(kMinaMachines, state); }

void turn_actor(Sprite& actor) { pose_actor(actor, "Turn", 0, kTurnFrame, kTurnFrame); }

void lower_concern_talk_markers(Frames& frames) {
    narrow_each(frames, kMarkerList, value_equals(kMarkerKind, kTalkTrigger), [](Sprite& marker) { marker.set_y(kFloorY); });
}

void build_wall(Frames& frames) {
    Sprite& wall = spawn_at(frames, create_object_246, kWallX, kFloorY, kLayerCollisions);
    set_width(wall, kWallSize);
    set_height(wall, kWallSize);
}

void start_walk(Frames& frames) {
    set_machines(frames, kWalking);
    progress(frames).set_text(kParty, "");
    const double x = player_x(frames);
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        actor.set_x(x);
        set_value(actor, kDemoMoveX, kWalkToX);
        set_value(actor, kDemoSpeedX, kWalkSpeed);
        set_value(actor, kDemoDirection, 1);
        pose_actor(actor, "Walk", 0);
    });
    set_global(frames, kGlobalSlowMotion, kWalkSlowMotion);
}

// The first actor to stop ends the walk for all; only the stopped turn.
void end_walk(Frames& frames) {
    narrow(frames, kDemoList, [](const Sprite& a) { return value(a, kDemoStopped) != 0; }, [&] {
        set_machines(frames, kArrived);
        each_selected(frames.list(kDemoList), turn_actor);
        lower_concern_talk_markers(frames);
    });
}

void enter_concern_mina_machines(Frames& frames) {
    if (machines(frames) == kArrived && value(reference_object(frames), kReferenceKeys) > 0) {
        set_machines(frames, kClosingDue);
    }
    if (machines(frames) == kClosingDue) call_load_scene_scripts_1(frames, "concern_transc");
    if (machines(frames) == kArrived) {
        each_instance(frames, kDemoList, [](Sprite& actor) {
            actor.set_x(kWalkToX);
            set_value(actor, kDemoDirection, 1);
            turn_actor(actor);
        });
        lower_concern_talk_markers(frames);
    }
    if (machines(frames) == kDone) build_wall(frames);
}

void finish_concern_mina_machines(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (player.exact_y > kFloorY || value(player, kMotherMove1) == kPlayerBusy) return;
    progress(frames).insert(kMinaMachinesDone, 1);
    set_machines(frames, kDone);
    story_steps::walk_player_to(frames, player.exact_x);
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).set_text(kParty, "2");
    build_wall(frames);
}

}  // namespace concern_mina_machines_cpp

void run_concern_mina_machines(Frames& frames) {
    using namespace concern_mina_machines_cpp;
    working(frames).remove(kIvoryGoop);
    if (machines(frames) == kWalkAsked) start_walk(frames);
    if (machines(frames) == kWalking) end_walk(frames);
    if (room_entry(frames)) enter_concern_mina_machines(frames);
    if (machines(frames) == kClosingDue) finish_concern_mina_machines(frames);
}
