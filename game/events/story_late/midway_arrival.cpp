// The moon's room "3+", where the player arrives and whence the escape
// shuttle leaves: the first arrival's marks and scenes, the room's lights,
// and once the moon has cracked the boarding, the shuttle door's timeline
// (written by the scene "midway_leave" into "door") and the way home.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object209.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace midway_arrival_cpp {

// The arrival: the objective it gives, the map cell it marks, the player's
// idle pose, and the second scene's start and walk.
constexpr double kArrivalObjective = 3308;
constexpr double kHomewardObjective = 3396;
constexpr double kArrivalMapX = 45;
constexpr double kArrivalMapY = 50;
constexpr double kArrivalIdle = 10;
// The value kMidwayFlag holds between the first scene and the second. The second scene adds 1 to
// it, making 2, after which neither test for this value matches again.
constexpr double kFirstArrival = 1;
constexpr double kSecondSceneFromX = 1990;
constexpr double kSecondSceneWalkToX = 2080;

// The room's lights: frames 59 to 61 of the effects' "Default2"; those from
// this x on are the far ones, green, and go when the shuttle door opens.
constexpr int kLightFirstFrame = 59;
constexpr int kLightLastFrame = 61;
constexpr double kFarLightsX = 1860;
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};

// Boarding: down held for fewer ticks than this counts as a press.
constexpr double kPressHeldBelow = 500;
constexpr double kBoardingFallSpeed = -300;
// The countdown's panel displays (Object35 ids) that go with the fall.
constexpr double kPanelFirstId = -1006;
constexpr double kPanelLastId = -1004;

// The shuttle door's timeline, in ticks: the bay opens and drops, the
// shuttle lifts off and then roars away with its exhaust.
constexpr double kBayDropFrom = 50;
constexpr double kBayDropUntil = 80;
// Lift-off starts before the bay has finished dropping, so from tick 75 up to tick 80 the run does
// both in the same pass.
constexpr double kLiftOffFrom = 75;
constexpr double kRoarFrom = 86;
constexpr double kRoarUntil = 96;
constexpr double kBackdropDropSpeed = 100;  // pixels per second
constexpr double kBayDropSpeed = 1000;
constexpr double kShuttleClimbSpeed = 2100;
// The bay's door tile's frame, and the shuttle made beside it.
constexpr int kBayDoorFrame = 89;
constexpr double kShuttleOffsetX = 80;
constexpr double kShuttleY = 720;
constexpr int kShuttlePieceFrame = 18;
constexpr double kExhaustBelow = 250;

const char* const kHomeward = "1,house,21+,1,0,1";

// The frame range matters as much as the animation: the decompression debris is also an effect
// showing "Default2", but at frame 107, and must be neither tinted nor counted as a light.
bool is_light(const Sprite& e) {
    return e.is_animation("Default2") && e.get_frame() >= kLightFirstFrame && e.get_frame() <= kLightLastFrame;
}
bool is_far(const Sprite& e) { return e.get_x() >= kFarLightsX; }
bool is_far_light(const Sprite& e) { return is_light(e) && is_far(e); }
bool is_bay_door(const Sprite& t) { return t.is_animation(kShuttleBayTileset) && t.get_frame() == kBayDoorFrame; }
// The shuttle's door shares this object list with the shuttle, so the kind is what keeps the door
// from climbing away with it.
bool is_shuttle(const Sprite& o) { return is_object162_kind(o, kObject162KindEscapeShuttle); }

// Must run only while kMidwayFlag is missing. Inserting the flag here is what stops a later entry
// from repeating these marks and the first scene. The scene scripts are loaded before the cutscene
// that plays from them is started.
void arrive_first(Frames& frames) {
    Store p = progress(frames);
    p.insert(kMidwayFlag, kFirstArrival);
    p.set(kStackActive, p.number(kStackSlots));
    p.remove(kNoWestTrain);
    p.insert(kBlockyRoom2, 1);
    p.insert(kBlockyRoom3, 1);
    p.remove(kAndress2);
    p.insert(kBlockyRoom5, 1);
    p.insert(kDeadPupils, 1);
    p.set(kObjective, kArrivalObjective);
    p.remove(kCuriousPupils);
    p.set_text(kParty, "");
    call_mark_map_cell(frames, kArrivalMapX, kArrivalMapY);
    call_load_scene_scripts_2(frames, "midway", "midway2");
    call_start_cutscene_with_option(frames, 1, 0);
    set_value(player_sprite(frames), kRobinIdle, kArrivalIdle);
}

// Call it with the effects already narrowed to the lights. is_far looks at the x position alone,
// so on an unnarrowed list it would turn any effect from x 1860 on green.
void tint_far_lights_green(Frames& frames) {
    narrow_each(frames, kEffectsList, is_far, [](Sprite& light) { tint_with(light, kGreen); });
}

// Red goes on every light first and green then replaces it on the far ones, so the order matters:
// a light at x 1000 stays red, while one at x 1900 is painted red and then green.
void tint_lights(Frames& frames) {
    narrow(frames, kEffectsList, is_light, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& light) { tint_with(light, kRed); });
        tint_far_lights_green(frames);
    });
}

// Down pressed in this tick: held for a short while, on the pad's stick or
// on the mapped button.
void note_down_press(Frames& frames) {
    // Cleared on each call, so a press lasts for one pass only and try_boarding must read it after
    // this. Either input is enough. A value of 0 is no press, 499 still counts and 500 does not,
    // so a long-held down stops asking to board.
    set_global(frames, kGlobalScratch83, 0);
    const Sprite& input = input_helper(frames);
    const double ramp = value(input, kInputHelperVerticalRamp);
    const double button = value(input, kInputHelperExtraHeld);
    if ((ramp > 0 && ramp < kPressHeldBelow) || (button > 0 && button < kPressHeldBelow)) {
        set_global(frames, kGlobalScratch83, 1);
    }
}

// Standing still on the ground, exactly on the trigger's bottom edge and
// within its width.
bool ready_to_board(Frames& frames, const Sprite& trigger) {
    // Any nonzero stop, move or air state rules boarding out. That includes carrying the royal,
    // which is held in the same kMotherMove1 value.
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherStop) != 0 || value(player, kMotherMove1) != 0 || value(player, kMotherAir) != 0) {
        return false;
    }
    // The match is exact: a player one pixel above or below the edge cannot board. Sideways both
    // ends count, so a trigger centred on 1000 with a scaled width of 100 accepts x from 950 to
    // 1050.
    if (player_pixel_y(frames) != trigger.get_box_edge(3)) return false;
    const double centre = box_centre_x(trigger);
    const double half = trigger.get_scaled_width() / 2.0;
    const double x = player_pixel_x(frames);
    return x >= centre - half && x <= centre + half;
}

// The panels are only told to end, through their own counter state, while the digit icons are
// destroyed here at once.
void start_homeward_fall(Frames& frames) {
    each_instance(frames, kCounterList, [](Sprite& panel) {
        if (in_range(value(panel, kCounterId), kPanelFirstId, kPanelLastId)) set_value(panel, kCounterDone, kCounterEndNow);
    });
    each_instance(frames, kEffectsList, [](Sprite& icon) {
        if (value(icon, kEffectsType) == kZeroDigitIconEffect) icon.destroy();
    });
}

// Of the room's props none drops with the bay: the shuttle climbs away on
// its own.
void drop_shuttle_bay_parts(Frames& frames) {
    // The step is scaled by the frame's time, so the speed doesn't depend on the frame rate: a
    // frame of 1/60 second moves everything by about 16.7 pixels. Adding it to exact_y keeps the
    // fraction that whole pixels would lose.
    const double drop = frame_delta * kBayDropSpeed;
    each_instance(frames, kTileList, [&](Sprite& tile) {
        // Tiles at y 0 or above the room's top stay where they are.
        if (tile.get_y() > 0) tile.set_y(tile.exact_y + drop);
    });
    each_instance(frames, kEffectsList, [&](Sprite& light) {
        if (is_light(light)) light.set_y(light.exact_y + drop);
    });
}

// Needs the shuttle selected by the caller, since it takes the first selected one without looking
// for it. Smoke waits for the roar at tick 86, but the piece below is moved on every call, from
// lift-off on.
void emit_shuttle_exhaust(Frames& frames) {
    ObjectList& shuttles = frames.list(kObject162List);
    if (working(frames).number(kShuttleDoor) >= kRoarFrom && every(frames, LevelTimer::kEscapeShuttleExhaust, 0.015)) {
        Sprite& shuttle = static_cast<Sprite&>(*shuttles.first_selected());
        // Draws of 0 to 140 spread the smoke up to 70 pixels to either side of the shuttle. The
        // height is likewise centred near 250 pixels below it: draws of 0 to 31 give 234 to 265.
        const int x = shuttle.get_x() - 70 + random(141);
        const int y = shuttle.get_y() + static_cast<int>(kExhaustBelow) - 16 + random(32);
        Sprite& smoke = spawn_at(frames, create_Effects, x, y, kLayerBack);
        smoke.set_animation("Smoke 2");
        smoke.set_animation_speed(5);
        smoke.blend_color.a = 127;
        set_value(smoke, kEffectsMoveDir, -90);
        set_value(smoke, kEffectsMoveSpeed, 40 + random(25));
        smoke.move_behind(shuttle);
    }
    // The piece was created at 0, 0. This gives it its place under the shuttle and keeps it there,
    // so it has to follow the climb made earlier in the same pass.
    select_where(frames, kEffectsList, value_equals(kEffectsType, kEscapeShuttlePieceEffect), [&] {
        each_selected_pair(frames.list(kEffectsList), shuttles, [](Sprite& piece, Sprite& shuttle) {
            piece.set_position(shuttle.get_x(), shuttle.get_y() + kExhaustBelow);
        });
    });
}

void launch_escape_shuttle(Frames& frames) {
    const double door = working(frames).number(kShuttleDoor);
    // The marker limits the shake and the sounds to a single time, although the window spans
    // several passes.
    if (once(frames, LevelMarker::kShuttleLiftOff, door >= kRoarFrom && door < kRoarUntil)) {
        shake_camera(frames, 40, 15);
        call_play_sound(frames, 32, 0.65, 2080, -1);
        call_play_sound(frames, 52, 0.75, 2080, -4);
        set_string(reference_object(frames), kReferenceStrAmbience, "");
    }
    narrow(frames, kObject162List, is_shuttle, [&] {
        // Height is measured downward, so climbing subtracts: 35 pixels for a frame of 1/60
        // second.
        each_selected(frames.list(kObject162List),
                      [](Sprite& shuttle) { shuttle.set_y(shuttle.exact_y - frame_delta * kShuttleClimbSpeed); });
        emit_shuttle_exhaust(frames);
    });
}

void create_escape_shuttle(Frames& frames, const FrameObject& bay) {
    Sprite& piece = spawn_at(frames, create_Effects, 0, 0, kLayerBack);
    piece.set_animation("Default3");
    piece.force_frame(kShuttlePieceFrame);
    set_value(piece, kEffectsType, kEscapeShuttlePieceEffect);
    piece.move_to_back();
    Sprite& shuttle = spawn_at(frames, create_object_162, bay.get_x() + kShuttleOffsetX, kShuttleY, kLayerBack);
    play_from_start(shuttle, "Escape Shuttle");
    shuttle.move_to_back();
    // is_shuttle recognises the shuttle by this value alone; without it the launch would find
    // nothing to lift.
    set_value(shuttle, kObject162Kind, kObject162KindEscapeShuttle);
}

// Meant for the single pass in which the door's time is still 0, as each call creates another door
// and shuttle. The far lights go here, before the drop begins, so only the near ones are left to
// fall with the bay.
void open_shuttle_door(Frames& frames) {
    narrow(frames, kTileList, is_bay_door, [&] {
        const FrameObject& bay = *frames.list(kTileList).first_selected();
        Sprite& door = spawn_at(frames, create_object_162, bay.get_x(), bay.get_y(), kLayerFront);
        play_from_start(door, "Shuttle Door");
        set_value(door, kObject162Kind, kObject162KindShuttleDoor);
        door.move_to_back();
        create_escape_shuttle(frames, bay);
    });
    each_instance(frames, kEffectsList, [](Sprite& light) {
        if (is_far_light(light)) light.destroy();
    });
}

void run_shuttle_door_timeline(Frames& frames) {
    const double door = working(frames).number(kShuttleDoor);
    if (door >= kBayDropFrom && door < kBayDropUntil) {
        each_instance<FrameObject>(frames, kObject209List,
                                   [](FrameObject& b) { add_value(b, kObject209Drop, frame_delta * kBackdropDropSpeed); });
        // Ends the flying debris: run_midway_decompression emits it only while this key exists and
        // is 0.
        working(frames).remove(kDecompression);
        drop_shuttle_bay_parts(frames);
    }
    // There is no upper limit here, so the shuttle keeps climbing for as long as the timeline
    // runs.
    if (door >= kLiftOffFrom) launch_escape_shuttle(frames);
}

// The reset comes first, so that the freeze, the animation and the fall values set after it are
// the ones that stand.
void board_shuttle(Frames& frames) {
    call_start_cutscene_2_all_object235(frames, 1, 0);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
    play_from_start(player_sprite(frames), "Falling");
    Sprite& player = player_controller(frames);
    set_value(player, kMotherSpeed2, kBoardingFallSpeed);
    set_value(player, kMotherLockJump, 1);
    set_flag(frames, LevelFlag::kStarwormMovement, false);
    start_homeward_fall(frames);
}

void try_boarding(Frames& frames) {
    if (global(frames, kGlobalScratch83) != 1) return;
    narrow(frames, kMarkerList, is_royal_trigger, [&] {
        if (ready_to_board(frames, static_cast<const Sprite&>(*frames.list(kMarkerList).first_selected()))) {
            board_shuttle(frames);
        }
    });
}

void leave_for_home(Frames& frames) {
    // Clearing also drops kGoRoom, so the departure isn't requested again, along with the door's
    // time and the moon's countdown keys. The objective and the homeward mark go into the progress
    // store, which this doesn't touch.
    frames.working().clear();
    request_room_transition(frames, kHomeward);
    Store p = progress(frames);
    p.set(kObjective, kHomewardObjective);
    p.insert(kSpaceHomeward, 1);
}


// The press is noted before boarding is tried, because boarding reads the result of the same pass.
void run_midway_homeward(Frames& frames) {
    if (room_entry(frames)) call_load_scene_scripts_1(frames, "midway_leave");
    note_down_press(frames);
    try_boarding(frames);
    Store w = working(frames);
    if (w.has(kShuttleDoor)) {
        // Tested before time is added, so the opening happens once: the key enters at 0, the door
        // opens, and one tick later it reads 1.
        if (w.number(kShuttleDoor) == 0) open_shuttle_door(frames);
        w.add(kShuttleDoor, sixtieths());
        run_shuttle_door_timeline(frames);
    }
    // Kept last because leaving empties the working store, which the door's steps above still
    // read.
    if (w.has(kGoRoom)) leave_for_home(frames);
}

}  // namespace midway_arrival_cpp

void run_midway_arrival_room(Frames& frames) {
    using namespace midway_arrival_cpp;
    Store p = progress(frames);
    if (room_entry(frames)) p.set(kNight, 1);
    // Returning before the second scene has played loads the scripts again for it. This stands
    // ahead of arrive_first, which sets the flag to 1 itself; the other way round, a first visit
    // would load them twice.
    if (room_entry(frames) && p.has(kMidwayFlag) && p.number(kMidwayFlag) == kFirstArrival) {
        call_load_scene_scripts_2(frames, "midway", "midway2");
    }
    if (room_entry(frames) && !p.has(kMidwayFlag)) arrive_first(frames);
    // A missing flag reads 0 and fails the test. Raising the flag to 2 at once keeps the scene
    // from starting again while the player stays beyond x 1990.
    if (p.number(kMidwayFlag) == kFirstArrival && player_pixel_x(frames) >= kSecondSceneFromX) {
        p.add(kMidwayFlag, 1);
        p.insert(kMidwayArrivedFlag, 1);
        call_start_cutscene_with_option(frames, 2, 0);
        story_steps::walk_player_to(frames, kSecondSceneWalkToX);
    }
    tint_lights(frames);
    // The key is set by crack_moon in the meeting room, so before that this room has no boarding
    // and no door timeline.
    if (p.has(kMoonCrack)) run_midway_homeward(frames);
}
