#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/values/object163.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object88.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "tests/support/scratch_files.h"
#include "tests/support/start_frame.h"

namespace options_pages_test {

// Frame "START" with the title menu on, as the title screen leaves it;
// the tests put the menu on the options or a binding page.
class OptionsPagesTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        // Widgets with frames to show the values on.
        level_frame::install_test_content(
            {{kScreenPictureList, level_frame::still_animations({"Default", "Slider", "Window"}, 60)}});
        enter_start();
        tick();
        set_flag(frames, StartFlag::kLogos, false);
        set_flag(frames, StartFlag::kTitleMenu, true);
        set_flag(frames, StartFlag::kMenuInput, true);
        set_flag(frames, StartFlag::kSharedRoutines, true);
        set_global(frames, kGlobalMenuVariant, 2);
    }
    void TearDown() override {
        for (int key : {SDLK_RETURN, SDLK_ESCAPE, SDLK_a}) record_key_event(key, false);
        age_input_records();
        age_input_records();
        cancel_button_rebind();
        load_controller_profiles_string("");
        set_default_key_bindings();
    }

    // The page's input as the list page reads it, with "x", "confirm" set.
    void read_page(double page, double row, double x, double confirm = 0) {
        const Store work = working(frames);
        work.set(kMenu, kTitleMenuList);
        work.set(kMenu2, page);
        work.set(kSlides, title_page_tokens(frames, page));
        work.set(kSelection, row);
        work.set(kMenuY, 0);
        work.set(kMenuX, x);
        work.set(kConfirm, confirm);
        work.set(kDeny, 0);
        work.remove(kApplied);
        level_frame::logged([&] { read_list_page_input(frames); });
    }
    // Opens a list page through the title menu's rebuild.
    void open_page(double page) {
        const Store work = working(frames);
        work.set(kMenu, kTitleMenuList);
        work.set(kMenu2, page);
        work.set(kSelection, kFirstListRow);
        work.set(kMakeMenu, 1);
        work.remove(kApplied);
        work.remove(kReadyToSet);  // as the options page between two binding pages leaves it
        tick();
    }
    int names() {
        int n = 0;
        each_instance(frames, kTextList, [&](Sprite& t) {
            n += value(t, kTextId) <= -400 && value(t, kTextAdvanceRequest) == 0;
        });
        return n;
    }
};

// Left and right step a setting and wrap it at the values step; the
// controller layout's range follows global value 78.
TEST_F(OptionsPagesTest, ValuesStepAndWrapAtTheValuesStep) {
    struct Case {
        double row;
        StoreKey key;
        double before, x, variant2, after;
    };
    const Case cases[] = {
        {3, kSetting3, 9, 10, 0, 0},  {3, kSetting3, 0, -10, 0, 9},        {4, kSetting4, 4, 10, 0, 5},
        {6, kSetting6, 1, 10, 0, 0},  {7, kSetting7, 0, -10, 0, 3},        {10, kSetting10, 2, 10, 0, 0},
        {10, kSetting10, 1, 10, 1, 0}, {10, kSetting10, 0, -10, 0, 2},     {11, kSettingConfirm, 1, 10, 0, 0},
    };
    const Store kept = settings(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " from " << c.before << " by " << c.x);
        set_global(frames, kGlobalMenuVariant2, c.variant2);
        kept.set(c.key, c.before);
        set_global(frames, kGlobalSoundScratch, 1);
        read_page(kTitlePageOptions, c.row, c.x);
        EXPECT_EQ(kept.number(c.key), c.after);
        EXPECT_EQ(global(frames, kGlobalSoundScratch), 0) << "the value sound";
    }
    EXPECT_EQ(settings(frames).text(kJoySetting), "3") << "the layout row's change reaches \"joysetting\"";
}

// A confirm on a value row steps it as a right press and starts no action;
// the binding rows keep the action, and row 12 only while the layout can
// be rebound.
TEST_F(OptionsPagesTest, ConfirmOnAValueRowActsAsRight) {
    struct Case {
        const char* name;
        double row, pad_layout;
        bool action;
    };
    const Case cases[] = {
        {"a value row", 4, 0, false},
        {"the keyboard row", 9, 0, true},
        {"the controller row, layout 2", 12, 2, true},
        {"the controller row, other layouts", 12, 0, false},
        {"back", 14, 0, true},
    };
    const Store kept = settings(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kept.set(kSetting4, 4);
        set_global(frames, kGlobalPadPictures, c.pad_layout);
        read_page(kTitlePageOptions, c.row, 0, 10);
        EXPECT_EQ(working(frames).has(kApplied), c.action);
        EXPECT_EQ(kept.number(kSetting4), c.row == 4 ? 5 : 4);
    }
}

// Leaving by back or cancel saves the settings and asks for them to be
// applied; the binding rows open their pages without saving.
TEST_F(OptionsPagesTest, LeavingTheOptionsSavesAndAsksToApply) {
    struct Case {
        const char* name;
        double row, applied, pad_layout;
        double menu, page;
        bool saved;
    };
    const Case cases[] = {
        {"back", 14, 1, 0, kTitleMenuSlides, kTitlePageMain, true},
        {"cancel", 5, -1, 0, kTitleMenuSlides, kTitlePageMain, true},
        {"keyboard bindings", 9, 1, 0, kTitleMenuList, kTitlePageKeys, false},
        {"controller bindings", 12, 1, 2, kTitleMenuList, kTitlePageButtons, false},
        {"controller bindings, other layout", 12, 1, 0, kTitleMenuList, kTitlePageOptions, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::InFreshFolder folder("OptionsPagesTest_Leaving");
        std::filesystem::create_directory("data");
        const Store work = working(frames);
        work.remove(kApplyThings);
        work.set(kMenu, kTitleMenuList);
        work.set(kMenu2, kTitlePageOptions);
        work.set(kSlides, title_page_tokens(frames, kTitlePageOptions));
        work.set(kSelection, c.row);
        work.insert(kApplied, c.applied);
        set_global(frames, kGlobalPadPictures, c.pad_layout);
        level_frame::logged([&] { run_options_page_action(frames); });
        EXPECT_EQ(work.number(kMenu), c.menu);
        EXPECT_EQ(work.number(kMenu2), c.page);
        EXPECT_FALSE(work.has(kApplied));
        EXPECT_EQ(work.has(kApplyThings), c.saved);
        EXPECT_EQ(std::filesystem::exists("data/settings"), c.saved);
    }
}

// The options page's widgets: two sliders, the window sprite and the two
// frames of the layout and confirm rows, each 460 pixels right of its row's
// text and showing its value; the fullscreen row's two texts, one on the
// widget column and the other off the view; the controller row grey until
// the layout with buttons to rebind is chosen.
TEST_F(OptionsPagesTest, TheOptionsWidgetsShowTheValuesBesideTheirRows) {
    const Store kept = settings(frames);
    kept.set(kSetting3, 4);
    kept.set(kSetting4, 7);
    kept.set(kSetting6, 0);
    kept.set(kSetting7, 2);
    kept.set(kSetting10, 1);
    kept.set(kSettingConfirm, 1);
    set_global(frames, kGlobalMenuVariant2, 0);
    set_global(frames, kGlobalPadPictures, 0);
    open_page(kTitlePageOptions);
    for (int t = 0; t < 30; ++t) tick();

    const auto text = [&](double tag) {
        const Sprite* found = nullptr;
        each_instance(frames, kTextList, [&](Sprite& t) {
            if (value(t, kTextId) == tag) found = &t;
        });
        return found;
    };
    struct Case {
        double kind;
        double row_tag;
        const char* animation;
        int frame;
    };
    const Case cases[] = {
        {103, -4, "Slider", 5}, {104, -5, "Slider", 8}, {107, -8, "Window", 3},
        {110, -11, "Default", 40}, {111, -12, "Default", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Sprite* widget = nullptr;
        int count = 0;
        each_instance(frames, kScreenPictureList, [&](Sprite& w) {
            if (value(w, kScreenPictureKind) != c.kind) return;
            widget = &w;
            ++count;
        });
        const Sprite* row = text(c.row_tag);
        ASSERT_EQ(count, 1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(widget->exact_x, value(*row, kTextViewX) + 460);
        EXPECT_EQ(widget->exact_y, value(*row, kTextViewY));
        EXPECT_EQ(widget->get_animation_name(), c.animation);
        EXPECT_EQ(widget->get_frame(), c.frame);
    }

    const Sprite* fullscreen_row = text(-7);
    const Sprite* windowed = text(-206);
    const Sprite* fullscreen = text(-207);
    ASSERT_NE(fullscreen_row, nullptr);
    ASSERT_NE(windowed, nullptr);
    ASSERT_NE(fullscreen, nullptr);
    EXPECT_EQ(value(*windowed, kTextLineId), 3840);
    EXPECT_EQ(value(*fullscreen, kTextLineId), 3841);
    const double column = value(*fullscreen_row, kTextViewX) + 460;
    EXPECT_EQ(value(*windowed, kTextViewX), column - value(*windowed, kTextWidest));
    EXPECT_EQ(value(*fullscreen, kTextViewX), -220);
    EXPECT_EQ(value(*windowed, kTextViewY), value(*fullscreen_row, kTextViewY));
    EXPECT_EQ(value(*fullscreen, kTextViewY), value(*fullscreen_row, kTextViewY));

    const auto pad_row_shades = [&] {
        std::vector<int> shades;
        each_instance(frames, kLetterList, [&](Sprite& letter) {
            if (value(letter, kLetterTextId) == -13) shades.push_back(letter.blend_color.r);
        });
        return shades;
    };
    const std::vector<int> dimmed = pad_row_shades();
    ASSERT_FALSE(dimmed.empty());
    EXPECT_EQ(dimmed, std::vector<int>(dimmed.size(), 102));
    set_global(frames, kGlobalPadPictures, 2);
    tick();
    EXPECT_EQ(pad_row_shades(), std::vector<int>(dimmed.size(), 255)) << "every letter of the row, lit";
}

// Entering a binding page makes the names one row per tick from the top;
// the button page has a gap at row 13 that takes a tick of its own.
TEST_F(OptionsPagesTest, BindingNamesComeOnePerTick) {
    struct Case {
        double page;
        int names;
        int ticks;
    };
    for (const Case& c : {Case{kTitlePageKeys, 9, 9}, Case{kTitlePageButtons, 16, 17}}) {
        SCOPED_TRACE(c.page);
        open_page(c.page);
        int ticks = 1;
        int last = names();
        EXPECT_LE(last, 1);
        while (names() < c.names && ticks < 40) {
            tick();
            ++ticks;
            EXPECT_LE(names(), last + 1) << "one name a tick";
            last = names();
        }
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(ticks, c.ticks);
        for (int t = 0; t < 5; ++t) tick();
        EXPECT_EQ(names(), c.names);
        const Sprite* first = nullptr;
        each_instance(frames, kTextList, [&](Sprite& t) {
            if (value(t, kTextId) == -403 && value(t, kTextAdvanceRequest) == 0) first = &t;
        });
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(string(*first, kTextStrGlyphs).empty()) << "typed at once";
    }
}

// A confirm on a key row switches the menu input off and, 10 ticks on,
// the input module waits for a key; the key taken, the names are rebuilt
// and the keyboard profile is stored, the input on again.
TEST_F(OptionsPagesTest, ARebindStoresTheKeyboardProfile) {
    open_page(kTitlePageKeys);
    for (int t = 0; t < 12; ++t) tick();
    const Store work = working(frames);
    settings(frames).insert_text(kController, "old");
    record_key_event(SDLK_RETURN, true);
    tick();
    record_key_event(SDLK_RETURN, false);
    age_input_records();
    EXPECT_TRUE(work.has(kMakeASetting));
    EXPECT_FALSE(flag(frames, StartFlag::kMenuInput));
    for (int t = 0; t < 12 && !is_key_rebind_active(); ++t) tick();
    ASSERT_TRUE(is_key_rebind_active());
    record_key_event(SDLK_a, true);
    update_input_bindings();
    record_key_event(SDLK_a, false);
    age_input_records();
    EXPECT_FALSE(is_key_rebind_active());
    for (int t = 0; t < 12 && work.has(kMakeASetting); ++t) tick();
    EXPECT_FALSE(work.has(kMakeASetting));
    EXPECT_TRUE(flag(frames, StartFlag::kMenuInput));
    EXPECT_EQ(settings(frames).text(kController), get_keyboard_profile_string());
    EXPECT_NE(get_key_binding_text(3), get_key_binding_text(2)) << "the row's binding moved";
}

// Escape or Enter ends a controller wait; the binding then finishes as if
// a button had been taken, and the name list is rebuilt.
TEST_F(OptionsPagesTest, EscapeOrEnterCancelsAControllerWait) {
    for (int key : {SDLK_ESCAPE, SDLK_RETURN}) {
        SCOPED_TRACE(key);
        const Store work = working(frames);
        work.set(kMenu2, kTitlePageButtons);
        work.insert(kMakeASetting, 0);
        work.insert(kMakeASetting2, 50);
        work.insert(kMakeASettingPad, 0);
        begin_button_rebind(3);
        record_key_event(key, true);
        level_frame::logged([&] { update_rebinding(frames); });
        record_key_event(key, false);
        age_input_records();
        EXPECT_FALSE(is_button_rebind_active());
        EXPECT_FALSE(work.has(kMakeASettingPad));
        EXPECT_TRUE(settings(frames).has(kControllerPadSet));
        EXPECT_EQ(work.number(kMakeASetting), 2);
        EXPECT_EQ(work.number(kReadyToSet), -2);
        work.remove(kMakeASetting);
        work.remove(kMakeASetting2);
    }
}

// The reset rows drop the page's stored bindings and rebuild the names.
TEST_F(OptionsPagesTest, TheResetRowsDropTheStoredBindings) {
    const Store kept = settings(frames);
    const Store work = working(frames);
    for (double page : {kTitlePageKeys, kTitlePageButtons}) {
        SCOPED_TRACE(page);
        kept.insert_text(kController, "keys");
        kept.insert_text(kControllerPad, "pads");
        kept.insert(kControllerPadSet, 0);
        work.set(kMenu2, page);
        work.set(kSlides, title_page_tokens(frames, page));
        work.set(kSelection, work.number(kSlides) - 2);
        work.insert(kApplied, 1);
        work.remove(kReadyToSet);
        run_binding_page_action(frames);
        const bool keys = page == kTitlePageKeys;
        EXPECT_EQ(kept.has(kController), !keys);
        EXPECT_EQ(kept.has(kControllerPad), keys);
        EXPECT_EQ(kept.has(kControllerPadSet), keys);
        EXPECT_EQ(work.number(kReadyToSet), -2);
        EXPECT_EQ(work.number(kMenu2), page) << "the page stays";
        EXPECT_FALSE(work.has(kApplied));
    }
}

}  // namespace options_pages_test
