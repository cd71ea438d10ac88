// The screen transition ("newpause" 99): a black cover closes over the view
// before a change the player must not see, either three spinning wedges
// that close in (kind 0) or a fading rectangle (kind 1). Once covered, the
// menu state ends and "transitioned" tells the waiting code to make its
// change; the release lets the cover open again. One body for both frames:
// each passes its layer, its wedge size and what it resumes once covered.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"

namespace screen_transition_cpp {

// Each tick update_transition advances a clock kept in the working store and calls
// run_transition_cover until the view is covered. With the clock at 0 the pieces are built hidden;
// on later ticks the same function moves or fades them, then finish_iris or finish_fade checks
// whether the time is up. No pointer to a piece is kept: every pass finds them again by their
// cutscene mark. The store keys and these marks carry the state from tick to tick, until
// release_transition removes the keys.
constexpr double kIris = 0;
constexpr double kFade = 1;
constexpr int kWedges = 3;
constexpr double kFirstWedgeAngle = 90;
constexpr double kWedgeAngleStep = 120;
// The distance reaches 0 at 25 but the iris ends only at 28, so in between the formula runs below
// zero: at 26 it gives (1 - 26 / 25) * 1470 = -58.8. finish_iris puts it back to 0.
constexpr double kWedgeClosesAt = 25;  // ticks
constexpr double kWedgeStartDistance = 1470;
constexpr double kIrisDoneAt = 28;
constexpr double kFadeDoneAt = 15;
constexpr const char* kWedgeAnimation = "Default3";
constexpr int kWedgeFrame = 38;
constexpr int kRectangleFrame = 23;
constexpr double kMenuClosed = -1;

// This range relies on the order of the marks: the rectangle's must lie below the wedges', and no
// unrelated effect may use a mark in between, because make_transition_pieces destroys whatever is
// accepted here.
bool is_piece(const Sprite& e) { return in_range(value(e, kEffectsCutscene), kCutsceneViewOverlay, kCutsceneOrbitHigh); }
bool is_wedge(const Sprite& e) { return in_range(value(e, kEffectsCutscene), kCutsceneOrbitLow, kCutsceneOrbitHigh); }
bool is_rectangle(const Sprite& e) { return value(e, kEffectsCutscene) == kCutsceneViewOverlay; }

template <typename Keep, typename Fn>
void each_piece(Frames& frames, Keep&& keep, Fn&& fn) {
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        // Skipping destroyed pieces keeps a cover just cleared by make_transition_pieces from
        // being worked on together with its replacement.
        if (keep(e) && !is_destroyed(e)) fn(e);
    });
}

// A black piece at the reference object, hidden, kept across the room
// change that it hides.
Sprite& add_piece(Frames& frames, const TransitionFrame& frame, double mark, double type) {
    const Sprite& ref = reference_object(frames);
    Sprite& piece = spawn_at(frames, create_Effects, ref.exact_x, ref.exact_y, frame.layer);
    set_value(piece, kEffectsType, type);
    set_value(piece, kEffectsCutscene, mark);
    set_value(piece, kEffectsDontDestroy, 1);
    piece.blend_color.set(0, 0, 0, piece.blend_color.a);
    // A new wedge has no distance yet and a new rectangle no opacity. Both are set on the first
    // tick with the clock above 0, which also shows the piece.
    piece.set_visible(false);
    return piece;
}

// One wedge while the clock is at its start, numbered by global value 0.
void add_iris_wedge(Frames& frames, const TransitionFrame& frame) {
    if (working(frames).number(kTransition1) != 0) return;
    const double k = global(frames, kGlobalCounter);
    // The counter gives k = 0, 1, 2, hence the marks High, High - 1, High - 2 and the angles 90,
    // 210, 330. The lowest of these marks must not fall below kCutsceneOrbitLow, or is_wedge would
    // miss that wedge.
    Sprite& wedge = add_piece(frames, frame, kCutsceneOrbitHigh - k, kEffectOrbit);
    wedge.set_animation(kWedgeAnimation);
    wedge.force_frame(kWedgeFrame);
    const double angle = kFirstWedgeAngle + kWedgeAngleStep * k;
    wedge.set_angle(static_cast<float>(angle));
    set_value(wedge, kEffectsVariable6, angle);
    wedge.set_width(static_cast<float>(frame.wedge_width * global(frames, kGlobalPlayWidth)));
    // This reads back the width set just above, so the two calls must keep their order.
    wedge.set_height(wedge.get_scaled_width());
    add_global(frames, kGlobalCounter, 1);
}

// The pieces of an earlier cover go first.
void make_transition_pieces(Frames& frames, const TransitionFrame& frame) {
    each_piece(frames, is_piece, [](Sprite& piece) { piece.destroy(); });
    const Store work = working(frames);
    if (work.number(kTransitionType) == kIris) {
        for (int k = 0; k < kWedges; ++k) add_iris_wedge(frames, frame);
    }
    if (work.number(kTransitionType) == kFade) {
        Sprite& rectangle = add_piece(frames, frame, kCutsceneViewOverlay, kEffectViewOverlay);
        rectangle.force_frame(kRectangleFrame);
        rectangle.set_width(static_cast<float>(global(frames, kGlobalPlayWidth)));
        rectangle.set_height(static_cast<float>(global(frames, kGlobalPlayHeight)));
        work.remove(kSkipScene);
        add_global(frames, kGlobalCounter, 1);
    }
}

// Setting kTransition2 to 1 is what stops run_transition_cover; without it the restarted clock
// would play the closing again. kTransitioned is stored with the value 0, so the key's presence is
// the signal.
void cover(Frames& frames) {
    const Store work = working(frames);
    work.insert(kTransitioned, 0);
    work.set(kTransition1, 0);
    work.set(kTransition2, 1);
}

void finish_iris(Frames& frames, const TransitionFrame& frame) {
    const Store work = working(frames);
    if (work.number(kTransition1) < kIrisDoneAt) return;
    each_piece(frames, is_wedge, [](Sprite& wedge) {
        set_value(wedge, kEffectsVariable3, 0);
        wedge.blend_color.a = 255;
    });
    cover(frames);
    set_global(frames, kGlobalPause, kMenuClosed);
    // With a skip request pending, the iris only drops kNewPause: the frame's covered routine is
    // not called and the load request stays as it is.
    if (!work.has(kSkipRequest)) {
        work.remove(kSkipScene);
        if (frame.covered != nullptr) frame.covered(frames);
        set_value(level_controller(frames), kLevelControllerLoadRequest, 0);
    } else {
        work.remove(kNewPause);
    }
}

void finish_fade(Frames& frames, const TransitionFrame& frame) {
    if (working(frames).number(kTransition1) < kFadeDoneAt) return;
    each_piece(frames, is_rectangle, [](Sprite& rectangle) {
        set_value(rectangle, kEffectsVariable3, 0);
        rectangle.blend_color.a = 255;
    });
    cover(frames);
    // Unlike the iris, the fade does not look at kSkipRequest, so it clears the load request and
    // resumes the frame in either case.
    set_value(level_controller(frames), kLevelControllerLoadRequest, 0);
    set_global(frames, kGlobalPause, kMenuClosed);
    if (frame.covered != nullptr) frame.covered(frames);
}

void run_transition_cover(Frames& frames, const TransitionFrame& frame) {
    const Store work = working(frames);
    const double clock = work.number(kTransition1);
    if (clock == 0) {
        // The wedges number themselves by this counter, so it has to be 0 before they are made.
        set_global(frames, kGlobalCounter, 0);
        make_transition_pieces(frames, frame);
    }
    if (work.number(kTransitionType) == kIris && clock > 0) {
        each_piece(frames, is_wedge, [&](Sprite& wedge) {
            // At clock 10 the wedge stands at (1 - 10 / 25) * 1470 = 882.
            set_value(wedge, kEffectsVariable3, (1 - clock / kWedgeClosesAt) * kWedgeStartDistance);
            wedge.set_visible(true);
            wedge.move_to_front();
        });
        finish_iris(frames, frame);
    }
    if (work.number(kTransitionType) == kFade && clock > 0) {
        each_piece(frames, is_rectangle, [&](Sprite& rectangle) {
            // Clock 7.5 gives 50 percent. The tick that passes 15 can ask for more than 100, after
            // which finish_fade fixes alpha at 255.
            rectangle.blend_color.set_opacity_percent(static_cast<float>(clock / kFadeDoneAt * 100));
            rectangle.set_visible(true);
            rectangle.move_to_front();
        });
        finish_fade(frames, frame);
    }
}

// Frame "Level" lets its player and character groups run again once covered.
void resume_level_groups(Frames& frames) { set_flag(frames, LevelFlag::kGameplay, true); }

// Frame "START" has nothing to resume, hence the null that both finish functions test for. Its
// wedges are one play width wide, those of "Level" two.
constexpr TransitionFrame kStartTransition{kStartLayerTop, 1, nullptr};
constexpr TransitionFrame kLevelTransition{kLayerTop, 2, resume_level_groups};

}  // namespace screen_transition_cpp

void update_transition(Frames& frames, const TransitionFrame& frame) {
    using namespace screen_transition_cpp;
    const Store work = working(frames);
    if (!work.has(kTransition1)) {
        work.insert(kTransition1, 0);
        work.insert(kTransition2, 0);
    }
    if (work.number(kTransition2) == 0) run_transition_cover(frames, frame);
    // Advancing last lets the pieces be built at exactly 0 and shown a tick later. After cover()
    // the clock goes on from 0 and so measures the time since the view was covered; a negative
    // clock stands still.
    if (work.number(kTransition1) >= 0) work.add(kTransition1, sixtieths());
}

void update_transition(Frames& frames) { update_transition(frames, screen_transition_cpp::kStartTransition); }
void update_transition_level(Frames& frames) { update_transition(frames, screen_transition_cpp::kLevelTransition); }

void release_transition(Frames& frames) {
    using namespace screen_transition_cpp;
    // With kTransition1 gone, the next update_transition starts a new cover. The type goes too, so
    // it has to be chosen again. The pieces are not destroyed here, only unprotected and marked
    // through kEffectsVariable4.
    for (StoreKey key : {kTransitioned, kTransition1, kTransition2, kTransitionType}) working(frames).remove(key);
    each_piece(frames, is_piece, [](Sprite& piece) {
        set_value(piece, kEffectsDontDestroy, 0);
        set_value(piece, kEffectsVariable4, 1);
    });
}
