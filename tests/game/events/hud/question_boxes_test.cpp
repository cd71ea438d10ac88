/*
 * Types a dialogue line that asks another line, and follows the question box this opens up to the
 * chosen answer. The asking box must be active and almost wholly typed before the box and its
 * cursor appear; up and down then move a global cursor, and a confirm after a short delay stores
 * the answer and closes both boxes. In the next tick that answer moves a running scene to its
 * branch and the globals are reset. The last fixture repeats the opening on the start frame, which
 * has its own layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object220.h"
#include "hud_test_support.h"
#include "tests/support/start_frame.h"

namespace question_boxes_test {

using hud_test::HudFixture;

// Line 1 asks line 2; line 2 lists the answers, one a text line.
constexpr char kAsking[] = "41|42|{ask\\2}";
constexpr char kAnswers[] = "41|{new}|42|{new}|43|{new}|44|{new}";

class QuestionBoxTest : public hud_test::DialogueFixture {
protected:
    QuestionBoxTest() {
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
        set_global(frames, kGlobalAnswer, -1);
        set_rows({{"34", kAsking, ""}, {"34", kAnswers, ""}});
    }

    // The vertical ramp as the hold counters leave it: one tick's worth in
    // the first tick of holding, more after.
    void hold_vertical(double direction, int ticks) {
        // With frame_delta at 1/60 the ramp goes 1, 2, 3 and so on, in the sign of the direction.
        // The value of the first tick is what makes a move; larger ones count as holding. The tick
        // at 0 afterwards lets go, so that the next call is a new press.
        for (int i = 1; i <= ticks; ++i) {
            set_value(input_helper(frames), kInputHelperVerticalRamp, direction * i * frame_delta * 60);
            tick();
        }
        set_value(input_helper(frames), kInputHelperVerticalRamp, 0);
        tick();
    }
    // The same field has several uses: on the asking box it holds the line to ask and later
    // kQuestionOpened, while on the question box it holds this mark.
    std::vector<Sprite*> question_boxes() {
        return live(kTextList, [](const Sprite& b) { return value(b, kTextQuestion) == kQuestionBoxMark; });
    }
    std::vector<Sprite*> cursors() {
        return live(kHudItemList, [](const Sprite& p) { return value(p, kHudItemKind) == kHudKindAnswerCursor; });
    }
    std::vector<Sprite*> boxes() {
        return live(kTextList, [](const Sprite&) { return true; });
    }
    // The asking box typed and shown whole, and its question box through
    // its first tick, which starts the confirm delay (a second box waits a
    // tick in the queue).
    Sprite& open_question() {
        // The reveal is set after a first tick, when the letters have been typed and the box has
        // its count of hidden ones.
        Sprite& box = open_box(1);
        tick();
        set_value(box, kTextRevealAll, 1);
        tick(4);
        return box;
    }
};

TEST_F(QuestionBoxTest, OpensOnlyWhenTheAskingBoxIsActiveWithAtMostOneLetterHidden) {
    Sprite& box = open_box(1);
    tick();
    // Two letters still hidden: no question yet.
    ASSERT_EQ(value(box, kTextHiddenLetters), 2);
    // Still the number of the line to ask, which shows that the question is pending and not lost.
    EXPECT_EQ(value(box, kTextQuestion), 2);
    EXPECT_TRUE(question_boxes().empty());
    set_value(box, kTextRevealAll, 1);
    tick(2);
    ASSERT_EQ(value(box, kTextQuestion), kQuestionOpened);
    ASSERT_EQ(question_boxes().size(), 1U);
    const Sprite& question = *question_boxes()[0];
    EXPECT_EQ(value(question, kTextLineId), 2);
    EXPECT_EQ(value(question, kTextLock), 3);
    EXPECT_EQ(value(question, kTextFont), 2);
    EXPECT_EQ(value(question, kTextBubble), kBubbleFront);
    EXPECT_EQ(question.layer->index, kLayerHud);
    // The global keeps the line of the asking box, not that of the question box.
    EXPECT_EQ(global(frames, kGlobalDialogueLine), value(box, kTextLineId));
    ASSERT_EQ(cursors().size(), 1U);
    EXPECT_EQ(cursors()[0]->layer->index, kLayerTop);
    // Further ticks find kQuestionOpened in place of a line number and so don't open a second box.
    tick(2);
    EXPECT_EQ(global(frames, kGlobalLastAnswer), 2);
    EXPECT_EQ(question_boxes().size(), 1U);  // opened once
}

TEST_F(QuestionBoxTest, ABoxWaitingInTheQueueDoesNotOpenItsQuestion) {
    Sprite& box = open_box(1);
    tick();
    set_value(box, kTextRevealAll, 1);
    // The letters are all revealed here, so the waiting alone holds the question back.
    set_value(box, kTextQueued, 1);
    set_value(box, kTextWait, 50);
    tick(3);
    EXPECT_EQ(value(box, kTextQuestion), 2);
    EXPECT_TRUE(question_boxes().empty());
    // Clearing the wait is enough: the box takes its turn and opens the question in the same tick.
    set_value(box, kTextWait, 0);
    tick();
    EXPECT_EQ(value(box, kTextQuestion), kQuestionOpened);
}

TEST_F(QuestionBoxTest, UpAndDownWrapAndAHeldDirectionMovesOnce) {
    struct Case {
        const char* name;
        double start;
        double direction;  // 1 down, -1 up
        int ticks;
        double end;
    };
    // The answers run from 0 to 2, so down from 2 gives 0 and up from 0 gives 2. The held cases
    // end where a single press would, after 5 or 6 ticks.
    const Case cases[] = {
        {"down", 0, 1, 1, 1},
        {"down held", 0, 1, 5, 1},
        {"down wraps", 2, 1, 1, 0},
        {"up", 2, -1, 1, 1},
        {"up wraps", 0, -1, 1, 2},
        {"up held wraps once", 0, -1, 6, 2},
    };
    open_question();
    ASSERT_EQ(global(frames, kGlobalLastAnswer), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_global(frames, kGlobalAnswerCursor, c.start);
        hold_vertical(c.direction, c.ticks);
        EXPECT_EQ(global(frames, kGlobalAnswerCursor), c.end);
    }
}

TEST_F(QuestionBoxTest, ConfirmIsIgnoredDuringTheDelayThenClosesBothBoxes) {
    open_question();
    ASSERT_EQ(question_boxes().size(), 1U);
    // The delay that opening the box started is still running, so the confirm below must change
    // nothing.
    ASSERT_GT(value(input_helper(frames), kInputHelperLock), 0);
    set_global(frames, kGlobalAnswerCursor, 1);
    confirm();
    EXPECT_EQ(global(frames, kGlobalAnswer), -1);
    EXPECT_EQ(boxes().size(), 2U);
    // Enough ticks for the lock to run down, which the next line makes sure of before the second
    // confirm.
    tick(30);
    ASSERT_LE(value(input_helper(frames), kInputHelperLock), 0);
    // Read while the box still exists; after the confirm its letters and panels can be found only
    // by this id.
    const double question_id = value(*question_boxes()[0], kTextId);
    // Both get values other than those the confirm should leave, 20 and 0, so the later checks
    // can't pass by chance.
    set_value(input_helper(frames), kInputHelperJumpHeld, 0);
    set_value(input_helper(frames), kInputHelperConfirmHold, 5);
    confirm();
    EXPECT_EQ(global(frames, kGlobalAnswer), 1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(cursors().empty());
    EXPECT_TRUE(live(kLetterList, [&](const Sprite& l) { return value(l, kLetterTextId) == question_id; }).empty());
    EXPECT_EQ(value(input_helper(frames), kInputHelperJumpHeld), 20);
    EXPECT_EQ(value(input_helper(frames), kInputHelperConfirmHold), 0);
    // The panels shrink away: no next line follows.
    EXPECT_FALSE(
        live<NineSlice>(kPanelList, [&](const NineSlice& p) { return value(p, kPanelBox) == question_id; }).empty());
}

TEST_F(QuestionBoxTest, TheNextTickMovesTheSceneToTheAnswersBranchOnlyWhereItsKeysExist) {
    struct Case {
        const char* name;
        bool cutscene;
        bool skip;
        double answer;
        double cutscene_after;
        double skip_after;
    };
    // The branch is the query's number plus 200 for each answer, counted from one: 1000 + 200 for
    // answer 0, 1000 + 600 for answer 2. The skip mark goes 10 below it. Absent keys must not be
    // created; their number reads as 0, which is why has() is checked as well.
    const Case cases[] = {
        {"answer 0", true, true, 0, 1200, 1190},
        {"answer 2", true, true, 2, 1600, 1590},
        {"no skip key", true, false, 1, 1400, 0},
        {"outside a scene", false, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Store work = working(frames);
        // Keys left by the last case would make the later ones, which test for absence,
        // meaningless.
        work.remove(kCutscene);
        work.remove(kSkipMark);
        work.remove(kQuery);
        if (c.cutscene) {
            work.insert(kCutscene, 50);
            work.insert(kQuery, 1000);
        }
        if (c.skip) work.insert(kSkipMark, -1);
        set_global(frames, kGlobalAnswer, c.answer);
        set_global(frames, kGlobalAnswerCursor, c.answer);
        set_global(frames, kGlobalDialogueLine, 1);
        tick();
        EXPECT_EQ(work.number(kCutscene), c.cutscene_after);
        EXPECT_EQ(work.has(kSkipMark), c.skip);
        EXPECT_EQ(work.number(kSkipMark), c.skip_after);
        EXPECT_EQ(work.has(kCutscene), c.cutscene);
        // Answer, cursor and line are reset outside a scene too, so an answer is used once.
        EXPECT_EQ(global(frames, kGlobalAnswer), -1);
        EXPECT_EQ(global(frames, kGlobalAnswerCursor), 0);
        EXPECT_EQ(global(frames, kGlobalDialogueLine), 0);
    }
}

TEST_F(QuestionBoxTest, QuestionBoxLettersAreDueAtOnce) {
    open_question();
    tick();  // its letters join their list at the end of the tick that typed them
    ASSERT_EQ(question_boxes().size(), 1U);
    const Sprite& question = *question_boxes()[0];
    const std::vector<Sprite*> letters =
        live(kLetterList, [&](const Sprite& l) { return value(l, kLetterTextId) == value(question, kTextId); });
    // Without letters the loop below would pass and prove nothing.
    ASSERT_FALSE(letters.empty());
    for (const Sprite* l : letters) {
        EXPECT_EQ(value(*l, kLetterDelay), 0);
        EXPECT_TRUE(l->is_visible());
    }
}

// The start frame doesn't go through DialogueFixture, so this fixture fills the dialogue table
// itself. The table is created only if start-up left none.
class StartQuestionBoxTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    StartQuestionBoxTest() {
        start_up();
        enter_start();
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalAnswer, -1);
        set_flag(frames, StartFlag::kSharedRoutines, true);
        Array* table = dialogue_table(frames);
        if (table == nullptr) {
            table = static_cast<Array*>(create_object_by_id(kDialogueTableList, 0, 0));
            frames.place_instance(table, frames.layer(kStartLayerNonLayout));
        }
        // Two rows of three columns, indexed from 1: the text stands in column 2, as in the rows
        // of the other fixture. The third column is left unset.
        table->resize(2, 3, 1);
        table->set_string_2d(1, 1, "34");
        table->set_string_2d(1, 2, kAsking);
        table->set_string_2d(2, 1, "34");
        table->set_string_2d(2, 2, kAnswers);
        root.start_frame = true;
    }
    hud_test::DialogueRoot root;
};

TEST_F(StartQuestionBoxTest, StartOpensItsQuestionOnItsOwnLayers) {
    Sprite* box = create_object_88(100, 100);
    frames.add_instance(box, kStartLayerHud);
    set_value(*box, kTextLineId, 1);
    root.tick(frames);
    // Set after one tick, as in open_question(); the two ticks that follow open the question.
    set_value(*box, kTextRevealAll, 1);
    root.tick(frames);
    root.tick(frames);
    // Box and cursor made in the last tick have to be in their lists before the searches below can
    // find them.
    frames.commit_new_instances();
    Sprite* cursor = first_instance_where(
        frames, kHudItemList, [](const Sprite& p) { return value(p, kHudItemKind) == kHudKindAnswerCursor; });
    ASSERT_NE(cursor, nullptr);
    // The layers are those of the start frame, not the level's kLayerTop that the first test
    // expects.
    EXPECT_EQ(cursor->layer->index, kStartLayerTop);
    Sprite* question = first_instance_where(
        frames, kTextList, [](const Sprite& b) { return value(b, kTextQuestion) == kQuestionBoxMark; });
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(value(*question, kTextLineId), 2);
}

}  // namespace question_boxes_test
