// The small story steps of area "concern" between its set pieces: the
// arrival, the pulley, the information scene and the exit to "concernb",
// the blockers of room "18+", the side quest's link, the ark's backdrop and
// scene, and the elevator rows that the area writes once the bastion has
// been seen (each replaces its row, so a row holds the last room entered).
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object78.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concern_entry_rooms_cpp {

using story_steps::walk_player_to;

// "-theconcern" after the arrival and after the ark.
constexpr double kArrived = 8;
constexpr double kArkSeen = 11;

// The rows of the elevators in the table of carried objects, and the
// column the elevators share.
constexpr double kRoomsThreeToFiveRow = 8;
constexpr double kRooms24And40Row = 10;
constexpr double kElevatorColumn = 39;
constexpr double kElevatorPlane = 1;

// The information scene: its effects faded, the music cue, the exit.
constexpr double kInfoSceneEffect = 7;
constexpr double kInfoEffectSubOpacity = 200;
constexpr double kInfoMusicCue = 2205;
constexpr const char* kToConcernb = "1,concernb,7+,1,1,1";
constexpr double kInfoWalkTo = 800;

// Room "18+": its blocker tiles (tile set "8", frame 94) and effects.
constexpr const char* kBlockerTileset = "8";
constexpr int kBlockerTileFrame = 94;
constexpr double kBlockerEffect = 45;

// The side quest's link of room "19+".
constexpr double kHannibalLine = 4023;
constexpr double kHannibalLinkX = 600;
constexpr double kHannibalLinkY = 400;

bool concern_below(Frames& frames, double stage) {
    const Store p = progress(frames);
    return p.has(kTheConcernFlag) && p.number(kTheConcernFlag) < stage;
}

void start_room_scene(Frames& frames, const char* script) {
    call_load_scene_scripts_1(frames, script);
    call_start_cutscene_with_option(frames, 1, 0);
}

// An elevator row, written on the room's entry once the bastion is seen.
void store_elevator_row(Frames& frames, double row, double x, double y, const char* room, double map_x,
                        double map_y) {
    if (!room_entry(frames) || !progress(frames).has(kSeenBastion)) return;
    call_store_array_row(frames, row, kElevatorPlane, row, kElevatorColumn, x, y, "concern", room, map_x, map_y);
}

void start_concern_info(Frames& frames) {
    Store p = progress(frames);
    if (p.has(kConcernInfoFlag)) return;
    start_room_scene(frames, "info_concern");
    call_update_music(frames, 0, 1, 0.5, 0);
    p.insert(kConcernInfoFlag, 1);
    p.set_text(kMapIcons, "concern+50+45+2");
    working(frames).insert(kMapUpdated, 0);
    walk_player_to(frames, kInfoWalkTo);
}

void create_ark_backdrop(Frames& frames) {
    Sprite& backdrop = spawn_at(frames, create_object_78, 0, 0, kLayerFar);
    set_width(backdrop, backdrop.get_scaled_width() * 2);
    set_height(backdrop, backdrop.get_scaled_height() * 2);
}

// The backdrop drifts slower than the view: each sum in double precision,
// then single precision for the rest.
void place_ark_backdrops(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    const float x = static_cast<float>(reference.exact_x + 640 - 1280) / 1.3f + 1280.0f;
    const float y = static_cast<float>(reference.exact_y + 360 - 640) / 3.0f + 672.0f;
    each_instance(frames, kArkBackdropList, [&](Sprite& backdrop) { backdrop.set_position(x, y); });
    each_instance(frames, kArkBackdropList, [](Sprite& backdrop) { backdrop.move_to_front(); });
}

void mark_ark_cells(Frames& frames) {
    for (const double x : {53.0, 54.0}) {
        for (const double y : {51.0, 52.0}) call_mark_map_cell(frames, x, y);
    }
}

}  // namespace concern_entry_rooms_cpp

void run_concern_arrival_room(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    if (concern_below(frames, kArrived)) {
        progress(frames).set(kTheConcernFlag, kArrived);
        if (room_entry(frames)) start_room_scene(frames, "enter_concern2");
    }
    store_elevator_row(frames, kRoomsThreeToFiveRow, 1856, 320, "3+", 51, 50);
}

void run_concern_pulley_room(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    if (room_entry(frames)) progress(frames).insert(kConcernPulley, 0);
    store_elevator_row(frames, kRoomsThreeToFiveRow, 576, 320, "5+", 51, 49);
}

void run_concern_info_room(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    if (room_entry(frames)) start_concern_info(frames);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsCutscene) == kInfoSceneEffect) set_value(e, kEffectsSubOpacity, kInfoEffectSubOpacity);
    });
    if (global(frames, kGlobalDialogueEvent) == kInfoMusicCue) call_update_music(frames, 2, 1, 0, 0);
    Store w = working(frames);
    if (w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, kToConcernb);
    }
}

void clear_concern_usurp_blockers(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.get_frame() == kBlockerTileFrame && tile.is_animation(kBlockerTileset)) tile.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kBlockerEffect) e.destroy();
    });
}

void run_concern_hannibal_room(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    each_instance(frames, kTextList, [](Sprite& link) {
        if (value(link, kTextId) > 0) story_steps::close_bubble(link);
    });
    Store p = progress(frames);
    if (!p.has(kHannibalAlistair) && !p.has(kHanniConcernFlag)) p.insert(kHanniConcernFlag, 1);
}

void spawn_concern_hannibal_link(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    Store p = progress(frames);
    if (!p.has(kHannibalAlistair) || p.has(kHanniConcernFlag)) return;
    p.insert(kHanniConcernFlag, 1);
    create_scene_dialogue_box(frames, kHannibalLinkX, kHannibalLinkY, kHannibalLine, kLayerText);
    p.add(kHannibalAlistair, 1);
}

void run_concern_ark_room(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    if (room_entry(frames)) create_ark_backdrop(frames);
    place_ark_backdrops(frames);
    if (concern_below(frames, kArkSeen)) {
        Store p = progress(frames);
        p.set(kTheConcernFlag, kArkSeen);
        p.insert(kHanniConcernFlag, 1);
        if (room_entry(frames)) {
            start_room_scene(frames, "concern_ark");
            mark_ark_cells(frames);
        }
    }
    store_elevator_row(frames, kRoomsThreeToFiveRow, 576, 320, "4+", 51, 51);
}

void store_concern_room23_elevator(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    store_elevator_row(frames, kRooms24And40Row, 576, 320, "24+", 58, 51);
}
void store_concern_room25_elevator(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    store_elevator_row(frames, kRooms24And40Row, 576, 2480, "24+", 58, 54);
}
void store_concern_room41_elevator(Frames& frames) {
    using namespace concern_entry_rooms_cpp;
    store_elevator_row(frames, kRooms24And40Row, 576, 320, "40+", 58, 50);
}
