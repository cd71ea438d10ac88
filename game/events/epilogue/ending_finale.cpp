// The finale: the title card over a fixed view, a button to end it, the
// fade to black and the hand-over to the results screen. Its clock runs at
// 0.8 of the tick and stands still from 15 to 20 s until a button moves it
// on; the ending's fast-forward is off for good from 2 s.
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object236.h"
#include "game/events/epilogue/ending.h"
#include "game/events/level/call_thunks.h"

namespace ending_finale_cpp {

using namespace ending;

constexpr double kClockRate = 0.8;
constexpr double kFastForwardEnds = 2;
constexpr double kCardShown = 3.5;
constexpr double kCardFadeFrom = 5;  // transparent until 5 s, opaque from 6 s
constexpr double kCardHeld = 15;
constexpr double kSkipFrom = 6.5;
constexpr double kSkipTo = 20;
constexpr double kCoverRate = 50;  // percent a second: opaque at 22 s
constexpr double kHandOver = 22.5;
constexpr int kSkyFrame = 7;

void fade_in_finale_card(Frames& frames, double clock) {
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kHudItemList, [&](Sprite& card) {
        if (value(card, kHudItemKind) != kHudKindEndingCard) return;
        card.set_position(ref.exact_x + 640, ref.exact_y + 360);
        if (clock >= kCardShown && clock < kCardHeld) {
            card.set_visible(true);
            set_opacity_percent(card, (clock - kCardFadeFrom) * 100);
        }
    });
}

void skip_ending_finale(Frames& frames) {
    const Store w = working(frames);
    if (any_button_held(frames, true)) w.set(kEndTime1, kSkipTo);
    if (w.number(kEndTime1) == kSkipTo) {
        const Sprite& ref = reference_object(frames);
        call_spawn_effects(frames, kTopLayerName, ref.exact_x + 640, ref.exact_y,
                           "AnimFrame,23,Filter,0,#Cutscene,562,Width,1280,Height,720,Opacity,0");
    }
}

}  // namespace ending_finale_cpp

void run_ending_finale(Frames& frames) {
    using namespace ending_finale_cpp;
    const Store w = working(frames);
    Sprite& view = camera(frames);
    set_value(view, kScrollForceX, 640);
    set_value(view, kScrollForceY, 3240);
    w.set(kCreditSeeds, 0);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (e.get_frame() == 1) e.destroy();
    });
    each_instance(frames, kSkySpriteList, [](Sprite& sky) {
        if (value(sky, kObject236Role) != kSkyRoleSky) return;
        sky.force_frame(kSkyFrame);
        sky.set_visible(true);
        sky.set_position(0, 2880);
    });
    fade_in_finale_card(frames, w.number(kEndTime1));
    if (!w.has(kFastForwardOff) && w.number(kEndTime1) >= kFastForwardEnds) {
        w.insert(kFastForwardOff, 0);
        time_scale = 1.0f;
    }
    if (w.number(kEndTime1) >= kSkipFrom && w.number(kEndTime1) < kSkipTo) skip_ending_finale(frames);
    if (w.number(kEndTime1) >= kHandOver) {
        set_flag(frames, LevelFlag::kEndResults, true);
        set_flag(frames, LevelFlag::kEndingSequence, false);
    }
    if (w.number(kEndPart) == kFinalePart && w.number(kEndTime1) < kCardHeld) {
        w.add(kEndTime1, kClockRate * frame_delta);
    }
    if (w.number(kEndTime1) >= kSkipTo) w.add(kEndTime1, kClockRate * frame_delta);
    const double clock = w.number(kEndTime1);
    if (clock >= kSkipTo) {
        each_cutscene_effect(frames, kCutsceneCreditsEndCover,
                             [&](Sprite& cover) { set_opacity_percent(cover, (clock - kSkipTo) * kCoverRate); });
    }
}
