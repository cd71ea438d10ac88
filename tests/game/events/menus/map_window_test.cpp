#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object31.h"
#include "game/events/level/routines.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"

namespace map_window_test {

using level_frame::placeholder_animation;

constexpr int kOriginX = 100;
constexpr int kOriginY = 200;

// The player in map cell (10, 10) of area "house", fifteen window slots from
// (100, 200), and the area's arrays, empty.
class MapWindowTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    MapWindowTest() {
        std::vector<Animation> pieces;
        for (const char* name : {kMapIconAnimation, kMapLandmarkAnimation, kMapLandmarkVisitedAnimation}) {
            pieces.push_back(placeholder_animation(name, 8, 0, 1));
        }
        enter_level({{259, pieces}});
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        Sprite& lc = level_controller(frames);
        set_string(lc, kLevelControllerStrArea, "house");
        set_value(lc, kLevelControllerOnMap, 1);
        set_value(lc, kLevelControllerMapX, 10);
        set_value(lc, kLevelControllerMapY, 10);
        table(218, kMapLayoutList, kMapLayoutColumns, kMapLayoutIndexRow, 4);
        table(103, kMinimapList, kMapLayoutColumns, kMapLayoutIndexRow, 2);
        table(31, kScratchTableList, 10, kCarriedObjectRows, 1);
        progress(frames).insert_text(kMapIcons, "");
        for (int k = 0; k < 15; ++k) {
            Sprite& slot = place(kHudItemList, k == 0 ? kOriginX : 0, k == 0 ? kOriginY : 0, kLayerHud);
            set_value(slot, kHudItemKind, kMenuItemMapWindowSlot);
        }
        frames.commit_new_instances();
    }

    Array& table(int type, int list_id, int x, int y, int z) {
        ObjectList& list = frames.list(list_id);
        Array& a = list.empty() ? place<Array>(type) : static_cast<Array&>(*list.instance(1));
        a.resize(x, y, z);
        return a;
    }
    // A map cell of room 1; visited or not.
    void cell(int x, int y, bool visited, double landmark = 0) {
        area_map(frames).set_double_3d(x, y, kMapLayoutRoom, 1);
        area_map(frames).set_double_3d(x, y, kMapLayoutRoomPart, 2);
        area_map(frames).set_double_3d(x, y, kMapLayoutLandmark, landmark);
        area_map(frames).set_double_3d(x, y, kMapLayoutDoors, 1010);
        minimap_cells(frames).set_double_3d(x, y, kMinimapSeen, visited ? 1 : 0);
    }
    void elevator(int row, const char* area, int x, int y) {
        Array& objects = global_objects(frames);
        objects.set_string_2d(kCarriedObjectArea, row, area);
        objects.set_double_2d(kCarriedObjectMapX, row, x);
        objects.set_double_2d(kCarriedObjectMapY, row, y);
    }
    // The window refreshed as the camera refreshes it.
    void refresh() { call_routine(frames, Routine{run_refresh_map_screen, 0}); }

    // What the refresh made: (map x, map y, animation) with "tile" for a
    // tile; each piece checked to stand in its slot, hidden.
    using Made = std::tuple<int, int, std::string>;
    std::vector<Made> made_pieces() {
        std::vector<Made> out;
        for (Sprite* p : made(kMapPieceList)) {
            const int column = double_to_int(value(*p, kMapPieceWindowColumn));
            const int row = double_to_int(value(*p, kMapPieceWindowRow));
            EXPECT_EQ(value(*p, kMapPieceCellX), 10 - 2 + column);
            EXPECT_EQ(value(*p, kMapPieceCellY), 10 - 1 + row);
            EXPECT_EQ(p->x, kOriginX + 16 * column);
            EXPECT_EQ(p->y, kOriginY + 16 * row);
            EXPECT_EQ(layer_index_of(*p), kLayerHud);
            EXPECT_EQ(value(*p, kMapPieceKept), 0) << "the camera clears window pieces";
            EXPECT_FALSE(p->is_visible());
            std::string animation = "tile";
            if (value(*p, kMapPieceState) == kMapPieceShaped) animation = p->get_animation_name();
            out.emplace_back(double_to_int(value(*p, kMapPieceCellX)), double_to_int(value(*p, kMapPieceCellY)),
                             animation);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Five slots to a row around the player's cell, the row above first; only
// cells that exist and were visited get a tile, whatever they hold.
TEST_F(MapWindowTest, TheSlotsShowTheVisitedCellsAroundThePlayersCell) {
    cell(8, 9, true);     // first slot
    cell(8, 10, true);    // sixth slot: the second row
    cell(10, 10, true);   // the player's
    cell(12, 11, true);   // last slot
    cell(13, 10, true);   // right of the window
    cell(10, 12, true);   // below it
    cell(9, 11, false, 4);  // unvisited, with a landmark and an elevator
    elevator(1, "house", 9, 11);
    minimap_cells(frames).set_double_3d(11, 9, kMinimapSeen, 1);  // visited, but no cell there
    refresh();
    const std::vector<Made> want = {
        {8, 9, "tile"}, {8, 10, "tile"}, {10, 10, "tile"}, {12, 11, "tile"},
    };
    EXPECT_EQ(made_pieces(), want);
    Sprite& tile = *made(kMapPieceList)[0];
    EXPECT_EQ(value(tile, kMapPieceRoom), 1);
    EXPECT_EQ(value(tile, kMapPieceRoomPart), 2);
    EXPECT_EQ(value(tile, kMapPieceDoors), 1010);
}

// A visited cell's elevators of this area and its landmark, marked when
// reached; no elevators during the scripted move 38; in a scene the tile
// is hidden and its markers are still made.
TEST_F(MapWindowTest, AVisitedCellGetsItsElevatorsAndLandmark) {
    struct Case {
        const char* name;
        double move, cutscene, reached;
        std::vector<Made> want;
    };
    const std::vector<Case> cases = {
        {"in play", 0, 0, 0, {{10, 10, kMapIconAnimation}, {10, 10, kMapLandmarkAnimation}, {10, 10, "tile"}}},
        {"reached", 0, 0, 1,
         {{10, 10, kMapIconAnimation}, {10, 10, kMapLandmarkVisitedAnimation}, {10, 10, "tile"}}},
        {"move 38", 38, 0, 0, {{10, 10, kMapLandmarkAnimation}, {10, 10, "tile"}}},
        {"in a scene", 0, 1, 0, {{10, 10, kMapIconAnimation}, {10, 10, kMapLandmarkAnimation}, {10, 10, "tile"}}},
    };
    cell(10, 10, true, 4);
    elevator(3, "house", 10, 10);
    elevator(4, "wood", 10, 10);
    elevator(5, "house", 10, 11);  // a cell not visited
    Sprite& mother = player_controller(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(mother, kMotherMove1, c.move);
        set_value(mother, kMotherCutscene, c.cutscene);
        minimap_cells(frames).set_double_3d(10, 10, kMinimapState, c.reached);
        refresh();
        EXPECT_EQ(made_pieces(), c.want);
        for (Sprite* p : made(kMapPieceList)) {
            if (p->is_animation(kMapLandmarkAnimation) || p->is_animation(kMapLandmarkVisitedAnimation)) {
                EXPECT_EQ(p->get_frame(), 4);
            }
        }
        frames.commit_new_instances();
    }
}

// The marked icons of this area on a window cell, visited or not, with
// their frame; other areas, cells off the window and empty entries give
// none.
TEST_F(MapWindowTest, MarkedIconsShowOnlyForThisAreaAndAWindowCell) {
    progress(frames).set_text(kMapIcons, "house+10+10+3,,wood+9+9+1,house+9+11+2,house+14+10+1,house+12");
    refresh();
    const std::vector<Made> want = {{9, 11, kMapIconAnimation}, {10, 10, kMapIconAnimation}};
    EXPECT_EQ(made_pieces(), want);
    for (Sprite* p : made(kMapPieceList)) {
        EXPECT_EQ(p->get_frame(), value(*p, kMapPieceCellX) == 10 ? 3 : 2);
    }
}

// Taking an entry out keeps the others in order, each followed by one
// comma, and drops empty entries, so the list never gathers commas.
TEST_F(MapWindowTest, RemovingAnIconEntryKeepsTheOthersInOrder) {
    struct Case {
        const char* list;
        const char* removed;
        const char* left;
    };
    const Case cases[] = {
        {"a+1+1+1,b+2+2+1,c+3+3+1,", "b+2+2+1", "a+1+1+1,c+3+3+1,"},
        {"a+1+1+1,b+2+2+1,", "x+9+9+1", "a+1+1+1,b+2+2+1,"},
        {"a+1+1+1,b+2+2+1", "a+1+1+1", "b+2+2+1,"},
        {"a+1+1+1,,b+2+2+1,", "b+2+2+1", "a+1+1+1,"},
        {"b+2+2+1,b+2+2+1,", "b+2+2+1", ""},
        {"", "b+2+2+1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        progress(frames).set_text(kMapIcons, c.list);
        call_routine(frames, Routine{run_mark_map_icon, 0}, std::string(c.removed));
        EXPECT_EQ(progress(frames).text(kMapIcons), c.left);
        call_routine(frames, Routine{run_mark_map_icon, 0}, std::string(c.removed));
        EXPECT_EQ(progress(frames).text(kMapIcons), c.left) << "a second removal changes nothing";
    }
}

}  // namespace map_window_test
