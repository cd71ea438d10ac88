// The credits: a table of rows written on the ending's first tick, each row
// a height to roll before the next one and a text line of the dialogue
// table, a picture, or neither (a gap). The roll places one row a tick once
// it has rolled past the rows before, 192 pixels under the view, and the
// text code and the view pieces carry them up from there.
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object265.h"
#include "game/definitions/values/object266.h"
#include "game/definitions/values/object75.h"
#include "game/definitions/values/object88.h"
#include "game/events/epilogue/ending.h"
#include "game/events/level/call_thunks.h"

namespace credits_roll_cpp {

using namespace ending;

// Pixels a second, since roll_credits multiplies the speed by frame_delta.
constexpr double kLongListSpeed = 83;
// Credit rows stand this far right of the view's left edge (plus the row's
// own offset) and start this far under its bottom edge.
constexpr double kRowLeft = 158;
constexpr double kRowBelow = 192;
constexpr double kCreditTyping = 300;  // a credit text's typing skip
constexpr double kBackdropScrollRate = 5;
constexpr double kBackdropWrap = 1024;
// The seeds: one falls whenever the clock (sixtieths) reaches the mark,
// which then moves on by 50 to 299.
constexpr double kSeedMark = 50;
constexpr int kSeedGap = 250;
constexpr double kSeedsAbove = 70;
constexpr double kSceneWithoutScatter = 5;
// The end of the credits: the black cover is opaque after 2 s, lifts after
// 2.5 s, and the finale starts then, once.
constexpr double kCoverRate = 50;  // percent a second
constexpr double kCoverOpaque = 2;
constexpr double kFinaleStart = 2.5;
// Also the value finish_credits parks its clock at, which closes the window that starts the
// finale.
constexpr double kCoverDone = 10;
constexpr double kCoverFadeOut = 50;

// A text or frame of 0 means none, so a row with both at 0 is a gap. The height is the roll that
// must pass after this row before the next is placed, not the size of what it shows.
struct CreditRow {
    double height;
    double text = 0;
    double x = 0;
    double frame = 0;
};

// The rows, top to bottom. Global value 3 counts the members of the
// numbered blocks, as it always has (it ends at 9).
std::vector<CreditRow> credit_rows(Frames& frames, bool long_list, bool fitzroy_fought) {
    std::vector<CreditRow> rows;
    const auto text = [&](double h, double t, double x = 0) { rows.push_back({h, t, x, 0}); };
    const auto picture = [&](double h, double x, double f) { rows.push_back({h, 0, x, f}); };
    const auto gap = [&](double h) { rows.push_back({h}); };
    const auto count = [&](int n) { set_global(frames, kGlobalScratch3, n); };

    // Each pass writes two consecutive lines and a gap: 4034 and 4035, then 4036 and 4037, then
    // 4038 and 4039.
    for (double first : {4034.0, 4036.0, 4038.0}) {
        text(38, first);
        text(30, first + 1);
        gap(128);
    }
    text(38, 4144);
    text(30, 4200);
    gap(128);
    for (double t : {4042.0, 4201.0, 4183.0, 4194.0}) text(t == 4042 ? 38 : 30, t);
    for (double t = 4184; t <= 4193; ++t) text(30, t);
    text(30, 4222);
    gap(128);
    text(38, 4043);
    text(30, 4199);
    text(30, 4195);
    gap(128);
    if (long_list) {
        text(48, 4202);
        text(30, 4203);
        text(30, 4212);
        // Pairs a line of one run with a line of another, 30 pixels of gap between them: 4213 with
        // 4204 first, 4216 with 4207 last.
        for (int i = 0; i <= 3; ++i) {
            text(30, 4213 + i);
            gap(30);
            text(30, 4204 + i);
        }
        text(30, 4217);
        gap(38);
        text(48, 4208);
        text(30, 4209);
        text(30, 4218);
        gap(30);
        text(30, 4210);
        text(30, 4219);
        gap(30);
        text(30, 4211);
        text(30, 4220);
        text(30, 4221);
        gap(30);
        gap(128);
    }
    text(140, 4044);
    for (int n = 1; n <= 56; ++n) {
        count(n);
        // The line ids run on except at 31: n = 1 to 30 gives 4045 to 4074, 31 takes 4132 from
        // outside the run, and 32 to 56 resumes with 4075 to 4099. The picture frame is simply n.
        text(30, n < 31 ? 4044 + n : (n == 31 ? 4132 : 4043 + n), 100);
        picture(130, 16, n);
    }
    if (fitzroy_fought) {
        text(30, 4100, 100);
        picture(130, 16, 57);
    } else {
        // As high as the text and picture it replaces (30 + 130), so the rows below keep their
        // distance either way. Frame 57 is just left out; the next block starts at 58 in both
        // cases.
        gap(160);
    }
    gap(64);
    text(140, 4130);
    for (int n = 1; n <= 28; ++n) {
        count(n);
        text(30, 4101 + n, 100);
        picture(130, 16, 57 + n);
    }
    gap(30);
    for (int n = 1; n <= 8; ++n) {
        count(n);
        text(30, 4132 + n, 100);
        picture(160, 8, 85 + n);
    }
    count(9);
    gap(30);
    picture(160, 8, 94);
    gap(200);
    text(90, 4142);
    text(30, 4143);
    return rows;
}

// Advances kCreditPlace before reading the row, so between calls it holds the row placed last. The
// text and the picture are independent tests; a gap spawns nothing and only costs its height.
void place_credit_row(Frames& frames) {
    const Store w = working(frames);
    w.add(kCreditPlace, 1);
    const int r = double_to_int(w.number(kCreditPlace));
    const Array* credits = first_array(frames, kCreditsList);
    const Sprite& view = camera(frames);
    // The view's exact position is its centre, so half the play size leads to its left and bottom
    // edges.
    const double left = view.exact_x - global(frames, kGlobalPlayWidth) * 0.5;
    const double bottom = view.exact_y + global(frames, kGlobalPlayHeight) * 0.5;
    const double x = left + kRowLeft;
    const double y = bottom + kRowBelow;
    const double offset = array_cell(credits, 3, r).get_number();
    if (array_cell(credits, 2, r).get_number() > 0) {
        Sprite& text = spawn_at(frames, create_object_88, x, y, kLayerHud);
        // The row's own offset goes only into the view coordinates. Those are also what
        // roll_credits moves, so the spawn position is just a start.
        set_value(text, kTextViewX, kRowLeft + offset);
        set_value(text, kTextViewY, global(frames, kGlobalPlayHeight) + kRowBelow);
        // Gives each row its own negative id, row 1 being -10000 and row 2 -10001.
        // clear_credit_rows later picks the credit texts out by comparing ids with kCreditTextIds.
        set_value(text, kTextId, -w.number(kCreditPlace) - 9999);
        set_value(text, kTextLineId, array_cell(credits, 2, r).get_number());
        set_value(text, kTextSkip, kCreditTyping);
    }
    const double frame = array_cell(credits, 4, r).get_number();
    if (frame > 0) {
        Sprite& picture = spawn_at(frames, create_object_256, x, y, kLayerHud);
        picture.force_frame(double_to_int(frame));
        set_value(picture, kViewPieceX, kRowLeft + offset);
        set_value(picture, kViewPieceY, global(frames, kGlobalPlayHeight) + kRowBelow);
    }
    // Takes the height off instead of resetting the roll, so what went past 0 is kept and the
    // error does not add up. A roll of 0.4 and a height of 38 leave -37.6, and the next row comes
    // after 37.6 more pixels.
    w.subtract(kCreditRoll, array_cell(credits, 1, r).get_number());
}

void wrap_credits_backdrop(Frames& frames) {
    each_instance<PatternBackdrop>(frames, kCreditsBackdropList, [](PatternBackdrop& backdrop) {
        if (!shown(backdrop)) {
            backdrop.set_visible(true);
            backdrop.move_to_front();
        }
        // Subtracts the period so the fraction survives: 1024.05 becomes 0.05 and the pattern
        // moves on without a jump.
        if (value(backdrop, kCreditsBackdropScroll) >= kBackdropWrap) {
            add_value(backdrop, kCreditsBackdropScroll, -kBackdropWrap);
        }
    });
}

// Moves the seeds that already exist to random spots 640 to 1279 right of the reference object and
// 0 to 719 below it. Other effects in the same list are passed over by type.
void scatter_credit_seeds(Frames& frames) {
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kEffectsList, [&](Sprite& seed) {
        if (value(seed, kEffectsType) != kSwayingBombEffect) return;
        const double y = ref.exact_y + random(720);
        const double x = ref.exact_x + 640 + random(640);
        seed.set_position(x, y);
    });
}

void fade_credits_end_cover(Frames& frames, double t) {
    each_cutscene_effect(frames, kCutsceneCreditsEndCover, [&](Sprite& cover) {
        // 1 s gives 50 percent and 2 s gives 100; from then until 2.5 s the cover is left as it
        // is.
        if (t <= kCoverOpaque) set_opacity_percent(cover, t * kCoverRate);
        if (t > kFinaleStart && t < kCoverDone) set_value(cover, kEffectsSubOpacity, kCoverFadeOut);
    });
}

// Texts are asked to advance, while the pieces of the two kinds are destroyed outright.
void clear_credit_rows(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextId) <= kCreditTextIds) set_value(text, kTextAdvanceRequest, 1);
    });
    for (double kind : {kViewPieceCredit, kViewPieceEndingBanner}) {
        each_instance(frames, kViewPieceList, [kind](Sprite& piece) {
            if (value(piece, kViewPieceKind) == kind) piece.destroy();
        });
    }
    hide_scene_overlays(frames);
}

}  // namespace credits_roll_cpp

void build_credit_rows(Frames& frames) {
    using namespace credits_roll_cpp;
    // Any other value of the global leaves kCreditSpeed as it was set before.
    if (global(frames, kGlobalLongCredits) == 1) working(frames).set(kCreditSpeed, kLongListSpeed);
    destroy_cutscene_effects(frames, kCutsceneCreditsLeftover);
    // The scene order: after the scene in row n of the order comes the
    // scene that row names.
    constexpr double kSceneOrder[] = {5, 6, 13, 12, 14, 3, 11, 7, 8, 9, 10, 15, 16, 4};
    Array* credits = first_array(frames, kCreditsList);
    int row = 0;
    // The row is incremented before use, so the order fills rows 1 to 14: row 1 gets 5 and row 14
    // gets 4. It shares the array with the credit rows, in a column of its own.
    for (double next : kSceneOrder) set_array_cell(credits, kSceneOrderColumn, ++row, next);
    const bool long_list = global(frames, kGlobalLongCredits) == 1;
    for (const CreditRow& r : credit_rows(frames, long_list, progress(frames).has(kFitzroyFight))) {
        call_store_credit_row(frames, r.height, r.text, r.x, r.frame, 0, 0);
    }
}

// One step moves the texts, the credit pieces and kCreditRoll alike. That is what makes the row
// heights come out as distances on the screen; scaling one of the three alone would pull rows
// apart or together.
void roll_credits(Frames& frames) {
    using namespace credits_roll_cpp;
    const Store w = working(frames);
    const double step = w.number(kCreditSpeed) * frame_delta;
    // Moves each text in the list, not only the credit rows, whereas the pieces further down are
    // filtered by kind.
    each_instance(frames, kTextList, [&](Sprite& text) { add_value(text, kTextViewY, -step); });
    w.add(kCreditRoll, step);
    each_instance<PatternBackdrop>(frames, kCreditsBackdropList, [](PatternBackdrop& backdrop) {
        backdrop.set_pattern_offset(-160, static_cast<float>(value(backdrop, kCreditsBackdropScroll)));
        add_value(backdrop, kCreditsBackdropScroll, kBackdropScrollRate * frame_delta);
    });
    wrap_credits_backdrop(frames);
    each_instance(frames, kViewPieceList, [&](Sprite& piece) {
        if (value(piece, kViewPieceKind) == kViewPieceCredit) add_value(piece, kViewPieceY, -step);
    });
    // Comes after the moves, so a row placed now keeps its start position until the next tick.
    if (w.number(kCreditRoll) >= 0) place_credit_row(frames);
}

void spawn_credit_seeds(Frames& frames) {
    using namespace credits_roll_cpp;
    const Store w = working(frames);
    const Sprite& ref = reference_object(frames);
    if (w.number(kCreditSeedClock) >= kSeedMark) {
        Sprite& seed = spawn_at(frames, create_Effects, ref.exact_x + 640 + random(640), ref.exact_y - kSeedsAbove,
                                kLayerFront);
        set_value(seed, kEffectsType, kSwayingBombEffect);
        set_value(seed, kEffectsVariable8, 1);
        // From 50, taking off 50 to 299 leaves 0 to -249, so the next seed needs 50 to 299 more on
        // the clock.
        w.subtract(kCreditSeedClock, random(kSeedGap) + kSeedMark);
    }
    if (w.number(kCreditSeedScatter) == 1) {
        // The request is cleared even in the scene that skips the scatter, so it does not carry
        // over into a later one.
        w.set(kCreditSeedScatter, 0);
        if (w.number(kEndPart) != kSceneWithoutScatter) scatter_credit_seeds(frames);
    }
}

void finish_credits(Frames& frames) {
    using namespace credits_roll_cpp;
    const Store w = working(frames);
    // A clock of exactly 0 marks the first call, the one that spawns the cover. The addition below
    // must follow this test, or the cover would not be made.
    if (w.number(kCreditEnd) == 0) {
        const Sprite& ref = reference_object(frames);
        call_spawn_effects(frames, kHudLayerName, ref.exact_x, ref.exact_y,
                           "AnimFrame,23,Filter,0,#Cutscene,562,Width,1280,Height,720,Opacity,0");
    }
    w.add(kCreditEnd, frame_delta);
    const double t = w.number(kCreditEnd);
    fade_credits_end_cover(frames, t);
    if (t > kFinaleStart && t < kCoverDone) {
        w.set(kEndPart, kFinalePart);
        // Later calls find the clock past 10, so the finale is not started again. The fade above
        // has already run with the old time, which is how the cover got its fade-out in this same
        // tick.
        w.set(kCreditEnd, kCoverDone);
        each_instance<PatternBackdrop>(frames, kCreditsBackdropList, [](PatternBackdrop& b) { b.destroy(); });
        restart_scene_clock(frames);
        clear_credit_rows(frames);
    }
}
