// Question boxes: a dialogue line that asks opens a second text object
// beside it that lists the answers, with a cursor the player moves with up
// and down; confirm closes both boxes, and in the next tick the answer moves
// the running scene script to the branch of that answer. The branches lie
// at the scene's query position plus 200 for answer 0, 400 for answer 1,
// and so on.
#include "game/definitions/creators.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"

namespace question_boxes_cpp {

// The question box: confirm never advances it, it is typed in font 2 and
// stands on a panel of the front style.
constexpr double kQuestionLock = 3;
constexpr double kQuestionFont = 2;
constexpr char kCursorAnimation[] = "Menu";
constexpr int kCursorFrame = 12;
constexpr double kCursorHiddenX = -100;
constexpr double kNoAnswer = -1;
constexpr double kBranchStep = 200;
// The skip mark sits this far before the branch it skips into.
constexpr double kSkipBeforeBranch = 10;

constexpr double kCursorSound = 3;
constexpr double kDownRatio = 2.5;
constexpr double kUpRatio = 2.0;
constexpr double kMoveVolume = -6;
constexpr double kConfirmRatio = 1.4;
constexpr double kConfirmVolume = -7;

bool is_answer_cursor(const FrameObject& item) { return value(item, kHudItemKind) == kHudKindAnswerCursor; }

}  // namespace question_boxes_cpp

const QuestionFrame kStartQuestions{kStartLayerHud, kStartLayerTop, call_play_sound_start_all_object88,
                                    call_play_sound_start_all_object220};
const QuestionFrame kLevelQuestions{kLayerHud, kLayerTop, call_play_sound_all_object88,
                                    call_play_sound_all_object220};

void open_question_box(Frames& frames, const QuestionFrame& frame, Sprite&) {
    using namespace question_boxes_cpp;
    const Sprite& reference = reference_object(frames);
    const double dx = global(frames, kGlobalScratch19);
    const double dy = global(frames, kGlobalSoundScratch);
    Sprite& box = spawn_at(frames, create_object_88, dx + reference.exact_x, dy + reference.exact_y, frame.box_layer);
    set_value(box, kTextLineId, global(frames, kGlobalScratch7));
    set_value(box, kTextQuestion, kQuestionBoxMark);
    set_value(box, kTextLock, kQuestionLock);
    set_value(box, kTextFont, kQuestionFont);
    set_value(box, kTextBubble, kBubbleFront);
    set_value(box, kTextViewX, dx);
    set_value(box, kTextViewY, dy);
    Sprite& cursor = spawn_at(frames, create_object_220, kCursorHiddenX, 0, frame.cursor_layer);
    cursor.set_animation(kCursorAnimation);
    cursor.force_frame(kCursorFrame);
    set_value(cursor, kHudItemKind, kHudKindAnswerCursor);
}

void move_answer_cursor(Frames& frames, const QuestionFrame& frame) {
    using namespace question_boxes_cpp;
    const double ramp = value(input_helper(frames), kInputHelperVerticalRamp);
    if (ramp == frame_delta * 60) {
        set_global(frames, kGlobalAnswerCursor, global(frames, kGlobalAnswerCursor) + 1);
        frame.cursor_sound(frames, kCursorSound, kDownRatio, 0, kMoveVolume);
        if (global(frames, kGlobalAnswerCursor) > global(frames, kGlobalLastAnswer)) {
            set_global(frames, kGlobalAnswerCursor, 0);
        }
    }
    if (ramp == frame_delta * -60) {
        set_global(frames, kGlobalAnswerCursor, global(frames, kGlobalAnswerCursor) - 1);
        frame.cursor_sound(frames, kCursorSound, kUpRatio, 0, kMoveVolume);
        if (global(frames, kGlobalAnswerCursor) < 0) {
            set_global(frames, kGlobalAnswerCursor, global(frames, kGlobalLastAnswer));
        }
    }
}

// The asking box and its question box both qualify, so one confirm closes
// both: a destroyed cursor stays listed until the next tick.
void confirm_answer(Frames& frames, const QuestionFrame& frame, Sprite& text) {
    using namespace question_boxes_cpp;
    if (value(text, kTextQuestion) == 0) return;
    if (first_instance_where(frames, kHudItemList, is_answer_cursor) == nullptr) return;
    set_global(frames, kGlobalAnswer, global(frames, kGlobalAnswerCursor));
    hold_after_confirm(frames);
    frame.box_sound(frames, kCursorSound, kConfirmRatio, 0, kConfirmVolume);
    close_question_box(frames, text);
}

// No next line opens: the answer continues the scene instead.
void close_question_box(Frames& frames, Sprite& text) {
    using namespace question_boxes_cpp;
    const double id = value(text, kTextId);
    destroy_text_letters(frames, id);
    const bool at_once = value(text, kTextNextLine) > 0;
    select_each_where<FrameObject>(frames, kPanelList, value_equals(kPanelBox, id), [&](FrameObject& panel) {
        set_value(panel, kPanelClosing, 1);
        if (at_once) panel.destroy();
    });
    destroy_text_portrait(frames, id);
    select_each_where(frames, kHudItemList, is_answer_cursor, [](Sprite& cursor) { cursor.destroy(); });
    text.destroy();
}

void release_box_letters(Frames& frames, Sprite& question_box) {
    select_each_where(frames, kLetterList, value_equals(kLetterTextId, value(question_box, kTextId)),
                      [](Sprite& letter) { set_value(letter, kLetterDelay, 0); });
}

void apply_question_answer(Frames& frames) {
    using namespace question_boxes_cpp;
    const Store work = working(frames);
    if (work.has(kCutscene)) {
        work.set(kCutscene, work.number(kQuery) + (global(frames, kGlobalAnswer) + 1) * kBranchStep);
        work.set(kSkipMark, work.number(kCutscene) - kSkipBeforeBranch);
    }
    set_global(frames, kGlobalAnswer, kNoAnswer);
    set_global(frames, kGlobalAnswerCursor, 0);
    set_global(frames, kGlobalDialogueLine, 0);
}
