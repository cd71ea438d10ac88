// Room loading, stage by stage over several ticks (the level controller's
// value B): stage kReadRoom chooses the room from its source (global value
// 41), tears the old room down and reads the room file; kPlaceRows places
// the object rows a batch per tick; kPlaceMarkers runs the markers, puts
// the player at the entry and places the carried objects; kFinish ends the
// load with the area settings. Every step tests its condition when it is
// reached, so a step sees what the steps before it changed in the same tick.
#include <string>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object260.h"
#include "game/definitions/values/object34.h"
#include "game/definitions/values/object35.h"
#include "game/events/level/level.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/selection_steps.h"
#include "runtime/log.h"
#include "runtime/text.h"

namespace room_loading_cpp {

// The weather of the room left behind; the new room's area settings set it again.
constexpr StoreKey kWeatherKeys[] = {kSnow, kSnow2, kSnowDir, kMist, kMistX, kMistOp};
// Where the player left the previous room; read by the exit search.
constexpr StoreKey kExitKeys[] = {kExitMapX, kExitMapY, kExitDir, kExitXOffset, kExitYOffset};

constexpr char kMapFile[] = "map.file";

// The instances a room places, destroyed when the next one loads.
constexpr int kRoomInstances[] = {kTileList, kGroupRoomContent, kGroupRoomBackdrops};
constexpr int kRoomPieces[] = {kSolidBlockList, kDigitList};

// Collision shapes and ground pieces parked above the frame (y at most
// this) and inside its first screen are kept for the next room.
constexpr int kParkedY = -64;
constexpr int kParkedMaxX = Frames::kViewWidth;

// Leftovers of the room that are not its placed instances: each pass walks
// its whole list and destroys the instances it names.
struct LeftoverPass {
    int list;
    bool (*leftover)(const FrameObject&);
};
constexpr LeftoverPass kLeftovers[] = {
    {kEffectsList, [](const FrameObject& o) { return value(o, kEffectsDontDestroy) != 1; }},
    {kMinaList, [](const FrameObject& o) { return value(o, kCompanionPlayed) == 0; }},
    {kElro3List, [](const FrameObject& o) { return value(o, kCompanionPlayed) == 0; }},
    {kGroupObstacles, [](const FrameObject& o) { return o.get_y() > kParkedY; }},
    {kGroupObstacles, [](const FrameObject& o) { return o.get_x() > kParkedMaxX && o.get_y() <= kParkedY; }},
    {kPlatformList, [](const FrameObject& o) { return o.get_y() > kParkedY; }},
    {kRandomsList, [](const FrameObject& o) { return value(o, kRandomsType) != 1; }},
    {kHelpSignList, [](const FrameObject& o) { return in_range(value(o, kHelpSignKind), 60, 62); }},
};

bool at_stage(Sprite& controller, RoomLoadStage stage) {
    return value(controller, kLevelControllerStage) == static_cast<double>(stage);
}
void set_stage(Sprite& controller, RoomLoadStage stage) {
    set_value(controller, kLevelControllerStage, static_cast<double>(stage));
}

double load_source(Frames& frames) { return global(frames, kGlobalLoadSource); }
// A save slot or the checkpoint file.
bool loading_saved_game(Frames& frames) {
    return load_source(frames) != kLoadSourceNone && load_source(frames) != kLoadSourceDoor;
}

std::string area_file_path(Frames& frames, const std::string& file) {
    return area_folder(string(level_controller(frames), kLevelControllerStrArea)) + file;
}
std::string current_room_path(Frames& frames) {
    return room_file_path(string(level_controller(frames), kLevelControllerStrArea), room_id(frames));
}

void load_saved_progress(Frames& frames, const std::string& path) {
    progress(frames).table().load(path, kMaxSavedGameBytes);
    // So that the area banner shows again.
    progress(frames).remove(kAreaCheck);
    working(frames).insert(kLoadedSomething, 0);
}

void load_room_and_map(Frames& frames, const std::string& map_path) {
    room_data(frames).load(current_room_path(frames), kMaxRoomFileBytes, Array::Keep::kWhileHeld);
    area_map(frames).load(map_path, kMaxRoomFileBytes, Array::Keep::kWhileHeld);
}

void clear_room_leftovers(Frames& frames) {
    for (const LeftoverPass& pass : kLeftovers) {
        each_instance<FrameObject>(frames, pass.list, [&pass](FrameObject& o) {
            if (pass.leftover(o)) {
                o.destroy();
            }
        });
    }
}

void tear_down_room(Frames& frames) {
    auto destroy = [](FrameObject& o) { o.destroy(); };
    for (int list : kRoomInstances) {
        each_instance<FrameObject>(frames, list, destroy);
    }
    each_instance<FrameObject>(frames, kCounterList, [](FrameObject& o) { set_value(o, kCounterDone, 1); });
    for (int list : kRoomPieces) {
        each_instance<FrameObject>(frames, list, destroy);
    }
    each_instance<FrameObject>(frames, kMinaList, [](FrameObject& o) { o.blend_color.set_opacity_percent(0); });
    player_sprite(frames).blend_color.set_opacity_percent(0);
    each_instance<FrameObject>(frames, kHelpIconList, destroy);
    progress(frames).remove(kSetMusic);
    clear_room_leftovers(frames);
}

// "rain" always exists once a room's weather keys are reset.
void ensure_rain_key(Frames& frames) { progress(frames).insert(kRain, 0); }

void reset_weather_keys(Frames& frames) {
    Store p = progress(frames);
    p.set(kRain, 0);
    for (StoreKey key : kWeatherKeys) {
        p.remove(key);
    }
    ensure_rain_key(frames);
}

// The player enters at the middle of the bottom of the door whose number
// (token 1 of its RoomTransition) is the transition's.
void enter_at_door(Frames& frames) {
    const std::string& transition = string(level_controller(frames), kLevelControllerStrTransition);
    const int door_number = string_to_int(get_token_default(transition, 1));
    ObjectList& doors = frames.list(kDoorList);
    SelectionScope saved(frames.selection_stack, doors);
    const int found = keep_if(doors.select_all(), [door_number](FrameObject& door) {
        return string_to_int(get_token_default(string(door, kDoorStrTransition), 1)) == door_number;
    });
    if (found == 0) {
        return;
    }
    const FrameObject& door = *doors.first_selected();
    const float middle = static_cast<float>(door.get_box_edge(0) + door.get_box_edge(2)) * 0.5f;
    player_controller(frames).set_position(middle, door.get_box_edge(3));
    call_routine<kDoorList>(frames, kReleasePlayer);
    play_door_sound(frames);
}

void place_player_at_saved_position(Frames& frames) {
    Store p = progress(frames);
    Sprite& player = player_controller(frames);
    const std::string& position = p.text(kPosition);
    player.set_position(string_to_int(get_token_default(position, 1)), string_to_int(get_token_default(position, 2)));
    set_value(player, kMotherDirection, p.number(kFacing));
    restore_party_characters(frames);
}

// A room that cannot be built ends play, wherever the load was sent from
// (New Game, an exit, a door, a scene, a warp, a save): the game goes back to
// the title. The room being left is torn down by now, and going back to it
// could send the player on into the same room again (a scene or story step
// that requests it does so on arrival), so the title is the one place that
// never loops. Saves naming such a room are not offered and start no load
// (saved_game_loadable), so this is met only when the file changes under a
// running game or play itself leads into a damaged room.
void leave_unloadable_room(Frames& frames, const std::string& path) {
    log_line("Room cannot be loaded, back to the title: ", path);
    set_global(frames, kGlobalLoadSource, kLoadSourceNone);
    back_to_title(frames);
}

// The room file and its header, in a frame no smaller than the view; false
// when the room cannot be built from it.
bool read_room_file(Frames& frames) {
    Sprite& controller = level_controller(frames);
    const std::string path = current_room_path(frames);
    Array& room = room_data(frames);
    const ArrayFile::Read read = room.load(path, kMaxRoomFileBytes, Array::Keep::kWhileHeld);
    const Value& row_limit = room.get_2d(kRoomHeaderRowLimit, kRoomHeaderRow);
    if (!room_file_playable({read, room.x_size, room.y_size, room.z_size, row_limit})) {
        leave_unloadable_room(frames, path);
        return false;
    }
    auto header = [&room](int column) -> const Value& { return room.get_2d(column, kRoomHeaderRow); };
    set_value(controller, kLevelControllerLastRow, header(kRoomHeaderRowLimit).minus_int(2));
    set_value(controller, kLevelControllerWidth, header(kRoomHeaderWidth).to_number());
    set_value(controller, kLevelControllerHeight, header(kRoomHeaderHeight).to_number());
    set_string(controller, kLevelControllerStrMapPosition,
               header(kRoomHeaderMapX).to_string() + "," + header(kRoomHeaderMapY).to_string());
    set_string(controller, kLevelControllerStrCells, header(kRoomHeaderCells).get_string());
    set_value(controller, kLevelControllerLook, header(kRoomHeaderLook).to_number());
    frames.set_frame_size(
        room_frame_side(value(controller, kLevelControllerWidth), global(frames, kGlobalViewWidth), Frames::kViewWidth),
        room_frame_side(value(controller, kLevelControllerHeight), global(frames, kGlobalViewHeight),
                        Frames::kViewHeight));
    set_global(frames, kGlobalScratch19, kRowBeforeObjectRows);
    set_stage(controller, RoomLoadStage::kPlaceRows);
    set_global(frames, kGlobalScratch37, 0);
    cover_and_fence_room(frames);
    return true;
}

void finish_room_load(Frames& frames) {
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerLoadRequest, kLoadIdle);
    set_stage(controller, RoomLoadStage::kReadRoom);
    assign_text(controller, kLevelControllerStrI);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, player.get_x());
    set_value(player, kMotherY, player.get_y());
    // The teardown made the player sprite see-through; nothing else brings
    // it back, so the player shows again at full opacity with the new room.
    Sprite& sprite = player_sprite(frames);
    sprite.set_visible(true);
    sprite.blend_color.set_opacity_percent(100);
    set_global(frames, kGlobalCounter, 0);
    for (StoreKey key : kExitKeys) {
        working(frames).remove(key);
    }
    apply_area_settings(frames);
}

}  // namespace room_loading_cpp

void start_new_game_for_unloadable_save(Frames& frames) {
    using namespace room_loading_cpp;
    if (!loading_saved_game(frames)) return;
    const std::string path = saved_game_path(load_source(frames));
    if (saved_game_loadable(path)) return;
    log_line("Saved game cannot be loaded, a new game starts: ", path);
    set_global(frames, kGlobalLoadSource, kLoadSourceNone);
    set_new_game_start(frames);
}

std::string area_map_path(const std::string& area) { return area_folder(area) + room_loading_cpp::kMapFile; }

void load_room(Frames& frames) {
    using namespace room_loading_cpp;
    using enum RoomLoadStage;
    Sprite& controller = level_controller(frames);
    Store w = working(frames);
    Store p = progress(frames);
    const std::string& transition = string(controller, kLevelControllerStrTransition);

    // The source of the room.
    if (at_stage(controller, kReadRoom) && loading_saved_game(frames)) {
        load_saved_progress(frames, saved_game_path(load_source(frames)));
    }
    if (load_source(frames) == kLoadSourceNone && !string(controller, kLevelControllerStrDoorDestination).empty()) {
        set_global(frames, kGlobalLoadSource, kLoadSourceDoor);
    }
    if (load_source(frames) == kLoadSourceNone && transition.empty() && at_stage(controller, kReadRoom) &&
        w.has(kExitDir)) {
        set_value(controller, kLevelControllerExitReturned, 0);
        set_global(frames, kGlobalScratch7, 0);
        const std::string& room = string(controller, kLevelControllerStrRoom);
        set_global_string(frames, kGlobalStrRoomLeft, string(controller, kLevelControllerStrArea) + "," + room);
        find_exit_room(frames);
    }
    if (value(controller, kLevelControllerExitResult) == 1) {
        return_to_previous_room(frames);
    }
    if (load_source(frames) == kLoadSourceNone && !transition.empty() && at_stage(controller, kReadRoom)) {
        set_value(controller, kLevelControllerOnMap, string_to_int(get_token_default(transition, 5)));
    }
    // Every tick of the load, so that the minimap follows the area as soon
    // as the area changes.
    if (value(controller, kLevelControllerOnMap) == 1 &&
        minimap_cells(frames).get_2d(kMinimapAreaX, kMinimapAreaY).not_equals_string(
            string(controller, kLevelControllerStrArea))) {
        switch_minimap_area(frames);
    }
    if (load_source(frames) == kLoadSourceNone && at_stage(controller, kReadRoom) && w.has(kMapZ)) {
        load_area_map_on_entry(frames);
    }
    if (loading_saved_game(frames) && at_stage(controller, kReadRoom)) {
        set_string(controller, kLevelControllerStrArea, p.text(kFolder));
        set_string(controller, kLevelControllerStrRoom, p.text(kFile));
        load_room_and_map(frames, area_file_path(frames, kMapFile));
    }
    if (load_source(frames) == kLoadSourceDoor && at_stage(controller, kReadRoom)) {
        const std::string destination = string(controller, kLevelControllerStrDoorDestination);
        set_string(controller, kLevelControllerStrArea, get_token_default(destination, 1));
        set_string(controller, kLevelControllerStrRoom, get_token_default(destination, 2));
        assign_text(controller, kLevelControllerStrDoorDestination);
        const std::string map_path = area_file_path(frames, kMapFile);
        p.set_text(kMapLoad, map_path);
        load_room_and_map(frames, map_path);
    }
    if (load_source(frames) == kLoadSourceNone && !transition.empty() && at_stage(controller, kReadRoom)) {
        apply_room_transition(frames);
    }

    // The old room goes.
    if (at_stage(controller, kReadRoom)) {
        set_string(controller, kLevelControllerStrRoomCopy, string(controller, kLevelControllerStrRoom));
        tear_down_room(frames);
    }
    set_value(camera(frames), kScrollMode, 0);

    // Markers, the entry point and the saved position.
    if (at_stage(controller, kPlaceMarkers)) {
        reset_weather_keys(frames);
        each_instance_counted(frames, kMarkerList, [&frames](Sprite& marker) {
            marker.set_visible(false);
            apply_room_marker(frames, marker);
        });
    }
    if (at_stage(controller, kPlaceMarkers) && w.has(kExitDir) && transition.empty()) {
        place_player_at_exit(frames);
    }
    if (at_stage(controller, kPlaceMarkers) && !transition.empty()) {
        enter_at_door(frames);
    }
    if (at_stage(controller, kPlaceMarkers) && loading_saved_game(frames)) {
        place_player_at_saved_position(frames);
    }
    if (at_stage(controller, kPlaceMarkers)) {
        set_stage(controller, kFinish);
        assign_text(controller, kLevelControllerStrH);
    }

    // The object rows; a saved game's state is restored on each tick of them.
    if (at_stage(controller, kPlaceRows) && loading_saved_game(frames)) {
        set_global(frames, kGlobalCounter, 0);
        restore_saved_state(frames);
    }
    if (at_stage(controller, kPlaceRows)) {
        spawn_room_objects(frames);
    }

    if (at_stage(controller, kReadRoom) && !read_room_file(frames)) {
        return;
    }
    if (at_stage(controller, kPlaceMarkers)) {
        set_global(frames, kGlobalScratch11, 0);
        place_global_objects(frames);
    }
    if (at_stage(controller, kFinish)) {
        finish_room_load(frames);
    }
}
