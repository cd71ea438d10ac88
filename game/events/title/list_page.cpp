// The title menu's long pages: a dark drifting panel slides in from the
// right with a vertical list of rows 40 pixels apart, a pulsing band behind
// the selected row and a nudging cursor. Gaps (line id 0) are skipped, and
// the long lists scroll.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"

namespace list_page_cpp {

constexpr int kPanelGrey = 45;
constexpr int kPanelAlpha = 229;
constexpr float kPatternScale = 2;
// The backdrop's scroll is wrapped at this distance, which at 20 pixels a second is 12.8 seconds.
constexpr double kPatternRepeat = 256;
constexpr double kDriftPerSecond = 20;
constexpr int kTitleBandFrame = 6;
constexpr int kSelectionBandFrame = 16;
constexpr int kDividerFrame = 14;
constexpr int kCursorFrame = 14;
constexpr float kBandHeight = 28;
constexpr int kTitleBandAlpha = 153;
constexpr double kCursorX = 128;
constexpr double kRowStep = 40;
constexpr double kRowsTop = 66;
constexpr double kRowsLeft = 64;
constexpr double kBandAbove = 22;
constexpr double kBindingColumn = 344;
// One above the base of the name tags: row 3's name is tagged -403, and |-403 + 399| = 4 equals
// the number in its label's tag, -4, so both get the same height.
constexpr double kBindingTagBase = -399;
constexpr double kEntryPerSecond = 3500;
constexpr double kLeavePerSecond = 4000;
constexpr double kBandFadePerSecond = 40;
// The band's opacity falls from 30 to 10 percent at 40 a second and then jumps up by 20, so one
// pulse lasts half a second.
constexpr double kBandLow = 10;
constexpr double kBandPulse = 20;
constexpr double kBandFull = 30;
constexpr double kNudgePerSecond = 80;
// At 80 pixels a second the cursor drifts left for 0.35 seconds before it jumps back.
constexpr double kNudge = 28;
constexpr double kCursorLeft = 8;
constexpr double kCursorUp = 10;
constexpr double kPressed = 10;
constexpr double kLastRowGap = 2;  // the first selectable row minus one
constexpr double kWindowRows = 15;
// Used for the wrap to the last row: a list of 22 rows is then scrolled by (22 - 15) * -40 = -280.
constexpr double kShortMenuSkip = 5;
constexpr double kShortMenuFrom = 6;

constexpr TitleSound kMoveSound{3, 1.25, 800, 0, 46};
constexpr TitleSound kConfirmSound{127, 1, 800, 0, 47};
constexpr TitleSound kCancelSound{128, 1, 800, 0, 47};

// Row labels carry tags -1 to -99, the row number counted from 1 and negated.
bool row_text(const FrameObject& t) { return value(t, kTextId) < 0 && value(t, kTextId) > -100; }
// Binding names lie in a range of their own, which leaves out the prompt's tag of -206.
bool binding_text(const FrameObject& t) { return value(t, kTextId) < -400 && value(t, kTextId) > -500; }
bool panel_piece(const FrameObject& o) {
    const double kind = value(o, kScreenPictureKind);
    return kind == kListDivider || kind == kListTitleBand || kind == kListSelectionBand;
}

// The divider serves as the panel's origin: rows and binding names are placed relative to it and
// so slide along with it. The result is null when no panel exists.
Sprite* divider(Frames& frames) {
    return first_instance_where(frames, kScreenPictureList,
                                [](const FrameObject& o) { return value(o, kScreenPictureKind) == kListDivider; });
}

// The piece starts at the right edge of the play area, from where slide_panel_in brings it to the
// middle.
Sprite& make_panel_piece(Frames& frames, double kind, int frame) {
    const Sprite& ref = reference_object(frames);
    Sprite& p = spawn_at(frames, create_object_172, ref.exact_x + global(frames, kGlobalPlayWidth), ref.exact_y,
                         kStartLayer4);
    set_value(p, kScreenPictureKind, kind);
    p.force_frame(frame);
    return p;
}

void build_panel(Frames& frames) {
    const Sprite& ref = reference_object(frames);
    const double width = global(frames, kGlobalPlayWidth);
    PatternBackdrop& panel = spawn_at(frames, create_object_213, ref.exact_x + width, ref.exact_y, kStartLayer4);
    panel.blend_color.set(kPanelGrey, kPanelGrey, kPanelGrey, kPanelAlpha);
    panel.set_pattern_scale(kPatternScale, kPatternScale);
    panel.set_width(double_to_int(width));
    panel.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
    Sprite& title_band = make_panel_piece(frames, kListTitleBand, kTitleBandFrame);
    title_band.set_width(static_cast<float>(width));
    title_band.set_height(kBandHeight);
    title_band.blend_color.a = kTitleBandAlpha;
    // The selection band gets its opacity and height each tick in layout_list_rows, so neither is
    // set here.
    Sprite& band = make_panel_piece(frames, kListSelectionBand, kSelectionBandFrame);
    band.set_width(static_cast<float>(width));
    band.set_height(kBandHeight);
    Sprite& line = make_panel_piece(frames, kListDivider, kDividerFrame);
    line.set_height(static_cast<float>(global(frames, kGlobalPlayHeight)));
    Sprite& cursor = spawn_at(frames, create_object_220, ref.exact_x + width + kCursorX, ref.exact_y, kStartLayer5);
    set_value(cursor, kHudItemKind, kTitleListCursor);
    cursor.set_animation("LastInterface");
    cursor.force_frame(kCursorFrame);
}

// Makes one text per filled row. The global counter holds the row number from 1, and the text's
// tag is its negative.
void build_rows(Frames& frames, double page) {
    set_global(frames, kGlobalCounter, 0);
    const double rows = title_page_tokens(frames, page);
    for (int i = 0; i < rows; ++i) {
        add_global(frames, kGlobalCounter, 1);
        const int line = title_row_line(frames, page, global(frames, kGlobalCounter));
        // A gap gets no text but has already used up its number, so the rows after it keep their
        // distance: a gap at 14 leaves tags -13 and -15 as neighbours.
        if (line <= 0) continue;
        Sprite& text = spawn_at(frames, create_object_88, global(frames, kGlobalPlayWidth), 0, kStartLayer5);
        set_value(text, kTextId, -global(frames, kGlobalCounter));
        set_value(text, kTextLineId, line);
    }
}

void place_binding_texts(Frames& frames, double page) {
    const Sprite* line = divider(frames);
    if (line == nullptr) return;
    const double scroll = working(frames).number(kMenu4Pos);
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (!binding_text(text)) return;
        set_value(text, kTextViewX, line->exact_x + kBindingColumn);
        // On the keys page the height given when the name was made stands, as that list does not
        // scroll. On the button page the scroll has to be added anew each tick.
        if (page == kTitlePageButtons) {
            set_value(text, kTextViewY,
                      std::abs(value(text, kTextId) - kBindingTagBase) * kRowStep + line->exact_y + kRowsTop + scroll);
        }
    });
}

// Brings the panel's pieces to the middle of the play width and then holds them there. The second
// test cuts back an overshoot, so repeated calls change nothing.
void slide_panel_in(Frames& frames) {
    const double half = global(frames, kGlobalPlayWidth) * 0.5;
    const double step = kEntryPerSecond * frame_delta;
    for (double kind : {kListDivider, kListTitleBand, kListSelectionBand}) {
        each_instance(frames, kScreenPictureList, [&](Sprite& p) {
            if (value(p, kScreenPictureKind) != kind) return;
            if (p.exact_x > half) p.set_x(p.exact_x - step);
            if (p.exact_x < half) p.set_x(half);
        });
    }
    each_instance<PatternBackdrop>(frames, kMenuBackdropList, [&](PatternBackdrop& b) {
        if (b.exact_x > half) b.set_x(b.exact_x - step);
        if (b.exact_x < half) b.set_x(half);
    });
}

// Uses the row positions of the previous layout, since the input step runs before
// layout_list_rows. Without row texts the cursor is left as it is.
void nudge_cursor(Frames& frames) {
    bool rows = false;
    each_instance(frames, kTextList, [&](Sprite& t) { rows = rows || row_text(t); });
    if (!rows) return;
    const Sprite* selected = text_tagged(frames, -(working(frames).number(kSelection) + 1));
    each_instance(frames, kHudItemList, [&](Sprite& cursor) {
        if (value(cursor, kHudItemKind) != kTitleListCursor) return;
        add_value(cursor, kTitleCursorNudge, -kNudgePerSecond * frame_delta);
        if (value(cursor, kTitleCursorNudge) <= -kNudge) add_value(cursor, kTitleCursorNudge, kNudge);
        if (selected == nullptr) return;
        cursor.set_position(value(*selected, kTextViewX) - kCursorLeft + value(cursor, kTitleCursorNudge),
                            value(*selected, kTextViewY) - kCursorUp);
    });
}

bool scrolling_page(double page) { return page == kTitlePageStartPlace || page == kTitlePageButtons; }

// The list window follows the selection by one row per move, in bounds
// that differ between the start-place list and the button list.
void scroll_window(const Store& work, double page, double direction) {
    const double r = work.number(kSelection);
    const double n = work.number(kSlides);
    bool scrolls = false;
    if (page == kTitlePageStartPlace) scrolls = r >= 9 && r < n - 6;
    if (page == kTitlePageButtons && direction > 0) scrolls = r >= 9 && r < n - 5;
    // For 22 rows, going down scrolls on rows 9 to 16. The gap at 13 is jumped, which leaves 7
    // scrolls or 280 pixels, the same as the jump in move_selection sets. Changing a bound alone
    // would break that match.
    if (page == kTitlePageButtons && direction < 0) scrolls = r >= 8 && r < n - 6;
    if (scrolls) work.add(kMenu4Pos, -direction * kRowStep);
}

void move_selection(Frames& frames, double page) {
    const Store work = working(frames);
    const double direction = sign_of(work.number(kMenuY));
    work.add(kSelection, direction);
    play_title_sound(frames, kMoveSound);
    // Moving up from the first selectable row wraps to the last one, and the scrolling lists jump
    // to their lower end.
    if (work.number(kSelection) == kLastRowGap) {
        work.set(kSelection, work.number(kSlides) - 1);
        if (scrolling_page(page)) work.set(kMenu4Pos, (work.number(kSlides) - kWindowRows) * -kRowStep);
    }
    if (work.number(kSelection) == work.number(kSlides)) {
        work.set(kSelection, kFirstListRow);
        if (scrolling_page(page)) work.set(kMenu4Pos, 0);
    }
    // The row number passed is one higher than the selection, which counts from 0. A gap is
    // stepped over once in the same direction, so two gaps in a row would leave the selection on
    // the second.
    if (title_row_line(frames, page, work.number(kSelection) + 1) == 0) work.add(kSelection, direction);
    each_instance(frames, kScreenPictureList, [](Sprite& band) {
        // Restarts the pulse at its brightest, so a newly selected row is marked at once.
        if (value(band, kScreenPictureKind) == kListSelectionBand) set_value(band, kScreenPictureRow, kBandFull);
    });
    scroll_window(work, page, direction);
}

}  // namespace list_page_cpp

// Builds the panel and rows for the page in "menu2", then the extras of the options or binding
// pages. Texts are made at height 0 and get their places from the per-tick update.
void build_list_page(Frames& frames) {
    using namespace list_page_cpp;
    const double page = working(frames).number(kMenu2);
    build_panel(frames);
    build_rows(frames, page);
    if (page == kTitlePageOptions) {
        set_global(frames, kGlobalCounter, 0);
        build_options_widgets(frames);
    }
    if (page == kTitlePageKeys || page == kTitlePageButtons) {
        set_global(frames, kGlobalCounter, 0);
        build_binding_page(frames);
    }
}

void update_list_page(Frames& frames) {
    using namespace list_page_cpp;
    const Store work = working(frames);
    const double page = work.number(kMenu2);
    // "applied" decides the page's state: while it is absent the page takes input, and once it is
    // present the pieces slide out to the right and input is no longer read.
    if (!work.has(kApplied)) {
        read_list_page_input(frames);
    } else {
        const double step = kLeavePerSecond * frame_delta;
        each_instance(frames, kScreenPictureList, [&](Sprite& p) {
            if (panel_piece(p)) p.set_x(p.exact_x + step);
        });
        each_instance<PatternBackdrop>(frames, kMenuBackdropList, [&](PatternBackdrop& b) { b.set_x(b.exact_x + step); });
    }
    each_instance<PatternBackdrop>(frames, kMenuBackdropList, [](PatternBackdrop& b) {
        add_value(b, kMenuBackdropScroll, kDriftPerSecond * frame_delta);
        const auto drift = static_cast<float>(value(b, kMenuBackdropScroll));
        b.set_pattern_offset(-drift, drift);
    });
    wrap_backdrop_scroll(frames);
    bool rows = false;
    each_instance(frames, kTextList, [&](Sprite& t) { rows = rows || row_text(t); });
    // The layout comes after the panel has moved, and the names, widgets, icons and prompt come
    // after the layout, since they build on its positions.
    if (rows) layout_list_rows(frames);
    if (page == kTitlePageKeys || page == kTitlePageButtons) place_binding_texts(frames, page);
    if (page == kTitlePageOptions) place_options_widgets(frames);
    if (page == kTitlePageKeys || page == kTitlePageButtons) update_binding_page(frames);
}

// Gives the rows their places from the divider, and the bands theirs from the rows. With the
// divider at y 0 and no scroll, row 3 is tagged -4 and lies at 4 * 40 + 66 = 226, its band at 204.
void layout_list_rows(Frames& frames) {
    using namespace list_page_cpp;
    const Store work = working(frames);
    const Sprite* line = divider(frames);
    const double x = line == nullptr ? 0 : line->exact_x;
    const double y = line == nullptr ? 0 : line->exact_y;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (!row_text(text)) return;
        set_value(text, kTextViewX, x + kRowsLeft);
        set_value(text, kTextViewY, std::abs(value(text, kTextId)) * kRowStep + y + kRowsTop + work.number(kMenu4Pos));
    });
    // Row 0 is the page's title, so its band scrolls with the list.
    const Sprite* title = text_tagged(frames, -1);
    const Sprite* selected = text_tagged(frames, -(work.number(kSelection) + 1));
    each_instance(frames, kScreenPictureList, [&](Sprite& band) {
        const double kind = value(band, kScreenPictureKind);
        if (kind == kListTitleBand && title != nullptr) band.set_y(value(*title, kTextViewY) - kBandAbove);
        if (kind != kListSelectionBand || selected == nullptr) return;
        band.set_y(value(*selected, kTextViewY) - kBandAbove);
        // The opacity is shown first and lowered afterwards. A value that falls to 9.5 becomes
        // 29.5 for the next tick.
        band.blend_color.set_opacity_percent(static_cast<float>(value(band, kScreenPictureRow)));
        add_value(band, kScreenPictureRow, -kBandFadePerSecond * frame_delta);
        if (value(band, kScreenPictureRow) < kBandLow) add_value(band, kScreenPictureRow, kBandPulse);
    });
}

// Handles one tick of input in a fixed order: a running rebinding, the move, the confirm, the
// sideways press, the deny. Later steps see the selection and values the earlier ones left.
void read_list_page_input(Frames& frames) {
    using namespace list_page_cpp;
    const Store work = working(frames);
    const double page = work.number(kMenu2);
    const bool binding = page == kTitlePageKeys || page == kTitlePageButtons;
    slide_panel_in(frames);
    if (page == kTitlePageOptions) grey_options_pad_row(frames);
    nudge_cursor(frames);
    if (work.has(kMakeASetting) && binding) update_rebinding(frames);
    const double y = work.number(kMenuY);
    // A press is the exact value 10 or -10; other values of the axis do not move the selection.
    if (y == kPressed || y == -kPressed) move_selection(frames, page);
    // Holds the number of the chosen option, which differs from the selection in the short menu:
    // there row 6 stands for 11, as five rows are left out.
    set_global(frames, kGlobalScratch43, work.number(kSelection));
    if (page == kTitlePageOptions && global(frames, kGlobalMenuVariant) <= 0 &&
        work.number(kSelection) >= kShortMenuFrom) {
        set_global(frames, kGlobalScratch43, work.number(kSelection) + kShortMenuSkip);
    }
    if (work.number(kConfirm) == kPressed) {
        work.insert(kApplied, 1);
        play_title_sound(frames, kConfirmSound);
        if (page == kTitlePageOptions) confirm_options_row(frames);
        // The rows above the last two start a rebinding instead of leaving. The confirm is turned
        // into a sideways press, so "applied" must go again or the panel would slide out.
        if (binding && work.number(kSelection) < work.number(kSlides) - 2) {
            work.remove(kApplied);
            work.set(kMenuX, kPressed);
        }
    }
    // Read after the confirm step, because that step may just have set it to start a rebinding.
    const double x = work.number(kMenuX);
    if ((x == kPressed || x == -kPressed) && page == kTitlePageOptions) change_option_value(frames);
    if ((x == kPressed || x == -kPressed) && binding) start_rebinding(frames);
    // Follows start_rebinding, so a new rebinding's clock already advances in the tick of the
    // press.
    if (binding) run_rebinding_clock(frames);
    // The main and demo pages have nothing to go back to, so deny is ignored there.
    if (work.number(kDeny) == kPressed && page != kTitlePageMain && page != kTitlePageDemo) {
        work.insert(kApplied, -1);
        play_title_sound(frames, kCancelSound);
    }
    if (page == kTitlePageOptions) update_options_widgets(frames);
}

void wrap_backdrop_scroll(Frames& frames) {
    using namespace list_page_cpp;
    each_instance<PatternBackdrop>(frames, kMenuBackdropList, [](PatternBackdrop& b) {
        // Subtracts the repeat instead of resetting to 0, so the drift keeps its remainder: 256.3
        // goes on from 0.3.
        if (value(b, kMenuBackdropScroll) >= kPatternRepeat) add_value(b, kMenuBackdropScroll, -kPatternRepeat);
    });
}
