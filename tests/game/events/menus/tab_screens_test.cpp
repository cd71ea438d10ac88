/*
 * Drives the pause menu's map, tools and key item tabs in a small level frame and checks what they
 * build, show and store. Three fixtures stack up: the first opens and closes tabs by ticking the
 * whole menu, the second adds a small area to feed the map builder, and the third calls the map
 * page directly at a chosen tab and build clock. Tests steer the menu through the working store,
 * the globals and the input helper, then read the live sprites. Sprites made by an update sit
 * apart until the commit, so checks on new ones come before it and checks on live ones after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object56.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/room_accessors.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "tests/game/events/menus/menu_screen_queries.h"
#include "tests/support/level_frame.h"

namespace tab_screens_test {

using level_frame::placeholder_animation;

// The view size is fixed so that the map's place in it is known; one marker test later cuts the
// height to 300 to push the map out of its band.
constexpr double kWidth = 1280;
constexpr double kHeight = 720;

// Each test gets a fresh level with the animations the tabs need. The usual course is open, some
// ticks with a choice or input set, then reads through item, text and counter.
class TabScreensTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    TabScreensTest() {
        std::vector<Animation> tiles;
        // The tiles are named "1" to "16", the names the map page gives to the sixteen wall
        // shapes, so a test can read the chosen shape from the animation.
        for (int i = 1; i <= 16; ++i) tiles.push_back(placeholder_animation(std::to_string(i), 4, 0, 1));
        for (const char* name : {kMapIconAnimation, kMapLandmarkAnimation, "Landmarked"}) {
            tiles.push_back(placeholder_animation(name, 8, 0, 1));
        }
        enter_level({
            {220,
             {placeholder_animation(kMenuItemAnimation, 50, 0, 1), placeholder_animation("NewGun", 4, 0, 1),
              placeholder_animation("keyitem", 20, 0, 1)}},
            {212,
             {placeholder_animation("Default", 12, 0, 1), placeholder_animation("Tweaks", 20, 0, 1),
              placeholder_animation("Nope", 1, 0, 1), placeholder_animation("Yep", 1, 0, 1)}},
            {226,
             {placeholder_animation("Extra", 6, 0, 1), placeholder_animation("kb", 6, 0, 1),
              placeholder_animation("ps", 6, 0, 1), placeholder_animation("xb", 6, 0, 1)}},
            {259, tiles},
            {87, {placeholder_animation("Stopped", 30, 0, 1)}},
        });
        reference_object(frames).set_position(1000, 500);
        set_global(frames, kGlobalPlayWidth, kWidth);
        set_global(frames, kGlobalPlayHeight, kHeight);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        // The area name is the prefix the other data must match: icon entries starting with
        // "house" and the store keys "house_loot" and "house_loots" belong to this level.
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        sounds.add_sound(3);
        sounds.add_sound(80);
        sounds.add_sound(126);
    }

    // The commit comes before the destroy queue, so what the update made is listed by the time a
    // test looks and what it destroyed is gone. Time moves last, so the next update sees the later
    // frame time and loop count.
    void tick() {
        update_pause_menu(frames);
        frames.commit_new_instances();
        frames.process_destroy_queue();
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
    }

    // The pause key asked for sub-menu `number`: ticks until its build
    // clock reaches `creation`.
    void open(double number, double creation = 31) {
        // The request is the odd tab number, 21, 23 or 25, written both to the global and to the
        // working store. Once the tab is up the global reads one more, as 25 becomes 26.
        set_global(frames, kGlobalPause, number);
        working(frames).insert(kNewPause, number);
        // The limit of 120 ticks ends the loop if the build clock stalls, and the test's own
        // expectations then fail instead of the run hanging.
        for (int t = 0; t < 120 && working(frames).number(kMenuCreation) < creation; ++t) tick();
    }

    // Leaves through the closing until play resumes.
    void close_menu() {
        // The key holds the tab to open after the closing, and 0 names none, so the menu ends
        // instead of switching.
        working(frames).insert(kEndPauseKey, 0);
        for (int t = 0; t < 60 && global(frames, kGlobalPause) != -1; ++t) tick();
        ASSERT_EQ(global(frames, kGlobalPause), -1);
        // The closing leaves -1 behind. Putting 0 back lets a test that loops over cases open the
        // menu again from the state of normal play.
        set_global(frames, kGlobalPause, 0);
    }

    Array& table(int type, int list_id, int x, int y, int z) {
        ObjectList& list = frames.list(list_id);
        // The first instance in the list is reused if there is one, so the menu code and the test
        // work on the same table. The result is a reference into the frame's list, which the
        // caller does not own.
        Array& a = list.empty() ? place<Array>(type) : static_cast<Array&>(*list.instance(1));
        a.resize(x, y, z);
        return a;
    }

    // Returns null when no live item has the id, which the tests use to check that a closed menu
    // is gone.
    Sprite* item(double id) { return menu_screen_queries::live_menu_item(frames, id); }
    // The newest with the tag: a closed screen's texts and counters are
    // retired, and stay listed until their own code ends them.
    Sprite* text(double tag) {
        // Taking the last match relies on the list keeping creation order. With no match the
        // result is null, so callers assert before they dereference a text that may be missing.
        auto found = live_instances(kTextList, [&](const Sprite& s) { return value(s, kTextId) == tag; });
        return found.empty() ? nullptr : found.back();
    }
    // Same rule as text, since a counter of an earlier opening may still be listed under the same
    // id.
    Sprite* counter(double id) {
        auto found = live_instances(kCounterList, [&](const Sprite& s) { return value(s, kCounterId) == id; });
        return found.empty() ? nullptr : found.back();
    }

    level_frame::TestSoundBank sounds;
};

// --- Tab row -----------------------------------------------------------------

TEST_F(TabScreensTest, TheMapTabOpensWithTheMiddleButtonLitAndItsFrameBuilt) {
    // The objective is stored as a line number, and 4321 must come back unchanged as the line of
    // text -550. It differs from the other expected lines, so a mix-up would show.
    progress(frames).insert(kObjective, 4321);
    open(25);
    const Store work = working(frames);
    EXPECT_EQ(global(frames, kGlobalPause), 26);
    EXPECT_EQ(work.number(kChoiceMenu), 1);
    for (double id = 1; id <= 10; ++id) EXPECT_NE(item(id), nullptr) << id;
    const Sprite& middle = *item(5);
    // The cursor moves up and down, so its height is checked as a range: from 12 to 36 below the
    // middle button's y. Its x must match exactly.
    constexpr int kBobReach = 24;
    const auto cursors = live_instances(kHudItemList, [](const Sprite& s) {
        return value(s, kHudItemKind) == kMenuItemLive && value(s, kMenuItemSpeed) == kMenuItemCursor;
    });
    ASSERT_EQ(cursors.size(), 1u);
    EXPECT_EQ(cursors[0]->x, middle.x);
    EXPECT_GE(cursors[0]->y, middle.y + 12) << "under the button, bobbing";
    EXPECT_LE(cursors[0]->y, middle.y + 12 + kBobReach);
    struct Line {
        double tag, line;
    };
    // The tag picks the text and the line is what it should say. Text -601, the quit question, is
    // the one checked on the top layer below, while the title text stays on the HUD layer.
    for (const Line& l : {Line{-552, 3577}, Line{-560, 3558}, Line{-561, 3557}, Line{-562, 3559}, Line{-550, 4321},
                          Line{-601, 4153}}) {
        ASSERT_NE(text(l.tag), nullptr) << l.tag;
        EXPECT_EQ(value(*text(l.tag), kTextLineId), l.line) << l.tag;
    }
    EXPECT_EQ(layer_index_of(*text(-601)), kLayerTop);
    EXPECT_EQ(layer_index_of(*text(-552)), kLayerHud);
    EXPECT_TRUE(work.has(kDrawingMap));
    EXPECT_EQ(frames.list(kMenuBackdropList).instance_count(), 1);
}

TEST_F(TabScreensTest, ButtonsSwitchTabsThroughTheClosingAndTheQuitEntryAsks) {
    const Store work = working(frames);
    // One icon for this area gives the map one piece, so a second run of the builder would show as
    // a count of 2.
    progress(frames).insert_text(kMapIcons, "house+2+3+1,");
    const auto map_pieces = [&] { return live_instances(kMapPieceList, [](const Sprite&) { return true; }).size(); };
    open(25);
    EXPECT_EQ(map_pieces(), 1u);
    // A choice is reported under the key of the menu it was made in: kChoiceMade0 for the tab row,
    // with buttons 0, 1 and 2, and kChoiceMade1 for the yes/no box.
    work.insert(kChoiceMade0, 0);
    tick();
    EXPECT_EQ(work.number(kEndPauseKey), 23) << "left: the key items";
    // The loop can only do its work because the choosing tick has already left the build clock
    // below 31. It then runs through the closing of the old tab and the building of the next.
    for (int t = 0; t < 60 && work.number(kMenuCreation) < 31; ++t) tick();
    EXPECT_EQ(global(frames, kGlobalPause), 24);
    EXPECT_EQ(frames.list(kMenuBackdropList).instance_count(), 1) << "the backdrop stays";
    EXPECT_EQ(value(*text(-552), kTextLineId), 3555);
    // What a button opens depends on the tab that is up: the middle one leads from the key items
    // to the map, but from the map to the tools.
    work.insert(kChoiceMade0, 1);
    tick();
    EXPECT_EQ(work.number(kEndPauseKey), 25) << "middle of the key items: the map";
    for (int t = 0; t < 60 && work.number(kMenuCreation) < 31; ++t) tick();
    EXPECT_EQ(map_pieces(), 1u) << "the map is asked for once per open menu";
    work.insert(kChoiceMade0, 1);
    tick();
    EXPECT_EQ(work.number(kEndPauseKey), 21) << "middle of the map: the tools";
    for (int t = 0; t < 60 && work.number(kMenuCreation) < 31; ++t) tick();
    EXPECT_EQ(global(frames, kGlobalPause), 22);

    // The quit entry opens a second menu instead of closing: kWhatMenu goes to 1 and the limit to
    // 1, which leaves rows 0 for no and 1 for yes.
    work.insert(kChoiceMade0, 2);
    tick();
    EXPECT_FALSE(work.has(kEndPauseKey));
    EXPECT_EQ(work.number(kWhatMenu), 1);
    EXPECT_EQ(work.number(kChoiceMenuLimit), 1);
    // The row is set first and the press reported after it, so the update reads row 0 as the
    // answer.
    work.set(kChoiceMenu, 0);
    work.insert(kChoiceMade1, 0);
    tick();
    EXPECT_EQ(work.number(kWhatMenu), 0) << "no returns to the quit entry";
    EXPECT_EQ(work.number(kChoiceMenu), 2);
    EXPECT_FALSE(work.has(kEndPauseKey));

    work.insert(kChoiceMade0, 2);
    tick();
    // Developer mode is switched on first so that its return to 0 proves that the yes answer
    // clears it on the way to the title.
    set_global(frames, kGlobalDeveloperMode, 1);
    work.set(kChoiceMenu, 1);
    work.insert(kChoiceMade1, 0);
    tick();
    EXPECT_EQ(frames.next_frame, kFrameIndexStart);
    EXPECT_EQ(global(frames, kGlobalDeveloperMode), 0);
}

TEST_F(TabScreensTest, ThePauseButtonAndEscapeCloseOnlyOnceTheScreenTakesInput) {
    struct Case {
        const char* name;
        // The build clock at the time of the press, which decides whether the screen takes input
        // yet.
        double creation;
        // The first flag adds the key that holds the pause button back; the second presses escape
        // instead of the pause button.
        bool waiting, escape;
        bool closes;
    };
    // The pause button works from 10 on, so 9 and 10 stand on both sides of the threshold. The
    // held back case uses 50, far past it, so that the waiting key alone explains the refusal.
    const Case cases[] = {
        {"pause before the threshold", 9, false, false, false},
        {"pause while held back", 50, true, false, false},
        {"pause", 10, false, false, true},
        {"escape before the threshold", 9, false, true, false},
        {"escape", 50, false, true, true},
    };
    const Store work = working(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The open map tab is set up by hand and the screen's update is called once, without a
        // tick, so the clock stays at the case's value until the update reads it.
        set_global(frames, kGlobalPause, 26);
        work.insert(kNewPause, 25);
        work.insert(kMenuCreation, c.creation);
        // Insert makes the key and set gives it the value, so the pair works whether or not the
        // key is already there.
        work.set(kMenuCreation, c.creation);
        work.insert(kMenuCreationStep, 99);
        if (c.waiting) work.insert(kWaitingPause, 30);
        Sprite& input = input_helper(frames);
        // The value 1 is a new press of the pause button. In the escape cases it is 0, so that a
        // closing can come from the key alone.
        set_value(input, kInputHelperMenuHeld, c.escape ? 0 : 1);
        if (c.escape) record_key_event(27, true);
        update_map_objective_screen_level(frames);
        EXPECT_EQ(work.has(kEndPauseKey), c.closes);
        if (!c.escape) {
            // A press that closes the menu is marked as used by raising the value to 10; a refused
            // one stays at 1.
            EXPECT_EQ(value(input, kInputHelperMenuHeld), c.closes ? 10 : 1);
        }
        // The key is released, its record dropped and the working keys removed, because a leftover
        // press or kEndPauseKey would decide the next case.
        record_key_event(27, false);
        input_records.key_count = 0;
        for (StoreKey k : {kEndPauseKey, kWaitingPause, kMenuCreation, kMenuCreationStep}) work.remove(k);
    }
}

TEST_F(TabScreensTest, ThePauseButtonLeavesTheMenuAndPlayResumes) {
    open(25, 40);
    set_value(input_helper(frames), kInputHelperMenuHeld, 1);
    int ticks = 0;
    // The button is pressed once before the loop, and the ticks then carry the closing to its end.
    // Reaching -1 must take no more than 60 of them.
    for (; ticks < 60 && global(frames, kGlobalPause) != -1; ++ticks) tick();
    EXPECT_EQ(global(frames, kGlobalPause), -1);
    // The key must go with the menu, since while it is present the map is not asked for again and
    // the next opening would have no new pieces.
    EXPECT_FALSE(working(frames).has(kDrawingMap));
    EXPECT_FALSE(working(frames).has(kNewPause));
    EXPECT_EQ(item(5), nullptr);
}

// --- Map-screen data ----------------------------------------------------------

class MapDataTest : public TabScreensTest {
protected:
    // Sets up three listed cells, one of them explored, together with icons and carried objects of
    // this area and of another, so that one build passes through the builder's main choices.
    MapDataTest() {
        Array& layout = table(218, kMapLayoutList, kMapLayoutColumns, kMapLayoutIndexRow, 4);
        // (3,4) a loot cell with a door code, (4,4) the same room, (5,4)
        // listed but not on the map; column 6 lists nothing.
        set_cell(layout, 3, 4, {1, 1, kMapLayoutLoot, 1111});
        set_cell(layout, 4, 4, {1, 1, 0, 0});
        // Each column's index row lists its cells as "x+y," text. The builder is led by these
        // lists, which is why (5,4) can be listed without any cell data behind it.
        layout.set_string_2d(3, kMapLayoutIndexRow, "3+4,");
        layout.set_string_2d(4, kMapLayoutIndexRow, "4+4,");
        layout.set_string_2d(5, kMapLayoutIndexRow, "5+4,");
        layout.set_string_2d(6, kMapLayoutIndexRow, ",");
        Array& seen = table(103, kMinimapList, kMapLayoutColumns, kMapLayoutIndexRow, 2);
        // Cell (3,4) is marked as seen and its state as 1, which makes it explored and its
        // landmark reached. Cell (4,4) gets neither and stays unexplored.
        seen.set_double_3d(3, 4, kMinimapSeen, 1);
        seen.set_double_3d(3, 4, kMinimapState, 1);
        Array& objects = table(31, kScratchTableList, 10, kCarriedObjectRows, 1);
        // Row 2 lies in this area at (4,4) and must give an icon there. Row 3 lies in another area
        // and must give none.
        objects.set_string_2d(kCarriedObjectArea, 2, "house");
        objects.set_double_2d(kCarriedObjectMapX, 2, 4);
        objects.set_double_2d(kCarriedObjectMapY, 2, 4);
        objects.set_string_2d(kCarriedObjectArea, 3, "wood");
        objects.set_double_2d(kCarriedObjectMapX, 3, 3);
        objects.set_double_2d(kCarriedObjectMapY, 3, 4);
        // An entry is area, x, y and frame joined by plus signs. "house+3+4+2" is frame 2 at
        // (3,4), the "wood" entry is for another area, and "house+7" leaves out y and the frame.
        progress(frames).insert_text(kMapIcons, "house+3+4+2,wood+1+1+1,house+7,");
        set_value(level_controller(frames), kLevelControllerOnMap, 1);
    }

    static void set_cell(Array& layout, int x, int y, std::initializer_list<double> layers) {
        // Layers count from 1 in the order room, room part, loot mark and door code. A shorter
        // list leaves the higher layers as they were, so {2, 5} touches only the first two.
        int z = 1;
        for (double v : layers) layout.set_double_3d(x, y, z++, v);
    }

    struct Piece {
        int x, y;
        std::string animation;
        double shown;
        int layer;
    };
    // Reads the pieces made since the last commit and checks what they share. A test that compares
    // two builds must commit between them, or the second reading would include the first build.
    std::vector<Piece> pieces() {
        std::vector<Piece> out;
        for (Sprite* p : made(kMapPieceList)) {
            EXPECT_FALSE(p->is_visible());
            // A cell is 16 wide with an offset of 1, so a piece of column 3 starts at x 49.
            EXPECT_EQ(p->x, 16 * value(*p, kMapPieceCellX) + 1);
            EXPECT_EQ(p->y, 16 * value(*p, kMapPieceCellY) + 1);
            EXPECT_EQ(value(*p, kMapPieceKept), 1);
            std::string animation = "tile";
            for (const char* a : {kMapIconAnimation, kMapLandmarkAnimation, "Landmarked"}) {
                // A piece counts as an icon or landmark only when its state also says its shape is
                // settled. A plain tile is still without its wall shape here and is reported as
                // "tile".
                if (p->is_animation(a) && value(*p, kMapPieceState) == kMapPieceShaped) animation = a;
            }
            out.push_back({double_to_int(value(*p, kMapPieceCellX)), double_to_int(value(*p, kMapPieceCellY)),
                           animation, value(*p, kMapPieceShown), layer_index_of(*p)});
        }
        return out;
    }
    // Reads the explored or listed count that the builder leaves in the counter row of the
    // minimap's cells.
    double counter_cell(int column) { return minimap_cells(frames).get_2d(column, kMinimapCounterRow).get_number(); }
};

TEST_F(MapDataTest, TheBuilderMakesTheAreasPiecesAndCountsItsCells) {
    build_map_screen_data_level(frames);
    const std::vector<Piece> got = pieces();
    struct Want {
        int x, y;
        const char* animation;
        double shown;
    };
    // The order is part of the check: first the icon entries, then the cells with a landmark
    // straight after its tile, and last the carried objects.
    const Want want[] = {
        {3, 4, kMapIconAnimation, 1},   // the story's icon of this area
        {7, 0, kMapIconAnimation, 1},   // missing fields read 0
        {3, 4, "tile", 1},              // explored
        {3, 4, "Landmarked", 1},        // its landmark, reached
        {4, 4, "tile", 0},              // not explored
        {4, 4, kMapIconAnimation, 1},   // the global object of this area there
    };
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].animation, want[i].animation);
        EXPECT_EQ(got[i].shown, want[i].shown);
        EXPECT_EQ(got[i].layer, kLayerHud);
    }
    // Index 2 is the tile of (3,4) from the table above. It carries the cell's room and door code
    // and is still marked new, because the map page picks its shape later.
    Sprite& tile = *made(kMapPieceList)[2];
    EXPECT_EQ(value(tile, kMapPieceRoom), 1);
    EXPECT_EQ(value(tile, kMapPieceDoors), 1111);
    EXPECT_EQ(value(tile, kMapPieceState), kMapPieceNew);
    EXPECT_EQ(made(kMapPieceList)[0]->get_frame(), 2) << "icon frame 2";
    EXPECT_EQ(counter_cell(kMinimapListedColumn), 3) << "the cell off the map counts as listed";
    EXPECT_EQ(counter_cell(kMinimapExploredColumn), 1);
}

TEST_F(MapDataTest, LootIsCountedOnceAndTwoAreasHoldTwoMore) {
    struct Case {
        const char* area;
        double loots;
    };
    // The layout holds one loot cell, so "house" comes to 1. The other two areas add 2 to the same
    // cell and come to 3.
    for (const Case& c : {Case{"house", 1}, Case{"wood", 3}, Case{"isi", 3}}) {
        SCOPED_TRACE(c.area);
        set_string(level_controller(frames), kLevelControllerStrArea, c.area);
        const std::string key = std::string(c.area) + "_loots";
        build_map_screen_data_level(frames);
        EXPECT_EQ(frames.working().get_number(key), c.loots);
        EXPECT_EQ(counter_cell(kMinimapListedColumn), 3);
        // The second build tells stored and rebuilt values apart: the loot total is kept under its
        // key and not added again, while the cell counters are reset before counting and stay at 3
        // instead of reaching 6.
        build_map_screen_data_level(frames);
        EXPECT_EQ(frames.working().get_number(key), c.loots) << "the next opening finds the key";
        EXPECT_EQ(counter_cell(kMinimapListedColumn), 3) << "the counters start again";
        frames.commit_new_instances();
    }
}

TEST_F(MapDataTest, AnAreaOffTheMapGetsOnlyItsIconsAndBothFramesBuildTheSame) {
    set_value(level_controller(frames), kLevelControllerOnMap, 0);
    build_map_screen_data_level(frames);
    // The two pieces are the "house" icon entries. With the area off the map neither cells nor the
    // carried object add a piece, and the listed count is 0.
    EXPECT_EQ(pieces().size(), 2u);
    EXPECT_EQ(counter_cell(kMinimapListedColumn), 0);
    frames.commit_new_instances();

    set_value(level_controller(frames), kLevelControllerOnMap, 1);
    build_map_screen_data_level(frames);
    // The pieces are copied into plain values, so the first build can still be compared after the
    // commit and the second build.
    const std::vector<Piece> level = pieces();
    frames.commit_new_instances();
    build_map_screen_data(frames);
    const std::vector<Piece> start = pieces();
    ASSERT_EQ(level.size(), start.size());
    for (std::size_t i = 0; i < level.size(); ++i) {
        EXPECT_EQ(start[i].x, level[i].x);
        EXPECT_EQ(start[i].animation, level[i].animation);
        EXPECT_EQ(level[i].layer, kLayerHud);
        EXPECT_EQ(start[i].layer, kStartLayerHud);
    }
}

// --- Map page ------------------------------------------------------------------

class MapPageTest : public MapDataTest {
protected:
    // A new tile of room 2 at (10, 10) with the door code.
    Sprite& tile(double doors = 0) {
        // Sets the fields the page reads when it shapes a tile. Cell (10,10) lies away from the
        // fixture's own cells, so its neighbours are just what the test writes.
        Sprite& t = place(259);
        set_value(t, kMapPieceCellX, 10);
        set_value(t, kMapPieceCellY, 10);
        set_value(t, kMapPieceRoom, 2);
        set_value(t, kMapPieceRoomPart, 5);
        set_value(t, kMapPieceDoors, doors);
        set_value(t, kMapPieceKept, 1);
        return t;
    }
    // Puts the page at a tab and a point of the build clock without ticking the menu. Insert
    // followed by set makes repeated calls within a test take effect.
    void page_on(double tab, double creation) {
        working(frames).insert(kNewPause, tab);
        working(frames).set(kNewPause, tab);
        working(frames).insert(kMenuCreation, creation);
        working(frames).set(kMenuCreation, creation);
    }
};

TEST_F(MapPageTest, TilesTakeTheirWallsFromSameRoomNeighboursAndTheirDirectionFromDoors) {
    struct Case {
        bool left, up, right, down;
        const char* animation;
    };
    // A true side is open to a neighbour of the same room. No open side gives shape "16" and four
    // open sides give "1", with the mixed cases between them.
    const Case walls[] = {
        {false, false, false, false, "16"}, {true, false, false, false, "10"}, {false, false, true, true, "8"},
        {true, false, true, false, "14"},   {true, true, false, true, "2"},    {true, true, true, true, "1"},
    };
    Array& layout = area_map(frames);
    // The clock is 0, so the shapes are picked even before the map may show.
    page_on(25, 0);
    for (const Case& c : walls) {
        SCOPED_TRACE(c.animation);
        // The neighbours share room number 2 and differ only in the room part, 5 or 6, so the part
        // alone decides whether a side is open. All four are written for every case, which leaves
        // nothing over from the last.
        const auto neighbour = [&](int x, int y, bool same) { set_cell(layout, x, y, {2, same ? 5.0 : 6.0}); };
        neighbour(9, 10, c.left);
        neighbour(10, 9, c.up);
        neighbour(11, 10, c.right);
        neighbour(10, 11, c.down);
        Sprite& t = tile();
        update_pause_map(frames);
        EXPECT_TRUE(t.is_animation(c.animation));
        EXPECT_EQ(value(t, kMapPieceState), kMapPieceReady);
        // The tile is destroyed and the queue run at once, so the next case shapes its own tile on
        // an empty cell.
        t.destroy();
        frames.process_destroy_queue();
    }
    struct Door {
        double code, direction;
    };
    for (const Door& d : {Door{1000, 1}, Door{11, 7}, Door{1011, 14}, Door{1111, 15}, Door{0, 3}, Door{1234, 3}}) {
        SCOPED_TRACE(d.code);
        Sprite& t = tile(d.code);
        // The direction starts at 3, a value none of the four known codes here gives. A 3
        // afterwards shows that the field was left alone, as for codes 0 and 1234.
        set_value(t, kMapPieceDirection, 3);
        update_pause_map(frames);
        EXPECT_EQ(value(t, kMapPieceDirection), d.direction) << "an unknown code keeps the direction";
        t.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(MapPageTest, TheMapShowsOnlyOnTheMapTabOnceBuiltAndOnlyWhatIsExplored) {
    build_map_screen_data_level(frames);
    frames.commit_new_instances();
    struct Case {
        double tab, creation;
        bool closing;
        int shown;
    };
    // The build makes six pieces and the unexplored tile stays hidden, which leaves five. The
    // clocks 14 and 15 stand on both sides of the threshold, and the last case shows that a
    // closing hides the map even at 50.
    const Case cases[] = {
        {21, 50, false, 0}, {23, 50, false, 0}, {25, 14, false, 0}, {25, 15, false, 5}, {25, 50, true, 0},
    };
    for (const Case& c : cases) {
        // The trace joins tab and clock into one number, so tab 25 at clock 14 reads 2514.
        SCOPED_TRACE(c.tab * 100 + c.creation);
        page_on(c.tab, c.creation);
        if (c.closing) working(frames).insert(kEndPauseKey, 0);
        update_pause_map(frames);
        const auto visible = live_instances(kMapPieceList, [](const Sprite& p) { return p.is_visible(); });
        EXPECT_EQ(static_cast<int>(visible.size()), c.shown) << "every piece but the unexplored tile";
        // The closing key is removed so that it cannot hide the map in a later case.
        working(frames).remove(kEndPauseKey);
    }
}

TEST_F(MapPageTest, ThePlayerMarkerLightsHalfOfEachCycleInsideItsBandWithOnePingAsItGoesDark) {
    build_map_screen_data_level(frames);
    frames.commit_new_instances();
    Sprite& lc = level_controller(frames);
    // The player stands on (3,4), a cell that has pieces, which the marker needs before it can
    // blink.
    set_value(lc, kLevelControllerMapX, 3);
    set_value(lc, kLevelControllerMapY, 4);
    page_on(25, 50);
    // This first update makes the marker, and the commit makes it visible to the search. The same
    // sprite is then followed through the whole test.
    update_pause_map(frames);
    frames.commit_new_instances();
    const auto markers = live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kMapPlayerMarkerEffect; });
    ASSERT_EQ(markers.size(), 1u);
    Sprite& marker = *markers[0];
    // The bounds go every tick, as while a room starts, so the map stays in
    // the middle of the view.
    const auto page = [&] {
        for (StoreKey k : {kMapX1, kMapX2, kMapY1, kMapY2}) working(frames).remove(k);
        update_pause_map(frames);
    };
    // A full cycle of 30 ticks passes before counting starts, so the marker's start-up does not
    // fall into the count.
    for (int t = 0; t < 30; ++t) {
        page();
        frames.commit_new_instances();
    }
    int lit = 0;
    int pings = 0;
    // The icons hide a tick after the marker lights: they see the marker
    // as the tick before left it.
    int icons_lit_on = 0;
    int icons_dark_on = 0;
    bool was_lit = false;
    // The 60 ticks hold two cycles of 30. In whatever phase the count begins, the marker is lit
    // for 15 ticks of each cycle and pings once in each.
    for (int t = 0; t < 60; ++t) {
        page();
        int new_pings = 0;
        // The pings are looked for before the commit, while the list of made sprites holds only
        // this tick's.
        for (Sprite* p : made(kHudItemList)) {
            if (value(*p, kHudItemKind) == kMenuItemFading && p->get_frame() == 42) ++new_pings;
        }
        pings += new_pings;
        if (new_pings > 0) {
            EXPECT_TRUE(was_lit && !marker.is_visible()) << "frame Level's marker pings as it goes dark";
        }
        frames.commit_new_instances();
        const int icons = static_cast<int>(
            live_instances(kMapPieceList, [](const Sprite& p) { return p.is_animation(kMapIconAnimation) && p.is_visible(); })
                .size());
        if (marker.is_visible()) ++lit;
        // Ticks in which the marker has just changed are left out of both sums, because the icons
        // follow one tick later.
        if (marker.is_visible() && was_lit) icons_lit_on += icons;
        if (!marker.is_visible() && !was_lit) icons_dark_on += icons;
        was_lit = marker.is_visible();
    }
    EXPECT_EQ(lit, 30);
    EXPECT_EQ(pings, 2);
    EXPECT_EQ(icons_lit_on, 0) << "hidden while the marker is lit";
    // Of the 30 dark ticks, the first of each cycle is left out, which leaves 28. Three icon
    // pieces show in each of them: two from the entries and one from the carried object.
    EXPECT_EQ(icons_dark_on, 28 * 3) << "shown while it is dark";
    EXPECT_EQ(marker.get_scaled_width(), 16);

    // In a short view the map lies below the band: it stays dark.
    set_global(frames, kGlobalPlayHeight, 300);
    lit = 0;
    // The loop covers one whole cycle, so a marker that could light would do so within it.
    for (int t = 0; t < 30; ++t) {
        page();
        frames.commit_new_instances();
        lit += marker.is_visible() ? 1 : 0;
    }
    EXPECT_EQ(lit, 0);
}

// Frame "START"'s page pings as its marker lights, frame "Level"'s as it
// goes dark.
TEST_F(MapPageTest, StartsMarkerPingsAsItLights) {
    build_map_screen_data_level(frames);
    frames.commit_new_instances();
    Sprite& lc = level_controller(frames);
    set_value(lc, kLevelControllerMapX, 3);
    set_value(lc, kLevelControllerMapY, 4);
    page_on(25, 50);
    // Starts as dark because there is no marker before the first update. If the marker lights on
    // that update, its ping counts as one that comes with the lighting.
    bool was_lit = false;
    int pings = 0;
    for (int t = 0; t < 90; ++t) {
        for (StoreKey k : {kMapX1, kMapX2, kMapY1, kMapY2}) working(frames).remove(k);
        // The level's builder made the pieces and the title's page updates them, which works
        // because both frames use the same piece data.
        update_map_page(frames);
        int new_pings = 0;
        for (Sprite* p : made(kHudItemList)) new_pings += value(*p, kHudItemKind) == kMenuItemFading ? 1 : 0;
        frames.commit_new_instances();
        const auto markers =
            live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kMapPlayerMarkerEffect; });
        ASSERT_EQ(markers.size(), 1u);
        // The two flags are the reverse of the level's check: dark on the tick before and lit on
        // this one.
        if (new_pings > 0) {
            EXPECT_TRUE(!was_lit && markers[0]->is_visible()) << "tick " << t;
        }
        pings += new_pings;
        was_lit = markers[0]->is_visible();
    }
    // The 90 ticks hold three cycles of 30, with one ping each.
    EXPECT_EQ(pings, 3);
}

TEST_F(MapPageTest, WithoutAMapThereIsNoMarkerAndAMarkerOffThePiecesDoesNotBlink) {
    set_value(level_controller(frames), kLevelControllerOnMap, 0);
    page_on(25, 50);
    update_pause_map(frames);
    frames.commit_new_instances();
    EXPECT_TRUE(live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kMapPlayerMarkerEffect; })
                    .empty());
    // Turning the map on lets the next update make the marker. No map data is built in this test,
    // so it finds no piece to stand on and keeps its x of -200.
    set_value(level_controller(frames), kLevelControllerOnMap, 1);
    update_pause_map(frames);
    frames.commit_new_instances();
    const auto markers = live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kMapPlayerMarkerEffect; });
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->x, -200);
    for (int t = 0; t < 5; ++t) update_pause_map(frames);
    EXPECT_EQ(markers[0]->x, -200) << "no piece on the player's cell";
    // The value stays 0 after several updates, which shows that the blinking has not begun.
    EXPECT_EQ(value(*markers[0], kEffectsMoveDir), 0);
}

// --- Status counters -------------------------------------------------------------

TEST_F(TabScreensTest, TheLootShareHoldsForAMissingOrEmptyTotal) {
    struct Case {
        const char* name;
        // Tells whether the found count is stored at all. A missing entry hides the counter, while
        // a stored 0 shows as 0 percent.
        bool entry;
        double found;
        bool total_known;
        double total;
        bool hidden;
        double percent;
        int panel_frame;
    };
    // One of three gives 33, without a fraction. With a total that is 0 or missing there is
    // nothing to divide by, and the counter shows 1. The panel uses frame 48 when the counter is
    // hidden and 44 otherwise.
    const Case cases[] = {
        {"no loot entry", false, 0, true, 3, true, 0, 48},
        {"nothing found", true, 0, true, 3, false, 0, 44},
        {"one of three", true, 1, true, 3, false, 33, 44},
        {"all three", true, 3, true, 3, false, 100, 44},
        {"found, total 0", true, 2, true, 0, false, 1, 44},
        {"found, no total", true, 2, false, 0, false, 1, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The found count lives in the progress store and the total in the working store. Both
        // keys are cleared because the last case may have left them.
        frames.progress().remove("house_loot");
        frames.working().remove("house_loots");
        if (c.entry) frames.progress().insert_double("house_loot", c.found);
        if (c.total_known) frames.working().insert_double("house_loots", c.total);
        // With the key present the builder does not run, so it cannot write its own total over the
        // case's "house_loots". Closing the menu removes the key, hence the insert for each case.
        working(frames).insert(kDrawingMap, 0);  // the map is not asked for here
        open(25, 6);
        ASSERT_NE(counter(-503), nullptr);
        EXPECT_EQ(value(*counter(-503), kCounterDone), c.hidden ? kCounterEndNow : 0);
        EXPECT_EQ(value(*counter(-503), kCounterNumber), c.percent);
        EXPECT_EQ(value(*counter(-503), kCounterLeadingZero), 0);
        // The counter is checked first and the panel one tick later, once it has had an update in
        // which to take its frame.
        tick();
        EXPECT_EQ(item(8)->get_frame(), c.panel_frame);
        close_menu();
    }
}

TEST_F(TabScreensTest, PlayTimeCountersShowTwoDigits) {
    open(25, 6);
    struct Case {
        double hours, minutes, seconds;
        double zero_hours, zero_minutes, zero_seconds;
    };
    // The leading zero is on for values below 10: 5 and 0 get one, 10 does not. The cases pass
    // each of the three fields through both states.
    for (const Case& c : {Case{1, 5, 9, 1, 1, 1}, Case{1, 10, 59, 1, 0, 0}, Case{12, 0, 30, 0, 1, 0}}) {
        set_global(frames, kGlobalPlayHours, c.hours);
        set_global(frames, kGlobalPlayMinutes, c.minutes);
        set_global(frames, kGlobalPlaySeconds, c.seconds);
        tick();
        const Sprite& panel = *item(8);
        const double shows[] = {c.hours, c.minutes, c.seconds};
        const double zeros[] = {c.zero_hours, c.zero_minutes, c.zero_seconds};
        // Hours, minutes and seconds have the ids -500, -501 and -502 and stand 36 apart, at 134,
        // 170 and 206 from the panel's left.
        for (int i = 0; i < 3; ++i) {
            const Sprite& t = *counter(-500 - i);
            EXPECT_EQ(value(t, kCounterNumber), shows[i]) << i;
            EXPECT_EQ(value(t, kCounterLeadingZero), zeros[i]) << i;
            EXPECT_EQ(t.x, panel.x + 134 + 36 * i);
            EXPECT_EQ(t.y, panel.y + 42);
        }
    }
}

TEST_F(TabScreensTest, TheTitleNamesTheAreaByItsLineWhenThereIsOne) {
    struct Case {
        const char* text;
        double line;
    };
    for (const Case& c : {Case{"0", 3577}, Case{"house", 3577}, Case{"", 3577}, Case{"812", 812}}) {
        SCOPED_TRACE(c.text);
        set_global_string(frames, kGlobalStrStatusText, c.text);
        open(25);
        EXPECT_EQ(value(*text(-552), kTextLineId), c.line);
        close_menu();
    }
}

// --- Tools -----------------------------------------------------------------------

TEST_F(TabScreensTest, TheToolsListShowsOwnedToolsInOrderAndDescribesTheHighlight) {
    struct Row {
        const char* animation;
        int frame;
        // The number of the gun the row stands for, with 0 for the wrench.
        double gun;
    };
    struct Case {
        const char* name;
        const char* tools;
        const char* bullets;
        double wrench_level;
        std::vector<Row> rows;
        double description;
    };
    // The first entry of the tools list is the wrench, and entry n of the bullets list is gun n.
    // The wrench's frame is 5 plus its level, so level 2 gives 7. A description of -1 means that
    // no text is expected.
    const Case cases[] = {
        {"wrench and gun 1", "1,0,0,0,", "1,0,0,0,", 1, {{"Default", 6, 0}, {"NewGun", 1, 1}}, 3571},
        {"upgraded wrench, guns 1 and 3", "1,", "1,0,1,", 2, {{"Default", 7, 0}, {"NewGun", 1, 1}, {"NewGun", 3, 3}},
         3575},
        {"only gun 2", "0,", "0,1,", 0, {{"NewGun", 2, 2}}, 3573},
        {"nothing", "", "", 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each value is inserted and then set, since the keys of the last case are still in the
        // progress store.
        Store p = progress(frames);
        p.insert_text(kTools, c.tools);
        p.set_text(kTools, c.tools);
        p.insert_text(kBullets, c.bullets);
        p.set_text(kBullets, c.bullets);
        p.insert(kWrenchPlus, c.wrench_level);
        p.set(kWrenchPlus, c.wrench_level);
        working(frames).insert(kDrawingMap, 0);
        open(21);
        std::vector<Sprite*> rows = live_instances(kHudItemList, [](const Sprite& s) {
            return value(s, kHudItemKind) == kMenuItemLive && value(s, kMenuItemSpeed) == kMenuItemListRow;
        });
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Ids count the rows shown, not the guns, so gun 3 without gun 2 still gets id 1 and
            // leaves no gap.
            EXPECT_EQ(value(*rows[i], kMenuItemId), static_cast<double>(i));
            EXPECT_EQ(rows[i]->get_frame(), c.rows[i].frame);
            EXPECT_EQ(value(*rows[i], kMenuItemGun), c.rows[i].gun);
            // The animation name is compared for guns only; the wrench row is told by its frame
            // and its gun number 0.
            if (c.rows[i].gun != 0) {
                EXPECT_TRUE(rows[i]->is_animation(c.rows[i].animation));
            }
            EXPECT_EQ(rows[i]->y, item(7)->y + 52 + 36 * static_cast<int>(i));
        }
        // The limit is the index of the last row: 1 for two rows, and -1 for an empty list.
        EXPECT_EQ(working(frames).number(kChoiceMenuLimit2), static_cast<double>(c.rows.size()) - 1);
        const auto descriptions = live_instances(kTextList, [](const Sprite& t) {
            // Descriptions that were told to advance belong to an earlier row or opening and may
            // still be listed, so they are left out.
            return value(t, kTextId) == -570 && value(t, kTextAdvanceRequest) == 0;
        });
        if (c.description < 0) {
            EXPECT_TRUE(descriptions.empty());
        } else {
            ASSERT_EQ(descriptions.size(), 1u);
            EXPECT_EQ(value(*descriptions[0], kTextLineId), c.description);
        }
        EXPECT_NE(item(9), nullptr) << "the arrows still appear";
        close_menu();
    }
}

TEST_F(TabScreensTest, OnePressMovesTheToolHighlightOneRowAndWraps) {
    // The wrench and two guns give three rows, enough to tell a step from a wrap in both
    // directions.
    progress(frames).insert_text(kTools, "1,");
    progress(frames).insert_text(kBullets, "1,1,");
    working(frames).insert(kDrawingMap, 0);
    open(21);
    const Store work = working(frames);
    Sprite& input = input_helper(frames);
    struct Step {
        double ramp;
        double row, line;
    };
    // A ramp of 1 or -1 is a new press and moves one row, while 20 is a key held down and moves
    // nothing. The row goes 0 to 1, stays, then 2, wraps to 0, and goes back to 2 upwards.
    for (const Step& s : {Step{1, 1, 3572}, Step{20, 1, 3572}, Step{1, 2, 3573}, Step{1, 0, 3571}, Step{-1, 2, 3573}}) {
        set_value(input, kInputHelperVerticalRamp, s.ramp);
        tick();
        EXPECT_EQ(work.number(kChoiceMenu2), s.row);
        const auto live = live_instances(kTextList, [](const Sprite& t) {
            return value(t, kTextId) == -570 && value(t, kTextAdvanceRequest) == 0;
        });
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(value(*live[0], kTextLineId), s.line);
        EXPECT_FALSE(work.has(kToolChoice)) << "gone at the end of the text step";
    }
}

// --- Key items -------------------------------------------------------------------

TEST_F(TabScreensTest, KeyItemsShowComponentsTweaksAndNamedItemsPacked) {
    Array& collection = table(37, kCollectionList, 5, 11, 1);
    // The counts test both limits: 150 is shown as 99 and -3 as 0. Of the others, 5 needs a
    // leading zero and 42 does not.
    const double counts[] = {150, -3, 5, 42};
    for (int k = 1; k <= 4; ++k) collection.set_double_2d(4, k, counts[k - 1]);
    // Column 5 holds the key item numbers. Rows 2 and 5 are filled and the rest left empty, so the
    // items must close up into the first two places.
    collection.set_double_2d(5, 2, 7);
    collection.set_double_2d(5, 5, 12);
    collection.set_double_2d(5, 11, 3);  // an eleventh row is never read
    Array& tweaks = table(228, kTweakList, 1, 17, 1);
    // Row n of the table belongs to grid slot n - 2, so row 2 is slot 0 and row 17 is slot 15.
    // Values above 1 also give a badge.
    tweaks.set_double_2d(1, 2, 1);
    tweaks.set_double_2d(1, 3, 5);
    tweaks.set_double_2d(1, 4, 2);
    tweaks.set_double_2d(1, 17, 1);
    if (frames.list(kKeyItemLinesList).empty()) place<TextHolder>(56);
    working(frames).insert(kDrawingMap, 0);
    open(23);
    tick();

    struct Counter {
        double shows, zero;
    };
    const Counter want[] = {{99, 0}, {0, 1}, {5, 1}, {42, 0}};
    for (int k = 0; k < 4; ++k) {
        const Sprite& c = *counter(-500 - k);
        EXPECT_EQ(value(c, kCounterNumber), want[k].shows) << k;
        EXPECT_EQ(value(c, kCounterLeadingZero), want[k].zero) << k;
        EXPECT_EQ(value(c, kCounterSlot), k);
        EXPECT_EQ(c.x, item(7)->x + 156 + 126 * k);
    }

    const auto rows = live_instances(kHudItemList, [](const Sprite& s) {
        return value(s, kHudItemKind) == kMenuItemLive && value(s, kMenuItemSpeed) == kMenuItemListRow;
    });
    // Two rows also prove that the number 3 in row 11 was not taken up as a third item.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->get_frame(), 7);
    EXPECT_EQ(rows[1]->get_frame(), 12);
    EXPECT_EQ(rows[1]->x - rows[0]->x, 320) << "left then right column";
    EXPECT_EQ(rows[1]->y, rows[0]->y);
    EXPECT_EQ(value(*text(-570), kTextLineId), 3568) << "key item 7";
    EXPECT_EQ(value(*text(-571), kTextLineId), 3743) << "key item 12";
    EXPECT_EQ(text(-572), nullptr);

    const Sprite& grid = *item(8);
    // The tweaks and their badges share one list, and the kind of 0 picks them out of it.
    const auto pieces = live_instances(kHelpSignList, [](const Sprite& s) { return value(s, kHelpSignKind) == 0; });
    struct Piece {
        double slot;
        bool tweak;  // else a badge
        int frame;
        bool white, visible;
    };
    // An owned tweak shows its row number as frame, so slot 0 has frame 2; one not owned shows
    // frame 1 and is not white. Badges show the value but stop at 3, so 5 gives frame 3. Slots 3
    // and 14 are both not owned, yet only slot 14 is hidden.
    const Piece expected[] = {
        {0, true, 2, true, true},    {1, true, 3, true, true},    {1, false, 3, true, true},
        {2, true, 4, true, true},    {2, false, 2, true, true},   {3, true, 1, false, true},
        {14, true, 1, false, false}, {15, true, 17, true, true},
    };
    for (const Piece& e : expected) {
        SCOPED_TRACE(e.slot);
        // The slot alone is not enough to find a piece, because slots 1 and 2 hold a tweak and a
        // badge at the same place. The animation tells them apart.
        const auto match = std::find_if(pieces.begin(), pieces.end(), [&](const Sprite* p) {
            return value(*p, kHelpSignIndex) == e.slot && p->is_animation("Tweaks") == e.tweak;
        });
        ASSERT_NE(match, pieces.end());
        const Sprite& p = **match;
        EXPECT_EQ(p.get_frame(), e.frame);
        EXPECT_EQ(p.blend_color.r == 255, e.white);
        EXPECT_EQ(p.is_visible(), e.visible);
        const int slot = static_cast<int>(e.slot);
        // The grid is four wide with steps of 52. Slot 14 is column 2 of row 3, which puts it 162
        // right of and 196 below the panel's corner.
        EXPECT_EQ(p.x, grid.x + 58 + 52 * (slot % 4));
        EXPECT_EQ(p.y, grid.y + 40 + 52 * (slot / 4));
    }
    EXPECT_EQ(pieces.size(), 16u + 2u) << "tweaks 2 to 17 and two badges";
}

}  // namespace tab_screens_test
