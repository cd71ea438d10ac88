// The title menu: its pages, the action timer that lets a page play its
// leave animation before the page action runs, and the page actions that
// switch pages, open the save slots over the title or leave the title.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/definitions/values/object172.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object257.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menus.h"
#include "game/events/rooms/rooms.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"

namespace title_menu_cpp {

// A confirm or cancel lets the page animate for this long (in sixtieths)
// before its action runs.
constexpr double kActionDelay = 15;
// In percent per second: a full fade between 0 and 100 takes a sixth of a second, or 10 percent
// per tick at 60 ticks per second.
constexpr double kPictureFadePerSecond = 600;
constexpr double kBannerTag = -4151;
constexpr double kBannerY = 600;
constexpr double kRowStep = 66;
// Global value 1, the menu's state: no menu, and the menu just closed.
constexpr double kNoMenu = 0;
constexpr double kMenuJustClosed = -1;
constexpr double kAnchorInset = 16;

bool menu_is(const Store& work, double m) { return work.number(kMenu) == m; }
bool page_is(const Store& work, double p) { return work.number(kMenu2) == p; }

// The rows a rebuilt page has; the main menu's by the edition switches.
double main_menu_rows(Frames& frames) {
    // The counts must agree with main_page_action, which treats the last row as quit for variants
    // of 1 and up. Variant 1 with the second switch at 0 gives 5 rows, so row 3 is the developer
    // page and row 4 quits; with the switch at 1 there are 4 rows and row 3 quits.
    const double v = global(frames, kGlobalMenuVariant);
    const double w = global(frames, kGlobalMenuVariant2);
    if (v == 2) return 4;
    if (v == 1 && w == 0) return 5;
    if (v == 1 && w == 1) return 4;
    if (v == 0) return 4;
    if (v == -1) return 3;
    return 5;
}

// Sets kSlides, the count last_row compares against, so it has to run on a rebuild before the new
// page takes input. It also switches developer mode on for the developer page and off for the main
// and demo pages. A page without a branch here, such as the load pages, keeps the previous count.
void count_page_rows(Frames& frames) {
    const Store work = working(frames);
    const double page = work.number(kMenu2);
    if (page == kTitlePageMain) {
        work.set(kSlides, main_menu_rows(frames));
        set_global(frames, kGlobalDeveloperMode, 0);
    } else if (page == kTitlePageDeveloper) {
        work.set(kSlides, 5);
        set_global(frames, kGlobalDeveloperMode, 1);
    } else if (page == kTitlePageDemo) {
        work.set(kSlides, 3);
        set_global(frames, kGlobalDeveloperMode, 0);
    } else if (page == kTitlePageOptions || page == kTitlePageStartPlace || page == kTitlePageKeys ||
               page == kTitlePageButtons) {
        work.set(kSlides, title_page_tokens(frames, page));
    } else if (page == kTitlePageModes) {
        // The last row goes back and the rows above it are difficulties: 0 and 1 with three rows,
        // 0 to 2 with four.
        work.set(kSlides, settings(frames).has(kChallenge) ? 4 : 3);
    } else if (page == kTitlePageGameOver) {
        work.set(kSlides, 3);
    }
}

// Picks the pictures that belong to a page and not to the screen behind it. The last test has no
// upper limit, so a new picture kind numbered from kTitleWidgetFirst up is destroyed at each page
// rebuild.
bool cleared_picture(const FrameObject& o) {
    const double kind = value(o, kScreenPictureKind);
    return kind == kSlidePiece || kind == kSlideBar || kind == kSlideShadowBar ||
           in_range(kind, kListDivider, kListSelectionBand) || kind >= kTitleWidgetFirst;
}

// Hides the title's panel and the kinds ranged with it while a list page or the save slots are up,
// and brings them back otherwise. The fade value lives in each picture, so a change of state
// halfway turns the fade round from where it stands.
void fade_title_pictures(Frames& frames) {
    const Store work = working(frames);
    const bool hide = menu_is(work, kTitleMenuList) || menu_is(work, kTitleMenuSubMenu);
    each_instance(frames, kScreenPictureList, [&](Sprite& picture) {
        if (!in_range(value(picture, kScreenPictureKind), kTitlePanel, kTitleLargeCogRight)) return;
        // The opacity is set before the step, so a picture shows the fade reached on the previous
        // tick.
        picture.blend_color.set_opacity_percent(static_cast<float>(value(picture, kScreenPictureFade)));
        const double step = kPictureFadePerSecond * frame_delta;
        const double fade = value(picture, kScreenPictureFade);
        set_value(picture, kScreenPictureFade, hide ? std::max(fade - step, 0.0) : std::min(fade + step, 100.0));
    });
}

void destroy_list_cursor(Frames& frames) {
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) == kTitleListCursor) item.destroy();
    });
}

// ---------------------------------------------------------------------------
// Page actions.

void open_save_slots_over_title(Frames& frames, double page) {
    // The page becomes a load page, so the next confirm or cancel that the action timer carries
    // through ends in load_page_action. The sub-menu state also makes clear_title_menu_page keep
    // the menu backdrops.
    const Store work = working(frames);
    work.set(kMenu2, page);
    work.set(kMenu, kTitleMenuSubMenu);
    set_global(frames, kGlobalPause, kSaveSlotScreen);
    work.insert(kNewPause, kSaveSlotScreen);
}

// Only records how to leave. update_title_menu runs the exit fade in the leaving state once
// kApplied is gone, so the caller must remove that key.
void leave_title(Frames& frames, double kind) {
    const Store work = working(frames);
    work.set(kMenu, kTitleMenuLeaving);
    work.insert(kExitKind, kind);
}

double selection(const Store& work) { return work.number(kSelection); }
// Rows count from 0: with kSlides at 5 the last row is 4. Pages use it for their back or quit row,
// so it is right only while kSlides belongs to the current page.
bool last_row(const Store& work) { return selection(work) == work.number(kSlides) - 1; }

void main_page_action(Frames& frames) {
    const Store work = working(frames);
    const double row = selection(work);
    const double variant = global(frames, kGlobalMenuVariant);
    if (row == 0) open_save_slots_over_title(frames, kTitlePageLoad);
    if (row == 1) work.set(kMenu2, kTitlePageModes);
    if (row == 2) {
        work.set(kMenu, kTitleMenuList);
        work.set(kMenu2, kTitlePageOptions);
    }
    // Row 3 is the developer page unless it is also the quit row. Variant 2 has 4 rows, so row 3
    // is last: this line skips it and the next one leaves the title.
    if (row == 3 && (variant == 0 || (variant >= 1 && !last_row(work)))) work.set(kMenu2, kTitlePageDeveloper);
    if (variant >= 1 && last_row(work)) leave_title(frames, kExitQuit);
    work.remove(kApplied);
}

void developer_page_action(Frames& frames, bool confirm) {
    const Store work = working(frames);
    const double row = selection(work);
    if (confirm) {
        if (row == 0) open_save_slots_over_title(frames, kTitlePageDeveloperLoad);
        if (row == 1) {
            // State and page change together, because the rebuild chooses between the slide
            // builder and the list builder by kMenu alone.
            work.set(kMenu, kTitleMenuList);
            work.set(kMenu2, kTitlePageStartPlace);
        }
        if (row == 2) work.set(kMenu2, kTitlePageDemo);
        if (row == 3) {
            work.set(kMenu, kTitleMenuLeaving);
            work.insert(kExitKind, kExitNewGame);
            // The story checkpoint is cleared and the developer checkpoint set, so this new game
            // begins from the fixed developer start.
            set_global(frames, kGlobalStoryCheckpoint, 0);
            set_global(frames, kGlobalDeveloperCheckpoint, kDeveloperFixedStart);
        }
        // Row 4, as count_page_rows gives this page 5 rows; it does the same as a cancel.
        if (last_row(work)) work.set(kMenu2, kTitlePageMain);
    } else {
        work.set(kMenu2, kTitlePageMain);
    }
    work.remove(kApplied);
}

void demo_page_action(Frames& frames, bool confirm) {
    const Store work = working(frames);
    if (confirm) {
        // Each of the 3 rows is an exit kind of its own, from kExitDemoFirst to kExitDemoFirst +
        // 2, so there is no back row and only a cancel returns. The row has to be read here, since
        // run_title_menu_action resets the selection afterwards.
        work.insert(kExitKind, kExitDemoFirst + selection(work));
        work.set(kMenu, kTitleMenuLeaving);
        set_global(frames, kGlobalClearedAtRoomStart, 0);
        set_global(frames, kGlobalLoadMode, 0);
    } else {
        work.set(kMenu2, kTitlePageDeveloper);
        set_global(frames, kGlobalBuildSwitch, kFullGameBuild);
    }
    work.remove(kApplied);
}

void start_place_page_action(Frames& frames, bool confirm) {
    const Store work = working(frames);
    if (confirm && !last_row(work)) {
        work.set(kMenu, kTitleMenuLeaving);
        work.insert(kExitKind, kExitNewGame);
        set_global(frames, kGlobalStoryCheckpoint, 0);
        // The list selection is turned into a checkpoint number by taking off 4: selection 6
        // stores 2.
        set_global(frames, kGlobalDeveloperCheckpoint, selection(work) - 4);
    } else {
        // Both a cancel and the last row come here. The developer page is a slide page, so the
        // list state has to end as well.
        work.set(kMenu, kTitleMenuSlides);
        work.set(kMenu2, kTitlePageDeveloper);
    }
    work.remove(kApplied);
}

void modes_page_action(Frames& frames, bool confirm) {
    const Store work = working(frames);
    if (confirm && !last_row(work)) {
        set_global(frames, kGlobalScratch43, 1);
        // The row number itself is stored as the difficulty, so reordering the rows changes what
        // each one starts.
        set_global(frames, kGlobalDifficulty, selection(work));
        work.insert(kExitKind, kExitNewGame);
        work.set(kMenu, kTitleMenuLeaving);
        set_new_game_start(frames);
    } else {
        work.set(kMenu2, kTitlePageMain);
    }
    work.remove(kApplied);
}

void load_page_action(Frames& frames, bool confirm) {
    const Store work = working(frames);
    if (confirm) {
        work.set(kMenu, kTitleMenuLeaving);
        work.insert(kExitKind, kExitLoad);
    } else {
        work.set(kMenu, kTitleMenuSlides);
        // A load mode above 0 means the title was entered after a game over, so backing out
        // returns to that page and not to the main menu.
        work.set(kMenu2, global(frames, kGlobalLoadMode) > 0 ? kTitlePageGameOver : kTitlePageMain);
        work.remove(kChoiceBack);
        // The save slots closed leave the menu state at "just closed", which
        // in this frame nothing else ends; the rows' labels type only while
        // no menu runs, so without this they would stay blank for good.
        if (global(frames, kGlobalPause) == kMenuJustClosed) set_global(frames, kGlobalPause, kNoMenu);
    }
    work.remove(kApplied);
}

// Runs on a confirm only; a cancel has no action on this page. Of its 3 rows, row 2 is the last
// and goes back to the title.
void game_over_page_action(Frames& frames) {
    const Store work = working(frames);
    const double row = selection(work);
    if (row == 0) leave_title(frames, kExitContinue);
    if (row == 1) open_save_slots_over_title(frames, kTitlePageLoad);
    if (last_row(work)) leave_title(frames, kExitBackToTitle);
    work.remove(kApplied);
}

}  // namespace title_menu_cpp

// The rows of a text page are the tokens of the "choices" entry with the page's number in the
// working table, so adding a token there adds a row.
double title_page_tokens(Frames& frames, double page) {
    const std::string& list = working(frames).table().get_value("choices" + number_to_string(page)).to_string();
    return count_tokens(list, token_delimiter);
}

// Each token is the number of a text line; the one for this row is returned as an integer.
int title_row_line(Frames& frames, double page, double row) {
    const std::string& list = working(frames).table().get_value("choices" + number_to_string(page)).to_string();
    return string_to_int(get_token(list, double_to_int(row), token_delimiter));
}

void play_title_sound(Frames& frames, const TitleSound& sound) {
    call_play_sound_on_channel_start(frames, sound.sound, sound.ratio, sound.pan_x, sound.volume_db, sound.channel);
}

void clear_title_menu_page(Frames& frames) {
    using namespace title_menu_cpp;
    const Store work = working(frames);
    destroy_list_cursor(frames);
    if (!menu_is(work, kTitleMenuSubMenu)) {
        each_instance<FrameObject>(frames, kMenuBackdropList, [](FrameObject& b) { b.destroy(); });
    }
    each_instance(frames, kScreenPictureList, [](Sprite& p) {
        if (cleared_picture(p)) p.destroy();
    });
    each_instance(frames, kTextList, [](Sprite& text) {
        const double tag = value(text, kTextId);
        // Texts are asked to advance and are not destroyed here. Tags above 0 and the banner's are
        // left alone: tag 0 gets the request, tag 5 and tag -4151 do not.
        if (tag <= 0 && tag != kBannerTag) set_value(text, kTextAdvanceRequest, 1);
    });
}

// One tick of the menu: clear the old page if a rebuild is due, count rows, build, update, then
// advance the action timer. The rebuild request is read once at the top, so every step of the tick
// agrees on it.
void update_title_menu(Frames& frames) {
    using namespace title_menu_cpp;
    const Store work = working(frames);
    const bool rebuild = work.number(kMakeMenu) == 1;
    if (rebuild) {
        each_instance(frames, kTitleShineList, [](Sprite& s) { s.destroy(); });
        clear_title_menu_page(frames);
    }
    bool banner = false;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (value(text, kTextId) == kBannerTag) banner = true;
    });
    if (banner && settings(frames).has(kChallenge)) {
        each_instance(frames, kTextList, [](Sprite& text) {
            if (value(text, kTextId) == kBannerTag) set_value(text, kTextViewY, kBannerY);
        });
        update_title_menu_banner(frames);
    }
    // Must come before the slide start is worked out, which uses the new row count: 5 rows put
    // kSlidesY2 330 below the play area's bottom edge.
    if (rebuild) count_page_rows(frames);
    if (rebuild && menu_is(work, kTitleMenuSlides)) {
        work.set(kSlidesX2, global(frames, kGlobalPlayWidth) - kAnchorInset);
        work.set(kSlidesY2, global(frames, kGlobalPlayHeight) + work.number(kSlides) * kRowStep);
    }
    fade_title_pictures(frames);
    // Building happens on the rebuild tick only and not while an action is pending; the update
    // after it runs on every tick of the state, the building one included.
    if (!work.has(kApplied) && menu_is(work, kTitleMenuSlides) && rebuild) build_slide_page(frames);
    if (menu_is(work, kTitleMenuSlides)) update_slide_page(frames);
    if (!work.has(kApplied) && menu_is(work, kTitleMenuList) && rebuild) build_list_page(frames);
    if (menu_is(work, kTitleMenuList)) update_list_page(frames);
    if (!page_is(work, kTitlePageKeys) && !page_is(work, kTitlePageButtons) && work.has(kReadyToSet)) {
        work.remove(kReadyToSet);
    }
    if (menu_is(work, kTitleMenuLeaving) && !work.has(kApplied)) update_exit_fade(frames);
    // The request is cleared before the page action may run, because the action raises it again
    // for the next tick. Clearing it later would lose that rebuild.
    if (work.number(kMakeMenu) == 1) work.set(kMakeMenu, 0);
    if (std::abs(work.number(kApplied)) > 0) destroy_list_cursor(frames);
    // A quarter of a second after the input the action runs, unless kEndPauseKey holds it back.
    // The sign of kApplied tells confirm (above 0) from cancel (below 0), hence the absolute
    // value.
    if (std::abs(work.number(kApplied)) >= kActionDelay && !work.has(kEndPauseKey)) run_title_menu_action(frames);
    // The timer moves away from 0 in its own direction: 1 climbs to 15, -1 falls to -15. The
    // action may have removed the key just above, so its presence is tested again.
    if (work.has(kApplied)) work.add(kApplied, sign_of(work.number(kApplied)) * sixtieths());
    if (!menu_is(work, kTitleMenuLeaving) && !page_is(work, kTitlePageDemo)) {
        set_global(frames, kGlobalPadPictures, settings(frames).number(kSetting10));
        apply_control_settings(frames);
    }
}

void run_title_menu_action(Frames& frames) {
    using namespace title_menu_cpp;
    const Store work = working(frames);
    // Each test reads the store afresh. The page actions shown here remove kApplied when done, so
    // the page they switch to does not also act on the same input: main row 3 opens the developer
    // page without starting its new game.
    const auto pending_on = [&](double page) { return work.has(kApplied) && page_is(work, page); };
    const auto confirm = [&] { return work.number(kApplied) > 0; };
    if (pending_on(kTitlePageMain) && confirm()) main_page_action(frames);
    if (pending_on(kTitlePageDeveloper)) developer_page_action(frames, confirm());
    if (pending_on(kTitlePageDemo)) demo_page_action(frames, confirm());
    if (pending_on(kTitlePageOptions)) run_options_page_action(frames);
    if (pending_on(kTitlePageStartPlace)) start_place_page_action(frames, confirm());
    if (pending_on(kTitlePageModes)) modes_page_action(frames, confirm());
    if (pending_on(kTitlePageLoad) || pending_on(kTitlePageDeveloperLoad)) load_page_action(frames, confirm());
    if (pending_on(kTitlePageGameOver) && confirm()) game_over_page_action(frames);
    if (pending_on(kTitlePageKeys)) run_binding_page_action(frames);
    if (pending_on(kTitlePageButtons)) run_binding_page_action(frames);
    // Reset only after the actions, which read the selection. The list state then starts at
    // kFirstListRow instead of 0.
    work.set(kSelection, 0);
    work.set(kMakeMenu, 1);
    work.set(kMenu4Pos, 0);
    if (menu_is(work, kTitleMenuList)) work.set(kSelection, kFirstListRow);
}
