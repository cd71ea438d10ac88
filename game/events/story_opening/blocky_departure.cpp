// Rooms 13 and 18 of area "blocky": the last village stages (13 to 16),
// and the departure for the ferry with Elro and Mina that ends the area's
// story.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/story_opening/opening_steps.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"

namespace blocky_departure_cpp {

using namespace room_tests;
using namespace opening_steps;
using namespace story_steps;

// Room 13: each entry moves the stage on from 13, 14 or 15.
constexpr double kFirstRoom13Stage = 13;
constexpr double kLastRoom13Stage = 15;
constexpr double kNightStage = 16;
constexpr double kNightCameraX = 1568;
constexpr int kLitSkyFrame = 3;

// Room 18: "go_ferrier" 2 on arrival, 3 once Elro's marker hangs.
constexpr double kArrived = 2;
constexpr double kMarked = 3;
constexpr double kElroX = 390;
constexpr double kElroY = 528;
constexpr double kMinaActorY = 100;
constexpr double kDepartWestOf = 622;
constexpr double kDepartWalkTo = 558;
constexpr double kMarkWestOf = 874;
constexpr double kMarkerLine = 1120;
constexpr double kMarkerDx = 88;
constexpr double kMarkerDy = -48;

// Does its work in the entry frame alone. The sky clean-up happens at whatever stage the village
// is in, while the scene set-up behind the range test needs a stage from 13 to 15.
void run_room_13(Frames& frames) {
    if (!room_entry(frames)) return;
    each_night_backdrop(frames, [](FrameObject& sky) { sky.destroy(); });
    each_instance(frames, kSkySpriteList, [](Sprite& prop) {
        if (value(prop, kObject236Role) == 2) prop.destroy();
    });
    Store p = progress(frames);
    // The stage is kept in progress, so repeated entries count it up: 13 becomes 14, then 15, then
    // 16. At 16 this test stops the method, and later entries leave the stage and the reference
    // object alone.
    if (!in_range(p.number(kVillage17), kFirstRoom13Stage, kLastRoom13Stage)) return;
    p.add(kVillage17, 1);
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrSongRequest, "");
    set_value(reference, kReferenceRoomScene, 1);
    set_value(reference, kReferenceCameraHeld, 1);
    set_flag(frames, LevelFlag::kRoomScenes, true);
    // The stage is read again after the addition, so the night set-up belongs to the one entry
    // that turns 15 into 16. Scene number 1 set above is then replaced by 2.
    if (p.number(kVillage17) != kNightStage) return;
    set_value(reference, kReferenceRoomScene, 2);
    camera(frames).set_x(kNightCameraX);
    each_instance(frames, kSkySpriteList, [](Sprite& prop) {
        if (value(prop, kObject236Role) == 1) prop.force_frame(kLitSkyFrame);
    });
}

// Called every frame while "go_ferrier" is 2 or 3. The entry frame loads the scripts and places
// the actors; the position test at the end runs on each call, so the cutscene can begin in a later
// frame.
void stage_elro_departure(Frames& frames) {
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "elro_to_ferrier");
        Sprite& elro = spawn_at(frames, create_N_Elro2, 0, 0, kLayerSprites);
        elro.move_behind(player_sprite(frames));
        Sprite& elro_actor = spawn_at(frames, create_Demo, kElroX, kElroY, kLayerCollisions);
        set_value(elro_actor, kDemoId, 1);
        // The actor stores the fixed value of the Elro sprite made above, so the sprite has to be
        // spawned before its actor. Mina's pair follows the same order.
        set_value(elro_actor, kDemoUid, elro.get_fixed_value());
        set_string(elro_actor, kDemoStrAnimation, "Cross Arms");
        set_value(elro_actor, kDemoNextAnim, 0);
        // Start and end are both 4, which leaves a range of one frame.
        set_value(elro_actor, kDemoAnimStart, 4);
        set_value(elro_actor, kDemoAnimEnd, 4);
        set_value(elro_actor, kDemoDirection, -1);
        Sprite& mina = spawn_at(frames, create_N_Mina, 0, 0, kLayerSprites);
        mina.move_behind(player_sprite(frames));
        Sprite& mina_actor = spawn_at(frames, create_Demo, 0, kMinaActorY, kLayerCollisions);
        set_value(mina_actor, kDemoId, 2);
        set_value(mina_actor, kDemoUid, mina.get_fixed_value());
        set_string(mina_actor, kDemoStrAnimation, "Run");
        set_value(mina_actor, kDemoNextAnim, 0);
    }
    // The test is strict: x 621 starts the departure, 622 does not. Removing the key makes the
    // test in run_room_18 fail from then on, so the cutscene starts once and the random value is
    // drawn once.
    if (player_pixel_x(frames) < kDepartWestOf) {
        Store p = progress(frames);
        p.remove(kGoFerrier);
        p.insert(kGladForElro, random(2));
        p.insert(kPartyAtShockwood, 1);
        call_start_cutscene(frames, 1);
        walk_player_to(frames, kDepartWalkTo);
        call_routine(frames, kResetObject88StatesAll);
    }
}

// Runs only while "go_ferrier" is 2. Moving it to 3 keeps a second marker from being made, yet
// still lets stage_elro_departure run, since that accepts both values.
void place_elro_marker(Frames& frames) {
    if (player_pixel_x(frames) >= kMarkWestOf) return;
    progress(frames).set(kGoFerrier, kMarked);
    const Sprite& elro = first_sprite(frames, kElroList);
    // With Elro at (390, 528) the marker is made at (478, 480).
    Sprite& marker = spawn_at(frames, create_object_88, elro.get_x() + kMarkerDx, elro.get_y() + kMarkerDy, kLayerText);
    set_value(marker, kTextLineId, kMarkerLine);
}

// Each marker hangs over the Elro of its place in the list, counted round.
void keep_markers_over_elro(Frames& frames) {
    ObjectList& elros = frames.list(kElroList);
    const Sprite& reference = reference_object(frames);
    const auto elro_at = [&](int i) -> const FrameObject& {
        const int count = elros.instance_count();
        // Instances are numbered from 1, hence the + 1 after the remainder: with two Elros, i = 2
        // gives 2 % 2 + 1 = 1, the first again. The count test avoids a remainder by zero and
        // falls back to the default instance when no Elro exists.
        return count > 0 ? *elros.instance(i % count + 1) : *elros.default_instance();
    };
    narrow_each_counted(frames, kTextList, value_equals(kTextLineId, kMarkerLine), [&](Sprite& marker) {
        // The marker is placed in view coordinates, so the reference object's position is taken
        // off: Elro at x 390 and the reference at 100 give 390 - 100 + 88 = 378.
        set_value(marker, kTextViewX, elro_at(frames.foreach_index - 1).get_x() - reference.get_x() + kMarkerDx);
    });
    narrow_each_counted(frames, kTextList, value_equals(kTextLineId, kMarkerLine), [&](Sprite& marker) {
        set_value(marker, kTextViewY, elro_at(frames.foreach_index - 1).get_y() - reference.get_y() + kMarkerDy);
    });
}

void run_room_18(Frames& frames) {
    Store p = progress(frames);
    const double going = p.number(kGoFerrier);
    if (p.has(kGoFerrier) && (going == kArrived || going == kMarked)) stage_elro_departure(frames);
    // The key is read afresh because stage_elro_departure may just have removed it; with the
    // earlier value, a marker would be made in the frame the departure starts.
    if (p.has(kGoFerrier) && p.number(kGoFerrier) == kArrived) place_elro_marker(frames);
    keep_markers_over_elro(frames);
    Store w = working(frames);
    // The working key is a one-time signal: it is removed as soon as it is seen, so the party is
    // written once per signal.
    if (w.has(kPartyChange)) {
        w.remove(kPartyChange);
        p.set_text(kParty, "4,2");
    }
}

}  // namespace blocky_departure_cpp

void run_blocky_room_13(Frames& frames) { blocky_departure_cpp::run_room_13(frames); }
void run_blocky_room_18(Frames& frames) { blocky_departure_cpp::run_room_18(frames); }
