// The cutscene bars that slide over the top and bottom edges of the view
// during a scene, and the skip prompt: a first press of the menu input
// shows it, a second press while it shows asks the pause menu to skip, and
// the skip itself closes the scene's texts and clears its objects.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"

namespace scene_bars_cpp {

constexpr double kBarTop = 0;
constexpr double kBarBottom = 1;
constexpr double kBarHeight = 64;
constexpr float kBarWidth = 1280;
constexpr int kBarFrame = 34;
// The bars keep this height from their creation until update_letterbox_bars first places them from
// the anchor.
constexpr double kBarCreatedY = -128;
constexpr double kBarIn = 48;        // pixels of each edge a bar covers
constexpr double kBarSpeed = 160;    // pixels per second
// Offset of the bottom bar from the anchor while it is fully out; fully in, it stands at 784 - 48
// = 736.
constexpr double kBottomBarAt = 784;

constexpr double kPressLimit = 10;     // a hold counter below this is a press
// Must not be below kPressLimit: a hold counter set to this value fails the press test, so a hold
// that goes on counting up is not taken for a new press in the next tick.
constexpr double kPressUsed = 10;
constexpr double kPressFarPast = 520;  // the held input counts no more
constexpr double kSlideTarget = 150;
constexpr double kShownTicks = 300;
constexpr double kSkipping = 1;
constexpr double kRemoving = 2;
constexpr double kSceneSkipMark = 99998;
constexpr double kSceneEnd = 99999;
constexpr double kPauseSkipRequest = 99;
// The scene's effects that go with a skip, by "type".
constexpr double kSkippedEffectTypes[] = {-11, 3, 5};

bool is_bar(const FrameObject& item) { return value(item, kHudItemKind) == kHudKindSceneBar; }
bool is_prompt(const FrameObject& item) { return value(item, kHudItemKind) == kHudKindSkipPrompt; }

// An item is tested as the walk reaches it, right before fn runs on it, so fn may change the very
// field that keep reads.
template <typename Keep, typename Fn>
void each_item(Frames& frames, Keep keep, Fn&& fn) {
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (keep(item)) fn(item);
    });
}

}  // namespace scene_bars_cpp

// Makes a new pair at each call without looking for an existing one. The two bars differ in their
// side, which later selects the position formula, and in the sign of their height, 64 for the top
// and -64 for the bottom.
void create_letterbox_bars(Frames& frames) {
    using namespace scene_bars_cpp;
    for (double side : {kBarTop, kBarBottom}) {
        Sprite& bar = spawn_at(frames, create_object_220, 0, kBarCreatedY, kLayerTop);
        set_value(bar, kHudItemKind, kHudKindSceneBar);
        bar.set_animation("Menu");
        bar.force_frame(kBarFrame);
        set_width(bar, kBarWidth);
        set_value(bar, kSceneBarSide, side);
        set_height(bar, static_cast<float>(side == kBarTop ? kBarHeight : -kBarHeight));
    }
}

// Positions are set first, from the amount the previous update stored, so a change made to the
// amount below shows one tick later. Outside a scene the amount falls to 0; in a scene it rises to
// 48, which takes 48 / 160 = 0.3 seconds either way.
void update_letterbox_bars(Frames& frames) {
    using namespace scene_bars_cpp;
    const Sprite& anchor = reference_object(frames);
    each_item(frames, is_bar, [&](Sprite& bar) {
        const double in = value(bar, kSceneBarIn);
        // With 0 in, the bars stand at the anchor's y - 64 and y + 784; with 48 in, at y - 16 and
        // y + 736.
        const double y = value(bar, kSceneBarSide) == kBarTop ? anchor.exact_y - kBarHeight + in
                                                              : anchor.exact_y + kBottomBarAt - in;
        bar.set_position(bar.exact_x, y);
    });
    const bool scene = player_in_cutscene(frames);
    if (!scene) {
        each_item(frames, is_bar, [](Sprite& bar) {
            if (value(bar, kSceneBarIn) > 0) add_value(bar, kSceneBarIn, -kBarSpeed * frame_delta);
            if (value(bar, kSceneBarIn) < 0) set_value(bar, kSceneBarIn, 0);
        });
    }
    // One bar marked as held out is enough to stop both from sliding in. It does not send back
    // bars that are already in, since the retreat above runs only outside a scene.
    const bool held_out =
        first_instance_where(frames, kHudItemList,
                             [](const FrameObject& b) { return is_bar(b) && value(b, kSceneBarHeldOut) == 1; }) != nullptr;
    set_global(frames, kGlobalCounter, scene && !held_out ? 1 : 0);
    if (global(frames, kGlobalCounter) != 1) return;
    each_item(frames, is_bar, [&](Sprite& bar) {
        if (value(bar, kSceneBarIn) < kBarIn) {
            add_value(bar, kSceneBarIn, kBarSpeed * frame_delta);
            // On room entry the bar skips the slide and is at its full 48 at once, so a scene that
            // starts with the room opens with its bars in place from the next positioning on.
            if (room_entry(frames)) {
                set_value(bar, kSceneBarIn, kBarIn);
                bar.move_to_front();
            }
        }
        if (value(bar, kSceneBarIn) > kBarIn) set_value(bar, kSceneBarIn, kBarIn);
    });
}

// The listed types go whatever their kEffectsDontDestroy says; the second pass takes the other
// effects made by the cutscene and does respect that mark.
void clear_scene_for_skip(Frames& frames) {
    using namespace scene_bars_cpp;
    for (double type : kSkippedEffectTypes) {
        select_each_where(frames, kEffectsList, value_equals(kEffectsType, type), [](Sprite& e) { e.destroy(); });
    }
    select_each_where(
        frames, kEffectsList,
        [](const FrameObject& e) { return value(e, kEffectsCutsceneMade) == 1 && value(e, kEffectsDontDestroy) == 0; },
        [](Sprite& e) { e.destroy(); });
    select_each_where(frames, kRandomsList, value_equals(kRandomsCutsceneMade, 1), [](Sprite& r) { r.destroy(); });
    each_instance(frames, kRobinList, [](Sprite& robin) {
        // A robin in any other animation is left as it is.
        if (!robin.is_animation("Walk")) return;
        robin.set_animation("Running");
        robin.restart_animation();
    });
}

// The order of the steps carries a press through the ticks. A first press shows a parked prompt
// and is used up; a second one reaches the last steps and stores the request; the block in the
// middle answers the request in a later call and marks the prompt, which the call after that
// destroys.
void update_skip_prompt(Frames& frames) {
    using namespace scene_bars_cpp;
    Sprite& helper = input_helper(frames);
    const Store work = working(frames);
    set_global(frames, kGlobalScratch7, 0);
    const double held = value(helper, kInputHelperMenuHeld);
    if (held > 0 && held < kPressLimit) {
        set_global(frames, kGlobalScratch7, 1);
        set_value(helper, kInputHelperMenuHeld, kPressUsed);
    }
    auto parked = [](const FrameObject& p) { return is_prompt(p) && value(p, kSkipPromptShown) == 0; };
    if (global(frames, kGlobalScratch7) == 1 && first_instance_where(frames, kHudItemList, parked) != nullptr) {
        each_item(frames, parked, [](Sprite& p) { set_value(p, kSkipPromptShown, 1); });
        // Without this reset the prompt, which now counts as showing, would take the same press as
        // the second one and ask for the skip at once.
        set_global(frames, kGlobalScratch7, 0);
        call_play_sound_all_object220(frames, 125, 1.5, 0, -6);
    }
    each_item(frames, is_prompt, [](Sprite& p) {
        if (value(p, kSkipPromptTicks) < kShownTicks && value(p, kSkipPromptShown) == 1) {
            // At 60 ticks a second this covers a sixth of the remaining way: 0, 25, about 45.8 and
            // so on towards 150.
            add_value(p, kSkipPromptSlide, (kSlideTarget - value(p, kSkipPromptSlide)) * frame_delta * 10);
        }
    });
    each_item(frames, parked, [&](Sprite& p) {
        set_value(p, kHudItemViewWidth, p.get_scaled_width() + global(frames, kGlobalViewWidth));
        if (value(p, kSkipPromptSlide) > 0) add_value(p, kSkipPromptSlide, -value(p, kSkipPromptSlide) * frame_delta * 10);
    });
    if (!player_in_cutscene(frames)) each_item(frames, is_prompt, [](Sprite& p) { p.destroy(); });
    each_item(frames, is_prompt, [](Sprite& p) {
        if (value(p, kHudItemConfirmed) != kSkipping) return;
        set_value(p, kHudItemConfirmed, kRemoving);
        p.destroy();
    });
    if (work.has(kSkipRequest)) {
        each_item(frames, is_prompt, [](Sprite& p) { set_value(p, kHudItemConfirmed, kSkipping); });
        set_global(frames, kGlobalSlowMotion, 0);
        work.set(kSkipMark, kSceneSkipMark);
        work.set(kCutscene, kSceneEnd);
        work.insert(kStopText, 1);
        work.remove(kSkipRequest);
        // Sets the count to 1; close_all_texts removes the entry once its number has reached 6.
        work.set(kStopText, 1);
        set_value(helper, kInputHelperMenuHeld, kPressUsed);
        clear_scene_for_skip(frames);
    }
    // A prompt marked by the request block no longer matches, so further presses cannot ask for
    // the skip again.
    auto showing = [](const FrameObject& p) {
        return is_prompt(p) && value(p, kSkipPromptShown) == 1 && value(p, kHudItemConfirmed) == 0;
    };
    each_item(frames, showing, [&](Sprite& p) {
        add_value(p, kSkipPromptTicks, sixtieths());
        if (global(frames, kGlobalScratch7) == 1) {
            set_value(p, kSkipPromptTicks, 0);
            set_value(helper, kInputHelperMenuHeld, kPressFarPast);
        }
    });
    // The request is stored after the block that reads it, so it is answered in a later call and
    // not in this tick.
    if (global(frames, kGlobalScratch7) == 1 && first_instance_where(frames, kHudItemList, showing) != nullptr) {
        work.insert(kSkipRequest, 1);
        work.insert(kSkipScene, 1);
        work.insert(kNewPause, kPauseSkipRequest);
        work.insert(kTransitionType, 0);
        call_play_sound_all_object220(frames, 126, 0.75, 0, -3);
    }
    // After 300 ticks, five seconds, without a second press the prompt is parked again: it slides
    // back, and the next press shows it anew instead of skipping.
    each_item(frames, is_prompt, [](Sprite& p) {
        if (value(p, kSkipPromptShown) == 1 && value(p, kSkipPromptTicks) >= kShownTicks) {
            set_value(p, kSkipPromptShown, 0);
            set_value(p, kSkipPromptTicks, 0);
        }
    });
}
