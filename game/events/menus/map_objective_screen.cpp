// Sub-menu 25, the pause tab that opens first: the area's name, the
// current objective on a band, a panel with the play time and the share of
// the area's loot found, and the map, whose pieces it asks the frame's
// builder for once per open menu.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/menus/tab_row.h"
#include "game/events/vocabulary/vocabulary.h"

namespace map_objective_screen_cpp {

// Shows the state of the current area and play time on a menu tab, with map drawing left to a
// builder supplied by the menu. The build function makes the pieces over several steps, the layout
// function ties band and counters to the view width and the panel, and the text function centres
// the objective. Four counters tagged -500 to -503 link these stages: the first three are refilled
// with the play time at each layout, while the fourth gets its loot percentage once, at creation.
// Whether the area has a loot entry in the progress store decides both that counter's fate and the
// panel's picture.
constexpr double kBand = 7;
constexpr double kPanel = 8;
constexpr int kPanelNoLootFrame = 48;
constexpr double kObjectiveTag = -550;
constexpr double kObjectiveY = 154;
constexpr double kFirstCounter = -500;
// Has to equal kFirstCounter minus (kCounters - 1), the tag of the last counter made.
constexpr double kLootCounter = -503;
constexpr int kCounters = 4;
constexpr double kCounterX = -100;
constexpr double kCounterY = 196;
constexpr double kCounterGlyphs = 6;
constexpr double kCounterSpacing = -2;
constexpr double kTimeX = 134;
constexpr double kTimeStep = 36;
constexpr double kTimeY = 42;
constexpr double kLootX = 178;
constexpr double kLootY = 76;
constexpr double kBandFinish = -98;  // leaves the band out of the size easing
const std::string kLootSuffix = "_loot";
const std::string kLootsSuffix = "_loots";

// Tests that the key exists, not its amount: an area whose entry holds 0 still shows a percentage,
// while one without the entry gets the panel without loot.
bool has_loot_entry(Frames& frames) { return frames.progress().has_key(current_area(frames) + kLootSuffix); }

bool counter(const FrameObject& o, double id) { return value(o, kCounterId) == id; }

// The share of the area's loot found, in percent: at least 1 once anything
// is found, even when the area's total is missing or 0.
double loot_percent(Frames& frames) {
    const double found = frames.progress().get_number(current_area(frames) + kLootSuffix);
    if (!(found > 0)) return 0;
    const double total = frames.working().get_number(current_area(frames) + kLootsSuffix);
    // One found of 300 gives a third of a percent, which becomes 0 as a whole number and is raised
    // to 1 below; one of 4 gives 25.
    const int percent = double_to_int(event_div_single(found, total) * 100.0f);
    return percent < 1 ? 1 : percent;
}

void create_status_counters(Frames& frames, const MenuFrame& menu) {
    const Sprite& ref = reference_object(frames);
    set_global(frames, kGlobalCounter, 0);
    set_global(frames, kGlobalScratch43, kCounters);
    for (int i = 0; i < kCounters; ++i) {
        Sprite& c = spawn_at(frames, create_object_35, ref.x + kCounterX, ref.y + kCounterY, menu.layer);
        set_value(c, kCounterId, kFirstCounter - global(frames, kGlobalCounter));
        set_value(c, kCounterNumber, 0);
        set_value(c, kCounterNumbered, 1);
        set_value(c, kCounterDrawState, kCounterRedraw);
        set_value(c, kCounterFont, kCounterGlyphs);
        set_value(c, kCounterOverlap, kCounterSpacing);
        set_value(c, kCounterLeadingZero, 1);
        add_global(frames, kGlobalCounter, 1);
        // The count has already gone up, so it reaches 4 during the fourth pass only. The first
        // three counters stop here with 0 and a leading zero, and the layout fills in their time.
        if (global(frames, kGlobalCounter) != kCounters) continue;
        set_value(c, kCounterLeadingZero, 0);
        set_value(c, kCounterNumber, 0);
        if (!has_loot_entry(frames)) {
            // Without a loot entry the fourth counter is marked to end instead of being given a
            // number.
            set_value(c, kCounterDone, kCounterEndNow);
        } else {
            set_value(c, kCounterNumber, loot_percent(frames));
        }
    }
}

// The map pieces, once per open menu (switching tabs keeps them).
void request_map_screen_data(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    if (work.has(kDrawingMap)) return;
    // The mark goes in before the builder is called, and its presence alone blocks a second
    // request; the value 0 has no part in the test.
    work.insert(kDrawingMap, 0);
    frames.params.count = 0;
    // The builder comes from the menu frame, so the same tab can draw its map for different menus.
    // The parameter count is cleared first because this call passes none.
    menu.build_map_data(frames);
}

extern const TabScreen kScreen;

void build_map_objective_screen(Frames& frames, const MenuFrame& menu) {
    const Store work = working(frames);
    const double width = global(frames, kGlobalPlayWidth);
    // Step 0 is tested and advanced by hand, as it starts as soon as the creation time is above 0.
    // Without the add, the prompts would be made again on the next run.
    if (work.number(kMenuCreationStep) == 0 && work.number(kMenuCreation) > 0) {
        add_tab_prompts(frames, menu);
        work.add(kMenuCreationStep, 1);
        request_map_screen_data(frames, menu);
    }
    if (tab_build_step(frames, 1, 5)) add_tab_header(frames, menu);
    if (tab_build_step(frames, 2, 5)) add_tab_buttons(frames, menu);
    // Adds the band without advancing the step, so the step-3 test below still matches and adds
    // the panel after it. Advancing here would skip the panel and its counters.
    if (work.number(kMenuCreationStep) == 3 && work.number(kMenuCreation) >= 5) {
        add_tab_item(frames, menu, width / 2, -80, 39, 3000, 0, 1, 148, 0, 0, 0, 20);
    }
    if (tab_build_step(frames, 3, 5)) {
        add_tab_item(frames, menu, -270, 476, 44, 3000, 1, 0, 71, 0, 0, 0, 20);
        create_status_counters(frames, menu);
    }
    if (tab_build_step(frames, 4, 30)) add_tab_cursor(frames, menu);
    if (tab_build_step(frames, 5, 30)) {
        Sprite& title = add_tab_title(frames, menu, kScreen);
        // The status text may hold a line number for the title. If it reads as a number above 0 it
        // replaces the title's own line; otherwise the title from kScreen stays.
        const int named = string_to_int(global_string(frames, kGlobalStrStatusText));
        if (named > 0) set_value(title, kTextLineId, named);
        add_tab_labels(frames, menu, kScreen);
    }
    if (tab_build_step(frames, 6, 30)) {
        add_tab_text(frames, menu.layer, 0, -80, kObjectiveTag, progress(frames).number(kObjective));
    }
    if (tab_build_step(frames, 7, 30)) add_tab_item(frames, menu, width / 2, -32, 43, 3000, 0, 1, 206);
    if (tab_build_step(frames, 8, 30)) add_tab_quit_question(frames, menu);
}

void layout_map_objective_screen(Frames& frames, const MenuFrame&) {
    place_tab_labels(frames);
    if (Sprite* band = tab_item(frames, kBand)) {
        // The band spans the whole play width and stands twice as tall as its image, so it adapts
        // when the play width differs.
        band->set_width(static_cast<float>(global(frames, kGlobalPlayWidth)));
        band->set_height(static_cast<float>(2 * band->get_image_height()));
        set_value(*band, kMenuItemFinish, kBandFinish);
    }
    Sprite* panel = tab_item(frames, kPanel);
    // Before step 3 there is no panel, and the counters are made right after it, so there is
    // nothing to place yet. The labels and the band are handled above this exit for that reason.
    if (panel == nullptr) return;
    if (!has_loot_entry(frames)) panel->force_frame(kPanelNoLootFrame);
    // The order matches the counter slots: hours at 134 from the panel, minutes at 170, seconds at
    // 206.
    constexpr int kTime[] = {kGlobalPlayHours, kGlobalPlayMinutes, kGlobalPlaySeconds};
    each_instance(frames, kCounterList, [&](Sprite& c) {
        const double slot = kFirstCounter - value(c, kCounterId);
        // Keeps out slot 3, the loot counter, whose number must not be replaced by a time; the
        // loop below places it.
        if (slot < 0 || slot > 2) return;
        c.set_position(panel->x + kTimeX + kTimeStep * slot, panel->y + kTimeY);
        // The flag is set afresh each time because the value changes: at 9 seconds the zero is on,
        // at 10 it has to go.
        set_value(c, kCounterLeadingZero, 0);
        set_value(c, kCounterNumber, global(frames, kTime[double_to_int(slot)]));
        if (value(c, kCounterNumber) < 10) set_value(c, kCounterLeadingZero, 1);
    });
    each_instance(frames, kCounterList, [&](Sprite& c) {
        if (counter(c, kLootCounter)) c.set_position(panel->x + kLootX, panel->y + kLootY);
    });
}

void update_map_objective_texts(Frames& frames, const MenuFrame& menu) {
    each_instance(frames, kTextList, [&](Sprite& objective) {
        if (value(objective, kTextId) != kObjectiveTag) return;
        // Centres by the text's widest line: with a play width of 1280 and a text 400 wide, x
        // becomes 640 - 200 = 440.
        set_value(objective, kTextViewX, global(frames, kGlobalPlayWidth) / 2 - value(objective, kTextWidest) / 2);
        set_value(objective, kTextViewY, kObjectiveY);
    });
    run_tab_texts(frames, menu, kScreen);
}

// This tab hands over no keys of its own, hence the null pointer with a count of 0; the two must
// change together.
const TabScreen kScreen{25,      3577,    3558,    3557, 3559, 23, 21, nullptr, 0, build_map_objective_screen,
                        layout_map_objective_screen, update_map_objective_texts};

}  // namespace map_objective_screen_cpp

void update_map_objective_screen(Frames& frames) {
    run_tab_screen(frames, start_menu_frame(), map_objective_screen_cpp::kScreen);
}
void update_map_objective_screen_level(Frames& frames) {
    run_tab_screen(frames, pause_menu_frame(), map_objective_screen_cpp::kScreen);
}

// Draws the map pieces on the HUD layer.
void build_map_screen_data_level(Frames& frames) { build_map_screen_data_on(frames, kLayerHud); }
