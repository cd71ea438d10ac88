// The pause tabs' common frame: the root every tab runs, its build pieces,
// the labels under the buttons, the highlight with its pulse, and the
// choice of a button.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/menus/tab_row.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"

namespace tab_row_cpp {

// A tab screen is driven by run_tab_screen, which handles the closing keys, sets the screen up
// once, advances the build clock and calls the three routines its TabScreen supplies. Those
// routines use the add_ functions here as build steps, then place_tab_labels and run_tab_texts to
// keep the finished row laid out and answer the player. Everything passes through the working
// store and the pause global, and sprites are found again by item id or text tag. The closing
// keys, build steps, marker and pulse also serve screens that are not tabs.
constexpr double kInputFrom = 10;
constexpr double kPressed = 10;
constexpr int kKeyEscape = 27;
constexpr double kBuildEnd = 100;
constexpr double kLayoutFrom = 5;
constexpr double kTextsFrom = 30;
constexpr double kPulseFrom = 50;
constexpr double kFirstChoice = 1;
constexpr double kButtons = 2;  // the last button's index
constexpr int kBackdropRed = 0;
constexpr int kBackdropGreen = 84;
constexpr int kBackdropBlue = 123;

// Items: ids 1 to 3 the header, 4 to 6 the buttons.
constexpr double kLeftButton = 4;
constexpr double kRightButton = 6;
constexpr double kTextX = 0;
constexpr double kTextY = -80;
constexpr double kQuestionY = 800;
constexpr double kQuestionTag = -601;
constexpr double kQuestionLine = 4153;
constexpr double kFirstLabelTag = -560;
constexpr double kLabelBelow = 8;
constexpr double kCursorBelow = 12;
constexpr float kCursorAngle = -90;
constexpr int kCursorFrame = 14;
constexpr double kPopScale = 1.4;
constexpr MenuPulse kTabPulse{25, 100, 250, 100};

// The ids depend on the three header items being added before the three buttons; another item
// ahead of them would shift the range 4 to 6.
bool button(const FrameObject& o) {
    return live_menu_item(o) && in_range(value(o, kMenuItemId), kLeftButton, kRightButton);
}

void open_tab_screen(Frames& frames, const MenuFrame& menu, const TabScreen& screen) {
    if (global(frames, kGlobalPause) != screen.number) return;
    // Number + 1 means the screen is running, so 21 becomes 22 and the set-up is not repeated. The
    // number after each screen's own must therefore stay free.
    set_global(frames, kGlobalPause, screen.number + 1);
    const Store work = working(frames);
    for (StoreKey key : {kMenuCreation, kMenuCreationStep, kMenuIds, kWhatMenu}) work.insert(key, 0);
    // Choices count from 0, so the cursor starts on the middle button.
    work.insert(kChoiceMenu, kFirstChoice);
    work.insert(kChoiceMenuLimit, kButtons);
    for (StoreKey key : {kChoiceMenuCount, kChoiceMenuString, kChoiceMenuScroll, kYesNoX}) work.insert(key, 0);
    for (int i = 0; i < screen.own_key_count; ++i) work.insert(screen.own_keys[i], 0);
    open_menu_backdrop(frames, menu.layer, kBackdropRed, kBackdropGreen, kBackdropBlue);
}

// The highlighted button swells when the cursor reaches it and sends out a
// pulse four times a second once the screen has settled.
void pulse_tab_button(Frames& frames, const MenuFrame& menu, Sprite& lit) {
    if (working(frames).has(kChoiceChanged)) lit.set_width(static_cast<float>(kPopScale * lit.get_image_width()));
    if (working(frames).number(kMenuCreation) < kPulseFrom) return;
    Sprite* marker = find_screen_marker(frames);
    if (marker == nullptr || !menu.tab_pulse_due(frames)) return;
    // The pulse starts from the middle of the button's box. Dividing as float keeps the half:
    // edges 101 and 204 give 152.5.
    set_global(frames, kGlobalCounter, (static_cast<float>(lit.get_box_edge(0)) + lit.get_box_edge(2)) / 2.0f);
    set_global(frames, kGlobalScratch3, (static_cast<float>(lit.get_box_edge(1)) + lit.get_box_edge(3)) / 2.0f);
    send_menu_pulse(frames, menu, global(frames, kGlobalCounter), global(frames, kGlobalScratch3), *marker, kTabPulse);
}

void highlight_tab_button(Frames& frames, const MenuFrame& menu) {
    // Choice 1 plus 4 gives id 5, the middle button.
    const double lit_id = working(frames).number(kChoiceMenu) + kLeftButton;
    Sprite* lit = first_instance_where(
        frames, kHudItemList, [&](const FrameObject& o) { return button(o) && value(o, kMenuItemId) == lit_id; });
    if (lit != nullptr) {
        // These two globals hand the position to the cursor loop below. When no button matches
        // they are not written, and the cursor goes to whatever they last held.
        set_global(frames, kGlobalScratch7, lit->x);
        set_global(frames, kGlobalScratch11, lit->y + kCursorBelow);
        pulse_tab_button(frames, menu, *lit);
    }
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (!menu_cursor(c)) return;
        set_value(c, kMenuItemOrientation, 1);
        c.set_angle(kCursorAngle);
        c.set_animation(kMenuItemAnimation);
        c.force_frame(kCursorFrame);
        c.set_position(global(frames, kGlobalScratch7), global(frames, kGlobalScratch11));
    });
}

void apply_tab_choice(Frames& frames, const TabScreen& screen) {
    const Store work = working(frames);
    const double made = work.number(kChoiceMade0);
    // The left and middle buttons end this screen and name the next one; the right button stays
    // here and asks the quit question.
    if (made == 0 || made == 1) {
        work.remove(kChoiceMade0);
        work.insert(kEndPauseKey, made == 0 ? screen.left_opens : screen.middle_opens);
    } else if (made == kButtons) {
        work.remove(kChoiceMade0);
        // From here kWhatMenu is 1, which makes run_tab_texts leave the button row alone. Choice
        // and limit are reset for two answers, 0 and 1, instead of three buttons.
        work.set(kWhatMenu, 1);
        work.set(kChoiceMenu, 0);
        work.set(kChoiceMenuLimit, 1);
    }
}

}  // namespace tab_row_cpp

// Convention of every screen: the pause button and Escape close it once it
// has been up for a sixth of a second, unless a pause is still held back.
void close_screen_on_pause_keys(Frames& frames) {
    using namespace tab_row_cpp;
    const Store work = working(frames);
    if (work.number(kMenuCreation) < kInputFrom || work.has(kWaitingPause)) return;
    Sprite& input = input_helper(frames);
    const double pause = value(input, kInputHelperMenuHeld);
    // Only a fresh press counts. A held value of 3 closes the screen and is raised to 10, which
    // fails this test, so the same press is not taken twice.
    if (pause > 0 && pause < kPressed) {
        set_value(input, kInputHelperMenuHeld, kPressed);
        work.insert(kEndPauseKey, 0);
    }
    if (is_key_pressed(kKeyEscape)) work.insert(kEndPauseKey, 0);
}

void run_tab_screen(Frames& frames, const MenuFrame& menu, const TabScreen& screen) {
    using namespace tab_row_cpp;
    const Store work = working(frames);
    // This comes before the set-up and the clock, so it judges by the time reached on the previous
    // tick.
    close_screen_on_pause_keys(frames);
    open_tab_screen(frames, menu, screen);
    if (work.has(kMenuCreation) && work.number(kMenuCreation) < kBuildEnd) {
        // The clock moves before the build, so a step due at 5 runs in the very tick that reaches
        // 5, and the layout below already finds its pieces. The tick that passes 100 is the last
        // to build; a step still waiting then is not made.
        work.add(kMenuCreation, sixtieths());
        screen.build(frames, menu);
    }
    // Layout and texts have no upper limit: the clock rests at 100 or just above, so both go on
    // each tick.
    if (work.number(kMenuCreation) >= kLayoutFrom) screen.layout(frames, menu);
    if (work.number(kMenuCreation) >= kTextsFrom) screen.texts(frames, menu);
}

bool tab_build_step(Frames& frames, double step, double from) {
    const Store work = working(frames);
    // A step waits for its predecessor as well as for its time: step 2 from 5 fails at clock 4,
    // and at clock 6 it passes only if step 1 is done. After a long tick several steps can follow
    // at once when the caller tests them in ascending order.
    if (work.number(kMenuCreationStep) != step || work.number(kMenuCreation) < from) return false;
    work.add(kMenuCreationStep, 1);
    return true;
}

void add_tab_item(Frames& frames, const MenuFrame& menu, double x, double y, double frame, double speed, double dir_x,
                  double dir_y, double target, double finish, double second, double start_width, double delay) {
    // The arguments go by position, with the layer name first, so their order must match what the
    // add_item routine reads.
    call_routine(frames, menu.add_item, kHudLayerName, x, y, frame, speed, dir_x, dir_y, target, finish,
                 second, start_width, delay);
}

Sprite& add_tab_text(Frames& frames, int layer, double x, double y, double tag, double line) {
    const Sprite& ref = reference_object(frames);
    Sprite& text = spawn_at(frames, create_object_88, ref.x + x, ref.y + y, layer);
    // The tag is how later passes find this text again, so it must be unique among the texts of a
    // screen.
    set_value(text, kTextId, tag);
    set_value(text, kTextLineId, line);
    return text;
}

void add_tab_prompts(Frames& frames, const MenuFrame& menu) {
    // The argument count is cleared ahead of the early return, so it is 0 whether or not the
    // prompts are made.
    frames.params.count = 0;
    if (working(frames).has(kSubmenuOpen)) return;
    set_global(frames, kGlobalScratch43, 0);
    make_prompt_icons(frames, menu.layer);
}

void add_screen_marker(Frames& frames, const MenuFrame& menu) {
    const Sprite& ref = reference_object(frames);
    Sprite& marker = spawn_at(frames, create_Effects, ref.x, ref.y, menu.layer);
    marker.set_visible(false);
    set_value(marker, kEffectsType, kMenuScreenEffect);
}

Sprite* find_screen_marker(Frames& frames) {
    // Null until the build has added a marker; the pulse functions test for that and send nothing.
    return first_instance_where(frames, kEffectsList,
                                [](const FrameObject& o) { return value(o, kEffectsType) == kMenuScreenEffect; });
}

Sprite& send_menu_pulse(Frames& frames, const MenuFrame& menu, double x, double y, Sprite& marker,
                        const MenuPulse& pulse) {
    Sprite& p = spawn_at(frames, create_object_220, x, y, menu.layer);
    set_value(p, kHudItemKind, kMenuItemFading);
    p.set_animation(kMenuItemAnimation);
    p.force_frame(pulse.frame);
    p.move_behind(marker);
    // A fading item reuses the movement fields: direction x holds its opacity, speed its fade and
    // direction y its growth. Code that moves items must tell this kind apart.
    set_value(p, kMenuItemDirX, pulse.opacity);
    set_value(p, kMenuItemSpeed, pulse.fade);
    set_value(p, kMenuItemDirY, pulse.growth);
    return p;
}

void add_tab_header(Frames& frames, const MenuFrame& menu) {
    add_screen_marker(frames, menu);
    const double middle = global(frames, kGlobalPlayWidth) / 2;
    // All three start at the same point and drop to 70. The first then widens to 316, while the
    // other two part by 128 to the left and right.
    add_tab_item(frames, menu, middle, -48, 39, 2500, 0, 1, 70, kMenuItemWiden, 316, 60);
    add_tab_item(frames, menu, middle, -48, 1, 2500, 0, 1, 70, kMenuItemSideways, -128);
    add_tab_item(frames, menu, middle, -48, 2, 2500, 0, 1, 70, kMenuItemSideways, 128);
    add_yes_no_box(frames, menu.layer);
}

void add_tab_buttons(Frames& frames, const MenuFrame& menu) {
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    // The target lies on the axis of travel: x for the outer buttons, y for the middle one. On a
    // play area of 1280 by 720 they stop at x 300 and 980, and the middle one rises from y 758 to
    // 634.
    add_tab_item(frames, menu, -160, 634, 40, 3000, 1, 0, 300, 0, 0, 0, 15);
    add_tab_item(frames, menu, width / 2, height + 38, 40, 2200, 0, -1, 634, 0, 0, 0, 15);
    add_tab_item(frames, menu, width + 160, 634, 40, 3000, -1, 0, width - 300, 0, 0, 0, 15);
}

void add_tab_cursor(Frames& frames, const MenuFrame& menu) {
    add_tab_item(frames, menu, -128, 0, 10, kMenuItemCursor, 0, 0, 0);
}

Sprite& add_tab_title(Frames& frames, const MenuFrame& menu, const TabScreen& screen) {
    using namespace tab_row_cpp;
    return add_tab_text(frames, menu.layer, kTextX, kTextY, kMenuTitleTag, screen.title_line);
}

void add_tab_labels(Frames& frames, const MenuFrame& menu, const TabScreen& screen) {
    using namespace tab_row_cpp;
    const double lines[] = {screen.left_label, screen.middle_label, screen.right_label};
    // The tags run downwards: -560 left, -561 middle, -562 right. place_tab_labels derives the
    // same numbers from the button ids.
    for (int i = 0; i < 3; ++i) add_tab_text(frames, menu.layer, kTextX, kTextY, kFirstLabelTag - i, lines[i]);
}

void add_tab_quit_question(Frames& frames, const MenuFrame& menu) {
    using namespace tab_row_cpp;
    // The question goes on the top layer, unlike the other texts of the tab.
    add_tab_text(frames, menu.top_layer, kTextX, kQuestionY, kQuestionTag, kQuestionLine);
}

void place_tab_labels(Frames& frames) {
    using namespace tab_row_cpp;
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kHudItemList, [&](Sprite& b) {
        if (!button(b)) return;
        // Button 5 gives -560 - (5 - 4) = -561, the middle label.
        const double tag = kFirstLabelTag - (value(b, kMenuItemId) - kLeftButton);
        each_instance(frames, kTextList, [&](Sprite& label) {
            if (value(label, kTextId) != tag) return;
            // Half the text's width is taken off to centre it: a button 640 from the reference
            // object with a label 120 wide puts the label at 580.
            set_value(label, kTextViewX, b.x - ref.x - value(label, kTextWidest) / 2);
            set_value(label, kTextViewY, b.y - ref.y + kLabelBelow);
        });
    });
}

void run_tab_texts(Frames& frames, const MenuFrame& menu, const TabScreen& screen) {
    using namespace tab_row_cpp;
    const Store work = working(frames);
    each_instance(frames, kTextList, [&](Sprite& title) {
        if (value(title, kTextId) != kMenuTitleTag) return;
        set_value(title, kTextViewX, global(frames, kGlobalPlayWidth) / 2 - value(title, kTextWidest) / 2);
        set_value(title, kTextViewY, kMenuTitleY);
    });
    // The title above is placed even while the quit question is open; highlight, choice and back
    // are not handled then.
    if (work.number(kWhatMenu) != 0) return;
    highlight_tab_button(frames, menu);
    if (work.has(kChoiceMade0)) apply_tab_choice(frames, screen);
    // kWhatMenu is read again because apply_tab_choice may just have opened the question. A back
    // press in that same tick then does not close the screen.
    if (work.number(kWhatMenu) == 0 && work.has(kChoiceBack)) work.insert(kEndPauseKey, 0);
}

Sprite* tab_item(Frames& frames, double id) {
    return first_instance_where(frames, kHudItemList, [&](const FrameObject& o) {
        return live_menu_item(o) && value(o, kMenuItemId) == id;
    });
}
