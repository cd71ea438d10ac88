// The save-slot screen of both frames: five slots with the summary of the
// chosen one. Opened in play it saves into the chosen slot; opened by the
// title menu ("menu" present) it hands the chosen slot back to be loaded.
// An occupied slot asks first. The frames differ only in the context below.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object212.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object227.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"

namespace save_slot_screen_cpp {

// What the frames' copies of the screen differ in.
struct SaveSlotFrame {
    // Both tables at the end of the namespace fill these members by position, so a member added or
    // moved here has to move in kStartSlots and kLevelSlots as well.
    int layer;
    const Routine* add_item;
    void (*open_prompts)(Frames& frames);
    void (*play_sound)(Frames& frames, double sound, double ratio, double pan_x, double volume_db);
    void (*play_sound_on_channel)(Frames& frames, double sound, double ratio, double pan_x, double volume_db,
                                  double channel);
    // The save into the slot; false when the file could not be written.
    bool (*save)(Frames& frames, double slot);
    bool (*glow_due)(Frames& frames);
    void (*load_summaries)(Frames& frames);
};

// The values down to kGlowsFrom are compared with kMenuCreation, the build clock. It starts at 0
// and is no longer advanced once it has reached kBuilt, so a threshold set above 100 might never
// be passed.
constexpr double kBuilt = 100;
constexpr double kInputFrom = 60;
constexpr double kRowsFrom = 5;
constexpr double kChoicesFrom = 30;
constexpr double kGlowsFrom = 50;
constexpr double kWaitTicks = 35;
constexpr double kYesNoStop = 748;
// A menu press counts only while its held value lies between 0 and this. Raising the value to this
// marks the press as used.
constexpr double kHeld = 10;
// Rows have ids 4 to 8, so id - 4 is the row's choice index and id - 3 its slot number. With the
// three header items counted first, these are the places the five rows take in the build, and the
// panel follows as 9.
constexpr double kFirstRow = 4;
constexpr double kLastRow = 8;
constexpr double kPanel = 9;
constexpr double kSlotLabel = 1;
constexpr double kNewGamePlusLabel = 18;
constexpr double kFillMarker = 0;
constexpr int kFillFrame = 11;
constexpr int kNewGamePlusFrame = 17;
constexpr double kPlaceTag = -554;
constexpr double kDifficultyTag = -555;
constexpr double kHintTag = -556;
constexpr double kTitleLine = 3524;
constexpr double kLoadTitleLine = 3920;
constexpr double kListHint = 3552;
constexpr double kSaveHint = 3553;
constexpr double kLoadHint = 3921;
constexpr double kNowhereLine = 3547;
constexpr double kFirstDifficultyLine = 3548;
constexpr double kNoDifficultyLine = 3512;
// This and the next two are values for kEndPauseKey, which tells what follows when the screen
// ends.
constexpr double kToStatueScreen = 15;
constexpr double kToSaveNotice = 19;
constexpr double kClose = 0;
constexpr double kList = 0;
constexpr double kQuestion = 1;
// The highest choice index in the list, not the number of rows: the five slots are choices 0 to 4.
// The question uses a limit of 1 for its two answers.
constexpr double kRowLimit = 4;
constexpr double kYes = 1;
// The time displays count down from here: -500 is hours, -501 minutes and -502 seconds. The
// completion display follows at -503.
constexpr double kHoursDisplay = -500;
constexpr double kCompletionDisplay = -503;
constexpr int kPanelFrame = 29;
constexpr int kFinishedFrame = 50;
constexpr int kCursorFrame = 11;
constexpr int kQuestionCursorFrame = 14;
constexpr int kGlowFrame = 28;
constexpr double kSaveSound = 4;
constexpr double kErrorSound = 128;
constexpr double kErrorChannel = 40;

// Only live items count, so the glows, which are set to kMenuItemFading, are passed over by the
// searches built on this one.
bool item(const FrameObject& o) { return value(o, kHudItemKind) == kMenuItemLive; }
bool item_with_id(const FrameObject& o, double id) { return item(o) && value(o, kMenuItemId) == id; }
bool slot_row(const FrameObject& o) { return item(o) && in_range(value(o, kMenuItemId), kFirstRow, kLastRow); }
// The cursor and the yes/no box are recognised by a marker value in their speed field, not by an
// id.
bool with_speed(const FrameObject& o, double k) { return item(o) && value(o, kMenuItemSpeed) == k; }
bool label(const FrameObject& o, double kind) { return value(o, kHelpSignKind) == kind; }
// The presence of kMenu decides, whatever its value. Code that needs the title menu itself
// compares the value with kTitleMenuSubMenu instead.
bool load_mode(const Store& work) { return work.has(kMenu); }

// Slots count from 1 here, while choices count from 0. The table is the one f.load_summaries fills
// when the screen opens, so that call has to come before the first read.
double summary(Frames& frames, double slot, int column) {
    return array_cell(first_array(frames, kSlotSummaryList), column, double_to_int(slot)).get_number();
}
// Valid only while the list is shown. During the question kChoiceMenu holds the answer, so Yes (1)
// would read as slot 2; the slot being asked about is kept in kChoiceMade0.
double chosen_slot(Frames& frames) { return working(frames).number(kChoiceMenu) + 1; }

// The y is an offset from the reference object, and -80 or -100 is only a starting place. The
// layout code later sets the view position by looking the text up through its tag.
Sprite& add_text(Frames& frames, const SaveSlotFrame& f, double y, double tag, double line) {
    const Sprite& ref = reference_object(frames);
    Sprite& text = spawn_at(frames, create_object_88, ref.exact_x, ref.exact_y + y, f.layer);
    set_value(text, kTextId, tag);
    set_value(text, kTextLineId, double_to_int(line));
    return text;
}
void retire_texts(Frames& frames, double tag) {
    each_instance(frames, kTextList, [&](Sprite& t) {
        if (value(t, kTextId) == tag) set_value(t, kTextAdvanceRequest, kTextRetired);
    });
}
// The old hint is retired before the new one is spawned. Both have the same tag, so in the other
// order the new hint would be retired too.
void new_hint(Frames& frames, const SaveSlotFrame& f, double line) {
    retire_texts(frames, kHintTag);
    add_text(frames, f, -80, kHintTag, line);
}

// ---------------------------------------------------------------------------
// Building.

struct Item {
    // The first four fields give the starting position, and the rest go to the add-item routine
    // unchanged and in this order. The tables below fill them by position.
    double x_of_width, x, y_of_height, y, frame, speed, dir_x, dir_y, target, finish, second, start_width, delay;
};
// x = x_of_width * W + x, y = y_of_height * H + y.
constexpr Item kHeader[] = {
    {0.5, 0, 0, -48, 6, 2500, 0, 1, 70, 2, 316, 60, 0},
    {0.5, 0, 0, -48, 1, 2500, 0, 1, 70, 1, -128, 0, 0},
    {0.5, 0, 0, -48, 2, 2500, 0, 1, 70, 1, 128, 0, 0},
};
// Starts at the right edge of the play area (1 * W + 0) with direction -1 and target 378, so it
// comes in leftwards.
constexpr Item kPanelItem{1, 0, 0, 206, 29, 3200, -1, 0, 378, 0, 0, 0, 0};
constexpr Item kFooter[] = {
    {0.5, 0, 1, 48, 6, 1500, 0, -1, 520, 2, 316, 60, 0},
    {0.5, 0, 1, 48, -1, 1500, 0, -1, 520, 1, -128, 0, 0},
    {0.5, 0, 1, 48, 2, 1500, 0, -1, 520, 1, 128, 0, 0},
};
constexpr Item kLabelItem{0, 254, 0, -48, 31, 2500, 0, 1, 166, 0, 0, 0, 0};
constexpr Item kCursorItem{0, -128, 0, 0, 10, -1, 0, 0, 0, 0, 0, 0, 0};

void add_item(Frames& frames, const SaveSlotFrame& f, const Item& i) {
    const double w = global(frames, kGlobalPlayWidth);
    const double h = global(frames, kGlobalPlayHeight);
    call_routine(frames, *f.add_item, "HUD", i.x_of_width * w + i.x, i.y_of_height * h + i.y, i.frame, i.speed,
                 i.dir_x, i.dir_y, i.target, i.finish, i.second, i.start_width, i.delay);
}

// The play time as its boxes show it: hours, minutes and seconds of two
// digits each, so a time beyond the most they hold shows as that most
// (99:59:59) and one below 0 as 0, never as a run of digits drawn leftwards
// over the box's label.
constexpr double kMostPlayTimeShown = 99 * 3600 + 59 * 60 + 59;
// The three columns are joined into seconds, limited, and split again, so parts above 59 carry
// over. For example 1 h 75 min 5 s is 8105 seconds and shows as 2, 15 and 5. The column must be
// kSummaryHours or one of the two after it, since it indexes the three parts.
double shown_play_time_part(Frames& frames, double slot, int column) {
    const double time = summary(frames, slot, kSummaryHours) * 3600 + summary(frames, slot, kSummaryHours + 1) * 60 +
                        summary(frames, slot, kSummaryHours + 2);
    const double shown = std::clamp(time, 0.0, kMostPlayTimeShown);
    const double parts[] = {std::floor(shown / 3600), std::fmod(std::floor(shown / 60), 60), std::fmod(shown, 60)};
    return parts[column - kSummaryHours];
}

// The number displays: hours, minutes and seconds with a leading zero
// below 10, and the completion.
void fill_number_display(Frames& frames, Sprite& display, double slot) {
    const double c = value(display, kCounterId);
    if (in_range(c, -502, kHoursDisplay)) {
        set_value(display, kCounterLeadingZero, 0);
        set_value(display, kCounterDrawState, 1);
        // Maps the display id to its summary column: -500, -501 and -502 give 4, 5 and 6. This
        // depends on kSummaryHours being 4, so a change to the ids or the column order has to be
        // matched here.
        set_value(display, kCounterNumber, shown_play_time_part(frames, slot, double_to_int(-c) - 496));
        if (value(display, kCounterNumber) < 10) set_value(display, kCounterLeadingZero, 1);
    }
    if (c == kCompletionDisplay) {
        set_value(display, kCounterDrawState, 1);
        set_value(display, kCounterNumber, summary(frames, slot, kSummaryCompletion));
    }
}

// Creates the badges and number displays that belong to the panel. Their positions here are
// provisional: place_save_slot_badges and place_save_slot_counters move them with the panel while
// the list is shown.
void add_slot_info_objects(Frames& frames, const SaveSlotFrame& f) {
    const Sprite* first = first_instance_where(frames, kHudItemList, [](const FrameObject&) { return true; });
    const double x = first == nullptr ? 0 : first->exact_x;
    const double y = first == nullptr ? 0 : first->exact_y;
    Sprite& plus = spawn_at(frames, create_object_212, x, y, f.layer);
    set_value(plus, kHelpSignKind, kNewGamePlusLabel);
    plus.force_frame(kNewGamePlusFrame);
    plus.set_visible(false);
    Sprite& number = spawn_at(frames, create_object_212, x, y, f.layer);
    set_value(number, kHelpSignKind, kSlotLabel);
    // Slot numbers start at frame 12, so slot 3 uses 3 + 11 = 14. place_save_slot_badges reaches
    // the same frame from the choice index, 2 + 12.
    number.force_frame(double_to_int(progress(frames).number(kLastSaveSlotKey)) + kFillFrame);
    // kGlobalCounter is the loop's index, and init_slot_number_display reads it too. It gives the
    // ids -500 to -503 in turn.
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < 4; ++i) {
        Sprite& display = spawn_at(frames, create_object_35, -100, 196, f.layer);
        set_value(display, kCounterId, kHoursDisplay - global(frames, kGlobalCounter));
        set_value(display, kCounterNumber, 0);
        set_value(display, kCounterFont, 7);
        set_value(display, kCounterOverlap, -4);
        set_value(display, kCounterNumbered, 1);
        set_value(display, kCounterLeadingZero, 1);
        // Raised before the init call on purpose: the fourth display then sees 4, which is how
        // init_slot_number_display knows the completion display.
        add_global(frames, kGlobalCounter, 1);
        init_slot_number_display(frames, display);
    }
}

void build_step_header(Frames& frames, const SaveSlotFrame& f) {
    frames.params.count = 0;
    f.open_prompts(frames);
    // This hidden object is a depth marker. update_slot_highlight finds it by its type, puts each
    // glow behind it, and makes no glow without it.
    Sprite& anchor = spawn_at(frames, create_Effects, reference_object(frames).exact_x,
                              reference_object(frames).exact_y, f.layer);
    set_value(anchor, kEffectsType, kMenuScreenEffect);
    anchor.set_visible(false);
    for (const Item& i : kHeader) add_item(frames, f, i);
    add_yes_no_box(frames, f.layer);
}
void build_step_rows(Frames& frames, const SaveSlotFrame& f) {
    if (load_mode(working(frames))) working(frames).insert(kTweaksPlain, 1);
    set_global(frames, kGlobalCounter, 0);
    for (int i = 0; i < kSummarySlots; ++i) {
        const double n = global(frames, kGlobalCounter);
        // Each row is placed 78 lower and gets a delay 5 longer than the one before. The third
        // row, n = 2, has y = 396 and delay 10.
        add_item(frames, f, {0, -140, 0, 240 + 78 * n, 1, 2500, 1, 0, 214, 0, 0, 0, 5 * n});
        add_global(frames, kGlobalCounter, 1);
    }
}
void build_step_panel(Frames& frames, const SaveSlotFrame& f) {
    add_item(frames, f, kPanelItem);
    add_slot_info_objects(frames, f);
}
void build_step_footer(Frames& frames, const SaveSlotFrame& f) {
    for (const Item& i : kFooter) add_item(frames, f, i);
}
void build_step_label(Frames& frames, const SaveSlotFrame& f) { add_item(frames, f, kLabelItem); }
void build_step_cursor(Frames& frames, const SaveSlotFrame& f) { add_item(frames, f, kCursorItem); }
void build_step_title(Frames& frames, const SaveSlotFrame& f) {
    // Load mode alone is not enough for the load title: kMenu must also hold the title menu's
    // value.
    const bool from_title = working(frames).number(kMenu) == kTitleMenuSubMenu;
    add_text(frames, f, -80, kMenuTitleTag, from_title ? kLoadTitleLine : kTitleLine);
}
void build_step_hint(Frames& frames, const SaveSlotFrame& f) { add_text(frames, f, -80, kHintTag, kListHint); }

struct BuildStep {
    double clock;
    void (*act)(Frames& frames, const SaveSlotFrame& f);
};
// Keep the clocks in ascending order. A step waits for all those before it, so an early clock
// placed after a late one would have no effect.
constexpr BuildStep kBuildSteps[] = {
    {5, build_step_header},  {5, build_step_rows},     {10, build_step_panel}, {10, build_step_footer},
    {25, build_step_label},  {25, build_step_cursor},  {30, build_step_title}, {30, build_step_hint},
};

// Runs the steps in table order, each once. kMenuCreationStep is the index of the next step, and
// raising it inside the loop lets the following step match in the same pass. If a slow tick takes
// the clock from 4 to 11, steps 0 to 3 all run in that tick, and the steps at 25 still wait.
void build_save_slot_screen(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    for (int stage = 0; stage < static_cast<int>(std::size(kBuildSteps)); ++stage) {
        if (work.number(kMenuCreation) < kBuildSteps[stage].clock || work.number(kMenuCreationStep) != stage) continue;
        kBuildSteps[stage].act(frames, f);
        work.add(kMenuCreationStep, 1);
    }
}

void open_save_slot_screen(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    // The starting choice is the last used slot minus 1. With no such slot recorded there is
    // nothing to subtract from, so the first row is chosen. This has to follow the inserts in
    // run_save_slot_screen, which would otherwise write the key afterwards.
    if (!progress(frames).has(kLastSaveSlotKey)) work.set(kChoiceMenu, 0);
    frames.params.count = 0;
    f.load_summaries(frames);
    if (work.number(kMenu) == kTitleMenuSubMenu) open_menu_backdrop(frames, f.layer, 45, 45, 45);
}

// ---------------------------------------------------------------------------
// Rows, the info panel and its texts.

void show_slot_texts(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    retire_texts(frames, kPlaceTag);
    retire_texts(frames, kDifficultyTag);
    const double slot = work.number(kTweaksPlain) + 1;
    const double place = summary(frames, slot, kSummaryPlace);
    add_text(frames, f, -100, kPlaceTag, place == 0 ? kNowhereLine : place);
    add_text(frames, f, -100, kDifficultyTag,
             place == 0 ? kNoDifficultyLine : kFirstDifficultyLine + summary(frames, slot, kSummaryDifficulty));
    work.remove(kTweaksPlain);
}

void update_slot_rows(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    each_instance(frames, kHudItemList, [&](Sprite& row) {
        if (slot_row(row)) set_slot_row_looks(frames, row);
    });
    // The badges below depend on kChoiceMenu as a row index, which it is not during the question.
    // A text request made meanwhile waits in kTweaksPlain until the list returns.
    if (work.number(kWhatMenu) != kList) return;
    each_instance(frames, kHudItemList, [&](Sprite& panel) {
        if (item_with_id(panel, kPanel)) place_save_slot_badges(frames, panel);
    });
    if (work.has(kTweaksPlain)) show_slot_texts(frames, f);
}

// ---------------------------------------------------------------------------
// Layout and choices.

void update_slot_highlight(Frames& frames, const SaveSlotFrame& f, Sprite& row) {
    const Store work = working(frames);
    if (work.has(kChoiceChanged)) {
        row.set_width(static_cast<float>(1.4 * row.get_image_width()));
        work.insert(kTweaksPlain, work.number(kChoiceMenu));
        update_slot_numbers(frames);
    }
    Sprite* anchor = first_instance_where(frames, kEffectsList,
                                          [](const FrameObject& o) { return value(o, kEffectsType) == kMenuScreenEffect; });
    // The timer is asked last, so it is not polled until the clock has reached kGlowsFrom and the
    // anchor exists.
    if (work.number(kMenuCreation) < kGlowsFrom || anchor == nullptr || !f.glow_due(frames)) return;
    // The two globals carry the centre of the row's box, the mean of opposite edges: 100 and 300
    // give 200.
    set_global(frames, kGlobalCounter,
               static_cast<float>(row.get_box_edge(0) + row.get_box_edge(2)) / 2.0f);
    set_global(frames, kGlobalScratch3,
               static_cast<float>(row.get_box_edge(1) + row.get_box_edge(3)) / 2.0f);
    Sprite& glow = spawn_at(frames, create_object_220, global(frames, kGlobalCounter), global(frames, kGlobalScratch3),
                            f.layer);
    // The fading kind keeps the glow out of item(), so it is never taken for a row, the panel or
    // the cursor, whatever its other fields hold.
    set_value(glow, kHudItemKind, kMenuItemFading);
    glow.set_animation(kMenuItemAnimation);
    glow.force_frame(kGlowFrame);
    glow.move_behind(*anchor);
    set_value(glow, kMenuItemDirX, 100);
    set_value(glow, kMenuItemSpeed, 250);
    set_value(glow, kMenuItemDirY, 80);
}

void update_slot_cursor(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    each_instance(frames, kHudItemList, [&](Sprite& panel) {
        if (!item_with_id(panel, kPanel)) return;
        // The plain frame is restored only when the choice changes, and the finished frame is then
        // laid over it. This order matters: moving from a finished slot to an unfinished one needs
        // the reset, and moving to a finished one needs the second line to win.
        if (work.has(kChoiceChanged)) panel.force_frame(kPanelFrame);
        if (summary(frames, chosen_slot(frames), kSummaryFinished) == 1) panel.force_frame(kFinishedFrame);
    });
    // Finds the row by id from the choice: choice 2 is id 6. Its position goes through two scratch
    // globals to the cursor loop below.
    Sprite* row = first_instance_where(frames, kHudItemList, [&](const FrameObject& o) {
        return item_with_id(o, work.number(kChoiceMenu) + kFirstRow);
    });
    if (row != nullptr) {
        set_global(frames, kGlobalScratch7, row->exact_x);
        set_global(frames, kGlobalScratch11, row->exact_y);
        update_slot_highlight(frames, f, *row);
    }
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (!with_speed(c, kMenuItemCursor)) return;
        // Undoes the turn and frame that update_overwrite_confirm gives the same cursor object,
        // which matters on the return from the question.
        set_value(c, kMenuItemOrientation, 0);
        c.set_angle(0);
        c.set_animation(kMenuItemAnimation);
        c.force_frame(kCursorFrame);
        c.set_position(global(frames, kGlobalScratch7) + 6, global(frames, kGlobalScratch11));
    });
}

// In load mode the slot is recorded as soon as the question opens, before it is answered. What
// tells a confirmed load from a cancelled one is kApplied, 1 or -1.
void open_overwrite_confirm(Frames& frames, const SaveSlotFrame& f, double slot) {
    const Store work = working(frames);
    if (load_mode(work)) {
        work.insert(kLoadedFile, slot);
        work.set(kLoadedFile, slot);
    }
    new_hint(frames, f, work.number(kMenu) == kTitleMenuSubMenu ? kLoadHint : kSaveHint);
}

// Acts on the row index in kChoiceMade0. An occupied slot leads to the question, and kChoiceMade0
// is kept because both the answer and the way back need it. The other two branches finish at once
// and remove it, or the same choice would be applied again on the next tick.
void apply_slot_choice(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    const double slot = work.number(kChoiceMade0) + 1;
    if (summary(frames, slot, kSummaryPresent) == 1) {
        work.set(kWhatMenu, kQuestion);
        // From here until the list returns, kChoiceMenu is the answer, 0 for No and 1 for Yes,
        // starting on Yes.
        work.set(kChoiceMenu, kYes);
        work.set(kChoiceMenuLimit, 1);
        open_overwrite_confirm(frames, f, slot);
    } else if (!load_mode(work)) {
        work.insert(kEndPauseKey, kToSaveNotice);
        work.insert(kMakeSave, 1);
        // Must be set before the end of this tick, when run_save_slot_screen sees kMakeSave and
        // saves into the slot named by this key.
        progress(frames).set(kLastSaveSlotKey, slot);
        work.remove(kChoiceMade0);
    } else {
        f.play_sound_on_channel(frames, kErrorSound, 1, 0, -3, kErrorChannel);
        work.remove(kChoiceMade0);
    }
}

// The question's tick. A No answer is turned into kChoiceBack by apply_overwrite_answer, so No and
// the back key both leave through the block below, in the same tick.
void update_overwrite_confirm(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    each_instance(frames, kHudItemList, [&](Sprite& c) {
        if (!with_speed(c, kMenuItemCursor)) return;
        set_value(c, kMenuItemOrientation, 1);
        c.set_angle(-90);
        c.set_animation(kMenuItemAnimation);
        c.force_frame(kQuestionCursorFrame);
    });
    work.set(kChoiceMenuLimit, 1);
    place_choice_cursor_on_option(frames, kMenuLabelAnswer);
    if (work.has(kChoiceMade1)) apply_overwrite_answer(frames);
    if (work.has(kChoiceBack)) {
        work.set(kWhatMenu, kList);
        // The list reopens on the row that was asked about, so the index is copied before
        // kChoiceMade0 is removed.
        work.set(kChoiceMenu, work.number(kChoiceMade0));
        work.set(kChoiceMenuLimit, kRowLimit);
        // Both keys have to go before returning. kWhatMenu is the list again, and
        // update_save_slot_layout tests these keys later in this same tick: one would reopen the
        // question, the other would close the screen.
        work.remove(kChoiceMade0);
        work.remove(kChoiceBack);
        new_hint(frames, f, kListHint);
    }
}

void update_save_slot_layout(Frames& frames, const SaveSlotFrame& f) {
    const Store work = working(frames);
    const double half = global(frames, kGlobalPlayWidth) / 2;
    each_instance(frames, kTextList, [&](Sprite& t) {
        const double tag = value(t, kTextId);
        if (tag != kMenuTitleTag && tag != kHintTag) return;
        // Centres the text on the play area by its widest line: with a half width of 400 and a
        // text 200 wide, x is 300. The place and difficulty texts are skipped because
        // place_save_slot_counters places them.
        set_value(t, kTextViewX, half - value(t, kTextWidest) / 2);
        set_value(t, kTextViewY, tag == kMenuTitleTag ? kMenuTitleY : 526);
    });
    each_instance(frames, kHudItemList, [&](Sprite& row) {
        if (slot_row(row) && value(row, kMenuItemState) >= 3) add_slot_fill_marker(frames, row);
    });
    if (work.number(kWhatMenu) == kList) update_slot_cursor(frames, f);
    const double box_y = reference_object(frames).exact_y + 290;
    each_instance(frames, kHudItemList, [&](Sprite& b) {
        if (!with_speed(b, kMenuItemYesNoBox)) return;
        b.set_y(box_y);
        set_value(b, kMenuItemWrapped, work.number(kWhatMenu) == kQuestion ? 1 : 0);
    });
    if (work.number(kWhatMenu) == kQuestion) update_overwrite_confirm(frames, f);
    // The answer labels are hidden first on each tick, and update_yes_no_labels shows them again
    // only while the question is up and its box exists. So they disappear without any code for
    // closing the question.
    bool labels = false;
    each_instance(frames, kHelpSignList, [&](Sprite& l) {
        if (!label(l, kMenuLabelAnswer)) return;
        labels = true;
        l.set_visible(false);
        l.move_to_front();
    });
    if (labels) update_yes_no_labels(frames, kMenuLabelAnswer, kQuestion);
    // If the slot is occupied this switches kWhatMenu to the question, so a back key present in
    // the same tick no longer passes the list test below.
    if (work.number(kWhatMenu) == kList && work.has(kChoiceMade0)) apply_slot_choice(frames, f);
    if (work.number(kWhatMenu) == kList && work.has(kChoiceBack)) {
        // Leaving the list without choosing goes to the statue screen, except from the title menu,
        // where the menu closes and kApplied = -1 reports that nothing was chosen. With
        // kNewGamePlus present the screen just closes.
        if (!work.has(kNewGamePlus)) {
            work.insert(kEndPauseKey, kToStatueScreen);
            if (work.number(kMenu) == kTitleMenuSubMenu) {
                work.set(kEndPauseKey, kClose);
                work.insert(kApplied, -1);
            }
        } else {
            work.insert(kEndPauseKey, kClose);
        }
    }
}

// ---------------------------------------------------------------------------
// The screen's tick.

void run_save_slot_screen(Frames& frames, const SaveSlotFrame& f) {
    // One tick: closing keys, then setup if the screen has just been requested, then the clock and
    // the build, the rows, the layout and choices, and last a save requested by those choices. The
    // closing keys are tested against the clock as it stood when the tick began.
    const Store work = working(frames);
    const double clock = work.number(kMenuCreation);
    Sprite& input = input_helper(frames);
    const double held = value(input, kInputHelperMenuHeld);
    if (clock >= kInputFrom && held > 0 && held < kHeld && !work.has(kWaitingPause) && !load_mode(work)) {
        // Moves the held value out of the accepted range, so that the same press is not taken a
        // second time.
        set_value(input, kInputHelperMenuHeld, kHeld);
        work.insert(kEndPauseKey, kClose);
    }
    if (clock >= kInputFrom && is_key_pressed(SDLK_ESCAPE) && !work.has(kWaitingPause)) {
        if (!load_mode(work)) work.insert(kEndPauseKey, kClose);
        // In load mode Escape acts as the back key: from the question it returns to the list, and
        // from the list it leaves the screen.
        if (load_mode(work)) work.insert(kChoiceBack, 0);
    }
    if (global(frames, kGlobalPause) == kSaveSlotScreen) {
        // Moving the pause value on by one makes the setup below run once per opening.
        set_global(frames, kGlobalPause, kSaveSlotScreen + 1);
        struct Start {
            StoreKey key;
            double value;
        };
        const Start starts[] = {
            {kMenuCreation, 0},
            {kMenuCreationStep, 0},
            {kMenuIds, 0},
            {kWhatMenu, kList},
            {kChoiceMenu, progress(frames).number(kLastSaveSlotKey) - 1},
            {kChoiceMenu2, 0},
            {kChoiceMenuLimit, kRowLimit},
            {kChoiceMenuCount, 3},
            {kChoiceMenuCount2, 0},
            {kChoiceMenuString, 0},
            {kChoiceMenuScroll, 0},
            {kYesNoX, kYesNoStop},
        };
        for (const Start& s : starts) work.insert(s.key, s.value);
        open_save_slot_screen(frames, f);
    }
    // The clock is 0 only until the next block advances it, so the wait is set at the opening.
    // While kWaitingPause is present, the menu press and Escape above are ignored. Load mode has
    // no such wait.
    if (work.has(kMenuCreation) && work.number(kMenuCreation) == 0 && !load_mode(work)) {
        work.insert(kWaitingPause, kWaitTicks);
    }
    if (work.has(kMenuCreation) && work.number(kMenuCreation) < kBuilt) {
        work.add(kMenuCreation, sixtieths());
        build_save_slot_screen(frames, f);
    }
    if (work.number(kMenuCreation) >= kRowsFrom) update_slot_rows(frames, f);
    // Runs after the build, so the title and hint created at clock 30 get their proper position in
    // the tick they appear.
    if (work.number(kMenuCreation) >= kChoicesFrom) update_save_slot_layout(frames, f);
    if (work.has(kMakeSave)) {
        // Removed before saving, so one request makes one save, whether or not the file could be
        // written.
        work.remove(kMakeSave);
        f.play_sound(frames, kSaveSound, 0.8, 0, -10);
        // A save that could not be written closes the menu without the
        // notice that claims it was saved.
        if (!f.save(frames, progress(frames).number(kLastSaveSlotKey))) work.set(kEndPauseKey, kClose);
    }
}

void open_prompts_start(Frames& frames) {
    if (working(frames).has(kSubmenuOpen)) return;
    set_global(frames, kGlobalScratch43, 0);
    make_prompt_icons(frames, kStartLayerHud);
}

constexpr SaveSlotFrame kStartSlots{
    kStartLayerHud,
    &kAddMenuItem,
    open_prompts_start,
    call_play_sound_start,
    call_play_sound_on_channel_start,
    save_game_start_on,
    [](Frames& frames) { return every(frames, StartTimer::kSaveSlotGlowA, 0.25); },
    load_all_slot_summaries,
};
constexpr SaveSlotFrame kLevelSlots{
    kLayerHud,
    &kOpenMenuInterface,
    run_open_pause_submenu,
    call_play_sound,
    call_play_sound_on_channel,
    save_game_level_on,
    [](Frames& frames) { return every(frames, LevelTimer::kSaveSlotGlow, 0.25); },
    run_load_save_summaries,
};

}  // namespace save_slot_screen_cpp

void update_save_slot_screen(Frames& frames) {
    save_slot_screen_cpp::run_save_slot_screen(frames, save_slot_screen_cpp::kStartSlots);
}

void update_save_slot_screen_level(Frames& frames) {
    save_slot_screen_cpp::run_save_slot_screen(frames, save_slot_screen_cpp::kLevelSlots);
}
void update_save_menu(Frames& frames) { update_save_slot_screen_level(frames); }

// The frame within the animation is the slot number, id - 3. Rows already on the plain animation
// are left alone; a row marked by mark_new_game_plus_rows has another animation, so it passes
// through both steps again and ends with the same look.
void set_slot_row_looks(Frames& frames, Sprite& row) {
    const double frame = value(row, kMenuItemId) - 3;
    if (row.is_animation("SaveSlots")) return;
    row.set_animation("SaveSlots");
    row.force_frame(double_to_int(frame));
    mark_new_game_plus_rows(frames, row);
}

void mark_new_game_plus_rows(Frames& frames, Sprite& row) {
    const double slot = value(row, kMenuItemId) - 3;
    if (save_slot_screen_cpp::summary(frames, slot, kSummaryNewGamePlus) != 1) return;
    row.set_animation("SaveSlots2");
    row.force_frame(double_to_int(slot));
}

void place_save_slot_badges(Frames& frames, const Sprite& panel) {
    using namespace save_slot_screen_cpp;
    const Store work = working(frames);
    each_instance(frames, kHelpSignList, [&](Sprite& badge) {
        if (label(badge, kNewGamePlusLabel)) {
            badge.set_position(panel.exact_x + 116, panel.exact_y + 22);
            // Hidden first because show_new_game_plus_label only ever turns the badge on. Without
            // this it would stay visible after moving to a slot that does not need it.
            badge.set_visible(false);
            show_new_game_plus_label(frames, badge);
        }
        if (label(badge, kSlotLabel)) {
            badge.set_position(panel.exact_x + 40, panel.exact_y + 22);
            badge.force_frame(double_to_int(work.number(kChoiceMenu)) + 12);
        }
    });
    place_save_slot_counters(frames, panel);
}

void place_save_slot_counters(Frames& frames, const Sprite& panel) {
    using namespace save_slot_screen_cpp;
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kCounterList, [&](Sprite& display) {
        const double c = value(display, kCounterId);
        if (in_range(c, -502, kHoursDisplay)) {
            // The id sets the column, 42 apart: -500 is at 156 from the panel, -501 at 198 and
            // -502 at 240.
            display.set_position(panel.exact_x + 156 + 42 * (-c - 500), panel.exact_y + 156);
        }
        if (c == kCompletionDisplay) display.set_position(panel.exact_x + 170, panel.exact_y + 206);
    });
    each_instance(frames, kTextList, [&](Sprite& t) {
        const double tag = value(t, kTextId);
        if (tag != kPlaceTag && tag != kDifficultyTag) return;
        // Text positions are relative to the reference object, while the panel's are not, so the
        // reference position is subtracted.
        set_value(t, kTextViewX, panel.exact_x - ref.exact_x + 128);
        set_value(t, kTextViewY, panel.exact_y - ref.exact_y + (tag == kPlaceTag ? 56 : 106));
    });
}

void show_new_game_plus_label(Frames& frames, Sprite& badge) {
    using namespace save_slot_screen_cpp;
    if (summary(frames, chosen_slot(frames), kSummaryNewGamePlus) == 1) badge.set_visible(true);
}

void init_slot_number_display(Frames& frames, Sprite& display) {
    using namespace save_slot_screen_cpp;
    fill_number_display(frames, display, chosen_slot(frames));
    // 4 means the completion display, the last one made by add_slot_info_objects. It takes no
    // leading zero, and fill_number_display does not touch that setting for it.
    if (global(frames, kGlobalCounter) == 4) set_value(display, kCounterLeadingZero, 0);
}

void update_slot_numbers(Frames& frames) {
    using namespace save_slot_screen_cpp;
    const double slot = chosen_slot(frames);
    each_instance(frames, kCounterList, [&](Sprite& display) { fill_number_display(frames, display, slot); });
}

// Gives the row its marker on the first call, then on each call fits the marker to the row's size
// and position, so it follows the row as it moves and stretches.
void add_slot_fill_marker(Frames& frames, Sprite& row) {
    using namespace save_slot_screen_cpp;
    const double id = value(row, kMenuItemId);
    // For a row, the orientation field serves as a flag that its marker has been made. Resetting
    // it would spawn a second marker with the same index.
    if (value(row, kMenuItemOrientation) == 0) {
        set_value(row, kMenuItemOrientation, 1);
        Sprite& marker = spawn_at(frames, create_object_212, row.exact_x, row.exact_y, layer_index_of(row));
        marker.force_frame(kFillFrame);
        // The row's id ties the marker to it. The kind is not set here, so the search below relies
        // on a new object's kind being 0, kFillMarker.
        set_value(marker, kHelpSignIndex, id);
        marker.set_visible(false);
        marker.move_to_back();
        init_slot_fill_marker(frames, row, marker);
    }
    const auto fill = [&](Sprite& marker) {
        if (!label(marker, kFillMarker) || value(marker, kHelpSignIndex) != id) return;
        // Applies the row's horizontal scale to the marker's own image: a row stretched from 200
        // to 280 makes a marker image of 100 become 140.
        marker.set_width(static_cast<float>(
            event_div(marker.get_image_width() * static_cast<double>(row.get_scaled_width()), row.get_image_width())));
        marker.set_height(row.get_scaled_height());
        marker.set_position(row.exact_x, row.exact_y);
        marker.move_to_front();
    };
    each_instance(frames, kHelpSignList, fill);
}

void init_slot_fill_marker(Frames& frames, const Sprite& row, Sprite& marker) {
    using namespace save_slot_screen_cpp;
    const Store work = working(frames);
    // Only the first marker made does this: it requests the first texts, for the last used slot
    // or, in load mode, for the first row. kLoadingAllSaves stays set so that later markers do not
    // repeat it.
    if (!work.has(kLoadingAllSaves)) {
        work.insert(kLoadingAllSaves, 0);
        work.insert(kTweaksPlain, progress(frames).number(kLastSaveSlotKey) - 1);
        if (load_mode(work)) work.set(kTweaksPlain, 0);
    }
    if (summary(frames, value(row, kMenuItemId) - 3, kSummaryPresent) == 1) marker.set_visible(true);
}

// Answers with kChoiceMenu, 0 or 1; any other value leaves kChoiceMade1 in place. No only inserts
// kChoiceBack, which the caller handles next. Yes either requests the save and the notice after
// it, or closes the menu with kApplied = 1 for a load.
void apply_overwrite_answer(Frames& frames) {
    using namespace save_slot_screen_cpp;
    const Store work = working(frames);
    if (work.number(kChoiceMenu) == 0) {
        work.remove(kChoiceMade1);
        work.insert(kChoiceBack, 0);
        return;
    }
    if (work.number(kChoiceMenu) != kYes) return;
    work.remove(kChoiceMade1);
    if (!load_mode(work)) {
        work.insert(kMakeSave, 1);
        work.insert(kEndPauseKey, kToSaveNotice);
        // Read before kChoiceMade0 is removed on the next line. Row index 2 becomes slot 3, the
        // slot kMakeSave then writes to.
        progress(frames).set(kLastSaveSlotKey, work.number(kChoiceMade0) + 1);
        work.remove(kChoiceMade0);
    } else {
        work.insert(kEndPauseKey, kClose);
        work.remove(kChoiceMade0);
        work.insert(kApplied, 1);
    }
}

void update_yes_no_labels(Frames& frames, double kind, double asking) {
    using namespace save_slot_screen_cpp;
    const Store work = working(frames);
    std::vector<Sprite*> boxes;
    each_instance(frames, kHudItemList, [&](Sprite& b) {
        if (with_speed(b, kMenuItemYesNoBox)) boxes.push_back(&b);
    });
    // Besides keeping the labels hidden outside the question, this guards the remainder below
    // against dividing by zero boxes.
    if (boxes.empty() || work.number(kWhatMenu) != asking) return;
    std::size_t n = 0;
    each_instance(frames, kHelpSignList, [&](Sprite& l) {
        if (!label(l, kind)) return;
        // Labels are dealt out to the boxes in turn; with a single box, all of them go to that
        // one.
        const Sprite& b = *boxes[n++ % boxes.size()];
        const double answer = value(l, kHelpSignIndex);
        l.set_visible(true);
        // The answer sets the column: No is at 174 from the box and Yes at 248.
        l.set_position(b.exact_x + 174 + 74 * answer, b.exact_y + 46);
        if (answer == work.number(kChoiceMenu)) {
            l.blend_color.set(255, 255, 255, l.blend_color.a);
            const char* shown = answer == 0 ? "Nope" : "Yep";
            // Started only when not already playing, since restarting it on each tick would hold
            // it at its beginning.
            if (!l.is_animation(shown)) {
                l.set_animation(shown);
                l.restart_animation();
            }
            if (work.has(kChoiceChanged)) l.set_width(static_cast<float>(1.5 * l.get_image_width()));
        } else {
            l.blend_color.set(102, 102, 102, l.blend_color.a);
            l.set_animation("Default");
            // The unchosen label shows a still frame, 9 for No and 10 for Yes, and only its colour
            // is dimmed: the alpha is kept as it was.
            l.force_frame(9 + double_to_int(answer));
        }
        grow_menu_label(l);
    });
}
