// The yes/no box slides in from the right to its stop and flashes as it
// stops, and slides out again when hidden; the pause tabs' quit question
// rides on it with its no and yes labels.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menu_frame.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"

namespace yes_no_box_cpp {

// Speed in pixels per second, scaled by frame_delta. At 60 ticks a second one step is about 57
// pixels, so the box rarely lands on its stop by itself and move_yes_no_box has to pull it back.
constexpr double kSlidePerSecond = 3400;
constexpr int kFlashFrame = 25;
constexpr double kFlashOpacity = 130;
constexpr double kFlashFade = 500;
constexpr double kFlashGrowth = 2000;
constexpr double kQuitBoxY = 540;
constexpr double kQuitBoxStop = 758;
constexpr double kQuestionText = -601;
constexpr double kQuestionAway = 800;
constexpr double kQuestionX = 808;
constexpr double kQuestionY = 454;
constexpr double kQuitList = 0;
constexpr double kQuitQuestion = 1;
constexpr double kQuitEntry = 2;
constexpr double kNo = 0;
constexpr double kYes = 1;
constexpr float kQuitCursorAngle = -90;
constexpr int kQuitCursorFrame = 14;
constexpr double kCursorRight = 2;
constexpr double kCursorBelow = 28;
constexpr double kLabelX = 174;
constexpr double kLabelStep = 74;
constexpr double kLabelY = 46;
constexpr double kPopScale = 1.5;
constexpr int kGrey = 102;
constexpr int kNoFrame = 9;
constexpr int kBoxFrame = 24;
constexpr double kBoxAbove = 96;
constexpr double kLabelsAwayX = 80;

bool box(const FrameObject& o) {
    return value(o, kHudItemKind) == kMenuItemLive && value(o, kMenuItemSpeed) == kMenuItemYesNoBox;
}
bool answer_label(const FrameObject& o) { return value(o, kHelpSignKind) == kMenuLabelAnswer; }

// Puts the flash on the centre of the stopped box, the mean of its opposite edges. The centre goes
// through two shared global values, and kGlobalCounter is also where move_yes_no_box keeps the
// slide direction, so the direction must be read before this runs.
void flash_at(Frames& frames, const MenuFrame& menu, const Sprite& stopped) {
    set_global(frames, kGlobalCounter, (stopped.get_box_edge(0) + stopped.get_box_edge(2)) / 2.0);
    set_global(frames, kGlobalScratch3, (stopped.get_box_edge(1) + stopped.get_box_edge(3)) / 2.0);
    Sprite& flash = spawn_at(frames, create_object_220, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                             menu.layer);
    // This kind also keeps box() from taking the flash for a yes/no box, since box() accepts only
    // kMenuItemLive.
    set_value(flash, kHudItemKind, kMenuItemFading);
    flash.set_animation(kMenuItemAnimation);
    flash.force_frame(kFlashFrame);
    set_value(flash, kMenuItemDirX, kFlashOpacity);
    set_value(flash, kMenuItemSpeed, kFlashFade);
    set_value(flash, kMenuItemDirY, kFlashGrowth);
}

// Hides each answer label, then shows it again only if a box exists, so labels never stay behind
// without one. The index sets the place: no (0) sits 174 right of the box's x, yes (1) 248. An
// index that differs from the current choice turns the label grey.
void show_labels(Frames& frames) {
    const Store work = working(frames);
    const Sprite* the_box = first_instance_where(frames, kHudItemList, box);
    const double chosen = work.number(kChoiceMenu);
    each_instance(frames, kHelpSignList, [&](Sprite& label) {
        if (!answer_label(label)) return;
        label.set_visible(false);
        label.move_to_front();
        const double b = value(label, kHelpSignIndex);
        if (the_box != nullptr) {
            label.set_visible(true);
            label.set_position(the_box->x + kLabelX + kLabelStep * b, the_box->y + kLabelY);
        }
        if (b == chosen) {
            label.blend_color.set(255, 255, 255, label.blend_color.a);
            const char* answer = b == kNo ? "Nope" : "Yep";
            // Set only on a change of choice; restarting on every call would hold the animation at
            // its start.
            if (!label.is_animation(answer)) {
                label.set_animation(answer);
                label.restart_animation();
            }
            // The pop is taken from the image width, not the current width, so repeated calls
            // don't compound: an image 60 wide gives 90.
            if (work.number(kWhatMenu) == kQuitQuestion && work.number(kChoiceChanged) != 0.0) {
                label.set_width(static_cast<float>(kPopScale * label.get_image_width()));
            }
        } else {
            label.blend_color.set(kGrey, kGrey, kGrey, label.blend_color.a);
            label.set_animation("Default");
            // The grey pictures lie side by side: frame 9 for no, 10 for yes.
            label.force_frame(kNoFrame + double_to_int(b));
        }
        grow_menu_label(label);
    });
}

}  // namespace yes_no_box_cpp

// The box waits off the right edge, its no and yes labels hidden at the
// view's corner until the box carries them.
void add_yes_no_box(Frames& frames, int layer) {
    using namespace yes_no_box_cpp;
    const Sprite& ref = reference_object(frames);
    Sprite& b = spawn_at(frames, create_object_220, global(frames, kGlobalPlayWidth) + ref.exact_x,
                         ref.exact_y - kBoxAbove, layer);
    set_value(b, kHudItemKind, kMenuItemLive);
    b.set_animation(kMenuItemAnimation);
    b.force_frame(kBoxFrame);
    // Together with the kind above, this value is how box() finds the box; without either, it
    // would neither slide nor carry its labels.
    set_value(b, kMenuItemSpeed, kMenuItemYesNoBox);
    for (double answer : {kNo, kYes}) {
        Sprite& label = spawn_at(frames, create_object_212, ref.exact_x - kLabelsAwayX, ref.exact_y, layer);
        set_value(label, kHelpSignKind, kMenuLabelAnswer);
        set_value(label, kHelpSignIndex, answer);
        label.force_frame(kNoFrame + static_cast<int>(answer));
        label.set_visible(false);
    }
}

// Slides in two passes: the first gives each box its target and one step toward it, the second
// stops those that went past. Both stops are relative to the reference object, so they follow it.
void move_yes_no_box(Frames& frames, const MenuFrame& menu) {
    using namespace yes_no_box_cpp;
    const Sprite& ref = reference_object(frames);
    const double shown_at = working(frames).number(kYesNoX) + ref.x;
    const double hidden_at = global(frames, kGlobalPlayWidth) + ref.x;
    bool direction_taken = false;
    each_instance(frames, kHudItemList, [&](Sprite& b) {
        if (!box(b)) return;
        const double target = value(b, kMenuItemWrapped) == 1.0 ? shown_at : hidden_at;
        set_value(b, kMenuItemOrientation, target);
        if (b.exact_x == target) return;
        // The first box away from its target sets the direction for all boxes in this call.
        if (!direction_taken) {
            set_global(frames, kGlobalCounter, sign_of(target - b.exact_x));
            direction_taken = true;
        }
        b.set_x(b.exact_x + kSlidePerSecond * frame_delta * global(frames, kGlobalCounter));
    });
    // Copied to a local because flash_at overwrites this global value.
    const double direction = global(frames, kGlobalCounter);
    const Sprite* first_stopped = nullptr;
    each_instance(frames, kHudItemList, [&](Sprite& b) {
        if (!box(b)) return;
        const double target = value(b, kMenuItemOrientation);
        // Sliding left to 758, a box at 780 steps to about 723, which is past the target, so it is
        // set to exactly 758. The exact stop lets the first pass skip it from then on.
        const bool passed = (direction == 1 && b.exact_x > target) || (direction == -1 && b.exact_x < target);
        if (!passed) return;
        b.set_x(target);
        // Only a slide to the left, the way in, earns a flash, and only one per call. It is
        // spawned after the loop because it is itself a HUD item.
        if (direction == -1 && first_stopped == nullptr) first_stopped = &b;
    });
    if (first_stopped != nullptr) flash_at(frames, menu, *first_stopped);
}


// Picks the label by kind and by the current choice, so other menus' labels with the same index
// don't attract the cursor. With no matching label the cursor stays where it is.
void place_choice_cursor_on_option(Frames& frames, double kind) {
    using namespace yes_no_box_cpp;
    const double chosen = working(frames).number(kChoiceMenu);
    const Sprite* label = first_instance_where(frames, kHelpSignList, [&](const FrameObject& o) {
        return value(o, kHelpSignKind) == kind && value(o, kHelpSignIndex) == chosen;
    });
    if (label == nullptr) return;
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (menu_cursor(c)) c.set_position(label->x + kCursorRight, label->y + kCursorBelow);
    });
}

void update_quit_question(Frames& frames) {
    using namespace yes_no_box_cpp;
    const Store work = working(frames);
    const Sprite& ref = reference_object(frames);
    work.set(kYesNoX, kQuitBoxStop);
    // Read once at the top: on the call that goes back to the list, the question text keeps its
    // place and is moved away by the next call.
    const bool asking = work.number(kWhatMenu) == kQuitQuestion;
    each_instance(frames, kHudItemList, [&](Sprite& b) {
        if (!box(b)) return;
        b.set_y(ref.y + kQuitBoxY);
        b.set_visible(false);
        // The list sends the box out and the question brings it in; any other menu value leaves
        // the last order standing.
        if (work.number(kWhatMenu) == kQuitList) set_value(b, kMenuItemWrapped, 0);
        if (asking) set_value(b, kMenuItemWrapped, 1);
    });
    const auto place_question = [&](double x, double y) {
        each_instance(frames, kTextList, [&](Sprite& text) {
            if (value(text, kTextId) != kQuestionText) return;
            set_value(text, kTextViewX, x);
            set_value(text, kTextViewY, y);
        });
    };
    // The question is moved away on every call and put back below while asking, so leaving the
    // menu needs no step of its own.
    place_question(0, kQuestionAway);
    if (asking) {
        each_instance(frames, kHudItemList, [&](Sprite& c) {
            if (!menu_cursor(c)) return;
            set_value(c, kMenuItemOrientation, 1);
            c.set_angle(kQuitCursorAngle);
            c.set_animation(kMenuItemAnimation);
            c.force_frame(kQuitCursorFrame);
        });
        work.set(kChoiceMenuLimit, 1);
        place_choice_cursor_on_option(frames, kMenuLabelAnswer);
        place_question(kQuestionX, kQuestionY);
        // No is turned into a back request, which the last block handles in the same call. The
        // confirm key is removed so that one press isn't answered twice.
        if (work.has(kChoiceMade1) && work.number(kChoiceMenu) == kNo) {
            work.remove(kChoiceMade1);
            work.insert(kChoiceBack, 0);
        }
        if (work.has(kChoiceMade1) && work.number(kChoiceMenu) == kYes) {
            work.insert(kQuitGame, 0);
            set_global(frames, kGlobalDeveloperMode, 0);
            frames.next_frame = kFrameIndexStart;
        }
        // Reached by answering no and by a back key set elsewhere. The choice returns to entry 2,
        // the quit entry the player came from, and the limit grows from 1 to 2 to allow it.
        if (work.has(kChoiceBack)) {
            work.set(kWhatMenu, kQuitList);
            work.set(kChoiceMenu, kQuitEntry);
            work.set(kChoiceMenuLimit, kQuitEntry);
            work.remove(kChoiceBack);
        }
    }
    // Runs last to see the changes above: after going back the choice is 2, which matches neither
    // label, so both turn grey.
    show_labels(frames);
}
