// The studio logos and the intro of a fresh start: the logos fade in and out
// one after another on their own clock, the intro starts while the last of
// them still play, and its end hands the frame to the title screen and the
// title menu, leaving its second hero behind for the title screen to take
// over. Once the title has been reached ("first_time" in the settings) any
// press skips; before that only the chord (Escape held, Space pressed) does.
#include <SDL.h>

#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object0.h"
#include "game/definitions/values/object172.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/frames.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace studio_logos_cpp {

// Each token is the picture frame of one logo, shown from left to right, and the token count
// becomes kLogosNum. The list needs at least three entries: the intro starts when the count equals
// kLogosNum - 2, and the first time that is tested one logo has already been shown.
constexpr const char* kLogoOrder = "33,34,35";
constexpr const char* kLogoOrderJapanese = "33,36,34,35";

// The logo clock's marks, in seconds.
constexpr double kClockStart = -0.5;
constexpr double kMusicFrom = 0.3;
// The clock jumps so that each step fires once per logo: 0.5 goes to 1, 3 goes to 3.5, and 4 goes
// back to 0.5. An unskipped slot therefore lasts about 2 + 0.5 = 2.5 seconds.
constexpr double kNextLogo = 0.5;
constexpr double kLogoShown = 1;
constexpr double kFadeOutFrom = 3;
constexpr double kFadingOut = 3.5;
constexpr double kSlotEnd = 4;
constexpr double kLastSlot = 9;
constexpr double kLogosGone = 10;
constexpr double kSkipLogoFrom = 1.25;
constexpr double kLogoFadeRate = 500;
constexpr double kLastLogoSlowdown = 400;  // the last logo fades at 500 - 400 percent a second

// The intro clock's marks, in seconds; the hero marks jump the clock.
constexpr double kIntroSteps = 1;
constexpr double kSkipIntroFrom = 1.5;
constexpr double kHeroLoopsUntil = 7;
// From here on the clock holds stages rather than elapsed time: 510 asks for the second hero, 511
// means it has been made, and 520 ends the intro. Tests for normal playing time therefore stop
// below 510.
constexpr double kHeroChange = 510;
constexpr double kHeroChanged = 511;
constexpr double kIntroEnd = 520;
constexpr double kIntroSkippedTicks = 30;

constexpr double kBackdropFadeRate = 60;
// The second hero's counter grows by 6 + 6 = 12 a second, so it passes kSecondHeroEnd after about
// 7 / 12 = 0.58 seconds.
constexpr double kHeroFrameRate = 6;   // per second, twice over for the second hero
constexpr double kHeroRunSpeed = 20;   // pixels per second to the left
constexpr double kHeroLoopFrames = 4;
constexpr double kSecondHeroEnd = 7;
constexpr double kFrontPictureSpeed = 20;

constexpr int kFrameBackdrop = 6;
constexpr int kFrameCover = 16;
constexpr double kCoverWidth = 1280;
constexpr double kCoverHeight = 720;
constexpr double kSkipTextLine = 4155;  // the text the intro's end moves on

constexpr double kPressed = 100;  // what an input this group acted on is set to

// The picture layers behind the hero: kind, x, frame, pixels per second.
struct IntroPicture {
    double kind;
    double x;
    int frame;
    double speed;
};
// Speeds rise from 3 to 16 down the table, which gives the scenery its depth. Each kind must lie
// within kIntroPictureFirst to kIntroPictureLast, or close_intro leaves the picture standing over
// the title screen.
constexpr IntroPicture kIntroPictures[] = {
    {2104, 0, 28, 3},
    {2103, -80, 29, 6},
    {2102, 0, 30, 12},
    {2101, 0, 31, 16},
};
constexpr IntroPicture kFrontPicture = {2100, 0, 32, kFrontPictureSpeed};

// Escape only has to be held, while Space must go down in this very tick, so holding both keys
// does not fire the chord again and again.
bool chord() { return is_key_down(SDLK_ESCAPE) && is_key_pressed(SDLK_SPACE); }

// The single-press skip test: true when any of Escape, Space, a confirm or
// a back input came this tick; a confirm or back it acted on is marked.
bool skip_pressed(Frames& frames) {
    const Store work = working(frames);
    bool skip = is_key_pressed(SDLK_ESCAPE) || is_key_pressed(SDLK_SPACE);
    for (StoreKey input : {kConfirm, kDeny}) {
        // Any value above 0 counts, including the 100 written here, so a second call in the same
        // tick still sees the input. The loop does not stop at the first hit, so both inputs get
        // marked.
        if (work.number(input) > 0) {
            work.set(input, kPressed);
            skip = true;
        }
    }
    return skip;
}

// Unlike skip_pressed, this marks both inputs without testing them, since the chord reads the keys
// directly and not these counters.
void mark_inputs_used(Frames& frames) {
    working(frames).set(kConfirm, kPressed);
    working(frames).set(kDeny, kPressed);
}

// Places the picture relative to the reference object. It joins its list only later, so
// each_screen_picture does not reach it in the tick that made it; set its starting values through
// the returned reference.
Sprite& add_picture(Frames& frames, double x, double y, int layer, double kind, int frame) {
    const Sprite& ref = reference_object(frames);
    Sprite& picture = spawn_at(frames, create_object_172, ref.exact_x + x, ref.exact_y + y, layer);
    set_value(picture, kScreenPictureKind, kind);
    picture.force_frame(frame);
    return picture;
}

Sprite& add_hero(Frames& frames, int layer, const char* animation) {
    const Sprite& ref = reference_object(frames);
    Sprite& hero = spawn_at(frames, create_object_0, ref.exact_x, ref.exact_y, layer);
    if (animation != nullptr) hero.set_animation(animation);
    return hero;
}

// Changes only the target opacity; fade_logos then lowers the shown opacity tick by tick and
// destroys the logo at the end.
void fade_logos_out(Frames& frames) {
    each_screen_picture(frames, kStudioLogo, [](Sprite& logo) { set_value(logo, kScreenPictureOpacity, 0); });
}

void remove_logo_keys(Frames& frames) {
    for (StoreKey key : {kLogosClock, kLogosNum, kLogosCount, kLogosOrder}) working(frames).remove(key);
}

// Moves each logo's shown opacity towards its target: up at 500 percent a second, so 0 to 100
// takes 0.2 seconds, and down at the same rate, except for the last logo. Rising stops exactly at
// the target; falling to it destroys the logo.
void fade_logos(Frames& frames) {
    const Store work = working(frames);
    const bool last = work.number(kLogosCount) >= work.number(kLogosNum);
    each_screen_picture(frames, kStudioLogo, [&](Sprite& logo) {
        const double target = value(logo, kScreenPictureOpacity);
        if (target > value(logo, kScreenPictureShown)) {
            add_value(logo, kScreenPictureShown, kLogoFadeRate * frame_delta);
            if (value(logo, kScreenPictureShown) > target) set_value(logo, kScreenPictureShown, target);
        }
    });
    each_screen_picture(frames, kStudioLogo, [&](Sprite& logo) {
        if (value(logo, kScreenPictureShown) <= value(logo, kScreenPictureOpacity)) return;
        add_value(logo, kScreenPictureShown, -kLogoFadeRate * frame_delta);
        // Gives back 400 of the 500 percent just taken, so the last logo falls by 100 a second and
        // needs a full second. The clock leaves it about 1.5 seconds, from 3.5 to 4 and then from
        // 9 to 10.
        if (last) add_value(logo, kScreenPictureShown, kLastLogoSlowdown * frame_delta);
        if (value(logo, kScreenPictureOpacity) >= value(logo, kScreenPictureShown)) logo.destroy();
    });
    each_screen_picture(frames, kStudioLogo, [](Sprite& logo) {
        logo.blend_color.set_opacity_percent(static_cast<float>(value(logo, kScreenPictureShown)));
    });
}

// Runs at the end of a slot. While logos remain, the clock returns to 0.5 and the next tick brings
// up the next one; after the last it jumps to 9, runs on to 10 and the logo keys go.
void next_logo_step(Frames& frames) {
    const Store work = working(frames);
    if (work.number(kLogosCount) < work.number(kLogosNum)) work.set(kLogosClock, kNextLogo);
    // With three logos this matches after the first, with the Japanese four after the second, so
    // two logos always play over the start of the intro.
    if (work.number(kLogosCount) == work.number(kLogosNum) - 2 && !work.has(kIntroStarts)) {
        work.insert(kIntroStarts, 0);
        call_music_state_start(frames, 2, 1, 0, 0);
    }
    // The test below 9 lets the jump happen once; without it the clock would be pulled back to 9
    // each tick and never reach 10.
    if (work.number(kLogosCount) >= work.number(kLogosNum) && work.number(kLogosClock) < kLastSlot) {
        work.set(kLogosClock, kLastSlot);
    }
    if (work.number(kLogosClock) >= kLogosGone) remove_logo_keys(frames);
}

// The steps run in clock order, and each reads the clock afresh because an earlier one may have
// moved it. The fade comes after them, so a target set by the clock takes effect in the same tick.
void logo_step(Frames& frames) {
    const Store work = working(frames);
    const double clock = work.number(kLogosClock);
    // Later slots begin at 0.5, already past this window, so only the lead-in before the first
    // logo can enter it.
    if (once(frames, StartMarker::kLogosMusic, clock >= kMusicFrom && clock < kNextLogo)) {
        call_set_music_channels_start(frames, 0, 61, 62, 0);
    }
    if (clock >= kNextLogo && clock < kLogoShown) {
        work.set(kLogosClock, kLogoShown);
        // The count is raised before the token is read, so it runs from 1 to kLogosNum: count 1
        // gives frame 33, and count 2 gives 34, or 36 in the Japanese order.
        work.add(kLogosCount, 1);
        const int frame = string_to_int(get_token(work.text(kLogosOrder), double_to_int(work.number(kLogosCount)), ","));
        Sprite& logo = add_picture(frames, global(frames, kGlobalPlayWidth) * 0.5, global(frames, kGlobalPlayHeight) * 0.5,
                                   kStartLayer5, kStudioLogo, frame);
        // Starts fully transparent, because fade_logos cannot reach the logo until it has joined
        // its list; otherwise it would flash at full strength first.
        logo.blend_color.a = 0;
        set_value(logo, kScreenPictureShown, 0);
        set_value(logo, kScreenPictureOpacity, 100);
    }
    if (work.number(kLogosClock) >= kFadeOutFrom && work.number(kLogosClock) < kFadingOut) {
        work.set(kLogosClock, kFadingOut);
        fade_logos_out(frames);
    }
    if (work.number(kLogosClock) >= kSlotEnd) next_logo_step(frames);
    fade_logos(frames);
    const double now = work.number(kLogosClock);
    // The window closes at 3.5, so a logo that is already fading out cannot be skipped again. A
    // skip jumps to that same mark, and the slot then ends in the usual way half a second later.
    if (settings(frames).has(kFirstTimeSetting) && now >= kSkipLogoFrom && now < kFadingOut) {
        set_global(frames, kGlobalCounter, 0);
        if (skip_pressed(frames)) set_global(frames, kGlobalCounter, 1);
        if (global(frames, kGlobalCounter) == 1) {
            work.set(kLogosClock, kFadingOut);
            fade_logos_out(frames);
        }
    }
    // Open only while more than two logos are still to come: before the first of three, or until
    // the second of four appears. After that the intro is already under way and show_studio_logos
    // handles the chord.
    if (work.number(kLogosClock) >= 0 && work.number(kLogosNum) - 2 > work.number(kLogosCount) && chord()) {
        work.insert(kIntroStarts, 0);
        remove_logo_keys(frames);
        mark_inputs_used(frames);
        each_screen_picture(frames, kStudioLogo, [](Sprite& logo) { logo.destroy(); });
    }
}

void build_intro(Frames& frames) {
    Sprite& backdrop = add_picture(frames, 0, 0, kStartLayer5, kIntroBackdrop, kFrameBackdrop);
    set_value(backdrop, kScreenPictureOpacity, 100);
    backdrop.set_width(static_cast<float>(global(frames, kGlobalPlayWidth)));
    backdrop.set_height(static_cast<float>(global(frames, kGlobalPlayHeight)));
    backdrop.move_to_back();
    for (const IntroPicture& p : kIntroPictures) add_picture(frames, p.x, 0, kStartLayer4, p.kind, p.frame);
    add_hero(frames, kStartLayer4, nullptr);
    set_value(add_hero(frames, kStartLayer4, kIntroHeroRunning), kIntroHeroTag, 1);
    add_picture(frames, kFrontPicture.x, 0, kStartLayer4, kFrontPicture.kind, kFrontPicture.frame);
}

void move_left(Sprite& s, double speed) { s.set_x(s.exact_x - speed * frame_delta); }

// Each pass finishes for all heroes before the next begins: move, extra counting, loop or end,
// then the frame. The frame must come last, since it is taken from the corrected counter.
void hero_step(Frames& frames) {
    const Store work = working(frames);
    each_instance(frames, kIntroHeroList, [&](Sprite& hero) {
        if (!hero.is_animation(kIntroHeroChanged)) move_left(hero, kHeroRunSpeed);
    });
    each_instance(frames, kIntroHeroList, [&](Sprite& hero) {
        if (hero.is_animation(kIntroHeroChanged)) add_value(hero, kIntroHeroCounter, kHeroFrameRate * frame_delta);
    });
    each_instance(frames, kIntroHeroList, [&](Sprite& hero) {
        // Takes off exactly 4, which keeps the fraction: 4.05 becomes 0.05 and the frame returns
        // from 5 to 1. After 7 seconds this stops and the animation runs on to its end.
        if (hero.is_animation(kIntroHeroRunning) && value(hero, kIntroHeroCounter) >= kHeroLoopFrames &&
            work.number(kIntro) < kHeroLoopsUntil) {
            add_value(hero, kIntroHeroCounter, -kHeroLoopFrames);
        }
    });
    // Once the loop is released, the running hero plays past its last frame, is removed and moves
    // the clock to 510. hero_change_step then makes its successor in the same tick, so the change
    // leaves no long gap.
    each_instance(frames, kIntroHeroList, [&](Sprite& hero) {
        if (hero.is_animation(kIntroHeroRunning) && value(hero, kIntroHeroCounter) >= hero.get_frame_count() + 1 &&
            work.number(kIntro) < kHeroChange) {
            hero.destroy();
            work.set(kIntro, kHeroChange);
        }
    });
    each_instance(frames, kIntroHeroList, [&](Sprite& hero) {
        const double count = hero.get_frame_count();
        if (hero.is_animation(kIntroHeroFirst) && value(hero, kIntroHeroCounter) >= count) {
            // Goes back by one less than the frame count, so the loop skips the first frame: with
            // 8 frames, 8.05 becomes 1.05, which rounds up to frame 2.
            add_value(hero, kIntroHeroCounter, -(count - 1));
        }
    });
    each_instance(frames, kIntroHeroList, [](Sprite& hero) {
        hero.force_frame(double_to_int(std::ceil(value(hero, kIntroHeroCounter))));
    });
}

// Runs from the first second of the intro on; until then the pictures stand still. The backdrop
// loses 60 percent a second, so it is gone after about 1.7 seconds more.
void intro_step(Frames& frames) {
    each_screen_picture(frames, kIntroBackdrop, [](Sprite& backdrop) {
        add_value(backdrop, kScreenPictureOpacity, -kBackdropFadeRate * frame_delta);
        backdrop.blend_color.set_opacity_percent(static_cast<float>(value(backdrop, kScreenPictureOpacity)));
        if (value(backdrop, kScreenPictureOpacity) <= 0) backdrop.destroy();
    });
    for (const IntroPicture& p : kIntroPictures) {
        each_screen_picture(frames, p.kind, [&](Sprite& picture) { move_left(picture, p.speed); });
    }
    each_instance(frames, kIntroHeroList, [](Sprite& hero) {
        add_value(hero, kIntroHeroCounter, kHeroFrameRate * frame_delta);
    });
    hero_step(frames);
    each_screen_picture(frames, kFrontPicture.kind, [](Sprite& picture) { move_left(picture, kFrontPicture.speed); });
}

void hero_change_step(Frames& frames) {
    const Store work = working(frames);
    if (work.number(kIntro) >= kHeroChange && work.number(kIntro) < kHeroChanged) {
        set_value(add_hero(frames, kStartLayer5, kIntroHeroChanged), kIntroHeroTag, 2);
        call_play_sound_start(frames, 44, 1, 0, -3);
        call_play_sound_start(frames, 80, 1, 0, -3);
        // Moving to 511 keeps the next tick from making another hero and playing the sounds again.
        work.set(kIntro, kHeroChanged);
    }
    const bool changed = first_instance_where(frames, kIntroHeroList, [](const Sprite& hero) {
                             return hero.is_animation(kIntroHeroChanged) && value(hero, kIntroHeroCounter) > kSecondHeroEnd;
                         }) != nullptr;
    if (changed && work.number(kIntro) < kIntroEnd) work.set(kIntro, kIntroEnd);
}

// Logos count too, because the intro can be skipped while the last ones are still showing. The
// kind of the closing cover must stay outside this test, or close_intro would destroy the cover it
// has just made.
bool intro_picture(const FrameObject& picture) {
    const double kind = value(picture, kScreenPictureKind);
    return kind == kStudioLogo || kind == kIntroBackdrop || in_range(kind, kIntroPictureFirst, kIntroPictureLast);
}

// The end: a cover over the view that fades by itself, the intro's pictures
// gone, and the second hero left for the title screen.
void close_intro(Frames& frames) {
    Sprite& cover = add_picture(frames, 0, 0, kStartLayer5, kSelfFadingCover, kFrameCover);
    set_value(cover, kScreenPictureOpacity, 100);
    cover.set_width(static_cast<float>(kCoverWidth));
    cover.set_height(static_cast<float>(kCoverHeight));
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextLineId) == kSkipTextLine) set_value(text, kTextAdvanceRequest, 1);
    });
    each_instance(frames, kScreenPictureList, [](Sprite& picture) {
        if (intro_picture(picture)) picture.destroy();
    });
    each_instance(frames, kIntroHeroList, [](Sprite& hero) {
        if (!hero.is_animation(kIntroHeroChanged)) hero.destroy();
    });
    // A chord before the first logo starts the intro and ends it in the same
    // tick, before its pieces join their lists: they go as well, or they
    // would stay over the title screen.
    for (FrameObject* made : frames.new_instances) {
        if (made->type_id == kScreenPictureList && intro_picture(*made)) made->destroy();
        if (made->type_id == kIntroHeroList && !static_cast<Sprite*>(made)->is_animation(kIntroHeroChanged)) {
            made->destroy();
        }
    }
}

}  // namespace studio_logos_cpp

void show_studio_logos(Frames& frames) {
    using namespace studio_logos_cpp;
    const Store work = working(frames);
    // Both keys are tested because the logo keys are removed while the intro still runs; looking
    // at the clock alone would start the logos over.
    if (!work.has(kIntro) && !work.has(kLogosClock)) {
        work.insert(kLogosClock, kClockStart);
        work.insert(kLogosCount, 0);
        work.insert_text(kLogosOrder, global(frames, kGlobalJapanese) == 1 ? kLogoOrderJapanese : kLogoOrder);
        work.insert(kLogosNum, count_tokens(work.text(kLogosOrder), ","));
    }
    if (!work.has(kIntroStarts)) {
        work.add(kLogosClock, frame_delta);
        logo_step(frames);
    }
    if (work.has(kIntroStarts) && !work.has(kIntro)) {
        // This key only requests the intro. Removing it reopens the logo block above, so the
        // remaining logos go on beside the intro, each on its own clock.
        work.remove(kIntroStarts);
        work.insert(kIntro, 0);
        build_intro(frames);
    }
    work.add(kIntro, frame_delta);
    if (work.number(kIntro) >= kIntroSteps) {
        intro_step(frames);
        if (work.number(kIntro) >= kHeroChange) hero_change_step(frames);
    }

    // The logo skip uses this same counter, so without the reset, skipping a logo would also end
    // the intro in that tick.
    set_global(frames, kGlobalCounter, 0);
    const double intro = work.number(kIntro);
    // The exact comparison works because hero_change_step has set the clock to 520 after this
    // tick's addition; a tick later it would already be past it.
    if (intro == kIntroEnd) set_global(frames, kGlobalCounter, 1);
    if (intro > 0 && intro < kHeroChange && chord()) {
        set_global(frames, kGlobalCounter, 1);
        mark_inputs_used(frames);
    }
    if (settings(frames).has(kFirstTimeSetting) && intro >= kSkipIntroFrom && intro < kHeroChange) {
        if (skip_pressed(frames)) set_global(frames, kGlobalCounter, 1);
        // Stored only once the title has been reached before, and for a chord as well as a single
        // press. A chord on the very first run ends the intro without it.
        if (global(frames, kGlobalCounter) == 1) work.insert(kIntroSkipped, kIntroSkippedTicks);
    }
    if (global(frames, kGlobalCounter) != 1) return;
    call_play_sound_start(frames, 80, 0.6, 0, -5);
    work.remove(kIntro);
    // Only the presence of this key is tested here, so the value 0 still enables single-press
    // skipping on later runs.
    settings(frames).insert(kFirstTimeSetting, 0);
    set_flag(frames, StartFlag::kLogos, false);
    set_flag(frames, StartFlag::kTitleScreen, true);
    set_flag(frames, StartFlag::kTitleMenu, true);
    close_intro(frames);
}
