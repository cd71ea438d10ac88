// The short rooms of area "tower": the exits of rooms "3+" and "8+" to the
// house, the two actors of room "6+" leaving, the meetings of room "8+",
// Silver's timed dash in room "9+" and the freed crafter of room "20+", who
// electrifies the wrench.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object235.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace tower_side_rooms_cpp {

using namespace story_steps;

constexpr double kRoom3Flies = 3;

// Room "6+": its two actors.
constexpr double kLeavingActor = 1;
constexpr double kSecondActor = 2;

// Room "8+": the concern story's visit due while "-theconcern" is at most 4.
constexpr double kConcernVisitDue = 4;
constexpr double kConcernVisited = 5;
constexpr double kConcernObjective = 2063;
constexpr const char* kConcernMapIcons = "wood+31+46+2";
constexpr double kConcernMapCellX = 51;
constexpr double kConcernMapCellY = 55;

// Room "9+": the actor that times Silver's dash, and the dash.
constexpr double kDashTimerActor = 40;
constexpr double kDashAfterTicks = 150;
constexpr double kDashFromX = 688;
constexpr double kDashFromY = 896;
constexpr double kDashToX = 686;
constexpr double kDashToY = 40;

// Room "20+": the crafter's "-tower_crafter" steps.
constexpr double kCrafterFreed = 1;
constexpr double kCrafterFirstScene = 2;
constexpr double kCrafterWrenchScene = 3;
constexpr double kCrafterWalkTo = 1888;
constexpr double kCrafterFlies = 10;
constexpr double kElectrifiedWrench = 3;
constexpr const char* kCrafterMapIcons = "tower+50+50+2,tower+53+47+2,tower+52+45+2";
// The talk controller the electrified wrench leaves where the player stands.
constexpr const char* kWrenchTalk = "4,3,3588";
constexpr double kWrenchTalkKind = 4;

// Must run inside the selection made by run_tower_room9, because the predicate tests the count and
// not the actor's id. narrow_each reports whether an actor had reached 150, and that actor is
// marked for removal in the same step, so its count doesn't start a second dash.
void dash_tower_room9_silver(Frames& frames) {
    const bool due = narrow_each(
        frames, kDemoList, [](const Sprite& a) { return value(a, kDemoVariable) >= kDashAfterTicks; },
        [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
    if (due) call_start_silver_dash_all_demo(frames, kDashFromX, kDashFromY, kDashToX, kDashToY);
}

}  // namespace tower_side_rooms_cpp

// The flag is removed before the transition is requested, so one kLeaved gives one request even
// though the rooms call this on each run.
void leave_tower_for_the_house(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kLeaved)) return;
    w.remove(kLeaved);
    request_room_transition(frames, "99,house,8+,1,1");
}

void run_tower_room3(Frames& frames) {
    using namespace tower_side_rooms_cpp;
    Store p = progress(frames);
    // Raises the value and never lowers it: 2 becomes 3, while 5 from another room stays 5.
    if (p.number(kGuideFlies) < kRoom3Flies) p.set(kGuideFlies, kRoom3Flies);
    leave_tower_for_the_house(frames);
}

// No entry test guards this, so an actor is dismissed on whichever run it is found. The reset
// routine goes with actor 1 alone.
void run_tower_room6(Frames& frames) {
    using namespace tower_side_rooms_cpp;
    select_where(frames, kDemoList, value_equals(kDemoId, kLeavingActor), [&] {
        each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
        call_routine<kDemoList>(frames, kResetObject88StatesAll);
    });
    each_actor(frames, kSecondActor, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
}

void run_tower_room8(Frames& frames) {
    using namespace tower_side_rooms_cpp;
    Store p = progress(frames);
    // Needs the key that run_tower_crafter_room advances, at whatever step it stands. The
    // kTowerToloFlag inserted below keeps the meeting from repeating on later entries.
    if (room_entry(frames) && !p.has(kTowerToloFlag) && p.has(kTowerCrafterFlag)) {
        call_load_scene_scripts_1(frames, "tower_tolo");
        call_start_cutscene_with_option(frames, 1, 1);
        p.insert(kTowerToloFlag, 1);
        p.insert(kToloTowerFlag, 1);
        p.insert(kTheaterPlaying, 1);
    }
    leave_tower_for_the_house(frames);
    // The has test keeps a game without the key out, whatever number gives for an absent one. A
    // value of 3 jumps straight to 5, which fails the comparison on the next entry.
    if (room_entry(frames) && p.has(kTheConcernFlag) && p.number(kTheConcernFlag) <= kConcernVisitDue) {
        p.set(kTheConcernFlag, kConcernVisited);
        p.set(kObjective, kConcernObjective);
        p.set_text(kMapIcons, kConcernMapIcons);
        working(frames).insert(kMapUpdated, 0);
        p.insert(kAshArrows, 1);
        call_mark_map_cell(frames, kConcernMapCellX, kConcernMapCellY);
        call_load_scene_scripts_1(frames, "doctor_tower");
        call_start_cutscene_with_option(frames, 1, 0);
    }
}

void run_tower_room9(Frames& frames) {
    using namespace tower_side_rooms_cpp;
    // Ends the mark that run_tower_roadblock_room inserted with its dash. kWatchman1Flag is left
    // in place, so that dash doesn't come back.
    progress(frames).remove(kWatchman1);
    // The count lives in the actor, so without actor 40 nothing is timed and no dash starts.
    // Adding comes before the test, so the run that brings the count to 150 also starts the dash.
    select_where(frames, kDemoList, value_equals(kDemoId, kDashTimerActor), [&] {
        each_selected(frames.list(kDemoList), [](Sprite& actor) { add_value(actor, kDemoVariable, sixtieths()); });
        dash_tower_room9_silver(frames);
    });
}

// Each step tests the value of kTowerCrafterFlag that the one before it left. This function writes
// 2 and 3 but not 1, so the first cutscene waits until the key has been set to 1 from outside.
void run_tower_crafter_room(Frames& frames) {
    using namespace tower_side_rooms_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (!p.has(kTowerCrafterFlag) && room_entry(frames)) {
        call_load_scene_scripts_2(frames, "tower_freedcrafter", "tower_freedcrafter2");
    }
    if (p.number(kTowerCrafterFlag) == kCrafterFreed) {
        walk_player_to(frames, kCrafterWalkTo);
        call_start_cutscene(frames, 1);
        p.set(kTowerCrafterFlag, kCrafterFirstScene);
        p.set(kGuideFlies, kCrafterFlies);
    }
    // Holds back while the player is in the item scene state. kElectrifying is inserted further
    // down, so on its first insertion this step can follow on the next run at the earliest.
    // Writing 3 closes it.
    if (value(player_controller(frames), kMotherMove1) != kStateItemScene && p.has(kElectrifying) &&
        p.number(kTowerCrafterFlag) == kCrafterFirstScene) {
        p.set(kWrenchPlus, kElectrifiedWrench);
        p.set_text(kMapIcons, kCrafterMapIcons);
        w.insert(kMapUpdated, 0);
        call_start_cutscene(frames, 2);
        p.set(kTowerCrafterFlag, kCrafterWrenchScene);
    }
    if (w.has(kElecWrench)) {
        w.remove(kElecWrench);
        Sprite& talk = spawn_at(frames, create_object_235, player_x(frames), player_y(frames), kLayerSprites);
        set_string(talk, kMarkerStrCommand, kWrenchTalk);
        set_value(talk, kMarkerKind, kWrenchTalkKind);
        set_value(talk, kTalkControllerArmed, 1);
        // kElectrifying is tested by presence, so 0 is enough. Once it is there, another
        // kElecWrench still spawns a talk controller but leaves both keys alone.
        if (!p.has(kElectrifying)) {
            p.insert(kElectrifying, 0);
            p.insert(kTowerKeys, 0);
        }
    }
}
