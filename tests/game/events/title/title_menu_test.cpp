#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object257.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "tests/support/scratch_files.h"
#include "tests/support/start_frame.h"

namespace title_menu_test {

// Frame "START" after the logos and the title screen: the title menu's group
// and its input reader are on, as the title screen leaves them.
class TitleMenuTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        enter_start();
        tick();
        set_flag(frames, StartFlag::kLogos, false);
        set_flag(frames, StartFlag::kTitleMenu, true);
        set_flag(frames, StartFlag::kMenuInput, true);
    }
    void TearDown() override {
        for (int key : {SDLK_DOWN, SDLK_UP, SDLK_RETURN, SDLK_ESCAPE}) record_key_event(key, false);
        age_input_records();
        age_input_records();
    }

    // One whole tick of the frame with the key pressed in it.
    void press(int key) {
        record_key_event(key, true);
        tick();
        record_key_event(key, false);
        age_input_records();
        tick();
        age_input_records();
    }
    // Ticks until the title menu rebuilds a page or leaves; how many it took.
    int ticks_until_action() {
        const Store work = working(frames);
        int n = 0;
        while (work.has(kApplied) && n < 60) {
            tick();
            ++n;
        }
        return n;
    }

    int count_pictures(double kind) {
        int n = 0;
        each_instance(frames, kScreenPictureList, [&](Sprite& p) { n += value(p, kScreenPictureKind) == kind; });
        return n;
    }
    std::vector<double> row_lines() {
        std::vector<double> lines;
        each_instance(frames, kTextList, [&](Sprite& t) {
            if (value(t, kTextId) < 0 && value(t, kTextAdvanceRequest) == 0) lines.push_back(value(t, kTextLineId));
        });
        return lines;
    }
};

// The road a new player takes: down to "new game", confirm, confirm the
// first mode; two seconds of fade later frame "Level" is requested with
// the start place set and the title's working keys gone.
TEST_F(TitleMenuTest, NewGameByInputLeavesForLevelWithTheStartPlaceSet) {
    scratch::InFreshFolder folder("TitleMenuTest_NewGame");
    std::filesystem::create_directories("data");
    const Store work = working(frames);
    tick();
    EXPECT_EQ(count_pictures(kSlidePiece), 12);  // four rows of three pieces
    EXPECT_EQ(row_lines(), (std::vector<double>{3817, 3818, 3819, 3820}));

    press(SDLK_DOWN);
    EXPECT_EQ(work.number(kSelection), 1);
    record_key_event(SDLK_RETURN, true);
    tick();
    record_key_event(SDLK_RETURN, false);
    age_input_records();
    EXPECT_EQ(work.number(kApplied), 2);  // inserted as 1, then one tick of the timer
    // The action waits for the timer: fourteen ticks after the press.
    EXPECT_EQ(ticks_until_action(), 14);
    EXPECT_EQ(work.number(kMenu2), kTitlePageModes);
    EXPECT_EQ(work.number(kMenu), kTitleMenuSlides);
    tick();
    EXPECT_EQ(row_lines(), (std::vector<double>{3548, 3549, 3828}));

    set_global(frames, kGlobalStoryCheckpoint, 7);
    set_global(frames, kGlobalDeveloperCheckpoint, 7);
    press(SDLK_RETURN);
    ticks_until_action();
    EXPECT_EQ(work.number(kMenu), kTitleMenuLeaving);
    EXPECT_EQ(work.number(kExitKind), kExitNewGame);
    int ticks = 0;
    while (frames.next_frame < 0 && ticks < 200) {
        tick();
        ++ticks;
    }
    // The exit clock runs two seconds (its own first tick at 0).
    EXPECT_GE(ticks, 120);
    EXPECT_LE(ticks, 122);
    EXPECT_EQ(frames.next_frame, kFrameIndexLevel);
    // A new game runs no story checkpoint: play begins at the level
    // controller's own start, the opening's cave.
    EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), -1);
    EXPECT_EQ(global(frames, kGlobalDeveloperCheckpoint), -1);
    EXPECT_EQ(global(frames, kGlobalDifficulty), 0);
    EXPECT_EQ(global(frames, kGlobalPause), 0);
    // The title menu's keys are gone with the rest of the working store.
    for (StoreKey key : {kMenu, kMenu2, kExitKind, kExitClock, kSlides, kSelection}) {
        EXPECT_FALSE(work.has(key)) << key.text;
    }
    EXPECT_TRUE(std::filesystem::exists("data/settings"));
}

// A confirm and a cancel in one tick: the confirm's insert comes first and
// the cancel's finds the key present.
TEST_F(TitleMenuTest, TheActionTimerRunsOnceItReachesFifteenAndWaitsForEndpause) {
    const Store work = working(frames);
    tick();
    work.set(kMenu2, kTitlePageModes);
    work.set(kMakeMenu, 1);
    tick();
    work.insert(kApplied, 1);
    work.insert(kApplied, -1);
    work.insert(kEndPauseKey, 0);
    for (int i = 0; i < 20; ++i) update_title_menu(frames);
    EXPECT_EQ(work.number(kApplied), 21);
    work.remove(kEndPauseKey);
    work.set(kSelection, 1);
    update_title_menu(frames);
    EXPECT_FALSE(work.has(kApplied));
    EXPECT_EQ(global(frames, kGlobalDifficulty), 1);
    EXPECT_EQ(work.number(kExitKind), kExitNewGame);
}

struct ActionCase {
    const char* name;
    double page;
    double rows;
    double selection;
    double applied;
    double load_mode;
    double menu, page_after, exit_kind;  // exit kind -1: none inserted
    double pause, new_pause;             // new pause -1: none inserted
};

// The page actions as a table: where each confirm and cancel leads.
TEST_F(TitleMenuTest, PageActionsLeadWhereTheyShould) {
    const ActionCase cases[] = {
        {"main: load", 0, 4, 0, 1, 0, kTitleMenuSubMenu, kTitlePageLoad, -1, 17, 17},
        {"main: new game", 0, 4, 1, 1, 0, kTitleMenuSlides, kTitlePageModes, -1, 0, -1},
        {"main: options", 0, 4, 2, 1, 0, kTitleMenuList, kTitlePageOptions, -1, 0, -1},
        {"main: quit", 0, 4, 3, 1, 0, kTitleMenuLeaving, 0, kExitQuit, 0, -1},
        {"developer: back", 1, 5, 4, 1, 0, kTitleMenuSlides, kTitlePageMain, -1, 0, -1},
        {"developer: cancel", 1, 5, 2, -1, 0, kTitleMenuSlides, kTitlePageMain, -1, 0, -1},
        {"modes: back row", 5, 3, 2, 1, 0, kTitleMenuSlides, kTitlePageMain, -1, 0, -1},
        {"load: chosen", 6, 4, 0, 1, 0, kTitleMenuLeaving, kTitlePageLoad, kExitLoad, 0, -1},
        {"load: backed out", 6, 4, 0, -1, 0, kTitleMenuSlides, kTitlePageMain, -1, 0, -1},
        {"load: backed out after a game over", 6, 4, 0, -1, 1, kTitleMenuSlides, kTitlePageGameOver, -1, 0, -1},
        {"game over: continue", 8, 3, 0, 1, 1, kTitleMenuLeaving, kTitlePageGameOver, kExitContinue, 0, -1},
        {"game over: load", 8, 3, 1, 1, 1, kTitleMenuSubMenu, kTitlePageLoad, -1, 17, 17},
        {"game over: back to title", 8, 3, 2, 1, 1, kTitleMenuLeaving, kTitlePageGameOver, kExitBackToTitle, 0, -1},
        {"start place: a row", 4, 82, 10, 1, 0, kTitleMenuLeaving, kTitlePageStartPlace, kExitNewGame, 0, -1},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        frames.working().clear();
        const Store work = working(frames);
        set_global(frames, kGlobalPause, 0);
        set_global(frames, kGlobalLoadMode, c.load_mode);
        work.insert(kMenu, c.page == kTitlePageLoad ? kTitleMenuSubMenu : kTitleMenuSlides);
        work.insert(kMenu2, c.page);
        work.insert(kSlides, c.rows);
        work.insert(kSelection, c.selection);
        work.insert(kApplied, c.applied);
        work.insert(kChoiceBack, 0);
        work.insert(kMakeMenu, 0);
        work.insert(kMenu4Pos, 0);
        run_title_menu_action(frames);
        EXPECT_FALSE(work.has(kApplied));
        EXPECT_EQ(work.number(kMenu), c.menu);
        EXPECT_EQ(work.number(kMenu2), c.page_after);
        EXPECT_EQ(work.has(kExitKind) ? work.number(kExitKind) : -1, c.exit_kind);
        EXPECT_EQ(global(frames, kGlobalPause), c.pause);
        EXPECT_EQ(work.has(kNewPause) ? work.number(kNewPause) : -1, c.new_pause);
        EXPECT_EQ(work.number(kMakeMenu), 1);
        EXPECT_EQ(work.number(kSelection), c.menu == kTitleMenuList ? kFirstListRow : 0);
    }
}

TEST_F(TitleMenuTest, TheStartPlaceRowSetsTheDeveloperCheckpoint) {
    const Store work = working(frames);
    work.set(kMenu2, kTitlePageStartPlace);
    work.set(kSlides, 82);
    work.set(kSelection, 79);
    work.insert(kApplied, 15);
    run_title_menu_action(frames);
    EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), 0);
    EXPECT_EQ(global(frames, kGlobalDeveloperCheckpoint), 75);
}

// A one-row page wraps onto itself; the four-row main menu wraps at both ends.
TEST_F(TitleMenuTest, SlideSelectionWrapsAroundThePage) {
    struct Move {
        double rows, from, y, to;
    };
    const Move moves[] = {{1, 0, 10, 0}, {1, 0, -10, 0}, {4, 3, 10, 0}, {4, 0, -10, 3}, {4, 1, 10, 2}, {4, 1, 5, 1}};
    const Store work = working(frames);
    for (const Move& m : moves) {
        work.set(kSlides, m.rows);
        work.set(kSelection, m.from);
        work.set(kMenuY, m.y);
        level_frame::logged([&] { read_slide_page_input(frames); });
        EXPECT_EQ(work.number(kSelection), m.to) << m.rows << " rows from " << m.from << " by " << m.y;
    }
}

// On pages 0, 2 and 8 the mapped cancel does nothing; elsewhere it starts
// the timer backwards.
TEST_F(TitleMenuTest, CancelOnlyWhereThePageHasOne) {
    const Store work = working(frames);
    for (double page : {0.0, 1.0, 2.0, 5.0, 8.0}) {
        work.remove(kApplied);
        work.set(kMenu2, page);
        work.set(kDeny, 10);
        level_frame::logged([&] { read_slide_page_input(frames); });
        const bool cancels = page == 1 || page == 5;
        EXPECT_EQ(work.has(kApplied), cancels) << "page " << page;
        if (cancels) {
            EXPECT_EQ(work.number(kApplied), -1);
        }
    }
}

// The demonstration page's preview: built invisible 280 right of the play
// width, it slides left 2500 a second to its rest (play width - image width
// + 96), grows 800 a second up to its image's width and pops in from 85 %
// each time the chapter (the selection + 1 as its frame) changes. Only the
// Escape key leaves the page, with the cancel sound.
TEST_F(TitleMenuTest, TheChapterPreviewSlidesInAndPopsOnEachChapter) {
    level_frame::TestSoundBank bank;
    for (int sound : {124, 127, 128}) bank.add_sound(sound);
    level_frame::install_test_content(
        {{kTitleShineList, level_frame::still_animations({"Slide Shine", "Preview"}, 6)}});
    const Store work = working(frames);
    work.set(kMenu, kTitleMenuSlides);
    work.set(kMenu2, kTitlePageDemo);
    work.set(kSelection, 0);
    work.set(kMakeMenu, 1);
    work.remove(kApplied);
    tick();
    Sprite* preview = nullptr;
    each_instance(frames, kTitleShineList, [&](Sprite& p) {
        if (value(p, kTitleShineKind) == kChapterPreview) preview = &p;
    });
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->get_animation_name(), "Preview");
    EXPECT_EQ(preview->exact_x, 1280 + 280);
    EXPECT_EQ(preview->exact_y, 280);
    EXPECT_FALSE(preview->is_visible());
    const double image = preview->get_image_width();
    const double step = 2500 * level_frame::kTick;
    const double x0 = 1280 + 280 - step;
    tick();
    EXPECT_DOUBLE_EQ(preview->exact_x, x0);
    EXPECT_TRUE(preview->is_visible());
    EXPECT_EQ(preview->get_frame(), 1);
    EXPECT_EQ(value(*preview, kPreviewFrameShown), 1);
    EXPECT_FLOAT_EQ(preview->get_scaled_width(), image * 0.85f);

    tick();
    EXPECT_DOUBLE_EQ(preview->exact_x, x0 - step);
    EXPECT_FLOAT_EQ(preview->get_scaled_width(), std::min(image, image * 0.85 + 800 * level_frame::kTick));
    for (int t = 0; t < 30; ++t) tick();
    EXPECT_EQ(preview->exact_x, 1280 - image + 96) << "held at its rest";
    EXPECT_FLOAT_EQ(preview->get_scaled_width(), image);

    work.set(kSelection, 2);
    tick();
    EXPECT_EQ(preview->get_frame(), 3);
    EXPECT_EQ(value(*preview, kPreviewFrameShown), 3);
    EXPECT_FLOAT_EQ(preview->get_scaled_width(), image * 0.85f);

    work.set(kDeny, 10);
    level_frame::logged([&] { read_slide_page_input(frames); });
    EXPECT_FALSE(work.has(kApplied)) << "the mapped cancel stays";
    work.set(kDeny, 0);
    level_frame::TestSoundBank::reset_channels();
    record_key_event(SDLK_ESCAPE, true);
    level_frame::logged([&] { read_slide_page_input(frames); });
    EXPECT_EQ(work.number(kApplied), -1);
    EXPECT_GT(level_frame::TestSoundBank::channel_of(128), -1);

    // Leaving, the preview follows the stack out to the right.
    const double before = preview->exact_x;
    level_frame::logged([&] { update_slide_page(frames); });
    EXPECT_DOUBLE_EQ(preview->exact_x, before + step);
}

// A banner text on the new-game modes page: it slides in 2400 a second while
// the challenge row (2) is selected, snapping to 64 once past 32, and slides
// back out to -600 otherwise.
TEST_F(TitleMenuTest, TheChallengeBannerSlidesInOnItsRowAndOutElsewhere) {
    Sprite& banner = spawn_at(frames, create_object_88, 0, 0, kStartLayer5);
    set_value(banner, kTextId, -4151);
    set_value(banner, kTextViewX, -600);
    frames.commit_new_instances();
    const Store work = working(frames);
    work.set(kMenu2, kTitlePageModes);
    work.set(kSelection, 2);
    const double step = 2400 * level_frame::kTick;
    std::vector<double> xs;
    for (int t = 0; t < 18; ++t) {
        update_title_menu_banner(frames);
        xs.push_back(value(banner, kTextViewX));
    }
    EXPECT_DOUBLE_EQ(xs[0], -600 + step);
    EXPECT_DOUBLE_EQ(xs[14], -600 + 15 * step) << "-0 still below 32";
    EXPECT_EQ(xs[15], 64) << "40 passes 32";
    EXPECT_EQ(xs[17], 64);

    work.set(kSelection, 1);
    update_title_menu_banner(frames);
    EXPECT_DOUBLE_EQ(value(banner, kTextViewX), 64 - step);
    for (int t = 0; t < 40; ++t) update_title_menu_banner(frames);
    EXPECT_LE(value(banner, kTextViewX), -600);
    EXPECT_GT(value(banner, kTextViewX), -600 - step) << "stops once at -600 or below";

    work.set(kMenu2, kTitlePageMain);
    work.set(kSelection, 2);
    set_value(banner, kTextViewX, 64);
    update_title_menu_banner(frames);
    EXPECT_DOUBLE_EQ(value(banner, kTextViewX), 64 - step) << "row 2 of another page";
}

// The rows rise from below the view and stop with the lowest row at 49 - 122;
// the staircase steps 32 pixels left and 66 down per row.
TEST_F(TitleMenuTest, TheSlideStackRisesAndFormsAStaircase) {
    const Store work = working(frames);
    tick();
    EXPECT_EQ(work.number(kSlidesY2), 720 + 4 * 66 - 2000 * level_frame::kTick);
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(work.number(kSlidesY2), 720 - 56);
    std::vector<std::pair<double, double>> corners;
    each_instance(frames, kScreenPictureList, [&](Sprite& p) {
        if (value(p, kScreenPictureKind) == kSlidePiece && value(p, kScreenPicturePart) == 1) {
            corners.emplace_back(p.exact_x, p.exact_y);
        }
    });
    ASSERT_EQ(corners.size(), 4u);
    const double top_x = 1280 - 16 + 3 * 8;
    const double top_y = 720 - 56 - 4 * 66;
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(corners[r].first, top_x - r * 32);
        EXPECT_EQ(corners[r].second, top_y + r * 66);
    }
    EXPECT_EQ(corners[3].second, 720 - 122);
}

// The list pages skip a gap in the direction of the move, wrap between the
// first selectable row and the last, and scroll the long lists a row at a
// time inside their bounds.
TEST_F(TitleMenuTest, ListMovesSkipGapsWrapAndScroll) {
    struct Move {
        double page, from, y, scroll, to, scroll_after;
    };
    const Move moves[] = {
        {4, 3, -10, 0, 81, (82 - 15) * -40.0},  // up from the first row: the back row, the list's end
        {4, 81, 10, -2680, 3, 0},               // down from the back row: the first row, the top
        {4, 79, 10, -2680, 81, -2680},          // the gap before the back row is skipped
        {4, 81, -10, -2680, 79, -2680},
        {4, 10, 10, -40, 11, -80},
        {4, 10, -10, -40, 9, 0},
        {4, 9, -10, 0, 8, 0},    // row 8 is above the scrolling rows
        {4, 75, 10, -2640, 76, -2640},
        {12, 12, 10, -120, 14, -160},  // a gap skipped, then the scroll
        {12, 9, -10, -40, 8, 0},       // going up, row 8 still scrolls
        {12, 16, 10, -280, 17, -320},  // going down, row n - 6 still scrolls
    };
    const Store work = working(frames);
    for (const Move& m : moves) {
        work.set(kMenu2, m.page);
        work.set(kSlides, title_page_tokens(frames, m.page));
        work.set(kSelection, m.from);
        work.set(kMenu4Pos, m.scroll);
        work.set(kMenuY, m.y);
        level_frame::logged([&] { read_list_page_input(frames); });
        EXPECT_EQ(work.number(kSelection), m.to) << "page " << m.page << " from " << m.from << " by " << m.y;
        EXPECT_EQ(work.number(kMenu4Pos), m.scroll_after) << "page " << m.page << " from " << m.from << " by " << m.y;
    }
}

struct ExitCase {
    const char* name;
    double kind, page, load_mode;
    int next_frame;
    bool ends;
    double load_source, developer, continue_flag, demo, checkpoint;
};

// What each exit kind hands over when the fade has run.
TEST_F(TitleMenuTest, EachExitKindHandsOverItsGlobals) {
    scratch::InFreshFolder folder("TitleMenuTest_ExitKinds");
    const ExitCase cases[] = {
        {"quit", kExitQuit, 0, 0, -1, true, 0, 0, 0, 0, -1},
        {"new game", kExitNewGame, 5, 0, kFrameIndexLevel, false, 0, 0, 0, 0, -1},
        {"load", kExitLoad, kTitlePageLoad, 0, kFrameIndexLevel, false, 3, 0, 0, 0, -1},
        {"load from the developer menu", kExitLoad, kTitlePageDeveloperLoad, 0, kFrameIndexLevel, false, 3, 1, 0, 0, -1},
        {"load in the demonstration", kExitLoad, kTitlePageLoad, 2, kFrameIndexLevel, false, 3, 1, 0, 0, -1},
        {"back to the title", kExitBackToTitle, 8, 1, kFrameIndexStart, false, 0, 0, 0, 0, -1},
        {"continue", kExitContinue, 8, 1, kFrameIndexLevel, false, 0, 0, 1, 0, -1},
        {"first chapter", 100, 2, 0, kFrameIndexLevel, false, 0, 0, 0, 1, 0},
        {"second chapter", 101, 2, 0, kFrameIndexLevel, false, 0, 0, 0, 1, 17},
        {"third chapter", 102, 2, 0, kFrameIndexLevel, false, 0, 0, 0, 1, 4},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        frames.working().clear();
        frames.progress().clear();
        frames.next_frame = -1;
        frames.end_application = false;
        for (int g : {kGlobalLoadSource, kGlobalDeveloperMode, kGlobalClearedAtRoomStart, kGlobalBuildSwitch}) {
            set_global(frames, g, 0);
        }
        set_global(frames, kGlobalStoryCheckpoint, -1);
        set_global(frames, kGlobalLoadMode, c.load_mode);
        const Store work = working(frames);
        work.insert(kExitKind, c.kind);
        work.insert(kMenu2, c.page);
        work.insert(kLoadedFile, 3);
        level_frame::logged([&] { finish_title_exit(frames); });
        EXPECT_EQ(frames.next_frame, c.next_frame);
        EXPECT_EQ(frames.end_application, c.ends);
        EXPECT_EQ(global(frames, kGlobalLoadSource), c.load_source);
        EXPECT_EQ(global(frames, kGlobalDeveloperMode), c.developer);
        EXPECT_EQ(global(frames, kGlobalClearedAtRoomStart), c.continue_flag);
        EXPECT_EQ(global(frames, kGlobalBuildSwitch), c.demo);
        EXPECT_EQ(global(frames, kGlobalStoryCheckpoint), c.checkpoint);
        EXPECT_TRUE(frames.working().get_entries().empty());
        if (c.kind != kExitQuit) {
            EXPECT_EQ(global(frames, kGlobalLoadMode), 0);
        }
    }
    EXPECT_EQ(progress(frames).number(kStartDemoText), 3926);
    EXPECT_EQ(frames.progress().get_number("desert_23+"), 1);
}

}  // namespace title_menu_test
