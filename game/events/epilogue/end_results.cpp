// The results screen after the credits: the play time, the loot and the
// completion with a grade, the end-of-game achievements, the challenge
// mode unlocked in the settings, then the New Game+ question and the way
// back to the title. Its clock "endresults" (seconds) is also its phase:
// below 2 opening, to 5 waiting for a button, from 5 the question, 25 to 27
// the New Game+ hand-over, from 100 the way back without it.
#include <array>

#include "game/definitions/creators.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object266.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/epilogue/ending.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"

namespace end_results_cpp {

using namespace ending;

// The phases of the clock.
constexpr double kOpened = 2;
// Not reached by counting: the clock stops just past kOpened, and a held button sets it to this
// value.
constexpr double kAsked = 5;
// The clock stops counting here, but an answer is still taken, since that test runs up to
// kChoseNewGame.
constexpr double kQuestionUntil = 20;
constexpr double kChoseNewGame = 25;
constexpr double kMenuOpened = 26;
constexpr double kToTitle = 27;
constexpr double kDeclined = 100;
constexpr double kDeclinedToTitle = 101.5;
constexpr double kQuestionFadeRate = 900;  // percent a second
constexpr double kQuestionFadeDone = 0.125;
// At 0.125 s the rate would ask for 112.5 percent; fade_in_question_box then fixes the alpha at
// this value, 80 percent of 255.
constexpr int kQuestionAlpha = 204;

constexpr double kUnlockAfter = 100;  // sixtieths of the screen
constexpr double kQuestionLine = 4148;
constexpr double kUnlockLine = 4152;
constexpr double kResultsMenu = 17;  // the pause menu's screen that "newpause" opens
constexpr double kAnswerYes = 0;
constexpr double kAnswerNo = 1;
constexpr double kLootTotal = 150;
// Divides the sum of the 14 rows 2 to 15, so it is the sum that counts as 100 percent and not the
// number of rows.
constexpr double kCompletionCells = 26;

// The layout: counters 26 pixels a digit apart, rows 102 apart.
constexpr double kClockRight = 1110;
constexpr double kRowTop = 3910;
constexpr double kDigit = 26;
constexpr double kRowHeight = 102;
constexpr double kPercentX = 960;
constexpr double kPercentStep = 14;
constexpr double kLineCentre = 960;
constexpr double kLineGap = 12;
constexpr double kCounterFontResults = 1;
constexpr double kCounterOverlapResults = 2;

constexpr int kGradeNone = 2;
constexpr int kGradeComplete = 3;
constexpr int kGradeFast = 4;
constexpr int kGradeHardest = 5;
constexpr double kHardestDifficulty = 2;

// The clock's counters from right to left: hundredths, seconds, minutes,
// hours; and the icons between their digit pairs.
struct ClockCounter {
    // Stored as the counter's kCounterId, by which the grading and the zero digits find it again.
    double code;
    int global;
};
constexpr ClockCounter kClockCounters[] = {{kResultsHundredths, kGlobalPlayFraction},
                                           {kResultsSeconds, kGlobalPlaySeconds},
                                           {kResultsMinutes, kGlobalPlayMinutes},
                                           {kResultsHours, kGlobalPlayHours}};
struct ClockIcon {
    int step;  // digits from the right
    int frame;
    double display;  // the zero-digit icons': the counter, 1 to 4; 0 a separator
};
// The counters stand at 1110, 1032, 954 and 876. Steps 1, 4, 7 and 10 put a zero icon one digit
// left of each (1084, 1006, 928, 850), and steps 2, 5 and 8 put the separators between them (1058,
// 980, 902).
constexpr ClockIcon kClockIcons[] = {{2, 51, 0}, {5, 17, 0}, {8, 17, 0}, {1, 16, 1}, {4, 16, 2}, {7, 16, 3}, {10, 16, 4}};
constexpr int kPercentFrame = 52;
constexpr int kFullCompletionFrame = 53;

// The result lines: their ids and dialogue lines (the last names the
// difficulty played).
struct ResultLine {
    double id;
    double line;
};
// The ids matter for the layout: place_result_lines works out a line's row from its id, -984 being
// row 0.
constexpr ResultLine kResultLines[] = {{-984, 4145}, {-985, 4146}, {-986, 4147}};
constexpr double kDifficultyLines = 3548;

void report(Frames& frames, const std::string& name) {
    report_achievement(frames, name);
    call_show_achievement_notice(frames, name);
}

bool text_of(const FrameObject& text, double id) { return value(text, kTextId) == id; }

// Null when no text has the id, so callers must check before using it.
Sprite* first_text(Frames& frames, double id) {
    return first_instance_where(frames, kTextList, [id](const Sprite& t) { return text_of(t, id); });
}

Sprite* first_counter(Frames& frames, double code) {
    return first_instance_where(frames, kCounterList, [code](const Sprite& c) { return value(c, kCounterId) == code; });
}

// Gives all its icons the zero-digit type, the separators and percent signs included. Only
// place_results_counters goes on to set kEffectsVariable2, and only where the icon belongs to a
// counter.
Sprite& icon_at(Frames& frames, double x, double y, int frame) {
    Sprite& icon = spawn_at(frames, create_Effects, x, y, kLayerHud);
    icon.set_animation("Default3");
    icon.force_frame(frame);
    set_value(icon, kEffectsType, kZeroDigitIconEffect);
    return icon;
}

Sprite& counter_at(Frames& frames, double x, double y, double code, double number) {
    Sprite& counter = spawn_at(frames, create_object_35, x, y, kLayerHud);
    set_value(counter, kCounterNumber, number);
    set_value(counter, kCounterId, code);
    set_value(counter, kCounterFont, kCounterFontResults);
    set_value(counter, kCounterOverlap, kCounterOverlapResults);
    return counter;
}

void place_results_counters(Frames& frames) {
    for (const ClockIcon& icon : kClockIcons) {
        Sprite& made = icon_at(frames, kClockRight - kDigit * icon.step, kRowTop, icon.frame);
        if (icon.display != 0) set_value(made, kEffectsVariable2, icon.display);
    }
    double x = kClockRight;
    for (const ClockCounter& c : kClockCounters) {
        counter_at(frames, x, kRowTop, c.code, global(frames, c.global));
        // A counter takes two digits and its separator one more, so the next stands 78 pixels to
        // the left.
        x -= kDigit * 3;
    }
}

// A percentage's x: right-aligned as its digits grow.
double percent_x(double percent) {
    // 5 percent stands at 960, 45 at 974 and 100 at 988, as both steps add up for three digits.
    return kPercentX + (percent >= 10 ? kPercentStep : 0) + (percent >= 100 ? kPercentStep : 0);
}

// Rows 16 and 17 lie outside the sum behind the percentage, so a completion of 100 does not by
// itself make this true. All three conditions must hold.
bool fully_complete(Frames& frames, const Array* completion) {
    return array_cell(completion, kTweakOwned, 16).get_number() == 1 &&
           array_cell(completion, kTweakOwned, 17).get_number() == 1 && progress(frames).has(kFitzroyFight);
}

// Leaves the result in kGlobalScratch11 for the caller to read; a sum of 13 gives 50. The division
// is in single precision, and doing it in double could change the whole number for some sums.
void compute_completion_percentage(Frames& frames, const Array* completion) {
    double sum = 0;
    for (int row = 2; row <= 15; ++row) sum += array_cell(completion, kTweakOwned, row).get_number();
    set_global(frames, kGlobalScratch11,
               double_to_int(static_cast<float>(sum) / static_cast<float>(kCompletionCells) * 100.0f));
}

void mark_full_completion(Frames& frames, const Array* completion, const Sprite& counter) {
    // Stands 60 pixels right of the counter, beyond the percent sign at 26.
    if (fully_complete(frames, completion)) icon_at(frames, counter.exact_x + 60, counter.exact_y, kFullCompletionFrame);
}

void place_results_percentages(Frames& frames) {
    // Must be read first: set_up_results_screen left the loot percentage in this global, and
    // compute_completion_percentage below overwrites it.
    const double loot = global(frames, kGlobalScratch11);
    const double loot_x = percent_x(loot);
    counter_at(frames, loot_x, kRowTop + kRowHeight, kResultsLoot, loot);
    icon_at(frames, loot_x + kDigit, kRowTop + kRowHeight, kPercentFrame);

    const Array* completion = first_array(frames, kTweakList);
    compute_completion_percentage(frames, completion);
    const double done = global(frames, kGlobalScratch11);
    // Moves the counter 16 pixels left when the extra icon will follow it, and the percent sign
    // moves along because it is placed from the same x.
    const double done_x = percent_x(done) - (fully_complete(frames, completion) ? 16 : 0);
    const Sprite& counter = counter_at(frames, done_x, kRowTop + 2 * kRowHeight, kResultsCompletion, done);
    icon_at(frames, done_x + kDigit, kRowTop + 2 * kRowHeight, kPercentFrame);
    mark_full_completion(frames, completion, counter);
}

void set_up_results_screen(Frames& frames) {
    report(frames, "LIFE_EXPERIENCE");
    if (global(frames, kGlobalDifficulty) == kHardestDifficulty) report(frames, "ONE_HIT_WONDER");
    destroy_cutscene_effects(frames, kCutsceneSceneFade);
    destroy_cutscene_effects(frames, kCutsceneCreditsEndCover);
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextId) <= kCreditTextIds) set_value(text, kTextAdvanceRequest, 1);
    });
    each_instance<FrameObject>(frames, kCreditsBackdropList, [](FrameObject& o) { o.destroy(); });
    set_global(frames, kGlobalCounter, kClockRight);
    // place_result_lines reads this global on every call as the top of its rows, so it must be set
    // before the lines are laid out.
    set_global(frames, kGlobalScratch3, kRowTop);
    set_global(frames, kGlobalScratch7, kDigit);
    place_results_counters(frames);
    // Has to be stored before place_results_percentages runs, which takes the loot from here. 75
    // of the 150 gives 50.
    set_global(frames, kGlobalScratch11,
               double_to_int(static_cast<float>(progress(frames).number(kAllLoot)) / static_cast<float>(kLootTotal) *
                             100.0f));
    place_results_percentages(frames);
    for (const ResultLine& line : kResultLines) {
        // The position does not matter here: place_result_lines sets the view coordinates from the
        // text's width, in the same call of run_results and in the following ones.
        Sprite& text = spawn_at(frames, create_object_88, 0, 0, kLayerHud);
        set_value(text, kTextId, line.id);
        set_value(text, kTextLineId, line.line);
    }
    Sprite& difficulty = spawn_at(frames, create_object_88, 0, 0, kLayerHud);
    // This id makes layout_results_lines set the difficulty beside the first line, not on a row of
    // its own.
    set_value(difficulty, kTextId, kResultsLineLast);
    set_value(difficulty, kTextLineId, global(frames, kGlobalDifficulty) + kDifficultyLines);
}

void build_results(Frames& frames) {
    const Store w = working(frames);
    // Comes before the grade piece is spawned further down, which is in the same list and would be
    // destroyed with the rest.
    each_instance(frames, kViewPieceList, [](Sprite& piece) { piece.destroy(); });
    // The presence of this key is what stops run_results from building the screen again, so it
    // must go in even though its value is 0.
    w.insert(kEndResultsClock, 0);
    w.insert(kUnlocker, 0);
    w.remove(kCreditRollX);
    Sprite& view = camera(frames);
    // The middle of the 1280 by 720 area that starts at (0, 3600), in which the pieces below are
    // placed: 640 is half the width and 3960 is 3600 + 360.
    set_value(view, kScrollForceX, 640);
    set_value(view, kScrollForceY, 3960);
    call_update_music(frames, 3, 1, 1, 0);
    PatternBackdrop& backdrop = spawn_at(frames, create_object_213, 640, 3600, kLayerHud);
    tint_with(backdrop, {0, 72, 149, 0});
    backdrop.set_pattern_scale(2, 2);
    backdrop.set_width(double_to_int(global(frames, kGlobalPlayWidth)));
    backdrop.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
    call_spawn_effects(frames, kHudLayerName, 640, 3780,
                       "AnimFrame,23,Filter,0,Width,640,Height,360,Opacity,65,#Cutscene,601");
    Sprite& frame = spawn_at(frames, create_object_220, 960, 3780, kLayerTop);
    frame.set_animation("NewHUD");
    frame.force_frame(9);
    set_value(frame, kHudItemKind, kHudKindResultsFrame);
    Sprite& grade = spawn_at(frames, create_object_256, 0, 3600, kLayerHud);
    grade.set_animation("1");
    grade.force_frame(kGradeNone);
    // run_results finds the piece to grade by this kind alone.
    set_value(grade, kViewPieceKind, kViewPieceGrade);
    call_spawn_effects(frames, kTopLayerName, 0, 3600,
                       "AnimFrame,23,Filter,0,Width,1280,Height,720,#SubOpacity,80,#Opacity,150");
    set_up_results_screen(frames);
}

// The last rule that holds sets the grade.
void grade_results(Frames& frames, Sprite& grade) {
    // Runs again on each call and reads the numbers back from the counters on the screen. Each
    // rule overwrites the frame set by the one before: a fast time replaces the complete grade and
    // also counts without it, and the hardest difficulty replaces both.
    int complete = 0;
    each_instance(frames, kCounterList, [&](Sprite& c) {
        const double code = value(c, kCounterId);
        if ((code == kResultsLoot || code == kResultsCompletion) && value(c, kCounterNumber) == 100) ++complete;
    });
    set_global(frames, kGlobalScratch43, complete);
    if (complete == 2) grade.force_frame(kGradeComplete);
    const Sprite* hours = first_counter(frames, kResultsHours);
    const Sprite* minutes = first_counter(frames, kResultsMinutes);
    // Takes in 0:00 to 2:59. The next test adds 3:00 to 3:30, seconds ignored, so 3:31 is the
    // first time too slow.
    if (hours != nullptr && value(*hours, kCounterNumber) <= 2) grade.force_frame(kGradeFast);
    if (hours != nullptr && minutes != nullptr && value(*hours, kCounterNumber) == 3 &&
        value(*minutes, kCounterNumber) <= 30) {
        grade.force_frame(kGradeFast);
    }
    if (global(frames, kGlobalDifficulty) == kHardestDifficulty && !progress(frames).has(kTweakWasUsed)) {
        grade.force_frame(kGradeHardest);
    }
}

void unlock_challenge(Frames& frames) {
    // About 1.7 seconds, counted by run_results only while the settings lack the challenge.
    if (working(frames).number(kUnlocker) < kUnlockAfter) return;
    // With the key in place run_results stops calling this function, so the notice comes once. It
    // is inserted before the save so that the file gets it too.
    settings(frames).insert(kChallenge, 0);
    save_settings_file(frames);
    const Sprite& ref = reference_object(frames);
    Sprite& notice = spawn_at(frames, create_object_88, ref.exact_x + 64, ref.exact_y + 660, kLayerTop);
    set_value(notice, kTextLineId, kUnlockLine);
    // The id lets ask_new_game_plus find the notice and send it away when the question comes up.
    set_value(notice, kTextId, kChallengeNotice);
}

bool result_line(const FrameObject& text) {
    // The ids are negative and fall from the first line to the last, so the last is the lower
    // bound.
    return in_range(value(text, kTextId), kResultsLineLast, kResultsLineFirst);
}

// The first and last lines share the first row, centred together.
void layout_results_lines(Frames& frames) {
    Sprite* first = first_text(frames, kResultsLineFirst);
    Sprite* last = first_text(frames, kResultsLineLast);
    // A missing line counts as width 0 here, so the other is still placed.
    const double first_width = first != nullptr ? value(*first, kTextWidest) : 0;
    const double last_width = last != nullptr ? value(*last, kTextWidest) : 0;
    // Half of both widths together is how far left of 960 the first line starts. Widths of 400 and
    // 200 give 300, so the first line starts at 660 and the last at 400 + 660 + 12 = 1072.
    set_global(frames, kGlobalScratch83, first_width * 0.5 + last_width * 0.5);
    if (first != nullptr) set_value(*first, kTextViewX, kLineCentre - global(frames, kGlobalScratch83));
    const double first_x = first != nullptr ? value(*first, kTextViewX) : 0;
    set_global(frames, kGlobalScratch83, first_width + first_x + kLineGap);
    working(frames).insert(kResultsRowY, first != nullptr ? value(*first, kTextViewY) : 0);
    if (last != nullptr) {
        set_value(*last, kTextViewX, global(frames, kGlobalScratch83));
        set_value(*last, kTextViewY, working(frames).number(kResultsRowY));
    }
}

// Repeated on every call, so the lines stay centred while kTextWidest changes.
void place_result_lines(Frames& frames) {
    bool any = false;
    each_instance(frames, kTextList, [&](Sprite& text) {
        if (!result_line(text)) return;
        any = true;
        set_value(text, kTextViewX, kLineCentre - value(text, kTextWidest) * 0.5);
        // The row is the id without its sign, less 984. For -985 that is row 1: 102 + 3910 + 156 =
        // 4168 while the global still holds kRowTop.
        set_value(text, kTextViewY,
                  (std::abs(value(text, kTextId)) - 984) * kRowHeight + global(frames, kGlobalScratch3) + 156);
    });
    // Must follow the loop, which has put the first and last lines on rows of their own; this
    // overrides their places.
    if (any) layout_results_lines(frames);
}

// Zero digits: the icons of counters 1 to 4, each on its counters.
struct ZeroDigits {
    double code;
    void (*show)(Frames&);
};
// In the order of kClockCounters, matching the display numbers 1 to 4 in kClockIcons;
// show_kind_3225_effects is the one that serves the seconds.
constexpr ZeroDigits kZeroDigits[] = {{kResultsHundredths, show_zero_digit_1},
                                      {kResultsSeconds, show_kind_3225_effects},
                                      {kResultsMinutes, show_zero_digit_3},
                                      {kResultsHours, show_zero_digit_4}};

void show_zero_digits(Frames& frames) {
    for (const ZeroDigits& z : kZeroDigits) {
        // The show functions take no counter as an argument, so they run inside select_where, with
        // the counters of one code selected.
        select_where(
            frames, kCounterList, [&z](const Sprite& c) { return value(c, kCounterId) == z.code; },
            [&] { z.show(frames); });
    }
}

void scroll_backdrop(Frames& frames) {
    const Sprite& ref = reference_object(frames);
    each_instance<PatternBackdrop>(frames, kMenuBackdropList, [&](PatternBackdrop& backdrop) {
        // Follows the reference object on each call, so the backdrop stays in place when the view
        // moves.
        backdrop.set_position(ref.exact_x + 640, ref.exact_y);
        add_value(backdrop, kMenuBackdropScroll, frame_delta * 20);
        const auto c = static_cast<float>(value(backdrop, kMenuBackdropScroll));
        // One value with opposite signs makes the pattern drift diagonally, 20 pixels a second on
        // each axis.
        backdrop.set_pattern_offset(-c, c);
    });
    wrap_backdrop_scroll(frames);
}

void ask_new_game_plus(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& text) {
        if (text_of(text, kChallengeNotice)) set_value(text, kTextAdvanceRequest, 1);
    });
    const Sprite& ref = reference_object(frames);
    Sprite& question = spawn_at(frames, create_object_88, ref.exact_x, ref.exact_y, kLayerTop);
    set_value(question, kTextId, kResultsQuestion);
    set_value(question, kTextLineId, kQuestionLine);
}

// Called while the clock is in the waiting phase. A button moves the clock out of that phase, so
// the shade and the question below are spawned once.
void wait_results_button(Frames& frames) {
    const Store w = working(frames);
    if (any_button_held(frames, true)) w.set(kEndResultsClock, kAsked);
    // An exact comparison works because the clock gets this very constant on the line above; it is
    // not counted up to it.
    if (w.number(kEndResultsClock) != kAsked) return;
    call_update_music(frames, 0, 1, 2, 0);
    const Sprite& ref = reference_object(frames);
    call_spawn_effects(frames, kTopLayerName, ref.exact_x, ref.exact_y,
                       "AnimFrame,23,Filter,0,#Cutscene,571,Width,1280,Height,720,Opacity,0,#Opacity,0,#SubOpacity,-200");
    ask_new_game_plus(frames);
}

void run_results_input(Frames& frames) {
    const Store w = working(frames);
    // Stops at the first value from 2 up, so the screen waits for a button with no time limit.
    if (w.number(kEndResultsClock) < kOpened) w.add(kEndResultsClock, frame_delta);
    const double clock = w.number(kEndResultsClock);
    if (clock >= kOpened && clock < kAsked) wait_results_button(frames);
}

void fade_in_question_box(Frames& frames) {
    // Seconds since the question came up; 0.05 gives 45 percent.
    const double shown = working(frames).number(kEndResultsClock) - kAsked;
    each_cutscene_effect(frames, kCutsceneQuestionBox, [&](Sprite& box) {
        set_opacity_percent(box, shown * kQuestionFadeRate);
        if (shown >= kQuestionFadeDone) box.blend_color.a = kQuestionAlpha;
    });
}

void answer_new_game_plus(Frames& frames) {
    // Both tests are needed: an answer belonging to another dialogue line is ignored, and a
    // negative one means that nothing has been chosen yet.
    if (global(frames, kGlobalDialogueLine) != kQuestionLine || global(frames, kGlobalAnswer) < 0) return;
    const Store w = working(frames);
    // Set for either answer first; the test for no at the end then moves the clock on to 100,
    // which skips the New Game+ phases.
    w.set(kEndResultsClock, kChoseNewGame);
    each_instance<FrameObject>(frames, kMenuBackdropList, [](FrameObject& o) { o.destroy(); });
    each_instance(frames, kTextList, [](Sprite& text) {
        if (result_line(text)) set_value(text, kTextAdvanceRequest, 1);
    });
    destroy_cutscene_effects(frames, kCutsceneResultsShade);
    if (global(frames, kGlobalAnswer) == kAnswerYes) w.insert(kNewGamePlus, 0);
    if (global(frames, kGlobalAnswer) == kAnswerNo) w.set(kEndResultsClock, kDeclined);
}

// The clock, each test reading it as the one before left it.
void run_results_clock(Frames& frames) {
    const Store w = working(frames);
    // Reads the store afresh each time, because the steps below move the clock and several phases
    // can follow one another in one call.
    const auto clock = [&] { return w.number(kEndResultsClock); };
    if (clock() >= kAsked && clock() < kQuestionUntil) {
        w.add(kEndResultsClock, frame_delta);
        fade_in_question_box(frames);
    }
    if (clock() >= kAsked && clock() < kChoseNewGame) answer_new_game_plus(frames);
    // While the pause global is above 0 the clock stands still, so the second from 26 to 27 counts
    // only unpaused time.
    if (clock() >= kChoseNewGame && clock() < kDeclined && global(frames, kGlobalPause) <= 0) {
        w.add(kEndResultsClock, frame_delta);
        // Holds once: the clock jumps from just over 25 to 26, so the view is shifted by 2560 and
        // the menu requested a single time.
        if (clock() < kMenuOpened) {
            w.set(kEndResultsClock, kMenuOpened);
            add_value(camera(frames), kScrollForceX, 2560);
            w.insert(kNewPause, kResultsMenu);
        }
    }
    if (clock() >= kToTitle && clock() < kDeclined) frames.next_frame = kFrameIndexStart;
    // A no answered in this call already counts here, and the title follows 1.5 seconds later.
    if (clock() >= kDeclined) {
        w.add(kEndResultsClock, frame_delta);
        if (clock() >= kDeclinedToTitle) frames.next_frame = kFrameIndexStart;
    }
}

void run_results(Frames& frames) {
    const Store w = working(frames);
    // Builds on the first call that finds the credits' roll in the store but no results clock yet.
    if (w.has(kCreditRoll) && !w.has(kEndResultsClock)) build_results(frames);
    if (Sprite* grade = first_instance_where(frames, kViewPieceList, [](const Sprite& piece) {
            return value(piece, kViewPieceKind) == kViewPieceGrade;
        })) {
        set_global(frames, kGlobalScratch43, 0);
        grade_results(frames, *grade);
    }
    if (!settings(frames).has(kChallenge)) {
        w.add(kUnlocker, sixtieths());
        unlock_challenge(frames);
    }
    place_result_lines(frames);
    show_zero_digits(frames);
    scroll_backdrop(frames);
    // Comes before the question is positioned and before the clock runs, so a button pressed now
    // spawns the question, places it and starts its phase within the same call.
    run_results_input(frames);
    each_instance(frames, kTextList, [](Sprite& text) {
        if (!text_of(text, kResultsQuestion)) return;
        // Centres the question on a view 1280 wide, from its present width.
        set_value(text, kTextViewX, 640 - value(text, kTextWidest) * 0.5);
        set_value(text, kTextViewY, 260);
    });
    run_results_clock(frames);
}

}  // namespace end_results_cpp

void run_end_results(Frames& frames) { end_results_cpp::run_results(frames); }
// Does the same work as run_end_results, so calling both in one tick would advance the clocks
// twice.
void run_end_results_extra(Frames& frames) { end_results_cpp::run_results(frames); }
