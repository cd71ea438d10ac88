/*
 * Follows a dialogue box tick by tick: its line is typed into hidden letters, a panel and a button
 * prompt join it, the letters appear, and a confirm or a countdown closes it or opens the next
 * line. The tests fill the dialogue table with set_rows, open a box on one of its lines and run
 * the frame with tick. Letters, panels and prompts are found through the number given to their
 * box, while the box's state, wait and item counters carry its progress between ticks. A second
 * fixture runs the same box in START.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object35.h"
#include "hud_test_support.h"
#include "platform/window.h"
#include "tests/support/start_frame.h"

namespace dialogue_box_test {

using hud_test::HudFixture;
using hud_test::Row;

// Six letters after the name; the glyphs are plain letters of font 0.
constexpr char kSixLetters[] = "41|42|43|44|45|46";
// The items of the speaker's name before a line's text: tags, and name
// glyphs that make no letters.
constexpr std::size_t kPrefixItems = 10;

class DialogueBoxTest : public hud_test::DialogueFixture {
protected:
    DialogueBoxTest() {
        // The tests begin in a room that has started and is not paused; those about pausing raise
        // the pause themselves.
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPause, 0);
    }


    // Letters are tied to their box by its number and not by a pointer, so a box must have been
    // given its kTextId before this finds its own letters.
    std::vector<Sprite*> letters_of(const Sprite& box) {
        return live(kLetterList, [&](const Sprite& l) { return value(l, kLetterTextId) == value(box, kTextId); });
    }
    int shown_letters(const Sprite& box) {
        int n = 0;
        for (Sprite* l : letters_of(box)) n += l->is_visible() ? 1 : 0;
        return n;
    }
    // Takes the number and not the box, because a closing panel outlives its box and is still
    // looked up after the box is gone. A test therefore saves the number before it confirms.
    std::vector<NineSlice*> panels_of(double id) {
        return live<NineSlice>(kPanelList, [&](const NineSlice& p) { return value(p, kPanelBox) == id; });
    }
    std::vector<Sprite*> boxes() {
        return live(kTextList, [](const Sprite&) { return true; });
    }
    std::vector<Sprite*> prompts_of(double id) {
        return live(kHudItemList, [&](const Sprite& p) {
            return value(p, kHudItemKind) == kHudKindButtonPrompt && value(p, kHudItemBoxNumber) == id;
        });
    }
};

TEST_F(DialogueBoxTest, FirstActiveTickBuildsTypesAndPanelsTheBox) {
    set_rows({{"34|35", kSixLetters, ""}});
    Sprite& box = open_box(1);
    tick();
    EXPECT_EQ(value(box, kTextState), kTextStatePanelled);
    EXPECT_EQ(box.layer->index, kLayerText);
    EXPECT_GT(value(box, kTextId), 0);
    EXPECT_EQ(value(box, kTextItemsLeft), kTypingDone);
    EXPECT_EQ(value(box, kTextWait), kTextPassDone);
    EXPECT_EQ(value(box, kTextQueued), 0);  // a lone box gets no queue position
    EXPECT_EQ(letters_of(box).size(), 6U);
    // Typing makes the letters hidden and a later tick reveals them, so six exist here while none
    // shows. The prompt starts hidden in the same way.
    EXPECT_EQ(shown_letters(box), 0);
    EXPECT_EQ(value(box, kTextHiddenLetters), 6);
    EXPECT_EQ(panels_of(value(box, kTextId)).size(), 1U);
    ASSERT_EQ(prompts_of(value(box, kTextId)).size(), 1U);
    EXPECT_FALSE(prompts_of(value(box, kTextId))[0]->is_visible());
    EXPECT_EQ(root.sounds, std::vector<double>{kDialogueSoundOpen});
    EXPECT_TRUE(flag(frames, LevelFlag::kLetters));
    // The box stands at its offset from the reference object.
    const Sprite& reference = reference_object(frames);
    EXPECT_DOUBLE_EQ(box.exact_x, value(box, kTextViewX) + reference.exact_x);
}

// A line types whole in the box's first tick, however long; a quit request
// that waits stops the typing within kItemsBetweenQuitChecks items, so that
// the main loop answers it, and the box types on once the request is gone.
// The request may have come between ticks, where the loop's poll took it
// off the queue before the tick (SIGTERM, which SDL turns into one, or the
// window closed), or during the tick, still queued.
TEST_F(DialogueBoxTest, ALongLineStopsTypingWhereAQuitRequestWaits) {
    struct Case {
        const char* name;
        bool sigterm;        // else the quit event is pushed
        bool polled;         // the loop's poll ran before the tick
    };
    const Case cases[] = {
        {"SIGTERM between ticks", true, true},
        {"window closed between ticks", false, true},
        {"SIGTERM during the tick", true, false},
    };
    std::string text = "41";
    // One letter is there already and the loop adds the rest, which makes 3 *
    // kItemsBetweenQuitChecks letters: enough that the line cannot be finished before the first
    // check for a quit request.
    for (int i = 1; i < 3 * kItemsBetweenQuitChecks; ++i) text += "|41";
    set_rows({{"34|35", text, ""}});
    // With its events running, SDL handles SIGTERM and turns it into a quit event. Without this
    // the raise below would end the test process.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box of the case before must go, so that the new one is alone and is typed in its
        // first tick instead of waiting its turn.
        for (Sprite* b : boxes()) b->destroy();
        Sprite& box = open_box(1);
        if (c.sigterm) {
            ASSERT_EQ(std::raise(SIGTERM), 0);
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            ASSERT_EQ(SDL_PushEvent(&quit), 1);
        }
        if (c.polled) {
            // The poll prints a line when it takes the quit off the queue. Capturing it keeps the
            // test output quiet and proves that the poll, and not the tick, took the event.
            testing::internal::CaptureStdout();
            poll_events();
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "SDL quit called\n");
            ASSERT_TRUE(platform.quit_requested);
        }
        tick();
        const double items = value(box, kTextItems);
        // Typing stops after kItemsBetweenQuitChecks - 1 items. The first 10 of them are the
        // speaker's name and its tags, which make no letters, so the letter count below is smaller
        // by 10.
        EXPECT_EQ(value(box, kTextItemsLeft), items - (kItemsBetweenQuitChecks - 1));
        EXPECT_EQ(value(box, kTextState), kTextStateTyping);
        EXPECT_EQ(letters_of(box).size(), kItemsBetweenQuitChecks - 1 - kPrefixItems);
        // SDL_HasEvent looks only at what is queued already, so the pump comes first to bring in a
        // signal that has not become an event yet.
        SDL_PumpEvents();
        EXPECT_EQ(SDL_HasEvent(SDL_QUIT) == SDL_TRUE, !c.polled) << "a queued request is the main loop's to take";
        // A request can wait in two places, the SDL queue and the platform's flag. Both are
        // cleared, or the next tick would stop short again.
        SDL_FlushEvent(SDL_QUIT);
        platform.quit_requested = false;
        tick();
        EXPECT_EQ(value(box, kTextItemsLeft), kTypingDone);
        EXPECT_EQ(value(box, kTextState), kTextStatePanelled);
        EXPECT_EQ(letters_of(box).size(), 3u * kItemsBetweenQuitChecks);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A line past kMaxBoxLetters letters is cut there, with one log line: the
// box ends typed and panelled with that many letters, and the items after
// the cut (here a "{lock}") are dropped. A line of that many is whole.
TEST_F(DialogueBoxTest, ALineIsCutAfterTheLetterBound) {
    struct Case {
        int letters;
        bool cut;
    };
    const std::string cut_line = "Text cut to " + std::to_string(kMaxBoxLetters) + " letters: line 1\n";
    for (const Case& c : {Case{kMaxBoxLetters, false}, Case{kMaxBoxLetters + 1, true}, Case{3 * kMaxBoxLetters, true}}) {
        SCOPED_TRACE(c.letters);
        for (Sprite* b : boxes()) {
            destroy_text_letters(frames, value(*b, kTextId));
            b->destroy();
        }
        std::string text = "41";
        for (int i = 1; i < c.letters; ++i) text += "|41";
        // The tag stands after the last letter, so kTextLock tells whether typing got past the
        // letters: it is 1 for a whole line and stays 0 for a cut one.
        set_rows({{"34|35", text + "|{lock}", ""}});
        Sprite& box = open_box(1);
        testing::internal::CaptureStdout();
        tick();
        const std::string log = testing::internal::GetCapturedStdout();
        const std::size_t at = log.find(cut_line);
        EXPECT_EQ(at != std::string::npos, c.cut) << log;
        if (at != std::string::npos) {
            // A line three times too long must not log again for each letter dropped.
            EXPECT_EQ(log.find(cut_line, at + 1), std::string::npos) << "one line per cut";
        }
        EXPECT_EQ(letters_of(box).size(), static_cast<std::size_t>(std::min(c.letters, kMaxBoxLetters)));
        EXPECT_EQ(value(box, kTextHiddenLetters), std::min(c.letters, kMaxBoxLetters));
        EXPECT_EQ(value(box, kTextItemsLeft), kTypingDone);
        EXPECT_EQ(value(box, kTextState), kTextStatePanelled);
        EXPECT_EQ(value(box, kTextLock), c.cut ? 0 : 1);
    }
}

TEST_F(DialogueBoxTest, LettersAppearOneByOneByTheirDelays) {
    set_rows({{"34|35", kSixLetters, ""}});
    Sprite& box = open_box(1);
    tick();
    // At 60 ticks a second each tick counts off 50 / 60, about 0.83 of a delay. One tick is short
    // of the first delay of 1, so the first entry is 0; eight ticks make about 6.67, past the last
    // delay of 6, so the last entry is 6.
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        tick();
        shown.push_back(shown_letters(box));
    }
    // Delays 1 to 6 at 50 a second: one more letter in most ticks, never
    // all at once, and all by the end.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i] - shown[i - 1], 1);
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 6);
    EXPECT_EQ(value(box, kTextHiddenLetters), 0);
}

TEST_F(DialogueBoxTest, ConfirmRevealsThenClosesAndOpensTheNextLine) {
    struct Case {
        const char* name;
        std::string commands;
        bool force_scroll;
    };
    const Case cases[] = {{"offset", "", false}, {"ForceScroll", "ForceScroll", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Sprite* b : boxes()) b->destroy();
        root.sounds.clear();
        set_rows({{"34|35", std::string(kSixLetters) + "|{next\\2\\10\\20}", c.commands}, {"34", "41|42|43", ""}});
        Sprite& box = open_box(1, 300, 200);
        tick();
        // Saved now, since the number is needed to look for panels and prompts after the confirm
        // has destroyed the box.
        const double id = value(box, kTextId);
        ASSERT_EQ(value(box, kTextForceScroll), c.force_scroll ? 1 : 0);
        // More than two letters hidden: the confirm shows them all.
        confirm();
        EXPECT_EQ(value(box, kTextRevealAll), 1);
        EXPECT_EQ(value(box, kTextAdvanceRequest), 0);
        tick();
        EXPECT_EQ(shown_letters(box), 6);
        EXPECT_TRUE(prompts_of(id)[0]->is_visible());
        // Now only the confirm delay holds the box.
        tick(15);
        // The next box is placed from where this one stood, so both its own position and its place
        // in the view are copied before the confirm.
        const double x = box.exact_x;
        const double y = box.exact_y;
        const double view_x = value(box, kTextViewX);
        const double view_y = value(box, kTextViewY);
        confirm();
        EXPECT_TRUE(is_destroyed(box));
        EXPECT_TRUE(letters_of(box).empty());
        EXPECT_TRUE(panels_of(id).empty());  // a next line follows: gone at once
        EXPECT_TRUE(prompts_of(id).empty());
        EXPECT_EQ(value(player_sprite(frames), kRobinStillTalking), 1);
        EXPECT_EQ(value(reference_object(frames), kReferenceClockHold), 1);
        const std::vector<Sprite*> next = boxes();
        ASSERT_EQ(next.size(), 1U);
        EXPECT_EQ(value(*next[0], kTextLineId), 2);
        EXPECT_EQ(value(*next[0], kTextForceScroll), c.force_scroll ? 1 : 0);
        const Sprite& reference = reference_object(frames);
        // With ForceScroll the offset is added to the old box's own position. Otherwise it is
        // added to the place in the view plus the reference object's position, and the sum goes
        // through double_to_int.
        if (c.force_scroll) {
            EXPECT_DOUBLE_EQ(next[0]->exact_x, x + 10);
            EXPECT_DOUBLE_EQ(next[0]->exact_y, y + 20);
        } else {
            EXPECT_DOUBLE_EQ(next[0]->exact_x, double_to_int(view_x + 10 + reference.exact_x));
            EXPECT_DOUBLE_EQ(next[0]->exact_y, double_to_int(view_y + 20 + reference.exact_y));
        }
        // The closing sound belongs to the end of a talk, so passing on to another line must not
        // play it.
        EXPECT_TRUE(std::find(root.sounds.begin(), root.sounds.end(), kDialogueSoundClose) == root.sounds.end());
    }
}

TEST_F(DialogueBoxTest, ALastLineClosesWithItsSoundAndItsPanelShrinksAway) {
    set_rows({{"34|35", "41|42", ""}});
    Sprite& box = open_box(1);
    // Long enough for both letters to appear and for the confirm delay to run out, so the single
    // confirm below closes the box instead of revealing letters.
    tick(25);
    const double id = value(box, kTextId);
    root.sounds.clear();
    confirm();
    EXPECT_TRUE(is_destroyed(box));
    EXPECT_EQ(root.sounds, std::vector<double>{kDialogueSoundClose});
    // With no next line the panel is kept and marked as closing, and shrinks over the following
    // ticks; when a line follows it is removed at once.
    ASSERT_EQ(panels_of(id).size(), 1U);
    EXPECT_EQ(value(*panels_of(id)[0], kPanelClosing), 1);
    tick(60);
    EXPECT_TRUE(panels_of(id).empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DialogueBoxTest, CountdownsCloseTheBoxAndStopWhilePaused) {
    struct Case {
        const char* name;
        std::string tag;
        int ticks_to_close;  // from the tick after the first
    };
    // "{life010}": 20 at 5 a second; "{kill030}": 40 at 60 a second.
    const Case cases[] = {{"life", "{life010}", 120}, {"kill", "{kill030}", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Sprite* b : boxes()) b->destroy();
        set_rows({{"34|35", "41|42|" + c.tag, ""}});
        // The box goes away during these ticks, so its life is asked of the Followed and the
        // sprite itself is not read again.
        const level_frame::Followed box(open_box(1));
        tick();
        set_global(frames, kGlobalPause, 1);
        // 200 ticks are more than either countdown lasts, so a countdown that ran on during the
        // pause would have closed the box by now.
        tick(200);
        EXPECT_TRUE(box.alive(frames));
        set_global(frames, kGlobalPause, 0);
        // Brackets the closing tick: for "{life010}" the box is still there after 118 ticks and
        // gone after 121, for "{kill030}" after 28 and 31.
        tick(c.ticks_to_close - 2);
        EXPECT_TRUE(box.alive(frames));
        tick(3);
        EXPECT_FALSE(box.alive(frames));
    }
}

TEST_F(DialogueBoxTest, CreditRollKeysHoldConfirmAndTheKillCountdown) {
    set_rows({{"34|35", kSixLetters, ""}, {"34|35", "41|{kill005}", ""}});
    working(frames).insert(kCreditRoll, 1);
    Sprite& box = open_box(1);
    tick();
    // While kCreditRoll is present a confirm does nothing at either stage: here it must not reveal
    // the hidden letters, and after 30 more ticks it must not close the box.
    confirm();
    EXPECT_EQ(value(box, kTextRevealAll), 0);
    tick(30);
    confirm();
    EXPECT_FALSE(is_destroyed(box));
    box.destroy();
    working(frames).remove(kCreditRoll);
    // The presence of this key holds the kill countdown's effect, not the countdown itself: it
    // runs to 0 or below and the box stays.
    working(frames).insert(kCreditRollX, 1);
    Sprite& killed = open_box(2);
    tick(60);
    EXPECT_FALSE(is_destroyed(killed));
    EXPECT_LE(value(killed, kTextKill), 0);
}

TEST_F(DialogueBoxTest, TwoBoxesArrivingTogetherAreProcessedOneTickApart) {
    set_rows({{"34|35", "41|42", ""}});
    Sprite& first = open_box(1);
    Sprite& second = open_box(1, 400, 300);
    tick();
    EXPECT_EQ(value(first, kTextState), kTextStatePanelled);
    EXPECT_EQ(value(second, kTextState), kTextStateNew);
    // The second box is put off, not refused: it keeps its new state with a wait of 1, takes a
    // queue position, and is typed and panelled in the following tick.
    EXPECT_EQ(value(second, kTextWait), 1);
    EXPECT_EQ(value(second, kTextQueued), 1);
    tick();
    EXPECT_EQ(value(second, kTextState), kTextStatePanelled);
}

TEST_F(DialogueBoxTest, BoxesWithASpeakerStandAboveItHeldInsideTheView) {
    struct Case {
        double speaker_x;
        double speaker_y;
        double side;
        double view_x;
        double view_y;
    };
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    // Above the speaker, x is 640 less half the width of 96, which is 592, and y is 500 - 180 - 26
    // = 294. From x = 10 that would be -38, so the left margin of 64 holds; from y = 100 it would
    // be -106, so the top margin of 96 holds. On the right, y uses half the offset of 26: 500 - 50
    // - 13 = 437.
    const Case cases[] = {
        {640, 500, 0, 640 - 48, 500 - 180 - 26},
        {10, 500, 0, 64, 500 - 180 - 26},          // held to the left margin
        {640, 100, 0, 640 - 48, 96},               // and the top
        {640, 500, 1, 640 - 48, 500 + 72},         // below
        {640, 500, 2, 640 + 104, 500 - 50 - 13},   // right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        for (Sprite* b : boxes()) b->destroy();
        for (Sprite* d : live(kDemoList, [](const Sprite&) { return true; })) d->destroy();
        // Lets the boxes and speakers just destroyed leave before new ones are placed; a leftover
        // speaker would carry the same id of 7.
        tick();
        Sprite& speaker = place(kDemoList, static_cast<int>(c.speaker_x), static_cast<int>(c.speaker_y));
        set_value(speaker, kDemoId, 7);
        // The box is set up by hand as if already typed and panelled, so the tick goes straight to
        // placing it and the width of 96 is exactly known.
        Sprite& box = place(kTextList, 0, 0, kLayerText);
        set_string(box, kTextStrGlyphs, "41");
        set_value(box, kTextSpeaker, 7);
        set_value(box, kTextWidest, 96);
        set_value(box, kTextOffsetY, 26);
        set_value(box, kTextId, 1000);
        set_value(box, kTextState, kTextStatePanelled);
        set_value(box, kTextWait, -1);
        set_value(box, kTextSide, c.side);
        // With the reference object at 0, 0 a place in the view equals a place in the room, so the
        // expected values need no shift.
        reference_object(frames).set_position(0, 0);
        tick();
        EXPECT_DOUBLE_EQ(value(box, kTextViewX), c.view_x);
        EXPECT_DOUBLE_EQ(value(box, kTextViewY), c.view_y);
    }
}

TEST_F(DialogueBoxTest, ABoxThatKeepsItsPlaceIsNeitherPlacedBySpeakerNorMovedWithTheView) {
    Sprite& speaker = place(kDemoList, 640, 500);
    set_value(speaker, kDemoId, 7);
    Sprite& box = place(kTextList, 321, 123, kLayerText);
    set_string(box, kTextStrGlyphs, "41");
    set_value(box, kTextSpeaker, 7);
    set_value(box, kTextId, 1000);
    set_value(box, kTextState, kTextStatePanelled);
    set_value(box, kTextWait, -1);
    set_value(box, kTextForceScroll, 1);
    set_value(box, kTextViewX, 5);
    set_value(box, kTextViewY, 6);
    // A box that moved with the view would now stand at 5 + 400 and 6 + 300; this one has to
    // remain at 321, 123.
    reference_object(frames).set_position(400, 300);
    tick();
    EXPECT_EQ(value(box, kTextViewX), 5);
    EXPECT_EQ(value(box, kTextViewY), 6);
    EXPECT_EQ(box.x, 321);
    EXPECT_EQ(box.y, 123);
}

// Brings up frame START instead of Level and gives it a table of one line, to show that the box's
// routines work there with START's own flags and layers.
class StartDialogueBoxTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    StartDialogueBoxTest() {
        start_up();
        enter_start();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, StartFlag::kSharedRoutines, true);
        Array* table = dialogue_table(frames);
        // The table can be absent after start-up, so one is made on the layer outside the layout,
        // and the lines below fill whichever is there.
        if (table == nullptr) {
            table = static_cast<Array*>(create_object_by_id(kDialogueTableList, 0, 0));
            frames.place_instance(table, frames.layer(kStartLayerNonLayout));
        }
        table->resize(1, 3, 1);
        table->set_string_2d(1, 1, "34|35");
        table->set_string_2d(1, 2, "41|42|43");
        root.start_frame = true;
    }
    Sprite& open_box() {
        Sprite* box = create_object_88(100, 100);
        frames.add_instance(box, kStartLayerHud);
        set_value(*box, kTextLineId, 1);
        return *box;
    }
    hud_test::DialogueRoot root;
};

TEST_F(StartDialogueBoxTest, StartRunsTheSameBoxOnItsOwnLayers) {
    Sprite& box = open_box();
    root.tick(frames);
    EXPECT_EQ(value(box, kTextState), kTextStatePanelled);
    // The box was opened on the HUD layer; its first tick moved it here.
    EXPECT_EQ(box.layer->index, kStartLayerStars);
    EXPECT_EQ(value(box, kTextHiddenLetters), 3);
    EXPECT_TRUE(flag(frames, StartFlag::kLetters));
    // "stop_nodebug" holds the START typing pass.
    box.destroy();
    Sprite& held = open_box();
    working(frames).insert(kStopNoDebug, 1);
    root.tick(frames);
    EXPECT_EQ(value(held, kTextState), kTextStateTyping);
    // Zero here means that no letter was made, not that all were revealed: the line was built, so
    // the state is typing, but the typing pass has not run.
    EXPECT_EQ(value(held, kTextHiddenLetters), 0);
}

}  // namespace dialogue_box_test
