// One tick of frame "START": the first tick's title-menu keys and page
// lists, the settings, the title groups by their flags, the view with its
// shake and letterbox, and the small services the frame runs every tick.
#include <string>

#include "game/definitions/values/object172.h"
#include "game/definitions/values/object226.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/menus/menus.h"
#include "game/events/rooms/rooms.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/frames.h"
#include "runtime/text_holder.h"
#include "runtime/value.h"

namespace start_tick_cpp {

constexpr double kViewCentreX = 640;
constexpr double kViewCentreY = 360;
// Lies 10 above the view's centre, so a random offset of 10 lands exactly on the usual 360 and
// smaller or larger ones shake the view up or down.
constexpr double kShakeTop = 350;
constexpr int kShakeRange = 21;
constexpr int kKeyJ = 106;

// The title menu's state keys and their first values.
struct KeyStart {
    StoreKey key;
    double value;
};
// Put in once, on the first tick, before init_title_pages runs. That function writes kMenu2 with
// set, which replaces the 0 given here, whereas an insert would leave it.
constexpr KeyStart kMenuKeys[] = {
    {kSelection, 0}, {store_key("selectionx"), 0}, {kMenu, 0},
    {kMenu2, 0},                 {kMakeMenu, 1},  {store_key("slot"), 0},
    {kMenuY, 0},         {kMenuX, 0},          {kConfirm, 0},
    {kDeny, 0},      {kMenu4Pos, 0},   {kSlides, 4},
    {kSlidesX, 0},   {kSlidesY, 0},    {kSlidesX2, 0},
    {kSlidesY2, 0},  {kConfirmDeny, 0},
};

// A page list, inserted when its condition on the main-menu variants holds
// (the first applicable row of a key wins: later inserts find it present).
struct PageList {
    StoreKey key;
    // Receives kGlobalMenuVariant and kGlobalMenuVariant2. The conditions capture nothing, which
    // is what lets them be stored as plain function pointers.
    bool (*applies)(double variant, double variant2);
    const char* text;
};
constexpr bool always(double, double) { return true; }
// With variant 1 and second variant 0 the main page gets the second list, the only one with five
// rows. A variant outside -1 to 2 matches none of the kChoices0 rows, and the key is then not
// made.
constexpr PageList kPageLists[] = {
    {kChoices0, [](double v, double) { return v == 2; }, "3817,3818,3819,3820"},
    {kChoices0, [](double v, double w) { return v == 1 && w == 0; }, "3817,3818,3819,3821,3820"},
    {kChoices0, [](double v, double w) { return v == 1 && w == 1; }, "3817,3818,3819,3820"},
    {kChoices0, [](double v, double) { return v == 0; }, "3817,3818,3819,3821"},
    {kChoices0, [](double v, double) { return v == -1; }, "3817,3818,3819"},
    {store_key("choices1"), always, "3817,3823,3822,4156,3828"},
    {store_key("choices2"), always, "3824,3825,3826"},
    {store_key("choices3"), [](double v, double) { return v >= 1; },
     "3839,0,0,3831,3832,0,3833,3834,0,3836,3837,3838,4174,0,3828"},
    {store_key("choices3"), [](double v, double) { return v <= 0; }, "3839,0,0,3831,3832,0,3828"},
};
// The finished text reads 3842,0,0, then the ids 3843 to 3919, then 0,3828.
constexpr const char* kChoices4Head = "3842,0,0,";
constexpr int kChoices4First = 3843;
constexpr int kChoices4Count = 77;
constexpr const char* kChoices4Tail = "0,3828";
constexpr PageList kLaterPageLists[] = {
    {store_key("choices8"), always, "3927,3817,3820"},
    {kChoices5, always, "3548,3549,3828"},
    {store_key("choices9"), always, "4157,0,0,4164,4165,4166,4167,4159,4158,4160,4161,4162,0,4168,3828"},
    {store_key("choices12"), always,
     "4173,0,0,4164,4165,4166,4167,4159,4158,4160,4161,4162,4175,0,4164,4165,4166,4167,4159,4160,0,4168,3828"},
};
constexpr const char* kChoices5WithChallenge = "3548,3549,3550,3828";

// Text objects kept in front of their layers, in the order they are moved.
constexpr int kKeptInFront[] = {121, 118, 119, 120, 224, 267, 268};
// Two instances of this type are created for the frame, and both receive the number.
constexpr int kScaleReadout = 19;

void insert_page_lists(Frames& frames, const PageList* lists, std::size_t count) {
    const Store work = working(frames);
    const double variant = global(frames, kGlobalMenuVariant);
    const double variant2 = global(frames, kGlobalMenuVariant2);
    for (std::size_t i = 0; i < count; ++i) {
        if (lists[i].applies(variant, variant2)) work.insert_text(lists[i].key, lists[i].text);
    }
}

// The list of the 77 action rows of the binding page; the loop counter
// walks their line ids as the text grows.
void insert_binding_rows(Frames& frames) {
    const Store work = working(frames);
    // The head is inserted and read back, and the rows are appended to what the store returns.
    work.insert_text(kChoices4, kChoices4Head);
    set_global(frames, kGlobalCounter, kChoices4First);
    std::string rows = work.text(kChoices4);
    for (int i = 0; i < kChoices4Count; ++i) {
        // Each id brings its own trailing comma, so the tail can be joined on directly.
        rows += number_to_string(global(frames, kGlobalCounter)) + ",";
        add_global(frames, kGlobalCounter, 1);
    }
    work.set_text(kChoices4, rows + kChoices4Tail);
}

// Each flag is tested only when its turn comes, so a group that sets the flag of a later one
// starts it within the same tick. The commits between them make new instances known to the next
// group.
void run_title_groups(Frames& frames) {
    if (flag(frames, StartFlag::kLogos)) show_studio_logos(frames);
    frames.commit_new_instances();
    if (flag(frames, StartFlag::kTitleScreen)) update_title_screen(frames);
    frames.commit_new_instances();
    if (flag(frames, StartFlag::kGameOver)) update_game_over_scene(frames);
    frames.commit_new_instances();
    if (flag(frames, StartFlag::kTitleMenu)) update_title_menu(frames);
    frames.commit_new_instances();
}

// The covers that fade out by themselves lose 400 percent a second and go
// once they are clear.
constexpr double kCoverFadeRate = 400;

// At 400 percent a second a fully opaque cover is gone after a quarter of a second. The removal
// runs inside the narrowed selection, right after the opacity has been lowered.
void fade_title_covers(Frames& frames) {
    narrow(
        frames, kScreenPictureList, value_equals(kScreenPictureKind, kSelfFadingCover), [&] {
            each_selected(frames.list(kScreenPictureList), [](Sprite& cover) {
                add_value(cover, kScreenPictureOpacity, -kCoverFadeRate * frame_delta);
                cover.blend_color.set_opacity_percent(static_cast<float>(value(cover, kScreenPictureOpacity)));
            });
            destroy_expired_object172(frames);
        });
}

void update_title_prompt_row(Frames& frames) {
    narrow(frames, kHelpIconList, value_equals(kHelpIconKind, kHelpIconPrompt), [&] {
        each_selected(frames.list(kHelpIconList), [](Sprite& prompt) { prompt.set_visible(true); });
        update_prompt_icons(frames);
    });
}

}  // namespace start_tick_cpp

// Runs on the first tick only, after the settings have been loaded and the menu keys made; it
// relies on both.
void init_title_pages(Frames& frames) {
    using namespace start_tick_cpp;
    // A plain start shows the logos first and holds back the title groups. With another load mode
    // the flags from on_start_frame_start stand, and the title appears directly.
    if (global(frames, kGlobalLoadMode) == 0) {
        set_flag(frames, StartFlag::kLogos, true);
        set_flag(frames, StartFlag::kTitleScreen, false);
        set_flag(frames, StartFlag::kTitleMenu, false);
    }
    // Comes second so that it overrides the choice above: the demo build skips the logos even on a
    // plain start.
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild) {
        set_flag(frames, StartFlag::kLogos, false);
        set_flag(frames, StartFlag::kTitleScreen, true);
        set_flag(frames, StartFlag::kTitleMenu, true);
        working(frames).set(kMenu2, kTitlePageDemo);
    }
    insert_page_lists(frames, kPageLists, std::size(kPageLists));
    insert_binding_rows(frames);
    insert_page_lists(frames, kLaterPageLists, std::size(kLaterPageLists));
    // Replaces the shorter list inserted just before; an insert would leave that one in place.
    if (settings(frames).has(kChallenge)) working(frames).set_text(kChoices5, kChoices5WithChallenge);
}

void dispatch_start_groups(Frames& frames) {
    using namespace start_tick_cpp;
    // Input is read before the title groups so that they act on it in the same tick.
    if (settings(frames).has(kController) && !working(frames).has(kIntroSkipped)) read_title_menu_input(frames);
    frames.commit_new_instances();
    run_title_groups(frames);
    fade_title_covers(frames);
    update_title_prompt_row(frames);
    update_start_dialogue_steps(frames);
    frames.commit_new_instances();
    update_letterbox(frames);
    show_view_overlays_at_reference(frames);
    size_full_view_effects(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) check_display_hotkeys(frames);
    frames.commit_new_instances();
    // The two menu updates exclude each other by kEndPauseKey, but the key is tested again below.
    // If the first update adds it, the second one runs in the same tick.
    if (!working(frames).has(kEndPauseKey) && working(frames).number(kMenu) == kTitleMenuSubMenu) {
        update_start_menus_a(frames);
    }
    frames.commit_new_instances();
    if (working(frames).has(kEndPauseKey)) update_start_menus_b(frames);
    frames.commit_new_instances();
    run_update_number_displays_start(frames);
    frames.commit_new_instances();
    layout_number_displays(frames);
}

// A fixed sequence of steps, several of which depend on earlier ones. Until kTitle is present this
// is the first tick, and several steps do their one-time work on that sign.
void update_start_frame(Frames& frames) {
    using namespace start_tick_cpp;
    const Store work = working(frames);
    // Commits after each step, so instances made in one are known to the next. A return inside a
    // step leaves only that step, not the tick.
    const auto step = [&](auto&& body) {
        body();
        frames.commit_new_instances();
    };
    // A developer start without a load goes straight to the level. kStopNoDebug keeps the menu
    // from being built or run in what remains of this tick.
    step([&] {
        if (!work.has(kTitle) && global(frames, kGlobalLoadMode) == 0 && global(frames, kGlobalDeveloperMode) == 1) {
            frames.next_frame = kFrameIndexLevel;
            work.insert(kStopNoDebug, 0);
        }
    });
    // Changes both values it tests, so it acts once and does not repeat on the next tick.
    step([&] {
        if (global(frames, kGlobalLoadMode) == kLoadToTitleMenu && global(frames, kGlobalDeveloperMode) == 1) {
            set_global(frames, kGlobalDeveloperMode, 0);
            set_global(frames, kGlobalLoadMode, kLoadKeepingDeveloperMode);
        }
    });
    step([&] {
        if (!work.has(kMakeASetting) && flag(frames, StartFlag::kInputState)) update_input_state(frames);
    });
    // Must come before kTitle is inserted, since the settings file is read only while that key is
    // absent, and before the pages are set up, since they look for kChallenge among the settings.
    step([&] { ensure_settings(frames); });
    step([&] {
        if (work.has(kStopNoDebug) || work.has(kTitle)) return;
        for (const KeyStart& k : kMenuKeys) work.insert(k.key, k.value);
        init_title_pages(frames);
    });
    // Ends the first-tick state. Moved any earlier, it would make the steps above skip the
    // settings file or the menu keys. On later ticks the key is present and stays as it is.
    step([&] { work.insert(kTitle, 0); });
    step([&] {
        if (!work.has(kStopNoDebug)) dispatch_start_groups(frames);
    });
    // Recentred on every tick, which also undoes the shake of the tick before. The shake step has
    // to follow it.
    step([&] {
        frames.set_scroll_x(kViewCentreX);
        frames.set_scroll_y(kViewCentreY);
    });
    step([&] {
        // A play width of 1280 gives 1280 / 640 - 1 = 1, and a width of 2560 gives 0.
        const double readout = event_div(1280, global(frames, kGlobalPlayWidth) * 0.5) - 1;
        each_instance<TextHolder>(frames, kScaleReadout, [&](TextHolder& t) { t.set_number(readout); });
    });
    step([&] {
        for (int type : kKeptInFront) {
            // Each move puts the object ahead of those moved earlier in its layer, so 224 ends up
            // in front of the borders 118 to 121, and 268 in front of 267.
            each_instance<FrameObject>(frames, type, [](FrameObject& o) { o.move_to_front(); });
        }
    });
    step([&] {
        if (work.number(kShake) > 0) frames.set_scroll_y(kShakeTop + random(kShakeRange));
    });
    step([&] {
        if (global(frames, kGlobalBuildSwitch) == kDemoBuild) update_prompt_style(frames);
    });
    // Comes after the steps that update the prompts, so the demo page ends the tick with its
    // keyboard icons swapped.
    step([&] {
        if (work.number(kMenu2) != kTitlePageDemo) return;
        each_instance(frames, kHelpIconList, [](Sprite& prompt) {
            if (prompt.is_animation("kb")) prompt.set_animation("xb");
        });
    });
    step([&] {
        if (flag(frames, StartFlag::kAmbience)) update_ambience_loop(frames);
    });
    step([&] {
        // Needs both the music switch at exactly 1 and the group's flag.
        if (global(frames, kGlobalMusicOn) == 1 && flag(frames, StartFlag::kMusic)) update_title_music(frames);
    });
    step([&] {
        if (flag(frames, StartFlag::kSharedRoutines)) update_title_checkpoints(frames);
    });
    step([&] {
        if (!work.has(kParameter)) init_parameter_keys(frames);
    });
    step([&] {
        if (flag(frames, StartFlag::kTremorKeys)) init_tremor_keys(frames);
    });
    if (frames.key_pressed_this_loop == kKeyJ) {
        // Flips between 0 and 1 as 1 - 0 = 1 and 1 - 1 = 0, so the value has to start as one of
        // the two.
        set_global(frames, kGlobalToggleJ, 1 - global(frames, kGlobalToggleJ));
    }
}
