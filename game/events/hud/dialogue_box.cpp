// The dialogue box: every text object goes through these steps each tick.
// In its first active tick a box builds its line, types it whole and gets
// its panel; its letters then appear by their delays. A confirm shows the
// hidden letters at once, or, once at most two are hidden and the confirm
// delay has run out, closes the box and opens the next line; the "{life"
// and "{kill" countdowns close it by themselves.
//
// Frames "START" and "Level" run the same steps: they differ only in their
// layers, their typing pass, their letters flag and whether closing by
// confirm reaches every player sprite or the first (the table below).
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "platform/window.h"

namespace dialogue_box_cpp {

struct DialogueFrame {
    int opened_layer;  // where new boxes are made
    int shown_layer;   // where a numbered box is shown
    int front_layer;   // where boxes of bubble styles 1 and 7 go
    void (*type_pass)(Frames&);
    void (*open_letters)(Frames&);
    bool every_player;  // closing by confirm marks every player sprite, not only the first
    const QuestionFrame* questions;
};

constexpr DialogueFrame kStartFrame{
    kStartLayerHud, kStartLayerStars, kStartLayerTop, run_build_text_bubble_start,
    [](Frames& frames) { set_flag(frames, StartFlag::kLetters, true); }, true, &kStartQuestions};
constexpr DialogueFrame kLevelFrame{
    kLayerHud, kLayerText, kLayerTop, run_build_text_bubble_level,
    [](Frames& frames) { set_flag(frames, LevelFlag::kLetters, true); }, false, &kLevelQuestions};

constexpr double kStyleCleared = -1;  // once the box's letters are nearly all shown

// A box waits for confirm while at most this many letters are hidden; the
// hidden count of a question box lies below the lower bound.
constexpr double kFewHidden = 2;
constexpr double kNotQuestionBox = -100;
constexpr double kDelayAfterLetters = 1;  // kTextDelay above this: the bubble style is cleared
// The "{life" and "{kill" countdowns close the box at this value; "{life"
// runs at 5 a second, "{kill" at 60.
constexpr double kCountdownEnd = 10;
constexpr double kLifePerSecond = 5;
constexpr double kConfirmed = 1;        // the confirm ramp in the tick confirm goes down
constexpr double kJumpHoldAfterConfirm = 20;
constexpr double kQuestionDelay = 30;   // ticks before a new question box takes a confirm
constexpr double kAnswerOffsetY = 22;
constexpr double kLinkedCounterKind = 1010;  // a counter whose end a close always marks

// Placement by speaker: the box stands above the speaker (kSideAbove), or
// beside it, and is held inside the view's margins.
constexpr double kAboveSpeaker = 180;
constexpr double kBelowSpeaker = 72;
constexpr double kBesideSpeaker = 104;
constexpr double kBesideSpeakerUp = 50;
constexpr double kMarginLeft = 64;
constexpr double kMarginRight = 48;
constexpr double kMarginTop = 96;
constexpr double kMarginBottom = 64;
constexpr double kSideBelow = 1;
constexpr double kSideRight = 2;
constexpr double kSideLeft = 3;
constexpr double kSideTop = 4;
constexpr double kSideShift = 0.3;  // of the view height, for boxes without speaker

// Line heights added to a typed box, by font; fonts not listed add nothing.
struct FontHeight {
    double font;
    double height;
};
constexpr FontHeight kFontHeights[] = {{0, 20}, {1, 18}, {2, 20}, {4, 52}, {5, 20}, {6, 20}};
constexpr double kBoxPadding = 6;

bool is_bare(double style) { return style == kBubbleBare || style == kBubbleBare2; }

bool waits_for_confirm(const FrameObject& box) {
    return in_range(value(box, kTextHiddenLetters), kNotQuestionBox, kFewHidden);
}

// Neither locked nor closing by itself.
bool closes_by_confirm(const FrameObject& box) {
    return value(box, kTextLock) == 0 && value(box, kTextCloseCountdown) == 0 && value(box, kTextKill) == 0;
}

bool active(const FrameObject& box) { return value(box, kTextWait) <= 0; }

bool confirmed(Frames& frames) { return value(input_helper(frames), kInputHelperConfirmRamp) == kConfirmed; }

template <typename Keep>
bool any_text(Frames& frames, Keep&& keep) {
    return first_instance_where(frames, kTextList, keep) != nullptr;
}

// The next line's data, from a closing box into the globals its successor
// is made from.
void load_next_line(Frames& frames, Sprite& box) {
    set_global(frames, kGlobalCounter, value(box, kTextSpeaker));
    set_global(frames, kGlobalScratch7, value(box, kTextNextLine));
    set_global(frames, kGlobalScratch19, value(box, kTextViewX) + value(box, kTextNextOffsetX));
    set_global(frames, kGlobalSoundScratch, value(box, kTextViewY) + value(box, kTextNextOffsetY));
    global_value(frames, kGlobalValueScratch24).set_number(value(box, kTextSceneBound));
    set_global(frames, kGlobalScratch37, value(box, kTextForceScroll));
}

// A box that keeps its place in the room opens its next line from where it
// stands, not from its offset.
void anchor_next_box_to_box(Frames& frames, Sprite& box) {
    if (value(box, kTextForceScroll) != 1) return;
    set_global(frames, kGlobalScratch19, value(box, kTextNextOffsetX) + box.exact_x);
    set_global(frames, kGlobalSoundScratch, value(box, kTextNextOffsetY) + box.exact_y);
}

// ---------------------------------------------------------------------------
// The first tick of a box.

void grow_dialogue_box_height(Sprite& box) {
    for (const FontHeight& font : kFontHeights) {
        if (value(box, kTextFont) == font.font) {
            add_value(box, kTextOffsetY, value(box, kTextScale) * font.height + kBoxPadding);
        }
    }
}

// A line types whole in one tick, up to kMaxBoxLetters letters, where the
// typer cuts it (no items left). It stops where a quit request waits
// (kItemsBetweenQuitChecks), so that the main loop answers it, and the box
// types on in the next tick.
void type_dialogue_box(Frames& frames, const DialogueFrame& frame, Sprite& box) {
    const int n = double_to_int(value(box, kTextItemsLeft));
    for (int k = 1; k <= n && value(box, kTextItemsLeft) > 0; ++k) {
        if (k % kItemsBetweenQuitChecks == 0 && quit_request_pending()) return;
        frames.text_letter_index = k;
        frame.type_pass(frames);
    }
}

void process_dialogue_line(Frames& frames, const DialogueFrame& frame, Sprite& box) {
    const Sprite& reference = reference_object(frames);
    if (value(box, kTextId) >= 0 && layer_index_of(box) == frame.opened_layer) box.set_layer(frame.shown_layer);
    if (value(box, kTextViewX) == kOffsetNotTaken) {
        set_value(box, kTextViewX, box.exact_x - reference.exact_x);
        set_value(box, kTextViewY, box.exact_y - reference.exact_y);
    }
    if (value(box, kTextState) == kTextStateNew) build_dialogue_line(frames, box);
    const double style = value(box, kTextBubble);
    if (value(box, kTextId) >= 0 && (style == kBubbleFront || style == kBubbleFront2)) box.set_layer(frame.front_layer);
    if (value(box, kTextAdvanceRequest) == 0 && value(box, kTextState) == kTextStateTyping) {
        if (value(box, kTextItemsLeft) == kTypingNotStarted) set_value(box, kTextItemsLeft, value(box, kTextItems));
        type_dialogue_box(frames, frame, box);
    }
    if (value(box, kTextItemsLeft) == 0) {
        set_value(box, kTextItemsLeft, kTypingDone);
        set_value(box, kTextState, kTextStateTyped);
        grow_dialogue_box_height(box);
    }
    if (value(box, kTextState) == kTextStateTyped && !is_bare(value(box, kTextBubble))) {
        set_value(box, kTextState, kTextStatePanelled);
        create_dialogue_panels(frames, box);
    }
    if (value(box, kTextQuestion) == kQuestionBoxMark) {
        set_value(input_helper(frames), kInputHelperLock, kQuestionDelay);
    }
}

// ---------------------------------------------------------------------------
// Closing.

// How a box closes: by confirm, by the "{kill" countdown (timed) or by the
// "{life" countdown (counted).
enum class Closing { kConfirm, kTimed, kCounted };

void mark_linked_counters(Frames& frames, const Sprite& box, Closing closing) {
    const double id = value(box, kTextId);
    select_each_where(
        frames, kCounterList,
        [&](const FrameObject& c) { return value(c, kCounterText) == -id && value(c, kCounterKind) >= kLinkedCounterKind; },
        [&](Sprite& counter) {
            if (closing != Closing::kTimed) set_value(counter, kCounterWarning, 1);
            const bool life_left = value(box, kTextCloseCountdown) < kCountdownEnd;
            if (closing == Closing::kTimed || (closing == Closing::kConfirm && life_left)) {
                set_value(counter, kCounterDone, 1);
            }
        });
}

void open_next_box(Frames& frames, const DialogueFrame& frame, Closing closing) {
    const Sprite& reference = reference_object(frames);
    Sprite& next = spawn_at(frames, create_object_88, global(frames, kGlobalScratch19) + reference.exact_x,
                            global(frames, kGlobalSoundScratch) + reference.exact_y, frame.opened_layer);
    set_value(next, kTextLineId, global(frames, kGlobalScratch7));
    set_value(next, kTextSpeaker, global(frames, kGlobalCounter));
    set_value(next, kTextForceScroll, global(frames, kGlobalScratch37));
    set_value(next, kTextSceneBound, double_to_int(global_value(frames, kGlobalValueScratch24).get_number()));
    if (closing == Closing::kTimed) {
        set_value(next, kTextViewX, global(frames, kGlobalScratch19));
        set_value(next, kTextViewY, global(frames, kGlobalSoundScratch));
    }
    if (closing == Closing::kConfirm) {
        if (frame.every_player) {
            each_instance(frames, kRobinList, [](Sprite& robin) { set_value(robin, kRobinStillTalking, 1); });
        } else {
            set_value(player_sprite(frames), kRobinStillTalking, 1);
        }
        set_value(input_helper(frames), kInputHelperDialogueSound, 0);
        set_value(reference_object(frames), kReferenceClockHold, 1);
    }
    if (global(frames, kGlobalScratch37) == 1) {
        next.set_position(global(frames, kGlobalScratch19), global(frames, kGlobalSoundScratch));
    }
}

// The box and everything linked to it by its number go; its next line, if
// any, opens. A box closes once: a destroyed box stays listed until the next
// tick, and a second countdown or a confirm in the same tick would open its
// next line twice.
void close_box(Frames& frames, const DialogueFrame& frame, Sprite& box, Closing closing) {
    if (is_destroyed(box)) return;
    const double id = value(box, kTextId);
    const double style = value(box, kTextBubble);
    if (closing != Closing::kConfirm) anchor_next_box_to_box(frames, box);
    const bool asked = closing != Closing::kConfirm || value(box, kTextAdvanceRequest) == 1;
    if (asked && style != kBubbleFront && !is_bare(style) && value(box, kTextNoSound) == 0) {
        set_value(input_helper(frames), kInputHelperDialogueSound, kDialogueSoundClose);
    }
    destroy_text_letters(frames, id);
    const bool next_line = value(box, kTextNextLine) > 0;
    select_each_where<FrameObject>(frames, kPanelList, value_equals(kPanelBox, id), [&](FrameObject& panel) {
        if (next_line) {
            panel.destroy();
        } else {
            set_value(panel, kPanelClosing, 1);
        }
    });
    destroy_text_portrait(frames, id);
    select_each_where(
        frames, kHudItemList,
        [&](const FrameObject& p) {
            return value(p, kHudItemKind) == kHudKindButtonPrompt && value(p, kHudItemBoxNumber) == id;
        },
        [](Sprite& prompt) { prompt.destroy(); });
    mark_linked_counters(frames, box, closing);
    if (next_line && asked) open_next_box(frames, frame, closing);
    box.destroy();
}

void request_dialogue_advance(Frames& frames, Sprite& box) {
    if (!closes_by_confirm(box) || !active(box) || !waits_for_confirm(box) || value(box, kTextConfirmDelay) > 0) {
        return;
    }
    load_next_line(frames, box);
    hold_after_confirm(frames);
    set_value(box, kTextAdvanceRequest, 1);
    anchor_next_box_to_box(frames, box);
}

void show_button_prompt(Frames& frames, Sprite& prompt) {
    const bool ready = any_text(frames, [&](const FrameObject& box) {
        return value(box, kTextId) == value(prompt, kHudItemBoxNumber) && closes_by_confirm(box) &&
               waits_for_confirm(box);
    });
    if (ready) prompt.set_visible(true);
}

// The hidden letters of the boxes that take a confirm show at once.
void reveal_on_confirm(Frames& frames) {
    bool any = false;
    each_instance(frames, kTextList, [&](Sprite& box) {
        if (closes_by_confirm(box) && active(box) && value(box, kTextHiddenLetters) > 0) {
            set_value(box, kTextRevealAll, 1);
            any = true;
        }
    });
    if (any) hold_after_confirm(frames);
    any = false;
    each_instance(frames, kTextList, [&](Sprite& box) {
        const double q = value(box, kTextQuestion);
        if (q != 0 && q != kQuestionBoxMark && value(box, kTextHiddenLetters) > 0) {
            set_value(box, kTextRevealAll, 1);
            any = true;
        }
    });
    if (any) hold_after_confirm(frames);
}

void count_down_dialogue_close(Frames& frames, const DialogueFrame& frame) {
    auto counting = [](const FrameObject& box) {
        return active(box) && value(box, kTextHiddenLetters) <= kFewHidden;
    };
    if (!game_paused(frames)) {
        each_instance(frames, kTextList, [&](Sprite& box) {
            if (value(box, kTextCloseCountdown) > 0 && counting(box)) {
                add_value(box, kTextCloseCountdown, -frame_delta * kLifePerSecond);
            }
        });
    }
    each_instance(frames, kTextList, [&](Sprite& box) {
        const double life = value(box, kTextCloseCountdown);
        if (life > 0 && life <= kCountdownEnd && counting(box)) {
            load_next_line(frames, box);
            close_box(frames, frame, box, Closing::kCounted);
        }
    });
}

void advance_dialogue_boxes(Frames& frames, const DialogueFrame& frame) {
    if (!game_paused(frames)) {
        each_instance(frames, kTextList, [&](Sprite& box) {
            if (value(box, kTextKill) > 0) add_value(box, kTextKill, -sixtieths());
        });
    }
    if (any_text(frames, [](const FrameObject& box) { return value(box, kTextKill) > 0; }) &&
        !working(frames).has(kCreditRollX)) {
        each_instance(frames, kTextList, [&](Sprite& box) {
            if (value(box, kTextKill) > 0 && value(box, kTextKill) <= kCountdownEnd) {
                load_next_line(frames, box);
                close_box(frames, frame, box, Closing::kTimed);
            }
        });
    }
    count_down_dialogue_close(frames, frame);
    if (value(input_helper(frames), kInputHelperLock) <= 0 && confirmed(frames)) {
        each_instance(frames, kTextList, [&](Sprite& box) { confirm_answer(frames, *frame.questions, box); });
    }
    each_instance(frames, kHudItemList, [&](Sprite& prompt) {
        if (value(prompt, kHudItemKind) == kHudKindButtonPrompt && !shown(prompt)) show_button_prompt(frames, prompt);
    });
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextConfirmDelay) > 0 && waits_for_confirm(box)) add_value(box, kTextConfirmDelay, -sixtieths());
    });
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextDelay) > kDelayAfterLetters && waits_for_confirm(box)) set_value(box, kTextBubble, kStyleCleared);
    });
    const bool confirm_advances = !game_paused(frames) && confirmed(frames) && !working(frames).has(kCreditRoll);
    if (confirm_advances) {
        each_instance(frames, kTextList, [&](Sprite& box) { request_dialogue_advance(frames, box); });
    }
    each_instance(frames, kTextList, [&](Sprite& box) {
        if (value(box, kTextAdvanceRequest) >= 1) close_box(frames, frame, box, Closing::kConfirm);
    });
    if (confirm_advances) reveal_on_confirm(frames);
    each_instance(frames, kTextList, [&](Sprite& box) {
        if (value(box, kTextQuestion) != kQuestionBoxMark) return;
        set_value(box, kTextHiddenLetters, kQuestionBoxHidden);
        set_global(frames, kGlobalLastAnswer, value(box, kTextLines) - 2);
        release_box_letters(frames, box);
    });
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextHiddenLetters) < kQuestionBoxHidden) set_value(box, kTextHiddenLetters, kQuestionBoxHidden);
    });
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextHiddenLetters) < kNotQuestionBox) add_value(box, kTextHiddenLetters, sixtieths());
    });
}

// ---------------------------------------------------------------------------
// Placement.

void place_box_by_speaker_mode(Frames& frames, Sprite& box, const Sprite& speaker) {
    const Sprite& reference = reference_object(frames);
    const double side = value(box, kTextSide);
    const double beside_y = speaker.exact_y - kBesideSpeakerUp - value(box, kTextOffsetY) * 0.5 - reference.exact_y;
    if (side == kSideBelow) set_value(box, kTextViewY, speaker.exact_y + kBelowSpeaker - reference.exact_y);
    if (side == kSideRight) {
        set_value(box, kTextViewX, speaker.exact_x + kBesideSpeaker - reference.exact_x);
        set_value(box, kTextViewY, beside_y);
    }
    if (side == kSideLeft) {
        set_value(box, kTextViewX, speaker.exact_x - kBesideSpeaker - value(box, kTextWidest) - reference.exact_x);
        set_value(box, kTextViewY, beside_y);
    }
}

void place_box_without_speaker(Frames& frames, Sprite& box) {
    const Store work = working(frames);
    const double width = value(box, kTextWidest);
    const double height = value(box, kTextOffsetY);
    if (work.has(kReadingX)) {
        set_value(box, kTextViewX, work.number(kReadingX) - width * 0.5);
        set_value(box, kTextViewY, work.number(kReadingY) - height);
        set_global(frames, kGlobalScratch7, 1);
    } else {
        set_value(box, kTextViewX, global(frames, kGlobalPlayWidth) * 0.5 - width * 0.5);
        set_value(box, kTextViewY, global(frames, kGlobalPlayHeight) * 0.5 - height);
    }
    const double shift = global(frames, kGlobalPlayHeight) * kSideShift;
    if (value(box, kTextSide) == kSideBelow) {
        add_value(box, kTextViewY, shift);
        set_global(frames, kGlobalScratch7, 1);
    }
    if (value(box, kTextSide) == kSideTop) {
        add_value(box, kTextViewY, -shift);
        set_global(frames, kGlobalScratch7, 1);
    }
}

void place_dialogue_box(Frames& frames, Sprite& box) {
    const Sprite& reference = reference_object(frames);
    const double speaker_id = value(box, kTextSpeaker);
    if (speaker_id > 0) {
        select_where(frames, kDemoList, value_equals(kDemoId, speaker_id), [&] {
            const auto& speaker = static_cast<const Sprite&>(*frames.list(kDemoList).first_selected());
            set_value(box, kTextViewX, speaker.exact_x - value(box, kTextWidest) * 0.5 - reference.exact_x);
            set_value(box, kTextViewY,
                      speaker.exact_y - kAboveSpeaker - value(box, kTextOffsetY) - reference.exact_y);
            set_global(frames, kGlobalScratch7, 1);
            place_box_by_speaker_mode(frames, box, speaker);
        });
    } else {
        place_box_without_speaker(frames, box);
    }
    if (global(frames, kGlobalScratch7) != 1) return;
    const double right = global(frames, kGlobalPlayWidth) - value(box, kTextWidest) - kMarginRight;
    const double bottom = global(frames, kGlobalPlayHeight) - value(box, kTextOffsetY) - kMarginBottom;
    if (value(box, kTextViewX) < kMarginLeft) set_value(box, kTextViewX, kMarginLeft);
    if (value(box, kTextViewX) > right) set_value(box, kTextViewX, right);
    if (value(box, kTextViewY) < kMarginTop) set_value(box, kTextViewY, kMarginTop);
    if (value(box, kTextViewY) > bottom) set_value(box, kTextViewY, bottom);
}

// ---------------------------------------------------------------------------
// The group.

void open_due_questions(Frames& frames, const DialogueFrame& frame) {
    each_instance(frames, kTextList, [&](Sprite& box) {
        if (value(box, kTextQuestion) < 1 || !active(box) || value(box, kTextHiddenLetters) > 1) return;
        set_global(frames, kGlobalScratch7, value(box, kTextQuestion));
        set_global(frames, kGlobalScratch19,
                   static_cast<double>(static_cast<float>(value(box, kTextWidest)) * 0.5f) + value(box, kTextViewX));
        set_global(frames, kGlobalSoundScratch,
                   value(box, kTextViewY) + value(box, kTextOffsetY) + kAnswerOffsetY);
        set_value(box, kTextQuestion, kQuestionOpened);
        set_global(frames, kGlobalDialogueLine, value(box, kTextLineId));
        open_question_box(frames, *frame.questions, box);
    });
}

void update_dialogue_boxes(Frames& frames, const DialogueFrame& frame) {
    each_instance_counted(frames, kTextList, [&](Sprite& box) {
        if (value(box, kTextWait) != 0) return;
        set_value(reference_object(frames), kReferenceDialogueLine, value(box, kTextLineId));
        process_dialogue_line(frames, frame, box);
    });
    open_due_questions(frames, frame);
    if (any_text(frames, value_equals(kTextQuestion, kQuestionBoxMark))) move_answer_cursor(frames, *frame.questions);
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) == kHudKindAnswerCursor) item.move_to_front();
    });
    each_instance(frames, kTextList, [](Sprite& box) {
        if (value(box, kTextQuestion) != 0) set_value(box, kTextAsks, 1);
    });
    if (any_text(frames, value_equals(kTextWait, 0))) {
        frame.open_letters(frames);
        each_instance(frames, kTextList, [](Sprite& box) {
            if (value(box, kTextWait) == 0) set_value(box, kTextWait, kTextPassDone);
        });
    }
    each_instance(frames, kTextList, [](Sprite& box) { set_value(box, kTextTickMark, 0); });
    advance_dialogue_boxes(frames, frame);
    each_instance(frames, kTextList, [&](Sprite& box) {
        if (!active(box) || value(box, kTextForceScroll) != 0 || value(box, kTextId) <= 0 ||
            value(box, kTextQuestion) != 0) {
            return;
        }
        set_global(frames, kGlobalScratch7, 0);
        place_dialogue_box(frames, box);
    });
    const Sprite& reference = reference_object(frames);
    each_instance(frames, kTextList, [&](Sprite& box) {
        if (active(box) && value(box, kTextForceScroll) == 0) {
            box.set_position(value(box, kTextViewX) + reference.exact_x, value(box, kTextViewY) + reference.exact_y);
        }
    });
}

}  // namespace dialogue_box_cpp

void update_dialogue_box_start(Frames& frames) {
    dialogue_box_cpp::update_dialogue_boxes(frames, dialogue_box_cpp::kStartFrame);
}

void update_dialogue_box(Frames& frames) {
    dialogue_box_cpp::update_dialogue_boxes(frames, dialogue_box_cpp::kLevelFrame);
}

void hold_after_confirm(Frames& frames) {
    set_value(input_helper(frames), kInputHelperJumpHeld, dialogue_box_cpp::kJumpHoldAfterConfirm);
    set_value(input_helper(frames), kInputHelperConfirmHold, 0);
}

void destroy_text_letters(Frames& frames, double id) {
    select_each_where(frames, kLetterList, value_equals(kLetterTextId, id), [](Sprite& letter) { letter.destroy(); });
}

void destroy_text_portrait(Frames& frames, double id) {
    select_each_where(
        frames, kEffectsList,
        [&](const FrameObject& e) { return value(e, kEffectsType) == kEffectsTypePortrait && value(e, kEffectsMoveDir) == id; },
        [](Sprite& portrait) { portrait.destroy(); });
}

void number_object_once(Frames& frames, Sprite& text) {
    if (value(text, kTextQueued) != 0) return;
    set_value(text, kTextWait, frames.foreach_index - 1);
    set_value(text, kTextQueued, 1);
}
