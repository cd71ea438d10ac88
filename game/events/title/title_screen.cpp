// The title screen behind the title menu: a tinted picture, a drifting
// pattern, banners and a panel that slide in, cogs that turn in ratchet
// bursts, and the prompt icons. It takes over the hero the intro leaves and
// zooms it away. After a game over it builds none of this: it holds the
// menu idle and starts the game-over scene instead.
#include <algorithm>
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object0.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object211.h"
#include "game/definitions/values/object226.h"
#include "game/events/hud/hud.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"

namespace title_screen_cpp {

constexpr double kHeroFrameRate = 12;  // per second
// Counter value at which the zoom starts; counted from 0 at 12 per second that is 0.75 seconds.
constexpr double kHeroZoomFrom = 9;
// Pixels of width lost per second.
constexpr double kHeroShrinkRate = 3800;
constexpr float kHeroGoalX = 320;  // the zoom ends at twice this, (640, 320)
constexpr float kHeroGoalY = 160;

constexpr double kMenuIdle = 66;  // a title menu state with no page
constexpr double kIntroSkippedRate = 60;

constexpr double kBannerLeft = -16;
// At the slide speed of 3000 per second this distance takes about 0.29 seconds.
constexpr double kBannerStart = 874;  // how far left of their place the banners start
constexpr double kSlideSpeed = 3000;
constexpr double kPanelInset = 24;

constexpr double kPatternDrift = 60;
constexpr double kPatternFadeRate = 40;
// In percent. The opacity starts at minus this value, so at 40 per second the pattern stays unseen
// for half a second and is at full strength after one.
constexpr double kPatternOpacity = 20;
constexpr double kPatternWrap = 512;

constexpr double kSmallCogGrowth = 1600;
constexpr double kLargeCogGrowth = 800;
constexpr double kCogStep = 45;  // degrees between the small cogs
constexpr int kSmallCogs = 8;
constexpr double kCogRest = -50;        // ticks of rest after a burst
constexpr double kCogTopSpeed = 150;    // degrees per second
// A negative speed marks the jam. It recovers at 6 per second, so the jitter lasts half a second,
// within the 50 ticks of rest.
constexpr double kCogJam = -3;
constexpr double kCogJamRecovery = 6;
constexpr double kCogShakeTicks = 2.5;
constexpr double kFullTurn = 360;

constexpr double kTitleTint = 25001;  // the tinted picture's "type"
constexpr int kFrameTint = 23;
constexpr int kFrameSmallCog = 8;
constexpr int kFrameLargeCogRight = 13;
constexpr int kFrameLargeCogLeft = 12;
constexpr int kFrameBanner = 9;
constexpr int kFrameStrip = 15;
constexpr int kFramePanel = 11;
constexpr int kPromptIcons = 4;
constexpr double kPromptX = -50;

bool any_picture(Frames& frames, bool (*kind)(double)) {
    return first_instance_where(frames, kScreenPictureList,
                                [&](const Sprite& p) { return kind(value(p, kScreenPictureKind)); }) != nullptr;
}
bool is_small_cog(double kind) { return kind == kTitleSmallCog; }
bool is_large_cog(double kind) { return kind == kTitleLargeCogLeft || kind == kTitleLargeCogRight; }

// Places a picture at an offset from the reference object, not at an absolute position. The kind
// is set at once because the update steps find their pictures by it.
Sprite& add_picture(Frames& frames, double x, double y, double kind, int frame) {
    const Sprite& ref = reference_object(frames);
    Sprite& picture = spawn_at(frames, create_object_172, ref.exact_x + x, ref.exact_y + y, kStartLayer1);
    set_value(picture, kScreenPictureKind, kind);
    picture.force_frame(frame);
    return picture;
}

// A sprite's height follows its width, keeping its picture's proportions.
void keep_proportions(Sprite& s) {
    // An image of 200 by 100 at width 50 gets height 25. Call it after every change of width.
    s.set_height(static_cast<float>(s.get_image_height()) *
                 event_div_single(s.get_scaled_width(), s.get_image_width()));
}

// Works in three passes: advance each hero's animation counter, shrink those that have reached the
// zoom, then show the frame for the counter.
void zoom_out_heroes(Frames& frames) {
    each_instance(frames, kIntroHeroList, [](Sprite& hero) {
        hero.move_to_front();
        add_value(hero, kIntroHeroCounter, kHeroFrameRate * frame_delta);
    });
    each_instance(frames, kIntroHeroList, [](Sprite& hero) {
        if (value(hero, kIntroHeroCounter) < kHeroZoomFrom) return;
        // A stored width of 0 means the zoom has not begun, so it starts from the hero's present
        // width. From then on the stored width drives the sprite.
        if (value(hero, kIntroHeroZoomWidth) == 0) set_value(hero, kIntroHeroZoomWidth, hero.get_scaled_width());
        add_value(hero, kIntroHeroZoomWidth, -kHeroShrinkRate * frame_delta);
        hero.set_width(static_cast<float>(value(hero, kIntroHeroZoomWidth)));
        keep_proportions(hero);
        const float sx = event_div_single(hero.get_scaled_width(), hero.get_image_width());
        const float sy = event_div_single(hero.get_scaled_height(), hero.get_image_height());
        // The position follows the scale: scale 2 puts the hero at (0, 0), scale 1 at (320, 160),
        // and scale 0 at (640, 320). The opacity goes with it, from 100 percent at scale 2 to 50
        // at scale 1.
        hero.set_position((2.0f - sx) * kHeroGoalX, (2.0f - sy) * kHeroGoalY);
        hero.blend_color.set_opacity_percent(sx * 0.5f * 100.0f);
        if (value(hero, kIntroHeroZoomWidth) <= 0) hero.destroy();
    });
    each_instance(frames, kIntroHeroList, [](Sprite& hero) {
        // Rounded up, so a counter of 8.2 shows frame 9.
        hero.force_frame(double_to_int(std::ceil(value(hero, kIntroHeroCounter))));
    });
}

// Creates the whole scene in its starting pose, with the moving parts off screen, at zero width or
// transparent; the per-tick functions bring them in. It must run once only, which
// update_title_screen ensures through kSubmenuOpen.
void build_background(Frames& frames) {
    each_screen_picture(frames, kIntroBackdrop, [](Sprite& backdrop) { backdrop.destroy(); });
    const Sprite& ref = reference_object(frames);
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);

    Sprite& tint = spawn_at(frames, create_Effects, ref.exact_x, ref.exact_y, kStartLayer1);
    set_value(tint, kEffectsType, kTitleTint);
    tint.force_frame(kFrameTint);
    tint.set_width(static_cast<float>(width));
    tint.set_height(static_cast<float>(height));
    tint.blend_color.set(171, 47, 0, tint.blend_color.a);

    PatternBackdrop& pattern = spawn_at(frames, create_object_211, ref.exact_x, ref.exact_y, kStartLayer1);
    pattern.set_width(double_to_int(width));
    pattern.set_height(double_to_int(height));
    pattern.set_pattern_scale(2, 2);
    pattern.blend_color.a = 0;
    // Starting below 0 delays the fade-in that drift_pattern runs.
    set_value(pattern, kObject211Opacity, -kPatternOpacity);

    for (set_global(frames, kGlobalCounter, 0); global(frames, kGlobalCounter) < kSmallCogs;
         add_global(frames, kGlobalCounter, 1)) {
        Sprite& cog = add_picture(frames, 320, height, kTitleSmallCog, kFrameSmallCog);
        // On the cogs this value holds the index and not an opacity: turn_cogs multiplies it by 45
        // degrees, which spreads the eight cogs from 0 to 315.
        set_value(cog, kScreenPictureOpacity, global(frames, kGlobalCounter));
        cog.set_angle(static_cast<float>(kCogStep));
        cog.blend_color.set(124, 35, 0, cog.blend_color.a);
        // Zero width hides the cog until grow_small_cogs widens it.
        cog.set_width(0);
    }
    struct LargeCog {
        double x, y, kind;
        int frame;
        bool tinted;
    };
    for (const LargeCog& c : {LargeCog{920, 340, kTitleLargeCogRight, kFrameLargeCogRight, true},
                              LargeCog{1080, 250, kTitleLargeCogLeft, kFrameLargeCogLeft, false}}) {
        Sprite& cog = add_picture(frames, c.x, c.y, c.kind, c.frame);
        if (c.tinted) cog.blend_color.set(225, 225, 225, cog.blend_color.a);
        cog.set_width(-cog.get_scaled_width());
        cog.set_height(0);
    }
    Sprite& banner = add_picture(frames, kBannerLeft, height, kTitleBanner, kFrameBanner);
    banner.set_x(banner.exact_x - kBannerStart);
    Sprite& panel = add_picture(frames, width - kPanelInset, 0, kTitlePanel, kFramePanel);
    // fade_title_pictures takes the panel's opacity from this value, so it starts fully shown.
    set_value(panel, kScreenPictureFade, 100);
    // Two of its own widths to the right of its place, from where slide_in draws it left.
    panel.set_x(panel.exact_x + 2 * panel.get_scaled_width());
    // The strip shares the banner's kind, so slide_in moves both without a case of its own.
    Sprite& strip = add_picture(frames, kBannerLeft, height, kTitleBanner, kFrameStrip);
    strip.set_x(strip.exact_x - kBannerStart);

    for (set_global(frames, kGlobalScratch43, 0); global(frames, kGlobalScratch43) < kPromptIcons;
         add_global(frames, kGlobalScratch43, 1)) {
        const double i = global(frames, kGlobalScratch43);
        Sprite& icon = spawn_at(frames, create_object_226, kPromptX, 0, kStartLayer5);
        set_value(icon, kHelpIconKind, kHelpIconPrompt);
        set_value(icon, kHelpIconKey, i);
        set_value(icon, kHelpIconRow, i);
        icon.set_visible(false);
        if (i <= 1) {
            icon.set_animation(kIconAnimationLabel);
            icon.force_frame(double_to_int(i + 1));
        } else {
            // The four icons form two rows: icons 0 and 1 are the labels of rows 0 and 1, and
            // icons 2 and 3 take the same rows.
            set_value(icon, kHelpIconRow, i - 2);
        }
    }
}

// Moves the banners right and the panel left to their places. Both stop exactly there, because a
// step that overshoots is set back; once in place, further calls change nothing.
void slide_in(Frames& frames) {
    const double width = global(frames, kGlobalPlayWidth);
    bool sliding = false;
    each_screen_picture(frames, kTitleBanner, [&](Sprite& banner) {
        if (banner.exact_x >= kBannerLeft) return;
        banner.set_x(banner.exact_x + kSlideSpeed * frame_delta);
        if (banner.exact_x > kBannerLeft) banner.set_x(kBannerLeft);
        // Tested after the step, so the tick on which a banner arrives no longer counts as
        // sliding. The sounds and the music change below depend on this flag.
        if (banner.exact_x < kBannerLeft) sliding = true;
    });
    if (once(frames, StartMarker::kBannerSlide, sliding)) {
        call_play_sound_start(frames, 30, 0.8, 0, -6);
        call_play_sound_start(frames, 55, 0.6, 0, -6);
        call_music_state_start(frames, 3, 1, 0, 0);
    }
    each_screen_picture(frames, kTitlePanel, [&](Sprite& panel) {
        if (panel.exact_x > width - kPanelInset) panel.set_x(panel.exact_x - kSlideSpeed * frame_delta);
        if (panel.exact_x < width - kPanelInset) panel.set_x(width - kPanelInset);
    });
}

void drift_pattern(Frames& frames) {
    each_instance<PatternBackdrop>(frames, kTitlePatternList, [](PatternBackdrop& pattern) {
        add_value(pattern, kObject211Offset, kPatternDrift * frame_delta);
        pattern.set_pattern_offset(static_cast<float>(value(pattern, kObject211Offset)), 0);
        // The stored opacity runs from -20 to 20. The clamp keeps the pattern faint once it has
        // faded in.
        set_value(pattern, kObject211Opacity,
                  std::clamp(value(pattern, kObject211Opacity) + kPatternFadeRate * frame_delta, -kPatternOpacity,
                             kPatternOpacity));
        pattern.blend_color.set_opacity_percent(static_cast<float>(value(pattern, kObject211Opacity)));
        // Subtracting the wrap length keeps the excess: 512.4 becomes 0.4, where setting 0 would
        // lose part of a step.
        if (value(pattern, kObject211Offset) >= kPatternWrap) add_value(pattern, kObject211Offset, -kPatternWrap);
    });
}

// From rest the cogs speed up, jam at the top speed, jitter while the jam
// wears off, and rest until the clock comes round to the next burst.
void turn_cogs(Frames& frames) {
    // The clock selects the phase: from 0 up the cogs speed up, below 0 they jam and rest. The
    // speed carries the rest of the state: above 0 turns the cogs, below 0 shakes them, and 0 is
    // rest.
    const Store work = working(frames);
    if (work.number(kCogClock) >= 0) {
        // The gain grows with the speed, from 300 per second at standstill to 750 at the top, so a
        // burst reaches 150 in about 0.3 seconds.
        work.add(kCogSpeed, (work.number(kCogSpeed) + 100) * 3 * frame_delta);
        work.set(kCogShake, 0);
        work.set(kCogShakeSign, 1);
        if (work.number(kCogSpeed) < 0) work.set(kCogSpeed, 0);
        if (work.number(kCogSpeed) >= kCogTopSpeed) {
            // Clock and speed change together: the clock alone would leave the cogs turning
            // through the rest, the speed alone would start a new burst on the next tick.
            work.set(kCogClock, kCogRest);
            work.set(kCogSpeed, kCogJam);
        }
    }
    if (work.number(kCogSpeed) < 0) {
        work.add(kCogSpeed, kCogJamRecovery * frame_delta);
        work.add(kCogShake, sixtieths());
        if (work.number(kCogShake) >= kCogShakeTicks) {
            // The remainder is kept, so at 60 ticks per second the shakes fall after 3 ticks, then
            // 2, averaging 2.5.
            work.subtract(kCogShake, kCogShakeTicks);
            // The speed is rising to 0, so the shakes shrink while they change side: about -2.7
            // degrees at first, then 2.5.
            const double jitter = work.number(kCogSpeed) * work.number(kCogShakeSign);
            each_screen_picture(frames, kTitleSmallCog,
                                [&](Sprite& cog) { set_value(cog, kScreenPictureJitter, jitter); });
            work.set(kCogShakeSign, -work.number(kCogShakeSign));
        }
        // Stops at rest, since a speed above 0 would turn the cogs.
        if (work.number(kCogSpeed) > 0) work.set(kCogSpeed, 0);
    }
    const double speed = work.number(kCogSpeed);
    each_screen_picture(frames, kTitleSmallCog, [&](Sprite& cog) {
        if (speed > 0) {
            add_value(cog, kScreenPictureShown, speed * frame_delta);
            if (value(cog, kScreenPictureShown) >= kFullTurn) add_value(cog, kScreenPictureShown, -kFullTurn);
        }
        // Index times 45, plus the angle turned so far, plus the jitter: cog 3 after a turn of 10
        // degrees stands at 145. The value named kScreenPictureShown holds the turned angle here.
        cog.set_angle(static_cast<float>(value(cog, kScreenPictureOpacity) * kCogStep +
                                         value(cog, kScreenPictureShown) + value(cog, kScreenPictureJitter)));
    });
}

// The cog clock advances here, so it runs only while small cogs exist. Their width grows from 0 to
// twice the image's: a cog 200 wide takes a quarter of a second.
void grow_small_cogs(Frames& frames) {
    working(frames).add(kCogClock, sixtieths());
    each_screen_picture(frames, kTitleSmallCog, [](Sprite& cog) {
        const double full = 2.0 * cog.get_image_width();
        cog.set_width(static_cast<float>(std::clamp(cog.get_scaled_width() + kSmallCogGrowth * frame_delta, 0.0, full)));
        keep_proportions(cog);
    });
    turn_cogs(frames);
}

// The large cogs start at minus their width, hidden, and grow through 0
// to twice their size; they turn at half the small cogs' speed, the left
// one the other way.
void update_large_cogs(Frames& frames) {
    const double speed = working(frames).number(kCogSpeed);
    each_instance(frames, kScreenPictureList, [&](Sprite& cog) {
        const double kind = value(cog, kScreenPictureKind);
        if (!is_large_cog(kind)) return;
        cog.set_visible(cog.get_scaled_width() >= 0);
        const double full = 2.0 * cog.get_image_width();
        if (cog.get_scaled_width() < full) {
            // A cog 400 wide spends half a second hidden, going from -400 to 0, then one second
            // growing to 800.
            cog.set_width(static_cast<float>(std::min(cog.get_scaled_width() + kLargeCogGrowth * frame_delta, full)));
        }
        keep_proportions(cog);
        if (speed > 0) {
            add_value(cog, kScreenPictureShown, speed * frame_delta * 0.5);
            if (value(cog, kScreenPictureShown) >= kFullTurn) add_value(cog, kScreenPictureShown, -kFullTurn);
        }
        const double angle = value(cog, kScreenPictureOpacity) * kCogStep + value(cog, kScreenPictureShown) +
                             value(cog, kScreenPictureJitter);
        // Negating the sum turns the left cog against the right one and mirrors its starting angle
        // too.
        cog.set_angle(static_cast<float>(kind == kTitleLargeCogLeft ? -angle : angle));
    });
}

}  // namespace title_screen_cpp

// One tick of the screen. kSubmenuOpen marks the setup as done, whichever of the two setups ran;
// the steps after it look up their pictures by kind and do nothing where none were built.
void update_title_screen(Frames& frames) {
    using namespace title_screen_cpp;
    const Store work = working(frames);
    zoom_out_heroes(frames);
    if (global(frames, kGlobalLoadMode) < 1) set_global(frames, kGlobalClearedAtRoomStart, 0);
    // Has to come before the normal setup: inserting kSubmenuOpen here is what keeps
    // build_background from running after a game over.
    if (!work.has(kSubmenuOpen) && global(frames, kGlobalLoadMode) >= 1) {
        work.insert(kSubmenuOpen, 0);
        work.insert(kGameOverClock, 0);
        work.set(kMenu, kMenuIdle);
        settings(frames).insert(kFirstTimeSetting, 0);
        load_all_slot_summaries(frames);
        set_flag(frames, StartFlag::kGameOver, true);
    }
    if (work.has(kIntroSkipped)) {
        // Counts down in sixtieths of a second; the key's presence is the signal, so it is removed
        // at 0.
        work.subtract(kIntroSkipped, kIntroSkippedRate * frame_delta);
        if (work.number(kIntroSkipped) <= 0) work.remove(kIntroSkipped);
    }
    if (!work.has(kSubmenuOpen)) {
        load_all_slot_summaries(frames);
        work.insert(kSubmenuOpen, 0);
        set_global(frames, kGlobalCounter, 0);
        build_background(frames);
    }
    // The banners, the panel and the large cogs wait until kIntro is gone; the pattern and the
    // small cogs do not.
    if (!work.has(kIntro)) slide_in(frames);
    drift_pattern(frames);
    // The cog state must exist before turn_cogs reads it. A clock of 0 makes the first burst start
    // at once.
    if (!work.has(kCogClock)) {
        work.insert(kCogClock, 0);
        work.insert(kCogSpeed, 0);
        work.insert(kCogShake, 0);
        work.insert(kCogShakeSign, 1);
    }
    // The small cogs go first because turn_cogs sets the speed that update_large_cogs reads in the
    // same tick.
    if (any_picture(frames, is_small_cog)) grow_small_cogs(frames);
    if (any_picture(frames, is_large_cog) && !work.has(kIntro)) update_large_cogs(frames);
}
