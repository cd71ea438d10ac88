// The save slots' summaries, read back from the slot files each time a
// slot screen opens: one body, with an entry for each frame.
#include <algorithm>
#include <string>

#include <boost/unordered_map.hpp>

#include "game/definitions/values/object227.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/room_file.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"
#include "runtime/array_head.h"
#include "runtime/file.h"
#include "runtime/hashtable.h"
#include "runtime/log.h"

namespace save_summaries_cpp {

constexpr float kLootTotal = 170;

// A coordinate as the save writer writes a finite one (number_to_string):
// an optional minus, digits, and an optional fraction of digits. "nan",
// "inf", an exponent, blanks or any other text is none.
bool read_coordinate(const std::string& text, double& out) {
    const auto digits_end = [&text](std::size_t from) {
        while (from < text.size() && text[from] >= '0' && text[from] <= '9') ++from;
        return from;
    };
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    std::size_t end = digits_end(start);
    if (end == start) return false;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = end + 1;
        end = digits_end(fraction);
        if (end == fraction) return false;
    }
    if (end != text.size()) return false;
    out = parse_number(text);
    return true;
}

// The frame a room is played in, as the room load sizes it
// (read_room_file), whose screen unit (globals 25 and 26) is the view's
// 1280 x 720, which nothing changes.
struct RoomFrame {
    int width;
    int height;
};
RoomFrame room_frame(const ArrayHead& room) {
    const auto screens = [&room](int column) { return room.cells[static_cast<std::size_t>(column - 1)].to_number(); };
    return {room_frame_side(screens(kRoomHeaderWidth), Frames::kViewWidth, Frames::kViewWidth),
            room_frame_side(screens(kRoomHeaderHeight), Frames::kViewHeight, Frames::kViewHeight)};
}

// Whether the room holds the player placed at (x, y) of its frame: the
// room exit test would not act on him at once, wherever the camera puts the
// view as the room begins. The camera keeps the view's top at or below the
// frame's top and its bottom at or above the frame's bottom; sideways the
// view reaches the frame's edges or past them. So wherever the view is, the
// test acts at once only on a point less than the top margin below the
// frame's top, or one past the frame's other edges by their margins, which
// the frame's own edges already keep out.
static_assert(kRoomExitSideMargin >= 0 && kRoomExitBottomMargin >= 0, "the side and bottom exits lie past the frame");
bool room_holds_player(double x, double y, const RoomFrame& room) {
    return x >= 0 && x <= room.width && y >= kRoomExitTopMargin && y <= room.height;
}

// "position" as a point of the room's frame that the room holds the player
// at: two coordinates, each from 0 to the frame's width or height, y no
// less than the top exit's margin.
bool position_in_room(const std::string& position, const RoomFrame& room) {
    double x = 0;
    double y = 0;
    return count_tokens(position, token_delimiter) == 2 && read_coordinate(get_token(position, 1, token_delimiter), x) &&
           read_coordinate(get_token(position, 2, token_delimiter), y) && room_holds_player(x, y, room);
}

// What the room load would make of a room file, as far as a save naming
// it needs: whether it is playable, and the frame it is played in.
struct RoomCheck {
    bool playable = false;
    RoomFrame frame{};
};
RoomCheck check_room(const std::string& path) {
    ArrayHead head;
    if (!room_file_playable(read_array_file(path, kMaxRoomFileBytes, &head))) return {};
    return {true, room_frame(head)};
}

// The rooms the slots named since the visit to the title began (the START
// frame's start) or play's slot page opened, by path: a room file may be
// tens of MB to read whole, and the five slots often name the same room,
// so each is read once a visit however often the summaries are read. A
// room file changed meanwhile is seen at the next visit; the load of a save
// checks its room anew (start_new_game_for_unloadable_save).
using RoomChecks = boost::unordered_map<std::string, RoomCheck>;
RoomChecks& visit_rooms() {
    static RoomChecks rooms;
    return rooms;
}

// The check of the room file at `path`, from `rooms` once it is there.
RoomCheck checked_room(const std::string& path, RoomChecks* rooms) {
    if (rooms == nullptr) return check_room(path);
    auto found = rooms->find(path);
    if (found == rooms->end()) found = rooms->emplace(path, check_room(path)).first;
    return found->second;
}

// saved_game_loadable, with the room checks of `rooms` when given.
bool loadable(const std::string& path, RoomChecks* rooms) {
    const MapFile save = read_map_file(path, kMaxSavedGameBytes);
    // The last entry of a key is the one a load keeps.
    auto named = [&save](StoreKey key) -> const std::string* {
        const auto last = std::find_if(save.entries.rbegin(), save.entries.rend(),
                                       [key](const auto& entry) { return entry.first == key.text; });
        return last != save.entries.rend() && !last->second.text().empty() ? &last->second.text() : nullptr;
    };
    const std::string* folder = named(kFolder);
    const std::string* file = named(kFile);
    const std::string* position = named(kPosition);
    if (save.read != MapFile::Read::kWhole || folder == nullptr || file == nullptr || position == nullptr) {
        return false;
    }
    // Through the file layer, as the room load will look for it.
    const RoomCheck room = checked_room(room_file_path(*folder, *file), rooms);
    return room.playable && position_in_room(*position, room.frame);
}

// A slot whose file cannot be loaded shows as empty, so that it cannot be
// chosen to load; saving into it replaces the file. load_save_summary, with
// the room checks of `rooms` when given.
void load_slot(Frames& frames, RoomChecks* rooms) {
    Array* summaries = first_array(frames, kSlotSummaryList);
    const double slot = global(frames, kGlobalCounter);
    const std::string path = saved_game_path(slot);
    if (summaries == nullptr || !file_exists(path)) return;
    if (!loadable(path, rooms)) {
        log_line("Save slot cannot be loaded, shown empty: ", path);
        return;
    }
    frames.slot_summary().load(path, kMaxSavedGameBytes);
    const Store summary = slot_summary(frames);
    const std::string& status = summary.text(kStatus);
    const auto field = [&](int n) { return string_to_int(get_token(status, n, token_delimiter)); };
    const int row = double_to_int(slot);
    summaries->set_double_2d(kSummaryPresent, row, 1);
    summaries->set_double_2d(kSummaryPlace, row, field(7));
    summaries->set_double_2d(kSummaryDifficulty, row, summary.number(kDifficulty));
    for (int i = 0; i < 3; ++i) summaries->set_double_2d(kSummaryHours + i, row, field(3 - i));
    const float loot = static_cast<float>(summary.number(kAllLoot) +
                                          summary.number(kAllSchematics)) /
                       kLootTotal * 100.0f;
    double completion = (double_to_int(loot) + summary.number(kTweakPercent)) * 0.5;
    if (!summary.has(store_key("cutsc1"))) completion = 0;
    summaries->set_double_2d(kSummaryCompletion, row, completion);
    summaries->set_double_2d(kSummaryNewGamePlus, row, summary.number(kPlayingNewGamePlus));
    const bool finished = summary.number(store_key("tweak_own_16")) > 0 && summary.number(store_key("tweak_own_17")) > 0 &&
                          summary.has(kFitzroyFight) && summary.has(kPsychopompsFlag);
    summaries->set_double_2d(kSummaryFinished, row, finished ? 1 : 0);
}

void load_all(Frames& frames) {
    Array* summaries = first_array(frames, kSlotSummaryList);
    if (summaries != nullptr) summaries->fill_number(0);
    set_global(frames, kGlobalCounter, 0);
    for (int s = 0; s < kSummarySlots; ++s) {
        add_global(frames, kGlobalCounter, 1);
        frames.slot_summary().clear();
        load_slot(frames, &visit_rooms());
    }
}

}  // namespace save_summaries_cpp

// A save whose "position" is no point of its room's frame, or one above
// the top exit's margin, would put the player where the room can only be
// left at once and entered again, for ever: it is not offered, as a save
// naming a room that cannot be loaded is not.
bool saved_game_loadable(const std::string& path) { return save_summaries_cpp::loadable(path, nullptr); }

void forget_slot_rooms() { save_summaries_cpp::visit_rooms().clear(); }

int room_frame_side(double screens, double screen, int view_side) {
    return std::max(double_to_int(screens * screen), view_side);
}

bool room_file_playable(const ArrayFile& file) {
    static_assert(kRoomHeaderRowLimit == 1 && kRoomHeaderRow == 1, "the row limit is the file's first cell");
    return file.read == ArrayFile::Read::kWhole && room_rows_playable(file.first_cell, file.y_size);
}

void load_save_summary(Frames& frames) { save_summaries_cpp::load_slot(frames, nullptr); }

void run_load_save_summaries(Frames& frames) {
    if (!flag(frames, LevelFlag::kSharedRoutines)) return;
    forget_slot_rooms();  // play's slot page is a visit of its own each time it opens
    save_summaries_cpp::load_all(frames);
}

void load_all_slot_summaries(Frames& frames) {
    if (flag(frames, StartFlag::kSharedRoutines)) save_summaries_cpp::load_all(frames);
}
