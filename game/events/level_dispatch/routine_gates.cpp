// Routine entries of frame "Level" whose bodies belong to the HUD, the
// menus, the title's save writer and the story, and three small routines
// over the stores: the area map's cells, the blown-door keys of a
// checkpoint, and a row of the scratch table.
#include <algorithm>
#include <string>

#include "game/definitions/values/object103.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object31.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level.h"
#include "game/events/menus/menus.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/title/title.h"
#include "runtime/array.h"
#include "runtime/text.h"

namespace routine_gates_cpp {

bool shared_routines_on(const Frames& frames) { return flag(frames, LevelFlag::kSharedRoutines); }

// The pause menu's routines act while the game is paused in the level and
// the menus are not switched off for testing.
bool pause_menu_open(Frames& frames) {
    return flag(frames, LevelFlag::kLevelGroups) && !working(frames).has(kMenusOff) &&
           global(frames, kGlobalPause) > 0.0;
}

// The map layout (Object218): row 101 lists, per column, the map cells of
// the area as "x+y" texts; the exploration array (Object103) holds 1 in
// layer 1 for a seen cell and what was found there in layer 2.
const std::string kCellSeparator = "+";

// A row has at most eight cells, from routine positions 4 to 11.
constexpr int kMaxRowCells = 8;
constexpr int kFirstCellPosition = 4;

// Positions 8 and 9 carry texts, the others numbers.
Value routine_parameter(const RoutineParameters& p, int k) {
    Value v;
    if (k == 8 || k == 9) {
        v.set_string(p.string(k));
    } else {
        v.set_number(p.number(k));
    }
    return v;
}

}  // namespace routine_gates_cpp

void run_type_whole_text_level(Frames& frames) {
    if (routine_gates_cpp::shared_routines_on(frames)) {
        type_whole_text(frames);
    }
}

void run_refresh_stack_slots_level(Frames& frames) {
    if (routine_gates_cpp::shared_routines_on(frames)) {
        count_stack_slots(frames);
    }
}

void run_bezier_point(Frames& frames) {
    if (routine_gates_cpp::shared_routines_on(frames)) {
        bezier_point(frames);
    }
}

void run_show_achievement_notice(Frames& frames) {
    if (routine_gates_cpp::shared_routines_on(frames)) {
        show_achievement_notice(frames);
    }
}

void run_refresh_map_screen(Frames& frames) {
    using namespace routine_gates_cpp;
    if (shared_routines_on(frames) && value(level_controller(frames), kLevelControllerOnMap) == 1.0) {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 1);
        update_map_screen(frames);
    }
}

void run_load_map_status(Frames& frames) {
    if (routine_gates_cpp::shared_routines_on(frames)) {
        save_area_map_status(frames);
    }
}

void run_load_story_checkpoint(Frames& frames) {
    if (flag(frames, LevelFlag::kCheckpointRoutines)) {
        load_story_checkpoint(frames);
    }
}

// String 1: the map icon to take off the map.
void run_mark_map_icon(Frames& frames) {
    using namespace routine_gates_cpp;
    if (!shared_routines_on(frames)) {
        return;
    }
    Store p = progress(frames);
    global_value(frames, kGlobalValueScratch24).set_string(p.text(kMapIcons));
    set_global(frames, kGlobalCounter, 0);
    p.set_text(kMapIcons, "");
    remove_map_icon_entries(frames);
}

void run_open_menu_interface(Frames& frames) {
    if (routine_gates_cpp::pause_menu_open(frames)) {
        add_menu_item(frames);
    }
}

void run_open_pause_submenu(Frames& frames) {
    using namespace routine_gates_cpp;
    if (pause_menu_open(frames) && !working(frames).has(kSubmenuOpen)) {
        set_global(frames, kGlobalScratch43, 0);
        add_prompt_icons_level(frames);
    }
}

void run_build_map_screen_data_level(Frames& frames) {
    if (routine_gates_cpp::pause_menu_open(frames)) {
        build_map_screen_data_level(frames);
    }
}

// Only on the tweak screens (pause pages 10 and 11) once they are built.
void run_place_component_icon(Frames& frames) {
    if (routine_gates_cpp::pause_menu_open(frames) && component_icons_movable(frames)) {
        place_component_icon(frames);
    }
}

void save_area_map_cells(Frames& frames) {
    using namespace routine_gates_cpp;
    Array* layout = first_array(frames, kMapLayoutList);
    Array* explored = first_array(frames, kMinimapList);
    if (layout == nullptr || explored == nullptr) {
        return;
    }
    Hashtable& store = frames.progress();
    const std::string key = string(level_controller(frames), kLevelControllerStrArea) + "_map";
    Value& cell = global_value(frames, kGlobalValueScratch24);
    // The cells are read in order through one cursor per list and the
    // explored ones gathered here, then stored once: the same text as
    // storing each in turn, without copying the growing text per cell.
    std::string saved = store.get_value(key).text();
    bool any_saved = false;
    for (int column = 1; column <= kMapLayoutColumns; ++column) {
        set_global(frames, kGlobalScratch3, column);
        const std::string cells = layout->get_2d(column, kMapLayoutIndexRow).to_string();
        if (cells.size() <= 1) {
            continue;
        }
        set_global(frames, kGlobalScratch11, 0);
        const int count = count_tokens(cells, token_delimiter);
        TokenCursor tokens(cells, token_delimiter);
        for (int i = 1; i <= count; ++i) {
            add_global(frames, kGlobalScratch11, 1);
            cell.set_string(tokens.token(i));
            const std::string& text = cell.text();
            const int x = string_to_int(get_token(text, 1, kCellSeparator));
            const int y = string_to_int(get_token(text, 2, kCellSeparator));
            if (explored->get_3d(x, y, 1).get_number() > 0.0) {
                saved += text + kCellSeparator + explored->get_3d(x, y, 2).to_string() + token_delimiter;
                any_saved = true;
            }
        }
    }
    if (any_saved) store.set_string(key, saved);
}

// Number 1 a door, number 2 how many blocks it has: one progress key per
// block ("door-block-blowdoor"), 0 until the block is blown; blocks
// already recorded keep their state.
void run_checkpoint_blow_door(Frames& frames) {
    if (!flag(frames, LevelFlag::kCheckpointRoutines)) {
        return;
    }
    const RoutineParameters& p = frames.params;
    const std::string door = int_to_string(double_to_int(p.number(1)));
    const int blocks = double_to_int(p.number(2));
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < blocks; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const std::string block = int_to_string(double_to_int(global(frames, kGlobalCounter)));
        frames.progress().insert_double(door + "-" + block + "-blowdoor", 0);
    }
}

// The pillar bases of the first boss arena (blocky room 5) whose id is
// global value 0 stand at global value 3 plus 176, among the selected
// props.
void run_story_blocky_routine(Frames& frames) {
    constexpr double kBaseBelowTop = 176;
    const Sprite& controller = level_controller(frames);
    if (!flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kStoryDispatch}) ||
        string(controller, kLevelControllerStrArea) != "blocky" || string(controller, kLevelControllerStrRoom) != "5+") {
        return;
    }
    const double id = global(frames, kGlobalCounter);
    const double y = global(frames, kGlobalScratch3) + kBaseBelowTop;
    each_selected(frames.list(kObject162List), [&](Sprite& o) {
        if (value(o, kObject162Kind) == kObject162KindPillarBase && value(o, kObject162Id) == id) o.set_y(y);
    });
}

// Number 1 how many cells (at most eight), numbers 2 and 3 the row and the
// plane; positions 4 onward the cells, texts at 8 and 9.
void run_store_array_row(Frames& frames) {
    using namespace routine_gates_cpp;
    if (!shared_routines_on(frames)) {
        return;
    }
    const RoutineParameters& p = frames.params;
    set_global(frames, kGlobalScratch3, 0);
    // The block holds no more cells than that: a longer row would read
    // positions that no call wrote, and past the block's end.
    const int cells = std::min(double_to_int(p.number(1)), kMaxRowCells);
    Array* table = first_array(frames, kScratchTableList);
    for (int k = 1; k <= cells; ++k) {
        add_global(frames, kGlobalScratch3, 1);
        if (table != nullptr) {
            table->set_value_3d(k, double_to_int(p.number(2)), double_to_int(p.number(3)),
                                routine_parameter(p, k + kFirstCellPosition - 1));
        }
    }
}
