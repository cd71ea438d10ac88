// The menus' backdrop, a tinted pattern that fades in with the first
// screen, drifts diagonally and stays across switches; and the row of four
// button prompts that each screen shows.
#include <algorithm>

#include "game/definitions/creators.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object226.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"

namespace menu_backdrop_cpp {

// "menu" while a screen of the in-game menus is open over the title.
constexpr double kMenuOverTitle = 3;

constexpr double kDriftPerSecond = 20;
// At 20 per second the scroll takes 12.8 seconds to reach this and wrap; the pattern has to repeat
// over this distance or the drift would jump.
constexpr double kPatternRepeat = 256;
constexpr float kPatternScale = 2;
constexpr double kPauseOpacity = 78;
// Opacity percent per second, as are the other fade rates: 78 is reached in about 0.11 seconds,
// and the title's 90 at 900 in 0.1.
constexpr double kPauseFadeIn = 700;
constexpr double kTitleOpacity = 90;
constexpr double kTitleFadeIn = 900;
constexpr double kFadeOutPerSecond = 1000;

constexpr int kPromptCount = 4;
constexpr double kPromptStartX = -50;
constexpr double kCaptionPrompts = 1;  // prompts up to this index show captions
constexpr double kPromptsPerSecond = 60;
constexpr double kPromptX = 1200;
constexpr double kPromptY = 552;
constexpr double kPromptRowHeight = 34;
constexpr double kControllerButtons = 1;
constexpr double kStylePs = 1;
constexpr double kStyleKb = 2;
constexpr double kSwappedButtons = -1;
constexpr int kButtonFrame = 5;

// Raises the stored opacity and clamps it to the full value, so the end test is met exactly. At 60
// ticks a second, 700 adds about 11.7 a tick and the seventh tick stops at 78 instead of 81.7. The
// state then changes, which ends the fade.
void fade_in(Frames& frames, PatternBackdrop& backdrop, double per_second, double full) {
    set_value(backdrop, kMenuBackdropOpacity,
              std::clamp(value(backdrop, kMenuBackdropOpacity) + per_second * frame_delta, 0.0, full));
    set_opacity_percent(backdrop, value(backdrop, kMenuBackdropOpacity));
    if (value(backdrop, kMenuBackdropOpacity) >= full) set_value(backdrop, kMenuBackdropState, kBackdropShown);
    (void)frames;
}

}  // namespace menu_backdrop_cpp

void open_menu_backdrop(Frames& frames, int layer, int red, int green, int blue) {
    const Store work = working(frames);
    // The key, not the sprite, marks the backdrop as open, so a call on a switch of screens
    // changes nothing, not even the tint. Destroying the sprite in update_menu_backdrop leaves the
    // key in place; it has to be removed before a new backdrop can open.
    if (work.has(kMenuBackdrop)) return;
    work.insert(kMenuBackdrop, 0);
    const Sprite& ref = reference_object(frames);
    PatternBackdrop& backdrop = spawn_at(frames, create_object_213, ref.x, ref.y, layer);
    // Starts with alpha 0, so nothing shows until the fade-in raises it.
    backdrop.blend_color.set(red, green, blue, 0);
}

void update_menu_backdrop(Frames& frames) {
    using namespace menu_backdrop_cpp;
    const Store work = working(frames);
    const Sprite& ref = reference_object(frames);
    each_instance<PatternBackdrop>(frames, kMenuBackdropList, [&](PatternBackdrop& backdrop) {
        add_value(backdrop, kMenuBackdropScroll, kDriftPerSecond * frame_delta);
        const auto scroll = static_cast<float>(value(backdrop, kMenuBackdropScroll));
        // Opposite signs on the two axes make the drift diagonal.
        backdrop.set_pattern_offset(-scroll, scroll);
        if (value(backdrop, kMenuBackdropScroll) >= kPatternRepeat) add_value(backdrop, kMenuBackdropScroll, -kPatternRepeat);
        // Only while fading in is the backdrop fitted to the view and moved with it; afterwards it
        // keeps the last position and size.
        if (value(backdrop, kMenuBackdropState) == kBackdropFadingIn) {
            backdrop.set_pattern_scale(kPatternScale, kPatternScale);
            backdrop.set_position(ref.x, ref.y);
            backdrop.set_width(double_to_int(global(frames, kGlobalPlayWidth)));
            backdrop.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
            // The two conditions exclude each other through kMenu, so one fade step at most runs
            // per tick. While a screen is closing, neither does.
            if (!work.has(kEndPauseKey) && !work.has(kMenu)) fade_in(frames, backdrop, kPauseFadeIn, kPauseOpacity);
            if (!work.has(kEndPauseKey) && work.has(kMenu)) fade_in(frames, backdrop, kTitleFadeIn, kTitleOpacity);
        }
        if (value(backdrop, kMenuBackdropState) == kBackdropFadingOut) {
            add_value(backdrop, kMenuBackdropOpacity, -kFadeOutPerSecond * frame_delta);
            set_opacity_percent(backdrop, value(backdrop, kMenuBackdropOpacity));
            if (value(backdrop, kMenuBackdropOpacity) <= 0.0) backdrop.destroy();
        }
    });
}

// Spawns the four prompts numbered from kGlobalScratch43, which the caller must have set to 0; it
// is 4 afterwards. Indexes 0 and 1 are captions, 2 and 3 the button pictures.
void make_prompt_icons(Frames& frames, int layer) {
    using namespace menu_backdrop_cpp;
    for (int i = 0; i < kPromptCount; ++i) {
        Sprite& prompt = spawn_at(frames, create_object_226, kPromptStartX, 0, layer);
        const double index = global(frames, kGlobalScratch43);
        set_value(prompt, kHelpIconKind, kHelpIconPrompt);
        set_value(prompt, kHelpIconKey, index);
        set_value(prompt, kHelpIconRow, index);
        if (index <= kCaptionPrompts) {
            prompt.set_animation("Extra");
            prompt.force_frame(double_to_int(index) + 1);
        } else {
            // Brings the buttons back to rows 0 and 1, so that each shares its row with a caption.
            set_value(prompt, kHelpIconRow, index - 2);
            prompt.set_animation("kb");
            prompt.force_frame(double_to_int(index) + 3);
            if (global(frames, kGlobalControllerMode) == kControllerButtons) {
                // On a controller this is the default set, replaced only when one of the two other
                // styles is chosen.
                prompt.set_animation("xb");
                if (global(frames, kGlobalPadPictures) == kStylePs) prompt.set_animation("ps");
                if (global(frames, kGlobalPadPictures) == kStyleKb) prompt.set_animation("kb");
            }
            const bool swapped = global(frames, kGlobal34) == kSwappedButtons;
            const bool first_row = value(prompt, kHelpIconRow) == 0.0;
            // Normally row 0 gets frame 5 and row 1 frame 6. Swapped turns the comparison round,
            // giving 6 and 5. This overrides the frame set from the index above.
            prompt.force_frame(first_row != swapped ? kButtonFrame : kButtonFrame + 1);
        }
        add_global(frames, kGlobalScratch43, 1);
    }
}

void add_prompt_icons_level(Frames& frames) { make_prompt_icons(frames, kLayerHud); }

// Frame "START": a screen's prompts while it opens over the title (copy A)
// or while it closes (copy B), never before the title is up.
void add_prompt_icons(Frames& frames) {
    using namespace menu_backdrop_cpp;
    const Store work = working(frames);
    if (work.has(kStopNoDebug)) return;
    const bool opening =
        !work.has(kEndPauseKey) && work.number(kMenu) == kMenuOverTitle && !work.has(kSubmenuOpen);
    // Closing needs only kEndPauseKey, whatever menu was open; opening needs that key absent, so
    // the two cases cannot overlap.
    if (!opening && !work.has(kEndPauseKey)) return;
    // make_prompt_icons counts on from this value, so a leftover number would give wrong frames
    // and rows.
    set_global(frames, kGlobalScratch43, 0);
    make_prompt_icons(frames, kStartLayerHud);
}

// The checkpoint notice would stand over the hints: it goes while they show.
void update_pause_hints(Frames& frames) {
    using namespace menu_backdrop_cpp;
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (item.is_animation(kCheckpointNoticeAnimation)) item.set_visible(false);
    });
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kHelpIconList, [&](Sprite& prompt) {
        if (value(prompt, kHelpIconKind) != kHelpIconPrompt) return;
        prompt.set_visible(true);
        if (value(prompt, kHelpIconAge) < kPromptShown) add_value(prompt, kHelpIconAge, kPromptsPerSecond * frame_delta);
        // Until its age reaches kPromptShown a prompt stays at its starting x of -50. From then on
        // it is placed anew each tick, so it follows the view; row 0 sits at 552 and row 1 at 586
        // below the view's top.
        if (value(prompt, kHelpIconAge) >= kPromptShown) {
            prompt.set_position(ref.x + kPromptX, ref.y + kPromptY + kPromptRowHeight * value(prompt, kHelpIconRow));
        }
    });
    shift_button_pictures(frames);
}
