// Sub-menu 21, the tools tab: a panel listing the tools the player owns
// (the wrench, then guns 1 to 3), a highlight that up and down move through
// them with a click, and the highlighted tool's description. It only shows:
// nothing the player carries changes here.
#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/menus/tab_row.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"

namespace tool_choice_screen_cpp {

// Id under which tab_item finds the panel. The rows, the description and the two arrows take their
// positions from it.
constexpr double kPanel = 7;
constexpr double kLowerArrow = 9;
constexpr double kUpperArrow = 10;
// Starting offset from the reference object. New rows share this one spot until layout_tool_list
// spreads them along the panel.
constexpr double kRowX = -100;
constexpr double kRowY = 196;
// The wrench's upgrade level is added to this to pick its frame, so level 2 shows frame 7.
constexpr int kWrenchFirstFrame = 5;
constexpr const char* kGunAnimation = "NewGun";
constexpr int kGuns = 3;
constexpr double kRowLeft = 66;
constexpr double kRowTop = 52;
constexpr double kRowStep = 36;
// The input ramp is pinned to this value once a press has been used. The press test needs a ramp
// strictly below it, so a pinned ramp does not count again.
constexpr double kPressed = 10;
constexpr double kClickSound = 3;
constexpr double kClickDownRatio = 1.2;
constexpr double kClickUpRatio = 1.1;
constexpr double kClickDb = -3;
constexpr double kClickChannel = 41;
constexpr double kPopScale = 1.3;
// Text id shared by the code that adds, retires and places the description. It has to be the same
// in those places for the old line to be found.
constexpr double kDescriptionTag = -570;
constexpr double kDescriptionY = -100;
constexpr double kDescriptionRight = 196;
constexpr double kDescriptionBelow = 70;
constexpr double kArrowRight = 94;
constexpr double kLowerArrowY = 350;
constexpr double kArrowGlide = 16;
constexpr double kArrowCyclesPerSecond = 2;

const StoreKey kOwnKeys[] = {kChoiceMenu2, kChoiceMenuLimit2, kChoiceMenuCount2};

// A live HUD item counts as a tool row when its kMenuItemSpeed field holds the list-row marker.
// The field serves as a type tag here, and make_row writes both values tested.
bool row(const FrameObject& o) {
    return value(o, kHudItemKind) == kMenuItemLive && value(o, kMenuItemSpeed) == kMenuItemListRow;
}
// Token numbers start at 1: gun 1 reads token 1 of its list.
int token(Frames& frames, StoreKey key, int n) {
    return string_to_int(get_token(progress(frames).text(key), n, token_delimiter));
}

// The description line of the highlighted tool: the wrench's by its
// upgrade level, each gun its own.
double description_line(double gun, double wrench_level) {
    // The wrench's upgraded lines come after the guns' lines, so they are picked by hand. Any
    // level other than 2 or 3 gets the basic line, 3571.
    if (gun == 0) return wrench_level == 2 ? 3575 : wrench_level == 3 ? 3576 : 3571;
    // Guns follow the basic wrench line in order: gun 1 gives 3572 and gun 3 gives 3574.
    return 3571 + gun;
}

// The index becomes the row's kMenuItemId, which decides its sort order, its height in the panel
// and whether the cursor is on it. Indexes must therefore run from 0 without gaps. The gun number
// is not written here; add_tool_rows stores it for gun rows.
Sprite& make_row(Frames& frames, const MenuFrame& menu, double index) {
    const Sprite& ref = reference_object(frames);
    Sprite& r = spawn_at(frames, create_object_220, ref.x + kRowX, ref.y + kRowY, menu.layer);
    set_value(r, kHudItemKind, kMenuItemLive);
    set_value(r, kMenuItemSpeed, kMenuItemListRow);
    set_value(r, kMenuItemId, index);
    return r;
}

// One row per tool owned, in the order wrench, gun 1, gun 2, gun 3.
void add_tool_rows(Frames& frames, const MenuFrame& menu) {
    set_global(frames, kGlobalCounter, 0);
    // Scratch3 counts the rows made so far, and so doubles as the index of the next row.
    set_global(frames, kGlobalScratch3, 0);
    for (int slot = 0; slot <= kGuns; ++slot) {
        if (slot == 0 && token(frames, kTools, 1) > 0) {
            Sprite& wrench = make_row(frames, menu, 0);
            wrench.force_frame(double_to_int(progress(frames).number(kWrenchPlus)) + kWrenchFirstFrame);
            add_global(frames, kGlobalScratch3, 1);
        }
        if (slot > 0 && token(frames, kBullets, slot) > 0) {
            // Taking the index from the running count closes gaps. With the wrench and gun 2
            // alone, gun 2 gets row 1 although its slot is 2.
            Sprite& gun = make_row(frames, menu, global(frames, kGlobalScratch3));
            gun.set_animation(kGunAnimation);
            gun.force_frame(slot);
            // The slot is kept apart from the row index because the two differ when an earlier
            // tool is absent. The description is chosen by this number.
            set_value(gun, kMenuItemGun, slot);
            add_global(frames, kGlobalScratch3, 1);
        }
        add_global(frames, kGlobalCounter, 1);
    }
    // The limit is the last valid index, not the count: three rows give 2, and no rows give -1.
    working(frames).set(kChoiceMenuLimit2, global(frames, kGlobalScratch3) - 1);
}

// One press moves one row, wrapping at both ends; holding does not repeat.
void move_tool_cursor(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    Sprite& input = input_helper(frames);
    const double ramp = value(input, kInputHelperVerticalRamp);
    // Just a ramp between 0 and kPressed counts as a new press. Pinning it to kPressed on the next
    // line is what stops a held key from moving the cursor each tick.
    if (ramp > 0 && ramp < kPressed) {
        set_value(input, kInputHelperVerticalRamp, kPressed);
        work.add(kChoiceMenu2, 1);
        // Flags that the choice has moved. highlight_tool_row tests whether the key is present,
        // not its value, before it widens the row and renews the description.
        work.insert(kToolChoice, 1);
        menu.play_sound_on_channel(frames, kClickSound, kClickDownRatio, 0, kClickDb, kClickChannel);
    }
    if (ramp < 0 && ramp > -kPressed) {
        set_value(input, kInputHelperVerticalRamp, -kPressed);
        work.subtract(kChoiceMenu2, 1);
        work.insert(kToolChoice, -1);
        menu.play_sound_on_channel(frames, kClickSound, kClickUpRatio, 0, kClickDb, kClickChannel);
    }
    // With a limit of 2, moving down from 2 gives 3 and wraps to 0, and moving up from 0 gives -1
    // and wraps to 2. The checks run after both moves and also on ticks without a press.
    if (work.number(kChoiceMenu2) > work.number(kChoiceMenuLimit2)) work.set(kChoiceMenu2, 0);
    if (work.number(kChoiceMenu2) < 0) work.set(kChoiceMenu2, work.number(kChoiceMenuLimit2));
}

void highlight_tool_row(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    std::vector<Sprite*> rows;
    each_instance(frames, kHudItemList, [&](Sprite& r) {
        if (row(r)) rows.push_back(&r);
    });
    // Instance order need not match list order, so the rows are sorted by index before being
    // raised. Later rows then lie over earlier ones, and the chosen row is raised last, above
    // them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Sprite* a, const Sprite* b) { return value(*a, kMenuItemId) < value(*b, kMenuItemId); });
    for (Sprite* r : rows) r->move_to_front();
    const double chosen = work.number(kChoiceMenu2);
    Sprite* lit = nullptr;
    for (Sprite* r : rows) {
        if (value(*r, kMenuItemId) != chosen) continue;
        if (lit == nullptr) lit = r;
        r->move_to_front();
        // White cancels the blue tint that layout_tool_list has just put on every row. The alpha
        // is kept.
        r->blend_color.set(255, 255, 255, r->blend_color.a);
        // The widening is measured from the image's own width, not the current one, so it cannot
        // build up over repeated moves: a 100 pixel image becomes 130.
        if (work.has(kToolChoice)) r->set_width(static_cast<float>(kPopScale * r->get_image_width()));
    }
    // Without a move the present description stays, so the text is not rebuilt each tick.
    if (!work.has(kToolChoice)) return;
    // The old description is retired before the new one is added. In the other order the new text,
    // which carries the same tag, would be retired as well.
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextId) == kDescriptionTag) set_value(text, kTextAdvanceRequest, kTextRetired);
    });
    Sprite& description = add_tab_text(frames, menu.layer, 0, kDescriptionY, kDescriptionTag, 0);
    if (lit != nullptr) set_global(frames, kGlobalScratch11, value(*lit, kMenuItemGun));
    set_value(description, kTextLineId,
              description_line(global(frames, kGlobalScratch11), progress(frames).number(kWrenchPlus)));
}

// The callbacks below need kScreen, while its definition needs the callbacks, so it is declared
// here and defined after them.
extern const TabScreen kScreen;

// Builds the screen in stages, each gated by tab_build_step with its own stage number from 0 to 6.
void build_tool_choice_screen(Frames& frames, const MenuFrame& menu) {
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    if (tab_build_step(frames, 0, 5)) {
        add_tab_prompts(frames, menu);
        add_tab_header(frames, menu);
    }
    if (tab_build_step(frames, 1, 5)) add_tab_buttons(frames, menu);
    if (tab_build_step(frames, 2, 5)) {
        // Raises the same flag as a key press, because highlight_tool_row writes a description
        // just when it is set.
        working(frames).insert(kToolChoice, 1);
        add_tab_item(frames, menu, -363, height / 2 - 172, 41, 3000, 1, 0, width / 2 - 363);
        add_tool_rows(frames, menu);
    }
    if (tab_build_step(frames, 3, 30)) add_tab_cursor(frames, menu);
    if (tab_build_step(frames, 4, 30)) {
        add_tab_item(frames, menu, -64, 0, 12, 0, 0, 0, 0);
        add_tab_item(frames, menu, -64, 0, 13, 0, 0, 0, 0);
    }
    if (tab_build_step(frames, 5, 30)) {
        add_tab_title(frames, menu, kScreen);
        add_tab_labels(frames, menu, kScreen);
    }
    if (tab_build_step(frames, 6, 30)) add_tab_quit_question(frames, menu);
}

void layout_tool_list(Frames& frames, const MenuFrame& menu) {
    // The cursor does not move and the rows are not laid out until the creation counter reaches
    // 30.
    const bool settled = working(frames).number(kMenuCreation) >= 30;
    if (const Sprite* panel = tab_item(frames, kPanel)) {
        set_global(frames, kGlobalCounter, panel->x);
        set_global(frames, kGlobalScratch3, panel->y);
        if (settled) move_tool_cursor(frames, menu);
    }
    if (settled && first_instance_where(frames, kHudItemList, row) != nullptr) {
        each_instance(frames, kHudItemList, [&](Sprite& r) {
            if (!row(r)) return;
            // Row 2 sits 52 + 2 * 36 = 124 below the panel's y. The panel's position is read from
            // the two globals set above.
            r.set_position(global(frames, kGlobalCounter) + kRowLeft,
                           global(frames, kGlobalScratch3) + kRowTop + kRowStep * value(r, kMenuItemId));
            r.blend_color.set(0, 75, 196, r.blend_color.a);
        });
        // Must follow the loop above, which tints every row blue; running it first would lose the
        // white highlight.
        highlight_tool_row(frames, menu);
    }
    place_tab_labels(frames);
}

void update_tool_choice_texts(Frames& frames, const MenuFrame& menu) {
    const Sprite& ref = reference_object(frames);
    const Sprite* panel = tab_item(frames, kPanel);
    if (panel != nullptr) {
        each_instance(frames, kTextList, [&](Sprite& text) {
            if (value(text, kTextId) != kDescriptionTag) return;
            // Text positions are relative to the reference object, so its position is subtracted
            // from the panel's.
            set_value(text, kTextViewX, panel->x - ref.x + kDescriptionRight);
            set_value(text, kTextViewY, panel->y - ref.y + kDescriptionBelow);
        });
    }
    run_tab_texts(frames, menu, kScreen);
    if (panel != nullptr) {
        // The globals are loaded again after run_tab_texts, since the arrows below are placed from
        // them.
        set_global(frames, kGlobalCounter, panel->x);
        set_global(frames, kGlobalScratch3, panel->y);
    }
    for (double id : {kLowerArrow, kUpperArrow}) {
        Sprite* arrow = tab_item(frames, id);
        if (arrow == nullptr) continue;
        arrow->set_x(global(frames, kGlobalCounter) + kArrowRight);
        add_value(*arrow, kMenuItemArrowPhase, kArrowCyclesPerSecond * frame_delta);
        const double glide = kArrowGlide * value(*arrow, kMenuItemArrowPhase);
        // As the phase goes from 0 to 1, the lower arrow rises from 350 to 334 below the panel's y
        // and the upper one drops from 16 above it to level with it.
        arrow->set_y(id == kLowerArrow ? global(frames, kGlobalScratch3) + kLowerArrowY - glide
                                       : global(frames, kGlobalScratch3) - kArrowGlide + glide);
        // Subtracting 1 instead of resetting to 0 keeps the overshoot, so 1.03 becomes 0.03 and
        // the pace does not depend on the tick length.
        if (value(*arrow, kMenuItemArrowPhase) >= 1) add_value(*arrow, kMenuItemArrowPhase, -1);
    }
    // Ends the flag's life, so one move gives one widening and one new description instead of
    // repeating them on later ticks.
    working(frames).remove(kToolChoice);
}

// Ties the sub-menu to its keys and its three callbacks: build, layout and texts. The key count
// comes from std::size, so a key added to kOwnKeys is counted without a change here.
const TabScreen kScreen{21,
                        3570,
                        3558,
                        3556,
                        3559,
                        23,
                        25,
                        kOwnKeys,
                        static_cast<int>(std::size(kOwnKeys)),
                        build_tool_choice_screen,
                        layout_tool_list,
                        update_tool_choice_texts};

}  // namespace tool_choice_screen_cpp

// The start menu and the pause menu run the same screen; just the menu frame passed in differs.
void update_tool_choice_screen(Frames& frames) {
    run_tab_screen(frames, start_menu_frame(), tool_choice_screen_cpp::kScreen);
}
void update_tool_choice_screen_level(Frames& frames) {
    run_tab_screen(frames, pause_menu_frame(), tool_choice_screen_cpp::kScreen);
}
