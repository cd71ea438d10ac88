// The cutscene rooms of area "concernb" between the return room and the
// escort: the split-up of the party (rooms "3" and "12+"), Elro missed
// (room "6+"), his machine (room "8+"), the trio (room "13+") and Mina at the
// end of the eastern visit (room "14+"). Each loads its scene on entry,
// starts it when its key and the player's place allow, and records the step:
// story keys, map icons, party and objective.
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object75.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concernb_story_rooms_cpp {

using story_steps::walk_player_to;

// "-splitup": room "3"'s scene started, then its follow-up in "12+".
constexpr double kSplitUpStarted = 1;
constexpr double kSplitUpFollowed = 2;
// "-elromachine": a scene asks for the machine's scene, then it started.
constexpr double kElroMachineAsked = 1;
constexpr double kElroMachineStartedMark = 2;
constexpr double kMachineObjective = 2589;

// Cars above this height, so with a smaller y, are brought down to it; a car already at it is left
// alone.
constexpr double kElevatorY = 3260;
// Each scene starts with the player at or west of its x, and the walk that goes with it ends a
// little further west: 1120 for 1130, 460 for 480.
constexpr double kWhereselroFromX = 1130;
constexpr double kSplitUp2FromX = 480;

// The trio room's near scenery follows the view's top border.
constexpr int kTrioSceneryFrame = 11;
constexpr float kTrioParallax = 1.3f;
constexpr float kTrioSceneryOffset = 220.0f;

void start_scene(Frames& frames) { call_start_cutscene_with_option(frames, 1, 0); }
void minas_to_front(Frames& frames) {
    each_instance(frames, kMinaList, [](Sprite& mina) { mina.move_to_front(); });
}

// The cue is removed only when a car was moved. With no car above the mark it stays in the store,
// so the next tick tries again.
void drop_elevator_cars(Frames& frames) {
    Store w = working(frames);
    const bool any =
        select_each_where(frames, kObject162List,
                          [](const Sprite& car) { return is_object162_kind(car, kKindElevatorCar) && car.exact_y < kElevatorY; },
                          [](Sprite& car) { car.set_y(kElevatorY); });
    if (any) w.remove(kElevatorCue);
}

void place_trio_scenery(Frames& frames) {
    const auto anchor = static_cast<float>(screen_border(frames, ScreenBorder::kTop).exact_y);
    // Dividing by 1.3 makes the scenery move about 0.77 pixels for each pixel of the view: a top
    // border at 1300 puts it at 1000 + 220 = 1220, one at 1430 at 1320.
    const float y = anchor / kTrioParallax + kTrioSceneryOffset;
    each_instance(frames, kObject75List, [&](Sprite& scenery) {
        if (scenery.get_frame() == kTrioSceneryFrame) scenery.set_y(y);
    });
}

// The cue goes before the request, so that one cue asks for one transition and not for another on
// the next tick.
void go_to_room(Frames& frames, const char* transition) {
    working(frames).remove(kGoRoom);
    request_room_transition(frames, transition);
}

}  // namespace concernb_story_rooms_cpp

void run_concernb_splitup_room(Frames& frames) {
    using namespace concernb_story_rooms_cpp;
    Store p = progress(frames);
    // Loading has to stand before the start below, which inserts the key that both conditions need
    // to be absent.
    if (room_entry(frames) && p.has(kBastionFlag) && !p.has(kSplitUpFlag)) {
        call_load_scene_scripts_1(frames, "eastcon_splitup");
    }
    // No place is tested here: the first tick with the bastion done and no split-up recorded
    // starts the scene, which can be the tick of entry itself.
    if (!p.has(kSplitUpFlag) && p.has(kBastionFlag)) {
        start_scene(frames);
        p.insert(kSplitUpFlag, kSplitUpStarted);
        show_concernb_map_icons(frames, "concernb+50+53+2");
        p.set_text(kParty, "3");
        walk_player_to(frames, 390);
        minas_to_front(frames);
    }
    if (working(frames).has(kElevatorCue)) drop_elevator_cars(frames);
}

void run_concernb_whereselro_room(Frames& frames) {
    using namespace concernb_story_rooms_cpp;
    Store p = progress(frames);
    // The key inserted at the start of the scene ends all work here, so neither a later tick nor a
    // later visit loads or starts it again.
    if (p.has(kElroGoneFlag)) return;
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "eastcon_whereselro");
    if (player_x(frames) <= kWhereselroFromX) {
        start_scene(frames);
        p.insert(kElroGoneFlag, 1);
        // The return room reads this key on entry and then removes its trains and the train talk
        // west of x 2320.
        p.insert(kNoWestTrain, 1);
        show_concernb_map_icons(frames, "concernb+48+56+2");
        walk_player_to(frames, 1120);
    }
}

void run_concernb_elro_machine_room(Frames& frames) {
    using namespace concernb_story_rooms_cpp;
    Store p = progress(frames);
    // Any value of the key prevents the load, so the scene is loaded only on entries made before
    // it was asked for.
    if (room_entry(frames) && !p.has(kElroMachineFlag)) call_load_scene_scripts_1(frames, "eastcon_machine");
    if (p.number(kElroMachineFlag) == kElroMachineAsked) {
        start_scene(frames);
        // Moving from 1 to 2 makes the start happen once, while the key stays present, which is
        // what keeps the return room's eastern trains standing.
        p.set(kElroMachineFlag, kElroMachineStartedMark);
        p.insert(kElroMachineStarted, 1);
        show_concernb_map_icons(frames, "concernb+51+50+2");
        p.set_text(kParty, "4,3,2");
        p.set(kObjective, kMachineObjective);
        walk_player_to(frames, 320);
    }
}

void run_concernb_splitup2_room(Frames& frames) {
    using namespace concernb_story_rooms_cpp;
    Store p = progress(frames);
    // Read once before the key changes, so the load and the start in one tick judge the same
    // state. From mark 2 on both are skipped.
    const bool first_split = p.has(kSplitUpFlag) && p.number(kSplitUpFlag) == kSplitUpStarted;
    if (room_entry(frames)) {
        // A cue left over from earlier would otherwise pass the test at the end and send the
        // player on in the tick of entry.
        working(frames).remove(kGoRoom);
        if (first_split) call_load_scene_scripts_1(frames, "eastcon_splitup2");
    }
    if (first_split && !p.has(kSplitUpChemicoFlag) && !p.has(kMidwayFlag) && player_x(frames) <= kSplitUp2FromX) {
        start_scene(frames);
        p.set(kSplitUpFlag, kSplitUpFollowed);
        show_concernb_map_icons(frames, "concernb+50+53+2");
        p.insert(kSplitUpChemicoFlag, 1);
        p.set_text(kParty, "3");
        walk_player_to(frames, 460);
        minas_to_front(frames);
    }
    if (working(frames).has(kGoRoom)) go_to_room(frames, "1,concernb,13+,1,1,1");
}

void run_concernb_trio_room(Frames& frames) {
    using namespace concernb_story_rooms_cpp;
    // No story key guards this room: its scene is loaded and started on each entry.
    if (room_entry(frames)) {
        // Emptying the whole store also drops a leftover request to leave, which is tested further
        // down in this same tick.
        working(frames).table().clear();
        call_load_scene_scripts_1(frames, "eastcon_trio");
        start_scene(frames);
        call_respawn_player(frames, 1);
        set_value(player_controller(frames), kMotherStayRoom, 1);
    }
    // Runs each tick and not just on entry, because the scenery has to keep up with a moving view.
    place_trio_scenery(frames);
    if (working(frames).has(kGoRoom)) {
        working(frames).remove(kGoRoom);
        set_value(player_controller(frames), kMotherStayRoom, 1);
        request_room_transition(frames, "1,concernb,14+,1,1,1");
    }
}

void run_concernb_mina_room(Frames& frames) {
    using namespace concernb_story_rooms_cpp;
    Store p = progress(frames);
    // Everything below happens in the single tick of the first entry. On later visits not even the
    // store or the controller's value is touched.
    if (p.has(kMinaEastconFlag) || !room_entry(frames)) return;
    working(frames).table().clear();
    // Takes back the 1 that the trio room sets on entry and again on leaving.
    set_value(player_controller(frames), kMotherStayRoom, 0);
    call_load_scene_scripts_1(frames, "eastcon_mina");
    start_scene(frames);
    p.insert(kMinaEastconFlag, 1);
    p.insert(kLeaveEastFlag, 1);
    p.set_text(kMapIcons, "");
    p.set_text(kParty, "");
}
