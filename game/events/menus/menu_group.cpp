// The menu group, one body for its three copies: frame "Level"'s pause
// menu and frame "START"'s copies A (a screen open) and B (a screen
// closing). A copy's context gives its layer, its sound routines, its
// repeat timers and its screens.
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object226.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/vocabulary.h"

namespace menu_group_cpp {

// Runs one tick of the menu in a fixed order: countdowns, slide-in, choice handling, fading items,
// screens, closing, and last the transition, sizes, cursor bob and backdrop. Two Store keys steer
// it: kNewPause selects the rows of the screen table, and kEndPauseKey turns off the slide-in and
// the ordinary screens and turns on update_pause_exit. What differs between the copies is reached
// through the MenuFrame passed in, built here as constants.
constexpr double kWaitTicks = 2;
constexpr double kTransition = 99;
constexpr double kRepeatSeconds = 0.08;

// Compares the speed slot with a marker: cursors and the yes/no box hold one there in place of a
// speed.
bool live_with_speed(const FrameObject& o, double speed) {
    return live_menu_item(o) && value(o, kMenuItemSpeed) == speed;
}
bool any_live_with_speed(Frames& frames, double speed) {
    return first_instance_where(frames, kHudItemList,
                                [&](const FrameObject& o) { return live_with_speed(o, speed); }) != nullptr;
}

void dispatch_screens(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    // More than one row can match, and they run in table order: at 21 in frame "Level" these are
    // the tool choice, the quit question and the map. Once kEndPauseKey exists the map row alone
    // is left of them. Both keys are read anew for each row, so a screen that changes them affects
    // the rows after it in the same tick.
    for (int i = 0; i < menu.screen_count; ++i) {
        const MenuScreenRow& row = menu.screens[i];
        if (!row.while_closing && work.has(kEndPauseKey)) continue;
        if (in_range(work.number(kNewPause), row.low, row.high)) row.screen(frames);
    }
}

// The screens of frame "Level".
constexpr MenuScreenRow kLevelScreens[] = {
    {25, 25, false, update_map_objective_screen_level},
    {21, 21, false, update_tool_choice_screen_level},
    {23, 23, false, update_key_items_screen_level},
    {21, 25, false, update_quit_question},
    {15, 15, false, update_statue_screen_level},
    {17, 17, false, update_save_slot_screen_level},
    {27, 27, false, update_tweak_lore_level},
    {10, 11, false, update_tweak_screens_level},
    {19, 19, true, update_save_notice_level},
    {13, 13, true, update_item_notice_level},
    {21, 25, true, update_pause_map},
    {37, 37, false, update_demo_pause_level},
};

// The screens of frame "START", one routine each for both copies.
constexpr MenuScreenRow kStartScreens[] = {
    {25, 25, false, update_map_objective_screen},
    {21, 21, false, update_tool_choice_screen},
    {23, 23, false, update_key_items_screen},
    {21, 25, false, update_quit_question},
    {15, 15, false, update_statue_screen},
    {17, 17, false, update_save_slot_screen},
    {27, 27, false, update_tweak_lore},
    {10, 11, false, update_tweaks_screen_a},
    {19, 19, true, update_save_notice},
    {13, 13, true, update_item_notice},
    {21, 25, true, update_map_page},
    {37, 37, false, update_demo_pause},
};

template <LevelTimer... Timers>
bool level_repeat(Frames& frames, int which) {
    // The template arguments become the table that which indexes, so they must be given in the
    // order down, up, right, left, and which must lie from 0 to 3.
    constexpr LevelTimer kTimers[] = {Timers...};
    return every(frames, kTimers[which], kRepeatSeconds);
}
template <StartTimer... Timers>
bool start_repeat(Frames& frames, int which) {
    constexpr StartTimer kTimers[] = {Timers...};
    return every(frames, kTimers[which], kRepeatSeconds);
}

// Shared by the tab pulse, the statue pulse and both tweak ripples in both frames; a change here
// alters them all.
constexpr double kTabPulseSeconds = 0.25;

bool level_tab_pulse(Frames& frames) { return every(frames, LevelTimer::kTabPulse, kTabPulseSeconds); }
bool start_tab_pulse(Frames& frames) { return every(frames, StartTimer::kTabPulseA, kTabPulseSeconds); }
bool level_statue_pulse(Frames& frames) { return every(frames, LevelTimer::kStatuePulse, kTabPulseSeconds); }
bool start_statue_pulse(Frames& frames) { return every(frames, StartTimer::kStatuePulseA, kTabPulseSeconds); }
bool level_slot_ripple(Frames& frames) { return every(frames, LevelTimer::kTweakSlotRipple, kTabPulseSeconds); }
bool start_slot_ripple(Frames& frames) { return every(frames, StartTimer::kTweakSlotRippleA, kTabPulseSeconds); }
bool level_list_ripple(Frames& frames) { return every(frames, LevelTimer::kTweakListRipple, kTabPulseSeconds); }
bool start_list_ripple(Frames& frames) { return every(frames, StartTimer::kTweakListRippleA, kTabPulseSeconds); }
void start_place_component_icon(Frames& frames, double index, double x, double y) {
    // The routine is called directly here, so the conditions for it are tested first. The 3 beside
    // it matches the three arguments index, x and y.
    if (start_menu_entries_open(frames) && component_icons_movable(frames)) {
        call_routine(frames, Routine{place_component_icon, 3}, index, x, y);
    }
}

// The values are matched to MenuFrame's fields by position. Neighbours of the same type, such as
// the two ripple functions, can be swapped without a compile error, so a new field must take the
// same place here and in start_menu.
constexpr MenuFrame kPauseMenu{
    kLayerHud,
    call_play_sound,
    call_play_sound_on_channel_all_object220,
    level_repeat<LevelTimer::kChoiceDown, LevelTimer::kChoiceUp, LevelTimer::kChoiceRight, LevelTimer::kChoiceLeft>,
    kLevelScreens,
    static_cast<int>(std::size(kLevelScreens)),
    update_transition_level,
    return_to_title_after_pause,
    false,
    kLayerTop,
    kOpenMenuInterface,
    level_tab_pulse,
    run_build_map_screen_data_level,
    run_open_pause_submenu,
    level_statue_pulse,
    kRefreshStackSlots,
    call_place_component_icon_all_object220,
    level_slot_ripple,
    level_list_ripple,
    call_show_achievement_notice,
    true,
};

// Copies A and B differ in the repeat function alone; both hold the same pulse and ripple
// functions, which use the timers ending in A.
constexpr MenuFrame start_menu(bool (*repeat)(Frames&, int)) {
    return MenuFrame{kStartLayerHud,
                     call_play_sound_start,
                     call_play_sound_on_channel_start_all_object220,
                     repeat,
                     kStartScreens,
                     static_cast<int>(std::size(kStartScreens)),
                     update_transition,
                     finish_demo_switch,
                     true,
                     kStartLayerTop,
                     kAddMenuItem,
                     start_tab_pulse,
                     run_build_map_screen_data_start,
                     add_prompt_icons,
                     start_statue_pulse,
                     Routine{run_refresh_stack_slots, 1},
                     start_place_component_icon,
                     start_slot_ripple,
                     start_list_ripple,
                     call_show_achievement_notice_start,
                     false};
}
constexpr MenuFrame kStartMenuA = start_menu(
    start_repeat<StartTimer::kChoiceDownA, StartTimer::kChoiceUpA, StartTimer::kChoiceRightA, StartTimer::kChoiceLeftA>);
constexpr MenuFrame kStartMenuB = start_menu(
    start_repeat<StartTimer::kChoiceDownB, StartTimer::kChoiceUpB, StartTimer::kChoiceRightB, StartTimer::kChoiceLeftB>);

}  // namespace menu_group_cpp

void run_menu_group(Frames& frames, const MenuFrame& menu) {
    using namespace menu_group_cpp;
    const Store work = working(frames);
    if (menu.counts_waiting_pause && work.has(kWaitingPause)) {
        work.subtract(kWaitingPause, sixtieths());
        end_waitingpause_countdown(frames);
    }
    // Skipped while closing, since slide_out_pause_items then moves the same items the other way.
    if (!work.has(kEndPauseKey)) move_menu_items(frames, menu);
    if (work.has(kChoiceWaitTick)) {
        work.add(kChoiceWaitTick, 1);
        // A count set to 0 is 1 after the first tick and blocks the choice; the second tick makes
        // it 2, removes it and handles the choice at once. The test is for equality, so the count
        // has to start at a whole number below 2.
        if (work.number(kChoiceWaitTick) == kWaitTicks) work.remove(kChoiceWaitTick);
    }
    if (!work.has(kChoiceWaitTick) && any_live_with_speed(frames, kMenuItemCursor)) {
        each_instance(frames, kHudItemList, [](Sprite& c) {
            if (!live_with_speed(c, kMenuItemCursor)) return;
            // Cleared before the choice is handled, so that a step from an earlier tick does not
            // make bob_menu_cursors hold the cursor still.
            set_value(c, kMenuItemStep, 0);
            set_value(c, kMenuItemWrapped, 0);
        });
        work.remove(kChoiceChanged);
        handle_menu_choice(frames, menu);
    }
    fade_menu_items(frames);
    if (!work.has(kEndPauseKey) && any_live_with_speed(frames, kMenuItemYesNoBox)) move_yes_no_box(frames, menu);
    // Screens run before the closing, so one that sets kEndPauseKey has its first closing tick in
    // this same tick. In the other direction, a screen requested by finish_pause_exit first runs
    // on the next tick.
    dispatch_screens(frames, menu);
    if (work.has(kEndPauseKey)) update_pause_exit(frames, menu);
    if (game_paused(frames)) {
        // Applied on each paused tick, and it just hides: a label whose kind changes later is not
        // shown again from here.
        each_instance(frames, kHelpSignList, [](Sprite& label) {
            if (value(label, kHelpSignKind) == kMenuLabelHidden) label.set_visible(false);
        });
    }
    const bool prompts = first_instance_where(frames, kHelpIconList, [](const FrameObject& o) {
                             return value(o, kHelpIconKind) == kHelpIconPrompt;
                         }) != nullptr;
    if (prompts && !work.has(kSubmenuOpen)) update_pause_hints(frames);
    if (work.number(kNewPause) == kTransition) menu.transition(frames);
    // These follow the slide and the choice handling, so they work on the positions and steps of
    // this tick.
    ease_menu_item_sizes(frames);
    bob_menu_cursors(frames);
    update_menu_backdrop(frames);
}

const MenuFrame& pause_menu_frame() { return menu_group_cpp::kPauseMenu; }
const MenuFrame& start_menu_frame() { return menu_group_cpp::kStartMenuA; }

void update_pause_menu(Frames& frames) { run_menu_group(frames, menu_group_cpp::kPauseMenu); }
void update_start_menus_a(Frames& frames) { run_menu_group(frames, menu_group_cpp::kStartMenuA); }
void update_start_menus_b(Frames& frames) { run_menu_group(frames, menu_group_cpp::kStartMenuB); }

bool start_menu_entries_open(Frames& frames) {
    const Store work = working(frames);
    if (work.has(kStopNoDebug)) return false;
    // Comes down to two cases: a menu that is closing counts as open whatever kMenu holds, and
    // otherwise kMenu must be at kTitleMenuSubMenu. kStopNoDebug overrides both.
    return (!work.has(kEndPauseKey) && work.number(kMenu) == kTitleMenuSubMenu) || work.has(kEndPauseKey);
}
