// The room switch: rooms are not frames but the instances built inside
// frame "Level". A load is requested by writing kLoadRequested into the
// level controller's value A; from then until loading sets it back to
// kLoadIdle the loading group runs instead of the level groups. When the
// area changes, the area's folder is listed and every room file's header
// goes into `area_rooms`, where the exit search finds the room behind an exit.
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object233.h"
#include "game/events/level/level.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/folder_listing.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/selection_steps.h"
#include "platform/os/file_system.h"
#include "runtime/array_head.h"
#include "runtime/file.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace room_switch_cpp {

// The reference object's scene state does not outlive its room.
constexpr int kSceneValues[] = {kReferenceRoomScene,   kReferenceSceneClock,  kReferenceSceneTimer1,
                                kReferenceSceneTimer2, kReferenceSceneTimer3, kReferenceCameraHeld};
constexpr double kOverlayShown = 100.0;
// The view's centre while a room loads: the frame's top-left screen.
constexpr double kLoadScrollX = Frames::kViewWidth / 2;
constexpr double kLoadScrollY = Frames::kViewHeight / 2;

// A screen cover over the view while the player goes through a door; the
// room cover looks for its "cutscene" value -55.
constexpr char kDoorCoverLayer[] = "HUD";
constexpr char kDoorCoverParameters[] = "AnimFrame,23,#Cutscene,-55,Width,1280,Height,720,#DontDestroy,1";

constexpr char kMapFile[] = "map.file";

void start_room_load(Frames& frames) {
    Sprite& controller = level_controller(frames);
    Sprite& reference = reference_object(frames);
    Sprite& player = player_controller(frames);
    set_flag(frames, LevelFlag::kLoadRoom, true);
    set_flag(frames, LevelFlag::kRoomEntryOnce, true);
    set_flag(frames, LevelFlag::kLevelGroups, false);
    set_global(frames, kGlobalIdCounter, 0);
    set_global(frames, kGlobalRoomStarted, 0);
    for (int k : kSceneValues) {
        set_value(reference, k, 0);
    }
    AudioManager::pause_channel(kLoopChannel);
    set_global(frames, kGlobalOverlayOpacity, kOverlayShown);
    set_value(player, kMotherInvincible, 0);
    set_string(reference, kReferenceStrAutoplay, "x");
    set_value(controller, kLevelControllerExitResult, 0);
    set_value(player, kMotherStayRoom, 0);
    set_value(camera(frames), kScrollNoSideCheck, 0);
    working(frames).set(kWaitArea, 0);
    frames.set_scroll_x(kLoadScrollX);
    frames.set_scroll_y(kLoadScrollY);
    begin_room_load(frames);
}

void list_changed_area(Frames& frames) {
    Sprite& controller = level_controller(frames);
    const std::string& area = string(controller, kLevelControllerStrArea);
    set_string(controller, kLevelControllerStrListedArea, area);
    Array& rooms = area_rooms(frames);
    rooms.resize(static_cast<unsigned>(count_files(area_folder(area))), kAreaRoomColumns, 1);
    // After the resize, so that the new cells are empty texts as well.
    rooms.fill_string(empty_string);
    set_global(frames, kGlobalCounter, 0);
    working(frames).insert(kMapZ, 0);
    list_area_folder(frames);
}

}  // namespace room_switch_cpp

void switch_room(Frames& frames) {
    using namespace room_switch_cpp;
    Sprite& controller = level_controller(frames);
    Store w = working(frames);

    // A story checkpoint runs only when no saved game is being loaded;
    // either way the request is used up.
    const double checkpoint = global(frames, kGlobalStoryCheckpoint);
    if (checkpoint != kNoStoryCheckpoint && global(frames, kGlobalLoadSource) == kLoadSourceNone) {
        call_routine(frames, kLoadStoryCheckpoint, checkpoint);
    }
    if (global(frames, kGlobalStoryCheckpoint) != kNoStoryCheckpoint) {
        set_global(frames, kGlobalStoryCheckpoint, kNoStoryCheckpoint);
    }

    each_instance<FrameObject>(frames, kOverlayTextList, [](FrameObject& text) { text.set_visible(false); });

    if (global(frames, kGlobalTickCountdown) > 0) {
        add_global(frames, kGlobalTickCountdown, -sixtieths());
    }
    if (global(frames, kGlobalProjectileIds) > kProjectileIdLimit) {
        add_global(frames, kGlobalProjectileIds, -kProjectileIdLimit);
    }

    // "nofade" holds a requested load back a tick: it then starts without
    // the screen cover.
    if (!w.has(kNoFade) && value(controller, kLevelControllerLoadRequest) != kLoadIdle) {
        start_room_load(frames);
    }
    if (value(controller, kLevelControllerLoadRequest) == kLoadIdle) {
        set_flag(frames, LevelFlag::kLoadRoom, false);
        set_flag(frames, LevelFlag::kLevelGroups, true);
    }

    w.remove(kMapZ);
    if (string(controller, kLevelControllerStrListedArea) != string(controller, kLevelControllerStrArea)) {
        list_changed_area(frames);
    }
}

void begin_room_load(Frames& frames) {
    using namespace room_switch_cpp;
    Sprite& controller = level_controller(frames);
    if (global_string(frames, kGlobalStrCheckpointArea).size() > 1) {
        set_string(controller, kLevelControllerStrArea, global_string(frames, kGlobalStrCheckpointArea));
        set_string(controller, kLevelControllerStrRoom, global_string(frames, kGlobalStrCheckpointRoom));
        set_global_string(frames, kGlobalStrCheckpointArea, empty_string);
        set_global_string(frames, kGlobalStrCheckpointRoom, empty_string);
    }
    if (!working(frames).has(kNoFade2) && !string(controller, kLevelControllerStrDoorDestination).empty()) {
        Sprite& reference = reference_object(frames);
        call_spawn_effects(frames, kDoorCoverLayer, reference.get_x(), reference.get_y(), kDoorCoverParameters);
    }
    const std::string number = get_token(string(controller, kLevelControllerStrRoom), 1, "+");
    if (string(controller, kLevelControllerStrRoomNumber) != number) {
        set_string(controller, kLevelControllerStrRoomNumber, number);
    }
}

void list_area_folder(Frames& frames) {
    using namespace room_switch_cpp;
    DirectoryEntryCollector folder;
    list_directory(area_folder(string(level_controller(frames), kLevelControllerStrArea)), folder);
    sort_file_list(folder.files);
    for (const DirectoryEntry& entry : folder.files) {
        frames.listed_file_name = entry.name;
        if (entry.name != kMapFile) {
            add_global(frames, kGlobalCounter, 1);
            read_room_file_header(frames);
        }
    }
}

void read_room_file_header(Frames& frames) {
    Array& rooms = area_rooms(frames);
    const int row = double_to_int(global(frames, kGlobalCounter));
    if (row > rooms.x_size) {
        rooms.resize(static_cast<unsigned>(row), static_cast<unsigned>(rooms.y_size),
                     static_cast<unsigned>(rooms.z_size));
    }
    const std::string& name = frames.listed_file_name;
    // The header cells only: no file's cells stay in memory, however many
    // and however large the area's files are.
    static_assert(kRoomHeaderRow == 1 && kRoomHeaderCells <= ArrayHead::kCells &&
                      kRoomHeaderMapX <= ArrayHead::kCells && kRoomHeaderMapY <= ArrayHead::kCells,
                  "the table's cells are among the head cells");
    const ArrayHead file =
        read_array_head(area_folder(string(level_controller(frames), kLevelControllerStrArea)) + name, kMaxRoomFileBytes);
    auto header = [&file](int column) -> const Value& { return file.cells[static_cast<std::size_t>(column - 1)]; };
    rooms.set_value_2d(row, kAreaRoomCells, header(kRoomHeaderCells));
    rooms.set_value_2d(row, kAreaRoomMapX, header(kRoomHeaderMapX));
    rooms.set_value_2d(row, kAreaRoomMapY, header(kRoomHeaderMapY));
    // "07+.lvl" is room "7+"; "4+1.lvl" is room "4+" in its variant 1.
    const std::string base = get_token(name, 1, ".");
    rooms.set_string_2d(row, kAreaRoomId, int_to_string(string_to_int(get_token(base, 1, "+"))) + "+");
    rooms.set_int_2d(row, kAreaRoomVariant, string_to_int(get_token(base, 2, "+")));
}
