// The title menu's short pages: a staircase of sliding rows that rises from
// the bottom of the view, with a shine on the selected row; a confirm
// shoots that row's plate off to the left while the stack slides out right.
#include <SDL.h>

#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object257.h"
#include "game/definitions/values/object88.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"

namespace slide_page_cpp {

constexpr double kParked = -200;
constexpr double kTextParkY = -500;
// Row r sits 66 lower and 32 further left than row r - 1, which gives the staircase: with the
// stack at x, y, row 3 lies at x - 96, y + 198.
constexpr double kRowStep = 66;
constexpr double kRowShift = 32;
constexpr double kStackShift = 8;
constexpr double kRowX = 320;
constexpr double kBarInset = 16;
constexpr int kBarFrame = 10;
constexpr int kBarAlpha = 178;
constexpr int kShadowBarAlpha = 127;
constexpr double kShadowBarWidth = 422;
constexpr double kPreviewX = 280;
constexpr double kPreviewY = 280;
constexpr double kPreviewRest = 96;
constexpr double kPreviewPop = 0.85;
constexpr double kRowTextLeft = 244;
constexpr double kRowTextDown = 44;
constexpr int kOtherRowAlpha = 204;
constexpr double kRiseStop = 56;
constexpr double kRisePerSecond = 2000;
constexpr double kLeavePerSecond = 3000;
constexpr double kPreviewPerSecond = 2500;
constexpr double kShotPerSecond = 5000;
constexpr double kSlidePerSecond = 800;
constexpr double kSlideOut = -48;
constexpr double kPreviewGrowPerSecond = 800;
constexpr double kBannerPerSecond = 2400;
constexpr double kBannerShown = 64;
constexpr double kBannerSnap = 32;
constexpr double kBannerHidden = -600;
constexpr double kBannerTag = -4151;
// Rows count from zero, so this is the third row of the modes page.
constexpr double kChallengeRow = 2;
constexpr double kMiddle = 2;
constexpr int kMiddleFrame = 2;
constexpr int kSelectedFrame = 4;
constexpr double kPressed = 10;

constexpr TitleSound kMoveSound{124, 0.85, 800, 0, 46};
constexpr TitleSound kConfirmSound{127, 1, 800, 0, 47};
constexpr TitleSound kCancelSound{128, 1, 800, 0, 47};

bool piece(const FrameObject& o) { return value(o, kScreenPictureKind) == kSlidePiece; }
// Each row has three pieces, parts 1 to 3. The middle one carries the highlight, the sideways
// slide and the shot, and the row's text follows it.
bool middle_piece(const FrameObject& o) { return piece(o) && value(o, kScreenPicturePart) == kMiddle; }
bool preview(const FrameObject& o) { return value(o, kTitleShineKind) == kChapterPreview; }
bool shine(const FrameObject& o) { return value(o, kTitleShineKind) == kSlideShine; }

Sprite& make_piece(Frames& frames, double kind, double x, double y, int layer) {
    Sprite& p = spawn_at(frames, create_object_172, x, y, layer);
    set_value(p, kScreenPictureKind, kind);
    return p;
}

// Needs kGlobalCounter at 0 on entry, because the counter numbers the rows. It is raised after a
// row's pieces are made and before its text, so pieces hold a zero-based row while texts are
// numbered from one.
void build_rows(Frames& frames, double page) {
    const Store work = working(frames);
    const Sprite& ref = reference_object(frames);
    const double rows = work.number(kSlides);
    for (int r = 0; r < rows; ++r) {
        set_global(frames, kGlobalScratch3, 0);
        for (int part = 0; part < 3; ++part) {
            add_global(frames, kGlobalScratch3, 1);
            Sprite& p = make_piece(frames, kSlidePiece, ref.exact_x + kRowX,
                                   ref.exact_y + global(frames, kGlobalPlayHeight), kStartLayer2);
            set_value(p, kScreenPictureRow, global(frames, kGlobalCounter));
            set_value(p, kScreenPicturePart, global(frames, kGlobalScratch3));
            // The part number doubles as the animation frame, so parts 1, 2 and 3 start on frames
            // 1, 2 and 3.
            p.set_animation("Slides");
            p.force_frame(double_to_int(global(frames, kGlobalScratch3)));
        }
        add_global(frames, kGlobalCounter, 1);
        Sprite& text = spawn_at(frames, create_object_88, 0, kTextParkY, kStartLayer4);
        // Row 0 gets text id -1, row 1 gets -2 and so on. lay_out_rows finds a row's text by -(row
        // + 1), so the two must change together.
        set_value(text, kTextId, -global(frames, kGlobalCounter));
        set_value(text, kTextLineId, title_row_line(frames, page, global(frames, kGlobalCounter)));
    }
}

void build_bars(Frames& frames) {
    const Sprite& ref = reference_object(frames);
    const double height = global(frames, kGlobalPlayHeight);
    for (const auto& [kind, alpha] : {std::pair{kSlideBar, kBarAlpha}, std::pair{kSlideShadowBar, kShadowBarAlpha}}) {
        Sprite& bar = make_piece(frames, kind, ref.exact_x - kBarInset, ref.exact_y + height, kStartLayer1);
        bar.force_frame(kBarFrame);
        bar.blend_color.a = static_cast<std::uint8_t>(alpha);
        // The height is set here once; place_bars changes only the position and the width
        // afterwards.
        bar.set_height(static_cast<float>(height));
    }
}

// Works in passes whose order matters: the slide offsets first, then the positions that use them,
// then the flight of a shot plate, and last the texts, which read where the plates ended up.
// Expects kSlidesX and kSlidesY to hold this tick's values already.
void lay_out_rows(Frames& frames) {
    const Store work = working(frames);
    const double selected = work.number(kSelection);
    const double step = kSlidePerSecond * frame_delta;
    each_instance(frames, kScreenPictureList, [&](Sprite& p) {
        if (!middle_piece(p)) return;
        // Every middle piece goes back to the plain frame first, so a row that has just lost the
        // selection loses its highlight too.
        p.force_frame(kMiddleFrame);
        if (value(p, kScreenPictureRow) == selected) {
            // The selected plate eases left to -48 and the others return to 0, both at 800 a
            // second, so a full slide takes 0.06 seconds. The clamp keeps a long tick from
            // overshooting either end.
            set_value(p, kScreenPictureSlide, std::clamp(value(p, kScreenPictureSlide) - step, kSlideOut, 0.0));
            p.force_frame(kSelectedFrame);
            each_instance(frames, kTitleShineList, [&](Sprite& s) {
                if (shine(s)) s.set_position(p.exact_x - 18, p.exact_y + 12);
            });
        } else {
            set_value(p, kScreenPictureSlide, std::clamp(value(p, kScreenPictureSlide) + step, kSlideOut, 0.0));
        }
    });
    const double x = work.number(kSlidesX);
    const double y = work.number(kSlidesY);
    each_instance(frames, kScreenPictureList, [&](Sprite& p) {
        // A shot plate is left out here, or the stack's position would overwrite its flight on
        // every tick.
        if (!piece(p) || value(p, kScreenPictureShot) != 0) return;
        const double row = value(p, kScreenPictureRow);
        p.set_position(x - row * kRowShift + value(p, kScreenPictureSlide), y + row * kRowStep);
    });
    each_instance(frames, kScreenPictureList, [&](Sprite& p) {
        if (piece(p) && value(p, kScreenPictureShot) == 1) p.set_x(p.exact_x - kShotPerSecond * frame_delta);
    });
    each_instance(frames, kScreenPictureList, [&](Sprite& p) {
        if (!middle_piece(p)) return;
        const double row = value(p, kScreenPictureRow);
        each_instance(frames, kTextList, [&](Sprite& text) {
            if (value(text, kTextId) != -(row + 1)) return;
            // The text is centred on a point 244 left of the plate by taking off half its width.
            // Since this reads the plate's position after the flight pass, the text of a confirmed
            // row flies off together with its plate.
            set_value(text, kTextViewX, p.exact_x - kRowTextLeft - value(text, kTextWidest) * 0.5);
            set_value(text, kTextViewY, p.exact_y + kRowTextDown);
            text.blend_color.a = static_cast<std::uint8_t>(row == selected ? 255 : kOtherRowAlpha);
        });
    });
}

// Fits both bars to the number of rows. With 4 rows the first is 128 wide at the stack's corner,
// and the shadow bar starts 128 further left and 262 lower, just under the last row step.
void place_bars(Frames& frames) {
    const Store work = working(frames);
    const double x = work.number(kSlidesX);
    const double y = work.number(kSlidesY);
    const double rows = work.number(kSlides);
    each_instance(frames, kScreenPictureList, [&](Sprite& bar) {
        if (value(bar, kScreenPictureKind) == kSlideBar) {
            bar.set_position(x, y);
            bar.set_width(static_cast<float>(rows * kRowShift));
        } else if (value(bar, kScreenPictureKind) == kSlideShadowBar) {
            bar.set_position(x - rows * kRowShift, y + rows * kRowStep - 2);
            bar.set_width(static_cast<float>(kShadowBarWidth));
        }
    });
}

// Runs only while no choice has been made, since read_slide_page_input calls it; after that
// update_slide_page moves the preview out. Selection 0 shows frame 1.
void update_preview(Frames& frames) {
    const Store work = working(frames);
    int panel_index = 0;
    each_instance(frames, kTitleShineList, [&](Sprite& p) {
        if (!preview(p)) return;
        const double frame = work.number(kSelection) + 1;
        p.force_frame(double_to_int(frame));
        // Read after the frame is forced, so that the sizes belong to the picture now shown.
        const double image_width = p.get_image_width();
        p.set_x(p.exact_x - kPreviewPerSecond * frame_delta);
        const double width = std::clamp(p.get_scaled_width() + kPreviewGrowPerSecond * frame_delta, 0.0, image_width);
        p.set_width(static_cast<float>(width));
        // The height follows from the width, which keeps the picture's proportions while it grows.
        p.set_height(static_cast<float>(event_div(p.get_image_height() * width, image_width)));
        p.set_visible(true);
        // The resting place depends on the picture's width: a 400 wide picture stops 304 left of
        // the play area's width. The move above may pass it, so the position is pulled back to it.
        const double rest = global(frames, kGlobalPlayWidth) - image_width + kPreviewRest;
        if (p.exact_x < rest) p.set_x(rest);
        // A newly selected picture drops to 85 percent of its width and grows back at 800 a
        // second: 400 becomes 340 and is full again after 0.075 seconds.
        if (frame != value(p, kPreviewFrameShown)) {
            set_value(p, kPreviewFrameShown, frame);
            p.set_width(static_cast<float>(image_width * kPreviewPop));
        }
        int seen = 0;
        each_instance(frames, kScreenPictureList, [&](Sprite& panel) {
            // Pairs the first preview with the first title panel, the second with the second, and
            // so on. The count goes up only for title panels, because the kind is tested first.
            if (value(panel, kScreenPictureKind) == kTitlePanel && seen++ == panel_index) p.move_behind(panel);
        });
        ++panel_index;
    });
}

}  // namespace slide_page_cpp

// Expects kMenu2 and kSlides to be set for the page, as they decide the texts and the number of
// rows.
void build_slide_page(Frames& frames) {
    using namespace slide_page_cpp;
    const double page = working(frames).number(kMenu2);
    set_global(frames, kGlobalCounter, 0);
    Sprite& s = spawn_at(frames, create_object_257, kParked, kParked, kStartLayer4);
    set_value(s, kTitleShineKind, kSlideShine);
    s.set_animation("Slide Shine");
    s.set_width(s.get_scaled_width() * 2);
    s.set_height(s.get_scaled_height() * 2);
    build_rows(frames, page);
    build_bars(frames);
    if (page == kTitlePageDemo) {
        Sprite& p = spawn_at(frames, create_object_257, global(frames, kGlobalPlayWidth) + kPreviewX, kPreviewY,
                             kStartLayer4);
        set_value(p, kTitleShineKind, kChapterPreview);
        p.set_animation("Preview");
        // Stays unseen until update_preview has given it a frame and a size.
        p.set_visible(false);
    }
}

// The presence of kApplied splits the page's life in two: before it input is read, after it the
// stack leaves to the right at 3000 a second. The layout below runs in both phases.
void update_slide_page(Frames& frames) {
    using namespace slide_page_cpp;
    const Store work = working(frames);
    if (!work.has(kApplied)) {
        read_slide_page_input(frames);
    } else {
        work.add(kSlidesX2, kLeavePerSecond * frame_delta);
        each_instance(frames, kTitleShineList, [](Sprite& p) {
            if (preview(p)) p.set_x(p.exact_x + kPreviewPerSecond * frame_delta);
        });
    }
    const double rows = work.number(kSlides);
    // kSlidesX2 and kSlidesY2 are the moving base, from which the corner of row 0 is derived. With
    // 4 rows the corner is 24 right of the base and 264 above it, so a taller stack grows upward
    // from the same base.
    work.set(kSlidesX, work.number(kSlidesX2) + (rows - 1) * kStackShift);
    work.set(kSlidesY, work.number(kSlidesY2) - rows * kRowStep);
    // The shine is parked first and lay_out_rows brings it back to the selected row, so it stays
    // out of view when no row matches the selection.
    each_instance(frames, kTitleShineList, [](Sprite& s) {
        if (shine(s)) s.set_position(kParked, kParked);
    });
    lay_out_rows(frames);
    place_bars(frames);
}

// Besides reading input it raises the stack and runs the preview, so both stop once kApplied is
// present.
void read_slide_page_input(Frames& frames) {
    using namespace slide_page_cpp;
    const Store work = working(frames);
    const double rest = global(frames, kGlobalPlayHeight) - kRiseStop;
    if (work.number(kSlidesY2) > rest) {
        work.subtract(kSlidesY2, kRisePerSecond * frame_delta);
        if (work.number(kSlidesY2) < rest) work.set(kSlidesY2, rest);
    }
    update_preview(frames);
    const double y = work.number(kMenuY);
    // Only a value of exactly 10 or -10 counts as a press; other values leave the selection alone.
    if (y == kPressed || y == -kPressed) {
        work.add(kSelection, sign_of(y));
        play_title_sound(frames, kMoveSound);
        // The selection wraps at both ends: with 4 rows, -1 becomes 3 and 4 becomes 0.
        if (work.number(kSelection) == -1) work.set(kSelection, work.number(kSlides) - 1);
        if (work.number(kSelection) == work.number(kSlides)) work.set(kSelection, 0);
    }
    const double page = work.number(kMenu2);
    if (work.number(kConfirm) == kPressed) {
        // An insert leaves a present key as it is, so when confirm and cancel arrive in the same
        // tick the confirm's 1 stands.
        work.insert(kApplied, 1);
        play_title_sound(frames, kConfirmSound);
        each_instance(frames, kScreenPictureList, [&](Sprite& p) {
            if (middle_piece(p) && value(p, kScreenPictureRow) == work.number(kSelection)) {
                set_value(p, kScreenPictureShot, 1);
            }
        });
    }
    // These pages ignore the deny button. The demo page can still be left, but by Escape, which is
    // handled separately below.
    const bool no_cancel = page == kTitlePageMain || page == kTitlePageDemo || page == kTitlePageGameOver;
    if (work.number(kDeny) == kPressed && !no_cancel) {
        work.insert(kApplied, -1);
        play_title_sound(frames, kCancelSound);
    }
    if (is_key_pressed(SDLK_ESCAPE) && page == kTitlePageDemo) {
        work.insert(kApplied, -1);
        play_title_sound(frames, kCancelSound);
    }
}

void update_title_menu_banner(Frames& frames) {
    using namespace slide_page_cpp;
    const Store work = working(frames);
    const bool shown = work.number(kMenu2) == kTitlePageModes && work.number(kSelection) == kChallengeRow;
    const double step = kBannerPerSecond * frame_delta;
    each_instance(frames, kTextList, [&](Sprite& banner) {
        if (value(banner, kTextId) != kBannerTag) return;
        // Read once before either move. At 60 ticks a second a step is 40, so a banner at -600
        // reaches 0 after 15 ticks, and the next step passes 32 and snaps to 64. Going out there
        // is no snap: it stops at the first position at or below -600, here -616.
        const double x = value(banner, kTextViewX);
        if (shown && x < kBannerShown) {
            set_value(banner, kTextViewX, x + step);
            if (x + step > kBannerSnap) set_value(banner, kTextViewX, kBannerShown);
        }
        if (!shown && x > kBannerHidden) set_value(banner, kTextViewX, x - step);
    });
}
