// The entry climb of area "mountain", counted by "blacktower2": room "1+"
// plays the arrival and seats the actors after it; room "2+" lifts its
// tiles by one screen while the marker light is gone and lowers them when
// it is back, and the camera's place ends the climb.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_polro.h"
#include "game/definitions/values/object219.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace mountain_entry_rooms_cpp {

// "blacktower2" through the climb.
constexpr double kClimbArrived = 5;
constexpr double kClimbSceneStarted = 6;
constexpr double kClimbMarkerSeen = 7;
constexpr double kClimbTilesLifted = 8;
constexpr double kClimbMarkerBack = 9;
constexpr double kClimbDone = 10;

// What the arrival sets, on keys the game already has.
constexpr double kArrivalTremorsWait = 43200;
constexpr double kArrivalTremorsLast = 150;
constexpr double kArrivalObjective = 1748;
constexpr double kGuideFliesAll = 99;

// The seated actors: below the view's middle, on frame 4 of "Sit".
constexpr float kSeatBelowMiddle = 96;
constexpr double kSeatFrame = 4;
constexpr const char* kSeatShade = "#Type,16,AnimFrame,23,Width,1280,Height,720,Filter,0,#SubOpacity,60";

// The marker light of room "2+", and the camera's x that ends the climb.
constexpr double kMarkerMoveDir = -1;
constexpr double kMarkerSeenLeftOf = 3072;
constexpr double kClimbEndsLeftOf = 928;
// One screen: how far the tiles are lifted.
constexpr double kScreenHeight = 720;
// Tiles lowered back only with the camera inside this range.
constexpr double kLowerRightOf = 928;
constexpr double kLowerLeftOf = 2944;
// The tiles that stay where they are while the others lift: "a" at frame 7.
constexpr const char* kFixedTileset = "a";
constexpr int kFixedTileFrame = 7;

double climb(Frames& frames) { return progress(frames).number(kBlackTower2); }
void set_climb(Frames& frames, double stage) { progress(frames).set(kBlackTower2, stage); }

bool marker_light(const Sprite& e) {
    return value(e, kEffectsType) == kLightEffect && value(e, kEffectsMoveDir) == kMarkerMoveDir;
}
bool marker_present(Frames& frames) { return first_instance_where(frames, kEffectsList, marker_light) != nullptr; }

double camera_x(Frames& frames) { return camera(frames).get_x(); }

bool fixed_tile(const Sprite& tile) { return tile.is_animation(kFixedTileset) && tile.get_frame() == kFixedTileFrame; }

void move_tiles(Frames& frames, double dy, bool (*which)(const Sprite&)) {
    each_instance(frames, kTileList, [&](Sprite& tile) {
        if (which == nullptr || which(tile)) tile.set_y(tile.exact_y + dy);
    });
}

void start_mountain_arrival(Frames& frames) {
    set_climb(frames, kClimbSceneStarted);
    Store p = progress(frames);
    p.set(kTremorsWait, kArrivalTremorsWait);
    p.set(kTremorsLast, kArrivalTremorsLast);
    p.set(kObjective, kArrivalObjective);
    p.set(kGuideFlies, kGuideFliesAll);
    call_load_scene_scripts_1(frames, "mountain1");
    call_start_cutscene(frames, 1);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
}

// After the arrival scene: the actors seated below the view's middle,
// Polro in front of the text layer's shade.
void seat_mountain_actors(Frames& frames) {
    working(frames).remove(kPolro);
    const Sprite& reference = reference_object(frames);
    const double x = static_cast<float>(global(frames, kGlobalPlayWidth)) / 2 + reference.exact_x;
    const double y = static_cast<float>(global(frames, kGlobalPlayHeight)) / 2 + reference.exact_y + kSeatBelowMiddle;
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        actor.set_position(x, y);
        pose_actor(actor, "Sit", 0, kSeatFrame, kSeatFrame);
        set_value(actor, kDemoForceFrame, kSeatFrame);
    });
    each_instance(frames, kPolroList, [](Sprite& polro) { polro.set_layer(kLayerText); });
    call_spawn_effects(frames, "Text", reference.exact_x, reference.exact_y, kSeatShade);
}

void lower_mountain_a7_tiles(Frames& frames) { move_tiles(frames, kScreenHeight, fixed_tile); }

void restore_mountain_room2_tiles(Frames& frames) {
    const double x = camera_x(frames);
    if (x > kLowerRightOf && x < kLowerLeftOf) move_tiles(frames, kScreenHeight, nullptr);
    move_tiles(frames, -kScreenHeight, fixed_tile);
}

// Global 0 notes, within the tick, whether the marker light is there.
void run_mountain_blacktower_shift(Frames& frames) {
    if (marker_present(frames)) set_global(frames, kGlobalCounter, 1);
    const bool marker = global(frames, kGlobalCounter) == 1;
    if (climb(frames) == kClimbMarkerSeen && !marker) {
        set_climb(frames, kClimbTilesLifted);
        move_tiles(frames, -kScreenHeight, nullptr);
        lower_mountain_a7_tiles(frames);
    }
    if (marker && climb(frames) == kClimbTilesLifted) set_climb(frames, kClimbMarkerBack);
    if (climb(frames) == kClimbMarkerBack && !marker) {
        set_climb(frames, kClimbDone);
        restore_mountain_room2_tiles(frames);
    }
}

}  // namespace mountain_entry_rooms_cpp

void run_mountain_room1_steps(Frames& frames) {
    using namespace mountain_entry_rooms_cpp;
    if (climb(frames) == kClimbArrived) start_mountain_arrival(frames);
    if (climb(frames) >= kClimbTilesLifted && climb(frames) < kClimbDone) set_climb(frames, kClimbDone);
    if (working(frames).has(kPolro)) seat_mountain_actors(frames);
}

void run_mountain_room2_steps(Frames& frames) {
    using namespace mountain_entry_rooms_cpp;
    if (climb(frames) == kClimbSceneStarted && marker_present(frames)) {
        if (camera_x(frames) < kMarkerSeenLeftOf) set_climb(frames, kClimbMarkerSeen);
        if (camera_x(frames) < kClimbEndsLeftOf) set_climb(frames, kClimbDone);
    }
    if (climb(frames) >= kClimbMarkerSeen) {
        set_global(frames, kGlobalCounter, 0);
        run_mountain_blacktower_shift(frames);
    }
}
