// The choice list: the direction ramps move "choicemenu" once on a press
// and then on every repeat while held, the list wraps or stops at its
// ends, and confirm and back become the keys the screens act on.
#include <string>

#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"

namespace choice_list_cpp {

constexpr double kPressed = 10;
// Lies well above kPressed, so a press that has just been used up cannot also count as a held
// repeat in the same call.
constexpr double kRepeatFrom = 30;
constexpr double kConfirmFrom = 30;
constexpr double kInputFrom = 10;
constexpr double kSaveSlots = 17;
constexpr double kRampConfirm = 1;
constexpr double kRampBack = -1;
constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;
constexpr int kKeyEscape = 27;
constexpr double kStepSound = 3;
constexpr double kStepBackRatio = 0.85;
constexpr double kStepChannel = 41;
constexpr double kConfirmSound = 127;
constexpr double kConfirmChannel = 40;
constexpr double kBackSound = 128;
constexpr double kBackChannel = 41;
constexpr double kMenuDb = -3;

// One orientation: its ramp on the input helper and its two timers.
struct Orientation {
    double value;
    int ramp;
    // Indexes of the menu's repeat timers. The two orientations use four different ones, so that
    // no direction disturbs the repeat of another.
    int forward_timer;
    int back_timer;
    bool marks_wrap;
};
constexpr Orientation kVertical{0, kInputHelperVerticalRamp, 0, 1, true};
constexpr Orientation kHorizontal{1, kInputHelperHorizontalRamp, 2, 3, false};

void step(Frames& frames, const MenuFrame& menu, const Orientation& o) {
    const auto of_orientation = [&](const FrameObject& c) {
        return menu_cursor(c) && value(c, kMenuItemOrientation) == o.value;
    };
    // Without a cursor of this orientation the ramp is left untouched, so the press is not used up
    // here.
    if (first_instance_where(frames, kHudItemList, of_orientation) == nullptr) return;
    const auto each = [&](auto&& fn) {
        each_instance(frames, kHudItemList, [&](Sprite& c) {
            if (of_orientation(c)) fn(c);
        });
    };
    const Store work = working(frames);
    Sprite& input = input_helper(frames);
    const auto move = [&](double by) {
        work.add(kChoiceMenu, by);
        each([&](Sprite& c) { set_value(c, kMenuItemStep, by); });
    };
    const double ramp = value(input, o.ramp);
    // Raising the ramp to kPressed uses the press up: a ramp of 4 moves the choice once and
    // becomes 10, which fails this test on the next tick. The negative side mirrors it.
    if (ramp > 0 && ramp < kPressed) {
        set_value(input, o.ramp, kPressed);
        move(1);
    }
    // The timer is asked before the ramp is tested, so repeat is called whether or not the
    // direction is held; swapping the two would call it only during a hold.
    if (menu.repeat(frames, o.forward_timer) && value(input, o.ramp) > kRepeatFrom) move(1);
    if (value(input, o.ramp) < 0 && value(input, o.ramp) > -kPressed) {
        set_value(input, o.ramp, -kPressed);
        move(-1);
    }
    if (menu.repeat(frames, o.back_timer) && value(input, o.ramp) < -kRepeatFrom) move(-1);
    const double limit = work.number(kChoiceMenuLimit);
    const auto end = [&](double to, double wrap, double stop_at) {
        work.set(kChoiceMenu, to);
        each([&](Sprite& c) {
            if (o.marks_wrap) set_value(c, kMenuItemWrapped, wrap);
            // One cursor that does not wrap decides for the shared choice. With a limit of 4, a
            // choice of 5 becomes 0, or goes back to 4 here. Its step stays set, so the step sound
            // plays even at a stopped end.
            if (value(c, kMenuItemNoWrap) == 1.0) {
                work.set(kChoiceMenu, stop_at);
                set_value(c, kMenuItemWrapped, 0);
            }
        });
    };
    // The limit is itself a valid choice, so a list of five entries has a limit of 4.
    if (work.number(kChoiceMenu) > limit) end(0, 1, limit);
    if (work.number(kChoiceMenu) < 0) end(limit, -1, 0);
}

// The title's save-slot screen also takes the keyboard's keys.
bool title_save_slots(Frames& frames) {
    // Keys count from a kMenuCreation of 10, but a confirm is accepted only from kConfirmFrom, so
    // Enter does nothing between the two while Escape already works.
    const Store work = working(frames);
    return !work.has(kEndPauseKey) && work.number(kNewPause) == kSaveSlots && work.number(kMenuCreation) >= kInputFrom &&
           !work.has(kWaitingPause) && work.has(kMenu);
}

}  // namespace choice_list_cpp

void handle_menu_choice(Frames& frames, const MenuFrame& menu) {
    using namespace choice_list_cpp;
    step(frames, menu, kVertical);
    step(frames, menu, kHorizontal);
    const Store work = working(frames);
    Sprite* moved = first_instance_where(
        frames, kHudItemList, [](const FrameObject& c) { return menu_cursor(c) && value(c, kMenuItemStep) != 0; });
    if (moved != nullptr) {
        each_instance(frames, kHudItemList, [](Sprite& c) {
            // Puts the cursor back to its image's own width on each step.
            if (menu_cursor(c) && value(c, kMenuItemStep) != 0) c.set_width(static_cast<float>(c.get_image_width()));
        });
        const double step_taken = value(*moved, kMenuItemStep);
        work.insert(kChoiceChanged, step_taken);
        menu.play_sound_on_channel(frames, kStepSound, step_taken == -1 ? kStepBackRatio : 1, 0, kMenuDb,
                                   kStepChannel);
    }
    Sprite& input = input_helper(frames);
    // The keys are turned into ramp values, so keyboard and other input share the tests below;
    // each key check must therefore come before the test that reads its value.
    if (title_save_slots(frames) && (is_key_pressed(kKeyEnter) || is_key_pressed(kKeySpace))) {
        set_value(input, kInputHelperConfirmRamp, kRampConfirm);
    }
    // Only a ramp of exactly 1 confirms, so one that has grown past it during a hold does not
    // confirm again.
    if (work.number(kMenuCreation) >= kConfirmFrom && !work.has(kWaitingPause) &&
        value(input, kInputHelperConfirmRamp) == kRampConfirm) {
        // The menu's number is part of the key: choice 2 in menu 5 stores 2 under "choicemade5".
        const std::string key = "choicemade" + int_to_string(double_to_int(work.number(kWhatMenu)));
        work.table().insert_double(key, work.number(kChoiceMenu));
        work.insert(kChoiceWaitTick, 0);
        menu.play_sound_on_channel(frames, kConfirmSound, 1, 0, kMenuDb, kConfirmChannel);
    }
    if (title_save_slots(frames) && is_key_pressed(kKeyEscape)) set_value(input, kInputHelperConfirmRamp, kRampBack);
    // Back stores the number of the menu being left, not the choice, and unlike confirm it does
    // not wait for kConfirmFrom.
    if (value(input, kInputHelperConfirmRamp) == kRampBack && !work.has(kWaitingPause)) {
        work.insert(kChoiceBack, work.number(kWhatMenu));
        work.insert(kChoiceWaitTick, 0);
        menu.play_sound_on_channel(frames, kBackSound, 1, 0, kMenuDb, kBackChannel);
    }
}
