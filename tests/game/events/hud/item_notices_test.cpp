/*
 * Tests item commands with their notices, the closing of the pause screen, and the prompt icons.
 * An item command is a short string on the input helper; show_powerup_notice takes it directly or
 * from a timed queue, changes the collection table and makes notices and sounds. The pause tests
 * build a screen by hand and check which keys and objects survive the close. The icon tests
 * compare pictures, frames and positions for each input device. Some of the functions work on the
 * current selection, so the test has to select the objects before calling them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object13.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object38.h"
#include "game/definitions/values/object56.h"
#include "game/definitions/values/object117.h"
#include "game/events/menus/menus.h"
#include "hud_test_support.h"

namespace item_notices_test {

using hud_test::HudFixture;

// ---------------------------------------------------------------------------
// Item commands.

class ItemNoticesTest : public HudFixture {
protected:
    // Sets up a started, unpaused room, because a room's first tick takes nothing from the queue
    // and a pause holds notices back.
    ItemNoticesTest() {
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        // The columns are used in pairs: 1 and 2 for power-ups, 3 and 4 for counted items, 5 and 6
        // for key items. The odd column holds the item's number and the one after it the item's
        // value or count.
        table = &place<Array>(kCollectionList, 0, 0, kLayerTop);
        table->resize(9, 1, 1);
        place<TextHolder>(kPowerupNamesList, 0, 0, kLayerTop).text = "Wrench,Boots,Gloves,Lamp";
        place<TextHolder>(kKeyItemLinesList, 0, 0, kLayerTop).text = "3601,3602,3603,3604,3605";
        // The announcement plays these two sounds, so the bank has to hold them before a command
        // runs.
        bank.add_sound(60);
        bank.add_sound(48);
        working(frames).insert(kBaseFxVolume, 10);
    }

    // A command has four pieces: the table column, the item number, a value, and 1 for using the
    // item or 0 for gaining it. So 3,7,0,1 uses one of counted item 7.
    void command(const std::string& text) { set_string(input_helper(frames), kInputHelperStrItemCommand, text); }
    double cell(int column, int row) { return table->get_2d(column, row).get_number(); }
    // The notices of this id, once new ones have joined the list.
    std::vector<Sprite*> made_notices(double id) {
        std::vector<Sprite*> out;
        for (Sprite* o : instances(kTextList)) {
            // A destroyed sprite can still be in the list until the destroy queue is processed, so
            // it is left out here.
            if (value(*o, kTextId) == id && !is_destroyed(*o)) out.push_back(o);
        }
        return out;
    }

    Array* table = nullptr;
    level_frame::TestSoundBank bank;
};

// Item 4 goes into the empty first row with its value 681. The name, text, glyphs and both sounds
// have to be ready after this single call.
TEST_F(ItemNoticesTest, APowerUpIntoAnEmptyRowIsAnnouncedWithBothSoundsInOneTick) {
    command("1,4,681,0");
    show_powerup_notice(frames);
    EXPECT_EQ(cell(1, 1), 4);
    EXPECT_EQ(cell(2, 1), 681);
    const std::vector<Sprite*> made = made_notices(-999);
    ASSERT_EQ(made.size(), 1U);
    const Sprite& anchor = reference_object(frames);
    // The sprite's own x and y are whole numbers, so the expected place is converted from the
    // anchor's exact position.
    EXPECT_EQ(made[0]->x, double_to_int(anchor.exact_x + 64));
    EXPECT_EQ(made[0]->y, double_to_int(anchor.exact_y + 675));
    EXPECT_EQ(made[0]->layer->index, kLayerTop);
    EXPECT_EQ(string(anchor, kReferenceStrTextSource),
              "{life015}{pace0.50}Got powerup \"{dye04}Lamp{dye00}\"!");
    EXPECT_EQ(string(*made[0], kTextStrGlyphs), string(anchor, kReferenceStrGlyphList));
    // The two glyph strings would also match if neither had been built, so that value is ruled out
    // separately.
    EXPECT_NE(string(*made[0], kTextStrGlyphs), kTextUnbuilt);
    // The channel does not matter for this sound; it only has to be found playing on one.
    EXPECT_GE(level_frame::TestSoundBank::channel_of(60), 0);
    // The notice sound plays on its own channel, 44 (the mixer's index 43).
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(48), 43);
    // The request for the notice sound is used up in the same call, and the command is cleared so
    // that the next tick does not carry it out again.
    EXPECT_EQ(value(input_helper(frames), kInputHelperNoticeSound), 0);
    EXPECT_EQ(string(input_helper(frames), kInputHelperStrItemCommand), "");
}

// Cells are given as column, row and value. With item 7 in row 2 at count 1, the command 3,7,0,0
// raises that count to 2 and leaves row 1 alone.
TEST_F(ItemNoticesTest, ItemCommandsChangeTheTable) {
    struct Cell {
        int column;
        int row;
        double value;
    };
    struct Case {
        const char* name;
        std::vector<Cell> before;
        std::string command;
        int rows;
        std::vector<Cell> after;
        int powerup_notices;
        int key_notices;  // -35012
        bool chemico;     // "chemico" 0 before, 1 after
    };
    // A row added for a new item starts with 0 in its second column: the 7 of 1,3,7,0 is not
    // stored, and a new counted item has count 0, not 1. Using an item whose count is 0 leaves it
    // at 0, and using a held key item clears both its cells.
    const Case cases[] = {
        {"a second power-up grows the table silently", {{1, 1, 2}, {2, 1, 5}}, "1,3,7,0", 2,
         {{1, 1, 2}, {1, 2, 3}, {2, 2, 0}}, 0, 0, false},
        {"a counted item counts in its row", {{3, 1, 9}, {3, 2, 7}, {4, 2, 1}}, "3,7,0,0", 2,
         {{4, 1, 0}, {4, 2, 2}}, 0, 0, false},
        {"a new counted item gets a row with count 0", {{3, 1, 9}}, "3,7,0,0", 2, {{3, 2, 7}, {4, 2, 0}}, 0, 0, false},
        {"a used counted item lowers its own row once", {{3, 1, 9}, {4, 1, 5}, {3, 2, 7}, {4, 2, 3}, {3, 3, 2}, {4, 3, 4}},
         "3,7,0,1", 3, {{4, 1, 5}, {4, 2, 2}, {4, 3, 4}}, 0, 0, false},
        {"a used counted item at 0 stays", {{3, 1, 7}}, "3,7,0,1", 1, {{4, 1, 0}}, 0, 0, false},
        {"a key item", {}, "5,2,11,0", 1, {{5, 1, 2}, {6, 1, 11}}, 0, 1, true},
        {"a used key item goes with a notice", {{5, 1, 2}, {6, 1, 11}}, "5,2,0,1", 1, {{5, 1, 0}, {6, 1, 0}}, 0, 1, false},
        {"an unheld key item changes nothing", {{5, 1, 3}}, "5,2,0,1", 1, {{5, 1, 3}}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shrinking to one row drops the rows of earlier cases; the row that stays is then zeroed
        // by hand before the case's own cells go in.
        table->resize(9, 1, 1);
        for (int column = 1; column <= 9; ++column) table->set_double_2d(column, 1, 0);
        int rows = 1;
        for (const Cell& b : c.before) rows = std::max(rows, b.row);
        table->resize(9, static_cast<unsigned>(rows), 1);
        for (const Cell& b : c.before) table->set_double_2d(b.column, b.row, b.value);
        // Notices from the previous case would otherwise be counted in this one.
        for (Sprite* n : instances(kTextList)) n->destroy();
        frames.process_destroy_queue();
        progress(frames).table().clear();
        progress(frames).insert(kChemico, 0);
        // One slot to begin with, so that the rise to 2 can be seen when key item 2 is gained.
        progress(frames).insert(kStackSlots, 1);
        progress(frames).insert(kStackActive, 1);
        command(c.command);
        show_powerup_notice(frames);
        EXPECT_EQ(table->y_size, c.rows);
        for (const Cell& a : c.after) EXPECT_EQ(cell(a.column, a.row), a.value) << a.column << "," << a.row;
        EXPECT_EQ(static_cast<int>(made_notices(-999).size()), c.powerup_notices);
        EXPECT_EQ(static_cast<int>(made_notices(-35012).size()), c.key_notices);
        EXPECT_EQ(progress(frames).number(kChemico), c.chemico ? 1 : 0);
        // Gaining key item 2 sets the chemico key and adds a slot together; the other cases leave
        // both as they were.
        EXPECT_EQ(progress(frames).number(kStackSlots), c.chemico ? 2 : 1);
        // New notices join their list here, so the next case's clean-up can find and destroy them.
        frames.commit_new_instances();
    }
}

TEST_F(ItemNoticesTest, AKeyItemShowsItsLineAndTheSecondNoticeAndDropsAPowerUpNotice) {
    command("1,1,0,0");
    show_powerup_notice(frames);
    // The power-up notice has to be in its list before the next command, which must find it there
    // to remove it.
    frames.commit_new_instances();
    ASSERT_EQ(made_notices(-999).size(), 1U);
    table->resize(9, 2, 1);
    command("5,3,0,0");
    show_powerup_notice(frames);
    EXPECT_TRUE(made_notices(-999).empty());
    const std::vector<Sprite*> first = made_notices(-35012);
    const std::vector<Sprite*> second = made_notices(-35013);
    ASSERT_EQ(first.size(), 1U);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(value(*first[0], kTextLineId), 3603);
    EXPECT_EQ(value(*first[0], kTextKill), 200);
    EXPECT_EQ(value(*second[0], kTextLineId), 3599);
}

// The queue is split at the bars and gives up at most one command per tenth of a second of frame
// time. The first step runs the first command and drops the x, which leaves two commands, each now
// followed by a bar.
TEST_F(ItemNoticesTest, TheQueueGivesOneCommandEveryTenthOfASecondDroppingShortPieces) {
    set_string(input_helper(frames), kInputHelperStrItemQueue, "3,7,0,0|x|3,7,0,0|3,7,0,0");
    // Item 7 already has its row, so each command taken adds one and the count tells how many have
    // run.
    table->set_double_2d(3, 1, 7);
    struct Step {
        double time;
        double count;
        std::string queue;
    };
    const Step steps[] = {
        {0.0, 1, "3,7,0,0|3,7,0,0|"},
        {0.05, 1, "3,7,0,0|3,7,0,0|"},
        {0.1, 2, "3,7,0,0|"},
        {0.2, 3, ""},
        {0.3, 3, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.time);
        // The clock is moved by hand: at 0.05 too little time has passed since the first command,
        // and at 0.1 the second is due.
        frames.frame_time = s.time;
        show_powerup_notice(frames);
        EXPECT_EQ(cell(4, 1), s.count);
        EXPECT_EQ(string(input_helper(frames), kInputHelperStrItemQueue), s.queue);
    }
    // None is taken on a room's first tick.
    set_string(input_helper(frames), kInputHelperStrItemQueue, "3,7,0,0|");
    // Enough time has passed for another command, so only the room's state can hold it back, and
    // the count stays at 3.
    set_global(frames, kGlobalRoomStarted, 0);
    frames.frame_time = 0.4;
    show_powerup_notice(frames);
    EXPECT_EQ(cell(4, 1), 3);
}

// A number waiting under kGotStuffs opens the screen only if no blocking move, scene, other screen
// or pause is in the way.
TEST_F(ItemNoticesTest, TheNoticeScreenOpensOnlyWhenNothingHoldsIt) {
    struct Case {
        const char* name;
        double move;
        double cutscene;
        bool newpause;
        double pause;
        bool opens;
    };
    const Case cases[] = {
        {"free", 0, 0, false, 0, true},          {"move 18", 18, 0, false, 0, false},
        {"move 19", 19, 0, false, 0, false},     {"scene", 0, 1, false, 0, false},
        {"another screen", 0, 0, true, 0, false}, {"paused", 0, 0, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        working(frames).table().clear();
        working(frames).insert(kGotStuffs, 42);
        if (c.newpause) working(frames).insert(kNewPause, 25);
        set_value(player_controller(frames), kMotherMove1, c.move);
        set_value(player_controller(frames), kMotherCutscene, c.cutscene);
        set_global(frames, kGlobalPause, c.pause);
        open_gotstuffs_screen(frames);
        // Opening uses up the key and hands its 42 on as kGotElse1. A refused call leaves the key
        // in place, so the screen can still open later.
        EXPECT_EQ(working(frames).has(kGotStuffs), !c.opens);
        if (c.opens) {
            EXPECT_EQ(working(frames).number(kNewPause), 13);
            EXPECT_EQ(working(frames).number(kGotElse1), 42);
            EXPECT_EQ(working(frames).number(kGotElse2), 3597);
            EXPECT_EQ(working(frames).number(kGotElse3), 1);
        }
    }
}

// Holding a notice sets its kill value to 10, here down from 150. A pause value of 1 holds it but
// -1 does not.
TEST_F(ItemNoticesTest, KeyItemNoticesAreHeldWhileARoomStartsOrTheGameIsPaused) {
    struct Case {
        double room_started;
        double pause;
        bool held;
    };
    const Case cases[] = {{0, 0, true}, {1, 1, true}, {1, 0, false}, {1, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room_started << " " << c.pause);
        Sprite& notice = place(kTextList, 0, 0, kLayerTop);
        set_value(notice, kTextKill, 150);
        Sprite& other = place(kTextList, 0, 0, kLayerTop);
        set_value(other, kTextKill, 150);
        set_global(frames, kGlobalRoomStarted, c.room_started);
        set_global(frames, kGlobalPause, c.pause);
        // Only the selected notice may change; the second has the same values and shows that the
        // rest of the list is left alone.
        select_where(frames, kTextList, [&](const FrameObject& o) { return &o == &notice; }, [&] { hold_item_notices(frames); });
        EXPECT_EQ(value(notice, kTextKill), c.held ? 10 : 150);
        EXPECT_EQ(value(other, kTextKill), 150);
        notice.destroy();
        other.destroy();
        frames.process_destroy_queue();
    }
}

// ---------------------------------------------------------------------------
// Closing the pause screen.

class PauseCloseTest : public HudFixture {
protected:
    // Closing starts from a pause value of -1 and has to bring it back to 0.
    PauseCloseTest() { set_global(frames, kGlobalPause, -1); }
};

// Screen 99 is the transition screen, which keeps its keys and objects; screen 25 loses them. Play
// resumes after either one.
TEST_F(PauseCloseTest, PlayResumesAndOnlyTheTransitionScreenKeepsItsKeysAndObjects) {
    struct Case {
        double screen;
        bool kept;
    };
    for (const Case& c : {Case{99, true}, Case{25, false}}) {
        SCOPED_TRACE(c.screen);
        set_global(frames, kGlobalPause, -1);
        set_flag(frames, LevelFlag::kGameplay, false);
        // The store is a handle on the shared table, so this one variable shows both what the test
        // puts in and what the close takes out.
        const Store work = working(frames);
        work.table().clear();
        work.insert(kNewPause, c.screen);
        for (StoreKey k : {kMapX1, kMapY2, kBulletChoice, kControlMapEee}) work.insert(k, 1);
        Sprite& frozen = place(kRobinList, 0, 0, kLayerSprites);
        // Stopped by hand as if by the pause; the close has to clear the stopped flag whichever
        // screen was open.
        frozen.stop_animation();
        Sprite& picture = place(kScreenPictureList, 0, 0, kLayerTop);
        Sprite& tab = place(kHudItemList, 0, 0, kLayerTop);
        set_value(tab, kHudItemKind, 3);
        Sprite& panel_item = place(kHudItemList, 0, 0, kLayerTop);
        // In the same list as the tab, but kind 5 stays after both screens while kind 3 goes with
        // screen 25, so the kind decides.
        set_value(panel_item, kHudItemKind, 5);
        Sprite& marker = place(kEffectsList, 0, 0, kLayerTop);
        set_value(marker, kEffectsType, -666);
        Sprite& map_piece = place(kMapPieceList, 0, 0, kLayerTop);
        set_value(map_piece, kMapPieceKept, 1);
        Sprite& notice = place(kTextList, 0, 0, kLayerTop);
        // Closing screen 25 asks the notice with id -150 to advance without a sound instead of
        // destroying it. The box with id 4 gets no such request.
        set_value(notice, kTextId, -150);
        Sprite& box = place(kTextList, 0, 0, kLayerTop);
        set_value(box, kTextId, 4);
        close_pause_screen(frames);
        EXPECT_EQ(global(frames, kGlobalPause), 0);
        EXPECT_TRUE(flag(frames, LevelFlag::kGameplay));
        EXPECT_EQ((frozen.sprite_flags & Sprite::kStopped) != 0, false);
        EXPECT_EQ(work.has(kMapX1), c.kept);
        EXPECT_EQ(work.has(kControlMapEee), c.kept);
        for (Sprite* gone : {&picture, &tab, &marker, &map_piece}) EXPECT_EQ(is_destroyed(*gone), !c.kept);
        EXPECT_FALSE(is_destroyed(panel_item));
        EXPECT_FALSE(is_destroyed(notice));
        EXPECT_EQ(value(notice, kTextAdvanceRequest), c.kept ? 0 : 1);
        EXPECT_EQ(value(notice, kTextNoSound), c.kept ? 0 : 1);
        EXPECT_EQ(value(box, kTextAdvanceRequest), 0);
        for (Sprite* o : {&frozen, &picture, &tab, &panel_item, &marker, &map_piece, &notice, &box}) {
            // Skips what the close has already destroyed and clears the rest, so that nothing
            // reaches the second case.
            if (!is_destroyed(*o)) o->destroy();
        }
        frames.process_destroy_queue();
    }
}

// Only the four window bounds go; kBulletChoice is there to show that the call does not empty the
// store.
TEST_F(PauseCloseTest, ARoomsFirstTickDropsTheMapWindowKeys) {
    const Store work = working(frames);
    for (StoreKey k : {kMapX1, kMapX2, kMapY1, kMapY2, kBulletChoice}) work.insert(k, 1);
    clear_map_window_keys(frames);
    for (StoreKey k : {kMapX1, kMapX2, kMapY1, kMapY2}) EXPECT_FALSE(work.has(k));
    EXPECT_TRUE(work.has(kBulletChoice));
}

// ---------------------------------------------------------------------------
// The title's prompt icons.

class PromptIconsTest : public HudFixture {
protected:
    // Three of the animations hold pictures for a device, while Extra is for a label that keeps
    // its own frame. The anchor at (10, 20) supplies the first term of the expected positions.
    PromptIconsTest() {
        level_frame::install_test_content({{kHelpIconList,
                               {level_frame::placeholder_animation("kb", 12, 0, 1),
                                level_frame::placeholder_animation("xb", 12, 0, 1),
                                level_frame::placeholder_animation("ps", 12, 0, 1),
                                level_frame::placeholder_animation("Extra", 12, 0, 1)}}});
        set_global(frames, kGlobalPause, 0);
        reference_object(frames).set_position(10, 20);
    }
    // The icon is placed at (0, 0), so a correct position afterwards can only come from the
    // update.
    Sprite& icon(double key, double row, const char* animation) {
        Sprite& i = place(kHelpIconList, 0, 0, kStartLayerHud);
        set_value(i, kHelpIconKind, 2);
        set_value(i, kHelpIconKey, key);
        set_value(i, kHelpIconRow, row);
        i.set_animation(animation);
        return i;
    }
};

// On the keyboard the frame is the key plus 3, so key 4 shows frame 7. On a pad the two rows show
// frames 5 and 6, and a confirm direction of -1 swaps them. A pictures value of 2 keeps the
// keyboard animation but uses the pad frames.
TEST_F(PromptIconsTest, IconsShowTheDevicesPictures) {
    struct Case {
        const char* name;
        double pad;
        double pictures;
        double direction;
        const char* animation;
        int row0_frame;
        int row1_frame;
    };
    const Case cases[] = {
        {"keyboard", 0, 0, 1, "kb", 4 + 3, 5 + 3},
        {"first pad set", 1, 0, 1, "xb", 5, 6},
        {"second pad set", 1, 1, 1, "ps", 5, 6},
        {"pad on key pictures", 1, 2, 1, "kb", 5, 6},
        {"reversed confirm", 1, 0, -1, "xb", 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Sprite* i : instances(kHelpIconList)) i->destroy();
        frames.process_destroy_queue();
        Sprite& row0 = icon(4, 0, "kb");
        Sprite& row1 = icon(5, 1, "kb");
        Sprite& label = icon(1, 2, "Extra");
        // Frame 3 is none of the frames expected for the other icons, so a label changed by
        // mistake would show.
        label.force_frame(3);
        set_global(frames, kGlobalControllerMode, c.pad);
        set_global(frames, kGlobalPadPictures, c.pictures);
        set_global(frames, kGlobalConfirmDirection, c.direction);
        // The update works on the current selection, which has to take in the icons just placed.
        frames.list(kHelpIconList).select_all();
        update_prompt_icons(frames);
        EXPECT_TRUE(row0.is_animation(c.animation));
        EXPECT_EQ(row0.get_frame(), c.row0_frame);
        EXPECT_EQ(row1.get_frame(), c.row1_frame);
        // Key icons stand 34 pixels to the right of the label, and each row is 34 lower than the
        // one before: row 1 is at 654 and row 2 at 688.
        EXPECT_EQ(row0.x, 10 + 1200 + 34);
        EXPECT_EQ(row1.y, 20 + 600 + 34);
        EXPECT_TRUE(label.is_animation("Extra"));
        EXPECT_EQ(label.get_frame(), 3);
        EXPECT_EQ(label.x, 10 + 1200);
        EXPECT_EQ(label.y, 20 + 600 + 68);
    }
}

// The icon is first moved off the HUD layer, and only the paused update brings it back. The frame
// still comes from the key: 4 + 3 = 7.
TEST_F(PromptIconsTest, WhilePausedTheIconsComeToTheHudLayer) {
    Sprite& row0 = icon(4, 0, "kb");
    row0.set_layer(kLayerSprites);
    set_global(frames, kGlobalControllerMode, 0);
    frames.list(kHelpIconList).select_all();
    update_prompt_icons(frames);
    EXPECT_EQ(row0.layer->index, kLayerSprites);
    set_global(frames, kGlobalPause, 1);
    update_prompt_icons(frames);
    EXPECT_EQ(row0.layer->index, kStartLayerHud);
    EXPECT_EQ(row0.get_frame(), 7);
}

// An opacity of 1 is enough to keep a picture, while 0 removes it.
TEST_F(PromptIconsTest, FadedPicturesGoAndTheOthersStay) {
    Sprite& faded = place(kScreenPictureList, 0, 0, kStartLayerHud);
    Sprite& showing = place(kScreenPictureList, 0, 0, kStartLayerHud);
    set_value(faded, kScreenPictureOpacity, 0);
    set_value(showing, kScreenPictureOpacity, 1);
    frames.list(kScreenPictureList).select_all();
    destroy_expired_object172(frames);
    EXPECT_TRUE(is_destroyed(faded));
    EXPECT_FALSE(is_destroyed(showing));
}

}  // namespace item_notices_test
