/*
 * Exercises the title frame from entry through its first ticks. The first group of tests enters
 * the frame itself, because globals such as the load mode, developer mode and menu variant steer
 * what entry and the first tick do and must be set beforehand. It covers the layers and stores
 * made on entry, what a second entry keeps or empties, the jump to the level, the page lists and
 * the view. The second group starts from a title already past its first tick and checks that a
 * tick reaches covers, prompt icons and dialogue requests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object226.h"
#include "game/definitions/values/object227.h"
#include "game/definitions/values/object242.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/level.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"
#include "runtime/hashtable.h"
#include "tests/support/scratch_files.h"
#include "tests/support/start_frame.h"

namespace {

using start_frame::StartFrameFixture;

// Stops short of entering the frame, so that each test can set its globals first.
class StartFrameTest : public ::testing::Test, public StartFrameFixture {
protected:
    void SetUp() override { start_up(); }
};

TEST_F(StartFrameTest, SetUpMakesTheBlackFrameItsLayersAndItsStores) {
    enter_start();
    EXPECT_EQ(frames.frame_index, 0);
    EXPECT_EQ(frames.frame_width, 2560);
    EXPECT_EQ(frames.frame_height, 1440);
    EXPECT_EQ(frames.background_color, 0xff000000u);
    const std::vector<std::string> names = {"Stars", "Layer 1", "Layer 2", "Layer 4",
                                            "Layer 5", "HUD",     "Top",     "Non-layout"};
    ASSERT_EQ(frames.layer_count(), static_cast<int>(names.size()));
    for (int i = 0; i < frames.layer_count(); ++i) EXPECT_EQ(frames.layer(i).name, names[i]) << i;
    for (Hashtable* store : {frames.working_store, frames.progress_store, frames.settings_store,
                             frames.slot_summary_store, frames.keyed_counter_store}) {
        EXPECT_NE(store, nullptr);
    }
    EXPECT_EQ(frames.list(117).instance_count(), 1);  // the reference object
    EXPECT_EQ(frames.list(19).instance_count(), 2);
    EXPECT_EQ(frames.list(257).instance_count(), 1);  // the title-menu sprite, unseen
    // Instance numbers start at 1, so this is the one instance counted above. Alpha 0 keeps it
    // unseen.
    EXPECT_EQ(frames.list(257).instance(1)->blend_color.a, 0);
    const std::vector<int> starts = {1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1};
    for (int f = 0; f < 16; ++f) {
        // The start-of-frame events open the title screen and menu and close the logos.
        const int expected = (f == 2) ? 0 : (f == 4 || f == 8) ? 1 : starts[f];
        EXPECT_EQ(frames.start_group_flags[f], expected) << f;
    }
    EXPECT_EQ(frames.every_timers.size(), 22u);
    EXPECT_EQ(frames.once_markers.size(), 3u);
}

TEST_F(StartFrameTest, ASecondEntryKeepsTheStoresAndTablesAndEmptiesThem) {
    enter_start();
    // The pointers are kept to show that re-entry empties the same store objects in place and does
    // not replace them.
    Hashtable* const working_store = frames.working_store;
    Hashtable* const settings_store = frames.settings_store;
    working(frames).insert(kTitle, 1);
    settings(frames).insert(kChallenge, 1);
    progress(frames).table().insert_int("health", 5);
    Array* music = first_array(frames, kMusicTableList);
    ASSERT_NE(music, nullptr);
    set_array_cell(music, 3, 1, 7.0);
    Array* collection = first_array(frames, 37);
    ASSERT_NE(collection, nullptr);
    set_array_cell(collection, 2, 1, 4.0);
    // The load mode decides the fate of the music table on the next entry: 1 keeps its cells and 0
    // clears them. The collection array is cleared even with 1.
    set_global(frames, kGlobalLoadMode, 1);  // after a game over the music table is kept
    set_global(frames, kGlobalDifficulty, 2);

    leave_start();
    enter_start();
    EXPECT_EQ(frames.working_store, working_store);
    EXPECT_EQ(frames.settings_store, settings_store);
    // These object types must still have a single instance; an entry that created them again
    // without looking would leave two.
    for (int type : {54, 7, 143, 173, 104, 242, 37, 261, 228}) {
        EXPECT_EQ(frames.list(type).instance_count(), 1) << type;
    }
    EXPECT_FALSE(working(frames).has(kTitle));
    EXPECT_FALSE(settings(frames).has(kChallenge));
    EXPECT_FALSE(progress(frames).table().has_key("health"));
    // Read through the pointer taken before the frame was left: the array is the same object, with
    // its cell back at 0.
    EXPECT_EQ(collection->get_2d(2, 1).get_number(), 0.0);
    EXPECT_EQ(global(frames, kGlobalDifficulty), 0.0);
    EXPECT_EQ(music->get_2d(3, 1).get_number(), 7.0);

    // A fresh start zeroes the music table as well.
    leave_start();
    // Set again between leaving and entering, since the entry is what reads it. The 7 has survived
    // until here.
    set_global(frames, kGlobalLoadMode, 0);
    enter_start();
    EXPECT_EQ(music->get_2d(3, 1).get_number(), 0.0);
}

// Each entry is a new visit to the title: the rooms the slots name are
// read anew, so that a room file changed since the last visit shows in
// the summaries, which within a visit read it once.
TEST_F(StartFrameTest, EachEntryReadsTheRoomsOfTheSlotsAnew) {
    scratch::InFreshFolder folder{"StartFrameTest_slot_rooms"};
    enter_start();
    std::filesystem::create_directories("data/lvl/blocky");
    // The summary needs both the save and the room file it names, so the room is written before
    // the save is loaded.
    scratch::write_bytes("data/lvl/blocky/11+.lvl", scratch::bare_room_file());
    Hashtable save(0, 0, 54);
    save.insert_string("folder", "blocky");
    save.insert_string("file", "11+");
    save.insert_string("position", "100,200");
    ASSERT_TRUE(save.save(saved_game_path(1)));
    // Reloads the summaries on every call and returns the present cell of slot 1, so a difference
    // between two calls comes from the reload.
    const auto offered = [&] {
        level_frame::logged([&] { load_all_slot_summaries(frames); });
        return first_array(frames, kSlotSummaryList)->get_2d(kSummaryPresent, 1).get_number();
    };
    EXPECT_EQ(offered(), 1);
    // An empty file is no usable room, while the save stays untouched. The slot is still offered
    // on this visit because the room was already read, and drops out after the next entry.
    scratch::write_bytes("data/lvl/blocky/11+.lvl", "");
    EXPECT_EQ(offered(), 1) << "the same visit";
    leave_start();
    enter_start();
    EXPECT_EQ(offered(), 0);
}

TEST_F(StartFrameTest, DeveloperModeWithASlotGoesStraightToLevel) {
    set_global(frames, kGlobalDeveloperMode, 1);
    set_global(frames, kGlobalLoadSource, 5);
    set_global(frames, kGlobalLoadMode, 1);
    // Both globals start at 1 so that the zeros below show that the entry reset them on its way to
    // the level.
    set_global(frames, kGlobalClearedAtRoomStart, 1);
    enter_start();
    // Checked without a tick: with a slot to load, the entry itself asks for frame 1.
    EXPECT_EQ(frames.next_frame, 1);
    EXPECT_EQ(global(frames, kGlobalClearedAtRoomStart), 0.0);
    EXPECT_EQ(global(frames, kGlobalLoadMode), 0.0);
}

TEST_F(StartFrameTest, DeveloperModeOnAFreshStartJumpsOnTheFirstTickAndSkipsTheDefaults) {
    set_global(frames, kGlobalDeveloperMode, 1);
    enter_start();
    // After the entry no frame change is pending yet; the request comes with the first tick,
    // unlike the case with a slot.
    EXPECT_EQ(frames.next_frame, -1);
    tick();
    EXPECT_EQ(frames.next_frame, 1);
    EXPECT_TRUE(working(frames).has(kStopNoDebug));
    EXPECT_TRUE(working(frames).has(kTitle));
    // The page lists and the row count are absent because the jump comes before the defaults are
    // made.
    EXPECT_FALSE(working(frames).has(kSlides));
    EXPECT_FALSE(working(frames).has(kChoices0));
}

// The first tick's page lists and title flags by the edition globals.
TEST_F(StartFrameTest, FirstTickMakesTheMenuPagesByEdition) {
    struct Case {
        double variant, variant2, load_mode, build;
        const char* choices0;  // nullptr: absent
        int logos, title_screen, title_menu;
        double menu2;
        double slides;  // the first tick's 4, or the rows of the page the title menu built
    };
    // For a title menu on the main page, the row count matches the ids in its list. Variant 1
    // lists five and gives 5; the second variant at 1 drops 3821 and gives 4; variant -1 has
    // three. Variant 3 has no such list, yet counts 5 rows. The demonstration build opens page 2
    // with 3 rows, although the main list has four ids.
    const Case cases[] = {
        {2, 0, 1, 0, "3817,3818,3819,3820", 0, 1, 1, 0, 4},
        {1, 0, 1, 0, "3817,3818,3819,3821,3820", 0, 1, 1, 0, 5},
        {1, 1, 1, 0, "3817,3818,3819,3820", 0, 1, 1, 0, 4},
        {0, 0, 1, 0, "3817,3818,3819,3821", 0, 1, 1, 0, 4},
        {-1, 0, 1, 0, "3817,3818,3819", 0, 1, 1, 0, 3},
        {3, 0, 1, 0, nullptr, 0, 1, 1, 0, 5},
        {0, 0, 0, 0, "3817,3818,3819,3821", 1, 0, 0, 0, 4},  // a fresh start shows the logos first
        {0, 0, 0, 1, "3817,3818,3819,3821", 0, 1, 1, 2, 3},  // the demonstration build skips them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + "/" + std::to_string(c.variant2) + "/" +
                     std::to_string(c.load_mode) + "/" + std::to_string(c.build));
        // All four globals are written for every case, before the entry, so nothing carries over
        // from the previous row.
        set_global(frames, kGlobalMenuVariant, c.variant);
        set_global(frames, kGlobalMenuVariant2, c.variant2);
        set_global(frames, kGlobalLoadMode, c.load_mode);
        set_global(frames, kGlobalBuildSwitch, c.build);
        enter_start();
        tick();
        if (c.choices0 == nullptr) {
            EXPECT_FALSE(working(frames).has(kChoices0));
        } else {
            EXPECT_EQ(working(frames).text(kChoices0), c.choices0);
        }
        EXPECT_EQ(flag(frames, StartFlag::kLogos), c.logos == 1);
        EXPECT_EQ(flag(frames, StartFlag::kTitleScreen), c.title_screen == 1);
        EXPECT_EQ(flag(frames, StartFlag::kTitleMenu), c.title_menu == 1);
        EXPECT_EQ(working(frames).number(kMenu2), c.menu2);
        EXPECT_EQ(working(frames).number(kSlides), c.slides);
        leave_start();
    }
}

TEST_F(StartFrameTest, TheBindingPageListsEightyTwoRows) {
    enter_start();
    tick();
    const std::string rows = working(frames).text(kChoices4);
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Splits at commas. The last field has none after it and is added after the loop, so 82 fields
    // come from 81 commas.
    for (std::size_t comma; (comma = rows.find(',', from)) != std::string::npos; from = comma + 1) {
        fields.push_back(rows.substr(from, comma - from));
    }
    fields.push_back(rows.substr(from));
    ASSERT_EQ(fields.size(), 82u);
    EXPECT_EQ(fields[0], "3842");
    EXPECT_EQ(fields[1], "0");
    EXPECT_EQ(fields[3], "3843");
    EXPECT_EQ(fields[79], "3919");
    EXPECT_EQ(fields[80], "0");
    EXPECT_EQ(fields[81], "3828");
    // Both binding pages end in the same id, 3828.
    EXPECT_EQ(working(frames).text(kChoices5), "3548,3549,3828");
}

TEST_F(StartFrameTest, TheViewStaysCentredUnlessItShakes) {
    enter_start();
    tick();
    EXPECT_EQ(frames.requested_scroll_x, 640 - 640);
    // The resting height is the base for the offsets below, so the test does not depend on its
    // value.
    const int still_y = frames.requested_scroll_y;
    working(frames).insert(kShake, 1);
    std::vector<int> ys;
    // The shake moves the view vertically by at most 10 pixels either way, while the horizontal
    // scroll stays at 0. Forty ticks give a stray offset many chances to show.
    for (int i = 0; i < 40; ++i) {
        tick();
        ys.push_back(frames.requested_scroll_y - still_y);
        EXPECT_EQ(frames.requested_scroll_x, 0);
    }
    for (int dy : ys) {
        EXPECT_GE(dy, -10);
        EXPECT_LE(dy, 10);
    }
}

// A fresh start hands over to the studio logos, which start their clock in
// the first tick.
TEST_F(StartFrameTest, AFreshStartHandsOverToTheLogos) {
    // No load mode is set, so this counts as a fresh start and the logos come before the title.
    enter_start();
    tick();
    EXPECT_TRUE(working(frames).has(kLogosClock));
    EXPECT_EQ(working(frames).text(kLogosOrder), "33,34,35");
}

}  // namespace

namespace start_dispatch_test {

using start_frame::StartFrameFixture;

// Load mode 1 skips the logos, so after the first tick the title screen and menu are on when a
// test begins.
class StartDispatchTest : public ::testing::Test, public StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        set_global(frames, kGlobalLoadMode, 1);
        enter_start();
        tick();
    }
    // The commit puts the sprite into its object list, where the next tick can find it.
    Sprite& add(Sprite* sprite) {
        frames.add_instance(sprite, 5);
        frames.commit_new_instances();
        return *sprite;
    }
};

// Covers that fade by themselves lose 400 percent a second, are drawn at
// that opacity and go once clear; other covers stay as they are.
TEST_F(StartDispatchTest, SelfFadingCoversFadeAndGo) {
    Sprite& fading = add(create_object_172(0, 0));
    // This kind marks the cover as one that fades by itself; the second cover gets no kind and
    // must keep its 30.
    set_value(fading, kScreenPictureKind, 1110);
    set_value(fading, kScreenPictureOpacity, 30);
    Sprite& kept = add(create_object_172(0, 0));
    set_value(kept, kScreenPictureOpacity, 30);
    // Counted with both covers in place, so that others in the frame do not upset the comparison.
    const int covers = frames.list(kScreenPictureList).instance_count();
    tick();
    EXPECT_NEAR(value(fading, kScreenPictureOpacity), 30 - 400.0 / 60, 1e-9);
    EXPECT_EQ(fading.blend_color.a, 59);  // 23.3 % of 255, truncated
    EXPECT_EQ(value(kept, kScreenPictureOpacity), 30.0);
    // A tick takes about 6.67 percent. From 30 the opacity goes 23.33, 16.67, 10, 3.33: four ticks
    // in, the cover is still there, and the fifth takes it below zero.
    for (int i = 0; i < 3; ++i) tick();
    // The queue is run by hand so that a cover destroyed by the ticks would already be missing
    // from the count.
    frames.process_destroy_queue();
    EXPECT_EQ(frames.list(kScreenPictureList).instance_count(), covers) << "not clear yet";
    tick();
    frames.process_destroy_queue();
    EXPECT_EQ(frames.list(kScreenPictureList).instance_count(), covers - 1) << "the clear cover is gone";
    EXPECT_EQ(value(kept, kScreenPictureOpacity), 30.0);
}

// The prompt row's icons are shown and placed in the prompt column.
TEST_F(StartDispatchTest, ThePromptRowAndTheDialogueStepsGoToTheirOwners) {
    Sprite& icon = add(create_object_226(0, 0));
    // Only this icon gets a kind, so the other one shows that an icon outside the prompt row stays
    // hidden and unmoved.
    set_value(icon, kHelpIconKind, 2);
    icon.set_visible(false);
    Sprite& other = add(create_object_226(0, 0));
    other.set_visible(false);
    tick();
    EXPECT_TRUE(icon.is_visible());
    EXPECT_FALSE(other.is_visible());
    // A key picture, not a label: one column (34) right of the prompt column.
    EXPECT_EQ(icon.x, double_to_int(reference_object(frames).exact_x + 1200 + 34));
    EXPECT_EQ(other.x, 0);
}

// The dialogue steps are the Level root's, with the title's flags and its
// HUD layer: a "newtext" request opens its text there.
TEST_F(StartDispatchTest, TheDialogueStepsRunWithTheTitlesFlagsAndLayer) {
    // The fields are split by backslashes: the request, the line id, an offset and a position. The
    // text lands at 300.75 + 10 = 310.75, cut to 310, and 400 - 20 = 380.
    set_global_string(frames, kGlobalStrNewText, "newtext\\3521\\10\\-20\\300.75\\400");
    set_global(frames, kGlobalDialogueEvent, 7);
    tick();
    // The step clears both the event and the request string, so the same text is not opened again
    // on the next tick.
    EXPECT_EQ(global(frames, kGlobalDialogueEvent), 0);
    EXPECT_EQ(global_string(frames, kGlobalStrNewText), "");
    ASSERT_EQ(frames.list(kTextList).instance_count(), 1);
    const Sprite& text = *static_cast<Sprite*>(frames.list(kTextList).instance(1));
    EXPECT_EQ(value(text, kTextLineId), 3521);
    EXPECT_EQ(text.x, 310);
    EXPECT_EQ(text.y, 380);
    EXPECT_EQ(layer_index_of(text), kStartLayerHud);
    // The flag is looked at one tick after the text was made, since it follows the text's
    // presence.
    tick();
    EXPECT_TRUE(flag(frames, StartFlag::kDialogueBox)) << "the title's own flag follows the text";
}

}  // namespace start_dispatch_test
